#pragma once
// Opening the track editor from the main menu: the view is made for this
// opening, the tool window (made at program start) is shown beside it, and
// when the view closes it is freed, the tool window hidden and the circuit
// catalogue rebuilt.
#include <functional>
#include <memory>

#include "editor/controles_editor.h"
#include "engine/circuito/circuito.h"

struct TAperturaEditor {
    TEntornoCircuito Entorno;
    // [Configuracion] LimiteJugadores, held to 1..99 here.
    int LimiteJugadores = 32;
    TScroll Scroll;
    // [Pantalla] VentanasTransparentes: the tool window at 30% translucency.
    bool VentanasTransparentes = true;
    int AnchoPantalla = 1024, AltoPantalla = 768;
    // The catalogue of circuits, rebuilt after the editor closes.
    std::function<void()> ReconstruirCatalogo;
    // The AI-lap recording drive: the program's race session, the player's
    // name, and what hides the editor for the drive and shows it after. The
    // frame tick ends a drive with TControlesEditor::GrabarIA once
    // GrabacionIA.Pendiente() (after the tick, never inside the car step);
    // the exit key calls it too.
    SesionPrincipal* SesionIA = nullptr;
    std::string NombreJugador = "Jugador";
    // The drive's car made the player's own: his profile's keys, joystick
    // and switches (a car without them never leaves its box).
    std::function<void(TCoche& coche)> PrepararPilotoIA;
    std::function<void(bool conduciendo)> AlConducirIA;
    // The help page window, and the help site its addresses lie on.
    std::function<void(const std::string& titulo, const std::string& direccion)> MostrarAyuda;
    std::string SitioAyuda;
    // The display for the editor: switches to 16-bit colour in full screen
    // and says whether it then runs at 16 bits; only then does the editor
    // open (m262 otherwise). Afterwards, either way, RestaurarPantalla puts
    // back the depth and window mode the player chose. Unset: no switch.
    std::function<bool()> Pantalla16Bits;
    std::function<void()> RestaurarPantalla;
    // Runs once the view is up, inside its modal loop (tests drive the editor here).
    std::function<void(TF_CrearCircuito& vista, TControlesEditor& controles)> AlAbrir;
};

// The controls of the tool window `ventana`, built on first use.
TControlesEditor& ControlesEditor(plat::TForm& ventana);

// Runs the editor modally over `herramientas`; returns when the user leaves.
void AbrirEditorCircuitos(plat::TForm& herramientas, const TAperturaEditor& apertura);

// Loads Circuitos/<carpeta> into the open view; false (m231) when its picture
// cannot be read, leaving no circuit.
bool CargarCircuitoEditor(TControlesEditor& controles, const std::string& carpeta, const TEntornoCircuito& entorno);
