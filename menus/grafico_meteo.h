#pragma once
// The forecast chart of the forecast and pit-strategy dialogs: a black
// frame and one bar per forecast minute (at most 61), three pixels wide on
// a four-pixel pitch, growing up from y = 91; the minute in force white,
// the others from the weather colour ramp.
#include <array>
#include <string_view>

#include "platform/forms/canvas.h"

using RampaMeteo = std::array<plat::TColor, 256>;

// `prevision`: one one-byte-coded value 0..127 per minute.
void DibujarPrevision(plat::TCanvas& canvas, std::string_view prevision, int minutoMeteo, const RampaMeteo& colores);
