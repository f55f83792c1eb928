// The telemetry lines of a ghost: its driver and team, and its throttle,
// brake, speed, DRS and KERS as its current frame gives them. The followed
// ghost's board shows them alone; a time-trial car's board shows its own
// reference ghost's beside the car's.
#include "engine/comun/textos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "race/sesion/sesion_principal.h"

namespace {

std::vector<std::string> LineasFantasma(const TSpriteFantasma& g, const SesionPrincipal& s) {
    const bool carrera = s.TipoSesion == SesionCarreraEnCurso || s.TipoSesion == SesionFinalizada;
    const char* drs = !s.HayDRS          ? "0"
                      : g.DRSAbierto     ? "3"
                      : g.DRSDisponible  ? "4"
                      : s.ValorMeteo > 64 ? "1"
                      : g.DRSActivado    ? "2"
                      : carrera          ? "1"
                                         : "2";
    return {Capitalizar(g.Datos.Piloto),
            Capitalizar(g.Datos.Escuderia),
            std::to_string(g.Acelerador),
            std::to_string(g.Freno),
            std::to_string(g.Velocidad),
            drs,
            g.TieneKers ? "1" : "0",
            std::to_string(g.EnergiaKers),
            g.KersPulsado ? "1" : "0"};
}

}  // namespace

std::vector<std::string> SesionPrincipal::LineasTelemetriaFantasma() {
    const TSpriteFantasma* g = FantasmaSeguido();
    if (!g) return {};
    return LineasFantasma(*g, *this);
}

std::vector<std::string> SesionPrincipal::TelemetriaFantasma(TCoche& coche) {
    // The car's reference ghost: the newest made for it that still drives
    // (the one of the lap before may still be finishing its own).
    const TSpriteFantasma* propio = nullptr;
    for (const TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>())
        if (!g->IsDead() && g->IDCoche == coche.IDCoche) propio = g;
    if (!propio) return {};
    return LineasFantasma(*propio, *this);
}
