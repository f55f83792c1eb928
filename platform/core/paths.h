#pragma once
// Files relative to the base folder. Data paths are Windows-1252 text with
// "\" or "/" between parts and are matched to what is on disk whatever the
// case of each part, because the data was made on a case-blind system; a new
// file or folder takes the case it is given. Names on disk are UTF-8.
//
// A name that comes from outside (a file, a peer, a web reply) must be a bare
// file name; PathForBareName refuses anything else and callers treat the
// refusal as a missing file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Not empty, no "/" or "\", not "." or "..", no ":" (drive), no NUL.
bool IsBareName(std::string_view name);

// A Windows-1252 name as it is spelt on disk (UTF-8), and back. A name on
// disk that is not UTF-8 is taken as Windows-1252 bytes already.
std::string FileSystemName(std::string_view name);
std::string DataName(std::string_view fileSystemName);

// "*" and "?" wildcards, case-blind over Windows-1252 letters; "*.*" matches
// names without a dot too.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The most ReadWholeFile reads unless told otherwise: no data file of the
// game comes near it.
constexpr uint64_t MaxFileBytes = 256ull * 1024 * 1024;
// Reads a whole regular file (never a pipe, device or folder, and without
// waiting on one); false when it cannot or when it holds more than `limit` bytes.
bool ReadWholeFile(const std::filesystem::path& file, std::string& bytes, uint64_t limit = MaxFileBytes);
// The first `count` bytes of a regular file (all of it when shorter), as
// ReadWholeFile reads; `whole` tells whether that was the whole file.
bool ReadFileStart(const std::filesystem::path& file, std::string& bytes, size_t count, bool& whole);
// Writes a temporary file beside the target, flushes it to disk and renames
// it over the target. On any failure the old file is left as it was, the
// temporary file is removed and the result is false. A read-only target is
// never written over, nor anything put into a read-only folder. Temporaries
// that a killed write left in the folder are removed first.
bool WriteFileAtomic(const std::filesystem::path& file, std::string_view bytes);
// A regular file the user made read-only (no write permission for its owner)
// or that this process may not write.
bool IsReadOnlyFile(const std::filesystem::path& file);
// The same for a folder: nothing may be made or replaced in it.
bool IsReadOnlyFolder(const std::filesystem::path& folder);
// Why `file` cannot be written, for the user: the file or folder at fault
// and the system's reason ("<path>: Permission denied"); empty when
// nothing stands in the way.
std::string WriteObstacle(const std::filesystem::path& file);

// The folder every data path is relative to.
class BaseFolder {
public:
    BaseFolder() = default;
    explicit BaseFolder(std::filesystem::path root) : root_(std::move(root)) {}
    const std::filesystem::path& Root() const { return root_; }

    // The existing file or folder a data path names; nullopt when missing or
    // when the path is not a plain relative one ("..", absolute, drive).
    std::optional<std::filesystem::path> Find(std::string_view rel) const;
    // Where a data path lives: existing parts as they are spelt on disk, the
    // missing ones as given. Empty when the path is refused.
    std::filesystem::path PathFor(std::string_view rel) const;
    // A bare name from outside inside a data folder; nullopt when the name
    // is not bare.
    std::optional<std::filesystem::path> PathForBareName(std::string_view folder, std::string_view name) const;

    bool FileExists(std::string_view rel) const;
    bool FolderExists(std::string_view rel) const;
    // With any missing parents; true when the folder exists afterwards.
    bool CreateFolder(std::string_view rel) const;
    // Names (Windows-1252) of the files / sub-folders of a folder that match
    // the pattern, in case-blind order.
    std::vector<std::string> ListFiles(std::string_view folder, std::string_view pattern) const;
    std::vector<std::string> ListFolders(std::string_view folder, std::string_view pattern = "*") const;
    // Files only; false when there was nothing to delete or it failed.
    bool DeleteFile(std::string_view rel) const;
    // Fails when the source is missing or the target exists (a change of
    // case only is allowed).
    bool RenameFile(std::string_view from, std::string_view to) const;
    // Bytes, or -1 when the file is missing.
    int64_t FileSize(std::string_view rel) const;
    bool ReadFile(std::string_view rel, std::string& bytes) const;
    // Atomic, as WriteFileAtomic; the folder must exist.
    bool WriteFile(std::string_view rel, std::string_view bytes) const;

private:
    std::filesystem::path root_;
};

// The folder of the running executable.
std::filesystem::path ExecutableFolder();
// The file name of the running program ("" when it cannot be told).
std::string ExecutableName();
// The program-wide base folder: the executable's folder unless set (tests).
const BaseFolder& Base();
void SetBase(const BaseFolder& base);

// Installs a base folder for the life of a scope (tests).
class ScopedBase {
public:
    explicit ScopedBase(const std::filesystem::path& root);
    ~ScopedBase();
    ScopedBase(const ScopedBase&) = delete;
    ScopedBase& operator=(const ScopedBase&) = delete;

private:
    BaseFolder previous_;
};

}  // namespace plat
