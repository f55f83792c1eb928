/*
 * Maps the brush to grid cells, writes ground codes into the circuit, draws them as a coloured
 * overlay and holds the copy that undoes a stroke. A cell covers 4 x 4 pixels throughout.
 * Functions that walk the grid first make sure it has its full number of cells and then index it
 * unchecked. Overlay, blank test and undo stop at the picture's last column and row, while
 * painting is limited only by the whole grid. Guardar has to run before a stroke for Intercambiar
 * to bring the old ground back.
 */
#include "editor/pintura_suelo.h"

#include <algorithm>
#include <utility>

// The brush is centred on the cursor: at x 50 over a picture at 0, a brush 12 wide starts at (50 -
// 6) / 4 = 11 and covers columns 11 to 13.
TAreaPincel AreaPincel(int cursorX, int cursorY, int left, int top, int ancho, int alto) {
    // C++ division truncates toward zero, which is the rule wanted here.
    return TAreaPincel{(cursorX - left - ancho / 2) / 4, (cursorY - top - alto / 2) / 4, ancho / 4, alto / 4};
}

plat::Color ColorCelda(const TCircuito& circuito, uint8_t codigo) {
    const int i = IndiceColorSuelo(codigo);
    if (i < 0) return ColorSueloDesconocido;
    return static_cast<plat::Color>(circuito.Colores[size_t(i)]) & 0xFFFFFF;
}

namespace {
void DibujarCelda(plat::Surface& fondo, int x, int y, plat::Color color) {
    fondo.FillRect(plat::Rect{4 * x, 4 * y, 4, 4}, color);
}
}  // namespace

int PintarArea(TCircuito& circuito, const TAreaPincel& area, uint8_t codigo, plat::Surface* fondo, plat::Color color) {
    if (circuito.Suelo.size() < CeldasRejilla) return 0;
    // The ends are exclusive. A brush of 5 columns starting at -2 paints columns 0 to 2, and one
    // wholly outside paints nothing and returns 0.
    const int x0 = std::max(area.X0, 0), x1 = std::min(area.X0 + area.Columnas, ColumnasRejilla);
    const int y0 = std::max(area.Y0, 0), y1 = std::min(area.Y0 + area.Filas, FilasRejilla);
    int pintadas = 0;
    for (int x = x0; x < x1; ++x)
        for (int y = y0; y < y1; ++y) {
            circuito.Suelo[Celda(x, y)] = codigo;
            if (fondo) DibujarCelda(*fondo, x, y, color);
            ++pintadas;
        }
    return pintadas;
}

// Inclusive, so loops use <=: a picture 800 wide gives 200. The clamp keeps a larger picture
// inside the grid.
int UltimaColumna(const TCircuito& circuito) { return std::clamp(circuito.Ancho / 4, 0, ColumnasRejilla - 1); }
int UltimaFila(const TCircuito& circuito) { return std::clamp(circuito.Alto / 4, 0, FilasRejilla - 1); }

void PintarSuelo(const TCircuito& circuito, plat::Surface& fondo, std::optional<uint8_t> codigo) {
    if (circuito.Suelo.size() < CeldasRejilla) return;
    const int columnas = UltimaColumna(circuito), filas = UltimaFila(circuito);
    // A row's cells of one code are one rectangle: ground lies in wide
    // patches, and a whole picture is hundreds of thousands of cells.
    for (int y = 0; y <= filas; ++y)
        for (int x = 0; x <= columnas;) {
            const uint8_t c = circuito.Suelo[Celda(x, y)];
            int fin = x + 1;
            while (fin <= columnas && circuito.Suelo[Celda(fin, y)] == c) ++fin;
            // Cells 3 to 7 of one code make a rectangle at x 12, 20 wide. A code that isn't wanted
            // is skipped as a whole run too.
            if (!codigo || c == *codigo) fondo.FillRect(plat::Rect{4 * x, 4 * y, 4 * (fin - x), 4}, ColorCelda(circuito, c));
            x = fin;
        }
}

bool SueloSinPintar(const TCircuito& circuito) {
    if (circuito.Suelo.size() < CeldasRejilla) return true;
    const int columnas = UltimaColumna(circuito), filas = UltimaFila(circuito);
    // Any code counts as unpainted as long as all cells share it, so the first cell is the
    // measure.
    const uint8_t primera = circuito.Suelo[Celda(0, 0)];
    for (int x = 0; x <= columnas; ++x)
        for (int y = 0; y <= filas; ++y)
            if (circuito.Suelo[Celda(x, y)] != primera) return false;
    return true;
}

// Both hold a column's cells in a row, so a column goes across in one run
// (a stroke's copy is taken at every press of the mouse).
void TUndoSuelo::Guardar(const TCircuito& circuito) {
    // A grid that is too short leaves the earlier copy in place.
    if (circuito.Suelo.size() < CeldasRejilla) return;
    const int columnas = UltimaColumna(circuito), filas = UltimaFila(circuito);
    for (int x = 0; x <= columnas; ++x)
        std::copy_n(circuito.Suelo.begin() + Celda(x, 0), filas + 1, celdas_.begin() + CeldaUndo(x, 0));
}

// Swaps the area given by the circuit's present size, so that size must not change after Guardar:
// cells beyond the saved area would receive older contents of the copy.
void TUndoSuelo::Intercambiar(TCircuito& circuito) {
    if (circuito.Suelo.size() < CeldasRejilla) return;
    const int columnas = UltimaColumna(circuito), filas = UltimaFila(circuito);
    for (int x = 0; x <= columnas; ++x) {
        const auto columna = circuito.Suelo.begin() + Celda(x, 0);
        std::swap_ranges(columna, columna + filas + 1, celdas_.begin() + CeldaUndo(x, 0));
    }
}
