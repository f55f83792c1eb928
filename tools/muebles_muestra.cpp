/*
 * Fills the sample circuit's lists with marshals, an extra start light, flags, a crowd and a
 * gantry, and paints the bitmaps for them. AmueblarCircuito and GraficosMuebles do not call each
 * other: they meet through the file name constants and through the frame counts given to Objeto,
 * which must match the layout each painter uses. Positions come from the circuit's constants,
 * where a smaller y lies further up the picture.
 */
#include "tools/muebles_muestra.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/core/rtl.h"

namespace generador {

namespace {

using M = CircuitoMuestra;

constexpr char FicheroBandera[] = "Bandera.bmp";
constexpr char FicheroPublico[] = "Publico.bmp";
constexpr char FicheroPortico[] = "Portico.bmp";
constexpr char FicheroSemaforo[] = "SemaforoAux.bmp";

// A place beside the centre line at arc length s, `lado` pixels to the left.
Punto AlLado(const Linea& l, double s, double lado) {
    // Walks to the segment that holds s and stops at the last one, so an s past the end uses the
    // final segment. The result starts from that segment's first point, with no interpolation
    // along it. The line needs at least two points.
    size_t i = 0;
    while (i + 2 < l.P.size() && l.S[i + 1] < s) ++i;
    const double dx = l.P[i + 1].x - l.P[i].x, dy = l.P[i + 1].y - l.P[i].y;
    const double n = std::hypot(dx, dy);
    // Two points in the same place give no direction, and the division below would be by zero.
    if (n == 0) return l.P[i];
    // With y growing downwards, (dy, -dx) points to the left: heading right with dx 10, dy 0 and
    // lado 50 moves the point 50 up.
    return {l.P[i].x + lado * dy / n, l.P[i].y - lado * dx / n};
}

std::unique_ptr<TObjetoCircuito> Objeto(const char* fichero, double x, double y, int h, int v, int velocidad,
                                        int retardo) {
    auto o = std::make_unique<TObjetoCircuito>();
    o->Fichero = fichero;
    o->X = x;
    o->Y = y;
    o->Z = 20;
    o->FotogramasH = h;
    o->FotogramasV = v;
    o->Velocidad = velocidad;
    o->Retardo = retardo;
    o->InicioAleatorio = true;
    return o;
}

// A flag on a pole, four frames of its cloth waving.
GraficoGenerado Bandera() {
    const int w = 28, h = 40;
    plat::Surface s = LienzoTransparente(4 * w, h);
    for (int f = 0; f < 4; ++f) {
        const int x0 = f * w;
        s.FillRect(plat::Rect{x0 + 3, 4, 2, h - 4}, plat::MakeColor(200, 200, 200));
        for (int u = 0; u < 20; ++u) {
            // The factor u / 20 holds the cloth still at the pole and lets it swing up to about 2
            // pixels at the free end. Each frame shifts the wave a quarter turn, so frame 3 leads
            // smoothly back to frame 0.
            const int onda = static_cast<int>(std::lround(2 * std::sin(u * 0.45 + f * std::numbers::pi / 2) * u / 20.0));
            for (int v = 0; v < 12; ++v)
                s.SetColor(x0 + 5 + u, 4 + v + onda, v < 4 ? plat::MakeColor(200, 30, 40)
                                                     : v < 8 ? plat::MakeColor(245, 245, 245)
                                                             : plat::MakeColor(30, 60, 170));
        }
    }
    return {FicheroBandera, std::move(s), w, h};
}

// A stand full of people, two by two frames of them moving.
GraficoGenerado Publico() {
    const int w = 160, h = 60;
    plat::Surface s = LienzoTransparente(2 * w, 2 * h);
    const plat::Color ropa[] = {plat::MakeColor(200, 40, 40), plat::MakeColor(240, 200, 40), plat::MakeColor(40, 90, 200),
                                plat::MakeColor(240, 240, 240), plat::MakeColor(40, 150, 60)};
    for (int f = 0; f < 4; ++f) {
        const int x0 = (f % 2) * w, y0 = (f / 2) * h;
        // The same seed in each frame gives each person the same two draws again, so clothes keep
        // their colour and one frame of the four matches: a person who draws 2 rises 3 pixels in
        // frame 2 alone. Seeding once outside the loop would recolour the crowd from frame to
        // frame.
        rtl::Generator azar(1234);
        for (int fila = 0; fila < 5; ++fila)
            for (int i = 0; i < 20; ++i) {
                const int x = x0 + 4 + i * 8, y = y0 + 6 + fila * 11;
                // Each person stands up in some frames, seated in others.
                const int salto = (azar.Random(4) == f) ? -3 : 0;
                const plat::Color c = ropa[azar.Random(5)];
                s.FillRect(plat::Rect{x, y + 4 + salto, 5, 6}, c);
                s.Ellipse(plat::Rect{x, y + salto, 5, 5}, plat::MakeColor(225, 185, 145), plat::MakeColor(225, 185, 145));
            }
    }
    return {FicheroPublico, std::move(s), w, h};
}

// A gantry across the track: posts and a beam with an advertising board.
GraficoGenerado Portico() {
    // The track's full width plus 30 pixels at either side; AmueblarCircuito puts the top 30 above
    // the upper edge to match. A half width of 46 would give 152.
    const int w = 30, h = 2 * static_cast<int>(M::MedioAncho) + 60;
    plat::Surface s = LienzoTransparente(w, h);
    const plat::Color metal = plat::MakeColor(150, 150, 160);
    s.FillRect(plat::Rect{4, 0, 22, h}, metal);
    s.FillRect(plat::Rect{8, 20, 14, h - 40}, plat::MakeColor(30, 40, 120));
    for (int y = 30; y < h - 30; y += 16) s.FillRect(plat::Rect{11, y, 8, 8}, plat::MakeColor(250, 200, 30));
    return {FicheroPortico, std::move(s), w, h};
}

// The extra start light: six frames side by side, 0 to 5 red lights lit.
GraficoGenerado Semaforo() {
    const int w = 60, h = 16;
    plat::Surface s = LienzoTransparente(6 * w, h);
    for (int f = 0; f < 6; ++f) {
        const int x0 = f * w;
        s.FillRect(plat::Rect{x0 + 2, 2, w - 4, h - 4}, plat::MakeColor(25, 25, 25));
        for (int l = 0; l < 5; ++l) {
            // Lamps fill from the left: frame 2 has lamps 0 and 1 bright and the other three dark.
            const plat::Color c = l < f ? plat::MakeColor(255, 30, 20) : plat::MakeColor(70, 20, 20);
            s.Ellipse(plat::Rect{x0 + 5 + l * 10, 4, 8, 8}, c, c);
        }
    }
    return {FicheroSemaforo, std::move(s), w, h};
}

}  // namespace

void AmueblarCircuito(TCircuito& c, const CircuitoMuestra& m) {
    // The straight's upper edge; subtracting from it moves away from the track.
    const double borde = M::RectaY - M::MedioAncho;

    auto meta = std::make_unique<TComisario>();
    meta->X = M::MetaX + 24;
    meta->Y = borde - 44;
    meta->Direccion = 2;
    c.ListaComisarios.push_back(std::move(meta));
    auto chicane = std::make_unique<TComisario>();
    const Punto p = AlLado(m.Centro(), m.SChicanaIni, M::MedioAncho + 50);
    chicane->X = std::round(p.x);
    chicane->Y = std::round(p.y);
    chicane->Direccion = 6;
    c.ListaComisarios.push_back(std::move(chicane));

    auto luz = std::make_unique<TSemaforoAux>();
    luz->Fichero = FicheroSemaforo;
    luz->X = M::SalidaX - 400;
    luz->Y = m.Semaforo.y;
    c.ListaSemaforos.push_back(std::move(luz));

    c.ListaObjetos.push_back(Objeto(FicheroBandera, M::MetaX + 70, borde - 70, 4, 1, 120, 0));
    c.ListaObjetos.push_back(Objeto(FicheroBandera, M::SalidaX - 700, borde - 70, 4, 1, 140, 0));
    // The crowd moves now and then: one cycle, then a rest.
    for (double x = M::GradaX0 + 60; x + 160 <= M::GradaX1; x += 400)
        c.ListaObjetos.push_back(Objeto(FicheroPublico, x, M::GradaY0 + 40, 2, 2, 220, 1500));
    auto portico = Objeto(FicheroPortico, 2600, M::RectaY - M::MedioAncho - 30, 1, 1, 1000, 0);
    // A single frame has no starting phase to vary, so the random start that Objeto sets is
    // cleared.
    portico->InicioAleatorio = false;
    portico->TipoAlpha = 1;
    portico->AlphaAuto = 110;
    c.ListaObjetos.push_back(std::move(portico));
}

std::vector<GraficoGenerado> GraficosMuebles() {
    std::vector<GraficoGenerado> g;
    g.push_back(Bandera());
    g.push_back(Publico());
    g.push_back(Portico());
    g.push_back(Semaforo());
    return g;
}

}  // namespace generador
