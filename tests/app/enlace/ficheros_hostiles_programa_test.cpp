// The real program over data folders that hold hostile files, reached as a
// player reaches them: GIFs the image library never came back from as the
// language's flag and the garage's banner, set-up files that threw in the
// set-ups dialog, a profile the user made read-only beside temporaries a
// killed save left, and a language file whose texts lost their trailing
// blanks on a write and a read.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/vueltas/cifrar_fichero.h"
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_set_ups.h"
#include "tests/app/enlace/programa_prueba.h"
#include "web/banner_web.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

std::string Fixture(const std::string& rel) {
    std::string bytes;
    ReadWholeFile(fs::path(BRAKKON_SOURCE_DIR) / "tests" / rel, bytes);
    return bytes;
}

class FicherosHostilesTest : public pruebas::ProgramaPrueba {
protected:
    void Configurar(IniFile&) override {
        dir.write("Paises/es.gif", Fixture("platform/draw/bad-pictures/hangs-decoder-small.gif"));
        dir.write("graficos/banner.gif", Fixture("platform/draw/bad-pictures/hangs-decoder.gif"));
        const struct {
            const char* fixture;
            const char* fichero;
        } setups[] = {{"password-not-hex.bin", "clave.msu"}, {"date-out-of-range.bin", "fecha.msu"}};
        for (const auto& s : setups) {
            std::string bytes = Fixture(std::string("menus/bad-setups/") + s.fixture);
            CifrarFichero(bytes);
            dir.write(std::string("SetUps/") + s.fichero, bytes);
        }
        dir.write("Lenguajes/english.lng", Fixture("lang/bad-language/trailing-blank-after-break.lng"));
    }
    std::string Lenguaje() { return f().ListaLenguajes.at(static_cast<size_t>(f().IndiceLenguaje)); }
    void AlGaraje() {
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = 1});
        ASSERT_EQ(Pagina(), "ts_Box");
    }

    std::vector<std::string> filasSetUps;
};

