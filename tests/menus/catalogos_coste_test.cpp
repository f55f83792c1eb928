// The circuit catalogue reads every circuit's information file: one of 16 MB
// of empty lines and one of many thousand repeated sections cost a few plain
// reads of their size, and the catalogue holds a small multiple of the
// largest of them.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "menus/catalogos.h"
#include "menus/catalogos_comun.h"
#include "menus/repeticion_fichero.h"
#include "platform/core/ini_file.h"
#include "tests/menus/coche_menus.h"
#include "tests/support/ajustes_hostiles.h"

namespace {

struct CatalogoCoste : ::testing::Test, MundoMenus {
    Catalogos cat;
    plat::IniFile config{dir.path() / "Brakkon.ini"};
    ConfiguracionCatalogos cfg{&config, ""};
};

}  // namespace

TEST_F(CatalogoCoste, EveryInformationFileCostsAFewPlainReadsOfItsSize) {
    const std::string blancas = testsupport::LineasEnBlanco(16 * 1024 * 1024);
    const std::string alternas = testsupport::SeccionesAlternas(80000);
    dir.write("Circuitos/Blancas/Info.ini", blancas);
    dir.write("Circuitos/Alternas/Info.ini", alternas);
    for (const char* c : {"Blancas", "Alternas"}) dir.write(std::string("Circuitos/") + c + "/Datos.trk", "x");
    const auto referencia = [&] {
        return testsupport::LecturaLlana(dir.path() / "Circuitos/Blancas/Info.ini", false) +
               testsupport::LecturaLlana(dir.path() / "Circuitos/Alternas/Info.ini", false);
    };
    // Read anew each time: no index of the folder yet.
    const auto sinIndice = [&] { std::filesystem::remove(dir.path() / IndiceCircuitos); };
    // Memory as a multiple of the largest file: they are read one at a time.
    testsupport::MedirCoste("the circuit catalogue", blancas.size(), referencia, 1.5, sinIndice,
                            [&] { CargarIndiceCircuitos(cat, ctx, cfg, "", {}); });
    EXPECT_EQ(cat.ListaCircuitos, (std::vector<std::string>{"ALTERNAS", "BLANCAS"}));
    EXPECT_EQ(cat.NombresCircuitos, (std::vector<std::string>{"X", "X"}));
}

namespace {

std::string LineasRepeticion(std::initializer_list<std::string> ls) {
    std::string s;
    for (const auto& l : ls) s += l + "\r\n";
    return s;
}

}  // namespace

// The replay browser reads the information file of each replay's circuit:
// a replay of a few hundred bytes whose circuit's file is 16 MB of empty
// lines costs a few plain reads of that file.
TEST_F(CatalogoCoste, AReplaysCircuitFileCostsAFewPlainReadsOfItsSize) {
    const std::string blancas = testsupport::LineasEnBlanco(16 * 1024 * 1024);
    dir.write("Circuitos/Blancas/Info.ini", blancas);
    dir.write("Repeticiones/r.zvk",
              LineasRepeticion({"vr2.0", "Blancas", "0123456789abcdef0123456789abcdef", "5", "10", "-3", "ALONSO",
                                " 1.50000000000000E-0003", " 5.00000000000000E-0004", " 1.00000000000000E-0003",
                                " 2.75500000000000E+0002", " 3.01250000000000E+0002", "-1.00000000000000E+0000", "S",
                                "N", "S", "60", " 4.60005000000000E+0004", "7", "ALONSO", "Renault", "7", "es", "ALO",
                                "r28.bmp", "mec.bmp", " 3.20000000000000E+0002", "S", "B", "2",
                                " 1.10000000000000E-0003", " 8.33332986000000E-0002", " 1.20000000000000E-0003", "-1",
                                "A1*", "*****"}));
    const std::vector<std::string> circuitos{"Blancas"};
    std::unique_ptr<TRepeticiones> r;
    testsupport::MedirCoste(
        "a replay's header", blancas.size(),
        [&] { return testsupport::LecturaLlana(dir.path() / "Circuitos/Blancas/Info.ini", false); },
        1.5, [&] { r = std::make_unique<TRepeticiones>(); },
        [&] { ASSERT_TRUE(LeerCabeceraRepeticion(ctx.Carpeta(), "Repeticiones/r.zvk", *r, circuitos)); });
    EXPECT_TRUE(r->CircuitoDisponible);
    EXPECT_EQ(r->NombreCircuito, "X");
}

// A replay of a million tiny lines, read whole as the player reads it:
// a few plain reads of its size, and its lines held in a small multiple of
// their bytes (a text apiece held sixteen times a line of one byte).
TEST_F(CatalogoCoste, AReplaysTinyLinesCostAFewPlainReadsOfTheirSize) {
    const std::string cabecera = LineasRepeticion({"vr2.0", "X", "abc", "5", "10", "-3", "ALONSO", "0", "0", "0", "0", "0",
                                             "0", "S", "N", "S", "60", "46000", "-1"});
    const struct {
        const char* nombre;
        const char* linea;
        double memoria;  // the most held while reading, in bytes of the file
    } casos[] = {{"a million lines of one byte", "*\n", 4}, {"a million empty lines", "\n", 5.5}};
    for (const auto& c : casos) {
        std::string texto = cabecera;
        for (int i = 0; i < 1000000; ++i) texto += c.linea;
        texto += "*****\r\n";
        dir.write("Repeticiones/cortas.zvk", texto);
        std::unique_ptr<TRepeticiones> r;
        testsupport::MedirCoste(
            c.nombre, texto.size(), [&] { return testsupport::LecturaLlana(dir.path() / "Repeticiones/cortas.zvk", false); },
            c.memoria, [&] { r = std::make_unique<TRepeticiones>(); },
            [&] { ASSERT_TRUE(LeerFicheroRepeticion(ctx.Carpeta(), "Repeticiones/cortas.zvk", *r, {})); });
        EXPECT_EQ(r->Lineas.size(), 1000000u) << c.nombre;
        EXPECT_EQ(r->Lineas.back(), std::string_view(c.linea).substr(0, std::strlen(c.linea) - 1)) << c.nombre;
    }
}
