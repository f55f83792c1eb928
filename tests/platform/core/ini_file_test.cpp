/*
 * Drives the settings-file class with real files in a temporary folder and compares both the
 * values it returns and the exact bytes it leaves on disk. The usual path is to write a text, open
 * it, make changes, save with UpdateFile, then look at the raw file or read it back through a
 * second object. In the default buffered mode a change stays in memory until UpdateFile; in
 * write-through mode the change call saves by itself and reports a failed save, so several tests
 * run in both modes. Tests built on the fixture start from one awkward text, while the others
 * write their own.
 */
#include "platform/core/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "tests/support/support.h"

namespace fs = std::filesystem;
using plat::IniFile;
using testsupport::TempDir;
using V = std::vector<std::string>;

namespace {

// Odd case, blanks, duplicates, junk and a line before any section; LF and
// CR LF endings mixed.
const char kFixture[] =
    "; cabecera\r\n"
    "clave_suelta=fuera\r\n"
    "\r\n"
    "[General]\r\n"
    "Nombre =  Mi Pista  \r\n"
    "VERSION=112\n"
    "vacio=\r\n"
    "Hex=$1F\r\n"
    "HexC=0x10\r\n"
    "Mal=12abc\r\n"
    "Flotante= 1,5\r\n"
    "FlotPunto=2.25\r\n"
    "FlotMal=1.2.3\r\n"
    "Bool=1\r\n"
    "BoolCero=0\r\n"
    "BoolMal=si\r\n"
    "Fecha=13/03/2026\r\n"
    "FechaMal=31/02/2026\r\n"
    "nombre=duplicada\r\n"
    "basura sin igual\r\n"
    "  ; comentario = interno\r\n"
    "=sin clave\r\n"
    "\r\n"
    "  [general]  \r\n"
    "Nombre=segunda\r\n"
    "Extra=solo en la segunda\r\n"
    "\r\n"
    "[Otra Seccion]\n"
    "a=1\n"
    "[sin cierre\n";

// The test framework builds a new object of this type for each test, so a test that changes the
// file can't affect the next one.
struct IniFixture : ::testing::Test {
    TempDir dir;
    // Initialised from dir, so it has to stay declared below it: members are built in the order
    // they are declared.
    fs::path file = dir.path() / "Prueba.ini";
    void SetUp() override { dir.write("Prueba.ini", kFixture); }
};

}  // namespace

// The default "def" occurs nowhere in the fixture, so getting it back proves the key was not
// found, while an empty result proves that it was.
TEST_F(IniFixture, ReadStringIsCaseBlindTrimmedAndFirstWins) {
    IniFile ini(file);
    // Nombre stands three times in the fixture: "Mi Pista", then "duplicada" in the same block,
    // then "segunda" under the second [general]. The first line of the first block answers. Extra
    // is in that second block alone, so a lookup must not move on to it when the first block lacks
    // the key.
    const struct { const char* section; const char* key; const char* value; } cases[] = {
        {"general", "nombre", "Mi Pista"},
        {"GENERAL", "Version", "112"},
        {"General", "vacio", ""},  // present but empty: not the default
        {"General", "Extra", "def"},  // only in the duplicate section
        {"General", "nada", "def"},
        {"nada", "Nombre", "def"},
        {"", "clave_suelta", "def"},  // before any section
        {"General", "basura sin igual", "def"},
        {"General", "; comentario", "def"},
        {"General", "", "def"},
        {"otra seccion", "A", "1"},
        {"sin cierre", "a", "def"},
        {" General ", "\tVERSION ", "112"},  // names asked for are trimmed too
    };
    for (auto c : cases) EXPECT_EQ(ini.ReadString(c.section, c.key, "def"), c.value) << c.section << "/" << c.key;
}

