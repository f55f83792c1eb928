#include "web/informe_sesion.h"

#include <cmath>

#include "engine/coche/coche.h"

namespace {

TMejoresInforme Mejores(double vuelta, const std::array<double, 3>& sectores) {
    TMejoresInforme m;
    m.Vuelta = vuelta;
    m.Sectores = sectores;
    return m;
}

std::vector<TVueltaInforme> Vueltas(const std::vector<TTiemposCarrera>& lista) {
    std::vector<TVueltaInforme> v;
    v.reserve(lista.size());
    for (const auto& t : lista) {
        TVueltaInforme i;
        i.Numero = t.Vuelta;
        i.Tiempo = t.TiempoVuelta;
        i.Parada = t.TiempoParada > 0 ? t.TiempoParada : -1;
        i.Posicion = t.Posicion;
        i.Invalida = t.Penalizacion != 0;
        i.Sectores = {t.TiempoParcial1, t.TiempoSector2, t.TiempoSector3};
        v.push_back(i);
    }
    return v;
}

// A session's fastest lap as its cars' bests tell it, when the program
// kept none: it joined, or came back, after the session ran. The holder's
// lap gives the record's sectors, as the lap itself gave them on the host.
void RecordDeLosCoches(TRecordInforme& r, const std::vector<TCocheInforme>& coches,
                       TMejoresInforme TCocheInforme::*mejores, std::vector<TVueltaInforme> TCocheInforme::*lista) {
    if (r.Tiempo < LimiteTiempoValido) return;
    const TCocheInforme* mejor = nullptr;
    for (const TCocheInforme& c : coches)
        if ((c.*mejores).Vuelta < LimiteTiempoValido && (!mejor || (c.*mejores).Vuelta < (mejor->*mejores).Vuelta))
            mejor = &c;
    if (!mejor) return;
    r = TRecordInforme{};
    r.Tiempo = (mejor->*mejores).Vuelta;
    r.Piloto = mejor->Nombre;
    for (const TVueltaInforme& v : mejor->*lista)
        if (v.Tiempo == r.Tiempo) {
            r.Sectores = v.Sectores;
            break;
        }
}

TRecordInforme Record(const TVuelta& v) {
    TRecordInforme r;
    r.Tiempo = v.TiempoVuelta;
    r.Piloto = v.Piloto;
    r.Sectores = {v.TiempoParcial1, v.TiempoSector2, v.TiempoSector3};
    return r;
}

}  // namespace

TCocheInforme CocheInforme(const TCoche& c) {
    TCocheInforme i;
    i.Nombre = c.Nombre;
    i.Pais = c.Pais.empty() ? "xx" : c.Pais;
    i.Equipo = c.Escuderia;
    i.Dorsal = c.Numero;
    i.Local = c.Local;
    i.Bot = c.Bot;
    // Out of the race: disqualified, out of fuel, left the game, or off the
    // track too long (a driver's car keeps only its special state then). The
    // car's state holds the reason (0..2 as a peer sent it, 3 off the track,
    // 4 out of fuel, 5 disqualified); racing means none.
    i.Retirado = c.FueraDeSesion();
    i.MotivoRetirada = i.Retirado && c.EstadoCoche < CocheEnCarrera ? c.EstadoCoche : 6;
    i.Vueltas = c.Vueltas;
    i.TramoActual = c.TramoActual;
    i.UltimoTiempoLinea = c.UltimoTiempoLinea;
    i.NumeroParrilla = c.NumeroParrilla;
    i.ClaveOrden = c.ClaveOrden;
    // The race time runs from the common start (the lights out), as the
    // standings and the garage's table count it: the laps' own times would
    // start the first lap at each car's own first throttle.
    if (c.UltimoTiempoLinea > 0 && c.UltimoTiempoLinea < LimiteTiempoValido) i.TiempoTotal = c.UltimoTiempoLinea;
    i.TiemposLinea = {c.TiempoLineaMeta, c.TiempoLineaParcial1, c.TiempoLineaParcial2};
    i.TiemposLinea[static_cast<size_t>((c.TramoActual + 2) % 3)] = c.UltimoTiempoLinea;
    // The start, once the car first crossed the line: its first throttle
    // press and that crossing, each from the lights out. The press counts
    // without its sign (before the lights for a jump start), as the car's
    // start message carries it to the other players.
    if (c.TiempoSalida < LimiteTiempoValido) {
        i.TiempoPrimeraLinea = c.TiempoSalida;
        if (std::abs(c.TiempoLineaSalida) < LimiteTiempoValido) i.TiempoReaccion = std::abs(c.TiempoLineaSalida);
    }
    i.Practica = Mejores(c.MejorVueltaPractica, c.MejoresSectoresPractica);
    i.Clasificacion = Mejores(c.MejorVueltaClasificacion, c.MejoresSectoresClasificacion);
    i.Carrera = Mejores(c.MejorVueltaCarrera, c.MejoresSectoresCarrera);
    i.VueltasLider = c.VueltasLider;
    i.BanderasNegras = c.Penalizaciones;
    for (const auto& t : c.ListaVueltasCarrera)
        if (t.TiempoVuelta < LimiteTiempoValido && t.TiempoVuelta == c.MejorVueltaCarrera) ++i.VueltasRapidas;
    i.SetUpT100 = c.SetUpTraccion >= 64;
    i.VueltasPractica = Vueltas(c.ListaVueltasPractica);
    i.VueltasClasificacion = Vueltas(c.ListaVueltasClasificacion);
    i.VueltasCarrera = Vueltas(c.ListaVueltasCarrera);
    return i;
}

