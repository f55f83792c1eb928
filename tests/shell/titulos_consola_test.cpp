// The dedicated server's console takes its captions from the translated
// main form and game-creation dialog when it is made.
#include "shell/titulos_consola.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "lang/aplicar_pantalla.h"
#include "lang/fichero_idioma.h"
#include "platform/core/paths.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/checks.h"
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "tests/support/support.h"

namespace {

using plat::TControl;
using plat::TLabel;

// One expected copy: the caption of fuente, found in the game-creation dialog or else in the main
// form, goes to destino on the console. The names often differ, as with l_vueltas_practica and
// l_vueltas, so both are spelled out.
struct Copia {
    const char* fuente;
    bool deCrearPartida;
    const char* destino;
};

// The copies as the console's design lists them: source, its form, and the console's control.
constexpr Copia kCopias[] = {
    {"sb_mjContrareloj", false, "sb_mjContrareloj"},
    {"sb_mjCarrera", false, "sb_mjCarrera"},
    {"sb_mjCampeonato", false, "sb_mjCampeonato"},
    {"l_vueltas_practica", false, "l_vueltas"},
    {"l_tiempo_practica", false, "l_minutos"},
    {"sb_Practica", false, "sb_Practica"},
    {"sb_Clasificacion", false, "sb_Clasificacion"},
    {"sb_Carrera", false, "sb_Carrera"},
    {"l_meteo", false, "cb_MeteoAleatoria"},
    {"l_cambios_meteo", false, "l_CambioMeteo"},
    {"l_publicar", true, "cb_publicar"},
    {"l_por_votacion", true, "cb_PorVotacion"},
    {"l_boton_nuevos_jugadores", false, "cb_nuevos_jugadores"},
    {"l_boton_colisiones", false, "cb_colisiones"},
    {"l_boton_simulacion", false, "cb_simulacion"},
    {"l_boton_ruedas", false, "cb_ruedas"},
    {"l_boton_gasolina", false, "cb_gasolina"},
    {"l_boton_repostar", false, "cb_Repostar"},
    {"l_boton_estrategia", false, "cb_estrategia"},
    {"l_boton_setups_bloqueados", false, "cb_setups_bloqueados"},
    {"l_setup_kers", false, "cb_kers"},
    {"l_setup_cambio", false, "cb_cambio"},
    {"l_setup_alerones", false, "cb_alerones"},
    {"l_setup_traccion", false, "cb_traccion"},
    {"l_setup_abs", false, "cb_abs"},
    {"l_setup_gasolina", false, "cb_su_gasolina"},
    {"l_setup_ruedas", false, "cb_su_ruedas"},
    {"l_password", true, "l_pass"},
    {"l_comentario", true, "l_comentario"},
    {"l_max_jug", true, "l_MaxJugadores"},
    {"l_nombre_equipo", false, "l_Equipo"},
    {"l_puerto", true, "l_puerto"},
};

// Gives each test a fresh console, a game-creation dialog and a bare form in place of the main
// one. The bare form has no controls, so a test adds just the sources it wants
// CopiarTitulosConsola to find; with none added, the copy has to get its text elsewhere or leave
// the caption alone.
class CopiaTitulos : public ::testing::Test {
protected:
    std::unique_ptr<plat::TForm> principal = std::make_unique<plat::TForm>(nullptr);
    std::unique_ptr<TF_CrearPartida> crear = std::make_unique<TF_CrearPartida>(nullptr);
    std::unique_ptr<TF_Server> consola = std::make_unique<TF_Server>(nullptr);

