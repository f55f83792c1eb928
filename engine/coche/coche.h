#pragma once
// One car of a session: the local player's car, a local bot, a car driven on
// another instance or a replay car. It is an image sprite with child sprites;
// the sprite engine runs its per-frame step (Mover) and frees it once it is
// marked dead. Every driver writes the same input fields (Acelerador, Freno,
// GiroIzquierda, GiroDerecha), so controls, the AI, ghosts and replays drive
// it alike.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/coche/bloques_setup.h"
#include "engine/circuito/circuito_coche.h"
#include "engine/coche/conductor_ia.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/coche/entorno_coche.h"
#include "engine/coche/perfil_coche.h"
#include "engine/sprites/terreno_coche.h"
#include "engine/comun/tipos.h"
#include "engine/vueltas/vuelta.h"
#include "platform/input/input_reader.h"
#include "platform/sprites/sprite.h"

using SpriteBase = plat::ImageSprite;
using MotorSprites = plat::SpriteEngine;

// The car's companions, made in the same engine: they follow the car and die with it.
class TCochePing : public SpriteBase {
public:
    using SpriteBase::SpriteBase;
    double Rumbo = 0;  // heading in degrees
};
class TSombraCoche : public SpriteBase {
public:
    using SpriteBase::SpriteBase;
};
class TMecanicos : public SpriteBase {
public:
    using SpriteBase::SpriteBase;
};

class TCoche;

// An angle brought into range the way the step does it: 360 added while
// negative, then taken away while above 359, so 359.6 becomes -0.4.
double NormalizarGrados(double a);

// An image-list entry of a car: a prefix and the car number as two digits ("c07").
std::string NombreImagen(const char* prefijo, int id);

// The session's cars by number; entry 0 is the local player's profile car.
extern std::array<TCoche*, 100> CochesPorID;

// Car states.
enum : uint8_t { RedNoColocado = 0, RedEsperando = 1, RedSemaforo = 2, RedConduciendo = 3, RedFuera = 4 };
enum : uint8_t { CocheRetirado = 3, CocheSinGasolina = 4, CocheDescalificado = 5, CocheEnCarrera = 6 };

// The car's own sound slots.
enum SlotSonido {
    SonMotor, SonDerrape, SonGolpe, SonHierba, SonArena, SonPiano, SonReducir, SonSubirMarcha,
    SonBajarMarcha, SonNieve, SonAgua, SonBarro, SonBolardo, SonLluvia, SonDerrapeLluvia
};

// The pit plan a car starts with or returns to: fuel and tyres (1), fuel
// only (2), tyres only (3), or nothing (5).
inline int16_t PlanParadaInicial(bool gasolina, bool ruedas) {
    return gasolina && ruedas ? 1 : gasolina ? 2 : ruedas ? 3 : 5;
}

// What the network keeps of a car of another instance: the smoothing of
// its movement, and values that only travel (the record statistics, stored
// and never read here).
struct EstadoRemoto {
    bool Colocado = false;  // a placement was received
    double ObjetivoX = 0, ObjetivoY = 0, AnteriorX = 0, AnteriorY = 0;
    double VelocidadX = 0, VelocidadY = 0;  // px per ms
    int Lapso = 0;
    // Receive intervals, newest first; while the car is silent its
    // TiempoSinTrama counts the one in progress.
    std::array<int, 3> Intervalo{};
    std::string Estadisticas;
    int EquipoEsperandoImagen = -1;  // a team that asked for the picture while it was on its way here
    // A local car the host has sent back in its frames: the host holds it.
    bool EnServidor = false;
    // Client: the host's frames of this car carry the lag flag (the host
    // holds it where its path allowed): seen through here as well.
    bool FantasmaServidor = false;
};

class TCoche : public SpriteBase {
public:
    TCoche(MotorSprites& motor, const EntornoCoche& entorno, int16_t ID, int16_t IDEquipo, const std::string& Nombre,
           const std::string& ImagenCoche, const std::string& ImagenMecanicos, bool Local, bool Bot,
           int16_t ClaveOrden, int16_t Peso);
    // The engine frees a car; the table never keeps a freed one.
    ~TCoche() override;
    TCoche(const TCoche&) = delete;
    TCoche& operator=(const TCoche&) = delete;

