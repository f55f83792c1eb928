// The session's part of the frame tick, in its order: network receive,
// joystick, the lag cap, the session clock and its beeps, the host's advance
// when the clock runs out, the weather, the phase handler, the cars' step,
// camera and paint, then the network flush.
#include <algorithm>

#include "platform/core/clock.h"
#include "race/sesion/sesion_principal.h"

namespace {

constexpr int kLagMaximo = 66;
constexpr int kMeteoCada = 2500;
constexpr int kAvisoBanderaMs = 8000;
constexpr double kUnSegundo = 1.0 / rtl::SecsPerDay;
constexpr double kDiezMinutos = 600.0 / rtl::SecsPerDay;
constexpr double kEsperaParrilla = 10.0 / rtl::SecsPerDay;

}  // namespace

// Online, the drivers who were choosing their strategy when the grid time
// ran out are on their way to the grid (their own clocks closed their
// dialogs): a race with none placed yet gives them a few seconds before it
// is called off. No more: a peer that never places cannot hold the race.
bool SesionPrincipal::EsperandoParrilla() const {
    if (!Red->Activo() || InicioCarrera != 0) return false;
    const bool alguienEnCamino = std::any_of(ListaCoches.begin(), ListaCoches.end(),
                                             [](const TCoche* c) { return c->EstadoRedCoche == RedNoColocado; });
    return alguienEnCamino && plat::Now() - FinSesion < kEsperaParrilla;
}

void SesionPrincipal::AvanzarSesion() {
    // A weekend runs on its circuit: a host still choosing it (the game just
    // created, its practice to come) has no session whose clock runs out.
    if (CircuitoActual().Directorio.empty()) return;
    switch (TipoSesion) {
        case SesionContrareloj:
            // A time trial never ends by its clock.
            PublicarPartida(false);
            FinSesion = plat::Now() + kDiezMinutos;
            break;
        case SesionPracticas:
            sb_ClasificacionClick();
            break;
        case SesionClasificacion:
            sb_CarreraClick();
            break;
        case SesionCarreraEnCurso:
            // A player choosing his strategy on his way to the grid is
            // neither left out of the start nor finds the race over. Offline
            // the grid time does not start the lights behind the dialog: they
            // start as soon as every car is placed. Online his dialog was
            // just closed (the tick): he takes his place and the lights start there.
            if (InicioCarrera == 0 && EligiendoEstrategia) break;
            if (std::all_of(ListaCoches.begin(), ListaCoches.end(), [](const TCoche* c) {
                    return c->EstadoRedCoche == RedNoColocado || c->EstadoRedCoche == RedFuera;
                })) {
                if (EsperandoParrilla()) break;
                FinalizarCarrera(false);
            } else if (InicioCarrera == 0 && FaseCarrera != FaseSemaforo)
                // The grid-entry time is over: the lights start with whoever is there.
                IniciarSemaforo();
            break;
        case SesionFinalizada:
            // A dedicated server's console starts the next event itself.
            if (EsServidorDedicado && SiguienteEventoConsola()) break;
            SalirDePista(true, true, true, false);
            sb_PracticaClick();
            break;
        default:
            break;
    }
}

