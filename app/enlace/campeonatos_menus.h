#pragma once
// The championship and replay entries of the running program: the main
// menu's replays label, the championship seams the web flows ask of the
// menu pages, the championship state the menus set copied where the
// standings and the report read it, and that state cleared when the game
// is left.
class TF_Principal;

// Called once the menu pages and the network seams are bound.
void EnlazarCampeonatos(TF_Principal& principal);
