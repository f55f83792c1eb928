#pragma once
// The generated sample data as the program's base folder in a test: a copy
// beside the test, without the programs themselves, and without sound or
// music so that no device is opened.
#include <filesystem>

#include "platform/core/ini_file.h"

// False when the sample data has not been built.
inline bool CopiarMuestraSilenciosa(const std::filesystem::path& destino) {
    namespace fs = std::filesystem;
    const fs::path bin = BRAKKON_BASE_DIR;
    if (!fs::exists(bin / ".datos-generados")) return false;
    for (const auto& e : fs::directory_iterator(bin))
        if (e.path().filename() != "brakkon" && e.path().filename() != "brakkon-datos")
            fs::copy(e.path(), destino / e.path().filename(), fs::copy_options::recursive);
    plat::IniFile ini((destino / "Brakkon.ini").string());
    ini.WriteBool("Sonidos", "Sonidos", false);
    ini.WriteBool("Sonidos", "Musica", false);
    ini.WriteString("Version", "Version", "1.12");
    ini.WriteString("Version", "SubVersion", "C");
    return ini.UpdateFile();
}
