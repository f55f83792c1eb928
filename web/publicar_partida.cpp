/*
 * Keeps a hosted game on the public list: it describes the game as a form, posts it to
 * publicarpartida.php and reads the game's identifier from the reply. PartidaEnInternet says the
 * game is to be or is listed, porPublicar_ that a new publication waits for another try, and
 * IdPartidaWeb names the entry for later removal. A new publication waits for its reply, while
 * refreshes and later tries go out at once and are finished by Atender, which has to be called
 * regularly. ReintentoDebido and RefrescoDebido tell the caller when PublicarPartida is worth
 * calling again.
 */
#include "web/publicar_partida.h"

#include <optional>

#include "platform/core/clock.h"
#include "web/cabecera_web.h"
#include "web/gramatica_web.h"
#include "web/servicios_web.h"
#include "web/textos_web.h"

namespace {

const char* SN(bool b) { return b ? "S" : "N"; }

// The identifier a publication reply carries after "&&", up to "#"; none
// when the reply has no "&&".
std::optional<std::string> IdentificadorPublicado(const std::string& respuesta) {
    const size_t marca = respuesta.find("&&");
    if (marca == std::string::npos) return std::nullopt;
    const std::string id = RecortarWeb(respuesta.substr(marca + 2));
    // Without a "#" the rest of the reply is taken whole, as substr accepts npos. "x&&7#y" gives
    // "7", and "x&&#y" gives an empty text, which is not the same as no identifier.
    return RecortarWeb(id.substr(0, id.find('#')));
}

plat::HttpFormPart Campo(const std::string& n, const std::string& v) {
    plat::HttpFormPart p;
    p.name = n;
    p.value = v;
    return p;
}

}  // namespace

std::string TextoSesion(int32_t tipo) {
    static const char* textos[] = {"Contrareloj", "Practicas", "Clasificacion", "Carrera", "Finalizando"};
    // Types count from 1: 1 gives "Contrareloj" and 5 "Finalizando". For 0 or 6 the text is empty,
    // and the form then leaves "Ses" out.
    return tipo >= 1 && tipo <= 5 ? textos[tipo - 1] : "";
}

// Refreshes and new publications send the same fields; only "Nueva" tells them apart.
std::vector<plat::HttpFormPart> FormularioPublicacion(const TDatosPublicacion& d, bool nueva) {
    std::vector<plat::HttpFormPart> f;
    auto add = [&](const std::string& n, const std::string& v) { f.push_back(Campo(n, v)); };
    add("Ser", d.Servidor);
    add("Pue", std::to_string(d.Puerto));
    // Only whether the game has a password: no digest reaches the public list.
    if (d.ConClave) add("Con", "S");
    // These two repeat VersionLista and SubVersionLista of partidas_web.h, so a new version has to
    // change both places.
    add("Ver", "112");
    add("SVe", "C");
    add("MJu", std::to_string(d.MaxJugadores));
    add("Lng", d.Idioma);
    add("PVo", SN(d.PorVotacion));
    add("Com", RecortarWeb(d.Comentario));
    add("BA", SN(d.EnSegundoPlano));
    if (d.ServidorDedicado) {
        add("NS", d.NombreSesion);
        if (!d.Puerto2.empty()) add("PR", d.Puerto2);
        add("NVa", SN(d.Validacion));
        if (d.Validacion) {
            add("UVa", d.URLValidacion);
            add("TVa", d.TextoValidacion);
            add("URe", d.URLRegistro);
            add("URs", d.URLResultados);
            add("MD5", SN(d.ValidacionMD5));
        }
    }
    add("Cir", d.Circuito);
    add("NJu", std::to_string(d.Coches));
    add("Jug", d.Pilotos);
    if (const std::string ses = TextoSesion(d.TipoSesion); !ses.empty()) add("Ses", ses);
    add("EEC", SN(d.NuevosJugadores));
    // The fuel option goes out twice: with fuel on, "Arc" is "N" and "Ga" below is "S".
    add("Arc", SN(!d.Gasolina));
    add("Col", SN(d.Colisiones));
    add("SUB", SN(d.SetUpsBloqueados));
    if (d.ModoJuego == 2) {
        add("Cam", "S");
        add("CC", d.CodigoCampeonato);
    } else {
        add("Cam", "N");
    }
    // Steps of 22, held within 0 to 4: -5 gives 0, 50 gives 2, and 200 would give 9 but is cut to
    // 4.
    add("Me", std::to_string(std::min(4, std::max(0, d.ValorMeteo) / 22)));
    add("Ru", SN(d.Ruedas));
    add("Ga", SN(d.Gasolina));
    add("VP", std::to_string(d.VueltasPractica));
    add("MP", std::to_string(d.TiempoPractica));
    add("VC", std::to_string(d.VueltasClasificacion));
    add("MC", std::to_string(d.TiempoClasificacion));
    add("VR", std::to_string(d.VueltasCarrera));
    if (nueva) add("Nueva", "S");
    add("Pub", d.Banner);
    return f;
}

