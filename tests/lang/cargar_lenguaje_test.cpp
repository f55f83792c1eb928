// Loading a language: the Spanish start that keeps the designed captions,
// the full load of any other language, the flag and cue checks, and files
// that are missing, unreadable or broken.
#include "lang/cargar_lenguaje.h"

#include <filesystem>

#include "lang/aplicar_pantalla.h"
#include "platform/core/ini_file.h"
#include "tests/lang/idioma_fixture.h"

namespace idioma_test {
namespace {

// Nearly all of these tests write a language file, or leave it out, build the few controls they
// check, name the language and whether the program is starting with Usar, and then call
// CargarLenguaje. What the load did is read back from captions, button words, messages, the
// recorded cue sounds and the file itself. A change to the file or the controls shows only after
// another load, so the order of these calls matters. Several tests share this small file, whose
// values end in the @ mark that decoding takes off.
const std::string kFichero =
    "[Idioma]\r\nBandera=en\r\nCharSet=ANSI_CHARSET\r\n[Botones]\r\nb1=OK@\r\n[Mensajes]\r\nm97=File not found@\r\n"
    "[Menu]\r\nb2=Options@\r\n";

// The designed capitals must survive here: a full load would turn this caption into " options"
// from the file's b2. Only l_idioma changes, to the language's name. The file has no cue section,
// yet 41 cues are loaded and the file stays the same byte for byte.
TEST_F(IdiomaTest, SpanishStartReadsTheGlobalTextsOnlyAndWritesNothing) {
    Fichero(kEspanol, kFichero);
    Control("F_Principal", "l_Opciones", " OPCIONES");
    Control("F_Principal", "l_idioma");
    Usar(kEspanol, true);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Boton(1), "ok");
    EXPECT_EQ(Mensaje("m97"), "file not found");
    EXPECT_EQ(Caption("F_Principal", "l_Opciones"), " OPCIONES");
    EXPECT_EQ(Caption("F_Principal", "l_idioma"), kEspanol);
    EXPECT_EQ(CharSetIdioma, 0);
    EXPECT_EQ(Leer(kEspanol), kFichero);
    EXPECT_EQ(sonidos.size(), 41u);
}

// Only the exact Spanish name at a start skips the full load. Here b2, stored as "Options@", loses
// its mark, is lowered and gains the menu's leading blank, and the cue names the file lacked are
// written into it.
TEST_F(IdiomaTest, AnyOtherLoadAppliesEverything) {
    // Another language at start, Spanish after a change, and a name that
    // only looks Spanish (the capital is not lowered).
    const struct {
        std::string nombre;
        bool arrancando;
    } casos[] = {{"english", true}, {kEspanol, false}, {"espa\xD1ol", true}};
    for (const auto& c : casos) {
        Fichero(c.nombre, kFichero);
        Control("F_Principal", "l_Opciones", " OPCIONES");
        Usar(c.nombre, c.arrancando);
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(Caption("F_Principal", "l_Opciones"), " options") << c.nombre;
        EXPECT_EQ(CharSetIdioma, 0) << c.nombre;
        plat::IniFile ini(entorno.Base, FicheroLenguaje(c.nombre));
        EXPECT_EQ(ini.ReadString("Voces", "Victoria", ""), "Victoria.wav") << c.nombre;
        // Rebuilds the fixture by hand so that the next case does not see this one's files and
        // controls. SetUp comes last because the framework calls TearDown once more when the test
        // ends.
        TearDown();
        SetUp();
    }
}

// The test builds none of these controls, so their texts are looked up by form and control
// together: l_vueltas_practica has one in F_Principal and none in F_CrearPartida. A key starting
// with h is a hint and gives no caption text.
TEST_F(IdiomaTest, CaptionsOfControlsNotBuiltHereAreKeptForOtherWindows) {
    Fichero("english", kFichero + "[Circuito]\r\nl14=Laps@\r\nh10=Time trial hint@\r\n[Conexion]\r\nb13=Players@\r\n");
    Usar("english", true);
    ASSERT_TRUE(CargarLenguaje(entorno));
    const struct {
        const char* forma;
        const char* control;
        const char* texto;
    } casos[] = {
        {"F_Principal", "l_vueltas_practica", "laps"},
        {"F_CrearPartida", "l_max_jug", "players"},
        {"F_Principal", "l_tiempo_practica", ""},  // the file has no text for it
        {"F_Principal", "sb_mjContrareloj", ""},   // only its hint is in the file
        {"F_CrearPartida", "l_vueltas_practica", ""},
    };
    for (const auto& c : casos) EXPECT_EQ(TextoPantalla(c.forma, c.control), c.texto) << c.forma << "." << c.control;
    // A later load replaces them all.
    Fichero("english", kFichero);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(TextoPantalla("F_Principal", "l_vueltas_practica"), "");
}

// A load without a file succeeds with the built-in Spanish words. The write-back then creates the
// file with the cue section alone: none of the default texts are stored in it.
TEST_F(IdiomaTest, MissingFileGivesDefaultsAndGainsExactlyTheFirst28Cues) {
    Usar("english", true);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Boton(1), "aceptar");
    EXPECT_EQ(Boton(3), "s\xED");
    EXPECT_EQ(Mensaje("m97"), "no se encuentra el fichero");
    plat::IniFile ini(entorno.Base, FicheroLenguaje("english"));
    EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"Voces"});
    const auto claves = ini.ReadSection("Voces");
    ASSERT_EQ(claves.size(), 28u);
    EXPECT_EQ(claves.front(), "UltimaVuelta");
    EXPECT_EQ(claves.back(), "Secandose");
    EXPECT_FALSE(ini.ValueExists("Voces", "DRSDisponible"));
}

