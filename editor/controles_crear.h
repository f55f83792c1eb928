#pragma once
// Making the tool window's controls: a named control on a page at a place.
#include <string>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

namespace editor_controles {

template <class T>
inline T* Crear(plat::TWinControl* padre, const char* nombre, int x, int y, int w, int h) {
    // A control straight on the tool window belongs to it, whoever owns the
    // window (the program's main form does): the window finds its controls.
    plat::TComponent* dueno = dynamic_cast<plat::TForm*>(padre) ? padre : padre->Owner() ? padre->Owner() : padre;
    auto* c = new T(dueno);
    c->SetName(nombre);
    c->SetParent(padre);
    c->SetBounds(x, y, w, h);
    return c;
}

inline plat::TLabel* Etiqueta(plat::TWinControl* padre, const char* nombre, int x, int y, const std::string& texto) {
    auto* l = Crear<plat::TLabel>(padre, nombre, x, y, 120, 16);
    l->SetCaption(texto);
    return l;
}

inline plat::TSpeedButton* Boton(plat::TWinControl* padre, const char* nombre, int x, int y, int w, const std::string& texto) {
    auto* b = Crear<plat::TSpeedButton>(padre, nombre, x, y, w, 22);
    b->SetCaption(texto);
    return b;
}
}  // namespace editor_controles
