// The connection page of the real program on the generated sample skin:
// its fields show their text, the lobby's table lies between the page's
// header and its fields, the arrows wear the skin, and the chat button
// opens the web chat only with a team name; Enter in the team or address
// field joins; a click back on the page puts the chat away.
#include <cstdlib>
#include <string>

#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/http/http_request.h"
#include "platform/input/vk.h"
#include "shell/f_chat.h"
#include "shell/graficos_menu.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"
#include "web/f_web.h"
#include "web/servicios_web.h"
#include "web/tabla_partidas.h"
#include "web/textos_web.h"
#include "web/ventana_chat.h"

namespace {

using pruebas::ProgramaMenus;
using plat::TControl;

// Brightness 0..255 of a colour (system colours resolved).
int Luz(plat::TColor c) {
    const uint32_t v = plat::ColorToRGB(c);
    return static_cast<int>((299 * (v & 0xFF) + 587 * ((v >> 8) & 0xFF) + 114 * ((v >> 16) & 0xFF)) / 1000);
}

class PaginaConexion : public ProgramaMenus {
protected:
    void IrALaConexion() {
        Pulsar("i_FondoIntro");
        Pulsar("l_Jugar");
        ASSERT_EQ(Pagina(), "ts_conexion");
    }
    template <class T>
    T* En(const std::string& nombre) {
        return dynamic_cast<T*>(f().ts_conexion->FindComponent(nombre) ? f().ts_conexion->FindComponent(nombre)
                                                                         : f().FindComponent(nombre));
    }
};

TEST_F(PaginaConexion, TheFieldsShowTheirTextAgainstTheirBackground) {
    IrALaConexion();
    for (const char* nombre : {"te_Equipo", "te_IP", "te_BuscarJugador"}) {
        auto* e = En<plat::TCustomEdit>(nombre);
        ASSERT_NE(e, nullptr) << nombre;
        EXPECT_TRUE(e->Visible()) << nombre;
        if (!e->Transparent()) {
            EXPECT_GE(std::abs(Luz(e->Font().Color) - Luz(e->Color())), 96)
                << nombre << ": text " << std::hex << plat::ColorToRGB(e->Font().Color) << " on " << plat::ColorToRGB(e->Color());
        }
    }
}

TEST_F(PaginaConexion, TheTableLiesBetweenThePagesHeaderAndItsFields) {
    IrALaConexion();
    TTablaPartidas* t = TablaPartidasPrincipal(f());
    ASSERT_NE(t, nullptr);
    // The page's header band (title, brand) ends where the first menu panel starts.
    auto* cabecera = En<TControl>("l_par_citcuito");
    ASSERT_NE(cabecera, nullptr);
    EXPECT_GE(cabecera->Top(), 90);
    TControl* ultima = t->Etiqueta("l_PartidasCircuito", FilasPartidas);
    EXPECT_GE(t->Etiqueta("l_PartidasCircuito", 1)->Top(), cabecera->Top() + cabecera->Height());
    // The detail and the fields come under the last row, the buttons under them.
    int arriba = ultima->Top() + ultima->Height();
    for (const char* nombre : {"l_Jugadores", "l_ParrillaTitulos", "i_ParrillaMeteo", "te_Equipo", "sb_SiguienteConexion"}) {
        auto* c = En<TControl>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        EXPECT_GE(c->Top(), arriba) << nombre;
        arriba = c->Top() + c->Height();
    }
    // The scroll arrows wear the skin's strips.
    const auto& tiras = f().GraficosMenu->Tiras;
    for (const auto& [boton, clave] : {std::pair{"ib_PartidasArriba", "Conexion/BotonArriba"}, {"ib_PartidasAbajo", "Conexion/BotonAbajo"}}) {
        auto* b = En<TImgBtn>(boton);
        ASSERT_NE(b, nullptr) << boton;
        ASSERT_TRUE(tiras.count(clave)) << clave;
        EXPECT_EQ(b->Pic().Width(), tiras.at(clave).front().Width()) << boton;
        EXPECT_EQ(b->PicUp().Width(), tiras.at(clave).at(1).Width()) << boton;
    }
}

TEST_F(PaginaConexion, EnterInTheTeamOrAddressFieldJoinsAndItsChecksSpeak) {
    IrALaConexion();
    struct Caso {
        const char* campo;
        const char *equipo, *direccion;
        std::string mensaje;
    } casos[] = {
        {"te_Equipo", "", "127.0.0.1:9", TextosWeb().m46},
        {"te_IP", "EQUIPO", "", TextosWeb().m330},
        {"te_IP", "EQUIPO", "127.0.0.1", TextosWeb().m331},
        {"te_Equipo", "EQUIPO", "sin-puerto", TextosWeb().m331},
    };
    for (const Caso& c : casos) {
        Rellenar(*f().te_Equipo, c.equipo);
        Rellenar(*f().te_IP, c.direccion);
        auto* campo = En<plat::TCustomEdit>(c.campo);
        Pulsar(*campo);
        mensajes.clear();
        Tecla(plat::VK_RETURN);
        EXPECT_EQ(mensajes, std::vector<std::string>{c.mensaje}) << c.campo << " '" << c.equipo << "' '" << c.direccion << "'";
        EXPECT_EQ(Pagina(), "ts_conexion");
        // The join gave the buttons back.
        EXPECT_TRUE(En<TControl>("sb_SiguienteConexion")->Enabled());
    }
}

// A game nobody answers at: the box names this program as it runs here,
// and Esc on it opens the help page on the service the configuration names.
TEST_F(PaginaConexion, AGameThatCannotBeReachedNamesThisProgramAndEscOpensTheServicesHelp) {
    IrALaConexion();
    Rellenar(*f().te_Equipo, "EQUIPO");
    Rellenar(*f().te_IP, "127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()));
    mensajes.clear();
    Pulsar(*En<plat::TCustomEdit>("te_IP"));
    Tecla(plat::VK_RETURN);
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_NE(mensajes[0].find(plat::ExecutableName()), std::string::npos) << mensajes[0];
    EXPECT_EQ(rtl::LowerCase(mensajes[0]).find("brakkon.exe"), std::string::npos) << mensajes[0];
    ASSERT_TRUE(HayVentanaWeb() && F_Web);
    const std::string sitio = LeerSitioWeb(ServiciosWebPrograma()).Sitio;
    EXPECT_TRUE(F_Web->Direccion.starts_with(sitio + "faq_")) << F_Web->Direccion;
    EXPECT_TRUE(plat::IsHttpAddress(F_Web->Direccion)) << F_Web->Direccion;
    F_Web->Free();
    F_Web = nullptr;
}

TEST_F(PaginaConexion, TheChatButtonOpensTheWebChatOnlyWithATeamName) {
    IrALaConexion();
    ASSERT_NE(F_Chat, nullptr);
    Rellenar(*f().te_Equipo, "");
    Pulsar("sb_chat");
    EXPECT_FALSE(F_Chat->Visible());
    Rellenar(*f().te_Equipo, "EQUIPO");
    Pulsar("sb_chat");
    EXPECT_TRUE(F_Chat->Visible());
    // A click in the chat keeps it; a click on the page beside it puts it away.
    TVentanaChat* chat = VentanaChat(F_Chat);
    ASSERT_NE(chat, nullptr);
    Pulsar(*chat->te_texto);
    EXPECT_TRUE(F_Chat->Visible());
    const plat::TPoint fuera{F_Chat->Left() / 2, F_Chat->Top() + F_Chat->Height() + 20};
    ASSERT_GT(fuera.Y, F_Chat->Top() + F_Chat->Height());
    jugador.PulsarEnPunto(fuera.X, fuera.Y);
    EXPECT_FALSE(F_Chat->Visible());
}


// The lobby opens on the games of the moment: its first search goes out as
// the page shows. A games server that cannot be reached (the web address on
// a closed port) is told at once, as the search button tells it, in the
// player's language.
class LobbySinServicio : public PaginaConexion, public ::testing::WithParamInterface<const char*> {
protected:
    void Configurar(plat::IniFile& ini) override {
        urlServicio = "http://127.0.0.1:" + std::to_string(testsupport::ServicioLocal::PuertoCerrado()) + "/zvkonline/";
        PaginaConexion::Configurar(ini);
        ini.WriteString("Configuracion", "Idioma", GetParam());
    }
};

TEST_P(LobbySinServicio, ItsFirstSearchTellsThatTheGamesServerCannotBeReached) {
    const bool ingles = std::string(GetParam()) == "english";
    IrALaConexion();
    const std::string aviso = ingles ? "cannot reach the games server." : "no se puede acceder al servidor de las partidas.";
    EXPECT_EQ(mensajes, std::vector<std::string>{aviso});
    ASSERT_NE(TablaPartidasPrincipal(f()), nullptr);
    EXPECT_TRUE(TablaPartidasPrincipal(f())->ListaPartidas.empty());
    // The button says the same.
    mensajes.clear();
    Pulsar("sb_BuscarPartidas");
    EXPECT_EQ(mensajes, std::vector<std::string>{aviso});
}

INSTANTIATE_TEST_SUITE_P(Idiomas, LobbySinServicio, ::testing::Values("espa\xF1ol", "english"));

}  // namespace