    // --- Model (creation, removal, order, records, wheels, sounds) ---
    void RetirarCoche();
    int PosicionCarrera() const;
    // The place the last lap of the session's list ended in, and a lap led
    // when it is first; in the race by the moments at its line (see
    // PuestosEnLinea), the race order as it stands otherwise.
    void PuestoUltimaVuelta(std::vector<TTiemposCarrera>& lista, bool carrera);
    void GuardarDatosEstrategia();
    void BorrarVueltasPractica();
    void BorrarVueltasClasificacion();
    void BorrarVueltasCarrera();
    void BorrarTodasLasVueltas();
    int RuedaDelanteraIzquierdaX(bool Estrecho) const;
    int RuedaDelanteraIzquierdaY(bool Estrecho) const;
    int RuedaDelanteraDerechaX(bool Estrecho) const;
    int RuedaDelanteraDerechaY(bool Estrecho) const;
    int RuedaTraseraIzquierdaX(bool Estrecho) const;
    int RuedaTraseraIzquierdaY(bool Estrecho) const;
    int RuedaTraseraDerechaX(bool Estrecho) const;
    int RuedaTraseraDerechaY(bool Estrecho) const;
    void ReproducirSonidoCoche(int n);
    // Effect n of the main list, for this car (voices are never played for a bot).
    void ReproducirSonido(int n);
    // Effect n of the main list for no car: heard with sound on, off a
    // dedicated server and not minimised, with no radio banner.
    void ReproducirEfectoSinCoche(int n);
    // Pictures, frame sizes and sounds of the car.
    void CargarRecursos();
    // Drawn opaque with its picture "c" + number, or translucent ([Pantalla]
    // AlphaLAG) with "ca" + number; nothing on a dedicated server or minimised.
    void DibujarTranslucido(bool translucido);
    // Both pictures of the car turned grey: a driver out of the game.
    void ImagenEnGris();
    void CargarBandera();
    void CargarSonidos(bool carrera);

    // --- Placement ---
    void ColocarEnSalida(bool EnBox);
    void ReiniciarEnBox();
    // The system chat line that a human driver's session is over.
    void AvisarSesionTerminada();
    // A bot this program drives from now on, where it stands (a host's bot
    // taken over after its host went): its set-up and its place on the
    // circuit's AI lap.
    void ConducirComoBot();

    // --- Step ---
    void Mover(int lag);

    // Network sub-frames the step and placement hand to the transport.
    std::string CrearTramaEstado();
    std::string CrearTramaFisica();
    std::string ResumenFisica() const;

    // --- Driving forces (local cars) ---
    double PesoActual() const;
    double TasaGiro(double peso) const;
    void Girar(double dt, double tasa);
    void AcelerarYRepostar(double dt, double peso);
    void Frenar(double dt, double peso);
    void Rodar(double dt);
    void DecaerBonificaciones(double dt);
    void CalentarMotor(int lag);
    void CortarMotorRoto();
    // A skidding car loses its slipstream and KERS bonuses once more.
    void DecaerPorDerrape(double dt);
    // The grip of unworn tyres and the wear multiplier of the fitted tyre type.
    void AplicarMultiplicadoresRuedas();

