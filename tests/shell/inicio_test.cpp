// The program's start on a temporary base folder: what it needs before the
// main form, the message that stops it when something is missing, and the
// fonts it registers.
#include "shell/inicio.h"

#include <filesystem>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/stretch_bitmap.h"
#include "platform/draw/text.h"
#include "shell/dialogos.h"
#include "shell/estado_programa.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "tests/shell/graficos_skin_fixture.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;

// Thrown in place of ending the process, so a stopped start unwinds back into Start().
struct InicioAbortado {};

// Runs the real start-up on a temporary base folder. Each modal box is answered with OK and
// recorded, so a test can compare the messages with the point where the start stopped.
class InicioTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        // Remembered because a completed start makes the base folder the current directory.
        cwd = std::filesystem::current_path();
        FinInmediato = [] { throw InicioAbortado{}; };
        // Records the caption of the label called Message, or the form's name if it has none. The
        // program's own box keeps its text in l_Texto, so it is recorded as "F_Mensaje".
        Application->SetModalResponder([this](TForm& f) {
            auto* l = f.Find<TLabel>("Message");
            messages.push_back(l ? l->Caption() : f.Name());
            return mrOk;
        });
    }
    // The directory is restored here, before the members are destroyed, so the process is no
    // longer inside the temporary folder when that goes. Fonts registered from the folder are
    // dropped for the same reason.
    void TearDown() override {
        FinInmediato = nullptr;
        std::filesystem::current_path(cwd);
        ClearFontFaces();
        FormsTest::TearDown();
    }
    // A small BMP with a key-coloured corner.
    void Picture(const std::string& rel) { Picture(dir.path(), rel); }
    static void Picture(const std::filesystem::path& root, const std::string& rel) {
        TPicture p;
        p.SetSize(8, 6);
        TCanvas c(p);
        c.Brush.Color = clFuchsia;
        c.FillRect(MakeRect(0, 0, 8, 6));
        c.Brush.Color = clNavy;
        // Columns 2 to 5 and rows 1 to 4 become navy, leaving a border in the key colour all
        // round.
        c.FillRect(MakeRect(2, 1, 6, 5));
        std::filesystem::create_directories((root / rel).parent_path());
        // A failed ASSERT leaves only this helper: the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(SaveBmp(Surface::Adopt(p.Surface(), false), (root / rel).string()));
    }
    void AllPictures() {
        Picture("Graficos/Logo.bmp");
        Picture("Coches/f1-zvk-zvk-ranvel.bmp");
        // Six bytes of header are enough, because the start only needs this file to exist.
        dir.write("Paises/xx.gif", "GIF89a");
        Picture("Mecanicos/f1-Default-pemo.bmp");
        // The skin's pictures: without them the start-up ends with m97.
        pruebas::EscribirGraficosSkin(plat::BaseFolder(dir.path()));
    }
    // Runs the start; true when it got to the main form.
    bool Start() {
        // Only the start's own stop is caught. Another exception goes on to the test framework and
        // fails the test.
        try {
            IniciarPrograma();
            return true;
        } catch (const InicioAbortado&) {
            return false;
        }
    }
    // Lists the folders at any depth, relative to the base and with forward slashes. The result is
    // sorted because directory iteration has no fixed order.
    std::vector<std::string> Folders() const {
        std::vector<std::string> r;
        for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
            if (e.is_directory()) r.push_back(std::filesystem::relative(e.path(), dir.path()).generic_string());
        std::sort(r.begin(), r.end());
        return r;
    }
    testsupport::TempDir dir;
    ScopedBase base{dir.path()};
    std::filesystem::path cwd;
    std::vector<std::string> messages;
};

// The empty folder list proves the order: the splash picture is checked before the data folders
// are created.
TEST_F(InicioTest, NoDataFoldersStopsAtTheSplashPictureBeforeAnyFolder) {
    EXPECT_FALSE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{"No se encuentra el fichero ..\\Graficos\\Logo.bmp"}));
    EXPECT_TRUE(Folders().empty());
    EXPECT_EQ(F_Principal, nullptr);
}

