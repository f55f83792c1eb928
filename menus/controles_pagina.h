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
    // A switch stands on the page's picture: around its glyph the page shows,
    // and a disabled one's caption is plain grey.
    if constexpr (std::is_same_v<T, TBitCheckBox>) {
        c->SetTransparent(true);
        c->SetCtl3D(false);
        c->SetFont(f);
    }
    return c;
}

// A page's button: flat over the plate the page's picture draws under it,
// in the menus' white bold Verdana, with the hand cursor.
inline void EstiloBotonPagina(plat::TSpeedButton& b) {
    b.SetFlat(true);
    b.Font().Name = "Verdana";
    b.Font().Height = -12;
    b.Font().Color = plat::clWhite;
    b.Font().Style = plat::fsBold;
    b.SetCursor(plat::crHandPoint);
}
