// Ports picked for tests that run side by side: a port one process was
// given is never given to another while the first lives.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/net/net_start.h"

namespace {

TEST(Puertos, APortAnotherLivingProcessWasGivenIsRefusedUntilItEnds) {
    int dice[2], fin[2];
    ASSERT_EQ(::pipe(dice), 0);
    ASSERT_EQ(::pipe(fin), 0);
    const pid_t hijo = ::fork();
    ASSERT_GE(hijo, 0);
    if (hijo == 0) {
        // The other process: a port for itself, told to the test, kept
        // until the test closes its end of the pipe.
        ::close(dice[0]);
        ::close(fin[1]);
        const uint16_t suyo = plat::net::FreePort();
        if (::write(dice[1], &suyo, sizeof suyo) != static_cast<ssize_t>(sizeof suyo)) ::_exit(1);
        char c;
        while (::read(fin[0], &c, 1) > 0) {
        }
        ::_exit(0);
    }
    ::close(dice[1]);
    ::close(fin[0]);
    uint16_t suyo = 0;
    ASSERT_EQ(::read(dice[0], &suyo, sizeof suyo), static_cast<ssize_t>(sizeof suyo));
    ASSERT_NE(suyo, 0);
    // Free to bind (nobody listens on it yet), but taken.
    EXPECT_FALSE(plat::net::ReservePort(suyo));
    for (int i = 0; i < 64; ++i) EXPECT_NE(plat::net::FreePort(), suyo);
    ::close(fin[1]);
    int estado = 0;
    ASSERT_EQ(::waitpid(hijo, &estado, 0), hijo);
    EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    // Its process gone, the port is anybody's again; once taken here, not
    // again from here either.
    EXPECT_TRUE(plat::net::ReservePort(suyo));
    EXPECT_FALSE(plat::net::ReservePort(suyo));
    ::close(dice[0]);
}

}  // namespace
