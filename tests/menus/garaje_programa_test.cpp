// The garage and options pages in the program: made on the main form's
// page control when first needed, and reached through its seams.
#include "menus/garaje_programa.h"

#include <gtest/gtest.h>

#include "menus/pagina_box.h"
#include "menus/pagina_opciones.h"
#include "race/sesion/sesion_principal.h"
#include "web/sub_menu_piloto.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

class GarajePrograma : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        dir.write("Brakkon.ini", "[Version]\r\nVersion=1.12\r\n");
        f = new TF_Principal(nullptr);
        f->AvisosConfiguracion = &avisos;
        f->AbrirConfiguracion();
        f->CargarOpciones();
        f->Sesion = std::make_unique<SesionCarrera>();
        EnlazarGaraje(*f);
    }
    void TearDown() override {
        delete f;
        DialogosMenusTest::TearDown();
    }
    TF_Principal* f = nullptr;
    AvisosGuion avisos;
};

TEST_F(GarajePrograma, TheSeamsReachTheOptionsAndGaragePagesAndBack) {
    ASSERT_TRUE(f->Acciones.MostrarOpciones);
    f->Acciones.MostrarOpciones();
    EXPECT_EQ(f->PaginaActiva(), "ts_Opciones");
    TPaginaBox* box = MostrarGaraje(*f);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(f->PaginaActiva(), "ts_Box");
    // The page's switches are the main form's own.
    EXPECT_EQ(box->bcb_gasolina, f->bcb_gasolina);
    EXPECT_EQ(box->tb_Relacion, f->tb_Relacion);
    // Options opened from the garage go back to it on saving.
    TPaginaOpciones* o = MostrarPaginaOpciones(*f);
    EXPECT_EQ(o->OrigenPagina, 4);
    o->sb_GrabarOpcionesClick();
    EXPECT_EQ(f->PaginaActiva(), "ts_Box");
}

// The weekend's network game as the garage's hooks reach it: what goes out
// at once, what goes into the batch, the removals and the web list.
struct RedGrabada : TransporteCoche {
    bool Activo() const override { return true; }
    bool EsServidor() const override { return true; }
    void AcumularSubTrama(bool, const std::string& t, bool) override { lote.push_back(t); }
    void Enviar(int, const std::string& t, bool) override { inmediato.push_back(t); }
    std::vector<std::string> lote, inmediato;
};
struct SesionGrabada : SesionPrincipal {
    using SesionPrincipal::SesionPrincipal;
    void QuitarJugador(int id, char motivo) override {
        quitados.push_back(std::to_string(id) + motivo);
        std::erase_if(ListaCoches, [id](const TCoche* c) { return c->IDCoche == id; });
    }
    void PublicarPartida(bool nueva) override { publicadas.push_back(nueva); }
    std::vector<std::string> quitados;
    std::vector<bool> publicadas;
};

