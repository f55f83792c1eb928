#pragma once
// Sample drivers and their content: the player the generated Brakkon.ini
// names, a bot set "F1-2008" of nineteen bots, a dozen car pictures of
// several types and brands, two pit crews, the flags of ten countries and a
// few sound choices for each per-car sound folder.
#include <string>
#include <vector>

#include "platform/core/paths.h"
#include "platform/draw/surface.h"

namespace generador {

// The player of the sample configuration.
inline constexpr char JugadorMuestra[] = "PILOTO";
inline constexpr char CategoriaBotsMuestra[] = "F1-2008";

// The car pictures written ("tipo-marca-modelo-autor.bmp", 40 x 120).
std::vector<std::string> CochesMuestra();
// The country codes of the flags written.
std::vector<std::string> PaisesMuestra();

// A flag of the country, 22 x 18.
plat::Surface PintarBanderaPais(const std::string& codigo);
// A crew picture: five square frames of 32 pixels stacked.
plat::Surface PintarMecanicosMuestra(plat::Color mono);
// The default single-seater in a team's colours.
plat::Surface PintarCocheEquipo(plat::Color principal, plat::Color secundario);
// A short mono 16-bit PCM wave: a tone of the frequency with some noise.
std::string OndaMuestra(double frecuencia, double ruido, int milisegundos);

// Writes all of it under the base folder (profiles are the player's: an
// existing one is kept); false with the reason.
bool GenerarPerfiles(const plat::BaseFolder& base, std::string& error);

}  // namespace generador
