#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/coche_fixture.h"

namespace {

// A placed car on the default circuit, driving in practice.
struct FuerzasCoche : ::testing::Test {
    MundoCoche m{FilasAnillo(300, 100, 30)};
    TCoche* c = nullptr;
    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        c = m.Crear(1);
        c->Peso = 10;
        c->ColocarEnSalida(true);  // 30 litres, steering 32, ratio 50
        c->X = c->Y = 200;
    }
    double FactorPeso() const { return 1 - c->PesoActual() / 128; }
};

constexpr int kVozCasiSinCombustible = 10, kVozSinCombustible = 14, kVozEntraEnBox = 24;
constexpr int kVozSobrecalentando = 41, kVozMotorRoto = 48;

}  // namespace

TEST_F(FuerzasCoche, Weight) {
    c->Gasolina = 45;
    EXPECT_DOUBLE_EQ(c->PesoActual(), 10 + 37.5);
    c->TieneKers = true;
    EXPECT_DOUBLE_EQ(c->PesoActual(), 10 + 37.5 + 3);
    m.opciones.Gasolina = false;
    EXPECT_DOUBLE_EQ(c->PesoActual(), 13);
}

TEST_F(FuerzasCoche, SteeringRateByRegime) {
    const double peso = 40;
    c->Velocidad = 600;  // below the slow-steer speed 9500 x 16 div 128 = 1187
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), 600.0 * 30 / 1187 / 8);
    c->Velocidad = 2000;  // up to 9500 x 34 div 128 = 2523
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), 3.75);
    c->Velocidad = 2523;
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), 3.75);
    c->Velocidad = 5046;  // twice the limit: half the rate, less the weight
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), 30.0 * 2523 / 5046 / 8 * (512 - 40) / 512);
    EXPECT_LT(c->TasaGiro(100), c->TasaGiro(peso));
    c->Velocidad = 2000;
    c->EfectoAgua = 32;  // a quarter lost on water
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), 3.75 * 0.75);
    c->Velocidad = -600;  // reversing slowly: negative, the reverse turn takes its size
    c->EfectoAgua = 0;
    EXPECT_DOUBLE_EQ(c->TasaGiro(peso), -600.0 * 30 / 1187 / 8);
}

TEST_F(FuerzasCoche, SteeringTurnsTheHeadingPerStep) {
    c->BloqueNormal.AgarreSuperficie.fill(0);  // a surface that never slides
    c->X = 84;                                 // on the ring's asphalt, off the grass
    c->Velocidad = 2000;
    c->Rumbo = 100;
    c->GiroDerecha = 128;
    c->Mover(30);
    EXPECT_DOUBLE_EQ(c->Rumbo, 103.75);  // clockwise on screen
    EXPECT_DOUBLE_EQ(c->RumboPreciso, 104);
    c->GiroDerecha = 0;
    c->GiroIzquierda = 64;
    c->AgarreLadoDerecho = 0.5;  // as worn tyres would leave it for the step
    c->Girar(1, c->TasaGiro(c->PesoActual()));
    EXPECT_DOUBLE_EQ(c->Rumbo, 103.75 - 3.75 / 2 / 2);
    // Reversing: the sense follows the driver's reverse-steering setting.
    c->AgarreLadoDerecho = 1;
    c->Velocidad = -600;
    c->Rumbo = 100;
    c->DireccionAtras = -1;
    c->Freno = 0;
    c->DerrapeGiro = 0;  // no slide left over to settle the heading
    c->Mover(30);
    // The left input, still at 64, turns a reversing car by half the rate x 2.
    const double r = 600.0 * 30 / 1187 / 8;
    EXPECT_NEAR(c->Rumbo, 100 - 64.0 / 128 * r * 2, 1e-9);
}

TEST_F(FuerzasCoche, NoSteeringWhileSpinning) {
    c->Velocidad = 2000;
    c->Rumbo = 50;
    c->GiroDerecha = 128;
    c->Trompo = true;
    c->Girar(1, 3.75);
    EXPECT_DOUBLE_EQ(c->Rumbo, 50);
}

TEST_F(FuerzasCoche, AccelerationFromStandstillAndFuelUse) {
    c->Acelerador = 128;
    const double gasolina = c->Gasolina;
    const double esperado = c->Aceleracion * FactorPeso();
    c->Mover(30);
    EXPECT_NEAR(c->Velocidad, esperado, 1e-9);
    EXPECT_NEAR(c->Gasolina, gasolina - 128.0 / 52000, 1e-12);
    c->Acelerador = 64;  // the pedal limits the speed, not the gain
    c->Velocidad = 0;
    c->Patinaje = 0;  // the wheel spin of the last step would cut the gain
    c->Mover(30);
    EXPECT_NEAR(c->Velocidad, c->Aceleracion * FactorPeso(), 1e-3);
}

