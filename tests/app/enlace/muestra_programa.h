#pragma once
// The generated sample data as the program's base folder in a test: a copy
// beside the test, without the programs themselves, and without sound or
// music so that no device is opened.
#include <filesystem>

#include "platform/core/ini_file.h"

// A program of the build's base folder (the data has no executable file):
// a test's copy of the data leaves them out, hundreds of megabytes each time.
inline bool EsProgramaDeLaMuestra(const std::filesystem::directory_entry& e) {
    namespace fs = std::filesystem;
    return e.is_regular_file() && (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// A program put into a test's folder: linked where the file system allows
// (it is only run there), else copied.
inline void PonerPrograma(const std::filesystem::path& programa, const std::filesystem::path& carpeta) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_hard_link(programa, carpeta / programa.filename(), ec);
    if (ec) fs::copy_file(programa, carpeta / programa.filename());
}

// False when the sample data has not been built.
inline bool CopiarMuestraSilenciosa(const std::filesystem::path& destino) {
    namespace fs = std::filesystem;
    const fs::path bin = BRAKKON_BASE_DIR;
    if (!fs::exists(bin / ".datos-generados")) return false;
    for (const auto& e : fs::directory_iterator(bin))
        if (!EsProgramaDeLaMuestra(e))
            fs::copy(e.path(), destino / e.path().filename(), fs::copy_options::recursive);
    plat::IniFile ini((destino / "Brakkon.ini").string());
    ini.WriteBool("Sonidos", "Sonidos", false);
    ini.WriteBool("Sonidos", "Musica", false);
    ini.WriteString("Version", "Version", "1.12");
    ini.WriteString("Version", "SubVersion", "C");
    return ini.UpdateFile();
}
