// The menu pictures of the sample skin: the page backgrounds (a dark
// gradient, the red and turquoise speed stripes, panels where each page
// puts its controls, a faint motif per page), the switch, slider and arrow
// strips, and the icons of the pages and dialogs.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "menus/lugares_menu.h"
#include "tools/estilo_skin.h"
#include "tools/skin_muestra.h"

namespace generador {

using namespace estilo;

namespace {

constexpr double kPi = std::numbers::pi;

// The common ground of every page: a dark gradient with a glow, speed
// stripes in the lower right, the header (title at the left, the brand at
// the right) and the footer bands, the panels that group the page's
// controls and a plate under each of its buttons, all from the pages' own
// places. The edges fade to black: on a wider screen the page stands in
// the middle of the program's black.
plat::Surface Fondo(const std::string& seccion) {
    const int W = 1024, H = 768;
    const std::string pagina = seccion == "Bots" ? "Jugadores" : seccion;
    plat::Surface s(W, H, 32);
    for (int y = 0; y < H; ++y) {
        const plat::Color c = Mezcla(plat::MakeColor(18, 24, 36), Noche, y / double(H));
        s.FillRect(plat::Rect{0, y, W, 1}, c);
    }
    generador::Lienzo l(s);
    // A soft glow behind the content.
    l.RellenarConvexa([=](double x, double y) { return std::hypot((x - 640) / 1.4, y - 300) < 420; },
                      [&s](double x, double y) {
                          const double d = std::hypot((x - 640) / 1.4, y - 300) / 420;
                          return Mezcla(plat::MakeColor(28, 38, 58), s.ColorAt(int(x), int(y)), d);
                      },
                      s.Bounds());
    // Speed stripes across the lower right corner.
    for (int i = 0; i < 6; ++i) {
        const double x0 = 700 + i * 46, grosor = i % 3 == 0 ? 10 : 4;
        l.Linea(x0, H + 20, x0 + 260, H - 260, grosor, i % 2 ? Mezcla(Noche, Turquesa, 0.35) : Mezcla(Noche, Rojo, 0.55));
    }
    // Header band with a red rule, footer band.
    const plat::Color banda = plat::MakeColor(8, 11, 17);
    s.FillRect(plat::Rect{0, 0, W, lugares::AltoCabecera}, banda);
    s.FillRect(plat::Rect{0, lugares::AltoCabecera, W, 3}, Rojo);
    s.FillRect(plat::Rect{0, lugares::AltoCabecera + 3, 220, 2}, Turquesa);
    s.FillRect(plat::Rect{0, lugares::ArribaPie, W, H - lugares::ArribaPie}, banda);
    s.FillRect(plat::Rect{0, lugares::ArribaPie - 1, W, 1}, PizarraClara);
    // The brand in the header's right corner.
    Texto(s, W - 176, 16, "BRAKKON", Letra{24, true, Blanco, std::nullopt});
    s.FillRect(plat::Rect{W - 190, 20, 6, 24}, Rojo);
    if (pagina == "Menu") {
        // A circuit outline on the right; the menu's captions sit on the left.
        for (double t = 0; t < 2 * kPi; t += 0.004) {
            const double x = 700 + 220 * std::cos(t) + 40 * std::cos(3 * t), y = 380 + 170 * std::sin(t) - 50 * std::sin(2 * t);
            l.Elipse(x, y, 9, 9, plat::MakeColor(34, 46, 68));
        }
        for (double t = 0; t < 2 * kPi; t += 0.004) {
            const double x = 700 + 220 * std::cos(t) + 40 * std::cos(3 * t), y = 380 + 170 * std::sin(t) - 50 * std::sin(2 * t);
            l.Elipse(x, y, 1.6, 1.6, Mezcla(Noche, Turquesa, 0.5));
        }
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 2; ++j) s.FillRect(plat::Rect{900 + i * 8, 365 + j * 8, 8, 8}, (i + j) % 2 ? Noche : Blanco);
        s.FillRect(plat::Rect{60, 150, 4, 330}, Rojo);
    }
    for (const lugares::Caja& c : lugares::Paneles(pagina))
        Panel(s, c.x, c.y, c.x + c.ancho, c.y + c.alto, 14, PanelMenu, PizarraClara, false);
    for (const lugares::Lugar& b : lugares::Botones(pagina)) {
        if (b.soloPersonas && seccion == "Bots") continue;
        const lugares::Caja& c = b.caja;
        Panel(s, c.x, c.y, c.x + c.ancho, c.y + c.alto, 6, PlacaBoton, PizarraClara, false);
        s.FillRect(plat::Rect{c.x + 3, c.y + 6, 3, c.alto - 12}, Rojo);
    }
    // The edges fade to black.
    const int borde = 28;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const int d = std::min(std::min(x, W - 1 - x), std::min(y, H - 1 - y));
            if (d < borde) s.SetColor(x, y, Mezcla(plat::MakeColor(0, 0, 0), s.ColorAt(x, y), d / double(borde)));
        }
    return s;
}

