// The next button of the players page as an online game needs it: before
// the press, out remote cars named again are taken over; after it, the
// peers hear what changed. The press itself is the roster's own handler.
#include "menus/roster_red.h"

#include <algorithm>

#include "engine/coche/coche.h"
#include "engine/coche/recursos_coche.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "race/sesion/sesion_principal.h"
#include "shell/conexion_red.h"
#include "shell/principal.h"

void TomarCocheRemoto(TCoche& c, const IdentidadInstancia& propia) {
    c.Retirado = false;
    if (c.Vueltas > 0) --c.Vueltas;
    c.Local = true;
    c.VersionPrograma = propia.Version;
    c.FirmaDigital = propia.FirmaDigital;
    c.DigestoPrograma = propia.DigestoPrograma;
    c.VueltaActual = TDatosFantasma{};
    c.MejorVuelta = TDatosFantasma{};
    c.VueltaActual.Tiempo = c.MejorVuelta.Tiempo = SinTiempo;
    c.ContadorColisiones = 0;
    // New sound slots: the resources made for this instance fill them.
    c.Sonidos.reset();
    c.Lector = nullptr;
    if (!c.Bot) PrepararDispositivo(c);
}

CambiosRoster CompararRoster(const FotoRoster& antes, const FotoRoster& despues) {
    CambiosRoster r;
    for (size_t i = 0; i < antes.Numeros.size(); ++i) {
        const auto it = std::find(despues.Numeros.begin(), despues.Numeros.end(), antes.Numeros[i]);
        // The same number under another driver is another car.
        if (it == despues.Numeros.end() ||
            despues.Nombres[static_cast<size_t>(it - despues.Numeros.begin())] != antes.Nombres[i])
            r.Quitados.push_back(antes.Numeros[i]);
    }
    r.Cambiado = !r.Quitados.empty() || antes.Numeros.size() != despues.Numeros.size();
    if (!r.Cambiado)
        for (size_t i = 0; i < despues.Numeros.size(); ++i)
            if (std::find(antes.Numeros.begin(), antes.Numeros.end(), despues.Numeros[i]) == antes.Numeros.end())
                r.Cambiado = true;
    return r;
}

namespace {

FotoRoster Foto(SesionPrincipal& s) {
    FotoRoster f;
    for (const TCoche* c : s.ListaCoches)
        if (c->Local && c->EstadoRedCoche != RedFuera) {
            f.Numeros.push_back(c->IDCoche);
            f.Nombres.push_back(c->Nombre);
        }
    return f;
}

bool Elegido(const Catalogos& cat, const std::string& nombre) {
    for (const auto* lista : {&cat.JugadoresElegidos, &cat.BotsElegidos})
        if (std::find(lista->begin(), lista->end(), nombre) != lista->end()) return true;
    return false;
}

}  // namespace

void TF_Principal::sb_SiguienteJugadoresPulsado() {
    const bool enLinea = ConexionRed && ConexionRed->Activa();
    if (!enLinea || !SesionJuego || !CatalogosMenus) {
        sb_SiguienteJugadoresClick();
        return;
    }
    SesionPrincipal& s = *SesionJuego;
    IdentidadInstancia propia;
    propia.FirmaDigital = FirmaDigital;
    propia.DigestoPrograma = DigestoEjecutable;
    std::vector<int> tomados;
    for (TCoche* c : s.ListaCoches)
        if (!c->Local && c->EstadoRedCoche == RedFuera && Elegido(*CatalogosMenus, c->Nombre)) {
            TomarCocheRemoto(*c, propia);
            tomados.push_back(c->IDCoche);
        }
    const FotoRoster antes = Foto(s);
    sb_SiguienteJugadoresClick();
    if (!SesionJuego || SesionJuego.get() != &s) return;
    const FotoRoster despues = Foto(s);
    const CambiosRoster cambios = CompararRoster(antes, despues);
    ServiciosConexion& red = ServiciosConexionActuales();
    // A car taken over goes on as this program's: the host hears of it as
    // of a car made here (a driver back in a new program drove it under
    // his old one's team) and hands it over with what it ran, or refuses
    // it, alike on every program, this one included.
    for (TCoche* c : s.ListaCoches)
        if (c->Local && c->EstadoRedCoche != RedFuera && red.UnirJugador &&
            std::find(tomados.begin(), tomados.end(), c->IDCoche) != tomados.end())
            red.UnirJugador(*c);
    // Kept cars send their driver data again (new ones were described when made).
    for (TCoche* c : s.ListaCoches)
        if (c->Local && c->EstadoRedCoche != RedFuera &&
            std::find(antes.Numeros.begin(), antes.Numeros.end(), c->IDCoche) != antes.Numeros.end() &&
            red.EnviarDatosJugador)
            red.EnviarDatosJugador(*c);
    // The finish ran only when the garage opened.
    if (!cambios.Cambiado || PaginaActiva() != "ts_Box") return;
    if (red.EnviarEstadisticas) red.EnviarEstadisticas();
    if (ConexionRed && ConexionRed->Activa() && ConexionRed->EsServidor()) {
        if (red.PublicarPartida) red.PublicarPartida();
        if (red.ElegirMaster) red.ElegirMaster();
    }
}
