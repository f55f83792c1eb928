#pragma once
// The main form. The class is declared once here; each subsystem defines
// the methods it adds to it in its own files (race/, net/, menus/ ...).
#include "platform/sprites/dx_timer.h"
#include "platform/forms/form.h"
// Configuration, physics, display and skin.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/coche/constantes_fisica.h"
#include "lang/cargar_lenguaje.h"
#include "platform/core/ini_file.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/display_box.h"
#include "platform/forms/stdctrls.h"
#include "engine/circuito/circuito.h"
#include "engine/coche/coche.h"
#include "platform/core/instance_lock.h"
#include "platform/sprites/image_list.h"
#include "platform/sprites/sprite.h"
#include "shell/acciones_principal.h"
#include "shell/bit_check_box.h"
#include "shell/campeonatos_principal.h"
#include "shell/colores_menu.h"
#include "shell/conexion_red.h"
#include "shell/digesto_programa.h"
#include "shell/diseno_osd.h"
#include "shell/graficos_carrera.h"
#include "shell/graficos_menu.h"
#include "shell/lista_sonidos.h"
#include "shell/estado_programa.h"
#include "shell/pantalla_principal.h"
#include "shell/skin.h"
#include "shell/teclas_atajo.h"
#include "shell/trans_comp.h"

class TF_Principal;
class SesionPrincipal;
struct Catalogos;
// The program's main form; nullptr until the start-up creates it.
inline TF_Principal* F_Principal = nullptr;

class TF_Principal : public plat::TForm {
public:
    explicit TF_Principal(plat::TComponent* owner);
    ~TF_Principal() override;
    const char* ClassName() const override { return "TF_Principal"; }

    // The frame timer; it stays disabled until the game loop enables it. As
    // the form stores it, it keeps running while another program has the
    // focus (ActiveOnly false); it hears the activation messages through
    // its hook on the main window.
    TDXTimer DXTimer;

    // ---- Configuration file, physics and lag constants, display, skin ----
    // Made here by name; the pages that show them lay them out.
    template <class T>
    T* CrearOpcion(const char* nombre) {
        T* c = new T(this);
        c->SetName(nombre);
        c->SetVisible(false);
        return c;
    }
    plat::TTrackBar* CrearDeslizador(const char* nombre, int maximo, int posicion);

    // Brakkon.ini, open for the whole run (see AbrirConfiguracion).
    std::unique_ptr<plat::IniFile> IniConfiguracion;
    // "01".."99" on a dedicated server: appended to [Conexiones] and [Perfil]
    // for the per-instance keys.
    std::string SufijoInstancia;
    // The program's first command-line argument ("-SERVER" makes a dedicated server).
    std::string PrimerArgumento;

