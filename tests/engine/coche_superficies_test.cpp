#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/pista_fixture.h"

namespace {

// The car still at pixel column 400 of a field of `codigo` for a step.
TCoche* Quieto(MundoPista& p) {
    p.Poner(400);
    p.Paso();
    return p.coche;
}

}  // namespace

TEST(Superficies, WaterUnderTheCarGivesDepthWearDivisorAndEffect) {
    struct Caso {
        char suelo;
        int16_t ruedas;
        int agua, nivelGeneral;
        int16_t profundidad, divisor, efecto;
    };
    const Caso casos[] = {
        {'a', 0, 0, 30, 0, 1, 0},    // dry cell of a wet-capable code
        {'a', 0, 9, 0, 9, 5, 1},     // 1 x (9 div 2 + 1)
        {'a', 0, 20, 0, 20, 8, 2},   // capped at 8
        {'a', 0, 40, 0, 40, 8, 5},   // 40 div 8
        {'a', 2, 40, 0, 40, 8, 1},   // wet tyres: 40 div 32
        {'g', 0, 40, 7, 7, 4, 0},    // grass keeps no water: the track's general level
    };
    for (const Caso& k : casos) {
        MundoPista p{FilasFranjas(k.suelo, {})};
        p.sesion.aguaFondo = k.agua;
        p.sesion.NivelAgua = k.nivelGeneral;
        p.coche->SetUpRuedas = k.ruedas;
        TCoche* c = Quieto(p);
        EXPECT_EQ(c->ProfundidadAgua, k.profundidad) << k.suelo << k.agua;
        EXPECT_EQ(c->DivisorLluvia, k.divisor) << k.suelo << k.agua;
        EXPECT_EQ(c->EfectoAgua, k.efecto) << k.suelo << k.agua;
    }
}

TEST(Superficies, RainDivisorsSetToZeroDivideByNothing) {
    MundoPista p{FilasFranjas('a', {})};
    p.m.fisica.DesgasteRuedasLluvia = 0;
    p.m.fisica.DivisorRuedasAgua = 0;
    p.sesion.aguaFondo = 40;
    p.coche->SetUpRuedas = 2;
    TCoche* c = Quieto(p);
    EXPECT_EQ(c->DivisorLluvia, 1);
    EXPECT_EQ(c->EfectoAgua, 40);
    p.Paso();
    for (double d : c->DesgasteRuedas) EXPECT_TRUE(std::isfinite(d));
}

TEST(Superficies, GrassAndSandSlowTheCarAndVoidTheLap) {
    struct Caso {
        char suelo;
        double maxima;  // speed after 40 steps is at most this
        bool invalida;
    };
    // Coasting with no rolling loss: asphalt keeps the speed, grass bleeds it
    // to its limit by 80 a step (twice 40) and sand by 175.
    for (const Caso& k : {Caso{'a', 3000, false}, Caso{'g', 600 + 80, true}, Caso{'h', 450 + 175, true}}) {
        MundoPista p{FilasFranjas(k.suelo, {})};
        TCoche* c = p.coche;
        p.Poner(376, 3000);
        for (int i = 0; i < 40; ++i) {
            c->X = 376;
            c->Y = 44;
            p.Paso();
        }
        EXPECT_LE(c->Velocidad, k.maxima) << k.suelo;
        EXPECT_GT(c->Velocidad, k.maxima - 300) << k.suelo;
        EXPECT_EQ(c->VueltaInvalida, k.invalida) << k.suelo;
    }
}

TEST(Superficies, OneWheelOnGrassPullsTheHeadingTowardsIt) {
    // Grass below row 16: only the front-right wheel (the first probe) is on it.
    std::vector<std::string> filas = FilasFranjas('a', {});
    for (size_t y = 16; y < filas.size(); ++y) std::fill(filas[y].begin(), filas[y].end(), 'g');
    MundoPista p{filas};
    TCoche* c = p.coche;
    c->Deceleracion = 0;
    p.Poner(400, 1000);
    p.Paso();
    EXPECT_EQ(c->Sonda1, 'g');
    EXPECT_EQ(c->Sonda2, 'a');
    EXPECT_NEAR(c->Rumbo, 1.2, 0.05);
    EXPECT_FALSE(c->VueltaInvalida);
}

TEST(Superficies, AWallHeadOnThrowsTheCarBackOnceAndHeatsTheEngine) {
    MundoPista p{FilasFranjas('a', {{60, 'i'}})};
    TCoche* c = p.coche;
    p.Poner(236, 3000);
    const double x = c->X;
    p.Paso();
    EXPECT_TRUE(c->ContactoPared);
    EXPECT_DOUBLE_EQ(c->Velocidad, -1000);
    EXPECT_GE(c->TemperaturaMotor, 1500);
    EXPECT_LT(c->TemperaturaMotor, 1520);
    EXPECT_NEAR(c->X, x - (3000.0 / 512), 1e-9);  // the move mirrored
    EXPECT_GT(c->DesgasteRuedas[0], 7.9);          // both front tyres hit the wall
    EXPECT_GT(c->DesgasteRuedas[1], 7.9);
    // Within 500 ms a second contact is mirrored without a bounce.
    p.Poner(236, 3000);
    p.Paso();
    EXPECT_GT(c->Velocidad, 2900);
    EXPECT_FALSE(c->MotorRoto);
}

