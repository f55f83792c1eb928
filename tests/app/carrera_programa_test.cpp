// brakkon-carrera as a user runs it: a process started in a folder that holds
// the sample circuit (as brakkon-datos writes it) races on that circuit, from
// the lights to the flag, and prints the classification; it neither builds
// the circuit again nor writes into the folder.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/esperas.h"
#include "tests/support/support.h"

extern char** environ;

namespace carrera_programa {

namespace fs = std::filesystem;

struct Salida {
    int estado = -1;  // exit status; -1 when it did not end in time
    std::string out, err;
};

std::string Leer(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs the program with its output in two files of the folder, for at most
// `tiempo`.
Salida Ejecutar(const fs::path& programa, std::vector<std::string> args, const fs::path& carpeta,
                std::chrono::seconds tiempo) {
    Salida s;
    const fs::path out = carpeta / "salida.txt", err = carpeta / "errores.txt";
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_addopen(&acciones, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acciones, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> entorno = {"ASAN_OPTIONS=detect_leaks=0"};
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("ASAN_OPTIONS=", 0) != 0) entorno.emplace_back(*e);
    std::vector<char*> env, argv;
    for (auto& v : entorno) env.push_back(v.data());
    env.push_back(nullptr);
    std::string nombre = programa.string();
    argv.push_back(nombre.data());
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    const bool lanzado = posix_spawn(&pid, nombre.c_str(), &acciones, nullptr, argv.data(), env.data()) == 0;
    posix_spawn_file_actions_destroy(&acciones);
    if (!lanzado) return s;
    if (const std::optional<int> estado = testsupport::EsperarFin(pid, tiempo)) {
        s.estado = *estado;
    } else {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    s.out = Leer(out);
    s.err = Leer(err);
    return s;
}

// Every file under the folder with its size and modification time.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Ficheros(const fs::path& carpeta) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> r;
    for (const auto& e : fs::recursive_directory_iterator(carpeta))
        if (e.is_regular_file()) r[fs::relative(e.path(), carpeta).string()] = {e.file_size(), e.last_write_time()};
    return r;
}


// With the folder's circuit whole, the race runs on it as it stands; with
// its AI lap damaged, the program says so and races on a circuit it builds
// in a temporary folder, leaving the folder as it was.
TEST(CarreraPrograma, RacesOnTheCircuitOfItsOwnFolderAndBuildsOneOnlyWhereThatDoesNotRead) {
    const fs::path bin = BRAKKON_BASE_DIR;
    ASSERT_TRUE(fs::exists(bin / "brakkon-carrera") && fs::exists(bin / ".datos-generados"))
        << "build everything (the programs and the sample data) before this test";
    struct Caso {
        const char* nombre;
        bool danyar;  // the AI lap cut to a few bytes
    };
    for (const Caso& c : {Caso{"the sample circuit", false}, Caso{"a damaged AI lap", true}}) {
        // The program and the circuit alone: its base folder is the one it lies in.
        testsupport::TempDir base;
        fs::copy(bin / "brakkon-carrera", base.path() / "brakkon-carrera");
        fs::copy(bin / "Circuitos", base.path() / "Circuitos", fs::copy_options::recursive);
        if (c.danyar) std::ofstream(base.path() / "Circuitos/Brakkonring/Brakkon.iab", std::ios::binary) << "ZVK\r\n12";
        const auto antes = Ficheros(base.path() / "Circuitos");

        const Salida s =
            Ejecutar(base.path() / "brakkon-carrera", {"3", "1", "dry"}, base.path(), std::chrono::seconds(120));
        ASSERT_EQ(s.estado, 0) << c.nombre << "\n" << s.out << s.err;
        EXPECT_NE(s.out.find("3 bots, 1 laps, dry: finished"), std::string::npos) << c.nombre << "\n" << s.out;
        for (const char* bot : {"BOT1", "BOT2", "BOT3"})
            EXPECT_NE(s.out.find(bot), std::string::npos) << c.nombre << ": " << bot << "\n" << s.out;
        EXPECT_NE(s.out.find("contacts between two cars"), std::string::npos) << c.nombre << "\n" << s.out;
        EXPECT_EQ(s.err.find("generating the sample circuit") != std::string::npos, c.danyar) << c.nombre << "\n" << s.err;
        EXPECT_EQ(Ficheros(base.path() / "Circuitos"), antes) << c.nombre << ": the folder's circuit was written";
    }
}

}  // namespace carrera_programa
