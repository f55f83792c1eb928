#pragma once
// What the online game shows on the main form: the connection icons, the
// chat in the form's own stores, the error form of a bad frame, the game
// settings of the host reaching the form's switches and play button, and
// the form as a game leaves it.
#include <optional>
#include <string>

class TF_Principal;
class SesionRed;
class TQNBOnline;

// The link the game's data travels on: UDP while it is on and works for this
// instance's own entry (the host's entry on the host).
bool UDPEnUso(const TQNBOnline& conexion);

// The icons of the four menu pages (made on their pages the first time),
// the garage's label of the link in use ("UDP"/"TCP", empty out of a game)
// and the new-players switch, for the session's state: hosting, joined or
// not connected. Left alone while the race screen shows.
void MostrarEstadoConexion(TF_Principal& principal, const SesionRed* red);
// The game's chat lines, the bad-frame dump, 103's settings and the end of
// the game bound to the form.
void EnlazarEstadoRed(TF_Principal& principal, SesionRed& red);
// The game's password dialog: the typed text; nothing when cancelled.
std::optional<std::string> PedirClavePartida();
// The dump of a bad frame in the error form, shown until it is closed.
void MostrarVolcadoTrama(const std::string& volcado);
