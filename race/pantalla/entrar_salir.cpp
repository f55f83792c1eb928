// Entering the race screen from the garage and leaving it: the local
// drivers placed, the camera car, the grid or driving phase, the ambience
// and rain sounds, the music; on leaving the cars back in their boxes and
// the drivers' day, week and best ghost laps saved.
#include <algorithm>

#include "engine/coche/comparadores.h"
#include "engine/sprites/efectos.h"
#include "engine/sprites/fantasma_sprite.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "platform/core/clock.h"
#include "race/pantalla/formulario_pista.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/sesion_principal.h"
#include "shell/musica_juego.h"

namespace {

// Moves the session between garage and race screen. EntrarEnPista clears the last visit's effects,
// places the local drivers, picks the camera car and the phase, runs one hidden frame and only
// then raises EnPantallaCarrera, which the weather and camera code test before acting.
// SalirDePista lowers that flag first, then resets the cars, saves records and ghost laps, and
// sorts the list for the garage. The Seguido flags and SpriteCamara must agree on the followed
// car, so both are set together.
enum : int { EfectoLluvia = 28, EfectoAmbienteParrilla = 29 };
constexpr int kVolumenPasoPorMeta = 80;

bool Colocado(const TCoche& c) { return c.EstadoRedCoche != RedNoColocado && c.EstadoRedCoche != RedFuera; }

}  // namespace

