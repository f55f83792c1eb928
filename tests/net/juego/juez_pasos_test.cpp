// The reach rule's way over the ground, on a small circuit of its own: a
// track with a wall down its middle from the top, so two places either side
// of the wall are 100 px apart as the crow flies and some 560 px apart
// round the wall's end. Each row puts something on the ground and asks for
// the way within a budget.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/constantes_fisica.h"
#include "net/juego/juez_pasos.h"

namespace {

constexpr const char* kLineas[4] = {"mop", "qrs", "tuv", "123"};
constexpr double kTope = 3000;  // speed units: grass (600 at most) takes five times as long

// Cells from (x0, y0) to (x1, y1) inclusive painted with `codigo`.
void Pintar(TCircuito& c, int x0, int y0, int x1, int y1, char codigo) {
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y) c.Suelo[Celda(x, y)] = static_cast<uint8_t>(codigo);
}

struct FilaCamino {
    const char* nombre;
    std::function<void(TCircuito&)> pintar;
    int nivel;
    double x1, y1, presupuesto;
    bool alcanzado;
    double largoMinimo = 0, largoMaximo = 1e9;
    std::vector<unsigned> lineas = {};
};

// The wall: cells 50-51 across, 0-79 down (px 200-207 by 0-319).
void Muro(TCircuito& c, char codigo) { Pintar(c, 50, 0, 51, 79, codigo); }

TEST(JuezPasos, AWayOverTheGroundGoesRoundEveryWallWithinItsBudget) {
    const FilaCamino filas[] = {
        {"no wall: as the crow flies", [](TCircuito&) {}, 0, 250, 100, 120, true, 95, 115},
        {"across the wall: round its end, beyond a budget short of that", [](TCircuito& c) { Muro(c, 'i'); }, 0, 250,
         100, 500, false},
        {"across the wall: round its end within the budget", [](TCircuito& c) { Muro(c, 'i'); }, 0, 250, 100, 700,
         true, 480, 650},
        {"a wall on both levels", [](TCircuito& c) { Muro(c, 'j'); }, 0, 250, 100, 500, false},
        {"a wall under a bridge, for a car on the deck", [](TCircuito& c) { Muro(c, 'w'); }, 0, 250, 100, 120, true},
        {"a wall under a bridge, for a car under it", [](TCircuito& c) { Muro(c, 'w'); }, 1, 250, 100, 500, false},
        {"the wall closed to the bottom of the map: no way at all",
         [](TCircuito& c) { Pintar(c, 50, 0, 51, 99, 'i'); }, 0, 250, 100, 5000, false},
        {"grass between: five times as long as track", [](TCircuito& c) { Pintar(c, 40, 0, 60, 99, 'g'); }, 0, 250,
         100, 200, false},
        {"grass between, within a budget for it", [](TCircuito& c) { Pintar(c, 40, 0, 60, 99, 'g'); }, 0, 250, 100,
         600, true, 300, 600},
        {"a split then the finish line on the way, in that order",
         [](TCircuito& c) {
             Pintar(c, 44, 0, 44, 99, 'q');
             Pintar(c, 56, 0, 56, 99, 'm');
         },
         0, 250, 100, 120, true, 95, 115, {1, 0}},
        {"off the map", [](TCircuito&) {}, 0, 450, 100, 5000, false},
    };
    for (const FilaCamino& f : filas) {
        SCOPED_TRACE(f.nombre);
        TCircuito c;
        c.Ancho = 400;
        c.Alto = 400;
        c.Suelo.assign(CeldasRejilla, 0);
        Pintar(c, 0, 0, 99, 99, 'a');
        f.pintar(c);
        MapaAlcance mapa;
        mapa.Preparar(c, ConstantesFisica{}, kTope, kLineas);
        const MapaAlcance::Camino r = mapa.Buscar(150, 100, f.nivel, f.x1, f.y1, f.presupuesto);
        EXPECT_EQ(r.Alcanzado, f.alcanzado);
        if (f.alcanzado) {
            EXPECT_GE(r.Largo, f.largoMinimo);
            EXPECT_LE(r.Largo, f.largoMaximo);
            EXPECT_EQ(r.Lineas, f.lineas);
        }
        // The search never walks more blocks than its budget's square covers.
        const double lado = 2 * f.presupuesto / MapaAlcance::kLado + 1;
        EXPECT_LE(static_cast<double>(r.Sondas), lado * lado);
    }
}

}  // namespace
