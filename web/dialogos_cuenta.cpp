/*
 * Builds three dialogs on the forms it is handed and runs them as modal questions. The Preparar
 * function must have run on a form before the matching request function uses it, because the
 * request finds the controls by the names given there. A request fills the form, waits until no
 * message box or web page is up, shows it and reads the edits after mrOk. The two account requests
 * give nullopt on a cancel or a missing form. The voice dialog works through the hooks shared by
 * GanchosTeamSpeak instead, and hands its result on as a link.
 */
#include "web/dialogos_cuenta.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/comun/direcciones_web.h"
#include "lang/textos_idioma.h"
#include "platform/core/digest.h"
#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "platform/forms/edits.h"
#include "shell/bit_check_box.h"
#include "shell/dialogo_menu.h"
#include "shell/estado_programa.h"
#include "shell/f_conectarse.h"
#include "shell/f_team_speak.h"
#include "shell/f_validar_usuario.h"
#include "web/f_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

using namespace plat;

namespace {

// Drops every space, inner ones included, so " ab c" becomes "abc". Tabs and other white space
// stay.
std::string SinBlancos(std::string s) {
    std::string r;
    for (char c : s)
        if (c != ' ') r += c;
    return r;
}

// The form owns the edit, so callers keep the plain pointer and don't delete it. With clave set,
// the edit is masked and also refuses blanks; an edit that needs the mask alone must set it
// itself, as the voice dialog does.
TEdit* Edicion(TForm& f, const char* nombre, int x, int y, int w, bool clave) {
    auto* e = new TEdit(&f);
    e->SetName(nombre);
    e->SetParent(&f);
    e->SetBounds(x, y, w, 20);
    if (clave) {
        e->SetPasswordChar('*');
        // Blanks never reach a password by typing; pasted ones go when the field is left.
        e->OnKeyPress = [](TObject*, char& k) {
            // Setting the character to zero swallows the keystroke before the edit takes it.
            if (k == ' ') {
                k = 0;
                if (auto s = ServiciosWebPrograma(); s.Mensaje) s.Mensaje(TextosWeb().m69, "", TextosWeb().b1, "");
            }
        };
        e->OnExit = [e](TObject*) { e->SetText(SinBlancos(e->Text())); };
    }
    return e;
}

// URLRegistro of the account dialog, kept on the form.
struct TURLRegistro : TComponent {
    using TComponent::TComponent;
    // Address of the sign-up page for the request under way. While it is empty, the dialog hides
    // the sign-up link.
    std::string Texto;
};

// Gives null for a null form, for an unknown name and for a component of another type, so one test
// by the caller covers all three.
template <class T>
T* Buscar(TForm* f, const char* nombre) {
    return f ? dynamic_cast<T*>(f->FindComponent(nombre)) : nullptr;
}

}  // namespace

std::string ClaveARecordar(const TClaveWeb& c) { return c.Recordar ? c.Digesto : std::string(); }

// The control names are a contract with PedirClaveWeb, which looks up te_clave, bcb_recordar and
// l_jugador. The buttons only set the modal result; reading the fields is left to the caller.
void PrepararConectarse(TF_Conectarse& f) {
    dialogo::Preparar(&f, 326, 160);
    f.SetKeyPreview(true);
    dialogo::Etiqueta(&f, "l_ljugador", "jugador", 24, 16);
    auto* jugador = dialogo::Etiqueta(&f, "l_jugador", "", 120, 16);
    jugador->Font().Color = clYellow;
    // The literal is split after \xF1 because a hex escape takes every hex digit that follows, and
    // "a" is one. Joined, it would be read as a single, larger escape.
    dialogo::Etiqueta(&f, "l_clave", "contrase\xF1" "a", 24, 50);
    Edicion(f, "te_clave", 120, 48, 180, true);
    auto* recordar = new TBitCheckBox(&f);
    recordar->SetName("bcb_recordar");
    recordar->SetParent(&f);
    recordar->SetBounds(24, 84, 16, 16);
    dialogo::Etiqueta(&f, "l_recordar", "recordar contrase\xF1" "a", 46, 84);
    auto* conectar = dialogo::Boton(&f, "sb_Conectar", "conectar", 60, 120);
    auto* cancelar = dialogo::Boton(&f, "sb_cancelar", "cancelar", 176, 120);
    conectar->OnClick = [&f](TObject*) { f.SetModalResult(mrOk); };
    cancelar->OnClick = [&f](TObject*) { f.SetModalResult(mrCancel); };
    dialogo::CancelarConEscape(f, [&f] { f.SetModalResult(mrCancel); });
    f.OnShow = [&f](TObject*) { dialogo::AlMostrar(&f); };
}

