#pragma once
// The main form's actions that reach the race screen, the network state,
// the web service and the desktop: the race page's camera, name-tag and
// comparison keys and the replay's stop, the connection state reset at
// start-up, the port check before publishing, a profile's deletion on the
// web, the console's results page, a championship's account check, and
// addresses opened with the user's programs.
class TF_Principal;
class SesionRed;

void EnlazarAcciones(TF_Principal& principal);
// What the game protocol of the weekend's session plays and offers: the
// chat's and the players' sounds, the download of a circuit the host plays
// that this instance lacks.
void EnlazarAvisosPartida(TF_Principal& principal, SesionRed& red);
