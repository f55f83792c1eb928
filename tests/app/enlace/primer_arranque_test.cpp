// A new player's first tries, as he makes them at the screen: the quick
// race on a fresh copy of the game, on a copy nobody may write, and the
// program started again afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/input/vk.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/sesion_red.h"
#include "race/sesion/sesion_principal.h"
#include "shell/bit_check_box.h"
#include "shell/teclas_atajo.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/programa_menus.h"
#include "tests/support/copia_solo_lectura.h"

namespace {

namespace fs = std::filesystem;
using namespace plat;

using testsupport::Escribible;
using testsupport::SoloLectura;

class PrimerArranque : public pruebas::ProgramaMenus {
protected:
    void TearDown() override {
        ProgramaMenus::TearDown();
        Escribible(dir.path());
    }
    // The program closed and started again on the same folder, as main
    // starts it.
    void Reiniciar() {
        jugador.Terminar();
        Desenlazar();
        AccionesSubMenu() = {};
        if (F_Principal) F_Principal->Free();
        F_Principal = nullptr;
        AlCrearPrincipal = nullptr;
        while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
        jugador.Instalar();
        Enlazar();
        jugador.EnPrograma([] { IniciarPrograma(); });
        ASSERT_NE(F_Principal, nullptr);
        Application->Paint();
    }
    // The quick race from the menu: the name typed over the one offered,
    // the circuit list as it comes, no bots, "jugar".
    void CarreraRapidaCon(const std::string& nombre, int bots = 0, bool lluvia = false) {
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        Pulsar("l_CarreraRapida");
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& d = *F_CarreraRapida;
        jugador.Pulsar(*d.cb_jugador);
        Tecla(VK_END);
        for (size_t i = d.cb_jugador->Text().size(); i > 0; --i) Tecla(VK_BACK);
        Escribir(nombre);
        jugador.Pulsar(*d.tb_NumBots);
        Tecla(VK_HOME);
        for (int b = 0; b < bots; ++b) Tecla(VK_RIGHT);
        if (lluvia) {
            // The weather slider to its end: full rain.
            jugador.Pulsar(*d.tb_ValorMeteo);
            Tecla(VK_END);
        }
        jugador.Pulsar(*d.sb_Jugar);
    }
};

// Where nothing can be saved, every failed save says once what failed and
// why, and nothing claims a success; the game is still played.
TEST_F(PrimerArranque, ACopyNobodyMayWriteSaysOnceWhatCouldNotBeSavedAndWhy) {
    SoloLectura(dir.path());
    const std::string motivo = ": " + std::make_error_code(std::errc::permission_denied).message();
    // A new player cannot be made: one message, no "created", no race.
    CarreraRapidaCon("NUEVO");
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_TRUE(mensajes[0].starts_with(Mensaje("m3"))) << mensajes[0];
    EXPECT_NE(mensajes[0].find((dir.path() / "Jugadores").string() + motivo), std::string::npos) << mensajes[0];
    EXPECT_FALSE(fs::exists(dir.path() / "Jugadores" / "NUEVO.ini"));
    EXPECT_EQ(Pagina(), "ts_Menu");

    // The player the copy holds races: his profile and the settings cannot
    // be saved, each said once on the way to the track, back and out.
    mensajes.clear();
    const fs::path perfil = dir.path() / "Jugadores" / "PILOTO.ini";
    const std::string configuracion = Mensaje("m7") + "\r\r" + (dir.path() / "Brakkon.ini").string() + motivo;
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes, std::vector<std::string>{configuracion});
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    Tecla(VK_ESCAPE);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    PulsarJugar();
    Tecla(VK_ESCAPE);
    jugador.respuestas[Mensaje("m14")] = 1;
    jugador.respuestas[Mensaje("m188")] = 3;
    Pulsar("sb_salir");
    const std::vector<std::string> fallos = {configuracion, Mensaje("m3") + "\r\r" + perfil.string() + motivo};
    std::vector<std::string> vistos;
    for (const std::string& m : mensajes)
        if (m != Mensaje("m14") && m != Mensaje("m188")) vistos.push_back(m);
    EXPECT_EQ(vistos, fallos);
}

