/*
 * Gives tests disposable folders, whole-file reads, the id of a finished process and a free port.
 * A folder lives as long as its object, and relative paths are resolved inside it. Bytes pass in
 * binary mode, untranslated.
 */
#include "tests/support/support.h"

#include "platform/net/net_start.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path p = fs::temp_directory_path() / ("brakkon-test-" + std::to_string(rd()));
        // False means the name already exists, so another number is drawn and no existing folder
        // is adopted; other errors throw at once.
        if (fs::create_directory(p)) {
            path_ = p;
            return;
        }
    }
    throw std::runtime_error("cannot create a temporary folder");
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error code keeps a failed removal from throwing out of the destructor.
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& bytes) const {
    fs::path p = path_ / rel;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << bytes;
}

// A missing file reads as "", without failing the test as LeerEntero does.
std::string TempDir::read(const std::string& rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string LeerEntero(const std::filesystem::path& ruta) {
    std::ifstream in(ruta, std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot read " << ruta;
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Waiting reaps the child; unreaped, it would remain a zombie and its id would still exist.
long EndedProcessId() {
    const pid_t pid = ::fork();
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent.
    if (pid == 0) ::_exit(0);
    ::waitpid(pid, nullptr, 0);
    return pid;
}

uint16_t PuertoLibre() { return plat::net::FreePort(); }

}  // namespace testsupport
