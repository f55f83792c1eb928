// What the car stands on: the water under it, the ground codes under its two
// probes (track surfaces, kerbs, grass, sand, bollards, walls), the bridge
// level, the wet slide factor and the dry line its rear wheels leave.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "engine/circuito/circuito_coche.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/coche.h"
#include "platform/core/rtl.h"

namespace {

// Wheel numbers as Desgastar takes them: DD and TD are worn together as the right-hand pair, DI
// and TI as the left-hand pair.
enum Rueda { DI = 0, DD = 1, TI = 2, TD = 3 };

// The cast to unsigned char matters, because std::tolower is undefined for negative values and
// codes above 127 can be negative in a char.
char Minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Codes whose cells keep water.
bool Mojable(char c) {
    // Case counts here: f is absent, and so are g and h. The length passed to find leaves out the
    // closing zero of the array.
    static constexpr char kMojables[] = "14567ABCDEXYZabcdefkmnqtwxyz";
    return c != 0 && std::char_traits<char>::find(kMojables, sizeof kMojables - 1, c) != nullptr;
}

// Rounds to the nearest cell corner instead of cutting down: x = 5 reads the cell at 4, x = 7 the
// one at 8. The coordinates are not limited to the picture here.
char CodigoEnPixel(const CircuitoCoche& c, double x, double y) {
    const int64_t col = rtl::Round(x / 4), fila = rtl::Round(y / 4);
    return c.Codigo(static_cast<int>(col * 4), static_cast<int>(fila * 4));
}

// Speed bled towards a limit, from either direction.
void FrenarHacia(double& v, double limite, double deceleracion, double dt) {
    // Each call takes half of deceleracion * dt, so callers that call twice in a step get the full
    // rate. Between -limite and limite the speed is left alone.
    if (v > limite)
        v -= deceleracion * dt / 2;
    else if (v < -limite)
        v += deceleracion * dt / 2;
}

}  // namespace

// Sets the three wet values from the cell under the centre. SuperficiesYMuros divides tyre wear by
// DivisorLluvia and DerrapeLluvia works from EfectoAgua, so both need this to have run for the
// current position.
void TCoche::AguaBajoCoche() {
    const CircuitoCoche& circ = *Entorno.Circuito;
    const ConstantesFisica& f = *Entorno.Fisica;
    SesionCarrera& sesion = *Entorno.Sesion;
    const int col = static_cast<int>(std::clamp<int64_t>(rtl::Round(CentroX / 4), 0, circ.Ancho() / 4));
    const int fila = static_cast<int>(std::clamp<int64_t>(rtl::Round(CentroY / 4), 0, circ.Alto() / 4));
    const char codigo = circ.Codigo(col * 4, fila * 4);
    // Cells that keep water have their own depth, the others take the session's level. The divisor
    // grows with integer halves of it: depth 10 and DesgasteRuedasLluvia 2 give 2 * (10 / 2 + 1) =
    // 12, before the cap.
    ProfundidadAgua = static_cast<int16_t>(Mojable(codigo) ? sesion.AguaCelda(col, fila) : sesion.NivelAgua);
    // A divisor set to 0 in the settings divides by nothing rather than by zero.
    if (ProfundidadAgua < 1)
        DivisorLluvia = 1;
    else
        DivisorLluvia = static_cast<int16_t>(std::max<int>(
            1, std::min<int>(f.MaxDesgasteRuedasLluvia, f.DesgasteRuedasLluvia * (ProfundidadAgua / 2 + 1))));
    // Integer division makes shallow water harmless: with the divisor 8, a depth of 7 gives an
    // effect of 0 and a depth of 20 gives 2.
    const int divisor = SetUpRuedas == 2 ? std::max<int16_t>(1, f.DivisorRuedasAgua) : 8;
    EfectoAgua = static_cast<int16_t>(ProfundidadAgua / divisor);
}