// The language arrow on a copy nobody may write and on one he may: the
// language asked for comes either way; its choice is kept at once where it
// can be, and where it cannot the player is told once, in that language.
TEST_F(PrimerArranque, TheLanguageArrowSwitchesOnAnyCopyAndKeepsTheChoiceWhereItCan) {
    auto lenguaje = [this] {
        const auto& l = f().ListaLenguajes;
        return f().IndiceLenguaje >= 0 && f().IndiceLenguaje < static_cast<int>(l.size()) ? l[f().IndiceLenguaje] : "";
    };
    auto aIngles = [&] {
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        Pulsar("l_Opciones");
        ASSERT_EQ(Pagina(), "ts_Opciones");
        for (size_t i = 0; i < f().ListaLenguajes.size() && lenguaje() != "english"; ++i) Pulsar("ib_LenguajeDer");
        ASSERT_EQ(lenguaje(), "english");
        EXPECT_EQ(rtl::LowerCase(Mensaje("m7")), "error saving the configuration");
        EXPECT_EQ(f().Find<TControl>("sb_AtrasOpciones")->Caption(), "back");
    };
    const fs::path ini = dir.path() / "Brakkon.ini";
    std::string antes;
    ASSERT_TRUE(ReadWholeFile(ini, antes));
    SoloLectura(dir.path());
    aIngles();
    const std::string motivo = ": " + std::make_error_code(std::errc::permission_denied).message();
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m7") + "\r\r" + ini.string() + motivo});
    std::string despues;
    ASSERT_TRUE(ReadWholeFile(ini, despues));
    EXPECT_EQ(despues, antes);

    // Writable again: the choice reaches the configuration at once, with no box.
    Escribible(dir.path());
    mensajes.clear();
    Pulsar("sb_AtrasOpciones");
    Reiniciar();
    Pulsar("i_FondoIntro");
    aIngles();
    EXPECT_TRUE(mensajes.empty()) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(plat::IniFile(ini.string()).ReadString("Configuracion", "Idioma", ""), "english");
}

// The garage's results on a copy nobody may write: the report cannot be
// written, and the player is told so once in his language, with where.
TEST_F(PrimerArranque, OnACopyNobodyMayWriteTheResultsSayInTheLanguageWhatCouldNotBeWritten) {
    SoloLectura(dir.path());
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    mensajes.clear();
    Pulsar("sb_res_carrera");
    const fs::path informe = dir.path() / "Resultados" / "temporal.html";
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m271") + "\r\r" + informe.string()});
    EXPECT_FALSE(fs::exists(informe));
}

// On the track no default key does two things: the program's own keys and
// a new player's driving keys are all different.
TEST_F(PrimerArranque, NoDefaultKeyIsBoundTwiceOnTheTrack) {
    CarreraRapidaCon("NUEVO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    TCoche* c = f().SesionActual().CocheJugador;
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->Nombre, "NUEVO");
    std::map<uint16_t, std::string> usadas;
    auto usar = [&](uint16_t tecla, const std::string& que) {
        const auto [it, nueva] = usadas.emplace(tecla, que);
        EXPECT_TRUE(nueva) << que << " and " << it->second << " share key " << tecla;
    };
    for (size_t i = 0; i < FuncionesAtajo.size(); ++i) usar(f().Teclas.Tecla[i], FuncionesAtajo[i].Nombre);
    const TeclasConduccion& t = c->Perfil.Teclas;
    for (const auto& [tecla, que] : {std::pair{t.TeclaAcelerar, "accelerate"}, {t.TeclaFrenar, "brake"},
                                     {t.TeclaIzquierda, "left"}, {t.TeclaDerecha, "right"},
                                     {t.TeclaReiniciar, "restart"}, {t.TeclaInfo, "car information"},
                                     {t.TeclaBox, "pit plan"}, {t.TeclaKers, "KERS"}, {t.TeclaDRS, "DRS"}})
        usar(tecla, que);
    // The restart keeps F9, every profile's default.
    EXPECT_EQ(t.TeclaReiniciar, VK_F9);
}

