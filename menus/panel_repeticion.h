#pragma once
// The playback panel of the main form: play, reverse, pause, stop, slower,
// faster, skips of a fifth, leave, the position slider and the speed label,
// dragged by its background and labels. Made once, shown by the replays
// entry while a replay plays.
class TF_Principal;

void CrearPanelRepeticion(TF_Principal& f);