    // Option switches.
    TBitCheckBox* bcb_ServidorDedicado = CrearOpcion<TBitCheckBox>("bcb_ServidorDedicado");
    TBitCheckBox* bcb_asincrono = CrearOpcion<TBitCheckBox>("bcb_asincrono");
    TBitCheckBox* bcb_multithread = CrearOpcion<TBitCheckBox>("bcb_multithread");
    TBitCheckBox* bcb_hardware = CrearOpcion<TBitCheckBox>("bcb_hardware");
    TBitCheckBox* bcb_do3D = CrearOpcion<TBitCheckBox>("bcb_do3D");
    TBitCheckBox* bcb_alpha = CrearOpcion<TBitCheckBox>("bcb_alpha");
    TBitCheckBox* bcb_alphaosd = CrearOpcion<TBitCheckBox>("bcb_alphaosd");
    TBitCheckBox* bcb_humo_transparente = CrearOpcion<TBitCheckBox>("bcb_humo_transparente");
    TBitCheckBox* bcb_humo_transparente_otros = CrearOpcion<TBitCheckBox>("bcb_humo_transparente_otros");
    TBitCheckBox* bcb_sombras = CrearOpcion<TBitCheckBox>("bcb_sombras");
    TBitCheckBox* bcb_sombras_otros = CrearOpcion<TBitCheckBox>("bcb_sombras_otros");
    TBitCheckBox* bcb_derrapes = CrearOpcion<TBitCheckBox>("bcb_derrapes");
    TBitCheckBox* bcb_32bits = CrearOpcion<TBitCheckBox>("bcb_32bits");
    TBitCheckBox* bcb_humo = CrearOpcion<TBitCheckBox>("bcb_humo");
    TBitCheckBox* bcb_humo_otros = CrearOpcion<TBitCheckBox>("bcb_humo_otros");
    TBitCheckBox* bcb_animaciones = CrearOpcion<TBitCheckBox>("bcb_animaciones");
    TBitCheckBox* bcb_himnos = CrearOpcion<TBitCheckBox>("bcb_himnos");
    TBitCheckBox* bcb_sonidos_otros = CrearOpcion<TBitCheckBox>("bcb_sonidos_otros");
    TBitCheckBox* bcb_musica_pista = CrearOpcion<TBitCheckBox>("bcb_musica_pista");
    TBitCheckBox* bcb_cpumeteorologia = CrearOpcion<TBitCheckBox>("bcb_cpumeteorologia");
    TBitCheckBox* bcb_ping = CrearOpcion<TBitCheckBox>("bcb_ping");
    TBitCheckBox* bcb_colisiones = CrearOpcion<TBitCheckBox>("bcb_colisiones");
    TBitCheckBox* bcb_estrategia = CrearOpcion<TBitCheckBox>("bcb_estrategia");
    TBitCheckBox* bcb_gasolina = CrearOpcion<TBitCheckBox>("bcb_gasolina");
    TBitCheckBox* bcb_ruedas = CrearOpcion<TBitCheckBox>("bcb_ruedas");
    TBitCheckBox* bcb_repostar = CrearOpcion<TBitCheckBox>("bcb_repostar");
    TBitCheckBox* bcb_simulacion = CrearOpcion<TBitCheckBox>("bcb_simulacion");
    TBitCheckBox* bcb_MeteoAleatoria = CrearOpcion<TBitCheckBox>("bcb_MeteoAleatoria");
    TBitCheckBox* bcb_resolucion = CrearOpcion<TBitCheckBox>("bcb_resolucion");
    // Sliders.
    plat::TTrackBar* tb_cpumeteorologia = CrearDeslizador("tb_cpumeteorologia", 12, 8);
    plat::TTrackBar* tb_vol_general = CrearDeslizador("tb_vol_general", 100, 95);
    plat::TTrackBar* tb_vol_motor = CrearDeslizador("tb_vol_motor", 100, 80);
    plat::TTrackBar* tb_vol_motor_otros = CrearDeslizador("tb_vol_motor_otros", 100, 80);
    plat::TTrackBar* tb_vol_derrapes = CrearDeslizador("tb_vol_derrapes", 100, 88);
    plat::TTrackBar* tb_vol_golpe = CrearDeslizador("tb_vol_golpe", 100, 80);
    plat::TTrackBar* tb_vol_hierba = CrearDeslizador("tb_vol_hierba", 100, 90);
    plat::TTrackBar* tb_vol_arena = CrearDeslizador("tb_vol_arena", 100, 90);
    plat::TTrackBar* tb_vol_lluvia = CrearDeslizador("tb_vol_lluvia", 100, 95);
    plat::TTrackBar* tb_vol_voces = CrearDeslizador("tb_vol_voces", 100, 90);
    plat::TTrackBar* tb_vol_meta = CrearDeslizador("tb_vol_meta", 100, 80);
    plat::TTrackBar* tb_vol_musica = CrearDeslizador("tb_vol_musica", 100, 50);
    plat::TTrackBar* tb_vol_himnos = CrearDeslizador("tb_vol_himnos", 100, 11);
    plat::TTrackBar* tb_NivelIA = CrearDeslizador("tb_NivelIA", 100, 100);
    plat::TTrackBar* tb_ValorMeteo = CrearDeslizador("tb_ValorMeteo", 127, 0);
    // A second slider of the start value on the circuits page, which drives the first.
    plat::TTrackBar* tb_ValorMeteo2 = CrearDeslizador("tb_ValorMeteo2", 127, 0);
    plat::TTrackBar* tb_CambiosLluvia = CrearDeslizador("tb_CambiosLluvia", 100, 0);
    plat::TTrackBar* tb_res1jug = CrearDeslizador("tb_res1jug", 0, 0);
    // Edits and labels.
    TTransEdit* te_IP = CrearOpcion<TTransEdit>("te_IP");
    TTransEdit* te_Equipo = CrearOpcion<TTransEdit>("te_Equipo");
    TTransEdit* te_Chat = CrearOpcion<TTransEdit>("te_Chat");
    plat::TLabel* l_ValorMeteo = CrearOpcion<plat::TLabel>("l_ValorMeteo");
    plat::TLabel* l_valor_cambios_meteo = CrearOpcion<plat::TLabel>("l_valor_cambios_meteo");
    plat::TLabel* lv_NivelIA = CrearOpcion<plat::TLabel>("lv_NivelIA");
    plat::TLabel* l_skin = CrearOpcion<plat::TLabel>("l_skin");
    plat::TLabel* l_skin_by = CrearOpcion<plat::TLabel>("l_skin_by");
    // The race display control.
    plat::TDisplayBox* DXDrawControl = CrearOpcion<plat::TDisplayBox>("DXDraw");

