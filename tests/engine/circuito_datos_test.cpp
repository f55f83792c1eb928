// The grid file read over bytes: codes, DRS, water, the column-major index
// and broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "engine/circuito/circuito.h"

namespace {

// A circuit of the given picture size, read from the given file bytes.
struct Rejilla {
    // Only the picture size is set, as that decides how many cells are read: size / 4 + 1 in each
    // direction, so 11 x 7 pixels use 3 columns and 2 rows.
    explicit Rejilla(int ancho, int alto) {
        c.Ancho = static_cast<int16_t>(ancho);
        c.Alto = static_cast<int16_t>(alto);
    }
    // A new generator for each call makes the water order depend on the seed alone.
    TCircuito::LecturaDatos Leer(const std::string& bytes, int meteo = 0, uint32_t semilla = 1) {
        rtl::Generator azar(semilla);
        return c.LeerDatos(bytes, meteo, azar);
    }
    // Reads the array directly, without the check SueloEn makes against the used area, so x and y
    // must lie inside the full grid.
    char En(int x, int y) const { return static_cast<char>(c.Suelo[Celda(x, y)]); }
    TCircuito c;
};

const std::string Cabecera = "zvk_ec_2.0\r\n";

}  // namespace

TEST(DatosTrk, CellsGoByColumnsAndIBecomesW) {
    // 11 x 7 pixels: columns 0..2, rows 0..1.
    Rejilla r(11, 7);
    ASSERT_EQ(r.Leer(Cabecera + "aIg\r\nefh\r\n"), TCircuito::LecturaDatos::Correcta);
    EXPECT_EQ(r.En(0, 0), 'a');
    EXPECT_EQ(r.En(1, 0), 'w');
    EXPECT_EQ(r.En(2, 1), 'h');
    // Column-major: (x, y) is x * 1025 + y.
    EXPECT_EQ(r.c.Suelo[2 * 1025 + 1], 'h');
    EXPECT_EQ(r.c.Suelo[1 * 1025 + 0], 'w');
    // SueloEn answers 0 outside the used cells instead of indexing: column 3 exists in the grid
    // but not in this picture.
    EXPECT_EQ(r.c.SueloEn(3, 0), 0) << "beyond the used columns";
    EXPECT_EQ(r.c.SueloEn(-1, 0), 0);
    EXPECT_EQ(r.c.SueloEn(0, 5000), 0);
}

// CR LF, LF and CR each end a row, and the last row may go without. Characters past the used
// columns and lines past the used rows are ignored.
TEST(DatosTrk, LineEndsAndExtraCharacters) {
    const struct {
        const char* nombre;
        std::string bytes;
    } casos[] = {
        {"CR LF", "zvk_ec_2.0\r\nabc\r\ndef\r\n"},
        {"LF", "zvk_ec_2.0\nabc\ndef\n"},
        {"CR", "zvk_ec_2.0\rabc\rdef\r"},
        {"no end on the last line", "zvk_ec_2.0\r\nabc\r\ndef"},
        {"longer lines", "zvk_ec_2.0\r\nabcXYZ\r\ndefXYZ\r\nmore"},
    };
    for (const auto& caso : casos) {
        Rejilla r(11, 7);
        EXPECT_EQ(r.Leer(caso.bytes), TCircuito::LecturaDatos::Correcta) << caso.nombre;
        EXPECT_EQ(std::string({r.En(0, 0), r.En(1, 0), r.En(2, 0), r.En(0, 1), r.En(1, 1), r.En(2, 1)}), "abcdef")
            << caso.nombre;
        // Catches a surplus 'X' stored in the column after the last used one.
        EXPECT_EQ(r.c.SueloEn(3, 0), 0) << caso.nombre;
    }
}

// The codes 5, 6 and 7 must all be present, in whichever order: "765" counts, "56a" does not.
TEST(DatosTrk, DrsNeedsDetectionActivationAndDeactivation) {
    const std::pair<const char*, bool> casos[] = {
        {"5aa", false}, {"56a", false}, {"a67", false}, {"5a7", false}, {"567", true}, {"765", true}};
    for (auto [fila, drs] : casos) {
        Rejilla r(11, 3);
        ASSERT_EQ(r.Leer(Cabecera + fila + "\r\n"), TCircuito::LecturaDatos::Correcta);
        EXPECT_EQ(r.c.HayDRS, drs) << fila;
    }
}

