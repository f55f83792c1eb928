// The default pit crew seen from above: four wheel men around the place
// where the car stops and the lollipop man in front; in the second frame
// the wheel men step out with the old tyres.
#include "tools/graficos_muestra.h"
#include "tools/lienzo.h"

namespace generador {

namespace {

void Mecanico(Lienzo& l, double x, double y, bool conRueda, double rx) {
    const plat::Color mono = plat::MakeColor(30, 70, 170), casco = plat::MakeColor(235, 235, 240);
    l.Elipse(x, y, 3.2, 2.4, mono);  // shoulders
    l.Elipse(x, y, 1.5, 1.5, casco);
    if (conRueda) {
        l.Elipse(rx, y, 2.6, 3.4, plat::MakeColor(22, 22, 24));
        l.Elipse(rx, y, 1.0, 1.4, plat::MakeColor(150, 150, 156));
    }
}

void Frame(Lienzo& l, double oy, double fuera) {
    Mecanico(l, 4.5 - fuera, oy + 12, true, 9.5 - fuera);
    Mecanico(l, 35.5 + fuera, oy + 12, true, 30.5 + fuera);
    Mecanico(l, 4.5 - fuera, oy + 29, true, 9.5 - fuera);
    Mecanico(l, 35.5 + fuera, oy + 29, true, 30.5 + fuera);
    // The lollipop man and his board in front of the nose.
    Mecanico(l, 20, oy + 2.5, false, 0);
    l.Linea(20, oy + 2.5, 26, oy + 4, 0.8, plat::MakeColor(90, 90, 90));
    l.Elipse(27, oy + 4, 1.8, 1.8, plat::MakeColor(220, 30, 30));
}

}  // namespace

plat::Surface PintarMecanicos() {
    plat::Surface s(40, 80, 32);
    s.FillRect(s.Bounds(), ColorClave);
    Lienzo l(s, ColorClave);
    Frame(l, 0, 0);
    Frame(l, 40, 1.5);
    return s;
}

}  // namespace generador