TEST_F(GarajePrograma, TheGridSwapTheExpelAndTheClearingReachTheWeekendsGame) {
    TCircuito circuito;
    auto juego = std::make_shared<SesionGrabada>(circuito);
    RedGrabada red;
    juego->Red = &red;
    juego->TipoSesion = 4;
    juego->InicioCarrera = 0;
    SpriteEngine motor;
    EntornoCoche entorno;
    std::vector<std::unique_ptr<TCoche>> coches;
    for (int id : {1, 2, 3}) {
        coches.push_back(std::make_unique<TCoche>(motor, entorno, static_cast<int16_t>(id), 0,
                                                  "piloto" + std::to_string(id), "", "", id == 1, false, 0, 0));
        coches.back()->NumeroParrilla = static_cast<int16_t>(id);
        coches.back()->EstadoRedCoche = RedConduciendo;
        juego->ListaCoches.push_back(coches.back().get());
    }
    f->SesionJuego = juego;
    f->SesionEnJuego = juego.get();
    TPaginaBox* box = MostrarGaraje(*f);
    ASSERT_NE(box, nullptr);
    ASSERT_EQ(&box->Sesion, juego.get());

    // The host swaps two grid places before the start: every car's place goes into the batch.
    box->EndDrag(box->C<TImage>("i_Parrilla1"), box->C<TImage>("i_Parrilla3"));
    EXPECT_EQ(coches[0]->NumeroParrilla, 3);
    EXPECT_EQ(coches[2]->NumeroParrilla, 1);
    ASSERT_EQ(red.lote.size(), 3u);
    for (const std::string& t : red.lote) EXPECT_EQ(t[0], CodificarByte(11));
    EXPECT_TRUE(red.inmediato.empty());

    // The driver's menu expels through the garage: the leave sub-frame at
    // once, the car removed by the game, the web list told.
    ASSERT_TRUE(AccionesSubMenu().ExpulsarPiloto);
    Application->SetModalResponder([](TForm& form) -> TModalResult {
        if (auto* m = dynamic_cast<TF_Mensaje*>(&form)) m->Boton(1)->Click();
        return mrNone;
    });
    AccionesSubMenu().ExpulsarPiloto(*coches[1]);
    const std::string salida{CodificarByte(14), CodificarByte(2), '4'};
    EXPECT_EQ(red.inmediato, std::vector<std::string>{salida});
    EXPECT_EQ(juego->quitados, std::vector<std::string>{"24"});
    EXPECT_EQ(juego->publicadas, std::vector<bool>{false});

    // Clearing the grid removes the rest through the game, reason "1".
    box->EliminarJugadores();
    EXPECT_EQ(juego->quitados, (std::vector<std::string>{"24", "31", "11"}));
    EXPECT_TRUE(juego->ListaCoches.empty());
}

// The transport's roles as the grid's icons: the host's, the master's and
// the backup host's teams, each marked on its drivers; bots and local
// drivers keep their own icons, and nothing is marked outside a game.
struct RedRoles : TransporteCoche {
    bool Activo() const override { return activo; }
    bool EsServidor() const override { return true; }
    int32_t IdServidor() const override { return 1; }
    int32_t IdMaster() const override { return 2; }
    int32_t IdReserva() const override { return 3; }
    bool activo = true;
};

TEST_F(GarajePrograma, TheTransportsRolesMarkTheirTeamsDrivers) {
    TCircuito circuito;
    auto juego = std::make_shared<SesionGrabada>(circuito);
    RedRoles red;
    juego->Red = &red;
    SpriteEngine motor;
    EntornoCoche entorno;
    struct Fila {
        int16_t equipo;
        bool local, bot;
    };
    // Rows 1..6: the host's driver, the master's, the backup host's, a
    // remote driver of no role, a bot of the host's team, a local driver.
    const Fila filas[] = {{1, false, false}, {2, false, false}, {3, false, false},
                          {4, false, false}, {1, false, true},  {9, true, false}};
    std::vector<std::unique_ptr<TCoche>> coches;
    for (const Fila& fila : filas) {
        const auto n = static_cast<int16_t>(coches.size() + 1);
        coches.push_back(std::make_unique<TCoche>(motor, entorno, n, fila.equipo, "piloto" + std::to_string(n), "", "",
                                                  fila.local, fila.bot, 0, 0));
        coches.back()->NumeroParrilla = n;
        juego->ListaCoches.push_back(coches.back().get());
    }
    f->SesionJuego = juego;
    f->SesionEnJuego = juego.get();
    const std::vector<std::string> enJuego = {"SERVER",        "MASTER", "RESERVE SERVER",
                                              "REMOTE PLAYER", "BOT",    "LOCAL PLAYER"};
    const std::vector<std::string> fuera = {"REMOTE PLAYER", "REMOTE PLAYER", "REMOTE PLAYER",
                                            "REMOTE PLAYER", "BOT",           "LOCAL PLAYER"};
    for (bool activo : {true, false}) {
        red.activo = activo;
        TPaginaBox* box = MostrarGaraje(*f);
        ASSERT_NE(box, nullptr);
        box->MostrarParrilla();
        std::vector<std::string> pistas;
        for (size_t i = 1; i <= coches.size(); ++i) pistas.push_back(box->C<TImage>("i_Tipo" + std::to_string(i))->Hint());
        EXPECT_EQ(pistas, activo ? enJuego : fuera) << activo;
    }
}

}  // namespace