    // --- Identity and profile ---
    MotorSprites& Motor;
    EntornoCoche Entorno;
    int16_t IDCoche = 0;
    int32_t IDEquipo = 0;
    std::string Nombre;
    // The profile has an account on the web service (its password stays with the profile).
    bool RegistradoWEB = false;
    std::string Contrasenya;
    bool Local = false;
    bool Bot = false;
    int16_t ClaveOrden = 0;
    int16_t Peso = 0;
    int16_t NumeroParrilla = 0;  // place in the session's list when the car joined
    int16_t Rank = 0;            // the driver's ranking, 0..100 (held there when it arrives)
    // The driver's account name at a sponsor ("" when none): a sponsored
    // event's driver lists and results name him by it.
    std::string NickSulka;
    EstadoRemoto Red;            // a car of another instance as the network moves it
    std::string ImagenCoche, ImagenMecanicos;
    std::string ImagenCocheCargada, ImagenMecanicosCargada;
    std::string Pais = "es";
    std::string Escuderia = "ZVK Team";
    std::string Siglas;
    std::string Numero = "0";
    std::string Neumaticos = "B";
    std::array<std::string, 15> SonidosFichero;  // SonidoMotor .. SonidoDerrapeLluvia
    std::string VersionPrograma, FirmaDigital, DigestoPrograma;
    bool EsMoto = false;
    int DesplazamientoFotograma = 0;  // steering frames on each side of the picture strip
    std::string ImagenActual;         // the image-list entry the car shows
    std::string TextoEstadoEspecial;
    // Profile values the car itself does not drive with, and its pictures' state.
    DatosPerfil Perfil;
    EstadoRecursos Recursos;

    // --- Sounds ---
    std::unique_ptr<SonidosCoche> Sonidos;

    // --- Child sprites ---
    TCochePing* PingCoche = nullptr;
    TSombraCoche* Sombra = nullptr;
    std::array<TTerrenoCoche*, 4> TerrenoRuedas{};
    TMecanicos* Mecanicos = nullptr;

    // --- Position and motion ---
    double CentroX = 0, CentroY = 0;
    int16_t MitadImagen = 16;
    double Rumbo = 0, RumboPreciso = 0;
    double CosRumbo = 1, SenRumbo = 0;
    double CosAvance = 1, SenAvance = 0;
    double XAnterior = 0, YAnterior = 0;
    int16_t Direccion = 0, MaxDireccion = 7;
    double Velocidad = 0, VelocidadRebufo = 0, VelocidadKers = 0;
    int16_t VelocidadTope = 0, VelocidadReferencia = 7000, PasoMarcha = 0;

    // --- Set-up ---
    int16_t SetUpRelacion = 50, SetUpDireccion = 32, SetUpTraccion = 32, SetUpABS = 32, SetUpRuedas = 0;
    int16_t SetUpGasolinaQ = 30, SetUpGasolinaR = 100;
    bool SetUpKers = false;
    int16_t SetUpValorKers = 50;
    double SetUpConsumo = 0;
    // The bot's tuning of its profile's [IA] section.
    int IAVelocidad = 100, IAAceleracion = 100, IAFrenado = 100, IAGiro = 100;
    // An AI value was changed on the players page: the profile writer writes [IA].
    bool IAModificada = false;

    // --- Set-up results ---
    BloqueParametros BloqueNormal, BloqueDRS;
    int16_t Aceleracion = 0, Deceleracion = 0;
    double FactorFrenada = 1, FactorRelacion = 1;
    int16_t FactorTraccion = 0;
    double FactorABS = 1, DivisorKers = 1;
    std::array<int16_t, 4> VelocidadesTemperatura{};
    bool TraccionMaxima = true;
    std::string ResumenSetUp;
    std::string CircuitoPerfil;  // the circuit identifier of the per-circuit profile
    double GasolinaCarrera = 0;
    // Grip of unworn tyres and the wear multiplier of this car's tyre type.
    double MultiplicadorPerdida = 1, MultiplicadorDesgaste = 1;

    // --- Engine, KERS, DRS ---
    bool TieneKers = false;
    double EnergiaKers = 0;
    bool KersPulsado = false;
    bool DRSAbierto = false, DRSDisponible = false;
    int32_t TemperaturaMotor = 0;
    bool MotorRoto = false;
    int16_t Marcha = 0, Revoluciones = 0, TiempoCambio = 0;
    int16_t AvisoGasolina = 2;
    bool AvisoTemperatura = false;
    int16_t DireccionAtras = 1;

    // --- Driver inputs ---
    double Acelerador = 0, Freno = 0, GiroIzquierda = 0, GiroDerecha = 0;
    double RampaAcelerador = 0, RampaFreno = 0, RampaIzquierda = 0, RampaDerecha = 0;
    bool Arrancado = false;