bool TPublicacionWeb::PublicarPartida(bool nueva, bool activo, bool esServidor, const TDatosPublicacion& d,
                                      TClienteWeb& c, const TServiciosWeb& s) {
    // Asked now: the next refresh that no change brings is due a while from here.
    refrescado_ = plat::GetTicks();
    // Having nothing to publish counts as success; false is kept for a new publication that
    // failed.
    if (!activo || !esServidor) return true;
    // Not listed yet: a refresh is the new publication tried again, once its wait is over.
    if (!nueva && porPublicar_) {
        // Before the wait is over the call is dropped without an error, so callers may ask as
        // often as they like.
        if (ReintentoDebido(plat::GetTicks())) Reintentar(d, c);
        return true;
    }
    if (!PartidaEnInternet) return true;
    // Ends any earlier wait. The reply of a retry still on its way is then ignored, and a failure
    // below starts again from the first wait instead of doubling the old one.
    porPublicar_ = false;
    const TTextosWeb& t = TextosWeb();
    const std::string direccion = c.Base() + "publicarpartida.php";
    if (!nueva) {
        PublicacionPendiente = true;
        plat::HttpRequest r = c.Construir(TPeticionWeb::RefrescarPartida, {}, direccion);
        r.form = FormularioPublicacion(d, false);
        // The reply arrives later, through Atender; until then the game keeps the identifier it
        // has.
        refresco_.Iniciar(c.Lanzar(std::move(r)), [this](const std::string& respuesta) {
            PublicacionPendiente = false;
            // A refresh that comes back with an identifier keeps the game's entry current.
            if (auto id = IdentificadorPublicado(respuesta); id && !id->empty()) IdPartidaWeb = *id;
        });
        return true;
    }
    PublicacionPendiente = false;
    bool resultado = false;
    // Only a refused dedicated server goes round again; the other paths return or break.
    for (;;) {
        if (s.MostrarEspera) s.MostrarEspera(t.m64);
        const std::string respuesta = c.EnviarFormulario(direccion, FormularioPublicacion(d, true), 15000);
        // No reply at all: the player is told, while a dedicated server plans a later try instead
        // of repeating at once.
        if (respuesta.empty()) {
            if (s.OcultarEspera) s.OcultarEspera();
            if (!d.ServidorDedicado && s.Mensaje)
                s.Mensaje(t.m31a + "\r\r" + t.m31b + "\r" + t.m31c, "", t.b1, "");
            PartidaEnInternet = false;
            if (d.ServidorDedicado) Programar(plat::GetTicks());
            return false;
        }
        if (!d.ServidorDedicado)
            if (auto cab = CabeceraWeb(respuesta)) ProcesarCabeceraWeb(*cab, true, s);
        const std::string cuerpo = CortarEnFin(respuesta);
        // A notice does not settle the outcome: unless the player follows its link, the identifier
        // is still looked for in the same reply.
        if (auto aviso = AvisoWeb(cuerpo)) {
            const std::string enlace = EnlaceWeb(cuerpo);
            if (EnlaceAbrible(enlace) && s.Mensaje) {
                if (s.Mensaje(*aviso, t.b3, "", t.b4) == 1) {
                    if (s.MostrarEspera) s.MostrarEspera(t.m144);
                    if (s.AbrirEnlace) s.AbrirEnlace(enlace);
                    if (s.CerrarPrograma) s.CerrarPrograma();
                    if (s.OcultarEspera) s.OcultarEspera();
                    return true;
                }
            } else if (!d.ServidorDedicado && s.Mensaje) {
                s.Mensaje(*aviso, "", t.b1, "");
            }
        }
        if (auto id = IdentificadorPublicado(cuerpo)) {
            IdPartidaWeb = *id;
            resultado = true;
            reintentos_ = 0;
            break;
        }
        // Refused: a dedicated server tries again a bounded number of times
        // at once, then after a wait; others say so.
        if (d.ServidorDedicado && ++reintentos_ <= MaxReintentos) continue;
        // Reset so that the next publication has its full number of immediate tries again.
        reintentos_ = 0;
        if (d.ServidorDedicado) Programar(plat::GetTicks());
        if (!d.ServidorDedicado && s.Mensaje) s.Mensaje(t.m32, "", t.b1, "");
        break;
    }
    PartidaEnInternet = resultado;
    if (s.OcultarEspera) s.OcultarEspera();
    return resultado;
}

void TPublicacionWeb::Atender() {
    refresco_.Atender();
    reintento_.Atender();
}

bool TPublicacionWeb::ReintentoDebido(uint32_t ahora) const {
    // The signed difference survives the tick counter's wrap: with proximo_ at 5 and ahora 5 ticks
    // before the wrap, it is -10, so not yet due.
    return porPublicar_ && !reintento_.Pendiente() && static_cast<int32_t>(ahora - proximo_) >= 0;
}

