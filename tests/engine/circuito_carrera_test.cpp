/*
 * Checks the view of a circuit that the race engine uses, first by direct queries and then with
 * cars driving on it. The fixture fills a TCircuito by hand, and CircuitoCarrera reads ground
 * codes, start places and surface values through it, so later edits show. The last two tests hand
 * that view to a car world, where placing a car takes its position from the grid and, for the bot,
 * its line and set-up from the AI lap.
 */
#include <gtest/gtest.h>

#include "engine/circuito/circuito_carrera.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "tests/engine/coche_fixture.h"

namespace {

std::string Fotograma(double x, double y) {
    TEstadoFotograma e;
    e.X = x;
    e.Y = y;
    return CodificarFotograma(e, TEscalasFotograma{});
}

// A loaded circuit of 800 x 400 pixels: grass, with a strip of asphalt
// between y 100 and 199 and a wall along the right edge.
struct CircuitoCargado : ::testing::Test {
    // Declared before the view that refers to it, so it is built first and destroyed last.
    TCircuito tc;
    CircuitoCarrera circuito{tc};
    void SetUp() override {
        tc.Directorio = "pista";
        tc.Ancho = 800;
        tc.Alto = 400;
        tc.Suelo.assign(CeldasRejilla, 'g');
        // Cells are 4 pixels wide, so rows 25 to 49 are pixels 100 to 199. The wall is written
        // afterwards and replaces the strip's last column, pixels 796 to 799.
        for (int x = 0; x < 200; ++x)
            for (int y = 25; y < 50; ++y) tc.Suelo[Celda(x, y)] = 'a';
        for (int y = 0; y < 100; ++y) tc.Suelo[Celda(199, y)] = 'i';
        // Start places count from 1: slot 1 is at x 44 and slot 3 at 52.
        for (int n = 1; n <= 99; ++n) {
            tc.CocheX[n] = static_cast<int16_t>(40 + 4 * n);
            tc.CocheY[n] = 130;
            tc.CochePosicion[n] = 15;
        }
        tc.BoxX[8] = 700;
        tc.BoxY[8] = 300;
        tc.BoxPosicion[8] = 45;
        tc.Velocidad.fill(64);
        tc.Derrape.fill(2);
        tc.Velocidad[0] = 80;
    }
};

}  // namespace

TEST_F(CircuitoCargado, GroundCodesByPixel) {
    EXPECT_EQ(circuito.Ancho(), 800);
    EXPECT_EQ(circuito.Alto(), 400);
    EXPECT_EQ(circuito.Codigo(10, 100), 'a');
    EXPECT_EQ(circuito.Codigo(10, 99), 'g');
    EXPECT_EQ(circuito.Codigo(799, 50), 'i');
    // Integer division would turn -1 / 4 into column 0, so a negative pixel has to be refused
    // before it is divided. Column 2049 is the first past the grid.
    EXPECT_EQ(circuito.Codigo(-1, 150), 0);  // outside the grid
    EXPECT_EQ(circuito.Codigo(2049 * 4, 150), 0);
    TCircuito vacio;
    EXPECT_EQ(CircuitoCarrera(vacio).Codigo(10, 10), 0);  // an empty circuit has no cells
}

TEST_F(CircuitoCargado, StartPlacesAndSurfaceValues) {
    const PuntoSalida p = circuito.Parrilla(3);
    EXPECT_EQ(p.X, 52);
    EXPECT_EQ(p.Y, 130);
    EXPECT_EQ(circuito.Box(8).Rumbo, 45);
    EXPECT_EQ(circuito.Box(9).X, 700);  // held to the eight boxes
    EXPECT_EQ(circuito.Fisica().Velocidad[0], 80);
    tc.Velocidad[0] = 32;  // an edited value shows at the next placement
    EXPECT_EQ(circuito.Fisica().Velocidad[0], 32);
    EXPECT_EQ(circuito.Identificador(), "pista");
}

TEST_F(CircuitoCargado, TheAiLapGivesTheBotItsLineAndSetUp) {
    tc.DatosIA.Circuito = "pista";
    // Four fields of three digits: 060 is the ratio as it stands, and 040 is a percentage that
    // becomes steering 39.
    tc.DatosIA.SetUp = "060040050030";
    tc.DatosIA.Trazada = {Fotograma(400, 150), Fotograma(60, 140), Fotograma(90, 150)};
    const LineaIA& l = circuito.TrazadaIA(false);
    ASSERT_EQ(l.Puntos.size(), 3u);
    EXPECT_EQ(l.LongitudPrimerFotograma, 24u);
    EXPECT_DOUBLE_EQ(l.Puntos[1].X, 60);
    EXPECT_TRUE(circuito.TrazadaIA(true).Puntos.empty());

    MundoCoche m;
    m.entorno.Circuito = &circuito;
    m.sesion.TipoSesion = 2;
    TCoche* bot = m.Crear(1, true, true);
    bot->ColocarEnSalida(false);
    EXPECT_EQ(bot->EstadoRedCoche, RedEsperando);
    EXPECT_EQ(bot->X, 44);
    EXPECT_EQ(bot->SetUpRelacion, 60);
    // Point 1 at (60, 140) is the nearest of the three to the slot at (44, 130), so the bot does
    // not begin at point 0, far down the strip.
    EXPECT_EQ(bot->IndiceTrazada, 1);
    EXPECT_TRUE(bot->TieneKers);  // frames of 24 characters carry KERS
    // Asphalt group 1 at 80: k = 1.125; ratio 60, steering 64 - 25 = 39:
    // 5625 + 50.625 x 60 / 2 + 50.625 x 39 / 2 = 8130.9.
    EXPECT_EQ(bot->BloqueNormal.VelocidadesTope[0], 8131);
}

TEST_F(CircuitoCargado, ACarOnItsGridSlotDrivesDownTheStrip) {
    MundoCoche m;
    m.entorno.Circuito = &circuito;
    m.sesion.TipoSesion = 2;
    m.sesion.FaseCarrera = 3;
    TCoche* c = m.Crear(1);
    c->ColocarEnSalida(false);
    // Set after the placement, which leaves the bot of the test above in RedEsperando.
    c->EstadoRedCoche = RedConduciendo;
    c->Acelerador = 128;
    for (int i = 0; i < 40; ++i) m.motor.Move(30);
    // Loose bounds: the car must have left its slot at x 44, gained speed and kept its centre on
    // the asphalt.
    EXPECT_GT(c->X, 100);
    EXPECT_EQ(circuito.Codigo(static_cast<int>(c->CentroX), static_cast<int>(c->CentroY)), 'a');
    EXPECT_GT(c->Velocidad, 1500);
}
