// The fuel an AI lap burns: its frames' throttle over their interval, as the
// car step burns it (a 30 ms step at throttle t: t / 52000 litres).
#include "engine/coche/consumo_vuelta.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/vuelta_fotograma.h"

namespace {

TDatosIA LapIA(int precision, const std::vector<int>& aceleradores) {
    TDatosIA ia;
    ia.Precision = static_cast<int16_t>(precision);
    for (int a : aceleradores) {
        TEstadoFotograma e;
        e.Acelerador = a;
        ia.Trazada.push_back(CodificarFotograma(e, {}));
    }
    return ia;
}

TEST(ConsumoVuelta, AnAILapBurnsItsFramesThrottleOverTheirInterval) {
    struct Caso {
        const char* que;
        int precision;
        std::vector<int> aceleradores;
        double litros;
    } casos[] = {
        {"no frames", 90, {}, 0},
        {"no interval", 0, {128, 128}, 0},
        {"coasting", 90, {0, 0, 0}, 0},
        // Three 30 ms steps a frame: 3 x 128 / 52000 each.
        {"full throttle", 90, {128, 128}, 2 * 3 * 128 / 52000.0},
        {"part throttle", 60, {64, 0, 32}, 2 * (64 + 32) / 52000.0},
    };
    for (const Caso& c : casos)
        EXPECT_NEAR(ConsumoVueltaIA(LapIA(c.precision, c.aceleradores)), c.litros, 1e-12) << c.que;
}

}  // namespace
