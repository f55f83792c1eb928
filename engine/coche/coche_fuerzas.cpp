// How a local car's controls become motion: weight, fuel use and warnings,
// steering, acceleration, braking, reverse, rolling, the slipstream and KERS
// bonuses, and the engine's temperature.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/coche/fuerzas.h"
#include "platform/core/rtl.h"

namespace {


// A divisor from the settings that may be 0: the term it divides drops out.
double Entre(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

// Fuel weighs only when the fuel option is on, and the KERS unit adds its weight whenever fitted,
// in use or not.
double TCoche::PesoActual() const {
    const ConstantesFisica& f = *Entorno.Fisica;
    const double combustible = Entorno.Opciones->Gasolina
                                   ? PesoCombustible(Gasolina, f.MaxGasolinaFisica1, f.MaxGasolinaFisica2, f.MaxGasolinaFisica3)
                                   : 0;
    return Peso + combustible + (TieneKers ? f.PesoKers : 0);
}

// A broken engine misfires: a draw above 80 out of 0 to 99, about one call in five, drops the
// throttle to zero. Without a random source it never cuts out.
void TCoche::CortarMotorRoto() {
    if (MotorRoto && Entorno.Azar && Entorno.Azar->Random(100) > 80) Acelerador = 0;
}

// The rate rises with speed up to lento, stays at Giro / 8 up to v, then falls as v / total and
// with weight. With Giro 80 that is 5 at half of lento, 10 on the plateau, and 3.75 at twice v
// with weight 128. Reversing gives a negative rate.
double TCoche::TasaGiro(double peso) const {
    const ConstantesFisica& f = *Entorno.Fisica;
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    const double s = std::abs(total);
    const int lento = f.VelocidadMaxima * f.VelocidadGiroLento / 128;
    double r;
    // When lento is 0 this test fails, which also avoids dividing by it.
    if (s < lento) {
        r = total * f.Giro / lento / 8;
    } else {
        const int v = f.VelocidadMaxima * bloque_->VelocidadGiro / 128;
        if (s <= v || total == 0)
            r = f.Giro / 8.0;
        else
            r = f.Giro * static_cast<double>(v) / total / 8 * (512 - peso) / 512;
    }
    return r * (1 - Entre(EfectoAgua, f.PerdidaGiroLluvia));
}

// A spinning car ignores the steering. Going forward, each turn is scaled by the grip of the
// opposite side, the outer one in the bend: left steering uses the right side.
void TCoche::Girar(double dt, double r) {
    if (Trompo) return;
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    if (total >= 0) {
        Rumbo -= dt * GiroIzquierda / 128 * r * AgarreLadoDerecho;
        Rumbo += GiroDerecha / 128 * r * AgarreLadoIzquierdo * dt;
    } else {
        const double atras = Entorno.Fisica->FatorGiroMarchaAtras;
        // TasaGiro is negative in reverse, so the magnitude is taken here and DireccionAtras alone
        // sets the sign.
        Rumbo += std::abs(GiroIzquierda / 128 * r * atras * dt) * DireccionAtras;
        Rumbo -= std::abs(GiroDerecha / 128 * r * atras * dt) * DireccionAtras;
    }
}

// Runs as the tank empties. Both callers stop burning fuel at zero or below, so the voice and
// label are not repeated on each step.
void TCoche::SinGasolina() {
    if (Sonidos) {
        Sonidos->Detener(SonMotor);
        Sonidos->Detener(SonReducir);
    }
    ReproducirSonido(kVozSinCombustible);
    if (!Bot) {
        TextoEtiqueta = "0 Ltrs (0 Laps)";
        TiempoEtiqueta = 0;
    }
}

// Fuel is burnt and warnings are given before the spin test, so a spinning car with the throttle
// open still uses fuel but gains no speed.
void TCoche::AcelerarYRepostar(double dt, double peso) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const bool conGasolina = Entorno.Opciones->Gasolina;
    if (Acelerador <= 0 || (conGasolina && Gasolina <= 0)) return;
    if (conGasolina) {
        Gasolina -= Acelerador / 52000 * dt;
        bool aviso = false;
        // With no known consumption per lap there is nothing to divide by, so the lap warnings are
        // skipped.
        if (SetUpConsumo > 0) {
            const double vueltas = Gasolina / SetUpConsumo;
            // AvisoGasolina counts down from 2 to 0, so each warning is given once, and at most
            // one per step.
            if (AvisoGasolina >= 2 && vueltas < 2) {
                AvisoGasolina = 1;
                ReproducirSonido(kVozCasiSinCombustible);
                aviso = true;
            } else if (AvisoGasolina >= 1 && vueltas < 1) {
                AvisoGasolina = 0;
                ReproducirSonido(kVozEntraEnBox);
                aviso = true;
            }
            if (aviso && !Bot) {
                char buf[96];
                // Litres are rounded but laps cut down, so the range is not overstated: 7.6 litres
                // at 4 per lap reads "8 Ltrs (1 Laps)".
                std::snprintf(buf, sizeof buf, "%lld Ltrs (%lld Laps)", static_cast<long long>(rtl::Round(Gasolina)),
                              static_cast<long long>(rtl::Trunc(vueltas)));
                TextoEtiqueta = buf;
                TiempoEtiqueta = 0;
            }
        }
        if (!aviso && Gasolina <= 0) SinGasolina();
    }
    if (Trompo) return;
    const double w = FactorAgua(EfectoAgua, f.PerdidaAceleraLluvia1, f.PerdidaAceleraLluvia2, f.PerdidaAceleraLluvia1a2);
    if (Velocidad >= 0) {
        const double ref = VelocidadReferencia;
        // A surface without a top speed gives no drive at all.
        if (ref <= 0) return;
        // A broken engine, or a car at its reference speed, pulls only when the draw allows. With
        // ref 6000 the sum stays below 3500, so from that speed up there is no drive.
        const bool acelera = (Velocidad < ref && !MotorRoto) ||
                             ((Entorno.Azar ? Entorno.Azar->Random(1500) : 0) + ref / 3 > Velocidad);
        if (!acelera) return;
        // Full thrust up to a tenth of ref, then less and less: 0.6 at half of ref and 0.1 at ref
        // itself.
        const double x = std::min(1.0, 1.1 - Velocidad / ref);
        const double factorPeso = 1 - peso / 128;
        Velocidad += Aceleracion * w * (1 - Entre(Patinaje, f.PenalizacionDerrape)) * dt * AgarreTraccion *
                     (1 - Entre(DerrapeGiro, f.PenalizacionDerrapeGiro)) * factorPeso * x;
    } else {
        // While the car rolls backwards the throttle acts as a brake, without the grip, water or
        // weight factors.
        Velocidad += CurvaPedal(Acelerador, f.ControlABS) * f.FrenadoMaximo * dt;
    }
}

namespace {

// The decay of both bonuses under braking, rolling and skidding.
void FrenarBonificaciones(TCoche& c, const ConstantesFisica& f, double dt) {
    // The floor at zero keeps a long step from turning a bonus into a negative speed.
    if (c.VelocidadRebufo > 0) c.VelocidadRebufo = std::max(0.0, c.VelocidadRebufo - f.FrenoRebufo / 128 * dt);
    if (c.VelocidadKers > 0) c.VelocidadKers = std::max(0.0, c.VelocidadKers - f.FrenoKers / 128 * dt);
}

}  // namespace

// Sliding drains the bonuses at the braking rate, on top of what Frenar takes when both run.
void TCoche::DecaerPorDerrape(double dt) {
    if (DerrapeTraccion || DerrapeFrenada || DerrapeFrenada2 || DerrapeGiro > 10) FrenarBonificaciones(*this, *Entorno.Fisica, dt);
}

void TCoche::Frenar(double dt, double peso) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const bool conGasolina = Entorno.Opciones->Gasolina;
    // A spin brakes the car even with the pedal released.
    if (Freno <= 0 && !Trompo) return;
    FrenarBonificaciones(*this, f, dt);
    const double atras = f.VelocidadMarchaAtras;
    if (Velocidad > 0) {
        CosecharKers(dt);
        const double b = FactorAgua(EfectoAgua, f.PerdidaFrenoLluvia1, f.PerdidaFrenoLluvia2, f.PerdidaFrenoLluvia1a2);
        // This overwrites the pedal itself, so the reverse limit at the end uses it as well.
        if (Trompo) Freno = f.FrenoTrompo;
        if (Velocidad > -(atras * Freno / 128))
            Velocidad -= CurvaPedal(Freno, f.ControlABS) * f.FrenadoMaximo * dt * AgarreFrenada * (1 - peso / 128) * b *
                         FactorFrenada;
    } else if ((Gasolina > 0 || !conGasolina) && Velocidad > -atras) {
        // The brake pedal drives a standing car backwards.
        Velocidad -= CurvaPedal(Freno, f.ControlTraccion) * Aceleracion * dt;
        if (conGasolina && Gasolina > 0) {
            Gasolina -= Freno / 52000 * dt;
            if (Gasolina <= 0) SinGasolina();
        }
    }
    // The pedal sets the reverse limit: with atras 1000 and Freno 64 it is 500, and a car going
    // backwards faster is slowed towards it.
    if (Velocidad < -(atras * Freno / 128)) Velocidad += Deceleracion * dt;
}

