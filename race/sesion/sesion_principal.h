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
#include <memory>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/coche.h"
#include "engine/coche/entorno_coche.h"
#include "platform/core/rtl.h"
#include "platform/draw/surface.h"

// Session kinds and phases.
enum : int { SesionNinguna = 0, SesionContrareloj = 1, SesionPracticas = 2, SesionClasificacion = 3,
             SesionCarreraEnCurso = 4, SesionFinalizada = 5 };
enum : int { FaseFueraDePista = 0, FaseParrilla = 1, FaseSemaforo = 2, FaseConduciendo = 3 };

// Effects of the main list that the session plays.
enum : int { EfectoSirena = 0, EfectoPracticas = 19, EfectoClasificacion = 20, EfectoCarrera = 21,
             EfectoContrareloj = 22, EfectoAmbiente = 29, EfectoBanderaAmarilla = 32, EfectoFinTiempo = 38 };

// Control messages of the start lights.
enum : int { MensajeSemaforo = 107, MensajeSalida = 110 };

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
    void IniciarSemaforo();
    bool NingunHumanoCorriendo() const;

    // ---- Phase handlers ----
    void CicloFueraDePista(int lag);
    void CicloParrilla();
    void CicloSemaforo(int lag);
    void CicloCarrera(int lag);

    // ---- Session state ----
    double FinSesion = 0;
    double TiempoRestante = 0;
    double FinCarrera = 0;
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
    const CircuitoCarrera& Pista() const { return *pista_; }
    // The catalogue's folder names and the chosen one (-1 for none).
    std::vector<std::string> ListaCircuitos;
    int CircuitoElegido = -1;
    TEntornoCircuito EntornoCircuito;
    bool CargandoCircuito = false;
    // The circuit picture and its minimap (empty on a dedicated server).
    plat::Surface Circuito, Mapa;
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

    // ---- What the session is given ----
    ConstantesFisica Fisica;
    ConstantesLag Lag;
    ValoresMarchas Marchas;
    OpcionesCarrera Opciones;
    TransporteCoche* Red = &redLocal_;
    rtl::Generator Azar;
    MotorSprites Motor;
    EntornoCoche Entorno;

    // The classification of the race: the cars that took the flag in their
    // order, then the others by the live race order.
    std::vector<TCoche*> Clasificacion() const;

    // The lap count of the running race ends here; the first car to cover it
    // takes the flag and every other car at its next crossing.
    bool VueltaCompletada(const TVuelta& vuelta, TCoche& coche) override;

    // ---- Hooks into the rest of the program ----
    // The race screen: entering it puts the grid or the driving phase in
    // force; leaving it puts the cars back in their boxes.
    virtual void EntrarEnPista(bool enBox);
    virtual void SalirDePista(bool incluirBots, bool volverAlBox, bool cadaCoche, bool pararMusica);
    virtual void MostrarEspera(const std::string& texto) { (void)texto; }
    virtual void OcultarEspera() {}
    virtual void ProcesarMensajes() {}
    virtual void MostrarMensaje(const std::string& texto) { (void)texto; }
    // The players page, where the bots are chosen.
    virtual void IrAJugadores() {}
    // "sí" (true) or "no" to restarting a running race.
    virtual bool PreguntarReiniciarCarrera() { return true; }
    virtual bool EsMaster() const { return false; }
    virtual void EnviarOpcionesPartida(bool quitarRetirados) { (void)quitarRetirados; }
    virtual void EnviarControl(int mensaje) { (void)mensaje; }
    virtual void EnviarVoto(char letra) { (void)letra; }
    virtual void AtenderRed(int lag) { (void)lag; }
    virtual void EnviarTramaTurno(int lag) { (void)lag; }
    virtual void LeerJoystick() {}
    virtual void ActualizarMusica() {}
    virtual void ActualizarMeteo() {}
    virtual void GenerarPrevisionMeteo() {}
    virtual void PintarAguaPista() {}
    virtual void PintarPantallaCarrera(int lag) { (void)lag; }
    virtual void CentrarCamara(TCoche& coche) override { (void)coche; }
    virtual void MostrarNombresPilotos(int ms) { (void)ms; }
    virtual void PublicarPartida(bool nueva) { (void)nueva; }
    // The frame timer's current frame rate.
    virtual int FrecuenciaFotogramas() const { return 0; }
    // A language text (section Mensajes).
    std::string Texto(const std::string& clave) const override;

private:
    enum class Boton { Practica, Clasificacion, Carrera };
    void BotonSesion(Boton boton);
    void RutinaInicio(int tipo);
    void AvanzarSesion();
    void EtiquetasFuera();
    TCoche& NuevoCoche(const std::string& nombre, bool bot);

    void UsarCircuito(const TCircuito& circuito);

    std::unique_ptr<TCircuito> propio_;
    const TCircuito* circuito_ = nullptr;
    std::unique_ptr<CircuitoCarrera> pista_;
    TransporteCoche redLocal_;
    bool botonesActivos_ = true;
    bool banderaCaida_ = false;
    int volumenAmbiente_ = -10000;
};
