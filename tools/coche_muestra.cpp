// The default car: a red single-seater from above, nose up, in square
// frames of 40 pixels (half width 20) stacked three times.
#include "tools/graficos_muestra.h"
#include "tools/lienzo.h"

namespace generador {

namespace {

void PintarMonoplaza(Lienzo& l, double oy) {
    const plat::Color goma = plat::MakeColor(22, 22, 24), banda = plat::MakeColor(70, 70, 76);
    const plat::Color rojo = plat::MakeColor(205, 18, 28), oscuro = plat::MakeColor(120, 8, 14);
    const plat::Color carbono = plat::MakeColor(40, 40, 46), blanco = plat::MakeColor(245, 245, 245);
    // Wheels first, then the wings and the body over their inner edges.
    for (double x : {7.5, 27.5}) {
        l.RectanguloRedondo(x, oy + 8, x + 5, oy + 16, 1.5, goma);
        l.Rectangulo(x + 1, oy + 9, x + 4, oy + 10, banda);
    }
    for (double x : {6.0, 27.5}) {
        l.RectanguloRedondo(x, oy + 25, x + 6.5, oy + 34, 1.5, goma);
        l.Rectangulo(x + 1, oy + 26, x + 5.5, oy + 27, banda);
    }
    // Suspension arms.
    l.Linea(12, oy + 12, 17, oy + 14, 1, carbono);
    l.Linea(28, oy + 12, 23, oy + 14, 1, carbono);
    l.Linea(12, oy + 29, 16, oy + 28, 1, carbono);
    l.Linea(28, oy + 29, 24, oy + 28, 1, carbono);
    // Front wing and nose.
    l.RectanguloRedondo(9, oy + 3, 31, oy + 6.5, 1, oscuro);
    l.Rectangulo(10, oy + 5.5, 30, oy + 6.5, blanco);
    l.Rellenar([=](double x, double y) {
        const double t = (y - (oy + 4)) / 12.0;
        const double media = 1.8 + 2.6 * t;
        return t >= 0 && t <= 1 && x >= 20 - media && x <= 20 + media;
    }, rojo, plat::Rect{14, int(oy) + 3, 13, 15});
    // Body with the sidepods.
    l.RectanguloRedondo(14, oy + 15, 26, oy + 31, 3, rojo);
    l.RectanguloRedondo(16.5, oy + 14, 23.5, oy + 33, 2, rojo);
    l.Rectangulo(19.3, oy + 24, 20.7, oy + 32, blanco);
    // Cockpit and helmet.
    l.Elipse(20, oy + 19.5, 2.8, 4.2, carbono);
    l.Elipse(20, oy + 19, 1.9, 1.9, plat::MakeColor(250, 205, 30));
    // Rear wing.
    l.RectanguloRedondo(11, oy + 33, 29, oy + 36.5, 1, carbono);
    l.Rectangulo(11.5, oy + 33.5, 28.5, oy + 34.5, oscuro);
}

}  // namespace

plat::Surface PintarCoche() {
    plat::Surface s(40, 120, 32);
    s.FillRect(s.Bounds(), ColorClave);
    Lienzo l(s, ColorClave);
    for (int k = 0; k < 3; ++k) PintarMonoplaza(l, k * 40);
    return s;
}

}  // namespace generador