// Out of the garage and back at the menu, the first click on a menu item
// opens it, whichever item it is.
TEST_F(PrimerArranque, TheFirstClickOnAMenuItemAfterLeavingTheGarageOpensIt) {
    const struct {
        const char* item;
        const char* dialogo;  // "" for a page
        const char* pagina;
        const char* salir;
    } casos[] = {{"l_CarreraRapida", "F_CarreraRapida", "", "sb_Cancelar"},
                 {"l_Opciones", "", "ts_Opciones", "sb_AtrasOpciones"},
                 {"l_repeticiones", "F_Repeticiones", "", "sb_Salir"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        CarreraRapidaCon("PILOTO");
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        jugador.respuestas[Mensaje("m14")] = 1;
        jugador.respuestas[Mensaje("m188")] = 3;
        Pulsar("sb_salir");
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        Pulsar(c.item);
        if (*c.dialogo) {
            ASSERT_TRUE(EsperarModal(c.dialogo));
            PulsarEn(c.dialogo, c.salir);
        } else {
            ASSERT_EQ(Pagina(), c.pagina);
            Pulsar(c.salir);
        }
        ASSERT_EQ(Pagina(), "ts_Menu");
    }
}

// A fresh copy: the quick race offers the one circuit installed; the
// player made there is the one offered after the program is closed from
// the menu and started again.
TEST_F(PrimerArranque, TheFirstQuickRaceFindsTheCircuitAndTheNextStartOffersItsPlayer) {
    // A first start knows no circuit chosen before.
    plat::IniFile ini((dir.path() / "Brakkon.ini").string());
    ASSERT_EQ(ini.ReadString("Perfil", "NombreCircuito", ""), "");
    CarreraRapidaCon("NUEVO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(std::vector<std::string>{Mensaje("m321")}, mensajes);
    ASSERT_FALSE(f().SesionActual().ListaCoches.empty());
    // Back to the menu and out of the program, as a player leaves it.
    jugador.respuestas[Mensaje("m14")] = 1;
    jugador.respuestas[Mensaje("m188")] = 3;
    Pulsar("sb_salir");
    if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
    ASSERT_EQ(Pagina(), "ts_Menu");
    Reiniciar();
    Pulsar("i_FondoIntro");
    Pulsar("l_CarreraRapida");
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    EXPECT_EQ(F_CarreraRapida->cb_jugador->Text(), "NUEVO");
    EXPECT_GE(F_CarreraRapida->cb_circuito->ItemIndex(), 0);
    PulsarEn("F_CarreraRapida", "sb_Cancelar");
}

// The race's grid-entry time runs out while the player chooses his pit
// strategy: the garage showed it running, and the lights wait for him; he
// starts from the grid with the others.
class SalidaTrasEstrategia : public PrimerArranque {
protected:
    void SetUp() override {
        PrimerArranque::SetUp();
        SetClock(&clock);
    }
    void Fotogramas(int ms) {
        for (int t = 0; t < ms; t += 66) {
            clock.Advance(66);
            f().DXTimer.OnTimer(f().DXTimer, 66);
            Application->ProcessMessages();
        }
    }
    std::string Reloj() { return f().Find<TLabel>("l_Tiempo")->Caption(); }
    // Full throttle, steered right after `recto` seconds, until the car has
    // stayed off the track long enough to retire; false when it never did.
    bool SalirseHastaRetirarse(const TCoche& c, int recto) {
        jugador.BajarTecla(VK_UP);
        bool fuera = false, retirado = false;
        for (int segundo = 0; segundo < 90 && !retirado; ++segundo) {
            if (segundo == recto) jugador.BajarTecla(VK_RIGHT);
            Fotogramas(1000);
            fuera = fuera || c.TiempoFueraDePista > 20000;
            retirado = fuera && c.TiempoFueraDePista == 0;
        }
        jugador.SubirTecla(VK_RIGHT);
        jugador.SubirTecla(VK_UP);
        return retirado;
    }
    // The garage clock's "mm:ss" in seconds.
    int Segundos() {
        const std::string r = Reloj();
        EXPECT_EQ(r.size(), 5u) << r;
        return r.size() == 5 ? std::stoi(r.substr(0, 2)) * 60 + std::stoi(r.substr(3, 2)) : -1;
    }
};

// Full rain chosen for the quick race: the circuits page shows it, and
// practice, qualifying and the race are run wet, the track's water up.
TEST_F(SalidaTrasEstrategia, TheRainChosenForTheQuickRaceIsTheRainOfEverySession) {
    CarreraRapidaCon("PILOTO", 0, true);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    EXPECT_EQ(f().tb_ValorMeteo->Position(), 127);
    SesionPrincipal& s = *f().SesionJuego;
    ASSERT_FALSE(s.Agua.Celdas().empty()) << "the sample circuit has no cell that holds water";
    const struct {
        const char* boton;
        int tipo;
    } sesiones[] = {{nullptr, 2}, {"sb_Clasificacion", 3}, {"sb_Carrera", 4}};
    for (const auto& ses : sesiones) {
        if (ses.boton) {
            clock.Advance(600);
            jugador.respuestas[Mensaje("m29")] = 1;
            Pulsar(ses.boton);
        }
        ASSERT_EQ(s.TipoSesion, ses.tipo);
        // A flat forecast of full rain, whatever the minute.
        ASSERT_EQ(s.PrevisionMeteo.size(), 61u);
        for (char c : s.PrevisionMeteo) EXPECT_EQ(DecodificarByte(c), 127) << "session " << ses.tipo;
        Fotogramas(5000);
        EXPECT_GT(s.ValorMeteo, 64) << "session " << ses.tipo;
        EXPECT_GT(s.Lluvia, 0) << "session " << ses.tipo;
        const TMapaAgua& celda = s.Agua.Celdas().front();
        EXPECT_GT(s.Agua.Nivel(celda.X, celda.Y), 64) << "session " << ses.tipo;
    }
    // The circuits page shows the rain chosen.
    Pulsar("sb_circuitos");
    EXPECT_EQ(f().tb_ValorMeteo2->Position(), 127);
}

TEST_F(SalidaTrasEstrategia, TheGarageShowsTheTimeLeftAndTheLightsWaitForThePlayerInTheDialog) {
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    SesionPrincipal& s = *f().SesionJuego;
    // Practice runs: its clock is on the garage page, and it runs.
    ASSERT_NE(f().Find<TLabel>("l_Tiempo"), nullptr);
    EXPECT_TRUE(f().Find<TLabel>("l_Tiempo")->Showing());
    Fotogramas(100);
    const int practica = Segundos();
    EXPECT_GT(practica, 44 * 60);
    EXPECT_LE(practica, 45 * 60);
    Fotogramas(2000);
    EXPECT_EQ(Segundos(), practica - 2);
    // The race: one minute to reach the grid, counted down on the page.
    clock.Advance(600);
    Pulsar("sb_Carrera");
    ASSERT_EQ(s.TipoSesion, 4);
    Fotogramas(100);
    const int parrilla = Segundos();
    EXPECT_GT(parrilla, 50);
    EXPECT_LE(parrilla, 60);
    Fotogramas(30000);
    EXPECT_EQ(Segundos(), parrilla - 30);
    clock.Advance(600);
    Pulsar("sb_jugar");
    ASSERT_TRUE(EsperarModal("F_Estrategia"));
    // The minute runs out behind the dialog: no start without him.
    Fotogramas(45000);
    EXPECT_EQ(Reloj(), "00:00");
    EXPECT_EQ(s.InicioCarrera, 0);
    EXPECT_NE(s.FaseCarrera, 2);
    PulsarEn("F_Estrategia", "sb_aceptar");
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    TCoche* coche = s.CocheJugador;
    ASSERT_NE(coche, nullptr);
    EXPECT_FALSE(coche->ColocadoEnBox);
    EXPECT_EQ(s.InicioCarrera, 0);
    // On the grid the lights begin, and go out with him there.
    Fotogramas(8000);
    EXPECT_NE(s.InicioCarrera, 0);
    EXPECT_EQ(coche->EstadoRedCoche, RedConduciendo);
    EXPECT_FALSE(coche->ColocadoEnBox);
}

// Practice: the player drives out of the pits and off the track, and stays
// off it until he is retired; he is back in his box, seen there, and drives
// out again.
TEST_F(SalidaTrasEstrategia, ARetiredPlayerInPracticeIsBackInHisBoxWithTheCameraOnHim) {
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box");
    SesionPrincipal& s = *f().SesionJuego;
    ASSERT_EQ(s.TipoSesion, 2);
    PulsarJugar();
    ASSERT_EQ(Pagina(), "ts_pista");
    TCoche* c = s.CocheJugador;
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->ColocadoEnBox);
    // Full throttle out of the pit lane, then steered off the track.
    ASSERT_TRUE(SalirseHastaRetirarse(*c, 30)) << "the car never stayed off the track for 30 s";
    Fotogramas(200);
    EXPECT_EQ(Pagina(), "ts_pista");
    EXPECT_TRUE(c->ColocadoEnBox);
    EXPECT_TRUE(c->Visible);
    EXPECT_EQ(c->EstadoRedCoche, RedConduciendo);
    EXPECT_EQ(s.SpriteCamara, c);
    EXPECT_TRUE(c->Seguido);
    // He drives out of the box again.
    const double x = c->X, y = c->Y;
    jugador.BajarTecla(VK_UP);
    Fotogramas(2000);
    jugador.SubirTecla(VK_UP);
    EXPECT_GT(std::abs(c->X - x) + std::abs(c->Y - y), 20) << c->X << "," << c->Y;
}

// The race: the player leaves the grid with the others and goes off the
// track until he is retired. He cannot drive again in this race: he is
// told why on the race screen, and the view follows a car still racing; with
// no car left to watch he is back in the garage.
TEST_F(SalidaTrasEstrategia, ARetiredPlayerInTheRaceIsToldAndWatchesACarStillRacing) {
    for (const int bots : {2, 0}) {
        SCOPED_TRACE(std::to_string(bots) + " bots");
        CarreraRapidaCon("PILOTO", bots);
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
        SesionRed& s = dynamic_cast<SesionRed&>(*f().SesionJuego);
        ASSERT_EQ(s.ListaCoches.size(), static_cast<size_t>(bots + 1));
        clock.Advance(600);
        Pulsar("sb_Carrera");
        ASSERT_EQ(s.TipoSesion, 4);
        clock.Advance(600);
        Pulsar("sb_jugar");
        if (EsperarModal("F_Estrategia")) PulsarEn("F_Estrategia", "sb_aceptar");
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        // The bots take their places within 10 s, then the lights.
        for (int t = 0; t < 20 && s.InicioCarrera == 0; ++t) Fotogramas(1000);
        ASSERT_NE(s.InicioCarrera, 0);
        TCoche* c = s.CocheJugador;
        ASSERT_NE(c, nullptr);
        ASSERT_EQ(s.SpriteCamara, c);
        ASSERT_TRUE(SalirseHastaRetirarse(*c, 3)) << "the car never stayed off the track for 30 s";
        Fotogramas(200);
        EXPECT_FALSE(c->Visible);
        // He is told why he is out, as Race Control says it, not that his
        // session ran to its end.
        const std::string aviso = "cpu: " + Mensaje("m273") + " PILOTO " + Mensaje("m273b").substr(0, 8);
        const auto& pista = s.Partida.ListaMensajesPista;
        EXPECT_TRUE(std::any_of(pista.begin(), pista.end(), [&](const std::string& l) { return l.starts_with(aviso); }))
            << ::testing::PrintToString(pista);
        EXPECT_TRUE(std::none_of(pista.begin(), pista.end(),
                                 [](const std::string& l) { return l.find(Mensaje("m73b")) != std::string::npos; }))
            << ::testing::PrintToString(pista);
        if (bots > 0) {
            EXPECT_EQ(Pagina(), "ts_pista");
            auto* otro = dynamic_cast<TCoche*>(s.SpriteCamara);
            ASSERT_NE(otro, nullptr);
            EXPECT_NE(otro, c);
            EXPECT_TRUE(otro->Visible);
            EXPECT_TRUE(otro->Seguido);
            EXPECT_EQ(otro->EstadoRedCoche, RedConduciendo);
            // The view goes with it as it drives.
            const double x = otro->X, y = otro->Y;
            Fotogramas(2000);
            EXPECT_GT(std::abs(otro->X - x) + std::abs(otro->Y - y), 20);
            Tecla(VK_ESCAPE);
        }
        EXPECT_EQ(Pagina(), "ts_Box");
        jugador.respuestas[Mensaje("m14")] = 1;
        jugador.respuestas[Mensaje("m188")] = 3;
        Pulsar("sb_salir");
        if (Pagina() == "ts_intro") Pulsar("i_FondoIntro");
    }
}

// A session that starts while the player has the forecast or the strategy
// dialog open (the host's clock ran out) closes it as cancelled: he is in
// the garage of the new session, not choosing for the old one.
TEST_F(SalidaTrasEstrategia, ANewSessionClosesTheGaragesDialogs) {
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    SesionPrincipal& s = *f().SesionJuego;
    // The strategy is asked for qualifying too.
    auto* estrategia = f().Find<TBitCheckBox>("bcb_estrategia");
    ASSERT_NE(estrategia, nullptr);
    jugador.Marcar(*estrategia, true);
    ASSERT_TRUE(estrategia->Checked());
    const struct {
        const char* dialogo;
        int sesion, siguiente;
    } casos[] = {{"F_Prevision", 2, 3}, {"F_Estrategia", 3, 4}};
    for (const auto& k : casos) {
        SCOPED_TRACE(k.dialogo);
        ASSERT_EQ(s.TipoSesion, k.sesion);
        clock.Advance(600);
        Pulsar(k.dialogo == std::string("F_Prevision") ? "i_meteo_box" : "sb_jugar");
        ASSERT_TRUE(EsperarModal(k.dialogo));
        Fotogramas(1000);
        // The session's time runs out behind the dialog.
        clock.Advance(static_cast<int64_t>(s.TiempoRestante * 86400000.0) + 1000);
        Fotogramas(200);
        EXPECT_EQ(s.TipoSesion, k.siguiente);
        jugador.MoverA(100, 100);
        EXPECT_EQ(jugador.EnEspera(), nullptr);
        EXPECT_EQ(Pagina(), "ts_Box");
        EXPECT_FALSE(Screen->FindForm(k.dialogo)->Visible());
    }
}

// Online, the host's driver still chooses his pit strategy when the grid
// time is up: the garage counted it down beside the dialog, and the others
// are not kept waiting, but he is not left behind either: the dialog closes
// with what he chose and he starts from the grid.
TEST_F(SalidaTrasEstrategia, WhenTheGridTimeIsUpTheStrategyDialogClosesAndThePlayerStartsFromTheGrid) {
    SesionRed& s = Hospedar();
    ASSERT_EQ(Pagina(), "ts_Jugadores") << ::testing::PrintToString(mensajes);
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    ASSERT_TRUE(s.Red->Activo());
    ASSERT_NE(s.CocheJugador, nullptr);
    ASSERT_FALSE(s.CocheJugador->Bot) << ::testing::PrintToString(Pilotos());

    clock.Advance(600);
    Pulsar("sb_Carrera");
    ASSERT_EQ(s.TipoSesion, SesionCarreraEnCurso);
    clock.Advance(600);
    Pulsar("sb_jugar");
    ASSERT_TRUE(EsperarModal("F_Estrategia"));
    // The grid time counts down on the garage, beside the dialog.
    Fotogramas(20000);
    const std::string antes = Reloj();
    Fotogramas(10000);
    EXPECT_NE(Reloj(), antes);
    EXPECT_TRUE(f().Find<TLabel>("l_Tiempo")->Showing());
    EXPECT_EQ(s.FaseCarrera, FaseFueraDePista);
    // The time is up: online the others are not kept waiting, and he is
    // not left behind: the dialog is gone at his next move of the mouse,
    // and he is on the grid as the lights begin.
    Fotogramas(35000);
    EXPECT_EQ(s.InicioCarrera, 0);
    jugador.MoverA(100, 100);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
    TCoche* c = s.CocheJugador;
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->ColocadoEnBox);
    EXPECT_EQ(s.InicioCarrera, 0);
    Fotogramas(200);
    EXPECT_EQ(s.FaseCarrera, FaseSemaforo);
    Fotogramas(8000);
    EXPECT_NE(s.InicioCarrera, 0);
    EXPECT_EQ(c->EstadoRedCoche, RedConduciendo);
    EXPECT_FALSE(c->ColocadoEnBox);
    Tecla(VK_ESCAPE);
    jugador.respuestas[Mensaje("m14")] = 1;
    jugador.respuestas[Mensaje("m188")] = 3;
    Pulsar("sb_salir");
}