// Here seco means an empty tank, not a dry track. Such a car coasts down whatever the pedals do.
void TCoche::Rodar(double dt) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const bool seco = Entorno.Opciones->Gasolina && Gasolina <= 0;
    if (!((Freno == 0 && Acelerador == 0 && !Trompo) || seco)) return;
    FrenarBonificaciones(*this, f, dt);
    if (Velocidad >= Deceleracion)
        Velocidad -= Deceleracion * dt;
    else if (Velocidad <= -Deceleracion)
        Velocidad += Deceleracion * dt;
    // Snapping to zero stops the speed from swinging around it: with Deceleracion 10 and dt 1, 15
    // becomes 5 and then 0. Only here does an empty car get its final state.
    if (std::abs(Velocidad) < Deceleracion) {
        Velocidad = 0;
        if (seco) {
            EstadoEspecial = true;
            EstadoCoche = CocheSinGasolina;
        }
    }
}

// A bonus decays only while its source is inactive.
void TCoche::DecaerBonificaciones(double dt) {
    const ConstantesFisica& f = *Entorno.Fisica;
    if (!EmpujeRebufo && VelocidadRebufo > 0)
        VelocidadRebufo = std::max(0.0, VelocidadRebufo - f.DeceleracionRebufo / 128 * dt);
    if (!KersDesplegado && VelocidadKers > 0) VelocidadKers = std::max(0.0, VelocidadKers - f.DeceleracionKers / 128 * dt);
    // Part throttle holds part speed: 64 of 128 with a reference of 6000 lets the car slow down
    // above 3000.
    if (!EmpujeRebufo && !KersDesplegado && Velocidad > VelocidadReferencia * Acelerador / 128)
        Velocidad -= Deceleracion * dt;
}

