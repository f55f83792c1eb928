// Saving a circuit costs what the file it writes is worth: a circuit whose
// information file repeats a furniture section many thousand times, or is
// mostly empty lines, is saved (as the editor saves it: the grid and the
// information file together) in a few plain reads and writes of the file,
// holding a small multiple of its size.
#include <gtest/gtest.h>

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

}  // namespace

TEST(EscritoresCoste, SavingACircuitCostsAFewPlainReadsOfItsInformationFile) {
    const std::vector<CasoGrabar> casos = {
        {"80,000 repeated object and other sections", testsupport::SeccionesAlternas(80000), 12},
        {"7 MB of empty lines", testsupport::LineasEnBlanco(7 * 1024 * 1024), 4},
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
        testsupport::MedirCoste(caso.nombre, caso.info.size(), testsupport::LecturaLlana(ruta, true), caso.memoria,
                                escribir, [&] { ASSERT_TRUE(c->GrabarCircuito()); });
        // The leftover object sections are gone, the others stay.
        const plat::IniFile info(ruta);
        EXPECT_FALSE(info.SectionExists("Objeto500"));
        EXPECT_EQ(info.ReadInteger("Coche01", "Posicion", 0), c->CochePosicion[1]);
    }
}
