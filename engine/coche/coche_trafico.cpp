// The traffic around a local car: probe points measured against the other
// cars give the slipstream push, the blue and yellow flags, the AI radar and
// the closeness that opens DRS; KERS is spent, harvested and banked; the DRS
// lines of the circuit make it available and close it.
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/circuito/circuito_coche.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

constexpr int kSecoHasta = 65;  // weather values below are a dry track
constexpr int kAvisoDRS = 3500;

bool Carrera(const SesionCarrera& s) { return s.TipoSesion == 4 || s.TipoSesion == 5; }

double DistanciaA(const TCoche& otro, TCoche::Sonda p) { return Distancia(otro.CentroX, otro.CentroY, p.X, p.Y); }

int Progreso(const TCoche& c) { return std::abs(c.Vueltas) * 3 + (c.TramoActual + 2) % 3; }

// The ground code of the cell nearest to a point, the cell limited to the grid.
char CodigoCelda(const CircuitoCoche& c, double x, double y) {
    const int columnas = std::max(1, c.Ancho() / 4), filas = std::max(1, c.Alto() / 4);
    const int cx = std::clamp(static_cast<int>(rtl::Round(x / 4)), 0, columnas - 1);
    const int cy = std::clamp(static_cast<int>(rtl::Round(y / 4)), 0, filas - 1);
    return c.Codigo(cx * 4, cy * 4);
}



// Whether the other car's centre lies within `radio` of a probe, as the
// Euclidean distance says: decided on squares, with the square root taken
// only where rounding could tip it.
bool Dentro(const TCoche& otro, TCoche::Sonda p, double radio) {
    if (!(radio > 0)) return false;
    const double dx = p.X - otro.CentroX, dy = p.Y - otro.CentroY;
    const double s = dx * dx + dy * dy, r2 = radio * radio;
    if (s > r2 * (1 + 1e-9)) return false;
    if (s < r2 * (1 - 1e-9)) return true;
    return DistanciaA(otro, p) < radio;
}

// The squared distance from a point to the other car's centre.
double Cuadrado(const TCoche& otro, double x, double y) {
    const double dx = otro.CentroX - x, dy = otro.CentroY - y;
    return dx * dx + dy * dy;
}

// How far from the car's centre another car can lie and still be within
// the radius of one of a group of probes, a pixel to spare, squared. A
// distance that is not a number is never out of reach.
class Alcance {
public:
    void Sumar(double cx, double cy, TCoche::Sonda p, double radio) {
        if (!(radio > 0)) return;
        const double r = std::hypot(p.X - cx, p.Y - cy) + radio + 1;
        cuadrado_ = std::max(cuadrado_, r * r);
    }
    void Sumar(const Alcance& otro) { cuadrado_ = std::max(cuadrado_, otro.cuadrado_); }
    bool Cubre(double cuadrado) const { return !(cuadrado > cuadrado_); }

private:
    double cuadrado_ = 0;
};

// The probes placed once, before the pass, where the car is then: yellow,
// blue flags, slipstream and the closeness that opens DRS.
struct SondasFijas {
    SondasFijas(const TCoche& c, const ConstantesFisica& f, bool carrera)
        : cx(c.CentroX),
          cy(c.CentroY),
          amarilla(c.PuntoSonda(250, 1)),
          azulDetras(c.PuntoSonda(-f.DistanciaBAzul, -1)),
          azulDelante(c.PuntoSonda(f.DistanciaBAzul, 1)),
          rebufo1(c.PuntoSonda(f.DistanciaRebufo1, 1)),
          rebufo2(c.PuntoSonda(f.DistanciaRebufo2, 1)),
          delante200(c.PuntoSonda(200, 1)) {
        azul.Sumar(cx, cy, azulDetras, f.RadioBAzul);
        azul.Sumar(cx, cy, azulDelante, f.RadioBAzul);
        rebufo.Sumar(cx, cy, rebufo1, f.RadioRebufo1);
        rebufo.Sumar(cx, cy, rebufo2, f.RadioRebufo2);
        if (carrera) todas.Sumar(azul);
        todas.Sumar(rebufo);
        todas.Sumar(cx, cy, delante200, 200);
    }

