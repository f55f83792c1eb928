#include "engine/sprites/terreno_coche.h"

#include <algorithm>

void TTerrenoCoche::Mover(int moveCount) {
    if (!Visible) return;
    Acumulado += moveCount;
    if (Acumulado <= 100) return;
    ++Fotograma;
    if (Rocio) {
        // Three frames; the row grows with the depth once the car is fast.
        if (Fotograma > 2) Fotograma = 0;
        const int16_t s = static_cast<int16_t>(Profundidad / 44);
        Fila = VelocidadCoche < 2000 ? 0 : VelocidadCoche < 4000 ? std::min<int16_t>(s, 1) : s;
    } else if (Fotograma >= AnimCount) {
        Fotograma = 0;
    }
    Acumulado = 0;
}
