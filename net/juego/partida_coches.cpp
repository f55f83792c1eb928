// The cars of other instances: described (12 with 8 inside), made from a
// description, and moved by their movement sub-frames toward where their
// owner says they are, with a drift the car's step applies every frame.
#include <algorithm>
#include <utility>
#include <cmath>
#include <optional>

#include "engine/coche/comparadores.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"

namespace {

constexpr const char* kImagenCocheDefecto = "f1-zvk-zvk-ranvel.bmp";
constexpr const char* kImagenMecanicosDefecto = "f1-Default-pemo.bmp";
constexpr double kRadioPrediccion = 75;
constexpr double kCambioDeriva = 0.18;
constexpr double kMaxDeriva = 0.9;
// How long a car the host holds stays seen through after its last word of it
// (ms): as long as the host shows it so once it takes it again.
constexpr int32_t kFantasmaServidorMs = JuezPartida::kFantasmaMs;
// The host's moment at a line never comes this much before the car's own
// (its clock started the race first): an echo that does is of the same line
// a lap ago.
constexpr double kEcoAnteriorMs = 5000;

// A start crossing's moment `t2` for a car whose start is known or not: it
// is its start when none is known, or the same crossing as the host timed
// it; a later one (a driver back in the race from his box) begins a lap
// and leaves the start he made from the grid.
bool MismaSalida(double conocida, double t2) {
    return !(conocida < LimiteTiempoValido) || std::abs(t2 - conocida) * rtl::MSecsPerDay <= kEcoAnteriorMs;
}

int Valor(std::string_view t, size_t i) { return i < t.size() ? DecodificarByte(t[i]) : 0; }

}  // namespace

AjustesRemotos LeerAjustesRemotos(const plat::IniFile& ini, const std::string& seccion) {
    AjustesRemotos a;
    a.DistanciaMaxErrorRemoto = std::clamp(ini.ReadInteger(seccion, "DistanciaMaxErrorRemoto", 256), 1, 999);
    a.UsarPrediccion = ini.ReadBool(seccion, "UsarPrediccion", true);
    const double divisor = ini.ReadFloat(seccion, "DivisorPrediccion", 1.2);
    a.DivisorPrediccion = divisor > 0 && std::isfinite(divisor) ? divisor : 1.2;
    a.TiempoSalto = std::clamp(ini.ReadInteger(seccion, "TiempoSalto", 3000), 0, 32767);
    a.VerCochePing = ini.ReadBool(seccion, "VerCochePing", false);
    a.VerCocheReferencia = ini.ReadBool(seccion, "VerCocheReferencia", false);
    return a;
}

void PartidaRed::EnviarCoches(int equipo, int coche) {
    std::string t;
    if (coche < 1) {
        for (TCoche* c : s_.ListaCoches) t += DescribirCoche(*c);
    } else if (coche < 100 && CochesPorID[static_cast<size_t>(coche)]) {
        t = DescribirCoche(*CochesPorID[static_cast<size_t>(coche)]);
    }
    if (!t.empty()) canal_.Enviar(equipo, t, false);
}

std::string PartidaRed::TramasParrilla() const {
    std::string t;
    for (const TCoche* c : s_.ListaCoches) t += TramaParrilla(c->IDCoche, c->NumeroParrilla);
    return t;
}

void PartidaRed::EnviarParrilla() {
    const std::string t = TramasParrilla();
    if (!t.empty()) canal_.AcumularSubTrama(true, t, false);
}

void PartidaRed::EnviarEstadisticas() {
    std::string t;
    for (const TCoche* c : s_.ListaCoches)
        if (c->Local) t += TramaEstadisticas(*c);
    if (!t.empty()) canal_.AcumularSubTrama(true, t, false);
}

void PartidaRed::NumerarParrilla() { s_.NumerarParrilla(); }

EstadoRemoto& PartidaRed::Remoto(int coche) {
    for (TCoche* c : s_.ListaCoches)
        if (c->IDCoche == coche && !c->IsDead()) return c->Red;
    sinCoche_ = EstadoRemoto{};
    return sinCoche_;
}

TCoche& PartidaRed::CrearCocheLocal(int numero, const std::string& nombre, bool bot) {
    s_.Entorno.Red = s_.Red;
    auto* c = new TCoche(s_.Motor, s_.Entorno, static_cast<int16_t>(numero), static_cast<int16_t>(canal_.IdPropio()), nombre,
                         kImagenCocheDefecto, kImagenMecanicosDefecto, true, bot, static_cast<int16_t>(numero), 0);
    c->Red = EstadoRemoto{};
    s_.ListaCoches.push_back(c);
    if (!bot && !s_.CocheJugador) s_.CocheJugador = c;
    return *c;
}

