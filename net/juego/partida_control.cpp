// Control messages (one a message, code 100 or more), the game settings the
// host imposes (103), the vote tally, the master and the race numbers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/direcciones_web.h"
#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "race/meteo/prevision_meteo.h"

namespace {

// Size of the fixed part that CuerpoOpciones writes and RecibirOpcionesPartida reads by position:
// laps 0-2, switches 3, session digit 4, players 5, time left 7-9, time run 10-12, CRC 13-16,
// locks 17-22, more switches 24, forecast 25-85, minutes 86-87. The circuit name starts at 88. A
// field added or widened before it moves every later offset in both methods.
constexpr int kFijoOpciones = 88;

// The clamp comes before the cast, so a value out of range goes as the nearest limit instead of
// wrapping: 300 is sent as 249, -1 as 0.
char Cod(int n) { return CodificarByte(static_cast<int16_t>(std::clamp(n, 0, 249))); }
// A position past the end reads as 0, so a short body yields zeros and no read out of bounds.
int Valor(std::string_view t, size_t i) { return i < t.size() ? DecodificarByte(t[i]) : 0; }

// The text of `t` from `desde` up to `marca` (all of it when the mark is
// missing); `desde` moves past the mark.
std::string Hasta(std::string_view t, size_t& desde, std::string_view marca) {
    // A start at or past the end gives an empty field, so a chain of calls over a truncated body
    // ends in empty strings; substr would throw for a start beyond the size.
    if (desde >= t.size()) return {};
    const size_t p = t.find(marca, desde);
    const size_t fin = p == std::string_view::npos ? t.size() : p;
    std::string r(t.substr(desde, fin - desde));
    // With the mark missing the whole rest is this field and the position goes to the end, which
    // leaves each later field of the chain empty.
    desde = p == std::string_view::npos ? t.size() : p + marca.size();
    return r;
}

// Both '3' and '5' stand for a finished session; '5' makes the receiver call
// FinalizarCarrera(true), '3' calls it with false. A session type not listed goes as '5' too.
char DigitoSesion(int tipo, bool quitarRetirados) {
    switch (tipo) {
        case SesionPracticas: return '0';
        case SesionClasificacion: return '1';
        case SesionCarreraEnCurso: return '2';
        case SesionFinalizada: return quitarRetirados ? '5' : '3';
        case SesionContrareloj: return '4';
        default: return '5';
    }
}

}  // namespace

std::string PartidaRed::NombreCircuito() const {
    // The circuit in place, not the one last chosen: a game left released
    // its circuit, and the next game's, the same one again, loads anew.
    const std::string& d = s_.CircuitoActual().Directorio;
    const size_t barra = d.find_last_of("/\\");
    return barra == std::string::npos ? d : d.substr(barra + 1);
}

// The host addresses team 0, which is everybody, and a client addresses only the server. Without
// an active channel nothing is sent.
void PartidaRed::EnviarControl(int codigo) {
    if (!canal_.Activo()) return;
    canal_.Enviar(EsServidor() ? 0 : canal_.IdServidor(), MensajeControl(codigo), false);
}

void PartidaRed::EnviarVoto(char letra) {
    if (!canal_.Activo() || !s_.CocheJugador) return;
    // The own car is noted as having voted before the vote goes out, so while that tally runs
    // RecibirVoto refuses a second vote for the same car.
    votantes_.insert(s_.CocheJugador->IDCoche);
    canal_.AcumularSubTrama(true, TramaVoto(s_.CocheJugador->IDCoche, letra), false);
}

