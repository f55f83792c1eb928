#pragma once
// What the main form's creation, closing, Box buttons and hot keys hand to
// other subsystems (race screen, lobby, menus, editor, web window). The
// program binds every one at start-up (app/enlace); one that has nothing to
// do here is bound to a named no-op. The list below the table names them
// all for the program's wiring check.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/hook_list.h"

class TCoche;
class TQNBSonido;

struct TAccionesPrincipal {
    // Leaves the current game (0: by the user).
    std::function<void(int motivo)> AbandonarPartida;
    std::function<void()> GrabarRepeticion;
    std::function<void(TCoche& coche)> GrabarSetUpCircuito;
    std::function<void(TCoche& coche)> CargarRecordsCircuito;
    std::function<void()> MostrarSetUp;
    // The options page (the first start of a program without Brakkon.ini shows it).
    std::function<void()> MostrarOpciones;
    // The strategy dialog, modal; true when closed with OK.
    std::function<bool()> MostrarEstrategia;
    std::function<void(bool uniendose)> EntrarEnPista;
    std::function<void()> SalirDePista;
    std::function<void()> IrAMenu;
    // The replay browser (the menu's " VER REPETICION ").
    std::function<void()> AbrirRepeticiones;
    // A game opened as host (true) or joined; false when it could not be.
    std::function<bool(bool servidor)> IniciarConexion;
    // The connection state reset: no game, the icons and switches of "not
    // connected" (the creation's last step before the frame timer).
    std::function<void()> Desconectar;
    // The own game's port reached from outside; the game put on (or refreshed in) the web list.
    std::function<bool()> ComprobarPuerto;
    std::function<void(bool nueva)> PublicarPartida;
    // A sponsored championship's outside account check; true when the user was validated.
    std::function<bool(const std::string& texto, const std::string& registro, const std::string& validacion,
                       const std::string& aviso, const std::string& resultados, bool claveMD5)>
        ValidarUsuarioWeb;
    // The circuit editor, shown modally (in 16-bit colour).
    std::function<void()> AbrirEditorCircuitos;
    std::function<void()> MostrarPartidas;
    // Moves the lobby's selected game by one (it stops at both ends).
    std::function<void(int paso)> MoverSeleccionPartida;
    // The replay holder's stop flag.
    std::function<void()> PararRepeticion;
    std::function<void(bool siguiente)> CambiarCocheCamara;
    std::function<void(int ms)> MostrarNombresPilotos;
    std::function<void(int posicion)> MostrarComparacion;
    // The web page window: open (with the address) and its close button.
    std::function<void(const std::string& direccion)> AbrirWeb;
    std::function<bool()> CerrarWeb;
    // The AI-lap recording of the editor is running; ends it.
    std::function<bool()> GrabandoIA;
    std::function<void()> GrabarIA;
    // Opens an address with the user's programs (mailto:, http).
    std::function<void(const std::string& direccion)> AbrirEnSistema;
    // Loads the players, bots and circuits lists (empty until their loaders exist).
    std::function<void()> CargarCatalogos;
    // Profiles: the players' and the current bot set's lists read again, the
    // shown profile drawn again.
    std::function<void()> CargarJugadores;
    std::function<void()> CargarBots;
    std::function<void()> MostrarPerfil;
    // Deletes the player's account on the web service (name and password
    // escaped and sent in the request's body); the reply, empty when none came.
    std::function<std::string(const std::string& nombre, const std::string& contrasenya)> BorrarJugadorWeb;
    // Sound: the audio device opened and the cars given their own sounds
    // (only when the settings switch sound on, never on a dedicated server).
    std::function<void()> IniciarSonido;
    // A cue of the main wave list from the folder Sonidos (the language's
    // voices): cue, file, default file, volume 0..100, looped.
    std::function<void(const std::string& cue, const std::string& fichero, const std::string& defecto,
                       int32_t volumen, bool bucle)>
        CargarSonido;
    // Music: the player made (the creation plays the title once the menus
    // are laid out).
    std::function<void(bool musica, int volumen)> IniciarMusica;
    std::function<void()> DetenerMusica;
    // The online game picks its master again (the race's results are in).
    std::function<void()> ElegirMaster;
    // The music player made by IniciarMusica (nullptr: none).
    std::function<TQNBSonido*()> ReproductorMusica;
    // What the dedicated server's console presses: host a game with the
    // game-creation dialog's settings, the pages of the connection and of
    // the garage, load circuit N of the list (its weekend starts), send the
    // game settings to every peer, the forecast and the results page.
    std::function<void()> CrearPartidaOnline;
    std::function<void()> IrAConexion;
    std::function<void()> IrABox;
    std::function<void(int indice)> CargarCircuito;
    std::function<void()> EnviarOpcionesPartida;
    std::function<void()> MostrarPrevision;
    // The voice-chat dialog of the garage's button, and the room it opens.
    std::function<void()> MostrarTeamSpeak;
    std::function<void()> MostrarResultados;
    // The web uploads: the players page's lap-time upload and deletion, one
    // ghost-lap file posted to be kept at a remote path, and the end-of-race
    // results (true when it did that step in this call).
    std::function<void()> SubirTiempos;
    std::function<void()> BorrarTiempo;
    // Lists the ghost laps of the circuit in play again (after some were deleted).
    std::function<void()> CargarVueltasFantasma;
    // The ghost-lap files of the circuit in play as that listing found them.
    std::function<std::vector<std::string>()> FantasmasCircuito;
    std::function<bool(const std::string& local, const std::string& remota)> SubirFantasma;
    std::function<bool()> SubirResultados;
    // The frame tick: the web replies that arrived are handed to their readers.
    std::function<void()> AtenderRespuestasWeb;
    // A chat line typed by the local driver, sent to the game (offline: shown here).
    std::function<void(const std::string& texto)> EnviarLineaChat;
};

