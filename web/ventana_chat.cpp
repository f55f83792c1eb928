/*
 * Builds the chat window's controls on an existing form and keeps the conversation going by
 * polling. EnviarChat launches a request, its callback stores the reply and raises llegada_, and
 * the timer's Atender hands that reply to ProcesarChat and sends the next, empty message. Estado
 * is shared by all these steps: it supplies the request's fields, takes in the reply and holds the
 * lines that DibujarLinea paints. Showing the form starts the cycle, and hiding it stops the
 * renewal.
 */
#include "web/ventana_chat.h"

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "shell/dialogo_menu.h"
#include "shell/f_chat.h"
#include "shell/principal.h"
#include "web/servicios_web.h"

using namespace plat;

namespace {

// The font is changed in a local copy, which has no effect on the list until SetFont puts it back.
TListBox* Lista(TForm& f, const char* nombre, int x, int y, int w, int h) {
    auto* l = new TListBox(&f);
    l->SetName(nombre);
    l->SetParent(&f);
    l->SetBounds(x, y, w, h);
    l->SetColor(clBlack);
    TFont fuente = l->Font();
    fuente.Name = "Verdana";
    fuente.Height = -11;
    fuente.Color = clWhite;
    l->SetFont(fuente);
    return l;
}

TEdit* Edicion(TForm& f, const char* nombre, int x, int y, int w) {
    auto* e = new TEdit(&f);
    e->SetName(nombre);
    e->SetParent(&f);
    e->SetBounds(x, y, w, 20);
    return e;
}

}  // namespace