void SesionPrincipal::DXTimerTimer(int& lagCount) {
    ActualizarMusica();
    const bool red = Red->Activo() || ModoJuego == 3;
    if (TipoSesion != SesionNinguna || ModoJuego == 3) {
        try {
            // The lights run on the clock: a frame after the program stood
            // lights all its seconds, as they went out on every other
            // program; before what came meanwhile is read, so that the
            // crossings made since are read in a race started.
            const int lagSemaforo = lagCount;
            const bool semaforo = ModoJuego != 3 && FaseCarrera == FaseSemaforo;
            if (semaforo) CicloSemaforo(lagSemaforo);
            if (red) AtenderRed(lagCount);
            if (!EsServidorDedicado) LeerJoystick();
            SesionCarrera::ChatConFoco = Forma && Forma->ChatConFoco();
            PasoRepeticion(lagCount);
            if (ModoJuego != 3) {
                if (lagCount > kLagMaximo && !EsServidorDedicado) lagCount = kLagMaximo;
                const int lag = lagCount;
                // The rank list and the publication refresh hand their replies over.
                if (Forma) Forma->AtenderRespuestasWeb();
                if (EsperaPeticionCoche < 5000) EsperaPeticionCoche += lag;
                TiempoRestante = std::max(0.0, FinSesion - plat::Now());
                if (ModoJuego != 0 && PitidosCuentaAtras * kUnSegundo > TiempoRestante && TiempoRestante > 0) {
                    ReproducirEfecto(EfectoFinTiempo);
                    --PitidosCuentaAtras;
                }
                // Online the grid time's end takes a player choosing his
                // strategy to the grid with what he chose so far, on the host
                // and on a client alike (its clock shows the host's grid time):
                // the others are not kept waiting.
                if (TiempoRestante == 0 && Red->Activo() && TipoSesion == SesionCarreraEnCurso && InicioCarrera == 0 &&
                    EligiendoEstrategia)
                    CerrarDialogosGaraje(true);
                if (TiempoRestante == 0 && Red->EsServidor()) AvanzarSesion();
                AcumMeteo += lag;
                if (AcumMeteo > kMeteoCada && !GrabandoIA) {
                    AcumMeteo = 0;
                    if (TipoSesion != SesionFinalizada) ActualizarMeteo();
                }
            }
            const int lag = lagCount;
            MojarPista(lag);
            Pantalla.MostrarPanelTV = Pantalla.MostrarPanelVueltas = Pantalla.MostrarPanelRev = true;
            Pantalla.MostrarPanelMapa = Pantalla.MostrarPanelMeteo = Pantalla.MostrarPanelLogo = true;
            Pantalla.MostrarPanelPos = Pantalla.MostrarPanelPole = true;
            AmarillaEnPista = false;
            BanderaAmarillaActiva = false;
            // The bots' start countdown runs whatever page shows: off the race
            // screen the phase reads 0, and the race is no slower for it.
            if (CuentaAtrasSalida > 0) CuentaAtrasSalida = std::max(0, CuentaAtrasSalida - lag);
            switch (FaseCarrera) {
                case FaseFueraDePista: CicloFueraDePista(lag); break;
                case FaseParrilla: CicloParrilla(); break;
                case FaseSemaforo:
                    if (!semaforo) CicloSemaforo(lagSemaforo);
                    break;
                case FaseConduciendo:
                    // Lights out in this frame: the race runs from the next.
                    if (!semaforo) CicloCarrera(lag);
                    break;
                default: break;
            }
            EstadoSprites.TipoSesion = TipoSesion;
            EstadoSprites.VueltasCarrera = VueltasCarrera;
            EntornoSpritesPista.Imagenes = Entorno.Imagenes;
            Motor.Move(lag);
            Motor.Dead();
            if (FaseCarrera >= FaseParrilla && FaseCarrera <= FaseConduciendo) {
                if (FaseCarrera != FaseConduciendo && SpriteCamara && !SpriteCamara->IsDead()) CentrarCamara(*SpriteCamara);
                if (FaseCarrera == FaseConduciendo) CamaraEnCarrera();
                PintarPantallaCarrera(lag);
                if (FaseCarrera == FaseConduciendo && AmarillaEnPista && !BanderaAmarillaAnterior &&
                    EsperaAvisoBandera <= 0) {
                    ReproducirEfecto(EfectoBanderaAmarilla);
                    EsperaAvisoBandera = kAvisoBanderaMs;
                }
                if (EsperaAvisoBandera > 0) EsperaAvisoBandera -= lag;
                BanderaAmarillaAnterior = AmarillaEnPista || BanderaAmarillaActiva;
            }
        } catch (...) {
            // A failed step ends this tick's session work only; the flush still runs.
        }
    }
    if (red) EnviarTramaTurno(lagCount);
}
