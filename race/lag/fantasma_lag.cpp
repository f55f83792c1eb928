/*
 * Carries a car over gaps in its received frames with a four-state machine kept in its
 * SeguimientoLAG. BuscarPuntoFantasmaLAG records the nearest point of the line and the pace;
 * MoverFantasmaLAG relies on both when braking ends, so the search has to be kept up during the
 * drift or the car finds no near point and is hidden. The motion is handed back in dx and dy,
 * while position is left to the caller. Recibido restarts the machine, and the session's methods
 * supply each car's state and its circuit's line.
 */
#include "race/lag/fantasma_lag.h"

#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/coche/constantes_fisica.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/geometria.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "race/sesion/sesion_principal.h"

namespace {

constexpr int kPasosMaximos = 300;
constexpr double kDecaimiento = 0.8;
constexpr int32_t kSinChoqueAlOcultar = 1000;

struct Punto {
    double x, y;
};

Punto PuntoLinea(const TDatosFantasma& l, int32_t i) {
    const std::string& f = l.Fotogramas[static_cast<size_t>(i)];
    return {static_cast<double>(FotogramaX(f)), static_cast<double>(FotogramaY(f))};
}

int32_t Siguiente(const TDatosFantasma& l, int32_t i) {
    return i + 1 >= static_cast<int32_t>(l.Fotogramas.size()) ? 0 : i + 1;
}
int32_t Anterior(const TDatosFantasma& l, int32_t i) {
    return i == 0 ? static_cast<int32_t>(l.Fotogramas.size()) - 1 : i - 1;
}

double GradosPunto(const TDatosFantasma& l, int32_t i) {
    return RumboAGrados(FotogramaRumbo(l.Fotogramas[static_cast<size_t>(i)]));
}
int16_t DireccionPunto(const TDatosFantasma& l, int32_t i) {
    const std::string& f = l.Fotogramas[static_cast<size_t>(i)];
    // The sixteenth byte holds the steering shifted by 7, so a decoded 7 is straight ahead; a
    // shorter frame has no steering and counts as straight.
    return static_cast<int16_t>(f.size() >= 16 ? DecodificarByte(f[15]) - 7 : 0);
}

// Heading, steering and picture frame of point i on the prediction sprite or the car.
void PonerPose(TCoche& c, const TDatosFantasma& l, int32_t i, bool enPrediccion) {
    const double grados = GradosPunto(l, i);
    const int16_t dir = DireccionPunto(l, i);
    const double fotograma = AcotarCentrado(dir, c.MaxDireccion);
    if (enPrediccion) {
        if (!c.PingCoche) return;
        c.PingCoche->Rumbo = grados;
        c.PingCoche->AnimPos = fotograma;
    } else {
        c.RumboPreciso = grados;
        c.Direccion = dir;
        c.AnimPos = fotograma;
    }
}

}  // namespace

// The velocity is stored twice because braking shrinks its own copy. The line index and the pace
// are kept, so a later gap can still use them.
void SeguimientoLAG::Recibido(double vx, double vy, int32_t lapso) {
    EstadoLAG = LagDeriva;
    VelocidadRedX = FrenadaX = vx;
    VelocidadRedY = FrenadaY = vy;
    LapsoRed = lapso;
}

bool HayLineaLAG(const TDatosFantasma* l) { return l && !l->Fotogramas.empty() && l->Precision > 0; }

