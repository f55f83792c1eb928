// The menu pages on the real start-up over a copy of the generated sample
// data, driven by clicks as a user drives them: the intro to the menu, the
// offline quick race to the garage with its cars, the start of the race,
// and the circuits and players pages reached from the garage.
#include <SDL/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/enlace/enlazar_subsistemas.h"
#include "editor/abrir_editor.h"
#include "lang/textos_idioma.h"
#include "menus/campeonatos.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "menus/dialogos_menus.h"
#include "menus/garaje_programa.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "platform/net/sockets.h"
#include "race/sesion/sesion_principal.h"
#include "shell/bit_check_box.h"
#include "shell/estado_programa.h"
#include "shell/f_carrera_rapida.h"
#include "shell/bit_check_box.h"
#include "shell/f_chat.h"
#include "shell/f_estrategia.h"
#include "shell/f_prevision.h"
#include "shell/f_crear_partida.h"
#include "shell/inicio.h"
#include "shell/f_controles_crear_circuito.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/app/enlace/programa_prueba.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/platform/forms/forms_fixture.h"
#include "web/dialogos_campeonatos.h"
#include "web/dialogos_cuenta.h"
#include "shell/f_team_speak.h"
#include "web/banner_web.h"
#include "web/subidas_principal.h"
#include "shell/graficos_menu.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

class PaginasMenuTest : public pruebas::ProgramaPrueba {
protected:
    void Enlazar() override {
        InstalarDialogosMenus();
        InstalarDialogosCampeonatos();
        EnlazarAlArrancar();
    }
    void Desenlazar() override {
        ServiciosCampeonatoActuales() = {};
        ServiciosConexionActuales() = {};
    }
    // The menu's offline quick race for PILOTO on the sample circuit, to the garage.
    void CarreraRapidaContra(int bots) {
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = bots});
    }
    // From the intro: the connection page, its team typed, back to the intro.
    void EquipoEnConexion(const std::string& equipo) {
        Pulsar("i_FondoIntro");
        Pulsar("l_Jugar");
        ASSERT_EQ(Pagina(), "ts_conexion");
        Rellenar(*f().te_Equipo, equipo);
        Pulsar("sb_AtrasConexion");
        ASSERT_EQ(Pagina(), "ts_intro");
        ASSERT_EQ(f().te_Equipo->Text(), equipo);
    }
    std::vector<std::string> Nombres(bool bots) {
        std::vector<std::string> r;
        for (const TCoche* c : f().SesionActual().ListaCoches)
            if (c->Bot == bots) r.push_back(c->Nombre);
        return r;
    }
    // The circuits page's championship button, and the menu's "create a championship game".
    void ElegirPartidaDeCampeonato() {
        Pulsar("sb_mjCampeonato");
        ASSERT_TRUE(EsperarModal("F_OpcionesCampeonatos"));
        PulsarEn("F_OpcionesCampeonatos", "sb_CrearPartida");
    }
    // From the garage to the players page, whose "siguiente" makes the roster the session's.
    void AJugadores() {
        Pulsar("sb_Jugadore");
        ASSERT_EQ(Pagina(), "ts_Jugadores");
    }
};

TEST_F(PaginasMenuTest, TheIntroLeadsToTheMenuAndTheQuickRaceStartsAnOfflineRaceAgainstBots) {
    EXPECT_EQ(Pagina(), "ts_intro");
    Capturar("intro");
    Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");
    Capturar("menu");

    CarreraRapida({.piloto = "piloto", .bots = 5, .vueltas = 3});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Capturar("box_carrera_rapida");
    // The existing profile drives (no new profile message), with the first five bots of the set.
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(Nombres(false), std::vector<std::string>{"PILOTO"});
    EXPECT_EQ(Nombres(true).size(), 5u);
    ASSERT_NE(f().CocheJugador, nullptr);
    EXPECT_EQ(f().CocheJugador->Nombre, "PILOTO");
    EXPECT_EQ(f().VueltasCarrera, 3);
    EXPECT_EQ(f().ModoJuego, 1);
    ASSERT_TRUE(f().SesionJuego);
    EXPECT_TRUE(rtl::SameText(f().SesionJuego->CircuitoActual().Directorio, "Brakkonring"));
    // The garage's grid lists the weekend's cars in their order (names set off by a blank).
    ASSERT_NE(f().Find<TLabel>("l_NombrePiloto1"), nullptr);
    EXPECT_EQ(f().Find<TLabel>("l_NombrePiloto1")->Caption(), " PILOTO");
    EXPECT_EQ(f().Find<TLabel>("l_NombrePiloto2")->Caption(), " " + Nombres(true).at(0));
    EXPECT_TRUE(f().Find<TLabel>("l_NombrePiloto6")->Visible());
    EXPECT_FALSE(f().Find<TLabel>("l_NombrePiloto7")->Visible());
    EXPECT_EQ(f().Find<TControl>("l_ParrillaProvisional"), nullptr);

    Pulsar("sb_jugar");
    EXPECT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(f().SesionJuego->EnPantallaCarrera);
    EXPECT_NE(f().SesionJuego->FaseCarrera, 0);
    // The race page shows the race: frames of the race screen reach its display box.
    ASSERT_EQ(f().DXDrawControl->Parent(), f().ts_pista);
    EXPECT_TRUE(f().DXDrawControl->Visible());
    const int antes = f().DXDrawControl->Frames();
    for (int i = 0; i < 3; ++i) f().DXTimer.OnTimer(f().DXTimer, 16);
    EXPECT_GT(f().DXDrawControl->Frames(), antes);
    Capturar("pista");
    // The exit key leaves the race screen for the garage.
    Tecla(VK_ESCAPE);
    EXPECT_EQ(Pagina(), "ts_Box");
    EXPECT_FALSE(f().SesionJuego->EnPantallaCarrera);
}

// A circuit's picture is the biggest thing a game holds (100 MB for a large
// circuit): the menus after a game are back to their size before it, and
// the next game on the same circuit loads it again and shows it.
TEST_F(PaginasMenuTest, LeavingAGameLetsItsCircuitGoAndTheNextGameLoadsItAgain) {
    for (int partida = 0; partida < 2; ++partida) {
        SCOPED_TRACE(partida);
        CarreraRapidaContra(3);
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        SesionPrincipal& s = *f().SesionJuego;
        EXPECT_TRUE(rtl::SameText(s.CircuitoActual().Directorio, "Brakkonring"));
        EXPECT_GT(s.Circuito.Width(), 0);
        EXPECT_GT(s.Mapa.Width(), 0);
        Pulsar("sb_jugar");
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        const int antes = f().DXDrawControl->Frames();
        for (int i = 0; i < 3; ++i) f().DXTimer.OnTimer(f().DXTimer, 16);
        EXPECT_GT(f().DXDrawControl->Frames(), antes);
        Tecla(VK_ESCAPE);
        ASSERT_EQ(Pagina(), "ts_Box");

        mensajes.clear();
        jugador.respuestas[Mensaje("m14")] = 1;
        Pulsar("sb_salir");
        EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m14")});
        ASSERT_EQ(Pagina(), "ts_intro");
        EXPECT_TRUE(s.Circuito.Empty());
        EXPECT_TRUE(s.Mapa.Empty());
        EXPECT_TRUE(s.CircuitoActual().Directorio.empty());
    }
}

