/*
 * Takes the program from its command line to the message loop and back to an exit code.
 * EjecutarPrograma opens the window, then IniciarPrograma builds the splash and the start-up form,
 * whose constructors do the real work: by the time the second returns, the folders, fonts, dialogs
 * and main form exist. The order matters, since each stage uses globals set by the one before. A
 * missing logo or required picture shows an error box and ends the process on the spot.
 */
#include "shell/inicio.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/core/rtl.h"
#include "platform/core/stop_signal.h"
#include "platform/draw/display.h"
#include "platform/draw/stretch_bitmap.h"
#include "platform/draw/text.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "shell/dialogos.h"
#include "shell/estado_programa.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// _Exit runs no destructors or exit handlers, so nothing is saved or released here. It also
// follows a FinInmediato that returns; only one that does not return avoids it.
void TerminarYa() {
    if (FinInmediato) FinInmediato();
    std::_Exit(EXIT_FAILURE);
}

// [Graficos] Logo as written in Brakkon.ini, with "\" as the separator.
std::string NombreLogo() {
    IniFile ini(Base(), "Brakkon.ini");
    return ini.ReadString("Graficos", "Logo", "Logo.bmp");
}

// Turns "a\b.bmp" into "a/b.bmp" for the file search; the error message keeps the name as the
// player wrote it.
std::string ConBarras(std::string s) {
    for (char& c : s)
        if (c == '\\') c = '/';
    return s;
}

// A picture the program will not start without, with the text shown when it is missing.
struct FicheroRequerido {
    const char* ruta;
    const char* mensaje;
};

constexpr FicheroRequerido FicherosRequeridos[] = {
    {"Coches/f1-zvk-zvk-ranvel.bmp", "No se encuentra el fichero ..\\Coches\\f1-zvk-zvk-ranvel.bmp"},
    {"Paises/xx.gif", "No se encuentra el fichero ..\\Paises\\xx.gif"},
    {"Mecanicos/f1-Default-pemo.bmp", "No se encuentra el fichero ..\\Mecanicos\\f1-Default-pemo.bmp"},
};

}  // namespace

const std::vector<std::string>& CarpetasDatos() {
    // "Sonidos" stands ahead of its five subfolders, so the parent is there when CreateFolder
    // reaches them.
    static const std::vector<std::string> carpetas = {
        "Circuitos",      "Coches",        "Mecanicos",     "Fonts",        "Graficos",        "Jugadores",
        "Sonidos",        "Sonidos/Motor", "Sonidos/Derrape", "Sonidos/Golpe", "Sonidos/Hierba", "Sonidos/Arena",
        "VueltasFantasma", "Musica",       "Paises",        "Lenguajes",    "Resultados",      "Capturas",
        "ForceFeedBack",  "Skins",         "Repeticiones",  "SetUps",       "Bots",
    };
    return carpetas;
}

void AbortarInicio(const std::string& texto) {
    MessageDlg(texto, mtError, {mbOK});
    TerminarYa();
}

void RecortarVentanaConImagen(TForm* ventana, const TPicture& imagen) {
    const int w = imagen.Width(), h = imagen.Height();
    if (!ventana || w <= 0 || h <= 0) return;
    const TColor clave = imagen.Pixel(0, 0);
    // One flag per pixel, row by row, true where the window remains: in a picture 100 wide, pixel
    // (3,2) is entry 203.
    std::vector<bool> region(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) region[static_cast<size_t>(y) * w + x] = imagen.Pixel(x, y) != clave;
    ventana->SetWindowRegion(std::move(region), w, h);
}

// ---- the splash ----

TF_Inicio::TF_Inicio(TComponent* owner) : TForm(owner) {
    SetName("F_Inicio");
    SetBorderStyle(bsNone);
    SetFormStyle(fsStayOnTop);
    SetPosition(poScreenCenter);
    SetCaption(" ");
    i_logo = new TImage(this);
    i_logo->SetName("i_logo");
    i_logo->SetAutoSize(true);
    i_logo->SetCenter(true);
    i_logo->SetTransparent(true);
    // The handler has to be in place before DoCreate, which sets off the creation work.
    OnCreate = [this](TObject*) { FormCreate(); };
    DoCreate();
}

TF_Inicio::~TF_Inicio() {
    // Another instance's pointer is left alone.
    if (F_Inicio == this) F_Inicio = nullptr;
}

void TF_Inicio::FormCreate() {
    const std::string logo = NombreLogo();
    const std::string mensaje = "No se encuentra el fichero ..\\Graficos\\" + logo;
    const auto fichero = Base().Find("Graficos/" + ConBarras(logo));
    // The tests run in order and stop at the first failure: file not found, not a regular file,
    // not loadable, or loaded without content.
    if (!fichero || !std::filesystem::is_regular_file(*fichero) || !i_logo->Picture().LoadFromFile(fichero->string()) ||
        i_logo->Picture().Empty()) {
        MessageDlg(mensaje, mtError, {mbOK});
        TerminarYa();
        return;
    }
    // The image sizes itself to its picture, so its width and height are right only after the load
    // above.
    SetClientWidth(i_logo->Width());
    SetClientHeight(i_logo->Height());
    RecortarVentanaConImagen(this, i_logo->Picture());
    Application->HintPause = 0;
}

// ---- the start-up work ----

