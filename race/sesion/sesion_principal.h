#pragma once
// The weekend on one circuit: which session runs (time trial, practice,
// qualifying, race, finish period), where the local drivers are (off the
// race screen, grid, start lights, driving), the session buttons, the start
// routines and the frame tick that drives it all. The cars live in the
// session's own sprite engine; what belongs to other parts of the program
// (the race screen, the network, the weather, the wait box, the garage page)
// is reached through the virtual hooks below, which do nothing by default.
//
// Time comes from the injectable clock (plat::Now, plat::GetTicks,
// plat::Delay), so a test runs whole sessions without waiting.
#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/coche.h"
#include "engine/coche/entorno_coche.h"
#include "platform/core/rtl.h"
#include "platform/draw/surface.h"
#include "race/meteo/agua_pista.h"
#include "race/meteo/copia_seca.h"
#include "race/meteo/dibujo_mojado.h"
#include "race/meteo/prevision_meteo.h"
#include "race/sesion/tipos_sesion.h"
#include "race/informacion/recursos_informacion.h"
#include "race/lag/fantasma_lag.h"
#include "engine/sprites/entorno_sprites.h"

class PintorCarrera;
class TMandosRepeticion;
class TSpriteFantasma;
class PantallaSpritesSesion;
enum class PasoFormulario;

// Effects of the main list that the session plays.
enum : int { EfectoSirena = 0, EfectoPracticas = 19, EfectoClasificacion = 20, EfectoCarrera = 21,
             EfectoContrareloj = 22, EfectoAmbiente = 29, EfectoBanderaAmarilla = 32, EfectoFinTiempo = 38 };

// Control messages of the start lights.
enum : int { MensajeSemaforo = 107, MensajeSalida = 110 };

class SesionPrincipal;

// The main form's share of the tick, which the session cannot do alone:
// its joystick, the web replies it waits for, and its controls while no
// one drives (dialogs, clocks, search labels, blinking, joystick mouse).
class TickForma {
public:
    virtual ~TickForma() = default;
    virtual void LeerJoystick() = 0;
    virtual void AtenderRespuestasWeb() = 0;
    virtual void FueraDePista(SesionPrincipal& sesion, int lag) = 0;
    // The race screen's chat line holds the keyboard: the drivers' command
    // keys do not count meanwhile.
    virtual bool ChatConFoco() const { return false; }
};

class SesionPrincipal : public SesionCarrera {
public:
    // Cars are made against `circuito` (which must outlive the session).
    explicit SesionPrincipal(const TCircuito& circuito, uint32_t semilla = 2026);
    ~SesionPrincipal() override;
    SesionPrincipal(const SesionPrincipal&) = delete;
    SesionPrincipal& operator=(const SesionPrincipal&) = delete;

    // ---- Cars ----
    // A local bot, not placed; its own step places it when its delay is over.
    TCoche& AgregarBot(const std::string& nombre);
    // A local human car, not placed: it enters the track with EntrarEnPista.
    TCoche& AgregarHumano(const std::string& nombre);
    // The race number the host gave the next car made here (0: the first free one).
    int16_t NumeroPedido = 0;
    // Names of this program's drivers that another program's car bore when
    // they were offered to the host: a refusal of one of them means the
    // name is taken.
    std::vector<std::string> NombresEnDuda;

    // ---- The frame tick (session part) ----
    // One tick with the frame timer's lag, which it may change in place (the lag cap).
    void DXTimerTimer(int& lagCount);

    // ---- Session buttons and start routines ----
    void sb_PracticaClick();
    void sb_ClasificacionClick();
    void sb_CarreraClick();
    void IniciarContrareloj();
    void IniciarPracticas();
    void IniciarClasificacion();
    void IniciarCarrera();
    void FinalizarCarrera(bool QuitarRetirados);
    void QuitarCochesRetirados();
    // A car of the session is gone: besides the camera and the player's
    // car, the finishing order and the race screen forget it.
    void OlvidarCoche(TCoche& coche) override;
    void IniciarSemaforo();
    bool NingunHumanoCorriendo() const;
    // A local car's session ended (the flag, the lap limit, out): when no
    // local car is left on the track, the race screen goes back to the garage.
    void SalirSiNoQuedanCoches() override;
    // The grid in qualifying order, pole first, numbered 1..n: a car that
    // qualifying gave no time (a one-lap qualifying times nobody) goes by
    // its best practice lap behind them (see CompararParrilla).
    void NumerarParrilla();