TEST(DatosTrk, ShortLineLeavesTheRestWithoutSurface) {
    Rejilla r(11, 7);
    // The first row has one character, the second none.
    ASSERT_EQ(r.Leer(Cabecera + "a\r\n\r\n"), TCircuito::LecturaDatos::Correcta);
    EXPECT_EQ(r.En(0, 0), 'a');
    EXPECT_EQ(r.En(1, 0), 0);
    EXPECT_EQ(r.En(2, 0), 0);
    EXPECT_EQ(r.En(0, 1), 0);
}

// The version line must match exactly, in case and without spaces around it. An empty file is a
// version error too.
TEST(DatosTrk, WrongVersionLineIsRefused) {
    const std::string casos[] = {"",
                                 "zvk_ec_2.1\r\naaa\r\naaa\r\n",
                                 "ZVK_EC_2.0\r\naaa\r\naaa\r\n",
                                 "zvk_ec_2.0 \r\naaa\r\naaa\r\n",
                                 " zvk_ec_2.0\r\naaa\r\naaa\r\n",
                                 "aaa\r\naaa\r\n"};
    for (const auto& bytes : casos) {
        Rejilla r(11, 7);
        EXPECT_EQ(r.Leer(bytes), TCircuito::LecturaDatos::VersionIncorrecta) << bytes;
        EXPECT_EQ(r.En(0, 0), 0) << "nothing is read";
    }
}

TEST(DatosTrk, TruncatedFileKeepsTheRowsRead) {
    // 11 x 11 pixels: three rows, the file holds two.
    Rejilla r(11, 11);
    EXPECT_EQ(r.Leer(Cabecera + "567\r\nabc\r\n"), TCircuito::LecturaDatos::Truncada);
    EXPECT_EQ(r.En(2, 0), '7');
    EXPECT_EQ(r.En(2, 1), 'c');
    EXPECT_EQ(r.En(0, 2), 0);
    // The first row holds 5, 6 and 7, yet the flag stays false because it is settled only once all
    // rows are in.
    EXPECT_FALSE(r.c.HayDRS) << "the reading stopped before the end";
    Rejilla solo(11, 11);
    // The version is accepted without a line end; what is missing is the first row.
    EXPECT_EQ(solo.Leer("zvk_ec_2.0"), TCircuito::LecturaDatos::Truncada);
}

TEST(DatosTrk, WaterTakesTheWeatherFromSixtyFive) {
    // Water-capable codes get the weather value, others 0.
    const std::string fila = "agyi";
    const struct {
        int meteo;
        uint8_t agua;
    } casos[] = {{0, 0}, {64, 0}, {65, 65}, {127, 127}};
    // Weather up to 64 counts as dry and gives 0; from 65 the value itself is stored. A picture 15
    // wide has 15 / 4 + 1 = 4 columns, one for each code of the row.
    for (auto caso : casos) {
        Rejilla r(15, 3);
        ASSERT_EQ(r.Leer(Cabecera + fila + "\r\n", caso.meteo), TCircuito::LecturaDatos::Correcta);
        EXPECT_EQ(r.c.Agua[Celda(0, 0)], caso.agua) << caso.meteo;
        EXPECT_EQ(r.c.Agua[Celda(1, 0)], 0) << "grass holds no water";
        EXPECT_EQ(r.c.Agua[Celda(2, 0)], caso.agua);
        EXPECT_EQ(r.c.Agua[Celda(3, 0)], 0) << "walls hold no water";
    }
}

