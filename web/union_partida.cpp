/*
 * Takes a player into a game, either a listed one or one reached by a typed address, and checks an
 * external account over the web. UnirsePartida validates the input, passes a listed game through
 * ComprobarPartida, fills the session settings and only then lets the IniciarConexion hook connect
 * with the address and the password digest. ValidarUsuarioWeb stands apart: it posts the
 * credentials to an address that DireccionValidacionSegura accepts and reads the verdict from the
 * reply. Hooks are tested before they are called, so an unset one is skipped or counts as a
 * refusal or failure.
 */
#include "web/union_partida.h"

#include "platform/core/digest.h"
#include "platform/core/rtl_strings.h"
#include "platform/http/http_request.h"
#include "platform/web/web_page.h"
#include "web/cliente_web.h"
#include "web/gramatica_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

namespace {

void Aviso(const TServiciosWeb& s, const std::string& texto) {
    if (s.Mensaje) s.Mensaje(texto, "", TextosWeb().b1, "");
}

// The checks of a listed game, in order; false when one failed (its message shown).
bool ComprobarPartida(const TPartidaOnline& g, const TGanchosUnion& h, const TServiciosWeb& s, std::string& digesto,
                      bool& descarga) {
    const TTextosWeb& t = TextosWeb();
    // The download is offered only when the circuit is missing and its link can be opened. An
    // answer other than 1 goes on to the remaining checks, so a player may join without the
    // circuit; with no Mensaje hook r is 3, to the same effect.
    if (h.TieneCircuito && !h.TieneCircuito(g.Circuito) && !g.EnlaceCircuito.empty() && EnlaceAbrible(g.EnlaceCircuito)) {
        const int r = s.Mensaje ? s.Mensaje(t.m47a + g.TituloCircuito + "\r" + t.m47b, t.b3, "", t.b4) : 3;
        if (r == 1) {
            if (s.MostrarEspera) s.MostrarEspera(t.m144);
            if (s.AbrirEnlace) s.AbrirEnlace(g.EnlaceCircuito);
            if (s.CerrarPrograma) s.CerrarPrograma();
            descarga = true;
            return false;
        }
    }
    if (g.Version != VersionLista) {
        // The version is held in hundredths: 105 is shown as 1.05.
        Aviso(s, t.m48 + rtl::FormatFloat("0.00", g.Version / 100.0));
        return false;
    }
    // Bots take up places too: 20 players and 4 bots fill a game of 24.
    if (g.Jugadores + g.Bots >= g.MaxJugadores) {
        Aviso(s, t.m49);
        return false;
    }
    if (!g.AdmiteNuevos) {
        Aviso(s, t.m50);
        return false;
    }
    const size_t dosPuntos = g.DireccionIP.find(':', 6);
    if (g.DireccionIP.size() < 7 || dosPuntos == std::string::npos) {
        Aviso(s, t.m124);
        return false;
    }
    if (g.Protegida()) {
        // The typed password goes to the host as its digest; the host rules.
        const auto clave = h.PedirClave ? h.PedirClave() : std::nullopt;
        // A cancelled dialog, or a missing dialog hook, ends the join without a message.
        if (!clave) return false;
        digesto = plat::Md5Hex(*clave);
    }
    return true;
}

}  // namespace

