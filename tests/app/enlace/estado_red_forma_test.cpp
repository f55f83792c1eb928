// The hosted game as the main form shows it: a bad frame in the error form,
// the host's settings on the form's switches and play button, and the form
// as the game leaves it.
#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "net/juego/sesion_red.h"
#include "platform/net/net_start.h"
#include "shell/bit_check_box.h"
#include "shell/f_crear_partida.h"
#include "shell/f_m_error.h"
#include "shell/f_sub_menu.h"
#include "tests/app/enlace/programa_menus.h"
#include "web/sub_menu_piloto.h"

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

// The host's garage marks the roles the transport knows, and the driver's
// menu names the game master through the game.
TEST_F(EstadoRedForma, TheHostsGarageShowsTheRolesAndTheDriversMenuNamesTheMaster) {
    SesionRed& red = Hospedar();
    ASSERT_NE(F_SubMenu, nullptr);
    const int propio = red.Canal.IdPropio();
    ASSERT_GT(propio, 0);
    // Two remote drivers (teams 5 and 6), none of the host's own yet.
    std::erase_if(red.ListaCoches, [propio](const TCoche* c) { return c->IDEquipo == propio && !c->Bot; });
    SpriteEngine motor;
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
    auto elegir = [&](TCoche* coche, const char* item) {
        ElegirCocheSubMenu(*F_SubMenu, coche);
        auto* l = F_SubMenu->Find<plat::TLabel>(item);
        ASSERT_NE(l, nullptr) << item;
        l->Click();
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
