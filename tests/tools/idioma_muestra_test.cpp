// The sample languages as a fresh checkout gets them: both load, English
// is English with its own flag, and loading and writing one back changes
// no byte of it.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "lang/cargar_lenguaje.h"
#include "lang/codec_texto.h"
#include "lang/entradas_pantalla.h"
#include "lang/estado_idioma.h"
#include "lang/fichero_idioma.h"
#include "lang/lista_lenguajes.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/idioma_muestra.h"

namespace {

class IdiomaMuestraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(generador::GenerarIdiomas(base, error)) << error;
        // The neutral flag comes with the other sample pictures.
        dir.write("Paises/xx.gif", Leer("Paises/es.gif"));
        entorno.Base = base;
        entorno.ListaLenguajes = ListarLenguajes(base);
    }
    void TearDown() override {
        RestablecerTextosIdioma();
        CodigoIdioma = "es";
        CharSetIdioma = 0;
    }
    std::string Leer(const std::string& rel) {
        std::string bytes;
        base.ReadFile(rel, bytes);
        return bytes;
    }
    void Cargar(const std::string& nombre) {
        entorno.IndiceLenguaje = IndiceDeLenguaje(entorno.ListaLenguajes, nombre);
        ASSERT_EQ(entorno.Lenguaje(), nombre);
        ASSERT_TRUE(CargarLenguaje(entorno));
    }
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    std::string error;
    TEntornoIdioma entorno;
};

TEST_F(IdiomaMuestraTest, BothLanguagesAreListedAndLoad) {
    EXPECT_EQ(entorno.ListaLenguajes, (std::vector<std::string>{"english", LenguajeEspanol}));
    Cargar("english");
    EXPECT_EQ(CodigoIdioma, "en");
    EXPECT_EQ(CharSetIdioma, 0);
    EXPECT_EQ(Boton(1), "ok");
    EXPECT_EQ(Mensaje("m177"), "loading language");
    EXPECT_EQ(Mensaje("m9b"), " invalid cars");
    EXPECT_EQ(TextoIdioma("EditorCircuitos", "p43"), "drs deactivation");
    Cargar(LenguajeEspanol);
    EXPECT_EQ(CodigoIdioma, "es");
    EXPECT_EQ(Boton(1), "aceptar");
    EXPECT_EQ(Mensaje("m9b"), " coches no validos");
}

TEST_F(IdiomaMuestraTest, EveryKeyIsInBothFilesAndEnglishDiffers) {
    const TFicheroIdioma es(base, LenguajeEspanol), en(base, "english");
    const std::string falta = "\x01";
    int distintos = 0;
    for (const TTextoDefecto& d : TextosDefecto()) {
        const std::string a = es.Leer(d.Seccion, d.Clave, falta), b = en.Leer(d.Seccion, d.Clave, falta);
        if (std::string_view(d.Seccion) == "Voces") continue;  // the loader's own keys
        EXPECT_NE(a, falta) << d.Clave;
        EXPECT_NE(b, falta) << d.Clave;
        distintos += a != b;
    }
    EXPECT_GT(distintos, 450);
    EXPECT_EQ(en.Leer("Idioma", "CharSet", ""), "ANSI_CHARSET");
    EXPECT_EQ(es.Leer("Idioma", "CharSet", falta), falta);
}

// Every message key the program's code names ("m97" and the like), found
// by reading the code, plus the ones it builds from a number.
std::set<std::string> ClavesDelPrograma() {
    namespace fs = std::filesystem;
    std::set<std::string> claves;
    // The language table itself names every key; the tests name keys of their own.
    for (const char* carpeta : {"app", "engine", "shell", "race", "net", "menus", "web", "editor", "platform"}) {
        for (const auto& e : fs::recursive_directory_iterator(fs::path(BRAKKON_SOURCE_DIR) / carpeta)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            std::ifstream f(e.path(), std::ios::binary);
            std::stringstream texto;
            texto << f.rdbuf();
            const std::string s = texto.str();
            for (size_t i = s.find("\"m"); i != std::string::npos; i = s.find("\"m", i + 1)) {
                size_t j = i + 2;
                while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
                if (j < s.size() && std::islower(static_cast<unsigned char>(s[j]))) ++j;
                if (j > i + 2 && s[i + 2] != '0' && j < s.size() && s[j] == '"') claves.insert(s.substr(i + 1, j - i - 1));
            }
        }
    }
    // The race-control board's reasons: m190 + code, m191 + code.
    for (int n : {191, 192, 193, 194, 195, 196, 198, 199, 200}) claves.insert("m" + std::to_string(n));
    return claves;
}

