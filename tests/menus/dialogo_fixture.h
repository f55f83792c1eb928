#pragma once
// The menu dialogs under test: a clean window manager, their behaviour
// installed, a temporary base folder, and pictures of them saved when
// BRAKKON_CAPTURAS names a folder (to look at the screens).
#include <SDL/SDL.h>

#include <cstdlib>
#include <string>

#include "menus/dialogos_menus.h"
#include "platform/core/paths.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

inline void Capturar(plat::TForm& f, const std::string& nombre) {
    const char* carpeta = std::getenv("BRAKKON_CAPTURAS");
    if (!carpeta) return;
    if (SDL_Surface* s = f.RenderSurface()) SDL_SaveBMP(s, (std::string(carpeta) + "/" + nombre + ".bmp").c_str());
}

class DialogosMenusTest : public plat::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        InstalarDialogosMenus();
    }
    testsupport::TempDir dir;
    plat::ScopedBase base{dir.path()};
};
