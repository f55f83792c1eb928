// Bots race the sample circuit from the data the generator writes: they lap
// it on their racing line, keep off walls and grass, and take the pit line
// on the lap their fuel runs low.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "tests/tools/muestra_generada.h"
#include "tools/carrera_bots.h"
#include "tools/vuelta_conducida.h"

using namespace generador;
using pruebas::Lugar;

namespace {

const pruebas::MuestraGenerada& Datos() { return pruebas::Muestra(); }
const TCircuito& Circuito() { return *Datos().circuito; }

// Track a car may use on a racing lap: asphalt, timing and DRS lines, kerbs.
bool EnPista(char c) { return std::string_view("a1mqt567f").find(c) != std::string_view::npos; }

// What one bot touched, step by step.
struct Recorrido {
    int pasos = 0;
    std::string fuera;     // first place off the track, empty when none
    std::string pared;     // first wheel on a wall, empty when none
    int pasosEnBoxes = 0;  // steps on the pit line
    int vueltaBoxes = -1;  // lap (finish-line crossings) when it first took the pit line
    std::vector<int> cruces;  // step of each finish-line crossing
    bool recorrioCarril = false;  // drove over pit-lane cells
    std::string excesoBoxes;      // first place it sped in the pit lane, empty when none
};

// Steps the race until car 0 has crossed the finish line `cruces` times or
// `maxPasos` frames have gone; `alCruzar` runs at each new crossing.
template <class F>
Recorrido Correr(CarreraBots& carrera, int cruces, int maxPasos, F alCruzar) {
    Recorrido r;
    TCoche& c = *carrera.Coches().at(0);
    int vistos = carrera.CrucesMeta(0);
    for (; r.pasos < maxPasos && carrera.CrucesMeta(0) < cruces; ++r.pasos) {
        carrera.Paso(30);
        if (carrera.CrucesMeta(0) != vistos) {
            vistos = carrera.CrucesMeta(0);
            r.cruces.push_back(r.pasos);
            alCruzar(c, vistos);
        }
        const char centro = carrera.Codigo(c.CentroX, c.CentroY);
        if (c.ColocadoEnBox) {
            ++r.pasosEnBoxes;
            if (r.vueltaBoxes < 0) r.vueltaBoxes = vistos;
        }
        if (centro == 'e') r.recorrioCarril = true;
        if (c.ExcesoVelocidadBoxes && r.excesoBoxes.empty()) r.excesoBoxes = Lugar(c, r.pasos, centro);
        const bool permitido = EnPista(centro) || (centro == 'e' && c.ColocadoEnBox);
        if (!permitido && r.fuera.empty()) r.fuera = Lugar(c, r.pasos, centro);
        if (r.pared.empty()) r.pared = pruebas::RuedaEnPared(carrera, c, r.pasos);
    }
    return r;
}

// Frames of 30 ms in a given number of the reference lap's times, plus the start.
int PasosPara(double vueltas) {
    return static_cast<int>(vueltas * Circuito().DatosIA.Tiempo * 86400 * 1000 / 30) + 2000;
}

TEST(BotsMuestra, TheSampleCircuitGivesTheBotsALineAndAGridSlot) {
    const TCircuito& c = Circuito();
    ASSERT_FALSE(c.DatosIA.Trazada.empty());
    ASSERT_FALSE(c.DatosIA.TrazadaBoxes.empty());
    CarreraBots carrera(c, 1, 10);
    const TCoche& bot = *carrera.Coches().at(0);
    EXPECT_EQ(bot.EstadoRedCoche, RedConduciendo) << "a bot without its circuit's AI lap is never placed";
    EXPECT_EQ(bot.X, c.CocheX[1]);
    EXPECT_EQ(bot.Y, c.CocheY[1]);
    EXPECT_FALSE(bot.ColocadoEnBox);
}

TEST(BotsMuestra, TheCircuitLoadsItsReferenceGhostThroughItsServices) {
    TServiciosCircuito servicios;  // the default reader of ghost-lap files
    TEntornoCircuito entorno;
    entorno.Base = plat::BaseFolder(Datos().base);
    entorno.Servicios = &servicios;
    TCircuito c(Circuito().Directorio, entorno);
    ASSERT_EQ(c.NombreFantasma, "Brakkon.zip");
    c.NombreFantasma.clear();
    for (const char* ajeno : {"../Brakkon.zip", "Falta.zip"}) {
        c.CargarFantasma(ajeno);
        EXPECT_TRUE(c.DatosFantasma.Fotogramas.empty()) << ajeno;
        EXPECT_EQ(c.NombreFantasma, "") << ajeno;
    }
    c.CargarFantasma("Brakkon.zip");
    EXPECT_EQ(c.NombreFantasma, "Brakkon.zip");
    EXPECT_EQ(c.DatosFantasma.VerificacionCircuito, c.CRC);
    EXPECT_EQ(c.DatosFantasma.Fotogramas.size(), Circuito().DatosIA.Trazada.size());
}

TEST(BotsMuestra, ABotLapsThreeTimesOnTheTrackWithoutTouchingAWall) {
    // A race from the lights on the fuel the race gives it: the racing line
    // all the way, no reason to stop.
    ModoCarrera modo;
    modo.Carrera = true;
    CarreraBots carrera(Circuito(), 1, 10, 2026, nullptr, modo);
    TCoche& bot = *carrera.Coches().at(0);
    const Recorrido r = Correr(carrera, 4, PasosPara(3 * 1.2), [](TCoche&, int) {});
    EXPECT_EQ(carrera.CrucesMeta(0), 4) << "the start and three laps, after " << r.pasos << " steps at ("
                                       << bot.CentroX << ", " << bot.CentroY << ")";
    EXPECT_EQ(r.fuera, "");
    EXPECT_EQ(r.pared, "");
    EXPECT_EQ(r.pasosEnBoxes, 0);
    EXPECT_FALSE(r.recorrioCarril);
    // The AI lap is a lap the car drove: a bot following it laps within 3 %
    // of its time once it is flying; the opening lap, from a standing start
    // on the grid, a little slower.
    const double referencia = Circuito().DatosIA.Tiempo * 86400;
    ASSERT_EQ(r.cruces.size(), 4u);
    const double salida = (r.cruces[1] - r.cruces[0]) * 0.030;
    EXPECT_GT(salida, referencia) << "the opening lap";
    EXPECT_LT(salida, 1.1 * referencia) << "the opening lap";
    for (size_t i = 2; i < r.cruces.size(); ++i) {
        const double vuelta = (r.cruces[i] - r.cruces[i - 1]) * 0.030;
        EXPECT_NEAR(vuelta, referencia, 0.03 * referencia) << "lap " << i;
    }
}

// A bot's style from its profile: how far to each side its ground probes
// look ("Regular") and how rough it is with wheelspin and brakes ("Brusco"),
// at the ends of the players page's sliders. Probes too wide for the track
// see grass beside a bot on the asphalt, and it zigzags and spins.
TEST(BotsMuestra, BotsOfEveryStyleTheSlidersAllowKeepToTheTrack) {
    const struct {
        int brusco, regular;
    } estilos[] = {{0, 15}, {25, 20}, {50, 25}, {0, 25}, {50, 15}};
    for (const auto& e : estilos) {
        SCOPED_TRACE(::testing::Message() << "Brusco " << e.brusco << ", Regular " << e.regular);
        ModoCarrera modo;
        modo.Carrera = true;
        CarreraBots carrera(Circuito(), 1, 10, 2026, nullptr, modo);
        TCoche& bot = *carrera.Coches().at(0);
        bot.IA.IABrusco = e.brusco;
        bot.IA.IARegular = e.regular;
        const Recorrido r = Correr(carrera, 2, PasosPara(1.2), [](TCoche&, int) {});
        EXPECT_EQ(carrera.CrucesMeta(0), 2) << "a lap from the lights, after " << r.pasos << " steps at ("
                                           << bot.CentroX << ", " << bot.CentroY << ")";
        EXPECT_EQ(r.fuera, "");
        EXPECT_EQ(r.pared, "");
        EXPECT_FALSE(bot.EnApuros);
    }
}

TEST(BotsMuestra, ABotTakesThePitLineOnTheLapItsFuelRunsLow) {
    CarreraBots carrera(Circuito(), 1, 10);
    TCoche& bot = *carrera.Coches().at(0);
    bot.Gasolina = 140;
    bot.SetUpConsumo = 10;  // the plan: ten litres a lap
    // Once the second lap begins, less than two laps of fuel are left.
    const Recorrido r = Correr(carrera, 4, PasosPara(3 * 1.6), [](TCoche& c, int cruces) {
        // The plan is averaged with what the first lap burnt, so the fuel left
        // is set from the plan as it stands now.
        if (cruces == 2) c.Gasolina = 1.9 * c.SetUpConsumo;
    });
    EXPECT_EQ(r.vueltaBoxes, 2) << "on the pit line from the second lap on, not before";
    EXPECT_TRUE(r.recorrioCarril);
    EXPECT_EQ(r.excesoBoxes, "") << "into the pit lane under the speeding margin";
    EXPECT_EQ(bot.Penalizaciones, 0);
    EXPECT_GT(r.pasosEnBoxes, 100);
    EXPECT_EQ(r.fuera, "");
    EXPECT_EQ(r.pared, "");
    EXPECT_EQ(carrera.CrucesMeta(0), 4) << "it leaves the pit lane and laps on";
}

// The recorder drives the circuit's AI lap in the car's own step and keeps
// a flying lap and a drive-through: what it keeps is what the car did.
TEST(BotsMuestra, ALapDrivenInTheCarStepIsKeptFrameByFrame) {
    const VueltaConducida v = ConducirVuelta(Circuito());
    ASSERT_TRUE(v.Valida);
    const double segundos = v.Tiempo * 86400;
    EXPECT_NEAR(static_cast<double>(v.Fotogramas.size()), segundos * 1000 / 90, 1.5);
    EXPECT_LT(0, v.Parcial1);
    EXPECT_LT(v.Parcial1, v.Parcial2);
    EXPECT_LT(v.Parcial2, v.Tiempo);
    // A flying lap with no stop along the sample's own driven lap: the car
    // drives it again within 3 % of its time.
    const double referencia = Circuito().DatosIA.Tiempo * 86400;
    EXPECT_NEAR(segundos, referencia, 0.03 * referencia);
    EXPECT_GT(v.VelocidadMaxima, 0.8 * v.VelocidadTope);
    // Every frame stands on the track, and the drive-through in the pit lane.
    TEscalasFotograma escalas;
    escalas.VelocidadTope = v.VelocidadTope;
    for (const TFotogramaVuelta& f : v.Fotogramas) {
        const TValoresFotograma e = DecodificarFotograma(f, escalas);
        ASSERT_TRUE(EnPista(Circuito().SueloEn((e.X + 20) / 4, (e.Y + 20) / 4))) << e.X << ", " << e.Y;
    }
    ASSERT_FALSE(v.Boxes.empty());
    int enCarril = 0;
    for (const TFotogramaVuelta& f : v.Boxes) {
        const TValoresFotograma e = DecodificarFotograma(f, escalas);
        enCarril += Circuito().SueloEn((e.X + 20) / 4, (e.Y + 20) / 4) == 'e';
    }
    EXPECT_GT(enCarril, 100);
}

}  // namespace
