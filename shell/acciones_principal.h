#pragma once
// What the main form's creation, closing, Box buttons and hot keys hand to
// other subsystems (race screen, lobby, menus, editor, web window). Each
// is empty until its subsystem binds it; an empty one does nothing.
#include <functional>
#include <string>

class TCoche;

struct TAccionesPrincipal {
    // Leaves the current game (0: by the user).
    std::function<void(int motivo)> AbandonarPartida;
    std::function<void()> GrabarRepeticion;
    std::function<void(TCoche& coche)> GrabarSetUpCircuito;
    std::function<void(TCoche& coche)> CargarRecordsCircuito;
    std::function<void()> MostrarSetUp;
    // The strategy dialog, modal; true when closed with OK.
    std::function<bool()> MostrarEstrategia;
    std::function<void(bool uniendose)> EntrarEnPista;
    std::function<void()> SalirDePista;
    std::function<void()> IrAMenu;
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
    // Music: the list file and the title track.
    std::function<void(bool musica, int volumen)> IniciarMusica;
    std::function<void()> DetenerMusica;
    // The web uploads: the players page's lap-time upload and deletion, one
    // ghost-lap file posted to be kept at a remote path, and the end-of-race
    // results (true when it did that step in this call).
    std::function<void()> SubirTiempos;
    std::function<void()> BorrarTiempo;
    std::function<bool(const std::string& local, const std::string& remota)> SubirFantasma;
    std::function<bool()> SubirResultados;
};