// Dispatches one control message by its code; `b` is the body after the code. Bodies come from the
// network, so the cases that read bytes here test the length first and drop what is too short.
void PartidaRed::Control(int emisor, int codigo, std::string_view b) {
    const bool host = EsServidor();
    // What only a host sends is never taken from a client.
    if (host && (codigo == MensajeMaster || codigo == MensajeSinCircuito || codigo == MensajeVersion ||
                 codigo == MensajeInicioCarrera || codigo == MensajeNumero || codigo == MensajeEstadoCarrera ||
                 codigo == MensajeFinDeSemana || codigo == MensajeSinSitio || codigo == MensajeComentario ||
                 codigo == MensajeFinCarrera || codigo == MensajeSinRecord || codigo == MensajeParada ||
                 codigo == MensajeIdos))
        return;
    switch (codigo) {
        case MensajeMaster:
            if (b.empty()) return;
            canal_.PonerEquipoMaster(DecodificarByte(b[0]));
            if (RefrescarParrilla) RefrescarParrilla();
            break;
        case MensajeSinCircuito:
            AgregarLineaChat("error", s_.Texto("m347"), OrigenChat::Error);
            if (MostrarMensaje) MostrarMensaje(s_.Texto("m347"));
            break;
        case MensajeOpciones:
            // The same code has two meanings: to the host it is a proposal that may be refused, to
            // a client it is the host's decision and is applied as it comes.
            if (host)
                PropuestaOpciones(emisor, b);
            else
                RecibirOpcionesPartida(b);
            break;
        case MensajeCircuitoAjeno: {
            if (b.empty()) return;
            const TCoche* quien = nullptr;
            for (const TCoche* c : s_.ListaCoches)
                if (DelPrograma(*c, emisor)) quien = c;
            const std::string nombre = quien ? quien->Nombre : "???";
            const std::string circuito = LimpiarCampo(b.substr(1));
            // The first character says what is wrong: '0' when the sender lacks the circuit,
            // anything else when it has one that failed to load or whose CRC differs.
            // RecibirOpcionesPartida sends both forms.
            const std::string texto = b[0] == '0' ? s_.Texto("m90a") + nombre + " " + s_.Texto("m90b") + circuito + "\"."
                                                  : s_.Texto("m90a") + nombre + " " + s_.Texto("m90c") + circuito + " " +
                                                        s_.Texto("m90d");
            AgregarLineaChat("error", texto, OrigenChat::Error);
            break;
        }
        case MensajeVersion:
            Version(b);
            break;
        case MensajeLuces:
            // A dedicated server's lights come when the garage clock's grid
            // time is up (its own tick starts them): drivers seated early
            // wait there for those still on their way.
            if (!host) {
                // Lights already running here start over from zero, so the sequence falls in step
                // with the host's message; otherwise the phase is begun whole.
                if (s_.FaseCarrera == FaseSemaforo) {
                    s_.AnimacionSemaforo = 0;
                    s_.AcumSemaforo = 0;
                } else {
                    s_.IniciarSemaforo();
                }
            } else if (!s_.EsServidorDedicado && LucesPedibles(emisor) &&
                       std::all_of(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                   [](const TCoche* c) { return c->EstadoRedCoche > RedNoColocado; })) {
                s_.IniciarSemaforo();
            }
            break;
        case MensajePedirCoche: {
            if (b.empty()) return;
            const int id = DecodificarByte(b[0]);
            // Valid race numbers are 1 to 99. The decoded byte can be larger, so the range is
            // tested before it is used as an index, here and in the cases below.
            const TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
            // The host answers for any number, while a client answers only for a car it runs
            // itself.
            if (host || (c && c->Local)) EnviarCoches(emisor, id);
            break;
        }
        case MensajePedirColocacion: {
            if (b.empty()) return;
            const int id = DecodificarByte(b[0]);
            TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
            if (!c) return;
            const std::string t = c->CrearTramaEstado();
            // An empty state string means there is nothing to report, and no message goes out.
            if (!t.empty()) canal_.Enviar(emisor, t, false);
            break;
        }
        case MensajeInicioCarrera:
            // Only the first notice sets the start; a repeated one must not move it, since race
            // time is measured from here.
            if (s_.InicioCarrera == 0) s_.InicioCarrera = plat::Now();
            break;
        case MensajeSinSitio: {
            // Why the removal that follows comes: kept for a car of this program's.
            if (b.size() < 2 || emisor != canal_.IdServidor()) return;
            const int id = DecodificarByte(b[0]);
            const TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
            if (c && c->Local) sinSitio_[id] = DecodificarByte(b[1]);
            break;
        }
        case MensajeEstadoCarrera:
            if (emisor == canal_.IdServidor()) RecibirEstadoCarrera(b);
            break;
        case MensajeFinDeSemana:
            if (emisor == canal_.IdServidor()) RecibirFinDeSemana(b);
            break;
        case MensajeComentario:
            RecibirComentario(emisor, b);
            break;
        case MensajeFinCarrera:
            RecibirFinCarrera(emisor, b);
            break;
        case MensajeSinRecord:
            RecibirSinRecord(emisor, b);
            break;
        case MensajeParada:
            RecibirParada(emisor, b);
            break;
        case MensajeIdos:
            RecibirIdos(emisor, b);
            break;
        case MensajePedirNumero: {
            if (!host) return;
            const std::string nombre(b);
            int numero = -1;
            // A driver who was in the game and is now out gets the number of the car he left. Only
            // when no such car exists is a number looked for.
            for (const TCoche* c : s_.ListaCoches)
                if (c->Nombre == nombre && c->EstadoRedCoche == RedFuera) numero = c->IDCoche;
            if (numero < 0) numero = AsignarNumeroCoche(nombre);
            // Remembers which programs were given each number; a set, because the same number can
            // be answered to more than one sender.
            if (numero > 0) numerosDados_[numero].insert(emisor);
            // The key lies between 0 and 249, the range that Cod can carry in one character
            // without clamping.
            const int clave = static_cast<int>(rtl::Round(s_.Azar.Random() * 249));
            // With every number held the join is refused: the answer is too short.
            canal_.Enviar(emisor, numero < 0 ? MensajeControl(MensajeNumero) : MensajeControl(MensajeNumero, std::string{Cod(numero), Cod(clave)}),
                          false);
            break;
        }
        case MensajeNumero:
            // A body without both number and key is the host's refusal: the number becomes -1 and
            // the key is drawn here, so that neither keeps a value from an earlier request.
            if (b.size() < 2) {
                NumeroAsignado = -1;
                ClaveAsignada = static_cast<int>(rtl::Round(s_.Azar.Random() * 249));
            } else {
                NumeroAsignado = DecodificarByte(b[0]);
                ClaveAsignada = DecodificarByte(b[1]);
            }
            break;
        case MensajePedirImagen:
            if (!b.empty()) PedirImagen(emisor, DecodificarByte(b[0]));
            break;
        case MensajeImagen:
            RecibirImagen(emisor, b);
            break;
        default: break;  // 105, 113 and codes beyond: never sent
    }
}

