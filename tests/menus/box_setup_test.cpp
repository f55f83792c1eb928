// The garage's set-up panel: sliders against stored values, wheels and
// fuel texts, session limits, compounds under the keep-strategy rule.
#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "tests/menus/box_fixture.h"

namespace {

using namespace plat;

// Gives each test a local car that is also the player's car, with fuel and tyre wear switched on.
// Tests change the car through c, then call MostrarSetUp to bring the panel up to date.
class SetUpPanel : public BoxTest {
protected:
    void SetUp() override {
        // The base set-up runs first, because the lines after it use the session and the box.
        BoxTest::SetUp();
        c = Coche("Ana", true);
        sesion.CocheJugador = c;
        box->bcb_gasolina->SetChecked(true);
        box->bcb_ruedas->SetChecked(true);
    }
    TCoche* c = nullptr;
};

TEST_F(SetUpPanel, SlidersShowTheStoredValuesTheWayRound) {
    const struct {
        int16_t guardado;
        int deslizador;
        const char* texto;
    } casos[] = {{1, 64, "100 %"}, {64, 1, "00 %"}, {33, 32, "49 %"}};
    for (const auto& k : casos) {
        c->SetUpTraccion = c->SetUpDireccion = c->SetUpABS = k.guardado;
        box->MostrarSetUp();
        EXPECT_EQ(box->tb_Traccion->Position(), k.deslizador) << k.guardado;
        EXPECT_EQ(L("l_Traccion")->Caption(), k.texto) << k.guardado;
        EXPECT_EQ(L("l_direccion")->Caption(), k.texto) << k.guardado;
        EXPECT_EQ(L("l_ABS")->Caption(), k.texto) << k.guardado;
    }
    // Moving a slider stores 65 - its value.
    box->tb_Traccion->SetPosition(64);
    EXPECT_EQ(c->SetUpTraccion, 1);
    EXPECT_TRUE(c->TraccionMaxima);
}

TEST_F(SetUpPanel, WheelAndFuelTexts) {
    const double w = 4;
    // The wheels stand in the order DI, DD, TI, TD. A tyre is worn out at 255, and the text is
    // laps left over laps in a new tyre. The second wheel's wear is chosen to last 120 laps, too
    // many for two digits, and the third has no wear to divide by.
    c->DesgasteVuelta = {w, 255.0 / 120, 0, w};
    c->DesgasteRuedas = {255 - 3 * w, 0, 10, -40};
    c->SetUpGasolinaQ = 50;
    c->SetUpConsumo = 4.3;
    box->MostrarSetUp();
    // At wear 243 there are 12 units left, which at 4 a lap is 3 laps; a new tyre lasts 255 / 4 =
    // 63.75, cut to 63.
    EXPECT_EQ(L("l_DI")->Caption(), "03/63");
    EXPECT_EQ(L("l_DD")->Caption(), "**/**");
    EXPECT_EQ(L("l_TI")->Caption(), "--/--");
    // A wear below zero is held to the ramp's first colour.
    EXPECT_EQ(box->C<TShape>("s_TD")->Brush().Color, rampa[0]);
    // A wear within the range is itself the index into the ramp: 255 - 12 = 243.
    EXPECT_EQ(box->C<TShape>("s_DI")->Brush().Color, rampa[243]);
    // 50 / 4.3 is 11.6, cut down to 11 because a part of a lap cannot be finished. With a
    // consumption of 0 there is nothing to divide by, and a question mark takes the place of the
    // number.
    EXPECT_EQ(L("l_Gasolina")->Caption(), "50 Ltrs (11 Laps)");
    c->SetUpConsumo = 0;
    box->MostrarSetUp();
    EXPECT_EQ(L("l_Gasolina")->Caption(), "50 Ltrs (? Laps)");
    // In the race the race load is shown.
    sesion.TipoSesion = 4;
    // The race load is a separate field from the 50 litres in SetUpGasolinaQ, and the session type
    // decides which one the slider shows.
    c->SetUpGasolinaR = 120;
    box->MostrarSetUp();
    EXPECT_EQ(box->tb_Gasolina->Position(), 120);
    // Tyre wear off: grey wheels and no counts.
    box->bcb_ruedas->SetChecked(false);
    box->MostrarSetUp();
    EXPECT_EQ(L("l_DI")->Caption(), "--/--");
    EXPECT_EQ(box->C<TShape>("s_DI")->Brush().Color, clGray);
}

TEST_F(SetUpPanel, AFuelCapLowersTheSliderAndShowsItsMarker) {
    // A skin ruler 200 pixels wide.
    TPicture regla, pulgar;
    regla.SetSize(200, 10);
    pulgar.SetSize(14, 20);
    box->tb_Gasolina->SetPictures(regla, pulgar, regla, pulgar);
    // Placed above the coming cap of 60, so that loading the limits has something to lower.
    box->tb_Gasolina->SetPosition(80);
    opciones.BloqueoGasolina = 60;
    box->CargarSetUpCircuito(true);
    EXPECT_EQ(box->tb_Gasolina->Position(), 60);
    EXPECT_EQ(box->UltimaGasolina, 60);
    EXPECT_TRUE(L("l_maxgasolina")->Visible());
    // The divisor is written as 180.0 to keep the fraction. With a width of 200, 192 / 180 x 60
    // gives 64, whereas integer division would first turn 192 / 180 into 1 and give 60.
    const int esperado = static_cast<int>(rtl::Round((box->tb_Gasolina->Width() - 8) / 180.0 * 60)) +
                         box->tb_Gasolina->Left() + 1;
    EXPECT_EQ(L("l_maxgasolina")->Left(), esperado);
    // The ruler is grey past the cap: from 192 / 180 x 60 + 6 = 70.
    EXPECT_EQ(box->tb_Gasolina->RulerGreyFrom(), 70);
    // The slider never goes past the cap.
    box->tb_Gasolina->SetPosition(100);
    EXPECT_EQ(box->tb_Gasolina->Position(), 60);
    // The car receives the capped value, not the 100 that was asked for, so slider and stored load
    // stay equal.
    EXPECT_EQ(c->SetUpGasolinaQ, 60);
    // Freeing every item clears the limits.
    box->CargarSetUpCircuito(false);
    // In this panel 201 means that an item is free; the padlock tests below expect the same value.
    EXPECT_EQ(opciones.BloqueoGasolina, 201);
    EXPECT_FALSE(L("l_maxgasolina")->Visible());
    EXPECT_EQ(box->tb_Gasolina->RulerGreyFrom(), -1);
}

TEST_F(SetUpPanel, PadlocksFixAndFreeOnlyForTheHostOrMaster) {
    box->bcb_setups_bloqueados->SetChecked(true);
    box->tb_Relacion->SetPosition(70);
    entorno.servidor = false;
    // Neither host nor master: the click must leave the limit free and record nothing.
    box->ClickCandado("i_Relacion");
    EXPECT_EQ(opciones.BloqueoRelacion, 201);
    EXPECT_TRUE(entorno.registro.empty());
    // The role of master is enough on its own, as servidor stays false for the rest of the test.
    entorno.master = true;
    entorno.red = true;
    box->ClickCandado("i_Relacion");
    // The limit takes the slider's position at the moment of the click, 70, and the slider is then
    // disabled so that it cannot drift from the limit.
    EXPECT_EQ(opciones.BloqueoRelacion, 70);
    EXPECT_FALSE(box->tb_Relacion->Enabled());
    EXPECT_EQ(box->C<TImage>("i_Relacion")->Hint(), "fijo");
    // The player's car is saved first, and the "103" entry follows.
    EXPECT_EQ(entorno.registro, (std::vector<std::string>{"grabar ANA", "103"}));
    // The same click frees an item that is already fixed.
    box->ClickCandado("i_Relacion");
    EXPECT_EQ(opciones.BloqueoRelacion, 201);
    EXPECT_TRUE(box->tb_Relacion->Enabled());
    // The tyres with no compound chosen stay free; KERS takes the box.
    for (TBitCheckBox* b : {box->bcb_blandas, box->bcb_duras, box->bcb_agua}) b->SetChecked(false);
    box->ClickCandado("i_Ruedas");
    EXPECT_EQ(opciones.BloqueoRuedas, 201);
    box->bcb_kers->SetChecked(true);
    box->ClickCandado("i_Kers");
    // A check box has no position, so a ticked box is stored as 1.
    EXPECT_EQ(opciones.BloqueoKers, 1);
    EXPECT_FALSE(box->bcb_kers->Enabled());
}

TEST_F(SetUpPanel, TheKeepStrategyRuleLimitsCompoundsInTheRace) {
    // Soft 0, hard 1, wet 2; the car's compound and its qualifying compound.
    const struct {
        int actual, estrategia, pedido;
        bool cambia;
    } casos[] = {{0, 0, 1, false}, {0, 0, 2, true}, {2, 0, 1, false}, {2, 0, 0, true},
                 {2, 1, 0, false}, {2, 1, 1, true}, {1, 1, 2, true}};
    box->bcb_estrategia->SetChecked(true);
    sesion.TipoSesion = 4;
    TBitCheckBox* casillas[3] = {box->bcb_blandas, box->bcb_duras, box->bcb_agua};
    for (const auto& k : casos) {
        c->SetUpRuedas = static_cast<int16_t>(k.actual);
        c->RuedasEstrategia = static_cast<int16_t>(k.estrategia);
        c->EstrategiaGuardada = true;
        // Saved wear of 50 and current wear of 7 differ, so the check after the click can tell
        // restored tyres from untouched ones.
        c->DesgasteGuardado = {50, 50, 50, 50};
        c->DesgasteRuedas = {7, 7, 7, 7};
        // Ticks the box of the current compound before the click; otherwise the boxes would still
        // show the previous case.
        box->MostrarSetUp();
        entorno.mensajes.clear();
        casillas[k.pedido]->Click();
        EXPECT_EQ(c->SetUpRuedas, k.cambia ? k.pedido : k.actual) << k.actual << k.estrategia << k.pedido;
        EXPECT_EQ(entorno.mensajes.size(), k.cambia ? 0u : 1u);
        // After a refusal the clicked box must be unticked again, or it would disagree with the
        // compound the car really has.
        EXPECT_EQ(casillas[k.pedido]->Checked(), k.cambia);
        if (k.cambia && k.pedido != 2) {
            EXPECT_EQ(c->DesgasteRuedas[0], 50);  // the tyres of the best qualifying lap
        } else if (k.cambia) {
            // Wet tyres start new and do not take the saved wear, which belongs to the qualifying
            // compound.
            EXPECT_EQ(c->DesgasteRuedas[0], 0);
            EXPECT_EQ(c->DesgasteVuelta[0], 3);  // the wet compound's wear from the profile
        }
    }
    // Outside the race any compound goes, with new tyres.
    sesion.TipoSesion = 3;
    c->SetUpRuedas = 0;
    box->MostrarSetUp();
    box->bcb_duras->Click();
    EXPECT_EQ(c->SetUpRuedas, 1);
    EXPECT_EQ(c->DesgasteRuedas[3], 0);
    EXPECT_EQ(L("l_DI")->Caption(), "**/**");
}

TEST_F(SetUpPanel, NewTyresAreRefusedInTheRaceUnderTheStrategyRule) {
    c->DesgasteRuedas = {80, 80, 80, 80};
    // With the rule off the change is made and no message appears, as the single message checked
    // at the end confirms.
    box->AplicarCambioRuedas();
    EXPECT_EQ(c->DesgasteRuedas[0], 0);
    // The wear is put back to 80, because after the first change a refusal could not be told from
    // new tyres.
    c->DesgasteRuedas = {80, 80, 80, 80};
    box->bcb_estrategia->SetChecked(true);
    c->EstrategiaGuardada = true;
    sesion.TipoSesion = 4;
    box->AplicarCambioRuedas();
    EXPECT_EQ(c->DesgasteRuedas[0], 80);
    EXPECT_EQ(entorno.mensajes, std::vector<std::string>{Mensaje("m335")});
}

}  // namespace