    // --- Grip, slides and spins ---
    int16_t Patinaje = 0;
    double AgarreTraccion = 1, AgarreFrenada = 1, AgarreLadoIzquierdo = 1, AgarreLadoDerecho = 1;
    double DerrapeGiro = 0;
    bool SentidoDerrape = false;
    uint8_t GiroTrompo = 0, SentidoTrompo = 0;
    double AnguloTrompo = 0, AcumuladorTrompo = 0;
    bool AvisoRuedas = false;

    // --- Surfaces and water ---
    int16_t ProfundidadAgua = 0, EfectoAgua = 0;

    // --- Tyres and fuel ---
    std::array<double, 4> DesgasteRuedas{}, DesgasteVuelta{}, DesgasteSalida{};
    double Gasolina = 0, GasolinaInicial = 0, GasolinaCargada = 0;
    int16_t CapacidadDeposito = 0;

    // --- Race state ---
    uint8_t EstadoRedCoche = RedNoColocado;
    uint8_t EstadoCoche = CocheEnCarrera;
    bool EstadoEspecial = false;
    bool Retirado = false;
    bool NoClasificado = false;  // out of the classification (EstadoCoche says why)
    // The car's session is over for it (the laps of practice or qualifying
    // run, or the flag taken): it stays in its box until the next session
    // starts.
    bool Terminado = false;
    // Out of the session: taken out (a retired bot, a driver gone), or in a
    // state that ends it (retired, out of fuel, disqualified). A person who
    // retires keeps `Retirado` clear; the state comes to every program with
    // the car's frames, so each shows him out alike.
    bool FueraDeSesion() const { return Retirado || (EstadoEspecial && EstadoCoche < CocheEnCarrera); }
    uint8_t Nivel = 0;
    bool Solido = false;
    int32_t TiempoSalto = 0, TiempoLAG = 0;
    // A remote car silent for long is hidden by its lag compensation: the
    // step's tail does not show it again.
    bool OcultoLAG = false;
    bool Trompo = false;
    bool DerrapeTraccion = false, DerrapeFrenada = false, DerrapeFrenada2 = false;
    bool BanderaAzul = false, BanderaAzulOtro = false;
    int16_t DriveThrough = 0;
    int16_t PlanParada = 5, RuedasParada = 1;
    bool EnBoxes = false, ParadaEnCurso = false, ParadoEnBox = false, ColocadoEnBox = false;
    // Where the car was last put for the session (its grid slot, time-trial
    // start or box) and whether that was a grid slot.
    double SitioX = 0, SitioY = 0;
    bool SitioParrilla = false;
    int32_t TiempoParaSalir = 0, RetrasoSalida = 0, TiempoSinTrama = 0;
    int16_t PosicionUltimaVuelta = 0, PosicionVueltaAnterior = 0;
    bool Seguido = false;
    bool Colisionado = false;
    int16_t CocheContacto = 0;  // the number of the car touched in this step's contact (0 none)
    std::string TextoEtiqueta;
    int32_t TiempoEtiqueta = 0;

    // --- Timing ---
    int16_t Vueltas = 0, TramoActual = 0;
    bool VueltaInvalida = false;
    double TiempoParcial1 = 0, TiempoParcial2 = 0, TiempoVuelta = 0;
    double UltimoTiempoLinea = SinTiempo;
    double TiempoSalida = SinTiempo, TiempoLineaSalida = SinTiempo;
    double UltimaVuelta = SinTiempo, PenultimaVuelta = SinTiempo;
    double MejorVueltaPractica = SinTiempo;
    double MejorVueltaClasificacion = SinTiempo;
    double MejorVueltaCarrera = SinTiempo;
    std::array<double, 3> MejoresSectoresPractica{SinTiempo, SinTiempo, SinTiempo};
    std::array<double, 3> MejoresSectoresClasificacion = MejoresSectoresPractica;
    std::array<double, 3> MejoresSectoresCarrera = MejoresSectoresPractica;
    std::vector<TTiemposCarrera> ListaVueltasPractica, ListaVueltasClasificacion, ListaVueltasCarrera;
    int16_t VueltasSesion = 0;           // the session's lap counter
    std::array<int32_t, 4> ContadoresSesion{};
    bool InicioDeVuelta = true;          // the next finish-line crossing starts a lap
    double InicioVuelta = -100;
    double ProgresoVuelta = -1;

