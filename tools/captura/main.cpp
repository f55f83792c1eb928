// brakkon-captura <base folder> <screen> <out.bmp|out.png>: brings the
// program to a named screen on the data of the base folder, headless, and
// saves what the user would see. Without arguments it lists the screens.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/draw/picture.h"
#include "platform/forms/application.h"
#include "tools/captura/captura_recorrido.h"
#include "tools/captura/pantallas.h"
#include "tools/png.h"

int main(int argc, char** argv) {
    // "recorrido" and "recorrido-servidor" save every screen of the program's walk into a folder.
    if ((argc == 4 || argc == 5) && (std::string(argv[2]) == "recorrido" || std::string(argv[2]) == "recorrido-servidor")) {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return captura::CapturarRecorrido(argv[1], argv[3], argc == 5 ? argv[4] : "",
                                          std::string(argv[2]) == "recorrido-servidor");
    }
    if (argc != 4) {
        std::fprintf(stderr,
                     "usage: %s <base folder> <screen> <out.bmp|out.png>\n"
                     "       %s <base folder> recorrido|recorrido-servidor <folder> [WxH]\nscreens:\n",
                     argv[0], argv[0]);
        for (const captura::Pantalla& p : captura::Pantallas()) std::fprintf(stderr, "  %-14s %s\n", p.nombre, p.descripcion);
        return 2;
    }
    const std::string nombre = argv[2], salida = argv[3];
    const captura::Pantalla* pantalla = nullptr;
    for (const captura::Pantalla& p : captura::Pantallas())
        if (nombre == p.nombre) pantalla = &p;
    if (!pantalla) {
        std::fprintf(stderr, "brakkon-captura: unknown screen %s\n", nombre.c_str());
        return 2;
    }
    // Headless unless the caller chose a driver.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::SetBase(plat::BaseFolder(argv[1]));
    if (!plat::InitVideo() || !plat::OpenScreen(1024, 768, 32, false)) {
        std::fprintf(stderr, "brakkon-captura: %s\n", plat::LastVideoError().c_str());
        return 1;
    }
    plat::Screen->SetSize(1024, 768);
    const plat::Surface imagen = pantalla->Llevar();
    const bool png = salida.size() > 4 && salida.compare(salida.size() - 4, 4, ".png") == 0;
    const bool hecha = !imagen.Empty() && (png ? generador::GuardarPng(imagen, salida) : plat::SaveBmp(imagen, salida));
    while (plat::Screen->FormCount() > 0) plat::Screen->Forms(plat::Screen->FormCount() - 1)->Free();
    plat::CloseScreen();
    if (!hecha) {
        std::fprintf(stderr, "brakkon-captura: could not capture %s\n", nombre.c_str());
        return 1;
    }
    return 0;
}