void PartidaRed::RecibirCoche(int emisor, int idCoche, std::string_view carga) {
    DescripcionCoche d;
    if (!LeerDescripcion(carga, d)) return;
    // What a peer names is shown and printed: no control characters in it.
    const std::string nombre = rtl::UpperCase(SinControles(d.Nombre));
    if (nombre.empty()) return;
    // This program's own drivers are made here. The host may have described
    // one to us before he left the game (expelled) and that copy be read
    // after he went: it would come back as a stranger's car.
    // An out car under this program's team id is a former holder's of the id.
    if (!EsServidor() && s_.ModoJuego != 3 && d.Equipo == canal_.IdPropio() && d.EstadoRed != RedFuera) return;
    // No place for the car: the peer is told its car is not in the game, as
    // for a name taken; the line says how many drivers hold the places.
    auto sinSitio = [&] {
        if (EsServidor()) {
            canal_.SinSitio(emisor);
            const int ocupadas = std::min<int>(249, static_cast<int>(s_.ListaCoches.size()));
            canal_.Enviar(emisor, MensajeControl(MensajeSinSitio, std::string{CodificarByte(idCoche), CodificarByte(ocupadas)}), false);
            canal_.Enviar(emisor, TramaQuitar(idCoche, '3'), false);
        }
        AgregarLineaChat("error",
                         s_.Texto("m73a") + NombreDePar(nombre) + " " + s_.Texto("m73g") +
                             std::to_string(s_.ListaCoches.size()) + " " + s_.Texto("m73h"),
                         OrigenChat::Error);
        s_.OcultarEspera();
    };
    // A client takes every car its host describes: the host judged the
    // places, and its table (out drivers included) is the game's.
    // What the driver's old car ran, when he proved he is that driver.
    std::optional<CarreraCorrida> herencia;
    if (const auto h = herencias_.find(idCoche); h != herencias_.end()) {
        herencia = std::move(h->second);
        herencias_.erase(h);
    }
    // A newcomer under a name already in the game is refused; the driver in
    // the game keeps his place, unless he is this newcomer back from a dead
    // program: his old car then goes, here and everywhere.
    for (TCoche* c : s_.ListaCoches) {
        if (c->Nombre != nombre || c->Bot != d.Bot) continue;
        if (Reemplazable(*c, emisor)) {
            const int viejo = c->IDCoche;
            if (Probado(*c, emisor)) herencia = TomarCarrera(*c);
            canal_.Enviar(0, TramaQuitar(viejo, '2'), false);
            QuitarJugador(viejo, '2', true);
            break;
        }
        // A client takes what its host took: the host kept the old car as
        // out here when it let its player back in a new one.
        if (!EsServidor() && !c->Local && c->EstadoRedCoche == RedFuera && emisor == canal_.IdServidor()) {
            QuitarJugador(c->IDCoche, '2', true);
            break;
        }
        AgregarLineaChat("error", s_.Texto("m73a") + NombreDePar(nombre) + " " + s_.Texto("m73i"), OrigenChat::Error);
        if (EsServidor()) canal_.Enviar(emisor, TramaQuitar(idCoche, '3'), false);
        s_.OcultarEspera();
        return;
    }
    // One program brings the cars its own players drive, no more: the one
    // over is refused, and its program told why.
    if (EsServidor() && emisor != canal_.IdPropio() && CochesDelPrograma(emisor) >= kCochesPorPrograma) {
        const std::string linea = s_.Texto("m73a") + NombreDePar(nombre) + " " + s_.Texto("m73r") +
                                  std::to_string(kCochesPorPrograma) + s_.Texto("m73h");
        AgregarLineaChat("error", linea, OrigenChat::Error);
        canal_.Enviar(emisor, TramaChat(0, linea), false);
        canal_.Enviar(emisor, TramaQuitar(idCoche, '3'), false);
        s_.OcultarEspera();
        return;
    }
    // The host counts the places cars hold: room is made from a car that
    // holds none; with every place held the newcomer is refused.
    if (EsServidor()) {
        if (PlazasLibres() <= 0) return sinSitio();
        while (static_cast<int>(s_.ListaCoches.size()) >= MaxJugadores)
            if (!HacerSitio()) return sinSitio();
    }
    if (EsServidor() && emisor != canal_.IdPropio()) {
        // The host keeps the count of what it saw: laps and bests a peer
        // brings with its car were not driven here.
        for (double* t : {&d.MejorPracticas, &d.MejorClasificacion, &d.MejorCarrera, &d.Parcial1, &d.Parcial2, &d.Parcial3})
            *t = SinTiempo;
        d.Vueltas = d.VueltasLider = d.ContadorSesion = 0;
        llegadas_[idCoche] = plat::Now();
        direcciones_[idCoche] = canal_.DireccionEquipo(emisor);
        actividad_.erase(idCoche);
        colocaciones_.erase(idCoche);
        colocadas_.erase(idCoche);
        huellas_[idCoche] = canal_.HuellaEquipo(emisor);
    }
    // A new car under the number: its program is in the game.
    idos_.erase(idCoche);
    numerosDados_.erase(idCoche);
    juez_.OlvidarCoche(idCoche);
    paradas_.Olvidar(idCoche);
    auto* c = new TCoche(s_.Motor, s_.Entorno, static_cast<int16_t>(idCoche), static_cast<int16_t>(d.Equipo), nombre,
                         kImagenCocheDefecto, kImagenMecanicosDefecto, false, d.Bot,
                         static_cast<int16_t>(d.ClaveOrden), 0);
    EstadoRemoto& r = c->Red;
    r = EstadoRemoto{};
    c->Rank = static_cast<int16_t>(d.Rank);
    c->NickSulka = SinControles(d.Patrocinio);
    c->Vueltas = static_cast<int16_t>(d.Vueltas);
    c->MejorVueltaPractica = d.MejorPracticas;
    c->MejorVueltaClasificacion = d.MejorClasificacion;
    c->MejorVueltaCarrera = d.MejorCarrera;
    c->MejorVueltaPropia.TiempoParcial1 = d.Parcial1;
    c->MejorVueltaPropia.TiempoParcial2 = d.Parcial2;
    c->MejorVueltaPropia.TiempoVuelta = d.Parcial3;
    c->VueltasLider = static_cast<int16_t>(d.VueltasLider);
    c->VueltasSesion = static_cast<int16_t>(d.ContadorSesion);
    c->Penalizaciones = static_cast<int16_t>(d.Penalizaciones);
    c->ParadasBoxes = static_cast<int16_t>(d.Paradas);
    c->EstadoRedCoche = static_cast<uint8_t>(d.EstadoRed);
    c->Visible = d.EstadoRed != RedNoColocado && d.EstadoRed != RedFuera;
    c->VersionPrograma = d.Version;
    c->FirmaDigital = d.Firma;
    c->DigestoPrograma = d.Digesto;
    s_.ListaCoches.push_back(c);
    AplicarDatosJugador(*c, d.DatosJugador, true);
    if (EsServidor()) canal_.AnotarCoche(emisor);
    // A driver back by proof goes on with his weekend, on every program
    // (his own takes up the host's count of his race too).
    if (herencia) {
        const bool carrera = DevolverCarrera(*c, *herencia);
        if (EsServidor() && emisor != canal_.IdPropio()) {
            canal_.Enviar(0, TramaFinDeSemana(c->IDCoche, *herencia), false);
            if (carrera) canal_.Enviar(emisor, TramaEstadoCarrera(), false);
        }
    }

    switch (s_.TipoSesion) {
        case SesionContrareloj:
        case SesionPracticas:
        case SesionClasificacion: {
            const bool practicas = s_.TipoSesion != SesionClasificacion;
            const double mejor = practicas ? c->MejorVueltaPractica : c->MejorVueltaClasificacion;
            // A car with no time set comes with the codec's largest time:
            // below "no time", yet no lap.
            if (mejor < LimiteTiempoValido && mejor < s_.VueltaRapidaSesion.TiempoVuelta) {
                s_.VueltaRapidaSesion.TiempoVuelta = mejor;
                s_.VueltaRapidaSesion.TiempoParcial1 = d.Parcial1;
                s_.VueltaRapidaSesion.TiempoParcial2 = d.Parcial2;
                s_.VueltaRapidaSesion.Piloto = c->Nombre;
            }
            const CompararCoches cmp = practicas ? CompararMejorVueltaEntrenamiento : CompararMejorVueltaClasificacion;
            std::stable_sort(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                             [cmp](const TCoche* a, const TCoche* b) { return cmp(*a, *b) < 0; });
            break;
        }
        case SesionCarreraEnCurso:
            if (s_.InicioCarrera != 0 || !EsServidor())
                c->NumeroParrilla = static_cast<int16_t>(s_.ListaCoches.size());
            else
                NumerarParrilla();
            OrdenarCarrera();
            // A car that joins a race under way starts last, one on a grid
            // still waiting takes its place by its qualifying time (a
            // qualifier back): every program takes the host's places, so
            // that cars yet to cross a line stand in one order everywhere.
            if (EsServidor() && canal_.Activo()) EnviarParrilla();
            break;
        default: break;
    }
    AgregarLineaChat("cpu", s_.Texto("m73a") + NombreDePar(nombre) + " " + s_.Texto("m73l"), OrigenChat::Sistema);
    s_.PrimeraFilaParrilla = std::max(1, static_cast<int>(s_.ListaCoches.size()) - 9);
    if (RefrescarParrilla) RefrescarParrilla();
    char n[16];
    std::snprintf(n, sizeof n, "%02d", idCoche);
    std::erase(NumerosAsignados, std::string(n));
}