// Reads the probes, then applies track surface, kerbs, soft ground, bollards and walls in that
// order, later stages overriding or adding to earlier ones. Sonda1 and Sonda2 stay set afterwards,
// and NivelPuente and LineasDRS read them.
void TCoche::SuperficiesYMuros(double dt) {
    const CircuitoCoche& circ = *Entorno.Circuito;
    const ConstantesFisica& f = *Entorno.Fisica;
    const OpcionesCarrera& op = *Entorno.Opciones;
    // The block chosen when the step began, though a contact or the driver
    // may have closed the flap since.
    const BloqueParametros& bloque = *bloque_;
    const double lag = dt * 30;
    // At least 1, since the continuous wear below is divided by it; deeper water therefore means
    // slower wear.
    const double u = std::max<int16_t>(1, DivisorLluvia);

    // The traffic phase has already counted TiempoEntreChoques down for this
    // step: walls and other cars share that one timer.
    if (TiempoBolardo > 0) TiempoBolardo -= static_cast<int32_t>(lag);

    // The two probes: the front wheels going forward, the rear ones
    // reversing, the centre while spinning.
    if (Trompo) {
        // The inner max keeps the upper bound from falling below 0 on a very narrow picture, which
        // std::clamp does not allow.
        const double x = std::clamp(CentroX, 0.0, std::max(0.0, circ.Ancho() - 4.0));
        Sonda1 = Sonda2 = CodigoEnPixel(circ, x, CentroY);
    } else if (Velocidad >= 0) {
        Sonda1 = CodigoEnPixel(circ, RuedaDelanteraDerechaX(true), RuedaDelanteraDerechaY(true));
        Sonda2 = CodigoEnPixel(circ, RuedaDelanteraIzquierdaX(true), RuedaDelanteraIzquierdaY(true));
    } else {
        // Seen along the direction of travel, the left rear wheel is on the right when reversing,
        // so the first probe keeps that side.
        Sonda1 = CodigoEnPixel(circ, RuedaTraseraIzquierdaX(true), RuedaTraseraIzquierdaY(true));
        Sonda2 = CodigoEnPixel(circ, RuedaTraseraDerechaX(true), RuedaTraseraDerechaY(true));
    }
    // Ground tests use the lower-case copies, so D counts as d. The kerb and wall tests use Sonda1
    // and Sonda2 as read, because there the case makes a difference.
    const char b1 = Minuscula(Sonda1), b2 = Minuscula(Sonda2);

    // Track surface: the first of z, y, x, d, c, b under either probe, else a.
    int indice = AgarreA;
    for (const auto& [codigo, i] : {std::pair{'z', AgarreZ}, {'y', AgarreY}, {'x', AgarreX}, {'d', AgarreD},
                                    {'c', AgarreC}, {'b', AgarreB}})
        if (b1 == codigo || b2 == codigo) {
            indice = i;
            break;
        }
    // One index picks from both tables. FactorDerrape is only a starting value: grass or sand
    // under both probes replaces it, and DerrapeLluvia scales it.
    VelocidadReferencia = bloque.VelocidadesTope[static_cast<size_t>(indice)];
    FactorDerrape = bloque.AgarreSuperficie[static_cast<size_t>(indice)];

    // The first probe wears the right-hand pair, the second the left-hand pair.
    auto desgastarLado = [this](bool primera, double d) {
        Desgastar(primera ? DD : DI, d);
        Desgastar(primera ? TD : TI, d);
    };

    // Sound and wear share the latch, so the wear is charged in the step that sets SonandoPiano
    // and not again while it stays set.
    if ((Sonda1 == 'f' || Sonda2 == 'f') && Velocidad > 1000 && !SonandoPiano) {
        SonandoPiano = true;
        ReproducirSonidoCoche(SonPiano);
        if (Sonda1 == 'f') desgastarLado(true, f.DesgastePiano * dt / u);
        if (Sonda2 == 'f') desgastarLado(false, f.DesgastePiano * dt / u);
    }
    if (b1 == 'd' && b2 == 'd') InvalidarVuelta();

    // Grass and sand: slower, pulled aside, sliding when both wheels are off.
    struct Blando {
        char codigo;
        double maxima, deceleracion, tiron;
        // A reference, so setting it through the const row still writes the car's own latch.
        bool& sonando;
        int sonido;
        double desgaste;
        int agarre;
        bool arena;
    };
    // Both rows are tried. With one probe on grass and the other on sand, each row acts as a
    // single-wheel case and both brake the car.
    for (const Blando& t : {Blando{'g', static_cast<double>(f.VelocidadMaximaHierba), static_cast<double>(f.DeceleracionHierba),
                                   1.2, SonandoHierba, SonHierba, f.DesgasteHierba, AgarreHierba, false},
                            Blando{'h', static_cast<double>(f.VelocidadMaximaArena), static_cast<double>(f.DeceleracionArena),
                                   2.0, SonandoArena, SonArena, f.DesgasteArena, AgarreArena, true}}) {
        const bool en1 = b1 == t.codigo, en2 = b2 == t.codigo;
        if (!en1 && !en2) continue;
        // Below the speed at which the latch lets go the sound would start
        // again every step.
        if (Velocidad > 0 && Velocidad + VelocidadRebufo + VelocidadKers >= f.MinimaVelocidadSonido && !t.sonando) {
            t.sonando = true;
            ReproducirSonidoCoche(t.sonido);
        }
        DRSAbierto = false;
        auto frenarTodo = [&] {
            // One call for a single wheel, two with both wheels off: with deceleracion 400 and dt
            // 0.05 a call takes 10, so the pair takes 20.
            FrenarHacia(Velocidad, t.maxima, t.deceleracion, dt);
            if (VelocidadRebufo > 0) VelocidadRebufo = std::max(0.0, VelocidadRebufo - f.FrenoRebufo / 256 * dt);
            if (VelocidadKers > 0) VelocidadKers = std::max(0.0, VelocidadKers - f.FrenoKers / 256 * dt);
        };
        frenarTodo();
        if (Velocidad > 0) {
            if (en1) desgastarLado(true, t.desgaste * dt / u);
            if (en2) desgastarLado(false, t.desgaste * dt / u);
        }
        if (en1 && en2) {
            FactorDerrape = bloque.AgarreSuperficie[static_cast<size_t>(t.agarre)];
            if (t.arena) {
                frenarTodo();
            } else if (!Trompo) {
                // The slide needs a turning car above 110 % of the limit, for example over 2200
                // when maxima is 2000, and DerrapeGiro never passes 64 by this addition.
                if (Velocidad > 1.1 * t.maxima && DerrapeGiro < 60 && (GiroIzquierda > 0 || GiroDerecha > 0))
                    DerrapeGiro = std::min(64.0, DerrapeGiro + lag / 4);
                frenarTodo();
            }
            InvalidarVuelta();
        } else if (Velocidad > t.maxima) {
            // The pull works only above the limit, so a slow car can be steered back. On sand with
            // dt 0.05 it turns Rumbo by 0.1.
            Rumbo += (en1 ? 1 : -1) * t.tiron * dt;
        }
    }

    // Bollards: counted hits lead to a penalty; they push the car away.
    if (b1 == '0' || b2 == '0') {
        // TiempoBolardo makes a car resting against a bollard count as one hit per interval, not
        // one per step.
        if (Velocidad > 10 && TiempoBolardo < 1) {
            ReproducirSonidoCoche(SonBolardo);
            TiempoBolardo = f.TiempoEntreColBolardo;
            // The counter rises before the comparison: with a maximum of 3, the fourth hit brings
            // the penalty and the count starts over.
            if (++ContadorBolardos > f.MaxColiBolardos) {
                Penalizar(3, true, true);
                ContadorBolardos = 0;
            }
            InvalidarVuelta();
            // A fixed amount per counted hit, hence neither dt nor the rain divisor.
            if (b1 == '0') desgastarLado(true, f.DesgasteBolardo);
            if (b2 == '0') desgastarLado(false, f.DesgasteBolardo);
        }
        FrenarHacia(Velocidad, f.VelocidadMaximaBolardo, f.DeceleracionBolardo, dt);
        VelocidadRebufo = VelocidadKers = 0;
        if (b1 == '0' && b2 == '0') {
            FrenarHacia(Velocidad, f.VelocidadMaximaBolardo, f.DeceleracionBolardo, dt);
            InvalidarVuelta();
        } else if (Velocidad > f.VelocidadMaximaBolardo) {
            // The sign is opposite to that of grass and sand: soft ground drags the car towards
            // its side, a bollard turns it away.
            Rumbo += (b1 == '0' ? -4 : 4) * dt;
        }
    }

    // Walls of this level.
    auto muro = [this](char c) { return EsMuro(c, Nivel); };
    // Nivel decides which codes are walls, so a car is not stopped by those of the other level.
    const bool m1 = muro(Sonda1), m2 = muro(Sonda2);
    if (!m1 && !m2) {
        ContactoPared = false;
        return;
    }
    // Kept before the timer is set again below, because the head-on branch at the end still has to
    // know that this contact is new.
    const bool nuevo = TiempoEntreChoques < 1;
    if (nuevo && Velocidad > f.MinimaVelocidadSonido) {
        TiempoEntreChoques = f.TiempoEntreColisiones;
        ReproducirSonidoCoche(SonGolpe);
        HumoPared();
        auto paredSuelo = [](char c) { return c == 'i' || c == 'w' || c == 'j'; };
        if (paredSuelo(Sonda1)) Desgastar(DD, f.DesgastePared);
        if (paredSuelo(Sonda2)) Desgastar(DI, f.DesgastePared);
    }
    ContactoPared = true;
    VelocidadRebufo = VelocidadKers = 0;
    // Mirrors the step about the previous position: from 100 to 104 becomes 96. The centre must
    // follow at once, as it is derived from X and Y.
    X = XAnterior - (X - XAnterior);
    Y = YAnterior - (Y - YAnterior);
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
    // A side contact is one probe alone in a wall whose code is not j. Two probes, or a j, count
    // as head-on.
    const bool lado1 = m1 && Sonda1 != 'j' && !m2, lado2 = m2 && Sonda2 != 'j' && !m1;
    if (Trompo) {
        Rumbo += (SentidoTrompo ? 15 : -15) * dt;
        GiroTrompo ^= 1;
        Velocidad /= 1.2;
    } else if (lado1 || lado2) {
        const int signo = lado1 ? -1 : 1;
        // A fast side hit starts a spin with a fixed turn of 15, not scaled by dt, and heats the
        // engine by the whole speed: 6600 adds 6600. Below that the car is only turned a little
        // each step.
        if (Velocidad > 6000) {
            Rumbo += signo * 15;
            Trompo = true;
            SentidoTrompo = lado1 ? 0 : 1;
            GiroTrompo = lado1 ? 1 : 0;
            AnguloTrompo = RumboPreciso;
            TemperaturaMotor += static_cast<int32_t>(rtl::Round(Velocidad));
            DRSAbierto = false;
        } else {
            Rumbo += signo * 5 * dt;
        }
        Velocidad /= 1.2;
    } else if (nuevo) {
        if (op.Simulacion) {
            if (Velocidad > 6500)
                MotorRoto = true;
            else
                TemperaturaMotor += static_cast<int32_t>(rtl::Round(Velocidad / 2));
        }
        // Bounces back at a third of the speed, 3000 becoming -1000. Limited to new contacts, or
        // the sign would flip in every step; the heat above is taken first because it needs the
        // impact speed.
        Velocidad = -(Velocidad / 3);
    }
}

