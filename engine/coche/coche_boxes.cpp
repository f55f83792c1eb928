// The pit lane (speed limit, speeding, drive-through, engine repair) and the
// pit stop at the crew: refuelling, new tyres and the crew's picture.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/coche/voces_tableros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/geometria.h"
#include "engine/comun/textos.h"
#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

namespace {

// Clock values and TiempoParada are in days, so multiplying by this gives seconds.
constexpr double kSegundosDia = 86400;
constexpr int32_t kColorNombreMecanicos = 0x00FFFF;  // yellow, as blue-green-red

// Accepts the lane letter in either case. The cast matters because tolower is undefined for a
// negative char.
bool Carril(char c) { return std::tolower(static_cast<unsigned char>(c)) == 'e'; }

}  // namespace

// Runs one step of the lane rules and leaves ParadaEnCurso and ParadoEnBox set for
// ParadaYMecanicos, which draws and times the stop from them.
void TCoche::CarrilBoxes(double dt) {
    const ConstantesFisica& f = *Entorno.Fisica;
    if (!Carril(Sonda1) && !Carril(Sonda2)) {
        TiempoDriveThrough = 0;
        // An 'm' under either probe keeps the stop open although the car is off the lane letter;
        // only with both probes clear of it does the visit end.
        if (Sonda1 != 'm' && Sonda2 != 'm') ParadaEnCurso = EnBoxes = false;
        return;
    }
    const double maxima = f.VelocidadMaximaBoxes;
    // The limit applies to the sum of the three speeds, so boosts count too. The sum is taken
    // before this step's braking, and the speeding test below uses that same value.
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    if (total > maxima)
        Velocidad -= f.DeceleracionBoxes * dt;
    else if (Velocidad < -maxima)
        Velocidad += f.DeceleracionBoxes * dt;
    if (VelocidadRebufo > 0) VelocidadRebufo = std::max(0.0, VelocidadRebufo - f.FrenoRebufo / 128 * dt);
    if (VelocidadKers > 0) VelocidadKers = std::max(0.0, VelocidadKers - f.FrenoKers / 128 * dt);
    // A quarter over the limit is tolerated: with a limit of 80, the offence starts above 100.
    // AvisoExcesoBoxes keeps the board from being shown again on each step.
    if (Entorno.Opciones->Simulacion && total > 1.25 * maxima) {
        if (!AvisoExcesoBoxes) Entorno.Sesion->MostrarControlCarrera(TableroAvisoVelocidadBoxes, IDCoche, true);
        AvisoExcesoBoxes = true;
        ExcesoVelocidadBoxes = true;
    }
    InvalidarVuelta();
    if (TramoActual == 0) {
        if (BoxesHabilitado && PlanParada != 4) {
            const double cx = Mecanicos->X + Mecanicos->Width / 2, cy = Mecanicos->Y + Mecanicos->Height / 2;
            // The car counts as parked when slow, off the throttle and with its centre less than
            // 30 from the crew's centre on both axes. Speed is then forced to zero, so the stop
            // holds until the throttle is used.
            if (std::abs(Velocidad) < 64 && Acelerador == 0 && std::abs(CentroX - cx) < 30 && std::abs(CentroY - cy) < 30) {
                ParadoEnBox = true;
                Velocidad = 0;
            } else {
                ParadoEnBox = false;
            }
            ParadaEnCurso = true;
        }
        PasoPorBoxes = true;
        if (PlanParada == 4) {
            // Time adds up only on this stretch, and leaving the lane letter resets it, so the
            // penalty must be served in one pass.
            TiempoDriveThrough += static_cast<int32_t>(dt * 30);
            if (TiempoDriveThrough > 1000) {
                DriveThroughCumplido = true;
                BoxesHabilitado = false;
            }
        }
        // A driver must stand still with no throttle to get the engine repaired, while a bot only
        // has to be within the limit.
        if (MotorRoto && ((Velocidad == 0 && Acelerador == 0) || (Bot && Velocidad <= maxima))) {
            MotorRoto = false;
            TemperaturaMotor = 0;
        }
    }
    EnBoxes = true;
    SesionCarrera& sesion = *Entorno.Sesion;
    if (sesion.GrabandoIA && sesion.EstadoGrabacionIA == 2) sesion.EstadoGrabacionIA = 3;
}

