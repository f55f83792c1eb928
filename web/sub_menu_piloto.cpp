/*
 * Builds two small borderless pop-up menus, one for a driver and one for the chat, out of
 * clickable labels. The preparing functions must run first: they hang a TEstadoMenu on the form,
 * and the setters do nothing until it is there. The caller then stores the car or row and shows
 * the form, OnShow places it at the mouse, and a click closes it after acting. The hooks of
 * AccionesSubMenu are looked up when used, so they may be filled in later.
 */
#include "web/sub_menu_piloto.h"

#include <vector>

#include "engine/coche/coche.h"
#include "engine/comun/direcciones_web.h"
#include "web/chat_web.h"
#include "platform/core/digest.h"
#include "platform/forms/application.h"
#include "platform/forms/clipboard.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_sub_menu.h"
#include "shell/f_sub_menu_chat.h"
#include "shell/estado_programa.h"
#include "shell/transparent_wnd.h"
#include "web/f_web.h"
#include "web/servicios_web.h"

using namespace plat;

TItemsSubMenu HabilitarSubMenu(const TSituacionSubMenu& s) {
    TItemsSubMenu m;
    // Privilege alone opens this and the expel item, even with no session. For another player's
    // remote car, a host gets master, expel and backup; a master who is not the host gets only the
    // first.
    m.Master = (s.Activo && (s.EsServidor || s.EsMaster) && !s.Local) || s.Privilegiado;
    if ((s.Activo && s.EsServidor) || s.Privilegiado) {
        m.Expulsar = true;
        m.Reserva = s.Activo && s.EsServidor && !s.Local;
    } else {
        m.Expulsar = m.Reserva = false;
    }
    m.Chat = !s.Fuera;
    // Comes last so that it overrides the rest: even a privileged driver cannot expel or message
    // his own car.
    if (s.Propio) {
        m.Chat = m.Expulsar = m.Comparar = m.Reserva = m.Master = false;
    } else {
        m.Comparar = true;
    }
    m.VerSesion = m.VerPerfil = true;
    return m;
}

bool PilotoPrivilegiado(const std::string& nombre, const std::string& digesto) {
    // An empty digest or name never matches. The comparison is exact, so the digest must use the
    // letter case that Md5Hex writes.
    return !digesto.empty() && !nombre.empty() && Md5Hex(nombre) == digesto;
}

TAccionesSubMenu& AccionesSubMenu() {
    static TAccionesSubMenu a;
    return a;
}

namespace {

// Kept per form, so the two menus do not share it: the driver menu uses Coche, a borrowed pointer,
// and the chat menu Fila, a copy of the text.
struct TEstadoMenu : TComponent {
    using TComponent::TComponent;
    TCoche* Coche = nullptr;
    std::string Fila;
};

TEstadoMenu* Estado(TForm& f) { return dynamic_cast<TEstadoMenu*>(f.FindComponent("EstadoMenu")); }

// Needs the client width that Preparar sets, and takes 2 off it to leave the frame visible: a form
// 221 wide gets labels 219 wide, starting at x 1.
TLabel* Linea(TForm& f, const char* nombre, const std::string& texto, int y) {
    auto* l = new TLabel(&f);
    l->SetName(nombre);
    l->SetParent(&f);
    l->SetAutoSize(false);
    l->SetBounds(1, y, f.ClientWidth() - 2, 19);
    l->SetCaption("    " + texto);
    l->SetColor(clBlack);
    l->SetTransparent(false);
    TFont fuente = l->Font();
    fuente.Name = "Verdana";
    fuente.Height = -11;
    fuente.Color = clWhite;
    l->SetFont(fuente);
    l->OnMouseEnter = [l](TObject*) {
        l->SetColor(clWhite);
        l->Font().Color = clBlack;
        l->Invalidate();
    };
    l->OnMouseLeave = [l](TObject*) {
        l->SetColor(clBlack);
        l->Font().Color = clWhite;
        l->Invalidate();
    };
    return l;
}

void Preparar(TForm& f, int w, int h) {
    f.SetBorderStyle(bsNone);
    f.SetColor(clBlack);
    f.SetFormStyle(fsStayOnTop);
    f.SetClientWidth(w);
    f.SetClientHeight(h);
    auto* marco = new TShape(&f);
    marco->SetName("Shape1");
    marco->SetParent(&f);
    marco->SetBounds(0, 0, w, h);
    marco->Brush().Color = clBlack;
    marco->Pen().Color = clSilver;
    auto* t = new TTransparentWnd(&f);
    t->SetName("TransparentWnd");
    t->Percent = 15;
    t->AutoOpaque = true;
    auto* e = new TEstadoMenu(&f);
    e->SetName("EstadoMenu");
}

// At the mouse, moved back inside the screen's work area.
void ColocarEnRaton(TForm& f) {
    TPoint p = Application->CursorPos();
    int x = p.X, y = p.Y;
    // Opens to the left, or upwards, where it would run off: on a screen 1920 wide with the mouse
    // at 1800, 1800 + 221 passes the edge, so x becomes 1579.
    if (x + f.Width() > Screen->Width()) x -= f.Width();
    if (y + f.Height() > Screen->Height()) y -= f.Height();
    f.SetLeft(x);
    f.SetTop(y);
    auto* t = dynamic_cast<TTransparentWnd*>(f.FindComponent("TransparentWnd"));
    if (t && VentanasTransparentes()) t->Apply();
}

// `ruta` is joined with no separator, so Sitio must already end in a slash.
void AbrirPaginaSitio(const std::string& ruta) {
    TPaginaWeb p;
    p.Direccion = LeerSitioWeb(ServiciosWebPrograma()).Sitio + ruta;
    AbrirPaginaWeb(p);
}

}  // namespace

