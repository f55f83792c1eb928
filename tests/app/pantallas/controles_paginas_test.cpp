// The controls the pages and dialogs show a player, in the real program
// over the sample data, driven by clicks and keys: the options page's
// weather CPU slider (saved as set) and its Esc key, the circuits page's
// previews and its two weather sliders, the message when there is no sound
// device, the set-up dialog's switch in the skin's glyphs and its shut fields
// dark, a disabled switch's grey copy keeping the key colour, and the
// garage's lap counts under their captions.
#include <cstdlib>
#include <string>
#include <vector>

#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/draw/picture.h"
#include "shell/f_carrera_rapida.h"
#include "shell/bit_check_box.h"
#include "shell/f_set_ups.h"
#include "shell/mensaje.h"
#include "shell/graficos_menu.h"
#include "tests/app/pantallas/programa_completo.h"
#include "tests/app/pantallas/revision_pantalla.h"

namespace {

using namespace plat;

class ControlesPaginas : public pruebas::ProgramaCompleto {
protected:
    void Ajustar(IniFile& ini) override {
        if (sinAudio) {
            // Music asked for, and a sound driver that opens no device.
            ini.WriteBool("Sonidos", "Musica", true);
            const char* antes = std::getenv("SDL_AUDIODRIVER");
            driverAudio_ = antes ? antes : "";
            setenv("SDL_AUDIODRIVER", "ninguno", 1);
        }
    }
    void Desatar() override {
        if (sinAudio) setenv("SDL_AUDIODRIVER", driverAudio_.c_str(), 1);
    }
    void AlGaraje() {
        Pulsar("i_FondoIntro");
        CarreraRapida({.bots = 3});
        ASSERT_EQ(Pagina(), "ts_Box") << ::testing::PrintToString(mensajes);
    }
    // Clicks at a point of a slider's ruler, as many times as asked (each
    // a moment after the last, as two quick ones would be a double click).
    void PulsarDeslizador(TTrackBar& t, bool derecha, int veces) {
        for (int i = 0; i < veces; ++i) {
            Application->Paint();
            const TPoint o = t.ClientOrigin();
            clock.Advance(1000);
            jugador.PulsarEnPunto(derecha ? o.X + t.Width() - 2 : o.X + 2, o.Y + t.Height() / 2);
        }
    }

    bool sinAudio = false;

private:
    std::string driverAudio_;
};

TEST_F(ControlesPaginas, TheOptionsPageShowsTheWeatherCpuSliderSavesItAndIgnoresEsc) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    auto* cpu = f().Find<TTrackBar>("tb_cpumeteorologia");
    ASSERT_NE(cpu, nullptr);
    EXPECT_TRUE(cpu->Visible());
    EXPECT_EQ(cpu->Parent(), f().ts_Opciones);
    auto* valor = f().Find<TLabel>("l_vaor_cpumeteorologia");
    ASSERT_NE(valor, nullptr);
    EXPECT_TRUE(valor->Visible());
    EXPECT_EQ(valor->Caption(), "100 %");

    // Esc on the options page changes nothing: no page, no key bound.
    const std::string salir = f().Find<TCustomEdit>("te_t_salir")->Text(), ayuda = f().Find<TCustomEdit>("te_t_ayuda")->Text();
    Tecla(VK_ESCAPE);
    EXPECT_EQ(Pagina(), "ts_Opciones");
    EXPECT_EQ(f().Find<TCustomEdit>("te_t_salir")->Text(), salir);
    EXPECT_EQ(f().Find<TCustomEdit>("te_t_ayuda")->Text(), ayuda);

    // The slider to its lowest, then saved: the file holds what it shows.
    PulsarDeslizador(*cpu, false, 12);
    EXPECT_EQ(cpu->Position(), 0);
    EXPECT_EQ(valor->Caption(), "0 %");
    Pulsar("sb_GrabarOpciones");
    IniFile ini((dir.path() / "Brakkon.ini").string());
    EXPECT_EQ(ini.ReadInteger("Configuracion", "CPUMeteorologia", -1), 0);
}