// Shows the one shared form again on each call, so whatever the last driver typed has to be
// cleared before it appears.
std::optional<TClaveWeb> PedirClaveWeb(const std::string& piloto) {
    if (!F_Conectarse) return std::nullopt;
    auto* clave = Buscar<TEdit>(F_Conectarse, "te_clave");
    auto* recordar = Buscar<TBitCheckBox>(F_Conectarse, "bcb_recordar");
    if (auto* l = Buscar<TLabel>(F_Conectarse, "l_jugador")) l->SetCaption(piloto);
    if (!clave || !recordar) return std::nullopt;
    clave->SetText("");
    recordar->SetChecked(false);
    // This pumps messages until message boxes and the web page window are gone, so the modal
    // dialog doesn't open on top of them.
    EsperarSinVentanas();
    if (F_Conectarse->ShowModal() != mrOk) return std::nullopt;
    // Blanks are removed here as well, since the button can be pressed before the edit's OnExit
    // has cleaned a pasted text. "ab c" and "abc" therefore give the same digest.
    return TClaveWeb{Md5Hex(SinBlancos(clave->Text())), recordar->Checked()};
}

// Enter moves from the user to the password and then presses validar. The sign-up address travels
// in a hidden URLRegistro component, which PedirCuentaExterna fills before showing the form and
// both buttons empty again.
void PrepararValidarUsuario(TF_ValidarUsuario& f) {
    dialogo::Preparar(&f, 394, 230);
    f.SetKeyPreview(true);
    auto* texto = dialogo::Etiqueta(&f, "l_texto", "", 16, 12, -12);
    texto->SetAutoSize(false);
    texto->SetBounds(16, 12, 362, 60);
    texto->SetWordWrap(true);
    texto->SetAlignment(taCenter);
    texto->Font().Style = fsBold;
    dialogo::Etiqueta(&f, "l_jugador", "usuario", 24, 86);
    auto* usuario = Edicion(f, "e_usuario", 140, 84, 220, false);
    dialogo::Etiqueta(&f, "l_clave", "contrase\xF1" "a", 24, 118);
    auto* clave = Edicion(f, "e_clave", 140, 116, 220, true);
    // Here the space after \xED ends the hex escape, so this literal needs no split.
    auto* registro = dialogo::Etiqueta(&f, "l_registrarse", "pincha aqu\xED para registrarte en el patrocinador", 24, 150);
    registro->Font().Color = clYellow;
    registro->SetCursor(crHandPoint);
    auto* validar = dialogo::Boton(&f, "sb_Conectar", "validar", 90, 190);
    auto* cancelar = dialogo::Boton(&f, "sb_cancelar", "cancelar", 214, 190);
    auto* url = new TURLRegistro(&f);
    url->SetName("URLRegistro");
    usuario->OnKeyPress = [clave](TObject*, char& k) {
        if (k == '\r') {
            k = 0;
            clave->SetFocus();
        }
    };
    // Edicion's blank filter is copied before the handler is replaced. The new handler passes on
    // each key but Enter, so blanks are still refused; without the copy the filter would be lost.
    auto teclaClave = clave->OnKeyPress;
    clave->OnKeyPress = [teclaClave, validar](TObject* o, char& k) {
        if (k == '\r') {
            k = 0;
            validar->Click();
            // Returns here because the key has been used up and the blank filter has nothing to do
            // with it.
            return;
        }
        teclaClave(o, k);
    };
    registro->OnClick = [url](TObject*) {
        TPaginaWeb p;
        p.Direccion = url->Texto;
        if (!p.Direccion.empty()) AbrirPaginaWeb(p);
    };
    // The modal result is set first, then the address is dropped so that it can't show up in a
    // later request.
    validar->OnClick = [&f, url](TObject*) {
        f.SetModalResult(mrOk);
        url->Texto.clear();
    };
    cancelar->OnClick = [&f, url](TObject*) {
        f.SetModalResult(mrCancel);
        url->Texto.clear();
    };
    // Runs on each showing: the link's visibility follows the address set just before, and both
    // fields start empty. The fields are not cleared on closing, because PedirCuentaExterna reads
    // them after the dialog has gone.
    f.OnShow = [&f, registro, url, usuario, clave](TObject*) {
        dialogo::AlMostrar(&f);
        registro->SetVisible(!url->Texto.empty());
        usuario->SetText("");
        clave->SetText("");
        if (usuario->CanFocus()) usuario->SetFocus();
    };
}