    // Values of the configuration (EsServidorDedicado is program-wide).
    bool VerFrames = false, VerOSD = true, VerOSDKm = true, VerOSDMapa = true, OcultarOSD = true;
    int32_t TiempoEtiquetaVisible = 2000;
    int32_t AlphaLluvia = 70, AlphaFantasma = 100, AlphaLAG = 130, AlphaInvisible = 60;
    int32_t OSDPosicionesCada = 5, OSDParadasCada = 6, OSDDiferenciasCada = 3, OSDComparacionCada = 3;
    bool SonidosActivos = true;
    bool MusicaActiva = true;  // the music player's music-on switch
    std::string FicheroMotorRemotos = "MotorRemotos.wav";
    bool UsarMeteorologia = true;
    int32_t PrecisionFantasma = 90, PrecisionRepeticion = 60;
    bool PermitirMotos = false;
    std::string URLBase;
    bool ModoTest = false;
    int32_t LimiteJugadores = 32;
    TeclasAtajo Teclas;
    int32_t IndiceJoystick = -1;
    bool DepuracionTramas = false;
    int32_t MaxJugadores = 32;
    int32_t VueltasPractica = 250, TiempoPractica = 20;
    int32_t VueltasClasificacion = 2, TiempoClasificacion = 10;
    int32_t VueltasCarrera = 5, TiempoCarrera = 1, TiempoFinCarrera = 5;
    int32_t TendenciaMeteo = 2;
    int32_t NumeroBots = 20;
    int32_t ModoJuego = 1;
    // Filled by the catalogue and language loaders; written back by GuardarConfiguracion.
    std::vector<std::string> ListaCategoriasBots, ListaLenguajes;
    int32_t IndiceCategoriaBots = -1, IndiceLenguaje = -1;
    // The local player's name and the loaded circuit, as the configuration stores them.
    std::function<std::string()> NombreJugadorActual;
    std::function<std::string()> NombreCircuitoActual;
    bool CargandoCircuito = false;
    // Switches joystick input off (index below 0) or to that joystick.
    std::function<void(int indice)> AplicarJoystick;

    ConstantesFisica Fisica;
    ConstantesLag Lag;
    std::unique_ptr<TPantallaPrincipal> Pantalla;
    std::unique_ptr<TSkin> Skin;
    // Where the configuration's messages go (none: the program's message box).
    TAvisos* AvisosConfiguracion = nullptr;
    TAvisos& Avisos();

