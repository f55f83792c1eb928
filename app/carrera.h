#pragma once
// brakkon -CARRERA[=<circuit>[,<bots>[,<laps>[,<weather 0..127>]]]]: starts
// the program as a player would and shows an offline race of bots on the
// race screen, from the grid and the start lights to the flag, with the
// weather of a forecast that starts at the given value.
#include <string>

int EjecutarCarrera(const std::string& argumento);