// A value counts as a number when the whole of it parses: "12abc" gives the default and not 12.
// The default -1 is not the value of any row, so a fallback can't pass for a successful read.
TEST_F(IniFixture, NumbersFallBackToTheDefaultWhenMissingOrMalformed) {
    IniFile ini(file);
    // Both hexadecimal spellings are taken for integers, $1F being 16 + 15 = 31 and 0x10 being 16,
    // but as floats they fall back. Floats accept a comma or a point, so "1,5" is 1.5, which as an
    // integer is malformed. 1.5 and 2.25 are exact in binary, so plain equality is enough for
    // them.
    const struct { const char* key; int32_t integer; double real; } cases[] = {
        {"VERSION", 112, 112.0}, {"Hex", 31, -1.0},      {"HexC", 16, -1.0},     {"Mal", -1, -1.0},
        {"vacio", -1, -1.0},     {"Flotante", -1, 1.5},  {"FlotPunto", -1, 2.25}, {"FlotMal", -1, -1.0},
        {"nada", -1, -1.0},
    };
    for (auto c : cases) {
        EXPECT_EQ(ini.ReadInteger("General", c.key, -1), c.integer) << c.key;
        EXPECT_EQ(ini.ReadInt64("General", c.key, -1), c.integer) << c.key;
        EXPECT_EQ(ini.ReadFloat("General", c.key, -1.0), c.real) << c.key;
    }
    // Each key is read with both defaults. Equal results mean the value itself decided, as with
    // 112, where a number other than zero is true; results that follow the default mean the value
    // was missing or not a number, as with "si".
    const struct { const char* key; bool ifTrue, ifFalse; } bools[] = {
        {"Bool", true, true}, {"BoolCero", false, false}, {"BoolMal", true, false},
        {"VERSION", true, true}, {"nada", true, false}, {"vacio", true, false},
    };
    for (auto b : bools) {
        EXPECT_EQ(ini.ReadBool("General", b.key, true), b.ifTrue) << b.key;
        EXPECT_EQ(ini.ReadBool("General", b.key, false), b.ifFalse) << b.key;
    }
    // Dates are read day first. 31/02/2026 has the right shape but is no real day, so it gives the
    // default just as plain text does.
    EXPECT_EQ(ini.ReadDate("General", "Fecha", 0), rtl::EncodeDate(2026, 3, 13));
    EXPECT_EQ(ini.ReadDate("General", "FechaMal", 7), 7);
    EXPECT_EQ(ini.ReadDate("General", "Nombre", 7), 7);
}

TEST_F(IniFixture, ListsSectionsKeysAndValues) {
    IniFile ini(file);
    // The two General blocks are listed once, in the spelling of the first. "[sin cierre" lacks
    // its bracket, so it opens no section and stays a line of Otra Seccion.
    EXPECT_EQ(ini.ReadSections(), (V{"General", "Otra Seccion"}));
    // Keys come in file order with their own spelling. Left out are the repeated nombre, the line
    // without an equals sign, the comment (though it contains one) and the line with nothing
    // before its equals sign.
    EXPECT_EQ(ini.ReadSection("GENERAL"), (V{"Nombre", "VERSION", "vacio", "Hex", "HexC", "Mal", "Flotante", "FlotPunto",
                                             "FlotMal", "Bool", "BoolCero", "BoolMal", "Fecha", "FechaMal"}));
    EXPECT_EQ(ini.ReadSectionValues("otra seccion"), (V{"a=1"}));
    // The pair is put together from the trimmed parts and is not the raw line, which reads "Nombre
    // =  Mi Pista  ".
    EXPECT_EQ(ini.ReadSectionValues("General")[0], "Nombre=Mi Pista");
    EXPECT_EQ(ini.ReadSection("nada"), V{});
    EXPECT_TRUE(ini.SectionExists("OTRA SECCION"));
    EXPECT_FALSE(ini.SectionExists("sin cierre"));
    EXPECT_TRUE(ini.ValueExists("general", "VACIO"));
    EXPECT_FALSE(ini.ValueExists("general", "extra"));
}

TEST(IniFile, WritesKeepEveryOtherLineInPlace) {
    TempDir dir;
    dir.write("w.ini",
              "; cabecera\r\n"
              "suelta=1\r\n"
              "[General]\r\n"
              " Nombre = viejo \n"
              "nombre=duplicada\r\n"
              "basura\r\n"
              "=sin clave\r\n"
              "\r\n"
              "[general]\r\n"
              "Extra=1\r\n"
              "[Otra]\n"
              "a=1\n"
              "[sin cierre");
    IniFile ini(dir.path() / "w.ini");
    // The line is built anew, so the blanks around the name and the equals sign go, but the name
    // keeps the file's spelling and not the one passed in.
    ASSERT_TRUE(ini.WriteString("general", "NOMBRE", "Nuevo"));  // the first Nombre, spelling kept
    ASSERT_TRUE(ini.WriteInteger("GENERAL", "Vueltas", 12));     // new key: after the section's last line
    ASSERT_TRUE(ini.WriteFloat("otra", "A", 0.5));
    ASSERT_TRUE(ini.WriteBool(" Nueva ", " Activa", true));      // new section at the end, names trimmed
    ASSERT_TRUE(ini.UpdateFile());
    // Every line now ends CR LF, also those read with a bare LF and the last one, which had no end
    // at all. Vueltas goes above the blank line that closes its block, so the gap before [general]
    // remains. Junk lines are carried over as they are.
    EXPECT_EQ(dir.read("w.ini"),
              "; cabecera\r\n"
              "suelta=1\r\n"
              "[General]\r\n"
              "Nombre=Nuevo\r\n"
              "nombre=duplicada\r\n"
              "basura\r\n"
              "=sin clave\r\n"
              "Vueltas=12\r\n"
              "\r\n"
              "[general]\r\n"
              "Extra=1\r\n"
              "[Otra]\r\n"
              "a=0.5\r\n"
              "[sin cierre\r\n"
              "\r\n"
              "[Nueva]\r\n"
              "Activa=1\r\n");
    IniFile again(dir.path() / "w.ini");
    EXPECT_EQ(again.ReadString("General", "nombre", ""), "Nuevo");
    EXPECT_EQ(again.ReadInteger("general", "vueltas", 0), 12);
    EXPECT_TRUE(again.ReadBool("nueva", "activa", false));
    // Extra is still in the file, but under the second [general], which a lookup doesn't reach.
    EXPECT_FALSE(again.ValueExists("general", "extra"));
}

