// The pit-strategy dialog: the fuel question, mirroring the garage, the
// keep-strategy rule through the dialog, the qualifying warning once.
#include "shell/f_estrategia.h"

#include <gtest/gtest.h>

#include "engine/comun/codigo_numeros.h"
#include "lang/textos_idioma.h"
#include "menus/estrategia.h"
#include "tests/menus/box_fixture.h"

namespace {

using namespace plat;

// The question needs a race (type 4), no refuelling, fuel being counted, a known consumption and
// too little fuel. At 3 L a lap, 15 laps take 45 L: 40 L raises it, while exactly 45 L is enough.
TEST(Estrategia, TheFuelQuestionOnlyWhenTheLoadCannotFinishTheRace) {
    struct Caso {
        const char* que;
        int tipo;
        bool repostar, gasolina;
        double consumo;
        int litros, restantes;
        bool pregunta;
    } casos[] = {
        {"40 L at 3 L/lap for 15 laps", 4, false, true, 3, 40, 15, true},
        {"refuelling allowed", 4, true, true, 3, 40, 15, false},
        {"unknown consumption", 4, false, true, 0, 40, 15, false},
        {"fuel not counted", 4, false, false, 3, 40, 15, false},
        {"qualifying", 3, false, true, 3, 40, 15, false},
        {"enough: 45 L", 4, false, true, 3, 45, 15, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(PreguntarGasolina(c.tipo, c.repostar, c.gasolina, c.consumo, c.litros, c.restantes), c.pregunta) << c.que;
}

class EstrategiaForm : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        d = new TF_Estrategia(nullptr);
        // The dialog borrows the garage form, which the fixture keeps owning.
        d->Box = box.get();
        // Three colours are spread over 256 entries. The fixture keeps its own copy so the strip's
        // pixels can be compared with the same table the dialog draws from.
        CrearDegradado({0x00FFFF, 0xC0C0C0, 0x800000}, meteo);
        for (int i = 0; i < 256; ++i) d->ColoresMeteo[i] = meteo[i];
        lider = Coche("Lider");
        yo = Coche("Yo", true);
        sesion.CocheJugador = yo;
        sesion.VueltasCarrera = 20;
        // Gives the race a leader on 6 of 20 laps, from which 15 remaining laps are expected, that
        // is 20 - 6 + 1.
        lider->Vueltas = 6;
        box->bcb_gasolina->SetChecked(true);
        box->bcb_ruedas->SetChecked(true);
    }
    void TearDown() override {
        // The dialog goes first because it still points at the garage form, which belongs to the
        // base fixture.
        delete d;
        BoxTest::TearDown();
    }
    TF_Estrategia* d = nullptr;
    std::array<int32_t, 256> meteo{};
    TCoche *lider = nullptr, *yo = nullptr;
};

TEST_F(EstrategiaForm, AcceptingAsksWhenTheFuelCannotFinishAndStaysOpenOnNo) {
    EXPECT_EQ(VueltasRestantes(20, sesion.ListaCoches), 15);
    sesion.TipoSesion = 4;
    yo->SetUpConsumo = 3;
    yo->SetUpGasolinaR = 40;
    // The garage has to load the car's set-up before FormShow, since the dialog takes its values
    // from the garage.
    box->MostrarSetUp();
    d->FormShow();
    // Answer 3 declines and must leave the dialog open; answer 1, set below, accepts the risk and
    // closes it with mrOk. The load is short here: 15 laps at 3 L need 45 L, against 40.
    entorno.respuesta = 3;
    d->sb_aceptarClick();
    EXPECT_EQ(entorno.mensajes, std::vector<std::string>{Mensaje("m336")});
    EXPECT_EQ(d->ModalResult(), mrNone);
    entorno.respuesta = 1;
    d->sb_aceptarClick();
    EXPECT_EQ(d->ModalResult(), mrOk);
    box->bcb_repostar->SetChecked(true);
    entorno.mensajes.clear();
    // Clears the mrOk left by the previous acceptance, which would otherwise satisfy the last
    // check by itself.
    d->SetModalResult(mrNone);
    d->sb_aceptarClick();
    EXPECT_TRUE(entorno.mensajes.empty());
    EXPECT_EQ(d->ModalResult(), mrOk);
}

TEST_F(EstrategiaForm, TheDialogMirrorsTheGarageAndHandsChangesToIt) {
    // 50 L at 5 L a lap gives the 10 laps on the label; moving the slider to 30 later gives 6.
    yo->SetUpGasolinaQ = 50;
    yo->SetUpConsumo = 5;
    yo->DesgasteVuelta = {3, 3, 3, 3};
    // Minutes 0 to 60, all with value 2 except minute 10, which gets 120. That puts one low bar
    // and one high bar in known columns.
    sesion.PrevisionMeteo = std::string(61, CodificarByte(2));
    sesion.PrevisionMeteo[10] = CodificarByte(120);
    sesion.MinutoSesion = 3;
    box->MostrarSetUp();
    d->FormShow();
    EXPECT_EQ(d->Etiqueta("l_Gasolina")->Caption(), "50 Ltrs (10 Laps)");
    EXPECT_EQ(d->tb_Gasolina->Position(), 50);
    EXPECT_EQ(d->Etiqueta("l_DI")->Caption(), "85/85");
    EXPECT_EQ(d->Etiqueta("l_NombrePiloto")->Caption(), " YO");
    EXPECT_EQ(d->Etiqueta("l_PosicionPiloto")->Caption(), "2");
    // The strip: a value below 5 is drawn as 5; the current minute white.
    EXPECT_EQ(d->i_meteo->Picture().Pixel(40 + 4 * 3, 91), clWhite);
    // Each minute starts 4 pixels after the last, from x = 40, with the base at y = 91. Value 2 is
    // raised to 5, so its bar fills y = 87 to 91 and y = 86 is black. The colour index is twice
    // the drawn value: 5 takes entry 10, and 120 at x = 80 takes entry 240.
    EXPECT_EQ(d->i_meteo->Picture().Pixel(40, 91 - 4), static_cast<TColor>(meteo[10]));
    EXPECT_EQ(d->i_meteo->Picture().Pixel(40, 91 - 5), clBlack);
    EXPECT_EQ(d->i_meteo->Picture().Pixel(40 + 40, 91 - 85), static_cast<TColor>(meteo[240]));
    // A change in the dialog is the garage's.
    d->tb_Gasolina->SetPosition(30);
    // The slider move reaches the car through the garage, and the dialog's own label follows.
    EXPECT_EQ(yo->SetUpGasolinaQ, 30);
    EXPECT_EQ(d->Etiqueta("l_Gasolina")->Caption(), "30 Ltrs (6 Laps)");
    d->bcb_duras->Click();
    // 1 stands for hard tyres and 0 for softs; the two boxes exclude each other.
    EXPECT_EQ(yo->SetUpRuedas, 1);
    EXPECT_TRUE(d->bcb_duras->Checked());
    EXPECT_FALSE(d->bcb_blandas->Checked());
    Capturar(*d, "dialogo_estrategia");
}

TEST_F(EstrategiaForm, HardTyresAreRefusedInTheRaceOnSoftsUnderTheStrategyRule) {
    // Sets the whole situation for a refusal: rule on, race session, strategy saved and softs
    // fitted. The same click is accepted in the test above, which sets none of this up.
    box->bcb_estrategia->SetChecked(true);
    sesion.TipoSesion = 4;
    yo->EstrategiaGuardada = true;
    yo->SetUpRuedas = 0;
    box->MostrarSetUp();
    d->FormShow();
    d->bcb_duras->Click();
    EXPECT_EQ(yo->SetUpRuedas, 0);
    EXPECT_EQ(entorno.mensajes, std::vector<std::string>{Mensaje("m335")});
    // The click must be undone on screen too, so that the boxes still agree with the tyres on the
    // car.
    EXPECT_FALSE(d->bcb_duras->Checked());
    EXPECT_TRUE(d->bcb_blandas->Checked());
}

TEST_F(EstrategiaForm, TheQualifyingWarningComesOncePerShowing) {
    sesion.TipoSesion = 3;
    d->FormShow();
    d->Show();
    d->AvisarClasificacion();
    d->AvisarClasificacion();
    EXPECT_EQ(entorno.mensajes, std::vector<std::string>{Mensaje("m334")});
    // FormShow re-arms the warning. The two calls before it gave one message between them, and the
    // call after it brings the total to 2.
    d->FormShow();
    d->AvisarClasificacion();
    EXPECT_EQ(entorno.mensajes.size(), 2u);
}

}  // namespace
