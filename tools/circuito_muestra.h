#pragma once
// The sample circuit: one layout from which both its picture and its ground
// grid are drawn. A closed track of about 3.6 km (at the game's 5.86 pixels a
// metre) with a straight, a pit lane with eight boxes and garages, a chicane
// with penalty areas, kerbs, grass and sand run-off, walls and bollards.
#include <string>
#include <vector>

#include "tools/trazado.h"

namespace generador {

// What covers a place of the circuit.
enum class Zona : unsigned char {
    Fondo,         // beyond the walls: grass, trees, stands
    Hierba,        // grass run-off
    Arena,         // gravel trap
    Asfalto,       // the track
    Piano,         // kerb
    Pared,         // barrier
    Boxes,         // pit lane
    Edificio,      // garages
    MuroBoxes,     // pit wall
    Penalizacion,  // cut area of the chicane
    Bolardo,
    Grada,         // the main stand, beyond the wall of the straight
};

struct Lugar {
    Zona zona = Zona::Fondo;
    Cercania pista{};
    Cercania box{};
};

// A start place: picture position of the car's top-left corner and heading index.
struct Plaza {
    int X = 0, Y = 0, Posicion = 15;
};

class CircuitoMuestra {
public:
    CircuitoMuestra();

    static constexpr int Ancho = 6144;
    static constexpr int Alto = 4096;
    // Half the side of the car picture frames the places are set for.
    static constexpr int MitadCoche = 20;

    Lugar En(double px, double py) const;
    // The ground code of a place, with the timing and DRS lines laid over.
    char Codigo(const Lugar& lugar, double px, double py) const;

    const Linea& Centro() const { return centro_; }
    const Linea& CarrilBoxes() const { return boxes_; }
    double Longitud() const { return centro_.Longitud; }
    double MetrosPorPixel() const { return 1.0 / 5.86; }

    std::vector<Plaza> Parrilla;       // 1..32 in order
    std::vector<Plaza> Contrarreloj;   // 1..32 in order
    std::vector<Plaza> BoxesPlazas;    // 1..8
    Punto Semaforo;
    std::vector<Punto> Bolardos;

    // Geometry the painter needs.
    static constexpr double MedioAncho = 46;      // half the track
    static constexpr double MedioBoxes = 30;      // half the pit lane
    static constexpr double RectaY = 3500;        // the main straight
    static constexpr double BoxesY = 3618;        // the pit lane beside it
    static constexpr double MetaX = 3600;         // finish line
    static constexpr double SalidaX = 3584;       // start line (just before)
    static constexpr double AnchoLinea = 40;      // timing lines along the track
    // Garages: eight of them, one behind each box.
    static constexpr double GarajeX0 = 2075, GarajeAncho = 150, GarajeY0 = 3652, GarajeY1 = 3760;
    // The main stand along the straight.
    static constexpr double GradaX0 = 1900, GradaX1 = 3500, GradaY0 = 3150, GradaY1 = 3300;
    // Pit complex: the ground south of the straight between these limits.
    static constexpr double ComplejoX0 = 1150, ComplejoX1 = 4550, ComplejoY1 = 3840;

    // Where the lines lie along the track (arc length from the first point).
    double SParcial1 = 0, SParcial2 = 0, SDeteccion = 0, SActivacion = 0, SDesactivacion = 0;
    double SChicanaIni = 0, SChicanaFin = 0;
    // Along the pit lane: the speed-limited lane runs between these, where a
    // wall parts it from the track. Before and after, the lane is a slip road
    // of plain track, so a car pushed off the racing line onto it is not in
    // the pit lane at racing speed.
    double SCarrilIni = 0, SCarrilFin = 0;
    // The least grass between the track's edge and the speed-limited lane.
    static constexpr double HuecoCarril = 12;
    // The wall's width beside the lane.
    static constexpr double MuroCarril = 20;
    // Run-off width beyond the track edge at a place.
    double EscapatoriaEn(const Cercania& c) const;
    double PesoChicana(double s) const;

private:
    double SEnRecta(double x) const;
    double BuscarRecta(double s) const;
    Linea centro_, boxes_;
    Campo campoPista_, campoBoxes_;
};

}  // namespace generador
