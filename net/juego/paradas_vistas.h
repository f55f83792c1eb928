#pragma once
// The host's watch of its peers' pit stops. A stop lasts, on every program,
// from the first to the last position that shows the car standing at its
// box, by the car's clock as its batches told it (never when its frames
// reached anyone), and it is the stop of the lap whose line the car's path
// passes next. A car's positions come by datagram and its line claims by
// its link, so either may come well before the other, by as long as a
// stall of either side or a burst its link resends makes it: a lap's stop
// is known once the host took the lap's claim and the car's path passed
// the line the judge took it on (counted since the car's watch started),
// whichever came first, however late. A line passed that no claim was
// taken on is no lap's (a car on its way to the grid, a claim refused).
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
    // A position taken of a remote car: whether it shows the car standing
    // at its box, the car's clock there (ms), and how many times its path
    // passed the finish line and the splits so far (counts that only grow
    // while the car's watch goes on; smaller ones start it again).
    void Posicion(int coche, bool enBox, double reloj, unsigned metas, unsigned parciales,
                  std::vector<Veredicto>& dados);
    // The host took a finish-line claim of the car in a session: a lap's
    // (its number), or a start crossing (below 0), which ends no lap but
    // has its line. `paso`: the pass of the car's path over the finish line
    // the judge took it on (1 the first since the watch started).
    void Vuelta(int coche, int sesion, int vuelta, unsigned paso, std::vector<Veredicto>& dados);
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
        // The stops of the last crossings of the finish line no claim was
        // taken on yet, by their first pass. One crossing may pass the
        // line's codes in a few steps (the track's and the pit lane's):
        // passes with no split between them are one. The last crossing's
        // first pass, whether it goes on (no split since), whether a claim
        // took it, and the last pass of a crossing a claim took.
        std::map<unsigned, double> Hechas;
        unsigned Cruce = 0, Reclamada = 0;
        bool EnLinea = false, Reclamado = false;
        // A lap taken whose line its path had not passed yet, and that pass.
        std::optional<Veredicto> Espera;
        unsigned PasoEspera = 0;
        double Parada() const { return Inicio >= 0 ? Fin - Inicio : -1; }
    };
    std::map<int, Coche> coches_;
};