TEST_F(IniFixture, EraseSectionAndDeleteKey) {
    IniFile ini(file);
    // Were just the first line removed, "nombre=duplicada" would take its place and the key would
    // still exist.
    ASSERT_TRUE(ini.DeleteKey("general", "NOMBRE"));  // both spellings in the first section
    EXPECT_FALSE(ini.ValueExists("General", "Nombre"));
    EXPECT_EQ(ini.ReadString("General", "VERSION", ""), "112");
    // Deleting from a section that isn't there counts as success, since the key is absent
    // afterwards as asked.
    ASSERT_TRUE(ini.DeleteKey("nada", "x"));
    ASSERT_TRUE(ini.DeleteKey(" general ", " vacio "));
    EXPECT_FALSE(ini.ValueExists("General", "vacio"));
    // Erasing one block alone would bring the second [general] to light, and the name would still
    // exist with other keys.
    ASSERT_TRUE(ini.EraseSection("GENERAL"));  // every section of that name
    EXPECT_FALSE(ini.SectionExists("general"));
    EXPECT_EQ(ini.ReadSections(), (V{"Otra Seccion"}));
    ASSERT_TRUE(ini.UpdateFile());
    // An erased block runs from its header to the next header, with its comments, junk and blank
    // lines. The three lines before the first section belong to no block and stay.
    EXPECT_EQ(dir.read("Prueba.ini"), "; cabecera\r\nclave_suelta=fuera\r\n\r\n[Otra Seccion]\r\na=1\r\n[sin cierre\r\n");
}

// Changes after deletes and erases land where the lines around them are:
// a new key after the section's last line that is not blank (a deleted key
// leaves its comments), a section erased with every line up to the next
// one, and a new section after one blank line, whatever line ends were read.
TEST(IniFile, ChangesAfterDeletesAndErasesLandAmongTheLinesLeft) {
    // 'w' writes the key, 'd' deletes it, 'e' erases the section.
    struct Cambio {
        // One change to make. Deletes and erases leave the trailing fields out, which then hold
        // empty strings.
        char que;
        const char *seccion, *clave = "", *valor = "";
    };
    // In the third row, erasing "a" takes both blocks and leaves just [B]. Writing n then adds a
    // blank line and a new [A] at the end, and m, written last, must still land directly under
    // [B], above that blank line. A lone CR also ends a line, which is why "[a]\rk=3\r; fin"
    // counts as three lines.
    const struct {
        const char* nombre;
        const char* texto;
        std::vector<Cambio> cambios;
        const char* escrito;
    } casos[] = {
        {"a key deleted, then two added", "[A]\r\nk=1\r\n\r\n; nota\r\n\r\n[B]\r\nm=1",
         {{'d', "A", "k"}, {'w', "A", "n", "1"}, {'w', "A", "o", "2"}},
         "[A]\r\n\r\n; nota\r\nn=1\r\no=2\r\n\r\n[B]\r\nm=1\r\n"},
        {"every key deleted, a comment between", "[A]\r\nj=1\r\n; c\r\nk=2\r\n\r\n\r\n",
         {{'d', "A", "k"}, {'d', "A", "j"}, {'w', "A", "n", "1"}}, "[A]\r\n; c\r\nn=1\r\n\r\n\r\n"},
        {"both blocks of a name erased, then written again", "[A]\nj=0\nk=1\n\n[B]\r\n[a]\rk=3\r; fin",
         {{'e', "a"}, {'w', "A", "n", "1"}, {'w', "B", "m", "2"}}, "[B]\r\nm=2\r\n\r\n[A]\r\nn=1\r\n"},
        {"a new section after bare CRs and no last line end", "[A]\nj=0\nk=1\n\n[B]\r\n[a]\rk=3\r; fin",
         {{'e', "B"}, {'w', "C", "n", "1"}},
         "[A]\r\nj=0\r\nk=1\r\n\r\n[a]\r\nk=3\r\n; fin\r\n\r\n[C]\r\nn=1\r\n"},
        {"the last section erased, a new one after the blank line left", "[A]\r\nk=1\r\n\r\n[B]\r\nx=1",
         {{'e', "B"}, {'w', "C", "n", "1"}, {'w', "C", "o", "2"}}, "[A]\r\nk=1\r\n\r\n[C]\r\nn=1\r\no=2\r\n"},
    };
    TempDir dir;
    for (const auto& c : casos) {
        // Buffered, the changes pile up on the text as read; written through, each one is saved
        // before the next is made. Both ways must end in the same bytes.
        for (auto mode : {IniFile::Mode::Buffered, IniFile::Mode::WriteThrough}) {
            // Written again for each mode, or the second would start from the first one's result.
            dir.write("c.ini", c.texto);
            IniFile ini(dir.path() / "c.ini", mode);
            for (const Cambio& k : c.cambios) {
                // Any letter other than 'w' and 'd' erases.
                const bool hecho = k.que == 'w'   ? ini.WriteString(k.seccion, k.clave, k.valor)
                                   : k.que == 'd' ? ini.DeleteKey(k.seccion, k.clave)
                                                  : ini.EraseSection(k.seccion);
                EXPECT_TRUE(hecho) << c.nombre << " " << k.que << " " << k.seccion;
            }
            // Compared before UpdateFile, so the text in memory must already have its final order
            // and CR LF line ends.
            EXPECT_EQ(ini.Text(), c.escrito) << c.nombre;
            ASSERT_TRUE(ini.UpdateFile()) << c.nombre;
            EXPECT_EQ(dir.read("c.ini"), c.escrito) << c.nombre;
        }
    }
}

