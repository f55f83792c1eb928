/*
 * Runs the real program on a temporary copy of a base folder and saves each view of its walk as a
 * PNG. The copy and its screen settings must be ready before the base is pointed at it, and the
 * mode source must be set before the screen opens. The walk calls back once per view; the callback
 * repaints, copies the screen and counts the files written. That count alone decides the exit code
 * at the end, 0 or 1.
 */
#include "tools/captura/captura_recorrido.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/forms/forms.h"
#include "shell/estado_programa.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "app/enlace/enlazar_programa.h"
#include "app/enlace/enlazar_subsistemas.h"
#include "tools/captura/recorrido.h"
#include "tools/png.h"

namespace captura {

namespace fs = std::filesystem;

namespace {

// A copy of the base folder's data (not its programs) to run on, so the
// walk leaves the user's settings and profiles as they were.
bool CopiarBase(const fs::path& base, const fs::path& copia) {
    std::error_code ec;
    fs::create_directories(copia, ec);
    for (const auto& e : fs::directory_iterator(base, ec)) {
        const std::string n = e.path().filename().string();
        // The prefix test is case-sensitive: "brakkon-captura" is skipped, while "Brakkon.ini" is
        // copied, which the screen settings below need.
        if (n.rfind("brakkon", 0) == 0) continue;
        fs::copy(e.path(), copia / n, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
        if (ec) return false;
    }
    return true;
}

}  // namespace

int CapturarRecorrido(const std::string& base, const std::string& carpeta, const std::string& tamano, bool servidor) {
    int w = 1024, h = 768;
    // An empty size keeps 1024 x 768. "1920x1080" fills both numbers; "1920" fills one and is
    // refused before any file is touched.
    if (!tamano.empty() && std::sscanf(tamano.c_str(), "%dx%d", &w, &h) != 2) {
        std::fprintf(stderr, "brakkon-captura: size %s is not WxH\n", tamano.c_str());
        return 2;
    }
    // The process id keeps the copies of two simultaneous runs apart.
    const fs::path copia = fs::temp_directory_path() / ("brakkon-recorrido-" + std::to_string(::getpid()));
    if (!CopiarBase(base, copia)) {
        std::fprintf(stderr, "brakkon-captura: cannot copy %s\n", base.c_str());
        return 1;
    }
    {
        // The screen size as the player's settings choose it, full screen.
        plat::IniFile ini((copia / "Brakkon.ini").string());
        ini.WriteInteger("Pantalla", "AnchoP", w);
        ini.WriteInteger("Pantalla", "AltoP", h);
        ini.WriteBool("Pantalla", "PantallaCompleta", true);
        ini.UpdateFile();
    }
    fs::create_directories(carpeta);
    plat::SetBase(plat::BaseFolder(copia));
    plat::FixedModeSource modos({{w, h, 32}, {w, h, 16}}, {w, h, 32});
    plat::SetModeSource(&modos);
    int guardadas = 0;
    if (plat::InitVideo() && plat::OpenScreen(w, h, 32, false)) {
        plat::Screen->SetSize(w, h);
        plat::Application->DesktopColor = plat::clBlack;
        EnlazarPrograma();
        if (servidor) ArgumentosPrograma = {"-SERVER"};
        // Nobody is there to close a box during the start-up, so each gets OK; the responder is
        // removed again before the walk.
        plat::Application->SetModalResponder([](plat::TForm&) { return plat::mrOk; });
        IniciarPrograma();
        plat::Application->SetModalResponder({});
        auto guardar = [&](const Vista& v) {
            plat::Application->FullRepaint();
            plat::Application->Paint();
            const plat::Surface imagen = plat::ScreenSurface().Clone();
            if (generador::GuardarPng(imagen, (fs::path(carpeta) / (v.nombre + ".png")).string())) ++guardadas;
        };
        if (servidor) VerConsola(guardar);
        else if (F_Principal) RecorrerPrograma(*F_Principal, guardar);
        while (plat::Screen->FormCount() > 0) plat::Screen->Forms(plat::Screen->FormCount() - 1)->Free();
        plat::CloseScreen();
    }
    // The mode source is a local of this function, so the global pointer to it must be cleared
    // before returning.
    plat::SetModeSource(nullptr);
    std::error_code ec;
    fs::remove_all(copia, ec);
    // Zero also covers a video start or screen that failed to open, since the walk was then
    // skipped.
    if (guardadas == 0) {
        std::fprintf(stderr, "brakkon-captura: no screen saved\n");
        return 1;
    }
    return 0;
}

}  // namespace captura