TEST_F(PaginasMenuTest, CreatingAnOnlineGameHostsItOnTheWeekendsSessionUntilItIsLeft) {
    Pulsar("i_FondoIntro");
    const uint16_t puerto = net::FreePort();
    CrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Equipo, "EQUIPOA");
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Marcar(*d.bcb_Publicar, false);
    });
    ASSERT_EQ(Pagina(), "ts_Circuitos") << ::testing::PrintToString(mensajes);
    auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->Canal.Activo());
    EXPECT_TRUE(red->Conexion.EsServidor);
    EXPECT_EQ(red->PuertoPropio, std::to_string(puerto));
    // A peer on this machine reaches the game.
    net::Address direccion;
    ASSERT_TRUE(net::Resolve("127.0.0.1", puerto, direccion));
    EXPECT_NE(net::TcpSocket::Connect(direccion), nullptr);

    // The menus see the game on, hosted here.
    ASSERT_NE(f().ConexionRed, nullptr);
    EXPECT_TRUE(f().ConexionRed->Activa());
    EXPECT_TRUE(f().ConexionRed->EsServidor());

    // Leaving the game (as closing the form does) ends the connection.
    f().Acciones.AbandonarPartida(0);
    EXPECT_FALSE(red->Canal.Activo());
    EXPECT_FALSE(f().ConexionRed->Activa());
}

TEST_F(PaginasMenuTest, AHostsRosterPressTellsThePeersAndTakesBackItsOutDrivers) {
    Pulsar("i_FondoIntro");
    const uint16_t puerto = net::FreePort();
    CrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Equipo, "EQUIPOA");
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Marcar(*d.bcb_Publicar, false);
    });
    ASSERT_TRUE(f().ConexionRed && f().ConexionRed->Activa());
    // The circuit chosen, on to the players page.
    Pulsar("i_PrevCircuito1");
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
    // What the press tells the peers, seen on its way to the game.
    ServiciosConexion& red = ServiciosConexionActuales();
    std::vector<int> quitados;
    std::vector<std::string> datos;
    int estadisticas = 0, publicadas = 0, master = 0;
    red.DejarPartida = [&, previo = red.DejarPartida](const TCoche& c) {
        quitados.push_back(c.IDCoche);
        if (previo) previo(c);
    };
    red.EnviarDatosJugador = [&, previo = red.EnviarDatosJugador](TCoche& c) {
        datos.push_back(c.Nombre);
        if (previo) previo(c);
    };
    red.EnviarEstadisticas = [&, previo = red.EnviarEstadisticas] {
        ++estadisticas;
        if (previo) previo();
    };
    red.PublicarPartida = [&] { ++publicadas; };
    red.ElegirMaster = [&, previo = red.ElegirMaster] {
        ++master;
        if (previo) previo();
    };
    Catalogos& cat = *f().CatalogosMenus;
    const std::string a = cat.ListaPerfilesBots.at(0), b = cat.ListaPerfilesBots.at(1);
    cat.JugadoresElegidos.clear();
    cat.BotsElegidos = {a, b};
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_EQ(Nombres(true).size(), 2u);
    EXPECT_TRUE(quitados.empty());
    EXPECT_TRUE(datos.empty()) << "new cars are described when made";
    EXPECT_EQ(estadisticas, 1);
    EXPECT_EQ(publicadas, 1);
    EXPECT_EQ(master, 1);

    // One bot unticked: its number goes to the peers, the kept one's data again.
    int numeroB = 0;
    for (const TCoche* c : f().SesionActual().ListaCoches)
        if (c->Nombre == b) numeroB = c->IDCoche;
    cat.BotsElegidos = {a};
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(quitados, std::vector<int>{numeroB});
    EXPECT_EQ(datos, std::vector<std::string>{a});
    EXPECT_EQ(estadisticas, 2);

    // Unchanged: the data again, no statistics, no publication.
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(estadisticas, 2);
    EXPECT_EQ(publicadas, 2);

    // The bot's car left the game on another instance and is ticked here: this instance drives it.
    TCoche* fuera = f().SesionActual().ListaCoches.at(0);
    ASSERT_EQ(fuera->Nombre, a);
    fuera->Local = false;
    fuera->EstadoRedCoche = RedFuera;
    fuera->Vueltas = 2;
    mensajes.clear();
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(fuera->Local);
    EXPECT_EQ(fuera->EstadoRedCoche, 0);
    EXPECT_EQ(fuera->Vueltas, 1);
    EXPECT_EQ(fuera->VersionPrograma, "1.12C");
    f().Acciones.AbandonarPartida(0);
}

TEST_F(PaginasMenuTest, TheServerConsolesButtonsHostLoadAndOpenTheGarage) {
    Pulsar("i_FondoIntro");
    const uint16_t puerto = net::FreePort();
    ASSERT_NE(F_CrearPartida, nullptr);
    // The port and the switch the console's hooks read, left in the dialog.
    DejarCrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Marcar(*d.bcb_Publicar, false);
    });
    ASSERT_EQ(F_CrearPartida->te_Puerto->Text(), std::to_string(puerto));
    ASSERT_FALSE(F_CrearPartida->bcb_Publicar->Checked());
    ASSERT_EQ(f().SesionJuego, nullptr) << "cancelled: no game";
    // Loading circuit N: an index outside the list keeps the chosen one.
    f().Acciones.CargarCircuito(0);
    ASSERT_NE(f().SesionJuego, nullptr);
    EXPECT_FALSE(f().SesionJuego->CircuitoActual().Nombre.empty());
    const int elegido = f().CatalogosMenus->CircuitoElegido;
    f().Acciones.CargarCircuito(9999);
    EXPECT_EQ(f().CatalogosMenus->CircuitoElegido, elegido);

    f().Acciones.CrearPartidaOnline();
    auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(red->Canal.Activo());
    EXPECT_TRUE(red->Conexion.EsServidor);
    f().Acciones.EnviarOpcionesPartida();
    f().Acciones.IrABox();
    EXPECT_EQ(Pagina(), "ts_Box");
    f().Acciones.AbandonarPartida(0);
    EXPECT_FALSE(red->Canal.Activo());
}

