// The options reader: Brakkon.ini into the option controls and fields.
#include "engine/comun/avisos.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "shell/configuracion_valores.h"
#include "shell/f_crear_partida.h"
#include "shell/lector_opciones.h"
#include "shell/principal.h"

namespace {

// The minutes of each session are at most an hour.
constexpr int32_t MaxMinutos = 60;

}  // namespace

// Fills the option controls and fields from the configuration, opening it first if it is not open
// yet. The order of the reads matters, since several values limit or supply the default of later
// ones. All reads go through `l`, which remembers a failure until the end. A result of false
// therefore does not mean that nothing changed: by then the values, defaults included, are already
// in place.
bool TF_Principal::CargarOpciones() {
    if (!IniConfiguracion) AbrirConfiguracion();
    const LectorOpciones l(*IniConfiguracion);
    // The first argument is compared without regard to case and wins over the file: with "-server"
    // the entry ServidorDedicado is not read at all.
    EsServidorDedicado = rtl::UpperCase(PrimerArgumento) == "-SERVER" ||
                         l.Booleano("Conexiones", "ServidorDedicado", false);
    bcb_ServidorDedicado->SetChecked(EsServidorDedicado);

    bcb_hardware->SetChecked(l.Booleano("Pantalla", "AceleracionHardware", true));
    // Each switch depends on one set just before it, so these lines must keep their order. With
    // AceleracionHardware off, do3D ends unchecked whatever the file says, and Alpha and AlphaOSD
    // follow it. The entry is read before the && test, so it is read even when its result cannot
    // count.
    bcb_do3D->SetChecked(l.Booleano("Pantalla", "do3D", true) && bcb_hardware->Checked());
    bcb_alpha->SetChecked(l.Booleano("Pantalla", "Alpha", true) && bcb_do3D->Checked());
    bcb_alphaosd->SetChecked(l.Booleano("Pantalla", "AlphaOSD", true) && bcb_do3D->Checked());

    // This interval is not an option of the file; each load sets it again.
    DXTimer.SetInterval(15);

    VerFrames = l.Booleano("Pantalla", "VerFrames", false);
    VerOSD = l.Booleano("Pantalla", "VerOSD", true);
    VerOSDKm = l.Booleano("Pantalla", "VerOSDKm", true);
    VerOSDMapa = l.Booleano("Pantalla", "VerOSDMapa", true);
    OcultarOSD = l.Booleano("Pantalla", "OcultarOSD", true);
    TiempoEtiquetaVisible = l.Entero("Pantalla", "TiempoMarcadorVisible", 2000);
    AlphaLluvia = l.Entero("Pantalla", "AlphaLluvia", 70);
    AlphaFantasma = l.Entero("Pantalla", "AlphaFantasma", 100);
    AlphaLAG = l.Entero("Pantalla", "AlphaLAG", 130);
    AlphaInvisible = l.Entero("Pantalla", "AlphaInvisible", 60);
    bcb_humo_transparente->SetChecked(l.Booleano("Pantalla", "AlphaHumo", true));
    bcb_humo_transparente_otros->SetChecked(l.Booleano("Pantalla", "AlphaHumoOtros", true));
    bcb_sombras->SetChecked(l.Booleano("Pantalla", "VerSombra", true));
    bcb_sombras_otros->SetChecked(l.Booleano("Pantalla", "VerSombraOtros", true));
    bcb_derrapes->SetChecked(l.Booleano("Pantalla", "VerDerrapes", true));
    bcb_32bits->SetChecked(l.Booleano("Pantalla", "32bits", true));
    bcb_humo->SetChecked(l.Booleano("Pantalla", "Humo", true));
    bcb_humo_otros->SetChecked(l.Booleano("Pantalla", "HumoOtros", true));
    bcb_animaciones->SetChecked(l.Booleano("Pantalla", "Animaciones", true));
    OSDPosicionesCada = l.Entero("Pantalla", "OSDPosicionesCada", 5);
    OSDParadasCada = l.Entero("Pantalla", "OSDParadasCada", 6);
    OSDDiferenciasCada = l.Entero("Pantalla", "OSDDiferenciasCada", 3);
    OSDComparacionCada = l.Entero("Pantalla", "OSDComparacionCada", 3);

    SonidosActivos = l.Booleano("Sonidos", "Sonidos", true);
    MusicaActiva = l.Booleano("Sonidos", "Musica", true);
    bcb_himnos->SetChecked(l.Booleano("Sonidos", "Himnos", true));
    bcb_sonidos_otros->SetChecked(l.Booleano("Sonidos", "SonidosRemotos", true));
    bcb_musica_pista->SetChecked(l.Booleano("Sonidos", "MusicaPista", true));
    FicheroMotorRemotos = l.Texto("Sonidos", "MotorRemotos", "MotorRemotos.wav");

    bcb_cpumeteorologia->SetChecked(l.Booleano("Configuracion", "UsarMeteorologia", true));
    // The field takes its value from the switch, so both start equal after a load.
    UsarMeteorologia = bcb_cpumeteorologia->Checked();
    // Laps are recorded no finer than the frame tick comes.
    PrecisionFantasma = PrecisionVueltaGrabada(l.Entero("Configuracion", "PrecisionFantasma", 90));
    PrecisionRepeticion = l.Entero("Configuracion", "PrecisionRepeticion2", 60);
    PermitirMotos = l.Booleano("Configuracion", "PermitirMotos", false);
    URLBase = l.Texto("Configuracion", "URL", URLBasePorDefecto);
    bcb_ping->SetChecked(l.Booleano("Configuracion", "Ping", true));

    bcb_asincrono->SetChecked(l.Booleano("Conexiones", "ASincrono", true));
    // MultiThread has a meaning only with ASincrono. Without it the switch is cleared and
    // disabled, and its entry is not read. The first branch enables the switch again because an
    // earlier load may have disabled it.
    if (bcb_asincrono->Checked()) {
        bcb_multithread->SetEnabled(true);
        bcb_multithread->SetChecked(l.Booleano("Conexiones", "MultiThread", true));
    } else {
        bcb_multithread->SetChecked(false);
        bcb_multithread->SetEnabled(false);
    }

    // The entry's name is "Tecla" plus the function's name, and the table's own key is the
    // default. Index i stands for the same function in FuncionesAtajo and in Teclas, so a change
    // to the table moves both. The cast keeps the low 16 bits: 65537 would become 1.
    for (size_t i = 0; i < FuncionesAtajo.size(); ++i) {
        const FuncionAtajo& f = FuncionesAtajo[i];
        Teclas.Tecla[i] = static_cast<uint16_t>(l.Entero("Teclas", std::string("Tecla") + f.Nombre, f.Tecla));
    }
    for (size_t i = 0; i < FuncionesAtajo.size(); ++i) {
        const FuncionAtajo& f = FuncionesAtajo[i];
        // The slot of Trazada in Teclas.Boton is passed over, not removed, so the buttons after it
        // keep the same index as their keys.
        if (std::string_view(f.Nombre) == "Trazada") continue;  // no joystick button
        Teclas.Boton[i] = static_cast<uint16_t>(l.Entero("Joystick", std::string("Boton") + f.Nombre, f.Boton));
    }
    IndiceJoystick = l.Entero("Joystick", "Indice", -1);
    DepuracionTramas = l.Booleano("Perfil", "Configuracion", false);
    ModoTest = l.Booleano("Configuracion", "ModoTest", false);
    // Read before MaxJugadores, which takes it as its default and later as its upper limit.
    LimiteJugadores = l.Entero("Configuracion", "LimiteJugadores", 32);
    // Each row ties an entry of the section Volumen to its default and its slider, so a new volume
    // needs only a new row. Without an entry Himnos, for example, tb_vol_himnos is given 11.
    const struct {
        const char* clave;
        int defecto;
        plat::TTrackBar* deslizador;
    } volumenes[] = {
        {"General", 95, tb_vol_general}, {"Motor", 80, tb_vol_motor},   {"MotorRemotos", 80, tb_vol_motor_otros},
        {"Derrape", 88, tb_vol_derrapes}, {"Golpe", 80, tb_vol_golpe},  {"Hierba", 90, tb_vol_hierba},
        {"Arena", 90, tb_vol_arena},     {"Lluvia", 95, tb_vol_lluvia}, {"Voces", 90, tb_vol_voces},
        {"PasoPorMeta", 80, tb_vol_meta}, {"Musica", 50, tb_vol_musica}, {"Himnos", 11, tb_vol_himnos},
    };
    for (const auto& v : volumenes) v.deslizador->SetPosition(l.Entero("Volumen", v.clave, v.defecto));

    // Must follow the reading of bcb_32bits above. While there is no Pantalla the depth is simply
    // not handed on.
    if (Pantalla) Pantalla->ProfundidadColor = bcb_32bits->Checked() ? 32 : 16;
    // The hook may be unset; when bound it gets the index as read, -1 by default.
    if (AplicarJoystick) AplicarJoystick(IndiceJoystick);

    // The game settings are read only before a game: on the intro or the menu page.
    const std::string pagina = PaginaActiva();
    // An empty name passes too, so a load made while no page is active also reads this block. On
    // other pages these controls and fields keep their present values.
    if (pagina.empty() || pagina == "ts_Menu" || pagina == "ts_intro") {
        // The suffix gives an instance its own sections: with "2" they are Conexiones2 and
        // Perfil2. The sections read above carry no suffix, so instances that use the same file
        // share them.
        const std::string conexiones = "Conexiones" + SufijoInstancia;
        const std::string perfil = "Perfil" + SufijoInstancia;
        te_IP->SetText(l.Texto(conexiones, "IP", ""));
        te_Equipo->SetText(l.Texto(conexiones, "Equipo", ""));
        // The dialog may not exist yet. The entries for it below are read in any case, and only
        // the copy into its controls is left out, so a value that does not convert is still
        // noticed.
        if (F_CrearPartida) F_CrearPartida->te_Equipo->SetText(te_Equipo->Text());
        MaxJugadores = l.Entero(conexiones, "MaxJugadores", LimiteJugadores);
        const int32_t puerto = l.Entero(conexiones, "Puerto2", 6500);
        if (F_CrearPartida) F_CrearPartida->te_Puerto->SetText(rtl::IntToStr(puerto));
        const bool publicar = l.Booleano(conexiones, "PublicarPartida", true);
        if (F_CrearPartida) F_CrearPartida->bcb_Publicar->SetChecked(publicar);
        const bool votaciones = l.Booleano(conexiones, "PorVotaciones", false);
        if (F_CrearPartida) F_CrearPartida->bcb_PorVotacion->SetChecked(votaciones);
        const std::string comentario = l.Texto(conexiones, "Comentario", "");
        if (F_CrearPartida) F_CrearPartida->te_Comentario->SetText(comentario);
        const std::string publicidad = l.Texto(conexiones, "Publicidad", "");
        if (F_CrearPartida) F_CrearPartida->te_Banner->SetText(publicidad);
        tb_cpumeteorologia->SetPosition(l.Entero("Configuracion", "CPUMeteorologia", 8));

        bcb_colisiones->SetChecked(l.Booleano(perfil, "Colisiones", true));
        bcb_estrategia->SetChecked(l.Booleano(perfil, "Estrategia", true));
        bcb_gasolina->SetChecked(l.Booleano(perfil, "Gasolina", true));
        bcb_ruedas->SetChecked(l.Booleano(perfil, "Ruedas", true));
        bcb_repostar->SetChecked(l.Booleano(perfil, "Repostar", false));
        bcb_simulacion->SetChecked(l.Booleano(perfil, "Simulacion", true));
        VueltasPractica = l.Entero(perfil, "VueltasPractica", 250);
        TiempoPractica = l.Entero(perfil, "MinutosPractica", 20);
        VueltasClasificacion = l.Entero(perfil, "VueltasClasificacion", 2);
        TiempoClasificacion = l.Entero(perfil, "MinutosClasificacion", 10);
        VueltasCarrera = l.Entero(perfil, "VueltasCarrera", 5);
        TiempoCarrera = l.Entero(perfil, "MinutosInicioCarrera", 1);
        TiempoFinCarrera = l.Entero(perfil, "MinutosFinCarrera", 5);
        tb_NivelIA->SetPosition(l.Entero(perfil, "NivelIA", 100));
        tb_ValorMeteo->SetPosition(l.Entero(perfil, "Meteorologia", 0));
        tb_CambiosLluvia->SetPosition(l.Entero(perfil, "CambiosMetereologia", 0));
        bcb_MeteoAleatoria->SetChecked(l.Booleano(perfil, "MeteorologiaAleatoria", false));
        TendenciaMeteo = l.Entero(perfil, "TendenciaMeteo", 2);
        NumeroBots = l.Entero(perfil, "NumeroBots", 20);

        // The handlers are called by hand so that whatever depends on these controls follows the
        // loaded values, without relying on the setters to raise them.
        if (tb_ValorMeteo->OnChange) tb_ValorMeteo->OnChange(tb_ValorMeteo);
        // Dividing by 1.27 turns the position into a percentage: 127 shows as 100 % and 64 as 50
        // %. The captions of tb_CambiosLluvia and tb_NivelIA show the position as it is.
        l_ValorMeteo->SetCaption(rtl::FormatFloat("0 %", tb_ValorMeteo->Position() / 1.27));
        if (tb_cpumeteorologia->OnChange) tb_cpumeteorologia->OnChange(tb_cpumeteorologia);
        l_valor_cambios_meteo->SetCaption(rtl::FormatFloat("0 %", tb_CambiosLluvia->Position()));
        if (bcb_MeteoAleatoria->OnClick) bcb_MeteoAleatoria->OnClick(bcb_MeteoAleatoria);
        lv_NivelIA->SetCaption(rtl::FormatFloat("0 %", tb_NivelIA->Position()));
        // The limits are applied after all the reads: 90 minutes becomes 60, and 40 players with a
        // LimiteJugadores of 32 become 32. The lap counts have no such limit here.
        TiempoPractica = std::min(TiempoPractica, MaxMinutos);
        TiempoClasificacion = std::min(TiempoClasificacion, MaxMinutos);
        TiempoCarrera = std::min(TiempoCarrera, MaxMinutos);
        TiempoFinCarrera = std::min(TiempoFinCarrera, MaxMinutos);
        MaxJugadores = std::min(MaxJugadores, LimiteJugadores);

        const int32_t modo = l.Entero(perfil, "ModoJuego", 1);
        // The file may hold 0, 1 or 2, but only two modes result: 0 stays 0, and both 1 and 2 give
        // 1. Another number leaves ModoJuego as it was.
        if (modo == 0)
            ModoJuego = 0;
        else if (modo == 1 || modo == 2)
            ModoJuego = 1;
    }
    // A value that did not convert took its default and the rest were read;
    // an unreadable file was left as it is. Either is told once.
    if (l.Fallo()) {
        Avisos().MostrarMensaje(Mensaje("m6"), "", Boton(1), "");
        return false;
    }
    return true;
}
