#pragma once
// Dragging a borderless dialog by its frame shape: the left button pressed
// on the shape moves the form with the mouse until it is released.
#include "platform/forms/form.h"
#include "platform/forms/stdctrls.h"

void ArrastrarPorMarco(plat::TForm* form, plat::TShape* marco);
