// Painting the sample circuit: every pixel takes the colour of its ground
// kind with some texture, then the markings, the stands, the trees and their
// shadows are drawn over it.
#include "tools/pintar_circuito.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

namespace generador {

namespace {

using plat::Color;

// Builds the picture of the sample circuit one pixel at a time and can shrink a finished picture.
// The layout object classifies each point into a zone, ColorBase turns that zone into a
// floating-point colour, and AColor converts it to a surface colour. Texture comes from hashed
// coordinates with fixed seeds instead of a running generator, so a pixel gets the same colour
// whichever thread computes it. Ground goes first, since the trees and the gantry darken or
// replace pixels that must already be there.
struct Rgb {
    double r, g, b;
};

// Multiplication only carries changes towards the higher bits, so the shifts between the steps
// fold the high bits back down. Neighbouring inputs then give unrelated results.
uint32_t Mezclar32(uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}

// A fixed pseudo-random value 0..1 for a lattice point.
double Ruido(int x, int y, uint32_t semilla) {
    // The casts make negative coordinates wrap to large unsigned values, which is well defined.
    // Dividing by 2 to the 32nd keeps the result below 1, so scaling it by n and truncating gives
    // 0 to n-1.
    return Mezclar32(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^ semilla) /
           4294967296.0;
}

// Smooth value noise 0..1 with features about `escala` pixels wide.
double RuidoSuave(double x, double y, double escala, uint32_t semilla) {
    const double gx = x / escala, gy = y / escala;
    // Rounding down, not towards zero, keeps the fractions below within 0 to 1 for negative
    // coordinates too.
    const int i = static_cast<int>(std::floor(gx)), j = static_cast<int>(std::floor(gy));
    double fx = gx - i, fy = gy - j;
    // Eases the fraction so its slope is zero at both ends, which hides the lattice lines: 0.25
    // becomes 0.156 and 0.5 stays 0.5.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    const double a = Ruido(i, j, semilla), b = Ruido(i + 1, j, semilla);
    const double c = Ruido(i, j + 1, semilla), d = Ruido(i + 1, j + 1, semilla);
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

Rgb Escalar(Rgb c, double f) { return {c.r * f, c.g * f, c.b * f}; }
Rgb Entre(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

Color AColor(Rgb c) {
    // Texture factors above 1 can push a channel past 255, and converting an out-of-range double
    // to a byte is undefined, so the clamp comes first.
    auto canal = [](double v) { return static_cast<uint8_t>(std::clamp(v, 0.0, 255.0)); };
    return plat::MakeColor(canal(c.r), canal(c.g), canal(c.b));
}
Rgb DeColor(Color c) { return {double(plat::RedOf(c)), double(plat::GreenOf(c)), double(plat::BlueOf(c))}; }

const Rgb CespedClaro{86, 142, 58}, CespedOscuro{72, 126, 50}, Campo{64, 110, 46};
const Rgb Grava{212, 190, 142}, AsfaltoGris{82, 83, 88}, AsfaltoBoxes{98, 99, 104};
const Rgb Blanco{236, 236, 232}, Rojo{204, 34, 34}, Hormigon{176, 176, 170}, Neumatico{38, 38, 40};
const Rgb Naranja{246, 140, 20}, TejadoGaraje{196, 198, 204};
// Indexed by box number and by garage number. The garage index is clamped to 0..7, while the box
// index is used directly, so the layout must not have more boxes than there are entries here.
const Rgb ColoresEquipo[8] = {{200, 30, 30}, {30, 60, 180}, {240, 200, 20}, {20, 140, 70},
                              {240, 120, 20}, {120, 40, 160}, {20, 170, 200}, {60, 60, 60}};

// The upper end is excluded, so a band from a to a + 3 covers three whole pixels and adjoining
// bands never overlap.
bool Dentro(double v, double a, double b) { return v >= a && v < b; }

constexpr double GradaX0 = CircuitoMuestra::GradaX0, GradaX1 = CircuitoMuestra::GradaX1;
constexpr double GradaY0 = CircuitoMuestra::GradaY0, GradaY1 = CircuitoMuestra::GradaY1;

// Within a zone the first matching marking returns, so the order of the tests decides which one
// lies on top. The Lugar must be the one found for this same x and y.
Rgb ColorBase(const CircuitoMuestra& c, const Lugar& l, int x, int y) {
    // Both noises are centred on zero, so they vary a colour around its base value. On grass the
    // factor stays within 0.90 to 1.10.
    const double fino = Ruido(x, y, 11) - 0.5;
    const double grande = RuidoSuave(x, y, 96, 5) - 0.5;
    const double a = std::fabs(l.pista.Lado);
    switch (l.zona) {
    case Zona::Grada: {
        // Rows of seats in blue and white with spectators, a roof edge along the back.
        if (y < GradaY0 + 14) return Escalar(Hormigon, 0.75);
        const int fila = (y - static_cast<int>(GradaY0)) / 6;
        const int bloque = (x - static_cast<int>(GradaX0)) / 80;
        Rgb asiento = (bloque % 2 == 0) ? Rgb{40, 80, 170} : Rgb{225, 225, 225};
        if (fila % 2 == 1) asiento = Escalar(asiento, 0.8);
        if ((x - static_cast<int>(GradaX0)) % 80 < 3) asiento = Hormigon;
        // Integer division gives all pixels of a 3 by 6 cell the same noise value, so about 8 in
        // 100 cells become one spectator, mixed four fifths towards red.
        return Entre(asiento, Rgb{200, 60, 50}, Ruido(x / 3, y / 6, 17) < 0.08 ? 0.8 : 0.0);
    }
    case Zona::Fondo:
        return Escalar(Campo, 1 + 0.25 * grande + 0.12 * fino + 0.15 * (RuidoSuave(x, y, 400, 9) - 0.5));
    case Zona::Hierba: {
        // Mown stripes across the run-off.
        const bool raya = (static_cast<int>(std::floor((x + 0.35 * y) / 56)) & 1) != 0;
        return Escalar(raya ? CespedClaro : CespedOscuro, 1 + 0.12 * grande + 0.08 * fino);
    }
    case Zona::Arena: {
        const double grano = Ruido(x, y, 23);
        // About 7 in 100 pixels are dark pebbles: a grain of 0.95 adds 0.072 and then loses 0.18.
        return Escalar(Grava, 1 + 0.10 * grande + 0.16 * (grano - 0.5) - (grano > 0.93 ? 0.18 : 0));
    }
    case Zona::Asfalto: {
        Rgb base = Escalar(AsfaltoGris, 1 + 0.05 * grande + 0.07 * fino);
        // Rubber laid down on the racing line, darker towards the middle.
        base = Escalar(base, 1 - 0.06 * std::exp(-l.pista.Lado * l.pista.Lado / (18.0 * 18.0)));
        // Markings placed by x alone need this test, or they would also appear on other stretches
        // of track that pass the same x.
        const bool recta = std::fabs(y - CircuitoMuestra::RectaY) <= CircuitoMuestra::MedioAncho + 1;
        // White edge lines.
        if (a >= CircuitoMuestra::MedioAncho - 5 && a < CircuitoMuestra::MedioAncho - 2) return Blanco;
        // The finish line: a chequered band across the track.
        if (recta && Dentro(x, CircuitoMuestra::MetaX, CircuitoMuestra::MetaX + 16))
            return (((x - static_cast<int>(CircuitoMuestra::MetaX)) / 8 + (y / 8)) & 1) ? Blanco : Rgb{20, 20, 20};
        if (recta && Dentro(x, CircuitoMuestra::SalidaX, CircuitoMuestra::SalidaX + 3)) return Blanco;
        // Split and DRS lines: a thin line across.
        for (double s : {c.SParcial1, c.SParcial2, c.SDeteccion, c.SActivacion, c.SDesactivacion})
            if (Dentro(l.pista.S, s, s + 3)) return Escalar(Blanco, 0.95);
        // Grid boxes on the straight: a bar at each car's front, a tick at its side.
        if (recta && x < CircuitoMuestra::SalidaX) {
            for (const Plaza& p : c.Parrilla) {
                const int cx = p.X + CircuitoMuestra::MitadCoche, cy = p.Y + CircuitoMuestra::MitadCoche;
                if (Dentro(x, cx + 18, cx + 21) && Dentro(y, cy - 15, cy + 16)) return Blanco;
                // The tick goes on the side away from the centre line of the straight. Either way
                // it lines up with an end of the bar, which spans cy - 15 to cy + 15, so the two
                // form a corner.
                const int lado = (cy < CircuitoMuestra::RectaY) ? cy - 15 : cy + 13;
                if (Dentro(x, cx + 6, cx + 21) && Dentro(y, lado, lado + 3)) return Blanco;
            }
        }
        return base;
    }
    case Zona::Piano: {
        // Red and white blocks along the track, with a shaded outer lip.
        const bool rojo = (static_cast<int>(std::floor(l.pista.S / 20)) & 1) != 0;
        Rgb k = rojo ? Rojo : Blanco;
        if (a > CircuitoMuestra::MedioAncho + 7) k = Escalar(k, 0.8);
        return Escalar(k, 1 + 0.04 * fino);
    }
    case Zona::Pared: {
        if (l.box.S == 0 && a < 400) {
            // Track-side barriers: a row of tyres facing the track, concrete behind.
            const double dentro = a - CircuitoMuestra::MedioAncho - c.EscapatoriaEn(l.pista);
            if (dentro < 9) {
                // Each tyre fills a 9 by 9 cell, with u and v measured from its centre. Inside
                // radius 2 is the hole, up to 4.4 the rubber, and the corners left over are the
                // dark gaps.
                const double u = std::fmod(l.pista.S, 9.0) - 4.5, v = dentro - 4.5;
                const double r = std::hypot(u, v);
                return r < 2 ? Rgb{20, 20, 22} : r < 4.4 ? Escalar(Neumatico, 1.3 - r * 0.08) : Rgb{30, 30, 30};
            }
            if (dentro < 11) return Rojo;
        }
        return Escalar(Hormigon, 1 + 0.06 * fino);
    }
    case Zona::Boxes: {
        Rgb base = Escalar(AsfaltoBoxes, 1 + 0.04 * grande + 0.06 * fino);
        const double lado = l.box.Lado;
        if (Dentro(x, CircuitoMuestra::MetaX, CircuitoMuestra::MetaX + 16))
            return (((x - static_cast<int>(CircuitoMuestra::MetaX)) / 8 + (y / 8)) & 1) ? Blanco : Rgb{20, 20, 20};
        // The line between the fast lane and the working lane.
        if (Dentro(lado, 1, 3) && (static_cast<int>(l.box.S) / 24) % 2 == 0) return Blanco;
        // Each box: a painted frame in its team's colour.
        for (size_t k = 0; k < c.BoxesPlazas.size(); ++k) {
            const int cx = c.BoxesPlazas[k].X + CircuitoMuestra::MitadCoche;
            const int cy = c.BoxesPlazas[k].Y + CircuitoMuestra::MitadCoche;
            if (Dentro(x, cx - 30, cx + 30) && Dentro(y, cy - 16, cy + 20)) {
                // The frame is three pixels thick on the left, right and bottom; the side with the
                // smallest y stays open.
                const bool borde = x < cx - 27 || x >= cx + 27 || y >= cy + 17;
                if (borde) return ColoresEquipo[k];
            }
        }
        return base;
    }
    case Zona::Edificio: {
        const int garaje = static_cast<int>((x - CircuitoMuestra::GarajeX0) / CircuitoMuestra::GarajeAncho);
        // Distance from the left edge of this garage; its first three pixels form the dividing
        // wall.
        const double dentro = x - CircuitoMuestra::GarajeX0 - garaje * CircuitoMuestra::GarajeAncho;
        if (dentro < 3) return Escalar(Hormigon, 0.6);
        if (y < CircuitoMuestra::GarajeY0 + 10) return ColoresEquipo[std::clamp(garaje, 0, 7)];
        // Ribbed roof.
        return Escalar(TejadoGaraje, 0.92 + 0.08 * ((y / 5) % 2) + 0.03 * fino);
    }
    case Zona::MuroBoxes: return Escalar(Hormigon, 1.05 + 0.05 * fino);
    case Zona::Penalizacion: {
        const bool raya = (static_cast<int>(std::floor((x + y) / 14.0)) & 1) != 0;
        return Escalar(raya ? Rgb{190, 52, 46} : Rgb{222, 222, 214}, 1 + 0.05 * fino);
    }
    case Zona::Bolardo: return Naranja;
    }
    return Campo;
}

// Trees: round crowns in clumps well away from the barriers, each with a
// shadow to the south-east.
void PintarArboles(const CircuitoMuestra& c, plat::Surface& s) {
    // The ground is cut into cells of this size and each holds at most one tree, shifted at random
    // within about half a cell.
    constexpr int Paso = 34;
    struct Arbol {
        int x, y, r;
        Rgb color;
    };
    std::vector<Arbol> arboles;
    for (int j = 1; j < CircuitoMuestra::Alto / Paso; ++j)
        for (int i = 1; i < CircuitoMuestra::Ancho / Paso; ++i) {
            const double grupo = RuidoSuave(i * Paso, j * Paso, 500, 31);
            // The slow noise sets the density, which makes the clumps: at 0.35 or below no tree
            // grows, at 0.6 about 40 percent of the cells get one.
            if (Ruido(i, j, 41) > (grupo - 0.35) * 1.6) continue;
            const int x = i * Paso + static_cast<int>(Ruido(i, j, 43) * Paso) - Paso / 2;
            const int y = j * Paso + static_cast<int>(Ruido(i, j, 47) * Paso) - Paso / 2;
            const int r = 12 + static_cast<int>(Ruido(i, j, 53) * 12);
            bool libre = true;
            for (int k = 0; k < 9 && libre; ++k) {
                // Tests eight points on a circle 24 pixels outside the crown, then the centre. The
                // shadow reaches only about 13 pixels past the crown, so it stays inside the
                // tested circle.
                const double ang = k * 0.785398, d = k == 8 ? 0 : r + 24;
                const Lugar l = c.En(x + d * std::cos(ang), y + d * std::sin(ang));
                libre = l.zona == Zona::Fondo;
            }
            if (!libre) continue;
            const Rgb verde = Entre(Rgb{34, 82, 34}, Rgb{70, 110, 40}, Ruido(i, j, 59));
            arboles.push_back({x, y, r, verde});
        }
    // All the shadows are laid before any crown, so no tree's shadow darkens a neighbour's crown.
    // Where shadows overlap they multiply, 0.62 twice giving about 0.38.
    for (const Arbol& a : arboles)
        for (int y = a.y - a.r + 9; y <= a.y + a.r + 9; ++y)
            for (int x = a.x - a.r + 9; x <= a.x + a.r + 9; ++x) {
                if (std::hypot(x - a.x - 9, y - a.y - 9) > a.r) continue;
                s.SetColor(x, y, AColor(Escalar(DeColor(s.ColorAt(x, y)), 0.62)));
            }
    for (const Arbol& a : arboles)
        for (int y = a.y - a.r; y <= a.y + a.r; ++y)
            for (int x = a.x - a.r; x <= a.x + a.r; ++x) {
                const double d = std::hypot(x - a.x, y - a.y);
                if (d > a.r) continue;
                // Lit from the north-west, leafy at the edge.
                const double luz = 1.15 - 0.35 * ((x - a.x) + (y - a.y)) / (2.0 * a.r) - 0.25 * d / a.r;
                const double hoja = 0.85 + 0.3 * Ruido(x / 2, y / 2, 61);
                s.SetColor(x, y, AColor(Escalar(a.color, luz * hoja)));
            }
}

// The start gantry across the straight just behind the start line, with its
// shadow on the track.
void PintarPortico(plat::Surface& s) {
    const int x0 = static_cast<int>(CircuitoMuestra::SalidaX) - 14;
    const int y0 = static_cast<int>(CircuitoMuestra::RectaY - CircuitoMuestra::MedioAncho) - 26;
    const int y1 = static_cast<int>(CircuitoMuestra::RectaY + CircuitoMuestra::MedioAncho) + 26;
    // The shadow lies ten pixels right and down of the beam and darkens what is already painted,
    // the start line included.
    for (int y = y0 + 10; y < y1 + 10; ++y)
        for (int x = x0 + 10; x < x0 + 18; ++x) s.SetColor(x, y, AColor(Escalar(DeColor(s.ColorAt(x, y)), 0.6)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x0 + 8; ++x) {
            const bool poste = y < y0 + 10 || y >= y1 - 10;
            s.SetColor(x, y, AColor(poste ? Rgb{60, 60, 66} : Rgb{150, 152, 160}));
        }
}

}  // namespace

// Gives the bare ground and its markings for one pixel, without trees or gantry. It reads only the
// layout, which lets several threads call it at once.
plat::Color ColorSuelo(const CircuitoMuestra& c, int x, int y) { return AColor(ColorBase(c, c.En(x, y), x, y)); }

plat::Surface PintarCircuito(const CircuitoMuestra& c) {
    plat::Surface s(CircuitoMuestra::Ancho, CircuitoMuestra::Alto, 32);
    plat::SurfaceLock lock(s);
    // Each pixel's ground colour depends on nothing but the layout: the rows
    // are shared out among the cores, each band written by one thread.
    const int hilos = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> bandas;
    for (int h = 0; h < hilos; ++h)
        bandas.emplace_back([&s, &c, h, hilos] {
            // Bands are interleaved: with four threads, number 1 paints rows 1, 5, 9 and so on.
            // This spreads costly areas evenly, and no two threads write the same row.
            for (int y = h; y < CircuitoMuestra::Alto; y += hilos) {
                uint32_t* fila = reinterpret_cast<uint32_t*>(s.Row(y));
                for (int x = 0; x < CircuitoMuestra::Ancho; ++x) fila[x] = plat::Surface::To8888(ColorSuelo(c, x, y));
            }
        });
    // The trees and the gantry read back ground pixels, so every band must be finished first.
    for (std::thread& t : bandas) t.join();
    PintarArboles(c, s);
    PintarPortico(s);
    return s;
}

plat::Surface Reducir(const plat::Surface& picture, int ancho, int alto) {
    plat::Surface s(ancho, alto, 32);
    // The smaller ratio keeps the proportions and fits both sides: 2000 by 1000 into 400 by 300
    // gives 0.2, so a 400 by 200 image with 50 rows above and below that this function does not
    // paint.
    const double escala = std::min(double(ancho) / picture.Width(), double(alto) / picture.Height());
    const int w = static_cast<int>(picture.Width() * escala), h = static_cast<int>(picture.Height() * escala);
    const int ox = (ancho - w) / 2, oy = (alto - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Each target pixel averages the block of source pixels it covers. Forcing at least
            // one column and one row keeps n above zero when the picture is being enlarged.
            const int x0 = static_cast<int>(x / escala), x1 = std::max(x0 + 1, static_cast<int>((x + 1) / escala));
            const int y0 = static_cast<int>(y / escala), y1 = std::max(y0 + 1, static_cast<int>((y + 1) / escala));
            double r = 0, g = 0, b = 0;
            int n = 0;
            for (int v = y0; v < y1; ++v)
                for (int u = x0; u < x1; ++u) {
                    const Color p = picture.ColorAt(u, v);
                    r += plat::RedOf(p), g += plat::GreenOf(p), b += plat::BlueOf(p);
                    ++n;
                }
            s.SetColor(ox + x, oy + y, AColor({r / n, g / n, b / n}));
        }
    return s;
}

}  // namespace generador
