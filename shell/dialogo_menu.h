#pragma once
// The common make of the menu dialogs: borderless, black, on top, centred
// over the main form, dragged by their frame shape, translucent as the
// options say, white Verdana captions.
#include <functional>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"
#include "shell/trans_comp.h"
#include "shell/transparent_wnd.h"

namespace dialogo {

// Borderless, black and on top, of the client size given, with the frame
// shape "Shape1" (or the name given) that drags it, and its translucency.
plat::TShape* Preparar(plat::TForm* form, int ancho, int alto, const std::string& marco = "Shape1");
plat::TLabel* Etiqueta(plat::TForm* form, const std::string& nombre, const std::string& texto, int x, int y,
                       int tamano = -11);
plat::TSpeedButton* Boton(plat::TForm* form, const std::string& nombre, const std::string& texto, int x, int y,
                          int ancho = 90, int alto = 22);
// A control of the dialog, at its place.
template <class T>
T* Control(plat::TForm* form, const char* nombre, int x, int y, int ancho, int alto) {
    T* c = new T(form);
    c->SetName(nombre);
    c->SetParent(form);
    c->SetBounds(x, y, ancho, alto);
    return c;
}
// Centred over the main form and translucent when the options ask it
// (`inclusoServidor`: on a dedicated server too); its fields, switches,
// sliders and buttons in the menus' look.
void AlMostrar(plat::TForm* form, bool inclusoServidor = false);
// Esc anywhere in the dialog does what its cancel button does (a list
// dropped down closes first).
void CancelarConEscape(plat::TForm& form, std::function<void()> cancelar);
// Enter anywhere in a dialog with no text to type does what its accept
// button does (its flat buttons are no default button).
void AceptarConEnter(plat::TForm& form, std::function<void()> aceptar);
// An image button's normal, hover and pressed pictures from the three
// frames of a strip of graficos\ (nothing when it cannot be read).
void PonerTira(TImgBtn& boton, const std::string& fichero);
// A switch's checked and unchecked glyphs from the two frames of a strip of
// graficos\, each beside its grey copy for while disabled.
void PonerGlifos(TBitCheckBox& casilla, const std::string& fichero);
// The up and down arrows of the replay and set-up lists: the skin's
// [Repeticiones] BotonArriba and BotonAbajo strips.
void PonerFlechasLista(TImgBtn& arriba, TImgBtn& abajo);

}  // namespace dialogo
