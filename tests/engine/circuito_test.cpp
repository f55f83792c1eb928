// Making a circuit from its folder: messages, furniture hooks, the check
// value and emptying.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/comun/tipos.h"
#include "platform/core/digest.h"
#include "platform/core/rtl_strings.h"
#include "tests/engine/circuito_carpeta.h"

namespace {

// The line end is part of the constant, so row text can be appended directly. Any other first line
// makes the load empty the circuit.
const std::string Cabecera = "zvk_ec_2.0\r\n";
// 11 x 7 pixels: three columns, two rows.
const std::string DatosPequenos = Cabecera + "567\r\naeg\r\n";

// The physics half of the check value for a circuit without [Fisica] keys. Each value is two
// digits with no separator, seven groups per quantity: 02 five times, then 08 and 12 for Derrape.
// The three literals join into one string before it is hashed.
std::string FisicaPorDefecto() {
    // Derrape, Velocidad, Frenado of Asfalto1-4, Boxes, Hierba, Arena.
    return plat::Md5Hex("02020202020812" "64646464644832" "64646464644832");
}

}  // namespace

TEST(Circuito, EmptyNameGivesAnEmptyCircuit) {
    CarpetaCircuito f;
    auto c = f.Cargar("");
    EXPECT_EQ(c->Ancho, 0);
    EXPECT_EQ(c->Alto, 0);
    EXPECT_EQ(c->CRC, "");
    EXPECT_EQ(c->Directorio, "");
    EXPECT_TRUE(c->ListaAgua.empty());
    EXPECT_TRUE(c->ListaObjetos.empty() && c->ListaSemaforos.empty() && c->ListaComisarios.empty());
    // True for a grid not yet allocated as well as for one full of zeros, so indexing Suelo
    // directly must wait until PrepararRejilla has run. SueloEn can be asked before that and gives
    // 0.
    EXPECT_TRUE(std::all_of(c->Suelo.begin(), c->Suelo.end(), [](uint8_t v) { return v == 0; }));
    // It reads and writes as empty ground whether or not it holds a grid yet.
    for (auto [x, y] : {std::pair{0, 0}, {2048, 1024}, {7, 3}}) EXPECT_EQ(c->SueloEn(x, y), 0) << x << "," << y;
    // Even a 0 x 0 circuit writes one cell, as a zero byte. It is built with std::string(1, '\0')
    // because a plain literal would end at that byte when turned into a string.
    EXPECT_EQ(c->TextoDatos(), Cabecera + std::string(1, '\0') + "\r\n");
    c->PrepararRejilla();
    ASSERT_EQ(c->Suelo.size(), CeldasRejilla);
    ASSERT_EQ(c->Agua.size(), CeldasRejilla);
    c->Suelo[Celda(2048, 1024)] = 'g';
    EXPECT_EQ(c->SueloEn(2048, 1024), 'g');
    EXPECT_TRUE(f.servicios.mensajes.empty());
    // With no name the load does not even ask for the earlier furniture to be withdrawn, unlike
    // the loads below, which count one withdrawal each.
    EXPECT_EQ(f.servicios.retiradas, 0);
}

TEST(Circuito, LoadsPictureSizeGridWaterAndDrs) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.Escribir("Datos.trk", DatosPequenos);
    f.Escribir("Info.ini", "[Circuito]\r\nNombre=Pista\r\n");
    f.entorno.ValorMeteo = 90;
    auto c = f.Cargar();
    EXPECT_TRUE(f.servicios.mensajes.empty());
    EXPECT_EQ(c->Ancho, 11);
    EXPECT_EQ(c->Alto, 7);
    EXPECT_EQ(c->Nombre, "Pista");
    EXPECT_TRUE(c->HayDRS);
    EXPECT_EQ(c->Suelo[Celda(1, 1)], 'e');
    EXPECT_EQ(c->Agua[Celda(1, 1)], 90);
    // With cells of 4 pixels the third column ends at 12, past the width of 11, and the second row
    // at 8, past the height of 7. Two whole cells remain for the list, although the water grid
    // also has a value for cell (1, 1).
    EXPECT_EQ(c->ListaAgua.size(), 2u) << "5 and 6; the second row and the third column end past the picture";
    EXPECT_EQ(f.servicios.retiradas, 1);
    EXPECT_EQ(f.servicios.cargas, 1);
}

