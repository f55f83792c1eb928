// The generated race pictures and the sample circuit's furniture: every
// picture keys out its background and fills its cells, and the furniture
// loads from the generated folder, animates, and goes with the next circuit.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/sprites/mobiliario.h"
#include "engine/sprites/mobiliario_carga.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/circuito_muestra.h"
#include "tools/generar_circuito.h"
#include "tools/graficos_comisarios.h"
#include "tools/graficos_efectos.h"
#include "tools/muebles_muestra.h"

using namespace generador;

namespace {

// Checks the generated pictures as cell grids, then runs a generated circuit through a sprite
// engine from loading to replacement. The second test writes the circuit and its graphics to a
// temporary folder, loads the marshal pictures, and builds a circuit whose services put its
// furniture into the engine. Moving the engine then drives the animation and the marshal's
// reaction to the camera car. Loading a second circuit must retire the first one's sprites while
// the first circuit object still exists. The sample circuit is built on first use and kept for the
// rest of the run.
const CircuitoMuestra& Muestra() {
    static const CircuitoMuestra muestra;
    return muestra;
}

// Joins the lists in a fixed order, effects, marshals and then furniture, which the grid test
// relies on when it picks a picture by index.
std::vector<GraficoGenerado> Todos() {
    std::vector<GraficoGenerado> g = GraficosEfectos();
    for (auto&& lista : {GraficosComisarios, GraficosMuebles})
        for (GraficoGenerado& x : lista()) g.push_back(std::move(x));
    return g;
}

TEST(GraficosGenerados, EachKeysOutItsBackgroundAndDrawsEveryCell) {
    // Cells across x down, as the picture loaders cut them.
    const std::map<std::string, std::pair<int, int>> celdas = {
        {"Gota.bmp", {1, 1}},          {"HumoAsfalto.bmp", {1, 1}},     {"HumoMotor.bmp", {1, 1}},
        {"HumoNoAsfalto.bmp", {1, 1}}, {"Chispas.bmp", {1, 1}},         {"Estela.bmp", {1, 1}},
        {"Nieve.bmp", {1, 4}},         {"Agua.bmp", {1, 4}},            {"Barro.bmp", {1, 4}},
        {"Lluvia.bmp", {1, 18}},       {"ComisarioAzul.bmp", {8, 8}},   {"ComisarioCuadros.bmp", {8, 8}},
        {"PantallaRoja.bmp", {8, 2}},  {"PantallaCuadros.bmp", {8, 6}}, {"Bandera.bmp", {4, 1}},
        {"Publico.bmp", {2, 2}},       {"Portico.bmp", {1, 1}},         {"SemaforoAux.bmp", {6, 1}},
    };
    const std::vector<GraficoGenerado> graficos = Todos();
    // Ten effects, twelve marshal pictures and four pieces of furniture. A picture added to a
    // generator must be counted here too.
    EXPECT_EQ(graficos.size(), 10u + 12u + 4u);
    for (const GraficoGenerado& g : graficos) {
        SCOPED_TRACE(g.Fichero);
        const plat::Surface& s = g.Imagen;
        // A cell size of zero would divide by zero in the remainders below and keep the cell loops
        // from advancing.
        ASSERT_GT(g.AnchoCelda, 0);
        ASSERT_GT(g.AltoCelda, 0);
        EXPECT_EQ(s.Width() % g.AnchoCelda, 0);
        EXPECT_EQ(s.Height() % g.AltoCelda, 0);
        // Pictures without an entry in the table skip only this exact count; their size must still
        // be a whole number of cells and each cell must still be drawn.
        if (auto it = celdas.find(g.Fichero); it != celdas.end()) {
            EXPECT_EQ(s.Width() / g.AnchoCelda, it->second.first);
            EXPECT_EQ(s.Height() / g.AltoCelda, it->second.second);
        }
        // The loaders take the transparent colour from this pixel.
        EXPECT_EQ(s.ColorAt(0, g.AltoCelda - 1), ColorTransparente);
        for (int cy = 0; cy < s.Height(); cy += g.AltoCelda)
            for (int cx = 0; cx < s.Width(); cx += g.AnchoCelda) {
                // Counts the pixels that are not the key colour, since a cell with none would show
                // up as a blank frame.
                int dibujados = 0;
                for (int y = cy; y < cy + g.AltoCelda; ++y)
                    for (int x = cx; x < cx + g.AnchoCelda; ++x) dibujados += s.ColorAt(x, y) != ColorTransparente;
                EXPECT_GT(dibujados, 0) << "cell at " << cx << "," << cy;
            }
    }
    // Marshal flags wave: the rows of a facing differ.
    const GraficoGenerado& azul = graficos[10 + 2];
    ASSERT_EQ(azul.Fichero, "ComisarioAzul.bmp");
    // Compares the top-left cell with the one directly beneath it, and stops at the first pixel
    // that differs.
    bool cambia = false;
    for (int y = 0; y < azul.AltoCelda && !cambia; ++y)
        for (int x = 0; x < azul.AnchoCelda && !cambia; ++x)
            cambia = azul.Imagen.ColorAt(x, y) != azul.Imagen.ColorAt(x, y + azul.AltoCelda);
    EXPECT_TRUE(cambia);
}

// The main image list's marshal entries as the race graphics loader cuts them.
void CargarComisarios(const plat::BaseFolder& base, plat::ImageList& lista) {
    for (const GraficoGenerado& g : GraficosComisarios()) {
        // Drops the four characters of ".bmp", so "ComisarioAzul.bmp" is listed as
        // "ComisarioAzul".
        const std::string nombre = g.Fichero.substr(0, g.Fichero.size() - 4);
        plat::ImageItem& item = lista.Add(nombre);
        ASSERT_TRUE(item.LoadFromFile(base.PathFor("Graficos/" + g.Fichero).string())) << g.Fichero;
        // All these sheets are eight cells across and only the number of rows varies: 8 for the
        // marshals, 6 for PantallaCuadros and 2 for the rest. The cell size is then worked out
        // from the loaded picture.
        const int filas = nombre.starts_with("Comisario") ? 8 : nombre == "PantallaCuadros" ? 6 : 2;
        item.PatternWidth = item.Picture().Width() / 8;
        item.PatternHeight = item.Picture().Height() / filas;
    }
}

TEST(MueblesMuestra, LoadAnimateAndLeaveWithTheNextCircuit) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    OpcionesCircuito opciones;
    opciones.Pintar = false;
    std::string error;
    ASSERT_TRUE(GenerarCircuito(base, Muestra(), opciones, error)) << error;
    // The marshal pictures must be on disk before CargarComisarios reads them back from this
    // folder.
    ASSERT_TRUE(EscribirGraficos(base, "Graficos", GraficosComisarios(), error)) << error;
    ASSERT_TRUE(EscribirGraficos(base, "Graficos", GraficosEfectos(), error)) << error;

