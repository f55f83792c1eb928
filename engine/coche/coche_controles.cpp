// The human driver: the input states of the car's keyboard, mouse and
// joystick become throttle, brake and steering with their ramps, and the
// driver's commands (restart, information, pit plan, KERS, DRS). A jump
// start at the lights is penalised here.
#include <algorithm>
#include <string>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/sprites/fantasma_sprite.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {

// Turns one set of input states per step into pedal, steering and command values. LeerControles
// refreshes Entrada, works out the pedals, then the steering, then the commands, and copies
// Entrada to EstadosAnteriores last, so the next step can tell a new press from a held one. The
// ramps carry the build-up from step to step, while Acelerador, Freno and the two Giro values are
// what the step yields. KERS and DRS test Acelerador and so must come after the pedals.
// ReiniciarDesdeSalida, run by the restart command, clears the ramps too and resets the marks that
// the timing lines read.
constexpr int kTiempoRuedasPanel = 2000;  // ms the tyre panel stays after the info key

// The values are the button numbers given to plat::isButton, 1 for throttle up to 7 for DRS, so
// the order matters. The mouse does not follow them: its button 1 brakes, 2 accelerates, 3 is
// information and 4 the pit plan.
enum Boton { BotonAcelerar = 1, BotonFrenar, BotonReiniciar, BotonInfo, BotonBox, BotonKers, BotonDRS };

// The state a joystick setting names: 1..16 a button, 17 up and 18 down for
// the pedals; -1 for none.
int EstadoJoystick(int16_t ajuste, bool pedal) {
    if (ajuste >= 1 && ajuste <= 16) return plat::isButton(ajuste);
    // The directions serve the pedals only. A command set to 17 or 18 falls through to -1, which
    // activo takes as not pressed.
    if (pedal && ajuste == 17) return plat::isUp;
    if (pedal && ajuste == 18) return plat::isDown;
    return -1;
}

}  // namespace

