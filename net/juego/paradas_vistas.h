#pragma once
// The host's watch of its peers' pit stops. A stop lasts, on every program,
// from the first to the last position that shows the car standing at its
// box, by the car's clock as its batches told it (never when its frames
// reached anyone), and it is the stop of the lap whose line the car's path
// passes next. A car's positions come by datagram and its line claims by
// its link, so after a stall of either side one may come well before the
// other: a lap's stop is known once the host took the lap's claim and the
// car's path passed that line, whichever came first. A program sends its
// claim as its car crosses, so the two reach the host within a delivery of
// each other, however late both come: a line passed longer ago than that
// when no claim came is no lap's (a car on its way to the grid, a claim
// refused).
#include "juez_pasos.h"
#include <map>
#include <optional>
#include <vector>

class ParadasVistas {
public:
    // A lap whose stop is known: the session it ran in, its number, and how
    // long the car stood at its box on it (ms; below 0: it did not stop).
    struct Veredicto {
        int Coche = 0, Sesion = 0, Vuelta = 0;
        double Ms = -1;
    };
    // A position taken of a remote car when the host's clock read `ahora`
    // (ms): whether it shows the car standing at its box, the car's clock
    // there (ms), and how many times its path passed the finish line and
    // the splits so far (counts that only grow while the car's watch goes
    // on; smaller ones start it again).
    void Posicion(int coche, double ahora, bool enBox, double reloj, unsigned metas, unsigned parciales,
                  std::vector<Veredicto>& dados);
    // How long after its path passed a line a claim of it may come (ms of
    // the host's clock): as long as a peer's word may lag that clock after
    // a silence.
    static constexpr double kClaimMs = juez::kSilencioMs;
    // The host took a finish-line claim of the car in a session: a lap's
    // (its number), or a start crossing (below 0), which ends no lap but
    // has its line.
    void Vuelta(int coche, double ahora, int sesion, int vuelta, std::vector<Veredicto>& dados);
    // The car went back to its box or off the track: a stop of the lap it
    // was on is gone with that lap, as on its own program; a lap taken
    // whose line its path had not passed yet is decided as it stands.
    void Reiniciar(int coche, std::vector<Veredicto>& dados);
    void Olvidar(int coche) { coches_.erase(coche); }
    void OlvidarTodo() { coches_.clear(); }

private:
    struct Coche {
        // The car's clock at the first and last position standing at its box
        // since its path passed a line (below 0: none).
        double Inicio = -1, Fin = -1;
        bool Contado = false;
        unsigned Metas = 0, Parciales = 0;
        // The stop of a line its path passed before the host took its
        // claim, and when it passed (the host's clock).
        std::optional<double> Hecha;
        double Pasada = 0;
        // A lap taken whose line its path had not passed yet.
        std::optional<Veredicto> Espera;
        double Parada() const { return Inicio >= 0 ? Fin - Inicio : -1; }
    };
    std::map<int, Coche> coches_;
};