    // Opens Brakkon.ini in the base folder and makes the display and skin
    // holders on it.
    void AbrirConfiguracion();
    // The name of the main page control's active page ("" when none).
    std::string PaginaActiva() const;
    bool CargarOpciones();
    bool GuardarConfiguracion();
    // The player's own window mode while the editor holds the display full
    // screen for itself: what the configuration keeps (a program ended in
    // the editor starts again as the player chose). Unset otherwise.
    std::optional<bool> PantallaCompletaElegida;
    bool CargarFisica();
    bool CargarConstantesLag();
    void AplicarFisicaServidor() {}
    bool ListarResoluciones();
    void CambiarModoPantalla(bool completa);
    void RefrescarPaleta();
    void AplicarResolucion(int anchoCircuito, int altoCircuito);
    bool AplicarSkin(bool primera);
    // The skin's race graphics: the main image list (147 entries in their
    // fixed order, car pictures appended behind), the fonts and numbers, the
    // menu pictures and colours, and the race-screen layout.
    plat::ImageList DXImageList;
    std::unique_ptr<TGraficosCarrera> GraficosCarrera;
    std::unique_ptr<TGraficosMenu> GraficosMenu;
    ColoresChat Chat;
    DisenoOSD Diseno;
    // Makes the holders above and hands them to the skin and the display.
    void PrepararGraficosSkin();
    // The race-screen layout for the current surface (the display calls it).
    void CalcularDisenoOSD();
    // Start-up of the configuration in the main form's order: the file, the
    // display modes, the skin, the options, the lag and physics constants,
    // then the display in the stored mode.
    void ArrancarConfiguracion();

private:
    // Writes what is still unsaved in Brakkon.ini when the form goes
    // (declared after the file, so it runs before the file closes).
    struct CierreConfiguracion {
        TF_Principal* forma;
        ~CierreConfiguracion();
    } cierreConfiguracion_{this};
    // The frame timer's hook on the main window's activation messages.
    int ganchoTemporizador_ = 0;

public:
    // ---- end of configuration, physics, display and skin ----

    // ---- Language ----
    // Set at creation; the first tick of the frame timer clears it.
    uint8_t Arrancando = 1;
    // What the language loader and writer take from the main form.
    TEntornoIdioma EntornoIdioma();
    // The languages of the folder Lenguajes and the configured one's index.
    void CargarLenguajes();
    // The creation's load of the configured language.
    bool CargarIdioma();
    // The options page's arrows: -1 left, +1 right.
    bool CambiarIdioma(int paso);

    // ---- Creation and closing, the Box page's buttons, hot keys ----
    // The creation in its fixed order (after the dialogs exist).
    void FormCreate();
    // The closing in its fixed order; a second request is refused.
    void FormClose(plat::TObject* sender, plat::TCloseAction& accion);
    void sb_salirClick();
    void sb_jugarClick();
    // The hot keys of every page (also fed by joystick buttons).
    void FormKeyDown(plat::TObject* sender, uint16_t& tecla, plat::TShiftState estado);
    // Set by a key that took the player to another page or field: its
    // character was meant for where he was, and is typed nowhere.
    bool TragarCaracter = false;
    // FormKeyDown's work: each binding of the key, in the help's order of steps.
    void Atajos(plat::TObject* sender, uint16_t& tecla, plat::TShiftState estado);
    // Saves the control's area of our window as the next Capturas/captura<nnn>.jpg.
    std::string CapturarPantalla(plat::TControl* control);

    bool ConfiguracionExistia = false;
    bool PrimerCiclo = true;
    double PosicionIntro = -50;
    int32_t FechaHoy = 0;
    DigestoPerezoso DigestoEjecutable;
    std::string FirmaDigital;
    // The dedicated server's instance number, held until the form goes.
    std::unique_ptr<plat::InstanceLock> BloqueoInstancia;
    TListaSonidos ListaSonidos;
    int16_t VolumenGeneral = 95;
    bool Cerrando = false;
    bool ChatEnPista = true;
    int16_t PrimeraFilaParrilla = 1;
    int16_t DesplazamientoX = 0, DesplazamientoY = 0;
    bool MenuCompacto = false;
    // Moves the menu controls by the offsets, anchors the corner labels and
    // places the compact menu (not on a dedicated server).
    void DisponerControles();
    std::array<int32_t, 256> PaletaValores{}, PaletaMeteo{};
    uint16_t ModoPanelInfo = 1;
    // The named text lists the catalogues fill (empty until their loaders run).
    std::vector<std::string> ListaJugadores, ListaBots, ListaCircuitos, ListaCarpetasCircuitos,
        CircuitosSeleccionados, JugadoresSeleccionados, BotsSeleccionados, ListaImagenesCoches, ListaMecanicos,
        ListaPaises, ListaMensajesPista, ListaChat;
    // The sprites, the session and the cars as the engine sees them.
    std::unique_ptr<plat::SpriteEngine> MotorSprites;
    std::unique_ptr<SesionCarrera> Sesion;
    OpcionesCarrera OpcionesSesion;
    ValoresMarchas Marchas;
    EntornoCoche EntornoCoches;
    std::unique_ptr<TCircuito> CircuitoActual;
    TCoche* CocheJugador = nullptr;
    std::unique_ptr<TConexionRed> ConexionRed;
    TAccionesPrincipal Acciones;
    // Steps of the creation that ran, in order (what a closing must undo).
    std::vector<std::string> PasosCreacion, PasosCierre;
    // Clicks the main form's speed button of that name; false when there is none.
    bool PulsarBoton(const std::string& nombre);
    // The first free Capturas/captura<nnn>.jpg, relative to the base folder.
    static std::string SiguienteCaptura();
    void HabilitarNavegacionBox(bool si);
    // The session's end, moved on by a pause like the race start.
    double FinSesion = 0;
    // The help text of the hot keys and the player's driving keys.
    std::string TextoAyudaTeclas() const;
    // The help's name of the program's action on `tecla` ("" when none).
    std::string AccionAtajo(uint16_t tecla) const;
    uint16_t TeclaDe(const char* funcion) const;
    // The information board that the VerInfo key shows next.
    void SiguientePanelInfo();
    TBitCheckBox* bcb_repeticion = CrearOpcion<TBitCheckBox>("bcb_repeticion");

