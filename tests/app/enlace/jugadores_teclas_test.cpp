// The players page's driving keys, joystick buttons and its first two
// buttons on the real program (with the web bindings the start-up adds),
// reached as a user reaches it: the quick race to the garage, then the
// players page.
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "platform/forms/edits.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_carrera_rapida.h"
#include "tests/app/enlace/navegador_anotador.h"
#include "tests/app/enlace/programa_menus.h"
#include "web/f_web.h"
#include "web/servicios_web.h"

namespace {

using namespace plat;
using pruebas::NavegadorAnotador;
using pruebas::ProgramaMenus;

class JugadoresTeclas : public ProgramaMenus {
protected:
    void SetUp() override {
        TF_Web::Fabrica() = [this](TF_Web&) { return std::make_unique<NavegadorAnotador>(&paginas); };
        ProgramaMenus::SetUp();
        // The profile deletion's question is answered with its first button.
        jugador.respuestas[Mensaje("m19")] = 1;
        // The quick race: PILOTO against one bot.
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = 1});
        ASSERT_EQ(Pagina(), "ts_Box");
        Pulsar("sb_Jugadore");
        ASSERT_EQ(Pagina(), "ts_Jugadores");
        ASSERT_NE(f().CocheJugador, nullptr);
        ASSERT_EQ(f().CocheJugador->Nombre, "PILOTO");
    }
    void TearDown() override {
        ProgramaMenus::TearDown();
        TF_Web::Fabrica() = nullptr;
    }
    std::string Texto(const char* control) { return f().Find<TControl>(control)->Caption(); }
    bool Visible(const char* control) { return f().Find<TControl>(control)->Visible(); }
    std::string Leido(const char* clave) {
        IniFile perfil((dir.path() / "Jugadores" / "PILOTO.ini").string());
        return perfil.ReadString("Perfil", clave, "");
    }
    std::vector<std::string> paginas;
};

TEST_F(JugadoresTeclas, AKeyPressedInAnEditBecomesTheDriversKeyAndIsSaved) {
    TCoche& c = *f().CocheJugador;
    // The refresh shows the profile's keys by name.
    auto* acelerar = f().Find<TCustomEdit>("te_Acelerar");
    ASSERT_TRUE(acelerar->Visible());
    EXPECT_EQ(acelerar->Text(), NombreTecla(c.Perfil.Teclas.TeclaAcelerar));
    EXPECT_FALSE(acelerar->Text().empty());

    acelerar->SetFocus();
    Tecla(120);  // F9
    EXPECT_EQ(c.Perfil.Teclas.TeclaAcelerar, 120);
    EXPECT_EQ(acelerar->Text(), NombreTecla(120));
    EXPECT_TRUE(f().Find<TCustomEdit>("te_Frenar")->Focused());
    Tecla(75);  // K, into the brake edit the focus moved to
    EXPECT_EQ(c.Perfil.Teclas.TeclaFrenar, 75);
    EXPECT_TRUE(f().Find<TCustomEdit>("te_Izquierda")->Focused());
    // The letter's character did not land in the edit the focus moved to.
    EXPECT_EQ(f().Find<TCustomEdit>("te_Izquierda")->Text(), NombreTecla(c.Perfil.Teclas.TeclaIzquierda));
    // The keys went to the edits only: the page still shows PILOTO.
    EXPECT_EQ(f().CocheJugador, &c);
    Capturar("jugador_teclas");

    // F9 also restarts the lap: the next button asks first, and the player keeps it.
    jugador.respuestas[Mensaje("teclas_repetidas")] = 1;
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_EQ(std::count_if(mensajes.begin(), mensajes.end(),
                            [](const std::string& m) { return m.rfind(Mensaje("teclas_repetidas"), 0) == 0; }),
              1)
        << ::testing::PrintToString(mensajes);
    EXPECT_EQ(Leido("TeclaAcelerar"), "120");
    EXPECT_EQ(Leido("TeclaFrenar"), "75");
}

