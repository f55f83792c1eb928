/*
 * Checks the fuel weight, water and pedal formulas against values worked out by hand, including
 * their band edges.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/coche/fuerzas.h"

TEST(Fuerzas, FuelWeightBands) {
    struct Caso {
        double litros, peso;
    };
    // Litres count whole up to 30, half up to 60, a third up to 100 and a fifth beyond: 120 gives
    // 30 + 15 + 13.33 + 4 = 62.33.
    const Caso casos[] = {{0, 0}, {29, 29}, {30, 30}, {45, 37.5}, {60, 45}, {80, 45 + 20 / 3.0}, {100, 45 + 40 / 3.0},
                          {120, 45 + 40 / 3.0 + 4}};
    for (const Caso& c : casos) EXPECT_NEAR(PesoCombustible(c.litros, 30, 60, 100), c.peso, 1e-9) << c.litros;
    EXPECT_NEAR(PesoCombustible(80, 30, 60, 100), 51.67, 0.005);
    EXPECT_NEAR(PesoCombustible(120, 30, 60, 100), 62.33, 0.005);
}

TEST(Fuerzas, WaterFactor) {
    struct Caso {
        double efecto, factor;
    };
    // The 0.25 is spread over the first 10, then 0.2 over 64.
    const Caso casos[] = {{0, 1}, {0.5, 1}, {1, 0.95 - 0.025}, {10, 0.7}, {11, 0.95 - 0.25 - 11 * 0.2 / 64},
                          {64, 0.95 - 0.25 - 0.2}};
    for (const Caso& c : casos) EXPECT_NEAR(FactorAgua(c.efecto, 0.25, 0.2, 10), c.factor, 1e-12) << c.efecto;
    // A zero band limit from the settings must not divide by zero.
    EXPECT_NEAR(FactorAgua(5, 0.25, 0.2, 0), 0.95 - 0.25 - 5 * 0.2 / 64, 1e-12);
}

TEST(Fuerzas, PedalCurve) {
    EXPECT_DOUBLE_EQ(CurvaPedal(128, 16), 1.0);
    EXPECT_DOUBLE_EQ(CurvaPedal(64, 16), std::pow(0.5, 0.125));
    EXPECT_DOUBLE_EQ(CurvaPedal(0, 16), 0.0);
    // Negative input is clamped, as a fractional power of it would be NaN.
    EXPECT_DOUBLE_EQ(CurvaPedal(-3, 16), 0.0);
    EXPECT_DOUBLE_EQ(CurvaPedal(32, 4), std::pow(0.25, 4 / 128.0));
}