#define GANCHOS_ACCIONES_PRINCIPAL(X) \
    X(AbandonarPartida) \
    X(GrabarRepeticion) \
    X(GrabarSetUpCircuito) \
    X(CargarRecordsCircuito) \
    X(MostrarSetUp) \
    X(MostrarOpciones) \
    X(MostrarEstrategia) \
    X(EntrarEnPista) \
    X(SalirDePista) \
    X(IrAMenu) \
    X(AbrirRepeticiones) \
    X(IniciarConexion) \
    X(Desconectar) \
    X(ComprobarPuerto) \
    X(PublicarPartida) \
    X(ValidarUsuarioWeb) \
    X(AbrirEditorCircuitos) \
    X(MostrarPartidas) \
    X(MoverSeleccionPartida) \
    X(PararRepeticion) \
    X(CambiarCocheCamara) \
    X(MostrarNombresPilotos) \
    X(MostrarComparacion) \
    X(AbrirWeb) \
    X(CerrarWeb) \
    X(GrabandoIA) \
    X(GrabarIA) \
    X(AbrirEnSistema) \
    X(CargarCatalogos) \
    X(CargarJugadores) \
    X(CargarBots) \
    X(MostrarPerfil) \
    X(BorrarJugadorWeb) \
    X(IniciarSonido) \
    X(CargarSonido) \
    X(IniciarMusica) \
    X(DetenerMusica) \
    X(ElegirMaster) \
    X(ReproductorMusica) \
    X(CrearPartidaOnline) \
    X(IrAConexion) \
    X(IrABox) \
    X(CargarCircuito) \
    X(EnviarOpcionesPartida) \
    X(MostrarPrevision) \
    X(MostrarTeamSpeak) \
    X(MostrarResultados) \
    X(SubirTiempos) \
    X(BorrarTiempo) \
    X(CargarVueltasFantasma) \
    X(FantasmasCircuito) \
    X(SubirFantasma) \
    X(SubirResultados) \
    X(AtenderRespuestasWeb) \
    X(EnviarLineaChat)
HOOK_LIST(TAccionesPrincipal, GANCHOS_ACCIONES_PRINCIPAL);
