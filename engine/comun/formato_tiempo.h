#pragma once
// The time and number formatters of the screens and boards. A time is shown
// when below LimiteTiempoMostrado.
#include <string>

// "**" from 100 up; otherwise at least two digits.
std::string FormatoDosCifras(double numero);
// "m:ss.zzz" ("12:03.020", "0:00.500"); "-:--.---" when not valid.
std::string FormatoTiempoVuelta(double tiempo);
// "m:ss.z" or "s.z" (tenths cut); "0.0" when not valid.
std::string FormatoTiempoCorto(double tiempo);
// "m:ss.zzz" or "s.zzz"; "0.000" when not valid.
std::string FormatoTiempoMs(double tiempo);
