// The race frame in the running program reaches the screen without a
// composite of the forms: on the race page of a weekend and in the offline
// race of "-CARRERA", nothing covers the race display, so each frame is
// drawn in place on the screen; the screen then holds what a whole
// composite would show, and what the frame drawn on the back surface holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "platform/core/rtl_strings.h"
#include "platform/draw/display.h"
#include "platform/draw/picture.h"
#include "platform/forms/display_box.h"
#include "platform/forms/forms.h"
#include "race/pantalla/carrera_offline.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/graficos_menu.h"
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
    // The offline race on the main form, with that many bots.
    void Mostrar(CarreraOffline& carrera, int bots) {
        AjustesCarreraOffline ajustes;
        ajustes.Bots = bots;
        ajustes.Ancho = f().ClientWidth(), ajustes.Alto = f().ClientHeight();
        std::string error;
        ASSERT_TRUE(carrera.Preparar(ajustes, error)) << error;
        carrera.Mostrar();
    }
    // Frames of the session's own tick, each drawn and shown.
    void Fotogramas(SesionPrincipal& s, int n) {
        for (int i = 0; i < n; ++i) {
            clock.Advance(30);
            int lag = 30;
            s.DXTimerTimer(lag);
        }
    }
    // The last frame was drawn in place on the screen; it is the frame the
    // back surface gets from the same state, and what a whole composite
    // then gives.
    void ComprobarDirecto(PintorCarrera& pintor) {
        plat::TDisplayBox& caja = *f().DXDrawControl;
        ASSERT_NE(caja.Frame(), nullptr);
        EXPECT_TRUE(caja.DrawnInPlace()) << "something covers the race";
        // A frame of no time, in place, then the same on the back surface.
        pintor.Pintar(0);
        ASSERT_TRUE(caja.DrawnInPlace());
        const std::vector<uint8_t> directa = Pantalla();
        auto lienzo = std::move(pintor.Lienzo);
        pintor.Lienzo = nullptr;
        pintor.Pintar(0);
        pintor.Lienzo = std::move(lienzo);
        ASSERT_EQ(pintor.Dibujado(), pintor.Destino);
        EXPECT_TRUE(directa == Pantalla()) << "the frame drawn in place differs from the back surface's";
        plat::Application->FullRepaint();
        plat::Application->Paint();
        EXPECT_TRUE(directa == Pantalla()) << "the straight frame differs from the composite";
    }
    // On a 16-bit screen: the frame drawn in place is the frame the same
    // state gives drawn at 32 bits from the circuit's own 32-bit picture and
    // cut to 16, but for the blends, which mix with 16-bit channels there.
    void ComoA32(PintorCarrera& pintor, SesionPrincipal& s) {
        const plat::Surface& pantalla = plat::ScreenSurface();
        ASSERT_EQ(pantalla.Bpp(), 16);
        ASSERT_EQ(pintor.Destino->Bpp(), 16);
        ASSERT_EQ(s.Circuito.Bpp(), 16) << "the circuit picture at the screen's depth";
        pintor.Pintar(0);
        ASSERT_TRUE(f().DXDrawControl->DrawnInPlace());
        const plat::Surface a16 = pantalla.Clone();
        plat::Surface a32(pintor.Destino->Width(), pintor.Destino->Height(), 32);
        plat::Surface circuito16 = std::move(s.Circuito);
        s.Circuito = plat::LoadPicture(s.FicheroCircuito);
        ASSERT_EQ(s.Circuito.Bpp(), 32);
        plat::Surface* destino = pintor.Destino;
        auto lienzo = std::move(pintor.Lienzo);
        auto voltear = std::move(pintor.Voltear);
        pintor.Lienzo = nullptr, pintor.Voltear = nullptr;
        pintor.Destino = &a32;
        pintor.Pintar(0);
        pintor.Destino = destino, pintor.Lienzo = std::move(lienzo), pintor.Voltear = std::move(voltear);
        s.Circuito = std::move(circuito16);
        int distintos = 0, peor = 0;
        std::set<uint32_t> colores;
        for (int y = 0; y < a32.Height(); ++y)
            for (int x = 0; x < a32.Width(); ++x) {
                const uint32_t p16 = a16.Pixel(x, y), p32 = plat::Surface::To565(a32.ColorAt(x, y));
                colores.insert(p32);
                if (p16 == p32) continue;
                ++distintos;
                for (int corte : {11, 5, 0}) {
                    const int mascara = corte == 5 ? 63 : 31;
                    peor = std::max(peor, std::abs(static_cast<int>((p16 >> corte) & mascara) -
                                                   static_cast<int>((p32 >> corte) & mascara)));
                }
            }
        EXPECT_GT(colores.size(), 500u) << "no race drawn";
        // A blend's channel may come out a step off; few pixels are blended.
        EXPECT_LE(peor, 2);
        EXPECT_LT(distintos, a32.Width() * a32.Height() / 50);
    }
    // The race page of a weekend on the sample circuit, its frames shown.
    void PaginaCarrera() {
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
        ASSERT_NE(p.SesionJuego->Pintor, nullptr);
        ComprobarDirecto(*p.SesionJuego->Pintor);
        // The race covers the screen to its right and bottom edges.
        const plat::TPoint o = p.DXDrawControl->ClientOrigin();
        EXPECT_EQ(o.X, 0);
        EXPECT_EQ(o.Y, 0);
        EXPECT_EQ(p.DXDrawControl->Width(), plat::ScreenSurface().Width());
        EXPECT_EQ(p.DXDrawControl->Height(), plat::ScreenSurface().Height());
        EXPECT_EQ(p.SesionJuego->AnchoVista, plat::ScreenSurface().Width());
    }
};

