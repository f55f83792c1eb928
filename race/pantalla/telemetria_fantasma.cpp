// The telemetry board of the followed ghost: its driver and team, and its
// throttle, brake, speed, DRS and KERS as its current frame gives them.
#include "engine/comun/textos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "race/sesion/sesion_principal.h"

std::vector<std::string> SesionPrincipal::LineasTelemetriaFantasma() {
    const TSpriteFantasma* g = FantasmaSeguido();
    if (!g) return {};
    const bool carrera = TipoSesion == SesionCarreraEnCurso || TipoSesion == SesionFinalizada;
    const char* drs = !HayDRS           ? "0"
                      : g->DRSAbierto    ? "3"
                      : g->DRSDisponible ? "4"
                      : ValorMeteo > 64  ? "1"
                      : g->DRSActivado   ? "2"
                      : carrera          ? "1"
                                         : "2";
    return {Capitalizar(g->Datos.Piloto),
            Capitalizar(g->Datos.Escuderia),
            std::to_string(g->Acelerador),
            std::to_string(g->Freno),
            std::to_string(g->Velocidad),
            drs,
            g->TieneKers ? "1" : "0",
            std::to_string(g->EnergiaKers),
            g->KersPulsado ? "1" : "0"};
}
