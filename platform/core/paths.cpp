#include "platform/core/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <system_error>

#include "platform/core/rtl_strings.h"
#include "platform/core/text_codec.h"

namespace fs = std::filesystem;

namespace plat {

namespace {

// The parts of a relative data path; false for "..", absolute paths, drives and NUL.
bool SplitDataPath(std::string_view rel, std::vector<std::string>& parts) {
    parts.clear();
    if (rel.find('\0') != std::string_view::npos) return false;
    if (!rel.empty() && (rel[0] == '/' || rel[0] == '\\')) return false;
    if (rel.size() >= 2 && rel[1] == ':') return false;
    size_t start = 0;
    for (size_t i = 0; i <= rel.size(); ++i) {
        if (i < rel.size() && rel[i] != '/' && rel[i] != '\\') continue;
        const std::string_view part = rel.substr(start, i - start);
        start = i + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") return false;
        parts.emplace_back(part);
    }
    return true;
}

bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

bool IsRegularFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Calls `f` with the name of every entry of `dir` but "." and "..", read
// into a buffer on the stack: a directory iterator built a path for each
// entry, and opendir takes a block of 32 KB, which every look-up of a file
// missing from a large folder paid (a car's sound slots at each car made).
template <typename F>
void EachName(const fs::path& dir, F&& f) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    alignas(dirent64) char buffer[8192];
    for (ssize_t n; (n = ::getdents64(fd, buffer, sizeof buffer)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const dirent64*>(buffer + at);
            at += e->d_reclen;
            const std::string_view name(e->d_name);
            if (name != "." && name != "..") f(name);
        }
    }
    ::close(fd);
}

// The entry of dir that a data name means: the exact spelling first, else
// the first case-blind match in byte order, so the choice never depends on
// the order the file system lists entries in.
std::optional<std::string> MatchEntry(const fs::path& dir, const std::string& name, bool wantFolder) {
    const std::string exact = FileSystemName(name);
    std::error_code ec;
    const fs::file_status st = fs::status(dir / exact, ec);
    if (fs::exists(st) && (!wantFolder || fs::is_directory(st))) return exact;
    std::optional<std::string> best;
    EachName(dir, [&](std::string_view onDisk) {
        // A data name takes a byte a character, never more than its
        // spelling on disk, and an ASCII spelling is its own data name:
        // most entries are told apart by their length alone.
        if (onDisk.size() < name.size()) return;
        const bool ascii = std::all_of(onDisk.begin(), onDisk.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii && onDisk.size() != name.size()) return;
        if (!rtl::AnsiSameText(DataName(onDisk), name)) return;
        if (wantFolder && !IsDirectory(dir / onDisk)) return;
        if (!best || onDisk < *best) best = std::string(onDisk);
    });
    return best;
}

// The path, with every link in it followed, lies in the root folder.
bool InsideRoot(const fs::path& root, const fs::path& path) {
    std::error_code ec;
    const fs::path r = fs::weakly_canonical(root, ec);
    if (ec) return false;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path rel = p.lexically_relative(r);
    return !rel.empty() && *rel.begin() != "..";
}

// Walks a data path; `found` counts the parts that exist on disk. False for
// a path that is not a plain relative one, or that a link leads out of the
// root folder.
bool Resolve(const fs::path& root, std::string_view rel, fs::path& out, size_t& found, size_t& total) {
    std::vector<std::string> parts;
    if (!SplitDataPath(rel, parts)) return false;
    out = root;
    found = 0;
    total = parts.size();
    bool missing = false;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (!missing) {
            if (auto hit = MatchEntry(out, parts[i], i + 1 < parts.size())) {
                out /= *hit;
                ++found;
                continue;
            }
            missing = true;
        }
        out /= FileSystemName(parts[i]);
    }
    return found == 0 || InsideRoot(root, out);
}

bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