bool TPublicacionWeb::RefrescoDebido(uint32_t ahora) const {
    return PartidaEnInternet && !porPublicar_ && !refresco_.Pendiente() && ahora - refrescado_ >= kRefrescoMaximo;
}

void TPublicacionWeb::Heredar(const TDatosPublicacion& d, TClienteWeb& c, bool listada) {
    if (!PartidaEnInternet && !porPublicar_ && !listada) return;
    // The former host's entry is removed under the old identifier, before the new publication can
    // replace it.
    if ((PartidaEnInternet || listada) && !IdPartidaWeb.empty())
        c.Disparar(TPeticionWeb::BorrarPartida, {{"IP", IdPartidaWeb}});
    PartidaEnInternet = false;
    porPublicar_ = true;
    // porPublicar_ is already true, so Programar will double this value: half the first wait makes
    // the first failure wait about one whole kPrimeraEspera.
    espera_ = kPrimeraEspera / 2;
    Reintentar(d, c);
}

void TPublicacionWeb::Programar(uint32_t ahora) {
    // Must read porPublicar_ before the next line sets it, since that tells a first failure from a
    // repeated one. With a first wait of 10 and a maximum of 60, the waits would be 10, 20, 40,
    // 60, 60.
    espera_ = porPublicar_ ? std::min(espera_ * 2, kEsperaMaxima) : kPrimeraEspera;
    porPublicar_ = true;
    proximo_ = ahora + espera_;
}

// The new publication again, without waiting for its reply (the game goes
// on meanwhile): listed when the reply names it, else the next wait.
void TPublicacionWeb::Reintentar(const TDatosPublicacion& d, TClienteWeb& c) {
    plat::HttpRequest r = c.Construir(TPeticionWeb::RefrescarPartida, {}, c.Base() + "publicarpartida.php");
    // The form is filled in now, so the data need not outlive the call; this object must, because
    // the reply's handler writes to it.
    r.form = FormularioPublicacion(d, true);
    reintento_.Iniciar(c.Lanzar(std::move(r)), [this](const std::string& respuesta) {
        if (!porPublicar_) return;  // the game was left meanwhile
        if (auto id = IdentificadorPublicado(CortarEnFin(respuesta))) {
            IdPartidaWeb = *id;
            PartidaEnInternet = true;
            porPublicar_ = false;
            refrescado_ = plat::GetTicks();
            return;
        }
        Programar(plat::GetTicks());
    });
}

bool TPublicacionWeb::BorrarPartidaWeb(TClienteWeb& c, const TServiciosWeb& s) {
    // A publication still on its way (a new host's, right after it took a
    // listed game over) lists the game under the id its reply names: that
    // is the row to take off, not the one held before it. The player is
    // told to wait while it comes too.
    const TTextosWeb& t = TextosWeb();
    if ((PartidaEnInternet || reintento_.Pendiente()) && s.MostrarEspera) s.MostrarEspera(t.m63);
    // Has to come before porPublicar_ is cleared: the handler drops its reply once that is false,
    // and the new identifier would be lost to the request below.
    reintento_.Terminar();
    porPublicar_ = false;
    const std::string r = c.Pedir(TPeticionWeb::BorrarPartida, {{"IP", IdPartidaWeb}});
    if (s.OcultarEspera) s.OcultarEspera();
    // With no reply the game still counts as listed, so the removal can be asked for again. Any
    // other reply ends the listing here, though only one that starts with "OK" returns true.
    if (r.empty()) return false;
    PartidaEnInternet = false;
    return RecortarWeb(r).rfind("OK", 0) == 0;
}

void TPublicacionWeb::AvisarNoConectado(TClienteWeb& c) {
    // Only the last reported game is remembered: failures on A, A, B, A send three reports.
    if (UltimoIPAvisado != IdPartidaWeb) {
        c.Disparar(TPeticionWeb::NoHemosConectado, {{"IP", IdPartidaWeb}});
        if (c.ProcesarMensajes) c.ProcesarMensajes();
    }
    UltimoIPAvisado = IdPartidaWeb;
}

TPuertoAccesible TPublicacionWeb::ComprobarPuerto(const std::string& puerto, TClienteWeb& c, const TServiciosWeb& s) {
    const TTextosWeb& t = TextosWeb();
    if (s.MostrarEspera) s.MostrarEspera(t.m332);
    const std::string r = c.Pedir(TPeticionWeb::PartidaExistente, {{"port", puerto}});
    if (s.OcultarEspera) s.OcultarEspera();
    // No answer says nothing about the port, so it is kept apart from a reply containing "ERROR",
    // which means not reachable.
    if (r.empty()) return TPuertoAccesible::SinComprobar;
    return r.find("ERROR") != std::string::npos ? TPuertoAccesible::No : TPuertoAccesible::Si;
}
