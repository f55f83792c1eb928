#pragma once
// Dragging a borderless dialog by its frame shape: the left button pressed
// on the shape moves the form with the mouse until it is released.
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

void ArrastrarPorMarco(plat::TForm* form, plat::TShape* marco);
// The same for any control: pressing on `agarre` drags `movido` (a panel by its labels).
void ArrastrarControl(plat::TControl* agarre, plat::TControl* movido);