TF_Inicializacion::TF_Inicializacion(TComponent* owner) : TForm(owner) {
    SetName("F_Inicializacion");
    SetCaption("Brakkon");
    flb_fuentes = new TListBox(this);
    flb_fuentes->SetName("flb_fuentes");
    flb_fuentes->SetVisible(false);
    OnCreate = [this](TObject*) { FormCreate(); };
    DoCreate();
}

TF_Inicializacion::~TF_Inicializacion() {
    if (F_Inicializacion == this) F_Inicializacion = nullptr;
}

void TF_Inicializacion::FormCreate() {
    // The splash is shown and messages are processed before the slow work, so that it can be
    // painted meanwhile.
    if (F_Inicio) F_Inicio->Show();
    Application->ProcessMessages();
    SetCaption("Brakkon");
    rtl::Randomize();
    std::error_code ec;
    // With the error_code overload a failed change of directory does not throw, and the start goes
    // on.
    std::filesystem::current_path(Base().Root(), ec);
    for (const std::string& carpeta : CarpetasDatos()) Base().CreateFolder(carpeta);
    for (const auto& f : FicherosRequeridos)
        if (!Base().FileExists(f.ruta)) {
            AbortarInicio(f.mensaje);
            return;
        }
    for (const std::string& nombre : Base().ListFiles("Fonts", "*.ttf")) {
        flb_fuentes->Items().Add(nombre);
        if (auto ruta = Base().Find("Fonts/" + nombre)) AddFontFile(ruta->string());
        Application->ProcessMessages();
    }
    Application->ProcessMessages();
    CrearDialogosPermanentes();
    // Application owns the main form, so it outlives this start-up form, which is freed soon
    // after.
    F_Principal = new TF_Principal(Application);
    F_Principal->PrimerArgumento = ArgumentosPrograma.empty() ? std::string() : ArgumentosPrograma.front();
    if (AlCrearPrincipal) AlCrearPrincipal(*F_Principal);
    // FormCreate is called by hand, after the constructor, because the argument and whatever
    // AlCrearPrincipal binds must be there before it runs.
    F_Principal->FormCreate();
}

// ---- the program ----

void IniciarPrograma() {
    Application->SetTitle("Brakkon");
    // Without a display nothing waits on a box nobody can answer.
    Application->CloseModalsWithoutDisplay = true;
    // The picture mapper's refusals go to the program's message box.
    TStretchBitmap::SetErrorHandler([](const std::string& texto) { MessageDlg(texto, mtError, {mbOK}); });
    // The global is set once the constructor returns, and the next form's creation relies on it to
    // show the splash.
    F_Inicio = new TF_Inicio(Application);
    F_Inicializacion = new TF_Inicializacion(Application);
    Application->ProcessMessages();
    // The list holds copies of both pointers, so the destructors may clear the globals while the
    // loop runs.
    for (TForm* f : {static_cast<TForm*>(F_Inicio), static_cast<TForm*>(F_Inicializacion)}) {
        if (!f) continue;
        f->Close();
        f->Free();
    }
    F_Inicio = nullptr;
    F_Inicializacion = nullptr;
    Application->ProcessMessages();
    Application->SetMainForm(F_Principal);
    // A stop signal closes the program by its own path, as the window's
    // close box does (the configuration saved); a dedicated server closes
    // through its console, whose text mode answers the signal itself.
    Application->OnStopRequest = [] {
        if (F_Server && F_Server->AlLatir) return;
        if (F_Server)
            F_Server->Close();
        else if (F_Principal)
            F_Principal->Close();
    };
    F_Principal->Show();
    // A dedicated server shows its console instead of the menus: the main
    // form stays minimised behind it.
    if (EsServidorDedicado) {
        // Minimising comes after Show, and the console is shown last.
        F_Principal->SetWindowState(wsMinimized);
        if (F_Server) F_Server->Show();
    }
}

bool AbrirVentanaPrograma() {
    if (!InitVideo() || !OpenScreen(1024, 768, 32, false)) {
        std::fprintf(stderr, "Brakkon: %s\n", LastVideoError().c_str());
        return false;
    }
    Screen->SetSize(1024, 768);
    SetWindowTitle("Brakkon");
    InstallStopSignals();
    // The frame timer runs from the idle step while it is the idle handler.
    Application->OnIdle = [](TObject*, bool& done) {
        // With no timer as idle handler the step reports itself done, which lets the loop sleep.
        TCustomDXTimer* t = TCustomDXTimer::ManejadorInactividad();
        done = t ? t->ProcesarInactividad() : true;
    };
    // While nothing moves the loop sleeps on its input until the next tick.
    Application->IdleWakeIn = [] {
        const TCustomDXTimer* t = TCustomDXTimer::ManejadorInactividad();
        return t ? t->EsperaHastaTick() : TApplication::MaxIdleSleep;
    };
    return true;
}

int EjecutarPrograma(int argc, char** argv) {
    // Drops the program's name: argc 3 leaves two arguments, and argc 0 gives an empty range
    // instead of one that starts past its end.
    ArgumentosPrograma.assign(argv + std::min(argc, 1), argv + argc);
    if (!AbrirVentanaPrograma()) return EXIT_FAILURE;
    IniciarPrograma();
    Application->Run();
    // The idle callbacks go before the forms do, so no frame step runs while they are being freed.
    Application->OnIdle = nullptr;
    Application->IdleWakeIn = nullptr;
    while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    // The screen closes only when no form is left; the loop above relies on Free taking the form
    // off the list.
    CloseScreen();
    return TerminadoConError ? EXIT_FAILURE : EXIT_SUCCESS;
}
