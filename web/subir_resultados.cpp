/*
 * Does the end-of-race step once per race. SubirResultados checks the session's state, sends
 * either the championship form or the shorter position lists, then has the report written and the
 * master chosen. The form goes first to the client's own service, with retries, and then once to
 * the second address if one is set. ResultadosSubidos records that the step is done, while enCurso
 * covers the time it is under way, since pumping messages lets handlers call in again.
 */
#include "web/subir_resultados.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/comun/campos_texto.h"
#include "engine/comun/direcciones_web.h"
#include "platform/http/http_request.h"
#include "web/gramatica_web.h"
#include "web/textos_web.h"

namespace {

std::string Ms(double t) { return TiempoAMilisegundos(t); }
// A time at or above LimiteTiempoValido is sent as "0", so the driver still has an entry in the
// list.
std::string MsSiHay(double t) { return t < LimiteTiempoValido ? Ms(t) : "0"; }

// Set while a call is doing the step: a call made from a handler while the
// posts keep the windows alive returns at once instead of uploading twice.
bool enCurso = false;

// Clears the flag on every exit from the step, a thrown exception included; a flag left set would
// turn away all later calls.
struct EnCurso {
    EnCurso() { enCurso = true; }
    ~EnCurso() { enCurso = false; }
};

plat::HttpFormPart Campo(const char* nombre, std::string valor) { return {nombre, std::move(valor), false, {}, {}}; }

// Returns true once a reply holds the end mark; any other reply counts as a failed attempt. With a
// user present the question decides whether to go on, with no limit on attempts.
bool PostarResultados(TCarreraResultados& c, TGanchosResultados& g, TClienteWeb& cliente,
                      const std::vector<plat::HttpFormPart>& formulario) {
    const TServiciosWeb& sv = g.Servicios;
    const TTextosWeb& tx = TextosWeb();
    std::string direccion =
        EscaparUrl(cliente.Base() + "resultadoscampeonato.php?Lng=" + EscaparValorUrl(c.CodigoIdioma));
    bool desatendido = c.EsServidorDedicado || c.MinimizadoEnBandeja;
    uint32_t pausa = g.PausaInicialMs;
    for (int32_t intento = 1;; ++intento) {
        std::string r = cliente.EnviarFormulario(direccion, formulario, 60000);
        if (r.find(MarcaWeb::Fin) != std::string::npos) return true;
        if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
        if (!desatendido) {
            // With no message hook the answer is 3, which gives up, so the loop cannot spin with
            // nobody to ask.
            int boton = sv.Mensaje ? sv.Mensaje(tx.m271, tx.b5, "", tx.b2) : 3;
            if (boton == 3) return false;
            continue;
        }
        // Unattended: a bounded number of attempts, the game going on between them.
        if (intento >= g.IntentosDesatendidos) return false;
        if (g.Pausa) {
            g.Pausa(pausa);
        } else {
            // The windows keep working while the service is given time.
            auto hasta = std::chrono::steady_clock::now() + std::chrono::milliseconds(pausa);
            while (std::chrono::steady_clock::now() < hasta) {
                if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
        }
        // With the defaults of 5 attempts and 5000 ms the pauses are 5, 10, 20 and 40 seconds; the
        // fifth failure returns before pausing. The 60-second cap matters only with more attempts
        // or a longer first pause.
        pausa = std::min<uint32_t>(pausa * 2, 60000);
    }
}

void InformeCampeonato(TCarreraResultados& c, TGanchosResultados& g, TClienteWeb& cliente) {
    const TServiciosWeb& sv = g.Servicios;
    if (sv.MostrarEspera) sv.MostrarEspera(TextosWeb().m162);
    // One notice per human driver to the sponsor's service, when it has one.
    if (!c.URLAvisoPiloto.empty() && plat::IsHttpAddress(c.URLAvisoPiloto)) {
        for (const TCocheResultado& coche : c.Coches) {
            if (coche.Bot || coche.NickSulka.empty()) continue;
            std::string direccion =
                c.URLAvisoPiloto + "?nil=" + EscaparValorUrl(coche.NickSulka) + "&servicio=781";
            cliente.EnviarFormulario(direccion, {Campo("nil", coche.NickSulka), Campo("servicio", "781")}, 60000);
        }
    }
    auto formulario = FormularioResultados(c);
    if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
    // The result is not used: the second address gets the same form even when this post has
    // failed.
    PostarResultados(c, g, cliente, formulario);
    if (cliente.ProcesarMensajes) cliente.ProcesarMensajes();
    if (!c.URLResultados2.empty() && plat::IsHttpAddress(c.URLResultados2))
        cliente.EnviarFormulario(EscaparUrl(c.URLResultados2), formulario, 60000);
    if (sv.OcultarEspera) sv.OcultarEspera();
}

void InformePosiciones(TCarreraResultados& c, TClienteWeb& cliente) {
    TParesWeb pares = {{"JI", c.PilotosEnSalida}, {"JF", c.PilotosFin}, {"IC", c.Circuito}, {"Lng", c.CodigoIdioma}};
    cliente.Disparar(TPeticionWeb::SubirPosiciones, pares);
    if (!c.URLResultados2.empty() && plat::IsHttpAddress(c.URLResultados2))
        cliente.Disparar(TPeticionWeb::SubirPosiciones, pares, c.URLResultados2);
}

}  // namespace

// Reason 0 gives "2" and reason 5 gives "7". A driver who has not retired, or whose reason is
// outside 0 to 5, gets "1".
std::string CodigoFinal(const TCocheResultado& coche) {
    if (!coche.Retirado || coche.MotivoRetirada < 0 || coche.MotivoRetirada > 5) return "1";
    return std::to_string(coche.MotivoRetirada + 2);
}

// Each list has one entry per human driver, in the order of Coches, and each entry ends in a bar.
// The nth entry of every list therefore belongs to the same driver: two drivers with 0 and 2 stops
// give PB "0|2|".
std::vector<plat::HttpFormPart> FormularioResultados(const TCarreraResultados& c) {
    std::string ju, tt, tp, tc, ta, pb, vu, tr, ab;
    for (const TCocheResultado& coche : c.Coches) {
        if (coche.Bot) continue;
        ju += coche.Piloto + "|";
        tt += Ms(coche.TiempoTotal) + "|";
        tp += MsSiHay(coche.MejorPractica) + "|";
        tc += MsSiHay(coche.MejorClasificacion) + "|";
        ta += MsSiHay(coche.MejorCarrera) + "|";
        pb += std::to_string(coche.Paradas) + "|";
        vu += std::to_string(coche.VueltasCarrera) + "|";
        tr += MsSiHay(coche.TiempoReaccion) + "|";
        ab += CodigoFinal(coche) + "|";
    }
    return {Campo("CA", c.CodigoCampeonato), Campo("CO", std::to_string(c.NumeroCarrera)),
            Campo("JU", ju), Campo("TT", tt), Campo("TP", tp), Campo("TC", tc), Campo("TA", ta),
            Campo("PB", pb), Campo("VU", vu), Campo("TR", tr), Campo("AB", ab)};
}

bool SubirResultados(TCarreraResultados& c, TGanchosResultados& g, TClienteWeb& cliente) {
    if (enCurso || c.ResultadosSubidos || c.TipoSesion != 5) return false;
    // One car still racing puts the step off. Nothing has been marked yet, so a later call can do
    // it.
    for (const TCocheResultado& coche : c.Coches)
        if (coche.Estado == 3) return false;
    // This comes before the EnCurso mark, so that the call made again after leaving the screen is
    // not turned away as a repeat.
    if (c.FaseCarrera == 3) {
        if (g.SalirDePista) g.SalirDePista();
        return false;
    }
    EnCurso marca;
    if (g.PararMusica) g.PararMusica();
    if (!c.PilotosEnSalida.empty() && c.PartidaEnInternet && c.Coches.size() > 1 && c.Activo && c.EsServidor) {
        if (g.TextoListaPilotos) c.PilotosFin = g.TextoListaPilotos(!c.URLResultados2.empty());
        if (c.ModoJuego == 2) InformeCampeonato(c, g, cliente);
        else InformePosiciones(c, cliente);
        // Emptied once reported: the test above then blocks another report until the list is
        // filled again.
        c.PilotosEnSalida.clear();
    }
    if (g.GenerarInformeResultados) g.GenerarInformeResultados();
    // Set whatever the outcome of the posts, so a failed upload is not repeated by later calls.
    c.ResultadosSubidos = true;
    if (g.ElegirMaster) g.ElegirMaster();
    return true;
}
