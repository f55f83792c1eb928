// A dedicated server started as an operator would, on a machine without a
// display: it falls back to the dummy drivers by itself, answers words on
// standard input, and SIGTERM closes it by its own path with success.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/servidor_programa.h"
#include "tests/net/proceso_prueba.h"
#include "tests/support/servicio_local.h"
#include "tests/support/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

struct Servidor {
    pid_t pid = -1;
    int entrada = -1, salida = -1;
    std::string leido;

    // Started with an argument list, its standard input and output on pipes,
    // with no display and no driver chosen.
    bool Lanzar(const fs::path& carpeta) {
        std::vector<std::string> entorno = {"ASAN_OPTIONS=detect_leaks=0"};
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            if (v.rfind("SDL_", 0) != 0 && v.rfind("DISPLAY=", 0) != 0 && v.rfind("WAYLAND_DISPLAY=", 0) != 0 &&
                v.rfind("ASAN_OPTIONS=", 0) != 0)
                entorno.push_back(v);
        }
        std::vector<char*> env;
        for (auto& v : entorno) env.push_back(v.data());
        env.push_back(nullptr);
        int in[2], out[2];
        if (::pipe(in) != 0 || ::pipe(out) != 0) return false;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, in[0], 0);
        posix_spawn_file_actions_adddup2(&acciones, out[1], 1);
        posix_spawn_file_actions_addclose(&acciones, in[1]);
        posix_spawn_file_actions_addclose(&acciones, out[0]);
        std::string programa = (carpeta / "brakkon").string(), argumento = "-SERVER";
        char* argv[] = {programa.data(), argumento.data(), nullptr};
        const fs::path antes = fs::current_path();
        fs::current_path(carpeta);
        const int r = posix_spawn(&pid, programa.c_str(), &acciones, nullptr, argv, env.data());
        fs::current_path(antes);
        posix_spawn_file_actions_destroy(&acciones);
        ::close(in[0]);
        ::close(out[1]);
        entrada = in[1];
        salida = out[0];
        ::fcntl(salida, F_SETFL, O_NONBLOCK);
        return r == 0;
    }
    ~Servidor() {
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (entrada >= 0) ::close(entrada);
        if (salida >= 0) ::close(salida);
    }
    void Escribir(const std::string& linea) {
        const std::string s = linea + "\n";
        ASSERT_EQ(::write(entrada, s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    // Reads until the text appears in what the server wrote from `desde` on, or the time is over.
    bool Esperar(const std::string& texto, std::chrono::seconds tiempo, size_t desde = 0) {
        const auto fin = std::chrono::steady_clock::now() + tiempo;
        while (leido.find(texto, desde) == std::string::npos) {
            if (std::chrono::steady_clock::now() > fin) return false;
            pollfd p{salida, POLLIN, 0};
            if (::poll(&p, 1, 100) > 0) {
                char b[512];
                const ssize_t n = ::read(salida, b, sizeof b);
                if (n > 0) leido.append(b, static_cast<size_t>(n));
            }
        }
        return true;
    }
    std::optional<int> Fin(std::chrono::seconds tiempo) {
        const auto fin = std::chrono::steady_clock::now() + tiempo;
        for (;;) {
            int estado = 0;
            const pid_t r = waitpid(pid, &estado, WNOHANG);
            if (r == pid) {
                pid = -1;
                return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
            }
            if (r < 0 || std::chrono::steady_clock::now() > fin) return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
};

using servidor_prueba::AjustarServidor;
using servidor_prueba::CopiarPrograma;
using servidor_prueba::Leer;
using testsupport::PuertoLibre;

}  // namespace

TEST(ServidorTexto, WithoutADisplayItRunsInTextAndStopsOnSigterm) {
    const fs::path bin = BRAKKON_BASE_DIR;
    ASSERT_TRUE(fs::exists(bin / "brakkon") && fs::exists(bin / ".datos-generados"))
        << "build everything (the programs and the sample data) before this test";
    testsupport::TempDir base;
    CopiarPrograma(base.path());
    Servidor s;
    ASSERT_TRUE(s.Lanzar(base.path()));
    ASSERT_TRUE(s.Esperar("conectar, actualizar", std::chrono::seconds(60))) << s.leido;
    EXPECT_TRUE(s.Esperar("ZVK 01 | desconectado", std::chrono::seconds(60))) << s.leido;
    // An unknown word: the words the console takes.
    const size_t antes = s.leido.size();
    s.Escribir("hola");
    EXPECT_TRUE(s.Esperar("Ordenes:", std::chrono::seconds(60), antes)) << s.leido;
    kill(s.pid, SIGTERM);
    EXPECT_TRUE(s.Esperar("Cerrando el servidor.", std::chrono::seconds(60))) << s.leido;
    // A second signal while closing changes nothing.
    kill(s.pid, SIGTERM);
    EXPECT_EQ(s.Fin(std::chrono::seconds(60)), std::optional<int>(0)) << s.leido;
    // The closing saved the configuration with the instance's own section.
    const std::string ini = Leer(base.path() / "Brakkon.ini");
    EXPECT_NE(ini.find("[Conexiones01]"), std::string::npos) << ini;
}

namespace {

// A server hosting practice on a copy of the program folder, and a client
// (brakkon-partida) joined to it.
struct ServidorConCliente {
    const fs::path bin = BRAKKON_BASE_DIR;
    testsupport::TempDir base;
    const uint16_t puerto = PuertoLibre();
    Servidor s;
    std::unique_ptr<pruebas::Proceso> cliente;
    std::string nombre = "CLIENTE";
    std::vector<std::string> opciones;  // the client's, after its base folder

    void Arrancar() {
        ASSERT_TRUE(fs::exists(bin / "brakkon") && fs::exists(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida") &&
                    fs::exists(bin / ".datos-generados"))
            << "build everything (the programs and the sample data) before this test";
        CopiarPrograma(base.path());
        ASSERT_TRUE(AjustarServidor(base.path(), puerto));
        ASSERT_TRUE(s.Lanzar(base.path()));
        ASSERT_TRUE(s.Esperar("ZVK 01 | desconectado", std::chrono::seconds(60))) << s.leido;
        s.Escribir("conectar");
        // Hosting, the circuit loaded and practice running.
        ASSERT_TRUE(s.Esperar("| conectado | Practicas", std::chrono::seconds(60))) << s.leido;
        std::vector<std::string> args = {(fs::path(BRAKKON_TOOLS_DIR) / "brakkon-partida").string(), "join",
                                         std::to_string(puerto), std::to_string(PuertoLibre()), nombre,
                                         base.path().string()};
        args.insert(args.end(), opciones.begin(), opciones.end());
        cliente = std::make_unique<pruebas::Proceso>(args);
        ASSERT_TRUE(cliente->Espera("listo 1", 60000));
    }
};

}  // namespace

namespace {

// A number 0..249 in the one-byte code of frames: 0, 9, 10, 13, 30 and 31
// travel as 250..255.
char Cod(int n) {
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
std::vector<long> PuntosCodigo(const std::string& t) {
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

}  // namespace

// What peers write reaches the operator's terminal as text only: a client's
// chat and a raw peer's notice of a missing circuit (message 104), both
// full of terminal sequences, print without one control character.
TEST(ServidorTexto, APeersTextReachesTheOperatorWithoutControlCharacters) {
    ServidorConCliente p;
    ASSERT_NO_FATAL_FAILURE(p.Arrancar());
    Servidor& s = p.s;
    pruebas::Proceso& cliente = *p.cliente;
    const uint16_t puerto = p.puerto;
    const size_t desde = s.leido.size();
    cliente.Orden("chat \x1B]0;titulo\x07\x1B[2Jhola\x9D" "1;2H\x90" "fin");
    PeerCrudo malo(puerto);
    ASSERT_TRUE(malo.Enviar(std::string{Cod(241), Cod(0), Cod(0)} + "MALO\x1B[5m"));
    // The server took the raw peer in (its console names it) before the notice.
    EXPECT_TRUE(s.Esperar("MALO[5m", std::chrono::seconds(60), desde)) << s.leido.substr(desde);
    ASSERT_TRUE(malo.Enviar(std::string{Cod(104)} + "0\x1B]0;pwn\x07\x1B[2J\x9B" "31mcircuito"));
    EXPECT_TRUE(s.Esperar("hola1;2Hfin", std::chrono::seconds(60), desde)) << s.leido.substr(desde);
    EXPECT_TRUE(s.Esperar("]0;pwn[2J", std::chrono::seconds(60), desde)) << s.leido.substr(desde);
    const std::string dicho = s.leido.substr(desde);
    for (long cp : PuntosCodigo(dicho)) {
        EXPECT_NE(cp, -1) << "not UTF-8: " << dicho;
        EXPECT_FALSE((cp < 32 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F)) << "control " << cp << " in: " << dicho;
    }
    cliente.Orden("fin");
    kill(s.pid, SIGTERM);
    EXPECT_EQ(s.Fin(std::chrono::seconds(60)), std::optional<int>(0)) << s.leido;
}

// Hostile peers against a dedicated server in qualifying: one that only said
// hello asks for the lights (107), and the session goes on; then a client's
// chat repeats one line past what the chat store keeps, and the operator
// reads every one of them.
TEST(ServidorTexto, APeerWithoutACarCannotEndQualifyingAndRepeatedChatPrintsEachTime) {
    ServidorConCliente p;
    ASSERT_NO_FATAL_FAILURE(p.Arrancar());
    Servidor& s = p.s;
    pruebas::Proceso& cliente = *p.cliente;
    size_t desde = s.leido.size();
    s.Escribir("clasificacion");
    ASSERT_TRUE(s.Esperar("| conectado | Clasificacion", std::chrono::seconds(20), desde)) << s.leido;
    desde = s.leido.size();
    PeerCrudo malo(p.puerto);
    ASSERT_TRUE(malo.Enviar(std::string{Cod(241), Cod(0), Cod(0)} + "MALO"));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // The lights, then a notice the operator reads (the link keeps their order).
    ASSERT_TRUE(malo.Enviar(std::string{Cod(107)}));
    ASSERT_TRUE(malo.Enviar(std::string{Cod(104)} + "0MARCALUCES"));
    EXPECT_TRUE(s.Esperar("MARCALUCES", std::chrono::seconds(20), desde)) << s.leido.substr(desde);
    // Frames later (the client's line went through the server's turns) the
    // session is still qualifying.
    cliente.Orden("chat despues");
    EXPECT_TRUE(s.Esperar("cliente: despues", std::chrono::seconds(20), desde)) << s.leido.substr(desde);
    EXPECT_EQ(s.leido.find("| Carrera", desde), std::string::npos) << s.leido.substr(desde);

    // One line said again and again: the store fills (it keeps 100), then
    // three more of the same print three more times.
    desde = s.leido.size();
    auto cuenta = [&] {
        size_t n = 0;
        for (size_t k = s.leido.find("cliente: igual\n", desde); k != std::string::npos;
             k = s.leido.find("cliente: igual\n", k + 1))
            ++n;
        return n;
    };
    auto decir = [&](int veces, size_t total) {
        for (int i = 0; i < veces; ++i) cliente.Orden("chat igual");
        const auto fin = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (cuenta() < total && std::chrono::steady_clock::now() < fin)
            s.Esperar("\x01", std::chrono::seconds(1), s.leido.size());
        return cuenta();
    };
    for (size_t total = 20; total <= 100; total += 20) ASSERT_EQ(decir(20, total), total);
    EXPECT_EQ(decir(3, 103), 103u) << s.leido.substr(desde);
    cliente.Orden("fin");
    kill(s.pid, SIGTERM);
    EXPECT_EQ(s.Fin(std::chrono::seconds(30)), std::optional<int>(0)) << s.leido;
}

// With publishing on and the web address set, the dedicated server's game
// reaches the web list as a player's host's does: a new publication with
// the console's comment, its session name and ports, marked as a server
// that runs unattended, open to new players, in practice.
TEST(ServidorTexto, TheServersGameIsPublishedWithTheConsolesComment) {
    const fs::path bin = BRAKKON_BASE_DIR;
    ASSERT_TRUE(fs::exists(bin / "brakkon") && fs::exists(bin / ".datos-generados"))
        << "build everything (the programs and the sample data) before this test";
    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
    servicio.Guionizar({});
    servicio.Olvidar();
    testsupport::TempDir base;
    CopiarPrograma(base.path());
    const uint16_t puerto = PuertoLibre();
    ASSERT_TRUE(AjustarServidor(base.path(), puerto, "Comentario=abierto a todos\n", servicio.URL()));
    Servidor s;
    ASSERT_TRUE(s.Lanzar(base.path()));
    ASSERT_TRUE(s.Esperar("ZVK 01 | desconectado", std::chrono::seconds(60))) << s.leido;
    s.Escribir("conectar");
    ASSERT_TRUE(s.Esperar("| conectado | Practicas", std::chrono::seconds(60))) << s.leido;
    // The publication went out before the console said it hosts.
    const auto pub = servicio.Peticiones("publicarpartida.php");
    ASSERT_FALSE(pub.empty()) << s.leido;
    const testsupport::PeticionRegistrada& p = pub.front();
    const std::pair<const char*, std::string> campos[] = {
        {"Nueva", "S"}, {"Pue", std::to_string(puerto)}, {"Com", "abierto a todos"}, {"BA", "S"}, {"NS", "ZVK"},
        {"PR", std::to_string(puerto)}, {"NVa", "N"}, {"EEC", "S"}, {"Ses", "Practicas"}};
    for (const auto& [campo, valor] : campos) EXPECT_EQ(p.Valor(campo), valor) << campo;
    // Leaving takes it off the list.
    servicio.Olvidar();
    s.Escribir("conectar");
    EXPECT_TRUE(s.Esperar("| desconectado", std::chrono::seconds(60), s.leido.size() - 1)) << s.leido;
    kill(s.pid, SIGTERM);
    EXPECT_EQ(s.Fin(std::chrono::seconds(60)), std::optional<int>(0)) << s.leido;
    std::string vistas;
    for (const auto& q : servicio.Peticiones()) vistas += q.Endpoint() + " ";
    EXPECT_FALSE(servicio.Peticiones("borrarpartida.php").empty()) << vistas << s.leido;
}