// Speed bands, tested from the top, choose where the temperature heads: up to the limit, around
// 10000, around 5000, or slowly up when nearly stopped. The divisions are whole-number ones, so a
// lag below 4 changes nothing in the lag / 4 bands.
void TCoche::CalentarMotor(int lag) {
    const int32_t maxT = Entorno.Fisica->MaxTemperatura;
    const SesionCarrera* sesion = Entorno.Sesion;
    const double v = Velocidad;
    const bool p = EmpujeRebufo;
    const auto& b = VelocidadesTemperatura;
    int32_t& s = TemperaturaMotor;
    if (v > b[3] || MotorRoto) {
        s = std::min(maxT, s + (p ? lag / 2 : lag / 4));
    } else if (v > b[2]) {
        // Slipstreaming doubles the heating and blocks the cooling above 10000.
        if (s < 10000)
            s += p ? lag / 2 : lag / 4;
        else if (!p)
            s -= lag / 16;
    } else if (v > b[1]) {
        s += s < 10001 ? lag / 4 : -(lag / 4);
    } else if (v > b[0]) {
        s += s < 5001 ? lag / 2 : -(lag / 2);
    } else if ((!sesion || sesion->FaseCoches() != 1) && !ParadaEnCurso) {
        s = std::min(maxT, s + lag / 4);
    }
    const bool humanoLocal = Local && !Bot;
    if (s > 0.9 * maxT && humanoLocal && !MotorRoto && !AvisoTemperatura) {
        ReproducirSonido(kVozSobrecalentando);
        AvisoTemperatura = true;
    }
    // Rearming well below the warning point avoids repeated warnings: with a limit of 20000 it
    // speaks above 18000 and rearms below 12000.
    if (s < 0.6 * maxT) AvisoTemperatura = false;
    if (s >= maxT) {
        s = maxT;
        // The voice comes before the flag is set, so it plays only on the step that breaks the
        // engine.
        if (humanoLocal && !MotorRoto) ReproducirSonido(kVozMotorRoto);
        MotorRoto = true;
    }
}
