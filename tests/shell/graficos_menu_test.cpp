// The menu pictures and colours of a skin: switch glyphs cut from a
// two-frame strip, button strips of three frames, grey copies, the skin
// buttons shown only with a second skin, and the text colours.
#include <gtest/gtest.h>

#include "engine/comun/colores.h"
#include "platform/draw/picture.h"
#include "platform/forms/comctrls.h"
#include "shell/bit_check_box.h"
#include "shell/colores_menu.h"
#include "shell/graficos_menu.h"
#include "shell/trans_comp.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/shell/graficos_skin_fixture.h"

namespace {

using namespace plat;

// Frames of a strip told apart by colour: frame k is (40 k + 20, 10, 200),
// the bottom-left pixel of each frame magenta.
void Tira(const BaseFolder& base, const std::string& fichero, int ancho, int frames, int alto = 8) {
    // Each test picks its own size. The sample points the tests read lie at row 2, so any height
    // above 3 keeps them off the bottom row that holds the magenta pixel.
    Surface s(ancho, alto, 32);
    // Whole-number division, so the width should be a multiple of the frames: 18 / 2 gives 9 and
    // 60 / 3 gives 20, while any remainder would leave columns unpainted on the right.
    const int w = ancho / frames;
    for (int k = 0; k < frames; ++k) {
        // The red channel has to fit a byte: frames 0, 1 and 2 give 20, 60 and 100, and the sum
        // would wrap from frame 6 on (260).
        s.FillRect(Rect{k * w, 0, w, alto}, MakeColor(uint8_t(40 * k + 20), 10, 200));
        s.SetColor(k * w, alto - 1, MakeColor(255, 0, 255));
    }
    base.CreateFolder("Graficos");
    // A picture of the same name that the skin folder already holds is replaced, which is how a
    // plain 104 x 96 picture becomes a strip.
    SaveBmp(s, base.PathFor("Graficos/" + fichero).string());
}

// Tests put named controls on one form, then load the skin over it and look at what the controls
// received. The controls have to exist before Cargar, or be dressed separately afterwards.
class GraficosMenuTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        forma = MakeForm("F_Principal", 0, 0, 400, 300);
    }
    // Makes a control with the form as both owner and parent. The name matters as much as the
    // type, because the loader picks the controls to dress by name.
    template <class T>
    T* Control(const char* nombre) {
        T* c = new T(forma);
        c->SetName(nombre);
        c->SetParent(forma);
        return c;
    }
    // Builds a new loader for each call while the form and its controls stay, so a second call
    // shows how a load changes controls that are already dressed. The forms and the number of
    // skins are set before loading, since the load acts on them. On failure `fichero` holds the
    // missing picture's name.
    bool Cargar(const pruebas::CarpetaSkin& c, std::string& fichero, int skins = 1) {
        graficos = std::make_unique<TGraficosMenu>(c.base);
        graficos->Formas = {forma};
        graficos->NumeroSkins = skins;
        return graficos->Cargar(c.Skin(), fichero);
    }
    TForm* forma = nullptr;
    // Kept after the load so that a test can inspect its pictures or dress a late control.
    std::unique_ptr<TGraficosMenu> graficos;
};

// An 18-pixel strip is cut into two 9-pixel glyphs: frame 0, red 20, is the active look and frame
// 1, red 60, the inactive one.
TEST_F(GraficosMenuTest, TheSwitchGlyphsAreTheTwoHalvesOfTheCheckBoxStrip) {
    const pruebas::CarpetaSkin c;
    Tira(c.base, "CheckBox.bmp", 18, 2);
    auto* b = Control<TBitCheckBox>("bcb_sombras");
    std::string fichero;
    ASSERT_TRUE(Cargar(c, fichero)) << fichero;
    EXPECT_EQ(graficos->ImagenActivo.Width(), 9);
    EXPECT_EQ(graficos->ImagenActivo.Pixel(4, 2), MakeColor(20, 10, 200));
    EXPECT_EQ(graficos->ImagenInactivo.Pixel(4, 2), MakeColor(60, 10, 200));
    EXPECT_EQ(b->CheckedGlyph().Pixel(4, 2), MakeColor(20, 10, 200));
    EXPECT_EQ(b->UncheckedGlyph().Pixel(4, 2), MakeColor(60, 10, 200));
    // The grey copies: each channel the mean of the three.
    EXPECT_EQ(graficos->ImagenActivoGris.Pixel(4, 2), MakeColor(76, 76, 76));
    // The switch carries both looks: a disabled one draws the grey half.
    EXPECT_EQ(b->CheckedNumGlyphs(), 2);
    EXPECT_EQ(b->UncheckedNumGlyphs(), 2);
    // Column 9 + 4 is column 4 of the second, grey cell of the glyph. Its value is the truncated
    // mean: (20 + 10 + 200) / 3 = 230 / 3 = 76.
    EXPECT_EQ(b->CheckedGlyph().Pixel(9 + 4, 2), MakeColor(76, 76, 76));
    b->SetChecked(true);
    // The source column chooses the cell: 0 for the coloured look while enabled, 9, one cell
    // further, once disabled.
    EXPECT_EQ(b->CellSourceX(), 0);
    b->SetEnabled(false);
    EXPECT_EQ(b->CellSourceX(), 9);
}

