// The race screen's pictures of the sample skin: start lights, flags and
// flag banners, minimap dots, position marks, the weather widget, the KERS
// lamps, the pit-strategy board and the aid lamps.
#include <cmath>
#include <functional>
#include <numbers>

#include "tools/estilo_skin.h"
#include "tools/skin_muestra.h"

namespace generador {

using namespace estilo;

namespace {

// Squares are counted from the corner of r, not of the picture, so the top left one is always
// Blanco. Squares that do not fit are cut at the right and bottom edges, as in the 34-pixel banner
// with squares of 8.
void Ajedrez(plat::Surface& s, plat::Rect r, int lado) {
    for (int y = r.y; y < r.Bottom(); ++y)
        for (int x = r.x; x < r.Right(); ++x)
            s.SetColor(x, y, ((x - r.x) / lado + (y - r.y) / lado) % 2 ? plat::MakeColor(20, 20, 22) : Blanco);
}

// A flag on a short pole.
plat::Surface Bandera(plat::Color c, bool cuadros) {
    // estilo::Lienzo makes a surface, while generador::Lienzo is the painter that draws on one;
    // both names are visible here, so they are written out in full.
    plat::Surface s = estilo::Lienzo(24, 20);
    s.FillRect(plat::Rect{2, 1, 2, 18}, Gris);
    // Squares of 3 divide the 18 x 12 cloth exactly, 6 by 4. c is ignored for a chequered flag.
    if (cuadros) Ajedrez(s, plat::Rect{4, 2, 18, 12}, 3);
    else s.FillRect(plat::Rect{4, 2, 18, 12}, c);
    s.Rectangle(plat::Rect{4, 2, 18, 12}, Borde);
    return s;
}

// A banner across the screen top for a flag (drawn opaque).
plat::Surface BandaBandera(plat::Color c, bool cuadros, const std::string& texto, plat::Color tinta) {
    plat::Surface s(360, 34, 32);
    s.Fill(Noche);
    if (cuadros) Ajedrez(s, plat::Rect{0, 0, 360, 34}, 8);
    else s.FillRect(plat::Rect{0, 0, 360, 34}, c);
    s.FillRect(plat::Rect{0, 30, 360, 4}, Noche);
    // Drawn over the cloth so that the lettering sits on a dark plate. Panel takes right and
    // bottom edges while Rect takes width and height: 100 to 260 here is the same box as the 160
    // wide one of the text.
    Panel(s, 100, 5, 260, 27, 10, Noche, PizarraClara, false);
    TextoCentrado(s, plat::Rect{100, 5, 160, 22}, texto, Letra{13, true, tinta, std::nullopt});
    return s;
}

// A dot of the minimap: coloured disc with a dark rim.
plat::Surface Punto(plat::Color c, int lado, const std::string& texto = "") {
    plat::Surface s = estilo::Lienzo(lado, lado);
    generador::Lienzo l(s, ColorTransparente);
    // The rim is what the smaller second disc leaves uncovered: for lado 11 the radii are 5.3 and
    // 4, a rim of 1.3. The order of the two discs matters.
    l.Elipse(lado / 2.0, lado / 2.0, lado / 2.0 - 0.2, lado / 2.0 - 0.2, Borde);
    l.Elipse(lado / 2.0, lado / 2.0, lado / 2.0 - 1.5, lado / 2.0 - 1.5, c);
    if (!texto.empty()) TextoCentrado(s, s.Bounds(), texto, Letra{lado - 5, true, Noche, std::nullopt});
    return s;
}

// A small arrow triangle.
plat::Surface Flecha(plat::Color c, int dir) {
    plat::Surface s = estilo::Lienzo(12, 12);
    generador::Lienzo l(s, ColorTransparente);
    l.Rellenar([dir](double x, double y) {
        if (dir == 0) return std::abs(y - 6) <= 2.5 && x > 1.5 && x < 10.5;  // level: a bar
        // yy is the distance from the side the tip points to, so one test serves both directions.
        // The half width grows from 0 at yy = 2 to nearly 4.8 at yy = 10; at yy = 7 it is 3.
        const double yy = dir < 0 ? y : 12 - y;  // up (better) or down
        return yy > 2 && yy < 10 && std::abs(x - 6) <= (yy - 2) * 0.6;
    }, c, s.Bounds());
    return s;
}

void Sol(generador::Lienzo& l, double cx, double cy, double r) {
    // Eight rays, 45 degrees apart, each starting 2 pixels outside the disc and ending 5 outside,
    // so the sun needs about r + 5 pixels of room around its centre.
    for (int i = 0; i < 8; ++i) {
        const double a = i * std::numbers::pi / 4;
        l.Linea(cx + std::cos(a) * (r + 2), cy + std::sin(a) * (r + 2), cx + std::cos(a) * (r + 5),
                cy + std::sin(a) * (r + 5), 1.6, Ambar);
    }
    l.Elipse(cx, cy, r, r, Ambar);
}

// Three overlapping ellipses, with a rectangle to fill the gaps between them and flatten the base.
// The cloud reaches from cx - 12 to cx + 14 and from cy - 9 to cy + 7.
void Nube(generador::Lienzo& l, double cx, double cy, plat::Color c) {
    l.Elipse(cx - 6, cy + 2, 6, 5, c);
    l.Elipse(cx + 1, cy - 2, 8, 7, c);
    l.Elipse(cx + 8, cy + 2, 6, 5, c);
    l.Rectangulo(cx - 6, cy + 2, cx + 8, cy + 7, c);
}

// Weather icons 1 (sunny) to 6 (storm), 32 x 32.
plat::Surface Meteo(int k) {
    plat::Surface s = estilo::Lienzo(32, 32);
    generador::Lienzo l(s, ColorTransparente);
    // Icon 1 is a centred sun alone. In icon 2 the sun is smaller and moved up and left, and the
    // cloud painted after it covers its lower right part. From 3 on there is only cloud.
    if (k <= 2) Sol(l, k == 1 ? 16 : 12, k == 1 ? 16 : 11, k == 1 ? 7 : 5.5);
    if (k >= 2) Nube(l, 17, 15, k >= 5 ? Gris : Blanco);
    // Icon 4 has two drops, 5 and 6 have four. They start at y = 24, just under the cloud, which
    // ends at 22.
    const int gotas = k == 4 ? 2 : k >= 5 ? 4 : 0;
    for (int i = 0; i < gotas; ++i) l.Linea(10 + i * 5, 24, 8 + i * 5, 29, 1.6, Turquesa);
    if (k == 6) l.Linea(18, 21, 14, 29, 2, Ambar);
    return s;
}

}  // namespace

// Builds the pictures in memory and returns them with their file names. Pictures with unpainted
// parts start from estilo::Lienzo; those on a plain surface are painted from edge to edge. Entero
// takes one whole picture, while Pila and Fila call a painter for each cell with its rectangle and
// its number k, counted from 0.
std::vector<GraficoGenerado> GraficosCarreraMuestra() {
    std::vector<GraficoGenerado> g;
    // Start lights: cell 0 dark, then one to five pairs lit.
    g.push_back(Pila("Semaforo.bmp", 150, 34, 6, [](plat::Surface& s, plat::Rect r, int k) {
        // Positions are measured from r; a fixed coordinate would draw each state in the same
        // place instead of in its own cell.
        Panel(s, r.x + 1, r.y + 1, r.Right() - 1, r.Bottom() - 1, 8, Noche, PizarraClara);
        generador::Lienzo l(s, ColorTransparente);
        for (int i = 0; i < 5; ++i) {
            // Lamp centres fall at 19, 47, 75, 103 and 131, which leaves 19 pixels at both ends of
            // the 150 wide cell.
            const double cx = r.x + 19 + i * 28, cy = r.y + 17;
            l.Elipse(cx, cy, 10, 10, Borde);
            // With i < k, state 0 lights nothing and state 5 lights all five lamps.
            l.Elipse(cx, cy, 8.5, 8.5, i < k ? Rojo : plat::MakeColor(50, 14, 18));
            if (i < k) l.Elipse(cx - 2.5, cy - 2.5, 3, 3, plat::MakeColor(255, 140, 150));
        }
    }));
    {
        plat::Surface s(440, 56, 32);
        s.Fill(Noche);
        s.FillRect(plat::Rect{0, 0, 4, 56}, Rojo);
        // The outline comes last, so it also crosses the red strip at the left.
        s.Rectangle(plat::Rect{0, 0, 440, 56}, PizarraClara);
        g.push_back(Entero("MarcoChat.bmp", std::move(s)));
    }
    {
        plat::Surface s = estilo::Lienzo(132, 26);
        Panel(s, 0, 0, 132, 26, 8, Noche, Turquesa);
        Texto(s, 8, 6, "KERS", Letra{11, true, Turquesa, std::nullopt});
        g.push_back(Entero("MarcoKers.bmp", std::move(s)));
    }
    {
        // The racing-line mark, one square frame, turned into 60 steps.
        plat::Surface s = estilo::Lienzo(12, 12);
        generador::Lienzo l(s, ColorTransparente);
        // Two strokes that meet at (6, 4) form a chevron pointing up.
        l.Linea(3, 8, 6, 4, 2, Turquesa);
        l.Linea(6, 4, 9, 8, 2, Turquesa);
        g.push_back(Entero("Trazada.bmp", std::move(s)));
    }
    // n is the middle of the file name: "Azul" becomes BanderaAzul.bmp. The colour 0 of Cuadros is
    // a filler, since the chequered cloth does not use it.
    struct B {
        const char* n;
        plat::Color c;
        bool cuadros;
    } banderas[] = {{"Azul", plat::MakeColor(30, 110, 255), false}, {"Negra", plat::MakeColor(20, 20, 22), false},
                    {"Amarilla", plat::MakeColor(255, 214, 0), false}, {"Cuadros", 0, true},
                    {"Verde", Verde, false}, {"Roja", Rojo, false}};
    for (const B& b : banderas) g.push_back(Entero(std::string("Bandera") + b.n + ".bmp", Bandera(b.c, b.cuadros)));
    g.push_back(Entero("BandAmarillaRect.bmp", BandaBandera(plat::MakeColor(255, 214, 0), false, "YELLOW FLAG", Ambar)));
    g.push_back(Entero("BandRojaRect.bmp", BandaBandera(Rojo, false, "RED FLAG", plat::MakeColor(255, 90, 100))));
    g.push_back(Entero("BandCuadrosRect.bmp", BandaBandera(0, true, "FINISH", Blanco)));
    {
        plat::Surface s(34, 20, 32);
        s.Fill(Ambar);
        TextoCentrado(s, s.Bounds(), "P1", Letra{13, true, Noche, std::nullopt});
        g.push_back(Entero("PrimeraPos.bmp", std::move(s)));
    }
    {
        plat::Surface s = estilo::Lienzo(30, 16);
        Panel(s, 0, 0, 30, 16, 4, Rojo, Borde);
        TextoCentrado(s, s.Bounds(), "LAG", Letra{10, true, Blanco, std::nullopt});
        g.push_back(Entero("LAG.bmp", std::move(s)));
    }
    {
        // Slipstream: three chevrons.
        plat::Surface s = estilo::Lienzo(20, 22);
        generador::Lienzo l(s, ColorTransparente);
        // The chevrons are 6 pixels apart, with tips at y = 3, 9 and 15; the lowest ends at 20,
        // inside the 22 pixel height.
        for (int i = 0; i < 3; ++i) {
            l.Linea(3, 8 + i * 6, 10, 3 + i * 6, 2.2, Turquesa);
            l.Linea(10, 3 + i * 6, 17, 8 + i * 6, 2.2, Turquesa);
        }
        g.push_back(Entero("Rebufo.bmp", std::move(s)));
    }
    {
        // The circuit logo at the screen's foot.
        plat::Surface s = estilo::Lienzo(150, 40);
        Panel(s, 0, 0, 150, 40, 10, Noche, PizarraClara);
        s.FillRect(plat::Rect{10, 9, 4, 22}, Rojo);
        Texto(s, 20, 5, "BRAKKON", Letra{16, true, Blanco, std::nullopt});
        Texto(s, 21, 24, "GRAND PRIX", Letra{9, true, Gris, std::nullopt});
        g.push_back(Entero("LogoF1.bmp", std::move(s)));
    }
    g.push_back(Entero("Jugador.bmp", Punto(Turquesa, 11)));
    g.push_back(Entero("PilotosBots.bmp", Punto(Gris, 9)));
    g.push_back(Entero("RestoPilotos.bmp", Punto(Blanco, 9)));
    // The numbered dots are larger than the plain ones because the lettering is lado - 5 high: 13
    // leaves 8 for the digit.
    g.push_back(Entero("Primero.bmp", Punto(Ambar, 13, "1")));
    g.push_back(Entero("Segundo.bmp", Punto(plat::MakeColor(200, 206, 214), 13, "2")));
    g.push_back(Entero("Tercero.bmp", Punto(plat::MakeColor(205, 127, 50), 13, "3")));
    // Position marks beside a standings row.
    g.push_back(Entero("IgualPosicion.bmp", Flecha(Gris, 0)));
    g.push_back(Entero("MejorPosicion.bmp", Flecha(Verde, -1)));
    g.push_back(Entero("PeorPosicion.bmp", Flecha(Rojo, 1)));
    // Weather widget: frame, fifteen bar levels, six skies, three trends.
    {
        // Around the sky and the five bars beside it, clear of the lap box below.
        plat::Surface s = estilo::Lienzo(57, 36);
        Panel(s, 0, 0, 57, 36, 8, Noche, PizarraClara);
        g.push_back(Entero("MeteoMarco.bmp", std::move(s)));
    }
    g.push_back(Fila("MeteoBarras.bmp", 8, 30, 15, [](plat::Surface& s, plat::Rect r, int k) {
        s.FillRect(plat::Rect{r.x + 1, r.y, 6, 29}, Pizarra);
        // Two pixels a level, less one: k = 0 gives 1 and k = 14 gives 29, the full height of the
        // trough. The bar is placed at 29 - alto so that it grows from the bottom.
        const int alto = 2 * (k + 1) - 1;
        s.FillRect(plat::Rect{r.x + 1, r.y + 29 - alto, 6, alto}, Mezcla(Ambar, Turquesa, k / 14.0));
    }));
    for (int k = 1; k <= 6; ++k) g.push_back(Entero("Meteo" + std::to_string(k) + ".bmp", Meteo(k)));
    // The game list's forecast icons.
    for (int k = 1; k <= 5; ++k) g.push_back(Entero("MiniMeteo" + std::to_string(k) + ".bmp", Meteo(k)));
    {
        plat::Surface sol = estilo::Lienzo(16, 16), lluvia = estilo::Lienzo(16, 16), azar = estilo::Lienzo(16, 16);
        generador::Lienzo a(sol, ColorTransparente), b(lluvia, ColorTransparente), c(azar, ColorTransparente);
        Sol(a, 8, 8, 3.5);
        for (int i = 0; i < 3; ++i) b.Linea(4 + i * 4, 4, 2 + i * 4, 12, 1.6, Turquesa);
        TextoCentrado(azar, azar.Bounds(), "?", Letra{13, true, Gris, std::nullopt});
        g.push_back(Entero("TendenciaSol.bmp", std::move(sol)));
        g.push_back(Entero("TendenciaLluvia.bmp", std::move(lluvia)));
        g.push_back(Entero("TendenciaAleatoria.bmp", std::move(azar)));
    }
    // KERS lamps and bar.
    struct K {
        const char* f;
        plat::Color fondo, tinta;
    } kers[] = {{"Kers_On.bmp", Turquesa, Noche}, {"Kers_Off.bmp", Pizarra, Gris},
                {"Kers_Gris.bmp", plat::MakeColor(60, 64, 72), plat::MakeColor(110, 114, 122)},
                {"Kers_Amarillo.bmp", Ambar, Noche}};
    // The lamps share one size and layout and differ only in colours, so changing from one to
    // another does not shift the picture.
    for (const K& k : kers) {
        plat::Surface s = estilo::Lienzo(32, 14);
        Panel(s, 0, 0, 32, 14, 4, k.fondo, Borde);
        TextoCentrado(s, s.Bounds(), "KERS", Letra{8, true, k.tinta, std::nullopt});
        g.push_back(Entero(k.f, std::move(s)));
    }
    {
        plat::Surface s(52, 6, 32);
        // Dividing by 51, not 52, makes the blend run from exactly 0 in the first column to
        // exactly 1 in the last.
        for (int x = 0; x < 52; ++x) s.FillRect(plat::Rect{x, 0, 1, 6}, Mezcla(plat::MakeColor(0, 90, 110), Turquesa, x / 51.0));
        g.push_back(Entero("Kers_Barra.bmp", std::move(s)));
    }
    // Pit-strategy badge: the plan chosen for the next stop. The race screen
    // puts it on a point behind the car: small, with the speed box under it,
    // it stays clear of the car.
    struct E {
        const char* f;
        const char* texto;
        plat::Color acento;
    } estrategia[] = {{"EstrategiaGasolinaRuedas.bmp", "F+T", Turquesa},
                      {"EstrategiaGasolina.bmp", "F", Ambar},
                      {"EstrategiaRuedas.bmp", "T", Verde},
                      {"EstrategiaRuedasMojado.bmp", "W", plat::MakeColor(30, 110, 255)},
                      {"EstrategiaRuedasBlandas.bmp", "S", Rojo},
                      {"EstrategiaRuedasDuras.bmp", "H", Blanco},
                      {"EstrategiaPenalizacion.bmp", "DT", plat::MakeColor(255, 70, 80)},
                      {"EstrategiaSin.bmp", "NO", Gris}};
    for (const E& e : estrategia) {
        plat::Surface s = estilo::Lienzo(24, 24);
        Panel(s, 0, 0, 24, 24, 5, Noche, PizarraClara);
        s.FillRect(plat::Rect{4, 3, 16, 3}, e.acento);
        // The text box starts at y = 7, below the accent strip, which covers rows 3 to 5.
        TextoCentrado(s, plat::Rect{0, 7, 24, 15}, e.texto, Letra{9, true, Blanco, std::nullopt});
        g.push_back(Entero(e.f, std::move(s)));
    }
    g.push_back(Fila("cuadro_velocidad.bmp", 36, 18, 2, [](plat::Surface& s, plat::Rect r, int k) {
        // Cell 0 is the dark box and cell 1 the red one.
        Panel(s, r.x, r.y, r.Right(), r.Bottom(), 5, k ? Rojo : Noche, PizarraClara);
    }));
    {
        // Tyre wear: 22 levels across, one row per compound (soft, hard, wet).
        const int cw = 14, ch = 18;
        // One colour per row of the sheet, so the order here is the order of the rows.
        const plat::Color compuesto[] = {Rojo, Blanco, plat::MakeColor(30, 110, 255)};
        plat::Surface s(cw * 22, ch * 3, 32);
        s.Fill(Noche);
        for (int fila = 0; fila < 3; ++fila)
            for (int k = 0; k < 22; ++k) {
                const plat::Rect r{k * cw, fila * ch, cw, ch};
                // Two blends of eleven steps: k = 0 to 10 covers the first from 0 to 1, and k = 11
                // to 21 the second. Levels 10 and 11 therefore both come out as Ambar.
                const plat::Color estado = k < 11 ? Mezcla(Verde, Ambar, k / 10.0) : Mezcla(Ambar, Rojo, (k - 11) / 10.0);
                s.FillRect(plat::Rect{r.x + 2, r.y + 2, cw - 4, ch - 4}, compuesto[fila]);
                // Inset 2 pixels further than the compound colour, which stays visible as a ring
                // around a 6 x 10 wear field.
                s.FillRect(plat::Rect{r.x + 4, r.y + 4, cw - 8, ch - 8}, estado);
            }
        // The entry is filled in directly, with the cell size, because this sheet has cells in
        // both directions.
        g.push_back({"estado_ruedas.bmp", std::move(s), cw, ch});
    }
    for (const char* f : {"temperatura.bmp", "RPM_temperatura.bmp"})
        g.push_back(Pila(f, 40, 12, 22, [](plat::Surface& s, plat::Rect r, int k) {
            Panel(s, r.x, r.y + 1, r.Right(), r.Bottom() - 1, 4, Noche, PizarraClara);
            // Multiplying before dividing keeps the whole-number steps fine: 34 x 1 / 22 gives 1
            // pixel at level 0, and level 21 gives the full 34.
            const int largo = (r.w - 6) * (k + 1) / 22;
            // Levels 0 to 13 are Turquesa, 14 to 17 Ambar and 18 to 21 Rojo.
            s.FillRect(plat::Rect{r.x + 3, r.y + 4, largo, r.h - 8}, k < 14 ? Turquesa : k < 18 ? Ambar : Rojo);
        }));
    g.push_back(Pila("UsandoDRS.bmp", 40, 18, 2, [](plat::Surface& s, plat::Rect r, int k) {
        // Cell 0 is Ambar and cell 1 Verde. The panel stops one pixel short at top and bottom,
        // which leaves a gap between stacked cells.
        Panel(s, r.x, r.y + 1, r.Right(), r.Bottom() - 1, 5, k ? Verde : Ambar, Borde);
        TextoCentrado(s, r, "DRS", Letra{11, true, Noche, std::nullopt});
    }));
    {
        plat::Surface s = estilo::Lienzo(44, 16);
        Panel(s, 0, 0, 44, 16, 5, Turquesa, Borde);
        TextoCentrado(s, s.Bounds(), "KERS", Letra{10, true, Noche, std::nullopt});
        g.push_back(Entero("UsandoKERS.bmp", std::move(s)));
    }
    return g;
}

}  // namespace generador
