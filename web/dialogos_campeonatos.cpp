// The behaviour of the championship dialogs: the menu, the new
// championship, the race choice with its key, and the sponsored event login.
#include "web/dialogos_campeonatos.h"

#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "shell/dialogo_menu.h"
#include "shell/f_campeonatos.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_crear_campeonato.h"
#include "shell/f_opciones_campeonatos.h"
#include "shell/mensaje.h"
#include "web/cliente_web.h"
#include "web/flujo_campeonatos.h"
#include "web/flujo_sulka.h"
#include "web/reglas_campeonatos.h"
#include "web/servicios_web.h"
#include "web/reglas_sulka.h"
#include "web/textos_web.h"

using namespace plat;

namespace {

constexpr char Enter = 13;

void Avisar(const std::string& texto) { MostrarMensaje(texto, "", Boton(1), ""); }

// Removes the space character wherever it stands, inside the text too: "a b " becomes "ab". Tabs
// and other blanks stay.
std::string SinBlancos(std::string s) {
    std::erase(s, ' ');
    return s;
}

// Password edits refuse a typed blank with m69; pasted ones go on leaving.
void FiltrarClave(TEdit* e, std::function<void()> alPulsarEnter) {
    // A character set to 0 is dropped, so neither the blank nor Enter reaches the edit. The action
    // for Enter is captured by value and so outlives this call; an empty one just swallows the
    // key.
    e->OnKeyPress = [alPulsarEnter](TObject*, char& k) {
        if (k == ' ') {
            k = 0;
            Avisar(Mensaje("m69"));
        } else if (k == Enter) {
            k = 0;
            if (alPulsarEnter) alPulsarEnter();
        }
    };
    e->OnExit = [e](TObject*) { e->SetText(SinBlancos(e->Text())); };
}

void ConectarMenu(TF_OpcionesCampeonatos& f) {
    // The numbers are the modal results, so whoever opened the menu learns from 1 to 6 which
    // button was pressed. The table is local, which is why the handlers capture button and number
    // by value.
    const std::pair<TSpeedButton*, int> botones[] = {
        {f.sb_CrearPartida, 1}, {f.sb_AdministrarCampeonato, 2}, {f.sb_CrearCampeonato, 3},
        {f.sb_InfoCampeonato, 4}, {f.sb_DailyZVK, 5},          {f.sb_cancelar, 6}};
    for (auto [b, r] : botones)
        b->OnClick = [&f, b, r](TObject*) {
            // The button is raised again before closing, or it could still look pressed the next
            // time the form is shown.
            b->SetDown(false);
            f.SetModalResult(r);
        };
    // Esc is the menu's "cancelar": the sixth answer, which does nothing.
    dialogo::CancelarConEscape(f, [&f] { f.sb_cancelar->Click(); });
    // Help opens its page and leaves the menu open.
    f.sb_ayuda_menu->OnClick = [&f](TObject*) {
        f.sb_ayuda_menu->SetDown(false);
        // The form's own page opener goes first and the program's services are only the fallback;
        // with neither set, nothing opens.
        if (f.AbrirPagina) {
            f.AbrirPagina(PaginaAyudaCampeonatos(LeerSitioWeb(ServiciosWebPrograma())));
            return;
        }
        const TServiciosWeb s = ServiciosWebPrograma();
        if (s.AbrirPagina) s.AbrirPagina(PaginaAyudaCampeonatos(LeerSitioWeb(s)), "", true);
    };
    f.OnShow = [&f](TObject*) { dialogo::AlMostrar(&f); };
}

void ConectarCrear(TF_CrearCampeonato& f) {
    f.sb_Crear->OnClick = [&f](TObject*) {
        f.sb_Crear->SetDown(false);
        // A missing name or password is said and the dialog stays, with
        // what was typed, on the field to fill.
        const std::string falta = ComprobarCrearCampeonato(f.te_nombre->Text(), f.te_clave->Text());
        // An empty text means that both fields passed; anything else is the message to show.
        if (falta.empty()) return f.SetModalResult(mrOk);
        Avisar(falta);
        // The name goes first: with both fields empty the focus lands on the name, and with "Copa"
        // and no password it lands on the password.
        TTransEdit* campo = f.te_nombre->Text().empty() ? f.te_nombre : f.te_clave;
        if (campo->CanFocus()) campo->SetFocus();
    };
    f.sb_cancelar->OnClick = [&f](TObject*) {
        f.sb_cancelar->SetDown(false);
        f.SetModalResult(mrCancel);
    };
    dialogo::CancelarConEscape(f, [&f] { f.sb_cancelar->Click(); });
    // Enter in either edit goes to the password edit.
    for (TTransEdit* e : {f.te_nombre, f.te_clave})
        e->OnKeyPress = [&f](TObject*, char& k) {
            // Other keys go through untouched. Enter does not confirm in this dialog: from the
            // name it moves on, and in the password it stays there.
            if (k != Enter) return;
            k = 0;
            if (f.te_clave->CanFocus()) f.te_clave->SetFocus();
        };
    f.OnShow = [&f](TObject*) { dialogo::AlMostrar(&f); };
}

void ConectarCarreras(TF_Campeonatos& f) {
    f.cb_campeonatos->OnChange = [&f](TObject*) { f.cb_campeonatosChange(); };
    f.cb_carreras->OnChange = [&f](TObject*) { f.cb_carrerasChange(); };
    f.sb_Crear->OnClick = [&f](TObject*) { f.sb_CrearClick(); };
    f.sb_cancelar->OnClick = [&f](TObject*) {
        f.sb_cancelar->SetDown(false);
        f.SetModalResult(mrCancel);
    };
    dialogo::CancelarConEscape(f, [&f] { f.sb_cancelar->Click(); });
    // Enter goes through the button's Click, so the key takes the same path as the mouse and gets
    // the same check.
    FiltrarClave(f.te_clave, [&f] { f.sb_Crear->Click(); });
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}

void ConectarSulka(TF_CampeonatosSulka& f) {
    f.cb_campeonatos->OnChange = [&f](TObject*) { f.cb_campeonatosChange(); };
    f.l_registrarse->OnClick = [&f](TObject*) { f.l_registrarseClick(); };
    f.sb_Validar->OnClick = [&f](TObject*) { f.sb_ValidarClick(); };
    f.sb_Cancelar->OnClick = [&f](TObject*) {
        f.sb_Cancelar->SetDown(false);
        f.SetModalResult(mrCancel);
    };
    // The account name refuses blanks as the password does, but with its own message, and Enter
    // moves on to the password, where a second Enter validates.
    f.e_usuario->OnKeyPress = [&f](TObject*, char& k) {
        if (k == ' ') {
            k = 0;
            Avisar(Mensaje("m35"));
        } else if (k == Enter) {
            k = 0;
            if (f.e_clave->CanFocus()) f.e_clave->SetFocus();
        }
    };
    FiltrarClave(f.e_clave, [&f] { f.sb_Validar->Click(); });
    f.OnShow = [&f](TObject*) { f.FormShow(); };
}

}  // namespace