// A key another of the car's actions or one of the program's own keys uses
// is taken, and the player is told what else it does.
TEST_F(JugadoresTeclas, AKeyAnotherActionOrTheProgramUsesIsTakenWithAWarning) {
    TCoche& c = *f().CocheJugador;
    uint16_t delPrograma = 0;
    for (uint16_t k = 112; k <= 123 && !delPrograma; ++k)  // F1..F12
        if (!f().AccionAtajo(k).empty() && k != c.Perfil.Teclas.TeclaFrenar) delPrograma = k;
    ASSERT_NE(delPrograma, 0) << "the program has a function key of its own";
    const uint16_t freno = c.Perfil.Teclas.TeclaFrenar;

    mensajes.clear();
    f().Find<TCustomEdit>("te_Acelerar")->SetFocus();
    Tecla(freno);
    EXPECT_EQ(c.Perfil.Teclas.TeclaAcelerar, freno);
    ASSERT_EQ(mensajes.size(), 1u) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(mensajes[0].rfind(Mensaje("tecla_repetida"), 0), 0u) << mensajes[0];

    mensajes.clear();
    f().Find<TCustomEdit>("te_Acelerar")->SetFocus();
    Tecla(delPrograma);
    EXPECT_EQ(c.Perfil.Teclas.TeclaAcelerar, delPrograma);
    EXPECT_EQ(mensajes, std::vector<std::string>{Mensaje("tecla_repetida") + f().AccionAtajo(delPrograma)});

    // Tab and Esc are keys like the others there: bound, not moving the
    // focus nor leaving the page.
    for (uint16_t tecla : {uint16_t{VK_TAB}, uint16_t{VK_ESCAPE}}) {
        f().Find<TCustomEdit>("te_Acelerar")->SetFocus();
        Tecla(tecla);
        EXPECT_EQ(c.Perfil.Teclas.TeclaAcelerar, tecla);
        EXPECT_EQ(Pagina(), "ts_Jugadores");
    }
}

TEST_F(JugadoresTeclas, JoystickButtonArrowsWrapRoundTheirRangeAndAreSaved) {
    TCoche& c = *f().CocheJugador;
    struct Caso {
        const char* flecha;
        const char* etiqueta;
        int16_t TCoche::*boton;
        int desde, hasta;
        const char* texto;
    };
    // Accelerate and brake reach the stick's two directions; the rest stop at 16.
    const Caso casos[] = {
        {"ib_AceleradorDer", "l_acelerador", &TCoche::TeclaAcelerarJoy, 17, 18, "abajo"},
        {"ib_FrenoIzq", "l_freno", &TCoche::TeclaFrenarJoy, 1, 18, "abajo"},
        {"ib_AceleradorDer", "l_acelerador", &TCoche::TeclaAcelerarJoy, 18, 1, "boton 1"},
        {"ib_FrenoIzq", "l_freno", &TCoche::TeclaFrenarJoy, 18, 17, "arriba"},
        {"ib_KersDer", "l_kers_joystick", &TCoche::TeclaKersJoy, 16, 1, "boton 1"},
        {"ib_DrsDer", "l_drs_joystick", &TCoche::TeclaDRSJoy, 4, 5, "boton 5"},
        {"ib_KersIzq", "l_kers_joystick", &TCoche::TeclaKersJoy, 1, 16, "boton 16"},
    };
    // (No arrow twice in a row: two quick clicks on one control are a double click.)
    for (const Caso& k : casos) {
        c.*k.boton = static_cast<int16_t>(k.desde);
        Pulsar(k.flecha);
        EXPECT_EQ(c.*k.boton, k.hasta) << k.flecha << " from " << k.desde;
        EXPECT_EQ(Texto(k.etiqueta), k.texto) << k.flecha << " from " << k.desde;
    }
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_EQ(Leido("TeclaAcelerarJoy"), "1");
    EXPECT_EQ(Leido("TeclaFrenarJoy"), "17");
    EXPECT_EQ(Leido("TeclaKersJoy"), "16");
    EXPECT_EQ(Leido("TeclaDRSJoy"), "5");
}

TEST_F(JugadoresTeclas, TheBotRosterHidesTheKeysAndABlankPageResetsThem) {
    const char* controles[] = {"te_Acelerar", "te_drs", "l_acelerar", "l_acelerador", "ib_AceleradorIzq", "ib_DrsDer"};
    f().CocheJugador->TeclaDRSJoy = 12;
    Pulsar("sb_Bots");
    ASSERT_EQ(f().VerJugadores, 0) << ::testing::PrintToString(mensajes);
    for (const char* n : controles) EXPECT_FALSE(Visible(n)) << n;
    // Nobody on display: the edits are empty, the choosers count 1 to 7.
    Pulsar("sb_Perfil");
    EXPECT_EQ(f().Find<TCustomEdit>("te_Acelerar")->Text(), "");
    EXPECT_EQ(Texto("l_acelerador"), "boton 1");
    EXPECT_EQ(Texto("l_drs_joystick"), "boton 7");
    // Back to the humans: the ticked driver and his keys come back.
    Pulsar("sb_Jugadores");
    for (const char* n : controles) EXPECT_TRUE(Visible(n)) << n;
    ASSERT_EQ(f().CocheJugador->Nombre, "PILOTO");
    EXPECT_EQ(f().Find<TCustomEdit>("te_Acelerar")->Text(), NombreTecla(f().CocheJugador->Perfil.Teclas.TeclaAcelerar));
    EXPECT_EQ(Texto("l_drs_joystick"), "boton 12");
}

