#pragma once
// The host's judge of where a peer's car may be: the one reach rule every
// door passes (a movement across a gap, a held car taken again, a
// placement where the car stood, the first position after a take-over),
// and the one clock rule's slack. A car gets from one place to another no
// faster than its top speed over the ground between them, round every wall:
// the way is searched over the circuit's ground, never a straight line
// through a wall.
#include <cstdint>
#include <string>
#include <vector>

class TCircuito;
struct ConstantesFisica;

namespace juez {
// The clock rule's slacks, named once (ms); the judge's other times of a
// message or a silence are made of these. What a car's positions may run
// ahead of its own clock: the rounding of the times its batches tell, a few
// frames; no delivery (the batches' times leave that out), so no share of
// kEnCaminoMs.
inline constexpr double kAdelantoMs = 100;
// What a position may lag or lead the host's clock by, beside the time it
// tells: the delivery of one message, late and bunched frames of either
// program. Every door of the reach rule adds it once to the time a car had.
inline constexpr double kEnCaminoMs = 500;
// What a peer's word may lag the host's clock by after a silence of either
// side: the delivery of the messages that bound it, not a faster car: the
// last one before it and the first after it, each a message's delivery
// late, and the burst behind the first read over as long again.
inline constexpr double kSilencioMs = 3 * kEnCaminoMs;
// A gap between two reads of the host's loop longer than this is the host
// standing (its frames leave shorter ones): what its peers sent meanwhile
// is read late.
inline constexpr double kParadaMs = kSilencioMs / 2;
// How often a held car's way back is searched, at most (ms of the host's
// clock; a quarter of the time it has been held, when longer): the search
// is the costly part of the judge. A bound on the host's work, no message's
// time: it is its own.
inline constexpr double kMiradaMs = 500;
}  // namespace juez

// The circuit's ground in blocks of 2 x 2 cells (8 px), as a car's way over
// it is searched: walls by level (a bridge's deck and what lies under it),
// ground that slows a car, and the timing lines.
class MapaAlcance {
public:
    static constexpr int kLado = 8;  // px a block
    // The way found: within the budget, how long it takes at the top speed
    // (px of track; grass, sand and bollards weighed by how they slow a car),
    // the timing lines on it in order, and the blocks searched for it.
    struct Camino {
        bool Alcanzado = false;
        double Largo = 0;
        std::vector<unsigned> Lineas;
        uint64_t Sondas = 0;
    };
    // Made again when the circuit changed (its size and ground), for a car
    // of that top speed (speed units). `lineas`: the ground codes of each
    // timing line.
    void Preparar(const TCircuito& c, const ConstantesFisica& f, double tope, const char* const (&lineas)[4]);
    // The shortest way from (x0, y0) on level `nivel` to (x1, y1) (px),
    // searched no further than `presupuesto` px of track.
    Camino Buscar(double x0, double y0, int nivel, double x1, double y1, double presupuesto);

private:
    struct Bloque {
        uint8_t Muro = 0;    // bit n: a wall for a car on level n
        uint8_t Lineas = 0;  // bit k: timing line k
        bool K = false, Bajo = false, Mayus = false;  // a bridge's edge, under a bridge, a code that sets the ground level
        float Peso = 1;      // how much longer it takes than track
    };
    int Indice(double x, double y) const;
    const void* circuito_ = nullptr;
    size_t celdas_ = 0;
    double tope_ = 0;
    int columnas_ = 0, filas_ = 0;
    std::vector<Bloque> bloques_;
    // The search's state, kept between searches (a stamp marks what this
    // search touched).
    std::vector<double> coste_;
    std::vector<int32_t> padre_;
    std::vector<uint32_t> sello_;
    uint32_t busqueda_ = 0;
};