bool PartidaRed::Reemplazable(const TCoche& c, int emisor) const {
    if (!EsServidor() || !canal_.Activo() || c.Local) return false;
    // The rejoin secret of the car's team, or a driver of this very program
    // kept out of the race (he left the race and his program stayed).
    if (Probado(c, emisor)) return c.IDEquipo != emisor || c.EstadoRedCoche == RedFuera;
    // Without it, only a car whose program is gone: its team left or was
    // lost by the transport's time-out, or its link was closed from its own
    // end (the program died). A link merely silent, even one the host gave
    // up on, is still its player's. And only from the address the car came
    // from. (The marks are the car's: a team id handed to another program
    // carries none of them.)
    const bool ido = idos_.count(c.IDCoche) != 0;
    if (!ido && (c.IDEquipo == emisor || !canal_.EnlaceCaido(c.IDEquipo))) return false;
    // What the driver ran stays his: no namesake without proof ends it.
    if (GuardaResultado(c)) return false;
    const std::string direccion = canal_.DireccionEquipo(emisor);
    const auto guardada = direcciones_.find(c.IDCoche);
    const std::string origen = guardada != direcciones_.end() ? guardada->second : canal_.DireccionEquipo(c.IDEquipo);
    return !direccion.empty() && origen == direccion;
}