// The level follows from the change between last step's codes and this step's, so the old codes
// are replaced only after the call. Run once per step: a second call would compare the codes with
// themselves.
void TCoche::NivelPuente() {
    Nivel = static_cast<uint8_t>(NivelTrasSondas(Nivel, Sonda1, Sonda2, CodigoAnterior1, CodigoAnterior2));
    CodigoAnterior1 = Sonda1;
    CodigoAnterior2 = Sonda2;
}

// Multiplies FactorDerrape in place, so it belongs after SuperficiesYMuros has set it afresh;
// repeated calls would compound.
void TCoche::DerrapeLluvia() {
    const ConstantesFisica& f = *Entorno.Fisica;
    const double w = EfectoAgua;
    if (w <= 0) return;
    double& v = FactorDerrape;
    // With factors 0.5 and 1 and a threshold of 8, an effect of 4 multiplies by 1.25 and one of 16
    // by 1.625. A threshold of 0 takes this branch, so the division below is not reached.
    if (w > f.DerrapeGiroLluvia1a2)
        v = std::min<double>(f.MaxSetUpDerrapeGiro,
                             (f.DerrapeGiroLluvia1 + 1 + (f.DerrapeGiroLluvia2 - f.DerrapeGiroLluvia1) * w / 64) * v);
    else
        v = std::min<double>(f.MaxSetUpDerrapeGiro, v * (f.DerrapeGiroLluvia1 * w / f.DerrapeGiroLluvia1a2 + 1));
}

