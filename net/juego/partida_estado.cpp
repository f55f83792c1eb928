// The race a team missed: a team that joins (or comes back) while a race
// runs gets every car's laps, the moments it passed the timing lines of
// its lap, and who finished (in order) or is out, as the host holds them;
// its standings then start from the host's and go on with the same
// crossings as everybody's.
#include <algorithm>
#include <cmath>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "net/juego/partida_red.h"

namespace {

char CodEstado(int n) { return CodificarByte(static_cast<int16_t>(std::clamp(n, 0, 249))); }
int ValorEstado(std::string_view t, size_t i) { return i < t.size() ? DecodificarByte(t[i]) : 0; }

// A line moment as the host holds it: a line never passed is no time there
// (not the codec's largest time, which would order the car ahead).
double Momento(std::string_view t) {
    const double v = DecodificarTiempo(t);
    return v > 0 && v < LimiteTiempoValido ? v : SinTiempo;
}

// A car's share: number, laps, next line, four line moments, flags, state,
// finish place, then the split times of its lap and its start (its first
// crossing and its reaction).
constexpr size_t kPorCoche = 30;
enum : int { kRetirado = 1, kNoClasificado = 2, kEspecial = 4 };

}  // namespace

std::string PartidaRed::TramaEstadoCarrera() const {
    std::string b;
    for (const TCoche* c : s_.ListaCoches) {
        b += CodEstado(c->IDCoche);
        b += CodEstado(c->Vueltas);
        b += CodEstado((c->TramoActual % 3 + 3) % 3);
        for (double t : {c->UltimoTiempoLinea, c->TiempoLineaMeta, c->TiempoLineaParcial1, c->TiempoLineaParcial2})
            b += CodificarTiempo(t > 0 && t < LimiteTiempoValido ? t : SinTiempo);
        b += CodEstado((c->Retirado ? kRetirado : 0) + (c->NoClasificado ? kNoClasificado : 0) +
                 (c->EstadoEspecial ? kEspecial : 0));
        b += CodEstado(c->EstadoCoche);
        const auto llegada = std::find(s_.OrdenLlegada.begin(), s_.OrdenLlegada.end(), c);
        b += CodEstado(llegada == s_.OrdenLlegada.end() ? 0 : static_cast<int>(llegada - s_.OrdenLlegada.begin()) + 1);
        for (double t : {c->TiempoParcial1, c->TiempoParcial2, c->TiempoSalida, std::abs(c->TiempoLineaSalida)})
            b += CodificarTiempo(t > 0 && t < LimiteTiempoValido ? t : SinTiempo);
    }
    return MensajeControl(MensajeEstadoCarrera, b);
}

void PartidaRed::EnviarEstadoCarrera(int equipo) {
    if (s_.TipoSesion != SesionCarreraEnCurso && s_.TipoSesion != SesionFinalizada) return;
    if (s_.InicioCarrera == 0 || s_.ListaCoches.empty()) return;
    // The places first: cars that have not crossed a line yet are ordered by them.
    const std::string parrilla = TramasParrilla();
    if (!parrilla.empty()) canal_.Enviar(equipo, parrilla, false);
    canal_.Enviar(equipo, TramaEstadoCarrera(), false);
}

