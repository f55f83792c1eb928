/*
 * Checks the table of ground types and the page that chooses a ground brush and edits its physics.
 * A selection is a position in TiposSuelo: it brings the values of that type's group from the
 * circuit to the bars and sets the brush width. MoverBarra goes the other way and writes one value
 * into the group, while TeclaSoltada reaches the same selection from the keyboard. Types can share
 * a group, so the tests look at the circuit as well as at the page.
 */
#include "editor/pagina_suelo.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/editor/editor_fixture.h"

namespace {

TEST(TiposSuelo, CodigosUnicosYGruposCompartidos) {
    std::set<char> codigos;
    for (const auto& t : TiposSuelo) {
        codigos.insert(t.Codigo);
        EXPECT_GE(IndiceColorSuelo(uint8_t(t.Codigo)), 0) << t.Codigo;
        // A type with locked bars shows the physics of its lower-case partner, so both need the
        // same group and the partner has to be editable.
        if (t.Barras == BarrasSuelo::Bloqueadas) {
            const int visible = PosicionTipoSuelo(uint8_t(std::tolower(t.Codigo)));
            EXPECT_EQ(TiposSuelo[size_t(visible)].Grupo, t.Grupo) << t.Codigo;
            EXPECT_EQ(TiposSuelo[size_t(visible)].Barras, BarrasSuelo::Editar);
        }
    }
    // A set keeps one copy of a repeated code, so a duplicate would not add to the count.
    EXPECT_EQ(codigos.size(), 44u);
    EXPECT_EQ(PosicionTipoSuelo('I'), -1);
    EXPECT_EQ(Superficies[size_t(IndiceColorSuelo('a'))].ColorPorDefecto, 16776960);
}

struct PaginaPrueba : ::testing::Test {
    std::unique_ptr<TCircuito> c = CircuitoDePrueba(1024, 768);
    TPaginaSuelo pagina;
};

TEST_F(PaginaPrueba, TablaDeSeleccion) {
    pagina.Seleccionar(PosicionTipoSuelo('f'), c.get(), 40);
    EXPECT_FALSE(pagina.Estado().BarrasVisibles);
    EXPECT_EQ(pagina.Estado().AnchoPincel, 40);

    // Written before selecting, because the page reads the circuit at that moment. A and a both
    // show 7.
    c->Derrape[GrupoAsfalto1] = 7;
    pagina.Seleccionar(PosicionTipoSuelo('A'), c.get(), 40);
    EXPECT_TRUE(pagina.Estado().BarrasVisibles);
    EXPECT_FALSE(pagina.Estado().BarrasHabilitadas);
    EXPECT_EQ(pagina.Estado().Derrape, 7);
    pagina.Seleccionar(PosicionTipoSuelo('a'), c.get(), 40);
    EXPECT_TRUE(pagina.Estado().BarrasHabilitadas);
    EXPECT_EQ(pagina.Estado().Derrape, 7);

    // This type brings its own width of 24 whatever is passed in; the next one goes back to the 40
    // given.
    pagina.Seleccionar(PosicionTipoSuelo('o'), c.get(), 40);
    EXPECT_EQ(pagina.Estado().AnchoPincel, 24);
    pagina.Seleccionar(PosicionTipoSuelo('4'), c.get(), 40);
    EXPECT_EQ(pagina.Estado().AnchoPincel, 40);
    pagina.Seleccionar(-1, c.get(), 40);
    EXPECT_EQ(pagina.CodigoPincel(), '1');
}

TEST_F(PaginaPrueba, SeleccionarNoGuardaValoresFueraDeRango) {
    // 20 is beyond the bar, which stops at 12. Showing it must not write the 12 back, or merely
    // looking at a type would change the circuit's check value.
    c->Derrape[GrupoHierba] = 20;
    const std::string antes = c->VerificacionFisica();
    pagina.Seleccionar(PosicionTipoSuelo('g'), c.get(), 4);
    EXPECT_EQ(pagina.Estado().Derrape, 12);
    EXPECT_EQ(c->Derrape[GrupoHierba], 20);
    EXPECT_EQ(c->VerificacionFisica(), antes);
}

TEST_F(PaginaPrueba, LaBarraDeVelocidadEnBarroSoloCambiaVelocidadBarro) {
    const auto d = c->Derrape, v = c->Velocidad, f = c->Frenado;
    pagina.Seleccionar(PosicionTipoSuelo('z'), c.get(), 4);
    EXPECT_TRUE(pagina.MoverBarra(BarraFisica::Velocidad, 20, *c));
    EXPECT_EQ(c->Velocidad[GrupoBarro], 20);
    for (int g = 0; g < NumeroGrupos; ++g) {
        EXPECT_EQ(c->Derrape[size_t(g)], d[size_t(g)]);
        EXPECT_EQ(c->Frenado[size_t(g)], f[size_t(g)]);
        if (g != GrupoBarro) {
            EXPECT_EQ(c->Velocidad[size_t(g)], v[size_t(g)]);
        }
    }
    // The invisible variant's bars are disabled.
    pagina.Seleccionar(PosicionTipoSuelo('Z'), c.get(), 4);
    EXPECT_FALSE(pagina.MoverBarra(BarraFisica::Velocidad, 30, *c));
    EXPECT_EQ(c->Velocidad[GrupoBarro], 20);
}

TEST_F(PaginaPrueba, AtajosDeTeclado) {
    struct Caso {
        char tecla;
        bool shift;
        int esperada;  // -2: the selection stays
    };
    // Shift decides the variant, not the case of the letter received. Keys with no matching type
    // are still taken but leave the selection alone.
    const Caso casos[] = {
        {'G', false, PosicionTipoSuelo('g')}, {'g', true, PosicionTipoSuelo('G')},
        {'W', false, PosicionTipoSuelo('w')}, {'7', false, PosicionTipoSuelo('7')},
        {'F', true, -2},                      {'8', false, -2},
    };
    for (const auto& caso : casos) {
        pagina.Seleccionar(3, c.get(), 4);
        EXPECT_TRUE(pagina.TeclaSoltada(caso.tecla, true, caso.shift, c.get(), 4));
        EXPECT_EQ(pagina.Seleccion(), caso.esperada == -2 ? 3 : caso.esperada) << caso.tecla;
    }
    // With the second argument false the key is not taken at all.
    EXPECT_FALSE(pagina.TeclaSoltada('g', false, false, c.get(), 4));
    EXPECT_EQ(pagina.Seleccion(), 3);
}

TEST_F(PaginaPrueba, ElValorDeComprobacionSigueAHierbaYNoANieve) {
    const std::string base = c->VerificacionFisica();
    // Slip in the group of x is left out of the check value, while the same bar position in the
    // group of g changes it.
    pagina.Seleccionar(PosicionTipoSuelo('x'), c.get(), 4);
    pagina.MoverBarra(BarraFisica::Derrape, 5, *c);
    EXPECT_EQ(c->VerificacionFisica(), base);
    pagina.Seleccionar(PosicionTipoSuelo('g'), c.get(), 4);
    pagina.MoverBarra(BarraFisica::Derrape, 5, *c);
    EXPECT_NE(c->VerificacionFisica(), base);
}

}  // namespace
