// Making a circuit folder from a picture and saving a loaded circuit: the
// size rules, the files made, refused identifiers and what a failed save
// leaves on disk.
#include "editor/disco_circuito.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/editor_circuito.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/engine/limite_escritura.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;

namespace {

// Each test gets a fresh temporary folder, so nothing carries over from one test to the next. The
// order of the fields matters: base is built from dir.path(), so dir has to be declared, and
// therefore constructed, first.
struct Disco : ::testing::Test {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};

    // Writes a one-colour JPEG in the root of the temporary folder, outside Circuitos, and returns
    // its full path. A second call with the same name replaces the earlier picture. The check is
    // an EXPECT because a gtest ASSERT can't be used in a function that returns a value.
    std::string Imagen(int ancho, int alto, const std::string& nombre = "pista.jpg") {
        const std::string ruta = (dir.path() / nombre).string();
        plat::Surface s(ancho, alto, 32);
        s.Fill(plat::MakeColor(30, 120, 30));
        EXPECT_TRUE(plat::SaveJpeg(s, ruta, 75));
        return ruta;
    }
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // The sort goes by byte value and puts capitals first, which is why the expected lists have
    // VistaPrevia.jpg before pista.jpg. Passing ec makes a folder that doesn't exist give an empty
    // list instead of an exception.
    std::vector<std::string> Contenido(const std::string& id) {
        std::vector<std::string> nombres;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir.path() / "Circuitos" / id, ec))
            nombres.push_back(e.path().filename().string());
        std::sort(nombres.begin(), nombres.end());
        return nombres;
    }
    // Every file and folder under the base folder, to see that a refusal
    // touched nothing.
    std::vector<std::string> Todo() {
        std::vector<std::string> r;
        for (const auto& e : fs::recursive_directory_iterator(dir.path())) r.push_back(e.path().string());
        std::sort(r.begin(), r.end());
        return r;
    }
};

TEST_F(Disco, PictureSizesDecideCreationAndTheWarning) {
    struct Caso {
        int ancho, alto;
        std::vector<std::string> mensajes;
        int minimapa;  // -1: nothing made
    };
    // The rows sit on both sides of each limit: widths 1024 to 8192 and heights 768 to 4096 are
    // accepted, and a width above 4096 still creates the circuit but adds m229. A picture exactly
    // 1024 wide stores a minimap size of 0, a wider one 256. The last row breaks both upper limits
    // and expects the width message alone.
    const Caso casos[] = {
        {1023, 768, {"m228"}, -1},        {1024, 768, {}, 0},        {1025, 768, {}, 256},
        {4096, 768, {}, 256},             {4097, 768, {"m229"}, 256}, {8192, 768, {"m229"}, 256},
        {8193, 768, {"m228"}, -1},        {1024, 767, {"m230"}, -1},  {1024, 4096, {}, 0},
        {1024, 4097, {"m230"}, -1},       {8193, 4097, {"m228"}, -1},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        // The picture is written here, before the snapshot below, so a refused row compares equal
        // only if the creation itself added and removed nothing.
        TValoresNuevos nuevos{"Pista" + std::to_string(n++), Imagen(c.ancho, c.alto), ""};
        const auto antes = Todo();
        const TResultadoCrear r = CrearCarpetaCircuito(base, nuevos);
        EXPECT_EQ(r.Mensajes, c.mensajes);
        EXPECT_EQ(r.Creado, c.minimapa >= 0);
        if (c.minimapa < 0) {
            EXPECT_EQ(Todo(), antes);
            continue;
        }
        EXPECT_EQ(Contenido(nuevos.Identificador),
                  (std::vector<std::string>{"Info.ini", "VistaPrevia.jpg", "pista.jpg"}));
        int w = 0, h = 0;
        ASSERT_TRUE(plat::PictureSize((dir.path() / "Circuitos" / nuevos.Identificador / "VistaPrevia.jpg").string(), w, h));
        // The preview has the same size for every accepted row, whatever the proportions of the
        // picture: 8192 x 768 and 1024 x 4096 both give 171 x 122.
        EXPECT_EQ(std::make_pair(w, h), std::make_pair(171, 122));
        plat::IniFile info(dir.path() / "Circuitos" / nuevos.Identificador / "Info.ini");
        EXPECT_EQ(info.ReadSections(), (std::vector<std::string>{"Datos", "Circuito"}));
        EXPECT_EQ(info.ReadSection("Datos"), (std::vector<std::string>{"Identificador", "Fichero", "VistaPrevia"}));
        EXPECT_EQ(info.ReadSection("Circuito"), (std::vector<std::string>{"TamanyoMiniMapa"}));
        EXPECT_EQ(info.ReadString("Datos", "Identificador", ""), nuevos.Identificador);
        EXPECT_EQ(info.ReadString("Datos", "Fichero", ""), "pista.jpg");
        EXPECT_EQ(info.ReadString("Datos", "VistaPrevia", ""), "VistaPrevia.jpg");
        // The default of -1 tells a missing key apart from a stored 0, which is a valid value for
        // pictures 1024 wide.
        EXPECT_EQ(info.ReadInteger("Circuito", "TamanyoMiniMapa", -1), c.minimapa);
        fs::remove_all(dir.path() / "Circuitos" / nuevos.Identificador);
    }
}

