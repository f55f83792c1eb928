#pragma once
// What the dedicated server's console presses on the main form: hosting the
// game, the connection and garage pages, loading circuit N of the list,
// sending the game settings to every peer.
class TF_Principal;

void EnlazarConsolaServidor(TF_Principal& principal);
