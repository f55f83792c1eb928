// The garage's buttons that open other windows: the web chat needs a team
// name, the results report comes after the wait box, and both parts of the
// forecast open the forecast dialog.
#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "tests/menus/box_fixture.h"

namespace {

using namespace plat;

// All window requests go into the inherited registro, so the order between different kinds of
// request can be compared as well as their number.
class EntornoVentanas : public EntornoGrabado {
public:
    std::string equipo;
    std::string NombreEquipoPropio() const override { return equipo; }
    void MostrarChatWeb() override { registro.push_back("chat"); }
    void EnfocarEquipo() override { registro.push_back("foco equipo"); }
    void MostrarEspera(const std::string& t) override { registro.push_back("espera " + t); }
    void GenerarInformeResultados() override { registro.push_back("informe"); }
    void MostrarPrevision() override { registro.push_back("prevision"); }
};

class BotonesBox : public BoxTest {
protected:
    void SetUp() override {
        BoxTest::SetUp();
        // This second page shares the form, session and options with the one BoxTest made, but
        // reports to ventanas; clicks made through propio are therefore looked up there and not in
        // entorno.
        propio = std::make_unique<TPaginaBox>(*forma, *forma, sesion, opciones, ventanas);
    }
    void TearDown() override {
        // The page was built on the form that BoxTest::TearDown deletes, so it has to go first.
        propio.reset();
        BoxTest::TearDown();
    }
    EntornoVentanas ventanas;
    std::unique_ptr<TPaginaBox> propio;
};

TEST_F(BotonesBox, TheWebChatOpensOnlyUnderATeamName) {
    struct Caso {
        const char* equipo;
        std::vector<std::string> registro;
        bool aviso;
    } casos[] = {
        {"escuderia", {"chat"}, false},
        {"", {"foco equipo"}, true},
    };
    for (const Caso& c : casos) {
        // The records are emptied for each row; otherwise the "chat" of the first row would still
        // be there when the second expects only "foco equipo".
        ventanas.registro.clear();
        ventanas.mensajes.clear();
        ventanas.equipo = c.equipo;
        auto* boton = propio->C<TSpeedButton>("sb_chat2");
        ASSERT_NE(boton, nullptr);
        boton->Click();
        EXPECT_EQ(ventanas.registro, c.registro) << c.equipo;
        // With an empty team name exactly one message, m46, is expected; with a name there must be
        // none.
        EXPECT_EQ(ventanas.mensajes, c.aviso ? std::vector<std::string>{Mensaje("m46")} : std::vector<std::string>{})
            << c.equipo;
    }
}

TEST_F(BotonesBox, TheResultsReportComesAfterTheWaitBox) {
    propio->C<TSpeedButton>("sb_res_carrera")->Click();
    EXPECT_EQ(ventanas.registro, (std::vector<std::string>{"espera " + Mensaje("m67"), "informe"}));
}

TEST_F(BotonesBox, ThePictureAndTheFrameOfTheForecastOpenIt) {
    propio->C<TImage>("i_meteo_box")->Click();
    auto* marco = propio->C<TShape>("s_meteo0");
    // The frame is driven through its mouse handler, so the test first makes sure that the page
    // has set one.
    ASSERT_TRUE(marco->OnMouseDown);
    marco->OnMouseDown(marco, mbLeft, {}, 3, 3);
    // One entry comes from the picture and one from the frame; a click that opened the forecast
    // twice would fail here too.
    EXPECT_EQ(ventanas.registro, (std::vector<std::string>{"prevision", "prevision"}));
}

}  // namespace
