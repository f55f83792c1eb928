// The menus' messages follow the loaded language table, lower-cased; a key
// the language files give to another message keeps the menus' own text.
#include "menus/textos_menus.h"

#include <gtest/gtest.h>

#include "lang/textos_idioma.h"

namespace {

class TextosMenusIdiomaTest : public ::testing::Test {
protected:
    void TearDown() override {
        RestablecerTextosIdioma();
        TextosMenus() = TTextosMenus{};
    }
};

TEST_F(TextosMenusIdiomaTest, ALoadedLanguageReachesTheMenusMessages) {
    ASSERT_TRUE(PonerTextoIdioma("Mensajes", "m100", "No Circuits Were Found."));
    ASSERT_TRUE(PonerTextoIdioma("Mensajes", "m9b", " Invalid Cars"));
    ASSERT_TRUE(PonerTextoIdioma("Botones", "b3", "Yes"));
    ASSERT_TRUE(PonerTextoIdioma("Mensajes", "m36", "You Cannot Use The Name"));
    ASSERT_TRUE(PonerTextoIdioma("Mensajes", "m17b", "Exiting The Game"));
    TomarTextosMenus();
    const TTextosMenus& t = TextosMenus();
    EXPECT_EQ(t.NoHayCircuitos, "no circuits were found.");
    EXPECT_EQ(t.CochesNoValidos, " invalid cars");
    EXPECT_EQ(t.Si, "yes");
    EXPECT_EQ(t.NoPuedeUsar, "you cannot use the name");
    // m17b of the language files is another message's piece.
    EXPECT_EQ(t.DeseaContinuar, TTextosMenus{}.DeseaContinuar);
}

TEST_F(TextosMenusIdiomaTest, TheBuiltInSpanishGivesTheMenusTheirOwnTexts) {
    // The table's built-in texts lower-cased are what the menus held.
    TomarTextosMenus();
    const TTextosMenus& t = TextosMenus();
    const TTextosMenus propio;
    EXPECT_EQ(t.NoSeEncuentra, propio.NoSeEncuentra);
    // The table gives the line break the message box breaks at.
    EXPECT_EQ(t.CocheIncorrecto, "la imagen del coche no es correcta\r\xBF desea borrarlo ?");
    EXPECT_EQ(t.DeseaBorrarlos, propio.DeseaBorrarlos);
    EXPECT_EQ(t.Disponible, propio.Disponible);
    EXPECT_EQ(t.NoPuedeUsar, propio.NoPuedeUsar);
    EXPECT_EQ(t.ComprobarNombre, propio.ComprobarNombre);
    EXPECT_EQ(t.Aceptar, propio.Aceptar);
}

}  // namespace
