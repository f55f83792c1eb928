#include "app/captura.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstdlib>

#include "lang/textos_idioma.h"
#include "platform/draw/display.h"
#include "platform/forms/forms.h"
#include "shell/inicio.h"
#include "shell/mensaje.h"
#include "shell/f_server.h"
#include "shell/f_set_ups.h"
#include "shell/principal.h"

using namespace plat;

namespace {

bool Guardar(const std::string& fichero) {
    Application->ProcessMessages();
    return SDL_SaveBMP(SDL_GetVideoSurface(), fichero.c_str()) == 0;
}

}  // namespace

int EjecutarCaptura(const std::string& argumento) {
    const size_t coma = argumento.find(',');
    const std::string fichero = argumento.substr(0, coma);
    const std::string clave = coma == std::string::npos ? std::string() : argumento.substr(coma + 1);
    if (!InitVideo() || !OpenScreen(1024, 768, 32, false)) {
        std::fprintf(stderr, "Brakkon: %s\n", LastVideoError().c_str());
        return EXIT_FAILURE;
    }
    Screen->SetSize(1024, 768);
    // Boxes of the start (the notice of a version's first run) are answered at once.
    Application->SetModalResponder([](TForm&) { return mrOk; });
    IniciarPrograma();
    Application->SetModalResponder({});
    bool guardado = false;
    if (!clave.empty() && clave[0] == '@') {
        // "@ms": the frame timer runs that many milliseconds of 16 ms frames first (the intro's scroll).
        const int ms = std::atoi(clave.c_str() + 1);
        if (F_Principal && F_Principal->DXTimer.OnTimer)
            for (int t = 0; t < ms; t += 16) F_Principal->DXTimer.OnTimer(F_Principal->DXTimer, 16);
        guardado = Guardar(fichero);
    } else if ((clave == "conectar" || clave.rfind("conectar@", 0) == 0) && F_Server) {
        // The dedicated server's console while it hosts (its own connect button);
        // "conectar@ms" keeps hosting that long first, frames in real time, so
        // clients started beside it can join.
        F_Server->sb_Conectar->Click();
        const uint32_t espera = clave.size() > 9 ? static_cast<uint32_t>(std::atoi(clave.c_str() + 9)) : 0;
        for (uint32_t inicio = SDL_GetTicks(), antes = inicio; SDL_GetTicks() - inicio < espera; SDL_Delay(15)) {
            const uint32_t ahora = SDL_GetTicks();
            if (F_Principal && F_Principal->DXTimer.OnTimer)
                F_Principal->DXTimer.OnTimer(F_Principal->DXTimer, static_cast<int>(ahora - antes));
            antes = ahora;
            Application->ProcessMessages();
        }
        guardado = Guardar(fichero);
        if (F_Principal && F_Principal->Acciones.AbandonarPartida) F_Principal->Acciones.AbandonarPartida(0);
    } else if (clave == "setups" && F_SetUps) {
        // The set-ups dialog as the garage's load button opens it, listing
        // the set-ups of every circuit.
        F_SetUps->ModoGuardar = false;
        F_SetUps->bcb_circuito->SetChecked(true);
        F_SetUps->Show();
        guardado = Guardar(fichero);
        F_SetUps->Hide();
    } else if (clave.empty()) {
        guardado = Guardar(fichero);
    } else {
        Application->SetModalResponder([&](TForm&) {
            guardado = Guardar(fichero);
            return mrOk;
        });
        MostrarMensaje(Mensaje(clave), "", Boton(1), "");
        Application->SetModalResponder({});
    }
    while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    CloseScreen();
    return guardado ? EXIT_SUCCESS : EXIT_FAILURE;
}
