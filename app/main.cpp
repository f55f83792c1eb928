// Brakkon's entry point. For now it starts and closes cleanly; the start-up
// forms take over here as they land.
#include <cstdio>

#include "platform/core/rtl.h"

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    rtl::Randomize();
    std::puts("Brakkon: the start-up forms are not built yet; closing.");
    return 0;
}