// A dedicated server hosting with nobody in its game wants no frames (its
// idle ticks keep its clock and take in newcomers); once a peer knocks, the
// next tick takes it in and the frames run again.
TEST_F(PaginasMenuTest, ADedicatedServerHostingNobodyWantsNoFramesUntilAPeerComes) {
    EsServidorDedicado = true;  // as "-SERVER" starts the program
    Pulsar("i_FondoIntro");
    const uint16_t puerto = net::FreePort();
    DejarCrearPartida([this, puerto](TF_CrearPartida& d) {
        Rellenar(*d.te_Puerto, std::to_string(puerto));
        Marcar(*d.bcb_Publicar, false);
    });
    ASSERT_EQ(F_CrearPartida->te_Puerto->Text(), std::to_string(puerto));
    ASSERT_FALSE(F_CrearPartida->bcb_Publicar->Checked());
    f().Acciones.CargarCircuito(0);
    f().Acciones.CrearPartidaOnline();
    auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->Canal.Activo());
    f().DXTimer.OnTimer(f().DXTimer, 250);
    EXPECT_FALSE(f().FotogramasNecesarios());
    net::Address direccion;
    ASSERT_TRUE(net::Resolve("127.0.0.1", puerto, direccion));
    auto peer = net::TcpSocket::Connect(direccion);
    ASSERT_NE(peer, nullptr);
    for (int i = 0; i < 200 && !f().FotogramasNecesarios(); ++i) {
        clock.Advance(250);
        f().DXTimer.OnTimer(f().DXTimer, 250);
    }
    EXPECT_TRUE(f().FotogramasNecesarios());
    f().Acciones.AbandonarPartida(0);
}

TEST_F(PaginasMenuTest, TheEditorCommandOpensTheTrackEditorAndComesBackToTheMenu) {
    Pulsar("i_FondoIntro");
    Pulsar("l_EditorCircuitos");
    ASSERT_TRUE(EsperarModal("F_CrearCircuito")) << ::testing::PrintToString(mensajes);
    Pulsar(*ControlesEditor(*F_ControlesCrearCircuito).bb_salir);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(Pagina(), "ts_Menu");
}

// A circuit renamed while the program runs (its information file saved
// anew, as the editor saves it) shows its new name in the quick race's list
// once the editor is left, with no index rebuilt and no restart.
TEST_F(PaginasMenuTest, ACircuitRenamedShowsItsNewNameInTheListsAfterTheEditor) {
    const fs::path info = dir.path() / "Circuitos" / "Brakkonring" / "Info.ini";
    {
        plat::IniFile ini(info.string());
        ini.WriteString("Circuito", "Nombre", "Pista Nueva");
        ASSERT_TRUE(ini.UpdateFile());
    }
    fs::last_write_time(info, fs::last_write_time(dir.path() / "IndiceCircuitos") + std::chrono::seconds(1));
    Pulsar("i_FondoIntro");
    Pulsar("l_EditorCircuitos");
    ASSERT_TRUE(EsperarModal("F_CrearCircuito")) << ::testing::PrintToString(mensajes);
    Pulsar(*ControlesEditor(*F_ControlesCrearCircuito).bb_salir);
    ASSERT_EQ(Pagina(), "ts_Menu");
    Pulsar("l_CarreraRapida");
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    const auto& lista = F_CarreraRapida->cb_circuito->Items();
    bool visto = false;
    for (int i = 0; i < lista.Count(); ++i) visto |= lista[i] == "Pista Nueva";
    EXPECT_TRUE(visto);
    PulsarEn("F_CarreraRapida", "sb_Cancelar");
}

TEST_F(PaginasMenuTest, MenuLabelsLookPressedAndLitAndTheSkinArrowsWrap) {
    Pulsar("i_FondoIntro");
    auto* l = f().Find<TLabel>("l_Opciones");
    const int x = l->Left(), y = l->Top();
    const TPoint centro = l->ClientToScreen({l->Width() / 2, l->Height() / 2});
    // Pressed, the label moves a pixel; released off it, it goes back and nothing opens.
    jugador.PresionarEn(centro.X, centro.Y);
    EXPECT_EQ(l->Left(), x + 1);
    EXPECT_EQ(l->Top(), y + 1);
    jugador.SoltarEn(2, 2);
    EXPECT_EQ(l->Left(), x);
    EXPECT_EQ(l->Top(), y);
    EXPECT_EQ(Pagina(), "ts_Menu");
    // The sample skin's colours (red first in the file, the other way round in a colour).
    jugador.MoverA(centro.X, centro.Y);
    EXPECT_EQ(l->Font().Color, 0x240CE1u);
    jugador.MoverA(2, 2);
    EXPECT_EQ(l->Font().Color, 0xF8F4F2u);
    // Closing, the labels do nothing.
    f().Cerrando = true;
    jugador.MoverA(centro.X, centro.Y);
    EXPECT_EQ(l->Font().Color, 0xF8F4F2u);
    jugador.MoverA(2, 2);
    f().Cerrando = false;

    // The arrows (shown by a skin when there are several) wrap at both ends and stay on the menu.
    f().Skin->ListaSkins = {"f1", "f1", "f1"};
    f().Skin->IndiceSkin = 0;
    EnPrograma([this] { f().AplicarSkin(false); });
    Pulsar("ib_SkinIzq");
    EXPECT_EQ(f().Skin->IndiceSkin, 2);
    EXPECT_EQ(Pagina(), "ts_Menu");
    Pulsar("ib_SkinDer");
    EXPECT_EQ(f().Skin->IndiceSkin, 0);

    // The menu ends a championship.
    f().CodigoCampeonato = "ABC";
    f().NumeroCarrera = 4;
    f().IrAMenu();
    EXPECT_EQ(f().CodigoCampeonato, "");
    EXPECT_EQ(f().NumeroCarrera, 0);
}

TEST_F(PaginasMenuTest, TypingChoosesTheMiddlePreviewAndSlashTogglesTheReferenceCar) {
    f().IrACircuitos();
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    f().Find<TWinControl>("e_SetFocus")->SetFocus();
    const bool antes = f().VerCocheReferencia;
    Escribir("br");
    EXPECT_EQ(f().TextoBusqueda, "BR");
    EXPECT_EQ(f().Find<TLabel>("l_buscar_circuito")->Caption(), "BR");
    // The only circuit, index 0, sits in the middle: the first preview is 0 - 2 + 1.
    EXPECT_EQ(f().CatalogosMenus->PrimerCircuito, -1);
    Escribir("/");
    EXPECT_NE(f().VerCocheReferencia, antes);
}