    // ---- Set-up, AI and weather sliders, profile buttons, links ----
    plat::TTrackBar* tb_Relacion = CrearDeslizadorRango("tb_Relacion", 0, 100, 0);
    plat::TTrackBar* tb_Direccion = CrearDeslizadorRango("tb_Direccion", 1, 64, 1);
    plat::TTrackBar* tb_ABS = CrearDeslizadorRango("tb_ABS", 1, 64, 1);
    plat::TTrackBar* tb_Traccion = CrearDeslizadorRango("tb_Traccion", 1, 64, 1);
    plat::TTrackBar* tb_Gasolina = CrearDeslizadorRango("tb_Gasolina", 1, 180, 1);
    plat::TTrackBar* tb_VelocidadIA = CrearDeslizadorRango("tb_VelocidadIA", 95, 105, 100);
    plat::TTrackBar* tb_AceleracionIA = CrearDeslizadorRango("tb_AceleracionIA", 90, 110, 100);
    plat::TTrackBar* tb_GiroIA = CrearDeslizadorRango("tb_GiroIA", 90, 110, 100);
    plat::TLabel* l_relacion = CrearOpcion<plat::TLabel>("l_relacion");
    plat::TLabel* l_direccion = CrearOpcion<plat::TLabel>("l_direccion");
    plat::TLabel* l_ABS = CrearOpcion<plat::TLabel>("l_ABS");
    plat::TLabel* l_Traccion = CrearOpcion<plat::TLabel>("l_Traccion");
    plat::TLabel* l_Gasolina = CrearOpcion<plat::TLabel>("l_Gasolina");
    plat::TLabel* lv_VelocidadIA = CrearOpcion<plat::TLabel>("lv_VelocidadIA");
    plat::TLabel* lv_AceleracionIA = CrearOpcion<plat::TLabel>("lv_AceleracionIA");
    plat::TLabel* lv_GiroIA = CrearOpcion<plat::TLabel>("lv_GiroIA");
    plat::TLabel* l_vaor_cpumeteorologia = CrearOpcion<plat::TLabel>("l_vaor_cpumeteorologia");
    plat::TLabel* l_web = CrearOpcion<plat::TLabel>("l_web");
    plat::TLabel* l_miemail = CrearOpcion<plat::TLabel>("l_miemail");
    int16_t DivisorLluviaCPU = 24, FactorMeteoCPU = 64;
    // The best lap with the current set-up (kept with the set-up): lap and
    // partial times, speeds; any set-up change clears it.
    struct RecordSetUp {
        std::array<double, 4> Tiempos{};
        std::array<double, 4> Velocidades{};
    } RecordSetUpActual;
    plat::TTrackBar* CrearDeslizadorRango(const char* nombre, int minimo, int maximo, int posicion);
    // Binds the slider and link handlers (once, after the controls exist).
    void EnlazarDeslizadores();
    void tb_RelacionChange();
    void tb_DireccionChange();
    void tb_ABSChange();
    void tb_TraccionChange();
    void tb_GasolinaChange();
    void tb_VelocidadIAChange();
    void tb_AceleracionIAChange();
    void tb_GiroIAChange();
    void tb_cpumeteorologiaChange();
    void InvalidarTiemposParciales();
    void l_webClick();
    void l_miemailClick();
    // The product's home page and the contact address (settings [Configuracion] PaginaInicio / Contacto).
    std::string PaginaInicio() const;
    // The players page: profiles (new, delete).
    void sb_CrearClick();
    void sb_BorrarClick();
    // The players page shows the bots of the current set (else the players).
    bool MostrandoBots = false;
    // A sponsored championship event is in force: the player cannot change.
    bool CampeonatoPatrocinado = false;
    // The championship guard of the profile buttons; true when it stopped the click.
    bool BloqueoCampeonato();
    void HabilitarBotonesPerfil(bool si);
    std::string DireccionContacto() const;
    // ---- Web uploads (bound by the web client; nothing while unbound) ----
    void sb_SubirTiemposClick() {
        if (Acciones.SubirTiempos) Acciones.SubirTiempos();
    }
    void sb_BorrarTiempoClick() {
        if (Acciones.BorrarTiempo) Acciones.BorrarTiempo();
    }
    bool SubirFantasma(const std::string& local, const std::string& remota) {
        return Acciones.SubirFantasma && Acciones.SubirFantasma(local, remota);
    }
    bool SubirResultados() { return Acciones.SubirResultados && Acciones.SubirResultados(); }
    // ---- Race session (race/sesion) ----
    // The weekend on the chosen circuit; shared so that this header needs
    // only its name.
    std::shared_ptr<SesionPrincipal> SesionJuego;
    // The frame timer's handler: one tick of the game loop, with the
    // milliseconds since the previous one (the tick may cap them in place).
    void DXTimerTimer(int& LagCount);
    // Hands the frame timer's calls to DXTimerTimer (once: later calls change nothing).
    void ConectarTickSesion();
    // Something needs the frame tick at its rate: the start-up's first tick,
    // the intro's scroll, a session or replay under way, a network link, a
    // joystick to read. Otherwise the pages wait on their input.
    bool FotogramasNecesarios() const;
    bool TickSesionConectado = false;
    // ---- end of race session ----

