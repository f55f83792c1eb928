#pragma once
// The menus' online game on the weekend's session: hosting and joining
// (from the create dialog, the server console, the connection page and the
// lobby), the roster's drivers numbered by the host and described to the
// others, and what the game asks of the form (messages, pages, the garage).
class TF_Principal;
class SesionRed;

// The main form's network seams. Called after the menu pages exist.
void EnlazarPartidaRed(TF_Principal& principal);
// What the network game of `red` asks of the form: its messages and wait
// box, the garage's refresh, the intro page after a game ends.
void EnlazarSesionRed(TF_Principal& principal, SesionRed& red);
