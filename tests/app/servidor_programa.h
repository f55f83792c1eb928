#pragma once
// The dedicated server's folder as its tests make it: a copy of the build's
// program folder where the server may write (its settings, its lock), and
// its instance's own settings.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/app/enlace/muestra_programa.h"

namespace servidor_prueba {

namespace fs = std::filesystem;

inline std::string Leer(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The programs' sample data, and the program linked (it takes the folder it
// lies in for its base folder), without the other programs or a stale lock.
inline void CopiarPrograma(const fs::path& base) {
    for (const auto& e : fs::directory_iterator(fs::path(BRAKKON_BASE_DIR)))
        if (e.path().filename() == "brakkon")
            PonerPrograma(e.path(), base);
        else if (!EsProgramaDeLaMuestra(e) && e.path().extension() != ".lock")
            fs::copy(e.path(), base / e.path().filename(), fs::copy_options::recursive);
}

// The first server instance's own section: its port, no web list; no web
// service (or the one at `url`, where the game is published); then the
// sections in `mas`.
inline bool AjustarServidor(const fs::path& base, uint16_t puerto, const std::string& mas = "",
                            const std::string& url = "") {
    std::string ini = Leer(base / "Brakkon.ini");
    const size_t k = ini.find("[Configuracion]");
    if (k == std::string::npos) return false;
    ini.insert(k + 15, "\nURL=" + (url.empty() ? std::string("http://127.0.0.1:9/") : url));
    ini += "\n[Conexiones01]\nPuerto2=" + std::to_string(puerto) + "\nPublicarPartida=" + (url.empty() ? "0" : "1") +
           "\n" + mas;
    std::ofstream(base / "Brakkon.ini", std::ios::binary) << ini;
    return true;
}

}  // namespace servidor_prueba
