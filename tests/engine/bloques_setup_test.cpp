/*
 * Checks how a set-up of ratio, steering, traction and ABS becomes the speed, turning and grip
 * figures of a car. CalcularBloques fills two blocks, the DRS one with 25 more steering, plus
 * values common to both. Top speeds are linear in ratio and steering, scaled by surface and bot
 * factor, and rounded to integers last. TextoResumenSetUp stands apart and formats the set-up as
 * percentages.
 */
#include <gtest/gtest.h>

#include "engine/coche/bloques_setup.h"

namespace {

// Fixes seven gears and the default constants; the gear count test calls CalcularBloques itself to
// vary the gears.
ResultadoBloques Calcular(SetUpCoche s, FactoresBot f = {}, FisicaSuperficies sup = {}) {
    return CalcularBloques(s, f, sup, ConstantesFisica{}, 7);
}

}  // namespace

// Ratio 50, steering 32 with the default constants and circuit, worked by hand:
// asphalt k = 64/128 + 0.5 = 1, so top = 5000 + (45 x 50)/2 + (45 x 32)/2.
TEST(BloquesSetUp, KnownSetUpAgainstHandWorkedValues) {
    const ResultadoBloques r = Calcular({50, 32, 32, 32});
    EXPECT_EQ(r.Normal.VelocidadesTope[0], 6845);
    EXPECT_EQ(r.DRS.VelocidadesTope[0], 7408);     // steering 57: 7407.5, half to even
    EXPECT_EQ(r.Normal.VelocidadesTope[4], 5989);  // snow, k = 0.875: 5989.375
    EXPECT_EQ(r.Normal.VelocidadesTope[5], 4278);  // water, k = 0.625: 4278.125
    EXPECT_EQ(r.Normal.VelocidadGiro, 34);         // 37 - 5/64 x 32 = 34.5, half to even
    EXPECT_EQ(r.DRS.VelocidadGiro, 33);            // 37 - 5/64 x 57 = 32.55
    EXPECT_EQ(r.Aceleracion, 66);                  // 95 - 58/100 x 50
    EXPECT_EQ(r.Deceleracion, 16);                 // 20 - 8/100 x 50
    EXPECT_DOUBLE_EQ(r.FactorRelacion, 1.5);
    EXPECT_DOUBLE_EQ(r.FactorABS, 3.2);
    EXPECT_EQ(r.FactorTraccion, 32);
    EXPECT_EQ(r.VelocidadReferencia, 6845);
    EXPECT_EQ(r.VelocidadTope, 7920);              // 7408 + 512
    EXPECT_EQ(r.PasoMarcha, 919);                  // trunc(7357 / 8)
    // Quarters of the reference speed 6845: 1711.25, 3422.5 (half to even), 5133.75 and 6845.
    EXPECT_EQ(r.VelocidadesTemperatura, (std::array<int16_t, 4>{1711, 3422, 5134, 6845}));
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreA], 0.375);  // (32/64 + 1) x 2/8
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreHierba], 1.5);
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreArena], 2.25);
    EXPECT_DOUBLE_EQ(r.DRS.AgarreSuperficie[AgarreA], (57 / 64.0 + 1) * 0.25);
}

TEST(BloquesSetUp, FullSteeringMakesTheDrsBlockEqualTheNormalOne) {
    // Steering is held to 64, so the DRS block's 64 + 25 = 89 falls back to the value the normal
    // block uses.
    const ResultadoBloques r = Calcular({30, 64, 10, 10});
    EXPECT_EQ(r.Normal.VelocidadesTope, r.DRS.VelocidadesTope);
    EXPECT_EQ(r.Normal.VelocidadGiro, r.DRS.VelocidadGiro);
    EXPECT_EQ(r.Normal.AgarreSuperficie, r.DRS.AgarreSuperficie);
}

TEST(BloquesSetUp, AsphaltSlideValuesAreCappedAtTwoAndBoxesIsSkipped) {
    FisicaSuperficies sup;
    // Grip is (32/64 + 1) x slide / 8. Asphalt slides 5 and 9 count as 2 and give 0.375, while 1
    // stays and gives 0.1875. Reading 40 for grass would give 7.5.
    sup.Derrape = {5, 9, 1, 2, 12, 12, 8, 40, 8, 12};
    const ResultadoBloques r = Calcular({50, 32, 32, 32}, {}, sup);
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreA], 0.375);
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreB], 0.375);
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreC], 0.1875);
    EXPECT_DOUBLE_EQ(r.Normal.AgarreSuperficie[AgarreHierba], 1.5);  // Hierba, not the Boxes value 40
}

TEST(BloquesSetUp, BotFactorsScaleSpeedAccelerationSteeringAndBraking) {
    const ResultadoBloques r = Calcular({50, 32, 32, 32}, {0.5, 0.5, 0.8, 2});
    EXPECT_EQ(r.Normal.VelocidadesTope[0], 3422);  // half of 6845 = 3422.5, half to even
    EXPECT_EQ(r.Aceleracion, 33);
    EXPECT_EQ(r.Deceleracion, 16);                 // no bot factor
    EXPECT_DOUBLE_EQ(r.FactorFrenada, 0.8);
    // The factor is applied before rounding: 34.5 x 2 = 69, where doubling the rounded 34 would
    // give 68.
    EXPECT_EQ(r.Normal.VelocidadGiro, 69);         // 74 - 10/64 x 32
}

// The factor is ABS / 10 with a floor of 1, so 4 gives 1 and not 0.4.
TEST(BloquesSetUp, AbsFactorIsAtLeastOne) {
    EXPECT_DOUBLE_EQ(Calcular({50, 32, 32, 4}).FactorABS, 1.0);
    EXPECT_DOUBLE_EQ(Calcular({50, 32, 32, 64}).FactorABS, 6.4);
}

TEST(BloquesSetUp, GearSpanSurvivesAnOddGearCount) {
    // The span is divided by gears + 1 but by no less than 1, so 0 and -3 gears both leave 7357
    // whole.
    const ConstantesFisica c;
    EXPECT_EQ(CalcularBloques({50, 32, 32, 32}, {}, {}, c, 0).PasoMarcha, 7357);
    EXPECT_EQ(CalcularBloques({50, 32, 32, 32}, {}, {}, c, -3).PasoMarcha, 7357);
}

TEST(BloquesSetUp, SummaryText) {
    // Ratio is shown as it is; the other three run backwards as (64 - v) / 63, so 32 gives 50.8,
    // shown as 051, while 1 gives 100 and 64 gives 0.
    EXPECT_EQ(TextoResumenSetUp({50, 32, 32, 32}), "050% 051% 051% 051% ");
    // Fields are ratio, steering, traction, ABS; the text shows ABS before traction.
    EXPECT_EQ(TextoResumenSetUp({100, 1, 64, 1}), "100% 100% 100% 000% ");
}