void TCoche::LeerControles(double f) {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    const ConstantesFisica& fis = *Entorno.Fisica;
    const int tipo = sesion.TipoSesion;
    // A car with none of the three devices leaves here with its pedals, ramps and steering
    // untouched.
    if (!Teclado && !Raton && !Joystick) return;

    // EstadosAnteriores holds the set of the previous step until the end of this one.
    if (Lector) {
        Lector->Update();
        Entrada = Lector->States;
    }
    // The test for a negative state must come first: -1 cast to size_t would index far outside the
    // set.
    auto activo = [this](int estado, const plat::TInputStates& s) { return estado >= 0 && s[static_cast<size_t>(estado)]; };
    auto boton = [&](int n) { return activo(plat::isButton(n), Entrada); };
    auto joy = [&](int16_t ajuste, bool pedal) { return Joystick && activo(EstadoJoystick(ajuste, pedal), Entrada); };
    // Command keys count only while the chat line does not take the keyboard.
    const bool teclas = Teclado && !sesion.ChatConFoco;

    const bool acelera = (Teclado && boton(BotonAcelerar)) || joy(TeclaAcelerarJoy, true) || (Raton && boton(2));
    const bool frena = (Teclado && boton(BotonFrenar)) || joy(TeclaFrenarJoy, true) || (Raton && boton(1));
    // Holds the pedals during a stop: with AzarParada at 0.5 they stay locked until TiempoParada
    // reaches 3.5 seconds. Plan 2 is exempt from this lock.
    const bool bloqueo = ParadaIniciada && TiempoParada < (3 + AzarParada) * UnSegundo && PlanParada != 2;
    const double rTraccion = f * FactorTraccion, rABS = f * FactorABS;

    // Works once per penalty: it sets DriveThrough to 1, so a pedal held for further steps under
    // the lights adds nothing. Either pedal sets it off, even while Arrancado is false.
    auto salidaAnticipada = [&] {
        if (EstadoRedCoche != RedSemaforo || DriveThrough != 0) return;
        ReproducirSonido(kVozDriveThrough);
        sesion.MostrarControlCarrera(TableroSalidaAnticipada, IDCoche, true);
        DriveThrough = 1;
        DriveThroughCumplido = false;
        PlanParada = 4;
        ++Penalizaciones;
    };

    if (acelera) {
        if (Arrancado && !bloqueo) {
            // Only the first throttle is stamped, as later steps find a value other than zero.
            // LineasCronometraje subtracts the race start from it at the first finish line.
            if (TiempoLineaSalida == 0) TiempoLineaSalida = plat::Now();
            // With the car rolling backwards the throttle works as a brake, so its ramp then grows
            // at the ABS rate. The brake below mirrors this.
            RampaAcelerador = std::min(128.0, RampaAcelerador + (Velocidad >= 0 ? rTraccion : rABS));
            Acelerador = RampaAcelerador;
            // Once the car is about to stop rolling back, the ramp starts again from zero for the
            // drive forwards. With Velocidad at -50 and FrenadoMaximo at 80 the sum is 30, so it
            // is cleared; Acelerador keeps the old ramp value for this step.
            if (Velocidad < 0 && Velocidad + fis.FrenadoMaximo >= 0) RampaAcelerador = 0;
        }
        salidaAnticipada();
    } else {
        // The pedal itself drops to zero at once but the ramp only falls gradually, so a quick
        // second press goes on from what is left of it.
        RampaAcelerador = std::max(0.0, RampaAcelerador - (Velocidad >= 0 ? rTraccion : rABS));
        // Letting go of the throttle is what arms the pedals: while Arrancado is false, a throttle
        // held down moves nothing until it has been released once.
        Arrancado = true;
        DRSAbierto = false;
        Acelerador = 0;
    }

    if (frena) {
        DRSAbierto = false;
        if (Arrancado && !bloqueo) {
            RampaFreno = std::min(128.0, RampaFreno + (Velocidad >= 0 ? rABS : rTraccion));
            Freno = RampaFreno;
            if (Velocidad > 0 && Velocidad - fis.FrenadoMaximo <= 0) RampaFreno = 0;
        }
        salidaAnticipada();
    } else {
        RampaFreno = std::max(0.0, RampaFreno - (Velocidad >= 0 ? rABS : rTraccion));
        Freno = 0;
    }

    if (Raton) {
        // The mouse steers by motion and keeps the lock it was given.
        if (Entrada[plat::isRight]) {
            // Motion to one side first takes back the opposite lock and only then builds its own.
            // With GiroIzquierda at 20 and f at 1, one step right brings it to 0, not to -12, and
            // the next sets GiroDerecha to 32.
            if (GiroIzquierda > 0)
                GiroIzquierda = std::max(0.0, GiroIzquierda - 32 * f);
            else
                GiroDerecha = std::min(128.0, GiroDerecha + 32 * f);
        }
        if (Entrada[plat::isLeft]) {
            if (GiroDerecha > 0)
                GiroDerecha = std::max(0.0, GiroDerecha - 32 * f);
            else
                GiroIzquierda = std::min(128.0, GiroIzquierda + 32 * f);
        }
    } else {
        // The swap acts on the left and right states of the whole set, so with a joystick in use
        // and the option on it holds whichever device set them.
        const bool invertida = Joystick && InvertirDireccion;
        const bool derecha = Entrada[invertida ? plat::isLeft : plat::isRight];
        const bool izquierda = Entrada[invertida ? plat::isRight : plat::isLeft];
        // A side held builds its ramp and drops the other side's; let go, it falls.
        auto lado = [f](bool pulsado, double& rampa, double& otra, double& giro) {
            if (pulsado) {
                otra = 0;
                rampa = std::min(128.0, rampa + 64 * f);
                giro = rampa;
            } else {
                rampa = std::max(0.0, rampa - 64 * f);
                giro = 0;
            }
        };
        // The right side goes first and the left second. With both held, each call clears the
        // other's ramp, so after the first step both locks stand at 64 * f. One side held alone
        // reaches full lock of 128 after 2 units of f.
        lado(derecha, RampaDerecha, RampaIzquierda, GiroDerecha);
        lado(izquierda, RampaIzquierda, RampaDerecha, GiroIzquierda);
    }

    const bool conduciendo = EstadoRedCoche == RedConduciendo;
    if (conduciendo && (tipo == 1 || tipo == 2) && ((teclas && boton(BotonReiniciar)) || joy(TeclaReiniciarJoy, false)))
        ReiniciarDesdeSalida();

    const int64_t ticks = plat::GetTicks();
    // UltimaPulsacion is renewed on each step the key is down, so holding it never lets the waits
    // below run out and the panels do not flicker. The pit plan key shares this clock.
    if (conduciendo && ((teclas && boton(BotonInfo)) || joy(TeclaInfoJoy, false) || (Raton && boton(3)))) {
        if (op.Gasolina) {
            TextoEtiqueta = rtl::FormatFloat("0", Gasolina) +
                            (SetUpConsumo == 0 ? std::string(" Ltrs (? Laps)")
                                               : " Ltrs (" + rtl::FormatFloat("0", rtl::Trunc(Gasolina / SetUpConsumo)) + " Laps)");
            TiempoEtiqueta = 0;
        }
        MostrarEstrategia = false;
        if (op.Ruedas || op.Simulacion) TiempoEstadoRuedas = kTiempoRuedasPanel;
        // Successive presses alternate between p - 1 and p, with two exceptions. The leader has
        // nobody ahead, so 0 becomes 1; the last of 20 cars has nobody behind, so 20 becomes 19.
        if ((tipo == 4 || tipo == 5) && ticks - UltimaPulsacion > 10000) {
            const int p = PosicionCarrera();
            const int n = static_cast<int>(sesion.ListaCoches.size());
            if (PanelComparacion == 1 && p == 1)
                PanelComparacion = 2;
            else if (PanelComparacion == 2 && p == n)
                PanelComparacion = 1;
            sesion.MostrarComparacion(PanelComparacion == 1 ? p - 1 : p);
            PanelComparacion = PanelComparacion == 2 ? 1 : 2;
        } else if (tipo == 1 && ticks - UltimaPulsacion > 1000) {
            PanelTelemetria = !PanelTelemetria;
        }
        UltimaPulsacion = ticks;
    }

    // The clock is renewed only when a press is accepted, so a key held down steps through the
    // choices about every 200 ms. The first press just opens the panel and changes nothing.
    if (conduciendo && (op.Ruedas || op.Gasolina || op.Simulacion) &&
        ((teclas && boton(BotonBox)) || joy(TeclaBoxJoy, false) || (Raton && boton(4))) && ticks - UltimaPulsacion > 200) {
        if (!MostrarEstrategia) {
            MostrarEstrategia = true;
        } else if (EnBoxes) {
            RuedasParada = static_cast<int16_t>(RuedasParada >= 3 ? 1 : RuedasParada + 1);
        } else {
            // Refuelling counts as allowed outside races whatever the option says. Plan 4, the
            // drive-through, is offered only while a penalty is pending.
            const bool g = op.Gasolina, r = op.Repostar || (tipo != 4 && tipo != 5), n = op.Ruedas, d = DriveThrough > 0;
            int plan = PlanParada;
            if (g && r && n) {
                // Without a penalty the plans run 1, 2, 3 and back to 1. With one, 3 leads to 4
                // and further presses stay at 4.
                plan = plan + 1 > 3 ? (d ? 4 : 1) : plan + 1;
            } else if (n) {
                plan = d && plan == 3 ? 4 : 3;
            } else if (g && r) {
                plan = d && plan == 2 ? 4 : 2;
            } else {
                plan = d ? 4 : 5;
            }
            PlanParada = static_cast<int16_t>(plan);
        }
        UltimaPulsacion = ticks;
    }

    const bool kers = (teclas && boton(BotonKers)) || joy(TeclaKersJoy, false);
    // Worked out afresh each step, so lifting the throttle, entering the pits or running out of
    // energy ends it even with the key held.
    KersPulsado = Acelerador > 0 && TieneKers && EnergiaKers > 0 && !EnBoxes && kers;

    const int estadoDRS = EstadoJoystick(TeclaDRSJoy, false);
    // Only a new press counts; a held key would otherwise open and close the DRS on alternate
    // steps.
    const bool flancoDRS = (teclas && boton(BotonDRS) && !activo(plat::isButton(BotonDRS), EstadosAnteriores)) ||
                           (joy(TeclaDRSJoy, false) && !activo(estadoDRS, EstadosAnteriores));
    if (flancoDRS && Acelerador > 0 && !EnBoxes && sesion.HayDRS && sesion.ValorMeteo < 65 &&
        ((tipo != 4 && tipo != 5) || DRSDisponible)) {
        if (DRSAbierto) {
            // Closing by hand also gives up DRSDisponible, so in a race it cannot open again until
            // that flag is set anew. Other sessions do not ask for it.
            DRSAbierto = DRSDisponible = false;
        } else {
            DRSAbierto = DRSUsado = true;
        }
    }
    // This has to stay last: copied earlier, it would equal Entrada and no DRS press would look
    // new.
    EstadosAnteriores = Entrada;
}