std::optional<TCuentaExterna> PedirCuentaExterna(const std::string& texto, const std::string& urlRegistro) {
    if (!F_ValidarUsuario) return std::nullopt;
    auto* l = Buscar<TLabel>(F_ValidarUsuario, "l_texto");
    auto* url = Buscar<TURLRegistro>(F_ValidarUsuario, "URLRegistro");
    if (!l || !url) return std::nullopt;
    l->SetCaption(texto);
    // Must be set before ShowModal, as the form's OnShow decides from it whether to show the link.
    url->Texto = urlRegistro;
    EsperarSinVentanas();
    if (F_ValidarUsuario->ShowModal() != mrOk) return std::nullopt;
    // The user name is returned as typed, while the password loses its blanks, even those pasted
    // and not yet removed by OnExit.
    return TCuentaExterna{Buscar<TEdit>(F_ValidarUsuario, "e_usuario")->Text(),
                          SinBlancos(Buscar<TEdit>(F_ValidarUsuario, "e_clave")->Text())};
}

std::string EnlaceTeamSpeak(const std::string& servidor, const std::string& nombre, const std::string& canal,
                            const std::string& clave) {
    return "teamspeak://" + EscaparValorUrl(servidor) + "?nickname=" + EscaparValorUrl(nombre) +
           "?channel=" + EscaparValorUrl(canal) + "?channelpassword=" + EscaparValorUrl(clave);
}

// One set of hooks for the whole program, empty until somebody fills them. The code here tests
// each hook before calling it, so an unset one just skips its step.
TGanchosTeamSpeak& GanchosTeamSpeak() {
    static TGanchosTeamSpeak g;
    return g;
}

// Without the form the three values come back empty. The names looked up must match those given in
// PrepararTeamSpeak, since the edits are used directly.
TValoresTeamSpeak ValoresTeamSpeak() {
    TValoresTeamSpeak v;
    if (!F_TeamSpeak) return v;
    v.Servidor = Buscar<TEdit>(F_TeamSpeak, "e_servidor")->Text();
    v.Canal = Buscar<TEdit>(F_TeamSpeak, "e_canal")->Text();
    v.Clave = Buscar<TEdit>(F_TeamSpeak, "e_clave")->Text();
    return v;
}

void PonerValoresTeamSpeak(const TValoresTeamSpeak& v) {
    if (!F_TeamSpeak) return;
    Buscar<TEdit>(F_TeamSpeak, "e_servidor")->SetText(v.Servidor);
    Buscar<TEdit>(F_TeamSpeak, "e_canal")->SetText(v.Canal);
    Buscar<TEdit>(F_TeamSpeak, "e_clave")->SetText(v.Clave);
}