// The form is passed on as owner and the component gets a fixed name; VentanaChat looks it up by
// that same name, so the two must change together.
TVentanaChat::TVentanaChat(TF_Chat& f) : TComponent(&f), forma_(f) {
    SetName("VentanaChat");
    auto* marco = dialogo::Preparar(&f, 992, 658);
    marco->Brush().Color = clBlack;
    l_chat = dialogo::Etiqueta(&f, "l_chat", "chat", 12, 8, -14);
    l_jugadores = dialogo::Etiqueta(&f, "l_jugadores", "jugadores", 772, 8, -14);
    l_salas = dialogo::Etiqueta(&f, "l_salas", "salas", 772, 400, -14);
    lb_chat = Lista(f, "lb_chat", 12, 30, 750, 580);
    lb_chat->SetStyle(lbOwnerDrawFixed);
    lb_chat->SetItemHeight(16);
    lb_jugadores = Lista(f, "lb_jugadores", 772, 30, 208, 360);
    lb_salas = Lista(f, "lb_salas", 772, 422, 208, 150);
    te_texto = Edicion(f, "te_texto", 12, 622, 560);
    te_texto->SetMaxLength(250);
    te_sala = Edicion(f, "te_sala", 772, 582, 208);
    te_sala->SetCharCase(ecUpperCase);
    sb_enviar = dialogo::Boton(&f, "sb_enviar", "enviar", 580, 620, 90, 24);
    sb_ocultar = dialogo::Boton(&f, "sb_ocultar", "ocultar", 890, 620, 90, 24);
    Estado.Sala = "ZVK";
    te_sala->SetText(Estado.Sala);

    NombreConductor = [] { return F_Principal && F_Principal->CocheJugador ? F_Principal->CocheJugador->Nombre : std::string(); };
    // Calls the NombreConductor member at the time of use, so replacing that function changes this
    // result too. The team field serves only when the driver's name is empty and the main form
    // exists.
    NombreJugador = [this] {
        const std::string n = NombreConductor();
        return !n.empty() || !F_Principal ? n : F_Principal->te_Equipo->Text();
    };
    DigestoJugador = [] { return F_Principal && F_Principal->CocheJugador ? F_Principal->CocheJugador->Contrasenya : std::string(); };
    Cliente = [] { return ClienteWebPrograma(); };

    lb_chat->OnDrawItem = [this](TWinControl*, int i, TRect r, TOwnerDrawState s) { DibujarLinea(i, r, s & odSelected); };
    // The chat list does not keep the focus: entering it moves the cursor to the message field.
    lb_chat->OnEnter = [this](TObject*) { te_texto->SetFocus(); };
    sb_enviar->OnClick = [this](TObject*) {
        EnviarChat(te_texto->Text());
        te_texto->SetText("");
    };
    // Enter goes through the button's click, so both ways of sending also clear the field. Zeroing
    // k uses up the key.
    te_texto->OnKeyPress = [this](TObject*, char& k) {
        if (k == '\r') {
            k = 0;
            sb_enviar->Click();
        }
    };
    lb_jugadores->OnClick = [this](TObject*) {
        const int i = lb_jugadores->ItemIndex();
        // Row 0, like no selection, means no receiver; from row 1 on, the item's text is the
        // receiver.
        Estado.Receptor = i <= 0 ? std::string() : lb_jugadores->Items()[i];
        if (te_texto->CanFocus()) te_texto->SetFocus();
    };
    lb_salas->OnClick = [this](TObject*) {
        const int i = lb_salas->ItemIndex();
        if (i < 0) return;
        Estado.Sala = lb_salas->Items()[i];
        te_sala->SetText(Estado.Sala);
        if (te_texto->CanFocus()) te_texto->SetFocus();
        // The empty message asks for the chosen room at once instead of waiting for the next poll.
        // Enter in te_sala, below, only changes Estado.Sala and sends nothing itself.
        EnviarChat("");
    };
    te_sala->OnKeyPress = [this](TObject*, char& k) {
        if (k != '\r') return;
        k = 0;
        std::string sala = te_sala->Text();
        // Only ASCII letters change, 'a' (97) becoming 'A' (65); other bytes stay as they are.
        for (char& c : sala) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        Estado.Sala = sala;
        if (te_texto->CanFocus()) te_texto->SetFocus();
    };
    sb_ocultar->OnClick = [this](TObject*) { forma_.Hide(); };
    f.SetKeyPreview(true);
    f.OnKeyPress = [this](TObject*, char& k) {
        if (k == 27) {
            k = 0;
            sb_ocultar->Click();
        }
    };
    // Going back to the main form's pages puts the chat away (its poll
    // stops until the window shows again).
    f.OnDeactivate = [this](TObject*) {
        // The test on the active form keeps the chat open when the focus goes to some other
        // window.
        if (F_Principal && Screen->ActiveForm() == F_Principal) forma_.Hide();
    };
    // Atender renews the poll only after a reply handled while visible, so a window shown again
    // needs this send to restart the cycle.
    f.OnShow = [this, &f](TObject*) {
        dialogo::AlMostrar(&f);
        EnviarChat("");
    };
    atender_ = new TTimer(this);
    atender_->SetInterval(50);
    atender_->OnTimer = [this](TObject*) { Atender(); };
    // A reply on its way, or the window showing (its poll goes on).
    atender_->ActiveWhile = [this] { return poll_.Pendiente() || forma_.Visible(); };
}

// Launches one request for the current state; an empty message serves as a plain poll. An
// exception on the way is swallowed, so a failed launch shows the user nothing.
void TVentanaChat::EnviarChat(const std::string& mensaje) {
    Estado.Pendiente = true;
    try {
        TClienteWeb c = Cliente();
        // Forgets a reply that arrived but was not yet handled, such as one that came while the
        // window was hidden.
        llegada_ = false;
        poll_.Iniciar(c.Lanzar(c.Construir(TPeticionWeb::Chat, Estado.Pares(NombreJugador(), mensaje, DigestoJugador()), {})),
                      [this](const std::string& r) {
                          respuesta_ = r;
                          llegada_ = true;
                      });
    } catch (...) {
    }
}

