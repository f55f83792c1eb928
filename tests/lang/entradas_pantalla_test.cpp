// The screen entries applied to stand-in forms named as the program's: every
// entry of the table takes its key's text, with the blanks, borrowed
// defaults, fan-outs, copies and special fills of its section.
#include "lang/entradas_pantalla.h"

#include <map>
#include <set>

#include "lang/aplicar_pantalla.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/lists.h"
#include "tests/lang/idioma_fixture.h"

namespace idioma_test {
namespace {

class EntradasTest : public IdiomaTest {
protected:
    // Every control the table names, with a designed caption and hint.
    void CrearTodas() {
        for (const TEntradaPantalla& e : EntradasPantalla()) {
            // A row can name two controls, the one that takes the text and the one it borrows
            // from. A null FormaFuente means that the source is on the same form.
            for (auto [forma, control] : {std::pair{e.Forma, e.Control}, std::pair{e.FormaFuente ? e.FormaFuente : e.Forma, e.Fuente}}) {
                // A row without a source gives a null name here, which has to be tested before the
                // lookup. A control named by several rows, say for its caption and its hint, is
                // built once.
                if (!control || Forma(forma)->FindComponent(control)) continue;
                // This one has to be a real combo box, since its items are read back later.
                if (std::string_view(control) == "cb_tipo")
                    Control<plat::TComboBox>(forma, control, "", "Designed hint");
                else
                    Control(forma, control, std::string("Designed ") + control, std::string("Hint ") + control);
            }
        }
        for (const char* extra : {"sb_mjContrareloj", "sb_mjCarrera", "l_vueltas_carrera", "l_meteo"})
            if (!Forma("F_Principal")->FindComponent(extra)) Control("F_Principal", extra, std::string("Designed ") + extra);
    }
    // A file with a value per key: "T <section> <key>".
    std::string FicheroCompleto() {
        std::map<std::string, std::string> secciones;
        std::set<std::string> vistas;
        std::vector<std::string> orden;
        for (const TEntradaPantalla& e : EntradasPantalla()) {
            // A key that feeds several controls is in the table several times but must be in the
            // file once. Rows without a key are passed over first, before the null pointer could
            // reach the string.
            if (!e.Clave || !vistas.insert(std::string(e.Seccion) + "/" + e.Clave).second) continue;
            // Has to come before the next line, whose operator[] creates the section and would
            // make the count 1. The rows of a section may be scattered over the table, and
            // grouping them gives each section a single header.
            if (!secciones.count(e.Seccion)) orden.push_back(e.Seccion);
            secciones[e.Seccion] += std::string(e.Clave) + "=T " + e.Seccion + " " + e.Clave + "@\r\n";
        }
        std::string out;
        for (const std::string& s : orden) out += "[" + s + "]\r\n" + secciones[s];
        return out;
    }
};

// The pages whose captions the loader pads: the main menu, the games list's
// headings and the lobby menus.
std::string Esperado(const TEntradaPantalla& e) {
    const std::string s = e.Seccion, k = e.Clave, forma = e.Forma;
    // The loader lowers the whole text: "T Menu b2@" in the file comes back as "t menu b2". The
    // key is added as it stands, which fits only while keys have no capitals.
    std::string t = "t " + rtl::LowerCase(s) + " " + k;
    // The menu's captions; b7, the sponsored championships' button, is no menu line.
    if (s == "Menu" && k[0] == 'b' && k != "b7") return " " + t;
    // The form is part of the test because the same keys may fill controls elsewhere, and those
    // texts get no blanks.
    if (s == "Conexion" && forma == "F_Principal" &&
        (k == "l20" || k == "l21" || k == "l22" || k == "l23" || k == "l24" || k == "l49"))
        return " " + t + " ";
    if (s == "SubMenu" || s == "SubMenuChat") return "    " + t;
    return t;
}

TEST_F(EntradasTest, EveryEntryTakesItsKey) {
    CrearTodas();
    Fichero("otro", FicheroCompleto());
    Usar("otro", false);
    // In mode 0 the ghost session label would be empty, and the check for " sesion " further down
    // would fail.
    entorno.ModoJuego = 1;
    ASSERT_TRUE(CargarLenguaje(entorno));
    int vistas = 0;
    for (const TEntradaPantalla& e : EntradasPantalla()) {
        if (!e.Clave) continue;
        ++vistas;
        // The first letter of the key tells where its text goes: h for the hint, any other for the
        // caption.
        const bool hint = e.Clave[0] == 'h';
        EXPECT_EQ(hint ? Hint(e.Forma, e.Control) : Caption(e.Forma, e.Control), Esperado(e))
            << e.Seccion << " " << e.Clave << " " << e.Forma << "." << e.Control;
    }
    // Without this an empty or badly shortened table would pass, as the loop would have little or
    // nothing to compare.
    EXPECT_GT(vistas, 600);
    // Copies follow their sources.
    EXPECT_EQ(Caption("F_Principal", "sb_chat2"), Caption("F_Principal", "sb_chat"));
    EXPECT_EQ(Hint("F_Principal", "sb_chat2"), "t conexion h38");
    for (const char* c : {"ts_NombrePerfil2", "ts_NombrePerfil6"}) EXPECT_EQ(Hint("F_Principal", c), "t jugadores h62");
    for (const char* c : {"l_DI", "s_DD", "l_TD"}) EXPECT_EQ(Hint("F_Principal", c), "t boxes h38");
    EXPECT_EQ(Hint("F_Principal", "l_RuedasBlandas"), "t boxes h36");
    EXPECT_EQ(Hint("F_Principal", "i_EstadoConexionO"), "t boxes h47");
    EXPECT_EQ(Hint("F_Principal", "l_setup_kers"), "t boxes h50");  // bcb_kers, copied after h51
    EXPECT_EQ(Caption("F_Prevision", "l_prevision"), "t estrategia l4");
    EXPECT_EQ(Caption("F_CarreraRapida", "l_meteo"), "t circuito l28");
    EXPECT_EQ(Hint("F_CarreraRapida", "tb_ValorMeteo"), "t circuito h28");
    EXPECT_EQ(Caption("F_Principal", "l_sesion_fantasma"), " sesion ");
    auto* tipos = Forma("F_CarreraRapida")->Find<plat::TComboBox>("cb_tipo");
    ASSERT_EQ(tipos->Items().Count(), 2);
    EXPECT_EQ(tipos->Items()[0], "t circuito b10");
    EXPECT_EQ(tipos->Items()[1], "t circuito b11");
    // The key h11 of SubirTiempos reaches only its cancel button's hint.
    EXPECT_EQ(Caption("F_SubirTiempos", "sb_cancelar"), "t subirtiempos b11");
}

TEST_F(EntradasTest, MissingKeysKeepTheCurrentTextsLowered) {
    Control("F_Principal", "l_Opciones", " OPCIONES", "Ir a Opciones");
    Control("F_Principal", "l_par_citcuito", "circuito");
    Control("F_SubMenu", "l_ver_sesion", "  Ver Sesion  ");
    Control("F_Principal", "sb_Practica", "Practicas");
    Control("F_Principal", "l_LNumVueltasPrac", "vueltas");
    Usar("otro", false);
    // The second load starts from captions that are already padded. The blanks must be taken off
    // before they are added again, or " circuito " would grow with each change of language.
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(Caption("F_Principal", "l_Opciones"), " opciones") << vez;
        EXPECT_EQ(Hint("F_Principal", "l_Opciones"), "ir a opciones");
        EXPECT_EQ(Caption("F_Principal", "l_par_citcuito"), " circuito ") << vez;
        EXPECT_EQ(Caption("F_SubMenu", "l_ver_sesion"), "    ver sesion") << vez;
        // The lap label borrows the caption just given to its button.
        EXPECT_EQ(Caption("F_Principal", "l_LNumVueltasPrac"), "practicas");
    }
}

TEST_F(EntradasTest, FileRowsOfTheNamedEdgeCases) {
    Control("F_Principal", "l_Opciones", " OPCIONES");
    Control("F_SubMenu", "l_ver_sesion", "x");
    // The hints start out different, so a preview that the single key h3 failed to reach would
    // show its own.
    for (int i = 1; i <= 5; ++i) Control("F_Principal", "i_PrevCircuito" + std::to_string(i), "", "Vista " + std::to_string(i));
    Fichero("otro", "[Menu]\r\nb2=opciones@\r\n[SubMenu]\r\nl1=  ver sesion  @\r\n[Circuito]\r\nh3=vista previa@\r\n");
    Usar("otro", false);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(Caption("F_Principal", "l_Opciones"), " opciones");
        EXPECT_EQ(Caption("F_SubMenu", "l_ver_sesion"), "    ver sesion");
        for (int i = 1; i <= 5; ++i) EXPECT_EQ(Hint("F_Principal", "i_PrevCircuito" + std::to_string(i)), "vista previa");
    }
    // Without the key every preview takes the first one's hint.
    Fichero("otro", "");
    // The loads before left the same hint on all five. Changing only the first tells a copy of it
    // from a hint that was merely kept.
    Forma("F_Principal")->Find<plat::TControl>("i_PrevCircuito1")->SetHint("Primera");
    ASSERT_TRUE(CargarLenguaje(entorno));
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(Hint("F_Principal", "i_PrevCircuito" + std::to_string(i)), "primera");
}