bool PartidaRed::VueltaDeFuera(TCoche& viejo, int emisor, std::string_view carga) {
    DescripcionCoche d;
    if (viejo.EstadoRedCoche != RedFuera || !LeerDescripcion(carga, d)) return false;
    if (rtl::UpperCase(SinControles(d.Nombre)) != viejo.Nombre || d.Bot != viejo.Bot || viejo.Local) return false;
    // A host telling its cars again (to a program that follows it after a
    // change of host) describes an out car as out: the same car, which keeps
    // what it ran here; a driver back comes in a car that is not out.
    if (!EsServidor() && d.EstadoRed == RedFuera) return false;
    if (EsServidor() ? !Reemplazable(viejo, emisor) : emisor != canal_.IdServidor()) return false;
    const int id = viejo.IDCoche;
    // Proven, he takes up what his old car ran; else he starts anew.
    if (EsServidor() && Probado(viejo, emisor)) herencias_[id] = TomarCarrera(viejo);
    if (EsServidor()) canal_.Enviar(0, TramaQuitar(id, '2'), false);
    QuitarJugador(id, '2', true);
    return !CochesPorID[static_cast<size_t>(id)];
}

void PartidaRed::PedirColocacion(int emisor, TCoche& coche) {
    if (s_.EsperaPeticionCoche < 1000) return;
    s_.EsperaPeticionCoche = 0;
    canal_.Enviar(Destino(emisor), MensajeControl(MensajePedirColocacion, std::string(1, CodificarByte(coche.IDCoche))),
                  false);
}

