/*
 * Sleeps in poll on kernel descriptors until a child process ends or a folder changes, with a
 * steady-clock deadline turned into a poll timeout before each sleep. A wake-up is never taken as
 * the answer: the process is asked again with waitpid, and the folder's caller looks at its own
 * condition again.
 */
#include "tests/support/esperas.h"

#include <poll.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

namespace testsupport {

int MsHasta(RelojEspera::time_point limite) {
    // The cast drops fractions, so one is added: 0.4 ms left sleeps 1 ms instead of spinning on a
    // zero timeout.
    const auto r = std::chrono::duration_cast<std::chrono::milliseconds>(limite - RelojEspera::now()).count() + 1;
    return static_cast<int>(std::clamp<long long>(r, 0, INT_MAX));
}

int DescriptorFin(pid_t pid) { return static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); }

std::optional<int> EsperarFin(pid_t pid, std::chrono::milliseconds tiempo) {
    // To waitpid, zero or a negative number would mean a group or any child.
    if (pid <= 0) return std::nullopt;
    const auto limite = RelojEspera::now() + tiempo;
    const int fd = DescriptorFin(pid);
    if (fd < 0) return std::nullopt;
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        int estado = 0;
        const pid_t r = ::waitpid(pid, &estado, WNOHANG);
        if (r == pid) {
            ::close(fd);
            return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
        }
        if (r < 0 || RelojEspera::now() >= limite) break;
        // Ready once the process ended: the next look reaps it.
        if (::poll(&p, 1, MsHasta(limite)) < 0 && errno != EINTR) break;
    }
    ::close(fd);
    return std::nullopt;
}

VigiaCarpeta::VigiaCarpeta(const std::filesystem::path& carpeta) {
    // Reads must not block, or the draining loop in Esperar would never end.
    fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (fd_ < 0) return;
    const uint32_t que = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_ATTRIB;
    if (::inotify_add_watch(fd_, carpeta.c_str(), que) < 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

VigiaCarpeta::~VigiaCarpeta() {
    if (fd_ >= 0) ::close(fd_);
}

bool VigiaCarpeta::Esperar(RelojEspera::time_point limite, int otro) {
    if (fd_ < 0) return false;
    pollfd p[2] = {{fd_, POLLIN, 0}, {otro, POLLIN, 0}};
    for (;;) {
        const int r = ::poll(p, otro >= 0 ? 2 : 1, MsHasta(limite));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        break;
    }
    // The notices are only a wake-up: what changed is looked at by the caller.
    alignas(inotify_event) char b[4096];
    while (::read(fd_, b, sizeof b) > 0) {
    }
    return true;
}

bool VigiaCarpeta::Hasta(const std::function<bool()>& listo, RelojEspera::time_point limite) {
    for (;;) {
        if (listo()) return true;
        // The last look catches a change that arrived just as the time ran out.
        if (!Esperar(limite)) return listo();
    }
}

}  // namespace testsupport
