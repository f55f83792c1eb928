// The main form's creation: every object it owns for the program's life,
// made in a fixed order, each step handed to the part that knows it.
#include "shell/crear_principal.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/comun/colores.h"
#include "engine/comun/identificador_maquina.h"
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "platform/core/clock.h"
#include "platform/core/digest.h"
#include "platform/core/paths.h"
#include "platform/core/process_priority.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "shell/enlace_servidor_principal.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/mensaje.h"
#include "shell/musica_juego.h"
#include "shell/pista_grafica.h"
#include "shell/principal.h"
#include "shell/titulos_consola.h"

// The whole argument must match: "-server" does, "-server2" does not. Either condition is enough.
bool PideServidorDedicado(const std::string& primerArgumento, bool claveConfiguracion) {
    return rtl::UpperCase(primerArgumento) == "-SERVER" || claveConfiguracion;
}

// The limits are applied before narrowing to 16 bits, so 70000 gives 100 and -5 gives 0.
int16_t VolumenGeneralAcotado(int valor) { return static_cast<int16_t>(valor < 0 ? 0 : valor > 100 ? 100 : valor); }

bool PrimeraEjecucionVersion(double versionGuardada, const std::string& subVersionGuardada) {
    return rtl::Round(versionGuardada * 100) < rtl::Round(VersionPrograma * 100) ||
           subVersionGuardada != SubVersionPrograma;
}

std::string AvisoPrimeraEjecucion() {
    return "Version 1.12" + std::string(SubVersionPrograma) + "\r\r" + Mensaje("aviso_gratuito");
}

plat::TPoint DesplazamientoMenus(int ancho, int alto) {
    // Division truncates toward 0, as the layout was measured.
    const int x = (ancho - 1032) / 2;
    // A height of 637 gives -80 and stays; 635 gives -81 and becomes -105. The jump takes every
    // offset below -80 past DesplazamientoMenuCompacto (-99), which FormCreate tests to choose the
    // compact menu.
    int y = (alto - 797) / 2;
    if (y < -80) y = -105;
    return {x, y};
}

std::string CalcularFirmaDigital(bool modoLinux) {
    if (modoLinux) return {};
    // No disk serial is read here: the machine's volume identifier stands for it.
    return plat::Md5Hex(IdentificadorVolumen());
}

// /proc/self/exe links to the running program on Linux. A link or file that cannot be read gives
// an empty text instead of an exception.
std::string CalcularDigestoEjecutable() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return plat::Md5HexOfFile(exe).value_or(std::string());
}

namespace {

// A step of the creation, noted for the closing's checks and the tests.
void Paso(TF_Principal& f, const char* nombre) { f.PasosCreacion.emplace_back(nombre); }

}  // namespace