// A rounded square icon with a drawing on it.
plat::Surface Icono(int lado, const std::function<void(plat::Surface&, generador::Lienzo&)>& dibujo,
                    plat::Color fondo = Pizarra) {
    plat::Surface s = estilo::Lienzo(lado, lado);
    Panel(s, 0, 0, lado, lado, lado / 4.0, fondo, PizarraClara);
    generador::Lienzo l(s, ColorTransparente);
    dibujo(s, l);
    return s;
}

plat::Surface Letras(int lado, const std::string& t, plat::Color c, plat::Color fondo = Pizarra) {
    return Icono(lado, [&](plat::Surface& s, generador::Lienzo&) {
        TextoCentrado(s, s.Bounds(), t, Letra{lado * 11 / 20, true, c, std::nullopt});
    }, fondo);
}

// An arrow pointing 0 left, 1 right, 2 up, 3 down, inside a lado x lado box.
void Punta(generador::Lienzo& l, double x0, double lado, int dir, plat::Color c) {
    const double m = lado / 2;
    l.Rellenar([=](double x, double y) {
        double u = x - x0 - m, v = y - m;
        if (dir >= 2) std::swap(u, v);
        if (dir == 1 || dir == 3) u = -u;
        return u > -m * 0.35 && u < m * 0.35 && std::abs(v) < (u + m * 0.35) * 0.9;
    }, c, plat::Rect{int(x0), 0, int(lado), int(lado)});
}

// Three frames: normal, hover, pressed.
GraficoGenerado Tira(const std::string& f, int dir, int lado = 24) {
    plat::Surface s = estilo::Lienzo(lado * 3, lado);
    const plat::Color fondos[] = {Pizarra, PizarraClara, Rojo};
    for (int k = 0; k < 3; ++k) {
        Panel(s, k * lado, 0, (k + 1) * lado, lado, 6, fondos[k], k == 2 ? Rojo : PizarraClara);
        generador::Lienzo l(s, ColorTransparente);
        Punta(l, k * lado, lado, dir, k == 0 ? Gris : Blanco);
    }
    return {f, std::move(s), lado * 3, lado};
}

void Rueda(generador::Lienzo& l, double cx, double cy, double r, plat::Color banda) {
    l.Elipse(cx, cy, r, r, plat::MakeColor(22, 22, 24));
    l.Rellenar([=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d > r * 0.62 && d < r * 0.76;
    }, banda, plat::Rect{int(cx - r), int(cy - r), int(2 * r + 2), int(2 * r + 2)});
    l.Elipse(cx, cy, r * 0.3, r * 0.3, Gris);
}

}  // namespace

