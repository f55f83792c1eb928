#include "tools/lienzo.h"

#include <algorithm>
#include <cmath>

namespace generador {

plat::Color Mezcla(plat::Color a, plat::Color b, double t) {
    t = std::clamp(t, 0.0, 1.0);
    auto m = [t](int x, int y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return plat::MakeColor(m(plat::RedOf(a), plat::RedOf(b)), m(plat::GreenOf(a), plat::GreenOf(b)),
                           m(plat::BlueOf(a), plat::BlueOf(b)));
}

void Lienzo::Rellenar(const Forma& dentro, plat::Color color, plat::Rect caja) {
    Rellenar(dentro, [color](double, double) { return color; }, caja);
}

void Lienzo::Rellenar(const Forma& dentro, const std::function<plat::Color(double, double)>& color, plat::Rect caja) {
    Rellenar(dentro, [](int, int) { return false; }, color, caja);
}

void Lienzo::RellenarConvexa(const Forma& dentro, const std::function<plat::Color(double, double)>& color, plat::Rect caja) {
    Rellenar(
        dentro,
        [&dentro](int x, int y) { return dentro(x, y) && dentro(x + 1, y) && dentro(x, y + 1) && dentro(x + 1, y + 1); },
        color, caja);
}

void Lienzo::Rellenar(const Forma& dentro, const Entero& entero, const std::function<plat::Color(double, double)>& color,
                      plat::Rect caja) {
    caja = plat::Intersect(caja, s_.Bounds());
    for (int y = caja.y; y < caja.Bottom(); ++y)
        for (int x = caja.x; x < caja.Right(); ++x) {
            int n = 16;
            if (!entero(x, y)) {
                n = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        if (dentro(x + (i + 0.5) / 4, y + (j + 0.5) / 4)) ++n;
            }
            if (n == 0) continue;
            const plat::Color c = color(x + 0.5, y + 0.5);
            const plat::Color debajo = s_.ColorAt(x, y);
            if (clave_ && debajo == *clave_) {
                if (n >= 8) s_.SetColor(x, y, c);
            } else {
                s_.SetColor(x, y, Mezcla(debajo, c, n / 16.0));
            }
        }
}

void Lienzo::Rectangulo(double x0, double y0, double x1, double y1, plat::Color c) {
    Rellenar([=](double x, double y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }, c,
             plat::Rect{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - x0)) + 2, int(std::ceil(y1 - y0)) + 2});
}

void Lienzo::RectanguloRedondo(double x0, double y0, double x1, double y1, double r, plat::Color c) {
    // Off the round corners (in the band between them across or down) a
    // pixel within the rectangle has every sample inside.
    const auto entre = [](int p, double a, double b) { return p >= a && p + 1 <= b; };
    Rellenar(
        [=](double x, double y) {
            if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
            const double cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
            return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
        },
        [=](int x, int y) {
            return entre(x, x0, x1) && entre(y, y0, y1) && (entre(x, x0 + r, x1 - r) || entre(y, y0 + r, y1 - r));
        },
        [c](double, double) { return c; },
        plat::Rect{int(std::floor(x0)), int(std::floor(y0)), int(std::ceil(x1 - x0)) + 2, int(std::ceil(y1 - y0)) + 2});
}

void Lienzo::Elipse(double cx, double cy, double rx, double ry, plat::Color c) {
    RellenarConvexa([=](double x, double y) { return (x - cx) * (x - cx) / (rx * rx) + (y - cy) * (y - cy) / (ry * ry) <= 1; },
                    [c](double, double) { return c; },
                    plat::Rect{int(std::floor(cx - rx)) - 1, int(std::floor(cy - ry)) - 1, int(2 * rx) + 3, int(2 * ry) + 3});
}

void Lienzo::Linea(double x0, double y0, double x1, double y1, double grosor, plat::Color c) {
    const double dx = x1 - x0, dy = y1 - y0, l2 = std::max(1e-9, dx * dx + dy * dy), r = grosor / 2;
    RellenarConvexa(
        [=](double x, double y) {
            const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / l2, 0.0, 1.0);
            const double px = x0 + t * dx - x, py = y0 + t * dy - y;
            return px * px + py * py <= r * r;
        },
        [c](double, double) { return c; },
        plat::Rect{int(std::floor(std::min(x0, x1) - r)) - 1, int(std::floor(std::min(y0, y1) - r)) - 1,
                   int(std::fabs(dx) + grosor) + 3, int(std::fabs(dy) + grosor) + 3});
}

}  // namespace generador