// The body is three digits of version, then three times of three characters and the name of the
// driver who holds the fastest lap. The lap is taken over only if the versions agree or ModoJuego
// is 3; otherwise the game is left and the player is told both versions.
void PartidaRed::Version(std::string_view b) {
    if (b.size() < 3) return;
    int v = 0;
    // Three digits make the version times one hundred: "123" gives 123, shown as 1.23. A character
    // that is not a digit leaves the result negative whatever follows: "1x2" goes 1, -1000, -9998.
    for (char ch : b.substr(0, 3)) v = (ch >= '0' && ch <= '9') ? v * 10 + (ch - '0') : -1000;
    VersionServidor = v;
    if (v == kVersionJuego || s_.ModoJuego == 3) {
        // The version alone is a valid message; without the three times the stored fastest lap
        // stays as it is.
        if (b.size() < 12) return;
        TVuelta& r = s_.VueltaRapidaSesion;
        r.TiempoVuelta = DecodificarTiempo(b.substr(3, 3));
        r.TiempoParcial1 = DecodificarTiempo(b.substr(6, 3));
        r.TiempoParcial2 = DecodificarTiempo(b.substr(9, 3));
        // The partial times count from the start of the lap, so the sectors are differences:
        // partials of 30 and 65 in a lap of 90 give sectors of 30, 35 and 25.
        r.TiempoSector2 = r.TiempoParcial2 - r.TiempoParcial1;
        r.TiempoSector3 = r.TiempoVuelta - r.TiempoParcial2;
        r.MejorSector1 = r.TiempoParcial1;
        r.MejorSector2 = r.TiempoSector2;
        r.MejorSector3 = r.TiempoSector3;
        // The message carries no speeds, so those of an earlier fastest lap are cleared rather
        // than left beside the new times.
        r.VelocidadParcial1 = r.VelocidadParcial2 = r.VelocidadVuelta = 0;
        r.Piloto = SinControles(b.substr(12));
        r.Ruedas = 0;
        r.VueltaPenalizada = false;
        return;
    }
    char texto[160];
    std::snprintf(texto, sizeof texto, "%s\n%s %.2f %s %.2f", s_.Texto("m30a").c_str(), s_.Texto("m30b").c_str(),
                  v / 100.0, s_.Texto("m30c").c_str(), kVersionJuego / 100.0);
    AbandonarPartida(false);
    if (MostrarMensaje) MostrarMensaje(texto);
}

