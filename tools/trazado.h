#pragma once
// The geometry of a generated circuit: a closed centre line, a pit lane beside
// the main straight, and the distance fields that both the picture and the
// ground grid are drawn from, so that the two always agree.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace generador {

struct Punto {
    double x = 0, y = 0;
};

// A line sampled at short, even steps: positions, arc length and the signed
// curvature (positive turning clockwise on the screen), smoothed along the line.
struct Linea {
    std::vector<Punto> P;
    std::vector<double> S;
    std::vector<double> Curvatura;
    // The same over a longer stretch: how much a whole corner turns.
    std::vector<double> CurvaturaAncha;
    double Longitud = 0;
    bool Cerrada = false;
};

// Centripetal Catmull-Rom through the points, sampled every `paso` pixels.
// Four collinear points in a row give an exactly straight middle piece.
Linea Spline(const std::vector<Punto>& puntos, bool cerrada, double paso);

// What a point of the picture knows about the nearest part of a line.
struct Cercania {
    // Signed distance to the line: positive on the right of the direction of
    // travel (clockwise side), negative on the left. Huge when far away.
    float Lado;
    // Arc length of the nearest point.
    float S;
    // Smoothed curvature at the nearest point, over a short and a long stretch.
    float Curvatura;
    float CurvaturaAncha;
};

// The nearest-point fields of a line on a lattice of one point every 4 pixels
// (the cell corners), read back at any pixel by bilinear interpolation.
class Campo {
public:
    Campo(const Linea& linea, int ancho, int alto, double alcance);
    Cercania En(double px, double py) const;
    double Alcance() const { return alcance_; }

private:
    const Cercania& Nodo(int i, int j) const { return nodos_[size_t(i) * filas_ + j]; }
    // The nearest point worked out at this very place.
    Cercania Exacta(double px, double py) const;
    Linea linea_;
    int columnas_, filas_, cubetasY_;
    double alcance_, longitud_;
    bool cerrada_;
    std::vector<Cercania> nodos_;
    // Per 64-pixel square, the segments that come within reach of it.
    std::vector<std::vector<int>> cubetas_;
};

}  // namespace generador