TEST_F(PaginasMenuTest, ANewNameInTheQuickRaceMakesItsProfileAndTellsSo) {
    Pulsar("i_FondoIntro");
    CarreraRapida({.piloto = "nuevo", .tipo = 0, .bots = 0});
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_TRUE(fs::exists(dir.path() / "Jugadores" / "NUEVO.ini"));
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], Mensaje("m321"));
    EXPECT_EQ(Nombres(false), std::vector<std::string>{"NUEVO"});
    EXPECT_TRUE(Nombres(true).empty());
    EXPECT_EQ(f().ModoJuego, 0);
}

TEST_F(PaginasMenuTest, FromTheGarageTheCircuitsAndPlayersPagesChooseTheRoster) {
    CarreraRapidaContra(2);
    ASSERT_EQ(Pagina(), "ts_Box");

    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    Capturar("circuitos");
    Pulsar("i_PrevCircuito1");
    ASSERT_EQ(f().CatalogosMenus->CircuitosElegidos.size(), 1u);
    EXPECT_TRUE(rtl::SameText(f().CatalogosMenus->CircuitosElegidos[0], "Brakkonring"));
    // Same circuit, same mode: the race restarts only when the user says so.
    Pulsar("sb_SiguienteCircuitos");
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(), Mensaje("m29"));
    EXPECT_EQ(Pagina(), "ts_Box");

    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    Capturar("jugadores");
    Pulsar("sb_Bots");
    ASSERT_EQ(f().VerJugadores, 0) << ::testing::PrintToString(mensajes);
    Capturar("bots");
    // The third bot of the set ticked as well; the garage gets it.
    const std::string tercero = f().CatalogosMenus->ListaPerfilesBots.at(2);
    Pulsar("sb_NombrePer3");
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    const auto bots = Nombres(true);
    EXPECT_EQ(bots.size(), 3u);
    EXPECT_NE(std::find(bots.begin(), bots.end(), tercero), bots.end());
    EXPECT_EQ(Nombres(false), std::vector<std::string>{"PILOTO"});
    Capturar("box_tras_jugadores");
}

TEST_F(PaginasMenuTest, TheRostersBecomeTheSessionsCars) {
    CarreraRapidaContra(3);
    ASSERT_EQ(Pagina(), "ts_Box");
    Catalogos& cat = *f().CatalogosMenus;
    auto& coches = f().SesionActual().ListaCoches;
    ASSERT_EQ(coches.size(), 4u);

    // Unchanged rosters keep the very same cars.
    const std::vector<TCoche*> antes = coches;
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(coches, antes);
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);

    // A ticked car that was out comes back and is the one edited.
    TCoche* fuera = coches[2];
    fuera->EstadoRedCoche = RedFuera;
    fuera->Retirado = true;
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(fuera->EstadoRedCoche, 0);
    EXPECT_FALSE(fuera->Retirado);
    EXPECT_EQ(coches.size(), 4u);

    // A name held by another instance's driver is refused with m33.
    TCoche* remoto = coches[3];
    std::erase(cat.BotsElegidos, remoto->Nombre);
    remoto->Nombre = "AJENO";
    remoto->Local = false;
    cat.JugadoresElegidos.push_back("AJENO");
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes[0], Mensaje("m33") + "AJENO.");
    EXPECT_EQ(coches.size(), 4u);
    cat.JugadoresElegidos.pop_back();

    // A full session takes no new name (m34) and still opens the garage.
    mensajes.clear();
    f().MaxJugadores = 4;
    cat.BotsElegidos.push_back(cat.ListaPerfilesBots.at(10));
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], Mensaje("m34") + "4");
    EXPECT_EQ(coches.size(), 4u);
    EXPECT_EQ(Pagina(), "ts_Box");

    // Both rosters empty: every local car leaves, none is made; the other instance's stays.
    cat.JugadoresElegidos.clear();
    cat.BotsElegidos.clear();
    AJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(coches, std::vector<TCoche*>{remoto});
    EXPECT_EQ(Pagina(), "ts_Box");
}

TEST_F(PaginasMenuTest, TheProfileOnDisplayIsEditedAndSaved) {
    CarreraRapidaContra(1);
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    TCoche& c = *f().CocheJugador;
    ASSERT_EQ(c.Nombre, "PILOTO");

    // Left of the first type wraps to the last type, its first brand, model and author.
    Pulsar("ib_JugTipoIzq");
    EXPECT_EQ(c.ImagenCoche, "kart-birel-r31-brakkon.bmp");
    Pulsar("ib_JugModeloDer");
    EXPECT_EQ(c.ImagenCoche, "kart-birel-r32-zvk.bmp");
    // Typing with the brand label chosen picks the brand's first model and author.
    Pulsar("l_marca_coche");
    f().Find<TWinControl>("e_SetFocus")->SetFocus();
    Escribir("t");
    EXPECT_EQ(c.ImagenCoche, "kart-tony-k1-brakkon.bmp");
    Capturar("jugador_editado");

    // Team, initials and number as typed, cleaned when the edit is left.
    struct Campo {
        const char* edit;
        const char* texto;
    } campos[] = {{"te_Escuderia", "a-b/c?"}, {"te_Siglas", "A==B"}, {"te_Numero", "x"}};
    for (const Campo& k : campos) {
        auto* e = f().Find<TCustomEdit>(k.edit);
        e->SetFocus();
        Rellenar(*e, k.texto);
        f().Find<TWinControl>("e_SetFocus")->SetFocus();
    }
    EXPECT_EQ(c.Escuderia, "a_bc");
    EXPECT_EQ(c.Siglas, "AB");
    EXPECT_EQ(c.Numero, "1");

    // The car picture dropped on slot 3 stores the slot at once, its name included.
    Rellenar(*f().Find<TCustomEdit>("ts_NombrePerfil3"), "mio");
    Application->Paint();
    const auto centro = [](const TControl& c) { return c.ClientToScreen({c.ClientWidth() / 2, c.ClientHeight() / 2}); };
    const TPoint desde = centro(*f().Find<TControl>("i_PerfilSel"));
    const TPoint hasta = centro(*f().Find<TControl>("i_PerfGuardado3"));
    jugador.Arrastrar(desde.X, desde.Y, hasta.X, hasta.Y);
    IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
    EXPECT_EQ(perfil.ReadString("Perfil", "ImagenCoche3", ""), "kart-tony-k1-brakkon.bmp");
    EXPECT_EQ(perfil.ReadString("Perfil", "Escuderia3", ""), "a_bc");
    EXPECT_EQ(perfil.ReadString("Perfil", "Siglas3", ""), "AB");
    EXPECT_EQ(perfil.ReadString("Perfil", "Numero3", ""), "1");
    EXPECT_EQ(perfil.ReadString("Perfil", "NombrePerfil3", ""), "mio");
    EXPECT_EQ(perfil.ReadString("Perfil", "Pais3", ""), "es");
    EXPECT_EQ(perfil.ReadString("Perfil", "ImagenMecanicos3", ""), "f1-azul-brakkon.bmp");
    EXPECT_EQ(perfil.ReadString("Perfil", "Neumaticos3", "?"), c.Neumaticos);
    EXPECT_EQ(perfil.ReadString("Perfil", "ImagenCoche4", "none"), "none");

    // Leaving by the next button writes the edited identity.
    Pulsar("sb_SiguienteJugadores");
    IniFile guardado((dir.path() / "Jugadores" / "PILOTO.ini").string());
    EXPECT_EQ(guardado.ReadString("Perfil", "Escuderia", ""), "a_bc");
    EXPECT_EQ(guardado.ReadString("Perfil", "ImagenCoche", ""), "kart-tony-k1-brakkon.bmp");
}