    // --- Ghost records of the lap being driven and of the best lap (local cars) ---
    TDatosFantasma VueltaActual, MejorVuelta;

    // --- Strategy snapshot ---
    bool EstrategiaGuardada = false;
    double TiempoEstrategia = SinTiempo;
    std::array<double, 4> DesgasteGuardado{}, DesgasteVueltaGuardado{};
    int16_t RuedasEstrategia = 0;

    // --- Network ---
    std::array<std::string, 5> UltimasTramasMovimiento;
    std::string TextoFisica;
    int16_t CifraReloj = 0;

    // --- Tyres, surfaces, controls, timing and the pit stop ---
    // The driver's device leaves its input states here every step: the
    // reader when one is attached, else whoever holds the device writes
    // Entrada directly. The profile's switches say which parts drive the car;
    // with none of them the controls leave the input fields to a scripted
    // driver. Joystick settings: 1..16 a button, 17 up, 18 down, else none.
    // A local driver's profile gives the car a reader of its own
    // (DarLectorPropio, or PrepararDispositivo when its keys are assigned);
    // a test may attach another.
    plat::TInputReader* Lector = nullptr;
    std::unique_ptr<plat::TInputReader> LectorPropio;
    plat::TInputStates Entrada, EstadosAnteriores;
    bool Teclado = false, Raton = false, Joystick = false, InvertirDireccion = false;
    int16_t TeclaAcelerarJoy = 0, TeclaFrenarJoy = 0, TeclaReiniciarJoy = 0, TeclaInfoJoy = 0, TeclaBoxJoy = 0,
            TeclaKersJoy = 0, TeclaDRSJoy = 0;
    bool DRSActivado = false, DRSUsado = false;
    bool MostrarEstrategia = false;
    int64_t UltimaPulsacion = -1000000;  // tick of the last info or box key
    int16_t PanelComparacion = 1;
    bool PanelTelemetria = false;
    int32_t TiempoEstadoRuedas = 0;
    // Surfaces: this step's probe codes and the previous step's.
    char Sonda1 = 0, Sonda2 = 0;
    char CodigoAnterior1 = 0, CodigoAnterior2 = 0;
    double FactorDerrape = 0;    // slide factor of this step
    int16_t DivisorLluvia = 1;   // wear divisor of the water under the car
    bool ContactoPared = false;
    int32_t TiempoEntreChoques = 0, TiempoBolardo = 0;
    int16_t ContadorBolardos = 0;
    // Surface sounds playing: each is started once and released when the
    // car leaves its surface or slows down.
    bool SonandoHierba = false, SonandoArena = false, SonandoPiano = false;
    bool SonandoX = false, SonandoY = false, SonandoZ = false, SonandoEstela = false;
    // Skid sound, smoke and skid marks.
    int16_t TiempoSonidoDerrape = 0;  // ms since the skid sound last started
    double DistanciaHumo = 0, DistanciaHumoMotor = 0;  // distance since the last puff
    double AcumuladorDerrape = 0;     // ms towards the next skid-mark stamp
    // Timing lines and penalties.
    bool VueltaSalida = false, PasoPorBoxes = false, BoxesHabilitado = false;
    bool ExcesoVelocidadBoxes = false, AvisoExcesoBoxes = false, AvisoLimitesPista = false;
    int16_t SentidoContrario = -1;
    double MomentoUltimaLinea = 0;
    double TiempoSector2 = SinTiempo, TiempoSector3 = SinTiempo;
    double VelocidadParcial1 = 0, VelocidadParcial2 = 0, VelocidadVuelta = 0;
    bool VueltaPenalizada = false;
    // The lap in progress ran through a time nobody hosted the game (a
    // change of host, a host out of reach): its time shows no driving the
    // host watched, so it is no record and no best, though it counts.
    bool VueltaSinRecord = false;
    int16_t RuedasVuelta = 0;
    double TiempoLineaMeta = SinTiempo, TiempoLineaParcial1 = SinTiempo, TiempoLineaParcial2 = SinTiempo;
    int16_t VueltasLider = 0, Penalizaciones = 0;
    double MejorVueltaSesion = SinTiempo;
    TVuelta MejorVueltaPropia;
    bool DriveThroughCumplido = false;
    int32_t TiempoFueraDePista = 0;  // ms off the track
    bool EnApuros = false;
    int32_t TiempoSenalInvalida = 0;
    bool Fantasma = false, FantasmaCreado = false;
    // The ghost's racing line is drawn for this car.
    bool VerTrazada = false;
    // Pit stop.
    bool ParadaIniciada = false;
    int32_t TiempoDriveThrough = 0, TiempoEnBoxes = 0;
    double InicioParada = 0, TiempoParada = -1, AzarParada = 0;
    int16_t ParadasBoxes = 0;
    // A disqualification, retirement or finished race ended this step.
    bool FinDePaso = false;

