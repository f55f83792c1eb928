// The sample circuit: its layout is drivable, its picture agrees with its
// grid, and its folder loads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/circuito/circuito.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "tests/support/support.h"
#include "tools/circuito_muestra.h"
#include "tools/generar_circuito.h"
#include "tools/pintar_circuito.h"

using namespace generador;

namespace {

// Codes a car may drive on at full speed.
bool EsPista(char c) { return std::string_view("af1mqt567").find(c) != std::string_view::npos; }

// The layout is costly to build: once per test program.
const CircuitoMuestra& Muestra() {
    static const CircuitoMuestra muestra;
    return muestra;
}

// The code of the cell that holds a pixel, as the generator fills the grid.
char CodigoCelda(double px, double py) {
    const double cx = 4 * std::floor(px / 4) + 2, cy = 4 * std::floor(py / 4) + 2;
    return Muestra().Codigo(Muestra().En(cx, cy), cx, cy);
}

struct ServiciosGrabados : TServiciosCircuito {
    std::vector<std::string> mensajes;
    void MostrarMensaje(std::string_view clave, std::string_view, std::string_view) override { mensajes.emplace_back(clave); }
};

}  // namespace

TEST(CircuitoMuestra, RacingLineIsDrivableAndCrossesTheLinesInLapOrder) {
    const Linea& centro = Muestra().Centro();
    const double km = centro.Longitud * Muestra().MetrosPorPixel() / 1000;
    EXPECT_GE(km, 3.0);
    EXPECT_LE(km, 5.0);
    std::string lineas;
    for (const Punto& p : centro.P) {
        const char c = CodigoCelda(p.x, p.y);
        ASSERT_TRUE(EsPista(c)) << "(" << p.x << ", " << p.y << ") holds " << c;
        if (std::string_view("1mqt567").find(c) != std::string_view::npos && (lineas.empty() || lineas.back() != c))
            lineas += c;
    }
    // One lap from the start of the straight: DRS opens, start and finish,
    // DRS closes, split 1, split 2, DRS detection before the last corner.
    EXPECT_EQ(lineas, "61m7qt5");
    // The pit lane leaves the track, crosses the finish line and comes back.
    std::string boxes;
    for (const Punto& p : Muestra().CarrilBoxes().P) {
        const char c = CodigoCelda(p.x, p.y);
        ASSERT_TRUE(EsPista(c) || c == 'e') << "(" << p.x << ", " << p.y << ") holds " << c;
        if (boxes.empty() || boxes.back() != c) boxes += c;
    }
    EXPECT_EQ(boxes, "aemea");
}

// A car pushed off the racing line must not find itself in the speed-limited
// lane: from every place of it, towards the track, a wall comes before the
// track's edge. (The lane is reached only down the slip road that leads to it.)
TEST(CircuitoMuestra, AWallPartsThePitLaneFromTheTrackAllAlongIt) {
    const Linea& carril = Muestra().CarrilBoxes();
    int tramos = 0;
    for (size_t i = 0; i + 1 < carril.P.size(); ++i) {
        const Punto& p = carril.P[i];
        if (CodigoCelda(p.x, p.y) != 'e') continue;
        ++tramos;
        const double dx = carril.P[i + 1].x - p.x, dy = carril.P[i + 1].y - p.y, d = std::hypot(dx, dy);
        // The track lies on the lane's left.
        const double nx = dy / d, ny = -dx / d;
        char primero = 0;
        for (double r = 0; r < 160 && !primero; r += 2) {
            const double x = 4 * std::floor((p.x + nx * r) / 4) + 2, y = 4 * std::floor((p.y + ny * r) / 4) + 2;
            const generador::Lugar l = Muestra().En(x, y);
            if (CodigoCelda(x, y) == 'i') primero = 'i';
            else if (std::fabs(l.pista.Lado) <= CircuitoMuestra::MedioAncho) primero = 'a';
        }
        ASSERT_EQ(primero, 'i') << "from (" << p.x << ", " << p.y << ") the track comes first";
    }
    EXPECT_GT(tramos, 300);
}