// The order of the steps carries dependencies: the configuration is opened before the settings are
// read from it, the language is loaded before the first-run message, and the sprite engine exists
// before the player's car. Optional work goes through the hooks in Acciones, each tested before
// its call. A dedicated server skips sound, music, full screen and menu layout, and gets a console
// form instead.
void TF_Principal::FormCreate() {
    using plat::Application;
    rtl::Randomize();
    PosicionIntro = -50;
    PrimerCiclo = true;
    FechaHoy = static_cast<int32_t>(std::floor(plat::Date()));
    SetColor(plat::clBlack);
    // The digest waits for its first reader.
    DigestoEjecutable = DigestoPerezoso();
    Paso(*this, "Digesto");

    // Addresses are handed over, not values, so the constants that CargarConstantesLag and
    // CargarFisica load further down are seen through the same pointers.
    EntornoCoches.Fisica = &Fisica;
    EntornoCoches.Lag = &Lag;
    EntornoCoches.Marchas = &Marchas;
    EntornoCoches.Opciones = &OpcionesSesion;
    Sesion = std::make_unique<SesionCarrera>();
    // A plain pointer; Sesion keeps the ownership. Replacing the session object means setting this
    // again.
    EntornoCoches.Sesion = Sesion.get();
    // For fuel the lock is a ceiling that tb_GasolinaChange compares with the slider, so 201
    // leaves every position up to 201 alone.
    OpcionesSesion.BloqueoRelacion = OpcionesSesion.BloqueoDireccion = OpcionesSesion.BloqueoTraccion = 201;
    OpcionesSesion.BloqueoABS = OpcionesSesion.BloqueoRuedas = OpcionesSesion.BloqueoGasolina = 201;
    ChatEnPista = true;
    PrimeraFilaParrilla = 1;
    Cerrando = false;
    Sesion->InicioCarrera = 0;
    Sesion->PrevisionMeteo.assign(61, static_cast<char>(250));  // the one-byte code of 0: dry

    std::error_code ec;
    // With the error code passed in, a log that is absent or cannot be removed does not stop the
    // creation.
    std::filesystem::remove(plat::Base().Root() / "log_errores.txt", ec);
    // Noted before AbrirConfiguracion, so it tells whether the file was there before this run
    // opened it.
    ConfiguracionExistia = plat::Base().FileExists("Brakkon.ini");
    if (!IniConfiguracion) AbrirConfiguracion();
    Paso(*this, "Configuracion");

    FirmaDigital = CalcularFirmaDigital(IniConfiguracion->ReadBool("Configuracion", "ModoLinux", false));
    Sesion->FirmaDigital = FirmaDigital;

    // An argument already set on the form wins over the one from the command line.
    if (PrimerArgumento.empty()) PrimerArgumento = PrimerArgumentoPrograma;
    EsServidorDedicado =
        PideServidorDedicado(PrimerArgumento, IniConfiguracion->ReadBool("Conexiones", "ServidorDedicado", false));
    if (EsServidorDedicado) {
        BloqueoInstancia = plat::InstanceLock::TakeFirstFree(plat::Base().Root(), "ServidorDedicado");
        // With no lock obtained the server still starts, under the suffix "99".
        SufijoInstancia = BloqueoInstancia ? BloqueoInstancia->Suffix() : "99";
        Application->SetTitle("ZVK " + SufijoInstancia);
        SetCaption("ZVK " + SufijoInstancia);
    } else {
        SufijoInstancia.clear();
        Application->SetTitle("Brakkon");
        SetCaption("Brakkon");
    }
    Paso(*this, "Instancia");

    ListaSonidos.CrearRanuras();
    VolumenGeneral = VolumenGeneralAcotado(IniConfiguracion->ReadInteger("Volumen", "General", 95));
    Paso(*this, "Sonidos");

    CargarIdioma();
    Paso(*this, "Idioma");
    Application->HintPainter = PintarPista;
    Application->HintHidePause = 250000;
    Application->HintPause = 500;
    // The registry of the embedded browser does not exist here: nothing to change.
    Paso(*this, "Registro");

    // A missing or unreadable version becomes 0, which is below 112 hundredths and so counts as a
    // first run.
    const double version = rtl::StrToFloatDef(IniConfiguracion->ReadString("Version", "Version", "0"), 0);
    if (PrimeraEjecucionVersion(version, IniConfiguracion->ReadString("Version", "SubVersion", "A"))) {
        // No firewall is changed: listening needs no exception here.
        IniConfiguracion->WriteBool("Configuracion", "PuedeConectar", false);
        MostrarMensaje(AvisoPrimeraEjecucion(), "", Boton(1), "");
        Paso(*this, "PrimeraEjecucion");
    }

    SonidosActivos = IniConfiguracion->ReadBool("Sonidos", "Sonidos", true);
    if (SonidosActivos && !EsServidorDedicado && Acciones.IniciarSonido) Acciones.IniciarSonido();
    Paso(*this, "Sonido");

    MotorSprites = std::make_unique<plat::SpriteEngine>();
    // Without a display mode the creation ends here: the track, the car and the connection are not
    // made, and DXTimer is not enabled by this function.
    if (!ListarResoluciones()) {
        Paso(*this, "SinModos");
        Application->Terminate();
        return;
    }
    Paso(*this, "ModosPantalla");
    AplicarSkin(true);
    Paso(*this, "Skin");
    if (Acciones.IniciarMusica && !EsServidorDedicado)
        Acciones.IniciarMusica(IniConfiguracion->ReadBool("Sonidos", "Musica", true), VolumenGeneral);
    Paso(*this, "Musica");

    CircuitoActual = std::make_unique<TCircuito>();
    // The car receives the sprite engine and EntornoCoches, so both must be ready by now. The
    // session and CochePerfil point to this same object, not to copies.
    CocheJugador = new TCoche(*MotorSprites, EntornoCoches, 0, 0, "", "", "", true, false, 0, 0);
    Sesion->CocheJugador = CocheJugador;
    CochePerfil = CocheJugador;
    Paso(*this, "CocheJugador");

    if (Acciones.CargarCatalogos) Acciones.CargarCatalogos();
    CargarOpciones();
    if (Pantalla) Pantalla->ProfundidadColor = bcb_32bits->Checked() ? 32 : 16;
    CargarConstantesLag();
    CargarFisica();
    Paso(*this, "Opciones");

    ConexionRed = std::make_unique<TConexionRedInactiva>(bcb_asincrono->Checked(), !bcb_multithread->Checked(),
                                                         MaxJugadores);
    Paso(*this, "ConexionRed");

    Application->ProcessMessages();
    // For a dedicated server the first condition already decides, and the full-screen setting is
    // not even read.
    CambiarModoPantalla(!EsServidorDedicado && IniConfiguracion->ReadBool("Pantalla", "PantallaCompleta", true));
    Application->ProcessMessages();
    Paso(*this, "PantallaCompleta");

    auto* paginas = Find<plat::TControl>("PageControl");
    // Measured after CambiarModoPantalla, so the offsets fit the size the pages have in the chosen
    // mode. Without a page control the form's client area is used.
    const plat::TPoint d =
        DesplazamientoMenus(paginas ? paginas->Width() : ClientWidth(), paginas ? paginas->Height() : ClientHeight());
    DesplazamientoX = static_cast<int16_t>(d.X);
    DesplazamientoY = static_cast<int16_t>(d.Y);
    // The offset is either at least -80 or exactly -105, so this is true only for the second.
    MenuCompacto = !EsServidorDedicado && DesplazamientoY < DesplazamientoMenuCompacto;
    if (!EsServidorDedicado) DisponerControles();
    if (!EsServidorDedicado && Acciones.MostrarPartidas) Acciones.MostrarPartidas();
    Paso(*this, "Disposicion");
    // The title music starts once the menus are laid out.
    if (!EsServidorDedicado && Acciones.ReproductorMusica)
        if (TQNBSonido* musica = Acciones.ReproductorMusica()) {
            EmpezarMusicaTitulo(*musica, plat::Base(), IniConfiguracion->ReadBool("Sonidos", "Musica", true));
            Paso(*this, "MusicaTitulo");
        }

    CrearDegradado({0x008000, 0x00FFFF, 0x0000FF}, PaletaValores);
    CrearDegradado({0x00FFFF, 0xC0C0C0, 0x800000}, PaletaMeteo);
    // A failure to change the priority is of no consequence.
    (void)plat::SetHighPriority(IniConfiguracion->ReadBool("Configuracion", "Prioridad", false));
    Paso(*this, "Prioridad");

    if (EsServidorDedicado) {
        // A console that already exists is reused; its titles and its switch are refreshed below
        // either way.
        if (!F_Server) F_Server = new TF_Server(Application, std::make_unique<TEnlaceServidorPrincipal>(*this));
        F_Server->SetCaption("ZVK " + SufijoInstancia);
        CopiarTitulosConsola(*F_Server, *this, F_CrearPartida, CharSetIdioma);
        F_Server->cb_ServidorDedicado->SetChecked(bcb_ServidorDedicado->Checked());
        F_Server->Show();
        Paso(*this, "ConsolaServidor");
    }

    // No game, and the icons and switches saying so.
    if (Acciones.Desconectar) Acciones.Desconectar();
    Paso(*this, "Desconectar");
    Application->ProcessMessages();
    // Enabled last, so that a tick finds the car, the session and the connection already made.
    DXTimer.SetEnabled(true);
    Paso(*this, "DXTimer");
}
