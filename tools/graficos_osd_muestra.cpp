// The TV boards of the sample skin: standings tower rows, lap board, timing
// banners, race control, team radio, pit stop and winner banners, throttle,
// brake and KERS strips. Each plate is cut to the places where the race
// screen writes on it: its texts fall on a plain part of it, its titles and
// marks keep off them, and the badges drawn with it lie wholly on it or
// wholly beside it.
#include <algorithm>
#include <functional>

#include "tools/estilo_skin.h"
#include "tools/skin_muestra.h"

namespace generador {

using namespace estilo;

namespace {

// A plain board: dark body with a rim.
void Placa(plat::Surface& s, plat::Rect r, plat::Color cuerpo = Noche) {
    Panel(s, r.x, r.y, r.Right(), r.Bottom(), 4, cuerpo, PizarraClara);
}

// A title tab at the box, its caption centred.
void Pestana(plat::Surface& s, plat::Rect r, plat::Color color, const std::string& titulo) {
    Panel(s, r.x, r.y, r.Right(), r.Bottom(), 3, color, color);
    TextoCentrado(s, r, titulo, Letra{std::min(11, r.h - 6), true, Blanco, std::nullopt});
}

// A banner whose body stays whole in every frame while a light sweeps
// along its lower rim.
GraficoGenerado Banner(const std::string& f, int w, int h, int n, const std::function<void(plat::Surface&, plat::Rect)>& dibujar) {
    return Pila(f, w, h, n, [&](plat::Surface& s, plat::Rect r, int k) {
        dibujar(s, r);
        const int x = r.x + 4 + (w - 28) * k / std::max(1, n - 1);
        s.FillRect(plat::Rect{x, r.Bottom() - 2, 20, 1}, Turquesa);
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
    // Telemetry strips: throttle and brake end before the speed figures
    // (34 + 60 < 99); the KERS charge fills the KERS lamp's box.
    g.push_back({"OSD_throttle.bmp", Barra(60, 8, plat::MakeColor(20, 120, 70), Verde, false), 1, 8});
    g.push_back({"OSD_brake.bmp", Barra(60, 8, plat::MakeColor(120, 10, 20), Rojo, false), 1, 8});
    g.push_back({"OSD_kers_barra.bmp", Barra(44, 16, Turquesa, plat::MakeColor(0, 90, 110), true), 44, 1});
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
    // Telemetry plates: bars, speed, DRS and KERS in one row of 226 pixels.
    for (int k = 1; k <= 2; ++k) {
        plat::Surface s = estilo::Lienzo(226, 26);
        Placa(s, plat::Rect{0, 0, 226, 26}, k == 1 ? Noche : Pizarra);
        g.push_back(Entero("OSD_comparacion" + std::to_string(k) + ".bmp", std::move(s)));
    }
    // Standings tower rows: the leader's in red, the podium marked at the
    // row's right end, away from the figures and the pit marks.
    g.push_back(Pila("OSD_clasificacion.bmp", 190, 19, 17, [](plat::Surface& s, plat::Rect r, int k) {
        if (k == 0) {
            Panel(s, r.x, r.y, r.Right(), r.Bottom(), 5, Rojo, Rojo);
            return;
        }
        const plat::Color marca = k == 1 ? Ambar : k == 2 ? plat::MakeColor(200, 206, 214) : k == 3 ? plat::MakeColor(205, 127, 50) : PizarraClara;
        s.FillRect(plat::Rect{r.x + 1, r.y, r.w - 1, r.h - 1}, k % 2 ? Noche : Pizarra);
        s.FillRect(plat::Rect{r.Right() - 4, r.y, 3, r.h - 1}, marca);
    }));
    // Pit marks: a tag at the right of its cell, clear of a lap time the
    // time tower writes up to 72 + 70 pixels into the row.
    g.push_back(Pila("OSD_clasificacion_pit.bmp", 42, 19, 2, [](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x + 12, r.y + 1, r.Right(), r.Bottom() - 1, 4, k ? Ambar : Turquesa, Borde);
        TextoCentrado(s, plat::Rect{r.x + 12, r.y, r.w - 12, r.h}, k ? "OUT" : "PIT", Letra{10, true, Noche, std::nullopt});
    }));
    {
        // The driver's name plate: name and team in two rows; a red mark
        // left of the team's first letter.
        plat::Surface s = estilo::Lienzo(156, 40);
        Placa(s, plat::Rect{0, 0, 156, 40});
        s.FillRect(plat::Rect{3, 5, 3, 13}, Rojo);
        g.push_back(Entero("OSD_nombre.bmp", std::move(s)));
    }
    // Lap and session board: the label's tab, then the figures on the
    // plain body; the fifth cell is the plate under it after the flag.
    g.push_back(Pila("OSD_lap.bmp", 110, 19, 5, [&](plat::Surface& s, plat::Rect r, int k) {
        Placa(s, r);
        if (k == 4) return;
        const plat::Color tab[] = {Rojo, Ambar, Turquesa, Rojo};
        Panel(s, r.x, r.y, r.x + 38, r.Bottom(), 3, tab[k], tab[k]);
    }));
    {
        // Race control: its title above the two lines of the message; 620
        // of the board's 700 pixels, so that at 1024 x 768 it ends left of
        // the minimap.
        plat::Surface s = estilo::Lienzo(620, 60);
        Placa(s, plat::Rect{0, 0, 620, 60});
        Pestana(s, plat::Rect{1, 1, 130, 19}, Ambar, "RACE CONTROL");
        g.push_back(Entero("OSD_race_control.bmp", std::move(s)));
    }
    // Fastest lap: name and team on the left, the time at 165 under the title.
    g.push_back(Banner("OSD_fastest_lap.bmp", 300, 40, 14, [](plat::Surface& s, plat::Rect r) {
        Placa(s, r);
        Pestana(s, plat::Rect{r.x + 165, r.y + 1, 130, 19}, plat::MakeColor(150, 60, 220), "FASTEST LAP");
    }));
    // Ticker cells, also the comparison board's: 136 pixels of the 142 of
    // each place, the body's colour telling the car's state. Cells 0..7 the
    // leader's, 8..20 the others', 21..33 the player's: normal, in the pit
    // lane, at the pit box, five frames gaining, five losing; cell 34 the
    // comparison's separator.
    g.push_back(Pila("OSD_carrera.bmp", 140, 21, 35, [](plat::Surface& s, plat::Rect r, int k) {
        if (k == 34) {
            Panel(s, r.x, r.y, r.x + 74, r.Bottom(), 4, Pizarra, PizarraClara);
            return;
        }
        const int grupo = k < 8 ? 0 : k < 21 ? 1 : 2, f = k < 8 ? k : k < 21 ? k - 8 : k - 21;
        const plat::Color base = grupo == 0 ? Rojo : grupo == 1 ? Noche : plat::MakeColor(0, 96, 110);
        plat::Color cuerpo = base;
        if (f == 1 || f == 2) cuerpo = Mezcla(base, Ambar, f == 1 ? 0.45 : 0.7);
        if (f >= 3 && f <= 7) cuerpo = Mezcla(base, Verde, 0.15 + 0.12 * (f - 3));
        if (f >= 8 && f <= 12) cuerpo = Mezcla(base, Rojo, 0.15 + 0.12 * (f - 8));
        // No rim: a two-figure position starts on the cell's first column.
        Panel(s, r.x, r.y, r.x + 136, r.Bottom(), 4, cuerpo, cuerpo);
    }));
    {
        // The ticker's background: the whole row of seven cells.
        plat::Surface s = estilo::Lienzo(1030, 35);
        Panel(s, 0, 0, 1030, 35, 6, Noche, PizarraClara);
        g.push_back(Entero("OSD_carrera_fondo.bmp", std::move(s)));
    }
    {
        // Team radio: the name on top, the title at the bottom left and the
        // wave (drawn at 84, 20) at the bottom right.
        plat::Surface s = estilo::Lienzo(210, 46);
        Placa(s, plat::Rect{0, 0, 210, 46});
        Pestana(s, plat::Rect{4, 24, 76, 16}, Turquesa, "TEAM RADIO");
        g.push_back(Entero("OSD_teamradio.bmp", std::move(s)));
    }
    // The position box: 42 wide, so that the pit board's second box ends
    // before the second car's plate and the driver board's before the tyres.
    g.push_back(Pila("OSD_posicion.bmp", 42, 40, 2, [](plat::Surface& s, plat::Rect r, int k) {
        Panel(s, r.x, r.y, r.Right(), r.Bottom(), 6, k ? Ambar : Rojo, Borde);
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
    // The pit board: the name on top, the times in two rows, the title at
    // the bottom left, the position box at the right on it.
    const char* pit[] = {"PIT STOP", "FUEL", "TYRES", "GO"};
    // 59 high: the board ends above the ticker.
    g.push_back(Pila("OSD_PitStop.bmp", 210, 59, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Placa(s, r);
        Pestana(s, plat::Rect{r.x + 3, r.y + 40, 90, 16}, k == 3 ? Verde : Ambar, pit[k]);
    }));
    // The winner: the title above the name, the times at the right.
    g.push_back(Banner("OSD_Winner.bmp", 320, 59, 12, [](plat::Surface& s, plat::Rect r) {
        Placa(s, r);
        Pestana(s, plat::Rect{r.x + 1, r.y + 1, 130, 19}, Ambar, "WINNER");
    }));
    // Lap and split boards: name and time above, the gap's row below in
    // the colour of the gap (none, reference, faster, slower).
    const plat::Color fila[] = {Noche, plat::MakeColor(150, 60, 220), plat::MakeColor(0, 120, 60), plat::MakeColor(150, 20, 30)};
    g.push_back(Pila("OSD_tiempo_vuelta.bmp", 200, 60, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Placa(s, r);
        if (k) s.FillRect(plat::Rect{r.x + 1, r.y + 40, r.w - 2, 19}, fila[k]);
    }));
    // The followed car's lap box at the screen's right edge: 145 wide, a
    // line along its top in the colour of the gap.
    const plat::Color linea[] = {Turquesa, Verde, Rojo};
    g.push_back(Pila("OSD_tiempo_carrera.bmp", 145, 20, 3, [&](plat::Surface& s, plat::Rect r, int k) {
        Placa(s, r);
        s.FillRect(plat::Rect{r.x + 3, r.y, r.w - 6, 2}, linea[k]);
    }));
    // Tyres: the compound's letter in a badge at the top left, the times
    // written beside and under it.
    const char* ruedas[] = {"S", "H", "W", "X"};
    const plat::Color colores[] = {Rojo, Blanco, plat::MakeColor(30, 110, 255), Ambar};
    g.push_back(Pila("OSD_ruedas.bmp", 110, 40, 4, [&](plat::Surface& s, plat::Rect r, int k) {
        Placa(s, r);
        Panel(s, r.x + 2, r.y + 2, r.x + 17, r.y + 19, 7, Noche, colores[k]);
        TextoCentrado(s, plat::Rect{r.x + 2, r.y + 2, 15, 17}, ruedas[k], Letra{10, true, colores[k], std::nullopt});
    }));
    return g;
}

}  // namespace generador
