// The car's per-frame step: the order of its phases, the waiting and remote
// branches, gears and engine speed, integration of the position, the
// drawing angle and keeping the sprite on the circuit picture. Every change
// is per 30 ms step, scaled by dt = lag / 30.
#include <algorithm>
#include <cmath>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"

namespace {

// Runs one car's frame step. Mover first settles how long the car has been silent, then either
// hands a waiting car to PasoEnEspera or computes gear and revs and splits: a local car goes
// through controls, forces, movement and contact in PasoLocal, while a remote one is shifted by
// the lag ghost in PasoRemoto. Both paths meet again in a tail that draws the car and clamps it to
// the circuit. Rumbo is the direction of travel and RumboPreciso the drawn one, and the phases
// hand results on through the car's fields, so their order matters.
constexpr double kGradARad = 0.017453292519943295;
constexpr int kSubTramaSinColocar = 4;
constexpr int kSilencioRemoto = 15000;

// Clamps before the cast, because converting a double outside the int16 range is undefined; 40000
// becomes 32767. Fractions are cut towards zero.
int16_t A16(double v) { return static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0)); }

}  // namespace

void TCoche::Mover(int lag) {
    Colisionado = false;
    CocheContacto = 0;
    if (IDCoche <= 0 || !Entorno.Completo()) return;
    SesionCarrera& sesion = *Entorno.Sesion;
    if (EstadoRedCoche != RedFuera) {
        if (sesion.FaseCoches() == 2)
            TiempoSinTrama = Entorno.Red ? Entorno.Red->EdadSlot() : 0;
        else
            TiempoSinTrama += lag;
        if (Local) {
            TiempoSinTrama = 0;
            if (TiempoParaSalir > 0) TiempoParaSalir -= lag;
        }
    }
    // A retired car still takes the full step when ModoJuego is 3; otherwise it only waits here.
    if (EstadoRedCoche == RedNoColocado || EstadoRedCoche == RedFuera || (Retirado && sesion.ModoJuego != 3)) {
        PasoEnEspera(lag);
        return;
    }
    if (DRSAbierto) {
        bloque_ = &BloqueDRS;
        valorDireccion_ = 64;
    } else {
        bloque_ = &BloqueNormal;
        valorDireccion_ = SetUpDireccion;
    }
    const double dt = lag * (1.0 / 30);
    MarchasYRevoluciones(lag, dt);
    AguaBajoCoche();
    if (Local) {
        // False means the step was cut short, so the whole tail is skipped, including the clamp to
        // the circuit.
        if (!PasoLocal(lag, dt)) return;
    } else {
        PasoRemoto(lag);
    }
    // Tail, for every placed car.
    SonidoMotorOtros();
    // Must run after PasoLocal and before DibujoYAngulo: it replaces the sine and cosine left by
    // NormalizarAngulos with those of the spin, and when a spin ends it hands its angle to
    // RumboPreciso, which the next call draws.
    DibujoTrompo(dt);
    DibujoYAngulo();
    SombraYSolidez(lag);
    ParadaYMecanicos(lag);
    if (FinDePasoPendiente()) return;
    PanelesBajoCoche();
    MarcasDerrape(lag);
    LineaSecado();
    MantenerEnCircuito();
    if (TiempoFueraPista(lag)) return;
    MarcasYEtiquetas(lag);
    EfectosTerreno(lag);
    CocheCamara(lag);
}

void TCoche::PasoEnEspera(int lag) {
    SesionCarrera& sesion = *Entorno.Sesion;
    TransporteCoche* red = Entorno.Red;
    // A bot waiting to be placed counts down RetrasoSalida and puts itself on the track once it
    // drops below 1.
    if (Local && Bot && !Retirado && !Terminado && EstadoRedCoche == RedNoColocado && sesion.TipoSesion != 0 &&
        sesion.TipoSesion != 5) {
        RetrasoSalida -= lag;
        if (RetrasoSalida < 1) {
            RetrasoSalida = 0;
            ColocarEnSalida(sesion.TipoSesion != 4);
            AnunciarEstado();
            sesion.MostrarParrilla();
        }
    }
    // While unplaced, the car is reported as two bytes, the kind and its id. A client does this
    // only for its own cars, the server for remote ones too.
    if (EstadoRedCoche == RedNoColocado && red && (Local || red->EsServidor()))
        red->AcumularSubTrama(false, std::string{CodificarByte(kSubTramaSinColocar), CodificarByte(IDCoche)},
                              true);
}

