#pragma once
#include <functional>
#include <string>

// The weekend's session the menu pages start is the race screen's and the
// network game's: the race page shows it through the race screen's painter,
// and the menus' online game is hosted or joined on it.
class TF_Principal;
class SesionPrincipal;

// Installs the session factory and puts the form's display box on the race
// page. Called after the menu pages exist.
void EnlazarPantallaCarrera(TF_Principal& principal);
// The form's display box on the race page, over the form's whole client area.
void ColocarCajaCarrera(TF_Principal& principal);
// The display box placed again, and the skin's head-up layout (minimap,
// logo) for the loaded circuit; called just before the session enters the
// race page.
void PrepararDisenoCarrera(TF_Principal& principal);
// The track editor's AI-lap recording on the race session: each lap frame
// the driven car records, and its request (at the first split line) to end
// the drive. Empty functions stop the hand-over. False when `sesion` is not
// the race screen's session.
bool EntregarGrabacionIA(SesionPrincipal& sesion, std::function<void(const std::string&)> anotar,
                         std::function<void()> pedir);
