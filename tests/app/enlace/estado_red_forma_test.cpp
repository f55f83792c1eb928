// The hosted game as the main form shows it: a bad frame in the error form,
// the host's settings on the form's switches and play button, the link in
// use beside the garage's connection picture, the form as the game leaves
// it, and a new driver of a published game logging in to the web service.
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/f_conectarse.h"
#include "shell/f_crear_partida.h"
#include "shell/f_m_error.h"
#include "shell/f_sub_menu.h"
#include "shell/mensaje.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/servicio_local.h"
#include "web/sub_menu_piloto.h"

namespace {

class EstadoRedForma : public pruebas::ProgramaMenus {
protected:
    plat::TControl* Jugar() { return f().Find<plat::TControl>("sb_jugar"); }
};

TEST_F(EstadoRedForma, ABadFrameIsDumpedLineByLineInTheErrorFormWhenDebuggingIsOn) {
    f().DepuracionTramas = true;
    SesionRed& red = Hospedar();
    std::vector<std::string> lineas;
    // A sub-frame of an unknown kind (40) ends the frame; the report shows,
    // read, then closed with its caption's close box.
    EnPrograma([&red] { red.Partida.OnlineMensajeRecibido(2, std::string(1, CodificarByte(40)) + "xyz", 30); });
    ASSERT_TRUE(EsperarModal("F_MError"));
    for (int i = 0; i < F_MError->m_texto->Lines().Count(); ++i) lineas.push_back(F_MError->m_texto->Lines()[i]);
    jugador.PulsarEnPunto(F_MError->Left() + F_MError->Width() - 8, F_MError->Top() + 8);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    ASSERT_GE(lineas.size(), 4u) << ::testing::PrintToString(lineas);
    EXPECT_EQ(lineas[0], "ERROR EN LA TRAMA RECIBIDA");
    EXPECT_EQ(lineas[1], "");
    EXPECT_EQ(lineas[2].rfind("Indices = ", 0), 0u);
    EXPECT_EQ(lineas[3].rfind("Trama inicial = ", 0), 0u);
    // Nothing is shown with the switch off.
    red.Partida.DepuracionTramas = false;
    EnPrograma([&red] { red.Partida.OnlineMensajeRecibido(2, std::string(1, CodificarByte(40)) + "xyz", 30); });
    EXPECT_EQ(jugador.EnEspera(), nullptr);
}

TEST_F(EstadoRedForma, TheHostsSettingsReachTheFormAndLeavingGivesItBack) {
    SesionRed& red = Hospedar();
    ASSERT_NE(Jugar(), nullptr);
    const std::string propio = red.Partida.CuerpoOpciones(false);
    // A circuit this program lacks: nothing to play on.
    std::string ajeno = propio;
    ajeno.replace(88, ajeno.find("##", 88) - 88, "NOEXISTE");
    red.Partida.RecibirOpcionesPartida(ajeno);
    EXPECT_FALSE(Jugar()->Enabled());

    // Its own circuit again, with collisions off and every other switch on,
    // for a championship's race: the rules are the championship's.
    std::string campeonato = propio;
    campeonato[3] = static_cast<char>(64 | 32 | 16 | 8 | 4 | 2);
    const size_t marca = campeonato.find("##", 88);
    ASSERT_NE(marca, std::string::npos);
    campeonato.insert(marca + 2, "CAMP7");
    red.Partida.RecibirOpcionesPartida(campeonato);
    EXPECT_TRUE(Jugar()->Enabled());
    EXPECT_FALSE(f().bcb_colisiones->Checked());
    EXPECT_TRUE(f().bcb_ruedas->Checked());
    for (TBitCheckBox* c : {f().bcb_colisiones, f().bcb_ruedas, f().bcb_setups_bloqueados})
        EXPECT_FALSE(c->Enabled()) << c->Name();
    EXPECT_EQ(f().ModoJuego, 2);
    EXPECT_EQ(f().CodigoCampeonato, "CAMP7");
    // On a client the mode controls become the championship's (no list is asked for).
    red.Conexion.EsServidor = false;
    red.Partida.RecibirOpcionesPartida(campeonato);
    red.Conexion.EsServidor = true;
    EXPECT_EQ(f().ModoJuego, 2);
    for (const auto& [nombre, visible] : {std::pair{"i_mjCampeonato", true}, std::pair{"i_mjCarrera", false}}) {
        auto* c = dynamic_cast<plat::TControl*>(f().FindComponent(nombre));
        ASSERT_NE(c, nullptr) << nombre;
        EXPECT_EQ(c->Visible(), visible) << nombre;
    }

    // Leaving: the switches editable, the play button back, the profile's game mode.
    f().MaxJugadores = 8;
    f().Acciones.AbandonarPartida(0);
    EXPECT_FALSE(red.Canal.Activo());
    EXPECT_TRUE(Jugar()->Enabled());
    EXPECT_TRUE(f().bcb_colisiones->Enabled());
    EXPECT_EQ(f().ModoJuego, 1);
    EXPECT_EQ(f().MaxJugadores, 32);
    EXPECT_EQ(Pagina(), "ts_intro");
}

TEST_F(EstadoRedForma, TheGarageNamesTheLinkInUseBesideItsConnectionPicture) {
    SesionRed& red = Hospedar();
    auto* protocolo = f().Find<plat::TLabel>("l_TCPUDP");
    auto* icono = f().Find<plat::TControl>("i_EstadoConexion");
    auto* iconoJ = f().Find<plat::TControl>("i_EstadoConexionJ");
    ASSERT_TRUE(protocolo && icono && iconoJ);
    EXPECT_EQ(protocolo->Parent(), f().ts_Box);
    EXPECT_EQ(icono->Top(), iconoJ->Top() - 3);
    ASSERT_NE(red.Conexion.EquipoServidor, nullptr);
    // The label follows the link in use: UDP only while it is on and works.
    struct Caso {
        bool activo, funciona;
        const char* texto;
    };
    for (const Caso& c : {Caso{true, true, "UDP"}, Caso{true, false, "TCP"}, Caso{false, true, "TCP"}}) {
        red.Conexion.ActivarUDP(c.activo);
        red.Conexion.EquipoServidor->UDPFunciona = c.funciona;
        red.ConexionCambiada();
        EXPECT_EQ(protocolo->Caption(), c.texto) << c.activo << c.funciona;
        EXPECT_EQ(icono->Top(), iconoJ->Top() - 3);
    }
    // The garage shows it with its picture.
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_TRUE(protocolo->Visible());
    Capturar("garaje-protocolo");
    // Out of the game the label is empty and the picture back in line.
    f().Acciones.AbandonarPartida(0);
    EXPECT_EQ(protocolo->Caption(), "");
    EXPECT_EQ(icono->Top(), iconoJ->Top());
}

// A driver new to a published game, with no remembered web password: the
// program asks it in the login dialog and logs him in with its digest.
class EntradaWebPiloto : public pruebas::ProgramaMenus {
protected:
    void Configurar(plat::IniFile& ini) override {
        servicio.Guionizar({});
        servicio.Olvidar();
        urlServicio = servicio.URL();
        ProgramaMenus::Configurar(ini);
    }
    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
    const std::string nombre = "NOVATO";
};

TEST_F(EntradaWebPiloto, ANewDriverOfAPublishedGameLogsInWithThePasswordTypedInTheLoginDialog) {
    // MD5 of "abc" (RFC 1321's own example).
    const std::string abc = "900150983cd24fb0d6963f7d28e17f72";
    struct Caso {
        const char* nombre;
        std::optional<std::string> tecleada;
        bool recordar;
        bool entra;
        std::string guardada;
        bool escape = false;
    };
    const Caso casos[] = {
        {"remembered", "abc", true, true, abc},
        {"not remembered", "abc", false, true, ""},
        {"blanks pasted in are dropped", " a b c ", false, true, ""},
        {"cancelled", std::nullopt, false, false, ""},
        {"cancelled by Esc", std::nullopt, false, false, "", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        servicio.Olvidar();
        f().PartidaEnInternet = true;
        bool entra = !c.entra;
        jugador.cerrarMensajes = false;
        EnPrograma([&] { entra = f().ConectarJugadorWeb(nombre); });
        // The question names the driver: "conectarse", not "registrarse".
        ASSERT_TRUE(EsperarModal("F_Mensaje"));
        EXPECT_NE(jugador.TextoMensaje().find(nombre), std::string::npos) << jugador.TextoMensaje();
        PulsarEn("F_Mensaje", "sb_Boton1");
        ASSERT_TRUE(EsperarModal("F_Conectarse"));
        auto* etiqueta = F_Conectarse->Find<plat::TLabel>("l_jugador");
        EXPECT_EQ(etiqueta ? etiqueta->Caption() : "", nombre);
        jugador.cerrarMensajes = true;
        Conectarse(c.tecleada, c.recordar, c.escape);
        EXPECT_EQ(jugador.EnEspera(), nullptr);
        EXPECT_EQ(entra, c.entra);
        const auto peticiones = servicio.Peticiones("conectarjugador.php");
        if (!c.entra) {
            EXPECT_TRUE(peticiones.empty());
            continue;
        }
        ASSERT_EQ(peticiones.size(), 1u);
        EXPECT_EQ(peticiones[0].Valor("Jug"), nombre);
        EXPECT_EQ(peticiones[0].Valor("Con"), abc);
        ASSERT_NE(f().CochePerfil, nullptr);
        EXPECT_EQ(f().CochePerfil->Perfil.Contrasenya, c.guardada);
        // The next case starts with no password remembered.
        f().CochePerfil->Perfil.Contrasenya.clear();
    }
}

// The host's garage marks the roles the transport knows, and the driver's
// menu names the game master through the game.
TEST_F(EstadoRedForma, TheHostsGarageShowsTheRolesAndTheDriversMenuNamesTheMaster) {
    SesionRed& red = Hospedar();
    ASSERT_NE(F_SubMenu, nullptr);
    const int propio = red.Canal.IdPropio();
    ASSERT_GT(propio, 0);
    // Two remote drivers (teams 5 and 6), none of the host's own yet.
    std::erase_if(red.ListaCoches, [propio](const TCoche* c) { return c->IDEquipo == propio && !c->Bot; });
    plat::SpriteEngine motor;
    EntornoCoche entorno;
    std::vector<std::unique_ptr<TCoche>> coches;
    auto agregar = [&](int16_t equipo, const std::string& nombre, bool local) {
        coches.push_back(std::make_unique<TCoche>(motor, entorno, static_cast<int16_t>(40 + coches.size()), equipo,
                                                  nombre, "", "", local, false, 0, 0));
        coches.back()->NumeroParrilla = static_cast<int16_t>(red.ListaCoches.size() + 1);
        red.ListaCoches.push_back(coches.back().get());
        return coches.back().get();
    };
    struct Quitar {
        SesionRed& r;
        std::vector<std::unique_ptr<TCoche>>& c;
        ~Quitar() {
            std::erase_if(r.ListaCoches, [this](const TCoche* x) {
                return std::any_of(c.begin(), c.end(), [x](const auto& p) { return p.get() == x; });
            });
        }
    } quitar{red, coches};
    TCoche* cinco = agregar(5, "CINCO", false);
    agregar(6, "SEIS", false);
    // Each driver's role icon by name.
    auto pistas = [&] {
        TPaginaBox* box = MostrarGaraje(f());
        std::map<std::string, std::string> p;
        for (int i = 1; i <= 8 && box; ++i) {
            const std::string n = std::to_string(i);
            std::string nombre = box->C<plat::TLabel>("l_NombrePiloto" + n)->Caption();
            std::erase(nombre, ' ');
            if (!nombre.empty()) p[nombre] = box->C<plat::TImage>("i_Tipo" + n)->Hint();
        }
        return p;
    };
    // A click on the driver's row of the garage's grid opens his menu; then the item.
    auto elegir = [&](TCoche* coche, const char* item) {
        TPaginaBox* box = MostrarGaraje(f());
        ASSERT_NE(box, nullptr);
        plat::TLabel* fila = nullptr;
        for (int i = 1; i <= 8 && !fila; ++i) {
            auto* l = box->C<plat::TLabel>("l_NombrePiloto" + std::to_string(i));
            std::string n = l->Caption();
            std::erase(n, ' ');
            if (n == coche->Nombre) fila = l;
        }
        ASSERT_NE(fila, nullptr) << coche->Nombre;
        Pulsar(*fila);
        ASSERT_TRUE(F_SubMenu->Visible());
        PulsarEn("F_SubMenu", item);
    };

    // The master item on team 5's driver: the game names it, the grid marks it.
    elegir(cinco, "l_Master");
    EXPECT_EQ(red.Canal.EquipoMaster(), 5);
    auto p = pistas();
    EXPECT_EQ(p["CINCO"], "MASTER");
    EXPECT_EQ(p["SEIS"], "REMOTE PLAYER");

    // The backup host the transport learned (team 6) is marked; the backup
    // item on a team the transport has no peer for changes nothing.
    red.Conexion.IdReserva = 6;
    elegir(cinco, "l_reserva");
    EXPECT_EQ(red.Conexion.IdReserva, 6);
    EXPECT_EQ(pistas()["SEIS"], "RESERVE SERVER");

    // A driver of the host's own: the server icon; now the host's driver
    // decides and choosing a master leaves none.
    agregar(static_cast<int16_t>(propio), "ANFITRION", true);
    EXPECT_EQ(pistas()["ANFITRION"], "SERVER");
    elegir(cinco, "l_Master");
    EXPECT_EQ(red.Canal.EquipoMaster(), 0);
    EXPECT_EQ(pistas()["CINCO"], "REMOTE PLAYER");
}

}  // namespace

// A game hosted after another starts with an empty chat: neither the
// garage's rows nor the game's store carry a line of the game before.
TEST_F(EstadoRedForma, ANewGameStartsWithAnEmptyChat) {
    Hospedar();
    if (Pagina() != "ts_Box") f().IrABox();
    ASSERT_EQ(Pagina(), "ts_Box");
    Escribir("hola del primero");
    Tecla(plat::VK_RETURN);
    auto dicho = [this] {
        std::vector<std::string> r;
        for (const std::string& l : f().ListaChat)
            if (l.find("hola del primero") != std::string::npos) r.push_back("forma: " + l);
        if (auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get()))
            for (const EntradaChat& e : red->Partida.ListaChat)
                if (e.Texto.find("hola del primero") != std::string::npos) r.push_back("partida: " + e.Texto);
        for (int n = 1; n <= 19; ++n)
            if (f().EtiquetaChatMensaje(n)->Caption().find("hola del primero") != std::string::npos)
                r.push_back("fila: " + f().EtiquetaChatMensaje(n)->Caption());
        return r;
    };
    ASSERT_FALSE(dicho().empty()) << "the line was said in the first game";
    f().Acciones.AbandonarPartida(0);
    Hospedar();
    if (Pagina() != "ts_Box") f().IrABox();
    EXPECT_TRUE(dicho().empty()) << ::testing::PrintToString(dicho());
    f().Acciones.AbandonarPartida(0);
}

