// The set-up dialog driven as a player would: save with a typed name, the
// overwrite question, a failed write, the circuit filter, protected set-ups,
// and the garage's load rules into a car.
#include "shell/f_set_ups.h"

#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <filesystem>

#include "engine/vueltas/cifrar_fichero.h"
#include "lang/textos_idioma.h"
#include "menus/setup_coche.h"
#include "shell/mensaje.h"
#include "tests/menus/coche_menus.h"
#include "tests/menus/dialogo_fixture.h"

namespace {

using namespace plat;

// Drives one dialog by calling its handlers directly, with no modal loop of its own; the message
// boxes it opens go through the responder, which logs each text and presses the next queued
// answer.
class SetUpsForm : public DialogosMenusTest {
protected:
    void SetUp() override {
        DialogosMenusTest::SetUp();
        f = new TF_SetUps(nullptr);
        f->CarpetaCircuito = "Monza";
        Application->SetModalResponder([this](TForm& m) -> TModalResult {
            mensajes.push_back(F_Mensaje->l_Texto->Caption());
            // An empty queue presses button 1, so a test queues just the answers that matter to
            // it.
            const int r = respuestas.empty() ? 1 : respuestas.front();
            if (!respuestas.empty()) respuestas.pop_front();
            F_Mensaje->Boton(r)->Click();
            return m.ModalResult();
        });
    }
    void TearDown() override {
        delete f;
        DialogosMenusTest::TearDown();
    }
    // Plays a whole save: a fresh set-up, the form shown, the name and password typed, the button
    // clicked. The caller reads the outcome from ModalResult.
    void Guardar(const std::string& nombre, const std::string& pass = "", const std::string& circuito = "Monza") {
        f->ModoGuardar = true;
        f->SetUp = TSetUp{};
        f->SetUp.CarpetaCircuito = circuito;
        f->SetUp.NombreCircuito = circuito;
        f->SetUp.Jugador = "ana";
        // The form outlives each save, so the last result is cleared; otherwise a refused save
        // would still read mrOk from the one before.
        f->SetModalResult(mrNone);
        f->FormShow();
        f->e_nombre->SetText(nombre);
        f->e_pass->SetText(pass);
        f->sb_CargarClick();
    }
    // Only shows the list in load mode; choosing a row and clicking load are left to the test.
    void Cargar() {
        f->ModoGuardar = false;
        f->SetModalResult(mrNone);
        f->FormShow();
    }
    TF_SetUps* f = nullptr;
    std::deque<int> respuestas;
    std::vector<std::string> mensajes;
};

TEST_F(SetUpsForm, SavingATypedNameStoresOneFileAndAsksBeforeReplacingIt) {
    // The extension may be typed or not: "rapido.msu" here and "rapido" below reach the same file.
    Guardar("rapido.msu");
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(Base().ListFiles("SetUps", "*"), std::vector<std::string>{"rapido.msu"});
    const std::string antes = dir.read("SetUps/rapido.msu");
    respuestas = {3};  // "no"
    Guardar("rapido");
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(mensajes.back(), Mensaje("m203"));
    EXPECT_EQ(dir.read("SetUps/rapido.msu"), antes);
    // A blank name is refused with its message.
    Guardar("   ");
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(mensajes.back(), Mensaje("m205"));
}

TEST_F(SetUpsForm, AFailedWriteIsToldAndTheDialogStaysOpen) {
    Guardar("lento");
    ASSERT_EQ(f->ModalResult(), mrOk);
    const std::string antes = dir.read("SetUps/lento.msu");
    rlimit viejo{};
    getrlimit(RLIMIT_FSIZE, &viejo);
    // A write past the file size limit raises SIGXFSZ, which ends the process by default; with the
    // signal ignored, the write fails with an error the dialog can report.
    auto senal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit r = viejo;
    // Only the soft limit drops, to 64 bytes, so an unprivileged process can raise it again
    // afterwards.
    r.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &r);
    respuestas = {1};  // overwrite: "sí"
    Guardar("lento");
    // The limit holds for the whole process, so it is lifted before a check can leave the test or
    // write output.
    setrlimit(RLIMIT_FSIZE, &viejo);
    std::signal(SIGXFSZ, senal);
    EXPECT_EQ(f->ModalResult(), mrNone);
    ASSERT_EQ(mensajes.size(), 2u);
    EXPECT_NE(mensajes.back().find("lento.msu"), std::string::npos);
    EXPECT_EQ(dir.read("SetUps/lento.msu"), antes);
}

TEST_F(SetUpsForm, TheListShowsThisCircuitsSetUpsUnlessAllAreAsked) {
    Guardar("a1");
    Guardar("b2", "", "Spa");
    Guardar("c3", "clave");
    // Not a set-up at all: it stays out of both counts below, 2 and 3.
    dir.write("SetUps/roto.msu", "basura");
    Cargar();
    ASSERT_EQ(f->Lista.size(), 2u);
    EXPECT_EQ(f->Etiqueta(1, 1)->Caption(), "a1");
    // Row 2 is c3, whose password keeps its figures hidden behind dashes.
    EXPECT_EQ(f->Etiqueta(4, 2)->Caption(), "---% ---% ---% ---%");
    EXPECT_FALSE(f->Etiqueta(0, 3)->Visible());
    f->bcb_circuito->Click();
    ASSERT_EQ(f->Lista.size(), 3u);
    f->RepeticionClick(f->Etiqueta(0, 1));
    Capturar(*f, "dialogo_setups");
    EXPECT_EQ(f->Etiqueta(1, 2)->Font().Color, clGray);  // Spa's
    EXPECT_EQ(f->Etiqueta(1, 1)->Font().Color, clRed);
    EXPECT_EQ(f->Etiqueta(1, 3)->Font().Color, clWhite);
    f->OrdenarPor(1);  // by name, ascending, then descending
    EXPECT_EQ(f->Lista.front().Nombre, "a1");
    // The same column again turns the order round, which brings c3 to the front.
    f->OrdenarPor(1);
    EXPECT_EQ(f->Lista.front().Nombre, "c3");
}

