#pragma once
// The web page window: a borderless window in front of the game with the
// browser, the exit button, a loading strip and, when its caller disables
// the exit for a while (the home-page visit), a click prompt. It is made
// anew for every page; at most one is the global F_Web.
#include <functional>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/timer.h"
#include "web/navegador_web.h"

class TF_Web;
inline TF_Web* F_Web = nullptr;

class TF_Web : public plat::TForm {
public:
    // Makes the window's browser; the program's draws pages, tests record.
    using FabricaNavegador = std::function<std::unique_ptr<INavegadorWeb>(TF_Web& ventana)>;
    static FabricaNavegador& Fabrica();

    explicit TF_Web(plat::TComponent* owner);
    ~TF_Web() override;
    const char* ClassName() const override { return "TF_Web"; }

    // The window's parts.
    plat::TShape* Shape1 = nullptr;
    INavegadorWeb* WebBrowser = nullptr;
    plat::TShape* s_Boton = nullptr;
    plat::TSpeedButton* sb_Boton = nullptr;
    plat::TImage* i_animacion = nullptr;
    plat::TPanel* Panel1 = nullptr;
    plat::TImage* Image1 = nullptr;
    plat::TTimer* Timer = nullptr;

    bool PaginaInicial = true;
    bool PrimeraVez = true;
    bool CierreVoluntario = false;
    std::string Direccion;
    std::string DireccionSiguiente;
    std::string DatosPost;
    // The loading strip runs while a page loads.
    bool Cargando = false;

    void FormCreate();
    void FormShow();
    void sb_BotonClick();
    void TimerTimer();
    void FormDeactivate();
    void AntesDeNavegar(const std::string& direccion);
    void DocumentoCompleto(bool principal);
    void NuevaVentana(const std::string& direccion);
    void PantallaCompleta();

private:
    void RestaurarNavegador();
    std::unique_ptr<INavegadorWeb> navegadorPropio_;
    plat::TTimer* atender_ = nullptr;
};

// How a caller opens a page in the window.
struct TPaginaWeb {
    std::string Direccion;
    std::string DatosPost;           // a url-encoded POST body ("" for a GET)
    std::string DireccionSiguiente;  // where the exit button leads first
    bool ConSalida = true;           // false: the exit stays disabled for a while
};
// Frees any open page window, makes a new one as F_Web and shows it
// without waiting.
TF_Web* AbrirPaginaWeb(const TPaginaWeb& pagina);
// A page window is open (the application holds a window named "F_Web").
bool HayVentanaWeb();
// Pumps messages until no message box and no page window shows (callers
// that must not run beside one).
void EsperarSinVentanas();
// A local page of the base folder (the results report) as the window's address.
std::string DireccionLocal(const std::string& rutaRelativa);