    double cx, cy;
    TCoche::Sonda amarilla, azulDetras, azulDelante, rebufo1, rebufo2, delante200;
    Alcance azul, rebufo, todas;  // the yellow probe is tried on cars in trouble only
};

// The AI radar's probes, placed where the car is; placed again when a
// contact has moved the car.
struct SondasRadar {
    SondasRadar(const TCoche& c, const ConstantesFisica& f) { Seguir(c, f); }
    void Seguir(const TCoche& c, const ConstantesFisica& f) {
        if (c.CentroX == cx && c.CentroY == cy) return;
        cx = c.CentroX;
        cy = c.CentroY;
        const double lados = f.DistanciaRadarLados, tapar = f.DistanciaRadarTapar;
        adelante = c.PuntoSonda(f.DistanciaRadarAdela, 1);
        frente1 = c.PuntoSonda(f.DistanciaRadarFront1, 1);
        frente2 = c.PuntoSonda(f.DistanciaRadarFront2, 1);
        derecha = c.PuntoSonda(1, -lados);
        izquierda = c.PuntoSonda(1, lados);
        detrasDerecha = c.PuntoSonda(-2 * tapar, -tapar);
        detrasIzquierda = c.PuntoSonda(-2 * tapar, tapar);
        todas = Alcance();
        todas.Sumar(cx, cy, adelante, c.IAAgresivo);
        todas.Sumar(cx, cy, frente1, f.RadioRadarFront1);
        todas.Sumar(cx, cy, frente2, f.RadioRadarFront2);
        todas.Sumar(cx, cy, derecha, f.RadioRadarLados);
        todas.Sumar(cx, cy, izquierda, f.RadioRadarLados);
        todas.Sumar(cx, cy, detrasDerecha, c.IADefensivo);
        todas.Sumar(cx, cy, detrasIzquierda, c.IADefensivo);
    }

    double cx = std::numeric_limits<double>::quiet_NaN(), cy = std::numeric_limits<double>::quiet_NaN();
    TCoche::Sonda adelante{}, frente1{}, frente2{}, derecha{}, izquierda{}, detrasDerecha{}, detrasIzquierda{};
    Alcance todas;
};

// The sprites' boxes overlap: the first thing a contact needs.
bool CajasSeTocan(const TCoche& a, const TCoche& b) {
    return a.X + a.Width > b.X && b.X + b.Width > a.X && a.Y + a.Height > b.Y && b.Y + b.Height > a.Y;
}

}  // namespace

TCoche::Sonda TCoche::PuntoSonda(double D, double L) const {
    return {static_cast<int>(rtl::Trunc(CentroX + D * CosAvance + L * SenAvance)),
            static_cast<int>(rtl::Trunc(CentroY + D * SenAvance - L * CosAvance))};
}

