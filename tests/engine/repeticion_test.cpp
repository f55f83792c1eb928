#include "engine/vueltas/repeticion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/coche/coche.h"
#include "tests/engine/coche_fixture.h"

namespace {

// The position slider as the form's control behaves: held to its range.
class MandosPrueba : public TMandosRepeticion {
public:
    explicit MandosPrueba(int maximo) : maximo_(maximo) {}
    int Posicion() const override { return posicion; }
    void FijarPosicion(int p) override { posicion = std::clamp(p, 0, maximo_); }
    int PosicionMinima() const override { return 0; }
    int PosicionMaxima() const override { return maximo_; }
    void TextoVelocidad(const std::string& t) override { etiqueta = t; }
    void DesplazarVista(int x, int y) override {
        vistaX = x;
        vistaY = y;
        ++rebobinados;
    }
    int posicion = 0;
    std::string etiqueta;
    int vistaX = -1, vistaY = -1, rebobinados = 0;

private:
    int maximo_;
};

TEST(AnotarJugador, CopiesTheCarAndRefreshesTheEntryOfItsNumber) {
    MundoCoche mundo;
    TCoche* a = mundo.Crear(3, true, false, "ANA");
    a->Escuderia = "Rojo";
    a->Numero = "17";
    a->Pais = "it";
    a->Siglas = "ANA";
    a->VelocidadTope = 9000;
    a->Neumaticos = "S";
    a->NumeroParrilla = 4;
    a->MejorVueltaPractica = 0.001;
    a->MejorVueltaClasificacion = 0.002;
    a->MejorVueltaCarrera = SinTiempo;

    TRepeticiones r;
    const TJugadorRepeticion& j = r.AnotarJugador(*a);
    EXPECT_EQ(j.IDCoche, 3);
    EXPECT_EQ(j.Nombre, "ANA");
    EXPECT_EQ(j.Escuderia, "Rojo");
    EXPECT_EQ(j.Numero, "17");
    EXPECT_EQ(j.Pais, "it");
    EXPECT_EQ(j.Siglas, "ANA");
    EXPECT_EQ(j.ImagenCoche, "coche.bmp");
    EXPECT_EQ(j.ImagenMecanicos, "mec.bmp");
    EXPECT_EQ(j.VelocidadTope, 9000);
    EXPECT_EQ(j.Local, "S");
    EXPECT_EQ(j.Neumaticos, "S");
    EXPECT_EQ(j.OrdenEntrada, 4);
    EXPECT_EQ(j.MejorPractica, 0.001);
    EXPECT_EQ(j.MejorClasificacion, 0.002);
    EXPECT_EQ(j.MejorCarrera, SinTiempo);

    // Saving enters every car again: the entry is refreshed, not doubled.
    a->MejorVueltaCarrera = 0.003;
    a->Nombre = "ANA2";
    r.AnotarJugador(*a);
    ASSERT_EQ(r.Jugadores.size(), 1u);
    EXPECT_EQ(r.Jugadores[0]->MejorCarrera, 0.003);
    EXPECT_EQ(r.Jugadores[0]->Nombre, "ANA2");

    // Another car with the same number overwrites it; a new number is added.
    TCoche* b = mundo.Crear(3, false, false, "BEA");
    r.AnotarJugador(*b);
    ASSERT_EQ(r.Jugadores.size(), 1u);
    EXPECT_EQ(r.Jugadores[0]->Nombre, "BEA");
    EXPECT_EQ(r.Jugadores[0]->Local, "N");
    TCoche* c = mundo.Crear(5, false, true, "CAL");
    r.AnotarJugador(*c);
    ASSERT_EQ(r.Jugadores.size(), 2u);
    EXPECT_EQ(r.BuscarJugador(5)->Nombre, "CAL");
    EXPECT_EQ(r.BuscarJugador(9), nullptr);
}

TEST(Rebobinar, StopsPutsEveryCarInItsBoxAndRestoresTheView) {
    MundoCoche mundo;
    TCoche* a = mundo.Crear(1);
    TCoche* b = mundo.Crear(2);
    for (TCoche* c : {a, b}) {
        c->X = 500;
        c->Y = 60;
        c->Velocidad = 4000;
        c->Visible = true;
    }
    TRepeticiones r;
    r.VelocidadReproduccion = 2;
    r.InicioCamaraX = -120;
    r.InicioCamaraY = -40;
    MandosPrueba mandos(10);
    mandos.posicion = 7;

    r.Rebobinar(mundo.sesion.ListaCoches, mandos);
    EXPECT_EQ(mandos.posicion, 0);
    EXPECT_EQ(r.VelocidadReproduccion, 0);
    EXPECT_EQ(mandos.etiqueta, "stop");
    EXPECT_EQ(mandos.vistaX, -120);
    EXPECT_EQ(mandos.vistaY, -40);
    // In their boxes: the fixture's boxes stand in a row at y 50.
    EXPECT_NE(a->X, b->X);
    for (TCoche* c : {a, b}) {
        EXPECT_NE(c->X, 500);
        EXPECT_EQ(c->Y, 50);
        EXPECT_EQ(c->Velocidad, 0);
        EXPECT_FALSE(c->Visible);
    }

    // Stopped: a tick plays nothing until the speed is set again.
    r.IntervaloLineas = 60;
    r.Lineas = {"R000a*", "R000b*", "R000c*"};
    EXPECT_EQ(r.AvanzarReproduccion(static_cast<int>(rtl::Round(15 * r.VelocidadReproduccion)),
                                    mundo.sesion.ListaCoches, mandos),
              "");
    EXPECT_EQ(r.Reloj, 0);
}

// A line for each interval: the header, what the cars sent, and their states.
TEST(GrabarRepeticion, LinesGatherTheMessagesOfSeveralCarsInOrder) {
    TRepeticiones r;
    struct Tick {
        int lag;
        std::vector<std::string> mensajes;
        int lineas;
    };
    const std::vector<Tick> ticks = {
        {30, {"\x05\x01m1"}, 0},
        {30, {"\x07\x02m2", "\x05\x03m3"}, 1},  // 60 ms: the first line
        {200, {"\x09\x01m4"}, 3},               // 200 ms: three lines, 20 ms left over
        {40, {}, 1},                            // 20 + 40
    };
    int numero = 0;
    for (const Tick& t : ticks) {
        for (const auto& m : t.mensajes) r.AnotarMensaje(m);
        const int n = r.LineasDebidas(t.lag, 60);
        EXPECT_EQ(n, t.lineas) << "tick " << numero;
        for (int i = 0; i < n; ++i) r.CerrarLinea("A" + std::to_string(numero) + "x\x01", "[coches]");
        ++numero;
    }
    const TLineasRepeticion esperadas = {
        "A1x\x01\x05\x01m1\x07\x02m2\x05\x03m3[coches]*",
        "A2x\x01\x09\x01m4[coches]*",
        "A2x\x01[coches]*",
        "A2x\x01[coches]*",
        "A3x\x01[coches]*",
    };
    EXPECT_EQ(r.Lineas, esperadas);
    EXPECT_EQ(r.Reloj, 0);
    EXPECT_TRUE(r.Mensajes.empty());
}

TEST(GrabarRepeticion, AnIntervalOfZeroWritesOneLinePerTickInsteadOfStalling) {
    for (int intervalo : {0, -5}) {
        TRepeticiones r;
        EXPECT_EQ(r.LineasDebidas(15, intervalo), 1);
        EXPECT_EQ(r.LineasDebidas(200, intervalo), 1);
        EXPECT_EQ(r.Reloj, 0);
    }
}

// Records a few lines, then plays them back forwards and backwards.
class ReproducirRepeticion : public ::testing::Test {
protected:
    void SetUp() override {
        coche = mundo.Crear(1);
        r.IntervaloLineas = 60;
        for (int i = 0; i < 5; ++i) {
            r.AnotarMensaje("m" + std::to_string(i));
            ASSERT_EQ(r.LineasDebidas(60, 60), 1);
            r.CerrarLinea("R000\x01", "");
        }
        r.VelocidadReproduccion = 1;
    }
    // Plays ticks of `lag` ms and lists the messages of the lines played.
    std::vector<std::string> Jugar(int ticks, int lag) {
        std::vector<std::string> jugadas;
        for (int i = 0; i < ticks; ++i) {
            const int escalado = static_cast<int>(rtl::Round(lag * r.VelocidadReproduccion));
            const std::string_view l = r.AvanzarReproduccion(escalado, mundo.sesion.ListaCoches, mandos);
            if (!l.empty()) jugadas.emplace_back(l.substr(5, l.size() - 6));
        }
        return jugadas;
    }
    MundoCoche mundo;
    TCoche* coche = nullptr;
    TRepeticiones r;
    MandosPrueba mandos{4};  // the slider's maximum is the last line
};

TEST_F(ReproducirRepeticion, ForwardsPlaysTheLinesInOrderAndRewindsOnTheLast) {
    mandos.posicion = 0;
    EXPECT_EQ(Jugar(4, 60), (std::vector<std::string>{"m1", "m2", "m3", "m0"}));
    // Reaching the last position rewinds: stopped, back at the first line.
    EXPECT_EQ(mandos.rebobinados, 1);
    EXPECT_EQ(r.VelocidadReproduccion, 0);
    EXPECT_EQ(mandos.posicion, 0);
    EXPECT_TRUE(Jugar(3, 60).empty());
    // Set going again, it plays from the start.
    r.VelocidadReproduccion = 1;
    EXPECT_EQ(Jugar(2, 60), (std::vector<std::string>{"m1", "m2"}));
}

TEST_F(ReproducirRepeticion, BackwardsPlaysTheLinesInReverseAndRewindsBelowTheFirst) {
    r.HaciaAtras = true;
    mandos.posicion = 3;
    EXPECT_EQ(Jugar(3, 60), (std::vector<std::string>{"m2", "m1", "m0"}));
    EXPECT_EQ(mandos.rebobinados, 1);
    EXPECT_EQ(r.VelocidadReproduccion, 0);
}

TEST_F(ReproducirRepeticion, OneLinePerTickWhateverTheSpeedAndNoneWhileHeld) {
    mandos.posicion = 0;
    // Four times the speed on 15 ms ticks: 60 ms of replay per tick, one line each.
    r.VelocidadReproduccion = 4;
    EXPECT_EQ(Jugar(2, 15), (std::vector<std::string>{"m1", "m2"}));
    // A long tick still plays one line; the rest is dropped, not carried.
    r.VelocidadReproduccion = 1;
    EXPECT_EQ(Jugar(1, 500), (std::vector<std::string>{"m3"}));
    EXPECT_EQ(r.Reloj, 0);
    // Half the speed: a line every second tick.
    mandos.posicion = 0;
    r.VelocidadReproduccion = 0.5;
    EXPECT_EQ(Jugar(4, 60), (std::vector<std::string>{"m1", "m2"}));
    r.Detenida = true;
    EXPECT_TRUE(Jugar(5, 60).empty());
    EXPECT_EQ(mandos.posicion, 2);
}

TEST_F(ReproducirRepeticion, ShortLinesAndPositionsOutsideTheListPlayNothing) {
    r.Lineas = {r.Lineas[0], "R00*", r.Lineas[2], r.Lineas[3], r.Lineas[4]};
    mandos.posicion = 0;
    EXPECT_EQ(Jugar(2, 60), (std::vector<std::string>{"m2"}));
    // A slider longer than the list (a replay cut short) plays nothing past its end.
    MandosPrueba largo(20);
    largo.posicion = 6;
    EXPECT_EQ(r.AvanzarReproduccion(60, mundo.sesion.ListaCoches, largo), "");
    EXPECT_EQ(largo.posicion, 7);
}

}  // namespace