    // ---- Phase handlers ----
    void CicloFueraDePista(int lag);
    void CicloParrilla();
    void CicloSemaforo(int lag);
    void CicloCarrera(int lag);

    // ---- Session state ----
    double FinSesion = 0;
    double TiempoRestante = 0;
    // The moment this program saw the race finish; 0 from a race's start,
    // and in a game joined or a circuit loaded since (no race of its own ran).
    // Online it is the host's, as the host tells it.
    double FinCarrera = 0;
    // The circuit's name as the race's host shows it, once it told it; empty
    // from a race's start (the program's own name stands for it).
    std::string NombreCircuitoHost;
    int PitidosCuentaAtras = 0;
    int TiempoPractica = 20, TiempoClasificacion = 10, TiempoCarrera = 1, TiempoFinCarrera = 5;
    int AcumSemaforo = 0;
    int ContadorParrilla = 0;
    bool SemaforoVisible = false;
    std::string PilotosEnSalida;
    TVuelta VueltaRapidaPracticas, VueltaRapidaClasificacion;
    int PrimeraFilaParrilla = 1;
    int FramesCarrera = 0;
    double SumaFPSCarrera = 0;
    int AcumMeteo = 0;
    int EsperaPeticionCoche = 0;
    int EsperaAvisoBandera = 0;
    bool BanderaAmarillaActiva = false, BanderaAmarillaAnterior = false;
    int RelojParpadeo = 0;
    int TiempoVotoPropio = 10000, TiempoVotacion = 10000;
    int VotosVotacion = 0;
    char LetraVotacion = ' ';
    bool Cerrando = false;
    bool EsServidorDedicado = false;
    bool PartidaPorVotos = false;
    // The race screen page is shown.
    bool EnPantallaCarrera = false;
    // The cars that took the flag, in order.
    std::vector<TCoche*> OrdenLlegada;

    // ---- The circuit of the session ----
    const TCircuito& CircuitoActual() const { return *circuito_; }
    // The circuit's name a report of this weekend gives: for a race that
    // finished here, its host's once told; else the program's own.
    const std::string& NombreCircuitoCarrera() const {
        const bool delHost = TipoSesion == SesionFinalizada && FinCarrera > 0 && !NombreCircuitoHost.empty();
        return delHost ? NombreCircuitoHost : circuito_->Nombre;
    }
    // The circuit in play when the session loaded it itself (the players
    // page picks its AI lap); none for a circuit lent from outside.
    TCircuito* CircuitoPropio() { return propio_.get() == circuito_ ? propio_.get() : nullptr; }
    const CircuitoCarrera& Pista() const { return *pista_; }
    // The best lap the circuit brought as installed (the record it came
    // with, its AI lap, its reference ghost; the no-time value when none):
    // what a lap driven here may be held against. A record set since, in
    // this weekend, an earlier one or an earlier run of the program, leaves
    // it as it was.
    double MejorVueltaTomada() const { return mejorVueltaTomada_; }
    void TomarMejorVuelta();
    // The catalogue's folder names and the chosen one (-1 for none).
    std::vector<std::string> ListaCircuitos;
    int CircuitoElegido = -1;
    TEntornoCircuito EntornoCircuito;
    bool CargandoCircuito = false;
    // The circuit picture and its minimap (empty on a dedicated server), and
    // the file the picture was read from.
    plat::Surface Circuito, Mapa;
    std::string FicheroCircuito;
    bool MinimapaDisponible = false;
    double EscalaMinimapa = 0;
    // Bots are chosen for the session: a circuit without an AI lap sends the
    // player back to the players page.
    bool HayBotsElegidos() const;
    // Loads ListaCircuitos[CircuitoElegido] for the session, and on the host
    // starts its first session. False (with the message in `error`) when the
    // circuit or its picture cannot be loaded; the caller ends the program
    // as it does with every fatal error.
    bool CargarCircuitoSeleccionado(std::string& error);
    // The game is over: its circuit, picture, dry copy and minimap go, and
    // the next game loads its circuit afresh.
    void SoltarCircuito();