TEST_F(FuerzasCoche, AHealthyEngineAtTheReferenceSpeedGainsOnlyByChance) {
    c->Acelerador = 128;
    c->Velocidad = c->VelocidadReferencia;
    int ganancias = 0;
    for (int i = 0; i < 200; ++i) {
        c->Velocidad = c->VelocidadReferencia;
        c->AcelerarYRepostar(1, 40);
        if (c->Velocidad != c->VelocidadReferencia) ++ganancias;
    }
    // Random(1500) + ref/3 > ref needs a draw above 2/3 ref = 4563: never with 1500.
    EXPECT_EQ(ganancias, 0);
    // Far above the reference, an accepted step slows the car (X below 0).
    c->VelocidadReferencia = 1000;
    c->Velocidad = 1200;
    for (int i = 0; i < 50 && c->Velocidad == 1200; ++i) c->AcelerarYRepostar(1, 40);
    EXPECT_LT(c->Velocidad, 1200);
}

TEST_F(FuerzasCoche, ABlownEngineOnlyGainsByChance) {
    c->MotorRoto = true;
    c->Acelerador = 128;
    c->Velocidad = 100;
    c->VelocidadReferencia = 7000;
    int ganancias = 0;
    for (int i = 0; i < 400; ++i) {
        c->Velocidad = 3000;
        c->AcelerarYRepostar(1, 40);
        if (c->Velocidad > 3000) ++ganancias;
    }
    // Random(1500) + 2333 beats 3000 for draws above 667: a bit over half.
    EXPECT_GT(ganancias, 150);
    EXPECT_LT(ganancias, 300);
}

TEST_F(FuerzasCoche, FuelWarnings) {
    c->SetUpConsumo = 10;
    c->Acelerador = 128;
    c->Gasolina = 20.01;
    m.sesion.efectos.clear();
    c->AcelerarYRepostar(1, 40);
    EXPECT_TRUE(m.sesion.efectos.empty());
    c->Gasolina = 19.9;
    c->AcelerarYRepostar(1, 40);
    EXPECT_EQ(m.sesion.efectos, std::vector<int>{kVozCasiSinCombustible});
    EXPECT_EQ(c->TextoEtiqueta, "20 Ltrs (1 Laps)");
    EXPECT_EQ(c->AvisoGasolina, 1);
    c->AcelerarYRepostar(1, 40);
    EXPECT_EQ(m.sesion.efectos.size(), 1u);  // once only
    c->Gasolina = 9.5;
    c->AcelerarYRepostar(1, 40);
    EXPECT_EQ(m.sesion.efectos.back(), kVozEntraEnBox);
    EXPECT_EQ(c->AvisoGasolina, 0);
    c->Gasolina = 0.001;
    m.sonidos.clear();
    c->AcelerarYRepostar(1, 40);
    EXPECT_EQ(m.sesion.efectos.back(), kVozSinCombustible);
    EXPECT_EQ(c->TextoEtiqueta, "0 Ltrs (0 Laps)");
    EXPECT_EQ(m.sonidos, (std::vector<std::string>{"-0", "-6"}));
    // Dry: the throttle does nothing more.
    const double v = c->Velocidad;
    c->AcelerarYRepostar(1, 40);
    EXPECT_DOUBLE_EQ(c->Velocidad, v);
}

TEST_F(FuerzasCoche, WithoutTheFuelOptionFuelNeverChanges) {
    m.opciones.Gasolina = false;
    c->Gasolina = 0;
    c->Acelerador = 128;
    c->Mover(30);
    EXPECT_DOUBLE_EQ(c->Gasolina, 0);
    EXPECT_GT(c->Velocidad, 0);
}

TEST_F(FuerzasCoche, BrakingCurve) {
    struct Caso {
        double freno, curva;
    };
    for (const Caso& k : {Caso{128, 1.0}, Caso{64, std::pow(0.5, 0.125)}}) {
        c->Velocidad = 5000;
        c->Freno = k.freno;
        const double peso = c->PesoActual();
        c->Frenar(1, peso);
        EXPECT_NEAR(c->Velocidad, 5000 - k.curva * 112 * (1 - peso / 128), 1e-9) << k.freno;
    }
    // Bots brake with their factor, and wet tracks brake less.
    c->Velocidad = 5000;
    c->Freno = 128;
    c->FactorFrenada = 0.5;
    c->EfectoAgua = 10;
    c->Frenar(1, 0);
    EXPECT_NEAR(c->Velocidad, 5000 - 112 * 0.5 * 0.7, 1e-9);
}