// The restart key is not limited to new presses, so this can run on successive steps while it is
// held and has to give the same result each time.
void TCoche::ReiniciarDesdeSalida() {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    const CircuitoCoche& circ = *Entorno.Circuito;
    DRSAbierto = DRSDisponible = DRSActivado = DRSUsado = false;
    ReproducirSonidoCoche(SonMotor);
    const int p = std::clamp(PosicionCarrera(), 1, 99);
    if (sesion.TipoSesion == 1) {
        // The start after the last one is the first.
        MoverA(circ.Contrareloj(p >= 99 ? 1 : p + 1));
        // Makes the next finish line open a lap instead of completing one.
        InicioDeVuelta = true;
        ColocadoEnBox = false;
    } else {
        // Gives a box from 1 to 8: position 3 goes to box 4, position 8 to box 1, and position 11
        // shares box 4 with position 3.
        MoverA(circ.Box(p % 8 + 1));
        ColocadoEnBox = true;
    }
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
    if (op.Gasolina) {
        Gasolina = GasolinaInicial = GasolinaCargada = SetUpGasolinaQ;
        AvisoGasolina = 2;
    }
    if (op.Ruedas) {
        DesgasteRuedas.fill(0);
        DesgasteGuardado.fill(0);
        DesgasteSalida.fill(0);
    }
    PlanParada = PlanParadaInicial(op.Gasolina, op.Ruedas);
    // RuedasParada counts from 1 and SetUpRuedas from 0, so the stop first proposes the tyres now
    // fitted.
    RuedasParada = static_cast<int16_t>(SetUpRuedas + 1);

    TiempoEstadoRuedas = 0;
    MostrarEstrategia = false;
    Rumbo = static_cast<double>(rtl::Round(RumboPreciso));
    TiempoEntreChoques = ContadorColisiones = 0;
    Z = 11;
    Sombra->Z = 8;
    for (auto* t : TerrenoRuedas) t->Z = 9;
    Nivel = 0;
    BanderaAzul = BanderaAzulOtro = false;
    DriveThrough = 0;
    // Taken after the move, so the jump to the start does not count as distance covered in a step.
    XAnterior = X;
    YAnterior = Y;
    Velocidad = VelocidadRebufo = VelocidadKers = 0;
    EnergiaKers = TieneKers ? Entorno.Fisica->MaxTiempoKers : 0;
    MotorRoto = false;
    TemperaturaMotor = 0;
    // The ramps must go along with the pedals, or the next press would resume from the old
    // build-up.
    RampaAcelerador = RampaFreno = RampaIzquierda = RampaDerecha = 0;
    Acelerador = Freno = GiroIzquierda = GiroDerecha = 0;
    DerrapeTraccion = DerrapeFrenada = DerrapeFrenada2 = false;
    Trompo = false;
    Arrancado = true;
    PanelComparacion = 1;
    // Takes back the lap under way, since the next start counts it again. InicioVuelta becomes
    // -100 below, so a key held for more steps does not subtract another.
    if (InicioVuelta != -100) --Vueltas;
    // Zero means the finish line comes next; with 1 it would be taken as driving the wrong way,
    // and with 2 as a missed line that disqualifies.
    TramoActual = 0;
    VueltaInvalida = false;
    EnBoxes = ParadaEnCurso = ParadoEnBox = PasoPorBoxes = BoxesHabilitado = false;
    ExcesoVelocidadBoxes = AvisoExcesoBoxes = false;
    TiempoDriveThrough = TiempoEnBoxes = 0;
    ParadaIniciada = false;
    InicioVuelta = -100;
    TiempoParada = -1;
    TiempoSalto = Entorno.Lag ? Entorno.Lag->TiempoSalto : 0;
    Alpha = op.AlphaLAG;
    UsarImagen(*this, NombreImagen("ca", IDCoche));
    Solido = false;
    EstadoEspecial = false;
    EstadoCoche = CocheEnCarrera;
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>()) g->Dead();
}
