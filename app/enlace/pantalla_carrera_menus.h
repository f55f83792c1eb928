#pragma once
// The weekend's session the menu pages start is the race screen's and the
// network game's: the race page shows it through the race screen's painter,
// and the menus' online game is hosted or joined on it.
class TF_Principal;

// Installs the session factory and puts the form's display box on the race
// page. Called after the menu pages exist.
void EnlazarPantallaCarrera(TF_Principal& principal);
// The skin's head-up layout (minimap, logo) for the loaded circuit; called
// just before the session enters the race page.
void PrepararDisenoCarrera(TF_Principal& principal);
