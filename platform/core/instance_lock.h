#pragma once
// Numbered instances of a program on one base folder: instance n holds an
// exclusive lock on the file "<prefix>nn.lock"; the lock goes with the
// holder (also when its process dies), so the number is free again.
#include <filesystem>
#include <memory>
#include <string>

namespace plat {

class InstanceLock {
public:
    // The first number from 1 to `highest` whose lock is free, held until
    // the object goes; nothing when every number is taken or the folder
    // cannot hold the lock files.
    static std::unique_ptr<InstanceLock> TakeFirstFree(const std::filesystem::path& folder, const std::string& prefix,
                                                       int highest = 99);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    int Number() const { return number_; }
    // The number with at least two digits ("01").
    std::string Suffix() const;

private:
    InstanceLock(int fd, int number) : fd_(fd), number_(number) {}
    int fd_;
    int number_;
};

}  // namespace plat
