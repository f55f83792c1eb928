#include "web/principal_web.h"

#include "web/informe_sesion.h"

#include <algorithm>
#include <cctype>

#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/forms/application.h"
#include "platform/forms/stdctrls.h"
#include "shell/f_chat.h"
#include "shell/graficos_menu.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/trans_comp.h"
#include "web/cliente_web.h"
#include "web/dialogos_cuenta.h"
#include "web/enlaces_web.h"
#include "web/f_web.h"
#include "web/informe_sesion.h"
#include "web/servicios_web.h"
#include "web/subidas_principal.h"
#include "web/tabla_partidas.h"

using namespace plat;

TGanchosUnion& GanchosUnionWeb() {
    static TGanchosUnion g;
    return g;
}

TPublicacionWeb& PublicacionWeb() {
    static TPublicacionWeb p;
    return p;
}

TDiferidaWeb& RankingWeb() {
    static TDiferidaWeb r;
    return r;
}

TTablaPartidas* TablaPartidasPrincipal(TF_Principal& f) {
    // The table belongs to its page, which belongs to the page control.
    if (f.ts_conexion)
        if (auto* t = dynamic_cast<TTablaPartidas*>(f.ts_conexion->FindComponent("TablaPartidas"))) return t;
    return dynamic_cast<TTablaPartidas*>(f.FindComponent("TablaPartidas"));
}

namespace {

void Habilitar(TF_Principal& f, bool si) {
    for (const char* n : {"sb_SiguienteConexion", "sb_AtrasConexion", "sb_BuscarPartidas", "sb_chat"})
        if (auto* c = dynamic_cast<TControl*>(f.FindComponent(n))) c->SetEnabled(si);
}

std::string TextoDe(TF_Principal& f, const char* nombre) {
    auto* c = dynamic_cast<TControl*>(f.FindComponent(nombre));
    return c ? c->Text() : std::string();
}

// The lobby's own controls when the page has none of that name: the web
// chat's button, the player search's field and button.
void ControlesLobby(TF_Principal& f, TWinControl& pagina) {
    auto boton = [&](const char* nombre, const char* texto, int x, int y, int w) {
        if (f.FindComponent(nombre)) return;
        auto* b = new TSpeedButton(&f);
        b->SetName(nombre);
        b->SetParent(&pagina);
        b->SetBounds(x, y, w, 24);
        b->SetFlat(true);
        b->SetCaption(texto);
        b->Font().Color = clBlack;
        b->Font().Style = fsBold;
    };
    boton("sb_chat", "chat", 580, 720, 120);
    if (!f.FindComponent("te_BuscarJugador")) {
        auto* e = new TTransEdit(&f);
        e->SetName("te_BuscarJugador");
        e->SetParent(&pagina);
        e->SetBounds(620, 658, 160, 20);
        e->SetColor(clBlack);
        e->Font().Color = clWhite;
    }
    boton("sb_BuscarJugador", "buscar jugador", 790, 656, 130);
}

// The skin's pictures for the table's controls, loaded before the table was made.
void VestirTabla(TF_Principal& f, TWinControl& pagina) {
    if (!f.GraficosMenu) return;
    const TGraficosMenu& g = *f.GraficosMenu;
    for (const auto& [nombre, imagen] : g.Imagenes)
        if (auto* i = dynamic_cast<TImage*>(pagina.FindComponent(nombre)); i && nombre.rfind("i_Parrilla", 0) == 0)
            i->Picture() = imagen;
    for (const auto& [nombre, clave] : {std::pair{"ib_PartidasArriba", "Conexion/BotonArriba"}, {"ib_PartidasAbajo", "Conexion/BotonAbajo"}}) {
        auto* b = dynamic_cast<TImgBtn*>(pagina.FindComponent(nombre));
        const auto tira = g.Tiras.find(clave);
        if (!b || tira == g.Tiras.end() || tira->second.size() < 3) continue;
        b->SetPic(tira->second[0]);
        b->SetPicUp(tira->second[1]);
        b->SetPicDown(tira->second[2]);
    }
}

// The join's steps that the lobby's page and the web client own.
void EnlazarUnion(TF_Principal& f) {
    TGanchosUnion& g = GanchosUnionWeb();
    g.HabilitarBotones = [&f](bool si) {
        Habilitar(f, si);
        Application->ProcessMessages();
    };
    g.TieneCircuito = [&f](const std::string& c) {
        for (const std::string& n : f.ListaCircuitos)
            if (n.size() == c.size() && std::equal(n.begin(), n.end(), c.begin(), [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); }))
                return true;
        return false;
    };
    g.ValidarUsuario = [](const TPartidaOnline& p) {
        const auto cuenta = PedirCuentaExterna(p.TextoValidacion, p.URLRegistro);
        if (!cuenta) return false;
        TClienteWeb c = ClienteWebPrograma();
        std::string nick;
        return ValidarUsuarioWeb(*cuenta, p.URLValidacion, p.ClaveMD5, c, ServiciosWebPrograma(), nick);
    };
    g.AvisarNoConectado = [] {
        TClienteWeb c = ClienteWebPrograma();
        PublicacionWeb().AvisarNoConectado(c);
    };
    // The page's edit the user has to fill in next.
    g.Enfocar = [&f](const char* edit) {
        if (auto* e = dynamic_cast<TWinControl*>(f.FindComponent(edit)); e && e->CanFocus()) e->SetFocus();
    };
}

}  // namespace

