// The menu pages' small rules: type-ahead timing, circuit previews and
// scrolling, roster paging, the profile text fields and the port check.
#include "menus/reglas_paginas.h"

#include <gtest/gtest.h>

namespace {

TEST(ReglasPaginas, TypeAheadGrowsWithin999MsAndStartsAgainAt1000) {
    struct Caso {
        uint32_t pausa;
        const char* texto;
    } casos[] = {{0, "AB"}, {999, "AB"}, {1000, "B"}, {5000, "B"}};
    for (const Caso& c : casos) {
        Busqueda b;
        // Typed letters are stored in capitals, whatever their case.
        TeclearBusqueda(b, 'a', 20000);
        EXPECT_EQ(b.Texto, "A");
        TeclearBusqueda(b, 'b', 20000 + c.pausa);
        EXPECT_EQ(b.Texto, c.texto) << c.pausa;
        EXPECT_EQ(b.Tick, 20000 + c.pausa);
    }
    // The tick counter wrapping round still measures the pause.
    Busqueda b{"X", 0xFFFFFF00u};
    // In 32 bits, 0x10 minus 0xFFFFFF00 is 0x110, or 272 ms, so the letter joins the text. A
    // signed or wider subtraction would break this.
    TeclearBusqueda(b, 'y', 0x10);
    EXPECT_EQ(b.Texto, "XY");
}

TEST(ReglasPaginas, TypeAheadFindsTheFirstNameStartingWithTheText) {
    const std::vector<std::string> nombres = {"brakkon ring", "Monza", "monaco", "Spa"};
    // Case is ignored and list order decides: "MON" stops at Monza, and only "MONA" goes on to
    // monaco. An empty text, or one longer than the name it begins with, matches nothing and gives
    // -1.
    EXPECT_EQ(PrimeraCoincidencia(nombres, "MON"), 1);
    EXPECT_EQ(PrimeraCoincidencia(nombres, "MONA"), 2);
    EXPECT_EQ(PrimeraCoincidencia(nombres, "B"), 0);
    EXPECT_EQ(PrimeraCoincidencia(nombres, "X"), -1);
    EXPECT_EQ(PrimeraCoincidencia(nombres, ""), -1);
    EXPECT_EQ(PrimeraCoincidencia(nombres, "SPAIN"), -1);
    // A match at index 0 or 1 wraps the first preview to the end of the list.
    EXPECT_EQ(PrimerCircuitoCentrado(0, 12), 10);
    EXPECT_EQ(PrimerCircuitoCentrado(1, 12), 11);
    // The match is the third of five previews, so the first is two places back: 5 gives 3, while 0
    // gives -2, which wraps to 10.
    EXPECT_EQ(PrimerCircuitoCentrado(5, 12), 3);
}

TEST(ReglasPaginas, PreviewsWrapAndScrollByFive) {
    EXPECT_EQ(IndicesVistaPrevia(9, 12), (std::array<int, 5>{9, 10, 11, 0, 1}));
    // With fewer than five circuits the row repeats them.
    EXPECT_EQ(IndicesVistaPrevia(0, 3), (std::array<int, 5>{0, 1, 2, 0, 1}));
    // A championship race on a circuit that is not installed centres index -1.
    EXPECT_EQ(PrimerCircuitoCentrado(-1, 2), -1);
    // Two back from -1 is -3, and adding the total of 2 once still leaves -1. The previews
    // therefore have to wrap a negative start themselves.
    EXPECT_EQ(IndicesVistaPrevia(-1, 2), (std::array<int, 5>{1, 0, 1, 0, 1}));
    // A step moves five places round the list: 9 + 5 = 14 gives 2 of 12, and 2 - 5 = -3 gives 9.
    // An empty list gives 0, a case that must not reach a division by the total.
    struct Caso {
        int primero, paso, total, resultado;
    } casos[] = {
        {9, +1, 12, 2},  {2, -1, 12, 9}, {0, -1, 12, 7}, {6, +1, 12, 11},
        {7, +1, 12, 0},  {0, +1, 1, 0},  {0, -1, 1, 0},  {0, +1, 0, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(DesplazarCircuitos(c.primero, c.paso, c.total), c.resultado)
            << c.primero << " " << c.paso << " " << c.total;
}

TEST(ReglasPaginas, RosterPagesBySixAndStopsAtTheEnds) {
    // The first row shown never passes total - 6: from 6 of 14 a page right would be 12 and is
    // held to 8. Going left stops at 0, and six profiles or fewer do not scroll.
    struct Caso {
        int primero, total;
        bool derecha;
        int resultado;
    } casos[] = {
        {0, 14, true, 6}, {6, 14, true, 8},  {8, 14, true, 8},  {8, 14, false, 2},
        {2, 14, false, 0}, {0, 14, false, 0}, {0, 5, true, 0},   {0, 6, true, 0},
        {0, 7, true, 1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PaginarPerfiles(c.primero, c.total, c.derecha), c.resultado)
            << c.primero << " of " << c.total << (c.derecha ? " right" : " left");
    // The quick race keeps the chosen profile on the six rows.
    EXPECT_EQ(PrimerPerfilVisible(5, 8), 2);
    // The chosen profile becomes the top row unless that would leave rows empty: 9 of 10 is held
    // to 4, and 1 of 10 stays 1.
    EXPECT_EQ(PrimerPerfilVisible(5, 6), 0);
    EXPECT_EQ(PrimerPerfilVisible(1, 10), 1);
    EXPECT_EQ(PrimerPerfilVisible(9, 10), 4);
}

TEST(ReglasPaginas, ListArrowsWrapAndAMissingEntryStartsAtAnEnd) {
    // An index outside the list counts as no entry: forward goes to the first, back to the last.
    // An empty list gives -1.
    struct Caso {
        int indice, total, paso, resultado;
    } casos[] = {
        {0, 3, -1, 2}, {2, 3, +1, 0}, {1, 3, +1, 2}, {1, 3, -1, 0},
        {-1, 3, -1, 2}, {-1, 3, +1, 0}, {7, 3, +1, 0}, {0, 0, +1, -1}, {0, 1, -1, 0},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PasoCiclico(c.indice, c.total, c.paso), c.resultado) << c.indice << " of " << c.total << " by " << c.paso;
}

TEST(ReglasPaginas, SoundArrowsStopAtTheEndsAndLeftNeedsAListedEntry) {
    // Here -1 means that there is nowhere to go. From -1 the right arrow enters the list at 0, but
    // the left one stays out, as does an index past the end in both directions.
    struct Caso {
        int indice, total, paso, resultado;
    } casos[] = {
        {1, 3, -1, 0},  {0, 3, -1, -1}, {-1, 3, -1, -1}, {1, 3, +1, 2}, {2, 3, +1, -1},
        {-1, 3, +1, 0}, {0, 0, +1, -1}, {0, 1, +1, -1}, {5, 3, +1, -1}, {5, 3, -1, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PasoSinVuelta(c.indice, c.total, c.paso), c.resultado) << c.indice << " of " << c.total << " by " << c.paso;
}

TEST(ReglasPaginas, TeamAndInitialsLoseTheMarksOfFilesAndFrames) {
    // A hyphen becomes an underscore; the other marks and control characters are dropped. Text is
    // handled byte by byte: E9 is kept, while AC, C7, FA and FF go. A trailing space stays.
    struct Caso {
        const char* texto;
        const char* limpio;
    } casos[] = {
        {"a-b/c?", "a_bc"},
        {"A==B", "AB"},
        {"R&D: team+1|x", "RD team1x"},
        {"$@#%\xC7\xAC", ""},
        {"ok\tno\r\n", "okno"},
        {"caf\xE9 \xFA\xFF", "caf\xE9 "},
        {"Ferrari", "Ferrari"},
    };
    for (const Caso& c : casos) EXPECT_EQ(LimpiarTextoPerfil(c.texto), c.limpio) << c.texto;
}

TEST(ReglasPaginas, RaceNumberIsItsIntegerOrOne) {
    // The whole text must be a number, so "3a" gives 1, as does a value too large for 32 bits.
    // Spaces and leading zeros vanish, and a negative number is accepted.
    struct Caso {
        const char* texto;
        const char* numero;
    } casos[] = {{"7", "7"}, {" 12 ", "12"}, {"007", "7"}, {"", "1"}, {"x", "1"}, {"3a", "1"},
                 {"99999999999", "1"}, {"-4", "-4"}};
    for (const Caso& c : casos) EXPECT_EQ(NumeroPerfil(c.texto), c.numero) << c.texto;
}

TEST(ReglasPaginas, ThePortIsCheckedWhenNewChangedOrLongUnused) {
    const double hoy = 46000.5;
    // With comprobar off the answer is no, even for a new port unused for 400 days. Otherwise one
    // reason is enough: nunca, a different port, or a last check more than 30 days away. The
    // distance counts both ways, so a date 31 days ahead asks for a check and one exactly 30 days
    // ahead does not.
    struct Caso {
        bool comprobar, nunca;
        const char *ultimo, *puerto;
        double ultima;
        bool resultado;
    } casos[] = {
        {true, false, "6500", "6500", hoy - 2, false},
        {false, true, "1", "6500", hoy - 400, false},
        {true, true, "6500", "6500", hoy, true},
        {true, false, "6500", "6501", hoy, true},
        {true, false, "6500", "6500", hoy - 31, true},
        {true, false, "6500", "6500", hoy + 31, true},
        {true, false, "6500", "6500", hoy + 30, false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ComprobarPuertoNecesario(c.comprobar, c.nunca, c.ultimo, c.puerto, c.ultima, hoy), c.resultado)
            << c.ultimo << "/" << c.puerto << " " << c.ultima - hoy;
}

TEST(ReglasPaginas, TheSessionBarMarksOnlyTheSessionInProgress) {
    // Sessions 2 practice, 3 qualifying, 4 race, 5 race finished: one mark at a time.
    const struct {
        int tipo;
        bool practica, clasificacion, carrera;
    } casos[] = {{1, false, false, false}, {2, true, false, false}, {3, false, true, false},
                 {4, false, false, true},  {5, false, false, true}};
    // All three marks are tested for each type: type 1 lights none, and types 4 and 5 both light
    // the race mark.
    for (const auto& c : casos) {
        EXPECT_EQ(SesionMarcada(2, c.tipo), c.practica) << c.tipo;
        EXPECT_EQ(SesionMarcada(3, c.tipo), c.clasificacion) << c.tipo;
        EXPECT_EQ(SesionMarcada(4, c.tipo), c.carrera) << c.tipo;
    }
}

}  // namespace