TEST_F(SetUpsForm, AProtectedSetUpLoadsOnlyWithItsPassword) {
    Guardar("c3", "clave");
    Cargar();
    f->sb_CargarClick();  // nothing chosen: nothing happens
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_TRUE(mensajes.empty());
    f->RepeticionClick(f->Etiqueta(0, 1));
    f->e_pass->SetText("mala");
    f->sb_CargarClick();
    EXPECT_EQ(f->ModalResult(), mrNone);
    EXPECT_EQ(mensajes.back(), Mensaje("m204"));
    f->e_pass->SetText("clave");
    f->sb_CargarClick();
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(f->SetUp.Nombre, "c3");
}

// Set-up files that once threw out of the list (a date beyond any calendar)
// or out of the password check (a "$" and no hex): listed without a message,
// with no date shown, and the clear password opens its set-up.
TEST_F(SetUpsForm, HostileFilesAreListedAndOpenWithoutAnError) {
    const std::filesystem::path carpeta = std::filesystem::path(BRAKKON_SOURCE_DIR) / "tests/menus/bad-setups";
    const struct {
        const char* fixture;
        const char* fichero;
    } ficheros[] = {{"password-not-hex.bin", "clave.msu"}, {"date-out-of-range.bin", "fecha.msu"}};
    for (const auto& x : ficheros) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(carpeta / x.fixture, bytes)) << x.fixture;
        // The fixture is enciphered in memory first, since the dialog reads set-ups in that form.
        CifrarFichero(bytes);
        dir.write(std::string("SetUps/") + x.fichero, bytes);
    }
    // The list is filtered by circuit, so the form stands at the one these files belong to.
    f->CarpetaCircuito = "Brakkonring";
    EXPECT_NO_THROW(Cargar());
    EXPECT_TRUE(mensajes.empty());
    for (int fila = 1; fila <= 2; ++fila) {
        EXPECT_TRUE(f->Etiqueta(1, fila)->Visible()) << fila;
        EXPECT_EQ(f->Etiqueta(3, fila)->Caption(), "") << fila;  // no date
    }
    EXPECT_EQ(f->Etiqueta(1, 1)->Caption(), "clave");
    EXPECT_EQ(f->Etiqueta(1, 2)->Caption(), "fecha");
    // Sorting by date keeps them both.
    EXPECT_NO_THROW(f->OrdenarPor(3));
    // The sort may have swapped the rows, so the set-up is found by its name.
    f->RepeticionClick(f->Etiqueta(0, f->Etiqueta(1, 1)->Caption() == "clave" ? 1 : 2));
    f->e_pass->SetText("$zzzz0123456789");
    EXPECT_NO_THROW(f->sb_CargarClick());
    EXPECT_EQ(f->ModalResult(), mrOk);
    EXPECT_EQ(f->SetUp.Nombre, "clave");
    EXPECT_TRUE(mensajes.empty());
}

TEST(SetUpCoche, LoadingKeepsWhatTheSessionImposesAndAnotherDriversTimes) {
    MundoMenus m;
    std::unique_ptr<TCoche> c(m.Coche("Ana Lopez Garcia"));
    // The car starts with values unlike the file's, so the checks below show which side won.
    c->SetUpRuedas = 1;
    c->DesgasteVuelta = {9, 9, 9, 9};
    c->SetUpRelacion = 10;
    c->SetUpConsumo = 4.3;
    TSetUp s;
    s.Nombre = "x";
    s.Ruedas = 2;
    s.DesgasteVuelta = {1, 2, 3, 4};
    s.Relacion = 70;
    s.GasolinaQ = 44;
    s.Jugador = "Ana Lopez ";  // stored cut to ten characters
    s.Tiempos = {0.001, 0.0002, 0.0004, 0.0006};
    s.Velocidades = {300, 1, 2, 3};
    OpcionesCarrera limites;
    // With this lock the car keeps its tyres at 1 and its wear of 9, not the file's 2 and 1 to 4.
    limites.BloqueoRuedas = 1;
    CargarSetUpEnCoche(s, *c, limites);
    EXPECT_EQ(c->SetUpRuedas, 1);
    EXPECT_EQ(c->DesgasteVuelta, (std::array<double, 4>{9, 9, 9, 9}));
    EXPECT_EQ(c->SetUpRelacion, 70);
    EXPECT_EQ(c->SetUpGasolinaQ, 44);
    EXPECT_EQ(c->SetUpConsumo, 0);  // a file never carries it
    EXPECT_EQ(c->Perfil.Circuito.TiempoLineaMeta, 0.001);
    // Entry 0 of the file is the finish line, so partial 2 comes from entry 3.
    EXPECT_EQ(c->Perfil.Circuito.VelocidadParcial[2], 3);
    s.Jugador = "Berta";
    // No lock and another driver: the tyres now load, and the finish line figures from the first
    // load are wiped rather than kept.
    CargarSetUpEnCoche(s, *c, OpcionesCarrera{});
    EXPECT_EQ(c->SetUpRuedas, 2);
    EXPECT_EQ(c->Perfil.Circuito.TiempoLineaMeta, SinTiempo);
    EXPECT_EQ(c->Perfil.Circuito.VelocidadLineaMeta, 0);
    EXPECT_EQ(c->RuedasEstrategia, 1);  // wet tyres leave the strategy compound as it was
}

}  // namespace