    // Gives null both when no component has that name and when the one found is not a control.
    TControl* DeConsola(const char* n) { return dynamic_cast<TControl*>(consola->FindComponent(n)); }
    // The translated caption a source shows: told apart from every other.
    static std::string Traducido(const Copia& c) { return std::string("<") + c.fuente + (c.deCrearPartida ? "@dialogo>" : ">"); }
};

TEST_F(CopiaTitulos, EveryRowCopiesItsSourceOntoItsConsoleControl) {
    principal->SetName("F_Principal");
    for (const Copia& c : kCopias) {
        // The dialog builds its own controls, so its sources must already exist. Those of the main
        // form are made here as labels that carry the expected names.
        if (c.deCrearPartida) {
            // The dialog's own control, as the language file reaches it.
            auto* fuente = dynamic_cast<TControl*>(crear->FindComponent(c.fuente));
            ASSERT_NE(fuente, nullptr) << "the game-creation dialog has no " << c.fuente;
            fuente->SetCaption(Traducido(c));
        } else {
            auto* l = new TLabel(principal.get());
            l->SetName(c.fuente);
            l->SetCaption(Traducido(c));
        }
    }
    // The dialog is passed as a pointer because it may be absent, as the next test does with null.
    // The last argument is the character set for the console's fonts.
    CopiarTitulosConsola(*consola, *principal, crear.get(), 0);
    for (const Copia& c : kCopias) {
        TControl* destino = DeConsola(c.destino);
        ASSERT_NE(destino, nullptr) << "the console has no " << c.destino;
        // Some names, such as l_puerto, exist in both the dialog and the console. The caption made
        // by Traducido names the source and its form, so a copy taken from the wrong place cannot
        // match.
        EXPECT_EQ(destino->Caption(), Traducido(c)) << c.fuente << " -> " << c.destino;
    }
    // The loop above checks only the rows listed here. Comparing the sizes makes a row added to
    // the program's table, and not to this one, fail as well.
    EXPECT_EQ(TitulosConsola().size(), std::size(kCopias));
}

TEST_F(CopiaTitulos, AMissingSourceLeavesTheConsolesOwnCaption) {
    // Neither form has any of the sources; nor is there a dialog at all.
    std::string antes[std::size(kCopias)];
    // The captions are read before the copy, since afterwards there would be nothing left to
    // compare with.
    for (size_t i = 0; i < std::size(kCopias); ++i) antes[i] = DeConsola(kCopias[i].destino)->Caption();
    CopiarTitulosConsola(*consola, *principal, nullptr, 0);
    for (size_t i = 0; i < std::size(kCopias); ++i) {
        EXPECT_EQ(DeConsola(kCopias[i].destino)->Caption(), antes[i]) << kCopias[i].destino;
        // Without this, a blank caption that stayed blank would pass as a caption that was kept.
        EXPECT_FALSE(antes[i].empty()) << kCopias[i].destino << " has a caption of its own";
    }
}

TEST_F(CopiaTitulos, ASourceNotBuiltHereTakesTheLanguageFilesText) {
    testsupport::TempDir dir;
    // Each @ closes a text and is not part of it, and the text arrives in lower case: Laps@
    // becomes laps on the console.
    dir.write("Lenguajes/english.lng", "[Circuito]\r\nl14=Laps@\r\n[Boxes]\r\nl44=Simulation@\r\n");
    const std::string propio = DeConsola("l_minutos")->Caption();
    // This call takes neither the console nor the forms. What it loads is kept outside the
    // fixture, and CopiarTitulosConsola uses it when the source control does not exist.
    AplicarEntradasPantalla(TFicheroIdioma(plat::BaseFolder(dir.path()), "english"), 0, 1);
    CopiarTitulosConsola(*consola, *principal, crear.get(), 0);
    EXPECT_EQ(DeConsola("l_vueltas")->Caption(), "laps");
    EXPECT_EQ(DeConsola("cb_simulacion")->Caption(), "simulation");
    EXPECT_EQ(DeConsola("l_minutos")->Caption(), propio) << "no text in the file: the console's own";
    dir.write("Lenguajes/english.lng", "");
    // Applying an empty file clears the texts loaded above, which would otherwise reach the tests
    // that run after this one.
    AplicarEntradasPantalla(TFicheroIdioma(plat::BaseFolder(dir.path()), "english"), 0, 1);
}

// The console's own captions (no menu has them) come from its section of
// the file; a key the file lacks leaves the built-in caption (lowered, as
// every text the file applies to a form already made).
TEST_F(CopiaTitulos, TheConsolesOwnCaptionsTakeItsSectionOfTheLanguageFile) {
    testsupport::TempDir dir;
    dir.write("Lenguajes/english.lng",
              "[Servidor]\r\nl1=Session name@\r\nl3=Next circuit@\r\nb1=Update@\r\nl9=Yes@\r\n");
    // Lowered beforehand because cb_md5 has no key in the file written here, and its built-in
    // caption is expected back in lower case.
    const std::string propio = rtl::LowerCase(DeConsola("cb_md5")->Caption());
    AplicarEntradasPantalla(TFicheroIdioma(plat::BaseFolder(dir.path()), "english"), 0, 1);
    CopiarTitulosConsola(*consola, *principal, crear.get(), 0);
    // The first four rows have a key in the file, so l9=Yes@ must show as yes on cb_kerssi. The
    // last row has none and must keep its own text.
    const struct {
        const char* control;
        std::string caption;
    } casos[] = {{"l_NombreSesion", "session name"}, {"cb_SiguienteCircuito", "next circuit"},
                 {"sb_Actualizar", "update"},        {"cb_kerssi", "yes"},
                 {"cb_md5", propio}};
    for (const auto& c : casos) EXPECT_EQ(DeConsola(c.control)->Caption(), c.caption) << c.control;
    EXPECT_FALSE(propio.empty());
    // The same clean-up as in the previous test: the loaded texts outlive the fixture.
    dir.write("Lenguajes/english.lng", "");
    AplicarEntradasPantalla(TFicheroIdioma(plat::BaseFolder(dir.path()), "english"), 0, 1);
}

TEST_F(CopiaTitulos, TheLanguagesCharacterSetReachesTextControlsOnly) {
    // The prefix of a name does not decide: cb_publicar takes the character set and cb_Circuitos
    // does not.
    const struct {
        const char* control;
        bool toma;
    } casos[] = {{"e_Equipo", true},   {"l_Tiempo", true},      {"sb_Conectar", true},       {"cb_publicar", true},
                 {"rb_blandas", true}, {"cb_Circuitos", false}, {"i_EstadoConexion", false}};
    // Controls that must not change are compared with their own earlier value, so it has to be
    // noted before the copy.
    std::vector<int> antes;
    for (const auto& c : casos) antes.push_back(DeConsola(c.control)->Font().Charset);
    CopiarTitulosConsola(*consola, *principal, crear.get(), 204);
    // Rows marked true must end with 204, the value handed to the copy. The others must still have
    // the one noted in antes.
    for (size_t i = 0; i < std::size(casos); ++i)
        EXPECT_EQ(DeConsola(casos[i].control)->Font().Charset, casos[i].toma ? 204 : antes[i]) << casos[i].control;
}

TEST_F(CopiaTitulos, NoLabelShowsAControlsName) {
    // Every caption of the console is a text for the operator, not the name of one of its controls.
    for (int i = 0; i < consola->ComponentCount(); ++i) {
        // Only labels are checked, so other components are passed over.
        auto* l = dynamic_cast<TLabel*>(consola->Components(i));
        if (!l) continue;
        // Looking the caption up as a component name catches a label left showing a name: one
        // captioned l_puerto would find the control of that name and fail.
        EXPECT_EQ(consola->FindComponent(l->Caption()), nullptr) << l->Name() << " shows " << l->Caption();
        // An empty caption is checked on its own, because the lookup above is only about captions
        // that match a name.
        EXPECT_FALSE(l->Caption().empty()) << l->Name();
    }
}

}  // namespace
