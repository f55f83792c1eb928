// The password prompt, the credits box and the error report.
#include <algorithm>

#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/arrastre_dialogo.h"
#include "shell/aspecto_caja.h"
#include "shell/f_contrasenya.h"
#include "shell/f_creditos.h"
#include "shell/f_m_error.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// Key codes as OnKeyPress delivers them, compared in the forms' FormKeyPress.
constexpr char Enter = 13, Esc = 27;

// A box button is two controls with the same bounds: the shape supplies the grey border and black
// fill, because the button itself is flat and transparent. The shape is named after the button, so
// sb_Salir gets s_sb_Salir.
TSpeedButton* BotonCaja(TForm* form, const std::string& nombre, const std::string& texto, int x, int y, int w) {
    auto* s = Marco(form, "s_" + nombre);
    s->Pen().Color = clGray;
    s->Brush().Style = bsSolid;
    s->Brush().Color = clBlack;
    s->SetBounds(x, y, w, 29);
    auto* b = new TSpeedButton(form);
    b->SetName(nombre);
    b->SetBounds(x, y, w, 29);
    b->SetFlat(true);
    b->SetTransparent(true);
    b->SetCursor(crHandPoint);
    b->SetFont(FuenteCaja());
    b->SetCaption(texto);
    return b;
}

// The label sizes itself to its caption. A caller that wants a fixed width or an alignment turns
// AutoSize off and sets the bounds afterwards, as the credits do.
TLabel* Etiqueta(TForm* form, const std::string& nombre, const std::string& texto, int x, int y, TColor color) {
    auto* l = new TLabel(form);
    l->SetName(nombre);
    TFont f = FuenteCaja();
    f.Color = color;
    l->SetFont(f);
    l->SetTransparent(true);
    l->SetAutoSize(true);
    l->SetCaption(texto);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

// Removes every space, inner ones too: " ab c" becomes "abc". Tabs and other blanks stay.
std::string SinBlancos(std::string s) {
    s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
    return s;
}

// Underlines a link label while the mouse is over it.
void Enlace(TLabel* l) {
    // The handlers hold the bare label pointer, which works because they are stored in that same
    // label. Only the underline bit is set or cleared, so other font styles survive.
    l->SetCursor(crHandPoint);
    l->OnMouseEnter = [l](TObject*) { l->Font().Style |= fsUnderline; l->Invalidate(); };
    l->OnMouseLeave = [l](TObject*) {
        l->Font().Style &= static_cast<TFontStyles>(~fsUnderline);
        l->Invalidate();
    };
}

}  // namespace

// ---- the password prompt ----

TF_Contrasenya::TF_Contrasenya(TComponent* owner) : TForm(owner) {
    SetName("F_Contrasenya");
    Borderless(this, 326, 145);
    // With key preview the form's FormKeyPress sees Enter and Esc before the password box does.
    SetKeyPreview(true);
    Shape1 = Marco(this, "Shape1");
    Shape1->SetAlign(alClient);
    // The literal is split because a hex escape takes as many hex digits as follow: joined up, the
    // final "a" would be read as part of the character code.
    l_clave = Etiqueta(this, "l_clave", "contrase\xF1" "a", 24, 16, clWhite);
    // A frame drawn around the edit, two pixels larger on each side: 94, 50, 139 x 27 around 96,
    // 52, 135 x 23. Move both together.
    auto* fondo = Marco(this, "s_clave");
    fondo->Pen().Color = clGray;
    fondo->Brush().Style = bsSolid;
    fondo->Brush().Color = clBlack;
    fondo->SetBounds(94, 50, 139, 27);
    te_clave = new TEdit(this);
    te_clave->SetName("te_clave");
    te_clave->SetBounds(96, 52, 135, 23);
    te_clave->SetPasswordChar('*');
    TFont fe;
    fe.Name = "MS Sans Serif";
    fe.Height = -12;
    fe.Color = clYellow;
    te_clave->SetFont(fe);
    te_clave->SetColor(clBlack);
    te_clave->OnKeyPress = [this](TObject*, char& k) { te_claveKeyPress(k); };
    te_clave->OnExit = [this](TObject*) { te_claveExit(); };
    sb_Conectar = BotonCaja(this, "sb_Conectar", "conectar", 24, 98, 130);
    sb_cancelar = BotonCaja(this, "sb_cancelar", "cancelar", 172, 98, 130);
    // The spaces are stripped here as well as in OnExit, because Enter arrives through
    // FormKeyPress while the edit still has the focus. It must happen before the modal result
    // tells the caller to read the text.
    sb_Conectar->OnClick = [this](TObject*) {
        te_claveExit();
        SetModalResult(mrOk);
    };
    sb_cancelar->OnClick = [this](TObject*) { SetModalResult(mrCancel); };
    OnKeyPress = [this](TObject*, char& k) { FormKeyPress(k); };
    TransparentWnd = Translucencia(this);
    // Done at each showing, not once in the constructor: the form is permanent and the main window
    // may have moved since the last time.
    OnShow = [this](TObject*) {
        CentrarEnPrincipal(this);
        Traslucir(TransparentWnd);
        te_clave->SetFocus();
    };
    ArrastrarPorMarco(this, Shape1);
    DoCreate();
}

