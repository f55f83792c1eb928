#pragma once
// The pictures every installation holds and that stand in for a missing
// car or pit-crew picture: file names inside Coches and Mecanicos.
constexpr const char* kImagenCocheDefecto = "f1-zvk-zvk-ranvel.bmp";
constexpr const char* kImagenMecanicosDefecto = "f1-Default-pemo.bmp";