TEST(Superficies, AWallBouncesAgainOnlyOnceTheCollisionTimeHasRunOut) {
    // 500 ms between bounces, counted down once a step: a second head-on
    // contact 16 steps of 30 ms later is only mirrored, 17 steps later it
    // bounces and sounds again.
    struct Caso {
        int pasos;
        bool rebota;
    };
    for (const Caso& k : {Caso{10, false}, Caso{16, false}, Caso{17, true}}) {
        MundoPista p{FilasFranjas('a', {{60, 'i'}})};
        TCoche* c = p.coche;
        p.Poner(236, 3000);
        p.Paso();
        ASSERT_DOUBLE_EQ(c->Velocidad, -1000) << k.pasos;
        for (int i = 1; i < k.pasos; ++i) p.En(100);
        const size_t golpes = std::count(p.m.sonidos.begin(), p.m.sonidos.end(), "+2");
        p.Poner(236, 3000);
        p.Paso();
        EXPECT_TRUE(c->ContactoPared) << k.pasos;
        EXPECT_EQ(c->Velocidad < 0, k.rebota) << k.pasos;
        EXPECT_EQ(std::count(p.m.sonidos.begin(), p.m.sonidos.end(), "+2"), golpes + (k.rebota ? 1 : 0)) << k.pasos;
    }
}

TEST(Superficies, AWallUnderOneWheelAtSpeedSpinsTheCar) {
    std::vector<std::string> filas = FilasFranjas('a', {});
    for (size_t y = 16; y < filas.size(); ++y) std::fill(filas[y].begin(), filas[y].end(), 'i');
    struct Caso {
        double velocidad;
        bool trompo;
        double rumbo;
    };
    for (const Caso& k : {Caso{7000, true, -15}, Caso{5000, false, -5}}) {
        MundoPista p{filas};
        TCoche* c = p.coche;
        p.Poner(400, k.velocidad);
        const int32_t temperatura = c->TemperaturaMotor;
        p.Paso();
        EXPECT_EQ(c->Trompo, k.trompo) << k.velocidad;
        EXPECT_NEAR(NormalizarGrados(c->Rumbo) - (k.rumbo < 0 ? 360 : 0), k.rumbo, 0.6) << k.velocidad;
        if (k.trompo) {
            EXPECT_GE(c->TemperaturaMotor - temperatura, 7000);
        }
    }
}

TEST(Superficies, BollardHitsCountApartAndTheTwentySixthIsPenalised) {
    MundoPista p{FilasFranjas('0', {}), 4};
    TCoche* c = p.coche;
    for (int i = 1; i <= 26; ++i) {
        p.Poner(400, 500);
        p.Paso(1000, 1000);
        EXPECT_EQ(p.sesion.Cuenta(3), i == 26 ? 1 : 0) << i;
    }
    EXPECT_EQ(c->ContadorBolardos, 0);
    EXPECT_EQ(c->DriveThrough, 1);
    EXPECT_TRUE(c->VueltaInvalida);
    // Hits half a second apart count once.
    for (int i = 0; i < 4; ++i) {
        p.Poner(400, 500);
        p.Paso(500, 500);
    }
    EXPECT_EQ(c->ContadorBolardos, 2);
}

TEST(Superficies, TheBridgeLevelFollowsRampsAndUpperCaseGround) {
    MundoPista p{FilasFranjas('a', {{20, 'k'}, {40, 'A'}, {60, '5'}})};
    TCoche* c = p.coche;
    struct Paso {
        double x;
        uint8_t nivel;
    };
    // Onto the ramp and staying on it switches once; lower case after it
    // keeps the level; off an upper-case area it drops to the ground.
    for (const Paso& s : {Paso{44, 0}, Paso{84, 1}, Paso{84, 1}, Paso{124, 1}, Paso{164, 1}, Paso{204, 0}, Paso{244, 0}, Paso{284, 0},
                          Paso{84, 1}, Paso{124, 1}, Paso{84, 0}, Paso{124, 0}}) {
        p.En(s.x);
        EXPECT_EQ(c->Nivel, s.nivel) << s.x << " after " << c->CodigoAnterior1 << c->Sonda1;
    }
}

TEST(Superficies, WaterMakesTheTrackSlide) {
    MundoPista p{FilasFranjas('a', {})};
    const double v = p.coche->BloqueNormal.AgarreSuperficie[AgarreA];
    struct Caso {
        int agua;
        double factor;
    };
    for (const Caso& k : {Caso{0, v}, Caso{40, std::min(5.0, v * (10.0 * 5 / 10 + 1))},
                          Caso{160, std::min(5.0, (11 + 10.0 * 20 / 64) * v)}}) {
        p.sesion.aguaFondo = k.agua;
        TCoche* c = Quieto(p);
        EXPECT_DOUBLE_EQ(c->FactorDerrape, k.factor) << k.agua;
    }
}

