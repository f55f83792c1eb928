#pragma once
// Drawing helpers for the standard look of the controls.
#include <string>

#include "platform/forms/canvas.h"
#include "platform/forms/control.h"

namespace plat {

// The background of a text field: its colour, or the button face while it
// is disabled with the default window colour. A field given a colour of its
// own keeps it when disabled, as the system's fields do.
TColor FieldBackground(const TControl& c);
// A one-pixel 3-D frame: raised (light top-left) or sunken.
void Frame3D(TCanvas& c, const TRect& r, bool raised);
// A two-pixel sunken field frame (edits, lists).
void FieldFrame(TCanvas& c, const TRect& r);
// Text with "&" accelerator marks (underlining the marked character),
// placed in r by horizontal and vertical alignment; clear background.
void DrawCaption(TCanvas& c, const TRect& r, const std::string& text, TAlignment align, TVerticalAlignment valign,
                 bool accel = true);
// Text drawn grey and embossed, as disabled controls show it.
void DrawDisabledCaption(TCanvas& c, const TRect& r, const std::string& text, TAlignment align,
                         TVerticalAlignment valign);

}  // namespace plat
