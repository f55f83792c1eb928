#pragma once
// The main form. The class is declared once here; each subsystem defines
// the methods it adds to it in its own files (race/, net/, menus/ ...).
#include "platform/sprites/dx_timer.h"
#include "platform/forms/form.h"
// Configuration, physics, display and skin.
#include <functional>
#include <memory>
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
#include "shell/colores_menu.h"
#include "shell/conexion_red.h"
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
    // Saves the control's area of our window as the next Capturas/captura<nnn>.jpg.
    std::string CapturarPantalla(plat::TControl* control);

    bool ConfiguracionExistia = false;
    bool PrimerCiclo = true;
    double PosicionIntro = -50;
    int32_t FechaHoy = 0;
    std::string DigestoEjecutable, FirmaDigital;
    // The dedicated server's instance number, held until the form goes.
    std::unique_ptr<plat::InstanceLock> BloqueoInstancia;
    TListaSonidos ListaSonidos;
    int16_t VolumenGeneral = 95;
    bool Cerrando = false;
    bool ChatEnPista = true;
    int16_t PrimeraFilaParrilla = 1;
    int16_t DesplazamientoX = 0, DesplazamientoY = 0;
    bool MenuCompacto = false;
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
    // The race screen's shared board: its kind (0 none, 9 positions, 10
    // pit stops), the milliseconds it still shows and its lines.
    struct TableroTV {
        int Tipo = 0;
        int32_t Tiempo = 0;
        std::vector<std::string> Lineas;
    } PanelTV;
    // The session's end, moved on by a pause like the race start.
    double FinSesion = 0;
    // The help text of the hot keys.
    std::string TextoAyudaTeclas() const;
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
    // Hands the frame timer's calls to DXTimerTimer.
    void ConectarTickSesion();
    // ---- end of race session ----
};

