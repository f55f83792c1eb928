// The check box's built-in pictures: a 13 x 13 sunken white box at the left
// of a 19 x 14 teal picture (teal is the transparent colour), empty, with a
// blue check mark or with a blue question mark. Pixel patterns, no smoothing:
// they are 16-colour pictures.
#include "tools/graficos_muestra.h"

namespace generador {

namespace {

void Patron(plat::Surface& s, int x0, int y0, const char* const* filas, int n, plat::Color c) {
    for (int y = 0; y < n; ++y)
        for (int x = 0; filas[y][x]; ++x)
            if (filas[y][x] == '#') s.SetColor(x0 + x, y0 + y, c);
}

}  // namespace

plat::Surface PintarGlifoCasilla(const std::string& nombre) {
    plat::Surface s(19, 14, 32);
    s.FillRect(s.Bounds(), plat::MakeColor(0, 128, 128));
    const plat::Color gris = plat::MakeColor(128, 128, 128), negro = plat::MakeColor(0, 0, 0);
    const plat::Color plata = plat::MakeColor(192, 192, 192), blanco = plat::MakeColor(255, 255, 255);
    s.FillRect(plat::Rect{0, 0, 13, 13}, blanco);
    for (int i = 0; i < 13; ++i) {
        s.SetColor(i, 0, gris), s.SetColor(0, i, gris);
        s.SetColor(i, 12, blanco), s.SetColor(12, i, blanco);
    }
    for (int i = 1; i < 12; ++i) {
        s.SetColor(i, 1, negro), s.SetColor(1, i, negro);
        s.SetColor(i, 11, plata), s.SetColor(11, i, plata);
    }
    s.SetColor(12, 0, blanco);
    s.SetColor(0, 12, blanco);
    const plat::Color azul = plat::MakeColor(0, 0, 192);
    if (nombre == "CHECKED") {
        static const char* const marca[] = {
            "......#", ".....##", "#...###", "##.###.", "#####..", ".###...", "..#....",
        };
        Patron(s, 3, 3, marca, 7, azul);
    } else if (nombre == "GRAYED") {
        static const char* const pregunta[] = {
            ".###.", "##.##", "...##", "..##.", ".##..", ".....", ".##..",
        };
        Patron(s, 4, 3, pregunta, 7, azul);
    }
    return s;
}

}  // namespace generador
