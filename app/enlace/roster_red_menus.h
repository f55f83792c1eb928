#pragma once
// The players page's next button in an online game: what it tells the
// peers goes through the network session of the weekend.
class TF_Principal;

void EnlazarRosterRed(TF_Principal& principal);