    // ---- What the session is given ----
    ConstantesFisica Fisica;
    ConstantesLag Lag;
    ValoresMarchas Marchas;
    OpcionesCarrera Opciones;
    TransporteCoche* Red = &redLocal_;
    rtl::Generator Azar;
    // The smoke, sparks and furniture draw from a generator of their own:
    // the race is the same whether they show or not.
    rtl::Generator AzarEfectos;
    MotorSprites Motor;
    EntornoCoche Entorno;

    // The classification of the race: the cars that took the flag in their
    // order, then the others by the live race order.
    std::vector<TCoche*> Clasificacion() const;

    // A completed lap: the driver's records and ghost, the session bests,
    // pole and fastest lap, the circuit record, the lap limits and the race
    // finish (the first car to cover the distance takes the flag and every
    // other car at its next crossing). True when the car's session is over.
    bool VueltaCompletada(const TVuelta& vuelta, TCoche& coche) override;
    // A client ended this lap of the car before its host said it ran
    // through the host's stall: the lap keeps its count and time but is
    // no best lap nor record, and the bests, the session's fastest lap and
    // the circuit record read again from the laps that remain, as the
    // host's. False when the lap is not among those ended of late.
    bool RetirarRecordVuelta(const TCoche& coche, int vuelta);
    // Online, one of this program's cars takes the flag when the host has
    // counted its finish (a client's own count is not the race's): the car
    // finishes where it is and goes back to its box.
    void BanderaDelServidor(TCoche& coche);
    // Lap limits of practice and qualifying (0: none).
    int VueltasPractica = 0, VueltasClasificacion = 0;
    // Today as a whole day number, refreshed on every leave.
    double FechaHoy = 0;
    // "A , B " of the non-bot cars (with `conApodo`, each car's sponsor nick
    // where it has one); "*07-A* , 12-B " of every car (local ones starred).
    std::string TextoListaPilotos(bool conApodo) const;
    std::string TextoListaPilotosNumerados() const;

    // ---- Replay line (race/repeticion) ----
    // ms between two recorded lines ([Configuracion] PrecisionRepeticion2).
    int PrecisionRepeticion = 60;
    // The record label's colour flips with every line written.
    bool RotuloGrabando = false;
    // The session button whose caption the replay's session label shows.
    std::string RotuloSesionRepeticion;
    // The replay controls (position slider, speed label, view); none: no playback.
    TMandosRepeticion* MandosRepeticion = nullptr;
    // The record or playback step of the tick; the lag in and out.
    void PasoRepeticion(int& lag);
    // Sub-frames gathered for the next line while recording.
    void AnotarRepeticion(const std::string& subtrama) override;
    // A played line's sub-frames; the game-frame parser takes them as
    // received traffic. Alone, each is applied to the car it names.
    virtual void AplicarSubtramasRepeticion(const std::string& subtramas);

    // ---- Lag compensation (race/lag) ----
    // Per car number; the game-frame parser calls Recibido on a car's entry.
    std::array<SeguimientoLAG, 100> SeguimientosLAG{};
    SeguimientoLAG& SeguimientoDe(const TCoche& coche);
    void BuscarPuntoFantasmaLAG(TCoche& coche) override;
    void MoverFantasmaLAG(TCoche& coche, int lag, double& dx, double& dy) override;

    // ---- Race-screen information (race/informacion) ----
    EstadoPaneles Paneles;
    // The radio banner for the driver.
    void MostrarPanelPiloto(TCoche& coche) override;
    void MostrarComparacion(int indice) override;
    void MostrarControlCarrera(int tipo, int idCoche, bool difundir) override;
    // The positions, differences, pit-stop and comparison boards take turns
    // at the cars' timing points ([Pantalla] OSDPosicionesCada, OSDParadasCada,
    // OSDDiferenciasCada, OSDComparacionCada: 0 never, 1 one chance in 8, n
    // every n-th time), with a count of each per car number.
    enum : int { PanelTVPosiciones = 0, PanelTVParadas = 1, PanelTVDiferencias = 2, PanelTVComparacion = 3 };
    std::array<int, 4> FrecuenciaPanelesTV{5, 6, 3, 3};
    std::array<std::array<int16_t, 4>, 100> ContadoresPanelesTV{};
    void RotarPanelesInformacion(TCoche& coche) override;

