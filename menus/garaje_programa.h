#pragma once
// The garage and options pages bound to the running program: the pages are
// made on the main form's page control the first time they are needed, and
// the main form's seams (options on a first start, the set-up panel, the
// strategy dialog) reach them.
class TF_Principal;
class TPaginaBox;
class TPaginaOpciones;

void EnlazarGaraje(TF_Principal& principal);

// The garage page filled for the session and made the active page.
TPaginaBox* MostrarGaraje(TF_Principal& principal);
// The garage's session bar: only the session in progress marked.
void MarcarSesionGaraje(TF_Principal& principal);
// The garage page once made (nullptr before).
TPaginaBox* GarajeHecho();
// The options page filled from the configuration and made the active page.
TPaginaOpciones* MostrarPaginaOpciones(TF_Principal& principal);