TEST(CircuitoMuestra, StartPlacesLieOnTheTrackInOrder) {
    const CircuitoMuestra& m = Muestra();
    const int mitad = CircuitoMuestra::MitadCoche;
    // The car picture's corner, centre and far corner.
    auto sobre = [&](const Plaza& p, bool boxes) {
        for (auto [dx, dy] : {std::pair{0, 0}, {mitad, mitad}, {2 * mitad - 1, 2 * mitad - 1}}) {
            const char k = CodigoCelda(p.X + dx, p.Y + dy);
            if (boxes ? k != 'e' : !EsPista(k)) return false;
        }
        return true;
    };
    ASSERT_EQ(m.Parrilla.size(), 32u);
    ASSERT_EQ(m.Contrarreloj.size(), 32u);
    ASSERT_EQ(m.BoxesPlazas.size(), 8u);
    for (size_t n = 0; n < 32; ++n) {
        EXPECT_TRUE(sobre(m.Parrilla[n], false)) << "grid slot " << n + 1;
        EXPECT_TRUE(sobre(m.Contrarreloj[n], false)) << "time-trial start " << n + 1;
        EXPECT_EQ(m.Parrilla[n].Posicion, 15) << "facing along the straight";
        if (n > 0) {
            EXPECT_LT(m.Parrilla[n].X, m.Parrilla[n - 1].X) << "slot " << n + 1 << " behind slot " << n;
            EXPECT_LT(m.Contrarreloj[n].X, m.Contrarreloj[n - 1].X);
        }
    }
    for (size_t n = 0; n < 8; ++n) {
        EXPECT_TRUE(sobre(m.BoxesPlazas[n], true)) << "box " << n + 1;
        // Boxes come before the finish line: stops are made in the last sector.
        EXPECT_LT(m.BoxesPlazas[n].X + 2 * mitad, CircuitoMuestra::MetaX);
    }
    EXPECT_LT(m.Parrilla[0].X + 2 * mitad, CircuitoMuestra::SalidaX) << "pole stands behind the start line";
    EXPECT_NEAR(m.Semaforo.x, CircuitoMuestra::SalidaX, 100);
    EXPECT_LT(m.Semaforo.y, CircuitoMuestra::RectaY - CircuitoMuestra::MedioAncho) << "beside the track";
}

TEST(CircuitoMuestra, PictureAgreesWithTheGrid) {
    // The colour painted at the centre pixel of a cell tells its code.
    auto gris = [](int r, int g, int b) { return std::abs(r - g) < 24 && std::abs(g - b) < 24; };
    int comprobadas = 0;
    for (int x = 3; x < CircuitoMuestra::Ancho / 4; x += 9)
        for (int y = 5; y < CircuitoMuestra::Alto / 4; y += 9) {
            const int px = 4 * x + 2, py = 4 * y + 2;
            const plat::Color p = ColorSuelo(Muestra(), px, py);
            const int r = plat::RedOf(p), g = plat::GreenOf(p), b = plat::BlueOf(p);
            const char k = CodigoCelda(px, py);
            bool conforme = true;
            switch (k) {
            case 'a': conforme = gris(r, g, b); break;
            case 'g': conforme = g > r && g > b; break;
            case 'h': conforme = r > b + 40 && g > b + 20; break;
            case 'f':
            case 'l': conforme = (r > g + 80) || (gris(r, g, b) && r > 180); break;
            case '0': conforme = r > 200 && g > 100 && b < 80; break;
            default: continue;
            }
            EXPECT_TRUE(conforme) << "cell (" << x << ", " << y << ") '" << k << "' painted " << r << "," << g << "," << b;
            ++comprobadas;
        }
    EXPECT_GT(comprobadas, 10000);
}

TEST(CircuitoMuestra, FolderLoadsWithoutAMessageAsLaidOut) {
    testsupport::TempDir dir;
    OpcionesCircuito opciones;
    opciones.Pintar = false;
    std::string error;
    ASSERT_TRUE(GenerarCircuito(plat::BaseFolder(dir.path()), Muestra(), opciones, error)) << error;

    ServiciosGrabados servicios;
    TEntornoCircuito entorno;
    entorno.Base = plat::BaseFolder(dir.path());
    entorno.Servicios = &servicios;
    const TCircuito c(opciones.Carpeta, entorno);
    EXPECT_TRUE(servicios.mensajes.empty());
    EXPECT_EQ(c.Ancho, CircuitoMuestra::Ancho);
    EXPECT_EQ(c.Alto, CircuitoMuestra::Alto);
    EXPECT_EQ(c.Nombre, "Brakkon Ring");
    EXPECT_EQ(c.TamanyoMiniMapa, 250);
    EXPECT_TRUE(c.HayDRS);
    const plat::IniFile info(dir.path() / "Circuitos" / "Brakkonring" / "Info.ini");
    EXPECT_EQ(info.ReadString("CRC", "CRC", ""), c.CRC);
    int ancho = 0, alto = 0;
    ASSERT_TRUE(plat::PictureSize((dir.path() / "Circuitos" / "Brakkonring" / "Preview.jpg").string(), ancho, alto));
    EXPECT_EQ(std::make_pair(ancho, alto), std::make_pair(171, 122));

    // Every kind the race needs is in the grid, and no cell is left empty.
    std::set<char> codigos;
    for (int x = 0; x <= c.Ancho / 4; ++x)
        for (int y = 0; y <= c.Alto / 4; ++y) codigos.insert(static_cast<char>(c.SueloEn(x, y)));
    for (char k : std::string("a1mqt567efghil0")) EXPECT_TRUE(codigos.count(k)) << k;
    EXPECT_FALSE(codigos.count(0));
    // The places read back as laid out.
    for (int n = 1; n <= 32; ++n) {
        EXPECT_EQ(c.CocheX[n], Muestra().Parrilla[n - 1].X) << n;
        EXPECT_EQ(c.CocheY[n], Muestra().Parrilla[n - 1].Y) << n;
        EXPECT_EQ(c.ContrarelojX[n], Muestra().Contrarreloj[n - 1].X) << n;
    }
    for (int n = 1; n <= 8; ++n) EXPECT_EQ(c.BoxY[n], Muestra().BoxesPlazas[n - 1].Y) << n;
}
