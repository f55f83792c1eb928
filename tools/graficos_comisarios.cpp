/*
 * Draws the marshal sprite sheets in memory and returns them as a list. GraficosComisarios goes
 * through one colour table twice, first for the flags and then for the panels. Bandera and Panel
 * share a layout: each cell is painted on its own small canvas and then copied into the sheet,
 * with the facing choosing the column and the frame choosing the row. Both get their pixel colours
 * from ColorEn, so a table entry looks the same on cloth and on lights.
 */
#include "tools/graficos_comisarios.h"

#include <cmath>
#include <numbers>
#include <string>

namespace generador {

namespace {

constexpr plat::Color Negro = plat::MakeColor(20, 20, 20);
constexpr plat::Color Blanco = plat::MakeColor(245, 245, 245);

struct Color {
    const char* Flag;   // "Comisario" + this
    const char* Panel;  // "Pantalla" + this
    plat::Color Valor;  // unused for the chequered flag
    bool Cuadros;
};
constexpr Color Colores[] = {
    {"Amarillo", "Amarilla", plat::MakeColor(250, 215, 20), false},
    {"Verde", "Verde", plat::MakeColor(30, 170, 60), false},
    {"Azul", "Azul", plat::MakeColor(40, 90, 230), false},
    {"Negro", "Negra", plat::MakeColor(35, 35, 35), false},
    {"Rojo", "Roja", plat::MakeColor(220, 30, 30), false},
    {"Cuadros", "Cuadros", 0, true},
};

// Takes u and v as fractions of the width and height, both below 1. The chequered entry splits
// them into 4 columns by 3 rows: u 0.3, v 0.5 gives 1 + 1 = 2, which is even, so white.
plat::Color ColorEn(const Color& c, double u, double v) {
    if (!c.Cuadros) return c.Valor;
    return (static_cast<int>(u * 4) + static_cast<int>(v * 3)) % 2 ? Negro : Blanco;
}

// A cloth of largo x alto pixels from (x0, y0) along `angulo`, rippling by `fase`.
void Tela(plat::Surface& s, double x0, double y0, double angulo, double largo, double alto, double fase,
          const Color& c) {
    const double dx = std::cos(angulo), dy = std::sin(angulo);
    // The 41 x 25 samples are far denser than the 8 x 6 cloth, so that rounding leaves no holes
    // when it is turned. Many samples land on the same pixel and the last one wins.
    for (int i = 0; i <= 40; ++i)
        for (int j = 0; j <= 24; ++j) {
            const double u = i / 40.0, v = j / 24.0;
            // The factor u holds the cloth still at the pole and lets the free edge move up to 1.5
            // pixels.
            const double onda = std::sin(u * std::numbers::pi * 1.5 + fase) * 1.5 * u;
            const double a = u * largo, b = v * alto + onda;
            const int x = static_cast<int>(std::lround(x0 + a * dx - b * dy));
            const int y = static_cast<int>(std::lround(y0 + a * dy + b * dx));
            // At u = 1 the chequers would start a fifth column; 0.999 * 4 truncates to 3, the last
            // one.
            s.SetColor(x, y, ColorEn(c, std::min(u, 0.999), std::min(v, 0.999)));
        }
}

// The marshal in orange overalls at the middle of a cell.
void Figura(plat::Surface& s) {
    const plat::Color mono = plat::MakeColor(240, 120, 20);
    s.Ellipse(plat::Rect{8, 14, 8, 10}, mono, mono);
    s.Ellipse(plat::Rect{9, 8, 6, 6}, plat::MakeColor(230, 190, 150), plat::MakeColor(230, 190, 150));
}

// Steps of 45 degrees from facing 0, which points right; y grows downwards, so facing 2 points
// down.
double Rumbo(int faceta) { return faceta * std::numbers::pi / 4; }

GraficoGenerado Bandera(const Color& c) {
    const int filas = 8;
    plat::Surface s(8 * AnchoComisario, filas * AltoComisario, 32);
    for (int fila = 0; fila < filas; ++fila)
        for (int faceta = 0; faceta < 8; ++faceta) {
            // Each cell is drawn on its own, so nothing reaches into the next.
            plat::Surface celda = LienzoTransparente(AnchoComisario, AltoComisario);
            Figura(celda);
            // The flag swings from above the shoulder towards the facing.
            const double vaiven = std::sin(fila * 2 * std::numbers::pi / filas) * 0.6;
            // The swing is 0 at row 0, +0.6 radians at row 2 and -0.6 at row 6, so row 7 leads
            // back into row 0.
            const double a = Rumbo(faceta) + vaiven;
            const double mx = 12 + 3 * std::cos(a), my = 13 + 3 * std::sin(a);
            celda.Line(12, 15, static_cast<int>(mx), static_cast<int>(my), plat::MakeColor(90, 70, 50));
            Tela(celda, mx, my, a, 8, 6, fila, c);
            s.Draw(faceta * AnchoComisario, fila * AltoComisario, celda);
        }
    return {std::string("Comisario") + c.Flag + ".bmp", std::move(s), AnchoComisario, AltoComisario};
}

GraficoGenerado Panel(const Color& c) {
    // Each chequered frame shifts the pattern by 2 of its 12 columns, so six frames make one full
    // turn and loop without a jump. The plain colours need just a lit and an unlit frame.
    const int filas = c.Cuadros ? 6 : 2;
    plat::Surface s(8 * AnchoComisario, filas * AltoComisario, 32);
    for (int fila = 0; fila < filas; ++fila)
        for (int faceta = 0; faceta < 8; ++faceta) {
            plat::Surface celda = LienzoTransparente(AnchoComisario, AltoComisario);
            // A post, and the panel turned towards the facing; lit on even rows.
            celda.FillRect(plat::Rect{11, 13, 2, 12}, plat::MakeColor(80, 80, 80));
            const double a = Rumbo(faceta);
            const double cx = 12 + 2 * std::cos(a), cy = 9 + 2 * std::sin(a);
            // The 14 x 10 backing leaves a one-pixel dark rim around the 12 x 8 lights drawn over
            // it.
            celda.FillRect(plat::Rect{static_cast<int>(cx) - 7, static_cast<int>(cy) - 5, 14, 10}, Negro);
            const bool encendido = c.Cuadros ? true : fila % 2 == 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 12; ++x) {
                    // The chequered panel scrolls its squares row by row.
                    const double u = std::fmod((x + 2.0 * fila) / 12.0, 1.0), v = y / 8.0;
                    const plat::Color luz = encendido ? ColorEn(c, u, v) : plat::MakeColor(50, 50, 50);
                    celda.SetColor(static_cast<int>(cx) - 6 + x, static_cast<int>(cy) - 4 + y, luz);
                }
            s.Draw(faceta * AnchoComisario, fila * AltoComisario, celda);
        }
    return {std::string("Pantalla") + c.Panel + ".bmp", std::move(s), AnchoComisario, AltoComisario};
}

}  // namespace

std::vector<GraficoGenerado> GraficosComisarios() {
    std::vector<GraficoGenerado> g;
    for (const Color& c : Colores) g.push_back(Bandera(c));
    for (const Color& c : Colores) g.push_back(Panel(c));
    return g;
}

}  // namespace generador
