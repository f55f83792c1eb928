/*
 * Shows web pages in a window of the program with one exit button, and offers the wait that other
 * dialogs use before they open. AbrirPaginaWeb replaces the window in F_Web, sets the address and
 * shows it; FormShow then starts the navigation, so the fields must be set before Show. The
 * browser reports back through four callbacks that keep it in place, track loading and decide when
 * the exit button is enabled. A timer enables that button after 25 seconds whatever the page does.
 * Closing frees the form, and its destructor clears F_Web.
 */
#include "web/f_web.h"

#include "web/animacion_gif.h"

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "shell/dialogo_menu.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/servicios_web.h"

using namespace plat;

namespace {

// The browser ends at 985 across and 621 down, inside the 992 by 657 form and just above the
// bottom bar, which starts at 626.
constexpr int kX = 8, kY = 8, kAncho = 977, kAlto = 613;

// The hosts whose pages stay in the window: the service and its site and help hosts.
TSitiosPropios SitiosPrograma() {
    TSitiosPropios s;
    const TSitioWeb sitio = LeerSitioWeb(ServiciosWebPrograma());
    // An address without a host is left out, which covers a missing main form. A host named by two
    // of the addresses is listed twice.
    for (const std::string& d : {sitio.Sitio, sitio.Ayuda, F_Principal ? F_Principal->URLBase : std::string()})
        if (!UrlHost(d).empty()) s.Hosts.push_back(UrlHost(d));
    return s;
}

}  // namespace

// Lets another browser take the place of the built-in one. It is empty by default and is read in
// the constructor, so it must be set before the window is made.
TF_Web::FabricaNavegador& TF_Web::Fabrica() {
    static FabricaNavegador f;
    return f;
}

// Creates all controls and handlers first and calls DoCreate last, because that fires OnCreate,
// and FormCreate uses the timer and the button.
TF_Web::TF_Web(TComponent* owner) : TForm(owner) {
    SetName("F_Web");
    Shape1 = dialogo::Preparar(this, 992, 657);
    SetKeyPreview(true);
    if (Fabrica()) {
        navegadorPropio_ = Fabrica()(*this);
        WebBrowser = navegadorPropio_.get();
    } else {
        auto* n = new TNavegadorPagina(this);
        n->SetName("WebBrowser");
        n->SetParent(this);
        // The list is taken once, when the window is made; a later change of the site's addresses
        // reaches the next window.
        n->Sitios = SitiosPrograma();
        WebBrowser = n;
        // Finished replies reach the page on the user-interface thread.
        atender_ = new TTimer(this);
        atender_->SetInterval(30);
        atender_->OnTimer = [n](TObject*) { n->Atender(); };
        // Only a page or its pictures on their way need the look.
        atender_->ActiveWhile = [n] { return n->Cargando(); };
    }
    WebBrowser->AntesDeNavegar = [this](const std::string& d) { AntesDeNavegar(d); };
    WebBrowser->DocumentoCompleto = [this](bool p) { DocumentoCompleto(p); };
    WebBrowser->NuevaVentana = [this](const std::string& d) { NuevaVentana(d); };
    WebBrowser->PantallaCompleta = [this] { PantallaCompleta(); };
    RestaurarNavegador();

    s_Boton = new TShape(this);
    s_Boton->SetName("s_Boton");
    s_Boton->SetParent(this);
    s_Boton->SetBounds(846, 626, 140, 24);
    s_Boton->Brush().Color = 329043;
    s_Boton->Pen().Color = clGray;
    s_Boton->Pen().Width = 2;
    sb_Boton = dialogo::Boton(this, "sb_Boton", "salir", 846, 626, 140, 24);
    {
        TFont f = sb_Boton->Font();
        f.Height = -16;
        sb_Boton->SetFont(f);
    }
    sb_Boton->SetCursor(crHandPoint);
    sb_Boton->OnClick = [this](TObject*) { sb_BotonClick(); };

    i_animacion = new TImage(this);
    i_animacion->SetName("i_animacion");
    i_animacion->SetParent(this);
    i_animacion->SetBounds(8, 626, 835, 24);
    i_animacion->SetStretch(true);
    // If the file can't be animated, it is loaded as a still picture; if it isn't found, the image
    // stays empty.
    if (auto f = Base().Find("graficos/cargando.gif"))
        if (!AnimarImagenGif(*i_animacion, "graficos/cargando.gif")) i_animacion->Picture().LoadFromFile(f->string());

    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetBounds(760, 144, 69, 201);
    Panel1->SetColor(clRed);
    Panel1->SetVisible(false);
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(Panel1);
    Image1->SetBounds(4, 4, 61, 193);
    if (auto f = Base().Find("graficos/clic.bmp")) Image1->Picture().LoadFromFile(f->string());

    Timer = new TTimer(this);
    // Stays off until FormCreate starts it, so the 25 seconds count from the window's creation and
    // not from the page's arrival.
    Timer->SetEnabled(false);
    Timer->SetInterval(25000);
    Timer->OnTimer = [this](TObject*) { TimerTimer(); };

    OnShow = [this](TObject*) { FormShow(); };
    OnDeactivate = [this](TObject*) { FormDeactivate(); };
    // A failure to stop the browser is swallowed so that it can't keep the window open. With
    // caFree the form destroys itself after closing, so pointers to it must not be kept.
    OnClose = [this](TObject*, TCloseAction& accion) {
        Cargando = false;
        try {
            WebBrowser->Parar();
        } catch (...) {
        }
        accion = caFree;
    };
    // Escape takes the same path as the button: it does nothing while the button is disabled, and
    // goes on to DireccionSiguiente if there is one.
    auto escape = [this] {
        if (sb_Boton->Enabled()) sb_Boton->Click();
    };
    OnKeyDown = [escape](TObject*, uint16_t& tecla, TShiftState) {
        if (tecla == 27) {
            tecla = 0;
            escape();
        }
    };
    OnKeyPress = [escape](TObject*, char& tecla) {
        if (tecla == 27) {
            tecla = 0;
            escape();
        }
    };
    OnCreate = [this](TObject*) { FormCreate(); };
    DoCreate();
}