TEST_F(PaginasMenuTest, TheDriversSoundsAndDevicesAreChosenAndSaved) {
    CarreraRapidaContra(1);
    Pulsar("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    TCoche& c = *f().CocheJugador;
    ASSERT_EQ(c.Nombre, "PILOTO");
    // The humans' page: devices and the lap-time buttons, no bot style.
    for (const char* n : {"bcb_Teclado", "bcb_raton", "bcb_JoyStick", "tb_JoyStick", "sb_SubirTiempos", "sb_BorrarTiempo"})
        EXPECT_TRUE(f().Find<TControl>(n)->Visible()) << n;
    for (const char* n : {"tb_BruscoIA", "tb_NivelIA", "ib_IAIzq", "l_NombreIA"})
        EXPECT_FALSE(f().Find<TControl>(n)->Visible()) << n;
    EXPECT_TRUE(f().Find<TBitCheckBox>("bcb_Teclado")->Checked());

    // The engine sound steps through its folder and stops at its end.
    auto* motor = f().Find<TLabel>("l_SonidoMotor");
    EXPECT_TRUE(rtl::SameText(motor->Caption(), "V10")) << motor->Caption();
    Pulsar("ib_JugMotorIzq");
    EXPECT_EQ(motor->Caption(), "motor");
    Pulsar("ib_JugMotorIzq");
    EXPECT_EQ(motor->Caption(), "motor") << "nothing left of the first";
    Pulsar("ib_JugMotorDer");
    Pulsar("ib_JugMotorDer");
    Pulsar("ib_JugMotorDer");
    EXPECT_EQ(motor->Caption(), "v8");
    EXPECT_EQ(c.SonidosFichero[0], "v8.wav");

    // The devices exclude each other; reverse steering is a switch of its own.
    Pulsar("bcb_raton");
    EXPECT_TRUE(c.Raton);
    EXPECT_FALSE(c.Teclado);
    EXPECT_FALSE(f().Find<TBitCheckBox>("bcb_Teclado")->Checked());
    Pulsar("bcb_JoyStick");
    EXPECT_TRUE(c.Joystick);
    EXPECT_FALSE(c.Raton);
    EXPECT_FALSE(f().Find<TBitCheckBox>("bcb_raton")->Checked());
    Pulsar("bcb_MarchaAtras");
    EXPECT_EQ(c.DireccionAtras, -1);
    Deslizar(*f().Find<TTrackBar>("tb_JoyStick"), 2);
    EXPECT_EQ(f().Find<TLabel>("l_IndiceJoyStick")->Caption(), "2");
    Capturar("jugador_sonidos_controles");

    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
    EXPECT_EQ(perfil.ReadString("Perfil", "SonidoMotor", ""), "v8.wav");
    EXPECT_TRUE(perfil.ReadBool("Perfil", "Joystick", false));
    EXPECT_FALSE(perfil.ReadBool("Perfil", "Teclado", true));
    EXPECT_FALSE(perfil.ReadBool("Perfil", "Raton", true));
    EXPECT_EQ(perfil.ReadInteger("Perfil", "DireccionAtras", 0), -1);
    EXPECT_EQ(perfil.ReadInteger("Perfil", "IDJoystick", 0), 2);
}

TEST_F(PaginasMenuTest, TheBotRosterShowsTheStyleSlidersAndTheCircuitsAiLap) {
    CarreraRapidaContra(1);
    Pulsar("sb_Jugadore");
    Pulsar("sb_Bots");
    ASSERT_EQ(f().VerJugadores, 0) << ::testing::PrintToString(mensajes);
    for (const char* n : {"tb_BruscoIA", "tb_RegularIA", "tb_NivelIA", "tb_GiroIA", "ib_IAIzq", "l_NombreIA", "lv_FrenadoIA"})
        EXPECT_TRUE(f().Find<TControl>(n)->Visible()) << n;
    for (const char* n : {"bcb_Teclado", "tb_JoyStick", "sb_SubirTiempos", "sb_BorrarTiempo", "i_PerfGuardado1"})
        EXPECT_FALSE(f().Find<TControl>(n)->Visible()) << n;
    // The sample circuit's one AI lap, and arrows that have nowhere to go.
    EXPECT_EQ(f().Find<TLabel>("l_NombreIA")->Caption(), "brakkon");
    EXPECT_NE(f().Find<TLabel>("l_TiempoIA")->Caption(), "-:--.---");
    Pulsar("ib_IADer");
    Pulsar("ib_IAIzq");
    EXPECT_EQ(f().Find<TLabel>("l_NombreIA")->Caption(), "brakkon");

    // The bot on display takes the sliders; regularity runs the other way.
    const std::string bot = f().CatalogosMenus->ListaPerfilesBots.at(0);
    ASSERT_NE(f().CocheJugador, nullptr);
    ASSERT_EQ(f().CocheJugador->Nombre, bot);
    Deslizar(*f().Find<TTrackBar>("tb_RegularIA"), 15);
    EXPECT_EQ(f().Find<TLabel>("lv_RegularIA")->Caption(), "0 %");
    Deslizar(*f().Find<TTrackBar>("tb_BruscoIA"), 40);
    EXPECT_EQ(f().Find<TLabel>("lv_BruscoIA")->Caption(), "80 %");
    Deslizar(*f().Find<TTrackBar>("tb_VelocidadIA"), 104);
    // The level is every bot's, kept in the options.
    Deslizar(*f().Find<TTrackBar>("tb_NivelIA"), 95);
    EXPECT_EQ(f().OpcionesSesion.NivelIA, 95);
    Capturar("bots_estilo");

    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    IniFile perfil((dir.path() / "Bots" / "F1-2008" / (bot + ".ini")).string());
    EXPECT_EQ(perfil.ReadInteger("IA", "Regular", 0), 25);
    EXPECT_EQ(perfil.ReadInteger("IA", "Brusco", 0), 40);
    EXPECT_EQ(perfil.ReadInteger("IA", "Velocidad", 0), 104);
}

TEST_F(PaginasMenuTest, TheGhostSwitchIsWrittenAtOnceAndDeletedGhostLapsLeaveTheList) {
    CarreraRapidaContra(1);
    ASSERT_EQ(Pagina(), "ts_Box");
    // The garage's ghost switch goes to the driver's profile at once, a file only he may read.
    ASSERT_FALSE(f().CocheJugador->Fantasma);
    Pulsar("bcb_Fantasma");
    EXPECT_TRUE(f().CocheJugador->Fantasma);
    const fs::path perfil = dir.path() / "Jugadores" / "PILOTO.ini";
    EXPECT_TRUE(IniFile(perfil.string()).ReadBool("Perfil", "Fantasma", false));
    EXPECT_EQ(fs::status(perfil).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    ASSERT_TRUE(f().Acciones.CargarVueltasFantasma);
    Catalogos& cat = *f().CatalogosMenus;
    f().Acciones.CargarVueltasFantasma();
    ASSERT_EQ(cat.ListaFantasmas.size(), 1u);
    fs::remove(dir.path() / "VueltasFantasma" / "Brakkonring" / cat.ListaFantasmas[0]);
    f().Acciones.CargarVueltasFantasma();
    EXPECT_TRUE(cat.ListaFantasmas.empty());
    EXPECT_EQ(cat.FantasmaElegido, -1);
}

TEST_F(PaginasMenuTest, TheGaragesBannerShowsTheProgramsOwnUnlessAGameNamesAPicture) {
    CarreraRapidaContra(1);
    ASSERT_EQ(Pagina(), "ts_Box");
    auto* banner = dynamic_cast<TBannerWeb*>(f().FindComponent("WBPubli"));
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->Visible());
    EXPECT_EQ(banner->Mostrada(), "graficos/banner.gif");
    // An address that is no picture of the web is never fetched.
    for (const char* direccion : {"javascript:alert(1)", "file:///etc/passwd", ""}) {
        f().BannerPartida = direccion;
        f().VaciarNavegador();
        EXPECT_EQ(banner->Mostrada(), "graficos/banner.gif") << direccion;
    }
}

TEST_F(PaginasMenuTest, OnePressRemovesAtMostAHundredCars) {
    ASSERT_TRUE(f().CargarCircuitoSeleccionado());
    for (int i = 0; i < 105; ++i) f().SesionJuego->AgregarBot("B" + std::to_string(i));
    f().CatalogosMenus->JugadoresElegidos.clear();
    f().CatalogosMenus->BotsElegidos.clear();
    f().IrAJugadores();
    Pulsar("sb_SiguienteJugadores");
    EXPECT_EQ(f().SesionActual().ListaCoches.size(), 5u);
}

// A hosted online game, as far as the menus ask.
struct RedAnfitrion : TConexionRed {
    bool Activa() const override { return true; }
    bool EsServidor() const override { return true; }
};

TEST_F(PaginasMenuTest, TheHostOfAChampionshipHasItsRaceImposed) {
    f().ConexionRed = std::make_unique<RedAnfitrion>();
    Marcar(*F_CrearPartida->bcb_Publicar, true);
    std::string respuesta;
    auto& s = ServiciosCampeonatoActuales();
    s.PedirLista = [&respuesta] { return respuesta; };
    s.Elegir = [](const std::vector<TCampeonatos>&, int& campeonato, int& carrera) {
        campeonato = carrera = 0;
        return true;
    };
    auto copa = [](const std::string& circuito) {
        return "@@x@@$$ABC#Copa##SNSNSS#http://banner#{#{N#t#https://v#https://r#https://a#S#https://res#{@{" +
               circuito + "#GP#2#10#2#10#5#2030-06-01#3#0050#99##050020030001000060201}@}%%$$FFIINN";
    };
    f().IrACircuitos();
    ASSERT_EQ(Pagina(), "ts_Circuitos");

    // No reply, no list, a circuit that is not installed: back to race mode, nothing imposed.
    for (const std::string& r : {std::string(), std::string("@@x@@ FFIINN"), copa("c1")}) {
        respuesta = r;
        mensajes.clear();
        ElegirPartidaDeCampeonato();
        EXPECT_EQ(f().ModoJuego, 1) << r;
        EXPECT_EQ(f().OpcionesSesion.BloqueoDireccion, 201) << r;
        EXPECT_EQ(mensajes.size(), 1u) << r;
    }
    EXPECT_EQ(mensajes.back(), Mensaje("m99") + "c1");

    respuesta = copa("brakkonring");
    ElegirPartidaDeCampeonato();
    Capturar("campeonato");
    EXPECT_EQ(f().ModoJuego, 2);
    EXPECT_EQ(f().CodigoCampeonato, "ABC");
    EXPECT_EQ(f().NumeroCarrera, 3);
    const OpcionesCarrera& o = f().OpcionesSesion;
    EXPECT_EQ(o.BloqueoRelacion, 50);
    EXPECT_EQ(o.BloqueoDireccion, 13);
    EXPECT_EQ(o.BloqueoTraccion, 19);
    EXPECT_EQ(o.BloqueoABS, 1);
    EXPECT_EQ(o.BloqueoRuedas, 0);
    EXPECT_EQ(o.BloqueoGasolina, 60);
    EXPECT_EQ(f().BloqueoKers, 201);
    EXPECT_TRUE(f().bcb_colisiones->Checked());
    EXPECT_FALSE(f().bcb_simulacion->Checked());
    EXPECT_FALSE(f().bcb_colisiones->Enabled());
    EXPECT_EQ(f().VueltasCarrera, 5);
    EXPECT_FALSE(f().Find<TTrackBar>("tb_VueltasCarrera")->Enabled());
    EXPECT_EQ(f().tb_CambiosLluvia->Position(), 100);
    EXPECT_EQ(f().BannerPartida, "http://banner");
    ASSERT_EQ(f().CatalogosMenus->CircuitosElegidos, std::vector<std::string>{"brakkonring"});
    EXPECT_EQ(f().CatalogosMenus->CircuitoElegido, 0);
    // Previews of the championship cannot be changed.
    Pulsar("i_PrevCircuito1");
    EXPECT_EQ(f().CatalogosMenus->CircuitosElegidos, std::vector<std::string>{"brakkonring"});
}

// A client of an online game, as far as the menus ask.
struct RedCliente : TConexionRed {
    bool Activa() const override { return true; }
    bool EsServidor() const override { return false; }
};

TEST_F(PaginasMenuTest, AClientLogsItsDriversInAndWaitsForTheirRaceNumbers) {
    ASSERT_TRUE(f().CargarCircuitoSeleccionado());
    f().ConexionRed = std::make_unique<RedCliente>();
    FakeClock reloj;
    ScopedClock usar(reloj);
    std::vector<std::vector<std::pair<std::string, std::string>>> peticiones;
    std::string respuesta;
    int turnos = 0, responderEn = 3;
    auto& red = ServiciosConexionActuales();
    red.PedirConexion = [&](const std::vector<std::pair<std::string, std::string>>& pares) {
        peticiones.push_back(pares);
        return respuesta;
    };
    red.PedirNumero = [&](const std::string&) { turnos = 0; };
    red.AtenderRed = [&](int) {
        if (++turnos == responderEn) f().NumeroAsignado = 7;
    };
    Catalogos& cat = *f().CatalogosMenus;
    auto& coches = f().SesionActual().ListaCoches;
    cat.BotsElegidos.clear();
    f().IrAJugadores();

    // No reply outside a championship admits the driver, not as registered; the host's number is used.
    cat.JugadoresElegidos = {"PILOTO"};
    Pulsar("sb_SiguienteJugadores");
    f().IrAJugadores();
    ASSERT_EQ(coches.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(coches[0]->IDCoche, 7);
    EXPECT_FALSE(coches[0]->Perfil.RegistradoWEB);
    ASSERT_EQ(peticiones.size(), 1u);
    const std::vector<std::string> claves = {"Jug", "Con", "Ver", "Lng", "Cam", "NCa", "Firma", "NIL", "JIni"};
    ASSERT_EQ(peticiones[0].size(), claves.size());
    for (size_t i = 0; i < claves.size(); ++i) EXPECT_EQ(peticiones[0][i].first, claves[i]);
    EXPECT_EQ(peticiones[0][0].second, "PILOTO");
    EXPECT_EQ(peticiones[0][2].second, "112");

    // A refused login makes no car and leaves the page as it was.
    respuesta = "NO";
    cat.JugadoresElegidos = {"PILOTO", "OTRO"};
    Pulsar("sb_SiguienteJugadores");
    f().IrAJugadores();
    EXPECT_EQ(coches.size(), 1u);

    // An accepted one whose number never comes: m126 after 15 s of the clock, no car.
    respuesta = "@@x@@ OOOKKK";
    responderEn = -1;
    mensajes.clear();
    const uint32_t antes = reloj.Ticks();
    Pulsar("sb_SiguienteJugadores");
    f().IrAJugadores();
    EXPECT_EQ(coches.size(), 1u);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], Mensaje("m126"));
    EXPECT_GE(reloj.Ticks() - antes, 15000u);
    EXPECT_LT(reloj.Ticks() - antes, 15100u);

    // Answered: the car is made, registered.
    responderEn = 2;
    Pulsar("sb_SiguienteJugadores");
    f().IrAJugadores();
    ASSERT_EQ(coches.size(), 2u);
    EXPECT_EQ(coches[1]->Nombre, "OTRO");
    EXPECT_TRUE(coches[1]->Perfil.RegistradoWEB);
}