// The players, circuits and options pages reached from the garage show the
// session's clock as the garage does: the time left, running, and the time
// of day.
TEST_F(SalidaTrasEstrategia, EveryPageFromTheGarageShowsTheSessionsClock) {
    CarreraRapidaCon("PILOTO");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Fotogramas(100);
    const struct {
        const char *boton, *pagina, *tiempo, *hora, *atras;
    } paginas[] = {{"sb_Jugadore", "ts_Jugadores", "l_TiempoJ", "l_HoraJ", "sb_SiguienteJugadores"},
                   {"sb_circuitos", "ts_Circuitos", "l_TiempoC", "l_HoraC", "sb_AtrasCircuitos"},
                   {"sb_opciones", "ts_Opciones", "l_tiempoO", "l_HoraO", "sb_AtrasOpciones"}};
    for (const auto& p : paginas) {
        SCOPED_TRACE(p.pagina);
        clock.Advance(600);
        Pulsar(p.boton);
        ASSERT_EQ(Pagina(), p.pagina);
        auto* tiempo = f().Find<TLabel>(p.tiempo);
        auto* hora = f().Find<TLabel>(p.hora);
        ASSERT_NE(tiempo, nullptr);
        ASSERT_NE(hora, nullptr);
        Fotogramas(100);
        EXPECT_TRUE(tiempo->Showing());
        EXPECT_TRUE(hora->Showing());
        // The practice's time left, as the garage counts it, and running.
        const std::string antes = tiempo->Caption();
        EXPECT_EQ(antes, Reloj());
        EXPECT_EQ(antes.size(), 5u) << antes;
        EXPECT_LT(antes, "45:01");
        EXPECT_GT(antes, "40:00");
        Fotogramas(2000);
        EXPECT_NE(tiempo->Caption(), antes);
        EXPECT_EQ(hora->Caption(), rtl::FormatDateTime("hh:nn", plat::Now()));
        clock.Advance(600);
        Pulsar(p.atras);
        ASSERT_EQ(Pagina(), "ts_Box");
    }
}

}  // namespace