std::vector<GraficoGenerado> GraficosMenuMuestra() {
    std::vector<GraficoGenerado> g;
    const std::pair<const char*, const char*> fondos[] = {
        {"FondoOpciones.jpg", "Opciones"}, {"FondoMenu.jpg", "Menu"},         {"FondoConexion.jpg", "Conexion"},
        {"FondoCircuito.jpg", "Circuitos"}, {"FondoBoxes.jpg", "Boxes"},      {"FondoJugador.jpg", "Jugadores"},
        {"FondoBots.jpg", "Bots"}};
    for (const auto& [f, seccion] : fondos) g.push_back(Entero(f, Fondo(seccion)));
    {
        plat::Surface s(300, 150, 32);
        for (int y = 0; y < 150; ++y) s.FillRect(plat::Rect{0, y, 300, 1}, Mezcla(plat::MakeColor(24, 34, 52), Noche, y / 150.0));
        s.FillRect(plat::Rect{0, 0, 300, 2}, Turquesa);
        for (int i = 1; i < 6; ++i) s.FillRect(plat::Rect{i * 50, 10, 1, 130}, plat::MakeColor(34, 44, 64));
        g.push_back(Entero("Prevision.bmp", std::move(s)));
    }
    // Slider ruler and thumb: the sliders draw them opaque, so they stand on
    // the pages' night colour rather than on the key colour.
    {
        plat::Surface s = estilo::Lienzo(200, 10, Noche);
        Panel(s, 0, 1, 200, 9, 4, Noche, PizarraClara);
        g.push_back(Entero("BarraSetUp.bmp", std::move(s)));
        plat::Surface b = estilo::Lienzo(14, 20, Noche);
        Panel(b, 0, 0, 14, 20, 5, Blanco, Gris);
        b.FillRect(plat::Rect{6, 5, 2, 10}, Rojo);
        g.push_back(Entero("BotonSetUp.bmp", std::move(b)));
    }
    {
        // The switch: checked (turquoise, knob right) then unchecked. A
        // glyph as wide as a whole number of its heights would be read by
        // the switch as two cells (enabled, disabled): 34 x 18.
        plat::Surface s = estilo::Lienzo(68, 18);
        for (int k = 0; k < 2; ++k) {
            const double x0 = k * 34;
            Panel(s, x0 + 1, 1, x0 + 33, 17, 8, k ? Noche : Turquesa, k ? PizarraClara : Turquesa);
            generador::Lienzo l(s, ColorTransparente);
            l.Elipse(k ? x0 + 10 : x0 + 24, 9, 6, 6, k ? Gris : Blanco);
        }
        g.push_back({"CheckBox.bmp", std::move(s), 34, 18});
    }
    g.push_back(Entero("Candado.bmp", Icono(16, [](plat::Surface&, generador::Lienzo& l) {
        l.Rellenar([](double x, double y) {
            const double d = std::hypot(x - 8, y - 7);
            return y < 8 && d > 2.5 && d < 4.2;
        }, Ambar, plat::Rect{0, 0, 16, 16});
        l.RectanguloRedondo(4, 7, 12, 13.5, 1.5, Ambar);
    })));
    g.push_back(Entero("Local.bmp", Letras(18, "L", Turquesa)));
    g.push_back(Entero("Remoto.bmp", Letras(18, "R", Gris)));
    g.push_back(Entero("Bot.bmp", Letras(18, "B", Ambar)));
    g.push_back(Entero("Servidor.bmp", Letras(18, "S", Blanco, Rojo)));
    g.push_back(Entero("Reserva.bmp", Letras(18, "R", Noche, Ambar)));
    g.push_back(Entero("Master.bmp", Letras(18, "M", Noche, Turquesa)));
    // Arrow strips.
    // The players and options pages' arrows stand in rows of 22 to 24 pixels.
    g.push_back(Tira("IzquierdaJugadores.bmp", 0, 20));
    g.push_back(Tira("DerechaJugadores.bmp", 1, 20));
    g.push_back(Tira("IzquierdaSkin.bmp", 0));
    g.push_back(Tira("DerechaSkin.bmp", 1));
    g.push_back(Tira("IzquierdaCircuitos.bmp", 0));
    g.push_back(Tira("DerechaCircuitos.bmp", 1));
    g.push_back(Tira("Arriba.bmp", 2));
    g.push_back(Tira("Abajo.bmp", 3));
    // Game-option icons of the game list.
    g.push_back(Entero("Gasolina.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) {
        l.RectanguloRedondo(5, 5, 13, 16, 1.5, Ambar);
        l.Rectangulo(7, 7, 11, 10, Pizarra);
        l.Linea(13, 8, 16, 11, 1.5, Ambar);
    })));
    g.push_back(Entero("Ruedas.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) { Rueda(l, 10, 10, 7, Rojo); })));
    g.push_back(Entero("BoxesRuedasBlandas.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) { Rueda(l, 10, 10, 7, Rojo); })));
    g.push_back(Entero("BoxesRuedasDuras.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) { Rueda(l, 10, 10, 7, Blanco); })));
    g.push_back(Entero("BoxesRuedasMojado.bmp",
                       Icono(20, [](plat::Surface&, generador::Lienzo& l) { Rueda(l, 10, 10, 7, plat::MakeColor(30, 110, 255)); })));
    g.push_back(Entero("Simulacion.bmp", Letras(20, "SIM", Turquesa)));
    g.push_back(Entero("SetUp.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) {
        for (int i = 0; i < 3; ++i) {
            l.Rectangulo(4, 5 + i * 5, 16, 6 + i * 5, Gris);
            l.Elipse(6 + i * 4, 5.5 + i * 5, 2, 2, Blanco);
        }
    })));
    g.push_back(Entero("Colisiones.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) {
        for (int i = 0; i < 8; ++i) {
            const double a = i * kPi / 4;
            l.Linea(10, 10, 10 + std::cos(a) * (i % 2 ? 4 : 7), 10 + std::sin(a) * (i % 2 ? 4 : 7), 2, Ambar);
        }
    })));
    g.push_back(Entero("Votaciones.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) {
        l.Linea(5, 10, 9, 14, 2.2, Verde);
        l.Linea(9, 14, 15, 6, 2.2, Verde);
    })));
    g.push_back(Entero("Campeonato.bmp", Icono(20, [](plat::Surface&, generador::Lienzo& l) {
        l.Rellenar([](double x, double y) { return y > 4 && y < 11 && std::abs(x - 10) < 5 - (y - 4) * 0.3; }, Ambar,
                   plat::Rect{0, 0, 20, 20});
        l.Rectangulo(9, 11, 11, 14, Ambar);
        l.Rectangulo(6.5, 14, 13.5, 16, Ambar);
    })));
    g.push_back(Entero("ContrarelojCarrera.bmp", Icono(28, [](plat::Surface&, generador::Lienzo& l) {
        l.Elipse(14, 15, 9, 9, Blanco);
        l.Elipse(14, 15, 7.5, 7.5, Pizarra);
        l.Rectangulo(12, 3.5, 16, 5.5, Blanco);
        l.Linea(14, 15, 18, 10, 2, Rojo);
    })));
    {
        plat::Surface s = estilo::Lienzo(128, 96);
        generador::Lienzo l(s, ColorTransparente);
        auto dentro = [](double x, double y, double m, double r) {
            if (x < m || y < m || x >= 128 - m || y >= 96 - m) return false;
            const double cx = std::clamp(x, m + r, 128 - m - r), cy = std::clamp(y, m + r, 96 - m - r);
            return std::hypot(x - cx, y - cy) <= r;
        };
        l.Rellenar([&](double x, double y) { return dentro(x, y, 0, 10) && !dentro(x, y, 3, 7); }, Rojo, s.Bounds());
        g.push_back(Entero("CircuitoSeleccionado.bmp", std::move(s)));
    }
    {
        plat::Surface s = estilo::Lienzo(160, 24);
        Panel(s, 0, 0, 160, 24, 6, plat::MakeColor(60, 14, 22), Rojo);
        s.FillRect(plat::Rect{3, 5, 3, 14}, Rojo);
        g.push_back(Entero("JugadorSeleccionado.bmp", std::move(s)));
    }
    // The session in progress: a lit plate under its button on the garage's session bar.
    for (const char* f : {"SesionPracticas.bmp", "SesionClasificacion.bmp", "SesionCarrera.bmp"}) {
        plat::Surface s = estilo::Lienzo(110, 26);
        Panel(s, 0, 0, 110, 26, 7, plat::MakeColor(60, 14, 22), Rojo);
        s.FillRect(plat::Rect{4, 6, 3, 14}, Rojo);
        g.push_back(Entero(f, std::move(s)));
    }
    // Replay and recorder buttons.
    auto reproductor = [](const std::function<void(generador::Lienzo&)>& dibujo) {
        return Icono(24, [&](plat::Surface&, generador::Lienzo& l) { dibujo(l); });
    };
    g.push_back(Entero("MP3Play.bmp", reproductor([](generador::Lienzo& l) { Punta(l, 1, 22, 1, Blanco); })));
    g.push_back(Entero("PlayReves.bmp", reproductor([](generador::Lienzo& l) { Punta(l, 1, 22, 0, Blanco); })));
    g.push_back(Entero("MP3Pause.bmp", reproductor([](generador::Lienzo& l) {
        l.Rectangulo(8, 7, 11, 17, Blanco);
        l.Rectangulo(13, 7, 16, 17, Blanco);
    })));
    g.push_back(Entero("MP3Rec.bmp", reproductor([](generador::Lienzo& l) { l.Elipse(12, 12, 5.5, 5.5, Rojo); })));
    g.push_back(Entero("Stop.bmp", reproductor([](generador::Lienzo& l) { l.Rectangulo(7.5, 7.5, 16.5, 16.5, Blanco); })));
    g.push_back(Entero("MP3Anterior.bmp", reproductor([](generador::Lienzo& l) {
        Punta(l, -3, 22, 0, Blanco);
        Punta(l, 5, 22, 0, Blanco);
    })));
    g.push_back(Entero("MP3Siguiente.bmp", reproductor([](generador::Lienzo& l) {
        Punta(l, -3, 22, 1, Blanco);
        Punta(l, 5, 22, 1, Blanco);
    })));
    g.push_back(Entero("Mas.bmp", Letras(24, "+", Blanco)));
    g.push_back(Entero("Menos.bmp", Letras(24, "-", Blanco)));
    g.push_back(Entero("Salir.bmp", Letras(24, "X", Blanco, Rojo)));
    g.push_back(Entero("Ayuda.bmp", Letras(20, "?", Blanco, plat::MakeColor(30, 110, 255))));
    g.push_back(Entero("PorServidor.bmp", Letras(20, "S", Turquesa)));
    g.push_back(Entero("PuntoAPunto.bmp", Letras(20, "P2P", Ambar)));
    for (const auto& [f, c] : {std::pair{"BolaVerde.bmp", Verde}, std::pair{"BolaRoja.bmp", Rojo}}) {
        plat::Surface s = estilo::Lienzo(12, 12);
        generador::Lienzo l(s, ColorTransparente);
        l.Elipse(6, 6, 5.5, 5.5, Borde);
        l.Elipse(6, 6, 4.3, 4.3, c);
        g.push_back(Entero(f, std::move(s)));
    }
    return g;
}

}  // namespace generador
