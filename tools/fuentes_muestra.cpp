#include "tools/fuentes_muestra.h"

#include <algorithm>

#include "platform/draw/text.h"
#include "shell/alfabetos.h"
#include "tools/estilo_skin.h"

namespace generador {

namespace {

using namespace estilo;

Letra LetraDe(const PedidoFuente& p, plat::Color c) { return Letra{p.AltoLetra, p.Negrita, c, Borde}; }

// The advance of one glyph with its rim: a pixel either side.
int Avance(const PedidoFuente& p, char c) {
    if (c == ' ') return std::max(3, p.AltoLetra / 3);
    return Ancho(std::string(1, c), LetraDe(p, Blanco)) + 2;
}

plat::Color Tono(plat::Color c, double luz) {
    return luz >= 0 ? Mezcla(c, plat::MakeColor(255, 255, 255), luz) : Mezcla(c, plat::MakeColor(0, 0, 0), -luz);
}

}  // namespace

HojaFuente PintarHojaFuente(const PedidoFuente& p) {
    int celdaW = p.AnchoCelda;
    if (celdaW == 0)
        for (char c : p.Alfabeto) celdaW = std::max(celdaW, Avance(p, c));
    const int celdaH = p.AltoCelda ? p.AltoCelda : plat::TextExtent(plat::Font{"DejaVu Sans", -p.AltoLetra, p.Negrita}, "Ag").y + 2;
    plat::Surface s = estilo::Lienzo(celdaW * p.Columnas, celdaH * p.Filas);
    const int n = static_cast<int>(p.Alfabeto.size());
    for (size_t v = 0; v < p.Colores.size(); ++v)
        for (int i = 0; i < n; ++i) {
            const int celda = static_cast<int>(v) * n + i;
            const int x = (celda % p.Columnas) * celdaW, y = (celda / p.Columnas) * celdaH;
            if (y >= s.Height()) break;
            const char c = p.Alfabeto[static_cast<size_t>(i)];
            if (c != ' ') Texto(s, x + 1, y + 1, std::string(1, c), LetraDe(p, p.Colores[v]));
        }
    // The bottom-left pixel of the first cell stays the transparent colour.
    s.SetColor(0, celdaH - 1, ColorTransparente);
    HojaFuente h{{p.Fichero, std::move(s), celdaW, celdaH}, {}};
    for (char c : p.Alfabeto) h.Anchos += static_cast<char>('0' + std::clamp(celdaW - Avance(p, c), 0, 9));
    return h;
}

FuentesSkin FuentesMuestra() {
    FuentesSkin f;
    const std::string peques(alfabetos::kPeques), osd(alfabetos::kOSD), cifras(alfabetos::kCifras);
    struct Color {
        const char* nombre;
        plat::Color c;
    } colores[] = {{"Blanco", Blanco}, {"Rojo", plat::MakeColor(255, 70, 80)}, {"Verde", Verde}, {"Amarillo", Ambar}};
    for (const Color& c : colores) {
        HojaFuente h = PintarHojaFuente({std::string("FontsPeques") + c.nombre + ".bmp", peques, 26, 4, 11, true, {c.c}});
        f.AnchosPeques = h.Anchos;
        f.Graficos.push_back(std::move(h.Grafico));
    }
    for (const Color& c : colores) {
        // A second, dimmed copy for the rows that are not the leader's.
        HojaFuente h = PintarHojaFuente(
            {std::string("FontsGrandes") + c.nombre + ".bmp", peques, 26, 6, 18, true, {c.c, Tono(c.c, -0.35)}});
        f.AnchosGrandes = h.Anchos;
        f.Graficos.push_back(std::move(h.Grafico));
    }
    {
        // Eight colour rows of the TV-board alphabet, small enough that a
        // row of the boards (19 pixels) holds its letters with a margin and
        // a lap time fits the 70 pixels the lap box gives it.
        HojaFuente h = PintarHojaFuente({"OSD_Fonts.bmp", osd, 26, 48, 10, true,
                                         {Blanco, Ambar, Verde, plat::MakeColor(255, 70, 80), Turquesa, Gris,
                                          plat::MakeColor(176, 124, 255), plat::MakeColor(255, 130, 40)}});
        f.AnchosOSD = h.Anchos;
        f.Graficos.push_back(std::move(h.Grafico));
    }
    // Figures: twenty rows from white through amber to red, as the speed climbs.
    std::vector<plat::Color> escala;
    for (int i = 0; i < 20; ++i)
        escala.push_back(i < 10 ? Mezcla(Blanco, Ambar, i / 9.0) : Mezcla(Ambar, Rojo, (i - 10) / 9.0));
    f.Graficos.push_back(PintarHojaFuente({"OSD_velocidad.bmp", cifras, 10, 20, 16, true, escala}).Grafico);
    f.Graficos.push_back(PintarHojaFuente({"RPM_velocidad.bmp", cifras, 10, 20, 20, true, escala}).Grafico);
    f.Graficos.push_back(
        PintarHojaFuente({"OSD_Fonts_Posicion.bmp", cifras, 10, 2, 20, true, {Blanco, Ambar}}).Grafico);
    f.Graficos.push_back(PintarHojaFuente({"FontsVelocidad.bmp", cifras, 10, 1, 14, true, {Blanco}}).Grafico);
    f.Graficos.push_back(PintarHojaFuente({"RPM_marchas1.bmp", cifras, 10, 1, 34, true, {Blanco}}).Grafico);
    f.Graficos.push_back(PintarHojaFuente({"RPM_marchas2.bmp", cifras, 10, 1, 20, true, {Gris}}).Grafico);
    f.Graficos.push_back(PintarHojaFuente(
        {"RPM_litros.bmp", std::string(alfabetos::kLitros), 15, 1, 11, true, {Turquesa}}).Grafico);
    return f;
}

}  // namespace generador