void TCoche::TraficoAlrededor(double dt) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const OpcionesCarrera& op = *Entorno.Opciones;
    const SesionCarrera& sesion = *Entorno.Sesion;
    KersDesplegado = EmpujeRebufo = CercaDelante = false;
    EnRebufo = BanderaAzul = false;
    RadarAdelantar = AdelantarPorDerecha = RadarFrente1 = RadarFrente2 = RadarParado = ParadoPorDerecha = false;
    RadarIzquierda = RadarDerecha = RadarDetrasIzquierda = RadarDetrasDerecha = false;
    NombreBanderaAzulPaso.clear();
    if (!Bot) {
        AmarillaDelanteAnterior = AmarillaDelante;
        AmarillaDelante = false;
    }
    LagPaso = static_cast<int32_t>(rtl::Round(dt * 30));
    if (TiempoEntreChoques > 0) TiempoEntreChoques -= LagPaso;
    if (VelocidadRebufo < 0) VelocidadRebufo = 0;
    if (VelocidadKers < 0) VelocidadKers = 0;

    const bool carrera = Carrera(sesion);
    const SondasFijas fijas(*this, f, carrera);
    SondasRadar radar(*this, f);
    const double limiteRebufo = f.VelocidadMaxRebufo / 5;
    const int progreso = Progreso(*this);

    // The list itself, read by position: nothing in the pass adds or removes
    // a car, and a copy for every car and step is what made the pass slow.
    const std::vector<TCoche*>& coches = sesion.ListaCoches;
    for (size_t i = 0; i < coches.size(); ++i) {
        TCoche* r = coches[i];
        if (!r || r == this || r->IDCoche == IDCoche || r->EstadoRedCoche == RedNoColocado || !r->Visible ||
            r->Retirado)
            continue;
        if (!Bot && r->EnApuros && Dentro(*r, fijas.amarilla, 600)) AmarillaDelante = true;
        // Cleared for every car: written only where set, so that the cars'
        // memory is read, not dirtied, by every pass.
        if (carrera && r->BanderaAzulOtro) r->BanderaAzulOtro = false;
        const double s = Cuadrado(*r, fijas.cx, fijas.cy);
        double sRadar = radar.cx == fijas.cx && radar.cy == fijas.cy ? s : Cuadrado(*r, radar.cx, radar.cy);
        const bool toca = CajasSeTocan(*this, *r);
        // A car out of reach of every probe and not touching sets nothing
        // more: only the check of the bonus stays, as it comes with each car.
        if (!fijas.todas.Cubre(s) && !(op.Colisiones && radar.todas.Cubre(sRadar)) && !toca) {
            if (VelocidadRebufo > limiteRebufo) InvalidarVuelta();
            continue;
        }
        if (carrera && fijas.azul.Cubre(s)) {
            const int d = Progreso(*r) - progreso;
            if (d > 1 && Dentro(*r, fijas.azulDetras, f.RadioBAzul)) {
                BanderaAzul = true;
                NombreBanderaAzulPaso = r->Nombre;
            }
            if (d < -1 && r->Vueltas > 2 && Dentro(*r, fijas.azulDelante, f.RadioBAzul)) r->BanderaAzulOtro = true;
        }
        if (fijas.rebufo.Cubre(s) &&
            (Dentro(*r, fijas.rebufo1, f.RadioRebufo1) || Dentro(*r, fijas.rebufo2, f.RadioRebufo2))) {
            EnRebufo = true;
            if (Acelerador > 0 && op.Simulacion &&
                Velocidad > static_cast<double>(VelocidadReferencia) * f.PorVelocidadRebufo / 128) {
                VelocidadRebufo += (1 - VelocidadRebufo / f.VelocidadMaxRebufo) * (f.AceleracionRebufo / 128) * dt;
                EmpujeRebufo = true;
            }
        }
        if (VelocidadRebufo > limiteRebufo) InvalidarVuelta();
        if (Dentro(*r, fijas.delante200, 200)) CercaDelante = true;
        // A contact may push either car: the radar measures from where they are now.
        if (toca && ChocarConCoche(*r, true, dt)) {
            radar.Seguir(*this, f);
            sRadar = Cuadrado(*r, radar.cx, radar.cy);
        }
        if (!op.Colisiones) continue;
        if (!r->Bot && r->SitioParrilla && r->Acelerador == 0 && r->EnSuSitio()) EnElCamino(*r);
        // A bot steers round the cars it could hit: not one shown with the
        // lag mark, nor another program's car in its ghost time after a
        // jump, which neither hit nor are hit.
        if (r->TiempoLAG > 0 || (!r->Local && r->TiempoSalto > 0)) continue;
        if (!radar.todas.Cubre(sRadar)) continue;
        if (Dentro(*r, radar.adelante, IAAgresivo)) {
            RadarAdelantar = true;
            const CircuitoCoche& c = *Entorno.Circuito;
            const double lados = f.DistanciaRadarLados, adela = f.DistanciaRadarAdela;
            const Sonda vi = PuntoSonda(1, 4 * lados), vd = PuntoSonda(1, -4 * lados);
            const bool l = PuedeTenerAgua(static_cast<uint8_t>(CodigoCelda(c, vi.X, vi.Y)));
            const bool d = PuedeTenerAgua(static_cast<uint8_t>(CodigoCelda(c, vd.X, vd.Y)));
            if (d && !l)
                AdelantarPorDerecha = true;
            else if (l && !d)
                AdelantarPorDerecha = false;
            else
                AdelantarPorDerecha =
                    DistanciaA(*r, PuntoSonda(adela, adela)) <= DistanciaA(*r, PuntoSonda(adela, -adela));
        }
        if (Dentro(*r, radar.frente1, f.RadioRadarFront1)) RadarFrente1 = true;
        if (Dentro(*r, radar.frente2, f.RadioRadarFront2)) RadarFrente2 = true;
        if (Dentro(*r, radar.derecha, f.RadioRadarLados)) RadarDerecha = true;
        if (Dentro(*r, radar.izquierda, f.RadioRadarLados)) RadarIzquierda = true;
        if (Dentro(*r, radar.detrasDerecha, IADefensivo)) RadarDetrasDerecha = true;
        if (Dentro(*r, radar.detrasIzquierda, IADefensivo)) RadarDetrasIzquierda = true;
    }
}

