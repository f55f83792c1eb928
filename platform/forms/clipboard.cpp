/*
 * Keeps a copy of the last text set, guarded by a mutex, and passes it on to the desktop through a
 * child xclip process when an X display is in use. Reads come from that copy alone and do not ask
 * the desktop, so text copied in another program does not show up here.
 */
#include "platform/forms/clipboard.h"

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace plat {

namespace {

std::mutex candado;
std::string copia;

bool ConPantalla() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// xclip keeps the selection in its own process after we hand it the text.
bool HandToXclip(const std::string& text) {
    int tubo[2];
    if (pipe(tubo) != 0) return false;
    const pid_t hijo = fork();
    if (hijo < 0) {
        close(tubo[0]);
        close(tubo[1]);
        return false;
    }
    if (hijo == 0) {
        dup2(tubo[0], 0);
        close(tubo[0]);
        // The child's own write end must go too, or xclip would never see end of file on its
        // input.
        close(tubo[1]);
        char* argv[] = {const_cast<char*>("xclip"), const_cast<char*>("-selection"), const_cast<char*>("clipboard"), nullptr};
        execvp("xclip", argv);
        // Reached only when xclip could not be started; the parent then sees a non-zero status.
        _exit(127);
    }
    close(tubo[0]);
    // A reader that went away must not end the program.
    struct sigaction viejo {}, ignorar {};
    ignorar.sa_handler = SIG_IGN;
    sigaction(SIGPIPE, &ignorar, &viejo);
    size_t hecho = 0;
    while (hecho < text.size()) {
        const ssize_t n = write(tubo[1], text.data() + hecho, text.size() - hecho);
        if (n <= 0) break;
        hecho += static_cast<size_t>(n);
    }
    close(tubo[1]);
    sigaction(SIGPIPE, &viejo, nullptr);
    int estado = 0;
    waitpid(hijo, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

}  // namespace

bool SetClipboardText(const std::string& text) {
    {
        // The lock covers just the copy, so a reader on another thread does not wait while xclip
        // runs.
        std::lock_guard<std::mutex> g(candado);
        copia = text;
    }
    if (ConPantalla()) HandToXclip(text);
    return true;
}

std::string ClipboardText() {
    std::lock_guard<std::mutex> g(candado);
    return copia;
}

}  // namespace plat