TEST_F(IniFixture, BufferedChangesReachTheFileOnlyOnUpdate) {
    IniFile ini(file, IniFile::Mode::Buffered);
    ASSERT_TRUE(ini.WriteString("General", "Nombre", "x"));
    EXPECT_EQ(ini.ReadString("General", "Nombre", ""), "x");
    // The object already answers with "x" while the file still has its original bytes, mixed line
    // ends included.
    EXPECT_EQ(dir.read("Prueba.ini"), kFixture);
    // Reloading drops the change that was not saved and goes back to what the file holds.
    ini.Reload();
    EXPECT_EQ(ini.ReadString("General", "Nombre", ""), "Mi Pista");
}

TEST_F(IniFixture, WriteThroughPersistsEachChangeAndSeesOtherWriters) {
    // Both objects are opened before either one writes, so each starts with a copy that the
    // other's change makes stale.
    IniFile a(file, IniFile::Mode::WriteThrough);
    IniFile b(file, IniFile::Mode::WriteThrough);
    ASSERT_TRUE(a.WriteString("General", "Nombre", "desde a"));
    EXPECT_EQ(IniFile(file).ReadString("General", "Nombre", ""), "desde a");
    // Nothing reloads b here, so its read has to notice the changed file by itself.
    EXPECT_EQ(b.ReadString("General", "Nombre", ""), "desde a");
    ASSERT_TRUE(b.WriteInteger("General", "VERSION", 113));
    // If a saved the text it last knew, VERSION would go back to 112. It has to take in the
    // current file first and then add its key.
    ASSERT_TRUE(a.WriteInteger("General", "Vueltas", 5));  // must not undo b's change
    IniFile check(file);
    EXPECT_EQ(check.ReadInteger("General", "VERSION", 0), 113);
    EXPECT_EQ(check.ReadInteger("General", "Vueltas", 0), 5);
    ASSERT_TRUE(a.EraseSection("Otra Seccion"));
    EXPECT_FALSE(IniFile(file).SectionExists("Otra Seccion"));
}

TEST(IniFile, EnclosingQuotesAreDroppedOnReading) {
    TempDir dir;
    dir.write("q.ini",
              "[Q]\r\nDobles=\"Mi Pista\"\r\nSimples= 'x' \r\nMezcla=\"x'\r\nSola=\"\r\n"
              "Dentro=a \"b\" c\r\nVacias=\"\"\r\nNumero=\"12\"\r\n");
    IniFile ini(dir.path() / "q.ini");
    // A pair is dropped when the first and last characters are the same kind of quote and are two
    // separate characters. Mezcla mixes the kinds and Sola is a single character, so both stay
    // whole. Blanks outside the quotes are trimmed first, as Simples shows.
    const struct { const char* key; const char* value; } cases[] = {
        {"Dobles", "Mi Pista"}, {"Simples", "x"}, {"Mezcla", "\"x'"}, {"Sola", "\""},
        {"Dentro", "a \"b\" c"}, {"Vacias", ""}, {"Numero", "12"},
    };
    for (auto c : cases) EXPECT_EQ(ini.ReadString("Q", c.key, "def"), c.value) << c.key;
    // The quotes go before the number is parsed, so "12" in quotes is still 12.
    EXPECT_EQ(ini.ReadInteger("Q", "Numero", 0), 12);
    EXPECT_EQ(ini.ReadSectionValues("Q")[0], "Dobles=Mi Pista");
}