// A disabled switch wears the grey copy of its glyph, and where the glyph
// is the key colour the page still shows through: no grey box around it.
TEST_F(ControlesPaginas, ADisabledSwitchShowsThePageAroundItsGreyGlyph) {
    Pulsar("i_FondoIntro");
    Pulsar("l_Opciones");
    ASSERT_EQ(Pagina(), "ts_Opciones");
    auto* sw = f().Find<TBitCheckBox>("bcb_musica_pista");
    ASSERT_NE(sw, nullptr);
    sw->SetEnabled(false);
    ASSERT_TRUE(sw->Visible());
    const TPicture& glifo = sw->Checked() ? sw->CheckedGlyph() : sw->UncheckedGlyph();
    const int celdas = sw->Checked() ? sw->CheckedNumGlyphs() : sw->UncheckedNumGlyphs();
    ASSERT_EQ(celdas, 2);
    const TRect celda = sw->CellRect();
    const TPoint o = sw->ClientOrigin();
    const int desde = sw->CellSourceX();
    ASSERT_GT(desde, 0) << "the grey cell";
    const revision::Imagen con = revision::Componer();
    sw->SetVisible(false);
    const revision::Imagen sin = revision::Componer();
    sw->SetVisible(true);
    int clave = 0, grises = 0, distintos = 0;
    for (int y = 0; y < celda.Height(); ++y)
        for (int x = 0; x < celda.Width(); ++x) {
            // Where the enabled cell is see-through, the grey one must be too.
            const TColor p = glifo.Pixel(desde + x, y);
            const int sx = o.X + celda.Left + x, sy = o.Y + celda.Top + y;
            if (glifo.Pixel(x, y) == glifo.TransparentColor()) {
                ++clave;
                if (con.En(sx, sy) != sin.En(sx, sy)) ++distintos;
            } else if (((p & 0xFF) == ((p >> 8) & 0xFF)) && ((p & 0xFF) == ((p >> 16) & 0xFF))) {
                ++grises;
            }
        }
    EXPECT_GT(clave, 0) << "the glyph has no transparent corner to test";
    EXPECT_GT(grises, 0) << "the disabled cell is not grey";
    EXPECT_EQ(distintos, 0) << "pixels of the glyph's key colour cover the page";
}

TEST_F(ControlesPaginas, TheCircuitsPageShowsEachCircuitOnceByNameAndItsSecondWeatherSliderDrivesTheFirst) {
    AlGaraje();
    Pulsar("sb_circuitos");
    ASSERT_EQ(Pagina(), "ts_Circuitos");
    // The sample's one circuit, once, under its name.
    EXPECT_TRUE(f().Find<TControl>("i_PrevCircuito1")->Visible());
    EXPECT_EQ(f().Find<TLabel>("l_NombrePrevCircuito1")->Caption(), "brakkon ring");
    for (int i = 2; i <= 5; ++i) {
        EXPECT_FALSE(f().Find<TControl>("i_PrevCircuito" + std::to_string(i))->Visible()) << i;
        EXPECT_FALSE(f().Find<TControl>("l_NombrePrevCircuito" + std::to_string(i))->Visible()) << i;
    }
    // Both weather sliders carry captions; the second sets the start value.
    for (const char* n : {"l_valor_meteo", "l_valor_meteo2", "l_cambios_meteo"}) {
        auto* l = f().Find<TLabel>(n);
        ASSERT_NE(l, nullptr) << n;
        EXPECT_TRUE(l->Visible() && !l->Caption().empty()) << n;
    }
    // The tendency shows its picture, and a click moves it on.
    auto* tendencia = f().Find<TImage>("i_TendenciaMeteo");
    ASSERT_NE(tendencia, nullptr);
    EXPECT_GT(tendencia->Picture().Width(), 0);
    const int antes = f().TendenciaMeteo;
    Pulsar("i_TendenciaMeteo");
    EXPECT_EQ(f().TendenciaMeteo, (antes + 1) % 3);
    EXPECT_GT(tendencia->Picture().Width(), 0);
    auto* segundo = f().Find<TTrackBar>("tb_ValorMeteo2");
    ASSERT_NE(segundo, nullptr);
    ASSERT_TRUE(segundo->Visible());
    // A click takes the slider (and moves it), End takes it to its end.
    PulsarDeslizador(*segundo, true, 1);
    EXPECT_TRUE(segundo->Focused());
    Tecla(VK_END);
    EXPECT_EQ(segundo->Position(), 127);
    EXPECT_EQ(f().tb_ValorMeteo->Position(), 127);
    EXPECT_EQ(f().l_ValorMeteo->Caption(), "100 %");
}

class ControlesSinAudio : public ControlesPaginas {
protected:
    void SetUp() override {
        sinAudio = true;
        ControlesPaginas::SetUp();
    }
};