TF_Contrasenya::~TF_Contrasenya() {
    // Clears the global only if it points to this instance, so destroying another one leaves it
    // valid.
    if (F_Contrasenya == this) F_Contrasenya = nullptr;
}

// Refuses a typed space and explains why in a message. The key is zeroed first, so the edit does
// not receive it. Spaces that come in by pasting are left to te_claveExit.
void TF_Contrasenya::te_claveKeyPress(char& tecla) {
    if (tecla != ' ') return;
    tecla = 0;
    MostrarMensaje(Mensaje("m69"), "", Boton(1), "");
}

void TF_Contrasenya::te_claveExit() { te_clave->SetText(SinBlancos(te_clave->Text())); }

// Enter and Esc act as clicks on the two buttons, so the keyboard and the mouse share one path.
// Zeroing the key keeps it from the focused edit.
void TF_Contrasenya::FormKeyPress(char& tecla) {
    if (tecla == Enter) {
        tecla = 0;
        sb_Conectar->Click();
    } else if (tecla == Esc) {
        tecla = 0;
        sb_cancelar->Click();
    }
}

// ---- the credits ----

namespace {

struct Seccion {
    const char* nombre;
    const char* titulo;
    // Top of the title. Names follow in rows of 20, so the next section must start at least 20 +
    // 20 per name lower: web, at 160 with two names, ends at 220.
    int y;
    std::vector<const char*> gente;
};

// The people are the installation's own; these are this team's.
const Seccion SeccionesCreditos[] = {
    {"l_Programacion", "PROGRAMACION", 40, {"Equipo Brakkon"}},
    {"l_disenyo", "DISENYO", 80, {"Equipo Brakkon"}},
    {"l_foros", "FOROS", 120, {"Comunidad Brakkon"}},
    {"l_web", "WEB", 160, {"Equipo Brakkon", "brakkon.net"}},
    {"l_tutoriales", "TUTORIALES", 240, {"Comunidad Brakkon", "Pilotos de prueba"}},
    {"l_colaboradores", "COLABORADORES", 320, {"Autores de circuitos", "Autores de skins", "Traductores"}},
};

}  // namespace

