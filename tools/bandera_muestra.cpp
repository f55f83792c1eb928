// The neutral flag of a driver without a country: a pale field with a
// dark border and a white disc, plain enough to read at 22 x 18.
#include "tools/graficos_muestra.h"
#include "tools/lienzo.h"

namespace generador {

plat::Surface PintarBandera() {
    plat::Surface s(22, 18, 32);
    Lienzo l(s);
    l.Rellenar([](double, double) { return true; },
               [](double, double y) { return Mezcla(plat::MakeColor(150, 170, 196), plat::MakeColor(96, 116, 146), y / 18); },
               s.Bounds());
    l.Elipse(11, 9, 4.6, 4.6, plat::MakeColor(246, 246, 246));
    const plat::Color borde = plat::MakeColor(60, 66, 80);
    for (int x = 0; x < 22; ++x) s.SetColor(x, 0, borde), s.SetColor(x, 17, borde);
    for (int y = 0; y < 18; ++y) s.SetColor(0, y, borde), s.SetColor(21, y, borde);
    return s;
}

}  // namespace generador