// The garage's voice-chat button, with the web bindings of the real
// start-up: Esc leaves its dialog with nothing opened; the server and room
// typed (Enter goes from field to field and then connects) open the room
// under the driver's name.
class VozGaraje : public pruebas::ProgramaMenus {};

TEST_F(VozGaraje, TheGaragesVoiceChatButtonOpensTheRoomTypedAndEscCancelsIt) {
    Pulsar("i_FondoIntro");
    CarreraRapida({.bots = 2});
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    // The rooms the program would hand to the system, kept here; the
    // program's own opener comes back however the test ends.
    TGanchosTeamSpeak& voz = GanchosTeamSpeak();
    std::vector<std::string> abiertos;
    struct Restaurar {
        TGanchosTeamSpeak& voz;
        decltype(TGanchosTeamSpeak::AbrirEnlace) abrir = voz.AbrirEnlace;
        ~Restaurar() { voz.AbrirEnlace = abrir; }
    } restaurar{voz};
    voz.AbrirEnlace = [&](const std::string& e) {
        abiertos.push_back(e);
        return true;
    };
    ASSERT_TRUE(f().Acciones.MostrarTeamSpeak);
    ASSERT_NE(F_TeamSpeak, nullptr);
    Pulsar("sb_ts");
    ASSERT_TRUE(EsperarModal("F_TeamSpeak")) << ::testing::PrintToString(mensajes);
    // The client's site shows whole in its bold letters.
    auto* enlace = F_TeamSpeak->Find<TLabel>("Label1");
    ASSERT_NE(enlace, nullptr);
    EXPECT_GE(enlace->Width(), plat::TextExtent(enlace->Font(), enlace->Caption()).X) << enlace->Caption();
    Tecla(VK_ESCAPE);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(Pagina(), "ts_Box");
    EXPECT_TRUE(abiertos.empty());

    Pulsar("sb_ts");
    ASSERT_TRUE(EsperarModal("F_TeamSpeak"));
    PulsarEn("F_TeamSpeak", "e_servidor");
    Escribir("ts.example");
    Tecla(VK_RETURN);
    Escribir("sala");
    Tecla(VK_RETURN);
    Tecla(VK_RETURN);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(abiertos, std::vector<std::string>{"teamspeak://ts.example?nickname=PILOTO?channel=sala?channelpassword="});
}

