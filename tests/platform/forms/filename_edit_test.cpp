// The file-name edit and its chooser: masks of the filter, what a folder
// lists, and a file chosen through folders (only an existing one accepted).
#include "platform/forms/filename_edit.h"

#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;
namespace fs = std::filesystem;

TEST(FilterMasksTest, MascarasDelPrimerPar) {
    const struct {
        const char* filtro;
        std::vector<std::string> mascaras;
    } casos[] = {
        {"Gr\xE1" "fico de cicuitos (*.jpg)|*.jpg", {"*.jpg"}},
        {"Fotos|*.jpg; *.jpeg|Todo|*", {"*.jpg", "*.jpeg"}},
        {"*.bmp", {"*.bmp"}},
        {"", {"*"}},
        {"Nada|", {"*"}},
    };
    for (const auto& c : casos) EXPECT_EQ(FilterMasks(c.filtro), c.mascaras) << c.filtro;
}

// The mask has to cover the whole name, which is why "pista.jpg.txt" fails "*.jpg". A star also
// matches nothing (".jpg" passes "*.jpg", and both stars of "a*b*" are empty for "ab"), while a
// question mark takes exactly one character, so "a12.bmp" fails "a?.bmp".
TEST(MatchesMaskTest, ComodinesSinMirarMayusculas) {
    const struct {
        const char* nombre;
        const char* mascara;
        bool casa;
    } casos[] = {
        {"pista.jpg", "*.jpg", true},   {"PISTA.JPG", "*.jpg", true},  {"pista.jpg.txt", "*.jpg", false},
        {"pista.jpeg", "*.jpg", false}, {".jpg", "*.jpg", true},       {"a1.bmp", "a?.bmp", true},
        {"a12.bmp", "a?.bmp", false},   {"x", "*", true},              {"", "*", true},
        {"ab", "a*b*", true},
    };
    for (const auto& c : casos) EXPECT_EQ(MatchesMask(c.nombre, c.mascara), c.casa) << c.nombre << " " << c.mascara;
}

// A small folder tree on disk and a form with one file-name edit. The forms are freed in TearDown,
// while this object still exists, so the OnChange handler can hold this.
class FilenameEditTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        dir.write("Pista.JPG", "x");
        dir.write("notas.txt", "x");
        dir.write("fotos/b.jpg", "x");
        dir.write("fotos/c.png", "x");
        form = MakeForm("F", 0, 0, 400, 300, bsSingle);
        fe = new TFilenameEdit(form);
        fe->SetParent(form);
        fe->SetBounds(10, 10, 270, 21);
        // The literal is split after \xE1 because a hex escape takes every hex digit after it, and
        // the f that follows is one.
        fe->Filter = "Gr\xE1" "fico de cicuitos (*.jpg)|*.jpg";
        fe->InitialDir = dir.path();
        fe->OnChange = [this](TObject*) { ++cambios; };
        form->Show();
    }
    testsupport::TempDir dir;
    TForm* form = nullptr;
    TFilenameEdit* fe = nullptr;
    int cambios = 0;
};

TEST_F(FilenameEditTest, LaCarpetaListaSubcarpetasYLosFicherosDelFiltro) {
    EXPECT_EQ(ChooserEntries(dir.path(), {"*.jpg"}), (std::vector<std::string>{"..", "[fotos]", "Pista.JPG"}));
    EXPECT_EQ(ChooserEntries(dir.path() / "fotos", {"*.jpg", "*.png"}),
              (std::vector<std::string>{"..", "b.jpg", "c.png"}));
    // A folder that cannot be read lists only the way up.
    EXPECT_EQ(ChooserEntries(dir.path() / "no-existe", {"*"}), (std::vector<std::string>{".."}));
}

TEST_F(FilenameEditTest, SeEligeUnFicheroEntrandoEnUnaCarpeta) {
    std::vector<std::string> vistas;
    // The responder plays the user and must be installed before the click, which does not return
    // until the chooser has closed. Returning mrNone leaves the result to the button it clicked.
    Application->SetModalResponder([&](TForm& f) {
        auto* ch = dynamic_cast<TFileChooser*>(&f);
        if (!ch) return mrCancel;
        vistas = ch->lb_Entradas->Items().Items();
        ch->Choose(ch->lb_Entradas->Items().IndexOf("[fotos]"));
        // Choosing a folder reloads the list, so this index can only be looked up after the first
        // Choose: b.jpg is listed only inside fotos.
        ch->Choose(ch->lb_Entradas->Items().IndexOf("b.jpg"));
        drive::Click(*ch->b_Aceptar);
        return mrNone;
    });
    // The button is at the right end of the edit, here at x = 270 - 5 = 265 in its own
    // coordinates.
    const TPoint boton = fe->ClientToScreen({fe->Width() - 5, 5});
    drive::ClickAt(boton.X, boton.Y);
    EXPECT_EQ(vistas, (std::vector<std::string>{"..", "[fotos]", "Pista.JPG"}));
    EXPECT_EQ(fs::path(fe->Text()), fs::weakly_canonical(dir.path() / "fotos" / "b.jpg"));
    EXPECT_EQ(cambios, 1);
    // The next time it opens in the chosen file's folder.
    EXPECT_EQ(fe->StartFolder(), fs::weakly_canonical(dir.path() / "fotos"));
}

TEST_F(FilenameEditTest, SoloSeAceptaUnFicheroQueExiste) {
    int intentos = 0;
    Application->SetModalResponder([&](TForm& f) {
        auto* ch = dynamic_cast<TFileChooser*>(&f);
        if (!ch) return mrCancel;
        ++intentos;
        // A refused name leaves the chooser open, so one visit can try them all.
        for (const char* nombre : {"falta.jpg", "../x/../falta.jpg", ""}) {
            ch->e_Nombre->SetText(nombre);
            EXPECT_FALSE(ch->Accept()) << nombre;
        }
        // A typed folder name opens it instead.
        ch->e_Nombre->SetText("fotos");
        // False here means only that no file was chosen yet: the chooser has moved into the
        // folder.
        EXPECT_FALSE(ch->Accept());
        EXPECT_EQ(ch->Folder(), fs::weakly_canonical(dir.path() / "fotos"));
        drive::Click(*ch->b_Cancelar);
        return mrNone;
    });
    fe->SetText("sin cambiar");
    // SetText may count as a change, so the counter starts again just before Browse.
    cambios = 0;
    EXPECT_FALSE(fe->Browse());
    // Without this, a chooser that never opened would skip the checks inside the responder
    // unnoticed.
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(fe->Text(), "sin cambiar");
    EXPECT_EQ(cambios, 0);
}

TEST_F(FilenameEditTest, DesactivadoNoAbreElSelector) {
    int abiertos = 0;
    Application->SetModalResponder([&](TForm&) { ++abiertos; return mrCancel; });
    fe->SetEnabled(false);
    EXPECT_FALSE(fe->Browse());
    // Browse also gives false when the user cancels, so only this count shows that no chooser was
    // opened.
    EXPECT_EQ(abiertos, 0);
}

}  // namespace