    // ---- Hooks into the rest of the program ----
    // The race screen: entering it places the local drivers, chooses the
    // camera car and puts the grid or the driving phase in force; leaving
    // it puts the cars back in their boxes and keeps the drivers' records
    // and ghost laps.
    virtual void EntrarEnPista(bool enBox);
    virtual void SalirDePista(bool incluirBots, bool volverAlBox, bool cadaCoche, bool pararMusica);
    // Music: a track of the race screen by the circuit's category, "" to
    // fade it out, "MENU" for the menus' own (kept when it already plays or
    // a web page window is open); the garage page, the per-circuit records and ghost-lap files of a
    // driver, the race results upload, the question to turn the head-up
    // display off on a slow machine.
    virtual void Musica(const std::string& nombre) { (void)nombre; }
    virtual void IrABox() {}
    virtual void GrabarRecordsCircuito(TCoche& coche) { (void)coche; }
    virtual bool GrabarFantasma(TCoche& coche, const std::string& nombre);
    virtual void SubirResultados() {}
    // A race starts: its results are still to be sent.
    virtual void BorrarResultadosEnviados() {}
    // The drivers at the start are listed by their sponsor accounts (an
    // outside account service is in force for the game).
    bool ApodosEnSalida = false;
    // The main form's own steps of entering and leaving, each at its place
    // (race/pantalla/formulario_pista.h): display mode, physics, chat, web
    // page control, connection icons.
    virtual void PasoFormularioPista(PasoFormulario paso) { (void)paso; }
    // The dialogs a driver may have open in the garage on his way to the
    // track: a new session closes them as cancelled; the start lights close
    // the pit-strategy dialog as accepted, so that he takes his place on the
    // grid before the lights go out.
    virtual void CerrarDialogosGaraje(bool alSemaforo) { (void)alSemaforo; }
    // An online host entering a race before its start sends the grid.
    virtual void EnviarParrilla() {}
    // Cars marked for a full load while the race screen showed (a picture
    // sent by its owner, a car made during the race) load their resources
    // again; when any did, this instance's lap statistics go out.
    void RecargarImagenesCoches();
    virtual void EnviarEstadisticas() {}
    virtual bool PreguntarDesactivarOSD() { return false; }
    // The circuit's music on the race screen ([Sonidos] MusicaPista); off,
    // the menus' music fades out on entering.
    bool MusicaPista = true;
    // The off-track blink changed colour (white, yellow, maroon every 200 ms).
    virtual void CambioColorParpadeo() {}
    // Ghost laps were saved on the last leave: the circuit's list is read again.
    bool RecargarFantasmas = false;
    virtual void CargarVueltasFantasma() {}
    // A sponsored time-trial event: open, its test mode ("C" time trial),
    // the sponsor nick, its record, the championship and race; the web base
    // address and the language code of the requests.
    bool EventoPatrocinado = false;
    std::string ModoPrueba, NickSulka, CodigoCampeonato, URLBase, CodigoIdioma;
    int NumeroCarrera = 0;
    double RecordSulka = SinTiempo;
    // The championship server's reply to an address (empty when it is
    // silent or 30 s pass), the question to open an offered address, the
    // system's browser on it, and the upload of a ghost file.
    virtual std::string PeticionWeb(const std::string& direccion) { return (void)direccion, std::string(); }
    virtual bool PreguntarAbrir(const std::string& texto) { return (void)texto, false; }
    virtual void AbrirDireccion(const std::string& direccion) { (void)direccion; }
    virtual bool SubirFantasma(const std::string& local, const std::string& remoto) {
        return (void)local, (void)remoto, false;
    }
    // The lap L of a car in a sponsored time trial sent to the event.
    void SubirTiempoPatrocinado(TCoche& coche, double L);
    virtual void MostrarEspera(const std::string& texto) { (void)texto; }
    virtual void OcultarEspera() {}
    virtual void ProcesarMensajes() {}
    virtual void MostrarMensaje(const std::string& texto) { (void)texto; }
    // The players page, where the bots are chosen.
    virtual void IrAJugadores() {}
    // Another circuit is in place (the old one is gone).
    virtual void CircuitoCambiado() {}
    // The race is over on a dedicated server: its console moves on to the
    // next event; false when there is no console.
    virtual bool SiguienteEventoConsola() { return false; }
    // "sí" (true) or "no" to restarting a running race.
    virtual bool PreguntarReiniciarCarrera() { return true; }
    virtual bool EsMaster() const { return false; }
    virtual void EnviarOpcionesPartida(bool quitarRetirados) { (void)quitarRetirados; }
    // The host's switch of new players: what its game admits and publishes.
    virtual void AdmitirNuevosJugadores(bool si) { (void)si; }
    virtual bool AdmiteNuevosJugadores() const { return true; }
    virtual void EnviarControl(int mensaje) { (void)mensaje; }
    virtual void EnviarVoto(char letra) { (void)letra; }
    virtual void AtenderRed(int lag) { (void)lag; }
    virtual void EnviarTramaTurno(int lag) { (void)lag; }
    virtual void LeerJoystick() {
        if (Forma) Forma->LeerJoystick();
    }
    // The main form's share of the tick (none: the session ticks alone).
    std::unique_ptr<TickForma> Forma;
    virtual void ActualizarMusica() {}
    virtual void ActualizarMeteo();
    virtual void GenerarPrevisionMeteo();
    virtual void PintarAguaPista();
    // One frame of the race screen through the attached painter (none: nothing).
    virtual void PintarPantallaCarrera(int lag);
    void CentrarCamara(TCoche& coche) override;
    // As the camera key moves it, from the car it followed; with no car
    // left to follow the race screen is left for the garage.
    void CamaraSinCoche(TCoche& coche) override;
    // The view centred on a point of the circuit, held inside its picture.
    void CentrarPunto(double x, double y);
    virtual void DetenerEfecto(int n) { (void)n; }
    // Arms the name tags of the visible cars for `ms` (race/informacion).
    virtual void MostrarNombresPilotos(int ms);
    virtual void PublicarPartida(bool nueva) { (void)nueva; }
    // A car leaves the session for good (the menus' expel and clearing;
    // `motivo` the leave reason character): the network game's removal.
    virtual void QuitarJugador(int idCoche, char motivo) { (void)idCoche, (void)motivo; }
    // The frame timer's current frame rate.
    virtual int FrecuenciaFotogramas() const { return 0; }
    // A language text (section Mensajes).
    std::string Texto(const std::string& clave) const override;

