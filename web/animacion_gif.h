#pragma once
// An image control that plays an animated GIF of the base folder: its
// frames decoded by us, shown in turn at their own delays.
#include <string>

namespace plat {
class TImage;
}

// True when the picture has more than one frame and now plays; otherwise
// the control keeps what it shows.
bool AnimarImagenGif(plat::TImage& imagen, const std::string& rutaRelativa);
