#pragma once
// The dedicated server's folder as its tests make it: a copy of the build's
// program folder where the server may write (its settings, its lock), and
// its instance's own settings.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/enlace/muestra_programa.h"
#include "tests/net/proceso_prueba.h"
#include "tests/net/reloj_procesos.h"
#include "tests/support/support.h"

namespace servidor_prueba {

namespace fs = std::filesystem;
using pruebas::Proceso;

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

// Frames of 30 ms (a slower machine's), and bounds that only a game that
// never gets there reaches.
constexpr int kFotogramaMs = 30, kSegundo = 1000 / kFotogramaMs, kMinuto = 60 * kSegundo;

// A server on a copy of the program folder and its clients, on the test's clock.
class Partida {
public:
    // Frames of `fotogramaMs` (at most the 66 ms a player's program steps
    // by: a game that lasts minutes takes fewer frames).
    explicit Partida(int fotogramaMs = kFotogramaMs) : reloj{{}, fotogramaMs} {}
    const fs::path bin = BRAKKON_BASE_DIR;
    testsupport::TempDir base;
    const uint16_t puerto = testsupport::PuertoLibre();
    pruebas::RelojProcesos reloj;

    // The program folder, with the instance's own section and the sections
    // in `mas`; its game published at the web service at `url`, when given.
    void Preparar(const std::string& mas = "", const std::string& url = "") {
        ASSERT_TRUE(fs::exists(bin / "brakkon") && fs::exists(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida") &&
                    fs::exists(bin / ".datos-generados"))
            << "build everything (the programs and the sample data) before this test";
        servidor_prueba::CopiarPrograma(base.path());
        ASSERT_TRUE(servidor_prueba::AjustarServidor(base.path(), puerto, mas, url));
    }
    // The server started, its console made (it says `estado`), no game yet
    // (again, after Cerrar: the same folder, as an operator starts his
    // server again).
    void Arrancar(const std::string& estado = "ZVK 01 | desconectado") {
        // A program that closes on its own may keep what SDL never frees.
        const char* antes = std::getenv("ASAN_OPTIONS");
        const std::string guardado = antes ? antes : "";
        ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        servidor_ = std::make_unique<Proceso>(
            std::vector<std::string>{(base.path() / "brakkon").string(), "-SERVER", "-RELOJPRUEBA"});
        if (antes) ::setenv("ASAN_OPTIONS", guardado.c_str(), 1);
        else ::unsetenv("ASAN_OPTIONS");
        ASSERT_TRUE(servidor_->Vivo());
        reloj.Anadir(*servidor_);
        ASSERT_TRUE(Dice(estado, 0, kMinuto)) << Servidor().Salida();
    }
    // The server started and hosting: its circuit loaded, practice running.
    void Hospedar() {
        ASSERT_NO_FATAL_FAILURE(Arrancar());
        Servidor().Orden("conectar");
        ASSERT_TRUE(Dice("| conectado | Practicas", 0, kMinuto)) << Servidor().Salida();
    }
    Proceso& Servidor() { return *servidor_; }
    // What the server said so far, as a place to look from.
    size_t Leido() { return servidor_->Salida().size(); }
    // Frames until the server said `texto` after `desde` (at most `fotogramas`).
    bool Dice(const std::string& texto, size_t desde, int fotogramas) {
        return reloj.PasosHasta([&] { return servidor_->Salida().find(texto, desde) != std::string::npos; }, fotogramas,
                                10);
    }
    // A client on the program folder, its options after its name, in the
    // game (its "listo" passed).
    Proceso& Cliente(const std::string& nombre, std::vector<std::string> opciones = {}) {
        std::vector<std::string> args = {(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida").string(), "join",
                                         std::to_string(puerto), std::to_string(testsupport::PuertoLibre()), nombre,
                                         base.path().string(), "t", "s" + std::to_string(clientes_.size() + 1)};
        args.insert(args.end(), opciones.begin(), opciones.end());
        clientes_.push_back(std::make_unique<Proceso>(args));
        Proceso& c = *clientes_.back();
        reloj.Anadir(c);
        EXPECT_FALSE(reloj.PasosHastaInicio(c, "listo ", kMinuto).empty()) << Servidor().Salida();
        return c;
    }
    // Clients started at once, as players who join together: each program
    // runs its first frames beside the others' (none waits for another's
    // "listo"), then all are in the game.
    std::vector<Proceso*> Clientes(const std::vector<std::string>& nombres) {
        std::vector<Proceso*> r;
        for (const std::string& nombre : nombres) {
            clientes_.push_back(std::make_unique<Proceso>(std::vector<std::string>{
                (fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida").string(), "join", std::to_string(puerto),
                std::to_string(testsupport::PuertoLibre()), nombre, base.path().string(), "t",
                "s" + std::to_string(clientes_.size() + 1)}));
            r.push_back(clientes_.back().get());
            reloj.Anadir(*r.back());
        }
        for (Proceso* c : r) EXPECT_FALSE(reloj.PasosHastaInicio(*c, "listo ", kMinuto).empty()) << Servidor().Salida();
        return r;
    }
    // SIGTERM: the server closes by its own path with success, and each
    // client still in the game sees its link close at its next frames.
    void Cerrar() {
        reloj.Detener(*servidor_);
        ::kill(servidor_->Pid(), SIGTERM);
        EXPECT_EQ(servidor_->Fin(60000), std::optional<int>(0)) << servidor_->Salida();
        for (auto& c : clientes_) {
            if (c->Terminado()) continue;
            reloj.Detener(*c);
            c->Orden("paso " + std::to_string(1000 / reloj.FotogramaMs()) + " " + std::to_string(reloj.FotogramaMs()));
            EXPECT_TRUE(c->Espera("cerrado")) << c->Salida();
        }
    }

private:
    std::unique_ptr<Proceso> servidor_;
    std::vector<std::unique_ptr<Proceso>> clientes_;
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
