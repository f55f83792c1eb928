#pragma once
// Driving forms from code as a user would: keys, typing, clicks and drags
// go through the same routing as SDL input (focus, key preview, dialog
// keys, hit testing through the forms' z-order). Coordinates are screen
// coordinates.
#include <string>

#include "platform/forms/control.h"

namespace plat::drive {

// One key: down (its character follows unless the key-down was consumed
// by focus movement or a default button), then up.
void Key(uint16_t vk, TShiftState shift = {});
// Each character as typed: letters and digits with their keys, the rest as characters only.
void Type(const std::string& text);
void MoveTo(int x, int y);
void ClickAt(int x, int y, TMouseButton button = mbLeft);
void DoubleClickAt(int x, int y);
// Press at one point, move to another, release there.
void Drag(int fromX, int fromY, int toX, int toY);
// The screen point at the middle of a control's client area.
TPoint CenterOf(const TControl& c);
// A click in the middle of the control, routed as any other click.
void Click(const TControl& c);

}  // namespace plat::drive