void SesionPrincipal::EntrarEnPista(bool enBox) {
    MostrarEspera(Texto("m318"));
    if (TipoSesion == SesionNinguna) TipoSesion = SesionPracticas;
    PasoFormularioPista(PasoFormulario::ChatAlEntrar);
    Musica("");
    PasoFormularioPista(PasoFormulario::ResolucionCarrera);
    FramesCarrera = 0;
    SumaFPSCarrera = 0;
    // Above the 6000 that MojarPista waits for, so a water pass starts on its first call with a
    // weather value above 0, unless one is already running.
    AcumAgua = 8000;
    PasoFormularioPista(PasoFormulario::Fisica);
    if (Red->Activo() && Red->EsServidor() && (TipoSesion == SesionCarreraEnCurso || TipoSesion == SesionFinalizada) &&
        InicioCarrera == 0)
        EnviarParrilla();
    if (Pintor) {
        Pintor->ListaMensajesPista.clear();
        Pintor->CursorOculto = false;
    }
    Pantalla.PanelTV = PanelTVCarrera{};
    Pantalla.MostrarPaneles();
    Paneles.AgujaPico = 0;
    // Cleared before the ghosts below are marked dead: the engine frees them, and the pointer must
    // not outlive its ghost.
    FantasmaCamara = nullptr;
    Paneles.SiguiendoFantasma = false;
    Motor.X = Motor.Y = 0;
    // What a previous visit left on the track goes.
    for (int i = 0; i < Motor.Count(); ++i) {
        plat::Sprite* s = Motor.Items(i);
        if (dynamic_cast<THumo*>(s) || dynamic_cast<TSpriteFantasma*>(s) || dynamic_cast<TGota*>(s) ||
            dynamic_cast<TEstela*>(s) || dynamic_cast<TChispas*>(s)) {
            s->Visible = false;
            // Marked here; the Motor.Dead() call further down clears them out before the first
            // real frame.
            s->Dead();
        }
    }
    // Collects the state frames of the drivers placed, so that they go out together in one piece
    // once the pending messages are handled. In a finished session nobody is placed and it stays
    // empty.
    std::string estados;
    if (TipoSesion != SesionFinalizada)
        for (TCoche* c : ListaCoches)
            if (c->Local && !c->Bot) {
                c->ColocarEnSalida(enBox);
                // A car left in its box (its session over) is placed nowhere for the others.
                if (Colocado(*c)) estados += c->CrearTramaEstado();
            }
    // The camera: the player's car, else the first local human placed, else any car placed.
    TCoche* camara = nullptr;
    if (CocheJugador && !CocheJugador->Nombre.empty() && !CocheJugador->Bot && Colocado(*CocheJugador))
        camara = CocheJugador;
    for (TCoche* c : ListaCoches)
        if (!camara && c->Local && !c->Bot && c->Visible && Colocado(*c)) camara = c;
    for (TCoche* c : ListaCoches)
        if (!camara && c->Visible && Colocado(*c)) camara = c;
    // With no car placed, the flags and SpriteCamara stay as they were.
    if (camara) {
        for (TCoche* c : ListaCoches) c->Seguido = false;
        camara->Seguido = true;
        SpriteCamara = camara;
    }
    bool parrilla = false;
    // Only a session still off the track gets a new phase, so coming back to a race under way
    // neither restarts the grid nor resets its lights. From the box, or in a time trial, driving
    // begins at once; otherwise the grid phase starts with its counters at zero.
    if (FaseCarrera == FaseFueraDePista) {
        if (enBox || TipoSesion == SesionContrareloj) {
            FaseCarrera = FaseConduciendo;
        } else {
            AcumSemaforo = 0;
            AnimacionSemaforo = 0;
            FaseCarrera = FaseParrilla;
            ContadorParrilla = 0;
            parrilla = true;
        }
    }
    SemaforoVisible = SemaforoVisible || parrilla;
    // The origin was zeroed above, so the view is placed before the hidden frame runs.
    if (SpriteCamara) CentrarCamara(*SpriteCamara);
    // One frame nobody sees, so that the first real one does not stall.
    try {
        Motor.Move(0);
        Motor.Dead();
    } catch (...) {
        // A failed frame does not stop the entry, but with this flag down the water and wet
        // painting of the track leave the picture alone.
        SuperficieValida = false;
    }
    ProcesarMensajes();
    if (Red->Activo() && !estados.empty()) Red->AcumularSubTrama(true, estados, false);
    if (Opciones.Sonidos)
        for (TCoche* c : ListaCoches)
            if (c->Local && !c->Bot && Colocado(*c) && c->Sonidos) {
                c->Sonidos->Frecuencia(0, 750);
                c->Sonidos->Reproducir(0);
            }
    // Raised only after the hidden frame. Until now FijarValorMeteo changed Lluvia without
    // touching the rain loop, which is why rain already falling gets its loop started just below.
    EnPantallaCarrera = true;
    PasoFormularioPista(PasoFormulario::Navegador);
    if (Lluvia > 0) {
        ReproducirEfecto(EfectoLluvia);
        VolumenEfecto(EfectoLluvia, meteo::VolumenLluvia(Opciones.VolumenGeneral, Opciones.VolumenLluvia, Lluvia));
    }
    if (parrilla) {
        ReproducirEfecto(EfectoAmbienteParrilla);
        VolumenEfecto(EfectoAmbienteParrilla, Opciones.NivelVolumen(kVolumenPasoPorMeta));
    }
    // Another category leaves the music as it is.
    if (CircuitoActual().Directorio.empty() || !MusicaPista) {
        Musica("");
    } else if (const std::string m = MusicaDeCircuito(CircuitoActual().Tipo); !m.empty()) {
        Musica(m);
    }
}

bool SesionPrincipal::GrabarFantasma(TCoche& coche, const std::string& nombre) {
    return GrabarVueltaFantasma(coche, nombre, AvisosActuales(), EntornoCircuito.Base);
}

