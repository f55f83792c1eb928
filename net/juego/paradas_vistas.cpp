#include "net/juego/paradas_vistas.h"

#include <iterator>

namespace {

// The lap waiting for its line, decided with the stop it had (a start
// crossing waits too, so that its line is not the next lap's, but is no lap).
void Decidir(std::optional<ParadasVistas::Veredicto>& espera, double ms, std::vector<ParadasVistas::Veredicto>& dados) {
    if (!espera) return;
    ParadasVistas::Veredicto v = *espera;
    espera.reset();
    v.Ms = ms;
    if (v.Vuelta >= 0) dados.push_back(v);
}

// Crossings kept for a claim to come: a claim lags its line by a silence
// of some seconds, never by laps.
constexpr size_t kCrucesGuardados = 4;

}  // namespace

void ParadasVistas::Posicion(int coche, bool enBox, double reloj, unsigned metas, unsigned parciales,
                             std::vector<Veredicto>& dados) {
    Coche& k = coches_[coche];
    // The first count, or the car's watch started again: no line passed
    // now, and the passes counted before are no longer known by number.
    if (!k.Contado || metas < k.Metas || parciales < k.Parciales) {
        if (k.Contado) {
            Decidir(k.Espera, k.Parada(), dados);
            k.Hechas.clear();
            k.EnLinea = k.Reclamado = false;
            k.Reclamada = 0;
        }
        k.Contado = true;
        k.Metas = metas;
        k.Parciales = parciales;
    }
    // The finish line first, then a split beyond it: one step after a
    // silence may pass both.
    if (metas > k.Metas) {
        k.Metas = metas;
        const double parada = k.Parada();
        k.Inicio = k.Fin = -1;
        if (!k.EnLinea) {
            k.Cruce = metas;
            k.Reclamado = false;
        }
        k.EnLinea = true;
        // A lap waiting for its line takes this crossing, unless a claim
        // took it already.
        if (k.Espera && metas >= k.PasoEspera && !k.Reclamado) {
            Decidir(k.Espera, parada, dados);
            k.Hechas.clear();
            k.Reclamado = true;
        } else if (k.Cruce == metas) {
            k.Hechas[metas] = parada;
            if (k.Hechas.size() > kCrucesGuardados) k.Hechas.erase(k.Hechas.begin());
        }
        if (k.Reclamado) k.Reclamada = metas;
    }
    // The car's own program clears its stop at each split: one made after
    // the finish line and before the next split is no lap's.
    if (parciales > k.Parciales) {
        k.Parciales = parciales;
        k.Inicio = k.Fin = -1;
        k.EnLinea = false;
    }
    if (enBox) {
        if (k.Inicio < 0) k.Inicio = reloj;
        k.Fin = reloj;
    }
}

void ParadasVistas::Vuelta(int coche, int sesion, int vuelta, unsigned paso, std::vector<Veredicto>& dados) {
    Coche& k = coches_[coche];
    // A lap before it still waiting (its path never passed its line, its
    // positions lost or held): decided with what it had.
    if (k.Espera) {
        Decidir(k.Espera, k.Parada(), dados);
        k.Inicio = k.Fin = -1;
    }
    std::optional<Veredicto> v = Veredicto{coche, sesion, vuelta, -1};
    // A pass of a crossing a claim took already: this claim's line is the
    // next one (the judge took it on what was left of that crossing).
    if (paso <= k.Reclamada) paso = k.Metas + 1;
    if (paso > k.Metas) {
        k.Espera = v;
        k.PasoEspera = paso;
        return;
    }
    // The crossing that pass was part of; those before it had no claim:
    // no lap's.
    const auto cruce = k.Hechas.upper_bound(paso);
    Decidir(v, cruce == k.Hechas.begin() ? -1 : std::prev(cruce)->second, dados);
    k.Hechas.erase(k.Hechas.begin(), cruce);
    if (paso >= k.Cruce) {
        k.Reclamada = k.Metas;
        k.Reclamado = true;
    } else {
        k.Reclamada = k.Cruce - 1;
    }
}

void ParadasVistas::Reiniciar(int coche, std::vector<Veredicto>& dados) {
    const auto i = coches_.find(coche);
    if (i == coches_.end()) return;
    Coche& k = i->second;
    Decidir(k.Espera, k.Parada(), dados);
    k.Inicio = k.Fin = -1;
    k.Hechas.clear();
    k.EnLinea = false;
}
