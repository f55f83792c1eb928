// The race frame in the running program reaches the screen without a
// composite of the forms: on the race page of a weekend and in the offline
// race of "-CARRERA", nothing covers the race display, and the screen then
// holds what a whole composite would show.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/rtl_strings.h"
#include "platform/draw/display.h"
#include "platform/forms/display_box.h"
#include "race/pantalla/carrera_offline.h"
#include "race/sesion/sesion_principal.h"
#include "tests/app/enlace/programa_prueba.h"

namespace pruebas {
namespace {

class FotogramaPantalla : public ProgramaPrueba {
protected:
    std::vector<uint8_t> Pantalla() const {
        const plat::Surface& s = plat::ScreenSurface();
        std::vector<uint8_t> b;
        for (int y = 0; y < s.Height(); ++y) b.insert(b.end(), s.Row(y), s.Row(y) + s.Width() * s.Bpp() / 8);
        return b;
    }
    // Frames of the session's own tick, each drawn and shown.
    void Fotogramas(SesionPrincipal& s, int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(30);
            int lag = 30;
            s.DXTimerTimer(lag);
        }
    }
    // The last frame goes straight to the screen, and what it left there is
    // what a whole composite gives.
    void ComprobarDirecto() {
        plat::TDisplayBox& caja = *f().DXDrawControl;
        ASSERT_NE(caja.Frame(), nullptr);
        EXPECT_TRUE(plat::Application->PaintControlPicture(caja, caja.Frame()->Sdl())) << "something covers the race";
        const std::vector<uint8_t> directa = Pantalla();
        plat::Application->FullRepaint();
        plat::Application->Paint();
        EXPECT_TRUE(directa == Pantalla()) << "the straight frame differs from the composite";
    }
};

TEST_F(FotogramaPantalla, TheRacePageShowsItsFramesStraight) {
    TF_Principal& p = f();
    ASSERT_TRUE(plat::ScreenOpen());
    ASSERT_NE(p.CatalogosMenus, nullptr);
    const auto& carpetas = p.CatalogosMenus->ListaCircuitos;
    const auto it = std::find_if(carpetas.begin(), carpetas.end(),
                                 [](const std::string& c) { return rtl::SameText(c, "Brakkonring"); });
    ASSERT_NE(it, carpetas.end());
    p.CatalogosMenus->CircuitoElegido = static_cast<int>(it - carpetas.begin());
    ASSERT_TRUE(p.CargarCircuitoSeleccionado());
    ASSERT_TRUE(p.SesionJuego);
    ASSERT_TRUE(p.Acciones.EntrarEnPista);
    // The player's car in practice, with a bot.
    p.SesionJuego->AgregarHumano("PILOTO");
    p.SesionJuego->AgregarBot("BOT");
    p.Acciones.EntrarEnPista(false);
    plat::Application->ProcessMessages();
    ASSERT_EQ(Pagina(), "ts_pista");
    const int antes = p.DXDrawControl->Frames();
    Fotogramas(*p.SesionJuego, 20);
    EXPECT_GE(p.DXDrawControl->Frames(), antes + 20) << "phase " << static_cast<int>(p.SesionJuego->FaseCarrera);
    ComprobarDirecto();
    // The race covers the screen to its right and bottom edges.
    const plat::TPoint o = p.DXDrawControl->ClientOrigin();
    EXPECT_EQ(o.X, 0);
    EXPECT_EQ(o.Y, 0);
    EXPECT_EQ(p.DXDrawControl->Width(), plat::ScreenSurface().Width());
    EXPECT_EQ(p.DXDrawControl->Height(), plat::ScreenSurface().Height());
    EXPECT_EQ(p.SesionJuego->AnchoVista, plat::ScreenSurface().Width());
}

TEST_F(FotogramaPantalla, TheOfflineRaceShowsItsFramesStraight) {
    TF_Principal& p = f();
    CarreraOffline carrera(p);
    AjustesCarreraOffline ajustes;
    ajustes.Bots = 4;
    ajustes.Ancho = p.ClientWidth(), ajustes.Alto = p.ClientHeight();
    std::string error;
    ASSERT_TRUE(carrera.Preparar(ajustes, error)) << error;
    carrera.Mostrar();
    Fotogramas(*carrera.Sesion, 20);
    EXPECT_EQ(p.DXDrawControl->Frame(), &carrera.Pantalla);
    EXPECT_GE(p.DXDrawControl->Frames(), 20);
    ComprobarDirecto();
    p.SesionJuego.reset();
}

}  // namespace
}  // namespace pruebas