// The largest picture the editor takes. Decoded it is 128 MB, which the
// address sanitizer's quarantine roughly triples: in a sanitizer build the
// row runs only when BRAKKON_FILAS_GRANDES is set (the header's size checks
// of the table above cover its rules there).
#if defined(__SANITIZE_ADDRESS__)
constexpr bool ConSanitizador = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool ConSanitizador = true;
#else
constexpr bool ConSanitizador = false;
#endif
#else
constexpr bool ConSanitizador = false;
#endif

TEST_F(Disco, TheLargestPictureMakesACircuitWithTheWarning) {
    // Only the presence of the variable counts, not its value. The test has to be skipped before
    // Imagen runs, since that call already allocates the full surface.
    if (ConSanitizador && !std::getenv("BRAKKON_FILAS_GRANDES"))
        GTEST_SKIP() << "8192 x 4096 needs about 400 MB under the sanitizers; set BRAKKON_FILAS_GRANDES to run it";
    TValoresNuevos nuevos{"Grande", Imagen(8192, 4096), ""};
    const TResultadoCrear r = CrearCarpetaCircuito(base, nuevos);
    EXPECT_EQ(r.Mensajes, std::vector<std::string>{"m229"});
    ASSERT_TRUE(r.Creado);
    // The result reports the size of the source picture, not that of the preview made from it.
    EXPECT_EQ(std::make_pair(r.Ancho, r.Alto), std::make_pair(8192, 4096));
    EXPECT_EQ(Contenido("Grande"), (std::vector<std::string>{"Info.ini", "VistaPrevia.jpg", "pista.jpg"}));
    int w = 0, h = 0;
    ASSERT_TRUE(plat::PictureSize((dir.path() / "Circuitos/Grande/VistaPrevia.jpg").string(), w, h));
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(171, 122));
    EXPECT_EQ(plat::IniFile(dir.path() / "Circuitos/Grande/Info.ini").ReadInteger("Circuito", "TamanyoMiniMapa", -1), 256);
}

TEST_F(Disco, RefusalsInOrderLeaveTheDiskAsItWas) {
    const std::string buena = Imagen(1024, 768);
    dir.write("Circuitos/Existe/Info.ini", "[Datos]\r\n");
    // The first bytes are a real JPEG start marker followed by plain text, so a check of the
    // signature alone would accept this file. The space after \xE0 also ends the hex escape.
    dir.write("rota.jpg", std::string("\xFF\xD8\xFF\xE0 no es un jpeg", 17));
    struct Caso {
        std::string id, imagen, vista;
        const char* mensaje;
        int pagina, campo;
    };
    // Each row has a single fault and names the page and field that go with it: field 0 for the
    // identifier, field 1 for the picture. A missing preview reports -1 for both. The last two
    // rows show that an existing folder is found whatever the case of the letters.
    const Caso casos[] = {
        {"", buena, "", "m224", 1, 0},
        {"../x", buena, "", "m224", 1, 0},
        {"a/b", buena, "", "m224", 1, 0},
        {"dos palabras", buena, "", "m224", 1, 0},
        {"Nueva", (dir.path() / "no_hay.jpg").string(), "", "m225", 1, 1},
        {"Nueva", (dir.path() / "rota.jpg").string(), "", "m225", 1, 1},
        {"Nueva", buena, (dir.path() / "no_hay.jpg").string(), "m226", -1, -1},
        {"Existe", buena, "", "m227", 1, 0},
        {"EXISTE", buena, "", "m227", 1, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.id + " " + c.imagen + " " + c.vista);
        // Taken anew for each row, with the good picture, the broken one and the Existe folder
        // already in place, so the comparison shows both added and lost entries.
        const auto antes = Todo();
        TValoresNuevos nuevos{c.id, c.imagen, c.vista};
        const TResultadoCrear r = CrearCarpetaCircuito(base, nuevos);
        EXPECT_FALSE(r.Creado);
        EXPECT_EQ(r.Mensajes, std::vector<std::string>{c.mensaje});
        EXPECT_EQ(std::make_pair(r.Pagina, r.Campo), std::make_pair(c.pagina, c.campo));
        EXPECT_EQ(Todo(), antes);
    }
    // Joined to Circuitos, the identifier "../x" would have landed here, one level above the
    // circuits.
    EXPECT_FALSE(fs::exists(dir.path() / "x"));
}

