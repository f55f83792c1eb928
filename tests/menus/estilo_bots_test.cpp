// The bot style sliders: what a position stores in the profile, what its
// label shows, and a stored value put back on its slider.
#include "menus/estilo_bots.h"

#include <gtest/gtest.h>

#include "tests/menus/coche_menus.h"

namespace {

TEST(EstiloBots, APositionStoresItsProfileValueAndShowsItsShare) {
    struct Caso {
        DeslizadorBot d;
        int posicion, valor;
        const char* texto;
    } casos[] = {
        // Regularity runs the other way: 15 stores 25, 25 stores 15.
        {DeslizadorBot::Regular, 15, 25, "0 %"},    {DeslizadorBot::Regular, 25, 15, "100 %"},
        {DeslizadorBot::Regular, 20, 20, "50 %"},   {DeslizadorBot::Brusco, 0, 0, "0 %"},
        {DeslizadorBot::Brusco, 50, 50, "100 %"},   {DeslizadorBot::Agresivo, 10, 10, "0 %"},
        {DeslizadorBot::Agresivo, 36, 36, "52 %"},  {DeslizadorBot::Defensivo, 60, 60, "100 %"},
        {DeslizadorBot::Velocidad, 95, 95, "95 %"}, {DeslizadorBot::Frenado, 110, 110, "110 %"},
        {DeslizadorBot::Nivel, 90, 90, "90 %"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(ValorPerfilBot(c.d, c.posicion), c.valor) << ReglaBot(c.d).Deslizador << " at " << c.posicion;
        EXPECT_EQ(TextoDeslizadorBot(c.d, c.posicion), c.texto) << ReglaBot(c.d).Deslizador << " at " << c.posicion;
    }
}

TEST(EstiloBots, AStoredValueOutsideTheRangeSitsAtTheSlidersEnd) {
    struct Caso {
        DeslizadorBot d;
        int valor, posicion;
    } casos[] = {
        {DeslizadorBot::Regular, 25, 15}, {DeslizadorBot::Regular, 15, 25}, {DeslizadorBot::Regular, 40, 15},
        {DeslizadorBot::Regular, -3, 25}, {DeslizadorBot::Brusco, 99, 50},  {DeslizadorBot::Agresivo, 35, 35},
        {DeslizadorBot::Giro, 0, 90},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(PosicionDeslizadorBot(c.d, c.valor), c.posicion) << ReglaBot(c.d).Deslizador << " of " << c.valor;
}

TEST(EstiloBots, EachProfileSliderWritesItsOwnFieldAndMarksTheAiGroup) {
    MundoMenus m;
    std::unique_ptr<TCoche> c(m.Coche("ALONSE", true));
    int valor = 0;
    EXPECT_FALSE(LeerValorBot(*c, DeslizadorBot::Nivel, valor)) << "the level is no profile value";
    int nuevo = 11;
    for (const ReglaDeslizadorBot& r : DeslizadoresBot) {
        if (r.Tipo == DeslizadorBot::Nivel) continue;
        c->Perfil.CambiosIA = false;
        PonerValorBot(*c, r.Tipo, nuevo);
        EXPECT_TRUE(c->Perfil.CambiosIA) << r.Deslizador;
        ASSERT_TRUE(LeerValorBot(*c, r.Tipo, valor)) << r.Deslizador;
        EXPECT_EQ(valor, nuevo) << r.Deslizador;
        ++nuevo;
    }
    // Each went to a field of its own: the first is still what it was set to.
    ASSERT_TRUE(LeerValorBot(*c, DeslizadorBot::Brusco, valor));
    EXPECT_EQ(valor, 11);
}

}  // namespace