TResultadoUnion UnirseDesdeLobby(TF_Principal& f) {
    TTablaPartidas* t = TablaPartidasPrincipal(f);
    const TGanchosUnion& g = GanchosUnionWeb();
    TAjustesUnion a;
    const TResultadoUnion r = UnirsePartida(f.te_Equipo->Text(), t ? t->Elegida() : nullptr, f.te_IP->Text(), a, g,
                                            ServiciosWebPrograma());
    if (r != TResultadoUnion::Descarga) {
        f.MaxJugadores = a.MaxJugadores;
        PublicacionWeb().OlvidarReintento();
        PublicacionWeb().PartidaEnInternet = a.PartidaEnInternet;
        PublicacionWeb().IdPartidaWeb = a.IdPartidaWeb;
        // The listed game's comment and banner: the game keeps them should
        // this program come to host it.
        f.ComentarioPartida = a.ComentarioPartida;
        f.BannerPartida = a.BannerPartida;
    }
    return r;
}

void EnlazarWebPrincipal(TF_Principal& f) {
    EnlazarEnlacesWeb(f);
    EnlazarUnion(f);
    TEntornoSubidas subidas;
    subidas.GenerarInforme = [](TF_Principal& p) { InformeResultadosPrograma(p); };
    EnlazarSubidasPrincipal(f, subidas);
    f.Acciones.AbrirWeb = [](const std::string& d) { AbrirPaginaWeb({d, "", "", true}); };
    // The session's tick hands over the replies that have arrived.
    f.Acciones.AtenderRespuestasWeb = [&f] {
        RankingWeb().Atender();
        PublicacionWeb().Atender();
        // A dedicated server's game that missed the list is published again
        // once its wait is over; a listed game's entry is refreshed now and
        // then, whatever happens in it.
        const uint32_t ahora = plat::GetTicks();
        if ((PublicacionWeb().ReintentoDebido(ahora) || PublicacionWeb().RefrescoDebido(ahora)) &&
            f.Acciones.PublicarPartida)
            f.Acciones.PublicarPartida(false);
    };
    f.Acciones.CerrarWeb = [] {
        if (!HayVentanaWeb() || !F_Web || !F_Web->sb_Boton->Enabled()) return false;
        F_Web->sb_Boton->Click();
        return true;
    };
    // The lobby lives on the connection page once the menus have made it.
    auto* pagina = f.ts_conexion ? f.ts_conexion : dynamic_cast<TWinControl*>(f.FindComponent("ts_conexion"));
    if (pagina) ControlesLobby(f, *pagina);
    if (auto* chat = dynamic_cast<TSpeedButton*>(f.FindComponent("sb_chat")))
        chat->OnClick = [&f, chat](TObject*) {
            chat->SetDown(false);
            // The chat speaks under the team's name: none typed, none to speak under.
            if (!f.te_Equipo->Text().empty()) {
                if (F_Chat) F_Chat->Show();
                return;
            }
            MostrarMensaje(Mensaje("m46"), Boton(1), "", "");
            if (f.PaginaActiva() == "ts_conexion" && f.te_Equipo->Visible() && f.te_Equipo->CanFocus())
                f.te_Equipo->SetFocus();
        };
    if (!pagina || TablaPartidasPrincipal(f)) return;
    // Inside the page's table panel, under the header band.
    auto* t = new TTablaPartidas(pagina, 20, 98);
    t->SetName("TablaPartidas");
    t->ColorSkin = [&f](const std::string& k, const std::string& d) {
        return f.Skin && f.Skin->IniSkin ? f.Skin->IniSkin->ReadString("Conexion", k, d) : d;
    };
    t->Unirse = [&f] { UnirseDesdeLobby(f); };
    // Shown with the page: the skin of the moment dresses the table first.
    f.Acciones.MostrarPartidas = [&f, t, pagina] {
        VestirTabla(f, *pagina);
        t->MostrarPartidas();
    };
    f.Acciones.MoverSeleccionPartida = [t](int paso) {
        const int n = static_cast<int>(t->ListaPartidas.size());
        if (n == 0) return;
        t->PartidaElegida = std::clamp(t->PartidaElegida + paso, 0, n - 1);
        t->IdPartidaWeb = t->ListaPartidas[t->PartidaElegida].DireccionIP;
        t->MostrarPartidas();
    };
    if (auto* b = dynamic_cast<TControl*>(f.FindComponent("sb_BuscarPartidas")))
        b->OnClick = [&f, t](TObject*) {
            TClienteWeb c = ClienteWebPrograma();
            t->BuscarPartidas(c, ServiciosWebPrograma(), CodigoIdioma,
                              f.IniConfiguracion ? f.IniConfiguracion->ReadInteger("Configuracion", "IndiC", 0) : 0);
        };
    if (auto* b = dynamic_cast<TControl*>(f.FindComponent("sb_SiguienteConexion")))
        b->OnClick = [&f](TObject*) { UnirseDesdeLobby(f); };
    // Typing an address means that address, not the chosen game; Enter in
    // the team or the address field joins.
    if (!f.te_IP->OnEnter)
        f.te_IP->OnEnter = [t](TObject*) {
            t->PartidaElegida = -1;
            t->MostrarPartidas();
        };
    // An address typed after a row was highlighted is the one meant.
    if (!f.te_IP->OnChange)
        f.te_IP->OnChange = [t](TObject*) {
            if (t->PartidaElegida < 0) return;
            t->PartidaElegida = -1;
            t->MostrarPartidas();
        };
    for (TTransEdit* e : {f.te_Equipo, f.te_IP})
        if (!e->OnKeyPress)
            e->OnKeyPress = [&f, t](TObject*, char& k) {
                if (k != '\r') return;
                k = 0;
                t->PartidaElegida = -1;
                t->MostrarPartidas();
                UnirseDesdeLobby(f);
            };
    if (auto* b = dynamic_cast<TControl*>(f.FindComponent("sb_BuscarJugador")))
        b->OnClick = [&f, t](TObject*) {
            const std::string texto = TextoDe(f, "te_BuscarJugador");
            if (texto.empty()) return;
            if (t->ListaPartidas.empty()) {
                TClienteWeb c = ClienteWebPrograma();
                t->BuscarPartidas(c, ServiciosWebPrograma(), CodigoIdioma, 0);
            }
            t->BuscarJugador(texto, ServiciosWebPrograma());
            if (auto* e = dynamic_cast<TControl*>(f.FindComponent("te_BuscarJugador"))) e->SetText("");
        };
}
