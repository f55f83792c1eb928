// Circuits drawn in a paint program and saved as ordinary progressive JPEGs
// (quality 75, chroma halved, the library's own ten scans), made into new
// circuits in the editor as a user makes them: the picture named on the
// data page, "crear" on the disc page, "grabar". Such pictures take few
// bits a pixel and were once refused as data too short for their decoding
// work.
#include <filesystem>
#include <string>
#include <vector>

#include "editor/editor_circuito.h"
#include "engine/circuito/circuito.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "tests/app/enlace/editor_programa.h"
#include "tests/platform/draw/jpeg_prueba.h"

namespace {

namespace fs = std::filesystem;
using pruebas::EditorPrograma;
using pruebas::Herramientas;

std::string Fixture(const std::string& rel) {
    std::string bytes;
    plat::ReadWholeFile(fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw" / rel, bytes);
    return bytes;
}

TEST_F(EditorPrograma, ADrawnCircuitSavedAsAProgressiveJpegMakesANewCircuit) {
    const struct {
        const char* circuito;
        std::string jpeg;
        int ancho, alto;
        std::vector<std::string> dicho;  // what the user is told on "crear"
    } filas[] = {
        {"Dibujo", Fixture("good-pictures/jpeg-4096x4096-q75-progressive-drawn-circuit.jpg"), 4096, 4096, {}},
        // The largest a circuit may be, in flat colours: 365 KB.
        {"Plano", pruebas::JpegCircuitoDibujado(8192, 4096, 75, false), 8192, 4096, {Mensaje("m229")}},
    };
    Pulsar("i_FondoIntro");
    int hechos = 0;
    // Each in the editor opened anew from the menu.
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.circuito);
        const std::string fichero = std::string(fila.circuito) + ".jpg";
        dir.write(fichero, fila.jpeg);
        TF_CrearCircuito* vista = AbrirEditor();
        ASSERT_NE(vista, nullptr);
        TF_CrearCircuito& v = *vista;
        TControlesEditor& c = Controles();
        Herramientas h{jugador, v, c};
        h.Pagina(PaginaDatos);
        h.Campo(0, fila.circuito);
        h.Campo(1, (dir.path() / fichero).string());
        mensajes.clear();
        h.Pagina(PaginaDisco);
        Pulsar(*c.sb_crear);
        EXPECT_EQ(mensajes, fila.dicho);
        ASSERT_TRUE(v.Editor.CircuitoCargado());
        EXPECT_EQ(v.Editor.Circuito()->Directorio, fila.circuito);
        mensajes.clear();
        Pulsar(*c.sb_Grabar);
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m218")});
        Salir(c);
        // The game reads the new circuit with its picture at its size.
        const TCircuito leido(fila.circuito, Entorno());
        EXPECT_EQ(leido.Directorio, fila.circuito);
        EXPECT_EQ(leido.Ancho, fila.ancho);
        EXPECT_EQ(leido.Alto, fila.alto);
        ++hechos;
    }
    EXPECT_EQ(hechos, 2);
}

}  // namespace