TEST_F(ControlesSinAudio, WithoutASoundDeviceTheOptionsPageSaysSoOnceAndNotThatCodecsAreMissing) {
    Pulsar("i_FondoIntro");
    jugador.cerrarMensajes = false;
    Pulsar("l_Opciones");
    ASSERT_TRUE(EsperarModal("F_Mensaje"));
    EXPECT_EQ(jugador.TextoMensaje(), Mensaje("m142"));
    // Its one button stands in the middle of the box.
    std::vector<int> desvios;
    for (int n = 1; n <= 3; ++n)
        if (TSpeedButton* b = F_Mensaje->Boton(n); b->Visible())
            desvios.push_back(b->Left() + b->Width() / 2 - F_Mensaje->ClientWidth() / 2);
    ASSERT_EQ(desvios.size(), 1u);
    EXPECT_LE(std::abs(desvios[0]), 1);
    Tecla(VK_RETURN);
    // Said once.
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    ASSERT_EQ(Pagina(), "ts_Opciones");
    EXPECT_FALSE(f().Find<TBitCheckBox>("bcb_musica")->Checked());
}

TEST_F(ControlesPaginas, TheSetUpDialogsSwitchWearsTheSkinsGlyphsItsShutFieldsStayDarkAndTheGarageCaptionsItsLapCounts) {
    AlGaraje();
    // The lap counts of the three sessions, each under its caption.
    for (const auto& [titulo, valor] : {std::pair{"l_LNumVueltasPrac", "l_NumVueltasPrac"},
                                        {"l_LNumVueltasClasi", "l_NumVueltasClasi"},
                                        {"l_LNumVueltasCarre", "l_NumVueltasCarre"}}) {
        auto* t = f().Find<TLabel>(titulo);
        auto* v = f().Find<TLabel>(valor);
        ASSERT_TRUE(t && v) << titulo;
        EXPECT_TRUE(t->Visible() && !t->Caption().empty()) << titulo;
        EXPECT_EQ(t->Top(), v->Top()) << titulo;
    }
    // The switch's two cells are the frames of the skin's check-box strip,
    // each beside its grey copy.
    const Surface tira = LoadPicture((dir.path() / "Graficos/CheckBox.bmp").string());
    ASSERT_FALSE(tira.Empty());
    int ancho = 0, celdas = 0;
    // Loading, the name and comment fields are shut; they stay dark fields
    // of the dark dialog, their text grey on them.
    std::vector<std::string> camposClaros;
    Pulsar("sb_cargar");
    ASSERT_TRUE(EsperarModal("F_SetUps"));
    TF_SetUps& d = *F_SetUps;
    ancho = d.bcb_circuito->CheckedGlyph().Width();
    celdas = d.bcb_circuito->CheckedNumGlyphs();
    const revision::Imagen pantalla = revision::Componer();
    for (TEdit* e : {d.e_nombre, d.e_comentario}) {
        EXPECT_FALSE(e->Enabled()) << e->Name();
        const TPoint o = e->ClientOrigin();
        const uint32_t fondo = pantalla.En(o.X + e->Width() - 6, o.Y + e->Height() / 2);
        if (revision::Luminancia(fondo) > 0.2) camposClaros.push_back(e->Name());
    }
    // Esc leaves it as its leave button does, and only it: the garage stays.
    Tecla(VK_ESCAPE);
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    EXPECT_EQ(Pagina(), "ts_Box");
    EXPECT_EQ(ancho, tira.Width());
    EXPECT_EQ(celdas, 2);
    EXPECT_TRUE(camposClaros.empty()) << ::testing::PrintToString(camposClaros);
}

// The quick race shows the weather of its slider as the race screen's
// picture, and the random weather's own when the switch is on.
TEST_F(ControlesPaginas, TheQuickRaceShowsItsWeatherPicture) {
    Pulsar("i_FondoIntro");
    std::vector<int> anchos;
    std::vector<std::string> nombres;
    Pulsar("l_CarreraRapida");
    ASSERT_TRUE(EsperarModal("F_CarreraRapida"));
    TF_CarreraRapida& d = *F_CarreraRapida;
    anchos.push_back(d.i_meteo->Picture().Width());
    nombres.push_back(d.ImagenMeteoActual);
    Pulsar(*d.bcb_MeteoAleatoria);
    anchos.push_back(d.i_meteo->Picture().Width());
    nombres.push_back(d.ImagenMeteoActual);
    PulsarEn("F_CarreraRapida", "sb_Cancelar");
    EXPECT_EQ(jugador.EnEspera(), nullptr);
    ASSERT_EQ(nombres.size(), 2u);
    EXPECT_NE(nombres[0], nombres[1]);
    EXPECT_EQ(nombres[1], "Meteo6");
    for (int ancho : anchos) EXPECT_GT(ancho, 0);
}

}  // namespace
