#pragma once
// The program of a benchmark's base folder started as a process of its own,
// in that folder, its output to /dev/null and its standard input a pipe
// kept open for the process's life (a closed one ends a server's console).
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

// The pipe every launched program reads as its standard input.
inline int* EntradaProgramas() {
    static int entrada[2] = {-1, -1};
    if (entrada[0] < 0 && ::pipe(entrada) != 0) return nullptr;
    return entrada;
}

// A line for the program's standard input (a server's console order).
inline bool EscribirPrograma(const std::string& linea) {
    int* entrada = EntradaProgramas();
    const std::string l = linea + "\n";
    return entrada && ::write(entrada[1], l.data(), l.size()) == static_cast<ssize_t>(l.size());
}

inline pid_t LanzarPrograma(const std::filesystem::path& base, std::vector<std::string> argumentos) {
    int* entrada = EntradaProgramas();
    if (!entrada) return -1;
    std::vector<char*> argv;
    for (std::string& a : argumentos) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t acciones;
    posix_spawn_file_actions_init(&acciones);
    posix_spawn_file_actions_adddup2(&acciones, entrada[0], 0);
    posix_spawn_file_actions_addopen(&acciones, 1, "/dev/null", O_WRONLY, 0);
    const std::filesystem::path antes = std::filesystem::current_path();
    std::filesystem::current_path(base);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &acciones, nullptr, argv.data(), environ) != 0) pid = -1;
    std::filesystem::current_path(antes);
    posix_spawn_file_actions_destroy(&acciones);
    return pid;
}

inline void TerminarPrograma(pid_t pid) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
}
