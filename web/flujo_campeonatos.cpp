/*
 * Carries out the answers of a championship menu: a local game mode, a page of the site or a new
 * championship on the service. MenuCampeonatos waits until nothing is in the way, shows the menu
 * and acts on its number; CrearCampeonato can also be called directly, so it waits for itself. The
 * interface is reached through the callbacks in TEntornoCampeonatos, each tested before use, so an
 * unset one skips its step. ComprobarClaveEnServicio stands apart and needs only the web client.
 */
#include "web/flujo_campeonatos.h"

#include "lang/textos_idioma.h"
#include "web/cliente_web.h"
#include "web/textos_web.h"

namespace {

// The key check: the list of championships carries no keys, so the service
// says whether a typed key opens a race. The key goes in the body.
const TEndpointWeb& EndpointClave() {
    // The field names must match those ComprobarClaveEnServicio fills in, and the two marks are
    // the ones it looks for in the reply.
    static const TEndpointWeb e{TPeticionWeb::Cuantas, "comprobarclavecampeonato.php", TEnvioWeb::CuerpoPost, 15000,
                                TEstiloWeb::Espera, {"camp", "car", "pass"}, {"##CLAVEOK##", "##CLAVEMAL##"}};
    return e;
}

void Esperar(TEntornoCampeonatos& e) {
    while (e.Ocupado && e.Ocupado()) {
        if (e.ProcesarMensajes) e.ProcesarMensajes();
    }
}

void Avisar(const TEntornoCampeonatos& e, const std::string& texto) {
    if (e.Servicios.Mensaje) e.Servicios.Mensaje(texto, "", Boton(1), "");
}

void Abrir(const TEntornoCampeonatos& e, const std::string& direccion, const std::string& post = {}) {
    if (e.Servicios.AbrirPagina) e.Servicios.AbrirPagina(direccion, post, true);
}

}  // namespace

std::string PaginaAdminCampeonato(const TSitioWeb& s) { return s.Sitio + "admincampeonato.php?publi=n"; }
std::string PaginaInfoCampeonatos(const TSitioWeb& s) { return s.Sitio + "campeonatos.php?publi=n"; }
std::string PaginaCampeonatosRegulares(const TSitioWeb& s) { return s.Sitio + "campeonatos_pro.php?publi=n"; }
std::string PaginaAyudaCampeonatos(const TSitioWeb& s) {
    return s.Ayuda + "wiki/index.php?title=Tutorial_Brakkon:El_Menu_De_Circuito#Campeonato";
}

int MenuCampeonatos(TEntornoCampeonatos& e, TClienteWeb& cliente) {
    Esperar(e);
    // Without a menu callback the answer is 6, which falls to the default case: nothing is done,
    // but 6 is still returned.
    const int r = e.MostrarMenu ? e.MostrarMenu() : 6;
    switch (r) {
        case 1: {
            // An empty text means the game may be created; any other text is the reason to show.
            // An unset callback counts as false.
            const std::string texto = ComprobarCrearPartidaCampeonato(e.AnfitrionActivo && e.AnfitrionActivo(),
                                                                      e.PartidaPublicada && e.PartidaPublicada());
            if (!texto.empty())
                Avisar(e, texto);
            else if (e.MostrarModoCampeonato)
                e.MostrarModoCampeonato();
            break;
        }
        case 2: Abrir(e, PaginaAdminCampeonato(e.Sitio)); break;
        case 3: CrearCampeonato(e, cliente); break;
        case 4: Abrir(e, PaginaInfoCampeonatos(e.Sitio)); break;
        case 5: Abrir(e, PaginaCampeonatosRegulares(e.Sitio)); break;
        default: break;
    }
    return r;
}

void CrearCampeonato(TEntornoCampeonatos& e, TClienteWeb& cliente) {
    std::string nombre, clave;
    Esperar(e);
    if (!e.PedirCampeonato || !e.PedirCampeonato(nombre, clave)) return;
    const std::string falta = ComprobarCrearCampeonato(nombre, clave);
    if (!falta.empty()) {
        Avisar(e, falta);
        return;
    }
    if (e.Servicios.MostrarEspera) e.Servicios.MostrarEspera(Mensaje("m260"));
    const std::string respuesta = cliente.Pedir(TPeticionWeb::CrearCampeonato, {{"nombre", nombre}, {"pass", clave}});
    const std::string codigo = CodigoCampeonatoCreado(respuesta);
    if (e.Servicios.OcultarEspera) e.Servicios.OcultarEspera();
    // Without a code there is no championship to log in to: say so rather
    // than open an administration page for nothing.
    if (codigo.empty()) {
        Avisar(e, TextoSinRespuesta());
        return;
    }
    // Code and password travel as the POST data, so the page address is the same one menu answer 2
    // opens.
    Abrir(e, PaginaAdminCampeonato(e.Sitio), DatosAdminCampeonato(codigo, clave));
}

TClaveCampeonato ComprobarClaveEnServicio(TClienteWeb& cliente, const std::string& codigo, int numeroCarrera,
                                          const std::string& clave) {
    plat::HttpRequest r = PeticionWeb(
        cliente.Base(), EndpointClave(),
        {{"camp", codigo}, {"car", std::to_string(numeroCarrera)}, {"pass", clave}});
    // A forced wait above zero replaces both timeouts: 3000 gives three seconds to connect and
    // three to read.
    if (cliente.TiempoEsperaForzado > 0) r.connectTimeoutMs = r.readTimeoutMs = cliente.TiempoEsperaForzado;
    const std::string respuesta = cliente.Esperar(std::move(r));
    // A reply with neither mark, an empty one included, ends as SinRespuesta, so a silent service
    // is not taken for a wrong key.
    if (respuesta.find("##CLAVEOK##") != std::string::npos) return TClaveCampeonato::Valida;
    if (respuesta.find("##CLAVEMAL##") != std::string::npos) return TClaveCampeonato::Erronea;
    return TClaveCampeonato::SinRespuesta;
}