TEST(Circuito, FolderMatchedWhateverItsCase) {
    CarpetaCircuito f;
    // The folder, the three files and the section and key names are all in a different case from
    // the one asked for. On a case-sensitive file system this works only if the loader searches
    // the folder for a match.
    f.Imagen(11, 7, "circuito.JPG", "pista");
    f.Escribir("DATOS.TRK", DatosPequenos, "pista");
    f.Escribir("info.ini", "[circuito]\r\nnombre=Abajo\r\n", "pista");
    auto c = f.Cargar("PISTA");
    EXPECT_TRUE(f.servicios.mensajes.empty());
    EXPECT_EQ(c->Nombre, "Abajo");
    EXPECT_TRUE(c->HayDRS);
}

TEST(Circuito, MissingGridIsAllGrassWithoutWaterOrDrs) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.entorno.ValorMeteo = 100;
    auto c = f.Cargar();
    EXPECT_TRUE(f.servicios.mensajes.empty());
    for (int x = 0; x <= 2; ++x)
        for (int y = 0; y <= 1; ++y) {
            EXPECT_EQ(c->Suelo[Celda(x, y)], 'g');
            EXPECT_EQ(c->Agua[Celda(x, y)], 0);
        }
    // The grass covers just the cells of the picture. Column 3 is the first one outside it and
    // stays 0.
    EXPECT_EQ(c->Suelo[Celda(3, 0)], 0);
    EXPECT_FALSE(c->HayDRS);
    EXPECT_TRUE(c->ListaAgua.empty());
    // The check value then covers the physics and the MD5 of nothing.
    EXPECT_EQ(c->CRC, plat::Md5Hex(FisicaPorDefecto() + "d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Circuito, CheckValueCoversSevenGroupsAndTheGridFile) {
    // Changing one [Fisica] key: Nieve, Agua and Barro leave the check value.
    const struct {
        const char* clave;
        bool cambia;
    } casos[] = {
        {"DerrapeAsfalto1", true}, {"VelocidadAsfalto4", true}, {"FrenadoBoxes", true},  {"DerrapeHierba", true},
        {"FrenadoArena", true},    {"DerrapeNieve", false},     {"VelocidadAgua", false}, {"FrenadoBarro", false},
    };
    CarpetaCircuito base;
    base.Imagen(11, 7);
    base.Escribir("Datos.trk", DatosPequenos);
    const std::string crc = base.Cargar()->CRC;
    EXPECT_EQ(crc, plat::Md5Hex(FisicaPorDefecto() + plat::Md5Hex(DatosPequenos)));
    for (auto caso : casos) {
        CarpetaCircuito f;
        f.Imagen(11, 7);
        f.Escribir("Datos.trk", DatosPequenos);
        // -5 differs from every default, so a key that counts must change the value. The grid is
        // the same as in base, which leaves the key as the only difference.
        f.Escribir("Info.ini", std::string("[Fisica]\r\n") + caso.clave + "=-5\r\n");
        EXPECT_EQ(f.Cargar()->CRC != crc, caso.cambia) << caso.clave;
    }
    // Any byte of the grid file, even past the rows the picture uses.
    for (const std::string& otro : {Cabecera + "567\r\naeh\r\n", DatosPequenos + "x"}) {
        CarpetaCircuito f;
        f.Imagen(11, 7);
        f.Escribir("Datos.trk", otro);
        EXPECT_NE(f.Cargar()->CRC, crc) << otro;
    }
}

TEST(Circuito, NegativePhysicsValuesTakeASignBeforeTwoDigits) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.Escribir("Info.ini", "[Fisica]\r\nDerrapeAsfalto1=-5\r\nVelocidadArena=123\r\n");
    auto c = f.Cargar();
    // Two digits are a minimum width: -5 becomes -05 and 123 keeps its three digits.
    // DerrapeAsfalto1 opens the first run and VelocidadArena closes the second, which is why the
    // changes stand there.
    EXPECT_EQ(c->VerificacionFisica(), plat::Md5Hex("-05020202020812" "646464646448123" "64646464644832"));
}

TEST(Circuito, WrongVersionLineEmptiesTheCircuitAndLoadsNoFurniture) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.Escribir("Datos.trk", "zvk_ec_1.0\r\naaa\r\naaa\r\n");
    f.Escribir("Info.ini", "[Circuito]\r\nNombre=Vieja\r\n[VueltaRapida]\r\nTiempo=0.001\r\nAutor=Ana\r\n");
    auto c = f.Cargar();
    EXPECT_EQ(f.servicios.mensajes, std::vector<std::string>{"m168"});
    // The circuit ends as Limpiar leaves it, 1 x 1 and not 0 x 0. The empty Directorio matters for
    // later saves: the writers then do nothing, so the rejected files are not overwritten.
    EXPECT_EQ(c->Ancho, 1);
    EXPECT_EQ(c->Alto, 1);
    EXPECT_EQ(c->Directorio, "");
    EXPECT_EQ(c->Nombre, "");
    EXPECT_EQ(c->AutorVueltaRapida, "Desconocido");
    EXPECT_EQ(c->TiempoVueltaRapida, SinTiempo);
    EXPECT_EQ(c->Suelo[Celda(0, 0)], 0);
    // The earlier circuit's furniture still leaves the sprite engine.
    EXPECT_EQ(f.servicios.retiradas, 1);
    EXPECT_EQ(f.servicios.cargas, 0);
}