std::vector<std::string> ListEntries(const std::optional<fs::path>& dir, std::string_view pattern, bool folders) {
    std::vector<std::string> names;
    if (!dir || !IsDirectory(*dir)) return names;
    std::error_code ec;
    for (fs::directory_iterator it(*dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (folders ? !IsDirectory(it->path()) : !IsRegularFile(it->path())) continue;
        std::string name = DataName(it->path().filename().string());
        if (WildcardMatch(pattern, name)) names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = rtl::AnsiCompareText(a, b);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

BaseFolder& CurrentBase() {
    static BaseFolder base(ExecutableFolder());
    return base;
}

}  // namespace

bool IsBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

std::string FileSystemName(std::string_view name) { return Cp1252ToUtf8(name); }

std::string DataName(std::string_view fileSystemName) {
    return IsValidUtf8(fileSystemName) ? Utf8ToCp1252(fileSystemName) : std::string(fileSystemName);
}

bool WildcardMatch(std::string_view pattern, std::string_view name) {
    if (pattern == "*.*") pattern = "*";
    // Greedy match with one back-tracking point, the last "*" seen.
    size_t p = 0, n = 0, starP = std::string_view::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starN = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || rtl::AnsiUpperChar(pattern[p]) == rtl::AnsiUpperChar(name[n]))) {
            ++p;
            ++n;
        } else if (starP != std::string_view::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

bool ReadWholeFile(const fs::path& file, std::string& bytes, uint64_t limit) {
    // Non-blocking, so that a pipe or device under a data name cannot hang the
    // program; only regular files are read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<uint64_t>(st.st_size) <= limit;
    std::string data;
    if (ok) data.reserve(static_cast<size_t>(st.st_size));
    char buf[65536];
    while (ok) {
        const ssize_t n = ::read(fd, buf, sizeof(buf));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        // A file that grows while it is read is still held to the limit.
        if (data.size() + static_cast<size_t>(n) > limit) ok = false;
        else data.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    if (ok) bytes = std::move(data);
    return ok;
}

bool ReadFileStart(const fs::path& file, std::string& bytes, size_t count, bool& whole) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    std::string data;
    if (ok) data.resize(std::min<uint64_t>(count, static_cast<uint64_t>(st.st_size)));
    size_t done = 0;
    while (ok && done < data.size()) {
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (!ok) return false;
    data.resize(done);
    whole = static_cast<uint64_t>(done) >= static_cast<uint64_t>(st.st_size);
    bytes = std::move(data);
    return true;
}

bool IsReadOnlyFile(const fs::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // The owner's write bit first: the superuser may write anything.
    return (st.st_mode & S_IWUSR) == 0 || ::access(file.c_str(), W_OK) != 0;
}

bool IsReadOnlyFolder(const fs::path& folder) {
    struct stat st {};
    const fs::path dir = folder.empty() ? fs::path(".") : folder;
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return false;
    // As for files: the owner's write bit stops the superuser too.
    return (st.st_mode & S_IWUSR) == 0 || ::access(dir.c_str(), W_OK | X_OK) != 0;
}

std::string WriteObstacle(const fs::path& file) {
    auto motivo = [](const fs::path& donde, std::errc e) {
        return donde.string() + ": " + std::make_error_code(e).message();
    };
    if (IsReadOnlyFile(file)) return motivo(file, std::errc::permission_denied);
    // The nearest folder that exists on the way stands in the way when it is
    // read-only, or when a file holds the place of a folder.
    fs::path dir = file.parent_path();
    std::error_code ec;
    while (!dir.empty() && !fs::exists(dir, ec) && dir != dir.parent_path()) dir = dir.parent_path();
    if (dir.empty()) dir = ".";
    if (!fs::is_directory(dir, ec)) return motivo(dir, std::errc::not_a_directory);
    if (IsReadOnlyFolder(dir)) return motivo(dir, std::errc::permission_denied);
    struct statvfs vfs {};
    if (::statvfs(dir.c_str(), &vfs) == 0 && (vfs.f_flag & ST_RDONLY)) return motivo(dir, std::errc::read_only_file_system);
    return "";
}

namespace {

// The process a temporary name "<file>.tmp<pid>-<n>" was made by; 0 for any
// other name.
long TemporaryOwner(const std::string& name) {
    const size_t dash = name.rfind('-');
    const size_t tmp = name.rfind(".tmp", dash);
    if (dash == std::string::npos || tmp == std::string::npos || tmp == 0) return 0;
    const std::string pid = name.substr(tmp + 4, dash - tmp - 4), n = name.substr(dash + 1);
    auto digits = [](const std::string& t) {
        return !t.empty() && t.size() < 10 && t.find_first_not_of("0123456789") == std::string::npos;
    };
    return digits(pid) && digits(n) ? std::stol(pid) : 0;
}

// Temporaries that a write killed half-way left in the folder: those of a
// process that no longer runs (one that still runs may be writing).
void RemoveLeftoverTemporaries(const fs::path& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir.empty() ? fs::path(".") : dir, ec), end; !ec && it != end; it.increment(ec)) {
        const long pid = TemporaryOwner(it->path().filename().string());
        if (pid <= 0 || pid == ::getpid() || !IsRegularFile(it->path())) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        std::error_code ignored;
        fs::remove(it->path(), ignored);
    }
}

}  // namespace

bool WriteFileAtomic(const fs::path& file, std::string_view bytes) {
    if (file.empty() || !file.has_filename()) return false;
    // A file the user made read-only is not written over, as Windows keeps
    // it; nor is a file put into a folder made read-only.
    if (IsReadOnlyFile(file) || IsReadOnlyFolder(file.parent_path())) {
        errno = EACCES;
        return false;
    }
    RemoveLeftoverTemporaries(file.parent_path());
    static std::atomic<unsigned> counter{0};
    const fs::path temp = file.parent_path() / (file.filename().string() + ".tmp" + std::to_string(::getpid()) +
                                                "-" + std::to_string(counter++));
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // A replaced file keeps its permissions.
    struct stat old {};
    bool ok = true;
    if (::stat(file.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; the new file is in place either way.
    const fs::path dir = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

std::optional<fs::path> BaseFolder::Find(std::string_view rel) const {
    fs::path out;
    size_t found, total;
    if (!Resolve(root_, rel, out, found, total) || found != total) return std::nullopt;
    std::error_code ec;
    if (!fs::exists(out, ec)) return std::nullopt;
    return out;
}

fs::path BaseFolder::PathFor(std::string_view rel) const {
    fs::path out;
    size_t found, total;
    if (!Resolve(root_, rel, out, found, total)) return {};
    return out;
}

std::optional<fs::path> BaseFolder::PathForBareName(std::string_view folder, std::string_view name) const {
    if (!IsBareName(name)) return std::nullopt;
    std::string rel(folder);
    if (!rel.empty()) rel += '/';
    rel += name;
    fs::path out = PathFor(rel);
    if (out.empty()) return std::nullopt;
    return out;
}

bool BaseFolder::FileExists(std::string_view rel) const {
    auto p = Find(rel);
    return p && IsRegularFile(*p);
}

bool BaseFolder::FolderExists(std::string_view rel) const {
    auto p = Find(rel);
    return p && IsDirectory(*p);
}

bool BaseFolder::CreateFolder(std::string_view rel) const {
    const fs::path p = PathFor(rel);
    if (p.empty()) return false;
    std::error_code ec;
    fs::create_directories(p, ec);
    return IsDirectory(p);
}

std::vector<std::string> BaseFolder::ListFiles(std::string_view folder, std::string_view pattern) const {
    return ListEntries(Find(folder), pattern, false);
}

std::vector<std::string> BaseFolder::ListFolders(std::string_view folder, std::string_view pattern) const {
    return ListEntries(Find(folder), pattern, true);
}

bool BaseFolder::DeleteFile(std::string_view rel) const {
    auto p = Find(rel);
    if (!p || IsDirectory(*p)) return false;
    std::error_code ec;
    return fs::remove(*p, ec);
}

bool BaseFolder::RenameFile(std::string_view from, std::string_view to) const {
    std::vector<std::string> fromParts, toParts;
    if (!SplitDataPath(from, fromParts) || !SplitDataPath(to, toParts) || fromParts.empty() || toParts.empty())
        return false;
    auto source = Find(from);
    if (!source) return false;
    fs::path target = PathFor(to);
    std::error_code ec;
    if (fs::exists(target, ec)) {
        if (!fs::equivalent(*source, target, ec)) return false;
        // The same entry under another case: keep the spelling asked for.
        target = target.parent_path() / FileSystemName(toParts.back());
    }
    fs::rename(*source, target, ec);
    return !ec;
}

int64_t BaseFolder::FileSize(std::string_view rel) const {
    auto p = Find(rel);
    if (!p || !IsRegularFile(*p)) return -1;
    std::error_code ec;
    const auto size = fs::file_size(*p, ec);
    return ec ? -1 : static_cast<int64_t>(size);
}

bool BaseFolder::ReadFile(std::string_view rel, std::string& bytes) const {
    auto p = Find(rel);
    return p && ReadWholeFile(*p, bytes);
}

bool BaseFolder::WriteFile(std::string_view rel, std::string_view bytes) const {
    const fs::path p = PathFor(rel);
    return !p.empty() && WriteFileAtomic(p, bytes);
}

fs::path ExecutableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path(ec) : exe.parent_path();
}

std::string ExecutableName() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.filename().string();
}

const BaseFolder& Base() { return CurrentBase(); }

void SetBase(const BaseFolder& base) { CurrentBase() = base; }

ScopedBase::ScopedBase(const fs::path& root) : previous_(Base()) { SetBase(BaseFolder(root)); }

ScopedBase::~ScopedBase() { SetBase(previous_); }

}  // namespace plat
