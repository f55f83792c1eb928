/*
 * Builds the drawing pieces for the skin's pictures: filled surfaces, rimmed panels, antialiased
 * text and sheets of equal cells. Text is first drawn white on a scratch surface, whose brightness
 * is then used as a mask to blend colour and rim into the target pixel by pixel. The sheet
 * builders size a surface, hand each cell's box to a callback and return the surface together with
 * the size of one cell.
 */
#include "tools/estilo_skin.h"

#include <algorithm>

#include "platform/draw/text.h"

namespace generador::estilo {

plat::Surface Lienzo(int w, int h, plat::Color fondo) {
    plat::Surface s(w, h, 32);
    s.Fill(fondo);
    return s;
}

void Panel(plat::Surface& s, double x0, double y0, double x1, double y1, double radio, plat::Color relleno,
           plat::Color borde, bool sobreClave) {
    generador::Lienzo l(s, sobreClave ? std::optional<plat::Color>(ColorTransparente) : std::nullopt);
    l.RectanguloRedondo(x0, y0, x1, y1, radio, borde);
    // The fill is inset one pixel on each side over a shape already painted in the rim colour, so
    // a one-pixel ring stays visible. The max keeps a square panel's inner radius at 0 instead of
    // -1.
    l.RectanguloRedondo(x0 + 1, y0 + 1, x1 - 1, y1 - 1, std::max(0.0, radio - 1), relleno);
}

namespace {

// The face is white whatever l.color says, because Texto reads the red channel as coverage; the
// real colour is mixed in later.
plat::Font Fuente(const Letra& l) { return plat::Font{"DejaVu Sans", -l.alto, l.negrita, plat::MakeColor(255, 255, 255)}; }

}  // namespace

int Ancho(const std::string& texto, const Letra& l) { return plat::TextExtent(Fuente(l), texto).x; }

void Texto(plat::Surface& s, int x, int y, const std::string& texto, const Letra& l) {
    if (texto.empty()) return;
    const plat::Point t = plat::TextExtent(Fuente(l), texto);
    // The margin leaves room for the rim outside the glyphs: a 10 x 12 text gets a 14 x 16 mask,
    // and subtracting m again keeps the text's corner at (x, y).
    const int m = 2, w = t.x + 2 * m, h = t.y + 2 * m;
    // White on black gives each pixel's coverage.
    plat::Surface cobertura(w, h, 32);
    plat::TextOut(cobertura, m, m, texto, Fuente(l));
    auto cob = [&](int i, int j) { return plat::RedOf(cobertura.ColorAt(i, j)) / 255.0; };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = x - m + i, py = y - m + j;
            if (px < 0 || py < 0 || px >= s.Width() || py >= s.Height()) continue;
            const double a = cob(i, j);
            double vecino = 0;
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di) vecino = std::max(vecino, cob(i + di, j + dj));
            const plat::Color debajo = s.ColorAt(px, py);
            const bool clave = debajo == ColorTransparente;
            if (a > 0.06) {
                // Soft pixels blend towards the rim colour if there is one, so the key colour
                // never tints an edge. Without a rim, a pixel over the key takes the full text
                // colour, and any other blends with what lies beneath.
                const plat::Color fondo = l.contorno ? *l.contorno : (clave ? l.color : debajo);
                s.SetColor(px, py, Mezcla(fondo, l.color, clave && !l.contorno ? 1.0 : a));
            } else if (l.contorno && vecino > 0.35) {
                s.SetColor(px, py, clave ? *l.contorno : Mezcla(debajo, *l.contorno, 0.8));
            }
        }
}

void TextoCentrado(plat::Surface& s, plat::Rect caja, const std::string& texto, const Letra& l) {
    const plat::Point t = plat::TextExtent(Fuente(l), texto);
    Texto(s, caja.x + (caja.w - t.x) / 2, caja.y + (caja.h - t.y) / 2, texto, l);
}

GraficoGenerado Entero(const std::string& fichero, plat::Surface s) {
    const int w = s.Width(), h = s.Height();
    // The size is read before the move, since s must not be asked for it afterwards.
    return {fichero, std::move(s), w, h};
}

GraficoGenerado Pila(const std::string& fichero, int w, int h, int n, const PintarCelda& fn) {
    plat::Surface s = Lienzo(w, h * n);
    // With h = 20 and n = 3 the surface is 60 high and the boxes start at 0, 20 and 40; the
    // returned height stays 20, the cell's.
    for (int k = 0; k < n; ++k) fn(s, plat::Rect{0, k * h, w, h}, k);
    return {fichero, std::move(s), w, h};
}

GraficoGenerado Fila(const std::string& fichero, int w, int h, int n, const PintarCelda& fn) {
    plat::Surface s = Lienzo(w * n, h);
    for (int k = 0; k < n; ++k) fn(s, plat::Rect{k * w, 0, w, h}, k);
    return {fichero, std::move(s), w, h};
}

}  // namespace generador::estilo