TEST_F(FuerzasCoche, BrakingStandingStillDrivesBackwardsUpToALimit) {
    c->Velocidad = 0;
    c->Freno = 128;
    c->Frenar(1, 0);
    EXPECT_DOUBLE_EQ(c->Velocidad, -c->Aceleracion);  // (128/128)^(4/128) = 1
    for (int i = 0; i < 500; ++i) c->Frenar(1, 0);
    EXPECT_LE(c->Velocidad, -1200 + c->Aceleracion);
    EXPECT_GE(c->Velocidad, -1200 - c->Aceleracion);
    EXPECT_LT(c->Gasolina, 30);
}

TEST_F(FuerzasCoche, RollingStopsASlowCarAndAnEmptyTankRetires) {
    c->Velocidad = 5;
    c->Deceleracion = 12;
    c->Rodar(1);
    EXPECT_DOUBLE_EQ(c->Velocidad, 0);
    EXPECT_EQ(c->EstadoCoche, CocheEnCarrera);
    c->Velocidad = 500;
    c->Rodar(1);
    EXPECT_DOUBLE_EQ(c->Velocidad, 488);
    c->Velocidad = -500;
    c->Rodar(1);
    EXPECT_DOUBLE_EQ(c->Velocidad, -488);
    c->Gasolina = 0;
    c->Acelerador = 128;  // the pedal does not matter with an empty tank
    c->Velocidad = 10;
    c->Rodar(1);
    EXPECT_DOUBLE_EQ(c->Velocidad, 0);
    EXPECT_EQ(c->EstadoCoche, CocheSinGasolina);
    EXPECT_TRUE(c->EstadoEspecial);
}

TEST_F(FuerzasCoche, SlipstreamAndKersBonusesDecayButNeverGoNegative) {
    c->VelocidadRebufo = 1;
    c->VelocidadKers = 100;
    c->Velocidad = 0;
    c->DecaerBonificaciones(1);
    EXPECT_DOUBLE_EQ(c->VelocidadRebufo, 0.75);
    EXPECT_DOUBLE_EQ(c->VelocidadKers, 99);
    for (int i = 0; i < 10; ++i) c->DecaerBonificaciones(1);
    EXPECT_DOUBLE_EQ(c->VelocidadRebufo, 0);
    c->EmpujeRebufo = true;
    c->VelocidadRebufo = 50;
    c->DecaerBonificaciones(1);
    EXPECT_DOUBLE_EQ(c->VelocidadRebufo, 50);
    // Off the throttle a car above its pedal's speed loses speed.
    c->EmpujeRebufo = false;
    c->KersDesplegado = false;
    c->Acelerador = 64;
    c->Velocidad = c->VelocidadReferencia;
    c->DecaerBonificaciones(1);
    EXPECT_DOUBLE_EQ(c->Velocidad, c->VelocidadReferencia - c->Deceleracion);
}

TEST_F(FuerzasCoche, TopSpeedCapsTheTotal) {
    c->VelocidadRebufo = 300;
    c->Velocidad = c->VelocidadTope;
    c->Acelerador = 128;
    c->Mover(30);
    EXPECT_LE(c->Velocidad + c->VelocidadRebufo + c->VelocidadKers, c->VelocidadTope + 1e-9);
}

TEST_F(FuerzasCoche, EngineTemperatureBands) {
    const auto& b = c->VelocidadesTemperatura;  // 1711, 3422, 5134, 6845
    struct Caso {
        double velocidad;
        int32_t antes;
        bool rebufo;
        int32_t despues;
    };
    const Caso casos[] = {
        {b[3] + 1.0, 0, false, 7},       {b[3] + 1.0, 0, true, 15},      // flat out: lag/4, doubled in a slipstream
        {b[2] + 1.0, 9000, false, 9007}, {b[2] + 1.0, 12000, false, 11999},  // settles near 10000
        {b[2] + 1.0, 12000, true, 12000},
        {b[1] + 1.0, 10000, false, 10007}, {b[1] + 1.0, 10001, false, 9994},
        {b[0] + 1.0, 5000, false, 5015},   {b[0] + 1.0, 5001, false, 4986},
        {0, 100, false, 107},             // standing still heats too
    };
    for (const Caso& k : casos) {
        c->Velocidad = k.velocidad;
        c->TemperaturaMotor = k.antes;
        c->EmpujeRebufo = k.rebufo;
        c->CalentarMotor(30);
        EXPECT_EQ(c->TemperaturaMotor, k.despues) << k.velocidad << " from " << k.antes;
    }
    m.sesion.FaseCarrera = 1;  // on the grid a standing engine keeps its heat
    c->Velocidad = 0;
    c->TemperaturaMotor = 100;
    c->EmpujeRebufo = false;
    c->CalentarMotor(30);
    EXPECT_EQ(c->TemperaturaMotor, 100);
}

