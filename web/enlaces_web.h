#pragma once
// The main form's buttons and links that open pages of the site or the
// help site in the web page window.
#include <string>
#include <vector>

class TF_Principal;

// What the links take from the main form.
struct TDatosEnlaces {
    std::string Piloto;           // the shown driver
    std::string CarpetaElegida;   // the circuits page's chosen folder
    std::string CircuitoActual;   // the loaded circuit ("" when none)
    bool VerJugadores = true;     // the players page shows players (else bots)
};

// The page a control opens: the full address, "" when it opens nothing.
// Names go into the address percent-encoded.
std::string DireccionEnlace(const std::string& control, const TDatosEnlaces& d, const std::string& sitio,
                            const std::string& ayuda);
// Every control the table knows.
const std::vector<std::string>& ControlesEnlaces();

// Opens the page of a control of the table for the main form's state.
void AbrirEnlace(TF_Principal& f, const std::string& control);
// Binds the controls of the main form that exist, and that no page answers
// itself, to their pages.
void EnlazarEnlacesWeb(TF_Principal& f);
