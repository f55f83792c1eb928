#pragma once
// A benchmark-only copy of the sample circuit's grid with a place for every
// car number (1..99): the circuit's own 32 places stand two by two down the
// straight; these stand three abreast over the same straight, so 99 cars can
// start a race and a frame with all of them can be measured.
#include "engine/circuito/circuito.h"

inline void ParrillaDe99(TCircuito& circuito) {
    // Where the sample grid starts: the first place's centre, and the half
    // side of the car picture the places are set for.
    constexpr int kMitad = 20;
    const int x1 = circuito.CocheX[1] + kMitad, y = (circuito.CocheY[1] + circuito.CocheY[2]) / 2 + kMitad;
    for (int n = 1; n <= 99; ++n) {
        // Lanes 28 px apart (a car is 25 wide), each car 18 px behind the one
        // before in the next lane: 54 px from the car ahead in its own lane.
        const int carril = (n - 1) % 3 - 1;
        circuito.CocheX[static_cast<size_t>(n)] = static_cast<int16_t>(x1 - (n - 1) * 18 - kMitad);
        circuito.CocheY[static_cast<size_t>(n)] = static_cast<int16_t>(y + carril * 28 - kMitad);
        circuito.CochePosicion[static_cast<size_t>(n)] = circuito.CochePosicion[1];
    }
}