TEST_F(FicherosHostilesTest, HostilePicturesAndSetUpsReachNoErrorBox) {
    // The flag the image library hung on is refused: the neutral code stands.
    EXPECT_EQ(CodigoIdioma, "xx");
    AlGaraje();
    auto* banner = dynamic_cast<TBannerWeb*>(f().FindComponent("WBPubli"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->Picture().Empty());
    Capturar("garaje_banner_hostil");

    Pulsar("sb_cargar");
    ASSERT_TRUE(EsperarModal("F_SetUps"));
    // What the list shows, then the protected set-up opened with its clear password.
    for (int fila = 1; fila <= 2; ++fila)
        filasSetUps.push_back(F_SetUps->Etiqueta(1, fila)->Caption() + "|" + F_SetUps->Etiqueta(3, fila)->Caption());
    Pulsar(*F_SetUps->Etiqueta(1, 1));
    Pulsar(*F_SetUps->e_pass);
    Escribir("$zzzz0123456789");
    PulsarEn("F_SetUps", "sb_Cargar");
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(filasSetUps, (std::vector<std::string>{"clave|", "fecha|"}));
    EXPECT_EQ(f().CocheJugador->Perfil.Circuito.FicheroSetUp, "clave");
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
}

// Pictures cut short or made to cost as the language's flag (read at
// start-up) and the garage's banner: the program starts, refuses them and
// goes on to the garage; a valid progressive JPEG as the banner shows.
struct ImagenesCaso {
    const char* bandera;  // fixtures under tests/platform/draw
    const char* banner;
    const char* codigo;   // the language code the flag leaves
    bool bannerVisible;
};

class ImagenesHostilesTest : public FicherosHostilesTest, public ::testing::WithParamInterface<ImagenesCaso> {
protected:
    void Configurar(IniFile& ini) override {
        FicherosHostilesTest::Configurar(ini);
        dir.write("Paises/es.gif", Fixture(std::string("platform/draw/") + GetParam().bandera));
        dir.write("graficos/banner.gif", Fixture(std::string("platform/draw/") + GetParam().banner));
    }
};

TEST_P(ImagenesHostilesTest, TheProgramStartsAndGoesOnToTheGarage) {
    EXPECT_EQ(CodigoIdioma, GetParam().codigo);
    AlGaraje();
    auto* banner = dynamic_cast<TBannerWeb*>(f().FindComponent("WBPubli"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->Picture().Empty(), !GetParam().bannerVisible);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
}

INSTANTIATE_TEST_SUITE_P(
    Cortadas, ImagenesHostilesTest,
    ::testing::Values(
        ImagenesCaso{"bad-pictures/png-ends-after-text-chunk.png", "bad-pictures/jpeg-hidden-frame-202b-8192x4096.jpg",
                     "xx", false},
        ImagenesCaso{"bad-pictures/png-cut-inside-text-chunk.png", "bad-pictures/jpeg-2048-99-refinement-scans.jpg",
                     "xx", false},
        ImagenesCaso{"bad-pictures/png-cut-inside-text-chunk.png",
                     "good-pictures/jpeg-2048-flat-progressive-no-refinement.jpg", "xx", true}));

TEST_F(FicherosHostilesTest, AProfileSaveClearsKilledSavesTemporariesAndNeverWritesAReadOnlyProfile) {
    AlGaraje();
    const std::string muerto = std::to_string(testsupport::EndedProcessId());
    const std::vector<std::string> restos = {"PILOTO.ini.tmp" + muerto + "-0", "PILOTO.ini.tmp" + muerto + "-1",
                                             "OTRO.ini.tmp" + muerto + "-6"};
    for (const std::string& r : restos) dir.write("Jugadores/" + r, "[Perfil]\r\nPais=");
    const fs::path perfil = dir.path() / "Jugadores" / "PILOTO.ini";
    // The garage's ghost switch writes the profile at once.
    Pulsar("bcb_Fantasma");
    ASSERT_TRUE(IniFile(perfil).ReadBool("Perfil", "Fantasma", false));
    for (const std::string& r : restos) EXPECT_FALSE(fs::exists(dir.path() / "Jugadores" / r)) << r;
    EXPECT_TRUE(mensajes.empty());

    const auto soloLectura = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(perfil, soloLectura, fs::perm_options::replace);
    std::string antes;
    ASSERT_TRUE(ReadWholeFile(perfil, antes));
    Pulsar("bcb_Fantasma");
    ASSERT_EQ(mensajes.size(), 1u);
    // What failed, and the file that stood in the way.
    EXPECT_TRUE(mensajes[0].starts_with(Mensaje("m3"))) << mensajes[0];
    EXPECT_NE(mensajes[0].find(perfil.string() + ": "), std::string::npos) << mensajes[0];
    std::string despues;
    ASSERT_TRUE(ReadWholeFile(perfil, despues));
    EXPECT_EQ(despues, antes);
    EXPECT_EQ(fs::status(perfil).permissions() & fs::perms::all, soloLectura);
}

// The options page's language arrows write the language being left and load
// the next: going round twice, the texts come back byte for byte, the blank
// that ends m293 (which the editor follows with a number) among them.
TEST_F(FicherosHostilesTest, ChangingLanguageRoundKeepsEveryText) {
    AlGaraje();
    Pulsar("sb_opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    Pulsar("ib_LenguajeDer");
    ASSERT_EQ(Lenguaje(), "english");
    const std::string m293 = Mensaje("m293");
    ASSERT_TRUE(m293.ends_with("es de ")) << m293;
    std::vector<std::string> textos;
    for (const TTextoDefecto& d : TextosDefecto()) textos.push_back(TextoIdioma(d.Seccion, d.Clave));
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        Pulsar("ib_LenguajeDer");
        Pulsar("ib_LenguajeDer");
        ASSERT_EQ(Lenguaje(), "english");
        EXPECT_EQ(Mensaje("m293"), m293) << vuelta;
        size_t i = 0;
        for (const TTextoDefecto& d : TextosDefecto()) EXPECT_EQ(TextoIdioma(d.Seccion, d.Clave), textos[i++]) << d.Clave;
    }
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    IniFile fichero(dir.path() / "Lenguajes" / "english.lng");
    EXPECT_TRUE(fichero.ReadString("Mensajes", "m293", "").ends_with("es de @"));
}

// A settings file followed by megabytes of bare line ends (or bare comment
// lines), as an editor of another system leaves it: it reads, but written
// back with CR LF it would outgrow what the reader takes. A change made on
// the options page is saved, its runs of empty lines written as one, and
// reads back with every setting; where the other lines alone would outgrow
// the reader, the player is told why and the file stays as it was.
struct AjustesCaso {
    const char* nombre;
    size_t tam;
    const char* linea;  // what fills the file up to `tam`
    bool graba;
};

class AjustesHostilesTest : public pruebas::ProgramaPrueba,
                            public ::testing::WithParamInterface<AjustesCaso> {
protected:
    // Written beside the settings object the start-up saves: that one has
    // no change of its own, and leaves the file as it is.
    void Configurar(IniFile&) override {
        std::string texto = dir.read("Brakkon.ini"), linea = GetParam().linea;
        // As many lines as fit, by doubling.
        for (size_t n = (GetParam().tam - texto.size()) / linea.size(); n > 0; n >>= 1, linea += linea)
            if (n & 1) texto += linea;
        dir.write("Brakkon.ini", texto);
    }
};

TEST_P(AjustesHostilesTest, AChangeOnTheOptionsPageIsSavedAndReadBackOrRefusedWithItsReason) {
    const std::string antes = dir.read("Brakkon.ini");
    Pulsar("i_FondoIntro");
    Pulsar("l_Opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    const bool ping = !f().bcb_ping->Checked();
    Marcar(*f().bcb_ping, ping);
    ASSERT_EQ(f().bcb_ping->Checked(), ping);
    Pulsar("sb_GrabarOpciones");
    const std::string despues = dir.read("Brakkon.ini");
    if (!GetParam().graba) {
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m7") + "\r\rBrakkon.ini would be larger than 16 MB"});
        EXPECT_TRUE(despues == antes) << "the file was written over";
        return;
    }
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_LE(despues.size(), IniFile::MaxBytes);
    const IniFile leido(dir.path() / "Brakkon.ini");
    ASSERT_TRUE(leido.Readable()) << leido.Error();
    EXPECT_EQ(leido.ReadBool("Configuracion", "Ping", !ping), ping);
    const IniFile muestra(fs::path(BRAKKON_BASE_DIR) / "Brakkon.ini");
    for (const std::string& seccion : muestra.ReadSections())
        for (const std::string& clave : muestra.ReadSection(seccion))
            EXPECT_TRUE(leido.ValueExists(seccion, clave)) << seccion << "/" << clave;
}

INSTANTIATE_TEST_SUITE_P(
    LineasSueltas, AjustesHostilesTest,
    ::testing::Values(AjustesCaso{"NineMegabytesOfLineFeeds", 9 * 1024 * 1024, "\n", true},
                      AjustesCaso{"SixteenMegabytesOfLineFeeds", IniFile::MaxBytes, "\n", true},
                      AjustesCaso{"TwelveMegabytesOfCommentLines", 12 * 1024 * 1024, ";\n", false}),
    [](const ::testing::TestParamInfo<AjustesCaso>& i) { return std::string(i.param.nombre); });

}  // namespace