// Both pictures are single frames here, 40 x 6 for the ruler and 10 x 14 for the thumb, so the
// widths tell them apart and their grey versions can only come from the loader.
TEST_F(GraficosMenuTest, SlidersTakeTheRulerAndThumbWithTheirGreyCopies) {
    const pruebas::CarpetaSkin c;
    Tira(c.base, "BarraSetUp.bmp", 40, 1, 6);
    Tira(c.base, "BotonSetUp.bmp", 10, 1, 14);
    auto* volumen = Control<TTrackBar>("tb_vol_general");
    auto* potencia = Control<TTrackBar>("tb_kers");
    auto* ajeno = Control<TTrackBar>("tb_sin_skin");
    std::string fichero;
    ASSERT_TRUE(Cargar(c, fichero)) << fichero;
    for (TTrackBar* t : {volumen, potencia}) {
        ASSERT_TRUE(t->HasPictures()) << t->Name();
        EXPECT_EQ(t->RulerPicture().Width(), 40) << t->Name();
        EXPECT_EQ(t->RulerPicture().Pixel(5, 2), MakeColor(20, 10, 200)) << t->Name();
        EXPECT_EQ(t->ThumbPicture().Width(), 10) << t->Name();
        // One state only: the disabled look is a different picture and not a further cell of the
        // same one.
        EXPECT_EQ(t->ThumbStates(), 1) << t->Name();
    }
    EXPECT_FALSE(ajeno->HasPictures()) << "only the sliders the skin dresses";
    // Disabled: the grey ruler; the thumb grey too, but none on the KERS power.
    volumen->SetEnabled(false);
    // Both sliders are disabled after the load, so the greys checked below were handed over by the
    // load and are switched by the control itself.
    potencia->SetEnabled(false);
    EXPECT_EQ(volumen->RulerPicture().Pixel(5, 2), MakeColor(76, 76, 76));
    EXPECT_EQ(volumen->ThumbPicture().Pixel(5, 2), MakeColor(76, 76, 76));
    EXPECT_EQ(potencia->RulerPicture().Pixel(5, 2), MakeColor(76, 76, 76));
    // An empty thumb rectangle means that no thumb is drawn, while the ruler of the same slider
    // stays visible in grey.
    EXPECT_EQ(potencia->ThumbRect().Width(), 0);
    EXPECT_GT(volumen->ThumbRect().Width(), 0);
    // A slider made after the load is dressed on request.
    auto* tardio = Control<TTrackBar>("tb_Gasolina_tarde");
    // This control was not on the form when Cargar ran, so it has to be dressed explicitly, from
    // the pictures the loader still holds.
    graficos->PonerDeslizador(*tardio);
    EXPECT_EQ(tardio->RulerPicture().Width(), 40);
}

// A 60-pixel strip gives three 20-pixel frames, told apart by red: 20 normal, 60 hover, 100
// pressed.
TEST_F(GraficosMenuTest, AButtonStripGivesNormalHoverAndPressedPictures) {
    const pruebas::CarpetaSkin c;
    Tira(c.base, "IzquierdaCircuitos.bmp", 60, 3);
    auto* b = Control<TImgBtn>("ib_CiruitoIzquierda");
    std::string fichero;
    ASSERT_TRUE(Cargar(c, fichero)) << fichero;
    EXPECT_EQ(b->Pic().Width(), 20);
    EXPECT_EQ(b->Pic().Pixel(5, 2), MakeColor(20, 10, 200));
    EXPECT_EQ(b->PicUp().Pixel(5, 2), MakeColor(60, 10, 200));
    EXPECT_EQ(b->PicDown().Pixel(5, 2), MakeColor(100, 10, 200));
    // Picture() is what the button shows now, and with no mouse over it that is the normal frame.
    EXPECT_EQ(b->Picture().Pixel(5, 2), MakeColor(20, 10, 200));
}

