/*
 * Checks that the serial of the machine is the first four bytes of the MD5 digest of an id file's
 * text, and a fixed fallback value when there is no text to digest. The first tests feed in small
 * files of their own; the last one ties the call without arguments to the id file of the system.
 */
#include "platform/core/machine_id.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/support.h"

using namespace plat;

TEST(MachineSerial, DerivedFromTheIdFile) {
    testsupport::TempDir dir;
    dir.write("id", "abc\n");
    dir.write("id-bare", "abc");
    dir.write("other", "abd\n");
    // MD5("abc") begins 90 01 50 98, read little-endian.
    EXPECT_EQ(MachineSerialFrom(dir.path() / "id"), 0x98500190u);
    // The line end is not part of the digested text, so both files give one serial.
    EXPECT_EQ(MachineSerialFrom(dir.path() / "id-bare"), 0x98500190u);
    EXPECT_NE(MachineSerialFrom(dir.path() / "other"), 0x98500190u);
}

TEST(MachineSerial, FallsBackWhenUnreadable) {
    testsupport::TempDir dir;
    dir.write("empty", "");
    dir.write("blank", " \n");
    EXPECT_EQ(MachineSerialFrom(dir.path() / "missing"), kFallbackMachineSerial);
    EXPECT_EQ(MachineSerialFrom(dir.path() / "empty"), kFallbackMachineSerial);
    EXPECT_EQ(MachineSerialFrom(dir.path() / "blank"), kFallbackMachineSerial);
}

TEST(MachineSerial, TheMachinesOwnComesFromItsIdFile) {
    const std::filesystem::path id = "/etc/machine-id";
    std::error_code ec;
    // Without a filled id file the second expectation below could not hold, so the test is skipped
    // there.
    if (!std::filesystem::exists(id, ec) || std::filesystem::file_size(id, ec) == 0)
        GTEST_SKIP() << "this machine has no " << id;
    EXPECT_EQ(MachineSerial(), MachineSerialFrom(id));
    EXPECT_NE(MachineSerial(), kFallbackMachineSerial) << "the id file is there but was not read";
}