    // ---- Menu pages (menus/): page moves, main menu, circuits, players ----
    // The pages of the one page control; made by CrearPaginasMenu before the
    // creation lays the controls out (none in the shell's own tests).
    plat::TPageControl* PageControl = nullptr;
    plat::TTabSheet *ts_intro = nullptr, *ts_Menu = nullptr, *ts_conexion = nullptr, *ts_Circuitos = nullptr,
                    *ts_Jugadores = nullptr, *ts_Box = nullptr, *ts_pista = nullptr, *ts_Opciones = nullptr;
    // The content catalogues the pages show and change (bound at start-up).
    Catalogos* CatalogosMenus = nullptr;
    // The start-up car that carries the profile shown on the players page;
    // never a car of the session.
    TCoche* CochePerfil = nullptr;
    // The session whose cars the garage and the race screen use: the
    // weekend's once one runs, else the form's own.
    SesionCarrera* SesionEnJuego = nullptr;
    // Writable: what the web service and the garage learn of the circuit
    // (its record, the ghost chosen) belongs to the one in play.
    TCircuito* CircuitoEnJuego = nullptr;
    // The game that loaded the session's circuit was left: the next choice
    // of a circuit loads it afresh, as for an empty circuit.
    bool CircuitoLiberado = false;
    SesionCarrera& SesionActual() { return SesionEnJuego ? *SesionEnJuego : *Sesion; }
    const TCircuito* CircuitoDeSesion() const { return CircuitoEnJuego ? CircuitoEnJuego : CircuitoActual.get(); }
    TCircuito* CircuitoDeSesion() { return CircuitoEnJuego ? CircuitoEnJuego : CircuitoActual.get(); }
    // 4 garage, 1 connection page (the circuits page: any other), 2 any other.
    uint8_t OrigenPagina = 2;
    int32_t ModoJuegoAlEntrar = 1;
    std::vector<std::string> CircuitosElegidosAlEntrar;
    // The type-ahead text (upper case) and the tick of its last key.
    std::string TextoBusqueda;
    uint32_t TickBusqueda = 0;
    bool VerCocheReferencia = false;
    bool MinimizadoEnBandeja = false;
    bool GrabandoIA = false;
    int32_t VersionServidor = 112;
    bool PartidaEnInternet = false;
    std::string PrefijoChatPrivado;
    // 1: the human roster is shown, 0: the bots.
    uint8_t VerJugadores = 1;
    // Championship and sponsored-event state, ended by the intro and menu moves.
    std::string CodigoCampeonato, NickSulka, URLAvisoPiloto, ServicioCuenta, ModoPrueba = "R";
    int32_t NumeroCarrera = 0;
    double RecordSulka = 0.0416666493;
    // Intro scroll: pixels revealed so far.
    double DesplazamientoIntro = -50;