TResultadoUnion UnirsePartida(const std::string& equipo, const TPartidaOnline* g, const std::string& ip,
                              TAjustesUnion& a, const TGanchosUnion& h, const TServiciosWeb& s) {
    const TTextosWeb& t = TextosWeb();
    if (equipo.empty()) {
        Aviso(s, t.m46);
        if (h.Enfocar) h.Enfocar("te_Equipo");
        return TResultadoUnion::Rechazado;
    }
    if (h.HabilitarBotones) h.HabilitarBotones(false);
    // Turns the buttons back on at each return below, connected or not. The download path alone
    // clears activo, since it has asked the program to close.
    struct Rehabilitar {
        const TGanchosUnion& h;
        bool activo = true;
        ~Rehabilitar() {
            if (activo && h.HabilitarBotones) h.HabilitarBotones(true);
        }
    } rehabilitar{h};
    a.PartidaEnInternet = false;
    std::string digesto;
    if (!g) {
        if (ip.empty()) {
            Aviso(s, t.m330);
            if (h.Enfocar) h.Enfocar("te_IP");
            return TResultadoUnion::Rechazado;
        }
        if (ip.find(':') == std::string::npos) {
            Aviso(s, t.m331);
            if (h.Enfocar) h.Enfocar("te_IP");
            return TResultadoUnion::Rechazado;
        }
        // No listing describes this game, so fixed values go in; otherwise the comment and banner
        // of an earlier game would remain.
        a.IdPartidaWeb = ip;
        a.MaxJugadores = 99;
        a.NuevosJugadores = true;
        a.PorVotacion = false;
        a.ComentarioPartida.clear();
        a.BannerPartida.clear();
    } else {
        bool descarga = false;
        const bool bien = ComprobarPartida(*g, h, s, digesto, descarga);
        if (descarga) {
            rehabilitar.activo = false;
            return TResultadoUnion::Descarga;
        }
        // The settings are copied before bien is looked at, so a refused listed game still
        // overwrites them.
        a.PartidaEnInternet = true;
        a.IdPartidaWeb = g->DireccionIP;
        a.MaxJugadores = g->MaxJugadores;
        a.NuevosJugadores = g->AdmiteNuevos;
        a.PorVotacion = g->PorVotacion;
        a.ComentarioPartida = g->Comentario;
        a.BannerPartida = g->Banner;
        if (!bien) return TResultadoUnion::Rechazado;
        if (g->ExigeValidacion && !(h.ValidarUsuario && h.ValidarUsuario(*g))) return TResultadoUnion::Rechazado;
        // A different subversion only warns; the join goes on.
        if (g->Version == VersionLista && g->SubVersion != SubVersionLista)
            Aviso(s, t.m130a + "1.12" + g->SubVersion + "\r" + t.m130b + "1.12" + SubVersionLista);
    }
    // The players are removed before the attempt, so they are gone even when the connection fails.
    // For a typed address digesto is still empty, as only ComprobarPartida fills it.
    if (h.EliminarJugadores) h.EliminarJugadores();
    if (h.IniciarConexion && h.IniciarConexion(a.IdPartidaWeb, digesto)) {
        if (h.IrAJugadores) h.IrAJugadores();
        return TResultadoUnion::Conectado;
    }
    if (h.AvisarNoConectado) h.AvisarNoConectado();
    return TResultadoUnion::NoConectado;
}

// Plain http passes only when the whole host equals one of the loopback names, so a host that
// merely begins with "localhost" is refused.
bool DireccionValidacionSegura(const std::string& url) {
    const std::string esquema = plat::UrlScheme(url);
    if (!EnlaceAbrible(url)) return false;
    if (esquema == "https") return true;
    const std::string host = plat::UrlHost(url);
    return esquema == "http" && (host == "127.0.0.1" || host == "localhost" || host == "[::1]");
}

// nick is emptied before anything else, so a false return leaves it blank. It must not be the same
// string as cuenta.Usuario, which would then be cleared before it is sent.
bool ValidarUsuarioWeb(const TCuentaExterna& cuenta, const std::string& urlValidacion, bool claveMD5, TClienteWeb& cliente,
                       const TServiciosWeb& s, std::string& nick) {
    const TTextosWeb& t = TextosWeb();
    nick.clear();
    if (!DireccionValidacionSegura(urlValidacion)) {
        Aviso(s, t.m40 + "\r" + urlValidacion.substr(0, 200));
        return false;
    }
    if (s.MostrarEspera) s.MostrarEspera(t.m156);
    const std::string clave = claveMD5 ? plat::Md5Hex(cuenta.Clave) : cuenta.Clave;
    std::vector<plat::HttpFormPart> partes;
    for (const auto& [n, v] : {std::pair<std::string, std::string>{"nick", cuenta.Usuario}, {"contrasena", clave}, {"servicio", "675"}}) {
        plat::HttpFormPart p;
        p.name = n;
        p.value = v;
        partes.push_back(std::move(p));
    }
    const std::string r = cliente.EnviarFormulario(urlValidacion, std::move(partes), 20000);
    if (s.OcultarEspera) s.OcultarEspera();
    if (r.find("<valido>1</valido>") != std::string::npos) {
        nick = RecortarWeb(EntreMarcas(r, "<nil>", "</nil>"));
        if (nick.empty()) nick = cuenta.Usuario;
        return true;
    }
    std::string texto;
    // 9 is the length of the opening mark. With that mark at 10 and the closing one at 30, the
    // text starts at 19 and runs for 11 characters; without a closing mark the rest of the reply
    // is taken.
    const size_t a = r.find("<![CDATA[");
    if (a != std::string::npos) {
        const size_t b = r.find("]]>", a + 9);
        texto = r.substr(a + 9, b == std::string::npos ? std::string::npos : b - a - 9);
        for (char& c : texto)
            if (c == '|') c = '\r';
    }
    // A reply without CDATA text, an empty reply included, falls back on TextoSinRespuesta.
    Aviso(s, texto.empty() ? TextoSinRespuesta() : texto);
    return false;
}