// A UTF-8 mark before the first line, as some editors save a file: the
// first section reads, a change to it lands in it and no second section of
// that name is made, whichever way the file is opened; the file is written
// without the mark. Only the mark at the very start is one: elsewhere those
// bytes are text.
TEST(IniFile, AByteOrderMarkBeforeTheFirstSectionIsSkipped) {
    // Left in place, these bytes would stand before the opening bracket, the line would not be a
    // header, and a write would add a second [Pantalla] at the end.
    const std::string bom = "\xEF\xBB\xBF";
    const struct {
        const char* que;
        std::string texto;
        const char* esperado;  // the file after Ancho is set to 1024
    } casos[] = {
        {"a mark before a section", bom + "[Pantalla]\r\nAncho=800\r\n[Otra]\r\na=1\r\n",
         "[Pantalla]\r\nAncho=1024\r\n[Otra]\r\na=1\r\n"},
        {"a mark before a comment", bom + ";hecho a mano\n[Pantalla]\nAncho=800\n",
         ";hecho a mano\r\n[Pantalla]\r\nAncho=1024\r\n"},
        {"a mark alone", bom, "[Pantalla]\r\nAncho=1024\r\n"},
    };
    for (const auto& c : casos) {
        for (const IniFile::Mode modo : {IniFile::Mode::Buffered, IniFile::Mode::WriteThrough}) {
            TempDir dir;
            dir.write("Brakkon.ini", c.texto);
            IniFile ini(dir.path() / "Brakkon.ini", modo);
            // The row with the mark alone has no sections, and front() on an empty list is
            // undefined.
            if (c.texto.size() > bom.size()) {
                EXPECT_EQ(ini.ReadInteger("Pantalla", "Ancho", 0), 800) << c.que;
                EXPECT_EQ(ini.ReadSections().front(), "Pantalla") << c.que;
            }
            ASSERT_TRUE(ini.WriteInteger("Pantalla", "Ancho", 1024)) << c.que;
            ASSERT_TRUE(ini.UpdateFile()) << c.que;
            EXPECT_EQ(dir.read("Brakkon.ini"), c.esperado) << c.que;
            EXPECT_EQ(IniFile(dir.path() / "Brakkon.ini").ReadInteger("Pantalla", "Ancho", 0), 1024) << c.que;
        }
    }
    // The same bytes inside a value are the value's.
    TempDir dir;
    // The second mark starts a line but not the file, so "[T]" is not seen as a header and its
    // line remains part of S.
    dir.write("v.ini", "[S]\r\nv=" + bom + "x\r\n" + bom + "[T]\r\nw=1\r\n");
    IniFile ini(dir.path() / "v.ini");
    EXPECT_EQ(ini.ReadString("S", "v", ""), bom + "x");
    EXPECT_FALSE(ini.SectionExists("T"));
}

TEST(IniFile, MissingFileReadsEmptyAndIsCreatedOnUpdate) {
    TempDir dir;
    IniFile ini(dir.path() / "Nuevo.ini");
    EXPECT_EQ(ini.ReadString("a", "b", "def"), "def");
    EXPECT_EQ(ini.ReadSections(), V{});
    // Opening and reading a missing file must not create it; that waits for a save.
    EXPECT_FALSE(fs::exists(dir.path() / "Nuevo.ini"));
    ASSERT_TRUE(ini.WriteString("Sec", "Clave", "Valor"));
    ASSERT_TRUE(ini.UpdateFile());
    // In an empty file the new section begins at the top, without the blank line that otherwise
    // goes before one.
    EXPECT_EQ(dir.read("Nuevo.ini"), "[Sec]\r\nClave=Valor\r\n");

    IniFile through(dir.path() / "Directo.ini", IniFile::Mode::WriteThrough);
    ASSERT_TRUE(through.WriteBool("S", "b", false));
    EXPECT_EQ(dir.read("Directo.ini"), "[S]\r\nb=0\r\n");
}

TEST(IniFile, FoundCaseBlindUnderTheBaseFolder) {
    TempDir dir;
    dir.write("Datos/Config.INI", "[Pantalla]\r\nAncho=800\r\n");
    plat::BaseFolder base(dir.path());
    // The backslash and the lower case both differ from the name on disk. The file found this way
    // must also be the one written, or a second file in the requested spelling would appear beside
    // it.
    IniFile ini(base, "datos\\config.ini", IniFile::Mode::WriteThrough);
    EXPECT_EQ(ini.ReadInteger("pantalla", "ancho", 0), 800);
    ASSERT_TRUE(ini.WriteInteger("Pantalla", "Alto", 600));
    EXPECT_EQ(dir.read("Datos/Config.INI"), "[Pantalla]\r\nAncho=800\r\nAlto=600\r\n");
    // The path climbs out of the base folder. Construction still succeeds, and the refusal shows
    // as a failed write that creates nothing.
    IniFile refused(base, "../fuera.ini", IniFile::Mode::WriteThrough);
    EXPECT_FALSE(refused.WriteInteger("a", "b", 1));
    EXPECT_FALSE(fs::exists(dir.path().parent_path() / "fuera.ini"));
}

