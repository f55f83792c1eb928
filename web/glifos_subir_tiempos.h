#pragma once
// The pictures of the lap-time upload dialog, cut from their strips in the
// "graficos" folder: the switch (checked, unchecked) and the two rating
// arrows (normal, under the mouse, pressed). A strip that is missing or
// unreadable is reported by name and leaves its glyphs empty: the dialog
// still opens, with plain controls.
#include <array>
#include <string>

#include "platform/core/paths.h"
#include "platform/draw/surface.h"
#include "web/servicios_web.h"

struct TGlifosSubirTiempos {
    plat::Surface Marcado, Desmarcado;
    std::array<plat::Surface, 3> Menos, Mas;
};

// File names as [Graficos] CheckBox, BotonIzquierdaCircuitos and
// BotonDerechaCircuitos give them.
TGlifosSubirTiempos CargarGlifosSubirTiempos(const TServiciosWeb& s, const plat::BaseFolder& base,
                                             const std::string& casilla = "CheckBox.bmp",
                                             const std::string& izquierda = "IzquierdaCircuitos.bmp",
                                             const std::string& derecha = "DerechaCircuitos.bmp");