// Only stores the four functions in their hooks; a form gets its handlers when its hook is called
// with it.
void InstalarDialogosCampeonatos() {
    ConectarOpcionesCampeonatos = ConectarMenu;
    ConectarCrearCampeonato = ConectarCrear;
    ConectarCampeonatos = ConectarCarreras;
    ConectarCampeonatosSulka = ConectarSulka;
}

// ---- the race choice ----

void TF_Campeonatos::FormShow() {
    dialogo::AlMostrar(this);
    // The form is used again between showings, so a password typed earlier is cleared.
    te_clave->SetText("");
    cb_campeonatos->Items().Clear();
    if (ListaCampeonatos)
        for (const auto& c : *ListaCampeonatos) cb_campeonatos->Items().Add(c.Nombre);
    cb_campeonatos->SetItemIndex(cb_campeonatos->Items().Count() > 0 ? 0 : -1);
    // Called directly so that races and pointers are set whether or not SetItemIndex raises
    // OnChange. With an empty list the index is -1, and the call leaves both pointers null.
    cb_campeonatosChange();
}

void TF_Campeonatos::cb_campeonatosChange() {
    cb_carreras->Items().Clear();
    // Both pointers are cleared before the row is checked, so a return on an invalid row cannot
    // leave the choice of an earlier championship behind.
    CampeonatoActual = nullptr;
    CarreraActual = nullptr;
    const int fila = cb_campeonatos->ItemIndex();
    if (!ListaCampeonatos || fila < 0 || fila >= static_cast<int>(ListaCampeonatos->size())) return;
    // Points into the caller's list, so the list must not be changed or freed while the dialog is
    // using it.
    CampeonatoActual = &(*ListaCampeonatos)[fila];
    // Ahora, when set, stands in for the system clock, which lets a caller fix the day the races
    // are listed for.
    const double hoy = Ahora ? Ahora() : plat::Now();
    // The names are added in the order received because cb_carrerasChange turns the row number
    // back into a race through CarreraDeFila; sorting the box would choose the wrong one.
    for (const auto& nombre : ListarCarrerasCampeonato(*CampeonatoActual, hoy)) cb_carreras->Items().Add(nombre);
    cb_carreras->SetItemIndex(cb_carreras->Items().Count() > 0 ? 0 : -1);
    cb_carrerasChange();
}

void TF_Campeonatos::cb_carrerasChange() {
    // Only a listed race is ever chosen: without one, OK is refused.
    CarreraActual = CampeonatoActual ? CarreraDeFila(*CampeonatoActual, cb_carreras->ItemIndex()) : nullptr;
}