void PartidaRed::RecibirEstadoCoche(int emisor, TCoche& c, std::string_view p, bool largo, int lapso) {
    if (canal_.IdServidor() == 0 && s_.ModoJuego != 3) return;
    // A car whose session is over stays in its box, whatever its program says.
    if (s_.ModoJuego != 3 && c.Terminado && !c.Local) return;
    EstadoRemoto& r = Remoto(c.IDCoche);
    if (s_.ModoJuego != 3 && (!r.Colocado || c.EstadoRedCoche == RedFuera)) {
        PedirColocacion(emisor, c);
        return;
    }
    if (largo ? p.size() < 8 : p.size() < 3) return;
    // A car the host holds off the track in a box of its own choosing (its
    // reset, or its program's word that it stands unplaced) goes on it only
    // by its program's placement: until that comes its positions place
    // nothing and are no steps from there. A program sends its placement on
    // the reliable stream and its positions by datagram, so the first
    // positions of a car leaving the box its program chose may come first.
    if (EsServidor() && !c.Local && s_.ModoJuego != 3 && c.EstadoRedCoche == RedNoColocado && juez_.ConPosicion(c.IDCoche))
        return;
    const CircuitoCoche* circuito = c.Entorno.Circuito;
    if (!circuito) return;
    double x = 0, y = 0;
    if (largo && static_cast<unsigned char>(p[0]) < 128) return;
    DecodificarPosicion(p.substr(largo ? 3 : 0, 3), circuito->Ancho(), circuito->Alto(), x, y);
    // The host takes a position only as a step the car could make from
    // where its path last put it: one it could not leaves the car standing
    // there, seen through, and nothing of the sub-frame is applied.
    if (EsServidor() && !c.Local && s_.ModoJuego != 3 && !juez_.VigilarPosicion(c, x, y, lapso)) {
        // A car with no place yet is placed by its program first.
        if (juez_.ConPosicion(c.IDCoche)) Retener(c);
        else PedirColocacion(emisor, c);
        return;
    }
    // On a client, the host tells by the lag flag that it holds a car so:
    // it is seen through here too, for as long as the host says so.
    if (!EsServidor() && !c.Local && largo) r.FantasmaServidor = (static_cast<unsigned char>(p[0]) & 64) != 0;
    if (!EsServidor() && !c.Local && r.FantasmaServidor) c.TiempoLAG = std::max(c.TiempoLAG, kFantasmaServidorMs);
    double rumbo = c.Rumbo, velocidad = c.Velocidad;
    if (largo) {
        const int banderas = static_cast<unsigned char>(p[0]);
        rumbo = rtl::Round(Valor(p, 1) * 359.0 / 249);
        velocidad = rtl::Round(Valor(p, 2) * static_cast<double>(c.VelocidadTope) / 249);
        if (banderas & 16) velocidad = -velocidad;
        if (!c.Local) {
            // The car's own applier reads the flags, steering and KERS; the
            // position is the drift's to reach, and a drive-through that
            // starts counts a penalty.
            const double px = c.X, py = c.Y, cx = c.CentroX, cy = c.CentroY;
            const bool penalizado = c.DriveThrough > 0;
            ::AplicarSubTrama(c, CabeceraSubTrama(SubTramaMovimiento, c.IDCoche) + std::string(p.substr(0, 8)));
            c.X = px, c.Y = py, c.CentroX = cx, c.CentroY = cy;
            if (c.DriveThrough > 0 && !penalizado) ++c.Penalizaciones;
            c.RumboPreciso = rumbo;
            c.EstadoRedCoche = RedConduciendo;
            c.Visible = true;
        }
    }
    // The host times a peer's stop at its box by the car's own batches.
    if (EsServidor() && !c.Local && s_.ModoJuego != 3) VerParada(c);
    r.AnteriorX = r.ObjetivoX;
    r.AnteriorY = r.ObjetivoY;
    r.ObjetivoX = rtl::Round(x);
    r.ObjetivoY = rtl::Round(y);
    r.Lapso = lapso;
    AnotarConduccion(c, x, y);
    // A frame that waited long before the one before it is stale: the
    // target moves and the car does not drift toward it. It is heard from
    // again all the same: put where it is said to be when it is far from
    // there, and its lag state starts again (shown, no longer on the line).
    const bool rancio = r.Intervalo[1] >= 3 * lapso;
    double cx = c.X, cy = c.Y;
    if (c.Local && c.PingCoche) cx = c.PingCoche->X, cy = c.PingCoche->Y;
    const double dist = std::hypot(r.ObjetivoX - cx, r.ObjetivoY - cy);
    if (dist >= Ajustes.DistanciaMaxErrorRemoto) {
        if (c.Local && c.PingCoche) {
            c.PingCoche->X = r.ObjetivoX;
            c.PingCoche->Y = r.ObjetivoY;
        } else {
            c.X = r.ObjetivoX;
            c.Y = r.ObjetivoY;
            c.CentroX = c.X + c.MitadImagen;
            c.CentroY = c.Y + c.MitadImagen;
        }
        r.VelocidadX = r.VelocidadY = 0;
        c.TiempoSalto = Ajustes.TiempoSalto;
    } else if (rancio) {
        r.VelocidadX = r.VelocidadY = 0;
    } else {
        double ax = r.ObjetivoX, ay = r.ObjetivoY;
        if (Ajustes.UsarPrediccion) {
            ax = 2 * r.ObjetivoX - r.AnteriorX;
            ay = 2 * r.ObjetivoY - r.AnteriorY;
        }
        const double T = std::max(1.0, lapso * Ajustes.DivisorPrediccion);
        const bool cerca = std::hypot(ax - cx, ay - cy) < kRadioPrediccion;
        const double vx = ((cerca ? ax : r.ObjetivoX) - cx) / T, vy = ((cerca ? ay : r.ObjetivoY) - cy) / T;
        r.VelocidadX = std::clamp(std::clamp(vx, r.VelocidadX - kCambioDeriva, r.VelocidadX + kCambioDeriva), -kMaxDeriva,
                                  kMaxDeriva);
        r.VelocidadY = std::clamp(std::clamp(vy, r.VelocidadY - kCambioDeriva, r.VelocidadY + kCambioDeriva), -kMaxDeriva,
                                  kMaxDeriva);
    }
    // The car drifts with what came, until its frames stop (race/lag).
    s_.SeguimientoDe(c).Recibido(r.VelocidadX, r.VelocidadY, lapso);
    if (!c.Local) {
        c.Rumbo = c.RumboPreciso = rumbo;
        const double rad = rumbo * M_PI / 180;
        c.CosRumbo = c.CosAvance = std::cos(rad);
        c.SenRumbo = c.SenAvance = std::sin(rad);
        c.Velocidad = velocidad;
    }
}

