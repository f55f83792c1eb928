#pragma once
// Shared test fixtures: a temporary base folder removed after each test.
#include <cstdint>
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh empty folder under the system's temporary folder; deleted with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::string str() const { return path_.string(); }
    // Writes a file (bytes as given) at a path relative to the folder, creating folders.
    void write(const std::string& rel, const std::string& bytes) const;
    std::string read(const std::string& rel) const;
private:
    std::filesystem::path path_;
};

// A file's whole bytes; a file that cannot be read fails the test.
std::string LeerEntero(const std::filesystem::path& ruta);

// The id of a process that has ended (a child that exited at once): a
// process id no running process has, for what a killed program leaves behind.
long EndedProcessId();

// A TCP port of the loopback nobody listens on now, as the system hands one out.
uint16_t PuertoLibre();

}  // namespace testsupport
