#pragma once
// The main form's uploads over the web client: the players page's lap-time
// upload and deletion work on the local player's car and the loaded
// circuit, a ghost-lap post, and the end-of-race results of the session.
#include "web/subir_resultados.h"
#include "web/subir_tiempo.h"

#include <functional>

#include "web/dialogo_subir_tiempos.h"

class TCircuito;
class TCoche;
class TF_Principal;
class SesionCarrera;

// The upload's view of the car's profile and circuit record, and back
// (the changed web fields are marked for the profile writer).
TPerfilSubida PerfilSubida(const TCoche& coche);
void DevolverPerfil(const TPerfilSubida& p, TCoche& coche);
TCircuitoSubida CircuitoSubida(const TCircuito& circuito);

// The results step's state for the program's run: what lasts from one
// call to the next (done, the drivers at the start) and what the session's
// hosting side sets (published, active, host). The rest is read from the
// session at each call.
TCarreraResultados& CarreraResultadosWeb();
void LeerCarrera(const SesionCarrera& sesion, TCarreraResultados& c);

// What the bindings take from the program: by default the message box,
// the configured address and the laid-out dialog.
struct TEntornoSubidas {
    std::function<TServiciosWeb()> Servicios = ServiciosWebPrograma;
    std::function<TClienteWeb()> Cliente = ClienteWebPrograma;
    std::function<void(TDialogoSubida&)> Dialogo = MostrarDialogoSubida;
    // Writes and shows the results report at a race's end (none: no report).
    std::function<void(TF_Principal&)> GenerarInforme;
};

// Binds the form's upload seams and the players page's two buttons.
void EnlazarSubidasPrincipal(TF_Principal& f, const TEntornoSubidas& entorno = {});
