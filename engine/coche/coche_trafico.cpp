// The traffic around a local car: probe points measured against the other
// cars give the slipstream push, the blue and yellow flags, the AI radar and
// the closeness that opens DRS; KERS is spent, harvested and banked; the DRS
// lines of the circuit make it available and close it.
#include <algorithm>
#include <cmath>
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
    RadarAdelantar = AdelantarPorDerecha = RadarFrente1 = RadarFrente2 = false;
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

    const Sonda amarilla = PuntoSonda(250, 1);
    const Sonda azulDetras = PuntoSonda(-f.DistanciaBAzul, -1), azulDelante = PuntoSonda(f.DistanciaBAzul, 1);
    const Sonda rebufo1 = PuntoSonda(f.DistanciaRebufo1, 1), rebufo2 = PuntoSonda(f.DistanciaRebufo2, 1);
    const Sonda delante200 = PuntoSonda(200, 1);
    const double adela = f.DistanciaRadarAdela, lados = f.DistanciaRadarLados, tapar = f.DistanciaRadarTapar;

    // A copy: a contact may take a car out of the list.
    const std::vector<TCoche*> coches = sesion.ListaCoches;
    for (TCoche* r : coches) {
        if (!r || r == this || r->IDCoche == IDCoche || r->EstadoRedCoche == RedNoColocado || !r->Visible ||
            r->Retirado)
            continue;
        if (!Bot && r->EnApuros && DistanciaA(*r, amarilla) < 600) AmarillaDelante = true;
        if (Carrera(sesion)) {
            r->BanderaAzulOtro = false;
            const int d = Progreso(*r) - Progreso(*this);
            if (d > 1 && DistanciaA(*r, azulDetras) < f.RadioBAzul) {
                BanderaAzul = true;
                NombreBanderaAzulPaso = r->Nombre;
            }
            if (d < -1 && r->Vueltas > 2 && DistanciaA(*r, azulDelante) < f.RadioBAzul) r->BanderaAzulOtro = true;
        }
        if (DistanciaA(*r, rebufo1) < f.RadioRebufo1 || DistanciaA(*r, rebufo2) < f.RadioRebufo2) {
            EnRebufo = true;
            if (Acelerador > 0 && op.Simulacion &&
                Velocidad > static_cast<double>(VelocidadReferencia) * f.PorVelocidadRebufo / 128) {
                VelocidadRebufo += (1 - VelocidadRebufo / f.VelocidadMaxRebufo) * (f.AceleracionRebufo / 128) * dt;
                EmpujeRebufo = true;
            }
        }
        if (VelocidadRebufo > f.VelocidadMaxRebufo / 5) InvalidarVuelta();
        if (DistanciaA(*r, delante200) < 200) CercaDelante = true;
        ChocarConCoche(*r, true, dt);
        if (!op.Colisiones) continue;
        if (DistanciaA(*r, PuntoSonda(adela, 1)) < IAAgresivo) {
            RadarAdelantar = true;
            const CircuitoCoche& c = *Entorno.Circuito;
            const Sonda vi = PuntoSonda(1, 4 * lados), vd = PuntoSonda(1, -4 * lados);
            const bool l = PuedeTenerAgua(static_cast<uint8_t>(CodigoCelda(c, vi.X, vi.Y)));
            const bool d = PuedeTenerAgua(static_cast<uint8_t>(CodigoCelda(c, vd.X, vd.Y)));
            if (d && !l)
                AdelantarPorDerecha = true;
            else if (l && !d)
                AdelantarPorDerecha = false;
            else
                AdelantarPorDerecha = DistanciaA(*r, PuntoSonda(adela, adela)) <= DistanciaA(*r, PuntoSonda(adela, -adela));
        }
        if (DistanciaA(*r, PuntoSonda(f.DistanciaRadarFront1, 1)) < f.RadioRadarFront1) RadarFrente1 = true;
        if (DistanciaA(*r, PuntoSonda(f.DistanciaRadarFront2, 1)) < f.RadioRadarFront2) RadarFrente2 = true;
        if (DistanciaA(*r, PuntoSonda(1, -lados)) < f.RadioRadarLados) RadarDerecha = true;
        if (DistanciaA(*r, PuntoSonda(1, lados)) < f.RadioRadarLados) RadarIzquierda = true;
        if (DistanciaA(*r, PuntoSonda(-2 * tapar, -tapar)) < IADefensivo) RadarDetrasDerecha = true;
        if (DistanciaA(*r, PuntoSonda(-2 * tapar, tapar)) < IADefensivo) RadarDetrasIzquierda = true;
    }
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
