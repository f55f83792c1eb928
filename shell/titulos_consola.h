#pragma once
// The dedicated server's console speaks the language of the main form and
// the game-creation dialog: their translated captions are copied onto the
// console's controls when it is made, and its fonts take the language's
// character set.
#include <span>

namespace plat {
class TForm;
}
class TF_Server;

struct TTituloConsola {
    const char* Fuente;       // control of the main form, or of the game-creation dialog
    bool DeCrearPartida;      // the source belongs to F_CrearPartida
    const char* Destino;      // the console's control
};

// The 32 copies, in their order.
std::span<const TTituloConsola> TitulosConsola();

// Copies every caption from its source control; a source the program does
// not build gives the language file's text for it, or else the console
// keeps its own caption. The console's other controls take the language
// file's captions of its own section, where it has them. Also sets the
// character set on the console's edits, labels, buttons, check boxes and
// radio buttons.
void CopiarTitulosConsola(TF_Server& consola, const plat::TForm& principal, const plat::TForm* crearPartida,
                          unsigned char charset);
