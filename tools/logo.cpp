// The splash: a badge with the name over a chequered band, the start
// lights standing on top of it, everything else the key colour. It holds
// no words but the name: it shows in every language.
#include <cmath>

#include "platform/draw/text.h"
#include "tools/graficos_muestra.h"
#include "tools/lienzo.h"

namespace generador {

plat::Surface PintarLogo() {
    constexpr int W = 480, H = 250;
    plat::Surface s(W, H, 32);
    s.FillRect(s.Bounds(), ColorClave);
    Lienzo l(s, ColorClave);
    const double x0 = 16, y0 = 58, x1 = 464, y1 = 232, r = 26;
    auto badge = [=](double x, double y) {
        if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
        const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
    };
    auto inset = [=](double d) {
        return [=](double x, double y) {
            const double a = x0 + d, b = y0 + d, c = x1 - d, e = y1 - d, rr = r - d;
            if (x < a || x >= c || y < b || y >= e) return false;
            const double cx = std::clamp(x, a + rr, c - rr), cy = std::clamp(y, b + rr, e - rr);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= rr * rr;
        };
    };
    // The start-light pod on its two posts.
    l.Rectangulo(150, 40, 158, 62, plat::MakeColor(60, 60, 66));
    l.Rectangulo(322, 40, 330, 62, plat::MakeColor(60, 60, 66));
    l.RectanguloRedondo(120, 6, 360, 48, 12, plat::MakeColor(28, 28, 32));
    for (int i = 0; i < 5; ++i) {
        const double cx = 146 + i * 47;
        l.Elipse(cx, 27, 15, 15, plat::MakeColor(60, 10, 12));
        l.Rellenar([=](double x, double y) { return (x - cx) * (x - cx) + (y - 27) * (y - 27) <= 12 * 12; },
                   [=](double x, double y) {
                       const double d = std::hypot(x - cx + 4, y - 23) / 16;
                       return Mezcla(plat::MakeColor(255, 120, 110), plat::MakeColor(200, 0, 10), d);
                   },
                   plat::Rect{int(cx) - 14, 12, 29, 30});
    }
    // The badge: a silver rim around a deep red field.
    l.Rellenar(badge, plat::MakeColor(200, 204, 210), plat::Rect{0, 50, W, H - 50});
    l.Rellenar(inset(4), [=](double, double y) {
        return Mezcla(plat::MakeColor(196, 22, 32), plat::MakeColor(62, 6, 10), (y - y0) / (y1 - y0));
    }, plat::Rect{0, 50, W, H - 50});
    // Speed lines on the left.
    for (int i = 0; i < 3; ++i)
        l.Linea(26 + i * 5, 96 + i * 14, 62 + i * 2, 96 + i * 14, 4 - i, plat::MakeColor(255, 210, 200));
    // The chequered band.
    auto dentro = inset(4);
    for (int fila = 0; fila < 2; ++fila)
        for (int col = 0; col < 44; ++col) {
            const double x = 20 + col * 10, y = 188 + fila * 10;
            const plat::Color c = (fila + col) % 2 ? plat::MakeColor(20, 20, 22) : plat::MakeColor(245, 245, 245);
            l.Rellenar([=](double px, double py) { return px >= x && px < x + 10 && py >= y && py < y + 10 && dentro(px, py); },
                       c, plat::Rect{int(x), int(y), 11, 11});
        }
    l.Rectangulo(20, 184, 460, 186, plat::MakeColor(230, 190, 60));
    // The name, with a shadow, in the middle of the field: the only words,
    // the same in every language (the picture shows before any is loaded,
    // and after each game whatever the player's is).
    plat::Font nombre{"DejaVu Sans", -64, true, plat::MakeColor(0, 0, 0)};
    const plat::Point t = plat::TextExtent(nombre, "BRAKKON");
    const int tx = (W - t.x) / 2 + 10, ty = (58 + 184 - t.y) / 2;
    plat::TextOut(s, tx + 3, ty + 3, "BRAKKON", nombre);
    nombre.FontColor = plat::MakeColor(255, 255, 255);
    plat::TextOut(s, tx, ty, "BRAKKON", nombre);
    return s;
}

}  // namespace generador