TEST(IniFile, FailedUpdateLeavesTheOldFile) {
    TempDir dir;
    // The temporary file beside a name of the longest length cannot be made.
    const std::string longName = std::string(251, 'x') + ".ini";
    // The name is 251 + 4 = 255 bytes, the usual limit for one file name, so anything added to it
    // for a temporary file is too long. The file itself can still be made and read.
    dir.write(longName, "[A]\r\nk=viejo\r\n");
    IniFile ini(dir.path() / longName);
    EXPECT_EQ(ini.ReadString("A", "k", ""), "viejo");
    // The buffered change succeeds because it touches memory alone; the failure comes out of
    // UpdateFile. In write-through mode below, the write call itself returns false.
    ASSERT_TRUE(ini.WriteString("A", "k", "nuevo"));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(dir.read(longName), "[A]\r\nk=viejo\r\n");

    IniFile through(dir.path() / longName, IniFile::Mode::WriteThrough);
    EXPECT_FALSE(through.WriteString("A", "k", "nuevo"));
    EXPECT_EQ(dir.read(longName), "[A]\r\nk=viejo\r\n");

    // A folder that is a file.
    dir.write("archivo", "a");
    IniFile inside(dir.path() / "archivo" / "x.ini");
    ASSERT_TRUE(inside.WriteString("A", "k", "v"));
    EXPECT_FALSE(inside.UpdateFile());
    EXPECT_EQ(dir.read("archivo"), "a");

    if (::geteuid() != 0) {
        // A read-only folder (root writes there anyway).
        fs::create_directories(dir.path() / "solo");
        dir.write("solo/c.ini", "[A]\r\nk=viejo\r\n");
        // Without write permission on the folder no new file can be made in it, although c.ini can
        // still be opened and read. The save must then fail and leave the old bytes.
        fs::permissions(dir.path() / "solo", fs::perms::owner_read | fs::perms::owner_exec);
        IniFile ro(dir.path() / "solo" / "c.ini");
        ASSERT_TRUE(ro.WriteString("A", "k", "nuevo"));
        EXPECT_FALSE(ro.UpdateFile());
        EXPECT_EQ(dir.read("solo/c.ini"), "[A]\r\nk=viejo\r\n");
        // Gives write permission back, since without it the folder's contents could not be
        // removed.
        fs::permissions(dir.path() / "solo", fs::perms::owner_all);
    }
}

TEST(IniFile, SomethingUnreadableIsNeverOverwritten) {
    TempDir dir;
    // The inner folder shows whether the directory in the way kept its contents.
    fs::create_directories(dir.path() / "carpeta.ini" / "dentro");
    IniFile ini(dir.path() / "carpeta.ini", IniFile::Mode::WriteThrough);
    EXPECT_EQ(ini.ReadString("a", "b", "def"), "def");
    EXPECT_FALSE(ini.WriteString("a", "b", "c"));
    IniFile buffered(dir.path() / "carpeta.ini");
    // The change is accepted in memory even though the path can't be read; the save is what
    // refuses it.
    ASSERT_TRUE(buffered.WriteString("a", "b", "c"));
    EXPECT_FALSE(buffered.UpdateFile());
    EXPECT_TRUE(fs::is_directory(dir.path() / "carpeta.ini" / "dentro"));

    // A pipe under the name: not read (no hang), and not replaced either.
    ASSERT_EQ(::mkfifo((dir.path() / "tubo.ini").c_str(), 0600), 0);
    // Opening a pipe for ordinary reading waits for a writer, and there is none here, so a reader
    // that ignored the kind of file would hang the test.
    IniFile pipe(dir.path() / "tubo.ini");
    EXPECT_EQ(pipe.ReadSections(), V{});
    ASSERT_TRUE(pipe.WriteString("a", "b", "c"));
    EXPECT_FALSE(pipe.UpdateFile());
    EXPECT_TRUE(fs::is_fifo(dir.path() / "tubo.ini"));
}

