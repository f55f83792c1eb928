// The garage's session switches: the host applies within each switch's
// session limits, others vote at most once per 10 s on one letter at a time.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "lang/textos_idioma.h"
#include "tests/menus/box_fixture.h"

namespace {

using namespace plat;

class OpcionesSesion : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        yo = Coche("Yo", true);
        sesion.CocheJugador = yo;
    }
    TCoche* yo = nullptr;
};

TEST_F(OpcionesSesion, TheHostAppliesWithinEachSwitchsSessionLimits) {
    struct Caso {
        TBitCheckBox* TPaginaBox::*casilla;
        int tipo;
        double inicio;
        const char* rechazo;  // nullptr: accepted
    } casos[] = {
        {&TPaginaBox::bcb_colisiones, 4, 45000, nullptr},
        {&TPaginaBox::bcb_nuevos_jugadores, 4, 45000, nullptr},
        {&TPaginaBox::bcb_setups_bloqueados, 4, 45000, nullptr},
        {&TPaginaBox::bcb_estrategia, 2, 0, nullptr},
        {&TPaginaBox::bcb_estrategia, 3, 0, "m235"},
        {&TPaginaBox::bcb_estrategia, 4, 0, "m235"},
        {&TPaginaBox::bcb_gasolina, 4, 0, nullptr},
        {&TPaginaBox::bcb_gasolina, 4, 45000, "m214"},
        {&TPaginaBox::bcb_ruedas, 4, 0, nullptr},
        {&TPaginaBox::bcb_ruedas, 4, 45000, "m215"},
        {&TPaginaBox::bcb_simulacion, 3, 0, nullptr},
        {&TPaginaBox::bcb_simulacion, 4, 45000, "m180"},
        {&TPaginaBox::bcb_repostar, 2, 0, nullptr},
        {&TPaginaBox::bcb_repostar, 4, 45000, "m327"},
    };
    for (const auto& k : casos) {
        TBitCheckBox* b = (*box).*k.casilla;
        b->SetChecked(false);
        sesion.TipoSesion = k.tipo;
        sesion.InicioCarrera = k.inicio;
        sesion.chat.clear();
        b->Click();
        EXPECT_EQ(b->Checked(), k.rechazo == nullptr) << b->Name() << " " << k.tipo;
        ASSERT_FALSE(sesion.chat.empty()) << b->Name();
        if (k.rechazo) EXPECT_EQ(sesion.chat.back(), "cpu: " + Mensaje(k.rechazo)) << b->Name();
        else EXPECT_EQ(sesion.chat.back().substr(0, 5), "cpu: ") << b->Name();
    }
    // Offline nothing is sent.
    EXPECT_EQ(std::count(entorno.registro.begin(), entorno.registro.end(), "103"), 0);
    // The options the car reads follow the switches as the last accepted change left them.
    EXPECT_TRUE(opciones.Repostar);
    EXPECT_FALSE(opciones.Simulacion);
}

TEST_F(OpcionesSesion, OnlineTheHostSendsTheSettingsAndEndsAnyVote) {
    entorno.red = true;
    box->Votos.TiempoVotacion = 300;
    box->Votos.Letra = 'L';
    box->bcb_colisiones->SetChecked(false);
    box->bcb_colisiones->Click();
    EXPECT_EQ(sesion.chat.back(), "cpu: " + Mensaje("m76"));
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"103"});
    EXPECT_EQ(box->Votos.Letra, ' ');
    EXPECT_EQ(box->Votos.TiempoVotacion, 11000);
}