TEST_F(InicioTest, OnlyTheSplashCreatesTheFoldersAndStopsAtTheCar) {
    Picture("Graficos/Logo.bmp");
    EXPECT_FALSE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{"No se encuentra el fichero ..\\Coches\\f1-zvk-zvk-ranvel.bmp"}));
    std::vector<std::string> expected = CarpetasDatos();
    std::sort(expected.begin(), expected.end());
    // Equality works both ways: a folder missing from the disk fails, and so does one the start
    // creates without listing it. Graficos, made by the test itself, is on the list too.
    EXPECT_EQ(Folders(), expected);
    EXPECT_EQ(expected.size(), 23u);
}

// The order is car, flag, mechanic. In each case the first missing one is named, even when a later
// one is missing as well: with only the car present, the flag is reported and not the mechanic.
TEST_F(InicioTest, RequiredPicturesAreCheckedInOrder) {
    struct Case {
        std::vector<std::string> present;
        std::string message;
    } cases[] = {
        {{"Coches/f1-zvk-zvk-ranvel.bmp"}, "No se encuentra el fichero ..\\Paises\\xx.gif"},
        {{"Paises/xx.gif", "Mecanicos/f1-Default-pemo.bmp"}, "No se encuentra el fichero ..\\Coches\\f1-zvk-zvk-ranvel.bmp"},
        {{"Coches/f1-zvk-zvk-ranvel.bmp", "Paises/xx.gif"}, "No se encuentra el fichero ..\\Mecanicos\\f1-Default-pemo.bmp"},
    };
    for (const auto& c : cases) {
        testsupport::TempDir d;
        // Takes the place of the fixture's base until the end of this round.
        ScopedBase b(d.path());
        Picture(d.path(), "Graficos/Logo.bmp");
        // One letter is no picture, yet the start goes on to the next check, so these three are
        // tested for presence only. The logo is different: it has to be readable.
        for (const auto& f : c.present) d.write(f, "x");
        messages.clear();
        EXPECT_FALSE(Start());
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
        std::filesystem::current_path(cwd);
    }
}

TEST_F(InicioTest, ALogoInASubFolderAndAMissingOneNamedAsConfigured) {
    // The configured path uses a backslash. It has to find the file under Graficos/Inicio on disk,
    // while the message repeats it as written.
    dir.write("Brakkon.ini", "[Graficos]\r\nLogo=Inicio\\Splash.bmp\r\n");
    EXPECT_FALSE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{"No se encuentra el fichero ..\\Graficos\\Inicio\\Splash.bmp"}));
    messages.clear();
    Picture("Graficos/Inicio/Splash.bmp");
    EXPECT_FALSE(Start());  // now it gets past the splash
    EXPECT_EQ(messages, (std::vector<std::string>{"No se encuentra el fichero ..\\Coches\\f1-zvk-zvk-ranvel.bmp"}));
}

// A file that exists but cannot be read gives the same message as a missing one.
TEST_F(InicioTest, AnUnreadableLogoStops) {
    dir.write("Graficos/Logo.bmp", "not a picture");
    EXPECT_FALSE(Start());
    EXPECT_EQ(messages, (std::vector<std::string>{"No se encuentra el fichero ..\\Graficos\\Logo.bmp"}));
}

