#pragma once
// Binds what the main form leaves open to the subsystems above it: the
// audio device and the 52 named effect slots in our mixer, the music player
// and its per-frame poll, each car's own sounds, and the catalogues
// (circuits, cars, crews, flags, players, bots and the sound choices).
// Called once the main form exists and before its creation runs.
class TF_Principal;

void EnlazarSubsistemas(TF_Principal& principal);

// Makes every main form the start-up creates bind itself as above.
void EnlazarAlArrancar();