std::string PartidaRed::CuerpoOpciones(bool quitarRetirados) const {
    const OpcionesCarrera& o = s_.Opciones;
    const double ahora = plat::Now();
    std::string b;
    // A session without a lap limit goes as the most laps the settings carry.
    auto vueltas = [](int n) { return Cod((n > 0 ? n : 250) - 1); };
    b += vueltas(s_.VueltasPractica);
    b += vueltas(s_.VueltasClasificacion);
    b += Cod(s_.VueltasCarrera - 1);
    // One bit for each switch, the same bits as in the table of RecibirOpcionesPartida. 128 is
    // always added, so tyres and collisions alone give 128 + 64 + 1 = 193.
    b += static_cast<char>(128 + (o.Ruedas ? 64 : 0) + (o.Repostar ? 32 : 0) + (o.Simulacion ? 16 : 0) +
                           (o.SetupsBloqueados ? 8 : 0) + (NuevosJugadores ? 4 : 0) + (o.Gasolina ? 2 : 0) +
                           (o.Colisiones ? 1 : 0));
    b += DigitoSesion(s_.TipoSesion, quitarRetirados);
    b += Cod(MaxJugadores);
    // Not read by RecibirOpcionesPartida, but it fills position 6; without it the times and
    // everything after them would shift by one.
    b += Cod(120);
    // The time left and the time run are sent instead of clock times, so the programs need not
    // have their clocks in agreement. A session past its end sends 0, and a race not started sends
    // 0 as time run.
    b += CodificarTiempo(std::max(0.0, s_.FinSesion - ahora));
    b += CodificarTiempo(s_.InicioCarrera != 0 ? ahora - s_.InicioCarrera : 0);
    // Exactly four characters, cut or filled with '0', so the fields behind keep their positions.
    std::string crc = s_.CircuitoActual().CRC.substr(0, 4);
    crc.resize(4, '0');
    b += crc;
    // Any lock above 200 goes as 201. The order of this list is the order in which the receiver
    // fills its own locks.
    for (int v : {o.BloqueoRelacion, o.BloqueoDireccion, o.BloqueoTraccion, o.BloqueoABS, o.BloqueoRuedas,
                  o.BloqueoGasolina})
        b += Cod(std::min(v, 201) > 200 ? 201 : v);
    b += Cod(201);  // KERS: free
    // Bit 16 (a listed game) is read by nobody else: older programs take the two above only.
    const bool enInternet = LeerPartidaEnInternet && LeerPartidaEnInternet();
    b += static_cast<char>(128 + (s_.PartidaPorVotos ? 64 : 0) + (o.Estrategia ? 32 : 0) + (enInternet ? 16 : 0));
    // The forecast always takes 61 characters, cut or filled with the code for 0, because the two
    // session times are read at fixed positions behind it.
    std::string prevision = s_.PrevisionMeteo.substr(0, 61);
    prevision.resize(61, Cod(0));
    b += prevision;
    b += Cod(s_.TiempoPractica);
    b += Cod(s_.TiempoClasificacion);
    const std::string circuito = NombreCircuito();
    char numero[8];
    // The clamp keeps the number within five digits, since the receiver takes exactly five
    // characters: 42 goes as "00042".
    std::snprintf(numero, sizeof numero, "%05d", std::clamp(NumeroCarrera, 0, 99999));
    // From here on the fields have no fixed length and are found by their marks, so the order and
    // the marks must stay those of the Hasta calls in RecibirOpcionesPartida.
    b += LimpiarCampo(rtl::Trim(circuito)) + "##" + LimpiarCampo(CodigoCampeonato) + "$$" + numero + "XXX" +
         "\xC7\xC7" + LimpiarCampo(VozServidor) + "##" + LimpiarCampo(VozCanal) + "$$" + LimpiarCampo(VozClave);
    return b;
}

// Sends the settings in force to one team, or to all with 0, followed by the race end. It also
// closes the running vote, even when no channel is active, so a caller that still needs the tally
// must read it before.
void PartidaRed::EnviarOpcionesPartida(int equipo, bool quitarRetirados, bool publicar) {
    if (publicar && PublicarPartida) PublicarPartida(false);
    if (canal_.Activo()) canal_.Enviar(equipo, MensajeControl(MensajeOpciones, CuerpoOpciones(quitarRetirados)), false);
    EnviarFinCarrera(equipo);
    TerminarVotacion();
}

void PartidaRed::TerminarVotacion() {
    // 11000 lies above the 10000 that RecibirVoto tests, which means no vote is running: the next
    // valid letter opens a new tally.
    s_.TiempoVotacion = 11000;
    s_.TiempoVotoPropio = 11000;
    s_.LetraVotacion = ' ';
    s_.VotosVotacion = 0;
    votantes_.clear();
}

// A client's proposal. It is heard only from the current master, and the answer is either the new
// settings to everybody or, to the proposer alone, a refusal followed by the settings still in
// force, which undo what it had chosen.
void PartidaRed::PropuestaOpciones(int emisor, std::string_view b) {
    if (emisor == canal_.IdPropio() || emisor != canal_.EquipoMaster() || b.size() < kFijoOpciones) return;
    size_t p = kFijoOpciones;
    const std::string nombre = rtl::UpperCase(rtl::Trim(SinControles(Hasta(b, p, "##"))));
    const auto& lista = s_.ListaCircuitos;
    const bool tiene = std::any_of(lista.begin(), lista.end(), [&](const std::string& c) { return rtl::UpperCase(c) == nombre; });
    if (!tiene) {
        canal_.Enviar(emisor, MensajeControl(MensajeSinCircuito), false);
        EnviarOpcionesPartida(emisor, false, false);
        return;
    }
    // Kept because RecibirOpcionesPartida moves CircuitoElegido before it knows whether the
    // circuit loads.
    const int anterior = s_.CircuitoElegido;
    if (RecibirOpcionesPartida(b)) {
        EnviarOpcionesPartida(0, false, false);
        return;
    }
    // The proposed circuit did not load: the host keeps its own.
    canal_.Enviar(emisor, MensajeControl(MensajeSinCircuito), false);
    s_.CircuitoElegido = anterior;
    std::string error;
    s_.CargarCircuitoSeleccionado(error);
    EnviarOpcionesPartida(emisor, false, false);
}