void PartidaRed::RecibirSalidaPista(TCoche& c) {
    if (c.EstadoRedCoche == RedFuera) return;
    if (c.EstadoRedCoche != RedNoColocado) c.ReiniciarEnBox();
    c.EstadoRedCoche = RedNoColocado;
}

void PartidaRed::ColocarOtraVez(TCoche& c) {
    const bool parrilla = (s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada) && s_.InicioCarrera == 0;
    if (parrilla || c.EstadoRedCoche == RedNoColocado || c.EstadoRedCoche == RedFuera) return;
    c.ColocarEnSalida(true);
    if (c.EstadoRedCoche != RedNoColocado) canal_.AcumularSubTrama(true, c.CrearTramaEstado(), false);
}

void PartidaRed::RecibirColocacion(TCoche& c, std::string_view p) {
    if (p.size() < 9 || !c.Entorno.Circuito) return;
    const bool enParada = c.EstadoRedCoche == RedConduciendo && c.ParadaEnCurso;
    // A driver out of the race placed again (he left and came back on the
    // same program) races again here too.
    if (c.EstadoRedCoche == RedFuera) c.Retirado = c.NoClasificado = c.EstadoEspecial = false;
    c.VelocidadTope = static_cast<int16_t>(std::min(32767, Valor(p, 0) + 250 * Valor(p, 1)));
    int rumbo = Valor(p, 2);
    c.TieneKers = rumbo >= 64;
    if (c.TieneKers) rumbo -= 64;
    c.Rumbo = c.RumboPreciso = RumboAGrados(rumbo);
    double x = 0, y = 0;
    DecodificarPosicion(p.substr(3, 3), c.Entorno.Circuito->Ancho(), c.Entorno.Circuito->Alto(), x, y);
    c.X = x;
    c.Y = y;
    c.CentroX = x + c.MitadImagen;
    c.CentroY = y + c.MitadImagen;
    c.PasoMarcha = static_cast<int16_t>(std::min(32767, Valor(p, 6) + 250 * Valor(p, 7)));
    c.SetUpRuedas = static_cast<int16_t>(std::min(2, Valor(p, 8)));
    EstadoRemoto& r = Remoto(c.IDCoche);
    r.Colocado = c.VelocidadTope > 0;
    if (!enParada) {
        r.ObjetivoX = r.AnteriorX = x;
        r.ObjetivoY = r.AnteriorY = y;
        r.VelocidadX = r.VelocidadY = 0;
        SeguimientoLAG& g = s_.SeguimientoDe(c);
        g.Recibido(0, 0, g.LapsoRed);
        c.Velocidad = c.VelocidadRebufo = c.VelocidadKers = 0;
        c.ParadoEnBox = c.ParadaEnCurso = c.BanderaAzul = c.DerrapeTraccion = false;
        c.DriveThrough = 0;
        c.EnBoxes = false;
        c.EstadoCoche = CocheEnCarrera;
        c.MotorRoto = c.DRSAbierto = false;
        c.Visible = true;
        // In a race another driver's car is solid; in the other sessions
        // it is seen through, as it does not block the track.
        c.DibujarTranslucido(s_.TipoSesion != SesionCarreraEnCurso);
    }
    c.EstadoRedCoche = RedEsperando;
    AnotarColocacion(c);
}