bool TCoche::PasoLocal(int lag, double dt) {
    SesionCarrera& sesion = *Entorno.Sesion;
    const OpcionesCarrera& op = *Entorno.Opciones;
    TransporteCoche* red = Entorno.Red;

    // 1. Where the other instances see this car, and its lag mark. A local
    // car is never silent, so only a car silent for long gets the lag time.
    double dx = 0, dy = 0;
    // The displacement goes to PingCoche alone; the local car itself moves later, in
    // TopeEIntegracion. PasoRemoto applies the same call to the car.
    sesion.MoverFantasmaLAG(*this, lag, dx, dy);
    PingCoche->X += dx;
    PingCoche->Y += dy;
    if (!red || red->EsServidor() || !red->HayEquipos())
        TiempoLAG = 0;
    else if (TiempoSinTrama > kSilencioRemoto && Entorno.Lag)
        TiempoLAG = Entorno.Lag->TiempoLag;

    // 2-3. Engine sound and controls.
    SonidoMotorPropio();
    // Taking this branch also keeps LeerControles from running, so no new input is read during the
    // countdown. The division turns milliseconds into a fraction of a day.
    if (!Bot && TiempoParaSalir > 0 && (op.Simulacion || op.Ruedas || op.Gasolina)) {
        TextoEtiqueta = sesion.Texto("m237") + "/" + FormatoTiempoCorto(TiempoParaSalir / 86400000.0);
    } else if (Bot) {
        if (!ConducirIA(lag)) return false;
    } else if (sesion.FaseCarrera == 3 || (sesion.FaseCarrera == 2 && sesion.AnimacionSemaforo > 2 && op.Simulacion)) {
        LeerControles(dt);
    }

    // 4-7. Weight and grip, traffic, engine cut and KERS, the driving forces.
    const double peso = PesoActual();
    AgarreRuedas();
    TraficoAlrededor(dt);
    CortarMotorRoto();
    DesplegarKers(dt);
    const double tasa = TasaGiro(peso);
    Girar(dt, tasa);
    AcelerarYRepostar(dt, peso);
    Frenar(dt, peso);
    Rodar(dt);
    DecaerBonificaciones(dt);

    // 8. Blue-flag voice, engine temperature.
    VozBanderaAzul();
    if (op.Simulacion) CalentarMotor(lag);

    // 9-11. Move, then what the car touches and crosses.
    TopeEIntegracion(dt);
    SuperficiesYMuros(dt);
    CarrilBoxes(dt);
    AreasPenalizacion();
    if (FinDePasoPendiente()) return false;
    LineasCronometraje();
    if (FinDePasoPendiente()) return false;
    LineasDRS();
    NivelPuente();

    // 12. Surface sounds, wet slides, tyres and spins, then the angles.
    LiberarSonidosSuperficie();
    DerrapeLluvia();
    // Adds to both Rumbo and RumboPreciso, so NormalizarAngulos has to follow it.
    PatinajeDerrapesYTrompos(dt, tasa);
    NormalizarAngulos();
    SonidoDerrape(lag);
    DecaerPorDerrape(dt);

    // 13-14. What the network, the lap recording and the screen get.
    EnviarEstadoRed();
    if (Bot)
        EtiquetaNombre(lag);
    else
        GrabarFotogramaYPaneles(lag);
    return true;
}

void TCoche::PasoRemoto(int lag) {
    SesionCarrera& sesion = *Entorno.Sesion;
    EtiquetaNombre(lag);
    if (sesion.FaseCoches() != 1 && sesion.FaseCoches() != 2) {
        const int maxVel = Entorno.Lag ? Entorno.Lag->MaxLAGmrVelocidad : 600;
        // The ghost's point is looked up again only while frames are fresh; after a longer silence
        // the car carries on from the last point found.
        if (TiempoSinTrama <= maxVel && Entorno.Circuito->HayTrazadaReferencia()) sesion.BuscarPuntoFantasmaLAG(*this);
        double dx = 0, dy = 0;
        sesion.MoverFantasmaLAG(*this, lag, dx, dy);
        if (TiempoSinTrama > kSilencioRemoto && Entorno.Lag) TiempoLAG = Entorno.Lag->TiempoLag;
        XAnterior = X;
        YAnterior = Y;
        X += dx;
        Y += dy;
        CentroX = X + MitadImagen;
        CentroY = Y + MitadImagen;
    } else {
        OcultoLAG = false;  // on the grid every car shows
    }
    RelevoRemoto();
}