TEST(Circuito, BrokenPictureOrGridShowsOneMessageAndStillLoadsFurniture) {
    const struct {
        const char* nombre;
        bool imagen;
        std::string datos;
        bool leeRejilla;
    } casos[] = {
        {"no picture", false, DatosPequenos, false},
        {"truncated grid", true, Cabecera + "567\r\n", true},
    };
    for (const auto& caso : casos) {
        CarpetaCircuito f;
        if (caso.imagen) f.Imagen(11, 7);
        f.Escribir("Datos.trk", caso.datos);
        f.Escribir("Info.ini", "[Fantasma]\r\nNombre=rapida.zip\r\n");
        auto c = f.Cargar();
        EXPECT_EQ(f.servicios.mensajes, std::vector<std::string>{"m2"}) << caso.nombre;
        // Rows read before the failure stay in the grid, so the truncated file leaves its '7' in
        // cell (2, 0). Without a picture the grid is not read at all.
        EXPECT_EQ(c->Suelo[Celda(2, 0)] == '7', caso.leeRejilla) << caso.nombre;
        EXPECT_EQ(c->NombreFantasma, "") << caso.nombre << ": the rest of the loading is skipped";
        EXPECT_FALSE(c->HayDRS) << caso.nombre;
        EXPECT_EQ(f.servicios.cargas, 1) << caso.nombre;
    }
}

