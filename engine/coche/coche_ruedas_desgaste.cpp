// Tyres: wear into grip, wheel spin, slides, brake locking and spins.
#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "platform/core/rtl.h"

namespace {

// Turns driving into tyre wear, and wear into grip, slides and spins. AgarreRuedas runs before the
// forces and reads the wear left by earlier steps; after the car has moved,
// PatinajeDerrapesYTrompos adds new wear, builds or bleeds off DerrapeGiro and starts a spin when
// a strong slide lasts too long. DibujoTrompo then turns the spinning car until it is slow enough
// to drive again. SentidoDerrape gives the slide's side, true for right.
enum Rueda { DI = 0, DD = 1, TI = 2, TD = 3 };

// Gives 0 for a zero divisor, so a reference speed of 0 cannot put infinity into the wheel spin or
// the spin angle.
double Entre(double a, double b) { return b != 0 ? a / b : 0; }

// The grip of a pair from its average wear: full up to the first threshold,
// then falling linearly, and six times faster past the second.
double AgarrePar(double media, double perdida, double multiplicador, const ConstantesFisica& f) {
    if (media <= f.Perdida_APartirDe || perdida == 0) return multiplicador;
    double g = (perdida - (media - f.Perdida_APartirDe)) / perdida * multiplicador;
    // Multiplies the first loss instead of replacing it. With perdida 300, thresholds 100 and 200
    // and a multiplier of 1, an average of 220 gives 0.6 above and (50 - 20) / 50 = 0.6 here, so
    // 0.36.
    if (media > f.GranPerdida_APartirDe) g = (perdida / 6 - (media - f.GranPerdida_APartirDe)) / (perdida / 6) * g;
    return g;
}

bool EnBoxesSonda(char c) { return std::tolower(static_cast<unsigned char>(c)) == 'e'; }

}  // namespace

void TCoche::Desgastar(int rueda, double cantidad) {
    // An index outside the four wheels is ignored. The sum has no limit here; AgarreRuedas cuts it
    // to 600 on its next run with tyres switched on.
    if (rueda >= 0 && rueda < 4) DesgasteRuedas[static_cast<size_t>(rueda)] += cantidad;
}

void TCoche::AgarreRuedas() {
    const ConstantesFisica& f = *Entorno.Fisica;
    if (!Entorno.Opciones->Ruedas) {
        AgarreTraccion = AgarreFrenada = AgarreLadoIzquierdo = AgarreLadoDerecho = 1;
        return;
    }
    for (double& d : DesgasteRuedas) d = std::min(d, 600.0);
    const auto& w = DesgasteRuedas;
    const double mp = MultiplicadorPerdida;
    // Rear wear costs traction only below MaxVelocidad_Perdida; from there on the multiplier alone
    // counts.
    AgarreTraccion = Velocidad < f.MaxVelocidad_Perdida ? AgarrePar((w[TI] + w[TD]) / 2, f.Perdida_Traccion, mp, f) : mp;
    AgarreFrenada = AgarrePar((w[DI] + w[DD]) / 2, f.Perdida_Freno, mp, f);
    AgarreLadoIzquierdo = AgarrePar((w[DI] + w[TI]) / 2, f.Perdida_Giro, mp, f);
    AgarreLadoDerecho = AgarrePar((w[DD] + w[TD]) / 2, f.Perdida_Giro, mp, f);
    AgarreTraccion = std::clamp(AgarreTraccion, 0.3, 1.0);
    AgarreFrenada = std::clamp(AgarreFrenada, 0.3, 1.0);
    AgarreLadoIzquierdo = std::clamp(AgarreLadoIzquierdo, 0.25, 1.0);
    AgarreLadoDerecho = std::clamp(AgarreLadoDerecho, 0.25, 1.0);
    const bool gastada = std::any_of(w.begin(), w.end(), [](double d) { return d > 230; });
    if (gastada && Local && !Bot && !AvisoRuedas) {
        ReproducirSonido(kVozNeumaticosDegradados);
        AvisoRuedas = true;
    }
    // The warning sounds above 230 but is armed again only when all four tyres are below 200, so
    // wear hovering around 230 does not repeat it.
    if (std::all_of(w.begin(), w.end(), [](double d) { return d < 200; })) AvisoRuedas = false;
}

