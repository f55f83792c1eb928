// Brakkon's entry point. For now it starts and closes cleanly; the start-up
// forms take over here as they land.
#include <cstdio>
#include <cstring>
#include <string>

#include "app/demo_forms.h"
#include "platform/core/rtl.h"

int main(int argc, char** argv) {
    rtl::Randomize();
    // -DEMOFORMS shows the forms layer's controls; -DEMOFORMS=file.bmp saves one picture of them.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-DEMOFORMS", 10) == 0)
            return RunFormsDemo(argv[i][10] == '=' ? std::string(argv[i] + 11) : std::string());
    std::puts("Brakkon: the start-up forms are not built yet; closing.");
    return 0;
}
