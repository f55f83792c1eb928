// Brakkon's entry point: the start-up forms, then the message loop until
// the main form closes.
#include <cstring>
#include <string>

#include "app/demo_forms.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
    // -DEMOFORMS shows the forms layer's controls; -DEMOFORMS=file.bmp saves one picture of them.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-DEMOFORMS", 10) == 0)
            return RunFormsDemo(argv[i][10] == '=' ? std::string(argv[i] + 11) : std::string());
    return EjecutarPrograma(argc, argv);
}
