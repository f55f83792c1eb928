/*
 * Builds and runs the message box and the wait box, each a single form made on demand and reached
 * through a global pointer that its destructor clears. A message first takes down the wait box,
 * then sets the captions, measures the text, sizes the form, lays out the buttons and blocks in
 * ShowModal until a button stores its number in Pulsado. The wait box does not block: its caller
 * goes on working and ends the wait with OcultarEspera. The message form is hidden and used again,
 * while the wait form is freed after each wait.
 */
#include "shell/mensaje.h"

#include <algorithm>

#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "shell/arrastre_dialogo.h"
#include "shell/aspecto_caja.h"
#include "shell/estado_programa.h"
#include "shell/principal.h"

using namespace plat;

namespace {

TLabel* Texto(TForm* form) {
    auto* l = new TLabel(form);
    l->SetName("l_Texto");
    l->SetAlignment(taCenter);
    l->SetFont(FuenteCaja());
    l->SetColor(clBlack);
    l->SetLeft(20);
    return l;
}

// Places the label's text and returns its clamped size.
void AjustarEtiqueta(TLabel* l, const std::string& texto, int minimo) {
    // Autosizing on one line first gives the text's natural width. Only a text wider than 950 is
    // then fixed at that width and wrapped, so that AdjustSize can find the height it needs.
    l->SetWordWrap(false);
    l->SetAutoSize(true);
    l->SetCaption(texto);
    l->SetLeft(20);
    if (l->Width() > 950) {
        // A line wider than the box may be goes on at its words below.
        l->SetAutoSize(false);
        l->SetWidth(950);
        l->SetWordWrap(true);
        l->AdjustSize();
    }
    l->SetAutoSize(false);
    l->SetWidth(std::clamp(l->Width(), minimo, 950));
}

}  // namespace

TPoint TamanoCaja(int anchoEtiqueta, int altoEtiqueta, int altoExtra) {
    // With charset 128 the label's width counts a fifth more: 300 becomes 360 and the box 400
    // wide, where other charsets give 340.
    const int ancho = CharSetIdioma == 128 ? static_cast<int>(rtl::Round(anchoEtiqueta * 1.2)) : anchoEtiqueta;
    return {ancho + 40, altoEtiqueta + altoExtra};
}

// ---- the message box ----

TF_Mensaje::TF_Mensaje(TComponent* owner) : TForm(owner) {
    SetName("F_Mensaje");
    Borderless(this, 299, 92);
    SetKeyPreview(true);
    SetIsMessageBox(true);
    Shape1 = Marco(this, "Shape1");
    Shape1->SetAlign(alClient);
    // MostrarMensaje places the buttons anew at each call and replaces the captions of those it
    // shows, so these are only starting values.
    const int xs[] = {12, 82, 150};
    const TColor pens[] = {clSilver, clGray, clWhite};
    TShape** marcos[] = {&s_Boton1, &s_Boton2, &s_Boton3};
    TSpeedButton** botones[] = {&sb_Boton1, &sb_Boton2, &sb_Boton3};
    const char* captions[] = {"Reintentar", "Aceptar", "Cancelar"};
    for (int i = 0; i < 3; ++i) {
        auto* s = Marco(this, "s_Boton" + std::to_string(i + 1));
        s->Pen().Color = pens[i];
        s->Brush().Style = bsSolid;
        s->Brush().Color = clBlack;
        s->SetBounds(xs[i], 51, 140, 29);
        s->SetAnchors(akBottom);
        *marcos[i] = s;
        auto* b = new TSpeedButton(this);
        b->SetName("sb_Boton" + std::to_string(i + 1));
        b->SetBounds(xs[i], 51, 140, 29);
        b->SetAnchors(akBottom);
        b->SetFlat(true);
        b->SetTransparent(true);  // its frame shape shows behind it
        b->SetCursor(crHandPoint);
        b->SetFont(FuenteCaja());
        b->SetCaption(captions[i]);
        // i is captured by value because the loop variable is gone when the click comes; buttons
        // count from 1.
        b->OnClick = [this, i](TObject*) { BotonClick(i + 1); };
        *botones[i] = b;
    }
    l_Texto = Texto(this);
    l_Texto->SetTop(16);
    TransparentWnd = Translucencia(this);
    ArrastrarPorMarco(this, Shape1);
    OnKeyPress = [this](TObject* s, char& k) { FormKeyPress(s, k); };
    OnShow = [this](TObject* s) { FormShow(s); };
    // Hiding instead of freeing lets the next message use the same form.
    OnClose = [](TObject*, TCloseAction& a) { a = caHide; };
    DoCreate();
}

TF_Mensaje::~TF_Mensaje() {
    // Clearing the global makes the next MostrarMensaje build a new form instead of using a
    // deleted one.
    if (F_Mensaje == this) F_Mensaje = nullptr;
}

