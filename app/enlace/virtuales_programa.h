#pragma once
// The virtuals that do nothing by default in the classes the program's own
// classes complete: the car's session (SesionCarrera), the session of the
// main loop (SesionPrincipal) and the car's transport (TransporteCoche).
// Each is named once, as given a body by the program (the program's session
// in pantalla_carrera_menus.cpp, the transport in net/) or as left empty on
// purpose, with why. The compiler holds each name to what it says; the
// wiring check reads the three classes and fails on an empty default named
// in neither list, so that a new one is a decision, not a silent no-op.

// The class that declares the member a pointer to member points to: the base
// that holds the default when no class between gave it a body.
template <class M>
struct ClaseDelMiembro_;
template <class C, class R, class... A>
struct ClaseDelMiembro_<R (C::*)(A...)> {
    using Tipo = C;
};
template <class C, class R, class... A>
struct ClaseDelMiembro_<R (C::*)(A...) const> {
    using Tipo = C;
};
template <class M>
using ClaseDelMiembro = typename ClaseDelMiembro_<M>::Tipo;

#define VIRTUALES_SESION_CON_CUERPO(X)              \
    X(SesionCarrera, MostrarParrilla)               \
    X(SesionCarrera, MoverFantasmaLAG)              \
    X(SesionCarrera, BuscarPuntoFantasmaLAG)        \
    X(SesionCarrera, AgregarLineaChat)              \
    X(SesionCarrera, MostrarPanelPiloto)            \
    X(SesionCarrera, Texto)                         \
    X(SesionCarrera, CargarRecordsCircuito)         \
    X(SesionCarrera, AnotarRepeticion)              \
    X(SesionCarrera, ReproducirEfecto)              \
    X(SesionCarrera, VolumenEfecto)                 \
    X(SesionCarrera, EfectoSonando)                 \
    X(SesionCarrera, AguaCelda)                     \
    X(SesionCarrera, PonerAguaCelda)                \
    X(SesionCarrera, PuedeSecar)                    \
    X(SesionCarrera, PixelMojado)                   \
    X(SesionCarrera, MostrarControlCarrera)         \
    X(SesionCarrera, VueltaCompletada)              \
    X(SesionCarrera, SalirSiNoQuedanCoches)         \
    X(SesionCarrera, RotarPanelesInformacion)       \
    X(SesionCarrera, MostrarComparacion)            \
    X(SesionCarrera, CrearFantasmaReferencia)       \
    X(SesionCarrera, QuitarFantasmas)               \
    X(SesionCarrera, AnotarFotogramaIA)             \
    X(SesionCarrera, GrabarIA)                      \
    X(SesionCarrera, CentrarCamara)                 \
    X(SesionCarrera, CamaraSinCoche)                \
    X(SesionCarrera, TelemetriaFantasma)            \
    X(SesionPrincipal, Musica)                      \
    X(SesionPrincipal, IrABox)                      \
    X(SesionPrincipal, GrabarRecordsCircuito)       \
    X(SesionPrincipal, SubirResultados)             \
    X(SesionPrincipal, BorrarResultadosEnviados)    \
    X(SesionPrincipal, PasoFormularioPista)         \
    X(SesionPrincipal, EnviarParrilla)              \
    X(SesionPrincipal, CerrarDialogosGaraje)        \
    X(SesionPrincipal, EnviarEstadisticas)          \
    X(SesionPrincipal, PreguntarDesactivarOSD)      \
    X(SesionPrincipal, CambioColorParpadeo)         \
    X(SesionPrincipal, CargarVueltasFantasma)       \
    X(SesionPrincipal, PeticionWeb)                 \
    X(SesionPrincipal, PreguntarAbrir)              \
    X(SesionPrincipal, AbrirDireccion)              \
    X(SesionPrincipal, SubirFantasma)               \
    X(SesionPrincipal, MostrarEspera)               \
    X(SesionPrincipal, OcultarEspera)               \
    X(SesionPrincipal, ProcesarMensajes)            \
    X(SesionPrincipal, MostrarMensaje)              \
    X(SesionPrincipal, IrAJugadores)                \
    X(SesionPrincipal, CircuitoCambiado)            \
    X(SesionPrincipal, SiguienteEventoConsola)      \
    X(SesionPrincipal, PreguntarReiniciarCarrera)   \
    X(SesionPrincipal, EsMaster)                    \
    X(SesionPrincipal, EnviarOpcionesPartida)       \
    X(SesionPrincipal, AdmitirNuevosJugadores)      \
    X(SesionPrincipal, AdmiteNuevosJugadores)       \
    X(SesionPrincipal, EnviarControl)               \
    X(SesionPrincipal, EnviarVoto)                  \
    X(SesionPrincipal, AtenderRed)                  \
    X(SesionPrincipal, EnviarTramaTurno)            \
    X(SesionPrincipal, DetenerEfecto)               \
    X(SesionPrincipal, PublicarPartida)             \
    X(SesionPrincipal, QuitarJugador)               \
    X(SesionPrincipal, FrecuenciaFotogramas)

#define VIRTUALES_SESION_VACIOS(X)                                                        \
    /* The frame timer polls the music player itself, for the menus as for a session  \
       (enlazar_subsistemas.cpp): polled here too, a fade would run twice as fast. */  \
    X(SesionPrincipal, ActualizarMusica)

#define VIRTUALES_TRANSPORTE_CON_CUERPO(X) \
    X(TransporteCoche, Activo)             \
    X(TransporteCoche, EsServidor)         \
    X(TransporteCoche, HayEquipos)         \
    X(TransporteCoche, EdadSlot)           \
    X(TransporteCoche, AcumularSubTrama)   \
    X(TransporteCoche, Enviar)             \
    X(TransporteCoche, SlotActual)         \
    X(TransporteCoche, PingEquipo)         \
    X(TransporteCoche, IdServidor)         \
    X(TransporteCoche, IdMaster)           \
    X(TransporteCoche, IdReserva)
