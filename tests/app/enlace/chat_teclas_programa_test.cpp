// The garage's and the race screen's chat, the driver's own keys and a
// second player, on the real program and only through input posted to the
// window layer: the quick race to the garage, then what a player types and
// clicks there, on the players page and on the track. Dialogs are answered
// the same way, by clicks at their buttons' places and by keys.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "net/juego/sesion_red.h"
#include "platform/core/ini_file.h"
#include "platform/draw/surface.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/edits.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "shell/hueco_dialogo.h"
#include "shell/mensaje.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

using namespace plat;

constexpr int kPaso = 66;  // ms: the longest step the frame tick takes

class ChatTeclas : public pruebas::ProgramaMenus {
protected:
    void SetUp() override {
        // A box is answered by a click on its last button (Esc for a notice).
        jugador.respuestas[""] = 3;
        ProgramaMenus::SetUp();
        // Nothing here answers in real time: the program runs on the test's clock.
        SetClock(&clock);
    }
    // The quick race from the menu as a player fills it: the sample
    // circuit against one bot.
    void CarreraRapidaAUnBot() {
        ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
        TF_CarreraRapida& c = *F_CarreraRapida;
        ElegirCircuitoConTeclas(c);
        Pulsar(*c.tb_NumBots);
        Tecla(VK_HOME);
        Tecla(VK_RIGHT);
        Pulsar(*c.sb_Jugar);
    }
    // A click on a control of the main form; two on one control are apart
    // by more than the double-click time.
    void Clic(const char* nombre) {
        auto* c = f().Find<TControl>(nombre);
        ASSERT_NE(c, nullptr) << nombre;
        ASSERT_TRUE(c->Showing()) << nombre;
        clock.Advance(600);
        Pulsar(*c);
    }
    void Fotograma() {
        clock.Advance(kPaso);
        f().DXTimer.OnTimer(f().DXTimer, kPaso);
        Application->ProcessMessages();
    }
    void AlGaraje() {
        Clic("i_FondoIntro");
        ASSERT_EQ(Pagina(), "ts_Menu");
        Clic("l_CarreraRapida");
        ASSERT_NO_FATAL_FAILURE(CarreraRapidaAUnBot());
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    }
    void AlaPista() {
        Clic("sb_jugar");
        ASSERT_EQ(Pagina(), "ts_pista") << ::testing::PrintToString(mensajes);
        for (int i = 0; i < 10; ++i) Fotograma();
    }
    SesionRed& Red() { return dynamic_cast<SesionRed&>(*f().SesionJuego); }
    // The game's chat store, "sender" "\xAC" "text" each.
    std::vector<std::string> Chat() {
        std::vector<std::string> r;
        for (const EntradaChat& e : Red().Partida.ListaChat) r.push_back(e.Texto);
        return r;
    }
    TCoche& Piloto(const std::string& nombre = "PILOTO") {
        for (TCoche* c : f().SesionActual().ListaCoches)
            if (c->Nombre == nombre) return *c;
        ADD_FAILURE() << "no " << nombre;
        return *f().SesionActual().ListaCoches.front();
    }
    TCustomEdit& Edit(const char* nombre) { return *f().Find<TCustomEdit>(nombre); }
    std::string Perfil(const std::string& jugador, const char* clave) {
        IniFile ini((dir.path() / "Jugadores" / (jugador + ".ini")).string());
        return ini.ReadString("Perfil", clave, "");
    }
    // The garage's chat rows, "sender: text" each, the blank rows left out.
    std::vector<std::string> FilasChat() {
        std::vector<std::string> r;
        for (int n = 1; n <= 19; ++n) {
            const std::string m = f().EtiquetaChatMensaje(n)->Caption();
            if (!m.empty()) r.push_back(f().EtiquetaChatJugador(n)->Caption() + ": " + m);
        }
        return r;
    }

};

// Perceived brightness of a colour (red in the low byte), 0..255.
int Brillo(uint32_t c) {
    return static_cast<int>((299 * (c & 0xFF) + 587 * ((c >> 8) & 0xFF) + 114 * ((c >> 16) & 0xFF)) / 1000);
}