TEST_F(InicioTest, AllPicturesReachTheMainForm) {
    AllPictures();
    ASSERT_TRUE(Start());
    // No configuration yet: only the notice of this version's first run.
    EXPECT_EQ(messages, std::vector<std::string>{"F_Mensaje"});
    ASSERT_NE(F_Mensaje, nullptr);
    // rfind from position 0 is a prefix test: it gives 0 only when the caption begins with this
    // text.
    EXPECT_EQ(F_Mensaje->l_Texto->Caption().rfind("Version 1.12C", 0), 0u) << F_Mensaje->l_Texto->Caption();
    ASSERT_NE(F_Principal, nullptr);
    EXPECT_EQ(Application->MainForm(), F_Principal);
    EXPECT_TRUE(F_Principal->Visible());
    // The main form's creation ends by starting the frame timer.
    EXPECT_TRUE(F_Principal->DXTimer.Enabled());
    EXPECT_EQ(F_Inicio, nullptr);
    EXPECT_EQ(F_Inicializacion, nullptr);
    // Checked by name as well as through the globals, so a form that was left alive with its
    // pointer cleared would be noticed.
    EXPECT_EQ(Screen->FindForm("F_Inicio"), nullptr);
    EXPECT_EQ(Application->Title(), "Brakkon");
    // The splash shows hints at once; the main form sets the program's pause.
    EXPECT_EQ(Application->HintPause, 500);
    // The dialogs exist before the main form, in their order.
    const std::vector<std::string> order = {
        "F_Mensaje",          "F_Creditos",       "F_CrearPartida",    "F_SubirTiempos",      "F_Conectarse",
        "F_Contrasenya",      "F_ValidarUsuario", "F_RuedaPrensa",     "F_Estrategia",        "F_Prevision",
        "F_TeamSpeak",        "F_Repeticiones",   "F_SetUps",          "F_OpcionesCampeonatos", "F_Campeonatos",
        "F_CampeonatosSulka", "F_CrearCampeonato", "F_CarreraRapida",  "F_SubMenu",           "F_SubMenuChat",
        "F_ControlesCrearCircuito", "F_Chat",     "F_Principal",
    };
    // The whole list is compared in order, so adding, removing or moving a form in the start-up
    // needs the same change here.
    std::vector<std::string> names;
    for (int i = 0; i < Screen->FormCount(); ++i) names.push_back(Screen->Forms(i)->Name());
    EXPECT_EQ(names, order);
    EXPECT_NE(F_CrearPartida, nullptr);
    // The current directory comes back with symbolic links resolved, so the temporary path has to
    // be resolved too.
    EXPECT_EQ(std::filesystem::current_path(), std::filesystem::canonical(dir.path()));
}

TEST_F(InicioTest, ThePictureMappersRefusalsReachTheMessageBox) {
    AllPictures();
    ASSERT_TRUE(Start());
    messages.clear();  // the first run's notice
    // No source is set, so Stretch refuses. The start installed the error handler that turns the
    // refusal into a message box.
    TStretchBitmap mapper;
    EXPECT_FALSE(mapper.Stretch());
    EXPECT_EQ(messages, std::vector<std::string>{"No source bitmap."});
    // The handler is shared by all mappers, so it is removed here and does not reach into later
    // tests.
    TStretchBitmap::SetErrorHandler(nullptr);
}

