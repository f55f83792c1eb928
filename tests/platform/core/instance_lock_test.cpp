// Numbered instances on one folder: each takes the first free number and
// gives it back when it goes, also between processes.
#include "platform/core/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/support.h"

namespace {

using plat::InstanceLock;

TEST(InstanceLock, NumbersInOrderAndReusesTheFirstFreed) {
    testsupport::TempDir dir;
    // The three locks are alive at the same time, so each call has to step over the numbers still
    // held: 1, then 2, then 3.
    auto a = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
    auto b = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
    auto c = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->Suffix(), "01");
    EXPECT_EQ(b->Suffix(), "02");
    EXPECT_EQ(c->Suffix(), "03");
    // Destroying the lock gives number 1 back while 2 and 3 stay held, so the next call must find
    // the gap at 1 instead of going on to 4.
    a.reset();
    auto d = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
    ASSERT_TRUE(d);
    EXPECT_EQ(d->Number(), 1);
}

TEST(InstanceLock, AnotherProcessTakesTheNextNumber) {
    testsupport::TempDir dir;
    auto first = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
    ASSERT_TRUE(first);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        auto second = InstanceLock::TakeFirstFree(dir.path(), "Servidor");
        // The exit status carries the number to the parent, with 0 for no lock. _exit skips
        // destructors and exit handlers, so the child does not tear down the copies of dir and
        // first it got from fork.
        _exit(second ? second->Number() : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(InstanceLock, NothingWhenAllTakenOrNoFolder) {
    testsupport::TempDir dir;
    auto a = InstanceLock::TakeFirstFree(dir.path(), "S", 1);
    ASSERT_TRUE(a);
    // The limit of 1 is used up by a, so there is no number left to give.
    EXPECT_FALSE(InstanceLock::TakeFirstFree(dir.path(), "S", 1));
    EXPECT_FALSE(InstanceLock::TakeFirstFree(dir.path() / "missing", "S"));
}

}  // namespace