TEST_F(IdiomaMuestraTest, EveryMessageTheProgramShowsHasItsOwnTextInBothFiles) {
    const std::set<std::string> claves = ClavesDelPrograma();
    // The scan reaches the code: keys of the menus, the race and the network.
    for (const char* k : {"m97", "m277", "m189", "m73q", "m126"}) EXPECT_TRUE(claves.count(k)) << k;
    const TFicheroIdioma es(base, LenguajeEspanol), en(base, "english");
    const std::string falta = "\x01";
    // A stand-in names its key ("Mensaje 277"); the program would show it as it stands.
    const std::regex relleno("(mensaje|message) [0-9]+[a-z]?", std::regex::icase);
    for (const std::string& k : claves) {
        const std::string a = es.Leer("Mensajes", k, falta), b = en.Leer("Mensajes", k, falta);
        EXPECT_NE(a, falta) << k << " is missing from the Spanish file";
        EXPECT_NE(b, falta) << k << " is missing from the English file";
        EXPECT_FALSE(std::regex_search(a, relleno)) << k << ": " << a;
        EXPECT_FALSE(std::regex_search(b, relleno)) << k << ": " << b;
    }
}

// Every caption and hint the writer takes from the forms is in both files,
// and every caption a player reads in English is not the Spanish one but
// for the words both languages share; each key names an entry of the
// forms' table.
TEST_F(IdiomaMuestraTest, EveryScreenTextIsInBothFilesAndTheEnglishIsEnglish) {
    const TFicheroIdioma es(base, LenguajeEspanol), en(base, "english");
    const std::string falta = "\x01";
    const std::set<std::string> compartidas = {"chat", "kers", "drs", "info", "rank", "setup", "password", "banner",
                                               "e-mail", "web", "joystick", "force feedback", "66 fps", "32 bits",
                                               "surface lock", "multithread", "udp", "internet / lan", "bots", "abs",
                                               "k.e.r.s.", "yes"};
    std::set<std::string> entradas;
    for (const TEntradaPantalla& e : EntradasPantalla())
        if (e.Clave) entradas.insert(std::string(e.Seccion) + "/" + e.Clave);
    int textos = 0;
    for (const generador::TTextoPantallaMuestra& t : generador::TextosPantallaMuestra()) {
        const std::string clave = std::string(t.Seccion) + "/" + t.Clave;
        EXPECT_TRUE(entradas.count(clave)) << clave << " is no key of the forms";
        EXPECT_EQ(es.Leer(t.Seccion, t.Clave, falta), std::string(t.Espanol) + "@") << clave;
        EXPECT_EQ(en.Leer(t.Seccion, t.Clave, falta), std::string(t.Ingles) + "@") << clave;
        const std::string espanol = t.Espanol, ingles = t.Ingles;
        EXPECT_EQ(espanol.empty(), ingles.empty()) << clave;
        if (!espanol.empty() && !compartidas.count(espanol)) {
            EXPECT_NE(espanol, ingles) << clave;
        }
        textos += !ingles.empty();
    }
    EXPECT_GT(textos, 250);
}

TEST_F(IdiomaMuestraTest, LoadingAndWritingBackChangesNoByte) {
    for (const std::string& nombre : {std::string("english"), std::string(LenguajeEspanol)}) {
        const std::string rel = FicheroLenguaje(nombre);
        const std::string antes = Leer(rel);
        Cargar(nombre);
        EXPECT_EQ(Leer(rel), antes) << nombre;
        ASSERT_TRUE(GrabarLenguaje(entorno));
        EXPECT_EQ(Leer(rel), antes) << nombre;
    }
}

// The files give back every text they were written from, byte for byte:
// the blank that ends a text after its last line break too (m293, which the
// editor follows with a number).
TEST_F(IdiomaMuestraTest, EveryTextReadsBackAsItWasWritten) {
    Cargar("english");
    for (const generador::TTextoMuestra& t : generador::TextosIngles())
        EXPECT_EQ(TextoIdioma(t.Seccion, t.Clave), DecodificarTexto(std::string(t.Texto) + "@")) << t.Clave;
    EXPECT_EQ(Mensaje("m293"), "a ghost of precision 120 or less is needed \rthe precision of the chosen ghost is ");
    Cargar(LenguajeEspanol);
    for (const TTextoDefecto& d : TextosDefecto())
        EXPECT_EQ(TextoIdioma(d.Seccion, d.Clave), TextoDefectoDecodificado(d.Seccion, d.Clave)) << d.Clave;
    EXPECT_TRUE(Mensaje("m293").ends_with("es de ")) << Mensaje("m293");
    EXPECT_EQ(TextoIdioma("EditorCircuitos", "p15"), "pared ");
}

TEST_F(IdiomaMuestraTest, FlagsLoad) {
    for (const char* codigo : {"es", "en"}) {
        const plat::Surface s = plat::LoadPicture((dir.path() / "Paises" / (std::string(codigo) + ".gif")).string());
        EXPECT_EQ(s.Width(), 22) << codigo;
        EXPECT_EQ(s.Height(), 18) << codigo;
    }
}

}  // namespace