TEST_F(InicioTest, ClosingTheMainFormEndsTheLoop) {
    AllPictures();
    ASSERT_TRUE(Start());
    // The close comes from inside the loop, at its first idle moment. If closing did not end the
    // loop, Run would not return and the test would hang.
    Application->OnIdle = [](TObject*, bool& done) {
        done = true;
        F_Principal->Close();
    };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(InicioTest, OnlyTtfFontsAreRegistered) {
    AllPictures();
    // Looked up before the start, because afterwards the same question is answered with the
    // registered copy.
    const std::filesystem::path sans = FontFileFor("DejaVu Sans", false);
    const std::filesystem::path mono = sans.parent_path() / "DejaVuSansMono.ttf";
    ASSERT_TRUE(std::filesystem::exists(sans));
    ASSERT_TRUE(std::filesystem::exists(mono));
    std::filesystem::create_directories(dir.path() / "Fonts");
    // Both copies hold the same family, and the capital extension has to count as well.
    for (const char* name : {"b-letra.ttf", "a-letra.TTF"}) std::filesystem::copy_file(sans, dir.path() / "Fonts" / name);
    // The other names hold a family of their own, so registering any of them shows.
    for (const char* name : {"0-mono.otf", "mono.txt", "mono.ttf.bak", "ttf"})
        std::filesystem::copy_file(mono, dir.path() / "Fonts" / name);
    ASSERT_TRUE(Start());
    ASSERT_NE(F_Principal, nullptr);
    // The start-up forms are gone: the names were listed in the hidden list box.
    EXPECT_EQ(FontFileFor("DejaVu Sans", false), (dir.path() / "Fonts" / "a-letra.TTF").string());
    // The path may be any system font, but it must not lie in the temporary folder, where only the
    // files with other extensions hold this family.
    EXPECT_EQ(FontFileFor("DejaVu Sans Mono", false).find(dir.str()), std::string::npos)
        << FontFileFor("DejaVu Sans Mono", false) << " was registered";
}

// Only the first argument counts, and its case does not matter: "-server" followed by "x" gives a
// server, "x" followed by "-SERVER" does not.
TEST_F(InicioTest, TheFirstArgumentReachesTheMainForm) {
    const struct {
        std::vector<std::string> argumentos;
        bool servidor;
    } casos[] = {{{}, false}, {{"-SERVER"}, true}, {{"-server", "x"}, true}, {{"x", "-SERVER"}, false}};
    for (const auto& c : casos) {
        testsupport::TempDir d;
        ScopedBase b(d.path());
        for (const char* f : {"Graficos/Logo.bmp", "Coches/f1-zvk-zvk-ranvel.bmp", "Mecanicos/f1-Default-pemo.bmp"})
            Picture(d.path(), f);
        d.write("Paises/xx.gif", "GIF89a");
        ArgumentosPrograma = c.argumentos;
        const bool arrancado = Start();
        // Cleared before the assertion below, which could otherwise leave the test with the
        // arguments still set for the next one.
        ArgumentosPrograma.clear();
        ASSERT_TRUE(arrancado);
        ASSERT_NE(F_Principal, nullptr);
        EXPECT_EQ(EsServidorDedicado, c.servidor) << (c.argumentos.empty() ? "" : c.argumentos[0]);
        // The start sets this global, so each round has to begin with it false again.
        EsServidorDedicado = false;
        while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
        // The start moved into d, which is removed at the end of this round, so leave it first.
        std::filesystem::current_path(cwd);
    }
}

TEST_F(InicioTest, AnEmptyFontsFolderIsFine) {
    AllPictures();
    EXPECT_TRUE(Start());
}

TEST_F(InicioTest, KeyColourPixelsBecomeHolesInsideToo) {
    TPicture p;
    p.SetSize(4, 4);
    // K marks the key colour: two corners, and two pixels inside at (1,1) and (2,2) that touch no
    // edge of the picture.
    const char* rows[] = {"K..K", ".K..", "..K.", "...."};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) p.SetPixel(x, y, rows[y][x] == 'K' ? clFuchsia : clNavy);
    auto* f = MakeForm("F_Forma", 10, 20, 4, 4);
    f->Show();
    RecortarVentanaConImagen(f, p);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(f->InWindowRegion(x, y), rows[y][x] != 'K') << x << "," << y;
            // FormAt takes screen coordinates, so the form's position (10, 20) is added. A hole
            // must not catch the mouse either.
            EXPECT_EQ(Screen->FormAt(10 + x, 20 + y) == f, rows[y][x] != 'K') << x << "," << y;
        }
    // The holes show what is behind.
    f->SetColor(clWhite);
    TPicture shot;
    shot.SetSize(40, 40);
    Application->SetTarget(shot.Surface());
    Application->DesktopColor = clRed;
    Application->Paint();
    // Screen (10, 20) is the form's corner hole and shows the red desktop. (11, 20) is solid
    // white, and (11, 21) is the inner hole at (1,1).
    EXPECT_EQ(shot.Pixel(10, 20), clRed);
    EXPECT_EQ(shot.Pixel(11, 20), clWhite);
    EXPECT_EQ(shot.Pixel(11, 21), clRed);
    Application->DesktopColor = clBlack;
    // Detached before `shot` and its surface go out of scope.
    Application->SetTarget(nullptr);
}

}  // namespace
