// Saving a circuit costs what the file it writes is worth: a circuit whose
// information file repeats a furniture section many thousand times, or is
// mostly empty lines, is saved (as the editor saves it: the grid and the
// information file together) in a few plain reads and writes of the file,
// holding a small multiple of its size.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"
#include "tests/engine/circuito_carpeta.h"
#include "tests/support/ajustes_hostiles.h"

namespace {

struct CasoGrabar {
    const char* nombre;
    std::string info;
    double memoria;  // the most held while saving, as a multiple of the file's size
};

// The information file the editor writes for a new circuit.
std::string PlantillaEditor() {
    std::string plantilla;
    EXPECT_TRUE(plat::ReadWholeFile(std::filesystem::path(BRAKKON_SOURCE_DIR) /
                                        "tests/platform/core/bad-settings/editor-template-Info.ini",
                                    plantilla));
    return plantilla;
}

}  // namespace

TEST(EscritoresCoste, SavingACircuitCostsAFewPlainReadsOfItsInformationFile) {
    const std::string plantilla = PlantillaEditor();
    const std::vector<CasoGrabar> casos = {
        {"80,000 repeated object and other sections", testsupport::SeccionesAlternas(80000), 12},
        {"7 MB of empty lines", testsupport::LineasEnBlanco(7 * 1024 * 1024), 4},
        // Its runs of empty lines written as one.
        {"the editor's template and 8.5 M bare line feeds",
         testsupport::LineasLFTras(plantilla, plantilla.size() + 8500000), 4},
    };
    for (const CasoGrabar& caso : casos) {
        CarpetaCircuito f;
        f.Imagen(11, 7);
        f.Escribir("Datos.trk", "zvk_ec_2.0\r\n567\r\naeg\r\n");
        const auto escribir = [&] { f.Escribir("Info.ini", caso.info); };
        escribir();
        auto c = f.Cargar();
        ASSERT_TRUE(c->ListaObjetos.empty());
        const auto ruta = f.dir.path() / "Circuitos" / "Pista" / "Info.ini";
        testsupport::MedirCoste(caso.nombre, caso.info.size(), [&] { return testsupport::LecturaLlana(ruta, true); }, caso.memoria,
                                escribir, [&] { ASSERT_TRUE(c->GrabarCircuito()); });
        // The leftover object sections are gone, the others stay.
        const plat::IniFile info(ruta);
        EXPECT_FALSE(info.SectionExists("Objeto500"));
        EXPECT_EQ(info.ReadInteger("Coche01", "Posicion", 0), c->CochePosicion[1]);
    }
}

// The editor's save writes an information file the next load reads back,
// or writes nothing: the editor's template followed by 8.5 million bare
// line feeds (its runs of empty lines are written as one), and twelve
// megabytes of comment lines that written CR LF would pass the reader's
// 16 MB (refused, both files as they were).
TEST(EscritoresCoste, ACircuitSaveIsReadBackOrNotWritten) {
    const std::string plantilla = PlantillaEditor();
    ASSERT_FALSE(plantilla.empty());
    std::string comentarios = plantilla;
    while (comentarios.size() < 12 * 1024 * 1024) comentarios += ";\n";
    const struct {
        const char* nombre;
        std::string info;
        bool graba;
    } casos[] = {
        {"the template and 8.5 M bare line feeds", testsupport::LineasLFTras(plantilla, plantilla.size() + 8500000), true},
        {"the template and 12 MB of comment lines", comentarios, false},
    };
    for (const auto& caso : casos) {
        CarpetaCircuito f;
        f.Imagen(11, 7, "pista.jpg");
        f.Escribir("Datos.trk", "zvk_ec_2.0\r\n567\r\naeg\r\n");
        f.Escribir("Info.ini", caso.info);
        auto c = f.Cargar();
        ASSERT_EQ(c->Fichero, "pista.jpg") << caso.nombre;
        c->Nombre = "Grabada";
        c->Suelo[0] = 'a';
        EXPECT_EQ(c->GrabarCircuito(), caso.graba) << caso.nombre;
        const std::string info = f.Leer("Info.ini");
        if (!caso.graba) {
            EXPECT_EQ(info, caso.info) << caso.nombre;
            EXPECT_EQ(f.Leer("Datos.trk"), "zvk_ec_2.0\r\n567\r\naeg\r\n") << caso.nombre;
            continue;
        }
        EXPECT_LE(info.size(), plat::IniFile::MaxBytes) << caso.nombre;
        f.servicios.mensajes.clear();
        auto otra = f.Cargar();
        EXPECT_TRUE(f.servicios.mensajes.empty()) << caso.nombre;
        EXPECT_EQ(otra->Nombre, "Grabada") << caso.nombre;
        EXPECT_EQ(otra->CRC, c->CRC) << caso.nombre;
        EXPECT_EQ(plat::IniFile(f.dir.path() / "Circuitos/Pista/Info.ini").ReadString("CRC", "CRC", ""), c->CRC);
    }
}