// The callbacks capture this form, and the browser is destroyed after this body has run. Clearing
// them stops a late event from calling into a half-destroyed form.
TF_Web::~TF_Web() {
    if (F_Web == this) F_Web = nullptr;
    if (WebBrowser) {
        WebBrowser->AntesDeNavegar = nullptr;
        WebBrowser->DocumentoCompleto = nullptr;
        WebBrowser->NuevaVentana = nullptr;
        WebBrowser->PantallaCompleta = nullptr;
    }
}

void TF_Web::FormCreate() {
    Timer->SetEnabled(true);
    PaginaInicial = true;
    PrimeraVez = true;
    CierreVoluntario = false;
    Application->ProcessMessages();
    sb_Boton->SetCaption(Boton(6));
}

void TF_Web::RestaurarNavegador() { WebBrowser->Colocar(kX, kY, kAncho, kAlto); }

void TF_Web::FormShow() {
    dialogo::AlMostrar(this);
    // Navigates on the first showing only, so hiding and showing the window again keeps the page.
    // The post data is emptied once handed over.
    if (PrimeraVez) {
        RestaurarNavegador();
        if (!DatosPost.empty()) {
            WebBrowser->Navegar(Direccion, DatosPost);
            DatosPost.clear();
        } else {
            WebBrowser->Navegar(Direccion, "");
        }
        RestaurarNavegador();
    }
    Application->ProcessMessages();
    PrimeraVez = false;
    Panel1->SetLeft(760);
    // The panel shows exactly while the exit button is disabled.
    Panel1->SetVisible(!sb_Boton->Enabled());
    Screen->SetCursor(crDefault);
}

// With a following address set, the first press goes there and the second one closes the window.
// The address is copied and cleared before navigating, so it is used once.
void TF_Web::sb_BotonClick() {
    if (!DireccionSiguiente.empty()) {
        const std::string siguiente = DireccionSiguiente;
        DireccionSiguiente.clear();
        WebBrowser->Navegar(siguiente, "");
        return;
    }
    // Set before Close, so that FormDeactivate doesn't pull the closing window back to the front.
    CierreVoluntario = true;
    Close();
}

