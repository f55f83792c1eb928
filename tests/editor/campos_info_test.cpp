/*
 * Checks the rules behind the editor's information fields and its numbered markers by calling
 * their functions directly, with no window open. GuardarCampo cleans a typed value and stores it
 * in the circuit, or in TValoresNuevos for the identifier and picture of a circuit yet to be made;
 * MostrarCampo goes the other way. The marker tests cover how one running number becomes a kind of
 * place, an index and a label, and how far the view may scroll.
 */
#include "editor/campos_info.h"

#include <gtest/gtest.h>

#include "editor/marcadores.h"
#include "tests/editor/editor_fixture.h"

namespace {

TEST(CamposInfo, ReglasAlGuardar) {
    auto c = CircuitoDePrueba(2048, 1024);
    TValoresNuevos nuevos;
    EXPECT_EQ(GuardarCampo(0, {"two words"}, nullptr, nuevos).Texto, "twowords");
    EXPECT_EQ(nuevos.Identificador, "twowords");

    GuardarCampo(1, {"/no/existe.jpg"}, nullptr, nuevos);
    EXPECT_EQ(nuevos.Imagen, "");

    struct Caso {
        const char* texto;
        int ancho;
        int esperado;
    };
    // Text that is no number gives a default that depends on the picture's width: 0 at 1024, 200
    // at 2048. Numbers outside 16 bits stop at the nearest limit, even -99999999999, which does
    // not fit in 32 bits either.
    for (const Caso& caso : {Caso{"abc", 1024, 0}, Caso{"abc", 2048, 200}, Caso{"180", 2048, 180},
                             Caso{"", 2048, 200}, Caso{"99999", 2048, 32767}, Caso{"-99999999999", 2048, -32768}}) {
        c->Ancho = int16_t(caso.ancho);
        GuardarCampo(11, {caso.texto}, c.get(), nuevos);
        EXPECT_EQ(c->TamanyoMiniMapa, caso.esperado) << caso.texto;
    }

    // Only the day is kept: the .75 is a time of day and is dropped.
    GuardarCampo(9, {"", -1, 45000.75}, c.get(), nuevos);
    EXPECT_EQ(c->FechaCreacion, 45000.0);

    auto r = GuardarCampo(4, {"Ana"}, c.get(), nuevos);
    EXPECT_EQ(c->Autor, "Ana");
    EXPECT_TRUE(r.CircuitoCambiado);
    // Storing the same author again is no change, so it must not make the circuit unsaved.
    EXPECT_FALSE(GuardarCampo(4, {"Ana"}, c.get(), nuevos).CircuitoCambiado);

    c->Tipo = "rally";
    EXPECT_EQ(MostrarCampo(6, c.get(), nuevos, plat::Base()).Tipo, 2);
    c->Tipo = "OTRO";
    EXPECT_EQ(MostrarCampo(6, c.get(), nuevos, plat::Base()).Tipo, -1);
    // Index -1, no type chosen, empties the stored type.
    GuardarCampo(6, {"", -1}, c.get(), nuevos);
    EXPECT_EQ(c->Tipo, "");
}

TEST(CamposInfo, CamposPorEstadoYSoloLectura) {
    EXPECT_EQ(CamposOfrecidos(EstadoEditor::SinCircuito), 3);
    EXPECT_EQ(CamposOfrecidos(EstadoEditor::Creado), 11);
    EXPECT_EQ(CamposOfrecidos(EstadoEditor::Cargado), 13);
    auto c = CircuitoDePrueba(1024, 768);
    TValoresNuevos nuevos{"nuevo", "", ""};
    EXPECT_TRUE(MostrarCampo(0, c.get(), nuevos, plat::Base()).SoloLectura);
    EXPECT_TRUE(MostrarCampo(1, c.get(), nuevos, plat::Base()).SoloLectura);
    EXPECT_FALSE(MostrarCampo(2, c.get(), nuevos, plat::Base()).SoloLectura);
    EXPECT_EQ(MostrarCampo(0, nullptr, nuevos, plat::Base()).Texto, "nuevo");
}

TEST(Marcadores, NumeracionYEtiquetas) {
    struct Caso {
        int n, limite;
        TipoPlaza tipo;
        int indice;
        const char* etiqueta;
    };
    // Numbers run through the grid, then 8 boxes, then the time-trial starts. With a limit of 5,
    // 14 is 14 - 5 - 8 = 1, the first time-trial start.
    const Caso casos[] = {
        {1, 32, TipoPlaza::Parrilla, 1, "01"},        {32, 32, TipoPlaza::Parrilla, 32, "32"},
        {33, 32, TipoPlaza::Box, 1, "Box1"},          {40, 32, TipoPlaza::Box, 8, "Box8"},
        {41, 32, TipoPlaza::Contrarreloj, 1, "Ctr01"}, {72, 32, TipoPlaza::Contrarreloj, 32, "Ctr32"},
        {6, 5, TipoPlaza::Box, 1, "Box1"},            {14, 5, TipoPlaza::Contrarreloj, 1, "Ctr01"},
        {99, 99, TipoPlaza::Parrilla, 99, "99"},      {206, 99, TipoPlaza::Contrarreloj, 99, "Ctr99"},
    };
    for (const auto& caso : casos) {
        const TPlaza p = PlazaDeMarcador(caso.n, caso.limite);
        EXPECT_EQ(p.Tipo, caso.tipo) << caso.n;
        EXPECT_EQ(p.Indice, caso.indice) << caso.n;
        EXPECT_EQ(EtiquetaCoche(p, "Ctr").Texto, caso.etiqueta);
    }
    EXPECT_EQ(NumeroMarcadoresCoche(32), 72);
    EXPECT_EQ(LimiteEditor(500), 99);
    EXPECT_EQ(LimiteEditor(0), 1);
    EXPECT_EQ(NombreComisario(3), "Comisario03");
    EXPECT_EQ(NombreObjeto(7), "Objeto007");
    EXPECT_EQ(CeldaHoja(45, 20).Columna, 5);
    EXPECT_EQ(CeldaHoja(45, 20).Fila, 2);
}

TEST(Marcadores, ScrollSeQuedaEnLaImagen) {
    TScroll s;
    int left = 0;
    for (int i = 0; i < 200; ++i) left = DesplazarBorde(left, 1023, 1024, 2000, s);
    // The lowest offset is the view's width less the picture's: 1024 - 2000 = -976.
    EXPECT_EQ(left, -976);
    for (int i = 0; i < 200; ++i) left = DesplazarBorde(left, 0, 1024, 2000, s);
    EXPECT_EQ(left, 0);
    EXPECT_EQ(DesplazarBorde(-1, 0, 1024, 2000, s), -1);
    // A picture narrower than the view never scrolls.
    EXPECT_EQ(DesplazarBorde(0, 1023, 1024, 800, s), 0);
}

}  // namespace
