// The players page's next button: the two rosters become the session's
// race cars (unticked local cars removed, ticked ones kept or revived, new
// names made into cars), then the garage page opens.
#include <algorithm>
#include <string>

#include "engine/coche/comparadores.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/conexion_jugador.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "menus/records_circuito.h"
#include "menus/records_programa.h"
#include "menus/usos_teclas.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/forms/application.h"
#include "race/sesion/sesion_principal.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {


void Botones(TF_Principal& f, bool si) {
    for (const char* n : {"sb_SiguienteJugadores", "sb_AtrasJugadores"})
        if (auto* b = f.Find<TControl>(n)) b->SetEnabled(si);
}

bool EnLista(const std::vector<std::string>& lista, const std::string& nombre) {
    return std::find(lista.begin(), lista.end(), nombre) != lista.end();
}

}  // namespace

void TF_Principal::sb_SiguienteJugadoresClick() {
    if (!CatalogosMenus || !TeclasPilotoAceptadas(*this)) return;
    Catalogos& cat = *CatalogosMenus;
    if (auto* e = Find<TWinControl>("e_SetFocus"); e && e->CanFocus() && Visible()) e->SetFocus();
    Application->ProcessMessages();
    Botones(*this, false);
    bool cambiado = false;
    MostrarEspera(Mensaje("m169"));
    const ContextoMenus ctx = ContextoPaginas(*this);
    if (CocheJugador && !CocheJugador->Nombre.empty()) GrabarPerfil(*CocheJugador, ctx);
    if (!SesionJuego) CargarCircuitoSeleccionado();
    if (!SesionJuego) {
        OcultarEspera();
        Botones(*this, true);
        return;
    }
    SesionPrincipal& s = *SesionJuego;
    auto& coches = s.ListaCoches;
    ServiciosConexion& red = ServiciosConexionActuales();

    // Local cars whose profile was unticked leave (at most 100 in one press).
    int quitados = 0;
    for (size_t i = 0; i < coches.size();) {
        TCoche* c = coches[i];
        const bool fuera = c->Local && c->EstadoRedCoche != RedFuera &&
                           !EnLista(c->Bot ? cat.BotsElegidos : cat.JugadoresElegidos, c->Nombre);
        if (!fuera) {
            ++i;
            continue;
        }
        if (++quitados > 100) break;
        cambiado = true;
        if (ConexionRed && ConexionRed->Activa() && red.DejarPartida) red.DejarPartida(*c);
        coches.erase(coches.begin() + static_cast<std::ptrdiff_t>(i));
        if (CocheJugador == c) CocheJugador = CochePerfil;
        if (s.CocheJugador == c) s.CocheJugador = nullptr;
        c->RetirarCoche();
        Application->ProcessMessages();
    }

    // Cars made in this press are sorted and shown whatever way the press ends.
    int creados = 0;
    auto ordenar = [&] {
        const int tipo = s.TipoSesion;
        if (tipo >= 1)
            std::stable_sort(coches.begin(), coches.end(), [&](const TCoche* a, const TCoche* b) {
                if (tipo <= 2) return CompararMejorVueltaEntrenamiento(*a, *b) < 0;
                if (tipo == 3) return CompararMejorVueltaClasificacion(*a, *b) < 0;
                return CompararPosicionCarrera(*a, *b, s.InicioCarrera) < 0;
            });
        if (Acciones.MostrarSetUp) Acciones.MostrarSetUp();
    };
    auto SalidaTemprana = [&] {
        if (creados > 0) ordenar();
        OcultarEspera();
        Botones(*this, true);
    };
    s.NombresEnDuda.clear();
    std::vector<std::pair<std::string, bool>> nombres;
    for (const std::string& n : cat.JugadoresElegidos) nombres.emplace_back(n, false);
    for (const std::string& n : cat.BotsElegidos) nombres.emplace_back(n, true);
    for (const auto& [nombre, bot] : nombres) {
        if (nombre.empty()) continue;
        const auto it = std::find_if(coches.begin(), coches.end(), [&](const TCoche* c) { return c->Nombre == nombre; });
        // A client's driver whose name another program's car bears: only the
        // host knows whether that program is gone (its player back after
        // his program died, or after leaving the race) or still plays, so
        // the car goes to the host, which replaces the old one everywhere or
        // refuses the newcomer and sends its cars again. The old car goes
        // here meanwhile.
        const bool deVuelta = it != coches.end() && !(*it)->Local && (*it)->Bot == bot && ConexionRed &&
                              ConexionRed->Activa() && !ConexionRed->EsServidor();
        if (deVuelta) {
            TCoche* viejo = *it;
            if (viejo->EstadoRedCoche != RedFuera) s.NombresEnDuda.push_back(nombre);
            coches.erase(it);
            viejo->RetirarCoche();
        } else if (it != coches.end()) {
            TCoche* c = *it;
            if (!c->Local) {
                MostrarMensaje(Mensaje("m33") + nombre + ".", "", Boton(1), "");
                continue;
            }
            if (c->EstadoRedCoche == RedFuera) {
                c->EstadoRedCoche = 0;
                c->Retirado = false;
                CocheJugador = s.CocheJugador = c;
                if (Acciones.MostrarSetUp) Acciones.MostrarSetUp();
            }
            GrabarPerfil(*c, ctx);
            c->CargarRecursos();
            continue;
        }
        cambiado = true;
        if (static_cast<int>(coches.size()) >= MaxJugadores) {
            MostrarMensaje(Mensaje("m34") + std::to_string(MaxJugadores), "", Boton(1), "");
            break;
        }
        const bool enLinea = ConexionRed && ConexionRed->Activa();
        if (enLinea && !bot && !ConectarJugadorWeb(nombre)) {
            SalidaTemprana();
            return;
        }
        if (CocheJugador && !CocheJugador->Nombre.empty()) GrabarPerfil(*CocheJugador, ctx);
        // A client does not number its own cars: it asks the host and waits
        // up to 15 s. The host hands its number out at once, past the
        // numbers it promised to joining clients.
        const bool cliente = enLinea && !ConexionRed->EsServidor();
        if (cliente || (enLinea && red.PedirNumero)) {
            if (cliente) MostrarEspera(Mensaje("m125"));
            NumeroAsignado = -1;
            if (red.PedirNumero) red.PedirNumero(nombre);
            const uint32_t inicio = GetTicks();
            while (cliente && NumeroAsignado < 0 && GetTicks() - inicio < 15000) {
                if (red.AtenderRed) red.AtenderRed(10);
                Delay(10);
            }
            if (NumeroAsignado < 0) {
                // On the host every number is held.
                if (cliente)
                    MostrarMensaje(Mensaje("m126"), "", "aceptar", "");
                else
                    MostrarMensaje(Mensaje("m34") + std::to_string(MaxJugadores), "", Boton(1), "");
                SalidaTemprana();
                return;
            }
            s.NumeroPedido = NumeroAsignado;
            OcultarEspera();
        }
        TCoche& c = bot ? s.AgregarBot(nombre) : s.AgregarHumano(nombre);
        ++creados;
        c.Bot = bot;
        CargarPerfil(c, ctx);
        if (!bot) {
            CargarRecordsCircuito(c, ContextoRecords(*this), EntornoRecordsPrincipal(*this));
            SumarRecordsCircuitos(c, ctx);
        }
        c.CargarRecursos();
        if (s.TipoSesion >= SesionCarreraEnCurso) c.NumeroParrilla = static_cast<int16_t>(coches.size());
        if (!bot) CocheJugador = s.CocheJugador = &c;
        if (enLinea && red.UnirJugador) red.UnirJugador(c);
        s.AgregarLineaChat("cpu", Mensaje("m73a") + nombre + " " + Mensaje("m73l"));
    }

    // Finish: the session's order, the set-up panel, the garage.
    ordenar();
    (void)cambiado;
    OcultarEspera();
    IrABox();
    Botones(*this, true);
}
