#pragma once
// Puts a replay's plan in force on a session: playback mode, the recorded
// circuit loaded, the recorded settings and fastest lap, and one remote car
// per recorded driver, the first followed by the camera. No network socket
// is opened: playback needs none.
#include <string>

#include "menus/plan_reproduccion.h"

class SesionPrincipal;

// False, with the reason in `error`, when the circuit does not load; the
// caller then says m202 and leaves the game.
bool PrepararReproduccionSesion(SesionPrincipal& s, const TRepeticiones& r, const TPlanReproduccion& p,
                                std::string& error);

class TMandosRepeticion;

// The replay opens as a rewind leaves it, then plays its lines up to the
// first one with a recorded car on the track (only the first line when
// none has one): the camera follows the first recorded driver on the
// track there, and the view shows him at once.
void AbrirReproduccion(SesionPrincipal& s, TRepeticiones& r, TMandosRepeticion& mandos);
