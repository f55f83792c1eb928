/*
 * Appends failures to a log in the base folder, one line each, and deletes that log; a write
 * failure is reported only through the return value.
 */
#include "platform/core/error_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace plat {

bool AppendErrorLog(const BaseFolder& base, std::string_view line) {
    const std::filesystem::path file = base.PathFor(kErrorLogName);
    if (file.empty()) return false;
    std::string text(line);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    text += "\r\n";
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    // The whole line in one append, so lines of two writers stay apart.
    size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // An interrupted write is repeated; a short one continues from `done`.
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // close comes first in the test so that the descriptor is released even after a failed write.
    return ::close(fd) == 0 && ok;
}

void DeleteErrorLog(const BaseFolder& base) { base.DeleteFile(kErrorLogName); }

}  // namespace plat