void TCoche::PatinajeDerrapesYTrompos(double dt, double tasaGiro) {
    const ConstantesFisica& f = *Entorno.Fisica;
    const OpcionesCarrera& op = *Entorno.Opciones;
    rtl::Generator& azar = *Entorno.Azar;
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    const double u = std::max<int16_t>(1, DivisorLluvia);
    const double md = MultiplicadorDesgaste;
    const double ref = VelocidadReferencia;
    const int valorDireccion = DRSAbierto ? 64 : SetUpDireccion;
    double& V = FactorDerrape;
    double C = 0;
    if (SetUpTraccion == 64)
        C = 6;
    else
        C = (valorDireccion / 64.0 + 1) * std::min(28.0, std::max(0.0, Velocidad - 0.5 * ref) / 128);

    // Braking wears the front tyres in every step, a spin's forced brakes too.
    const double frenada = Bot ? Freno / 2 : Freno;
    if (Velocidad > 0 && frenada > 0) {
        const double d = dt * frenada * md / std::max<int32_t>(1, f.Desgaste_Freno) / u;
        // In a right turn the left front tyre takes all the braking wear, and in a left turn the
        // right one.
        if (GiroDerecha > 10) {
            Desgastar(DI, d);
        } else if (GiroIzquierda > 10) {
            Desgastar(DD, d);
        } else {
            Desgastar(DI, d);
            Desgastar(DD, d);
        }
    }

    if (!Trompo) {
        // Wheel spin.
        DerrapeTraccion = false;
        if (!EnBoxesSonda(Sonda1) && !EnBoxesSonda(Sonda2) && (Gasolina > 0 || !op.Gasolina)) {
            const double t = KersDesplegado ? 128 : Acelerador;
            // Throttle minus the speed already reached: with both factors neutral, throttle 128 at
            // half the reference speed gives 64. At the reference speed it is 0, and beyond that
            // negative.
            Patinaje = static_cast<int16_t>(rtl::Round(FactorTraccion / 64.0 * FactorRelacion * (t - Entre(total, ref) * 128)));
        } else {
            Patinaje = 0;
        }
        if (Bot) Patinaje = static_cast<int16_t>(rtl::Round(Patinaje / 1.5));
        // Rolling faster than the wheels drive wears nothing.
        if (Patinaje > 0) {
            const double d = Patinaje * dt * md / std::max<int32_t>(1, f.Desgaste_Traccion) / u;
            Desgastar(TI, d);
            Desgastar(TD, d);
        }
        if (Patinaje > f.MinimoDerrapeVisible) {
            DerrapeTraccion = true;
            // V is a reference, so this changes FactorDerrape itself and strengthens the slide
            // steps below.
            V = (Patinaje / 64.0 + 1) * V * dt;
            if (SentidoDerrape)
                Rumbo += dt * tasaGiro * Patinaje * GiroDerecha / 8192;
            else
                Rumbo -= dt * Patinaje * GiroIzquierda * tasaGiro / 8192;
        }

        // Slides.
        const double X = static_cast<double>(rtl::Trunc(Freno) / 16 + 1);
        double Y = Freno > 0 ? 1.1 : (Acelerador > 0 ? 0.9 : 0.4);
        if (EfectoAgua > 0) Y = std::max(Y, EfectoAgua / 8.0);
        const bool rapido = total > f.MinimaVelocidadDerrape && Velocidad > 0;
        auto desgasteGiro = [&](int a, int b) {
            const double d = dt * DerrapeGiro * md / std::max<int32_t>(1, f.Desgaste_Giro) / u;
            Desgastar(a, d);
            Desgastar(b, d);
        };
        if (GiroIzquierda > 0 && rapido) {
            // Steering against the current slide first bleeds it off, about four times as fast as
            // it builds on dry ground; the side flips only once it falls below 1.
            if (SentidoDerrape) {
                DerrapeGiro -= dt * Y * V * X * (4 - EfectoAgua / 5.0);
                if (DerrapeGiro < 1) {
                    SentidoDerrape = false;
                    DerrapeGiro = 0;
                }
            } else {
                DerrapeGiro = std::min(64.0, DerrapeGiro + V * X * Y * dt);
            }
            desgasteGiro(DD, TD);
        }
        // Both keys held: the right step runs on what the left one left.
        if (GiroDerecha > 0 && rapido) {
            if (!SentidoDerrape) {
                DerrapeGiro -= dt * Y * V * X * (4 - EfectoAgua / 5.0);
                if (DerrapeGiro < 1) {
                    SentidoDerrape = true;
                    DerrapeGiro = 0;
                }
            } else {
                DerrapeGiro = std::min(64.0, DerrapeGiro + V * X * Y * dt);
            }
            desgasteGiro(DI, TI);
        }
        // With no steering, or too little speed, the slide fades. Above 8 it still pulls the
        // heading to its side; below that the heading takes over the drawn angle, so the car
        // travels the way it points.
        if (((GiroIzquierda <= 0 && GiroDerecha <= 0) || total < f.MinimaVelocidadDerrape) && DerrapeGiro > 0) {
            DerrapeGiro = std::max(0.0, DerrapeGiro - V * (3 - EfectoAgua / 6.0) * dt);
            if (DerrapeGiro > 8)
                Rumbo += (SentidoDerrape ? 1 : -1) * f.CruzamientoDerrape * V / 64 * 6 * dt;
            else
                Rumbo = static_cast<double>(rtl::Round(RumboPreciso));
            if (total < f.MinimaVelocidadDerrape / 2.0) DerrapeGiro = 0;
        }

        // The picture follows the slide.
        if (DerrapeGiro > 0) {
            RumboPreciso += (SentidoDerrape ? 1 : -1) * DerrapeGiro * (C / 12 + 1) * f.CruzamientoDerrape / 64 * 4 * dt;
            const int d = static_cast<int>(rtl::Round(MaxDireccion * DerrapeGiro / 16)) + 1;
            // The steering frame has the opposite sign to the slide, like a driver correcting it.
            // With 7 frames a side, a slide of 8 gives 4 + 1 = 5; the limit keeps the extra 1
            // inside the strip.
            Direccion = static_cast<int16_t>(SentidoDerrape ? -std::min<int>(d, MaxDireccion) : std::min<int>(d, MaxDireccion));
        } else {
            Direccion = 0;
        }
        if ((Sonda1 == 'f' || Sonda2 == 'f') && Velocidad > 1000) RumboPreciso += (azar.Random(2) - 1) * dt * 6;
        if (Velocidad > 500 && Velocidad < 3000 && Acelerador > 0 &&
            (ProfundidadAgua >= f.EstelaLluviaDesde || DerrapeTraccion) && !EnBoxes) {
            const int r = (Velocidad >= 1200 && Velocidad <= 2200) ? azar.Random(4) - 2 : azar.Random(2) - 1;
            RumboPreciso += r * dt * 6;
        }

        // Braking: locked wheels.
        DerrapeFrenada = DerrapeFrenada2 = false;
        if (frenada > 40 && Velocidad > 0) {
            if (GiroDerecha > 10)
                DerrapeFrenada2 = true;
            else if (GiroIzquierda > 10)
                DerrapeFrenada = true;
            else
                DerrapeFrenada = DerrapeFrenada2 = true;
        }

        // Build-up towards a spin.
        const double T = SetUpTraccion == 64 ? 63 - std::max(0.0, Velocidad - 0.75 * ref) / 64 : 63 - C;
        if (DerrapeGiro > T) {
            // Braking hastens the spin: Freno 128 adds 17 per 30 ms instead of 1, unless FactorABS
            // is 1.
            const double k = FactorABS != 1 ? static_cast<double>(rtl::Trunc(Freno) / 8 + 1) : 1;
            AcumuladorTrompo += k * dt;
            const SesionCarrera* s = Entorno.Sesion;
            // Rain lowers the limit, by 1 for every 16 of Lluvia.
            if (AcumuladorTrompo > f.MaxTrompo - (s ? s->Lluvia : 0) / 16.0) {
                Trompo = true;
                DRSAbierto = false;
                if (GiroDerecha > 0 && GiroIzquierda < 1)
                    GiroTrompo = 1;
                else if (GiroDerecha >= 1)
                    GiroTrompo = SentidoDerrape;
                else if (GiroIzquierda > 0)
                    GiroTrompo = 0;
                else
                    GiroTrompo = SentidoDerrape;
                SentidoTrompo = GiroTrompo ^ 1;
                // Starts from the drawn angle, so the picture does not jump when the spin begins.
                AnguloTrompo = RumboPreciso;
            }
        } else {
            // Only an unbroken run above the threshold counts; one step at or under it starts the
            // build-up again.
            AcumuladorTrompo = 0;
        }
    }
}