void BuscarPuntoFantasmaLAG(TCoche& c, SeguimientoLAG& g, const TDatosFantasma* l, uint32_t tick) {
    if (!HayLineaLAG(l)) return;
    const int32_t antiguo = g.IndiceFantasmaLAG;
    const int32_t n = static_cast<int32_t>(l->Fotogramas.size());
    // The line may be shorter than the one the index came from, and MoverFantasmaLAG can leave the
    // index one past the end.
    if (g.IndiceFantasmaLAG >= n || g.IndiceFantasmaLAG < 0) g.IndiceFantasmaLAG = 0;
    auto distancia = [&](int32_t i) {
        const Punto p = PuntoLinea(*l, i);
        return Distancia(c.X, c.Y, p.x, p.y);
    };
    double d = distancia(g.IndiceFantasmaLAG);
    // Walk toward the nearer neighbour while each next point is nearer.
    const bool adelante = distancia(Siguiente(*l, g.IndiceFantasmaLAG)) < d;
    // The direction is chosen once and the walk ends at the first point that is not strictly
    // nearer, so it finds a local minimum; the cap bounds the cost for one call.
    for (int paso = 0; paso < kPasosMaximos; ++paso) {
        const int32_t j = adelante ? Siguiente(*l, g.IndiceFantasmaLAG) : Anterior(*l, g.IndiceFantasmaLAG);
        const double dj = distancia(j);
        if (!(dj < d)) break;
        d = dj;
        g.IndiceFantasmaLAG = j;
    }
    // Without a new point the tick stays as it was, so the pace measures the whole time spent
    // reaching the next one.
    if (g.IndiceFantasmaLAG == antiguo) return;

    const Punto p = PuntoLinea(*l, g.IndiceFantasmaLAG);
    if (c.PingCoche) {
        c.PingCoche->X = p.x;
        c.PingCoche->Y = p.y;
    }
    PonerPose(c, *l, g.IndiceFantasmaLAG, true);
    if (!c.Local && g.EstadoLAG != LagTrazada) {
        // The pace is time taken over the line's own interval, so above 1 is slower than the line.
        // With an interval of 100 ms, 150 ms taken and an old pace of 1, it becomes (1.5 + 1) / 2
        // = 1.25. The clamp tames the first measure, whose earlier tick is 0.
        const double r = std::clamp(static_cast<double>(tick - g.TickFantasmaLAG) / l->Precision, 0.5, 4.0);
        g.RitmoFantasmaLAG = (r + g.RitmoFantasmaLAG) / 2;
    } else {
        g.RitmoFantasmaLAG = 1;
    }
    g.TickFantasmaLAG = tick;
}