TSpeedButton* TF_Mensaje::Boton(int n) const { return n == 1 ? sb_Boton1 : n == 2 ? sb_Boton2 : sb_Boton3; }
TShape* TF_Mensaje::MarcoBoton(int n) const { return n == 1 ? s_Boton1 : n == 2 ? s_Boton2 : s_Boton3; }

// All three buttons end the modal loop with the same mrOk, so the answer travels in Pulsado, which
// MostrarMensaje reads once ShowModal returns.
void TF_Mensaje::BotonClick(int n) {
    Boton(n)->SetDown(false);
    Pulsado = static_cast<int16_t>(n);
    SetModalResult(mrOk);
}

void TF_Mensaje::FormKeyPress(TObject*, char& key) {
    // Hidden buttons are skipped, so a key acts only on places the current message shows. With
    // places 1 and 3 shown, Enter answers 1, Esc answers 3 and Space does nothing.
    auto pulsar = [this](int n) {
        if (Boton(n)->Visible()) Boton(n)->Click();
    };
    if (key == '\r') {
        pulsar(1);
        pulsar(2);
    } else if (key == 27 || key == ' ') {
        // A notice whose lone button answers for place 1 closes with Esc and
        // Space too, as a notice with button 2 does.
        if (!Boton(2)->Visible() && !Boton(3)->Visible()) pulsar(1);
        pulsar(2);
        if (key == 27) pulsar(3);
    }
}

void TF_Mensaje::FormShow(TObject*) {
    // The form outlives a single message, so its place and charset are set at every showing and
    // not once in the constructor.
    CentrarEnPrincipal(this);
    for (TControl* c : {static_cast<TControl*>(l_Texto), static_cast<TControl*>(sb_Boton1),
                        static_cast<TControl*>(sb_Boton2), static_cast<TControl*>(sb_Boton3)})
        c->Font().Charset = CharSetIdioma;
    Traslucir(TransparentWnd);
}

int16_t MostrarMensaje(const std::string& texto, const std::string& boton1, const std::string& boton2,
                       const std::string& boton3) {
    // Comes before the early return below, so the wait box and its hourglass cursor go even when
    // no message is shown.
    OcultarEspera();
    // Closed without a button: the cancel choice (3) or the only button (2).
    const int16_t sinBoton = !boton3.empty() ? 3 : !boton2.empty() ? 2 : 1;
    if (EsServidorDedicado || MinimizadoEnBandeja) return sinBoton;
    if (!F_Mensaje) F_Mensaje = new TF_Mensaje(Application);
    TF_Mensaje& f = *F_Mensaje;
    const std::string* captions[] = {&boton1, &boton2, &boton3};
    for (int n = 1; n <= 3; ++n) {
        const bool visible = !captions[n - 1]->empty();
        if (visible) f.Boton(n)->SetCaption(*captions[n - 1]);
        f.Boton(n)->SetVisible(visible);
        f.MarcoBoton(n)->SetVisible(visible);
    }
    AjustarEtiqueta(f.l_Texto, texto, 300);
    // The 90 holds the margin above the text and the button row: a label 20 high gives a box of
    // 110, with the buttons from 69 to 98 and 12 pixels left below.
    TPoint size = TamanoCaja(f.l_Texto->Width(), f.l_Texto->Height(), 90);
    const int visibles = (boton1.empty() ? 0 : 1) + (boton2.empty() ? 0 : 1) + (boton3.empty() ? 0 : 1);
    // Three buttons (retry, cancel, help) stand in a row, each as wide as
    // its caption needs, the box widened to hold them with its margins.
    int anchos[] = {140, 140, 140};
    if (visibles == 3) {
        for (int n = 1; n <= 3; ++n)
            anchos[n - 1] = std::max(140, TextExtent(f.Boton(n)->Font(), *captions[n - 1]).X + 20);
        // Three buttons of 140 need 444. A box of 340 grows to that and the label by the same 104,
        // which keeps the 20 pixel margins and the text centred.
        const int fila = anchos[0] + anchos[1] + anchos[2] + 2 * 12;
        if (fila > size.X) {
            f.l_Texto->SetWidth(f.l_Texto->Width() + fila - size.X);
            size.X = fila;
        }
    }
    f.SetClientWidth(size.X);
    f.SetClientHeight(size.Y);
    // Whatever size the box had before: the pair side by side about the
    // centre, at the bottom. A lone button stands centred whichever place
    // it answers for (some notices ask with button 1 alone); it still
    // answers its own number.
    const int mitad = size.X / 2, y = size.Y - 41;
    // Places 1 and 3 make the pair: in a box 340 wide they start at 31 and 171 and meet at the
    // centre, while place 2 stands centred at 100.
    int xs[] = {mitad - 139, mitad - 70, mitad + 1};
    if (visibles == 1) xs[0] = xs[2] = xs[1];
    if (visibles == 3) {
        // In a box 444 wide with three buttons of 140 this gives 12, 152 and 292, leaving 12
        // pixels at either end.
        xs[0] = mitad - (anchos[0] + anchos[1] + anchos[2]) / 2;
        xs[1] = xs[0] + anchos[0];
        xs[2] = xs[1] + anchos[1];
    }
    for (int n = 1; n <= 3; ++n) {
        f.Boton(n)->SetBounds(xs[n - 1], y, anchos[n - 1], 29);
        f.MarcoBoton(n)->SetBounds(xs[n - 1], y, anchos[n - 1], 29);
    }
    // Set before the modal loop, because closing the box without a button leaves Pulsado alone and
    // the previous message's answer would come back.
    f.Pulsado = sinBoton;
    f.ShowModal();
    return f.Pulsado;
}