void TCoche::DibujoTrompo(double dt) {
    if (!Trompo) return;
    if (Velocidad >= 100) {
        DerrapeTraccion = DerrapeFrenada = DerrapeFrenada2 = true;
        const double total = Velocidad + VelocidadRebufo + VelocidadKers;
        // At a total equal to VelocidadTrompo the car turns 6 degrees per 30 ms, and
        // proportionally less as it slows.
        const double giro = Entre(total, Entorno.Fisica->VelocidadTrompo) * dt * 6;
        AnguloTrompo += GiroTrompo ? giro : -giro;
        while (AnguloTrompo < 0) AnguloTrompo += 360;
        while (AnguloTrompo > 359) AnguloTrompo -= 360;
        const double r = static_cast<double>(rtl::Round(AnguloTrompo)) * 0.017453292519943295;
        CosRumbo = std::cos(r);
        SenRumbo = std::sin(r);
        return;
    }
    Trompo = false;
    // Below 100 the spin is over and both angles take the one it stopped at, so the car drives off
    // the way it ended up facing. Clearing the slide and the build-up keeps it from spinning again
    // at once.
    RumboPreciso = AnguloTrompo;
    Rumbo = static_cast<double>(rtl::Round(RumboPreciso));
    AcumuladorTrompo = 0;
    DerrapeGiro = 0;
}
