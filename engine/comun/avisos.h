#pragma once
// How the engine speaks to the user: the program's message box, a scripted
// responder in tests, nothing at all on a dedicated server.
#include <string>

class TAvisos {
public:
    virtual ~TAvisos() = default;
    // Shows the text with up to three buttons (an empty caption leaves that
    // place empty) and returns the number, 1 to 3, of the button pressed.
    virtual int MostrarMensaje(const std::string& texto, const std::string& boton1, const std::string& boton2,
                               const std::string& boton3) = 0;
};

// The notices in force; none (no message, every question unanswered) until
// the shell installs its message box.
TAvisos* AvisosActuales();
void FijarAvisos(TAvisos* avisos);
