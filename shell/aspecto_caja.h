#pragma once
// The look the program's small boxes share: black, borderless, on top, a
// silver frame, white Verdana text, centred on the main form and
// translucent when the settings ask for it.
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/transparent_wnd.h"

plat::TFont FuenteCaja();
// A frame shape (silver pen, no fill).
plat::TShape* Marco(plat::TForm* form, const std::string& name);
// 15 %, opaque again when not translucent.
TTransparentWnd* Translucencia(plat::TForm* form);
void Borderless(plat::TForm* form, int w, int h);
void CentrarEnPrincipal(plat::TForm* form);
// Translucent when [Pantalla] VentanasTransparentes is set (never on a dedicated server).
void Traslucir(TTransparentWnd* t);
