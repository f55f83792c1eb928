// Where a menu dialog stands over a page: in the free part nearest the
// page's centre, clear of every caption by the margin, or nowhere.
#include "shell/hueco_dialogo.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using plat::Bounds;
using plat::TPoint;
using plat::TRect;

TEST(HuecoDialogo, TheFreePlaceNearestTheCentreOrNone) {
    const TRect area = Bounds(0, 0, 1000, 800);
    // A menu column of captions in the middle, as the main menu's.
    std::vector<TRect> columna;
    for (int i = 0; i < 7; ++i) columna.push_back(Bounds(400, 200 + i * 55, 280, 40));
    struct Caso {
        const char* como;
        std::vector<TRect> ocupados;
        int ancho, alto;
        std::optional<TPoint> sitio;
    } casos[] = {
        {"nothing in the way: centred", {}, 200, 100, TPoint{400, 350}},
        {"a centred column: beside it, on the left", columna, 352, 330, TPoint{40, 235}},
        {"too wide for either side: under it", columna, 900, 100, TPoint{50, 578}},
        {"larger than the area", {}, 1001, 100, std::nullopt},
        {"no room anywhere", {Bounds(0, 0, 1000, 800)}, 10, 10, std::nullopt},
    };
    for (const Caso& c : casos) {
        const auto sitio = dialogo::HuecoLibre(area, c.ocupados, c.ancho, c.alto);
        ASSERT_EQ(sitio.has_value(), c.sitio.has_value()) << c.como;
        if (!sitio) continue;
        EXPECT_EQ(std::make_pair(sitio->X, sitio->Y), std::make_pair(c.sitio->X, c.sitio->Y)) << c.como;
        // Whatever was chosen keeps the margin from every caption and stays inside.
        const TRect caja = Bounds(sitio->X - 8, sitio->Y - 8, c.ancho + 16, c.alto + 16);
        for (const TRect& o : c.ocupados)
            EXPECT_FALSE(o.Left < caja.Right && caja.Left < o.Right && o.Top < caja.Bottom && caja.Top < o.Bottom)
                << c.como;
        EXPECT_TRUE(sitio->X >= 0 && sitio->Y >= 0 && sitio->X + c.ancho <= 1000 && sitio->Y + c.alto <= 800) << c.como;
    }
}

}  // namespace