// The game closes under the player while the results page is open (its
// host gone, its link cut): the box that says so comes over the page and
// takes his click, and the page's "salir" closes the page afterwards.
TEST_F(EstadoRedForma, TheBoxOfAClosedGameComesOverTheResultsPageAndThePageStillCloses) {
    SesionRed& red = Hospedar();
    if (Pagina() != "ts_Box") f().IrABox();
    ASSERT_EQ(Pagina(), "ts_Box");
    Pulsar("sb_res_carrera");
    plat::TForm* web = plat::Screen->FindForm("F_Web");
    ASSERT_TRUE(web && web->Visible()) << ::testing::PrintToString(mensajes);
    jugador.cerrarMensajes = false;
    EnPrograma([&red] { red.Conexion.CortarConexion(); });
    ASSERT_NE(jugador.EnEspera(), nullptr);
    ASSERT_TRUE(jugador.EnEspera()->IsMessageBox()) << jugador.EnEspera()->Name();
    const std::vector<plat::TForm*> orden = plat::Screen->ZOrder();
    ASSERT_FALSE(orden.empty());
    EXPECT_EQ(orden.back(), F_Mensaje) << orden.back()->Name();
    // Answered with the mouse, as he sees it.
    const std::string texto = jugador.TextoMensaje();
    for (plat::TSpeedButton* b : {F_Mensaje->sb_Boton1, F_Mensaje->sb_Boton2, F_Mensaje->sb_Boton3})
        if (b->Visible()) {
            Pulsar(*b);
            break;
        }
    EXPECT_EQ(jugador.EnEspera(), nullptr) << texto;
    web = plat::Screen->FindForm("F_Web");
    if (web && web->Visible()) {
        auto* salir = web->Find<plat::TControl>("sb_Boton");
        ASSERT_NE(salir, nullptr);
        ASSERT_TRUE(salir->Enabled());
        PulsarEn("F_Web", "sb_Boton");
        web = plat::Screen->FindForm("F_Web");
        EXPECT_FALSE(web && web->Visible());
    }
    EXPECT_EQ(jugador.EnEspera(), nullptr);
}
