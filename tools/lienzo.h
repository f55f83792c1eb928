#pragma once
// Drawing helpers for the generated pictures: shapes filled with smooth
// edges (4 x 4 samples a pixel) that blend into what is under them, except
// over the picture's key colour, where an edge pixel is either the shape's
// colour or left as key so that no tinted fringe shows around a sprite.
#include <functional>
#include <optional>

#include "platform/draw/surface.h"

namespace generador {

class Lienzo {
public:
    explicit Lienzo(plat::Surface& s, std::optional<plat::Color> clave = std::nullopt) : s_(s), clave_(clave) {}

    using Forma = std::function<bool(double x, double y)>;
    // Fills the shape inside the box (pixel coordinates; the box limits the work).
    void Rellenar(const Forma& dentro, plat::Color color, plat::Rect caja);
    // Fills with a colour given per point.
    void Rellenar(const Forma& dentro, const std::function<plat::Color(double x, double y)>& color, plat::Rect caja);
    // The same for a convex shape: a pixel whose four corners are inside has
    // all its samples inside, so only pixels on its edge are sampled.
    void RellenarConvexa(const Forma& dentro, const std::function<plat::Color(double x, double y)>& color, plat::Rect caja);

    void Rectangulo(double x0, double y0, double x1, double y1, plat::Color c);
    void RectanguloRedondo(double x0, double y0, double x1, double y1, double radio, plat::Color c);
    void Elipse(double cx, double cy, double rx, double ry, plat::Color c);
    // A stroke of a given width between two points.
    void Linea(double x0, double y0, double x1, double y1, double grosor, plat::Color c);

    plat::Surface& Superficie() { return s_; }

private:
    // A pixel `entero` says is wholly inside the shape takes its colour
    // without sampling: the answer its 16 samples would give.
    using Entero = std::function<bool(int x, int y)>;
    void Rellenar(const Forma& dentro, const Entero& entero, const std::function<plat::Color(double x, double y)>& color,
                  plat::Rect caja);
    plat::Surface& s_;
    std::optional<plat::Color> clave_;
};

plat::Color Mezcla(plat::Color a, plat::Color b, double t);

}  // namespace generador
