// The configuration writer: the game settings and display switches back to
// Brakkon.ini.
#include "engine/comun/aviso_escritura.h"
#include "engine/comun/avisos.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "shell/configuracion_valores.h"
#include "shell/f_crear_partida.h"
#include "shell/f_server.h"
#include "shell/principal.h"

// Returns true when the save is skipped as well as when it succeeds; false comes only from a
// failed UpdateFile. The Write calls fill the open IniFile, and the file on disk changes at
// UpdateFile near the end.
bool TF_Principal::GuardarConfiguracion() {
    // Nothing is written during a race; closing the program from the race
    // page still keeps the settings.
    if (PaginaActiva() == "ts_pista" && !Cerrando) return true;
    // The reference taken next needs an open file, so AbrirConfiguracion has to leave
    // IniConfiguracion set.
    if (!IniConfiguracion) AbrirConfiguracion();
    plat::IniFile& ini = *IniConfiguracion;
    int32_t puerto = 6500;
    // The text is trimmed first, so " 7000 " gives 7000. With no form the port stays 6500, and
    // text that is not a number puts 6500 back whatever the failed conversion left in the
    // variable.
    if (F_CrearPartida && !rtl::TryStrToInt(rtl::Trim(F_CrearPartida->te_Puerto->Text()), puerto)) puerto = 6500;

    // The suffix gives each instance its own sections: with "2" they are "Conexiones2" and
    // "Perfil2". The player's name below goes to plain "Perfil", which instances share.
    const std::string conexiones = "Conexiones" + SufijoInstancia;
    const std::string perfil = "Perfil" + SufijoInstancia;
    if (NombreJugadorActual) {
        const std::string nombre = NombreJugadorActual();
        if (!nombre.empty()) ini.WriteString("Perfil", "NombreJugador", nombre);
    }
    // While a circuit is loading, or when its name is empty, the name already stored stays.
    if (NombreCircuitoActual && !CargandoCircuito) {
        const std::string circuito = NombreCircuitoActual();
        if (!circuito.empty()) ini.WriteString(perfil, "NombreCircuito", circuito);
    }
    ini.WriteInteger(perfil, "VueltasPractica", VueltasPractica);
    ini.WriteInteger(perfil, "MinutosPractica", TiempoPractica);
    ini.WriteInteger(perfil, "VueltasClasificacion", VueltasClasificacion);
    ini.WriteInteger(perfil, "MinutosClasificacion", TiempoClasificacion);
    ini.WriteInteger(perfil, "VueltasCarrera", VueltasCarrera);
    ini.WriteInteger(perfil, "MinutosInicioCarrera", TiempoCarrera);
    ini.WriteInteger(perfil, "MinutosFinCarrera", TiempoFinCarrera);
    ini.WriteBool(perfil, "Colisiones", bcb_colisiones->Checked());
    ini.WriteBool(perfil, "Estrategia", bcb_estrategia->Checked());
    ini.WriteBool(perfil, "Gasolina", bcb_gasolina->Checked());
    ini.WriteBool(perfil, "Ruedas", bcb_ruedas->Checked());
    ini.WriteBool(perfil, "Repostar", bcb_repostar->Checked());
    ini.WriteBool(perfil, "Simulacion", bcb_simulacion->Checked());
    ini.WriteInteger(perfil, "Meteorologia", tb_ValorMeteo->Position());
    ini.WriteInteger(perfil, "CambiosMetereologia", tb_CambiosLluvia->Position());
    ini.WriteBool(perfil, "MeteorologiaAleatoria", bcb_MeteoAleatoria->Checked());
    ini.WriteInteger(perfil, "TendenciaMeteo", TendenciaMeteo);
    ini.WriteInteger(perfil, "NivelIA", tb_NivelIA->Position());
    // An index outside the list leaves the stored category untouched.
    if (IndiceCategoriaBots >= 0 && IndiceCategoriaBots < static_cast<int32_t>(ListaCategoriasBots.size()))
        ini.WriteString(perfil, "CategoriaBots", ListaCategoriasBots[IndiceCategoriaBots]);
    ini.WriteInteger(perfil, "NumeroBots", NumeroBots);
    ini.WriteString(conexiones, "IP", te_IP->Text());
    ini.WriteString(conexiones, "Equipo", te_Equipo->Text());
    ini.WriteInteger(conexiones, "Puerto2", puerto);
    // Without this form its keys keep what the file already had.
    if (F_CrearPartida) {
        ini.WriteBool(conexiones, "PublicarPartida", F_CrearPartida->bcb_Publicar->Checked());
        ini.WriteString(conexiones, "Comentario", rtl::Trim(F_CrearPartida->te_Comentario->Text()));
        ini.WriteString(conexiones, "Publicidad", rtl::Trim(F_CrearPartida->te_Banner->Text()));
        ini.WriteBool(conexiones, "PorVotaciones", F_CrearPartida->bcb_PorVotacion->Checked());
    }
    // An explicit choice wins even when it is false; with none, the current state of the screen is
    // saved, or false when there is no screen object.
    ini.WriteBool("Pantalla", "PantallaCompleta",
                  PantallaCompletaElegida.value_or(Pantalla && Pantalla->PantallaCompleta()));
    ini.WriteBool("Pantalla", "VerFrames", VerFrames);
    ini.WriteInteger("Joystick", "Indice", IndiceJoystick);
    // The head-up display's settings are the options page's to save: the
    // race screen's key only changes what shows now.
    // Always with "." whatever the locale; readers take "." or ",".
    ini.WriteFloat("Version", "Version", VersionPrograma);
    ini.WriteString("Version", "SubVersion", SubVersionPrograma);
    if (!ListaLenguajes.empty() && IndiceLenguaje >= 0 && IndiceLenguaje < static_cast<int32_t>(ListaLenguajes.size()))
        ini.WriteString("Configuracion", "Idioma", ListaLenguajes[IndiceLenguaje]);
    // Modes 1 to 3 are all stored as 1, so a program closed in mode 3 finds 1 next time. Any other
    // value leaves the key alone.
    if (ModoJuego == 0)
        ini.WriteInteger(perfil, "ModoJuego", 0);
    else if (ModoJuego >= 1 && ModoJuego <= 3)
        ini.WriteInteger(perfil, "ModoJuego", 1);
    // This has to follow the F_CrearPartida block: both write "Publicidad" in the same section,
    // and on a dedicated server the console's text is the one that must remain.
    if (EsServidorDedicado && F_Server) {
        ini.WriteString(conexiones, "Publicidad", F_Server->e_banner->Text());
        ini.WriteString(conexiones, "Puerto3", F_Server->e_Puerto2->Text());
    }
    if (!ini.UpdateFile()) {
        // The file on disk is left as it was.
        const std::string aviso = AvisoFalloEscritura(ini.FileName(), Mensaje("m7"), ini.SaveError());
        // An empty notice means there is nothing to show the player, but the caller still gets
        // false.
        if (!aviso.empty()) Avisos().MostrarMensaje(aviso, "", Boton(1), "");
        return false;
    }
    EscrituraCorrecta(ini.FileName());
    return true;
}
