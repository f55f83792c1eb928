/*
 * Writes a session's results report and then runs the steps that depend on it.
 * GenerarInformeResultados settles the file first, since its path is both the result and what the
 * page window opens; then come the press conferences of a championship, the window and the ranks
 * request. The hooks in TGanchosInforme decide which of these take place. A failed write is
 * reported but does not stop the later steps.
 */
#include "web/generar_informe.h"

#include "engine/comun/direcciones_web.h"
#include "platform/core/rtl_strings.h"
#include "web/celdas_informe.h"
#include "web/cliente_web.h"
#include "web/informe_resultados.h"
#include "web/textos_web.h"

namespace {

plat::HttpFormPart Campo(const char* nombre, std::string valor) { return {nombre, std::move(valor), false, {}, {}}; }

void RuedasDePrensa(const TDatosInforme& d, TGanchosInforme& g, TClienteWeb& cliente, bool temporal) {
    // Pointers are sorted, not the cars, so the order in `d` stays as it was and the conferences
    // follow the finishing order.
    std::vector<const TCocheInforme*> coches;
    for (const auto& c : d.Coches) coches.push_back(&c);
    OrdenarCoches(coches, OrdenPosicionCarrera, d.InicioCarrera);
    for (const TCocheInforme* c : coches) {
        if (!c->Local || c->Bot) continue;
        try {
            if (g.HacerCocheActual) g.HacerCocheActual(*c);
            // The car is made current even for a temporary report; only the dialog and the sending
            // are left out.
            if (temporal || !g.RuedaPrensa) continue;
            std::string texto;
            if (!g.RuedaPrensa(*c, texto) || texto.empty()) continue;
            // The text is cut by bytes: of 620, the first 500 are sent.
            if (texto.size() > 500) texto.resize(500);
            cliente.EnviarFormulario(EscaparUrl(cliente.Base() + "ruedaprensa.php"),
                                     {Campo("CP", g.CodigoCampeonato), Campo("CA", std::to_string(g.NumeroCarrera)),
                                      Campo("JU", c->Nombre), Campo("RP", texto)},
                                     60000);
        } catch (...) {
            // One driver's conference never stops the others'.
        }
    }
}

}  // namespace

std::filesystem::path GenerarInformeResultados(const TDatosInforme& d, const plat::BaseFolder& base, TGanchosInforme& g,
                                               TClienteWeb& cliente) {
    const std::string nombre = NombreInforme(d);
    // Session type 5 is the finished race, written once; a report of any other type is written
    // again on each call.
    const bool temporal = d.TipoSesion != 5;
    if (!temporal && g.GrabarRepeticionActiva && g.GrabarRepeticion) g.GrabarRepeticion();
    std::filesystem::path ruta;
    if (base.CreateFolder("Resultados")) ruta = base.PathForBareName("Resultados", nombre).value_or(ruta);
    // An older report under the same name already counts, so if rewriting a temporary one fails,
    // that file is still opened and returned.
    bool hay = !ruta.empty() && std::filesystem::exists(ruta);
    // A finished race's report carries the minute it finished: it is written
    // once.
    if (temporal || !hay) {
        if (!ruta.empty() && plat::WriteFileAtomic(ruta, EscribirInformeResultados(d)))
            hay = true;
        else if (g.Aviso)
            // In the player's language, with where it failed.
            g.Aviso(TextosWeb().m271 + "\r\r" + (ruta.empty() ? (base.Root() / "Resultados").string() : ruta.string()));
    }
    if (g.OcultarEspera) g.OcultarEspera();
    // A dedicated server or a game minimised to the tray stops here: no dialog, no window and no
    // ranks request.
    if (g.ServidorDedicado || g.MinimizadoEnBandeja) return hay ? ruta : std::filesystem::path{};
    if (d.ModoJuego == 2) RuedasDePrensa(d, g, cliente, temporal);
    if (g.AbrirInforme && hay) {
        std::string siguiente;
        if (d.ModoJuego == 2)
            siguiente = d.Sitio + "clasificacion.php?Codigo=" + EscaparValorUrl(g.CodigoCampeonato) +
                        "&Carrera=" + std::to_string(g.NumeroCarrera) + "&Sesion=camppilot&publi=n";
        g.AbrirInforme(ruta, siguiente);
    }
    if (g.SesionActiva && g.Ranking) {
        std::string pilotos;
        // Names are joined as "Ana , Luis"; the separator is left out before the first.
        for (const auto& c : d.Coches) pilotos += (pilotos.empty() ? "" : " , ") + c.Nombre;
        g.Ranking->Iniciar(cliente.Lanzar(cliente.Construir(TPeticionWeb::Ranks, {{"JIni", rtl::Trim(pilotos)}}, {})),
                           g.ProcesarRanking);
    }
    return hay ? ruta : std::filesystem::path{};
}