void TCoche::LineaSecado() {
    SesionCarrera& sesion = *Entorno.Sesion;
    const CircuitoCoche& circ = *Entorno.Circuito;
    const double dx = X - XAnterior, dy = Y - YAnterior;
    // Samples lie at most 3 pixels apart on each axis, less than a cell, until the cap of 100
    // widens them. A move of 30 by 12 gives s = 10 and eleven samples.
    const double s = std::min(100.0, std::max(std::abs(dx), std::abs(dy)) / 3);
    // A car that has not moved leaves here, before anything is divided by s.
    if (!sesion.UsarMeteorologia || Nivel != 0 || !(s > 0) || sesion.NivelAgua <= 5 || !sesion.PuedeSecar()) return;
    // Two less than the size, so that the 2 by 2 block painted at x + 1 and y + 1 stays inside.
    const int maxX = std::max(0, circ.Ancho() - 2), maxY = std::max(0, circ.Alto() - 2);
    const int bajada = static_cast<int>(rtl::Round(Velocidad / 2048));
    const int ruedas[2][2] = {{RuedaTraseraDerechaX(true), RuedaTraseraDerechaY(true)},
                              {RuedaTraseraIzquierdaX(true), RuedaTraseraIzquierdaY(true)}};
    // No cell is -1, so the first sample counts; after that a wheel lowers a cell once while it
    // stays in it.
    int ultima[2][2] = {{-1, -1}, {-1, -1}};
    const int64_t pasos = rtl::Round(s);
    for (int64_t k = 0; k <= pasos; ++k)
        for (int r = 0; r < 2; ++r) {
            const int x = std::clamp(static_cast<int>(ruedas[r][0] + dx / s * k), 0, maxX);
            const int y = std::clamp(static_cast<int>(ruedas[r][1] + dy / s * k), 0, maxY);
            const int col = x / 4, fila = y / 4;
            if (col == ultima[r][0] && fila == ultima[r][1]) continue;
            ultima[r][0] = col;
            ultima[r][1] = fila;
            const int n = std::max(0, sesion.AguaCelda(col, fila) - bajada);
            sesion.PonerAguaCelda(col, fila, n);
            // The shade starts above 20 and moves in steps of two: 30 gives 5, 21 still gives 0.
            const int c = (n > 19 ? n - 20 : 0) / 2;
            for (const auto& [px, py] : {std::pair{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}}) sesion.PixelMojado(px, py, c);
        }
}
