#pragma once
// The game sub-frames a car sends about itself: a kind character and the car
// number in the one-byte number code, then a payload of fixed length (driver
// data ends with "@@"). Builders are members of TCoche; this header gives the
// pieces they share with the receiving side and the application of a
// received sub-frame to the car it names.
#include <string>
#include <string_view>

#include "platform/core/paths.h"

class TCoche;

enum : int {
    SubTramaMovimientoCorto = 2,
    SubTramaSinColocar = 4,
    SubTramaColocacion = 5,
    SubTramaMovimiento = 6,
    SubTramaTiempo = 7,
    SubTramaJugador = 8,
    SubTramaFisica = 9,
    SubTramaEsperando = 16,
};

// Payload length after the kind and car characters; -1 for driver data
// (ended by "@@") and for an unknown kind.
int LongitudSubTrama(int tipo);

// The three characters of a sprite position on a picture of ancho x alto
// pixels, held to the picture; and back (false for fewer than three characters).
std::string CodificarPosicion(double x, double y, int ancho, int alto);
bool DecodificarPosicion(std::string_view codigo, int ancho, int alto, double& x, double& y);
// One step of that code across and down, corner to corner (px): what a
// position's code rounds away at most on such a picture.
double PasoPosicion(int ancho, int alto);

// A received sub-frame applied to the car's own fields (the parser does the
// rest: boards, order, prediction). False, with the car untouched, for a
// sub-frame of another car, an unknown kind or a payload of the wrong
// length. File names of driver data are kept only when they are bare names
// of a file in the local catalogue (Coches, Mecanicos, Sonidos/Motor of
// `base`); otherwise the name is left empty.
bool AplicarSubTrama(TCoche& coche, std::string_view subtrama, const plat::BaseFolder& base = plat::Base());

// A text for driver data with the characters that separate its fields, and
// the frame separators, taken out.
std::string LimpiarTextoTrama(std::string_view texto);