    // The lap no longer counts (marked on screen for a moment).
    void InvalidarVuelta();
    // A drive-through with Race Control board `tablero`; `acumula` adds to a
    // pending one instead of setting it.
    void Penalizar(int tablero, bool acumula, bool cuentaSiempre);
    // Out of the session with board `tablero`; ends the step.
    void Descalificar(int tablero);
    // The wear of one tyre (0 front-left, 1 front-right, 2 rear-left, 3 rear-right).
    void Desgastar(int rueda, double cantidad);
    // Books the lap that ends at the finish line; true when the step ends.
    bool CompletarVuelta(double ahora);
    // The car passed timing line `linea` (0 finish, 1 split 1, 2 split 2) at
    // race time `tiempo`: the line it passed before keeps its moment, and the
    // next line is the one after `linea`.
    void PasarLinea(int linea, double tiempo);
    // The restart key: back to the next time-trial start or to the box.
    void ReiniciarDesdeSalida();

    // --- AI line ---
    bool TrazadaBoxes = false;  // the AI follows the pit line
    int32_t IndiceTrazada = 0, IndiceAnticipacion = 0;
    TBotIA IA;  // the AI driver's own state, profile and signals

    // Per-frame flags of the step.
    bool EmpujeRebufo = false;  // got a slipstream push this step
    bool KersDesplegado = false;  // KERS deployed this step

    // --- Traffic, contacts and step outputs ---
    // Slipstream, flags, radar, DRS and KERS.
    bool CercaDelante = false;  // a car within 200 px ahead in this step (DRS)
    int32_t LagPaso = 0;        // ms of the step, kept by the traffic phase for the later phases
    bool EnRebufo = false;
    bool BanderaAzulAnterior = false;
    std::string NombreBanderaAzul;       // the car the blue-flag voice was last played for
    std::string NombreBanderaAzulPaso;   // the car that raised the blue flag in this step
    bool AmarillaDelante = false, AmarillaDelanteAnterior = false;
    int32_t TiempoTrasAmarilla = 0;
    bool RadarAdelantar = false, AdelantarPorDerecha = false, RadarFrente1 = false, RadarFrente2 = false;
    // A car left standing on its grid slot lies in this car's way, and
    // whether it lies to the left, so that the way round it is on the right.
    bool RadarParado = false, ParadoPorDerecha = false;
    bool RadarIzquierda = false, RadarDerecha = false, RadarDetrasIzquierda = false, RadarDetrasDerecha = false;
    int16_t IAAgresivo = 35, IADefensivo = 35;  // bot profile: radii of the radar-ahead and rear probes
    int32_t TiempoAvisoDRS = 0;
    double KersRecuperado = 0;
    // Contacts with other cars and the gap cues.
    int16_t ContadorColisiones = 0;
    std::string NombreDelante, NombreDetras;
    double DiferenciaDelante = LimiteTiempoValido, DiferenciaDetras = LimiteTiempoValido;
    int16_t ContadorDelante = 0, ContadorDetras = 0;
    // Step outputs.
    int32_t AcumuladorFotogramas = 0, IndicePais = 0;