// Listed names are lowered, and the search for an index ignores the case of ASCII letters. An
// unknown name gives 0, which is a valid index because the list holds Spanish even without a
// folder.
TEST_F(IdiomaTest, NoLanguageFolderGivesSpanish) {
    std::filesystem::remove_all(dir.path() / "Lenguajes");
    EXPECT_EQ(ListarLenguajes(entorno.Base), std::vector<std::string>{kEspanol});
    Fichero("English", "");
    // The literal is split after \xE7 because a hex escape takes every hex digit that follows it,
    // and the "a" of "ais" is one.
    Fichero("Fran\xE7" "ais", "");
    EXPECT_EQ(ListarLenguajes(entorno.Base), (std::vector<std::string>{"english", "fran\xE7" "ais"}));
    EXPECT_EQ(IndiceDeLenguaje(ListarLenguajes(entorno.Base), "FRAN\xE7" "AIS"), 1);
    EXPECT_EQ(IndiceDeLenguaje(ListarLenguajes(entorno.Base), "klingon"), 0);
}

TEST_F(IdiomaTest, UnreadableFileLoadsAsEmptyAndIsNeverWrittenOver) {
    // A folder with the file's name makes the path exist while it can be neither read nor written
    // as a file.
    std::filesystem::create_directories(dir.path() / "Lenguajes" / "english.lng");
    Control("F_Principal", "l_Opciones", " OPCIONES");
    Usar("english", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Mensaje("m97"), "no se encuentra el fichero");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "Lenguajes" / "english.lng"));
    // The failed write-back is logged once, however often the file is loaded.
    CargarLenguaje(entorno);
    std::string log;
    plat::ReadWholeFile(dir.path() / "log_errores.txt", log);
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
}

// Anything but a well-formed code with its flag falls back to "xx", and so does an empty value.
// That differs from a file that is not there at all, which counts as Spanish and gives "es".
TEST_F(IdiomaTest, LanguageCodeMustBeTwoOrThreeLettersWithAFlag) {
    const struct {
        const char* bandera;
        const char* codigo;
    } casos[] = {{"en", "en"}, {"de", "xx"}, {"../x", "xx"}, {"es&x=1", "xx"}, {"EN", "xx"}, {"", "xx"}, {"e", "xx"}};
    for (const auto& c : casos) {
        Fichero("otro", std::string("[Idioma]\r\nBandera=") + c.bandera + "\r\n");
        Usar("otro", false);
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(CodigoIdioma, c.codigo) << c.bandera;
    }
    std::filesystem::remove(dir.path() / "Lenguajes" / "otro.lng");
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(CodigoIdioma, "es");
}