    // ---- Weather and the wet track (race/meteo) ----
    // The forecasts kept per session class (a championship sets them).
    std::string PrevisionPractica, PrevisionClasificacion, PrevisionCarrera;
    int MinutoMeteo = 0;
    int CambiosLluvia = 0;  // the forecast's amplitude, 0..100
    int TendenciaMeteo = meteo::TendenciaAleatoria;
    bool MeteoAleatoria = false;
    // The weather-CPU slider (0..12, 8 by default) gives both.
    int FactorCPUMeteo = 64, DivisorGotas = 24;
    int IntervaloTemporizador = 15;  // the frame timer's interval, ms
    // A session's start holds the drivers two seconds while the water is
    // drawn; a race alone on the screen ("-CARRERA") has no one to hold and
    // draws the same steps at once, so it races from its first second.
    bool EsperaInicioSesion = true;
    int AcumAgua = 0;
    meteo::AguaPista Agua;
    meteo::DibujoMojado Mojado;
    // The circuit picture as it was loaded, for the wet drawing: made when
    // the weather first needs it.
    meteo::CopiaSeca CircuitoSeco;
    // Drawing on the race surface works (a failed draw clears it).
    bool SuperficieValida = true;
    // The weather slider moved: the rain strength and its sound follow.
    void FijarValorMeteo(int valor);
    void FijarAguaPista();
    void EvolucionarAguaPista();
    void ReiniciarDibujoLluvia();
    void PintarMojadoPista();
    // The tick's wet-track step: the redraw, the water passes, the repaint.
    void MojarPista(int lag);
    void TomarAguaCircuito();
    int AguaCelda(int columna, int fila) const override { return Agua.Nivel(columna, fila); }
    void PonerAguaCelda(int columna, int fila, int valor) override { Agua.Poner(columna, fila, valor); }
    bool PuedeSecar() const override;
    void PixelMojado(int x, int y, int humedad) override;

