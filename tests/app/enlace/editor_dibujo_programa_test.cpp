// Every picture of the good pictures' folder, a circuit drawn in a paint
// program in flat colours at the largest size and saved as an ordinary
// progressive JPEG (quality 75, chroma halved, the library's own ten
// scans), and uncompressed BMPs of over 64 MB within the largest size,
// made into new circuits in the editor as a user makes them: the picture
// named on the data page, "crear" on the disc page, "grabar". Such pictures
// were once refused as data too short for their size or their decoding
// work, or as files too large to read.
#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor/editor_circuito.h"
#include "engine/circuito/circuito.h"
#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/picture_header.h"
#include "tests/app/enlace/editor_programa.h"
#include "tests/platform/draw/bmp_prueba.h"
#include "tests/platform/draw/jpeg_prueba.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using pruebas::EditorPrograma;
using pruebas::Herramientas;

struct FilaDibujo {
    std::string circuito;
    std::string bytes;
    std::vector<std::string> dicho;  // what the user is told on "crear"
};

// An uncompressed BMP of 24 or 32 bits a pixel, in bands of colour.
std::string BmpBandas(int ancho, int alto, int bits) {
    pruebas::BmpPlano b(ancho, alto, bits);
    for (int y = 0; y < alto; ++y) b.bytes[b.Pixel(0, y) + 1] = static_cast<char>(y / 64);
    return b.bytes;
}

class EditorDibujo : public EditorPrograma {
protected:
    void CrearCircuitos(std::vector<FilaDibujo> filas);
};

// Each row made into a new circuit in the editor opened anew from the menu,
// saved, and read back by the game at the picture's size (read from the
// row's bytes: those of the largest pictures are only held once).
void EditorDibujo::CrearCircuitos(std::vector<FilaDibujo> filas) {
    EditorDibujo& t = *this;
    t.Pulsar("i_FondoIntro");
    int hechos = 0;
    for (const auto& fila : filas) {
        const std::string fichero = fila.circuito + ".img";
        t.dir.write(fichero, fila.bytes);
        plat::PictureHeader cabecera;
        ASSERT_TRUE(plat::ReadPictureHeader(fila.bytes, cabecera)) << fila.circuito;
        const int ancho = cabecera.width, alto = cabecera.height;
        SCOPED_TRACE(fila.circuito + ": " + std::to_string(ancho) + " x " + std::to_string(alto));
        bool grabado = false;
        t.EnElEditor(false, [&](Herramientas& h) {
            h.Pagina(PaginaDatos);
            h.Campo(0, fila.circuito);
            h.Campo(1, (t.dir.path() / fichero).string());
            t.mensajes.clear();
            h.Pagina(PaginaDisco);
            t.Pulsar(*h.c.sb_crear);
            EXPECT_EQ(t.mensajes, fila.dicho);
            ASSERT_TRUE(h.v.Editor.CircuitoCargado());
            EXPECT_EQ(h.v.Editor.Circuito()->Directorio, fila.circuito);
            t.mensajes.clear();
            t.Pulsar(*h.c.sb_Grabar);
            EXPECT_EQ(t.mensajes, std::vector<std::string>{Mensaje("m218")});
            grabado = true;
        });
        ASSERT_TRUE(grabado);
        const TCircuito leido(fila.circuito, t.Entorno());
        EXPECT_EQ(leido.Directorio, fila.circuito);
        EXPECT_EQ(leido.Ancho, ancho);
        EXPECT_EQ(leido.Alto, alto);
        ++hechos;
    }
    EXPECT_EQ(hechos, static_cast<int>(filas.size()));
}

