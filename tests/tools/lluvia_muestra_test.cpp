// A car in the rain on the generated sample circuit: it reads the water of
// the ground under it, loses grip against the same drive on the dry track,
// and its rear wheels dry a line where it drives.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/suelos_fixture.h"

using namespace pruebas;


// In the rain the car reads the water of the cell under its centre where
// the ground keeps water, the track's general level elsewhere; the depth
// gives the wear divisor and, by tyre type, the water effect.
TEST(LluviaMuestra, TheCarReadsTheWaterUnderItsCentre) {
    const int celdas = 90, general = 12;
    struct Caso {
        char suelo;
        int16_t ruedas;
        int16_t profundidad, divisor, efecto;
    };
    const Caso casos[] = {
        {'a', 0, celdas, 8, 11},   // asphalt keeps water: depth div 8
        {'a', 2, celdas, 8, 2},    // wet tyres: depth div 32
        {'e', 0, celdas, 8, 11},   // pit lane
        {'f', 0, celdas, 8, 11},   // kerb
        {'m', 0, celdas, 8, 11},   // finish line
        {'1', 0, celdas, 8, 11},   // start line
        {'q', 0, celdas, 8, 11},   // split line
        {'5', 0, celdas, 8, 11},   // DRS line
        {'g', 0, general, 7, 1},   // grass keeps none: 12 div 2 + 1
        {'h', 0, general, 7, 1},   // sand
        {'l', 0, general, 7, 1},   // cut area
    };
    for (const Caso& k : casos) {
        const std::optional<Salida> s = SobreSuelo(k.suelo);
        ASSERT_TRUE(s) << k.suelo;
        Prueba p;
        p.sesion.Mojar(celdas, general);
        p.coche.SetUpRuedas = k.ruedas;
        p.Conducir(*s, 0, {}, 1);
        EXPECT_EQ(p.coche.ProfundidadAgua, k.profundidad) << k.suelo;
        EXPECT_EQ(p.coche.DivisorLluvia, k.divisor) << k.suelo;
        EXPECT_EQ(p.coche.EfectoAgua, k.efecto) << k.suelo << k.ruedas;
    }
}

// The same drives on the same stretch of asphalt, dry and wet: in the wet
// the car gains speed more slowly, brakes less, turns less and slides more;
// the water spares the tyres the wear of the pedals.
TEST(LluviaMuestra, TheWetTrackCostsGripAgainstTheDryRun) {
    const std::optional<Salida> s = Buscar({{400, "a", "a"}});
    ASSERT_TRUE(s);
    struct Resultado {
        double velocidad, giro, derrape, desgaste;
    };
    auto conducir = [&](bool mojado, double velocidad, Mandos m, int pasos) {
        Prueba p;
        if (mojado) p.sesion.Mojar(90, 40);
        for (const auto& l : p.Conducir(*s, velocidad, m, pasos)) EXPECT_EQ(std::string({l.sonda1, l.sonda2}), "aa") << Donde(*s);
        EXPECT_EQ(p.coche.ProfundidadAgua, mojado ? 90 : 0);
        double desgaste = 0;
        for (double d : p.coche.DesgasteRuedas) desgaste += d;
        return Resultado{p.coche.Velocidad, std::abs(Giro(s->rumbo, p.coche.Rumbo)), p.coche.DerrapeGiro, desgaste};
    };
    struct Caso {
        const char* nombre;
        double velocidad;
        Mandos mandos;
        int pasos;
    };
    const Caso casos[] = {
        {"full throttle", 1000, {true}, 30},
        {"full brakes", 5000, {false, true}, 10},
        {"steering right", 4000, {false, false, false, true}, 8},
    };
    for (const Caso& k : casos) {
        const Resultado seco = conducir(false, k.velocidad, k.mandos, k.pasos);
        const Resultado mojado = conducir(true, k.velocidad, k.mandos, k.pasos);
        EXPECT_GT(seco.desgaste, 0) << k.nombre;
        if (k.mandos.Acelerar) {
            EXPECT_LT(mojado.velocidad, seco.velocidad - 100) << k.nombre;
            EXPECT_LT(mojado.desgaste, seco.desgaste) << k.nombre;
        }
        if (k.mandos.Frenar) {
            EXPECT_GT(mojado.velocidad, seco.velocidad + 100) << k.nombre;
            // The same pedal on deep water wears an eighth.
            EXPECT_NEAR(mojado.desgaste, seco.desgaste / 8, 1e-9) << k.nombre;
        }
        if (k.mandos.Derecha) {
            EXPECT_LT(mojado.giro, seco.giro) << k.nombre;
            EXPECT_GT(mojado.derrape, seco.derrape) << k.nombre;
        }
    }
}

// The rear wheels of a car driving on a wet track lower the water of the
// cells they roll over and repaint them; only with the weather on and a
// track wet enough.
TEST(LluviaMuestra, TheDryingLineFollowsTheRearWheels) {
    const std::optional<Salida> s = Buscar({{300, "a", "a"}});
    ASSERT_TRUE(s);
    struct Caso {
        const char* nombre;
        bool meteorologia;
        int general;
        bool seca;
    };
    const Caso casos[] = {
        {"weather on, wet track", true, 40, true},
        {"weather off", false, 40, false},
        {"track nearly dry", true, 5, false},
    };
    const double dx = std::cos(s->rumbo * kGradARad), dy = std::sin(s->rumbo * kGradARad);
    for (const Caso& k : casos) {
        Prueba p;
        p.sesion.Mojar(90, k.general);
        p.sesion.UsarMeteorologia = k.meteorologia;
        p.Poner(*s, 4096);
        std::vector<std::pair<int, int>> rodadas, lejos;
        for (int i = 0; i < 20; ++i) {
            p.Paso();
            const TCoche& c = p.coche;
            for (const auto& [x, y] : {std::pair{c.RuedaTraseraDerechaX(true), c.RuedaTraseraDerechaY(true)},
                                      {c.RuedaTraseraIzquierdaX(true), c.RuedaTraseraIzquierdaY(true)}})
                rodadas.push_back({x / 4, y / 4});
            // Beside the car, well clear of its wheels.
            lejos.push_back({static_cast<int>(c.CentroX + 24 * dy) / 4, static_cast<int>(c.CentroY - 24 * dx) / 4});
        }
        for (const auto& [col, fila] : rodadas) {
            const int agua = p.sesion.AguaCelda(col, fila);
            if (k.seca) {
                EXPECT_LT(agua, 90) << k.nombre << " cell " << col << "," << fila;
                EXPECT_GE(agua, 90 - 3 * 2) << k.nombre << " cell " << col << "," << fila;
            } else {
                EXPECT_EQ(agua, 90) << k.nombre;
            }
        }
        for (const auto& [col, fila] : lejos) EXPECT_EQ(p.sesion.AguaCelda(col, fila), 90) << k.nombre;
        EXPECT_EQ(p.sesion.pixeles > 0, k.seca) << k.nombre;
    }
}
