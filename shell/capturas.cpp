// Screenshots: the area of a control in our own window, saved as the next
// free Capturas/captura<nnn>.jpg at quality 80.
#include <cstdio>

#include "lang/textos_idioma.h"
#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/draw/picture.h"
#include "platform/forms/application.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

std::string TF_Principal::SiguienteCaptura() {
    for (int n = 1;; ++n) {
        char nombre[40];
        std::snprintf(nombre, sizeof nombre, "Capturas/captura%03d.jpg", n);
        if (!plat::Base().FileExists(nombre)) return nombre;
    }
}

std::string TF_Principal::CapturarPantalla(plat::TControl* control) {
    if (!control || !plat::ScreenOpen()) return {};
    // The screen as the user sees it, dialogs included, before the wait box covers it.
    plat::Application->ProcessMessages();
    const plat::Surface& pantalla = plat::ScreenSurface();
    const plat::TPoint origen = control->ClientOrigin();
    const int ancho = control->ClientWidth(), alto = control->ClientHeight();
    if (ancho <= 0 || alto <= 0) return {};
    plat::Surface imagen(ancho, alto, 32);
    imagen.CopyRect(plat::Rect{0, 0, ancho, alto}, pantalla, plat::Rect{origen.X, origen.Y, ancho, alto});
    MostrarEspera(Mensaje("m149"));
    plat::Base().CreateFolder("Capturas");
    const std::string fichero = SiguienteCaptura();
    const bool guardado = plat::SaveJpeg(imagen, (plat::Base().Root() / fichero).string(), 80);
    OcultarEspera();
    if (!guardado) {
        MostrarMensaje(Mensaje("captura_fallida") + fichero, "", Boton(1), "");
        return {};
    }
    return fichero;
}