    // Page moves and what each runs.
    void IrAIntro();
    void IrAMenu();
    void IrAConexion();
    void IrAJugadores();
    void IrABox();
    void IrACircuitos();
    void LiberarMemoria();
    void TraerDialogosAlFrente();
    void VaciarNavegador();
    int ContarVotantes();
    // The page move's common frame: the page shown, messages pumped, the wait box hidden.
    void MostrarPagina(plat::TTabSheet* pagina);
    // Leaves the game and shows m30a..m30c when the host runs another version; true then.
    bool VersionDistinta();
    void sb_JugadoreClick();
    void sb_circuitosClick();
    void rl_minimizarClick();
    void Restaurar1Click();
    void Salir1Click();
    void FormKeyPress(plat::TObject* sender, char& c);
    // Enter in the garage's chat edit `e_chat` or the race screen's `te_Chat`:
    // a line that is not blank goes to the game as the local driver's.
    void e_chatKeyPress(plat::TObject* sender, char& key);
    // Look-ups of numbered controls.
    plat::TLabel* EtiquetaChatJugador(int n);
    plat::TLabel* EtiquetaChatMensaje(int n);
    plat::TImage* ImagenPrevCircuito(int n);
    plat::TImage* ImagenSelCircuito(int n);
    plat::TLabel* EtiquetaSelCircuito(int n);
    plat::TImage* ImagenPerfil(int n);
    plat::TSpeedButton* BotonCochePer(int n);
    plat::TSpeedButton* BotonNombrePer(int n);
    plat::TImage* ImagenSelPer(int n);
    plat::TImage* ImagenParrilla(int n);
    plat::TLabel* EtiquetaNombrePiloto(int n);

    // The main menu.
    void l_RXMouseDown(plat::TObject* sender);
    void l_RXMouseUp(plat::TObject* sender);
    void l_RXMouseEnter(plat::TObject* sender);
    void l_RXMouseLeave(plat::TObject* sender);
    void ib_SkinIzqClick();
    void ib_SkinDerClick();
    void l_CreditosClick();
    // Hosts the game the creation dialog describes (the menu's command and
    // the console's connect button); false when it could not be opened.
    bool CrearPartidaOnline();
    void l_EditorCircuitosClick();
    void l_CarreraRapidaClick();
    void l_SalirClick();

    // The circuits page and the game modes.
    void MostrarInfoCircuito();
    std::string MostrarVistaPrevia(int indice);
    void MostrarModoContrareloj();
    void MostrarModoCarrera();
    void sb_mjContrarelojClick();
    void sb_mjCarreraClick();
    void ib_CiruitoIzquierdaClick();
    void ib_CiruitoDerechaClick();
    void i_PrevCircuitoClick(plat::TObject* sender);
    void sb_SiguienteCircuitosClick();
    void sb_AtrasCircuitosClick();
    void i_TendenciaMeteoClick();
    void tb_ValorMeteo2Change();
    void bcb_MeteoAleatoriaClick();
    void SesionDeslizadoresAValores();
    // Loads the chosen circuit for the weekend (the session made when none runs).
    bool CargarCircuitoSeleccionado();
    // The weather chosen on the form (start value, changes, tendency, random
    // start) goes to the session, which makes its forecast from it.
    void PrevisionMeteoElegida();

    // Championship mode: the host fetches the published championships and
    // applies the chosen race.
    void MostrarModoCampeonato();
    // The weather of each session of a championship race (one-byte code, 61 minutes).
    std::string PrevisionPractica, PrevisionClasificacion, PrevisionCarrera;
    // The banner of the own game; the KERS limit of the session (201 free).
    std::string BannerPartida;
    // The own game's comment on the web list.
    std::string ComentarioPartida;
    int16_t BloqueoKers = 201;

