/*
 * Answers a car's queries from a circuit held by reference, which must outlive this object. Start
 * places and ground codes are read straight from it at each call. Surface values and the AI line
 * are copied into mutable members, so a returned reference shows whatever the latest call left
 * there.
 */
#include "engine/circuito/circuito_carrera.h"

#include <algorithm>

#include "engine/vueltas/vuelta_fotograma.h"

static_assert(NumeroGrupos == 10, "the car reads ten surface groups");

CircuitoCarrera::CircuitoCarrera(const TCircuito& circuito) : circuito_(circuito) {}

char CircuitoCarrera::Codigo(int x, int y) const {
    // Negative pixels are refused before the division: -3 / 4 truncates to 0 and would read the
    // edge cell.
    if (x < 0 || y < 0 || circuito_.Suelo.size() < CeldasRejilla) return 0;
    return static_cast<char>(circuito_.SueloEn(x / 4, y / 4));
}

PuntoSalida CircuitoCarrera::Parrilla(int n) const {
    // Out-of-range numbers take the nearest slot: 0 reads 1, 120 reads 99.
    n = std::clamp(n, 1, 99);
    return {circuito_.CocheX[n], circuito_.CocheY[n], circuito_.CochePosicion[n]};
}

PuntoSalida CircuitoCarrera::Box(int n) const {
    n = std::clamp(n, 1, 8);
    return {circuito_.BoxX[n], circuito_.BoxY[n], circuito_.BoxPosicion[n]};
}

PuntoSalida CircuitoCarrera::Contrareloj(int n) const {
    n = std::clamp(n, 1, 99);
    return {circuito_.ContrarelojX[n], circuito_.ContrarelojY[n], circuito_.ContrarelojPosicion[n]};
}

const FisicaSuperficies& CircuitoCarrera::Fisica() const {
    // Read at every placement, so an edited circuit gives its new values.
    std::copy_n(circuito_.Derrape.begin(), fisica_.Derrape.size(), fisica_.Derrape.begin());
    std::copy_n(circuito_.Velocidad.begin(), fisica_.Velocidad.size(), fisica_.Velocidad.begin());
    std::copy_n(circuito_.Frenado.begin(), fisica_.Frenado.size(), fisica_.Frenado.begin());
    return fisica_;
}

// Both lines share linea_, so asking for the pit line overwrites a racing line still held by
// reference.
const LineaIA& CircuitoCarrera::TrazadaIA(bool boxes) const {
    const std::vector<std::string>& fotogramas = boxes ? circuito_.DatosIA.TrazadaBoxes : circuito_.DatosIA.Trazada;
    linea_.Puntos.clear();
    linea_.Puntos.reserve(fotogramas.size());
    for (const std::string& f : fotogramas)
        linea_.Puntos.push_back({static_cast<double>(FotogramaX(f)), static_cast<double>(FotogramaY(f))});
    linea_.LongitudPrimerFotograma = fotogramas.empty() ? 0 : fotogramas.front().size();
    return linea_;
}