    // What Info.ini carries.
    plat::IniFile info(base, "Circuitos/" + opciones.Carpeta + "/Info.ini");
    EXPECT_TRUE(info.SectionExists("Comisario00"));
    EXPECT_TRUE(info.SectionExists("Comisario01"));
    // The sections are numbered from 00, so the absence of 02 shows that the circuit carries just
    // two marshals.
    EXPECT_FALSE(info.SectionExists("Comisario02"));
    EXPECT_EQ(info.ReadString("Semaforo1", "Fichero", ""), "SemaforoAux.bmp");
    EXPECT_EQ(info.ReadInteger("Objeto001", "Posiciones", 0), 4);

    OpcionesSprites ops;
    plat::ImageList principal, circuito;
    CargarComisarios(base, principal);
    // A fixed seed keeps the run repeatable.
    rtl::Generator azar(5);
    EstadoCamara lejos;
    CamaraFija camara;
    // Holds plain pointers to the locals around it, so they are declared before the engine whose
    // sprites work with them and outlive it.
    EntornoSprites entorno;
    entorno.Opciones = &ops;
    entorno.Imagenes = &principal;
    entorno.Camara = &camara;
    entorno.Azar = &azar;
    plat::SpriteEngine motor;
    TServiciosMuebles servicios(TDestinoMuebles{&motor, &circuito, &entorno});
    TEntornoCircuito ec;
    ec.Base = base;
    ec.Servicios = &servicios;
    // Building the circuit is what fills the engine, through the services in ec. It is held by
    // pointer so that the test can destroy it later, after its successor has loaded.
    auto c = std::make_unique<TCircuito>(opciones.Carpeta, ec);

