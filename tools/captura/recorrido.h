#pragma once
// The real program walked through every menu page and dialog a player
// reaches, by clicks and keys posted to the window layer (a modal form's
// loop dispatches them as the player's): the menu, the options and
// connection pages, the dialogs of the menu, an offline quick race to the
// garage with its dialogs, the circuits page with the championship dialogs,
// the players and bots pages. Each screen is handed to a visitor while it
// shows (a dialog while it runs modally).
#include <functional>
#include <string>
#include <vector>

namespace plat {
class TForm;
}
class TF_Principal;

namespace captura {

struct Vista {
    std::string nombre;
    // The dialog on top, or nullptr for a page of the main form.
    plat::TForm* dialogo = nullptr;
};
using Visitante = std::function<void(const Vista&)>;

// The names of the screens the walk visits, in order.
const std::vector<std::string>& NombresRecorrido();

// Walks the started program (bound as main binds it) from its intro page.
// Boxes that come up on the way are answered with their first button and
// their texts go to `mensajes`; the walk answers the modal forms (through
// Application->OnModalWait) while it runs.
void RecorrerPrograma(TF_Principal& f, const Visitante& ver, std::vector<std::string>* mensajes = nullptr);

// The same walk with wrong input where a player may give it, so that every
// box the walk can raise comes up: the lobby without its service and
// without a team, the editor's pages without a circuit, the game without a
// team, the name checked with no service answering, the voice chat without
// a server and without a room. It also opens the web chat (with a team),
// the driver's and the chat line's menus in the garage and the results in
// the page window. `cajas` sees each message box while it waits; the box
// is then answered with its first button.
void RecorrerConAvisos(TF_Principal& f, const Visitante& ver, const Visitante& cajas);
const std::vector<std::string>& NombresRecorridoConAvisos();
// The editor's views of that walk: each page of its tool window with a
// circuit loaded, and the picture chooser of the information page.
const std::vector<std::string>& NombresPaginasEditor();

// The dedicated server's console as the started -SERVER program shows it.
void VerConsola(const Visitante& ver);
// The console driven by its operator's clicks and keys: seen as the
// program made it; a port that cannot be typed and connect clicked (the
// console gives its notice); the port given typed, the game unpublished and
// hosted, seen; and left, seen again.
void RecorrerConsola(int puerto, const Visitante& ver);
const std::vector<std::string>& NombresRecorridoConsola();

}  // namespace captura
