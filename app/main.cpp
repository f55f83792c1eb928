// Brakkon's entry point: the start-up forms, then the message loop until
// the main form closes.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/captura.h"
#include "app/carrera.h"
#include "app/captura_web.h"
#include "app/demo_forms.h"
#include "app/enlace/servidor_texto.h"
#include "app/enlace/enlazar_programa.h"
#include "platform/core/step_clock.h"
#include "platform/http/http_workers.h"
#include "shell/crear_principal.h"
#include "shell/inicio.h"

int main(int argc, char** argv) {
    // -DEMOFORMS shows the forms layer's controls; -DEMOFORMS=file.bmp saves one picture of them.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-DEMOFORMS", 10) == 0)
            return RunFormsDemo(argv[i][10] == '=' ? std::string(argv[i] + 11) : std::string());
    // -RELOJPRUEBA (tests only): the program's time stands still and moves
    // frame by frame by the test's orders on standard input (step_clock.h).
    // The clock is never freed: whatever reads it at the end finds it.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-RELOJPRUEBA") == 0 && plat::SystemClockInForce()) {
            static plat::StepClock* const relojPrueba = new plat::StepClock(plat::Now());
            plat::SetClock(relojPrueba);
        }
    EnlazarPrograma();
    // -CAPTURA=file.bmp[,message key] saves the started program's screen.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-CAPTURA=", 9) == 0) {
            // "-SERVER -CAPTURA=file.bmp" captures the dedicated server's console.
            if (argc > 1 && EsArgumentoServidor(argv[1])) ArgumentosPrograma.assign(1, argv[1]);
            return EjecutarCaptura(argv[i] + 9);
        }
    if (argc > 1 && EsArgumentoServidor(argv[1])) PrepararServidorTexto();
    // -CARRERA[=circuit,bots,laps,weather] shows an offline race of bots.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-CARRERA", 8) == 0)
            return EjecutarCarrera(argv[i][8] == '=' ? std::string(argv[i] + 9) : std::string());
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "-CAPTURAWEB=", 12) == 0) return EjecutarCapturaWeb(argv[i] + 12);
    int salida = EjecutarPrograma(argc, argv);
    // Web requests still running are cancelled and joined before the program goes.
    plat::WebWorkers().Close();
    if (ReiniciarAlSalir && salida == 0) {
        // The same program again, with the same arguments; on failure it just ends.
        execv("/proc/self/exe", argv);
        std::perror("Brakkon: cannot start again");
    }
    return salida;
}
