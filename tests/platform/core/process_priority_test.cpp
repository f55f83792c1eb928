// High priority is granted or refused, never half-done, and normal brings
// back the priority the process started with.
#include "platform/core/process_priority.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

namespace {

TEST(ProcessPriority, HighIsGrantedOrRefusedAndNormalRestoresTheStart) {
    const int inicio = getpriority(PRIO_PROCESS, 0);
    EXPECT_TRUE(plat::SetHighPriority(false));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), inicio);
    if (plat::SetHighPriority(true))
        EXPECT_LT(getpriority(PRIO_PROCESS, 0), inicio);
    else
        EXPECT_EQ(getpriority(PRIO_PROCESS, 0), inicio) << "a refusal leaves the priority as it was";
    EXPECT_TRUE(plat::SetHighPriority(false));
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), inicio);
}

}  // namespace
