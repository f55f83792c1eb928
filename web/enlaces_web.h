#pragma once
// The main form's buttons and links that open pages of the site or the
// help site in the web page window, and the two players-page buttons that
// choose all bots or none while the page shows bots.
#include <functional>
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

// Binds the controls of the main form that exist to their pages.
void EnlazarEnlacesWeb(TF_Principal& f);
// The players page's first two buttons while it shows bots: all bots in
// their order (the first becomes the shown profile), or none.
void ElegirTodosLosBots(TF_Principal& f);
void ElegirNingunBot(TF_Principal& f);
// The shown profile is read and shown again (the profile pages fill it).
std::function<void(TF_Principal&)>& MostrarPerfilWeb();