TEST(IniFile, NamesAndValuesThatWouldNotReadBackAreRefused) {
    TempDir dir;
    dir.write("a.ini", "[Jugador]\r\nNick=bueno\r\n");
    for (auto mode : {IniFile::Mode::Buffered, IniFile::Mode::WriteThrough}) {
        IniFile ini(dir.path() / "a.ini", mode);
        // Each row would come back as something else. The first value would end its line and start
        // a [Trucos] section of its own; the key "a=b" would split at its first equals sign into
        // key "a" with value "b=1"; ";nota" would turn into a comment; and a key of blanks is
        // empty once trimmed.
        const struct {
            const char* section;
            const char* key;
            const char* value;
        } refused[] = {
            {"Jugador", "Nick", "malo\r\n[Trucos]\r\nActivo=1"}, {"Jugador", "Nick", "a\nb"}, {"Jugador", "Nick", "a\rb"},
            {"Jugador", "a=b", "1"}, {"Jugador", "[x]", "1"}, {"Jugador", "x]", "1"}, {"Jugador", "a\nb", "1"},
            {"Jugador", "", "1"}, {"Jugador", "  ", "1"}, {"Jugador", ";nota", "1"},
            {"Juga]dor", "k", "1"}, {"[Trucos", "k", "1"}, {"a=b", "k", "1"}, {"Jug\r\nador", "k", "1"},
        };
        for (const auto& r : refused) EXPECT_FALSE(ini.WriteString(r.section, r.key, r.value)) << r.section << " " << r.key;
        // A refused write leaves nothing pending, so this save succeeds and the bytes stay as they
        // were.
        ASSERT_TRUE(ini.UpdateFile());
        EXPECT_EQ(dir.read("a.ini"), "[Jugador]\r\nNick=bueno\r\n");
        EXPECT_FALSE(ini.SectionExists("Trucos"));
    }
}

TEST(IniFile, WhatIsWrittenReadsBackTheSame) {
    TempDir dir;
    // Reading trims blanks and drops one enclosing pair of quotes, so values such as " blancos "
    // or "Quoted" in its own quotes must be stored in a form that survives both. The string with a
    // null byte is given its length of 10, because otherwise it would be cut after "nul".
    const std::string values[] = {
        "\"Quoted\"", "'simples'", "\"\"", "''", "\"", "'", " blancos ", "  ", "\t tab", "fin\x01", "\"a' ", "x\"",
        "a=b", "[s]", ";no", "\xBF\xBF\x80", std::string("nul\0dentro", 10), "",
    };
    IniFile ini(dir.path() / "q.ini");
    for (size_t i = 0; i < std::size(values); ++i) ASSERT_TRUE(ini.WriteString("Q", "k" + std::to_string(i), values[i]));
    ASSERT_TRUE(ini.UpdateFile());
    // Every byte string without a line break, through several saves.
    for (int ronda = 0; ronda < 3; ++ronda) {
        IniFile again(dir.path() / "q.ini");
        for (size_t i = 0; i < std::size(values); ++i)
            EXPECT_EQ(again.ReadString("Q", "k" + std::to_string(i), "def"), values[i]) << i << " round " << ronda;
        // Writes back what was just read, so a save that added or lost a pair of quotes would show
        // in the next round.
        for (size_t i = 0; i < std::size(values); ++i) again.WriteString("Q", "k" + std::to_string(i), again.ReadString("Q", "k" + std::to_string(i), ""));
        ASSERT_TRUE(again.UpdateFile());
    }
    // Every single byte and pair of bytes but CR and LF.
    IniFile bytes(dir.path() / "b.ini");
    std::vector<std::string> all;
    // For each first byte, b takes the values -1, 16, 33 and so on up to 254. At -1 the value is
    // the single byte; the other fifteen steps give pairs. With CR and LF left out as first bytes,
    // that makes 254 * 16 = 4064 values.
    for (int a = 0; a < 256; ++a)
        for (int b = -1; b < 256; b += 17) {
            if (a == '\r' || a == '\n' || b == '\r' || b == '\n') continue;
            std::string v(1, static_cast<char>(a));
            if (b >= 0) v += static_cast<char>(b);
            all.push_back(v);
        }
    for (size_t i = 0; i < all.size(); ++i) ASSERT_TRUE(bytes.WriteString("B", "k" + std::to_string(i), all[i]));
    ASSERT_TRUE(bytes.UpdateFile());
    IniFile back(dir.path() / "b.ini");
    for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(back.ReadString("B", "k" + std::to_string(i), "def"), all[i]) << i;
}

