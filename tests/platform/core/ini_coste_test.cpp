// Settings files cost work and memory in proportion to their bytes: reading,
// adding keys, erasing a repeated section and saving each cost a few plain
// reads of a file of the same size (measured in the same run), and the
// reader holds a small multiple of the file's size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/ini_file.h"
#include "tests/support/ajustes_hostiles.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using plat::IniFile;
using testsupport::LecturaLlana;
using testsupport::LineasEnBlanco;
using testsupport::SeccionesAlternas;

// A hundred new keys in the file's first section, then saved.
void AnadirClaves(const fs::path& f) {
    {
        IniFile ini(f);
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(ini.WriteInteger("Circuito", "Clave" + std::to_string(i), i));
        ASSERT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(IniFile(f).ReadInteger("circuito", "clave99", 0), 99);
}

struct Caso {
    const char* nombre;
    std::string bytes;
    bool graba;  // the work saves the file
    std::function<void(const fs::path&)> trabajo;
    // The most the reader may hold, as a multiple of the file's size.
    double memoria;
};

// Each row's work on the file as made, against a plain read of it.
void Medir(const std::vector<Caso>& casos) {
    testsupport::TempDir dir;
    const fs::path f = dir.path() / "Info.ini";
    for (const Caso& c : casos) {
        const auto escribir = [&] { dir.write("Info.ini", c.bytes); };
        escribir();
        testsupport::MedirCoste(c.nombre, c.bytes.size(), [&] { return LecturaLlana(f, c.graba); }, c.memoria, escribir,
                                [&] { c.trabajo(f); });
    }
}

void Leer(const fs::path& f) {
    const IniFile ini(f);
    ASSERT_TRUE(ini.Readable()) << ini.Error();
    EXPECT_EQ(ini.ReadString("Circuito", "Nombre", ""), "X");
    EXPECT_EQ(ini.ReadSection("Circuito"), std::vector<std::string>{"Nombre"});
}

constexpr size_t kMB = 1024 * 1024;

// A player's settings, before the bare line feeds of a hostile file.
const std::string kAjustes = "[Configuracion]\r\nIdioma=espa\xF1ol\r\n[Perfil]\r\nNombreJugador=PILOTO\r\n";

TEST(IniCoste, EmptyLinesCostAFewPlainReadsOfTheirSize) {
    auto alInstante = [](const fs::path& f) {
        {
            IniFile ini(f, IniFile::Mode::WriteThrough);
            ASSERT_TRUE(ini.WriteInteger("Circuito", "Vueltas", 3));
        }
        EXPECT_EQ(IniFile(f).ReadInteger("Circuito", "Vueltas", 0), 3);
    };
    Medir({
        {"16 MB of empty lines", LineasEnBlanco(16 * kMB), false, Leer, 1.5},
        {"16 MB of bare CRs", LineasEnBlanco(16 * kMB, true), false, Leer, 1.5},
        // Written back CR LF: the largest that still reads back.
        {"7 MB of empty lines, a hundred keys added", LineasEnBlanco(7 * kMB), true, AnadirClaves, 3.5},
        {"7 MB of empty lines written through", LineasEnBlanco(7 * kMB), true, alInstante, 3.5},
    });
}

TEST(IniCoste, RepeatedSectionsCostAFewPlainReadsOfTheirSize) {
    auto leer = [](const fs::path& f) {
        const IniFile ini(f);
        ASSERT_TRUE(ini.Readable()) << ini.Error();
        EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Circuito", "Objeto500", "B"}));
    };
    auto borrar = [](const fs::path& f) {
        {
            IniFile ini(f);
            ASSERT_TRUE(ini.EraseSection("objeto500"));
            ASSERT_TRUE(ini.UpdateFile());
        }
        EXPECT_EQ(IniFile(f).ReadSections(), (std::vector<std::string>{"Circuito", "B"}));
    };
    // A key into the first of many blocks: every later block once moved.
    auto primeraDeMuchas = [](const fs::path& f) {
        {
            IniFile ini(f);
            ASSERT_TRUE(ini.WriteInteger("Objeto500", "X", 1));
            ASSERT_TRUE(ini.WriteInteger("B", "Y", 2));
            ASSERT_TRUE(ini.UpdateFile());
        }
        EXPECT_EQ(IniFile(f).ReadInteger("objeto500", "x", 0), 1);
    };
    // More sections than the reader takes: refused with the reason.
    auto rechazar = [](const fs::path& f) {
        IniFile ini(f);
        EXPECT_FALSE(ini.Readable());
        ASSERT_TRUE(ini.EraseSection("objeto500"));
        EXPECT_FALSE(ini.UpdateFile());
    };
    Medir({
        {"80,000 section pairs", SeccionesAlternas(80000), false, leer, 9},
        {"80,000 section pairs, one erased", SeccionesAlternas(80000), true, borrar, 10},
        {"80,000 section pairs, keys into the first blocks", SeccionesAlternas(80000), true, primeraDeMuchas, 10},
        {"500,000 section pairs, one erased", SeccionesAlternas(500000), true, rechazar, 1.5},
    });
}

// The densest files the reader takes: the most section or key lines of the
// fewest bytes each. These are what its memory per byte is bounded by.
TEST(IniCoste, TheDensestFilesCostAFewPlainReadsOfTheirSize) {
    const size_t lineas = IniFile::MaxLines - 1;
    std::string vacias, claves = "[A]\n";
    for (size_t i = 0; i < lineas; ++i) vacias += "[]\n";
    for (size_t i = 1; i < lineas; ++i) claves += std::to_string(i) + "=\n";
    auto secciones = [](const fs::path& f) {
        const IniFile ini(f);
        ASSERT_TRUE(ini.Readable()) << ini.Error();
        EXPECT_TRUE(ini.SectionExists(""));
        EXPECT_FALSE(ini.ValueExists("", "k"));
    };
    auto leerClaves = [lineas](const fs::path& f) {
        const IniFile ini(f);
        ASSERT_TRUE(ini.Readable()) << ini.Error();
        EXPECT_TRUE(ini.ValueExists("a", std::to_string(lineas - 1)));
    };
    Medir({
        {"262,143 empty sections", vacias, false, secciones, 24},
        {"262,142 keys of one section", claves, false, leerClaves, 16},
    });
}

// More section and key lines than the reader takes: read as empty, with the
// reason, and never written over.
TEST(IniCoste, AFileOfTooManySettingsLinesIsRefusedWithAReason) {
    testsupport::TempDir dir;
    std::string t = "[A]\r\n";
    for (size_t i = 0; i < IniFile::MaxLines; ++i) t += "k=1\n";
    dir.write("muchas.ini", t);
    IniFile ini(dir.path() / "muchas.ini");
    EXPECT_FALSE(ini.Readable());
    EXPECT_NE(ini.Error().find("sections and keys"), std::string::npos) << ini.Error();
    EXPECT_EQ(ini.ReadInteger("A", "k", 0), 0);
    ASSERT_TRUE(ini.WriteInteger("A", "k", 2));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(dir.read("muchas.ini"), t);
    // One line fewer is read; blank lines and comments do not count.
    t.resize(t.size() - 4);
    t += std::string(100000, '\n') + std::string(100000, ';') + "\n";
    dir.write("justas.ini", t);
    EXPECT_EQ(IniFile(dir.path() / "justas.ini").ReadInteger("a", "K", 0), 1);
}

// Lines end CR LF on writing: a file of bare line feeds would double past
// what can be read back. Its runs of empty lines are then written as one,
// so every change is kept, saved at once or when the file is updated.
class GuardadoLF : public ::testing::TestWithParam<size_t> {};

TEST_P(GuardadoLF, ASaveOfBareLineFeedsIsReadBackWithEveryChange) {
    testsupport::TempDir dir;
    const size_t tam = GetParam();
    for (auto modo : {IniFile::Mode::Buffered, IniFile::Mode::WriteThrough}) {
        dir.write("lf.ini", testsupport::LineasLFTras(kAjustes, tam));
        {
            IniFile ini(dir.path() / "lf.ini", modo);
            ASSERT_TRUE(ini.Readable()) << tam;
            ASSERT_TRUE(ini.WriteInteger("Perfil", "Vueltas", 3)) << tam;
            ASSERT_TRUE(ini.WriteString("Configuracion", "Idioma", "english")) << tam;
            ASSERT_TRUE(ini.UpdateFile()) << tam << ": " << ini.SaveError();
        }
        const IniFile leido(dir.path() / "lf.ini");
        ASSERT_TRUE(leido.Readable()) << tam << ": " << leido.Error();
        EXPECT_EQ(leido.ReadInteger("perfil", "vueltas", 0), 3) << tam;
        EXPECT_EQ(leido.ReadString("Configuracion", "Idioma", ""), "english") << tam;
        EXPECT_EQ(leido.ReadString("Perfil", "NombreJugador", ""), "PILOTO") << tam;
        EXPECT_LE(dir.read("lf.ini").size(), IniFile::MaxBytes) << tam;
    }
}

INSTANTIATE_TEST_SUITE_P(Tamanos, GuardadoLF, ::testing::Values(9 * kMB, size_t{IniFile::MaxBytes}),
                         [](const ::testing::TestParamInfo<size_t>& i) { return std::to_string(i.param / kMB) + "MB"; });

// A file whose other lines alone would outgrow the reader is left as it
// is, and the save says why.
TEST(IniCoste, ASaveOfCommentLinesPastTheReaderIsRefusedWithItsReason) {
    testsupport::TempDir dir;
    // Twelve megabytes of comment lines: written CR LF they would be 18.
    std::string comentarios = "[A]\r\nk=1\r\n";
    while (comentarios.size() < 12 * 1024 * 1024) comentarios += ";\n";
    dir.write("c.ini", comentarios);
    IniFile ini(dir.path() / "c.ini");
    ASSERT_TRUE(ini.Readable());
    ASSERT_TRUE(ini.WriteInteger("A", "k", 3));
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_NE(ini.SaveError().find("larger than 16 MB"), std::string::npos) << ini.SaveError();
    EXPECT_EQ(dir.read("c.ini"), comentarios);
    IniFile alInstante(dir.path() / "c.ini", IniFile::Mode::WriteThrough);
    EXPECT_FALSE(alInstante.WriteInteger("A", "k", 3));
    EXPECT_EQ(dir.read("c.ini"), comentarios);
}

// Saving a change to settings followed by bare line feeds (their runs
// written as one) costs a few plain reads and writes of the file.
TEST(IniCoste, ASaveOfBareLineFeedsCostsAFewPlainReadsOfItsSize) {
    auto cambiar = [](const fs::path& f) {
        {
            IniFile ini(f);
            ASSERT_TRUE(ini.WriteInteger("Perfil", "Vueltas", 3));
            ASSERT_TRUE(ini.UpdateFile()) << ini.SaveError();
        }
        EXPECT_EQ(IniFile(f).ReadInteger("Perfil", "Vueltas", 0), 3);
    };
    Medir({
        {"9 MB of bare line feeds after the settings, a change saved", testsupport::LineasLFTras(kAjustes, 9 * kMB), true,
         cambiar, 3.5},
        {"16 MB of bare line feeds after the settings, a change saved",
         testsupport::LineasLFTras(kAjustes, IniFile::MaxBytes), true, cambiar, 3.5},
    });
}

}  // namespace
