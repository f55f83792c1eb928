#pragma once
// The dedicated server's folder as its tests make it: a copy of the build's
// program folder where the server may write (its settings, its lock), and
// its instance's own settings.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

// A number 0..249 in the one-byte code of frames: 0, 9, 10, 13, 30 and 31
// travel as 250..255.
inline char Cod(int n) {
    const int cambiados[] = {0, 9, 10, 13, 30, 31};
    for (int i = 0; i < 6; ++i)
        if (n == cambiados[i]) return static_cast<char>(250 + i);
    return static_cast<char>(n);
}

// A peer that speaks the transport by hand on a raw TCP link.
struct PeerCrudo {
    int fd = -1;
    explicit PeerCrudo(uint16_t puerto) {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(puerto);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ~PeerCrudo() {
        if (fd >= 0) ::close(fd);
    }
    // One frame: two length characters, then the payload (short here).
    bool Enviar(const std::string& carga) {
        const std::string trama = std::string{Cod(static_cast<int>(carga.size()) % 250), Cod(static_cast<int>(carga.size()) / 250)} + carga;
        return fd >= 0 && ::send(fd, trama.data(), trama.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(trama.size());
    }
};

// The code points of UTF-8 text; -1 for a malformed sequence.
inline std::vector<long> PuntosCodigo(const std::string& t) {
    std::vector<long> r;
    for (size_t i = 0; i < t.size();) {
        const auto b = static_cast<unsigned char>(t[i]);
        const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > t.size()) {
            r.push_back(-1);
            ++i;
            continue;
        }
        long cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
        r.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return r;
}

}  // namespace servidor_prueba