TEST(IniFile, BufferedSavesWriteOnlyTheirOwnChangesIntoTheFileAsItIsNow) {
    TempDir dir;
    dir.write("c.ini", "[Perfil]\r\nNombre=Ana\r\n");
    // Both objects read the file before either changes it, so neither copy knows of the other's
    // section or of the later edit by hand.
    IniFile uno(dir.path() / "c.ini"), dos(dir.path() / "c.ini");
    ASSERT_TRUE(uno.WriteInteger("Perfil01", "Vueltas", 1));
    ASSERT_TRUE(dos.WriteInteger("Perfil02", "Vueltas", 2));
    ASSERT_TRUE(uno.UpdateFile());
    // Edited by hand meanwhile.
    dir.write("c.ini", dir.read("c.ini") + "[Editor]\r\nRejilla=1\r\n");
    ASSERT_TRUE(dos.WriteString("Perfil", "Nombre", "Ana"));  // the same as it read: still its own key
    // Saving its own copy whole would wipe out Perfil01 and Editor. The save has to apply this
    // object's changes to the file as it now stands.
    ASSERT_TRUE(dos.UpdateFile());
    IniFile d(dir.path() / "c.ini");
    EXPECT_EQ(d.ReadInteger("Perfil01", "Vueltas", 0), 1);
    EXPECT_EQ(d.ReadInteger("Perfil02", "Vueltas", 0), 2);
    EXPECT_EQ(d.ReadInteger("Editor", "Rejilla", 0), 1);
    // A second save without changes leaves a later edit alone.
    dir.write("c.ini", "[Otro]\r\nx=1\r\n");
    // The changes already saved must be forgotten by then, or Perfil02 would be written into the
    // new text.
    ASSERT_TRUE(dos.UpdateFile());
    EXPECT_EQ(dir.read("c.ini"), "[Otro]\r\nx=1\r\n");
}

TEST(IniFile, AFileOverSixteenMegabytesIsRefusedWithAReason) {
    TempDir dir;
    // The settings take 10 bytes, so the file is 10 bytes over the limit. The padding is one long
    // comment, which leaves size as the reason for the refusal.
    const std::string big = "[A]\r\nk=1\r\n" + std::string(IniFile::MaxBytes, ';');
    dir.write("big.ini", big);
    IniFile ini(dir.path() / "big.ini");
    EXPECT_FALSE(ini.Readable());
    EXPECT_NE(ini.Error().find("16 MB"), std::string::npos) << ini.Error();
    // The key stands in the first few bytes, yet it isn't read: a refused file counts as empty,
    // not as partly read.
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 0);
    ASSERT_TRUE(ini.WriteInteger("A", "k", 2));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(fs::file_size(dir.path() / "big.ini"), big.size());
    dir.write("fits.ini", "[A]\r\nk=1\r\n");
    EXPECT_TRUE(IniFile(dir.path() / "fits.ini").Readable());
}

TEST(IniFile, FloatsAndBytesRoundTripExactly) {
    TempDir dir;
    IniFile ini(dir.path() / "f.ini");
    // The sum 0.1 + 0.2 is a different double from 0.3, so writing too few digits would lose it.
    // The largest double checks the far end of the range.
    const double values[] = {0.1 + 0.2, 1.0 / 3.0, 1e20, -2.5e-7, 0.0, 123456.789, std::numeric_limits<double>::max()};
    for (size_t i = 0; i < std::size(values); ++i) ini.WriteFloat("F", "v" + std::to_string(i), values[i]);
    // These bytes are not valid UTF-8, so any conversion of the text on the way would alter them.
    const std::string bytes = "\xBF\xBF \x80 \xF1 \xAC";  // never converted
    ini.WriteString("T", "texto", bytes);
    ASSERT_TRUE(ini.UpdateFile());
    IniFile again(dir.path() / "f.ini");
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(again.ReadFloat("F", "v" + std::to_string(i), -1), values[i]) << i;
    EXPECT_EQ(again.ReadString("F", "v0", ""), "0.30000000000000004");
    EXPECT_EQ(again.ReadString("T", "TEXTO", ""), bytes);
    // The reader accepts a decimal comma, but floats are written with a point.
    EXPECT_EQ(dir.read("f.ini").find(','), std::string::npos);
}

TEST(IniFile, DatesAndTimesRoundTrip) {
    TempDir dir;
    IniFile ini(dir.path() / "d.ini");
    // A date plus a time of day. WriteDate stores the date part alone, so fecha reads back as the
    // plain date without 18:05:30.
    const rtl::TDateTime when = rtl::EncodeDate(2026, 3, 13) + rtl::EncodeTime(18, 5, 30, 0);
    ini.WriteDate("D", "fecha", when);
    ini.WriteTime("D", "hora", when);
    ini.WriteDateTime("D", "momento", when);
    EXPECT_EQ(ini.ReadString("D", "fecha", ""), "13/03/2026");
    EXPECT_EQ(ini.ReadDate("D", "fecha", 0), rtl::EncodeDate(2026, 3, 13));
    // Compared with a small tolerance, since the time is split off a much larger sum and rebuilt
    // from text, which can change its last bits.
    EXPECT_DOUBLE_EQ(ini.ReadTime("D", "hora", 0), rtl::EncodeTime(18, 5, 30, 0));
    EXPECT_DOUBLE_EQ(ini.ReadDateTime("D", "momento", 0), when);
    // A stored date is not a time, so the default comes back.
    EXPECT_EQ(ini.ReadTime("D", "fecha", 9), 9);
}