void PartidaRed::RecibirTiempos(TCoche& c, std::string_view p) {
    if (p.size() <= 8) return;
    if (s_.TipoSesion == SesionCarreraEnCurso && s_.InicioCarrera == 0) return;
    const int tipo = Valor(p, 0);
    AnotarLinea(c);
    c.Vueltas = static_cast<int16_t>(Valor(p, 1));
    c.EstadoRedCoche = RedConduciendo;
    c.EstadoEspecial = false;
    c.Visible = true;
    c.Velocidad = Valor(p, 8) * static_cast<double>(c.VelocidadTope) / 249;
    const double t1 = DecodificarTiempo(p.substr(2, 3)), t2 = DecodificarTiempo(p.substr(5, 3));
    const bool carrera = s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada;
    switch (tipo) {
        case 1:
            c.TiempoParcial1 = t1;
            c.PasarLinea(1, t2);
            break;
        case 2:
            c.TiempoParcial2 = t1;
            // As the car's own program keeps it: a car this program comes
            // to drive (a host's that took the game over) ends its lap with it.
            c.TiempoSector2 = t1 - c.TiempoParcial1;
            c.PasarLinea(2, t2);
            break;
        case 3:
            // The start crossing begins the first lap, as on the car's own
            // instance; older peers send no lap count with it.
            if (c.Vueltas < 1) c.Vueltas = 1;
            if (MismaSalida(c.TiempoSalida, t2)) {
                c.TiempoLineaSalida = t1;
                c.TiempoSalida = t2;
            }
            c.PasarLinea(0, t2 < LimiteTiempoValido ? t2 : c.UltimoTiempoLinea);
            // Out of the box, a lap starts here (a host that takes the
            // game over times it from here).
            if (!carrera) c.InicioVuelta = plat::Now();
            break;
        case 0: {
            c.TiempoVuelta = t1;
            c.TiempoSector3 = t1 - c.TiempoParcial2;
            c.PasarLinea(0, t2);
            c.InicioVuelta = plat::Now();
            c.VueltaInvalida = false;
            TTiemposCarrera v;
            v.Vuelta = c.Vueltas;
            v.TiempoVuelta = t1;
            v.TiempoParcial1 = c.TiempoParcial1;
            v.TiempoParcial2 = c.TiempoParcial2;
            v.TiempoSector2 = c.TiempoParcial2 - c.TiempoParcial1;
            v.TiempoSector3 = c.TiempoSector3;
            v.Ruedas = c.SetUpRuedas;
            if (carrera && t2 > 0 && t2 < LimiteTiempoValido) v.EnLinea = t2;
            auto& lista = ListaDeSesion(c, s_.TipoSesion);
            // The car's bests are the lap completion's to keep: only a valid lap is one.
            TVuelta vuelta;
            vuelta.TiempoVuelta = t1;
            vuelta.TiempoParcial1 = c.TiempoParcial1;
            vuelta.TiempoParcial2 = c.TiempoParcial2;
            vuelta.TiempoSector2 = v.TiempoSector2;
            vuelta.TiempoSector3 = v.TiempoSector3;
            vuelta.Piloto = c.Nombre;
            vuelta.Ruedas = c.SetUpRuedas;
            // In its list before the lap completion judges it, as on the car's own program.
            lista.push_back(v);
            const bool fin = s_.VueltaCompletada(vuelta, c);
            // A crossing made while nobody hosted, told only now: the lap it
            // began ran through that time too. The host says so to every
            // program: a client that heard no host for a while (its link
            // down, or a new host followed late) learns of laps a host
            // watched all along, and takes the host's word on them.
            const bool delHueco = juez_.LineaDelHueco();
            if (EsServidor() &&
                (delHueco || (carrera && t2 > 0 && t2 < LimiteTiempoValido && s_.InicioCarrera + t2 <= sinServidorHasta_)))
                SinRecord(c);
            // First place adds a lap led in every session, as on the car's own program.
            c.PuestoUltimaVuelta(lista, carrera);
            if (fin) {
                c.ReiniciarEnBox();
                s_.SalirSiNoQuedanCoches();
            }
            break;
        }
        default: break;
    }
    // Every program orders the race on every crossing it learns of, its
    // own cars' and the others' alike.
    if (carrera) OrdenarCarrera();
    if (RefrescarParrilla) RefrescarParrilla();
}

