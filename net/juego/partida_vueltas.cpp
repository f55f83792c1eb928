// What a host takes from its peers only after checking it: a lap or split
// time against its own clock and the circuit's reference lap, and the
// lights from a driver on the race grid.
#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

bool Valido(double t) { return t > 0 && t < LimiteTiempoValido; }

// A time may read this much shorter than the host saw it pass: the two
// messages that bound it wait in queues and frames of their own.
constexpr double kHolguraRelativa = 0.1;
constexpr double kHolguraSegundos = 3;

}  // namespace

double PartidaRed::SueloVuelta() const {
    const TCircuito& circuito = s_.CircuitoActual();
    if (circuito.NombreFantasma.empty() || !Valido(circuito.DatosFantasma.Tiempo)) return 0;
    return kSueloVuelta * circuito.DatosFantasma.Tiempo;
}

bool PartidaRed::TiempoCreible(const TCoche& coche, std::string_view p) {
    if (p.size() <= 8) return true;  // too short to apply: nothing is taken anyway
    const int tipo = DecodificarByte(p[0]);
    const double t = DecodificarTiempo(p.substr(2, 3));
    const double ahora = plat::Now();
    Crono& k = cronos_[coche.IDCoche];
    // What the host saw pass since the car last crossed the line, when it saw that.
    auto segunReloj = [&] {
        if (k.Cruce == 0) return true;
        const double visto = (ahora - k.Cruce) * rtl::SecsPerDay;
        return t * rtl::SecsPerDay >= visto * (1 - kHolguraRelativa) - kHolguraSegundos;
    };
    bool bien = true;
    switch (tipo) {
        case 3:  // the start line, crossed in the race
            k = Crono{ahora, 0, 0};
            return true;
        case 1:
        case 2:
            // Split 1 follows the line, split 2 follows split 1 (after a
            // reset the car's place on the lap is not known: any order).
            bien = k.Linea < 0 || k.Linea == tipo - 1;
            if (Valido(t)) bien = bien && segunReloj() && (tipo == 1 || !Valido(k.Parcial) || t >= k.Parcial);
            k.Linea = tipo;
            k.Parcial = t;
            break;
        case 0:
            bien = k.Linea < 0 || k.Linea == 2;
            if (Valido(t)) bien = bien && segunReloj() && t >= SueloVuelta() && (!Valido(k.Parcial) || t >= k.Parcial);
            k = Crono{ahora, 0, 0};
            break;
        default:
            bien = false;
            break;
    }
    if (!bien) ++TiemposRechazados;
    return bien;
}

bool PartidaRed::LucesPedibles(int emisor) const {
    // A driver on the race grid asks for the lights: the race set and not
    // started, the lights not begun, and one of its cars placed.
    if (s_.TipoSesion != SesionCarreraEnCurso || s_.InicioCarrera != 0 || s_.FaseCarrera == FaseSemaforo ||
        s_.FaseCarrera == FaseConduciendo)
        return false;
    return std::any_of(s_.ListaCoches.begin(), s_.ListaCoches.end(), [emisor](const TCoche* c) {
        return c->IDEquipo == emisor && c->EstadoRedCoche != RedNoColocado && c->EstadoRedCoche != RedFuera;
    });
}
