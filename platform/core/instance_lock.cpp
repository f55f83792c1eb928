#include "platform/core/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>

namespace plat {

std::unique_ptr<InstanceLock> InstanceLock::TakeFirstFree(const std::filesystem::path& folder,
                                                          const std::string& prefix, int highest) {
    for (int n = 1; n <= highest; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "%02d.lock", n);
        const std::filesystem::path path = folder / (prefix + name);
        // The file stays behind after its holder: removing it could let two
        // instances lock two different files of the same name.
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) return nullptr;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return std::unique_ptr<InstanceLock>(new InstanceLock(fd, n));
        ::close(fd);
    }
    return nullptr;
}

InstanceLock::~InstanceLock() {
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

std::string InstanceLock::Suffix() const {
    char s[16];
    std::snprintf(s, sizeof s, "%02d", number_);
    return s;
}

}  // namespace plat
