#pragma once
// The sample circuit and its laps in a test's own base folder, loaded as a
// race loads them. After a full build the build's sample data is there: its
// circuit and laps are copied (driving the laps again costs each test program
// seconds); a test program built on its own generates them.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/circuito/circuito.h"
#include "platform/core/paths.h"
#include "tools/muestra_cargada.h"

namespace testsupport {

// Null with the reason in `error` when it can be neither copied nor generated.
inline std::unique_ptr<TCircuito> CargarMuestraEn(const std::filesystem::path& dir, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path datos = BRAKKON_BASE_DIR;
    std::error_code ec;
    if (!fs::exists(datos / ".datos-generados", ec)) return generador::CargarMuestra(plat::BaseFolder(dir), error);
    for (const char* carpeta : {"Circuitos", "VueltasFantasma"}) {
        fs::copy(datos / carpeta, dir / carpeta, fs::copy_options::recursive, ec);
        if (ec) {
            error = "cannot copy " + (datos / carpeta).string() + ": " + ec.message();
            return nullptr;
        }
    }
    return generador::LeerMuestra(plat::BaseFolder(dir), error);
}

}  // namespace testsupport
