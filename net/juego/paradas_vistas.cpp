#include "net/juego/paradas_vistas.h"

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

}  // namespace

void ParadasVistas::Posicion(int coche, double ahora, bool enBox, double reloj, unsigned metas, unsigned parciales,
                             std::vector<Veredicto>& dados) {
    Coche& k = coches_[coche];
    // The first count, or the car's watch started again: no line passed now.
    if (!k.Contado || metas < k.Metas || parciales < k.Parciales) {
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
        if (k.Espera) {
            Decidir(k.Espera, parada, dados);
        } else {
            k.Hecha = parada;
            k.Pasada = ahora;
        }
    }
    // The car's own program clears its stop at each split: one made after
    // the finish line and before the next split is no lap's.
    if (parciales > k.Parciales) {
        k.Parciales = parciales;
        Decidir(k.Espera, k.Parada(), dados);
        k.Inicio = k.Fin = -1;
    }
    if (enBox) {
        if (k.Inicio < 0) k.Inicio = reloj;
        k.Fin = reloj;
    }
}

void ParadasVistas::Vuelta(int coche, double ahora, int sesion, int vuelta, std::vector<Veredicto>& dados) {
    Coche& k = coches_[coche];
    const Veredicto v{coche, sesion, vuelta, -1};
    if (k.Hecha && ahora - k.Pasada > kClaimMs) k.Hecha.reset();
    if (k.Hecha) {
        std::optional<Veredicto> ya = v;
        Decidir(ya, *k.Hecha, dados);
        k.Hecha.reset();
        return;
    }
    // A lap before it still waiting (its path never passed its line, its
    // positions lost or held): decided with what it had.
    if (k.Espera) {
        Decidir(k.Espera, k.Parada(), dados);
        k.Inicio = k.Fin = -1;
    }
    k.Espera = v;
}

void ParadasVistas::Reiniciar(int coche, std::vector<Veredicto>& dados) {
    const auto i = coches_.find(coche);
    if (i == coches_.end()) return;
    Coche& k = i->second;
    Decidir(k.Espera, k.Parada(), dados);
    k.Inicio = k.Fin = -1;
    k.Hecha.reset();
}