// A driver left on his grid slot with no throttle stands where the recorded
// line runs: the radar looks for it farther ahead and across the car's
// width, so that a bot has room to slow and go round it.
void TCoche::EnElCamino(const TCoche& r) {
    constexpr double kAlcance = 240, kAncho = 48;
    const double dx = r.CentroX - CentroX, dy = r.CentroY - CentroY;
    const double delante = dx * CosAvance + dy * SenAvance, izquierda = dx * SenAvance - dy * CosAvance;
    if (delante <= 0 || delante > kAlcance || std::abs(izquierda) >= kAncho) return;
    RadarParado = true;
    ParadoPorDerecha = izquierda >= 0;
}

void TCoche::DesplegarKers(double dt) {
    const ConstantesFisica& f = *Entorno.Fisica;
    if (!(KersPulsado && Acelerador > 0 && TieneKers && EnergiaKers > 0 && !EnBoxes)) return;
    const double divisor = DivisorKers > 0 ? DivisorKers : 1;
    VelocidadKers += (1 - VelocidadKers / f.VelocidadMaxKers) * (f.AceleracionKers / 128) * dt / divisor;
    EnergiaKers = std::max(0.0, EnergiaKers - LagPaso / divisor);
    KersDesplegado = true;
}

void TCoche::CosecharKers(double dt) {
    if (Velocidad > 0 && TieneKers)
        KersRecuperado = std::min<double>(Entorno.Fisica->MaxTiempoKers, KersRecuperado + dt * 30 * 1.8);
}

void TCoche::BancarKers() {
    const double maximo = Entorno.Fisica->MaxTiempoKers;
    const SesionCarrera& sesion = *Entorno.Sesion;
    if (Carrera(sesion) && Vueltas > 2 && Local && !Bot && TieneKers && EnergiaKers > 0.9 * maximo && Entorno.Azar &&
        Entorno.Azar->Random(3) == 2)
        ReproducirSonido(kVozKers);
    const double hueco = maximo - EnergiaKers;
    EnergiaKers = std::min(maximo, EnergiaKers + KersRecuperado);
    KersRecuperado = std::max(0.0, KersRecuperado - hueco);
}

void TCoche::VozBanderaAzul() {
    if (!Bot && BanderaAzul && !BanderaAzulAnterior && NombreBanderaAzulPaso != NombreBanderaAzul && !EnBoxes) {
        ReproducirSonido(kVozBanderaAzul);
        NombreBanderaAzul = NombreBanderaAzulPaso;
    }
    BanderaAzulAnterior = BanderaAzul;
}

void TCoche::LineasDRS() {
    const SesionCarrera& sesion = *Entorno.Sesion;
    const bool seco = sesion.ValorMeteo < kSecoHasta;
    // The two probe codes the step read for the surfaces and the timing lines.
    auto en = [&](char k) { return Sonda1 == k || Sonda2 == k; };
    if (en('5') && Vueltas > 1 && seco) DRSActivado = true;
    if (en('6')) {
        DRSDisponible = false;
        if (Carrera(sesion) && Vueltas > 2 && seco) DRSDisponible = CercaDelante;
    }
    if (en('7')) {
        DRSDisponible = DRSActivado = false;
        if (Carrera(sesion)) DRSAbierto = false;
    }
    if (DRSDisponible && !DRSAbierto) {
        TiempoAvisoDRS += LagPaso;
        if (TiempoAvisoDRS > kAvisoDRS) {
            ReproducirSonido(kVozUtilizaDRS);
            TiempoAvisoDRS = 0;
        }
    } else {
        TiempoAvisoDRS = 0;
    }
}