TEST_F(FuerzasCoche, OverheatingWarnsOnceAndBlowsTheEngine) {
    c->Velocidad = 8000;
    c->TemperaturaMotor = 16194;
    m.sesion.efectos.clear();
    c->CalentarMotor(30);  // 16201
    EXPECT_EQ(m.sesion.efectos, std::vector<int>{kVozSobrecalentando});
    c->CalentarMotor(30);
    EXPECT_EQ(m.sesion.efectos.size(), 1u);
    c->TemperaturaMotor = 17995;
    c->CalentarMotor(30);
    EXPECT_EQ(c->TemperaturaMotor, 18000);
    EXPECT_TRUE(c->MotorRoto);
    EXPECT_EQ(m.sesion.efectos.back(), kVozMotorRoto);
    // A blown engine stays at the top whatever the speed, and warns no more.
    c->Velocidad = 0;
    c->CalentarMotor(30);
    EXPECT_EQ(c->TemperaturaMotor, 18000);
    EXPECT_EQ(m.sesion.efectos.size(), 2u);
    // Once repaired, the warning comes back only after cooling below 0.6 of the top.
    c->MotorRoto = false;
    c->TemperaturaMotor = 17000;
    c->Velocidad = 8000;
    c->CalentarMotor(30);
    EXPECT_EQ(m.sesion.efectos.size(), 2u);
    m.sesion.FaseCarrera = 1;
    c->Velocidad = 0;
    c->TemperaturaMotor = 10000;
    c->CalentarMotor(30);
    EXPECT_FALSE(c->AvisoTemperatura);
    c->TemperaturaMotor = 16300;
    c->CalentarMotor(30);
    EXPECT_EQ(m.sesion.efectos.back(), kVozSobrecalentando);
}

TEST_F(FuerzasCoche, ABlownEngineCutsTheThrottleAtRandom) {
    c->MotorRoto = true;
    int cortes = 0;
    for (int i = 0; i < 1000; ++i) {
        c->Acelerador = 128;
        c->CortarMotorRoto();
        if (c->Acelerador == 0) ++cortes;
    }
    EXPECT_GT(cortes, 150);  // Random(100) above 80: about one in five
    EXPECT_LT(cortes, 250);
}

TEST_F(FuerzasCoche, SkiddingTakesTheBonusesOnceMore) {
    c->VelocidadRebufo = 10;
    c->VelocidadKers = 10;
    c->DecaerPorDerrape(1);
    EXPECT_DOUBLE_EQ(c->VelocidadRebufo, 10);  // no skid
    c->DerrapeGiro = 11;
    c->DecaerPorDerrape(1);
    EXPECT_DOUBLE_EQ(c->VelocidadRebufo, 9);
    EXPECT_DOUBLE_EQ(c->VelocidadKers, 6);
    c->DerrapeGiro = 0;
    c->DerrapeFrenada2 = true;
    c->DecaerPorDerrape(1);
    EXPECT_DOUBLE_EQ(c->VelocidadKers, 2);
    c->DecaerPorDerrape(1);
    EXPECT_DOUBLE_EQ(c->VelocidadKers, 0);
}

// Settings of 0 where the forces divide, and a surface without a top speed,
// leave a car that still steps without a crash or a non-number.
TEST_F(FuerzasCoche, ZeroSettingsNeverBreakTheStep) {
    m.fisica.VelocidadGiroLento = 0;
    m.fisica.PerdidaGiroLluvia = 0;
    m.fisica.PenalizacionDerrape = 0;
    m.fisica.PenalizacionDerrapeGiro = 0;
    m.fisica.PerdidaAceleraLluvia1a2 = 0;
    m.fisica.PerdidaFrenoLluvia1a2 = 0;
    m.fisica.VelocidadMaxima = 0;
    c->VelocidadReferencia = 0;
    c->PasoMarcha = 0;
    c->EfectoAgua = 5;
    c->SetUpConsumo = 0;
    for (int i = 0; i < 50; ++i) {
        c->Acelerador = i % 2 ? 128 : 0;
        c->Freno = i % 3 ? 0 : 128;
        c->GiroDerecha = 128;
        c->Mover(30);
        ASSERT_TRUE(std::isfinite(c->Velocidad) && std::isfinite(c->Rumbo) && std::isfinite(c->X)) << i;
    }
}
