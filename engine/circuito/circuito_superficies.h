#pragma once
// The ground kinds of a circuit grid: one character per 4 x 4-pixel cell.
// The editor, the grid file and the race all read the same codes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

// The grid: 2049 columns by 1025 rows, stored by columns, so a picture of up
// to 8192 x 4096 pixels fits (one more cell than the picture needs when its
// size is a multiple of 4).
constexpr int ColumnasRejilla = 2049;
constexpr int FilasRejilla = 1025;
constexpr size_t CeldasRejilla = size_t(ColumnasRejilla) * FilasRejilla;

// Index of cell (x, y) in Suelo and Agua.
constexpr size_t Celda(int x, int y) { return size_t(x) * FilasRejilla + size_t(y); }
// Index of the cell that holds pixel (px, py).
constexpr size_t CeldaPixel(int px, int py) { return Celda(px / 4, py / 4); }

// Codes the program itself names.
namespace CodigoSuelo {
constexpr char Vacio = 0;
constexpr char Asfalto1 = 'a';
constexpr char Boxes = 'e';
constexpr char Piano = 'f';
constexpr char Hierba = 'g';
constexpr char Arena = 'h';
constexpr char Pared = 'i';
constexpr char ParedBajoPuente = 'w';
constexpr char ParedAntigua = 'I';  // old files; read as ParedBajoPuente
constexpr char Penalizacion = 'l';
constexpr char DRSDeteccion = '5';
constexpr char DRSActivacion = '6';
constexpr char DRSDesactivacion = '7';
constexpr char Meta = 'm';
constexpr char Salida = '1';
constexpr char Parcial1 = 'q';
constexpr char Parcial2 = 't';
constexpr char Bolardo = '0';
}  // namespace CodigoSuelo

// One ground kind: its code, the key of its editor colour in [Colores] and
// that colour's default (red in the low byte).
struct TSuperficie {
    char Codigo;
    std::string_view ClaveColor;
    int32_t ColorPorDefecto;
};

constexpr int NumeroSuperficies = 44;

// The 44 kinds in the order of the [Colores] keys and of TCircuito::Colores.
extern const std::array<TSuperficie, NumeroSuperficies> Superficies;

// Cells with these codes can hold water when it rains.
bool PuedeTenerAgua(uint8_t codigo);

// The level (0 the ground, 1 under a bridge) of a car whose two probes
// read s1 and s2 after a1 and a2: a bridge's edge ('k') swaps it, a code
// under a bridge (upper case) puts the car under, one of the ground after
// none puts it back on the ground.
int NivelTrasSondas(int nivel, char s1, char s2, char a1, char a2);
// A wall for a car on that level.
constexpr bool EsMuro(char codigo, int nivel) {
    return (codigo == 'i' && nivel == 0) || (codigo == 'w' && nivel == 1) || codigo == 'j';
}

// The physics groups of the per-circuit values, in file order.
enum GrupoSuelo {
    GrupoAsfalto1, GrupoAsfalto2, GrupoAsfalto3, GrupoAsfalto4, GrupoNieve,
    GrupoAgua, GrupoBarro, GrupoBoxes, GrupoHierba, GrupoArena, NumeroGrupos
};
extern const std::array<std::string_view, NumeroGrupos> NombresGrupos;

// The per-circuit physics values of one group and their defaults.
struct TValoresFisica {
    int16_t Derrape, Velocidad, Frenado;
};
extern const std::array<TValoresFisica, NumeroGrupos> ValoresFisicaPorDefecto;

// How the editor's physics bars behave for a ground kind.
enum class BarrasSuelo : uint8_t { Editar, Bloqueadas, Ocultas };

// One ground kind as the editor lists it: its code, the physics group whose
// values it uses (-1 for none), its bars, and whether it paints with the
// fixed 24-pixel square of the lines instead of the chosen brush.
struct TTipoSuelo {
    char Codigo;
    int8_t Grupo;
    BarrasSuelo Barras;
    bool Pincel24;
};

// The 44 kinds in the editor's list order (captions [EditorCircuitos] p00..p43).
extern const std::array<TTipoSuelo, NumeroSuperficies> TiposSuelo;

// List position of a code, -1 for a byte that is no kind.
int PosicionTipoSuelo(uint8_t codigo);
// Index into TCircuito::Colores of a code, -1 for a byte that is no kind.
int IndiceColorSuelo(uint8_t codigo);
// The fixed square of the line kinds, in pixels.
constexpr int PincelLineas = 24;