// ---- the wait box ----

TF_Espera::TF_Espera(TComponent* owner) : TForm(owner) {
    SetName("F_Espera");
    Borderless(this, 258, 79);
    Shape1 = Marco(this, "Shape1");
    Shape1->SetAlign(alClient);
    l_Texto = Texto(this);
    l_Texto->SetTop(16);
    // Once is enough here, since each wait gets a new form.
    l_Texto->Font().Charset = CharSetIdioma;
    TransparentWnd = Translucencia(this);
    ArrastrarPorMarco(this, Shape1);
    Traslucir(TransparentWnd);
    OnShow = [this](TObject*) { CentrarEnPrincipal(this); };
    // It stays in front until OcultarEspera takes it away.
    OnDeactivate = [this](TObject*) {
        // OcultarEspera sets Cerrando before it closes the box, so a deactivation on the way out
        // does not pull it to the front again.
        if (!Cerrando && Visible()) BringToFront();
    };
    DoCreate();
}

TF_Espera::~TF_Espera() {
    if (F_Espera == this) F_Espera = nullptr;
}

void MostrarEspera(const std::string& texto) {
    // A failure to build or show the box is swallowed, so the operation that asked for it still
    // runs.
    try {
        // While the race page is active only these three texts may show the box. With the
        // PaginaCarreraActiva hook unset no text is held back.
        if (PaginaCarreraActiva && PaginaCarreraActiva() && texto != Mensaje("m149") && texto != Mensaje("m201") &&
            texto != Mensaje("m270"))
            return;
        if (EsServidorDedicado || MinimizadoEnBandeja) return;
        if (!F_Espera) {
            Application->ProcessMessages();
            F_Espera = new TF_Espera(Application);
            Application->ProcessMessages();
        }
        TF_Espera& f = *F_Espera;
        AjustarEtiqueta(f.l_Texto, texto, 250);
        const TPoint size = TamanoCaja(f.l_Texto->Width(), f.l_Texto->Height(), 70);
        f.SetClientWidth(size.X);
        f.SetClientHeight(size.Y);
        // Centres the label in the height: one 20 high in a box of 90 starts at 35.
        f.l_Texto->SetTop((size.Y - f.l_Texto->Height()) / 2);
        // OnShow centres the box only when it opens; one already visible has just changed size and
        // is centred here.
        if (f.Visible()) CentrarEnPrincipal(&f);
        f.Show();
        Screen->SetCursor(crHourGlass);
        // Lets the box paint now, as the caller may not get back to the message loop until its
        // work is done.
        Application->ProcessMessages();
    } catch (...) {
    }
}

bool CajaOPaginaAlFrente() {
    if (F_Mensaje && F_Mensaje->Visible()) {
        F_Mensaje->BringToFront();
        return true;
    }
    plat::TForm* web = Screen->FindForm("F_Web");
    if (!web) return false;
    web->BringToFront();
    // Raised after the page, which would otherwise cover it.
    if (F_Espera && F_Espera->Visible()) F_Espera->BringToFront();
    return true;
}

void OcultarEspera() {
    Application->ProcessMessages();
    // With no box up, only pending messages are handled and the cursor restored, so MostrarMensaje
    // can call this every time.
    if (F_Espera) {
        TF_Espera* f = F_Espera;
        f->Cerrando = true;
        f->Close();
        f->Free();
        F_Espera = nullptr;
    }
    Screen->SetCursor(crDefault);
    Application->ProcessMessages();
}

// ---- the fatal error ----

void SalirConError(const std::string& texto) {
    // The timer stops first because the modal box runs its own message loop, in which frames could
    // still be drawn.
    if (F_Principal) F_Principal->DXTimer.SetEnabled(false);
    if (!EsServidorDedicado && !MinimizadoEnBandeja) MostrarMensaje(texto, "", Boton(1), "");
    TerminadoConError = true;
    Application->Terminate();
}