TEST_F(EditorDibujo, EveryGoodPictureAndADrawnCircuitSavedProgressiveMakeANewCircuit) {
    std::vector<FilaDibujo> filas;
    // Every picture a player may draw a circuit in, as the folder holds them.
    std::vector<fs::path> buenas;
    for (const auto& e : fs::directory_iterator(fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/good-pictures"))
        if (e.path().extension() != ".md") buenas.push_back(e.path());
    std::sort(buenas.begin(), buenas.end());
    ASSERT_FALSE(buenas.empty());
    for (const fs::path& p : buenas) {
        std::string bytes = testsupport::LeerEntero(p);
        plat::PictureHeader cabecera;
        ASSERT_TRUE(plat::ReadPictureHeader(bytes, cabecera)) << p;
        // Wider than 4096 the user is warned, and the circuit made.
        std::vector<std::string> dicho;
        if (cabecera.width > 4096) dicho.push_back(Mensaje("m229"));
        filas.push_back({"Bueno" + std::to_string(filas.size()), std::move(bytes), dicho});
    }
    // The largest a circuit may be, in flat colours: 365 KB.
    filas.push_back({"Plano", pruebas::JpegCircuitoDibujado(8192, 4096, 75, false), {Mensaje("m229")}});
    CrearCircuitos(std::move(filas));
}

// 96 MB at 8192 x 4096 and 24 bits, 64 MB and 54 bytes at 4096 x 4096 and 32.
TEST_F(EditorDibujo, AnUncompressedBmpOfTheLargestSizeMakesANewCircuit) {
    std::vector<FilaDibujo> filas;
    filas.push_back({"Ancho", BmpBandas(8192, 4096, 24), {Mensaje("m229")}});
    CrearCircuitos(std::move(filas));
}

TEST_F(EditorDibujo, AnUncompressedBmpOf32BitsOver64MbMakesANewCircuit) {
    std::vector<FilaDibujo> filas;
    filas.push_back({"Cuadrado", BmpBandas(4096, 4096, 32), {}});
    CrearCircuitos(std::move(filas));
}

// A picture refused for what decoding it would cost for its bytes tells the
// user so in his language, and how to mend it, where any other unreadable
// picture asks for a valid circuit file; nothing is made.
TEST_F(EditorDibujo, APictureTooCostlyForItsBytesIsRefusedSayingWhy) {
    const fs::path malas = fs::path(BRAKKON_SOURCE_DIR) / "tests/platform/draw/bad-pictures";
    const struct {
        const char* circuito;
        std::string bytes;
        std::vector<std::string> dicho;
    } filas[] = {
        // A progressive CMYK frame coded in a bit a block.
        {"Cmyk", pruebas::JpegMinimo(true, 4, 4, 4096, 4096), {Mensaje("imagen_cmyk_corta")}},
        {"Gris", pruebas::JpegMinimo(true, 1, 1, 8192, 4096), {Mensaje("m229"), Mensaje("imagen_datos_cortos")}},
        {"Bits", testsupport::LeerEntero(malas / "png-1bit-8192x4096-padded-33kb.png"),
         {Mensaje("m229"), Mensaje("imagen_datos_cortos")}},
        {"Roto", testsupport::LeerEntero(malas / "png-cut-inside-text-chunk.png"), {Mensaje("m225")}},
    };
    Pulsar("i_FondoIntro");
    for (const auto& fila : filas) {
        SCOPED_TRACE(fila.circuito);
        const std::string fichero = std::string(fila.circuito) + ".img";
        dir.write(fichero, fila.bytes);
        EnElEditor(false, [&](Herramientas& h) {
            h.Pagina(PaginaDatos);
            h.Campo(0, fila.circuito);
            h.Campo(1, (dir.path() / fichero).string());
            mensajes.clear();
            h.Pagina(PaginaDisco);
            Pulsar(*h.c.sb_crear);
            EXPECT_EQ(mensajes, fila.dicho);
            EXPECT_FALSE(h.v.Editor.CircuitoCargado());
        });
        EXPECT_FALSE(fs::exists(dir.path() / "Circuitos" / fila.circuito));
    }
}

}  // namespace