TDatosInforme DatosInformeSesion(const SesionCarrera& s, const TExtrasInforme& x) {
    TDatosInforme d;
    d.TipoSesion = s.TipoSesion;
    d.ModoJuego = s.ModoJuego;
    for (const TCoche* c : s.ListaCoches)
        if (c) d.Coches.push_back(CocheInforme(*c));
    d.InicioCarrera = s.InicioCarrera;
    d.FinCarrera = x.FinCarrera;
    d.FechaHoy = x.FechaHoy;
    d.Ahora = x.Ahora;
    d.VueltasCarrera = s.VueltasCarrera;
    d.Circuito = x.Circuito;
    d.CharSetIdioma = x.CharSetIdioma;
    d.Himnos = x.Himnos;
    d.VolumenHimnos = x.VolumenHimnos;
    d.VolumenGeneral = x.VolumenGeneral;
    d.VueltaRapidaSesion = Record(s.VueltaRapidaSesion);
    d.VueltaRapidaPracticas = Record(x.VueltaRapidaPracticas);
    d.VueltaRapidaClasificacion = Record(x.VueltaRapidaClasificacion);
    RecordDeLosCoches(d.VueltaRapidaPracticas, d.Coches, &TCocheInforme::Practica, &TCocheInforme::VueltasPractica);
    RecordDeLosCoches(d.VueltaRapidaClasificacion, d.Coches, &TCocheInforme::Clasificacion,
                      &TCocheInforme::VueltasClasificacion);
    d.PrevisionCampeonato = x.PrevisionCampeonato;
    d.PrevisionCampeonatoClasificacion = x.PrevisionCampeonatoClasificacion;
    d.PrevisionCampeonatoCarrera = x.PrevisionCampeonatoCarrera;
    d.Sitio = x.Sitio;
    // Outside a championship the weather of the running session is its own forecast.
    std::string* prevision = s.TipoSesion == 2   ? &d.PrevisionCampeonato
                             : s.TipoSesion == 3 ? &d.PrevisionCampeonatoClasificacion
                             : s.TipoSesion >= 4 ? &d.PrevisionCampeonatoCarrera
                                                 : nullptr;
    if (prevision && prevision->empty()) *prevision = s.PrevisionMeteo;
    return d;
}

std::filesystem::path GenerarInformeSesion(const SesionCarrera& s, const TExtrasInforme& x, TGanchosInforme& g,
                                           TClienteWeb& cliente, const plat::BaseFolder& base) {
    return GenerarInformeResultados(DatosInformeSesion(s, x), base, g, cliente);
}