namespace {

// A circuit that can be absent: the pointer starts null and the test owns what it later points to.
// GuardarTrazada notes the value of VerTrazada at the time of the call, so the record reveals
// whether the flag was changed before the save.
class EntornoCircuito : public EntornoGrabado {
public:
    TCircuito* Circuito() override { return circuito; }
    std::vector<std::string> ListaFantasmas() const override { return {"ana.zip", "luis.zip"}; }
    void GuardarTrazada(const TCoche& c) override { registro.push_back(std::string("trazada ") + (c.VerTrazada ? "1" : "0")); }
    std::array<int, 3> VueltasSesiones() const override { return {250, 2, 5}; }
    TCircuito* circuito = nullptr;
};

TEST(RecordCircuito, TheRecordBlockShowsTheCircuitOrItsAbsence) {
    MundoMenus m;
    TForm forma(nullptr);
    SesionBoxPrueba sesion;
    OpcionesCarrera opciones;
    EntornoCircuito entorno;
    TPaginaBox box(forma, forma, sesion, opciones, entorno);
    box.MostrarRecordCircuito();
    EXPECT_EQ(box.L("l_Nombre")->Caption(), Mensaje("m71"));
    // The session laps come from the environment and not from the circuit, so they are shown even
    // without one.
    EXPECT_EQ(box.L("l_NumVueltasClasi")->Caption(), "2");
    TCircuito c;
    c.Nombre = "Monza";
    c.TiempoVueltaRapida = 0.0012;
    c.AutorVueltaRapida = "PEPE";
    c.DatosFantasma.Tiempo = 0.00125;
    c.DatosFantasma.Piloto = "ANA";
    entorno.circuito = &c;
    // An index from 0 into the list of ghost files; entry 0 is "ana.zip", shown without its
    // extension.
    box.FantasmaElegido = 0;
    box.MostrarRecordCircuito();
    EXPECT_EQ(box.L("l_Nombre")->Caption(), "monza");
    EXPECT_EQ(box.L("l_AutorRecord")->Caption(), "pepe");
    EXPECT_EQ(box.L("l_AutorFantasma")->Caption(), "ana");
    EXPECT_EQ(box.L("l_NombreFantasma")->Caption(), "ana");
    // At the first ghost the step to the left stays at 0 instead of going negative.
    box.ib_FantasmaIzqClick();  // already the first
    EXPECT_EQ(box.FantasmaElegido, 0);
    // A ghost without a valid time empties the block.
    c.DatosFantasma.Tiempo = 0;
    box.MostrarRecordCircuito();
    EXPECT_EQ(box.L("l_Fantasma")->Caption(), "");
    EXPECT_FALSE(box.C<TImage>("i_fantasma")->Visible());
    // The racing-line switch goes to the profile at once.
    std::unique_ptr<TCoche> coche(m.Coche("Ana"));
    sesion.CocheJugador = coche.get();
    box.C<TBitCheckBox>("bcb_Trazada")->Click();
    EXPECT_TRUE(coche->VerTrazada);
    EXPECT_EQ(entorno.registro, std::vector<std::string>{"trazada 1"});
}

}  // namespace

