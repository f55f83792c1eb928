// The entry point of every test program: headless SDL drivers, and the
// sanitizer settings compiled in, so a test program run by hand behaves as
// it does under ctest.
#include <cstdlib>

#include <gtest/gtest.h>

extern "C" const char* __asan_default_options() { return "detect_leaks=1"; }

// Leaks inside system libraries we cannot free (SDL 1.2 and what it loads).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL\n"
           "leak:libSDL_ttf\n"
           "leak:libSDL_image\n"
           "leak:libSDL_mixer\n"
           "leak:libfreetype\n"
           "leak:libfontconfig\n"
           "leak:libX11\n"
           "leak:libasound\n"
           "leak:libdbus\n"
           "leak:libpulse\n";
}

extern "C" const char* __ubsan_default_options() { return "print_stacktrace=1"; }

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
