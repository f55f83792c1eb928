#pragma once
// Painting the ground grid with a square brush, the coloured overlay of the
// grid on the circuit picture, and the one-level undo of a stroke.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/circuito/circuito.h"
#include "platform/draw/surface.h"

// The undo copy has more rows per column than the grid: the two are never
// copied as raw buffers, always cell by cell.
constexpr int FilasUndo = 1401;
constexpr size_t CeldaUndo(int x, int y) { return size_t(x) * FilasUndo + size_t(y); }

// Orange: the overlay colour of a byte that is no ground kind.
constexpr plat::Color ColorSueloDesconocido = plat::MakeColor(255, 128, 0);

// The cells a brush of ancho x alto pixels covers with the cursor at
// (cursorX, cursorY) over a picture whose top-left lies at (left, top). The
// first cell divides toward zero, as the editor always has: a brush whose
// corner lies 1 to 3 pixels left of the picture still starts at column 0.
struct TAreaPincel {
    int X0 = 0, Y0 = 0, Columnas = 0, Filas = 0;
};
TAreaPincel AreaPincel(int cursorX, int cursorY, int left, int top, int ancho, int alto);

// Writes `codigo` into every cell of the area inside the grid and, when
// `fondo` is given, draws those cells in `color`. Returns the cells written.
int PintarArea(TCircuito& circuito, const TAreaPincel& area, uint8_t codigo, plat::Surface* fondo, plat::Color color);

// The overlay colour of a cell code: the circuit's colour of its kind, or orange.
plat::Color ColorCelda(const TCircuito& circuito, uint8_t codigo);

// Draws every cell of the picture's area (or only those holding `codigo`)
// onto `fondo` as a 4 x 4 square of its colour.
void PintarSuelo(const TCircuito& circuito, plat::Surface& fondo, std::optional<uint8_t> codigo = std::nullopt);

// No cell of the picture's area painted yet (all hold one code): a new
// circuit's. Its overlay would only hide the picture.
bool SueloSinPintar(const TCircuito& circuito);

// The columns and rows (inclusive) of the picture's area of the grid.
int UltimaColumna(const TCircuito& circuito);
int UltimaFila(const TCircuito& circuito);

// The undo copy of the grid's picture area.
class TUndoSuelo {
public:
    TUndoSuelo() : celdas_(size_t(ColumnasRejilla) * FilasUndo, 0) {}
    // Copies the picture area of the grid in.
    void Guardar(const TCircuito& circuito);
    // Exchanges the picture area of the grid with the copy: a second call undoes the first.
    void Intercambiar(TCircuito& circuito);
    uint8_t En(int x, int y) const { return celdas_[CeldaUndo(x, y)]; }

private:
    std::vector<uint8_t> celdas_;
};