TEST_F(EntradasTest, GhostSessionLabelFollowsTheGameMode) {
    Control("F_Principal", "l_sesion_fantasma", "x");
    Usar("otro", false);
    // The label is not rebuilt between modes, so this also shows that a label emptied in mode 0
    // gets its word back in mode 1.
    for (auto [modo, texto] : {std::pair{0, ""}, std::pair{1, " sesion "}, std::pair{2, " sesion "}}) {
        entorno.ModoJuego = modo;
        ASSERT_TRUE(CargarLenguaje(entorno));
        EXPECT_EQ(Caption("F_Principal", "l_sesion_fantasma"), texto) << modo;
    }
}

TEST_F(EntradasTest, QuickRaceTypeChooserHoldsExactlyTheTwoModes) {
    auto* tipos = Control<plat::TComboBox>("F_CarreraRapida", "cb_tipo");
    // Three old items, one more than the chooser should hold, show that the list is emptied before
    // it is filled. With no file the two words come from the game mode buttons' captions, lowered.
    tipos->Items().Add("viejo");
    tipos->Items().Add("otro");
    tipos->Items().Add("mas");
    Control("F_Principal", "sb_mjContrareloj", "Contrarreloj");
    Control("F_Principal", "sb_mjCarrera", "Carrera");
    Usar("otro", false);
    for (int vez = 0; vez < 2; ++vez) {
        ASSERT_TRUE(CargarLenguaje(entorno));
        ASSERT_EQ(tipos->Items().Count(), 2);
        EXPECT_EQ(tipos->Items()[0], "contrarreloj");
        EXPECT_EQ(tipos->Items()[1], "carrera");
    }
}