    ASSERT_EQ(c->ListaComisarios.size(), 2u);
    // Two marshal entries give six sprites, so entries and sprites are not one to one here, unlike
    // the circuit objects checked below.
    EXPECT_EQ(motor.SpritesOf<TSpriteComisario>().size(), 6u);
    EXPECT_EQ(motor.SpritesOf<TSpriteSemaforoAux>().size(), 1u);
    const std::vector<TSpriteObjetoCircuito*> objetos = motor.SpritesOf<TSpriteObjetoCircuito>();
    ASSERT_EQ(objetos.size(), c->ListaObjetos.size());
    // Guards the fixed indices 0 to 3 and the call to back() that follow.
    ASSERT_GE(objetos.size(), 4u);
    // The flags share one picture; the crowd another.
    EXPECT_EQ(objetos[0]->Image, objetos[1]->Image);
    EXPECT_EQ(objetos[2]->Image, objetos[3]->Image);
    EXPECT_EQ(objetos[2]->AnimCount, 4);
    // The gantry turns see-through over the camera car.
    const TSpriteObjetoCircuito* portico = objetos.back();
    EXPECT_EQ(portico->Objeto.TipoAlpha, 1);
    EXPECT_TRUE(portico->Mezclado);

    // The flag waves one frame every 120 ms.
    TSpriteObjetoCircuito* bandera = objetos[0];
    // The expected frames are counted from wherever the animation starts, so the test does not
    // depend on a start at frame 0.
    const int inicio = static_cast<int>(bandera->AnimPos);
    std::vector<int> fotogramas;
    for (int t = 0; t < 8; ++t) {
        motor.Move(60);
        fotogramas.push_back(static_cast<int>(bandera->AnimPos));
    }
    auto f = [&](int k) { return (inicio + k) % 4; };
    // Steps of 60 ms change the frame on every second move, and a full 120 ms already counts as
    // the next frame. From frame 3 the list would be 3, 0, 0, 1, 1, 2, 2, 3, back at the start
    // after 480 ms.
    EXPECT_EQ(fotogramas, (std::vector<int>{f(0), f(1), f(1), f(2), f(2), f(3), f(3), f(4)}));

    // The finish-line marshal shows the chequered flag to a car on its last lap.
    SesionSprites sesion{4, 3};
    entorno.Sesion = &sesion;
    // The first marshal sprite made is taken as the one at the finish line, and the camera car is
    // put 100 units to its side. All this state has to be set before the move, which is when the
    // marshal picks its flag.
    TSpriteComisario* meta = motor.SpritesOf<TSpriteComisario>()[0];
    camara.Hay = true;
    camara.Estado.EsCoche = true;
    camara.Estado.Vueltas = 3;
    camara.Estado.X = meta->X + 100;
    camara.Estado.Y = meta->Y;
    motor.Move(15);
    EXPECT_TRUE(meta->Visible);
    EXPECT_EQ(meta->Comisario.Bandera, 'F');

    // Another circuit: the furniture is dead at once and freed by the engine alone.
    dir.write("Circuitos/Otra/Info.ini", "[Circuito]\r\nNombre=Otra\r\n");
    // The second circuit has a name and a small picture but no furniture sections, so any sprite
    // still counted afterwards would belong to the first.
    ASSERT_TRUE(plat::SaveBmp(plat::Surface(16, 12), base.PathFor("Circuitos/Otra/Circuito.jpg").string()));
    auto otra = std::make_unique<TCircuito>("Otra", ec);
    // Clears out the sprites marked dead by the load above. The sprite pointers taken earlier,
    // such as bandera and meta, must not be used from here on.
    motor.Dead();
    EXPECT_EQ(motor.AllCount(), 0);
    EXPECT_EQ(circuito.Count(), 0);
    // The old circuit goes after its sprites have already been freed, so its destructor must not
    // touch them; the last move then runs the emptied engine once more.
    c.reset();
    motor.Move(15);
}

}  // namespace