// Applies a settings body, on a client from the host and on the host from an accepted proposal.
// The order is times and names, circuit, session, then limits and switches. False means a body too
// short, which changes nothing, or a circuit not in place; in that second case the other settings
// are applied all the same.
bool PartidaRed::RecibirOpcionesPartida(std::string_view b) {
    if (b.size() < kFijoOpciones) return false;
    bool circuitoCargado = true;
    OpcionesCarrera& o = s_.Opciones;
    // Clock values are in days. A client takes off the ping, because the times in the body were
    // measured when the host sent them and not when they arrived.
    const double base = EsServidor() ? plat::Now() : plat::Now() - canal_.PingServidor() / rtl::MSecsPerDay;
    const char digito = b[4];
    s_.FinSesion = base + DecodificarTiempo(b.substr(7, 3));
    const double transcurrido = DecodificarTiempo(b.substr(10, 3));
    if (transcurrido != 0) {
        // A race under way has no end by the clock; only a finished session keeps the time left as
        // its end.
        if (digito != '3' && digito != '5') s_.FinSesion = 0;
        // A start already known is kept, so later settings messages with a different delay do not
        // shift the race clock.
        if (s_.InicioCarrera == 0) s_.InicioCarrera = base - transcurrido;
    } else {
        s_.InicioCarrera = 0;
    }
    size_t p = kFijoOpciones;
    // Names a peer gives are shown: no control characters in them.
    const std::string circuito = rtl::UpperCase(rtl::Trim(SinControles(Hasta(b, p, "##"))));
    CodigoCampeonato = SinControles(Hasta(b, p, "$$"));
    // A championship code in the settings is what puts this program in mode 2; an empty one leaves
    // the mode alone.
    if (!CodigoCampeonato.empty()) s_.ModoJuego = 2;
    const std::string numero = std::string(b.substr(std::min(p, b.size()), 5));
    // Converted only when there is at least one character and all are digits, so stoi cannot
    // throw; anything else counts as race 0.
    NumeroCarrera = std::all_of(numero.begin(), numero.end(), [](char c) { return c >= '0' && c <= '9'; }) && !numero.empty()
                        ? std::stoi(numero)
                        : 0;
    // Skips the filler after the race number. The result is not needed, only the position moved
    // past the mark.
    Hasta(b, p, "\xC7\xC7");
    VozServidor = SinControles(Hasta(b, p, "##"));
    VozCanal = SinControles(Hasta(b, p, "$$"));
    VozClave = p < b.size() ? SinControles(b.substr(p)) : std::string();
    s_.PrevisionMeteo = std::string(b.substr(25, 61));
    // Each kind of session keeps its own copy of the forecast; the time trial shares the one for
    // practice.
    if (digito == '0' || digito == '4') PrevisionPractica = s_.PrevisionMeteo;
    if (digito == '1') PrevisionClasificacion = s_.PrevisionMeteo;
    if (digito == '2') PrevisionCarrera = s_.PrevisionMeteo;
    s_.TiempoPractica = Valor(b, 86);
    s_.TiempoClasificacion = Valor(b, 87);

    // A circuit this instance lacks is announced to everybody.
    const auto& lista = s_.ListaCircuitos;
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const std::string& c) { return rtl::UpperCase(c) == circuito; });
    const std::string actual = rtl::UpperCase(NombreCircuito());
    // An empty name asks for no change. A circuit already in place is neither loaded again nor
    // compared by CRC.
    if (!circuito.empty() && circuito != actual) {
        circuitoCargado = false;
        if (it == lista.end()) {
            canal_.Enviar(0, MensajeControl(MensajeCircuitoAjeno, "0" + circuito), false);
            AgregarLineaChat("error", s_.Texto("m90a") + s_.Texto("m90b") + circuito + "\".", OrigenChat::Error);
            if (PeticionWeb) {
                const std::string respuesta = PeticionWeb("linkcircuito.php?Circuito=" + EscaparUrl(circuito));
                // The link is the text between the first '[' and the next ']': in "ab[cd]" the
                // marks are at 2 and 5, and "cd" is taken. If either mark is missing nothing is
                // offered.
                const size_t a = respuesta.find('['), z = respuesta.find(']', a == std::string::npos ? 0 : a);
                if (a != std::string::npos && z != std::string::npos) {
                    const std::string enlace = respuesta.substr(a + 1, z - a - 1);
                    // Only a web address is offered; anything else is not opened.
                    const std::string minusculas = rtl::LowerCase(enlace);
                    if ((minusculas.rfind("http://", 0) == 0 || minusculas.rfind("https://", 0) == 0) && OfrecerDescarga)
                        OfrecerDescarga(enlace);
                }
            }
        } else {
            s_.CircuitoElegido = static_cast<int>(it - lista.begin());
            std::string error;
            // Finished while the circuit changes, though no race of it ran
            // here: nothing for the race's end to report.
            s_.TipoSesion = SesionFinalizada;
            s_.FinCarrera = 0;
            circuitoCargado = s_.CargarCircuitoSeleccionado(error);
            // A circuit that loads with another CRC is reported to everybody, but still counts as
            // loaded, so the result stays true and the session goes on.
            if (!circuitoCargado || s_.CircuitoActual().CRC.substr(0, 4) != std::string(b.substr(13, 4))) {
                canal_.Enviar(0, MensajeControl(MensajeCircuitoAjeno, "1" + circuito), false);
                AgregarLineaChat("error", s_.Texto("m90a") + s_.Texto("m90c") + circuito + " " + s_.Texto("m90d"),
                                 OrigenChat::Error);
            }
        }
    }

    // Setting a session up reads the messages that came meanwhile: the
    // state of a race under way among them, whose laps the set-up then clears.
    const int tipoAntes = s_.TipoSesion;
    estadoRecibido_.clear();
    // A session is begun only if it is not the one already running, so settings sent again in
    // mid-session do not restart it.
    switch (digito) {
        case '4':
            if (s_.TipoSesion != SesionContrareloj) s_.IniciarContrareloj();
            break;
        case '0':
            if (s_.TipoSesion != SesionPracticas) s_.IniciarPracticas();
            break;
        case '1':
            if (s_.TipoSesion != SesionClasificacion) s_.IniciarClasificacion();
            break;
        case '2':
            if (s_.TipoSesion != SesionCarreraEnCurso) s_.IniciarCarrera();
            break;
        case '3':
        case '5':
            if (s_.TipoSesion != SesionFinalizada) s_.FinalizarCarrera(digito == '5');
            break;
        default: break;
    }
    // A program that joins a race under way sets its race up first, which
    // clears the start: the race started when the host says (else it waits
    // on a grid for lights that went out long ago).
    if (transcurrido != 0 && s_.InicioCarrera == 0 && (digito == '2' || digito == '3' || digito == '5'))
        s_.InicioCarrera = base - transcurrido;
    if (s_.TipoSesion != tipoAntes && !estadoRecibido_.empty()) {
        // Moved into a local first, so the text being read does not live in the member while
        // RecibirEstadoCarrera runs.
        const std::string estado = std::move(estadoRecibido_);
        RecibirEstadoCarrera(estado);
    }
    // Written a second time so that the host's values stand whatever the start of the session did
    // with them.
    s_.TiempoPractica = Valor(b, 86);
    s_.TiempoClasificacion = Valor(b, 87);
    s_.PrevisionMeteo = std::string(b.substr(25, 61));
    // The weather here follows the host's forecast once the two drift apart.
    if (std::abs(s_.ValorMeteo - meteo::ValorPrevision(s_.PrevisionMeteo, s_.MinutoMeteo)) >= 16) s_.ActualizarMeteo();
    MaxJugadores = Valor(b, 5);
    // The host's lap limits are the ones every program's sessions keep.
    s_.VueltasPractica = Valor(b, 0) + 1;
    s_.VueltasClasificacion = Valor(b, 1) + 1;
    s_.VueltasCarrera = Valor(b, 2) + 1;

    const int sw = static_cast<unsigned char>(b[3]);
    // Ties a live setting, by reference, to its bit and to the texts for switched on and switched
    // off; writing `valor` changes the setting itself.
    struct Cambio {
        bool& valor;
        int bit;
        const char *activado, *desactivado;
    };
    const Cambio cambios[] = {{o.Ruedas, 64, "m209", "m210"},           {o.Repostar, 32, "m325", "m326"},
                              {o.Simulacion, 16, "m132", "m131"},       {o.SetupsBloqueados, 8, "m135", "m136"},
                              {NuevosJugadores, 4, "m133", "m134"},     {o.Gasolina, 2, "m207", "m208"},
                              {o.Colisiones, 1, "m76", "m77"}};
    for (const Cambio& c : cambios) {
        const bool nuevo = (sw & c.bit) != 0;
        // Only a switch that really changes is announced, so repeated settings do not fill the
        // chat.
        if (nuevo == c.valor) continue;
        c.valor = nuevo;
        AgregarLineaChat("cpu", s_.Texto(nuevo ? c.activado : c.desactivado), OrigenChat::Sistema);
    }
    int* bloqueos[] = {&o.BloqueoRelacion, &o.BloqueoDireccion, &o.BloqueoTraccion, &o.BloqueoABS, &o.BloqueoRuedas,
                       &o.BloqueoGasolina};
    // Positions 17 to 22, in the same order as the list in CuerpoOpciones; swapping two entries in
    // one place only would exchange their locks.
    for (int i = 0; i < 6; ++i) *bloqueos[i] = Valor(b, 17 + static_cast<size_t>(i));
    const int sw2 = static_cast<unsigned char>(b[24]);
    s_.PartidaPorVotos = (sw2 & 64) != 0;
    PartidaEnInternet = (sw2 & 16) != 0;
    const bool estrategia = (sw2 & 32) != 0;
    if (estrategia != o.Estrategia) {
        o.Estrategia = estrategia;
        AgregarLineaChat("cpu", s_.Texto(estrategia ? "m233" : "m234"), OrigenChat::Sistema);
    }
    TerminarVotacion();
    // Called last, when the settings are all in place, and told whether the circuit is the right
    // one.
    if (OpcionesAplicadas) OpcionesAplicadas(circuitoCargado);
    return circuitoCargado;
}