TEST_F(OpcionesSesion, AClientVotesOncePerTenSecondsOnOneLetterAtATime) {
    entorno.red = true;
    entorno.servidor = false;
    entorno.votos = true;
    for (int i = 0; i < 4; ++i) Coche("Otro" + std::to_string(i));
    Coche("Bot", true, true);
    box->bcb_colisiones->SetChecked(true);
    box->bcb_colisiones->Click();
    EXPECT_TRUE(box->bcb_colisiones->Checked());  // the switch stays as the host has it
    ASSERT_EQ(sesion.chat.size(), 1u);
    EXPECT_EQ(sesion.chat[0], "YO: " + Mensaje("m89") + " (1/5)");
    EXPECT_EQ(entorno.subtramas, std::vector<std::string>{std::string({CodificarByte(13), CodificarByte(1), 'L'})});
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"lote"});
    // A second click within 10 s is no vote.
    box->AvanzarVotos(9999);
    box->bcb_colisiones->Click();
    EXPECT_EQ(sesion.chat.size(), 1u);
    // After 10 s the own vote may go again, but only on the running letter.
    box->Votos.TiempoVotacion = 5000;
    box->AvanzarVotos(1);
    box->bcb_gasolina->Click();
    EXPECT_EQ(sesion.chat.size(), 1u);
    box->bcb_colisiones->Click();
    ASSERT_EQ(sesion.chat.size(), 2u);
    EXPECT_EQ(sesion.chat[1], "YO: " + Mensaje("m89") + " (2/5)");
    // Once the vote is over a new letter starts from one.
    box->AvanzarVotos(10000);
    box->bcb_gasolina->Click();
    EXPECT_EQ(sesion.chat.back(), "YO: " + Mensaje("m211") + " (1/5)");
    EXPECT_EQ(box->Votos.Letra, 'A');
    // Outside a game by votes the line has no count.
    entorno.votos = false;
    box->AvanzarVotos(10000);
    box->AvanzarVotos(10000);
    box->bcb_repostar->Click();
    EXPECT_EQ(sesion.chat.back(), "YO: " + Mensaje("m328"));
}

TEST_F(OpcionesSesion, LockingSetUpsSavesFirstAndUnlockingReloadsLocalCars) {
    Coche("Remoto");
    box->bcb_setups_bloqueados->SetChecked(true);
    opciones.BloqueoABS = 30;
    box->bcb_setups_bloqueados->Click();  // now off
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"records YO"});
    EXPECT_EQ(opciones.BloqueoABS, 201);
    entorno.registro.clear();
    box->bcb_setups_bloqueados->Click();  // on
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"grabar YO"});
    EXPECT_EQ(sesion.chat.back(), "cpu: " + Mensaje("m135"));
}

// A client takes the host's settings: the switches show them without any
// click running (no chat line, nothing sent), the form's copy takes the
// switches and limits, and the panel shows what they allow.
TEST_F(OpcionesSesion, TheHostsSettingsShowOnTheSwitchesWithoutAClick) {
    entorno.red = true;
    entorno.servidor = false;
    box->bcb_setups_bloqueados->SetChecked(false);
    OpcionesCarrera recibidas;
    recibidas.Colisiones = false, recibidas.Estrategia = true, recibidas.Gasolina = true, recibidas.Ruedas = false;
    recibidas.Simulacion = true, recibidas.SetupsBloqueados = true, recibidas.Repostar = false;
    recibidas.BloqueoRelacion = 40, recibidas.BloqueoGasolina = 90;
    const struct {
        TBitCheckBox* TPaginaBox::*casilla;
        bool esperado;
    } casos[] = {{&TPaginaBox::bcb_colisiones, false}, {&TPaginaBox::bcb_estrategia, true},
                 {&TPaginaBox::bcb_gasolina, true},    {&TPaginaBox::bcb_ruedas, false},
                 {&TPaginaBox::bcb_simulacion, true},  {&TPaginaBox::bcb_nuevos_jugadores, false},
                 {&TPaginaBox::bcb_setups_bloqueados, true}, {&TPaginaBox::bcb_repostar, false}};
    for (const auto& k : casos) ((*box).*k.casilla)->SetChecked(!k.esperado);
    sesion.chat.clear();
    box->OpcionesRecibidas(recibidas, false);
    for (const auto& k : casos) EXPECT_EQ(((*box).*k.casilla)->Checked(), k.esperado) << ((*box).*k.casilla)->Name();
    EXPECT_TRUE(sesion.chat.empty());
    EXPECT_EQ(std::count(entorno.registro.begin(), entorno.registro.end(), "103"), 0);
    EXPECT_TRUE(entorno.subtramas.empty()) << "no vote cast";
    EXPECT_FALSE(opciones.Colisiones);
    EXPECT_TRUE(opciones.SetupsBloqueados);
    EXPECT_EQ(opciones.BloqueoRelacion, 40);
    // The panel: the imposed gear ratio fixed on its slider, no compound to choose without tyre wear.
    EXPECT_FALSE(box->tb_Relacion->Enabled());
    EXPECT_EQ(box->tb_Relacion->Position(), 40);
    EXPECT_FALSE(box->bcb_blandas->Enabled());
    EXPECT_TRUE(box->tb_Gasolina->Enabled());
}

}  // namespace

