/*
 * Checks what a car hands out as it steps: marks queued for the painter, lap frames, network
 * messages, and the board and panels on screen. The tests set the car's fields, call Mover with a
 * time in milliseconds and read the session's queues or the messages held by the network object.
 * Mover adds to the mark queues without emptying them; Pintar does that, or Vaciar when a test
 * wants a fresh queue, so marks of several steps pile up in between. Several expected counts
 * follow from dividing a timer by the length of a step.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "tests/engine/coche_fixture.h"

namespace {

// A painter that notes what it was given.
struct Pintor : PintorMarcas {
    // Flags carry their type and labels their text, so a test can count single marks; the other
    // kinds leave a fixed word.
    std::vector<std::string> vistos;
    void Bandera(const TBandera& b) override { vistos.push_back("bandera" + std::to_string(b.Tipo)); }
    void LAG(const TLAG&) override { vistos.push_back("lag"); }
    void Rebufo(const TRebufo&) override { vistos.push_back("invalida"); }
    void DRSyKERS(const TDRSyKERS&) override { vistos.push_back("drs"); }
    void EstadoRuedas(const TEstadoRuedas&) override { vistos.push_back("ruedas"); }
    void EstadoEstrategia(const TEstadoEstrategia&) override { vistos.push_back("estrategia"); }
    void Marcador(const TMarcador& m) override { vistos.push_back("marcador " + m.Texto); }
};

// The ring with a stretch of pit lane on its top straight.
constexpr int kBoxesX = 800;
std::vector<std::string> AnilloConBoxes() {
    std::vector<std::string> f = FilasAnillo(300, 100, 30);
    // A map cell covers 4 units, so X 800 is column 200 and Y 100 is row 25, inside the block of
    // columns 190 to 219 and rows 10 to 39. X 400 is column 100 and stays on the track.
    for (size_t y = 10; y < 40; ++y)
        for (size_t x = kBoxesX / 4 - 10; x < kBoxesX / 4 + 20; ++x) f[y][x] = 'e';
    return f;
}

struct Salidas : ::testing::Test {
    MundoCoche m{AnilloConBoxes()};
    TCoche* coche = nullptr;
    // Refers into m, which therefore has to be declared first.
    MarcasCarrera& marcas = m.sesion.Marcas;

    void SetUp() override {
        m.sesion.TipoSesion = 2;
        m.sesion.FaseCarrera = 3;
        coche = m.Crear(1);
        coche->ColocarEnSalida(false);
        // Set after ColocarEnSalida, so that its placement does not replace this one.
        coche->X = 400;
        coche->Y = 100;
        coche->Velocidad = 0;
        coche->Gasolina = 50;
        coche->EstadoRedCoche = RedConduciendo;
    }
    std::vector<uint8_t> Banderas() const {
        std::vector<uint8_t> r;
        for (const TBandera& b : marcas.ListaBanderas) r.push_back(b.Tipo);
        return r;
    }
};

}  // namespace

TEST_F(Salidas, FlagMarksOfTheStepAndThePaintEmptiesThem) {
    // In trouble: the off-track phase of this step finds it stopped for over 5 s.
    coche->TiempoFueraDePista = 5000;
    coche->BanderaAzulOtro = true;
    coche->DriveThrough = 1;
    coche->DriveThroughCumplido = true;
    coche->Mover(30);
    // The flags of one step stand side by side, each 10 further left: with the car at 400 they are
    // at 390 and 380. There is no black flag as long as the drive-through counts as served.
    ASSERT_EQ(Banderas(), (std::vector<uint8_t>{BanderaAmarillaMarca, BanderaAzulMarca}));
    EXPECT_EQ(marcas.ListaBanderas[0].X, 390);
    EXPECT_EQ(marcas.ListaBanderas[1].X, 380);
    EXPECT_EQ(marcas.ListaBanderas[0].Y, marcas.ListaBanderas[1].Y);
    EXPECT_TRUE(m.sesion.AmarillaEnPista);
    coche->DriveThroughCumplido = false;
    coche->Mover(30);
    const std::vector<uint8_t> tipos = Banderas();
    EXPECT_EQ(std::count(tipos.begin(), tipos.end(), BanderaNegraMarca), 1);
    Pintor p;
    marcas.Pintar(p);
    // Nothing emptied the queue between the two steps, so a flag raised in both is there twice,
    // and the black one, raised in the second step alone, once.
    EXPECT_EQ(std::count(p.vistos.begin(), p.vistos.end(), "bandera1"), 1);
    EXPECT_EQ(std::count(p.vistos.begin(), p.vistos.end(), "bandera2"), 2);
    EXPECT_EQ(marcas.Total(), 0u);
    coche->Mover(30);
    EXPECT_EQ(marcas.ListaBanderas.size(), 3u);  // queued again in every step
}

TEST_F(Salidas, TheGreenMarkFollowsAYellowAheadForThreeSeconds) {
    TCoche* apuros = m.Crear(2);
    apuros->ColocarEnSalida(false);
    apuros->X = 400 + 250;
    apuros->Y = 100;
    apuros->EnApuros = true;
    coche->Mover(30);
    EXPECT_TRUE(coche->AmarillaDelante);
    apuros->EnApuros = false;
    marcas.Vaciar();
    coche->Mover(30);
    EXPECT_EQ(Banderas(), (std::vector<uint8_t>{BanderaVerdeMarca}));
    // The step that first finds the road clear already uses up its 30 ms. That is why pasos starts
    // at 1 and 3000 / 30 = 100 steps are expected in all.
    EXPECT_EQ(coche->TiempoTrasAmarilla, 3000 - 30);
    int pasos = 1;
    while (coche->TiempoTrasAmarilla > 0 && pasos < 200) {
        coche->Mover(30);
        ++pasos;
    }
    EXPECT_EQ(pasos, 100);
}

TEST_F(Salidas, ADedicatedServerQueuesOnlyFlagsAndLabels) {
    // A client with peers keeps a car's lag mark running.
    m.red.servidor = false;
    m.red.equipos = true;
    for (const bool servidor : {false, true}) {
        m.opciones.ServidorDedicado = servidor;
        marcas.Vaciar();
        // The sources are set again in each pass because a step runs timers down; the two passes
        // then differ in ServidorDedicado alone.
        coche->BanderaAzulOtro = true;
        coche->TiempoLAG = 100;
        coche->TiempoSenalInvalida = 100;
        coche->DRSAbierto = true;
        coche->TiempoEstadoRuedas = 100;
        coche->MostrarEstrategia = true;
        coche->TextoEtiqueta = "HOLA";
        coche->TiempoEtiqueta = 0;
        coche->Mover(30);
        EXPECT_EQ(marcas.ListaBanderas.size(), 1u);
        EXPECT_EQ(marcas.ListaMarcadores.size(), 1u);
        const size_t resto = servidor ? 0 : 1;
        EXPECT_EQ(marcas.ListaLAG.size(), resto) << servidor;
        EXPECT_EQ(marcas.ListaRebufos.size(), resto) << servidor;
        EXPECT_EQ(marcas.ListaDRSyKERS.size(), resto) << servidor;
        EXPECT_EQ(marcas.ListaEstadoRuedas.size(), resto) << servidor;
        EXPECT_EQ(marcas.ListaEstadoEstrategia.size(), resto) << servidor;
    }
}

TEST_F(Salidas, LapFramesEveryPeriodWithTheRestCarried) {
    coche->VueltaActual.Fotogramas.clear();
    coche->AcumuladorFotogramas = 0;
    coche->Mover(200);
    EXPECT_EQ(coche->VueltaActual.Fotogramas.size(), 2u);
    // Two frames out of 200 ms leave 20, which makes the period 90 ms; 20 + 70 reaches it exactly
    // and gives the third frame.
    EXPECT_EQ(coche->AcumuladorFotogramas, 20);
    EXPECT_EQ(coche->VueltaActual.Fotogramas[0].size(), LongitudFotograma);
    EXPECT_TRUE(m.sesion.fotogramasIA.empty());
    m.sesion.GrabandoIA = true;
    m.sesion.EstadoGrabacionIA = 2;
    coche->Mover(70);
    EXPECT_EQ(coche->VueltaActual.Fotogramas.size(), 3u);
    EXPECT_EQ(m.sesion.fotogramasIA.size(), 1u);
}

TEST_F(Salidas, TyreAndStrategyOverlays) {
    coche->TiempoEstadoRuedas = 100;
    coche->DesgasteRuedas = {600, 12.7, 0, 255};
    coche->TemperaturaMotor = 18275;
    coche->Mover(30);
    ASSERT_EQ(marcas.ListaEstadoRuedas.size(), 1u);
    // Refers into the queue, so it has to be read before the Vaciar further down.
    const TEstadoRuedas& r = marcas.ListaEstadoRuedas[0];
    // Wear is cut to whole numbers and capped: 12.7 becomes 12 and 600 becomes 255.
    EXPECT_EQ(r.Desgaste, (std::array<int16_t, 4>{255, 12, 0, 255}));
    EXPECT_EQ(r.NivelTemperatura, 21);
    EXPECT_EQ(coche->TiempoEstadoRuedas, 70);

    struct Caso {
        bool boxes;
        int plan, ruedas, estado;
    };
    coche->MostrarEstrategia = true;
    // The same plan reads differently by place: plan 3 with wheels 2 gives 7 in the pit lane but 3
    // on the track.
    for (const Caso& c : {Caso{true, 3, 2, 7}, Caso{true, 1, 1, 6}, Caso{true, 2, 2, 5}, Caso{false, 3, 2, 3}}) {
        marcas.Vaciar();
        // The pit-lane phase decides from the ground under the car.
        coche->X = c.boxes ? kBoxesX : 400;
        coche->Y = 100;
        coche->PlanParada = static_cast<int16_t>(c.plan);
        coche->RuedasParada = static_cast<int16_t>(c.ruedas);
        coche->Mover(30);
        ASSERT_EQ(marcas.ListaEstadoEstrategia.size(), 1u);
        EXPECT_EQ(marcas.ListaEstadoEstrategia[0].Estado, c.estado) << c.plan << " " << c.boxes;
    }
}

TEST_F(Salidas, NameTagsOfBotsAndRemoteCars) {
    m.sesion.Pantalla.NombresFijos = true;
    m.sesion.Pantalla.VerPing = true;
    m.red.activo = m.red.servidor = true;
    TCoche* remoto = m.Crear(5, false, false, "LEJANO");
    remoto->EstadoRedCoche = RedConduciendo;
    remoto->Visible = true;
    // Differs from the name, so the last check can tell which of the two was used.
    remoto->Siglas = "LEJ";
    m.sesion.Pantalla.MapaDisponible = true;
    m.sesion.Pantalla.EscalaMapa = 0.1;
    // A ping of 0 is shown as a question mark, not as a number.
    for (const auto& [ping, texto] : {std::pair{0, std::string("LEJANO/Ping=?")}, std::pair{87, std::string("LEJANO/Ping=87")}}) {
        m.red.ping = ping;
        marcas.Vaciar();
        remoto->Mover(30);
        ASSERT_EQ(marcas.ListaMarcadores.size(), 2u);
        EXPECT_EQ(marcas.ListaMarcadores[0].Texto, texto);
        EXPECT_EQ(marcas.ListaMarcadores[0].Tamanyo, 8);
        EXPECT_EQ(marcas.ListaMarcadores[1].Tamanyo, 6);
        // The tag is shown once and set again in the next step.
        EXPECT_TRUE(remoto->TextoEtiqueta.empty());
    }
    // The minimap label of a car whose label is its name shows its initials.
    m.sesion.Pantalla.VerPing = false;
    marcas.Vaciar();
    remoto->Mover(30);
    ASSERT_EQ(marcas.ListaMarcadores.size(), 2u);
    EXPECT_EQ(marcas.ListaMarcadores[1].Texto, "LEJ");
}

TEST_F(Salidas, TheStateGoesToTheNetworkAndTheHostRelays) {
    coche->Mover(30);
    ASSERT_FALSE(m.red.acumuladas.empty());
    EXPECT_EQ(DecodificarByte(m.red.acumuladas.back().texto[0]), 6);
    EXPECT_TRUE(m.red.acumuladas.back().descartable);
    EXPECT_FALSE(m.red.acumuladas.back().todos);
    coche->EstadoRedCoche = RedEsperando;
    coche->Mover(30);
    EXPECT_EQ(m.red.acumuladas.back().texto, (std::string{CodificarByte(16), CodificarByte(1)}));

    for (const bool servidor : {true, false}) {
        m.red.servidor = servidor;
        // Cleared so that the count holds just what this remote car's step sent: one message
        // relayed by the host, none by a client.
        m.red.acumuladas.clear();
        TCoche* remoto = m.Crear(9, false);
        remoto->EstadoRedCoche = RedConduciendo;
        remoto->VelocidadTope = 9000;
        remoto->Mover(30);
        EXPECT_EQ(m.red.acumuladas.size(), servidor ? 1u : 0u) << servidor;
    }
}

TEST_F(Salidas, TheCameraCarsBoardNeverCutsAnotherBoardShort) {
    coche->Seguido = true;
    coche->InicioDeVuelta = false;
    coche->VueltaSalida = false;
    PantallaCarrera& p = m.sesion.Pantalla;
    coche->Mover(30);
    EXPECT_EQ(m.sesion.centrados, 1);
    EXPECT_EQ(p.PanelTV.Tipo, 4);
    EXPECT_EQ(p.PanelTV.Tiempo, 50);
    ASSERT_EQ(p.PanelTV.Lineas.size(), 4u);
    EXPECT_EQ(p.PanelTV.Lineas[2], "N");
    // With a board of another type on show, the car's own type 4 board must leave both the type
    // and the lines as they are.
    p.PanelTV.Tipo = 5;
    p.PanelTV.Lineas = {"split"};
    coche->Mover(30);
    EXPECT_EQ(p.PanelTV.Tipo, 5);
    EXPECT_EQ(p.PanelTV.Lineas, (std::vector<std::string>{"split"}));
    // On the out lap no board is written.
    p.PanelTV.Tipo = 0;
    // The panel holds type 0 now, so another board cannot be the reason that nothing is written;
    // only the out lap can.
    coche->VueltaSalida = true;
    coche->Mover(30);
    EXPECT_EQ(p.PanelTV.Tipo, 0);
}

TEST_F(Salidas, PanelsUnderTheCarAreHidden) {
    PantallaCarrera& p = m.sesion.Pantalla;
    // 420 - 36 = 384 and 420 + 105 = 525 are the nearest positions clear of the panel. Map and
    // weather panels are placed far off so that they play no part.
    p.Diseno.VueltasX = 420;
    p.Diseno.VueltasY = 120;
    p.Diseno.MapaX = p.Diseno.MapaY = 5000;
    p.Diseno.MeteoX = 5000;
    p.Diseno.MeteoY = -5000;
    struct Caso {
        double x;
        bool visible;
    };
    // The lap panel's area runs from VueltasX - 36 to VueltasX + 105, both excluded.
    for (const Caso& c : {Caso{384, true}, Caso{385, false}, Caso{524, false}, Caso{525, true}}) {
        // Shown again for each case, since a panel hidden by the previous one would otherwise
        // spoil the result.
        p.MostrarPaneles();
        coche->X = c.x;
        coche->Y = 100;
        coche->Velocidad = 0;
        coche->Mover(30);
        EXPECT_EQ(p.MostrarPanelVueltas, c.visible) << c.x;
        EXPECT_TRUE(p.MostrarPanelMapa);
    }
}

TEST_F(Salidas, ALabelStaysTwoSecondsWithTheDefaultSettings) {
    coche->TextoEtiqueta = "HOLA";
    coche->TiempoEtiqueta = 0;
    coche->Mover(1000);
    EXPECT_EQ(coche->TextoEtiqueta, "HOLA");
    // This step brings the total to exactly 2000 ms, and the label goes at that moment, not one
    // step later.
    coche->Mover(1000);
    EXPECT_EQ(coche->TextoEtiqueta, "");
}