// ---- Votes ----

int PartidaRed::ContarVotantes() const {
    return static_cast<int>(std::count_if(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                          [](const TCoche* c) { return !c->Bot && c->EstadoRedCoche != RedFuera; }));
}

namespace {

// Gives the text key of a vote; a null result is also how RecibirVoto recognises a letter that is
// no vote.
const char* TextoVoto(char letra) {
    switch (letra) {
        case 'P': return "m85";
        case 'Q': return "m86";
        case 'R': return "m87";
        case 'C': return "m88";
        case 'L': return "m89";
        case 'T': return "m232";
        case 'A': return "m211";
        case 'J': return "m328";
        case 'E': return "m138";
        case 'S': return "m139";
        case 'U': return "m212";
        case 'I': return "m213";
        default: return nullptr;
    }
}

}  // namespace

// Counts one vote and returns whether it was taken. Every program keeps the tally and shows it,
// but only the host acts on the result.
bool PartidaRed::RecibirVoto(const TCoche& votante, char letra) {
    const char* texto = TextoVoto(letra);
    if (!texto) return false;
    if (s_.TiempoVotoPropio < 10000) s_.TiempoVotoPropio = 0;
    // The earlier vote has run out, so this letter opens a new one; until it expires or is closed,
    // other letters are refused.
    if (s_.TiempoVotacion >= 10000) {
        s_.VotosVotacion = 0;
        s_.LetraVotacion = letra;
        votantes_.clear();
    }
    if (letra != s_.LetraVotacion) return false;
    // One vote per car and vote.
    if (!votantes_.insert(votante.IDCoche).second) return false;
    // Each accepted vote gives the tally its full time again.
    s_.TiempoVotacion = 0;
    ++s_.VotosVotacion;
    std::string linea = s_.Texto(texto);
    if (s_.PartidaPorVotos)
        linea += " (" + std::to_string(s_.VotosVotacion) + "/" + std::to_string(ContarVotantes()) + ")";
    AgregarLineaChat(votante.Nombre, linea, OrigenChat::Jugador);
    if (!EsServidor()) return true;
    const bool yaEnSesion = (letra == 'P' && s_.TipoSesion == SesionPracticas) ||
                            (letra == 'Q' && s_.TipoSesion == SesionClasificacion) ||
                            (letra == 'R' && s_.TipoSesion == SesionCarreraEnCurso);
    // The voter asks for the session the host is already in, so its program is sent the settings
    // to catch up. Sending them also closes the tally, so such a vote never reaches the majority
    // below.
    if (yaEnSesion) EnviarOpcionesPartida(votante.IDEquipo, false, false);
    // More than half is needed, with whole division: 5 voters need 3, 4 also need 3, and a single
    // voter decides at once.
    if (s_.PartidaPorVotos && s_.VotosVotacion > ContarVotantes() / 2) {
        s_.VotosVotacion = 0;
        votantes_.clear();
        AccionVoto(letra);
    }
    return true;
}

