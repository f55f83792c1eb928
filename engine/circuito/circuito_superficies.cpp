/*
 * Turns a cell's one-byte ground code into its colour, physics group and editor behaviour, and
 * works out a car's level from the codes under its probes. Two tables list the same 44 codes in
 * different orders, so each has its own lookup, built by IndicePorCodigo on first use. The group
 * tables are tied to GrupoSuelo by position alone. NivelTrasSondas keeps no state: the caller
 * passes the old level in and gets the new one back.
 */
#include "engine/circuito/circuito_superficies.h"

#include <cctype>

// Red is the low byte, so 255 is pure red and 16711680 (FF0000 in hex) pure blue. Several kinds
// share a colour, so a colour cannot be turned back into a code.
const std::array<TSuperficie, NumeroSuperficies> Superficies = {{
    {'a', "C_Asfalto1", 16776960},
    {'A', "C_Asfalto1_invisible", 0},
    {'b', "C_Asfalto2", 8388608},
    {'B', "C_Asfalto2_invisible", 32896},
    {'c', "C_Asfalto3", 8388736},
    {'C', "C_Asfalto3_invisible", 255},
    {'d', "C_Asfalto4", 16711680},
    {'D', "C_Asfalto4_invisible", 15793151},
    {'e', "C_Boxes", 8421504},
    {'E', "C_Boxes_invisible", 16711935},
    {'f', "C_Piano", 8421504},
    {'g', "C_Hierba", 32768},
    {'G', "C_Hierba_invisible", 65280},
    {'h', "C_Arena", 12632256},
    {'H', "C_Arena_invisible", 128},
    {'i', "C_Pared", 10789024},
    {'w', "C_Pared_invisible", 12639424},
    {'j', "C_Pared_visible_invisible", 8388608},
    {'k', "C_Cambiar_entre_visible_invisible", 32896},
    {'l', "C_Penalizacion", 8388736},
    {'n', "C_Penalizacion_al_salir_de_box", 255},
    {'4', "C_Penalizacion_no_salir_de_box", 16711680},
    {'5', "C_DRS_Deteccion", 16711680},
    {'6', "C_DRS_Activacion", 32768},
    {'7', "C_DRS_Desactivacion", 255},
    {'m', "C_Meta_asfalto", 12632256},
    {'o', "C_Meta_hierba", 15780518},
    {'p', "C_Meta_arena", 8421376},
    {'1', "C_Salida_asfalto", 12632256},
    {'2', "C_Salida_hierba", 15780518},
    {'3', "C_Salida_arena", 8421376},
    {'q', "C_Parcial1_asfalto", 16777215},
    {'r', "C_Parcial1_hierba", 65535},
    {'s', "C_Parcial1_arena", 16776960},
    {'t', "C_Parcial2_asfalto", 0},
    {'u', "C_Parcial2_hierba", 16711680},
    {'v', "C_Parcial2_arena", 15793151},
    {'x', "C_Nieve", 8388608},
    {'X', "C_Nieve_invisible", 32896},
    {'y', "C_Agua", 8388736},
    {'Y', "C_Agua_invisible", 255},
    {'z', "C_Barro", 16711680},
    {'Z', "C_Barro_invisible", 15793151},
    {'0', "C_Bolardo", 16711935},
}};

// These are the endings of the physics keys in Info.ini; a renamed group would no longer find its
// saved values.
const std::array<std::string_view, NumeroGrupos> NombresGrupos = {
    "Asfalto1", "Asfalto2", "Asfalto3", "Asfalto4", "Nieve",
    "Agua", "Barro", "Boxes", "Hierba", "Arena"};

int NivelTrasSondas(int nivel, char s1, char s2, char a1, char a2) {
    // The swap needs both earlier codes to be off the edge; otherwise a car still on 'k' would
    // change level at every step. It relies on nivel being 0 or 1.
    if ((s1 == 'k' || s2 == 'k') && a1 != 'k' && a2 != 'k') nivel = 1 - nivel;
    // Upper-case codes lie under a bridge; digits are lines and areas of
    // either level. A cell outside the grid (no code) lifts nothing.
    auto bajoPuente = [](char c) {
        return c != 0 && std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c) &&
               !(c >= '0' && c <= '7');
    };
    // Wider than bajoPuente: digits and 0 pass too. After 'A', '1' or an empty cell, a car whose
    // probes both read 'a' is set to level 0.
    auto sinMinuscula = [](char c) { return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c); };
    if (bajoPuente(s1) || bajoPuente(s2))
        return 1;
    if (sinMinuscula(a1) || sinMinuscula(a2)) return 0;
    return nivel;
}