TEST_F(EntradasTest, ForecastLabelFollowsEvenWhenHidden) {
    Control("F_Estrategia", "l_prevision", "Prevision");
    Control("F_Prevision", "l_prevision", "Prevision");
    // The form is hidden before the load, so its label can only follow if the copy does not depend
    // on the form being visible.
    Forma("F_Prevision")->Hide();
    Fichero("otro", "[Estrategia]\r\nl4=forecast@\r\n");
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(Caption("F_Prevision", "l_prevision"), "forecast");
}

// Tag 6 keeps a label's own charset on F_Principal and F_Estrategia, but not on F_RuedaPrensa,
// where the tagged label takes the new one. Images, check boxes and the label on F_Web stay at the
// default.
TEST_F(EntradasTest, CharsetReachesListedClassesButNotDataLabelsOfSomeForms) {
    auto* datos = Control("F_Principal", "l_reloj");
    datos->SetTag(6);
    auto* etiqueta = Control("F_Principal", "l_otra");
    auto* imagen = Control<plat::TImage>("F_Principal", "i_x");
    auto* boton = Control<plat::TSpeedButton>("F_Principal", "sb_x");
    auto* casilla = Control<plat::TCheckBox>("F_Principal", "cb_x");
    auto* prensa = Control("F_RuedaPrensa", "l_dato");
    prensa->SetTag(6);
    auto* estrategia = Control("F_Estrategia", "l_dato");
    estrategia->SetTag(6);
    auto* ajena = Control("F_Web", "l_x");
    Fichero("otro", "[Idioma]\r\nCharSet=SHIFTJIS_CHARSET\r\n");
    Usar("otro", false);
    ASSERT_TRUE(CargarLenguaje(entorno));
    EXPECT_EQ(CharSetIdioma, 128);
    EXPECT_EQ(etiqueta->Font().Charset, 128);
    EXPECT_EQ(boton->Font().Charset, 128);
    EXPECT_EQ(prensa->Font().Charset, 128);
    EXPECT_EQ(datos->Font().Charset, plat::DEFAULT_CHARSET);
    EXPECT_EQ(estrategia->Font().Charset, plat::DEFAULT_CHARSET);
    EXPECT_EQ(imagen->Font().Charset, plat::DEFAULT_CHARSET);
    EXPECT_EQ(casilla->Font().Charset, plat::DEFAULT_CHARSET);
    EXPECT_EQ(ajena->Font().Charset, plat::DEFAULT_CHARSET);
}

}  // namespace
}  // namespace idioma_test
