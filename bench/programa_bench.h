#pragma once
// The real program started inside a benchmark, as `brakkon` starts: a copy
// of this build's sample data as its base folder (sound off), a screen of
// the given size and depth, the start-up forms and the main form. Needs the
// sample data of the build folder (BRAKKON_BASE_DIR).
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "app/enlace/enlazar_subsistemas.h"
#include "menus/dialogos_menus.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/forms/forms.h"
#include "shell/inicio.h"
#include "shell/principal.h"

// A copy of this build's base folder in a new temporary folder, without
// the sample-data generator and lock files (and without the programs unless
// asked for), silent, and past the first-run notice of this version, which
// would wait for an answer. Empty when the sample data is missing.
inline std::filesystem::path CopiarBaseBench(bool conProgramas) {
    namespace fs = std::filesystem;
    const fs::path bin = BRAKKON_BASE_DIR;
    if (!fs::exists(bin / ".datos-generados") || (conProgramas && !fs::exists(bin / "brakkon"))) return {};
    std::error_code ec;
    const fs::path dir = fs::temp_directory_path(ec) / ("brakkon-bench-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir, ec);
    for (const auto& e : fs::directory_iterator(bin)) {
        const std::string n = e.path().filename().string();
        const bool programa = n.rfind("brakkon", 0) == 0;
        if (n == "brakkon-datos" || n.find(".lock") != std::string::npos || (programa && !conProgramas)) continue;
        fs::copy(e.path(), dir / n, fs::copy_options::recursive, ec);
    }
    plat::IniFile ini((dir / "Brakkon.ini").string());
    ini.WriteBool("Sonidos", "Sonidos", false);
    ini.WriteBool("Sonidos", "Musica", false);
    ini.WriteString("Version", "Version", "1.12");
    ini.WriteString("Version", "SubVersion", "C");
    ini.UpdateFile();
    return dir;
}

class ProgramaBench {
public:
    ProgramaBench(int ancho, int alto, int bpp)
        : modos_({{ancho, alto, 16}, {ancho, alto, 32}}, {ancho, alto, 32}) {
        dir_ = CopiarBaseBench(false);
        if (dir_.empty()) {
            error_ = "the sample data of this build is missing";
            return;
        }
        {
            plat::IniFile ini((dir_ / "Brakkon.ini").string());
            ini.WriteInteger("Pantalla", "AnchoP", ancho);
            ini.WriteInteger("Pantalla", "AltoP", alto);
            ini.WriteBool("Pantalla", "32bits", bpp == 32);
            ini.UpdateFile();
        }
        base_ = std::make_unique<plat::ScopedBase>(dir_);
        plat::SetModeSource(&modos_);
        InstalarDialogosMenus();
        EnlazarAlArrancar();
        if (!AbrirVentanaPrograma()) {
            error_ = "no video";
            return;
        }
        IniciarPrograma();
        if (!F_Principal) error_ = "the program did not start";
    }
    ~ProgramaBench() {
        plat::Application->OnIdle = nullptr;
        while (plat::Screen->FormCount() > 0) plat::Screen->Forms(plat::Screen->FormCount() - 1)->Free();
        F_Principal = nullptr;
        AlCrearPrincipal = nullptr;
        plat::CloseScreen();
        plat::SetModeSource(nullptr);
        base_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    ProgramaBench(const ProgramaBench&) = delete;
    ProgramaBench& operator=(const ProgramaBench&) = delete;

    // Empty when the program runs.
    const std::string& Error() const { return error_; }
    TF_Principal& Principal() { return *F_Principal; }
    const std::filesystem::path& Carpeta() const { return dir_; }

private:
    plat::FixedModeSource modos_;
    std::filesystem::path dir_;
    std::unique_ptr<plat::ScopedBase> base_;
    std::string error_;
};