// poll_ gets its turn first, so a reply it delivers now is handled in this same tick. llegada_ is
// lowered before the processing, so each arrival is handled once and followed by one new request.
void TVentanaChat::Atender() {
    poll_.Atender();
    if (!llegada_ || !forma_.Visible() || !Estado.Pendiente) return;
    llegada_ = false;
    ProcesarChat(respuesta_);
    EnviarChat("");
}

// Estado digests the reply first; the lists are then refilled from it. The chat list is rebuilt
// only when LineasRehechas says so, which keeps its rows matched by index to Estado.Lineas.
void TVentanaChat::ProcesarChat(const std::string& respuesta) {
    Estado.ProcesarChat(respuesta, NombreConductor());
    if (Estado.LineasRehechas) {
        lb_chat->Items().Clear();
        for (const TChat& c : Estado.Lineas) lb_chat->Items().Add(c.Texto);
        // Selects the newest row: 39 of 40 lines, or -1, no selection, when there are none.
        lb_chat->SetItemIndex(lb_chat->Items().Count() - 1);
    }
    // With no players in Estado, both the player and the room lists keep what they showed.
    if (!Estado.Jugadores.empty()) {
        lb_jugadores->Items().Clear();
        for (const auto& j : Estado.Jugadores) lb_jugadores->Items().Add(j);
        lb_jugadores->SetItemIndex(Estado.JugadorElegido);
        lb_salas->Items().Clear();
        for (const auto& s : Estado.Salas) lb_salas->Items().Add(s);
        lb_salas->SetItemIndex(Estado.SalaElegida);
    }
}

void TVentanaChat::DibujarLinea(int i, TRect r, bool seleccionada) {
    TCanvas* cv = lb_chat->Canvas();
    // The row comes from the list but the text from Estado.Lineas, so an index beyond the latter
    // is skipped rather than read.
    if (!cv || i < 0 || static_cast<size_t>(i) >= Estado.Lineas.size()) return;
    const TChat& c = Estado.Lineas[i];
    const auto d = Estado.Dibujo(static_cast<size_t>(i), NombreConductor());
    cv->Brush.Color = clBlack;
    cv->Brush.Style = bsSolid;
    cv->FillRect(r);
    (void)seleccionada;  // a selected line keeps the black background: no highlight
    // With a clear brush the text is drawn without a background box of its own over the row just
    // filled.
    cv->Brush.Style = bsClear;
    cv->Font.Name = "Verdana";
    cv->Font.Height = -11;
    cv->Font.Style = 0;
    cv->Font.Color = d.ColorHora;
    cv->TextOut(r.Left, r.Top, c.Hora);
    // Both widths are measured in the plain style, before bold is set. With r.Left at 0 and a time
    // 50 wide, the sender starts at 54.
    const int anchoHora = cv->TextWidth(c.Hora);
    const int anchoEmisor = cv->TextWidth(c.Emisor);
    cv->Font.Style = fsBold;
    cv->TextOut(r.Left + anchoHora + 4, r.Top, c.Emisor + ":");
    cv->Font.Style = 0;
    int x = XMensajeChat(r.Left, anchoHora, anchoEmisor) + 8;
    // The receiver, when there is one, is drawn first and pushes the message right by its own
    // width.
    if (d.ConReceptor) {
        cv->Font.Color = 0xFFFF00;  // aqua
        const std::string receptor = "(" + c.Receptor + ") ";
        cv->TextOut(x, r.Top, receptor);
        x += cv->TextWidth(receptor);
    }
    cv->Font.Color = d.ColorTexto;
    cv->TextOut(x, r.Top, c.Texto);
}

// A null form, a form without the component and a component of another class all give nullptr.
TVentanaChat* VentanaChat(TF_Chat* forma) {
    return forma ? dynamic_cast<TVentanaChat*>(forma->FindComponent("VentanaChat")) : nullptr;
}

// The pointer is not kept here: the form was given as owner, and later callers reach the component
// through VentanaChat.
void PrepararVentanaChat(TF_Chat& forma) { new TVentanaChat(forma); }
