// A dedicated server started as an operator would, on a machine without a
// display: it falls back to the dummy drivers by itself, answers words on
// standard input, and SIGTERM closes it by its own path with success.
#include <fcntl.h>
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
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/servidor_programa.h"
#include "tests/net/proceso_prueba.h"
#include "tests/support/esperas.h"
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
            pollfd p{salida, POLLIN, 0};
            if (::poll(&p, 1, testsupport::MsHasta(fin)) <= 0) return false;
            char b[512];
            const ssize_t n = ::read(salida, b, sizeof b);
            // Its output closed: nothing more can come.
            if (n == 0) return false;
            if (n > 0) leido.append(b, static_cast<size_t>(n));
        }
        return true;
    }
    std::optional<int> Fin(std::chrono::seconds tiempo) {
        const std::optional<int> estado = testsupport::EsperarFin(pid, tiempo);
        if (estado) pid = -1;
        return estado;
    }
};

using servidor_prueba::CopiarPrograma;
using servidor_prueba::Leer;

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