TEST(Superficies, TheRearWheelsDryTheTrackBehindThem) {
    MundoPista p{FilasFranjas('a', {})};
    p.sesion.UsarMeteorologia = true;
    p.sesion.NivelAgua = 30;
    p.sesion.aguaFondo = 40;
    TCoche* c = p.coche;
    p.Poner(300, 4096);
    p.Paso();
    EXPECT_GT(p.sesion.pixeles, 0);
    ASSERT_FALSE(p.sesion.agua.empty());
    for (const auto& [celda, valor] : p.sesion.agua) EXPECT_EQ(valor, 38) << celda.first;
    c->Nivel = 1;  // on a bridge nothing dries
    const int pixeles = p.sesion.pixeles;
    p.Poner(300, 4096);
    p.Paso();
    EXPECT_EQ(p.sesion.pixeles, pixeles);
}

TEST(Superficies, ASurfaceSoundsOncePerVisitAndActsAgainOnTheNext) {
    struct Caso {
        char suelo;
        int slot;
        bool TCoche::*latch;
    };
    // Two visits to a band of the surface, each of several steps at speed, with
    // asphalt between them; the kerb's wear is paid on each visit's first step.
    for (const Caso& k : {Caso{'f', SonPiano, &TCoche::SonandoPiano}, Caso{'g', SonHierba, &TCoche::SonandoHierba},
                          Caso{'h', SonArena, &TCoche::SonandoArena}}) {
        MundoPista p{FilasFranjas('a', {{100, k.suelo}})};
        TCoche* c = p.coche;
        const std::string empieza = "+" + std::to_string(k.slot), para = "-" + std::to_string(k.slot);
        double desgasteVisita = 0;
        for (int visita = 0; visita < 2; ++visita) {
            const double antes = c->DesgasteRuedas[0];
            for (int i = 0; i < 3; ++i) {
                p.Poner(404, 2000);  // front wheels on the band
                p.Paso();
                EXPECT_TRUE(c->*k.latch) << k.suelo;
            }
            if (visita == 0) desgasteVisita = c->DesgasteRuedas[0] - antes;
            if (k.suelo == 'f') {
                EXPECT_NEAR(c->DesgasteRuedas[0] - antes, desgasteVisita, 1e-9) << "visit " << visita;
            }
            p.Poner(200, 2000);
            p.Paso();
            EXPECT_FALSE(c->*k.latch) << k.suelo;
        }
        EXPECT_EQ(std::count(p.m.sonidos.begin(), p.m.sonidos.end(), empieza), 2) << k.suelo;
        EXPECT_EQ(std::count(p.m.sonidos.begin(), p.m.sonidos.end(), para), 2) << k.suelo;
        if (k.suelo == 'f') {
            EXPECT_GT(desgasteVisita, 0);
        }
    }
}

TEST(Superficies, GrassAndSandAreHeardOnceAsTheCarSlowsAndNeverWhileItCreeps) {
    struct Caso {
        char suelo;
        int slot;
        double velocidad;
        int veces;  // times the sound starts over 60 steps of rolling to a stop
    };
    for (const Caso& k : {Caso{'g', SonHierba, 2000, 1}, Caso{'h', SonArena, 2000, 1}, Caso{'g', SonHierba, 150, 0},
                          Caso{'h', SonArena, 150, 0}}) {
        MundoPista p{FilasFranjas(k.suelo, {})};
        TCoche* c = p.coche;
        c->Deceleracion = 16;
        p.Poner(400, k.velocidad);
        for (int i = 0; i < 60; ++i) {
            c->X = 376;  // rolling on the spot
            p.Paso();
        }
        EXPECT_EQ(c->Velocidad, 0) << k.suelo << k.velocidad;
        EXPECT_EQ(std::count(p.m.sonidos.begin(), p.m.sonidos.end(), "+" + std::to_string(k.slot)), k.veces)
            << k.suelo << k.velocidad;
        EXPECT_FALSE(c->SonandoHierba || c->SonandoArena) << k.suelo << k.velocidad;
    }
}

TEST(Superficies, SlowingDownOnASurfaceSilencesIt) {
    MundoPista p{FilasFranjas('g', {})};
    TCoche* c = p.coche;
    p.Poner(400, 2000);
    p.Paso();
    ASSERT_TRUE(c->SonandoHierba);
    c->SonandoEstela = true;
    c->ProfundidadAgua = 0;
    p.Poner(400, 100);  // below the sound's minimum speed
    p.Paso();
    EXPECT_FALSE(c->SonandoEstela) << "no spray on a dry spot";
    EXPECT_FALSE(c->SonandoHierba);
    EXPECT_EQ(std::count(p.m.sonidos.begin(), p.m.sonidos.end(), "-" + std::to_string(SonLluvia)), 1);
}