// `incluirBots` extends the reset and the record saving to bots, and `cadaCoche` extends the
// reset, but not the saving, to cars that are not local. `volverAlBox` opens the garage page and
// allows the closing question and the upload of results. The camera walk calls this when it finds
// nothing left to follow.
void SesionPrincipal::SalirDePista(bool incluirBots, bool volverAlBox, bool cadaCoche, bool pararMusica) {
    if (volverAlBox) MostrarEspera(Texto("m272"));
    if (pararMusica) Musica("");
    FechaHoy = static_cast<double>(rtl::Trunc(plat::Date()));
    ProcesarMensajes();
    DetenerEfecto(EfectoLluvia);
    DetenerEfecto(EfectoAmbienteParrilla);
    // Lowered before the cars are reset, so camera and weather code reached from here on no longer
    // act as if the race were on screen.
    EnPantallaCarrera = false;
    for (TCoche* c : ListaCoches) {
        if ((c->Local || cadaCoche) && (!c->Bot || incluirBots))
            c->ReiniciarEnBox();
        else if (c->Sonidos)
            c->Sonidos->Detener(0);
        c->Seguido = false;
    }
    for (TSpriteFantasma* g : Motor.SpritesOf<TSpriteFantasma>()) g->SeguidoPorCamara = false;
    PasoFormularioPista(PasoFormulario::ResolucionMenus);
    if (volverAlBox) {
        try {
            IrABox();
        } catch (...) {
            // The rest of leaving runs whatever the garage page met.
        }
        MostrarEspera(Texto("m272"));
    }
    const std::string carpeta = CircuitoActual().Directorio;
    // Raised again only when a ghost is saved below, so that the ghost laps are read back once
    // after the loop, and not at all when nothing changed.
    RecargarFantasmas = false;
    for (TCoche* c : ListaCoches) {
        if (!c->Local || (c->Bot && !incluirBots)) continue;
        GrabarRecordsCircuito(*c);
        if (c->Bot || carpeta.empty()) continue;
        // The lap that last set the day's record, saved as the day's, the
        // week's and the best ghost as far as it holds each record.
        const double L = c->MejorVuelta.Tiempo;
        const TPerfilCircuito& pc = c->Perfil.Circuito;
        // A zero or nearly zero time means that no lap was set, and one at the limit or above does
        // not count either.
        const bool valida = L >= 6e-9 && L < LimiteTiempoValido;
        const bool patrocinada = ModoJuego == 2 && EventoPatrocinado && ModoPrueba == "C" && c->NickSulka == NickSulka;
        // The tests accept equality because the lap may itself be the stored record. They are
        // nested, day then week then best: a lap that holds the day and the week but not the best
        // writes the -HOY and -SEMANA ghosts and leaves the plain one alone.
        if (valida && L <= pc.RecordHoy.Tiempo) {
            const std::string base = c->Nombre + "-" + carpeta;
            GrabarFantasma(*c, base + "-HOY");
            RecargarFantasmas = true;
            if (L <= pc.RecordSemana.Tiempo) {
                GrabarFantasma(*c, base + "-SEMANA");
                // Sent only for a lap that also holds the week's record.
                if (patrocinada) SubirTiempoPatrocinado(*c, L);
                if (L <= pc.RecordMejor.Tiempo) GrabarFantasma(*c, base);
            }
        } else if (!valida && patrocinada) {
            MostrarMensaje(Texto("m314"));
        }
    }
    RecargarImagenesCoches();
    ProcesarMensajes();
    if (RecargarFantasmas) CargarVueltasFantasma();
    PasoFormularioPista(PasoFormulario::ChatAlSalir);
    // The garage list follows the session's own measure: best practice lap, best qualifying lap or
    // race order. Other session types keep the order they have.
    switch (TipoSesion) {
        case SesionContrareloj:
        case SesionPracticas: OrdenarCoches(CompararMejorVueltaEntrenamiento); break;
        case SesionClasificacion: OrdenarCoches(CompararMejorVueltaClasificacion); break;
        case SesionCarreraEnCurso:
        case SesionFinalizada: OrdenarPorCarrera(); break;
        default: break;
    }
    MostrarParrilla();
    OcultarEspera();
    if (volverAlBox) {
        // The frame count is tested first, which keeps a short visit from being judged and the
        // division from meeting zero. For example, 600 frames with a sum of 15000 average 25,
        // below 28, and count as slow.
        const bool lento = Pantalla.VerOSD && FramesCarrera > 500 && SumaFPSCarrera / FramesCarrera < 28;
        // The question stands last in the condition, so the player is asked only when the other
        // tests have passed.
        if (lento && !EsServidorDedicado && !Opciones.Minimizado && PreguntarDesactivarOSD()) Pantalla.VerOSD = false;
        SubirResultados();
    }
    PasoFormularioPista(PasoFormulario::IconosConexion);
    Musica(kMusicaMenu);
}

void SesionPrincipal::RecargarImagenesCoches() {
    bool recargado = false;
    for (TCoche* c : ListaCoches)
        if (c->Recursos.CargaPendiente) {
            c->CargarRecursos();
            recargado = true;
        }
    // Sent once after the loop however many cars were loaded, and not at all when none was
    // waiting.
    if (recargado) EnviarEstadisticas();
}