TEST_F(Disco, AChosenPreviewKeepsItsNameAndIsMadeFromItsOwnPicture) {
    // The preview comes from a second file with another name, so the folder must hold mini.jpg in
    // place of the default VistaPrevia.jpg, and Info.ini must point to it.
    TValoresNuevos nuevos{"ConVista", Imagen(1024, 768), Imagen(400, 300, "mini.jpg")};
    ASSERT_TRUE(CrearCarpetaCircuito(base, nuevos).Creado);
    EXPECT_EQ(Contenido("ConVista"), (std::vector<std::string>{"Info.ini", "mini.jpg", "pista.jpg"}));
    EXPECT_EQ(plat::IniFile(dir.path() / "Circuitos" / "ConVista" / "Info.ini").ReadString("Datos", "VistaPrevia", ""),
              "mini.jpg");
}

// Starts each test from a circuit that was created on disk and then loaded into the editor. The
// picture paths are then pointed into the circuit's own folder, so a save finds its source and its
// destination to be the same files.
struct Guardado : Disco {
    void SetUp() override {
        nuevos = {"Guardada", Imagen(1024, 768), ""};
        ASSERT_TRUE(CrearCarpetaCircuito(base, nuevos).Creado);
        entorno.Base = base;
        ASSERT_TRUE(editor.Cargar("Guardada", entorno));
        // After a load the pictures are the circuit's own.
        nuevos.Imagen = (dir.path() / "Circuitos/Guardada/pista.jpg").string();
        nuevos.VistaPrevia = (dir.path() / "Circuitos/Guardada/VistaPrevia.jpg").string();
    }
    std::string Leer(const std::string& f) { return dir.read("Circuitos/Guardada/" + f); }
    TValoresNuevos nuevos;
    TEntornoCircuito entorno;
    TEditorCircuito editor{1024, 768};
};

TEST_F(Guardado, SavingTwiceNeverReencodesThePreviewFromItself) {
    // Read before the first save. JPEG loses detail each time it is encoded, so a preview rebuilt
    // from itself would be expected to show up as different bytes.
    const std::string vista = Leer("VistaPrevia.jpg");
    ASSERT_TRUE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    ASSERT_TRUE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    EXPECT_TRUE(Leer("VistaPrevia.jpg") == vista);
    // Datos.trk is new here: creating the circuit makes only the other three files, and saving
    // adds the grid.
    EXPECT_EQ(Contenido("Guardada"),
              (std::vector<std::string>{"Datos.trk", "Info.ini", "VistaPrevia.jpg", "pista.jpg"}));
}

TEST_F(Guardado, ASaveFailingAtEitherFileKeepsBothOldFiles) {
    editor.Circuito()->Nombre = "Primera";
    ASSERT_TRUE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    const std::string datos = Leer("Datos.trk"), info = Leer("Info.ini");
    // One change goes to the grid and one to the name, so replacing either Datos.trk or Info.ini
    // would show up in the comparisons below.
    editor.Circuito()->Suelo[5] = 'e';
    editor.Circuito()->Nombre = "Segunda";
    {
        // The limit leaves room for Info.ini but not for the grid, so this save fails at
        // Datos.trk. The braces keep the limit to this one save.
        LimiteEscritura limite(static_cast<rlim_t>(info.size() + 100));  // the grid file is far larger
        EXPECT_FALSE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    }
    // A folder that occupies this name makes the save fail at Info.ini instead, with no limit on
    // the grid file any more. Datos.trk must still keep its old contents.
    fs::create_directory(dir.path() / "Circuitos/Guardada/Info.ini.nuevo");
    EXPECT_FALSE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    fs::remove(dir.path() / "Circuitos/Guardada/Info.ini.nuevo");
    EXPECT_TRUE(Leer("Datos.trk") == datos);
    EXPECT_TRUE(Leer("Info.ini") == info);
    // With the obstacles gone the same edits save normally, which shows that the failed attempts
    // left the circuit in memory usable.
    ASSERT_TRUE(GrabarCircuitoEditor(*editor.Circuito(), nuevos));
    EXPECT_EQ(plat::IniFile(dir.path() / "Circuitos/Guardada/Info.ini").ReadString("Circuito", "Nombre", ""), "Segunda");
}

}  // namespace