bool PuedeTenerAgua(uint8_t codigo) {
    // Case counts. Grass and sand are left out along with the lines on them: 'm' is listed, 'o'
    // and 'p' are not.
    static constexpr std::string_view conAgua = "14567ABCDEXYZabcdefkmnqtwxyz";
    return codigo != 0 && conAgua.find(static_cast<char>(codigo)) != std::string_view::npos;
}

// Each row is Derrape, Velocidad, Frenado. FisicaSuperficies starts with the same numbers, so
// change both together.
const std::array<TValoresFisica, NumeroGrupos> ValoresFisicaPorDefecto = {{
    {2, 64, 64}, {2, 64, 64}, {2, 64, 64}, {2, 64, 64}, {12, 48, 16},
    {12, 16, 48}, {8, 32, 32}, {2, 64, 64}, {8, 48, 48}, {12, 32, 32}}};

namespace {
constexpr int8_t SinGrupo = -1;
constexpr TTipoSuelo Visible(char c, GrupoSuelo g) { return {c, int8_t(g), BarrasSuelo::Editar, false}; }
// An upper-case code shares its group with the lower-case one, so the values are edited there and
// the bars are locked here.
constexpr TTipoSuelo Invisible(char c, GrupoSuelo g) { return {c, int8_t(g), BarrasSuelo::Bloqueadas, false}; }
constexpr TTipoSuelo Simple(char c) { return {c, SinGrupo, BarrasSuelo::Ocultas, false}; }
constexpr TTipoSuelo Linea(char c) { return {c, SinGrupo, BarrasSuelo::Ocultas, true}; }
}  // namespace

const std::array<TTipoSuelo, NumeroSuperficies> TiposSuelo = {{
    Visible('a', GrupoAsfalto1), Invisible('A', GrupoAsfalto1),
    Visible('b', GrupoAsfalto2), Invisible('B', GrupoAsfalto2),
    Visible('c', GrupoAsfalto3), Invisible('C', GrupoAsfalto3),
    Visible('d', GrupoAsfalto4), Invisible('D', GrupoAsfalto4),
    Visible('e', GrupoBoxes),    Invisible('E', GrupoBoxes),
    Simple('f'),
    Visible('g', GrupoHierba),   Invisible('G', GrupoHierba),
    Visible('h', GrupoArena),    Invisible('H', GrupoArena),
    Simple('i'), Simple('w'), Simple('j'), Simple('k'), Simple('l'), Simple('n'),
    Linea('m'), Linea('o'), Linea('p'),
    Linea('q'), Linea('r'), Linea('s'),
    Linea('t'), Linea('u'), Linea('v'),
    Visible('x', GrupoNieve),    Invisible('X', GrupoNieve),
    Visible('y', GrupoAgua),     Invisible('Y', GrupoAgua),
    Visible('z', GrupoBarro),    Invisible('Z', GrupoBarro),
    Simple('0'),
    Linea('1'), Linea('2'), Linea('3'),
    Simple('4'),
    Linea('5'), Linea('6'), Linea('7'),
}};

namespace {
// Code byte -> position in a table of 44, -1 elsewhere.
template <class Tabla>
std::array<int8_t, 256> IndicePorCodigo(const Tabla& tabla) {
    std::array<int8_t, 256> indice;
    indice.fill(-1);
    // The cast keeps the index in 0..255 where char is signed. If a code stood twice, the later
    // row would win.
    for (size_t i = 0; i < tabla.size(); ++i) indice[static_cast<uint8_t>(tabla[i].Codigo)] = int8_t(i);
    return indice;
}
}  // namespace

int PosicionTipoSuelo(uint8_t codigo) {
    static const auto indice = IndicePorCodigo(TiposSuelo);
    return indice[codigo];
}

int IndiceColorSuelo(uint8_t codigo) {
    // The two lookups are not interchangeable: 'x' is 37 here but 30 in PosicionTipoSuelo.
    static const auto indice = IndicePorCodigo(Superficies);
    return indice[codigo];
}