// Needs the flags from CarrilBoxes. lag is in milliseconds, as the division by 1000 for the board
// shows.
void TCoche::ParadaYMecanicos(int lag) {
    const OpcionesCarrera& op = *Entorno.Opciones;
    SesionCarrera& sesion = *Entorno.Sesion;
    if (!op.Gasolina && !op.Ruedas) return;
    const double dt = lag / 30.0;
    const double ahora = plat::Now();
    const int anchoMec = static_cast<int>(Mecanicos->Width), altoMec = static_cast<int>(Mecanicos->Height);
    double anguloMec = 0;  // degrees
    bool giraMec = false;

    if (ParadoEnBox) {
        // A TiempoParada of -1 means no stop has begun. A car that creeps forward and halts again
        // fails this test, so it keeps its first start time and isn't counted twice.
        if (!ParadaIniciada && TiempoParada == -1) {
            GuardarDatosEstrategia();
            AzarParada = Entorno.Azar->Random(1001) / 1000.0;
            InicioParada = ahora;
            ++ParadasBoxes;
            if (Local && (!Bot || Seguido) && PlanParada != 2) {
                // A bot's voices are never played for it: the camera's bot
                // gets the pit call as an effect of no car.
                if (Bot)
                    ReproducirEfectoSinCoche(kVozEnBox);
                else
                    ReproducirSonido(kVozEnBox);
            }
            if (EstadoCoche == CocheSinGasolina) {
                EstadoCoche = CocheEnCarrera;
                EstadoEspecial = false;
            }
        }
        // Centres the crew's picture on the car, at whole coordinates.
        Mecanicos->X = static_cast<double>(rtl::Trunc(CentroX) - anchoMec / 2);
        Mecanicos->Y = static_cast<double>(rtl::Trunc(CentroY) - altoMec / 2);
        anguloMec = RumboPreciso;
        giraMec = true;
        ParadaIniciada = true;
        PasoPorBoxes = true;
        TiempoParada = ahora - InicioParada;
        if (Local) {
            AvisoGasolina = 2;
            if (!Bot) TextoEtiqueta = "    BOX " + FormatoTiempoMs(TiempoParada) + "/";
            // Plan 3 takes no fuel. The rate is 0.1 per unit of dt, so 3000 ms of lag gives dt =
            // 100 and adds 10 litres.
            if (op.Gasolina && Gasolina < CapacidadDeposito && PlanParada != 3) {
                Gasolina += dt * 0.1;
                if (!Bot) {
                    TextoEtiqueta += rtl::FormatFloat("0", Gasolina);
                    // Zero consumption would divide by zero, so the laps show as a question mark.
                    // With 30 litres at 2.5 per lap it shows 12.
                    TextoEtiqueta += SetUpConsumo != 0 ? " Ltrs (" + rtl::FormatFloat("0", rtl::Trunc(Gasolina / SetUpConsumo)) + " Laps)"
                                                       : std::string(" Ltrs (? Laps)");
                }
            }
            TiempoEtiqueta = 0;
            ReproducirSonidoCoche(SonMotor);
        }
    } else {
        // TiempoParada keeps its last value here, which later tells a car that has been served
        // from one still awaited.
        ParadaIniciada = false;
    }

    if (!ParadaEnCurso) {
        Mecanicos->Visible = false;
        TiempoEnBoxes = 0;
        InicioParada = 0;
        return;
    }
    // Zero marks the first step of a visit, so this must come before lag is added. Boxes go by
    // race position, wrapping after eight: first place gets box 2, eighth box 1, ninth box 2.
    if (TiempoEnBoxes == 0) {
        const PuntoSalida box = Entorno.Circuito->Box(PosicionCarrera() % 8 + 1);
        Mecanicos->X = box.X + MitadImagen - anchoMec / 2;
        Mecanicos->Y = box.Y + MitadImagen - altoMec / 2;
        anguloMec = RumboAGrados(box.Rumbo);
        giraMec = true;
        MostrarEstrategia = true;
    }
    TiempoEnBoxes += lag;
    // The pit board, renewed every step of the stop; it takes the screen
    // only from no board or its own.
    PanelTVCarrera& tv = sesion.Pantalla.PanelTV;
    if (tv.Tipo == 0 || tv.Tipo == 8) {
        tv.Tiempo = 50;
        tv.Tipo = 8;
        tv.Lineas = {Capitalizar(Nombre), rtl::FormatFloat("0", PosicionCarrera()),
                     rtl::FormatFloat("0.0", TiempoEnBoxes / 1000.0)};
        if (TiempoParada != -1) {
            tv.Lineas.push_back(FormatoTiempoCorto(TiempoParada));
            // The last line is a state code: 1 while parked, 2 once away after at most 3.2
            // seconds, 3 after a longer stop, and 0 below when no stop has begun. Both branches
            // add two lines, so the board has five either way.
            tv.Lineas.push_back(ParadoEnBox ? "1" : (TiempoParada * kSegundosDia <= 3.2 ? "2" : "3"));
        } else {
            tv.Lineas.push_back("");
            tv.Lineas.push_back("0");
        }
    }
    Mecanicos->Visible = true;

    auto posicion = [this](int p) { Mecanicos->AnimPos = p; };
    if (ParadaIniciada) {
        const double t = TiempoParada * kSegundosDia;
        // Tyre work lasts 3 seconds plus the fraction drawn when the stop began: a draw of 0.4
        // ends it at 3.4.
        const double fin = 3 + AzarParada;
        const bool repostando = op.Gasolina ? Gasolina < CapacidadDeposito : false;
        // Tyres asked for are fitted even when the tank needs nothing.
        const bool ruedas = PlanParada == 1 || PlanParada == 3;
        auto gastadas = [&] { return std::any_of(DesgasteRuedas.begin(), DesgasteRuedas.end(), [](double d) { return d > 0; }); };
        // RuedasParada counts from 1 and SetUpRuedas from 0. Wear must be tested before it is
        // cleared, or the change would never be announced; later calls in the same stop find no
        // wear and stay silent.
        auto montar = [&] {
            SetUpRuedas = static_cast<int16_t>(RuedasParada - 1);
            if (gastadas()) AnunciarEstado();
            DesgasteRuedas.fill(0);
            AplicarMultiplicadoresRuedas();
        };
        // A frame after the program stood may step over the crew's moment:
        // the tyres asked for are on all the same.
        if (ruedas && t > fin && PlanParada != 2 && (SetUpRuedas != RuedasParada - 1 || gastadas())) montar();
        // With fin at 3.4, the crew shows pose 1 up to 1 second, pose 2 up to 1.7, then pose 1
        // again with the tyres fitted, until 3.4. Plan 2 skips these poses and goes straight to
        // the last branch.
        if (repostando || (ruedas && t <= fin)) {
            if (PlanParada != 2 && t <= 1) {
                posicion(1);
            } else if (PlanParada != 2 && t <= 1.7) {
                posicion(2);
            } else if (PlanParada != 2 && t <= fin) {
                montar();
                posicion(1);
                MostrarEstrategia = false;
            } else {
                posicion(PlanParada == 3 ? 4 : 3);
                MostrarEstrategia = false;
            }
        } else {
            posicion(PlanParada == 3 ? 4 : 3);
            MostrarEstrategia = false;
        }
    } else if (TiempoParada != -1) {
        posicion(4);
        MostrarEstrategia = false;
    } else {
        posicion(0);
        // The crew waiting for its car shows the driver's name above it.
        sesion.Marcas.ListaMarcadores.push_back({Nombre, RedondeoMarca(Mecanicos->X), RedondeoMarca(Mecanicos->Y - 18),
                                                 kColorNombreMecanicos, 18, "Tw Cen MT"});
    }
    // The crew keeps its angle between the moments it turns.
    if (giraMec) Mecanicos->Angle = static_cast<int>(((rtl::Round((anguloMec + 90) * 255 / 359)) % 256 + 256) % 256);
}
