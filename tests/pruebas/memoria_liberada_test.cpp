// The sanitizer settings the test programs run with (tests/support/
// test_main.cpp) still catch a read of a freed block, the large blocks
// whose shadow they clear in place rather than map anew among them.
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

namespace {

// A read of a block once it is freed, as of a picture after its surface
// was dropped; a process that lives through it ends well.
void LeerTrasLiberar(size_t bytes) {
    char* p = static_cast<char*>(std::malloc(bytes));
    std::memset(p, 7, bytes);
    // Kept where the compiler cannot follow it, which would refuse the read.
    char* volatile guardado = p;
    std::free(p);
    const volatile char leido = guardado[bytes / 2];
    (void)leido;
    std::exit(0);
}

class MemoriaLiberada : public ::testing::TestWithParam<size_t> {};

TEST_P(MemoriaLiberada, AReadOfAFreedBlockKillsTheTest) {
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_DEATH(LeerTrasLiberar(GetParam()), "heap-use-after-free");
#else
    GTEST_SKIP() << "built without AddressSanitizer";
#endif
}

// Blocks of the small allocator and of the one that maps each block (a
// 2048 x 2048 and an 8192 x 4096 picture at 32 bits).
INSTANTIATE_TEST_SUITE_P(Tamanos, MemoriaLiberada, ::testing::Values(size_t{4096}, size_t{16} << 20, size_t{128} << 20),
                         [](const auto& i) { return std::to_string(i.param >> 10) + "KB"; });

}  // namespace
