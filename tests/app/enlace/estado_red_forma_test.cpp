// The hosted game as the main form shows it: a bad frame in the error form,
// the host's settings on the form's switches and play button, and the form
// as the game leaves it.
#include <string>

#include "engine/comun/codigo_numeros.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/f_crear_partida.h"
#include "shell/f_m_error.h"
#include "tests/app/enlace/programa_menus.h"

namespace {

class EstadoRedForma : public pruebas::ProgramaMenus {
protected:
    // An online game hosted from the menu on the first circuit, its garage shown.
    SesionRed& Hospedar() {
        Pulsar("i_FondoIntro");
        const uint16_t puerto = plat::net::FreePort();
        crear = [puerto](TF_CrearPartida& d) {
            d.te_Equipo->SetText("ANFITRION");
            d.te_Puerto->SetText(std::to_string(puerto));
            d.bcb_Publicar->SetChecked(false);
        };
        Pulsar("l_Creditos");
        Pulsar("i_PrevCircuito1");
        Pulsar("sb_SiguienteCircuitos");
        auto* red = dynamic_cast<SesionRed*>(f().SesionJuego.get());
        EXPECT_TRUE(red && red->Canal.Activo());
        return *red;
    }
    plat::TControl* Jugar() { return f().Find<plat::TControl>("sb_jugar"); }
};

TEST_F(EstadoRedForma, ABadFrameIsDumpedLineByLineInTheErrorFormWhenDebuggingIsOn) {
    f().DepuracionTramas = true;
    SesionRed& red = Hospedar();
    std::vector<std::string> lineas;
    int mostrado = 0;
    plat::Application->SetModalResponder([&](plat::TForm& fm) -> plat::TModalResult {
        if (F_MError && &fm == F_MError) {
            ++mostrado;
            for (int i = 0; i < F_MError->m_texto->Lines().Count(); ++i) lineas.push_back(F_MError->m_texto->Lines()[i]);
        }
        return plat::mrOk;
    });
    // A sub-frame of an unknown kind (40) ends the frame.
    red.Partida.OnlineMensajeRecibido(2, std::string(1, CodificarByte(40)) + "xyz", 30);
    ASSERT_EQ(mostrado, 1);
    ASSERT_GE(lineas.size(), 4u) << ::testing::PrintToString(lineas);
    EXPECT_EQ(lineas[0], "ERROR EN LA TRAMA RECIBIDA");
    EXPECT_EQ(lineas[1], "");
    EXPECT_EQ(lineas[2].rfind("Indices = ", 0), 0u);
    EXPECT_EQ(lineas[3].rfind("Trama inicial = ", 0), 0u);
    // Nothing is shown with the switch off.
    red.Partida.DepuracionTramas = false;
    red.Partida.OnlineMensajeRecibido(2, std::string(1, CodificarByte(40)) + "xyz", 30);
    EXPECT_EQ(mostrado, 1);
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

}  // namespace
