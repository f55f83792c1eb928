#pragma once
// The players page's new profile in the running program: the name typed
// after "crear" is checked (and, on request, looked up on the web service)
// and becomes a profile file, ticked and shown.
class TF_Principal;

void EnlazarPerfilNuevo(TF_Principal& principal);