// Lays out the voice dialog. Server and room are required, the password is not, and the edits keep
// their texts between showings because OnShow doesn't clear them.
void PrepararTeamSpeak(TF_TeamSpeak& f) {
    dialogo::Preparar(&f, 326, 223);
    f.SetKeyPreview(true);
    // Bold before its text, so that the label is as wide as the bold text.
    auto* web = dialogo::Etiqueta(&f, "Label1", "", 16, 10, -20);
    TFont negrita = web->Font();
    negrita.Style = fsBold;
    web->SetFont(negrita);
    web->SetCaption("www.teamspeak.com");
    web->SetCursor(crHandPoint);
    dialogo::Etiqueta(&f, "l_ljugador", "jugador", 16, 50);
    auto* jugador = dialogo::Etiqueta(&f, "l_jugador", "", 110, 50);
    jugador->Font().Color = clYellow;
    dialogo::Etiqueta(&f, "l_servidor", "servidor", 16, 82);
    auto* servidor = Edicion(f, "e_servidor", 110, 80, 200, false);
    dialogo::Etiqueta(&f, "l_canal", "sala", 16, 112);
    auto* canal = Edicion(f, "e_canal", 110, 110, 200, false);
    dialogo::Etiqueta(&f, "l_clave", "clave", 16, 142);
    // Made as a plain edit and masked on the next line, so that blanks are accepted in a room
    // password.
    auto* clave = Edicion(f, "e_clave", 110, 140, 200, false);
    clave->SetPasswordChar('*');
    auto* conectar = dialogo::Boton(&f, "sb_Conectar", "conectar", 60, 184);
    auto* cancelar = dialogo::Boton(&f, "sb_cancelar", "cancelar", 176, 184);
    // When a required field is empty the modal result stays unset, so the dialog remains open
    // after the notice and the user can go on typing.
    conectar->OnClick = [&f, servidor, canal](TObject*) {
        const TTextosWeb& t = TextosWeb();
        auto& g = GanchosTeamSpeak();
        if (servidor->Text().empty()) {
            if (g.Mensaje) g.Mensaje(t.m178);
        } else if (canal->Text().empty()) {
            if (g.Mensaje) g.Mensaje(t.m179);
        } else {
            f.SetModalResult(mrOk);
        }
    };
    cancelar->OnClick = [&f](TObject*) { f.SetModalResult(mrCancel); };
    // Makes an Enter handler for one edit: it focuses destino, or presses the button when destino
    // is null. The chain below runs server, room, password, connect.
    auto siguiente = [](TWinControl* destino, TSpeedButton* boton) {
        return [destino, boton](TObject*, char& k) {
            if (k != '\r') return;
            k = 0;
            if (destino)
                destino->SetFocus();
            else
                boton->Click();
        };
    };
    servidor->OnKeyPress = siguiente(canal, conectar);
    canal->OnKeyPress = siguiente(clave, conectar);
    clave->OnKeyPress = siguiente(nullptr, conectar);
    web->OnClick = [](TObject*) {
        TPaginaWeb p;
        p.Direccion = "https://www.teamspeak.com/index.php?page=downloads";
        AbrirPaginaWeb(p);
    };
    dialogo::CancelarConEscape(f, [&f] { f.SetModalResult(mrCancel); });
    f.OnShow = [&f](TObject*) { dialogo::AlMostrar(&f); };
}

// Leaves early when there is no driver or no form, and then the host's settings are not sent
// either. Once the dialog has been shown, the last step runs after OK and after cancel alike.
void sb_tsClick() {
    auto& g = GanchosTeamSpeak();
    const std::string nombre = g.NombrePiloto ? g.NombrePiloto() : std::string();
    if (nombre.empty()) {
        if (g.Mensaje) g.Mensaje(TextosWeb().m37);
        return;
    }
    if (!F_TeamSpeak) return;
    if (auto* l = Buscar<TLabel>(F_TeamSpeak, "l_jugador")) l->SetCaption(nombre);
    EsperarSinVentanas();
    if (F_TeamSpeak->ShowModal() == mrOk) {
        // The edits are read after the dialog closes, which works because the form is hidden and
        // not destroyed.
        const TValoresTeamSpeak v = ValoresTeamSpeak();
        // Without a voice client the link would go nowhere, and say nothing.
        if (g.AbrirEnlace && !g.AbrirEnlace(EnlaceTeamSpeak(v.Servidor, nombre, v.Canal, v.Clave)) && g.Mensaje)
            g.Mensaje(Mensaje("m178b"));
    }
    // Sent after a cancel too, as the edits keep whatever was typed before it.
    if (g.EsAnfitrionActivo && g.EsAnfitrionActivo() && g.EnviarOpcionesPartida) g.EnviarOpcionesPartida();
}
