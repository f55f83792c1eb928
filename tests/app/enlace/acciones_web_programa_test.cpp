// What the real program asks of the web service, against its local
// stand-in, reached as a user reaches it: the port check before a created
// game is published, a registered profile deleted from the rankings, and
// the dedicated server's results page.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/enlace/enlazar_programa.h"
#include "lang/textos_idioma.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "shell/f_carrera_rapida.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/support/servicio_local.h"
#include "web/f_web.h"
#include "web/principal_web.h"

namespace {

using namespace plat;

// Drives the linked program through its own pages and dialogs while a scripted local service
// answers its web requests. The fixture points the settings at that service and prepares a
// registered profile; each test then scripts the answers, clicks through the pages, and checks
// both the recorded requests and the messages shown. The service object is shared beyond one
// fixture, so its script is emptied on the way out. A derived fixture reuses all this with the
// program started as a server.
class AccionesWeb : public pruebas::ProgramaPrueba {
protected:
    // The profile is written to disk here so that the program finds PILOTO already registered,
    // with the password the deletion test expects to see sent.
    void Configurar(IniFile& ini) override {
        servicio.Apuntar(ini, guion);
        IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
        perfil.WriteBool("Perfil", "RegistradoWEB", true);
        perfil.WriteString("Perfil", "Contrasenya", "secreta");
        perfil.UpdateFile();
    }
    void Enlazar() override { EnlazarPrograma(); }
    // The page window goes first, while the program is still linked; the script goes last, or its
    // answers would carry over to the next user of the shared service.
    void Desenlazar() override {
        if (HayVentanaWeb() && F_Web) {
            F_Web->Free();
            F_Web = nullptr;
            Application->ProcessMessages();
        }
        DesenlazarPrograma();
        servicio.Guionizar({});
    }
    // Questions are answered with their first button, notices closed.
    void SetUp() override {
        ProgramaPrueba::SetUp();
        jugador.cerrarMensajes = false;
    }
    // Looks for a fragment inside each collected message, so callers need not know the full
    // wording.
    bool Mostrado(const std::string& texto) const {
        for (const std::string& m : mensajes)
            if (m.find(texto) != std::string::npos) return true;
        return false;
    }

    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
    std::map<std::string, testsupport::Guion> guion;
    // Picked while the fixture is constructed, so a derived Configurar can already write it into
    // the settings.
    uint16_t puerto = net::FreePort();
};

TEST_F(AccionesWeb, ACreatedGameIsPublishedOnlyWhenTheServiceReachesItsPort) {
    const struct {
        const char* respuesta;
        // Only "ERROR" is expected to hold publication back.
        bool publicada;
    } casos[] = {{"ERROR", false}, {"OK", true}, {"", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.respuesta);
        servicio.Guionizar({{"partidaexistente.php", {c.respuesta}}, {"publicarpartida.php", {"&&77#"}}});
        // Clears the requests of the previous case; the counts below are per case.
        servicio.Olvidar();
        mensajes.clear();
        // Only the first case starts at the intro; the later ones begin at the menu, where IrAMenu
        // left them.
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        Contestando([this] {
            CrearPartida([this](TF_CrearPartida& d) {
                Rellenar(*d.te_Equipo, "EQUIPOA");
                Rellenar(*d.te_Puerto, std::to_string(puerto));
                Marcar(*d.bcb_Publicar, true);
            });
        });
        // The circuits page is expected in every case: a failed port check stops the publication,
        // not the game.
        ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
        const auto comprobadas = servicio.Peticiones("partidaexistente.php");
        ASSERT_EQ(comprobadas.size(), 1u);
        EXPECT_EQ(comprobadas[0].Valor("port"), std::to_string(puerto));
        EXPECT_EQ(servicio.Peticiones("publicarpartida.php").size(), c.publicada ? 1u : 0u);
        EXPECT_EQ(f().PartidaEnInternet, c.publicada);
        const std::string m333 = rtl::StringReplace(Mensaje("m333"), "%d", std::to_string(puerto), rtl::rfReplaceAll);
        // Only the first 20 bytes of the notice are searched for, and it must appear exactly when
        // the game was not published.
        EXPECT_EQ(Mostrado(m333.substr(0, 20)), !c.publicada) << ::testing::PrintToString(mensajes);
        f().Acciones.AbandonarPartida(0);
        f().IrAMenu();
        // The next case hosts on a fresh port, so its check cannot be confused with this one's.
        puerto = net::FreePort();
    }
}

TEST_F(AccionesWeb, ARegisteredProfileIsDeletedFromTheRankingsWithItsPasswordInTheBody) {
    servicio.Guionizar({{"borrarjugador.php", {"\xBF\xBFJugador borrado del rank\xBF\xBF"}}});
    Pulsar("i_FondoIntro");
    Contestando([this] { CarreraRapida({.bots = 1, .meteoFija = true}); });
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
    ASSERT_NE(f().CocheJugador, nullptr);
    ASSERT_EQ(f().CocheJugador->Nombre, "PILOTO");
    Contestando([this] { Pulsar("sb_Borrar"); });
    const auto pedidas = servicio.Peticiones("borrarjugador.php");
    ASSERT_EQ(pedidas.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(pedidas[0].Valor("Jugador"), "PILOTO");
    EXPECT_EQ(pedidas[0].Valor("Contrasenya"), "secreta");
    // Valor found the password above, so its absence from the query string means it came in the
    // body.
    EXPECT_EQ(pedidas[0].consulta.find("secreta"), std::string::npos) << "the password travels in the address";
    // The service's own answer is shown, not "no answer".
    EXPECT_TRUE(Mostrado("Jugador borrado del rank")) << ::testing::PrintToString(mensajes);
    EXPECT_FALSE(Mostrado(Mensaje("m22a")));
    // The deletion also removes the local profile, not just the entry in the rankings.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Jugadores" / "PILOTO.ini"));
}

// The page window's browser: nothing is drawn or fetched.
class NavegadorMudo : public INavegadorWeb {
public:
    void Navegar(const std::string&, const std::string&) override {}
    void Parar() override {}
    void Desplazar(int, int) override {}
    // Turns position and size into corners: 10, 20, 300, 200 is kept as 10, 20, 310, 220.
    void Colocar(int x, int y, int w, int h) override { lugar_ = TRect{x, y, x + w, y + h}; }
    TRect Lugar() const override { return lugar_; }

private:
    TRect lugar_;
};

// A dedicated server hosting its first game: the console's results button
// writes the session's report and shows it in a page window.
class ConsolaWeb : public AccionesWeb {
protected:
    // The arguments and the browser factory must be in place before the inherited SetUp brings the
    // program up.
    void SetUp() override {
        ArgumentosPrograma = {"-SERVER"};
        TF_Web::Fabrica() = [](TF_Web&) { return std::make_unique<NavegadorMudo>(); };
        AccionesWeb::SetUp();
    }
    // Reverse order of SetUp: the program is taken down first, then the globals are reset so that
    // later tests do not start as a server or with the mute browser.
    void TearDown() override {
        AccionesWeb::TearDown();
        ArgumentosPrograma.clear();
        TF_Web::Fabrica() = nullptr;
    }
    void Configurar(IniFile& ini) override {
        AccionesWeb::Configurar(ini);
        ini.WriteInteger("Conexiones01", "Puerto2", puerto);
        // With publication off, hosting does not depend on the scripted service.
        ini.WriteBool("Conexiones01", "PublicarPartida", false);
    }
};

TEST_F(ConsolaWeb, TheResultsButtonShowsTheSessionsReport) {
    ASSERT_NE(F_Server, nullptr);
    Contestando([this] { PulsarEn("F_Server", "sb_Conectar"); });
    ASSERT_TRUE(f().SesionJuego) << ::testing::PrintToString(mensajes);
    // Removes any earlier report, so finding the file afterwards proves that the button wrote it;
    // a missing file is no error here.
    std::filesystem::remove(dir.path() / "Resultados" / "temporal.html");
    Contestando([this] { PulsarEn("F_Server", "sb_resultados"); });
    Application->ProcessMessages();
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Resultados" / "temporal.html"));
    ASSERT_TRUE(HayVentanaWeb());
    ASSERT_NE(F_Web, nullptr);
    EXPECT_EQ(F_Web->Direccion, DireccionLocal("Resultados/temporal.html"));
}

}  // namespace