namespace {

// The race session's own vote state, shared with the page through the program.
class EntornoVotosSesion : public EntornoGrabado {
public:
    VotacionSesion sesion;
    int cambios = 0;
    void LeerVotos(VotacionSesion& v) override { v = sesion; }
    void GuardarVotos(const VotacionSesion& v) override { sesion = v; }
    void OpcionesCambiadas() override { ++cambios; }
};

class VotosCompartidos : public OpcionesSesion {
protected:
    void SetUp() override {
        OpcionesSesion::SetUp();
        propio = std::make_unique<TPaginaBox>(*forma, *forma, sesion, opciones, votos);
        propio->ColoresRank = &rampa;
    }
    void TearDown() override {
        propio.reset();
        OpcionesSesion::TearDown();
    }
    EntornoVotosSesion votos;
    std::unique_ptr<TPaginaBox> propio;
};

}  // namespace

TEST_F(OpcionesSesion, ADecidedVoteTurnsItsSwitchAsTheHostsClickWithItsRestriction) {
    entorno.red = true;
    sesion.TipoSesion = 4;
    sesion.InicioCarrera = 45000;  // the race has started
    box->bcb_colisiones->SetChecked(true);
    box->bcb_ruedas->SetChecked(true);
    EXPECT_TRUE(box->AplicarVotoDecidido('L'));
    EXPECT_FALSE(box->bcb_colisiones->Checked());
    EXPECT_FALSE(opciones.Colisiones);
    EXPECT_EQ(sesion.chat.back(), "cpu: " + Mensaje("m77"));
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"103"});
    // Tyre wear cannot change in a started race, by vote neither.
    EXPECT_TRUE(box->AplicarVotoDecidido('U'));
    EXPECT_TRUE(box->bcb_ruedas->Checked());
    EXPECT_EQ(sesion.chat.back(), "cpu: " + Mensaje("m215"));
    EXPECT_EQ(entorno.registro.size(), 1u);
    // Session letters are not the garage's.
    for (char letra : {'P', 'Q', 'R', 'C', 'x'}) EXPECT_FALSE(box->AplicarVotoDecidido(letra)) << letra;
}

TEST_F(VotosCompartidos, TheGaragesVotesAndTheSessionButtonsShareOneVote) {
    votos.red = true;
    votos.servidor = false;
    // A race vote of the session buttons runs: a switch's vote waits.
    votos.sesion.TiempoVotoPropio = 10000;
    votos.sesion.TiempoVotacion = 3000;
    votos.sesion.Letra = 'R';
    votos.sesion.VotosVotacion = 1;
    propio->bcb_colisiones->Click();
    EXPECT_EQ(votos.subtramas.size(), 0u);
    EXPECT_EQ(votos.sesion.Letra, 'R');
    // Once it is over the switch's vote starts and the session keeps it.
    votos.sesion.TiempoVotacion = 10000;
    propio->bcb_colisiones->Click();
    ASSERT_EQ(votos.subtramas.size(), 1u);
    EXPECT_EQ(votos.sesion.Letra, 'L');
    EXPECT_EQ(votos.sesion.VotosVotacion, 1);
    EXPECT_EQ(votos.sesion.TiempoVotoPropio, 0);
    EXPECT_EQ(votos.cambios, 0) << "a vote changes no option";
    // The host's change is handed to the session.
    votos.servidor = true;
    propio->bcb_colisiones->Click();
    EXPECT_EQ(votos.cambios, 1);
    EXPECT_EQ(votos.sesion.Letra, ' ') << "the settings sent end the vote";
}