void PartidaRed::TiempoDelServidor(TCoche& c, std::string_view p) {
    if (p.size() <= 8) return;
    // Outside the race the own program counts its laps; the echo tells
    // which claims the host judged.
    if (s_.TipoSesion == SesionPracticas || s_.TipoSesion == SesionClasificacion) {
        if (const int tipo = Valor(p, 0); tipo >= 0 && tipo <= 3) EcoRecibido(c, tipo);
        return;
    }
    if (s_.InicioCarrera == 0) return;
    if (s_.TipoSesion != SesionCarreraEnCurso && s_.TipoSesion != SesionFinalizada) return;
    const int tipo = Valor(p, 0);
    if (tipo < 0 || tipo > 3) return;
    const int linea = tipo == 3 ? 0 : tipo;
    // A lap's time goes out before the lap is counted; the start crossing
    // begins lap 1.
    const int vueltas = tipo == 0 ? Valor(p, 1) + 1 : tipo == 3 ? std::max(1, Valor(p, 1)) : Valor(p, 1);
    const double t2 = DecodificarTiempo(p.substr(5, 3));
    if (t2 > 0 && t2 < LimiteTiempoValido) EcoRecibido(c, t2);
    // A driver back in the race: the host took his first crossing, his
    // start is the one he made from the grid, as on every program.
    if (const auto d = salidasDevueltas_.find(c.IDCoche); tipo == 3 && d != salidasDevueltas_.end()) {
        c.TiempoSalida = d->second.first;
        c.TiempoLineaSalida = d->second.second;
        salidasDevueltas_.erase(d);
    }
    // The start crossing as the host timed it is the start every report
    // reads, this program's too (its own clock started the race a ping apart).
    if (tipo == 3 && t2 > 0 && t2 < LimiteTiempoValido && c.TiempoSalida < LimiteTiempoValido &&
        MismaSalida(c.TiempoSalida, t2))
        c.TiempoSalida = t2;
    // The host's moment at the line that ended a lap places that lap on
    // every program, this one's too.
    if (tipo == 0 && t2 > 0 && t2 < LimiteTiempoValido)
        for (auto v = c.ListaVueltasCarrera.rbegin(); v != c.ListaVueltasCarrera.rend(); ++v)
            if (v->Vuelta == Valor(p, 1)) {
                if (v->EnLinea != t2) {
                    v->EnLinea = t2;
                    PuestosEnLinea(s_.ListaCoches, v->Vuelta);
                }
                break;
            }
    // Only the crossing the car is at: a late echo of an earlier one (a line
    // behind, or this line a lap ago) changes nothing.
    if ((c.TramoActual + 2) % 3 != linea || !(t2 > 0 && t2 < LimiteTiempoValido)) return;
    if ((t2 - c.UltimoTiempoLinea) * rtl::MSecsPerDay < -kEcoAnteriorMs) return;
    if (c.UltimoTiempoLinea != t2 || c.Vueltas != vueltas) {
        // The host's count is the race's on every program, the car's own
        // included: a crossing the host did not take is no lap here either.
        c.Vueltas = static_cast<int16_t>(vueltas);
        c.UltimoTiempoLinea = t2;
        OrdenarCarrera();
        if (RefrescarParrilla) RefrescarParrilla();
    }
    // The host counted the car's finish (in the finish period, any crossing of the line).
    if (c.Vueltas > s_.VueltasCarrera || (s_.TipoSesion == SesionFinalizada && tipo == 0)) s_.BanderaDelServidor(c);
}

void PartidaRed::RecibirEstadisticas(TCoche& c, std::string_view p) {
    if (p.size() < 49) return;
    // Kept as it came; the garage's statistics read it.
    Remoto(c.IDCoche).Estadisticas = std::string(p.substr(0, 49));
}

void PartidaRed::AplicarDatosJugador(TCoche& c, std::string_view p, bool forzar) {
    const std::string pais = c.Pais, coche = c.ImagenCoche, mecanicos = c.ImagenMecanicos, sonido = c.SonidosFichero[0];
    std::string sub = CabeceraSubTrama(SubTramaJugador, c.IDCoche);
    sub += p;
    // Names of files are taken only as bare names of this instance's
    // catalogue; anything else leaves the default.
    if (!::AplicarSubTrama(c, sub)) return;
    c.Siglas = SinControles(c.Siglas);
    c.Neumaticos = SinControles(c.Neumaticos);
    c.Escuderia = SinControles(c.Escuderia);
    if (c.ImagenCoche.empty()) c.ImagenCoche = kImagenCocheDefecto;
    if (c.ImagenMecanicos.empty()) c.ImagenMecanicos = kImagenMecanicosDefecto;
    if (c.SonidosFichero[0].empty()) c.SonidosFichero[0] = "Motor.wav";
    const bool cambio = pais != c.Pais || coche != c.ImagenCoche || mecanicos != c.ImagenMecanicos ||
                        sonido != c.SonidosFichero[0];
    if (pais != c.Pais) c.CargarBandera();
    if (cambio || forzar) c.CargarRecursos();
    if (RefrescarParrilla) RefrescarParrilla();
}

void PartidaRed::Retener(TCoche& c) {
    // It says it moves: the host relays it as a car on the track, held.
    if (c.EstadoRedCoche == RedEsperando) c.EstadoRedCoche = RedConduciendo;
    EstadoRemoto& r = Remoto(c.IDCoche);
    r.VelocidadX = r.VelocidadY = 0;
    SeguimientoLAG& g = s_.SeguimientoDe(c);
    g.Recibido(0, 0, g.LapsoRed);
    c.Velocidad = c.VelocidadRebufo = c.VelocidadKers = 0;
    c.TiempoLAG = std::max(c.TiempoLAG, JuezPartida::kFantasmaMs);
}
