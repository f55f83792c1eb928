/*
 * Runs an offline race of bots from a command-line argument. The argument becomes race settings,
 * the race is prepared and shown on the main form, and the form's frame timer and the application
 * loop carry it until the loop ends. Success means that the race was prepared and the loop
 * returned.
 */
#include "app/carrera.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

#include "platform/draw/display.h"
#include "platform/forms/forms.h"
#include "platform/sprites/dx_timer.h"
#include "race/pantalla/carrera_offline.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/inicio.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// Fields count by position, and an empty one keeps its default: "spa,,5" sets the circuit and 5
// laps and leaves the bots alone. Numbers out of range are ignored in the same way, so 99 bots
// changes nothing.
AjustesCarreraOffline LeerAjustes(const std::string& argumento) {
    AjustesCarreraOffline a;
    std::stringstream ss(argumento);
    std::string parte;
    for (int i = 0; std::getline(ss, parte, ','); ++i) {
        if (parte.empty()) continue;
        if (i == 0) a.Circuito = parte;
        const int n = std::atoi(parte.c_str());
        if (i == 1 && n >= 1 && n <= 98) a.Bots = n;
        if (i == 2 && n >= 1 && n <= 100) a.Vueltas = n;
        if (i == 3 && n >= 0 && n <= 127) a.ValorMeteo = n;
    }
    a.CambiosLluvia = 30;
    return a;
}

}  // namespace

int EjecutarCarrera(const std::string& argumento) {
    if (!AbrirVentanaPrograma()) return EXIT_FAILURE;
    IniciarPrograma();
    int salida = EXIT_FAILURE;
    if (F_Principal) {
        TF_Principal& p = *F_Principal;
        auto carrera = std::make_unique<CarreraOffline>(p);
        std::string error;
        AjustesCarreraOffline ajustes = LeerAjustes(argumento);
        // The race is drawn at the form's size, as the race page draws it.
        if (p.ClientWidth() > 0 && p.ClientHeight() > 0) ajustes.Ancho = p.ClientWidth(), ajustes.Alto = p.ClientHeight();
        // Before the circuit's picture is loaded, so the peak is lower too.
        carrera->SoltarMenus();
        if (carrera->Preparar(ajustes, error)) {
            carrera->Mostrar();
            // And what loading the circuit's picture used on the way.
            carrera->SoltarMenus();
            p.DXTimer.SetEnabled(true);
            Application->Run();
            // The session goes first, while the race object and the form it was built on still
            // exist.
            p.SesionJuego.reset();
            salida = EXIT_SUCCESS;
        } else {
            std::fprintf(stderr, "Brakkon: %s\n", error.c_str());
        }
    }
    // The idle hooks are cleared before the forms are freed, so neither can be called on a form
    // that is gone.
    Application->OnIdle = nullptr;
    Application->IdleWakeIn = nullptr;
    while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    CloseScreen();
    return salida;
}
