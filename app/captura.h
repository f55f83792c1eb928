#pragma once
// brakkon -CAPTURA=<file.bmp>[,<message key>]: starts the program as a
// player would (the configured language included), lets it paint, and saves
// the screen; with a message key, the saved screen shows that message in
// the message box; "-SERVER -CAPTURA=<file.bmp>,conectar" saves the
// server's console while it hosts; "setups" the set-ups dialog listing the
// SetUps folder. For looking at screens without a display.
#include <string>

int EjecutarCaptura(const std::string& argumento);