TEST_F(PaginasMenuTest, TheGaragesButtonsOpenTheForecastTheChatAndTheResultsReport) {
    // The team is typed on the connection page: left empty there first.
    EquipoEnConexion("");
    CarreraRapidaContra(3);
    ASSERT_EQ(Pagina(), "ts_Box");
    Capturar("box_botones");
    // The page's own switches wear the skin's two looks; the forecast is drawn.
    for (const char* n : {"bcb_kers", "bcb_blandas", "bcb_nuevos_jugadores", "bcb_Trazada"})
        EXPECT_EQ(f().Find<TBitCheckBox>(n)->CheckedNumGlyphs(), 2) << n;
    // Its sliders the skin's ruler and thumb; the KERS power shows no thumb while KERS is off.
    for (const char* n : {"tb_kers", "tb_Relacion", "tb_Direccion", "tb_Traccion", "tb_ABS", "tb_Gasolina"})
        EXPECT_TRUE(f().Find<TTrackBar>(n)->HasPictures()) << n;
    auto* kers = f().Find<TBitCheckBox>("bcb_kers");
    auto* potencia = f().Find<TTrackBar>("tb_kers");
    ASSERT_TRUE(kers->Enabled());
    for (int vez = 0; vez < 2; ++vez) {
        Pulsar("bcb_kers");
        EXPECT_EQ(potencia->Enabled(), kers->Checked());
        EXPECT_EQ(potencia->ThumbRect().Width() > 0, kers->Checked()) << "KERS " << kers->Checked();
    }
    // The padlocks and the chosen compound's picture are the skin's.
    ASSERT_NE(f().GraficosMenu, nullptr);
    EXPECT_EQ(f().Find<TImage>("i_Relacion")->Picture().Width(), f().GraficosMenu->ImagenCandado.Width());
    EXPECT_FALSE(f().Find<TImage>("i_RuedasElegidas")->Picture().Empty());
    EXPECT_FALSE(f().Find<TImage>("i_meteo_box")->Picture().Empty());
    // The forecast picture opens the forecast dialog over the session's
    // forecast; its one button, Enter and Esc close it.
    for (const uint16_t tecla : {uint16_t{0}, uint16_t{VK_RETURN}, uint16_t{VK_ESCAPE}}) {
        Pulsar("i_meteo_box");
        ASSERT_TRUE(EsperarModal("F_Prevision"));
        ASSERT_NE(F_Prevision, nullptr);
        EXPECT_EQ(F_Prevision->PrevisionMeteo, f().SesionActual().PrevisionMeteo);
        if (tecla) Tecla(tecla);
        else PulsarEn("F_Prevision", "sb_aceptar");
        EXPECT_EQ(jugador.EnEspera(), nullptr) << "key " << tecla;
        // The dialog took the key: Esc does not leave the garage as well.
        EXPECT_EQ(Pagina(), "ts_Box") << "key " << tecla;
    }
    // The web chat needs a team name first.
    ASSERT_EQ(f().te_Equipo->Text(), "");
    mensajes.clear();
    Pulsar("sb_chat2");
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m46")});
    ASSERT_NE(F_Chat, nullptr);
    EXPECT_FALSE(F_Chat->Visible());
    // Out of the garage for the connection page's team, and a new quick race.
    jugador.respuestas[Mensaje("m14")] = 1;
    Pulsar("sb_salir");
    ASSERT_EQ(Pagina(), "ts_intro") << ::testing::PrintToString(mensajes);
    EquipoEnConexion("escuderia");
    CarreraRapidaContra(3);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Pulsar("sb_chat2");
    EXPECT_TRUE(F_Chat->Visible());
    F_Chat->Hide();
    // The options page from the garage and back; music is off here, so its
    // switch's dependants are disabled.
    Pulsar("sb_opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    EXPECT_FALSE(f().Find<TBitCheckBox>("bcb_musica")->Checked());
    EXPECT_FALSE(f().Find<TBitCheckBox>("bcb_musica_pista")->Enabled());
    EXPECT_FALSE(f().tb_vol_musica->Enabled());
    // The sliders wear the skin's pictures: a disabled one its grey ruler.
    auto* resolucion = f().Find<TTrackBar>("tb_res1jug");
    ASSERT_TRUE(resolucion->Enabled());
    for (TTrackBar* t : {f().tb_vol_musica, f().tb_vol_general, resolucion}) ASSERT_TRUE(t->HasPictures()) << t->Name();
    // Pixels of the key colour are not drawn: they stay see-through.
    auto colores = [](const TPicture& p) {
        int n = 0;
        for (int y = 0; y < p.Height(); ++y)
            for (int x = 0; x < p.Width(); ++x) {
                const TColor c = p.Pixel(x, y);
                if (c == p.TransparentColor()) continue;
                n += (c & 0xFF) != ((c >> 8) & 0xFF) || (c & 0xFF) != ((c >> 16) & 0xFF);
            }
        return n;
    };
    EXPECT_EQ(colores(f().tb_vol_musica->RulerPicture()), 0) << "grey";
    EXPECT_GT(colores(resolucion->RulerPicture()), 0) << "in colour";
    Capturar("opciones_desde_box");
    Pulsar("sb_AtrasOpciones");
    EXPECT_EQ(Pagina(), "ts_Box");
    // A vote the host decided turns the garage's switch as a click: the
    // change is announced and reaches the weekend's cars.
    auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
    ASSERT_NE(red, nullptr);
    ASSERT_TRUE(red->Partida.AplicarVotoOpcion);
    auto* colisiones = f().Find<TBitCheckBox>("bcb_colisiones");
    const bool antes = colisiones->Checked();
    EXPECT_TRUE(red->Partida.AplicarVotoOpcion('L'));
    EXPECT_NE(colisiones->Checked(), antes);
    EXPECT_EQ(red->Opciones.Colisiones, !antes);
    EXPECT_FALSE(red->Partida.AplicarVotoOpcion('R'));
    // In qualifying the strategy dialog's warning comes with the next turn
    // of the off-track blink, once per showing.
    SesionPrincipal& q = *f().SesionJuego;
    q.TipoSesion = 3;
    ASSERT_NE(F_Estrategia, nullptr);
    F_Estrategia->Box = GarajeHecho();
    F_Estrategia->Show();
    mensajes.clear();
    for (int i = 0; i < 4; ++i) q.CicloFueraDePista(250);
    // Not from inside the tick: the box waits for its player, and while it
    // does the frame tick (the game, its network) must go on. The message
    // loop shows it right after.
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    // On the test's clock: a game minute of 1 ms steps at most.
    for (int i = 0; i < 60000 && mensajes.empty(); ++i) {
        plat::Delay(1);
        plat::Application->ProcessMessages();
    }
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m334")});
    F_Estrategia->Hide();
    // The results report of the practice is written under Resultados, the
    // session's fastest lap kept as the practice's.
    SesionPrincipal& s = *f().SesionJuego;
    s.TipoSesion = 2;
    s.VueltaRapidaSesion.TiempoVuelta = 0.001;
    const auto informes = fs::exists(dir.path() / "Resultados") ? std::distance(fs::directory_iterator(dir.path() / "Resultados"), {}) : 0;
    // Results uploaded before: the new report is one still to upload.
    CarreraResultadosWeb().ResultadosSubidos = true;
    Pulsar("sb_res_carrera");
    EXPECT_FALSE(CarreraResultadosWeb().ResultadosSubidos);
    EXPECT_EQ(s.VueltaRapidaPracticas.TiempoVuelta, 0.001);
    ASSERT_TRUE(fs::exists(dir.path() / "Resultados"));
    EXPECT_GT(std::distance(fs::directory_iterator(dir.path() / "Resultados"), {}), informes);
}

}  // namespace