void TCoche::MarchasYRevoluciones(int lag, double dt) {
    const ValoresMarchas& m = *Entorno.Marchas;
    if (TiempoCambio > 0) {
        // May go below zero: 20 left and a 30 ms step give -10, and the revs are worked out from
        // speed again in this same step.
        TiempoCambio = A16(TiempoCambio - lag);
        if (Revoluciones > m.MinRevoluciones) Revoluciones = A16(Revoluciones - rtl::Round(m.RevPuntoMuerto * dt));
    }
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    // Before a car has its set-up blocks the gear span is 0.
    const double paso = std::max<double>(1, PasoMarcha);
    const int tramoRev = m.RevolucionesMarchas - m.MinRevoluciones;
    auto jitter = [this] { return Entorno.Azar ? Entorno.Azar->Random(150) : 0; };
    if (total >= 0) {
        // Gear is the number of whole spans in the speed, from 1 to NumeroMarchas: with a span of
        // 1000, a total of 2500 gives gear 2.
        const int g = static_cast<int>(rtl::Trunc(std::min<double>(m.NumeroMarchas, std::max(1.0, total / paso))));
        if (g > Marcha) {
            TiempoCambio = A16(m.TiempoPuntoMuerto);
            if (Local) ReproducirSonidoCoche(SonSubirMarcha);
        } else if (g < Marcha && Local) {
            ReproducirSonidoCoche(SonBajarMarcha);
        }
        Marcha = A16(g);
        if (TiempoCambio <= 0) {
            // First gear starts from the minimum revs. Higher gears use a share of the maximum:
            // with a span of 1000, gear 2 reaches almost 3000/3000 before the change, and gear 3
            // begins at 3000/4000, or 75%.
            if (g == 1)
                Revoluciones = A16(rtl::Trunc(total / (2 * paso) * tramoRev) + jitter() + m.MinRevoluciones);
            else
                Revoluciones = A16(rtl::Trunc(total / ((g + 1) * paso) * m.RevolucionesMarchas));
        }
    } else {
        Revoluciones = A16(std::abs(rtl::Trunc(total / (2 * paso) * tramoRev)) + jitter() + m.MinRevoluciones);
        Marcha = -1;
    }
}

void TCoche::TopeEIntegracion(double dt) {
    // Only Velocidad is trimmed, slipstream and KERS stay whole: with a top of 5000 and 300 + 200
    // of extras, it becomes 4500.
    if (Velocidad + VelocidadRebufo + VelocidadKers > VelocidadTope) Velocidad = VelocidadTope - (VelocidadRebufo + VelocidadKers);
    const double total = Velocidad + VelocidadRebufo + VelocidadKers;
    XAnterior = X;
    YAnterior = Y;
    CosAvance = std::cos(Rumbo * kGradARad);
    SenAvance = std::sin(Rumbo * kGradARad);
    // A speed of 512 is one pixel per 30 ms, so 2048 at heading 0 moves X by 4.
    X += total / 512 * CosAvance * dt;
    CentroX = X + MitadImagen;
    Y += total / 512 * SenAvance * dt;
    CentroY = Y + MitadImagen;
    // Drops the last step's slide offset from the drawn angle; PatinajeDerrapesYTrompos adds a new
    // one later in the step.
    RumboPreciso = static_cast<double>(rtl::Round(Rumbo));
}

double NormalizarGrados(double a) {
    // NaN or infinity becomes heading 0 instead of spreading into sine, cosine and position.
    // Ordinary values lose whole turns: 725 gives 5 and -90 gives 270.
    if (!std::isfinite(a)) return 0;
    // Whole turns beyond a thousand are dropped first so the loops stay short.
    a = std::fmod(a, 360.0 * 1000);
    while (a < 0) a += 360;
    while (a > 359) a -= 360;
    return a;
}

void TCoche::NormalizarAngulos() {
    RumboPreciso = NormalizarGrados(RumboPreciso);
    Rumbo = NormalizarGrados(Rumbo);
    // These follow the drawn angle and place the wheel points, whereas CosAvance and SenAvance
    // follow Rumbo and move the car.
    const double r = static_cast<double>(rtl::Round(RumboPreciso)) * kGradARad;
    CosRumbo = std::cos(r);
    SenRumbo = std::sin(r);
}

void TCoche::DibujoYAngulo() {
    Visible = !OcultoLAG;
    AnimPos = AcotarCentrado(Direccion, MaxDireccion);
    const double a = Trompo ? AnguloTrompo : RumboPreciso;
    // Degrees become a byte with a quarter turn added: 0 gives 64, and 270 gives 256, which wraps
    // to 0. The second modulo brings negative results back into 0 to 255.
    auto aByte = [](double grados) { return static_cast<int>(((rtl::Round((grados + 90) * 255 / 359)) % 256 + 256) % 256); };
    Angle = aByte(a);
    PingCoche->Angle = aByte(PingCoche->Rumbo);
}

void TCoche::MantenerEnCircuito() {
    const CircuitoCoche& c = *Entorno.Circuito;
    if (X < 0) X = 0;
    // X and Y are the picture's corner, so a 32 pixel car on a 1000 pixel circuit stops at 968.
    // The centre is derived from them and has to be renewed afterwards.
    if (X > c.Ancho() - Width) X = c.Ancho() - Width;
    if (Y < 0) Y = 0;
    if (Y > c.Alto() - Height) Y = c.Alto() - Height;
    CentroX = X + MitadImagen;
    CentroY = Y + MitadImagen;
}