    // The players page.
    void MostrarPerfil();
    void sb_JugadoresClick();
    void sb_BotsClick();
    // The first two buttons: the site's rank and forum profile of the driver
    // on display, or, with the bot roster, all bots and none.
    void sb_RankClick();
    void sb_PerfilClick();
    void seleccionarPerfil(plat::TObject* sender);
    void ib_JugPerfIzqClick();
    void ib_JugPerfDerClick();
    void te_EscuderiaExit();
    void te_SiglasExit();
    void te_NumeroExit();
    void l_neumaticosClick();
    void ts_NombrePerfilExit(int n);
    // Car choice arrows: part 0 type, 1 brand, 2 model, 3 author; paso -1 left, +1 right.
    void CambiarImagenCoche(int parte, int paso);
    void CambiarMecanicos(int paso);
    void CambiarBandera(int paso);
    void te_PaisJugadorExit();
    // Saved configurations: a click recovers slot n, a drop of the car picture stores it.
    void i_PerfGuardadoClick(int n);
    void GuardarEnPerfilGuardado(int n);
    // The search labels: the one clicked becomes the type-ahead's target.
    void l_BusquedaClick(plat::TObject* sender);
    // The players page's type-ahead: the opaque search label's list chooses.
    void BuscarEnPerfil();
    void CambiarCategoriaBots(int paso);
    // The profile's sounds: grupo 0 engine, 1 skid, 2 crash, 3 grass, 4 sand;
    // no wrapping round at the ends.
    void CambiarSonido(int grupo, int paso);
    // The input devices: 0 keyboard, 1 mouse, 2 joystick (one excludes the others).
    void ElegirDispositivo(int dispositivo);
    void bcb_MarchaAtrasClick();
    void bcb_FFBClick();
    void bcb_inv_direcClick();
    void tb_JoyStickChange();
    // A bot style slider moved (its index in DeslizadoresBot).
    void CambiarDeslizadorBot(int indice);
    void tb_NivelIAChange();
    // The circuit's AI laps: one step left or right, read into the circuit.
    void CambiarFicheroIA(int paso);
    void MostrarFicheroIA();
    // Lists the AI laps of the circuit in play and shows the chosen one.
    void CargarListaIA();
    // The garage's ghost switch (written to the profile at once) and the
    // KERS caption that toggles its switch.
    void bcb_FantasmaClick();
    void l_setup_kersClick();
    // What the refresh shows of sounds, devices and bot style, and which
    // controls each roster shows, with its background.
    void MostrarSonidosYControles();
    void MostrarControlesRoster();
    // Set while the refresh fills the page's sliders (their changes are not edits).
    bool RellenandoPerfil = false;
    void sb_AtrasJugadoresClick();
    void sb_SiguienteJugadoresClick();
    // The next button as clicked: in an online game, out remote cars named
    // again are taken over first and the peers hear what the press changed.
    void sb_SiguienteJugadoresPulsado();
    // The web login of a new human driver of an online game; false ends the press.
    bool ConectarJugadorWeb(const std::string& nombre);
    // The race number and order key the host answers (-1 while waiting).
    int16_t NumeroAsignado = -1, ClaveAsignada = 0;
    // ---- end of menu pages ----

    // ---- Replay recording (menus/) ----
    // The record switch: on starts a recording of the running session, off writes it.
    void bcb_repeticionClick();
    // The garage's record button: turns the switch over and shows its state.
    void sb_recClick();
    // Stops recording and writes the file; true when it was written.
    bool GrabarRepeticion();
    // The main menu's replays entry: the browser, then the chosen replay
    // set up for playback (m202 and the game left when that fails).
    void l_repeticionesClick();

    // ---- Championships and sponsored events (web/) ----
    void sb_mjCampeonatoClick();
    void i_campeonatoClick();
    void sb_sulkaClick();
    void AbrirCampeonatosSulka();
    // What these entries need of the menu pages and the session.
    TSeamsCampeonatos Campeonatos;
    // The session's set-up limits (KERS, gear ratio, steering, traction,
    // ABS, tyres, fuel; 201 = free) and their lock.
    std::array<int16_t, 7> LimitesSetUp{201, 201, 201, 201, 201, 201, 201};
    TBitCheckBox* bcb_setups_bloqueados = CrearOpcion<TBitCheckBox>("bcb_setups_bloqueados");
    // ---- end of championships ----
};

