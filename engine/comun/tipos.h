#pragma once
// Time values shared by the whole game. Times are day fractions.
#include "platform/core/datetime.h"

// The value a lap or split time holds while there is none: just under two hours.
inline constexpr double SinTiempo = 0.0833332986;

// A time is valid below this in the lap-time code, the sort orders and the
// data files (one hour less 1.5 ms)...
inline constexpr double LimiteTiempoValido = 0.0416666493;
// ...and below this slightly smaller value in the on-screen formatters.
inline constexpr double LimiteTiempoMostrado = 0.0416666433;

// One second as a day fraction.
inline constexpr double UnSegundo = 1000.0 / rtl::MSecsPerDay;
