#include "app/enlace/perfil_nuevo_menus.h"

#include <algorithm>
#include <memory>
#include <string>

#include "lang/estado_idioma.h"
#include "menus/catalogos.h"
#include "menus/nombre_jugador.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/cliente_web.h"
#include "web/servicios_web.h"

namespace {

// "scheme://host" of the site's address: the registration page's path is
// put after it.
std::string HostSitio(const std::string& sitio) {
    const size_t esquema = sitio.find("://");
    if (esquema == std::string::npos) return sitio;
    const size_t barra = sitio.find('/', esquema + 3);
    return barra == std::string::npos ? sitio : sitio.substr(0, barra);
}

AltaPerfil Alta(TF_Principal& f) {
    TF_Principal* forma = &f;
    AltaPerfil a;
    a.Contexto = ContextoPaginas(f);
    a.VerJugadores = f.VerJugadores == 1;
    a.URLBase = ClienteWebPrograma().Base();
    a.URLSitio = HostSitio(LeerSitioWeb(ServiciosWebPrograma()).Sitio);
    a.CodigoIdioma = CodigoIdioma;
    a.PeticionWeb = [](const std::string& direccion) {
        TClienteWeb cliente = ClienteWebPrograma();
        return cliente.Pedir(TPeticionWeb::ComprobarJugador, {}, direccion);
    };
    a.MostrarEspera = [](const std::string& texto) { MostrarEspera(texto); };
    a.OcultarEspera = [] { OcultarEspera(); };
    a.AbrirRegistro = [](const std::string& direccion) {
        const TServiciosWeb s = ServiciosWebPrograma();
        if (s.AbrirPagina) s.AbrirPagina(direccion, "", true);
    };
    const bool jugadores = a.VerJugadores;
    // The roster is read again (which puts the configured player in the
    // profile car), then the new name is the one shown and ticked.
    a.PerfilCreado = [forma, jugadores](const std::string& creado) {
        // A copy: the reading of the roster below renames the profile car.
        const std::string nombre = creado;
        TCoche* nuevo = forma->CochePerfil;
        if (!nuevo || !forma->CatalogosMenus) return;
        forma->CocheJugador = nuevo;
        if (jugadores && forma->Acciones.CargarJugadores) forma->Acciones.CargarJugadores();
        if (!jugadores && forma->Acciones.CargarBots) forma->Acciones.CargarBots();
        nuevo->Nombre = nombre;
        nuevo->Bot = !jugadores;
        Catalogos& cat = *forma->CatalogosMenus;
        auto& elegidos = jugadores ? cat.JugadoresElegidos : cat.BotsElegidos;
        if (std::find(elegidos.begin(), elegidos.end(), nombre) == elegidos.end()) elegidos.push_back(nombre);
        forma->CocheJugador = nuevo;
    };
    return a;
}

}  // namespace

void EnlazarPerfilNuevo(TF_Principal& f) {
    TF_Principal* forma = &f;
    auto alta = std::make_shared<AltaPerfil>();
    EnlazarNombreJugador(
        f,
        [forma]() -> TCoche* {
            // The profile car takes the new name: what was changed on the
            // profile it showed is written first.
            TCoche* mostrado = forma->CocheJugador;
            if (mostrado && mostrado == forma->CochePerfil && !mostrado->Nombre.empty())
                GrabarPerfil(*mostrado, ContextoPaginas(*forma));
            return forma->CochePerfil;
        },
        [forma, alta]() -> const AltaPerfil& { return *alta = Alta(*forma); },
        [forma] { forma->MostrarPerfil(); });
}