// Fires once and then switches itself off. It puts a limit on how long a page opened without an
// exit can hold the user.
void TF_Web::TimerTimer() {
    Timer->SetEnabled(false);
    sb_Boton->SetEnabled(true);
}

// Keeps the page in front of the program's other forms when it loses focus, unless it is closing
// or hidden.
void TF_Web::FormDeactivate() {
    if (CierreVoluntario || !Visible()) return;
    // A box raised over the page (a notice, a question, the wait box, a
    // dialog) stays in front: the page's own buttons wait for its answer.
    if (Screen->MessageBoxVisible() || (F_Espera && F_Espera->Visible())) return;
    if (TForm* modal = Application->ModalForm(); modal && modal != this) return;
    BringToFront();
}

void TF_Web::AntesDeNavegar(const std::string&) {
    RestaurarNavegador();
    Cargando = true;
    if (!PaginaInicial) Panel1->SetVisible(false);
}

// Called for the main document and for partial ones; only the main one changes the loading state.
// The first main document leaves the exit button as it was and clears PaginaInicial, and the next
// one enables the button. A window opened with ConSalida false is therefore held until its second
// page or the timer.
void TF_Web::DocumentoCompleto(bool principal) {
    RestaurarNavegador();
    if (Panel1->Visible()) {
        try {
            // While the panel shows, the page is scrolled right by a screen's width; a browser
            // that can't do it is ignored.
            WebBrowser->Desplazar(Screen->Width(), 0);
        } catch (...) {
        }
    }
    if (!principal) return;
    if (!PaginaInicial) {
        sb_Boton->SetEnabled(true);
        Panel1->SetVisible(false);
    }
    PaginaInicial = false;
    Cargando = false;
}

// A page asking for a new window gets a replacement: the new form opens and this one closes.
// PaginaInicial is cleared by hand, so the first document there already enables the exit button.
void TF_Web::NuevaVentana(const std::string& direccion) {
    RestaurarNavegador();
    auto* nueva = new TF_Web(F_Principal ? static_cast<TComponent*>(F_Principal) : Application);
    nueva->SetName("");
    nueva->Direccion = direccion;
    nueva->PaginaInicial = false;
    nueva->sb_Boton->SetEnabled(false);
    nueva->Show();
    // Has to come after Show, because FormShow makes the panel visible when the button is
    // disabled.
    nueva->Panel1->SetVisible(false);
    CierreVoluntario = true;
    Close();
}

void TF_Web::PantallaCompleta() { RestaurarNavegador(); }

bool HayVentanaWeb() { return Screen->FindForm("F_Web") != nullptr; }

// Returns without waiting for the page to load or close. The window frees itself on closing, so
// the returned pointer is good only until then.
TF_Web* AbrirPaginaWeb(const TPaginaWeb& pagina) {
    if (HayVentanaWeb()) {
        try {
            if (F_Web) F_Web->Free();
        } catch (...) {
        }
        F_Web = nullptr;
    }
    Application->ProcessMessages();
    F_Web = new TF_Web(Application);
    F_Web->Direccion = pagina.Direccion;
    F_Web->DatosPost = pagina.DatosPost;
    F_Web->DireccionSiguiente = pagina.DireccionSiguiente;
    // Done before Show, as FormShow takes the panel's visibility from this button.
    if (!pagina.ConSalida) F_Web->sb_Boton->SetEnabled(false);
    F_Web->Show();
    return F_Web;
}

// Keeps handling messages so that the windows it waits for can be answered and closed. It also
// returns when the program is ending, even if one is still up; the 5 ms pause keeps the loop from
// using a whole processor core.
void EsperarSinVentanas() {
    while (Screen->MessageBoxVisible() || HayVentanaWeb()) {
        Application->ProcessMessages();
        if (Application->Terminated()) break;
        plat::Delay(5);
    }
}

std::string DireccionLocal(const std::string& rutaRelativa) {
    return "file://" + (Base().Root() / rutaRelativa).lexically_normal().generic_string();
}