TEST_F(IdiomaTest, MissingFallbackFlagStopsTheProgram) {
    std::filesystem::remove(dir.path() / "Paises" / "xx.gif");
    // With "de" having no flag the load needs the neutral one, so removing it leaves nothing to
    // fall back on and the load returns false.
    Fichero("otro", "[Idioma]\r\nBandera=de\r\n");
    Usar("otro", false);
    EXPECT_FALSE(CargarLenguaje(entorno));
    EXPECT_EQ(errores, std::vector<std::string>{"no se encuentra el fichero ..\\Paises\\xx.gif"});
    // A neutral flag that is there but broken does not stop the program.
    errores.clear();
    // Six bytes of GIF signature with no picture behind them: the file's presence is what decides,
    // not whether it can be drawn.
    dir.write("Paises/xx.gif", "GIF89a");
    EXPECT_TRUE(CargarLenguaje(entorno));
    EXPECT_TRUE(errores.empty());
    EXPECT_EQ(CodigoIdioma, "xx");
}

// A cue file given with a folder or a drive is replaced by the cue's own default name, while a
// bare name such as pole2.wav is kept. Each recorded sound reads as cue, file to play, default
// file and volume.
TEST_F(IdiomaTest, CueFilesAreBareNamesInTheSoundFolder) {
    Fichero("otro", "[Voces]\r\nVictoria=../../x.wav\r\nPole=pole2.wav\r\nRecord=C:\\x.wav\r\n");
    entorno.VolumenVoces = [] { return 70; };
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    ASSERT_EQ(sonidos.size(), 41u);
    EXPECT_EQ(sonidos[0], "UltimaVuelta=UltimaVuelta.wav|UltimaVuelta.wav|70");
    EXPECT_EQ(sonidos[1], "Victoria=Victoria.wav|Victoria.wav|70");
    EXPECT_EQ(sonidos[2], "Record=Record.wav|Record.wav|70");
    EXPECT_EQ(sonidos[6], "Pole=pole2.wav|Pole.wav|70");
    EXPECT_EQ(sonidos[40], "Faster=Faster.wav|Faster.wav|70");
    EXPECT_EQ(TextoIdioma("Voces", "Pole"), "pole2.wav");
}

TEST_F(IdiomaTest, ChoosersShowTheirWords) {
    for (const char* n : {"l_j_mop", "l_j_moa", "l_j_mod", "l_j_moc"}) Control("F_Principal", n);
    // The values go to the four labels in this order. 0 reads as "nunca", 1 as "aleatorio", and 5
    // and 20 as "cada N parcial".
    entorno.ValoresElectores = {5, 0, 1, 20};
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Caption("F_Principal", "l_j_mop"), "cada 5 parcial");
    EXPECT_EQ(Caption("F_Principal", "l_j_moa"), "nunca");
    EXPECT_EQ(Caption("F_Principal", "l_j_mod"), "aleatorio");
    EXPECT_EQ(Caption("F_Principal", "l_j_moc"), "cada 20 parcial");
}

TEST_F(IdiomaTest, BrokenFileGivesDefaultsForWhatCannotBeRead) {
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the embedded zero, where a plain literal would end. The
    // section header without its bracket and the line without a key must not stop m3 from being
    // read.
    std::string bytes = "\x01\x02junk\x00\xFF\r\n[Mensajes\r\nm2=dos@\r\n[Mensajes]\r\nm3=tres@\r\n=sin clave\r\n"s;
    bytes += "\x00garbage\x00"s + "\r\nm4=" + std::string(5000, 'a') + "@\r\n";
    bytes += "[Botones]\r\nb1=vale";  // cut mid-line: no end mark
    Fichero("otro", bytes);
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Mensaje("m3"), "tres");
    EXPECT_EQ(Mensaje("m4"), std::string(2046, 'a'));  // 2047 read, the last one taken as the end mark
    EXPECT_EQ(Boton(1), "val");
    EXPECT_EQ(Boton(2), "cancelar");
}

// The second bytes here are 0x7C and 0x41, the codes of "|" and "A". Decoded as single bytes they
// would become a line break and an "a". The file's charset is used for decoding only:
// CharSetIdioma stays 0 at a Spanish start.
TEST_F(IdiomaTest, MultiByteFileDecodesInItsOwnCharsetEvenOnASpanishStart) {
    Fichero(kEspanol, "[Idioma]\r\nCharSet=SHIFTJIS_CHARSET\r\n[Mensajes]\r\nm2=\x83\x7C\x83\x41@\r\n");
    Usar(kEspanol, true);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Mensaje("m2"), "\x83\x7C\x83\x41");
    EXPECT_EQ(CharSetIdioma, 0);
}

}  // namespace
}  // namespace idioma_test