TEST(DatosTrk, WaterCellsOnlyForBlocksInsideThePicture) {
    // A cell's block x..x+3 must end inside the picture: its last pixel is
    // Ancho - 1. A width of 11 ends column 2's block (pixels 8..11) one past.
    const struct {
        int ancho, alto;
        std::set<std::pair<int, int>> celdas;
    } casos[] = {
        {11, 7, {{0, 0}, {1, 0}}},
        {12, 7, {{0, 0}, {1, 0}, {2, 0}}},
        {12, 8, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
        {13, 8, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
    };
    for (const auto& caso : casos) {
        Rejilla r(caso.ancho, caso.alto);
        ASSERT_EQ(r.Leer(Cabecera + "aaaa\r\naaaa\r\naaaa\r\n", 100), TCircuito::LecturaDatos::Correcta);
        // A set, because the list comes shuffled and only its members matter here.
        std::set<std::pair<int, int>> leidas;
        for (const TMapaAgua& m : r.c.ListaAgua) {
            leidas.insert({m.X, m.Y});
            EXPECT_EQ(m.Nivel, 0);
        }
        EXPECT_EQ(leidas, caso.celdas) << caso.ancho << " x " << caso.alto;
        // This column is used but left out of the list: at width 12, column 3 would need pixels 12
        // to 15. The grid and the list therefore cover different cells.
        EXPECT_EQ(r.c.Agua[Celda(caso.ancho / 4, 0)], 100) << "the last column still holds water";
    }
}

TEST(DatosTrk, WaterListIsShuffledWithTheProgramsGenerator) {
    // Columns 0 to 24 and rows 0 and 1 are used, but row 1 needs pixel 7 of a height of 7, so the
    // list keeps row 0 only. Weather 0 still builds the list.
    Rejilla r(99, 7);
    std::string fila(25, 'a');
    ASSERT_EQ(r.Leer(Cabecera + fila + "\r\n" + fila + "\r\n", 0, 7), TCircuito::LecturaDatos::Correcta);
    std::vector<std::pair<int, int>> orden;
    for (const TMapaAgua& m : r.c.ListaAgua) orden.push_back({m.X, m.Y});
    ASSERT_EQ(orden.size(), 24u) << "column 24 ends past the picture";
    auto ordenado = orden;
    std::sort(ordenado.begin(), ordenado.end());
    // The seed is fixed, so this cannot fail by chance from one run to the next.
    EXPECT_NE(orden, ordenado);
    EXPECT_EQ(std::set(orden.begin(), orden.end()).size(), 24u) << "every cell once";

    // The same seed gives the same order; another seed another one.
    Rejilla igual(99, 7), otra(99, 7);
    igual.Leer(Cabecera + fila + "\r\n" + fila + "\r\n", 0, 7);
    otra.Leer(Cabecera + fila + "\r\n" + fila + "\r\n", 0, 8);
    auto posiciones = [](const TCircuito& c) {
        std::vector<std::pair<int, int>> v;
        for (const TMapaAgua& m : c.ListaAgua) v.push_back({m.X, m.Y});
        return v;
    };
    EXPECT_EQ(posiciones(igual.c), orden);
    // A list shuffled without the generator passed in would come out equal here.
    EXPECT_NE(posiciones(otra.c), orden);
}

TEST(DatosTrk, PictureLargerThanTheGridStaysInsideIt) {
    // The size asks for 2251 columns and 1101 rows, more than the 2049 x 1025 the grid has. The
    // surplus must be skipped: a row past 1024 would fall into the next column, and a column past
    // 2048 beyond the array.
    Rejilla r(9000, 4400);
    std::string fila(2300, 'a');
    std::string bytes = Cabecera;
    for (int y = 0; y < 1101; ++y) bytes += fila + "\r\n";
    ASSERT_EQ(r.Leer(bytes), TCircuito::LecturaDatos::Correcta);
    EXPECT_EQ(r.En(ColumnasRejilla - 1, FilasRejilla - 1), 'a');
}

TEST(DatosTrk, WrittenTextReadsBackTheSameGrid) {
    Rejilla r(11, 7);
    // The 'I' is already 'w' in memory, so the written text differs from this input but reads back
    // to the same grid.
    ASSERT_EQ(r.Leer(Cabecera + "aIg\r\n5e0\r\n"), TCircuito::LecturaDatos::Correcta);
    const std::string texto = r.c.TextoDatos();
    EXPECT_EQ(texto, "zvk_ec_2.0\r\nawg\r\n5e0\r\n");
    Rejilla copia(11, 7);
    ASSERT_EQ(copia.Leer(texto), TCircuito::LecturaDatos::Correcta);
    // Compares the whole array, so a stray write outside the 3 x 2 used cells would show as well.
    EXPECT_TRUE(std::equal(r.c.Suelo.begin(), r.c.Suelo.end(), copia.c.Suelo.begin()));
}
