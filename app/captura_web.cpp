/*
 * Parses a file name, a scene and a service address, starts the program in a 1024x768 screen,
 * opens the chosen scene and saves what is painted. The address is set on the main form before the
 * scene opens. The message loop is then pumped for a fixed time, because nothing here waits for a
 * reply explicitly. The exit code tells only whether the picture was written.
 */
#include "app/captura_web.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/draw/display.h"
#include "platform/forms/forms.h"
#include "shell/f_chat.h"
#include "shell/inicio.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/f_web.h"
#include "web/navegador_web.h"
#include "web/servicios_web.h"
#include "web/tabla_partidas.h"
#include "web/ventana_chat.h"

using namespace plat;

namespace {

// Pumps the windows for a while, so replies arrive and get painted.
void Bombear(int ms) {
    // Works in 20 ms slices, so 3000 gives 150 rounds; painting time comes on top, which makes the
    // value a minimum.
    for (int t = 0; t < ms; t += 20) {
        Application->ProcessMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

int EjecutarCapturaWeb(const std::string& argumento) {
    const size_t c1 = argumento.find(',');
    // A missing first comma carries npos into c2, so the single test below covers both. Later
    // commas stay in the address.
    const size_t c2 = c1 == std::string::npos ? c1 : argumento.find(',', c1 + 1);
    if (c2 == std::string::npos) {
        std::fprintf(stderr, "Brakkon: -CAPTURAWEB=<file.bmp>,<scene>,<service address>\n");
        return EXIT_FAILURE;
    }
    const std::string fichero = argumento.substr(0, c1);
    const std::string escena = argumento.substr(c1 + 1, c2 - c1 - 1);
    const std::string servicio = argumento.substr(c2 + 1);
    if (!InitVideo() || !OpenScreen(1024, 768, 32, false)) {
        std::fprintf(stderr, "Brakkon: %s\n", LastVideoError().c_str());
        return EXIT_FAILURE;
    }
    Screen->SetSize(1024, 768);
    // Dialogs raised during the start are answered with OK, since nobody is there to close them;
    // the responder is removed right after.
    Application->SetModalResponder([](TForm&) { return mrOk; });
    IniciarPrograma();
    Application->SetModalResponder({});
    if (F_Principal) {
        F_Principal->URLBase = servicio;
        if (F_Principal->IniConfiguracion) F_Principal->IniConfiguracion->WriteString("Configuracion", "URLSitio", servicio);
    }
    if (escena.rfind("pagina:", 0) == 0) {
        // The path is appended to the address as it stands, so one of the two must bring the
        // slash.
        AbrirPaginaWeb({servicio + escena.substr(7), "", "", true});
    } else if (escena.rfind("informe:", 0) == 0) {
        AbrirPaginaWeb({DireccionLocal("Resultados/" + escena.substr(8)), "", "", true});
    } else if (escena == "partidas") {
        auto* f = new TForm(Application);
        f->SetBorderStyle(bsNone);
        f->SetColor(clBlack);
        f->SetBounds(0, 0, 1024, 768);
        auto* t = new TTablaPartidas(f, 20, 40);
        f->Show();
        TClienteWeb c = ClienteWebPrograma();
        c.URLBase = servicio;
        t->BuscarPartidas(c, ServiciosWebPrograma(), "es", 0);
        t->ElegirFila(1);
    } else if (escena == "chat" && F_Chat) {
        F_Chat->Show();
    } else {
        std::fprintf(stderr, "Brakkon: unknown scene %s\n", escena.c_str());
    }
    // An unknown scene also gets here, and the plain program screen is saved.
    Bombear(escena == "chat" ? 5000 : 3000);
    // Saved before the forms are freed and the screen is closed, while there is still something to
    // copy.
    const bool guardado = SDL_SaveBMP(SDL_GetVideoSurface(), fichero.c_str()) == 0;
    while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    CloseScreen();
    plat::WebWorkers().Close();
    return guardado ? EXIT_SUCCESS : EXIT_FAILURE;
}
