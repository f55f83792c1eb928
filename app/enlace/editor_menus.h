#pragma once
// The main menu's track editor command: the editor opened over its tool
// window, the circuit catalogue rebuilt when it closes.
class TF_Principal;

void EnlazarEditor(TF_Principal& principal);
