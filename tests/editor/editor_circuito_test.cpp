/*
 * Drives the circuit editor without a window, through two callbacks that the fixture supplies: one
 * returns a cursor the test sets, the other answers the yes/no questions and counts them. A test
 * places the cursor and calls the mouse-move handler, then looks at the grid, the background
 * picture, the scroll position or the saved flag. A stroke lasts while the button stays pressed,
 * so a move with it released is what separates two strokes, and undo goes back to the grid as it
 * was before the latest one.
 */
#include "editor/editor_circuito.h"

#include <gtest/gtest.h>

#include "tests/editor/editor_fixture.h"

namespace {

struct EditorPrueba : ::testing::Test {
    TEditorCircuito editor{1024, 768};
    TCursorEditor cursor;
    int preguntas = 0;
    bool respuesta = true;

    void SetUp() override {
        editor.LeerCursor = [this] { return cursor; };
        editor.Preguntar = [this](const char*) {
            ++preguntas;
            return respuesta;
        };
        // The picture is larger than the 1024 x 768 view, which leaves 976 pixels to scroll across
        // and 732 down.
        editor.PonerCircuito(CircuitoDePrueba(2000, 1500), plat::Surface(2000, 1500, 16));
        editor.Pagina = PaginaPista;
        editor.SeleccionarSuelo(PosicionTipoSuelo('g'));
    }
    void Mover(int x, int y, bool boton, bool ctrl = false) {
        cursor = {x, y, boton, ctrl};
        editor.FormMouseMove();
    }
    int Celdas(uint8_t codigo) {
        int n = 0;
        for (uint8_t b : editor.Circuito()->Suelo) n += b == codigo;
        return n;
    }
};

TEST_F(EditorPrueba, UnTrazoPintaYMarcaSinGuardar) {
    Mover(200, 200, false);
    EXPECT_TRUE(editor.CircuitoGrabado);
    Mover(200, 200, true);
    Mover(240, 200, true);
    EXPECT_FALSE(editor.CircuitoGrabado);
    EXPECT_GT(Celdas('g'), 0);
    EXPECT_EQ(editor.LecturaX(), 240);
}

TEST_F(EditorPrueba, CtrlSinBotonPinta) {
    // The starting brush of 4 covers exactly one cell.
    Mover(300, 300, false, true);
    EXPECT_EQ(Celdas('g'), 1);
}

TEST_F(EditorPrueba, LasPaginasSinEdicionNoCambianNada) {
    for (PaginaEditor p : {PaginaDisco, PaginaDatos, PaginaIA}) {
        editor.Pagina = p;
        Mover(300, 300, true);
        EXPECT_FALSE(editor.PunteroVisible());
    }
    EXPECT_EQ(Celdas('g'), 0);
    EXPECT_TRUE(editor.CircuitoGrabado);
}

TEST_F(EditorPrueba, SinCircuitoSoloLaLectura) {
    TEditorCircuito vacio;
    TCursorEditor c{50, 60, true, false};
    vacio.LeerCursor = [&] { return c; };
    vacio.Pagina = PaginaPista;
    vacio.FormMouseMove();
    EXPECT_EQ(vacio.LecturaY(), 60);
    EXPECT_TRUE(vacio.CircuitoGrabado);
}

TEST_F(EditorPrueba, DeshacerRestauraElTrazoYMarcaSinGuardar) {
    Mover(100, 100, true);  // first stroke
    // Releasing the button ends the first stroke, so the next press takes a new copy and undo must
    // keep the first stroke's cells.
    Mover(500, 500, false);
    const auto antes = editor.Circuito()->Suelo;
    Mover(600, 600, true);
    Mover(620, 600, true);
    ASSERT_NE(editor.Circuito()->Suelo, antes);
    // Set by hand so that the later checks see only what undo does: a refused question leaves the
    // flag alone, an accepted one clears it.
    editor.CircuitoGrabado = true;
    respuesta = false;
    EXPECT_FALSE(editor.Deshacer());
    EXPECT_TRUE(editor.CircuitoGrabado);
    respuesta = true;
    EXPECT_TRUE(editor.Deshacer());
    EXPECT_EQ(editor.Circuito()->Suelo, antes);
    EXPECT_FALSE(editor.CircuitoGrabado);
}

TEST_F(EditorPrueba, UnMovimientoDuranteLaCopiaNoEmpiezaOtraCopia) {
    // The stroke's flag is cleared before the copy is taken, so the next
    // pressed move paints on and never copies a half-painted grid.
    Mover(100, 100, false);
    Mover(100, 100, true);
    EXPECT_FALSE(editor.InicioTrazo);
    Mover(140, 100, true);
    // If the second pressed move had taken its own copy, the cells of the first would survive this
    // undo.
    editor.Deshacer();
    EXPECT_EQ(Celdas('g'), 0);
}

TEST_F(EditorPrueba, PincelEntre4Y92) {
    // Steps are 4 pixels: 4 + 22 * 4 = 92, the upper limit.
    for (int i = 0; i < 22; ++i) editor.CambiarPincel(+1);
    EXPECT_EQ(editor.TamanyoPincel(), 92);
    editor.CambiarPincel(+1);
    EXPECT_EQ(editor.TamanyoPincel(), 92);
    for (int i = 0; i < 30; ++i) editor.CambiarPincel(-1);
    EXPECT_EQ(editor.TamanyoPincel(), 4);
}

TEST_F(EditorPrueba, LosTiposDeLineaPintan6x6) {
    // At brush 92 an ordinary type paints 92 / 4 = 23 cells a side, while the line type stays at 6
    // x 6 = 36.
    for (int i = 0; i < 22; ++i) editor.CambiarPincel(+1);
    editor.SeleccionarSuelo(PosicionTipoSuelo('m'));
    Mover(400, 400, true);
    EXPECT_EQ(Celdas('m'), 36);
    editor.SeleccionarSuelo(PosicionTipoSuelo('4'));
    Mover(800, 400, true);
    EXPECT_EQ(Celdas('4'), 23 * 23);
}

TEST_F(EditorPrueba, ScrollDeBordeDentroDeLaImagen) {
    // More moves than needed, to prove that scrolling stops at the picture's edge: 1024 - 2000 =
    // -976 and 768 - 1500 = -732.
    for (int i = 0; i < 200; ++i) Mover(1023, 767, false);
    EXPECT_EQ(editor.Left(), 1024 - 2000);
    EXPECT_EQ(editor.Top(), 768 - 1500);
    for (int i = 0; i < 200; ++i) Mover(0, 0, false);
    EXPECT_EQ(editor.Left(), 0);
    EXPECT_EQ(editor.Top(), 0);
    // No scrolling while pressed.
    Mover(1023, 767, true);
    EXPECT_EQ(editor.Left(), 0);
}

TEST_F(EditorPrueba, CambiosDeLaVentanaDeHerramientasPidenConfirmarAlSalir) {
    EXPECT_TRUE(editor.PuedeCerrar());
    EXPECT_EQ(preguntas, 0);
    editor.SeleccionarSuelo(PosicionTipoSuelo('z'));
    editor.MoverBarra(BarraFisica::Velocidad, 20);
    EXPECT_FALSE(editor.CircuitoGrabado);
    respuesta = false;
    EXPECT_FALSE(editor.PuedeCerrar());
    EXPECT_EQ(preguntas, 1);

    // Marked as saved again so that the colour change alone has to clear the flag.
    editor.CircuitoGrabado = true;
    editor.ElegirColor(plat::MakeColor(1, 2, 3));
    EXPECT_FALSE(editor.CircuitoGrabado);
}

TEST_F(EditorPrueba, ElColorRepintaSoloSusCeldas) {
    editor.SeleccionarSuelo(PosicionTipoSuelo('t'));
    Mover(10, 10, true);  // cells of 't' around (0..3)
    Mover(500, 500, false);
    editor.SeleccionarSuelo(PosicionTipoSuelo('g'));
    Mover(200, 10, true);
    Mover(500, 500, false);
    plat::Surface& f = editor.Fondo();
    const uint32_t hierba = f.Pixel(200, 10);
    editor.SeleccionarSuelo(PosicionTipoSuelo('t'));
    editor.ElegirColor(plat::MakeColor(255, 0, 0));
    EXPECT_EQ(f.Pixel(10, 10), f.Map(plat::MakeColor(255, 0, 0)));
    EXPECT_EQ(f.Pixel(200, 10), hierba);

    // With the overlay hidden nothing is drawn.
    editor.MostrarSuelo(false);
    EXPECT_EQ(f.Pixel(10, 10), f.Map(plat::clBlack));
    // A colour chosen while the overlay is hidden is still kept: the cell stays black now and
    // turns blue once the overlay returns.
    editor.ElegirColor(plat::MakeColor(0, 0, 255));
    EXPECT_EQ(f.Pixel(10, 10), f.Map(plat::clBlack));
    editor.MostrarSuelo(true);
    EXPECT_EQ(f.Pixel(10, 10), f.Map(plat::MakeColor(0, 0, 255)));
}

}  // namespace
