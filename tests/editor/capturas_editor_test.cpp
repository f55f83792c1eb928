// Pictures of the editor for a person to look at: with BRAKKON_CAPTURAS set
// to a folder and BRAKKON_BASE_MUESTRA to a base folder filled by
// brakkon-datos, the sample circuit is opened in the editor and the screen
// saved with the overlay on and off and on each tool page.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "editor/abrir_editor.h"
#include "platform/draw/picture.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

class CapturasEditor : public FormsTest {};

TEST_F(CapturasEditor, CircuitoDeMuestra) {
    const char* salida = std::getenv("BRAKKON_CAPTURAS");
    const char* base = std::getenv("BRAKKON_BASE_MUESTRA");
    if (!salida || !base) GTEST_SKIP() << "BRAKKON_CAPTURAS and BRAKKON_BASE_MUESTRA not set";
    std::filesystem::path carpetaBase(base);
    std::string circuito;
    // The last folder listed wins, and the order of listing is not fixed; with a single sample
    // circuit there is no doubt which one opens.
    for (const auto& e : std::filesystem::directory_iterator(carpetaBase / "Circuitos"))
        if (e.is_directory()) circuito = e.path().filename().string();
    ASSERT_FALSE(circuito.empty());

    Screen->SetSize(1024, 768);
    TForm* herramientas = MakeForm("F_ControlesCrearCircuito", 700, 0, 300, 320);
    TAperturaEditor apertura;
    apertura.Entorno.Base = plat::BaseFolder(carpetaBase);
    TPicture pantalla;
    pantalla.SetSize(1024, 768);
    // From here the application paints into this picture, which therefore has to outlive every
    // Paint until the target is taken away at the end.
    Application->SetTarget(pantalla.Surface());
    // Repaints before saving, so the file shows the state at the call. The surface is only
    // borrowed from pantalla, which serves again for the next picture.
    auto guardar = [&](const std::string& nombre) {
        Application->Paint();
        SaveBmp(Surface::Adopt(pantalla.Surface(), false), (std::filesystem::path(salida) / nombre).string());
    };
    apertura.AlAbrir = [&](TF_CrearCircuito& v, TControlesEditor& c) {
        guardar("editor_vacio.bmp");
        ASSERT_TRUE(CargarCircuitoEditor(c, circuito, apertura.Entorno));
        v.Editor.PonerOffset(-2200, -1500);
        c.pc_controles->SetActivePageIndex(PaginaPista);
        c.pc_controlesChange();
        for (int i = 0; i < 6; ++i) c.bb_mas->Click();
        c.cb_pista->SetItemIndex(PosicionTipoSuelo('z'));
        c.cb_pistaClick();
        // A stroke in steps of 8 pixels, kept left of x 700, where the tool window begins.
        for (int x = 200; x < 500; x += 8) {
            Application->SetCursorPos(x, 300);
            v.FormMouseMove(TShiftState(ssLeft));
        }
        guardar("editor_suelo.bmp");
        // The button's state is set first and the click then applies it, here hiding the ground
        // overlay.
        c.sb_VerSuelo->SetDown(false);
        c.sb_VerSuelo->Click();
        guardar("editor_sin_suelo.bmp");
        c.sb_VerSuelo->SetDown(true);
        c.sb_VerSuelo->Click();
        for (int p = 0; p < NumeroPaginas; ++p) {
            c.pc_controles->SetActivePageIndex(p);
            c.pc_controlesChange();
            guardar("editor_pagina" + std::to_string(p) + ".bmp");
        }
        // The stroke is not meant to be kept: marking the circuit as saved lets bb_salir close
        // without the unsaved-changes question, which nobody would answer here.
        v.Editor.CircuitoGrabado = true;
        c.bb_salir->Click();
    };
    AbrirEditorCircuitos(*herramientas, apertura);
    // Taken away while pantalla still exists, so the application is not left painting into a
    // destroyed surface.
    Application->SetTarget(nullptr);
}

}  // namespace
