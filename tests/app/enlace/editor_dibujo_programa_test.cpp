// Every picture of the good pictures' folder, and a circuit drawn in a
// paint program in flat colours at the largest size and saved as an
// ordinary progressive JPEG (quality 75, chroma halved, the library's own
// ten scans), made into new circuits in the editor as a user makes them:
// the picture named on the data page, "crear" on the disc page, "grabar".
// Such pictures take few bits a pixel and were once refused as data too
// short for their size or their decoding work.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_circuito.h"
#include "engine/circuito/circuito.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "tests/app/enlace/editor_programa.h"
#include "tests/platform/draw/jpeg_prueba.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using pruebas::EditorPrograma;
using pruebas::Herramientas;

struct FilaDibujo {
    std::string circuito;
    std::string jpeg;
    std::vector<std::string> dicho;  // what the user is told on "crear"
};

TEST_F(EditorPrograma, EveryGoodPictureAndADrawnCircuitSavedProgressiveMakeANewCircuit) {
    std::vector<FilaDibujo> filas;
    // Every picture a player may draw a circuit in, as the folder holds them.
    std::vector<fs::path> buenas;
    for (const auto& e : fs::directory_iterator(fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/good-pictures"))
        if (e.path().extension() != ".md") buenas.push_back(e.path());
    std::sort(buenas.begin(), buenas.end());
    ASSERT_FALSE(buenas.empty());
    for (const fs::path& p : buenas) filas.push_back({"Bueno" + std::to_string(filas.size()), testsupport::LeerEntero(p), {}});
    // The largest a circuit may be, in flat colours: 365 KB.
    filas.push_back({"Plano", pruebas::JpegCircuitoDibujado(8192, 4096, 75, false), {Mensaje("m229")}});
    Pulsar("i_FondoIntro");
    int hechos = 0;
    // Each in the editor opened anew from the menu.
    for (const auto& fila : filas) {
        int ancho = 0, alto = 0;
        ASSERT_TRUE(pruebas::TamanoJpeg(fila.jpeg, ancho, alto)) << fila.circuito;
        SCOPED_TRACE(fila.circuito + ": " + std::to_string(ancho) + " x " + std::to_string(alto));
        const std::string fichero = fila.circuito + ".jpg";
        dir.write(fichero, fila.jpeg);
        bool grabado = false;
        EnElEditor(false, [&](Herramientas& h) {
            h.Pagina(PaginaDatos);
            h.Campo(0, fila.circuito);
            h.Campo(1, (dir.path() / fichero).string());
            mensajes.clear();
            h.Pagina(PaginaDisco);
            Pulsar(*h.c.sb_crear);
            EXPECT_EQ(mensajes, fila.dicho);
            ASSERT_TRUE(h.v.Editor.CircuitoCargado());
            EXPECT_EQ(h.v.Editor.Circuito()->Directorio, fila.circuito);
            mensajes.clear();
            Pulsar(*h.c.sb_Grabar);
            EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m218")});
            grabado = true;
        });
        ASSERT_TRUE(grabado);
        // The game reads the new circuit with its picture at its size.
        const TCircuito leido(fila.circuito, Entorno());
        EXPECT_EQ(leido.Directorio, fila.circuito);
        EXPECT_EQ(leido.Ancho, ancho);
        EXPECT_EQ(leido.Alto, alto);
        ++hechos;
    }
    EXPECT_EQ(hechos, static_cast<int>(filas.size()));
}

}  // namespace