void TF_Campeonatos::sb_CrearClick() {
    sb_Crear->SetDown(false);
    const std::string clave = te_clave->Text();
    // The result is the text to show, empty when the key is accepted. The lambda is handed over as
    // the way to ask about a key, and ComprobarClaveCampeonato decides whether it is needed.
    const std::string texto = ComprobarClaveCampeonato(clave, CarreraActual, [this](const std::string& k) {
        // Without a chosen championship and race there is nothing to ask about, and this also
        // guards the two dereferences below.
        if (!CampeonatoActual || !CarreraActual) return TClaveCampeonato::SinRespuesta;
        if (ComprobarClave) return ComprobarClave(*CampeonatoActual, *CarreraActual, k);
        // Without a caller's own check, the program's service answers.
        TClienteWeb cliente = ClienteWebPrograma();
        return ComprobarClaveEnServicio(cliente, CampeonatoActual->Codigo, CarreraActual->NumeroCarrera, k);
    });
    if (!texto.empty()) {
        Avisar(texto);
        return;
    }
    SetModalResult(mrOk);
}

// ---- the sponsored event login ----

void TF_CampeonatosSulka::FormShow() {
    dialogo::AlMostrar(this);
    e_usuario->SetText("");
    e_clave->SetText("");
    // Cleared on each showing, so that after a cancelled login the caller does not find the name
    // accepted in an earlier one.
    NickSulka.clear();
    if (e_usuario->CanFocus()) e_usuario->SetFocus();
    cb_campeonatos->Items().Clear();
    if (ListaCampeonatos)
        for (const auto& c : *ListaCampeonatos) cb_campeonatos->Items().Add(c.Nombre);
    cb_campeonatos->SetItemIndex(cb_campeonatos->Items().Count() > 0 ? 0 : -1);
    cb_campeonatosChange();
}

void TF_CampeonatosSulka::cb_campeonatosChange() {
    const int fila = cb_campeonatos->ItemIndex();
    // Null when there is no list or the row is outside it, as with -1 for an empty box; the uses
    // below test for that.
    CampeonatoActual = ListaCampeonatos && fila >= 0 && fila < static_cast<int>(ListaCampeonatos->size())
                           ? &(*ListaCampeonatos)[fila]
                           : nullptr;
    l_registrarse->SetCaption(Mensaje("registrarse"));
    // The link shows only for an event with a registration address; l_registrarseClick tests the
    // same condition again before opening it.
    l_registrarse->SetVisible(CampeonatoActual && !CampeonatoActual->URLRegistro.empty());
    l_texto->SetCaption(CampeonatoActual ? CampeonatoActual->Descripcion : "");
}

void TF_CampeonatosSulka::l_registrarseClick() {
    if (CampeonatoActual && !CampeonatoActual->URLRegistro.empty() && AbrirPagina)
        AbrirPagina(CampeonatoActual->URLRegistro);
}

void TF_CampeonatosSulka::sb_ValidarClick() {
    sb_Validar->SetDown(false);
    // Reads the selection again, so the account goes to the event shown in the box at this moment.
    cb_campeonatosChange();
    if (!CampeonatoActual) return;
    const std::string usuario = e_usuario->Text();
    // Nothing typed is said as such, not as a name with blanks.
    if (usuario.empty()) {
        Avisar(Mensaje("usuario_vacio"));
        if (e_usuario->CanFocus()) e_usuario->SetFocus();
        return;
    }
    // The name becomes a profile and ghost-lap file names: a bare name only.
    if (!NombreCuentaValido(usuario)) {
        Avisar(Mensaje("m35"));
        return;
    }
    MostrarEspera(Mensaje("m303"));
    std::string respuesta;
    // A caller's own sender replaces the web client; both give the raw reply, which is read in the
    // same way below.
    if (EnviarCuenta) {
        respuesta = EnviarCuenta(*CampeonatoActual, usuario, e_clave->Text());
    } else {
        TClienteWeb cliente = ClienteWebPrograma();
        respuesta = EnviarCuentaSulka(cliente, *CampeonatoActual, usuario, e_clave->Text());
    }
    // The waiting notice is taken down before the reply is judged, so it is gone on both outcomes
    // and does not stay up beside the message box.
    OcultarEspera();
    const TCuentaSulka cuenta = LeerCuentaSulka(respuesta, CampeonatoActual->ConAvisoPiloto, usuario);
    if (!cuenta.Aceptada) {
        // An empty reply means the service did not answer and gets its own text; otherwise the
        // reason read from the reply is shown. The dialog stays open in both cases.
        Avisar(respuesta.empty() ? TextoSinRespuesta() : cuenta.Mensaje);
        return;
    }
    // Stored before the dialog closes, so the caller can read it once the result is mrOk. It is
    // the name given by LeerCuentaSulka, which need not be the text typed.
    NickSulka = cuenta.Nick;
    SetModalResult(mrOk);
}
