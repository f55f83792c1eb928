// The form's side of the race screen: the race's display mode for the
// MaxAncho setting, and the network lines of the technical display.
#include <gtest/gtest.h>

#include "race/pantalla/formulario_pista.h"
#include "race/pantalla/pintor_carrera.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

std::vector<std::unique_ptr<TResoluciones>> Modos(std::initializer_list<std::pair<int, int>> l) {
    std::vector<std::unique_ptr<TResoluciones>> v;
    for (auto [w, h] : l) v.push_back(std::make_unique<TResoluciones>(static_cast<int16_t>(w), static_cast<int16_t>(h)));
    return v;
}

TEST(ModoCarrera, MaxAnchoKeepsTakesTheLastOrAppendsTheSmallModeOnce) {
    struct Caso {
        int maxAncho;
        std::pair<int, int> ultimo;  // the list's last mode before
        int indice;                  // -1: the mode in use stays
        std::pair<int, int> elegido;
        size_t modos;                // the list's length after
    } casos[] = {
        {2048, {1280, 1024}, -1, {0, 0}, 2},
        {1024, {1280, 1024}, -1, {0, 0}, 2},
        {1023, {1280, 1024}, 2, {800, 600}, 3},
        {1023, {800, 600}, 1, {800, 600}, 2},
        {800, {1280, 1024}, 2, {800, 600}, 3},
        {799, {1280, 1024}, 2, {640, 480}, 3},
        {799, {640, 480}, 1, {640, 480}, 2},
    };
    for (const Caso& c : casos) {
        auto modos = Modos({{1024, 768}, c.ultimo});
        const int i = ModoCarrera(modos, c.maxAncho);
        EXPECT_EQ(i, c.indice) << c.maxAncho;
        EXPECT_EQ(modos.size(), c.modos) << c.maxAncho;
        if (i >= 0) {
            EXPECT_EQ(*modos[static_cast<size_t>(i)], TResoluciones(c.elegido.first, c.elegido.second));
        }
    }
    // Entering twice below 800 appends 640 x 480 only the first time.
    auto modos = Modos({{1024, 768}});
    ModoCarrera(modos, 700);
    ModoCarrera(modos, 700);
    EXPECT_EQ(modos.size(), 2u);
}

TEST(LineasRed, AHostShowsItsLapseAndLinkAClientItsPingToo) {
    SesionPrueba s(0);
    plat::ImageList imagenes;
    PintorCarrera p(s, imagenes, nullptr);
    EXPECT_TRUE(p.LineasRed().empty()) << "no network state given";
    PintorCarrera::EstadoRedTecnico e;
    p.EstadoRed = [&e] { return e; };
    EXPECT_TRUE(p.LineasRed().empty()) << "offline";
    e.Activo = true;
    e.EsServidor = true;
    e.Lapso = 45;
    e.UDP = true;
    EXPECT_EQ(p.LineasRed(), (std::vector<std::string>{"LAG: 45", "UDP"}));
    e.EsServidor = false;
    e.UDP = false;
    e.Ping = 120;
    EXPECT_EQ(p.LineasRed(), (std::vector<std::string>{"LAG: 45", "PING: 120", "TCP"}));
}

}  // namespace
}  // namespace pruebas
