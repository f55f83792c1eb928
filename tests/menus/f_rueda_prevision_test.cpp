// The press conference and the forecast dialogs as they show.
#include "engine/comun/codigo_numeros.h"
#include "shell/f_prevision.h"
#include "shell/f_rueda_prensa.h"

#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

using Rueda = DialogosMenusTest;

// Each pass shows the same form with another country and checks it from inside the responder,
// while ShowModal is running. Only "es" gets a flag of its own; an unknown code, a path and an
// empty code all show xx.gif.
TEST_F(Rueda, PressConferenceCutsNamesAndFallsBackToTheDefaultFlag) {
    dir.write("Paises/es.gif", "x");
    dir.write("Paises/xx.gif", "x");
    auto* f = new TF_RuedaPrensa(nullptr);
    const std::pair<const char*, const char*> paises[] = {
        {"es", "Paises/es.gif"}, {"zz", "Paises/xx.gif"}, {"../es", "Paises/xx.gif"}, {"", "Paises/xx.gif"}};
    for (const auto& [pais, bandera] : paises) {
        // Both texts are cut to ten characters after a leading blank: "Renault F1 Team" shows as "
        // Renault F1".
        f->Piloto = {1, "7", "FERNANDOALONSO", "Renault F1 Team", pais, nullptr};
        Application->SetModalResponder([&](TForm&) -> TModalResult {
            EXPECT_EQ(f->BanderaMostrada, bandera) << pais;
            EXPECT_EQ(f->l_NombrePiloto->Caption(), " FERNANDOAL");
            EXPECT_EQ(f->l_EscuderiaPiloto->Caption(), " Renault F1");
            EXPECT_EQ(f->l_PosicionPiloto->Font().Color, clRed);
            EXPECT_EQ(f->te_texto->Text(), "");
            EXPECT_EQ(f->te_texto->MaxLength(), 500);
            Capturar(*f, "rueda_prensa");
            f->te_texto->SetText("Buena carrera");
            f->sb_Enviar->Click();
            // mrNone leaves the result to the click on sb_Enviar, which makes ShowModal return 1.
            return mrNone;
        });
        EXPECT_EQ(f->ShowModal(), 1);
    }
    f->Piloto.Posicion = 2;
    Application->SetModalResponder([&](TForm&) -> TModalResult {
        EXPECT_EQ(f->l_PosicionPiloto->Font().Color, clGray);
        return 2;
    });
    f->ShowModal();
}

TEST_F(Rueda, ForecastDrawsTheChartOnShow) {
    auto* f = new TF_Prevision(nullptr);
    for (int i = 0; i < 61; ++i) f->PrevisionMeteo += CodificarByte(static_cast<int16_t>((i * 7) % 128));
    f->MinutoMeteo = 10;
    // Every index gets its own colour, so a pixel tells which ramp entry painted it.
    for (int i = 0; i < 256; ++i) f->ColoresMeteo[i] = static_cast<TColor>((i << 16) | ((255 - i) << 8) | 0x40);
    Application->SetModalResponder([&](TForm&) -> TModalResult {
        EXPECT_EQ(f->i_meteo->Picture().Pixel(4 * 10 + 41, 90), clWhite);
        // Bar 3 holds 3 * 7 = 21 and takes entry 2 * 21 = 42; its column is 4 * 3 + 41 = 53.
        EXPECT_EQ(f->i_meteo->Picture().Pixel(4 * 3 + 41, 90), f->ColoresMeteo[42]);
        Capturar(*f, "prevision");
        f->sb_aceptar->Click();
        return mrNone;
    });
    EXPECT_EQ(f->ShowModal(), 1);
}

}  // namespace
