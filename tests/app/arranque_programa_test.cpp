// The two programs as a fresh checkout runs them: the sample data that the
// build made with the real brakkon-datos, and brakkon started on it headless,
// which comes up, keeps running until it is asked to close, then ends cleanly.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/enlace/muestra_programa.h"
#include "tests/support/esperas.h"
#include "tests/support/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Starts a program with an argument list (no shell), headless, in a folder.
pid_t Lanzar(const fs::path& programa, const std::vector<std::string>& argumentos, const fs::path& carpeta) {
    // In a sanitizer build the leaks of the system's SDL libraries are not ours.
    std::vector<std::string> entorno = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e) {
        const std::string v = *e;
        if (v.rfind("SDL_VIDEODRIVER=", 0) != 0 && v.rfind("SDL_AUDIODRIVER=", 0) != 0 && v.rfind("ASAN_OPTIONS=", 0) != 0)
            entorno.push_back(v);
    }
    std::vector<char*> env, argv;
    for (auto& v : entorno) env.push_back(v.data());
    env.push_back(nullptr);
    std::string nombre = programa.string();
    argv.push_back(nombre.data());
    std::vector<std::string> copia = argumentos;
    for (auto& a : copia) argv.push_back(a.data());
    argv.push_back(nullptr);
    const fs::path antes = fs::current_path();
    fs::current_path(carpeta);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, nombre.c_str(), nullptr, nullptr, argv.data(), env.data());
    fs::current_path(antes);
    return r == 0 ? pid : -1;
}

// True once the running process catches the signal (its handler is set),
// read from the system's account of the process.
bool Atrapa(pid_t pid, int senal) {
    std::ifstream estado("/proc/" + std::to_string(pid) + "/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.rfind("SigCgt:", 0) == 0) return (std::stoull(linea.substr(7), nullptr, 16) >> (senal - 1)) & 1;
    return false;
}

}  // namespace

TEST(ArranquePrograma, TheGeneratedSampleDataStartsTheProgramHeadless) {
    const fs::path bin = BRAKKON_BASE_DIR;
    ASSERT_TRUE(fs::exists(bin / "brakkon") && fs::exists(bin / ".datos-generados"))
        << "build everything (the programs and the sample data) before this test";
    for (const char* f : {"Brakkon.ini", "Graficos/Logo.bmp", "Coches/f1-zvk-zvk-ranvel.bmp", "Paises/xx.gif",
                          "Mecanicos/f1-Default-pemo.bmp", "Circuitos/Brakkonring/Datos.trk"})
        EXPECT_TRUE(fs::exists(bin / f)) << f;

    // A copy of its own to run in (its base folder is the one it lies in), so
    // that what it writes stays away from the other tests.
    testsupport::TempDir base;
    for (const auto& e : fs::directory_iterator(bin))
        if (e.path().filename() == "brakkon")
            PonerPrograma(e.path(), base.path());
        else if (!EsProgramaDeLaMuestra(e))
            fs::copy(e.path(), base.path() / e.path().filename(), fs::copy_options::recursive);
    // Its folder is watched from before it starts: the data folders it
    // makes come after its stop signal's handler, each one a change.
    testsupport::VigiaCarpeta carpeta(base.path());
    ASSERT_TRUE(carpeta.Valida());
    const pid_t programa = Lanzar(base.path() / "brakkon", {}, base.path());
    ASSERT_GT(programa, 0);
    // It comes up: it takes the stop signal by its own path and has made its
    // data folders, without ending by itself meanwhile (however long a
    // loaded machine takes to get there).
    std::optional<int> temprano;
    const int finFd = testsupport::DescriptorFin(programa);
    ASSERT_GE(finFd, 0);
    const auto limite = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!(Atrapa(programa, SIGTERM) && fs::exists(base.path() / "Jugadores")) && carpeta.Esperar(limite, finFd) &&
           !(temprano = testsupport::EsperarFin(programa, std::chrono::milliseconds(0))))
        ;
    ::close(finFd);
    EXPECT_FALSE(temprano.has_value()) << "the program ended at start-up with status " << temprano.value_or(0);
    if (temprano) return;
    ASSERT_TRUE(Atrapa(programa, SIGTERM)) << "the program did not come up";
    // Asked to close as a window manager or a service stop would: it closes
    // its main form and ends with success.
    kill(programa, SIGTERM);
    auto fin = testsupport::EsperarFin(programa, std::chrono::seconds(20));
    if (!fin) {
        kill(programa, SIGKILL);
        fin = testsupport::EsperarFin(programa, std::chrono::seconds(5));
        FAIL() << "the program did not close when asked";
    }
    EXPECT_EQ(fin, std::optional<int>(0));
    EXPECT_TRUE(fs::exists(base.path() / "Jugadores")) << "the start-up made the data folders";
}