    // ---- The race screen (race/pantalla) ----
    // Paints the frames while attached; owned by whoever shows the screen.
    PintorCarrera* Pintor = nullptr;
    // The view's origin on the circuit (the sprite engine's scroll is its negative).
    int AnchoVista = 1024, AltoVista = 768;
    // Moves the camera to the next (or previous) classified car or ghost;
    // with none left the track is left (not during playback).
    void CambiarCocheCamara(bool adelante);
    // In a race under way the view is on a car on the track: when the car
    // it follows went off it (retired, disqualified, out, gone), it moves
    // on to a car still racing. Every frame on the track.
    void CamaraEnCarrera();
    // The ghost the camera follows (SpriteCamara then holds the car it
    // stands for, or none); kept only while the ghost lives in the engine.
    TSpriteFantasma* FantasmaCamara = nullptr;
    TSpriteFantasma* FantasmaSeguido();
    // What the ghosts, the cars' smoke, sparks and spray and the circuit's
    // furniture read: the switches below, the physics, the camera, the
    // session's kind and laps, the race screen's calls, the pictures and
    // the generator. The cars are made with it.
    EntornoSprites EntornoSpritesPista;
    // The smoke and translucency switches (the program fills them from its
    // options when the race screen is entered).
    OpcionesSprites OpcionesEfectos;
    // The session as the marshals see it, brought up to date before the sprites move.
    SesionSprites EstadoSprites;
    // A finished car goes on as a ghost of the circuit's reference lap.
    TSpriteFantasma* CrearFantasmaLlegada(TCoche& coche);
    // A local driver with the ghost option starts a lap beside the circuit's
    // reference ghost, when that was driven on this circuit.
    bool CrearFantasmaReferencia(TCoche& coche) override;
    void QuitarFantasmas() override;
    void AplazarSesion(double dias) override;
    // The nine telemetry lines of the followed ghost (board 14); none without one.
    std::vector<std::string> LineasTelemetriaFantasma();
    // The same lines of the car's own reference ghost (the time trial's board 12).
    std::vector<std::string> TelemetriaFantasma(TCoche& coche) override;
    // The circuit in play may be written (its record, its reference ghost)
    // when it is the one the session loaded or the one given here.
    void CircuitoModificable(TCircuito& circuito);
    TCircuito* CircuitoEscribible();

private:
    enum class Boton { Practica, Clasificacion, Carrera };
    void BotonSesion(Boton boton);
    void RutinaInicio(int tipo);
    void AvanzarSesion();
    bool EsperandoParrilla() const;
    void EtiquetasFuera();
    TCoche& NuevoCoche(const std::string& nombre, bool bot);

    void UsarCircuito(const TCircuito& circuito);
    void OrdenarCoches(int (*comparar)(const TCoche&, const TCoche&));
    void OrdenarPorCarrera();
    void TableroTV(int tipo, int ms, std::vector<std::string> lineas, const TCoche* bandera = nullptr);
    void DatosFantasmaVuelta(TCoche& c, double L, const TVuelta& v, TDatosFantasma& f, const std::string& setUp) const;
    // What a lap ended on a client found and did to the bests and records,
    // to take it back later.
    struct VueltaContada {
        int coche = 0, vuelta = 0, sesion = 0;
        TVuelta v;
        double L = 0;
        bool cuenta = false, rapida = false, contador = false;
        double mejor = 0;
        std::array<double, 3> sectores{};
        TVuelta rapidaAntes;
        double recordTiempo = 0, recordFecha = 0;
        std::string recordAutor;
    };
    std::deque<VueltaContada> vueltasContadas_;
    void FotoAntes(VueltaContada& e, TCoche& coche) const;
    void TerminarCarrera(TCoche& coche);
    void RecordCircuito(double tiempo, const std::string& piloto, double fecha);

    bool PanelDebido(TCoche& coche, int cual);
    void FantasmaReferencia(TCoche& coche, double L, const TVuelta& v);

    std::unique_ptr<TCircuito> propio_;
    const TCircuito* circuito_ = nullptr;
    double mejorVueltaTomada_ = SinTiempo;
    TCircuito* escribible_ = nullptr;
    std::unique_ptr<PantallaSpritesSesion> pantallaSprites_;
    std::unique_ptr<CamaraSprites> camaraSprites_;
    std::unique_ptr<CircuitoCarrera> pista_;
    TransporteCoche redLocal_;
    bool botonesActivos_ = true;
    bool banderaCaida_ = false;
    int volumenAmbiente_ = -10000;
};