    // Probe point D ahead along the direction of travel and L to its left, truncated.
    struct Sonda {
        int X, Y;
    };
    Sonda PuntoSonda(double D, double L) const;
    // The traffic phase of a local car's step: the other cars measured
    // against the probes (slipstream, flags, radar, closeness) and touched.
    void TraficoAlrededor(double dt);
    // KERS energy harvested on the lap goes into store at the finish line.
    void BancarKers();
    // Pixel-exact contact with another sprite.
    bool SolapaPixeles(const SpriteBase& otro) const;
    // A contact with another car; `relevo` lets a car driven here respond too.
    bool ChocarConCoche(TCoche& otro, bool relevo, double x);
    // Radio cues at the timing lines: closing on the car ahead, or the car behind closing.
    void VigilarCocheDelante();
    void VigilarCocheDetras();
    // Sub-frames: movement (6 or 2), time (7, sent at once), driver data (8).
    std::string CrearTramaMovimiento(bool Completa);
    void EnviarTramaTiempo(int tipo);
    std::string CrearTramaJugador();
    // Sub-frame 5 queued reliably for every peer and added to the replay
    // being recorded.
    void AnunciarEstado();

protected:
    void DoMove(int lag) override { Mover(lag); }

private:
    // Shows an entry of the image list by name.
    void UsarImagen(SpriteBase& sprite, const std::string& nombre);

    // Phases of the step that later work fills in, in the order the step calls them.
    void AguaBajoCoche();
    void SonidoMotorPropio();
    bool ConducirIA(int lag);
    void LeerControles(double f);
    void AgarreRuedas();
    void DesplegarKers(double dt);
    void CosecharKers(double dt);
    void VozBanderaAzul();
    void SuperficiesYMuros(double dt);
    void CarrilBoxes(double dt);
    void AreasPenalizacion();
    void LineasCronometraje();
    void LineasDRS();
    void NivelPuente();
    void LiberarSonidosSuperficie();
    void DerrapeLluvia();
    void PatinajeDerrapesYTrompos(double dt, double tasaGiro);
    void SonidoDerrape(int lag);
    void EnviarEstadoRed();
    void GrabarFotogramaYPaneles(int lag);

public:
    // The car's state now as one lap frame.
    TFotogramaVuelta FotogramaActual() const;

private:
    void EtiquetaNombre(int lag);
    void RelevoRemoto();
    void SonidoMotorOtros();
    void DibujoTrompo(double dt);
    void SombraYSolidez(int lag);
    void ParadaYMecanicos(int lag);
    void PanelesBajoCoche();
    void MarcasDerrape(int lag);
    void LineaSecado();
    bool TiempoFueraPista(int lag);
    bool EnSuSitio() const;
    void EnElCamino(const TCoche& r);
    bool EsperaEnPista() const;
    void MarcasYEtiquetas(int lag);
    void EfectosTerreno(int lag);
    // The smoke puff of a wall contact that sounded.
    void HumoPared();
    void CocheCamara(int lag);
    bool FinDePasoPendiente();

    // The steps of the frame that move the car itself.
    void MarchasYRevoluciones(int lag, double dt);
    void TopeEIntegracion(double dt);
    void NormalizarAngulos();
    void DibujoYAngulo();
    void MantenerEnCircuito();
    void PasoEnEspera(int lag);
    void PasoRemoto(int lag);
    bool PasoLocal(int lag, double dt);
    void SinGasolina();

    void ColocarSetUpBot(bool EnBox);
    void ColocarSetUpHumano();
    void AplicarBloques(const FactoresBot& f);
    void ReiniciarEstadoConduccion(bool EnBox, int p);
    void MoverA(const PuntoSalida& p, bool parrilla = false);

    const BloqueParametros* bloque_ = &BloqueNormal;
    int valorDireccion_ = 32;
};

// The places at the line that ended lap `vuelta` of the race, for every car
// whose moment there is known: the cars that crossed it before (laps ahead
// or on the same one) are ahead. The same on every program whatever order
// it learnt of the crossings in: one learnt late (a crossing made while the
// game changed hosts) moves those made after it. Each car's laps led follow.
void PuestosEnLinea(const std::vector<TCoche*>& coches, int vuelta);