void MoverFantasmaLAG(TCoche& c, SeguimientoLAG& g, const TDatosFantasma* l, const ConstantesLag& k, int lag,
                      double& dx, double& dy) {
    const bool hayLinea = HayLineaLAG(l);
    switch (g.EstadoLAG) {
        case LagDeriva:
            c.Visible = true;
            c.OcultoLAG = false;
            dx = lag * g.VelocidadRedX;
            dy = lag * g.VelocidadRedY;
            // The drift is trusted for twice the last batch's time: with LapsoRed 50, braking
            // begins once more than 100 ms pass without a frame.
            if (2 * g.LapsoRed < c.TiempoSinTrama) g.EstadoLAG = LagFrenando;
            return;
        case LagFrenando: {
            c.Visible = true;
            c.OcultoLAG = false;
            dx = lag * g.FrenadaX;
            dy = lag * g.FrenadaY;
            // The decay is per call, not per ms: after three calls 0.512 of the velocity is left.
            g.FrenadaX *= kDecaimiento;
            g.FrenadaY *= kDecaimiento;
            if (c.TiempoSinTrama > k.MaxLAGmrVelocidad) {
                const int32_t n = hayLinea ? static_cast<int32_t>(l->Fotogramas.size()) : 0;
                bool cerca = false;
                // An index off the line counts as not near, which sends the car to LagOculto.
                if (hayLinea && g.IndiceFantasmaLAG >= 0 && g.IndiceFantasmaLAG < n) {
                    const Punto p = PuntoLinea(*l, g.IndiceFantasmaLAG);
                    cerca = Distancia(c.X, c.Y, p.x, p.y) <= k.DistanciaMaxFantasmaLAG;
                }
                if (cerca) {
                    // Primes the counter so that the next call, adding a similar lag, reaches one
                    // interval and takes its first step at once at pace 1.
                    g.AcumFantasmaLAG = l->Precision - lag;
                    g.EstadoLAG = LagTrazada;
                } else {
                    c.TiempoLAG = kSinChoqueAlOcultar;
                    g.EstadoLAG = LagOculto;
                }
            }
            return;
        }
        case LagTrazada: {
            c.Visible = true;
            c.OcultoLAG = false;
            // The new state takes effect on the next call; this one still moves the car along the
            // line.
            if (c.TiempoSinTrama >= k.MaxLAGmrFantasma) g.EstadoLAG = LagOculto;
            g.AcumFantasmaLAG += lag;
            // A pace of 0 would make the step 0 ms long, and the drift below divides by it.
            if (c.Local || g.RitmoFantasmaLAG == 0) g.RitmoFantasmaLAG = 1;
            if (hayLinea) {
                const double paso = l->Precision * g.RitmoFantasmaLAG;
                if (g.AcumFantasmaLAG >= paso) {
                    const int32_t n = static_cast<int32_t>(l->Fotogramas.size());
                    if (g.IndiceFantasmaLAG >= n || g.IndiceFantasmaLAG < 0) g.IndiceFantasmaLAG = 0;
                    // Subtracting the step instead of clearing the counter carries the surplus
                    // over: 130 ms against a step of 125 leaves 5.
                    g.AcumFantasmaLAG -= rtl::Round(paso);
                    const bool prediccion = c.Local && c.PingCoche;
                    const Punto desde = prediccion ? Punto{c.PingCoche->X, c.PingCoche->Y} : Punto{c.X, c.Y};
                    const Punto hacia = PuntoLinea(*l, Siguiente(*l, g.IndiceFantasmaLAG));
                    // When the next point is too far on either axis or the car is too slow, it
                    // stands still and the index stays, so the same point is tried again after
                    // another step.
                    if (std::fabs(hacia.x - desde.x) > k.DistanciaMaxFantasmaLAG ||
                        std::fabs(hacia.y - desde.y) > k.DistanciaMaxFantasmaLAG ||
                        c.Velocidad < k.MinVelocidadFantasmaLAG) {
                        g.DerivaLAGX = g.DerivaLAGY = 0;
                    } else {
                        // Spreads the distance over the step's duration: 25 px in 125 ms gives 0.2
                        // px per ms, applied on each call until the next step.
                        g.DerivaLAGX = (hacia.x - desde.x) / paso;
                        g.DerivaLAGY = (hacia.y - desde.y) / paso;
                        PonerPose(c, *l, g.IndiceFantasmaLAG, c.Local);
                        // May reach the size of the line; the range check before the next step
                        // turns that into 0, the point just headed for.
                        ++g.IndiceFantasmaLAG;
                    }
                }
            } else {
                g.DerivaLAGX = g.DerivaLAGY = 0;
            }
            dx = lag * g.DerivaLAGX;
            dy = lag * g.DerivaLAGY;
            return;
        }
        // The switch has no way out of this state; Recibido ends it. A local car is not hidden,
        // since only its prediction has stopped.
        default:
            dx = dy = 0;
            if (!c.Local) c.Visible = false;
            c.OcultoLAG = !c.Local;
            return;
    }
}

// ---- The session's side ----

SeguimientoLAG& SesionPrincipal::SeguimientoDe(const TCoche& coche) {
    // An IDCoche outside 0 to 99 takes the entry at the nearer end, so 120 would share the state
    // of 99.
    return SeguimientosLAG[static_cast<size_t>(std::clamp<int>(coche.IDCoche, 0, 99))];
}

void SesionPrincipal::BuscarPuntoFantasmaLAG(TCoche& coche) {
    const TDatosFantasma* linea = coche.Entorno.Circuito ? coche.Entorno.Circuito->FantasmaReferencia() : nullptr;
    ::BuscarPuntoFantasmaLAG(coche, SeguimientoDe(coche), linea, plat::GetTicks());
}

// Without a line the drift and braking still work, but the car then goes straight to hidden.
void SesionPrincipal::MoverFantasmaLAG(TCoche& coche, int lag, double& dx, double& dy) {
    const TDatosFantasma* linea = coche.Entorno.Circuito ? coche.Entorno.Circuito->FantasmaReferencia() : nullptr;
    ::MoverFantasmaLAG(coche, SeguimientoDe(coche), linea, Lag, lag, dx, dy);
}
