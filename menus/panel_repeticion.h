#pragma once
// The playback panel of the main form: play, reverse, pause, stop, slower,
// faster, skips of a fifth, leave, the position slider and the speed label,
// dragged by its background and labels. Made once, shown by the replays
// entry while a replay plays.
class TF_Principal;
class TMandosRepeticion;

void CrearPanelRepeticion(TF_Principal& f);
// The panel's slider, speed label and view, which the session's playback
// step moves; none before the panel is made.
TMandosRepeticion* MandosPanelRepeticion(TF_Principal& f);

// Leaves playback: the panel hidden, the replay and its cars gone, the
// session off the race page, the menu shown.
void TerminarReproduccion(TF_Principal& f);
