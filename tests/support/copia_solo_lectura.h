#pragma once
// A copy of the game as one made from a read-only medium has it: every
// folder and file loses its write bits; and the same copy made writable
// again (a test gives it back so that it can be removed).
#include <filesystem>

namespace testsupport {

inline void SoloLectura(const std::filesystem::path& raiz) {
    namespace fs = std::filesystem;
    const auto quitar = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (!e.is_symlink()) fs::permissions(e.path(), quitar, fs::perm_options::remove);
    fs::permissions(raiz, quitar, fs::perm_options::remove);
}

inline void Escribible(const std::filesystem::path& raiz) {
    namespace fs = std::filesystem;
    fs::permissions(raiz, fs::perms::owner_all, fs::perm_options::add);
    for (const auto& e : fs::recursive_directory_iterator(raiz))
        if (!e.is_symlink()) fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace testsupport
