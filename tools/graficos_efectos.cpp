/*
 * Paints the effect pictures and writes any list of generated pictures to disk. Each painter
 * starts from a canvas filled with the transparent colour and draws on it; the puffs, specks and
 * sparks are placed by a generator whose seed is fixed in the code. GraficosEfectos collects the
 * results, and EscribirGraficos saves a list without caring which painter made it.
 */
#include "tools/graficos_efectos.h"

#include <cmath>
#include <numbers>

#include "platform/core/rtl.h"
#include "platform/draw/picture.h"

namespace generador {

plat::Surface LienzoTransparente(int ancho, int alto) {
    plat::Surface s(ancho, alto, 32);
    s.Fill(ColorTransparente);
    return s;
}

namespace {

// A puff: overlapping discs, lighter towards the middle.
GraficoGenerado Humo(const std::string& fichero, plat::Color borde, plat::Color centro, uint32_t semilla) {
    const int lado = 32;
    plat::Surface s = LienzoTransparente(lado, lado);
    rtl::Generator azar(semilla);
    for (int i = 0; i < 7; ++i) {
        // Each call advances the generator, so adding, dropping or reordering one changes the
        // whole picture for the same seed.
        const int r = 6 + azar.Random(5);
        const int cx = 10 + azar.Random(12), cy = 10 + azar.Random(12);
        s.Ellipse(plat::Rect{cx - r, cy - r, 2 * r, 2 * r}, borde, borde);
    }
    // Drawn last so that the discs cannot cover it; it spans 10 to 22 on both axes, the middle of
    // the 32-pixel cell.
    s.Ellipse(plat::Rect{10, 10, 12, 12}, centro, centro);
    return {fichero, std::move(s), lado, lado};
}

// Specks thrown up behind a wheel, one cell per frame, cells one under another.
GraficoGenerado Salpicaduras(const std::string& fichero, plat::Color color, int celdas, int motasPorFuerza, int filas,
                             uint32_t semilla) {
    const int lado = 40;
    plat::Surface s = LienzoTransparente(lado, lado * celdas);
    rtl::Generator azar(semilla);
    for (int c = 0; c < celdas; ++c) {
        // The cells of a row of strength (three frames each) get more specks.
        const int fuerza = filas > 1 ? c / 3 + 1 : 1;
        const int motas = motasPorFuerza * fuerza;
        for (int m = 0; m < motas; ++m) {
            const int x = 8 + azar.Random(lado - 16);
            // Specks start in the lower half of their own cell: cell 2 begins at 80, so its specks
            // begin at 100.
            const int y = lado * c + lado / 2 + azar.Random(lado / 2 - 1);
            const int t = 1 + azar.Random(2);
            s.FillRect(plat::Rect{x, y, t, t}, color);
        }
    }
    return {fichero, std::move(s), lado, lado};
}

GraficoGenerado Chispas() {
    const int lado = 24;
    plat::Surface s = LienzoTransparente(lado, lado);
    rtl::Generator azar(76);
    for (int i = 0; i < 10; ++i) {
        const double a = azar.Random() * 2 * std::numbers::pi;
        const int largo = 5 + azar.Random(7);
        const plat::Color c = i % 2 ? plat::MakeColor(255, 230, 90) : plat::MakeColor(255, 150, 30);
        s.Line(lado / 2, lado / 2, lado / 2 + static_cast<int>(largo * std::cos(a)),
               lado / 2 + static_cast<int>(largo * std::sin(a)), c);
    }
    // Painted after the rays to cover the point where they all meet.
    s.FillRect(plat::Rect{lado / 2 - 1, lado / 2 - 1, 3, 3}, plat::MakeColor(255, 255, 220));
    return {"Chispas.bmp", std::move(s), lado, lado};
}

GraficoGenerado Gota() {
    plat::Surface s = LienzoTransparente(6, 12);
    s.Line(4, 1, 2, 9, plat::MakeColor(170, 200, 235), 2);
    return {"Gota.bmp", std::move(s), 6, 12};
}

}  // namespace

std::vector<GraficoGenerado> GraficosEfectos() {
    std::vector<GraficoGenerado> g;
    g.push_back(Gota());
    g.push_back(Humo("HumoAsfalto.bmp", plat::MakeColor(190, 190, 190), plat::MakeColor(225, 225, 225), 5));
    g.push_back(Humo("HumoMotor.bmp", plat::MakeColor(70, 70, 72), plat::MakeColor(100, 100, 104), 6));
    g.push_back(Humo("HumoNoAsfalto.bmp", plat::MakeColor(150, 120, 80), plat::MakeColor(185, 160, 115), 7));
    g.push_back(Chispas());
    g.push_back(Humo("Estela.bmp", plat::MakeColor(200, 215, 230), plat::MakeColor(235, 242, 250), 75));
    // Four cells of ten specks each; the generator runs on from cell to cell instead of
    // restarting, so the frames are not copies.
    g.push_back(Salpicaduras("Nieve.bmp", plat::MakeColor(250, 250, 255), 4, 10, 1, 43));
    g.push_back(Salpicaduras("Agua.bmp", plat::MakeColor(150, 185, 225), 4, 10, 1, 44));
    g.push_back(Salpicaduras("Barro.bmp", plat::MakeColor(110, 80, 45), 4, 10, 1, 45));
    // Spray: six rows of strength, three frames each.
    g.push_back(Salpicaduras("Lluvia.bmp", plat::MakeColor(205, 220, 240), 18, 5, 6, 56));
    return g;
}

bool EscribirGraficos(const plat::BaseFolder& base, const std::string& carpeta,
                      const std::vector<GraficoGenerado>& graficos, std::string& error) {
    if (!base.CreateFolder(carpeta)) {
        error = "cannot create " + carpeta;
        return false;
    }
    for (const GraficoGenerado& g : graficos) {
        const std::string ruta = carpeta + "/" + g.Fichero;
        // The test is case-sensitive and looks at the last four characters only; any other ending
        // is written as BMP. The length check comes first because size() - 4 would wrap around on
        // a shorter string.
        const bool jpeg = ruta.size() > 4 && ruta.compare(ruta.size() - 4, 4, ".jpg") == 0;
        const std::string destino = base.PathFor(ruta).string();
        if (!(jpeg ? plat::SaveJpeg(g.Imagen, destino, 92) : plat::SaveBmp(g.Imagen, destino))) {
            error = "cannot write " + ruta;
            // Stops at the first failure; pictures already written stay on disk, and the message
            // names the path relative to the base folder.
            return false;
        }
    }
    return true;
}

}  // namespace generador
