// The two dashboards of the sample skin. The first is a dark plate with a
// row of eighteen rev lights across its top, a rev ring on the left (the
// renderer fills the ring and draws the gear and speed inside it) and the
// throttle, brake, fuel, TC, DRS and KERS column on the right. The second
// is a round dial with bitmap figures.
#include <cmath>
#include <numbers>

#include "tools/estilo_skin.h"
#include "tools/skin_muestra.h"

namespace generador {

using namespace estilo;

namespace {

constexpr double kPi = std::numbers::pi;

// A point at the angle (0 straight down, clockwise on the screen) and radius.
void Polar(double cx, double cy, double grados, double r, double& x, double& y) {
    const double a = grados * kPi / 180;
    x = cx - std::sin(a) * r;
    y = cy + std::cos(a) * r;
}

// Ticks every step along the sweep, longer every `mayor` ticks.
void Marcas(plat::Surface& s, double cx, double cy, double r, double inicio, double grados, int n, int mayor,
            plat::Color c) {
    generador::Lienzo l(s, ColorTransparente);
    for (int i = 0; i <= n; ++i) {
        const double g = inicio + grados * i / n, largo = i % mayor == 0 ? 9 : 4;
        double x0, y0, x1, y1;
        Polar(cx, cy, g, r, x0, y0);
        Polar(cx, cy, g, r - largo, x1, y1);
        l.Linea(x0, y0, x1, y1, i % mayor == 0 ? 2 : 1, c);
    }
}

// A round lamp: dark socket, lit body with a highlight.
plat::Surface Led(plat::Color c) {
    plat::Surface s = estilo::Lienzo(LadoLed, LadoLed);
    generador::Lienzo l(s, ColorTransparente);
    const double m = LadoLed / 2.0;
    l.Elipse(m, m, m - 0.2, m - 0.2, Borde);
    l.Rellenar([=](double x, double y) { return (x - m) * (x - m) + (y - m) * (y - m) <= (m - 1.6) * (m - 1.6); },
               [=](double x, double y) { return Mezcla(Mezcla(c, Blanco, 0.55), c, std::hypot(x - m + 2, y - m + 2) / m); },
               s.Bounds());
    return s;
}

// A gradient bar, across (cells a pixel wide) or down (cells a pixel high).
plat::Surface Degradado(int w, int h, plat::Color a, plat::Color b, bool vertical = false) {
    plat::Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetColor(x, y, Mezcla(a, b, vertical ? 1.0 - double(y) / std::max(1, h - 1) : double(x) / std::max(1, w - 1)));
    // The first cell's bottom-left pixel names the transparent colour: keep
    // it out of the bar's colours.
    s.SetColor(0, vertical ? 0 : h - 1, ColorTransparente);
    return s;
}

plat::Surface PlacaPrincipal(bool do3D) {
    plat::Surface s = estilo::Lienzo(AnchoSalpicadero, AltoSalpicadero);
    Panel(s, 0, 0, AnchoSalpicadero, AltoSalpicadero, 18, Noche, PizarraClara);
    generador::Lienzo l(s, ColorTransparente);
    // Sockets of the rev lights.
    for (const LedMuestra& d : LedsMuestra()) l.Elipse(d.x + LadoLed / 2.0, d.y + LadoLed / 2.0, 6.5, 6.5, Pizarra);
    l.Rectangulo(14, 30, AnchoSalpicadero - 14, 31, PizarraClara);
    // Rev ring: a dark track the renderer fills, ticks and figures outside.
    const double cx = 100, cy = 118;
    l.Rellenar([=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d >= 62 && d <= 80;
    }, do3D ? Pizarra : PizarraClara, s.Bounds());
    Marcas(s, cx, cy, 84, 45, 270, 20, 2, Gris);
    for (int k = 0; k <= 10; k += 2) {
        double x, y;
        Polar(cx, cy, 45 + 27.0 * k, 52, x, y);
        TextoCentrado(s, plat::Rect{int(x) - 10, int(y) - 7, 20, 14}, std::to_string(k * 2), Letra{10, true, Gris, std::nullopt});
    }
    // The red zone from 18 000 revs.
    l.Rellenar([=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        double g = std::atan2(-(x - cx), y - cy) * 180 / kPi;
        if (g < 0) g += 360;
        return d >= 80 && d <= 84 && g >= 45 + 243 && g <= 315;
    }, Rojo, s.Bounds());
    // Labels of the right column.
    const Letra etiqueta{9, true, Gris, std::nullopt};
    Texto(s, 202, 40, "FUEL", etiqueta);
    Texto(s, 202, 148, "AIDS", etiqueta);
    Texto(s, 202, 178, "KERS", etiqueta);
    Texto(s, 56, 176, "KM/H", etiqueta);
    return s;
}

// The second dashboard: a round dial with room for bitmap figures.
plat::Surface Dial(bool segundo) {
    plat::Surface s = estilo::Lienzo(240, 175);
    Panel(s, 0, 0, 240, 175, 20, Noche, PizarraClara);
    generador::Lienzo l(s, ColorTransparente);
    const double cx = 115, cy = 91;
    l.Elipse(cx, cy, 70, 70, PizarraClara);
    l.Elipse(cx, cy, 67, 67, segundo ? Pizarra : Noche);
    Marcas(s, cx, cy, 66, 45, 270, 27, 3, segundo ? Turquesa : Gris);
    return s;
}

}  // namespace

const std::vector<LedMuestra>& LedsMuestra() {
    static const std::vector<LedMuestra> leds = [] {
        std::vector<LedMuestra> v;
        const char* claves[] = {"LedV1", "LedV2", "LedV3", "LedV4", "LedV5", "LedV6", "LedA1", "LedA2", "LedA3",
                                "LedA4", "LedA5", "LedA6", "LedN1", "LedN2", "LedN3", "LedN4", "LedR1", "LedR2"};
        for (int i = 0; i < 18; ++i) v.push_back({claves[i], 24 + i * 14 + (i >= 6) * 2 + (i >= 12) * 2 + (i >= 16) * 2, 9});
        return v;
    }();
    return leds;
}

std::vector<GraficoGenerado> SalpicaderosMuestra() {
    std::vector<GraficoGenerado> g;
    g.push_back(Entero("Revoluciones.bmp", PlacaPrincipal(true)));
    g.push_back(Entero("Revoluciones_NoDo3D.bmp", PlacaPrincipal(false)));
    {
        // The second dial picture: a glow behind the gear, drawn over the plate.
        plat::Surface s = estilo::Lienzo(AnchoSalpicadero, AltoSalpicadero);
        generador::Lienzo l(s, ColorTransparente);
        l.Elipse(100, 118, 40, 40, plat::MakeColor(16, 24, 38));
        l.Elipse(100, 118, 38, 38, Noche);
        g.push_back(Entero("Revoluciones2.bmp", std::move(s)));
    }
    const plat::Color verde = Verde, amarillo = plat::MakeColor(255, 214, 0), naranja = plat::MakeColor(255, 128, 0),
                      rojo = plat::MakeColor(255, 40, 60);
    g.push_back(Entero("VelVerde1.bmp", Led(verde)));
    g.push_back(Entero("VelVerde2.bmp", Led(verde)));
    for (int i = 1; i <= 6; ++i) g.push_back(Entero("VelAmarillo" + std::to_string(i) + ".bmp", Led(amarillo)));
    for (int i = 1; i <= 4; ++i) g.push_back(Entero("VelNaranja" + std::to_string(i) + ".bmp", Led(naranja)));
    for (int i = 1; i <= 2; ++i) g.push_back(Entero("VelRojo" + std::to_string(i) + ".bmp", Led(rojo)));
    g.push_back(Entero("throttle.bmp", Degradado(86, 14, plat::MakeColor(20, 120, 70), Verde)));
    {
        plat::Surface b = estilo::Lienzo(86, 14);
        plat::Surface d = Degradado(86, 14, plat::MakeColor(120, 10, 20), Rojo);
        b.CopyRect(plat::Rect{0, 0, 86, 13}, d, plat::Rect{0, 0, 86, 13});
        g.push_back(Entero("brake.bmp", std::move(b)));
    }
    {
        // The fuel gauge: a tank outline and a scale the litres sit beside.
        plat::Surface s = estilo::Lienzo(88, 30);
        Panel(s, 0, 0, 88, 30, 6, Pizarra, PizarraClara);
        generador::Lienzo l(s, ColorTransparente);
        l.RectanguloRedondo(7, 8, 19, 23, 2, Ambar);
        l.Rectangulo(9, 10, 17, 15, Pizarra);
        l.Linea(19, 12, 23, 16, 2, Ambar);
        g.push_back(Entero("OSDGasolina.bmp", std::move(s)));
    }
    // The second dashboard's pictures.
    g.push_back(Entero("RPM_fondo1.bmp", Dial(false)));
    g.push_back(Entero("RPM_fondo2.bmp", Dial(true)));
    g.push_back({"RPM_throttle.bmp", Degradado(80, 10, plat::MakeColor(20, 120, 70), Verde), 1, 10});
    g.push_back({"RPM_brake.bmp", Degradado(80, 10, plat::MakeColor(120, 10, 20), Rojo), 1, 10});
    {
        plat::Surface s = estilo::Lienzo(60, 6);
        generador::Lienzo l(s, ColorTransparente);
        l.Linea(2, 3, 58, 3, 3, Rojo);
        g.push_back(Entero("RPM_aguja.bmp", std::move(s)));
    }
    {
        // 42 rev arcs: 6 across, 7 down, each lighting one more segment.
        const int cw = 36, ch = 14;
        plat::Surface s = estilo::Lienzo(cw * 6, ch * 7);
        for (int k = 0; k < 42; ++k) {
            const int x0 = (k % 6) * cw, y0 = (k / 6) * ch;
            for (int seg = 0; seg < 8; ++seg) {
                const bool lit = seg * 41 < k * 8;
                const plat::Color c = seg < 5 ? Verde : seg < 7 ? Ambar : Rojo;
                s.FillRect(plat::Rect{x0 + 2 + seg * 4, y0 + 4, 3, 6}, lit ? c : Pizarra);
            }
        }
        g.push_back({"RPM_revoluciones.bmp", std::move(s), cw, ch});
    }
    {
        const char* estados[] = {"DRS", "DRS", "DRS", "DRS", "DRS"};
        const plat::Color colores[] = {Pizarra, Gris, Ambar, Verde, Turquesa};
        // 34 wide: the telemetry board draws it just before its KERS lamp.
        const int cw = 34, ch = 18;
        plat::Surface s = estilo::Lienzo(cw, ch * 5);
        for (int k = 0; k < 5; ++k) {
            Panel(s, 1, k * ch + 1, cw - 1, (k + 1) * ch - 1, 4, colores[k], PizarraClara);
            TextoCentrado(s, plat::Rect{0, k * ch, cw, ch}, estados[k], Letra{10, true, k ? Noche : Gris, std::nullopt});
        }
        g.push_back({"RPM_drs.bmp", std::move(s), cw, ch});
    }
    {
        const int cw = 40, ch = 12, n = 3;
        plat::Surface s = estilo::Lienzo(cw * n, ch);
        const plat::Color c[] = {Pizarra, Turquesa, Ambar};
        for (int k = 0; k < n; ++k) {
            Panel(s, k * cw + 1, 1, (k + 1) * cw - 1, ch - 1, 3, c[k], PizarraClara);
            TextoCentrado(s, plat::Rect{k * cw, 0, cw, ch}, "KERS", Letra{8, true, k ? Noche : Gris, std::nullopt});
        }
        g.push_back({"RPM_kers.bmp", std::move(s), cw, ch});
    }
    // The charge fills the KERS lamp's box from the bottom.
    g.push_back({"RPM_kers_barra.bmp", Degradado(40, 12, Turquesa, plat::MakeColor(0, 90, 110), true), 40, 1});
    {
        const int cw = 24, ch = 24;
        plat::Surface s = estilo::Lienzo(cw * 2, ch);
        for (int k = 0; k < 2; ++k) {
            generador::Lienzo l(s, ColorTransparente);
            l.RectanguloRedondo(k * cw + 5, 4, k * cw + 17, 20, 2, k ? Rojo : Ambar);
            l.Rectangulo(k * cw + 7, 6, k * cw + 15, 11, Noche);
        }
        g.push_back({"RPM_gasolina.bmp", std::move(s), cw, ch});
    }
    // The fuel fills the gauge's box from the bottom.
    g.push_back({"RPM_gasolina_barra.bmp", Degradado(24, 24, Ambar, plat::MakeColor(140, 80, 0), true), 24, 1});
    return g;
}

}  // namespace generador
