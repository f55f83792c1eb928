// The TV boards of the sample skin: standings tower rows, lap board, timing
// banners that slide in frame by frame, race control, team radio, pit stop
// and winner banners, throttle, brake and KERS strips.
#include <algorithm>
#include <functional>

#include "tools/estilo_skin.h"
#include "tools/skin_muestra.h"

namespace generador {

using namespace estilo;

namespace {

// A board: dark body, an accent tab on the left with its title.
void Tablero(plat::Surface& s, plat::Rect r, plat::Color acento, const std::string& titulo, int anchoTab = 0) {
    Panel(s, r.x, r.y, r.Right(), r.Bottom(), 6, Noche, PizarraClara);
    if (titulo.empty() && !anchoTab) return;
    const Letra l{std::min(12, r.h - 8), true, Blanco, std::nullopt};
    const int tab = anchoTab ? anchoTab : Ancho(titulo, l) + 14;
    Panel(s, r.x, r.y, r.x + tab, r.Bottom(), 6, acento, acento);
    // A board whose texts the race screen writes itself keeps only its tab.
    if (!titulo.empty()) TextoCentrado(s, plat::Rect{r.x, r.y, tab, r.h}, titulo, l);
}

// A banner revealed from the left over n frames (the last one whole).
GraficoGenerado Despliegue(const std::string& f, int w, int h, int n, plat::Color acento, const std::string& titulo) {
    return Pila(f, w, h, n, [&](plat::Surface& s, plat::Rect r, int k) {
        plat::Surface entero = estilo::Lienzo(w, h);
        Tablero(entero, plat::Rect{0, 0, w, h}, acento, titulo);
        const int visible = std::max(1, w * (k + 1) / n);
        s.CopyRect(plat::Rect{r.x, r.y, visible, h}, entero, plat::Rect{w - visible, 0, visible, h});
        s.SetColor(r.x, r.y + h - 1, ColorTransparente);
    });
}

plat::Surface Barra(int w, int h, plat::Color a, plat::Color b, bool vertical) {
    plat::Surface s(w, h, 32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            s.SetColor(x, y, Mezcla(a, b, vertical ? double(y) / std::max(1, h - 1) : double(x) / std::max(1, w - 1)));
    s.SetColor(0, vertical ? 0 : h - 1, ColorTransparente);
    return s;
}

}  // namespace

std::vector<GraficoGenerado> GraficosOSDMuestra() {
    std::vector<GraficoGenerado> g;
    g.push_back({"OSD_throttle.bmp", Barra(100, 8, plat::MakeColor(20, 120, 70), Verde, false), 1, 8});
    g.push_back({"OSD_brake.bmp", Barra(100, 8, plat::MakeColor(120, 10, 20), Rojo, false), 1, 8});
    g.push_back({"OSD_kers_barra.bmp", Barra(60, 6, Turquesa, plat::MakeColor(0, 90, 110), true), 60, 1});
    {
        const int cw = 44, ch = 16;
        plat::Surface s = estilo::Lienzo(cw * 3, ch);
        const plat::Color fondo[] = {Pizarra, Turquesa, Ambar};
        for (int k = 0; k < 3; ++k) {
            Panel(s, k * cw, 0, (k + 1) * cw - 1, ch, 5, fondo[k], Borde);
            TextoCentrado(s, plat::Rect{k * cw, 0, cw - 1, ch}, "KERS", Letra{9, true, k ? Noche : Gris, std::nullopt});
        }
        g.push_back({"OSD_kers.bmp", std::move(s), cw, ch});
    }
    for (int k = 1; k <= 2; ++k) {
        plat::Surface s = estilo::Lienzo(200, 26);
        Tablero(s, plat::Rect{0, 0, 200, 26}, k == 1 ? Verde : Rojo, k == 1 ? "GAP +" : "GAP -");
        g.push_back(Entero("OSD_comparacion" + std::to_string(k) + ".bmp", std::move(s)));
    }
    // Standings tower: a header, then rows (podium rows marked).
    g.push_back(Pila("OSD_clasificacion.bmp", 190, 19, 17, [](plat::Surface& s, plat::Rect r, int k) {
        if (k == 0) {
            // The header row: the race screen writes the leader on it.
            Panel(s, r.x, r.y, r.Right(), r.Bottom(), 5, Rojo, Rojo);
            return;
        }
        const plat::Color marca = k == 1 ? Ambar : k == 2 ? plat::MakeColor(200, 206, 214) : k == 3 ? plat::MakeColor(205, 127, 50) : PizarraClara;
        s.FillRect(plat::Rect{r.x + 1, r.y, r.w - 1, r.h - 1}, k % 2 ? Noche : Pizarra);
        s.FillRect(plat::Rect{r.x + 1, r.y, 3, r.h - 1}, marca);
    }));
    g.push_back(Pila("OSD_clasificacion_pit.bmp", 34, 19, 2, [](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x, r.y + 1, r.Right(), r.Bottom() - 1, 4, k ? Ambar : Turquesa, Borde);
        TextoCentrado(s, r, k ? "OUT" : "PIT", Letra{10, true, Noche, std::nullopt});
    }));
    {
        plat::Surface s = estilo::Lienzo(240, 30);
        Tablero(s, plat::Rect{0, 0, 240, 30}, Rojo, "", 0);
        s.FillRect(plat::Rect{6, 6, 4, 18}, Rojo);
        g.push_back(Entero("OSD_nombre.bmp", std::move(s)));
    }
    // Lap and session board: plain cells, the race screen writes the clock.
    g.push_back(Pila("OSD_lap.bmp", 170, 28, 5, [&](plat::Surface& s, plat::Rect r, int k) {
        Tablero(s, r, k < 2 ? Rojo : Turquesa, "", 80);
    }));
    {
        plat::Surface s = estilo::Lienzo(340, 44);
        Tablero(s, plat::Rect{0, 0, 340, 44}, Ambar, "RACE CONTROL", 120);
        g.push_back(Entero("OSD_race_control.bmp", std::move(s)));
    }
    g.push_back(Despliegue("OSD_fastest_lap.bmp", 300, 30, 14, plat::MakeColor(150, 60, 220), "FASTEST LAP"));
    // Ticker cells, also the comparison board's: low enough that the board
    // (from 56 px above the bottom) ends above the ticker's row.
    g.push_back(Despliegue("OSD_carrera.bmp", 300, 21, 35, Rojo, "RACE"));
    {
        plat::Surface s = estilo::Lienzo(300, 120);
        Panel(s, 0, 0, 300, 120, 10, Noche, PizarraClara);
        s.FillRect(plat::Rect{10, 26, 280, 1}, PizarraClara);
        g.push_back(Entero("OSD_carrera_fondo.bmp", std::move(s)));
    }
    {
        // The driver's name goes at the top left and the wave at the
        // bottom right: the title keeps to the bottom left.
        plat::Surface s = estilo::Lienzo(300, 40);
        Tablero(s, plat::Rect{0, 0, 300, 40}, Turquesa, "", 0);
        Panel(s, 4, 21, 80, 37, 4, Turquesa, Turquesa);
        TextoCentrado(s, plat::Rect{4, 21, 76, 16}, "TEAM RADIO", Letra{9, true, Noche, std::nullopt});
        g.push_back(Entero("OSD_teamradio.bmp", std::move(s)));
    }
    g.push_back(Pila("OSD_posicion.bmp", 46, 40, 2, [](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x, r.y, r.Right(), r.Bottom(), 8, k ? Ambar : Rojo, Borde);
    }));
    // Team radio, second style: a sound wave that moves over thirty frames.
    g.push_back(Pila("OSD_teamradio2.bmp", 120, 24, 30, [](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x, r.y, r.Right(), r.Bottom(), 6, Noche, Turquesa);
        for (int i = 0; i < 14; ++i) {
            const int alto = 3 + ((i * 7 + k * 5) % 13) * (i % 3 == 1 ? 1 : 2) / 2;
            const int a = std::min(alto, r.h - 6);
            s.FillRect(plat::Rect{r.x + 8 + i * 7, r.y + (r.h - a) / 2, 4, a}, Turquesa);
        }
    }));
    const char* pit[] = {"PIT STOP", "FUEL", "TYRES", "GO"};
    g.push_back(Pila("OSD_PitStop.bmp", 200, 32, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Tablero(s, r, k == 3 ? Verde : Ambar, pit[k]);
    }));
    g.push_back(Despliegue("OSD_Winner.bmp", 320, 40, 12, Ambar, "WINNER"));
    // Lap and race time boxes: plain cells, the race screen writes the times.
    g.push_back(Pila("OSD_tiempo_vuelta.bmp", 220, 28, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Tablero(s, r, k == 3 ? plat::MakeColor(150, 60, 220) : Rojo, "", 90);
    }));
    g.push_back(Pila("OSD_tiempo_carrera.bmp", 220, 28, 3, [&](plat::Surface& s, plat::Rect r, int) {
        Tablero(s, r, Turquesa, "", 90);
    }));
    const char* ruedas[] = {"SOFT", "HARD", "WET", "WORN"};
    const plat::Color colores[] = {Rojo, Blanco, plat::MakeColor(30, 110, 255), Ambar};
    g.push_back(Pila("OSD_ruedas.bmp", 90, 24, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x, r.y + 1, r.Right(), r.Bottom() - 1, 6, Noche, colores[k]);
        TextoCentrado(s, r, ruedas[k], Letra{11, true, colores[k], std::nullopt});
    }));
    return g;
}

}  // namespace generador