void PartidaRed::RecibirEstadoCarrera(std::string_view b) {
    // Kept for a race being set up here: the set-up may read it before the
    // race is this program's session, and clears laps after.
    estadoRecibido_ = std::string(b);
    if (s_.TipoSesion != SesionCarreraEnCurso && s_.TipoSesion != SesionFinalizada) return;
    std::vector<std::pair<int, TCoche*>> llegadas;
    for (; b.size() >= kPorCoche; b.remove_prefix(kPorCoche)) {
        const int id = ValorEstado(b, 0);
        TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
        // This program's own cars are timed here, once they ran in this
        // race: a driver back under his name takes up the host's count.
        if (!c || c->IsDead() || &c->Motor != &s_.Motor) continue;
        if (c->Local && (c->Vueltas != 0 || (c->UltimoTiempoLinea > 0 && c->UltimoTiempoLinea < LimiteTiempoValido) ||
                         !c->ListaVueltasCarrera.empty()))
            continue;
        c->Vueltas = static_cast<int16_t>(ValorEstado(b, 1));
        c->TramoActual = static_cast<int16_t>(ValorEstado(b, 2) % 3);
        c->UltimoTiempoLinea = Momento(b.substr(3, 3));
        c->TiempoLineaMeta = Momento(b.substr(6, 3));
        c->TiempoLineaParcial1 = Momento(b.substr(9, 3));
        c->TiempoLineaParcial2 = Momento(b.substr(12, 3));
        const int marcas = ValorEstado(b, 15);
        c->Retirado = (marcas & kRetirado) != 0;
        c->NoClasificado = (marcas & kNoClasificado) != 0;
        c->EstadoEspecial = (marcas & kEspecial) != 0;
        c->EstadoCoche = static_cast<uint8_t>(ValorEstado(b, 16));
        // The splits of the lap it is on: its lap time's sectors need them.
        c->TiempoParcial1 = Momento(b.substr(18, 3));
        c->TiempoParcial2 = Momento(b.substr(21, 3));
        c->TiempoSalida = Momento(b.substr(24, 3));
        c->TiempoLineaSalida = Momento(b.substr(27, 3));
        if (const int puesto = ValorEstado(b, 17); puesto > 0) llegadas.emplace_back(puesto, c);
    }
    std::sort(llegadas.begin(), llegadas.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [puesto, c] : llegadas)
        if (std::find(s_.OrdenLlegada.begin(), s_.OrdenLlegada.end(), c) == s_.OrdenLlegada.end())
            s_.OrdenLlegada.push_back(c);
    OrdenarCarrera();
    if (RefrescarParrilla) RefrescarParrilla();
}

namespace {

bool CarreraEmpezada(const SesionPrincipal& s) {
    return (s.TipoSesion == SesionCarreraEnCurso || s.TipoSesion == SesionFinalizada) && s.InicioCarrera != 0;
}

}  // namespace

PartidaRed::CarreraCorrida PartidaRed::TomarCarrera(const TCoche& viejo) const {
    CarreraCorrida r;
    if (CarreraEmpezada(s_)) {
        r.InicioCarrera = s_.InicioCarrera;
        r.Vueltas = viejo.Vueltas;
        r.TramoActual = viejo.TramoActual;
        r.UltimoTiempoLinea = viejo.UltimoTiempoLinea;
        r.TiempoLineaMeta = viejo.TiempoLineaMeta;
        r.TiempoLineaParcial1 = viejo.TiempoLineaParcial1;
        r.TiempoLineaParcial2 = viejo.TiempoLineaParcial2;
        r.TiempoSalida = viejo.TiempoSalida;
        r.TiempoLineaSalida = std::abs(viejo.TiempoLineaSalida);
    } else if (s_.TipoSesion == SesionPracticas || s_.TipoSesion == SesionClasificacion) {
        r.Sesion = static_cast<uint8_t>(s_.TipoSesion);
        r.Vueltas = viejo.Vueltas;
    }
    r.VueltasLider = viejo.VueltasLider;
    r.TiempoParcial1 = viejo.TiempoParcial1;
    r.TiempoParcial2 = viejo.TiempoParcial2;
    r.MejorVueltaPractica = viejo.MejorVueltaPractica;
    r.MejorVueltaClasificacion = viejo.MejorVueltaClasificacion;
    r.MejorVueltaCarrera = viejo.MejorVueltaCarrera;
    r.MejoresSectoresPractica = viejo.MejoresSectoresPractica;
    r.MejoresSectoresClasificacion = viejo.MejoresSectoresClasificacion;
    r.MejoresSectoresCarrera = viejo.MejoresSectoresCarrera;
    r.ListaVueltasPractica = viejo.ListaVueltasPractica;
    r.ListaVueltasClasificacion = viejo.ListaVueltasClasificacion;
    r.ListaVueltasCarrera = viejo.ListaVueltasCarrera;
    r.NumeroParrilla = viejo.NumeroParrilla;
    r.Penalizaciones = viejo.Penalizaciones;
    r.ParadasBoxes = viejo.ParadasBoxes;
    return r;
}