void PartidaRed::AccionVoto(char letra) {
    OpcionesCarrera& o = s_.Opciones;
    // For these letters the hook goes first; if it returns true it has dealt with the vote, and
    // nothing is switched or sent here.
    if (std::string_view("LTAJESUI").find(letra) != std::string_view::npos && AplicarVotoOpcion &&
        AplicarVotoOpcion(letra))
        return;
    switch (letra) {
        // The three session votes act as the buttons do and return, so they skip the sending of
        // settings at the end.
        case 'P': s_.sb_PracticaClick(); return;
        case 'Q': s_.sb_ClasificacionClick(); return;
        case 'R': s_.sb_CarreraClick(); return;
        case 'C': {
            if (s_.ListaCircuitos.empty()) return;
            // Takes the next circuit and wraps round: with 5 in the list, 4 is followed by 0. The
            // empty list is ruled out above, as the remainder would divide by zero.
            s_.CircuitoElegido = (s_.CircuitoElegido + 1) % static_cast<int>(s_.ListaCircuitos.size());
            std::string error;
            s_.CargarCircuitoSeleccionado(error);
            break;
        }
        case 'L': o.Colisiones = !o.Colisiones; break;
        case 'T': o.Estrategia = !o.Estrategia; break;
        case 'A': o.Gasolina = !o.Gasolina; break;
        case 'J': o.Repostar = !o.Repostar; break;
        case 'E': NuevosJugadores = !NuevosJugadores; break;
        case 'S': o.SetupsBloqueados = !o.SetupsBloqueados; break;
        case 'U': o.Ruedas = !o.Ruedas; break;
        case 'I': o.Simulacion = !o.Simulacion; break;
        default: return;
    }
    EnviarOpcionesPartida(0, false, true);
}