TEST(Circuito, GridFileThatCannotBeReadIsAnErrorNotGrass) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    // Writing a file inside Datos.trk makes Datos.trk a folder: the name exists but cannot be read
    // as a file. That must not pass for a missing grid, which would load as grass without a
    // message.
    f.dir.write("Circuitos/Pista/Datos.trk/dentro", "");
    auto c = f.Cargar();
    EXPECT_EQ(f.servicios.mensajes, std::vector<std::string>{"m2"});
    EXPECT_EQ(c->Suelo[Celda(0, 0)], 0);
    // The check value is still worked out, with the MD5 of empty input in place of the grid's. It
    // is therefore the same as for a circuit without a grid file, and only the message tells the
    // two apart.
    EXPECT_EQ(c->CRC, plat::Md5Hex(FisicaPorDefecto() + "d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Circuito, AnInformationFileThatCannotBeReadIsAnError) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.Escribir("Datos.trk", DatosPequenos);
    f.dir.write("Circuitos/Pista/Info.ini/dentro", "");
    auto c = f.Cargar();
    EXPECT_EQ(f.servicios.mensajes, std::vector<std::string>{"m2"});
    // The load must leave the folder of that name where it is and not put a file in its place.
    EXPECT_TRUE(std::filesystem::is_directory(f.dir.path() / "Circuitos/Pista/Info.ini"));
}

TEST(Circuito, NoMessageBoxOnADedicatedServerOrWhileMinimised) {
    for (int caso = 0; caso < 2; ++caso) {
        CarpetaCircuito f;
        // A wrong version line, which would otherwise show m168. The circuit must still be emptied
        // to 1 x 1, so only the message is held back and not the handling of the error.
        f.Escribir("Datos.trk", "otra\r\n");
        f.Imagen(11, 7);
        (caso == 0 ? f.entorno.EsServidorDedicado : f.entorno.MinimizadoEnBandeja) = true;
        auto c = f.Cargar();
        EXPECT_TRUE(f.servicios.mensajes.empty()) << caso;
        EXPECT_EQ(c->Ancho, 1) << caso;
    }
    // A dedicated server loads no furniture.
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.entorno.EsServidorDedicado = true;
    f.Cargar();
    // The earlier furniture is withdrawn even where none is loaded afterwards.
    EXPECT_EQ(f.servicios.retiradas, 1);
    EXPECT_EQ(f.servicios.cargas, 0);
}

TEST(Circuito, NamesFromOutsideAreBareNamesInsideTheFolder) {
    CarpetaCircuito f;
    // A picture one level up that a path in Info.ini would reach.
    f.dir.write("Circuitos/fuera.bmp", "");
    // A real 11 x 7 picture, so a path that got through would load without trouble and give a
    // width of 11. The write above creates the Circuitos folder that SaveBmp needs.
    ASSERT_TRUE(plat::SaveBmp(plat::Surface(11, 7, 32), (f.dir.path() / "Circuitos" / "fuera.bmp").string()));
    // One name goes up with a slash, one with a backslash, one goes down into a subfolder and one
    // is absolute. Each is treated like a missing picture: message m2 and a width of 0.
    for (const char* fichero : {"../fuera.bmp", "..\\fuera.bmp", "sub/x.bmp", "/etc/passwd"}) {
        CarpetaCircuito g;
        g.dir.write("Circuitos/fuera.bmp", f.dir.read("Circuitos/fuera.bmp"));
        g.Escribir("Datos.trk", DatosPequenos);
        g.Escribir("Info.ini", std::string("[Datos]\r\nFichero=") + fichero + "\r\n");
        auto c = g.Cargar();
        EXPECT_EQ(g.servicios.mensajes, std::vector<std::string>{"m2"}) << fichero;
        EXPECT_EQ(c->Ancho, 0) << fichero;
    }
    // A folder name that is a path loads nothing from outside Circuitos.
    CarpetaCircuito g;
    g.Imagen(11, 7);
    g.Escribir("Info.ini", "[Circuito]\r\nNombre=Pista\r\n");
    // The path leads back to the very folder made above, so the default name shows that it was
    // refused for its form and not because nothing was there.
    auto c = g.Cargar("../Circuitos/Pista");
    EXPECT_EQ(c->Nombre, "Desconocido");
    EXPECT_EQ(g.servicios.mensajes, std::vector<std::string>{"m2"});
}

TEST(Circuito, MinimapSizeDefaultsByPictureWidth) {
    // Only a width of exactly 1024 defaults to 0; one cell more or less gives 250. A value in
    // Info.ini wins over both.
    const std::pair<int, int> casos[] = {{1024, 0}, {1028, 250}, {1020, 250}};
    for (auto [ancho, tamanyo] : casos) {
        CarpetaCircuito f;
        f.Imagen(ancho, 4);
        EXPECT_EQ(f.Cargar()->TamanyoMiniMapa, tamanyo) << ancho;
    }
    CarpetaCircuito f;
    f.Imagen(1024, 4);
    f.Escribir("Info.ini", "[Circuito]\r\nTamanyoMiniMapa=300\r\n");
    EXPECT_EQ(f.Cargar()->TamanyoMiniMapa, 300);
}

TEST(Circuito, LimpiarLeavesAOnePixelCircuit) {
    CarpetaCircuito f;
    f.Imagen(11, 7);
    f.Escribir("Datos.trk", DatosPequenos);
    f.Escribir("Info.ini", "[VueltaRapida]\r\nTiempo=0.001\r\nAutor=Ana\r\n[Semaforo]\r\nX=5\r\nY=6\r\n");
    f.entorno.ValorMeteo = 80;
    auto c = f.Cargar();
    c->ListaComisarios.push_back(std::make_unique<TComisario>());
    // Loading may already have released something, so Limpiar is measured by the difference and
    // must add exactly one.
    const int liberadas = f.servicios.liberadas;
    c->Limpiar();
    EXPECT_EQ(f.servicios.liberadas, liberadas + 1);
    EXPECT_EQ(c->Ancho, 1);
    EXPECT_EQ(c->Alto, 1);
    EXPECT_EQ(c->Directorio, "");
    EXPECT_EQ(c->CRC, "");
    EXPECT_EQ(c->AutorVueltaRapida, "Desconocido");
    EXPECT_EQ(c->TiempoVueltaRapida, SinTiempo);
    EXPECT_EQ(c->SemaforoX, 0);
    EXPECT_EQ(c->Suelo[Celda(1, 1)], 0);
    EXPECT_TRUE(c->ListaAgua.empty());
    EXPECT_TRUE(c->ListaComisarios.empty());
    EXPECT_EQ(c->DatosFantasma.Tiempo, SinTiempo);
    // An empty pilot name is ten blanks and not an empty string, so code that tests for no pilot
    // has to trim it or compare with the blanks.
    EXPECT_EQ(c->DatosIA.Piloto, std::string(10, ' '));
    // The water grid and the DRS flag keep their values.
    EXPECT_EQ(c->Agua[Celda(1, 1)], 80);
    EXPECT_TRUE(c->HayDRS);
}
