// What a host takes of a peer's placement of its car (sub-frame 5): only
// where the game puts a car (its own grid slot before the race, a time
// trial's place, a pit box) or where the car already stood (a pit stop at
// its box, the placement it gives when asked for), and never onto another
// car (in a box neither), nor a car whose session is over. Anything else is
// refused and changes nothing.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/circuito/circuito_carrera.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/juez_partida.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

// How far a placement may lie from the place it claims: what the position's
// code rounds away (px).
constexpr double kToleranciaPx = 6;

bool EnPlaza(const PuntoSalida& p, double x, double y) {
    // A place the circuit does not set lies at its corner: it is no place.
    return (p.X != 0 || p.Y != 0) && std::hypot(p.X - x, p.Y - y) <= kToleranciaPx;
}

}  // namespace

bool JuezPartida::SobreOtroCoche(const TCoche& coche, double cx, double cy) const {
    for (const TCoche* otro : s_.ListaCoches) {
        if (otro == &coche || otro->EstadoRedCoche == RedNoColocado || otro->EstadoRedCoche == RedFuera) continue;
        if (std::hypot(otro->CentroX - cx, otro->CentroY - cy) < coche.MitadImagen + otro->MitadImagen) return true;
    }
    return false;
}

JuezPartida::Colocacion JuezPartida::JuzgarColocacion(const TCoche& coche, std::string& carga) const {
    if (carga.size() < 9) return Colocacion::Rechazada;
    // A car through with its session stays in its box until the next one.
    if (coche.Terminado) return Colocacion::Rechazada;
    const TCircuito& circuito = s_.CircuitoActual();
    double x = 0, y = 0;
    if (!DecodificarPosicion(carga.substr(3, 3), circuito.Ancho, circuito.Alto, x, y)) return Colocacion::Rechazada;
    const double cx = x + coche.MitadImagen, cy = y + coche.MitadImagen;

    // Where its positions put it last, or where it could be by now.
    bool dondeEstaba = false;
    if (const auto k = cronos_.find(coche.IDCoche); k != cronos_.end() && k->second.ConPosicion) {
        // Where it stood: no further from where the host last let it stand
        // (a held car stands there, whatever its positions claim) than a car
        // goes while a message is on its way (a placement asked for answers
        // with where the car is then).
        // The reach rule's, over that time and the ground between.
        const Crono& t = k->second;
        const double ahora = plat::Now();
        const double desde = std::max(t.TomadaVista, ahora - juez::kAdelantoMs / rtl::MSecsPerDay);
        dondeEstaba = AlAlcance(coche, t.TomadaNivel, t.TomadaX, t.TomadaY, desde, cx, cy, ahora, nullptr,
                                kToleranciaPx / PxPorMsVelocidad(VelocidadAlcanzable(coche.Bot)));
    }
    const CircuitoCarrera& pista = s_.Pista();
    const bool carrera = s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada;
    const bool empezada = carrera && s_.InicioCarrera != 0;
    bool box = false;
    for (int n = 1; n <= 8 && !box; ++n) box = EnPlaza(pista.Box(n), x, y);
    bool plaza = dondeEstaba || box;
    // The grid lies on the track: a race under way puts nobody there. A
    // race waiting for its start puts each car on the slot the host's
    // numbers give it: a car placed on any slot is taken on its own, as its
    // program places it by the numbers it has, which may be older than the
    // host's (the host's come to it next, and it moves over). No car takes
    // pole, nor another's slot, by saying it stands there.
    bool parrilla = false;
    for (int n = 1; n <= 99 && !plaza && !empezada && !parrilla; ++n) parrilla = EnPlaza(pista.Parrilla(n), x, y);
    if (parrilla && carrera) {
        const PuntoSalida suya = coche.NumeroParrilla >= 1 && coche.NumeroParrilla <= 99
                                     ? pista.Parrilla(coche.NumeroParrilla)
                                     : PuntoSalida{};
        if (suya.X == 0 && suya.Y == 0) return Colocacion::Rechazada;
        const std::string donde = CodificarPosicion(suya.X, suya.Y, circuito.Ancho, circuito.Alto);
        carga.replace(3, 3, donde);
        carga[2] = CodificarByte(static_cast<int16_t>(suya.Rumbo + (DecodificarByte(carga[2]) >= 64 ? 64 : 0)));
    }
    bool contrareloj = false;
    for (int n = 1; n <= 99 && !plaza && !parrilla && s_.TipoSesion == SesionContrareloj && !contrareloj; ++n)
        contrareloj = EnPlaza(pista.Contrareloj(n), x, y);
    // A place the game puts cars (a box, a grid slot, a trial's start).
    const bool lugar = box || parrilla || contrareloj;
    if (!dondeEstaba && !lugar) return Colocacion::Rechazada;

    // No car is put onto another, in any session: a placement starts no
    // contact. A car the host's lag state hides, its frames late, still
    // stands where it was. A car leaving the garage takes a box where none
    // stands (its program looks for one, as the host tells it to go in
    // again when it did not); outside a race a car where it stood in the
    // pit lane, off any box, may stand on another, as cars pass there.
    // Before the start of a race the grid is being laid out: each program
    // puts its cars on their slots as the host numbers them, and an honest
    // one lands on its own slot even where another car still stands, put
    // there by a program the host's numbers had not reached yet (it moves
    // off once they come).
    const bool carril = !carrera && !box && dondeEstaba &&
                        std::tolower(circuito.SueloEn(static_cast<int>(cx) / 4, static_cast<int>(cy) / 4)) == 'e';
    const bool suPlaza = parrilla && carrera;
    if (!carril && !suPlaza && SobreOtroCoche(coche, cx, cy)) return lugar ? Colocacion::Ocupada : Colocacion::Rechazada;
    return dondeEstaba ? Colocacion::DondeEstaba : Colocacion::EnPlaza;
}