// ---- Master and race numbers ----

bool PartidaRed::EsMaster() const {
    // The host itself is never master in this sense. The test for a team above 0 matters because 0
    // is the value stored when no client is master, and a car without a team would match it.
    return !EsServidor() && s_.CocheJugador && s_.CocheJugador->IDEquipo > 0 &&
           s_.CocheJugador->IDEquipo == canal_.EquipoMaster();
}

// Chooses who may propose settings, in this order: the host if a person drives there (0), the team
// asked for, the present master, the first car of another program, and 0 if there is none.
// `forzarNuevo` skips the second and third, yet the first car found may still be the present
// master's.
void PartidaRed::ElegirMaster(bool forzarNuevo, int pedido) {
    if (!EsServidor()) return;
    const int propio = canal_.IdPropio();
    auto tiene = [&](int equipo) {
        return std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [&](const TCoche* c) { return c->IDEquipo == equipo; });
    };
    int master = -1;
    if (canal_.Activo() && std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(),
                                       [&](const TCoche* c) { return c->IDEquipo == propio && !c->Bot; })) {
        master = 0;
    } else if (!forzarNuevo && pedido > 0 && pedido != propio && tiene(pedido)) {
        master = pedido;
    } else if (!forzarNuevo && canal_.EquipoMaster() > 0 && tiene(canal_.EquipoMaster())) {
        master = canal_.EquipoMaster();
    } else {
        master = 0;
        for (const TCoche* c : s_.ListaCoches)
            if (c->IDEquipo != propio) {
                master = c->IDEquipo;
                break;
            }
    }
    canal_.PonerEquipoMaster(master);
    canal_.Enviar(0, MensajeControl(MensajeMaster, std::string(1, Cod(master))), false);
}

// Gives a race number from 1 to 99, or -1 when each is on a car, and notes it as handed out. A
// person who left under the same name gets the old number back; the name is compared in capitals.
int PartidaRed::AsignarNumeroCoche(const std::string& nombre) {
    const std::string n = rtl::UpperCase(nombre);
    auto texto = [](int v) {
        char b[16];
        std::snprintf(b, sizeof b, "%02d", v);
        return std::string(b);
    };
    if (!n.empty())
        for (const TCoche* c : s_.ListaCoches)
            if (c->Nombre == n && c->EstadoRedCoche == RedFuera && !c->Bot) {
                NumerosAsignados.push_back(texto(c->IDCoche));
                return c->IDCoche;
            }
    // Only an active host heeds the numbers handed out: between the answer to a request and the
    // arrival of the car, no car in the list shows that the number is taken.
    const bool vigilar = canal_.Activo() && EsServidor();
    auto libre = [&](int v, bool conAsignados) {
        if (std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [v](const TCoche* c) { return c->IDCoche == v; }))
            return false;
        return !conAsignados || std::find(NumerosAsignados.begin(), NumerosAsignados.end(), texto(v)) == NumerosAsignados.end();
    };
    // A pass over 1..99; when only handed-out numbers stand in the way the
    // list starts again, and with every number on a car the answer is none.
    for (int v = 1; v <= 99; ++v)
        if (libre(v, vigilar)) {
            NumerosAsignados.push_back(texto(v));
            return v;
        }
    NumerosAsignados.clear();
    for (int v = 1; v <= 99; ++v)
        if (libre(v, false)) {
            NumerosAsignados.push_back(texto(v));
            return v;
        }
    return -1;
}

bool PartidaRed::LucesPedibles(int emisor) const {
    // A driver on the race grid asks for the lights: the race set and not
    // started, the lights not begun, and one of its cars placed.
    if (s_.TipoSesion != SesionCarreraEnCurso || s_.InicioCarrera != 0 || s_.FaseCarrera == FaseSemaforo ||
        s_.FaseCarrera == FaseConduciendo)
        return false;
    // One placed car of the asker is enough here; Control then also requires that no car in the
    // list is still waiting to be placed.
    return std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [this, emisor](const TCoche* c) {
        return DelPrograma(*c, emisor) && c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera;
    });
}
