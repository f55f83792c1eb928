/*
 * Exercises floor editing on a grid of 4-pixel cells: a brush becomes an area, the area is written
 * into the grid, and the grid is drawn on a surface. AreaPincel maps cursor, scroll offset and
 * brush size to cells; PintarArea clips that area, writes the code and, given a surface, colours
 * the same cells. PintarSuelo redraws from the grid and leaves it unchanged. TUndoSuelo has to
 * save before the painting, since its swap exchanges the saved grid with the current one.
 */
#include "editor/pintura_suelo.h"

#include <gtest/gtest.h>

#include <optional>

#include "editor/editor_circuito.h"
#include "tests/editor/editor_fixture.h"

namespace {

struct CasoPincel {
    const char* nombre;
    int cursorX, cursorY, left, top, pincel;
    int x0, y0, columnas, filas;  // the cells painted inside the grid
};

// Counts and bounds the cells holding 'g'.
struct Pintadas {
    // The minimums start above every grid coordinate and the maximums below, so the first hit sets
    // all four. With no hit only n may be read.
    int x0 = 99999, y0 = 99999, x1 = -1, y1 = -1, n = 0;
};
Pintadas Contar(const TCircuito& c) {
    Pintadas p;
    for (int x = 0; x < ColumnasRejilla; ++x)
        for (int y = 0; y < FilasRejilla; ++y)
            if (c.Suelo[Celda(x, y)] == 'g') {
                p.x0 = std::min(p.x0, x), p.y0 = std::min(p.y0, y);
                p.x1 = std::max(p.x1, x), p.y1 = std::max(p.y1, y);
                ++p.n;
            }
    return p;
}

TEST(PintarPincel, CeldasPintadasPorCursorOffsetYPincel) {
    // The brush corner is cursor - offset - brush / 2, divided by 4 with truncation towards zero:
    // corners -1 and -3 both give cell 0, while -4 gives cell -1 and paints nothing. At the
    // bottom, cursor y 4100 starts at 4054 / 4 = 1013, so the last row, 1024, leaves 12 of the 23
    // rows.
    const CasoPincel casos[] = {
        {"esquina superior izquierda", 2, 2, 0, 0, 4, 0, 0, 1, 1},
        {"esquina del pincel 1 px fuera", 1, 1, 0, 0, 4, 0, 0, 1, 1},
        {"esquina del pincel 3 px fuera", -1, -1, 0, 0, 4, 0, 0, 1, 1},
        {"con scroll, 3 px fuera", -101, -51, -100, -50, 4, 0, 0, 1, 1},
        {"esquina del pincel 4 px fuera: nada", -2, -2, 0, 0, 4, 0, 0, 0, 0},
        {"pincel 92", 500, 500, 0, 0, 92, (500 - 46) / 4, (500 - 46) / 4, 23, 23},
        {"fila 1024 recorta abajo", 400, 4100, 0, 0, 92, (400 - 46) / 4, (4100 - 46) / 4, 23, 1024 - (4100 - 46) / 4 + 1},
        {"columna 2048 recorta a la derecha", 8200, 40, 0, 0, 16, (8200 - 8) / 4, (40 - 8) / 4, 2048 - (8200 - 8) / 4 + 1, 4},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        auto c = CircuitoDePrueba(8192, 4096);
        const TAreaPincel a = AreaPincel(caso.cursorX, caso.cursorY, caso.left, caso.top, caso.pincel, caso.pincel);
        const int n = PintarArea(*c, a, 'g', nullptr, 0);
        const Pintadas p = Contar(*c);
        EXPECT_EQ(n, caso.columnas * caso.filas);
        EXPECT_EQ(p.n, caso.columnas * caso.filas);
        if (caso.columnas * caso.filas == 0) continue;
        EXPECT_EQ(p.x0, caso.x0);
        EXPECT_EQ(p.y0, caso.y0);
        // As the count is already columns x rows, a bounding box of that same size proves a full
        // rectangle without holes.
        EXPECT_EQ(p.x1 - p.x0 + 1, caso.columnas);
        EXPECT_EQ(p.y1 - p.y0 + 1, caso.filas);
    }
}

TEST(PintarPincel, LaFila1024NoDesbordaEnLaColumnaSiguiente) {
    auto c = CircuitoDePrueba(8192, 4096);
    PintarArea(*c, AreaPincel(400, 4100, 0, 0, 92, 92), 'g', nullptr, 0);
    const int x0 = (400 - 46) / 4;
    // Rows are stored one after another within a column, so an unclipped row 1025 would land on
    // row 0 of the next column. The brush covers 23 columns from 88; the 24th catches the spill of
    // the last one.
    for (int x = x0; x < x0 + 24; ++x)
        for (int y = 0; y < 40; ++y) EXPECT_EQ(c->Suelo[Celda(x, y)], 0) << x << "," << y;
    EXPECT_EQ(c->Suelo[Celda(x0, 1024)], 'g');
}

TEST(PintarPincel, DibujaLasCeldasEnElFondo) {
    auto c = CircuitoDePrueba(64, 64);
    plat::Surface fondo(64, 64, 32);
    // The corner is 10 - 4 = 6, so cells 1 and 2 are coloured whole: pixels 4 to 11, with 3 and 12
    // just outside.
    PintarArea(*c, AreaPincel(10, 10, 0, 0, 8, 8), 'g', &fondo, plat::MakeColor(0, 128, 0));
    EXPECT_EQ(fondo.Pixel(6, 6), fondo.Map(plat::MakeColor(0, 128, 0)));
    EXPECT_EQ(fondo.Pixel(11, 11), fondo.Map(plat::MakeColor(0, 128, 0)));
    EXPECT_EQ(fondo.Pixel(12, 12), fondo.Map(plat::clBlack));
    EXPECT_EQ(fondo.Pixel(3, 3), fondo.Map(plat::clBlack));
}

TEST(PintarSuelo, BytesDesconocidosEnNaranjaYSoloElCodigoPedido) {
    auto c = CircuitoDePrueba(16, 16);
    c->Suelo[Celda(0, 0)] = 'e';
    c->Suelo[Celda(1, 0)] = 'I';  // no kind: kept, drawn orange
    c->Suelo[Celda(2, 0)] = 'a';
    plat::Surface fondo(16, 16, 16);
    PintarSuelo(*c, fondo, uint8_t('e'));
    EXPECT_EQ(fondo.Pixel(1, 1), fondo.Map(plat::Color(c->Colores[size_t(IndiceColorSuelo('e'))])));
    EXPECT_EQ(fondo.Pixel(5, 1), fondo.Map(plat::clBlack));
    EXPECT_EQ(fondo.Pixel(9, 1), fondo.Map(plat::clBlack));
    PintarSuelo(*c, fondo);
    EXPECT_EQ(fondo.Pixel(5, 1), fondo.Map(ColorSueloDesconocido));
    EXPECT_EQ(fondo.Pixel(9, 1), fondo.Map(plat::MakeColor(0, 255, 255)));
    EXPECT_EQ(c->Suelo[Celda(1, 0)], 'I');
}

// Every pixel of the picture area takes its cell's colour, whatever runs of
// one code a row holds; with a code asked for, the other cells' pixels stay
// as they were.
TEST(PintarSuelo, CadaPixelTomaElColorDeSuCeldaEnCualquierTramoDeLaFila) {
    auto c = CircuitoDePrueba(40, 48);
    const uint8_t codigos[] = {'e', 'a', 'g', 'I'};
    // A 40 x 48 picture uses columns 0 to 10 and rows 0 to 12, hence the 44 x 52 surface. The
    // divisor makes runs of 1, 2 or 3 equal cells depending on the row, and y * 7 / 5 shifts the
    // code a row starts with: row 1 begins 'a', 'a', 'g', 'g'.
    for (int x = 0; x <= 10; ++x)
        for (int y = 0; y <= 12; ++y) c->Suelo[Celda(x, y)] = codigos[(x / (1 + y % 3) + y * 7 / 5) % 4];
    for (std::optional<uint8_t> codigo : {std::optional<uint8_t>{}, std::optional<uint8_t>('a')}) {
        SCOPED_TRACE(codigo ? "only 'a'" : "every code");
        plat::Surface fondo(44, 52, 32);
        fondo.FillRect(plat::Rect{0, 0, 44, 52}, plat::MakeColor(1, 2, 3));
        PintarSuelo(*c, fondo, codigo);
        for (int py = 0; py < 52; ++py)
            for (int px = 0; px < 44; ++px) {
                const uint8_t celda = c->Suelo[CeldaPixel(px, py)];
                const bool pintada = !codigo || celda == *codigo;
                const plat::Color esperado = pintada ? ColorCelda(*c, celda) : plat::MakeColor(1, 2, 3);
                ASSERT_EQ(fondo.Pixel(px, py), fondo.Map(esperado)) << px << "," << py;
            }
    }
}

TEST(UndoSuelo, IntercambioRestauraYDosVecesEsIdentidad) {
    auto c = CircuitoDePrueba(8192, 4096);
    for (int x = 0; x < ColumnasRejilla; x += 7)
        for (int y = 0; y < FilasRejilla; y += 3) c->Suelo[Celda(x, y)] = uint8_t('a' + (x + y) % 26);
    const auto antes = c->Suelo;
    TUndoSuelo undo;
    undo.Guardar(*c);
    // Both strokes hang over a corner of the grid, so the undo is checked on clipped areas too.
    PintarArea(*c, AreaPincel(8190, 4094, 0, 0, 92, 92), 'h', nullptr, 0);
    PintarArea(*c, AreaPincel(0, 0, 0, 0, 92, 92), 'h', nullptr, 0);
    const auto pintado = c->Suelo;
    // This swap leaves the painted grid in the copy, which makes the next swap a redo. After that
    // one the copy holds the old grid again, as the last check needs.
    undo.Intercambiar(*c);
    EXPECT_EQ(c->Suelo, antes);
    undo.Intercambiar(*c);
    EXPECT_EQ(c->Suelo, pintado);
    // The copy keeps its own row stride: column 1 starts at 1401.
    EXPECT_EQ(undo.En(1, 0), antes[Celda(1, 0)]);
}

}  // namespace