void ElegirCocheSubMenu(TF_SubMenu& menu, TCoche* coche) {
    if (auto* e = Estado(menu)) e->Coche = coche;
}

void PrepararSubMenu(TF_SubMenu& m) {
    Preparar(m, 221, 143);
    // Both arrays, the labels and `en` in OnShow share one order, so a new or moved item must
    // change in all of them. Rows are 20 apart: the last runs from 121 to 140, inside the height
    // of 143.
    const char* nombres[] = {"l_ver_sesion", "l_ver_perfil", "l_comparar", "l_chat", "l_expulsar", "l_reserva", "l_Master"};
    const char* textos[] = {"ver datos jugador",      "ver perfil jugador",  "comparar tiempos",   "chat privado",
                            "expulsar de la partida", "servidor de reserva", "master de la partida"};
    TLabel* l[7];
    for (int i = 0; i < 7; ++i) l[i] = Linea(m, nombres[i], textos[i], 1 + i * 20);
    // Looks the car up at click time, since it can change with each opening; with none, a click
    // only closes the menu.
    auto coche = [&m]() -> TCoche* { return Estado(m) ? Estado(m)->Coche : nullptr; };
    auto accion = [&m, coche](std::function<void(TCoche&)> hacer) {
        return [&m, coche, hacer](TObject*) {
            if (TCoche* c = coche(); c && hacer) hacer(*c);
            m.Close();
        };
    };
    TAccionesSubMenu& a = AccionesSubMenu();
    l[0]->OnClick = accion([&a](TCoche& c) {
        if (a.MostrarEstadisticasPiloto) a.MostrarEstadisticasPiloto(c);
    });
    // The name is escaped, or an & in it would start a new parameter.
    l[1]->OnClick = accion([](TCoche& c) { AbrirPaginaSitio("jugadores.php?nombre=" + EscaparValorUrl(c.Nombre) + "&publi=n"); });
    l[2]->OnClick = accion([&a](TCoche& c) {
        const std::string yo = a.NombreJugador ? a.NombreJugador() : std::string();
        AbrirPaginaSitio("comparar.php?Jugador1=" + EscaparValorUrl(yo) + "&Jugador2=" + EscaparValorUrl(c.Nombre) + "&publi=n");
    });
    l[3]->OnClick = accion([&a](TCoche& c) {
        if (a.IniciarChatPrivado) a.IniciarChatPrivado(c);
    });
    l[4]->OnClick = accion([&a](TCoche& c) {
        if (a.ExpulsarPiloto) a.ExpulsarPiloto(c);
    });
    l[5]->OnClick = accion([&a](TCoche& c) {
        if (a.ElegirServidorReserva) a.ElegirServidorReserva(c.IDEquipo);
        if (a.MostrarParrilla) a.MostrarParrilla();
    });
    l[6]->OnClick = accion([&a](TCoche& c) {
        if (a.ElegirMaster) a.ElegirMaster(c.IDEquipo);
        if (a.MostrarParrilla) a.MostrarParrilla();
    });
    // Captures the label pointers by copy, as the local array is gone once PrepararSubMenu
    // returns.
    m.OnShow = [&m, l, coche](TObject*) {
        ColocarEnRaton(m);
        TCoche* c = coche();
        TSituacionSubMenu s;
        // With no car or no hook the all-false defaults stay, which leave the two views,
        // comparison and chat enabled.
        if (c && AccionesSubMenu().Situacion) s = AccionesSubMenu().Situacion(*c);
        const TItemsSubMenu it = HabilitarSubMenu(s);
        const bool en[] = {it.VerSesion, it.VerPerfil, it.Comparar, it.Chat, it.Expulsar, it.Reserva, it.Master};
        for (int i = 0; i < 7; ++i) l[i]->SetEnabled(en[i]);
    };
    m.OnDeactivate = [&m](TObject*) { m.Close(); };
}

std::function<std::vector<std::string>()>& LineasChatPartida() {
    static std::function<std::vector<std::string>()> f;
    return f;
}

void FilaSubMenuChat(TF_SubMenuChat& menu, const std::string& fila) {
    if (auto* e = Estado(menu)) e->Fila = fila;
}

void PrepararSubMenuChat(TF_SubMenuChat& m) {
    Preparar(m, 254, 41);
    TLabel* linea = Linea(m, "l_linea", "copiar linea al portapapeles", 1);
    TLabel* todo = Linea(m, "l_todo", "copiar todo al portapapeles", 21);
    linea->OnClick = [&m](TObject*) {
        if (auto* e = Estado(m)) SetClipboardText(e->Fila);
        m.Close();
    };
    todo->OnClick = [&m](TObject*) {
        // An unset hook gives an empty list; the lines are fetched at the click, not when the menu
        // opened.
        SetClipboardText(TextoChatCopiado(LineasChatPartida() ? LineasChatPartida()() : std::vector<std::string>{}));
        m.Close();
    };
    m.OnShow = [&m](TObject*) { ColocarEnRaton(m); };
    m.OnDeactivate = [&m](TObject*) { m.Close(); };
}