// The same two controls go through both loads, so the test covers hiding with one skin and showing
// again with two.
TEST_F(GraficosMenuTest, TheSkinButtonsShowOnlyWithAnotherSkinToGoTo) {
    const pruebas::CarpetaSkin c;
    auto* izq = Control<TImgBtn>("ib_SkinIzq");
    auto* etiqueta = Control<TLabel>("l_skin");
    std::string fichero;
    ASSERT_TRUE(Cargar(c, fichero, 1));
    EXPECT_FALSE(izq->Visible());
    EXPECT_FALSE(etiqueta->Visible());
    ASSERT_TRUE(Cargar(c, fichero, 2));
    EXPECT_TRUE(izq->Visible());
    EXPECT_TRUE(etiqueta->Visible());
}

TEST_F(GraficosMenuTest, TheRecordButtonShowsPauseWhileAReplayIsRecorded) {
    const pruebas::CarpetaSkin c;
    // Different widths, 11 for pause and 13 for record, replace the common 104 so that the glyph's
    // width says which picture was taken.
    pruebas::EscribirGrafico(c.base, "MP3Pause.bmp", 11, 11);
    pruebas::EscribirGrafico(c.base, "MP3Rec.bmp", 13, 13);
    auto* rec = Control<TSpeedButton>("sb_rec");
    auto* repeticion = Control<TBitCheckBox>("bcb_repeticion");
    std::string fichero;
    ASSERT_TRUE(Cargar(c, fichero));
    EXPECT_EQ(rec->Glyph().Width(), 13);
    repeticion->SetChecked(true);
    // The check box is looked at during the load, so it is set before this second one.
    ASSERT_TRUE(Cargar(c, fichero));
    EXPECT_EQ(rec->Glyph().Width(), 11);
}

TEST_F(GraficosMenuTest, AMissingPictureIsReportedByName) {
    // The extra lines point one key at a file the fixture never writes, because it writes only the
    // default names.
    const pruebas::CarpetaSkin c("[Circuitos]\r\nCircuitoSeleccionado=Marco.bmp\r\n");
    std::string fichero;
    EXPECT_FALSE(Cargar(c, fichero));
    EXPECT_EQ(fichero, "Marco.bmp");
    // A dedicated server loads the forecast background alone.
    c.Quitar("FondoMenu.jpg");
    graficos = std::make_unique<TGraficosMenu>(c.base);
    // Set before loading. Marco.bmp and FondoMenu.jpg are both absent by now, so success shows
    // that this load asks for neither.
    graficos->ServidorDedicado = true;
    EXPECT_TRUE(graficos->Cargar(c.Skin(), fichero));
    EXPECT_EQ(graficos->Imagenes.count("i_meteo"), 1u);
    EXPECT_EQ(graficos->Imagenes.count("i_FondoMenu"), 0u);
}

// Some keys are given and others left out, so both configured colours and defaults are checked.
TEST_F(GraficosMenuTest, TextColoursGoToTheControlsTheyName) {
    const pruebas::CarpetaSkin c("[Menu]\r\ncol_letras_menu=ffffff\r\n[Opciones]\r\ncol_seleccion_valores=102030\r\n"
                                 "[Boxes]\r\ncol_letras_chat_admin=0000FF\r\n");
    auto* jugar = Control<TLabel>("l_Jugar");
    auto* creditos = Control<TLabel>("l_Creditos");
    auto* tecla = Control<TTransEdit>("te_t_ayuda");
    const ColoresChat chat = AplicarColoresMenu(c.Skin(), {forma});
    EXPECT_EQ(jugar->Font().Color, clWhite);
    EXPECT_EQ(creditos->Font().Color, clWhite);
    EXPECT_EQ(tecla->Color(), static_cast<TColor>(TextoAColor("102030")));  // background, by prefix
    EXPECT_EQ(tecla->Font().Color, clWhite);                                // col_letras_valores default
    // The skin writes red, green, blue, but a TColor keeps red in the low byte: "0000FF" is pure
    // blue and becomes 0xFF0000.
    EXPECT_EQ(chat.ColorChatAdmin, 0xFF0000);
    // No key for this one in the skin, so the default applies.
    EXPECT_EQ(chat.ColorChatYo, TextoAColor("008000"));
}

}  // namespace
