// The main form's language: the configured language at start-up, and the
// options page's step to the next one, which writes the texts back first.
#include <gtest/gtest.h>

#include "lang/estado_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/forms/stdctrls.h"
#include "shell/principal.h"
#include "tests/support/support.h"

namespace {

// A one-pixel GIF, enough for a flag.
const std::string kGif("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00,"
                       "\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02" "D\x01\x00;",
                       43);

// Gives the form two languages in a temporary folder. A test calls Arrancar with the configuration
// it wants and then CargarIdioma.
class IdiomaPrincipal : public ::testing::Test {
protected:
    void SetUp() override {
        dir.write("Paises/xx.gif", kGif);
        dir.write("Paises/en.gif", kGif);
        // The "@" closes a text in the file and is dropped on reading: "two@" is read as "two".
        dir.write("Lenguajes/english.lng", "[Idioma]\r\nBandera=en\r\n[Mensajes]\r\nm2=two@\r\n[Menu]\r\nb2=options@\r\n");
        dir.write("Lenguajes/" + plat::FileSystemName(LenguajeEspanol) + ".lng", "[Mensajes]\r\nm2=dos@\r\n");
    }
    // The configuration is written before AbrirConfiguracion reads it, and the label is added
    // before the language load that may translate it.
    void Arrancar(const std::string& configuracion) {
        dir.write("Brakkon.ini", configuracion);
        principal = new TF_Principal(nullptr);
        principal->AbrirConfiguracion();
        opciones = new plat::TLabel(principal);
        opciones->SetName("l_Opciones");
        // The leading space belongs to the design: a translation replaces the word and keeps the
        // space.
        opciones->SetCaption(" OPCIONES");
    }
    // The texts, language code and character set are global, so they are put back for the next
    // test.
    void TearDown() override {
        delete principal;
        RestablecerTextosIdioma();
        CodigoIdioma = "es";
        CharSetIdioma = 0;
    }
    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
    TF_Principal* principal = nullptr;
    plat::TLabel* opciones = nullptr;
};

// "English" finds the listed "english", so case does not matter.
TEST_F(IdiomaPrincipal, StartsInTheConfiguredLanguage) {
    Arrancar("[Configuracion]\r\nIdioma=English\r\n");
    ASSERT_TRUE(principal->CargarIdioma());
    EXPECT_EQ(principal->ListaLenguajes, (std::vector<std::string>{"english", LenguajeEspanol}));
    EXPECT_EQ(principal->IndiceLenguaje, 0);
    EXPECT_EQ(Mensaje("m2"), "two");
    EXPECT_EQ(opciones->Caption(), " options");
    EXPECT_EQ(CodigoIdioma, "en");
}

// Without an Idioma key the start picks Spanish, second in the list. Comparing the file before and
// after shows that a start writes nothing to it.
TEST_F(IdiomaPrincipal, SpanishStartKeepsTheDesignedCaptions) {
    Arrancar("");
    const std::string antes = dir.read("Lenguajes/" + plat::FileSystemName(LenguajeEspanol) + ".lng");
    ASSERT_TRUE(principal->CargarIdioma());
    EXPECT_EQ(principal->IndiceLenguaje, 1);
    EXPECT_EQ(Mensaje("m2"), "dos");
    EXPECT_EQ(opciones->Caption(), " OPCIONES");
    EXPECT_EQ(dir.read("Lenguajes/" + plat::FileSystemName(LenguajeEspanol) + ".lng"), antes);
}

TEST_F(IdiomaPrincipal, AStepWritesTheTextsBackAndLoadsTheNextLanguage) {
    Arrancar("[Configuracion]\r\nIdioma=english\r\n");
    ASSERT_TRUE(principal->CargarIdioma());
    ASSERT_TRUE(principal->CambiarIdioma(1));
    EXPECT_EQ(principal->IndiceLenguaje, 1);
    EXPECT_EQ(Mensaje("m2"), "dos");
    EXPECT_EQ(opciones->Caption(), " options");  // no Menu key in the Spanish file: the text stays
    plat::IniFile english(dir.path() / "Lenguajes/english.lng");
    // The file began with a single message, so the step also writes the ones it lacked: 398 + 32 =
    // 430 keys.
    EXPECT_EQ(english.ReadSection("Mensajes").size(), 398u + 32u);  // numbered and the program's own
    // The closing "@" is put back on writing, so the text survives another read.
    EXPECT_EQ(english.ReadString("Menu", "b2", ""), "options@");
    ASSERT_TRUE(principal->CambiarIdioma(-1));
    EXPECT_EQ(principal->IndiceLenguaje, 0);
    EXPECT_EQ(Mensaje("m2"), "two");
}

}  // namespace