TEST_F(FotogramaPantalla, TheRacePageShowsItsFramesStraight) { PaginaCarrera(); }

TEST_F(FotogramaPantalla, TheOfflineRaceShowsItsFramesStraight) {
    TF_Principal& p = f();
    CarreraOffline carrera(p);
    Mostrar(carrera, 4);
    if (HasFatalFailure()) return;
    Fotogramas(*carrera.Sesion, 20);
    EXPECT_GE(p.DXDrawControl->Frames(), 20);
    ComprobarDirecto(*carrera.Pintor);
    p.SesionJuego.reset();
}

// "-CARRERA" never goes back to the menus: the pages' backgrounds the
// start-up loaded go, and the race still shows its frames.
TEST_F(FotogramaPantalla, TheOfflineRaceLetsTheMenusBackgroundsGo) {
    TF_Principal& p = f();
    ASSERT_NE(p.GraficosMenu, nullptr);
    std::vector<plat::TImage*> fondos;
    for (const char* n : {"i_FondoMenu", "i_FondoOpciones", "i_FondoConexion", "i_FondoCircuitos", "i_FondoBox"}) {
        auto* i = p.Find<plat::TImage>(n);
        ASSERT_NE(i, nullptr) << n;
        ASSERT_FALSE(i->Picture().Empty()) << n;
        fondos.push_back(i);
    }
    CarreraOffline carrera(p);
    carrera.SoltarMenus();
    for (plat::TImage* i : fondos) EXPECT_TRUE(i->Picture().Empty()) << i->Name();
    EXPECT_TRUE(p.GraficosMenu->Imagenes.empty());
    Mostrar(carrera, 2);
    if (HasFatalFailure()) return;
    Fotogramas(*carrera.Sesion, 5);
    EXPECT_GE(p.DXDrawControl->Frames(), 5);
    EXPECT_TRUE(p.DXDrawControl->DrawnInPlace());
    p.SesionJuego.reset();
}

// "-CARRERA" races from its first second: its sessions start without
// holding the drivers (two seconds each, a black window to the player), and
// the form's frame timer ticks the race, with no intro scrolling under it.
TEST_F(FotogramaPantalla, TheOfflineRaceRunsFromTheFirstTickOfTheFrameTimer) {
    TF_Principal& p = f();
    const double intro = p.DesplazamientoIntro;
    CarreraOffline carrera(p);
    const uint32_t inicio = clock.Ticks();
    Mostrar(carrera, 2);
    if (HasFatalFailure()) return;
    EXPECT_LT(clock.Ticks() - inicio, 1000u) << "the race waited before its first frame";
    EXPECT_NE(Pagina(), "ts_intro");
    const int antes = p.DXDrawControl->Frames();
    ASSERT_TRUE(p.DXTimer.OnTimer);
    for (int i = 0; i < 10; ++i) {
        clock.Advance(30);
        p.DXTimer.OnTimer(p.DXTimer, 30);
    }
    EXPECT_EQ(p.DXDrawControl->Frames(), antes + 10);
    EXPECT_EQ(p.DesplazamientoIntro, intro) << "the intro scrolled instead";
    p.SesionJuego.reset();
}

}  // namespace
}  // namespace pruebas

namespace pruebas {
namespace {

// The same on a 16-bit screen (the options' 32-bit switch off).
class FotogramaPantalla16 : public FotogramaPantalla {
protected:
    void Configurar(plat::IniFile& ini) override {
        ini.WriteBool("Pantalla", "32bits", false);
        plat::SetModeSource(&modos_);
    }
    void TearDown() override {
        FotogramaPantalla::TearDown();
        plat::CloseScreen();
        plat::SetModeSource(nullptr);
    }
    plat::FixedModeSource modos_{{{1024, 768, 16}, {1024, 768, 32}}, {1024, 768, 32}};
};

TEST_F(FotogramaPantalla16, TheRacePageDrawsItsFramesInPlaceAsAt32Bits) {
    PaginaCarrera();
    if (HasFatalFailure()) return;
    ComoA32(*f().SesionJuego->Pintor, *f().SesionJuego);
}

TEST_F(FotogramaPantalla16, TheOfflineRaceDrawsItsFramesInPlaceAsAt32Bits) {
    TF_Principal& p = f();
    CarreraOffline carrera(p);
    Mostrar(carrera, 4);
    if (HasFatalFailure()) return;
    Fotogramas(*carrera.Sesion, 20);
    ComprobarDirecto(*carrera.Pintor);
    ComoA32(*carrera.Pintor, *carrera.Sesion);
    p.SesionJuego.reset();
}

}  // namespace
}  // namespace pruebas
