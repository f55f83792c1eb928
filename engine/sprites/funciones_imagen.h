#pragma once
// Picture routines of the game: cutting frames out of horizontal strips,
// building the rotation sheets of cars and pit crews, masks and grey scale.
// Pictures are 24-bit bitmaps held at 32 bits per pixel (and 4-bit masks
// likewise): they read back the same colours.
#include <functional>
#include <string>

#include "platform/draw/surface.h"
#include "platform/core/hook_list.h"

// What the routines need of the program around them.
struct ServiciosImagen {
    // Ends the program with the text (the frame timer is stopped and the
    // message shown). Without one the routines throw std::runtime_error.
    std::function<void(const std::string&)> SalirConError;
    // The language text m97; "No se encuentra el fichero" by default.
    std::function<std::string()> TextoFicheroNoEncontrado;
};

#define GANCHOS_SERVICIOS_IMAGEN(X) \
    X(SalirConError) \
    X(TextoFicheroNoEncontrado)
HOOK_LIST(ServiciosImagen, GANCHOS_SERVICIOS_IMAGEN);
ServiciosImagen& Servicios();

// Frame a (1-based) of the b frames side by side in the picture file at
// ruta (relative to the program's base folder, or absolute).
plat::Surface CortarFotograma(int a, int b, const std::string& ruta);
// The 60-step sheet of a vertical strip of square frames: 20 columns, three
// rows per frame; step i turned by 360 - 6 i degrees.
plat::Surface CrearHojaGiroCoche(const plat::Surface& imagen);
// The N-step sheet of the picture Graficos/nombre: one row per frame.
plat::Surface CrearHojaGiro(const std::string& nombre, int n);
// The same of a picture already loaded.
plat::Surface CrearHojaGiro(const plat::Surface& tira, int n);
// The 20-step sheet of the pit-crew picture Mecanicos/nombre (the default
// crew when that file is missing).
plat::Surface CrearHojaGiroMecanicos(const std::string& nombre);

// A picture of the same size in which every pixel of the picture's
// transparent colour (its bottom-left pixel) keeps it and every other pixel
// takes the colour.
plat::Surface CrearMascara(const plat::Surface& imagen, plat::Color color);
// Every pixel grey: each channel (red + green + blue) div 3.
void EscalaGrises(plat::Surface& bmp);
// The same from the column to the right edge.
void EscalaGrisesDesde(plat::Surface& bmp, int columna);
// The picture in a fixed palette of 256 colours (3 bits of red and green,
// 2 of blue, each level spread over 0..255), held at 32 bits per pixel.
plat::Surface Copia8Bits(const plat::Surface& imagen);