TEST_F(JugadoresTeclas, TheFirstTwoButtonsOpenTheDriversPagesOrTickEveryBotOrNone) {
    // Humans: the driver's rank and forum profile on the site, with hints.
    EXPECT_EQ(Texto("sb_Rank"), Mensaje("m275"));
    EXPECT_EQ(Texto("sb_Perfil"), Mensaje("m276"));
    EXPECT_TRUE(f().Find<TControl>("sb_Rank")->ShowHint());
    const struct {
        const char* boton;
        const char* pagina;
    } enlaces[] = {{"sb_Rank", "jugadores.php?nombre=PILOTO&publi=n"},
                   {"sb_Perfil", "foro/memberlist.php?mode=viewprofile&un=PILOTO&publi=n"}};
    const std::vector<std::string> botsAntes = Cat().BotsElegidos;
    for (const auto& p : enlaces) {
        Pulsar(p.boton);
        ASSERT_TRUE(HayVentanaWeb()) << p.boton;
        EXPECT_EQ(F_Web->Direccion, LeerSitioWeb(ServiciosWebPrograma()).Sitio + p.pagina);
        EXPECT_EQ(paginas.back(), F_Web->Direccion);
        // The window covers the page: it goes before the next click.
        F_Web->Free();
        F_Web = nullptr;
        Application->ProcessMessages();
    }
    EXPECT_EQ(Cat().BotsElegidos, botsAntes) << "the humans' buttons leave the bots alone";

    // Bots: every bot of the set, or none; no page opens.
    Pulsar("sb_Bots");
    ASSERT_EQ(f().VerJugadores, 0) << ::testing::PrintToString(mensajes);
    EXPECT_EQ(Texto("sb_Rank"), Mensaje("m280"));
    EXPECT_EQ(Texto("sb_Perfil"), Mensaje("m281"));
    EXPECT_FALSE(f().Find<TControl>("sb_Rank")->ShowHint());
    const std::vector<std::string> todos = Cat().ListaPerfilesBots;
    ASSERT_GT(todos.size(), 1u);
    Pulsar("sb_Rank");
    EXPECT_FALSE(HayVentanaWeb());
    EXPECT_EQ(Cat().BotsElegidos, todos);
    EXPECT_EQ(f().CocheJugador->Nombre, todos.front());
    EXPECT_TRUE(f().CocheJugador->Bot);
    for (int n = 1; n <= std::min<int>(6, static_cast<int>(todos.size())); ++n)
        EXPECT_TRUE(Visible(("i_SelPer" + std::to_string(n)).c_str())) << n;
    Capturar("bots_todos");
    Pulsar("sb_Perfil");
    EXPECT_TRUE(Cat().BotsElegidos.empty());
    EXPECT_EQ(Texto("l_NombrePerfil"), "");
    EXPECT_FALSE(Visible("i_SelPer1"));
    // The session's bot was not renamed on the way, and goes with the roster.
    Pulsar("sb_SiguienteJugadores");
    ASSERT_EQ(Pagina(), "ts_Box");
    EXPECT_EQ(Pilotos(), std::vector<std::string>{"PILOTO"});
}

TEST_F(JugadoresTeclas, ADeletedBotLeavesTheRosterAndThePageAtOnce) {
    Pulsar("sb_Bots");
    ASSERT_EQ(f().VerJugadores, 0) << ::testing::PrintToString(mensajes);
    const std::vector<std::string> antes = Cat().ListaPerfilesBots;
    ASSERT_GE(antes.size(), 6u);
    const std::string sexto = antes[5];
    Pulsar("sb_NombrePer6");
    ASSERT_EQ(Texto("l_NombrePerfil"), sexto);
    Pulsar("sb_Borrar");
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes.back(), Mensaje("m19") + sexto + " ?");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Bots" / Cat().CategoriaBots() / (sexto + ".ini")));
    EXPECT_EQ(Cat().ListaPerfilesBots.size(), antes.size() - 1);
    // The page shows it at once: nobody on display, the rows moved up.
    EXPECT_EQ(Texto("l_NombrePerfil"), "");
    EXPECT_NE(Texto("sb_NombrePer6"), sexto);
}

}  // namespace
