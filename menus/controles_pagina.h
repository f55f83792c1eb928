#pragma once
// A control of a menu page by name: the one its owner (the main form)
// already has, else a new one; either way placed on the page, shown, in
// the menus' white Verdana.
#include <string>
#include <type_traits>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/bit_check_box.h"

template <class T>
T* ControlEnPagina(plat::TComponent& dueno, plat::TWinControl& pagina, const std::string& nombre, int x, int y,
                   int ancho, int alto) {
    T* c = dynamic_cast<T*>(dueno.FindComponent(nombre));
    if (!c) {
        c = new T(&dueno);
        c->SetName(nombre);
    }
    c->SetParent(&pagina);
    if constexpr (std::is_base_of_v<plat::TLabel, T>) c->SetAutoSize(false);
    c->SetBounds(x, y, ancho, alto);
    c->SetVisible(true);
    plat::TFont f;
    f.Name = "Verdana";
    f.Height = -11;
    f.Color = plat::clWhite;
    if constexpr (std::is_base_of_v<plat::TLabel, T>) {
        c->SetFont(f);
        c->SetTransparent(true);
    }
    if constexpr (std::is_same_v<T, TBitCheckBox>) {
        c->SetColor(plat::clBlack);
        c->SetFont(f);
    }
    return c;
}
