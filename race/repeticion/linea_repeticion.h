#pragma once
// The replay line: one text line per recording interval with the session
// letter and clock (or the lights lit), the weather, the sub-frames gathered
// since the previous line and the full state of every driving car, ended by
// "*". The frame tick records lines while the record switch is on and, in
// replay mode, plays one line per tick back through the session's sub-frame
// hook, which moves the cars as received network traffic would.
#include <string>
#include <string_view>

class SesionPrincipal;
class TRepeticiones;
class TMandosRepeticion;

// The line header for the session's state now ("R000", "P"/"C"/"E" + the time
// left, "S" + the lights lit as three digits, "A"/"F" + the race time), then
// the weather; empty outside sessions 1 to 5.
std::string CabeceraLineaRepeticion(const SesionPrincipal& s);

// Recording: gathers the (uncapped) lag and closes every line that is due.
// Only the first line of a tick carries the gathered sub-frames; all carry
// the same car states.
void GrabarLineasRepeticion(SesionPrincipal& s, TRepeticiones& r, int lag, int precision);

// Playback: scales the lag by the playback speed (the rest of the tick uses
// it) and applies at most one line. Paused: the lag stays as it is.
void ReproducirLineaRepeticion(SesionPrincipal& s, TRepeticiones& r, TMandosRepeticion& mandos, int& lag);

// One recorded line applied: the session, phase, clock and lights by its
// letter, the weather, then its sub-frames. A line shorter than 5 characters
// does nothing; an unknown letter leaves no session and still passes its
// sub-frames.
void AplicarLineaRepeticion(SesionPrincipal& s, std::string_view linea);

// Sub-frames one after the other as the network carries them, each applied
// to the car it names; stops at a kind of unknown length or a cut sub-frame.
// The number applied.
int AplicarSubtramasACoches(std::string_view subtramas);