namespace {

// The car's picture: a 4 x 4 of one colour.
class EntornoImagen : public EntornoGrabado {
public:
    void PonerImagenCoche(plat::TImage& i, const TCoche&) override {
        i.Picture().SetSize(4, 4);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) i.Picture().SetPixel(x, y, plat::MakeColor(30, 60, 210));
    }
};

// Two pictures of the same car are compared: the one under the wheels loses its colour when tyre
// wear is off, and the main one keeps it. The grey is the plain mean of the channels, (30 + 60 +
// 210) / 3 = 100.
TEST_F(SetUpPanel, WithoutTyreWearTheCarUnderTheWheelsIsGrey) {
    EntornoImagen imagen;
    TPaginaBox propio(*forma, *forma, sesion, opciones, imagen);
    // This box is made by the test, so it has to be given the colour ramp before it draws the
    // wheels.
    propio.ColoresRank = &rampa;
    const struct {
        bool ruedas;
        plat::TColor debajo;
    } casos[] = {{true, plat::MakeColor(30, 60, 210)}, {false, plat::MakeColor(100, 100, 100)}};
    for (const auto& k : casos) {
        // Sets the switch on this box, not on the fixture's own, which SetUp already ticked.
        propio.bcb_ruedas->SetChecked(k.ruedas);
        propio.MostrarSetUp();
        EXPECT_EQ(propio.C<TImage>("i_coche_ruedas")->Picture().Pixel(1, 1), k.debajo) << k.ruedas;
        EXPECT_EQ(propio.C<TImage>("i_coche")->Picture().Pixel(1, 1), plat::MakeColor(30, 60, 210)) << k.ruedas;
    }
}

}  // namespace