bool PartidaRed::DevolverCarrera(TCoche& nuevo, const CarreraCorrida& c) {
    // The weekend before: bests, sectors and laps of each session, the grid
    // place and the flags.
    nuevo.MejorVueltaPractica = c.MejorVueltaPractica;
    nuevo.MejorVueltaClasificacion = c.MejorVueltaClasificacion;
    nuevo.MejorVueltaCarrera = c.MejorVueltaCarrera;
    nuevo.MejoresSectoresPractica = c.MejoresSectoresPractica;
    nuevo.MejoresSectoresClasificacion = c.MejoresSectoresClasificacion;
    nuevo.MejoresSectoresCarrera = c.MejoresSectoresCarrera;
    nuevo.ListaVueltasPractica = c.ListaVueltasPractica;
    nuevo.ListaVueltasClasificacion = c.ListaVueltasClasificacion;
    nuevo.ListaVueltasCarrera = c.ListaVueltasCarrera;
    nuevo.VueltasLider = c.VueltasLider;
    nuevo.Penalizaciones = c.Penalizaciones;
    nuevo.ParadasBoxes = c.ParadasBoxes;
    if (c.NumeroParrilla > 0) nuevo.NumeroParrilla = c.NumeroParrilla;
    // The laps of this practice or qualifying he used up stay used: he
    // comes back from his box with the session's count where he left it.
    if (c.Sesion != 0 && c.Sesion == s_.TipoSesion) {
        nuevo.Vueltas = c.Vueltas;
        // Past the session's laps he is done with it, back as before.
        const int limite = s_.TipoSesion == SesionPracticas ? s_.VueltasPractica : s_.VueltasClasificacion;
        if (limite > 0 && nuevo.Vueltas > limite) nuevo.Terminado = true;
        // His first crossing from the pit lane counts on the host as on his program.
        if (EsServidor() && !nuevo.Local) {
            juez_.SigueVueltas(nuevo.IDCoche);
        }
        return false;
    }
    // The race under way: only in the race it was run in.
    if (!CarreraEmpezada(s_) || c.InicioCarrera != s_.InicioCarrera) return false;
    // He starts again from his box, and the line at the pit lane begins
    // his next lap on every program (the host counts it so). The lap he
    // left is lost, wherever he left it: he drives it again from the line,
    // standing where he passed the second split of the lap before. Nobody
    // gains a part of a lap by coming back, nor by coming back again.
    const int vueltas = c.Vueltas - 1;
    const double linea = c.TiempoLineaParcial2;
    if (vueltas < 1) return false;
    nuevo.Vueltas = static_cast<int16_t>(vueltas);
    nuevo.TramoActual = 0;
    nuevo.UltimoTiempoLinea = nuevo.TiempoLineaParcial2 = linea;
    nuevo.TiempoLineaMeta = c.TiempoLineaMeta;
    nuevo.TiempoLineaParcial1 = c.TiempoLineaParcial1;
    // His start as the others had it. His own program tells his crossing
    // at the pit lane as a first one, to begin his lap on every program:
    // his start made from the grid comes back with the host's word of it.
    // Past the flag he drives out no more: his start is his at once.
    if (!nuevo.Local || s_.TipoSesion == SesionFinalizada) {
        nuevo.TiempoSalida = c.TiempoSalida;
        nuevo.TiempoLineaSalida = c.TiempoLineaSalida;
    } else {
        salidasDevueltas_[nuevo.IDCoche] = {c.TiempoSalida, c.TiempoLineaSalida};
    }
    // The host takes his first crossing as the start of his next lap.
    if (EsServidor() && !nuevo.Local) {
        juez_.SigueVueltas(nuevo.IDCoche);
    }
    return true;
}