TF_Creditos::TF_Creditos(TComponent* owner) : TForm(owner) {
    SetName("F_Creditos");
    Borderless(this, 221, 535);
    SetKeyPreview(true);
    Shape1 = Marco(this, "Shape1");
    Shape1->SetAlign(alClient);
    l_version = Etiqueta(this, "l_version", "", 0, 12, clWhite);
    // AutoSize goes off before the bounds are set, so the label keeps the full form width that
    // centring needs.
    l_version->SetAutoSize(false);
    l_version->SetBounds(0, 12, 221, 20);
    l_version->SetAlignment(taCenter);
    // Counts across all sections, not within one, so that each l_persona name is unique in the
    // form.
    int n = 0;
    for (const Seccion& s : SeccionesCreditos) {
        Etiqueta(this, s.nombre, s.titulo, 24, s.y, clWhite);
        int y = s.y + 20;
        for (const char* persona : s.gente) {
            auto* l = Etiqueta(this, "l_persona" + std::to_string(++n), persona, 0, y, clYellow);
            l->SetAutoSize(false);
            l->SetBounds(8, y, 197, 20);
            l->SetAlignment(taRightJustify);
            y += 20;
        }
    }
    l_firma = Etiqueta(this, "l_firma", "", 0, 452, clWhite);
    TFont ff = l_firma->Font();
    ff.Height = -11;
    l_firma->SetFont(ff);
    l_firma->SetAutoSize(false);
    // The signature goes under its label when both do not fit on one line.
    l_firma->SetWordWrap(true);
    // Two lines of text fit between 444 and 474, just above the button at 478.
    l_firma->SetBounds(0, 444, 221, 30);
    l_firma->SetAlignment(taCenter);
    sb_Salir = BotonCaja(this, "sb_Salir", "Aceptar", 42, 478, 140);
    // The modal result ends a modal showing and Close ends a plain one, so the button works for
    // both.
    sb_Salir->OnClick = [this](TObject*) {
        SetModalResult(mrOk);
        Close();
    };
    OnKeyPress = [this](TObject*, char& k) { FormKeyPress(k); };
    TransparentWnd = Translucencia(this);
    // The version and signature are filled in on showing because this form is created before the
    // main form. Without a main form the signature is left blank.
    OnShow = [this](TObject*) {
        CentrarEnPrincipal(this);
        Traslucir(TransparentWnd);
        l_version->SetCaption("version " + rtl::FormatFloat("0.00", 1.12));
        l_firma->SetCaption(Mensaje("m182") + (F_Principal ? F_Principal->FirmaDigital : std::string()));
    };
    ArrastrarPorMarco(this, Shape1);
    DoCreate();
}

TF_Creditos::~TF_Creditos() {
    if (F_Creditos == this) F_Creditos = nullptr;
}

void TF_Creditos::FormKeyPress(char& tecla) {
    // The key is zeroed before the click, so nothing after this handler acts on it.
    if (tecla == Enter || tecla == 17 || tecla == 29) {
        tecla = 0;
        sb_Salir->Click();
    }
}

// ---- the error report ----

TF_MError::TF_MError(TComponent* owner) : TForm(owner) {
    SetName("F_MError");
    SetCaption("Error");
    SetBorderStyle(bsSizeToolWin);
    SetFormStyle(fsStayOnTop);
    SetColor(clBtnFace);
    SetClientWidth(750);
    SetClientHeight(425);
    Label1 = new TLabel(this);
    Label1->SetName("Label1");
    Label1->SetAutoSize(true);
    // AutoSize is already on, so setting the caption fixes the width that the next line keeps and
    // that later places the address right after this text.
    Label1->SetCaption("Copiar el mensaje de error y enviar a ");
    Label1->SetBounds(8, 8, Label1->Width(), 16);
    l_miemail = new TLabel(this);
    l_miemail->SetName("l_miemail");
    l_miemail->SetAutoSize(true);
    TFont f = l_miemail->Font();
    f.Color = clBlue;
    l_miemail->SetFont(f);
    l_miemail->SetCaption(F_Principal ? F_Principal->DireccionContacto() : "equipo@brakkon.net");
    l_miemail->SetLeft(8 + Label1->Width());
    l_miemail->SetTop(8);
    Enlace(l_miemail);
    // Does nothing unless the main form exists and its AbrirEnSistema action has been set.
    l_miemail->OnClick = [this](TObject*) {
        if (F_Principal && F_Principal->Acciones.AbrirEnSistema)
            F_Principal->Acciones.AbrirEnSistema("mailto:" + l_miemail->Caption());
    };
    m_texto = new TMemo(this);
    m_texto->SetName("m_texto");
    // Fills the client area below the labels: 32 + 393 = 425. Anchoring all four sides keeps it so
    // when the window is resized.
    m_texto->SetBounds(0, 32, 750, 393);
    m_texto->SetAnchors(static_cast<TAnchors>(akLeft | akTop | akRight | akBottom));
    m_texto->SetScrollBars(ssVertical);
    OnShow = [this](TObject*) { CentrarEnPrincipal(this); };
    DoCreate();
}

TF_MError::~TF_MError() {
    if (F_MError == this) F_MError = nullptr;
}