TEST_F(ChatTeclas, TypingOnTheGaragePageGoesToTheChatAndEnterSendsIt) {
    ASSERT_NO_FATAL_FAILURE(AlGaraje());
    TCustomEdit& chat = Edit("e_chat");
    ASSERT_FALSE(chat.Focused());
    // Typed on the page: every character lands in the chat line, the first too.
    Escribir("hola a todos");
    EXPECT_TRUE(chat.Focused());
    EXPECT_EQ(chat.Text(), "hola a todos");
    // The line is readable: the page shows under it, far from the letters' colour.
    Application->Paint();
    SDL_Surface* s = f().RenderSurface();
    ASSERT_NE(s, nullptr);
    const Surface pantalla = Surface::Adopt(s, false).Converted(32);
    const TPoint o = chat.ClientToScreen({0, 0});
    const TPoint base = f().ClientToScreen({0, 0});
    std::vector<int> brillos;
    for (int y = 2; y < chat.Height() - 2; ++y)
        for (int x = chat.Width() - 60; x < chat.Width() - 4; ++x)
            brillos.push_back(Brillo(pantalla.ColorAt(o.X - base.X + x, o.Y - base.Y + y) & 0xFFFFFF));
    std::sort(brillos.begin(), brillos.end());
    const int fondo = brillos[brillos.size() / 2];
    const int letras = Brillo(static_cast<uint32_t>(ColorToRGB(chat.Font().Color)) & 0xFFFFFF);
    EXPECT_GT(std::abs(letras - fondo), 100) << "letters " << letras << " on " << fondo;
    Capturar("chat_garaje");

    // Enter sends it as the driver's line: the store, the panel, an empty edit.
    Tecla(VK_RETURN);
    ASSERT_FALSE(Chat().empty());
    EXPECT_EQ(Chat().back(), "piloto\xAChola a todos");
    ASSERT_FALSE(FilasChat().empty());
    EXPECT_EQ(FilasChat().back(), "piloto: hola a todos");
    EXPECT_EQ(chat.Text(), "");
    EXPECT_TRUE(chat.Focused());
    // A line of blanks sends nothing and leaves the edit empty.
    const size_t antes = Chat().size();
    Escribir("   \r");
    EXPECT_EQ(Chat().size(), antes);
    EXPECT_EQ(chat.Text(), "");
}

// The session bar over the grid marks the session in progress only, also
// when a session starts while the garage shows.
TEST_F(ChatTeclas, TheGaragesSessionBarMarksOnlyTheSessionInProgress) {
    ASSERT_NO_FATAL_FAILURE(AlGaraje());
    auto marcadas = [this] {
        std::string r;
        for (const char* n : {"i_Practicas", "i_Clasificacion", "i_Carrera"})
            if (f().Find<TControl>(n)->Visible()) r += std::string(r.empty() ? "" : ",") + n;
        return r;
    };
    EXPECT_EQ(marcadas(), "i_Practicas");
    const std::pair<const char*, const char*> pasos[] = {
        {"sb_Clasificacion", "i_Clasificacion"}, {"sb_Carrera", "i_Carrera"}, {"sb_Practica", "i_Practicas"}};
    for (const auto& [boton, marca] : pasos) {
        Clic(boton);
        Fotograma();
        EXPECT_EQ(Pagina(), "ts_Box") << boton;
        EXPECT_EQ(marcadas(), marca) << boton << ::testing::PrintToString(mensajes);
    }
}

TEST_F(ChatTeclas, TheRaceScreensChatLineIsShownSendsWithEnterAndCloses) {
    ASSERT_NO_FATAL_FAILURE(AlGaraje());
    ASSERT_NO_FATAL_FAILURE(AlaPista());
    Tecla(VK_F5);
    TCustomEdit& linea = *f().te_Chat;
    // It stands where the player sees it, and takes the keys.
    ASSERT_TRUE(linea.Showing());
    EXPECT_TRUE(linea.Focused());
    Escribir("vamos");
    EXPECT_EQ(linea.Text(), "vamos");
    Tecla(VK_RETURN);
    EXPECT_FALSE(linea.Visible());
    ASSERT_FALSE(Chat().empty());
    EXPECT_EQ(Chat().back(), "piloto\xACvamos");
    // Said over the race screen.
    ASSERT_NE(Red().Pintor, nullptr);
    const auto& pista = Red().Pintor->ListaMensajesPista;
    EXPECT_NE(std::find(pista.begin(), pista.end(), "PILOTO: vamos"), pista.end()) << ::testing::PrintToString(pista);
}

TEST_F(ChatTeclas, ABoxKeySetOnThePlayersPageIsSavedDrivesWithAndShowsAgain) {
    ASSERT_NO_FATAL_FAILURE(AlGaraje());
    Clic("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    Clic("te_box");
    Tecla('P');
    EXPECT_EQ(Edit("te_box").Text(), NombreTecla('P'));
    // Back to the garage with "atras": the profile keeps the key.
    Clic("sb_AtrasJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_EQ(Perfil("PILOTO", "TeclaBox"), "80");

    // On the track the blank no longer calls the pit board; P does.
    ASSERT_NO_FATAL_FAILURE(AlaPista());
    auto pulsar = [this](uint16_t vk, char ch) {
        TInputEvent e;
        e.kind = TInputEvent::KeyDown;
        e.key = vk;
        e.ch = ch;
        Application->PostEvent(e);
        for (int i = 0; i < 5; ++i) Fotograma();
        e.kind = TInputEvent::KeyUp;
        e.ch = 0;
        Application->PostEvent(e);
        for (int i = 0; i < 5; ++i) Fotograma();
    };
    pulsar(VK_SPACE, ' ');
    EXPECT_FALSE(Piloto().MostrarEstrategia);
    pulsar('P', 'p');
    EXPECT_TRUE(Piloto().MostrarEstrategia);

    // The page shows the key again when it opens once more.
    Tecla(VK_ESCAPE);
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    Clic("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    EXPECT_EQ(Edit("te_box").Text(), NombreTecla('P'));
}

TEST_F(ChatTeclas, CrearMakesASecondPlayerWhoJoinsTheSession) {
    ASSERT_NO_FATAL_FAILURE(AlGaraje());
    Clic("sb_Jugadore");
    ASSERT_EQ(Pagina(), "ts_Jugadores");
    Clic("sb_Crear");
    TCustomEdit& nombre = Edit("te_NombreJugador");
    ASSERT_TRUE(nombre.Showing());
    EXPECT_TRUE(nombre.Focused());
    // Enter ends the name; the offer of the web check is answered "no" (its third button).
    mensajes.clear();
    Escribir("segundo\r");
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("m341")});
    EXPECT_FALSE(nombre.Visible());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "Jugadores" / "SEGUNDO.ini"));
    const Catalogos& cat = Cat();
    EXPECT_NE(std::find(cat.ListaPerfilesJugadores.begin(), cat.ListaPerfilesJugadores.end(), "SEGUNDO"),
              cat.ListaPerfilesJugadores.end());
    EXPECT_NE(std::find(cat.JugadoresElegidos.begin(), cat.JugadoresElegidos.end(), "SEGUNDO"),
              cat.JugadoresElegidos.end());
    EXPECT_EQ(f().Find<TLabel>("l_NombrePerfil")->Caption(), "SEGUNDO");
    Capturar("jugador_creado");
    // Both ticked players drive in the session.
    Clic("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    const std::vector<std::string> pilotos = Pilotos();
    EXPECT_NE(std::find(pilotos.begin(), pilotos.end(), "SEGUNDO"), pilotos.end()) << ::testing::PrintToString(pilotos);
    EXPECT_NE(std::find(pilotos.begin(), pilotos.end(), "PILOTO"), pilotos.end()) << ::testing::PrintToString(pilotos);
}

TEST_F(ChatTeclas, TheQuickRaceDialogStandsBesideTheMenuCaptionsAndEscClosesItAsCancelDoes) {
    Clic("i_FondoIntro");
    Clic("l_CarreraRapida");
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    // Where it stands: beside the menu's captions, none under it.
    TF_CarreraRapida& d = *F_CarreraRapida;
    const TRect caja = Bounds(d.Left(), d.Top(), d.Width(), d.Height());
    const std::vector<TRect> rotulos = dialogo::RotulosPagina();
    int tapados = 0;
    for (const TRect& r : rotulos)
        tapados += r.Left < caja.Right && caja.Left < r.Right && r.Top < caja.Bottom && caja.Top < r.Bottom;
    EXPECT_GE(rotulos.size(), 7u) << "the menu's entries";
    EXPECT_EQ(tapados, 0);
    Tecla(VK_ESCAPE);
    EXPECT_FALSE(F_CarreraRapida->Visible());
    EXPECT_EQ(F_CarreraRapida->ModalResult(), 2);
    EXPECT_EQ(Pagina(), "ts_Menu");
}

}  // namespace
