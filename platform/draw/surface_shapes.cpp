// Lines, rectangles, ellipses, polygons and sweeps, drawn by SDL_gfx (which
// clips to the surface and locks it itself).
#include <SDL.h>
#include <SDL_gfxPrimitives.h>

#include <algorithm>

#include "platform/draw/surface.h"

namespace plat {

namespace {

// SDL_gfx takes 16-bit coordinates, and a bare cast would wrap: 40000 would become -25536 and land
// on the opposite side, where here it stops at 32767. Each coordinate is clamped separately, so a
// slanted line with a far end point changes its slope.
Sint16 Clamp16(int v) { return static_cast<Sint16>(std::clamp(v, -32768, 32767)); }

}  // namespace

void Surface::Line(int x0, int y0, int x1, int y1, Color c, int width) {
    if (!surface_ || Empty()) return;
    // Width 0 or less still gives a one-pixel line. Thicker pens are capped at 255 because the
    // width goes out as a Uint8, in which 256 would wrap to 0.
    if (width <= 1)
        lineRGBA(surface_, Clamp16(x0), Clamp16(y0), Clamp16(x1), Clamp16(y1), RedOf(c), GreenOf(c), BlueOf(c), 255);
    else
        thickLineRGBA(surface_, Clamp16(x0), Clamp16(y0), Clamp16(x1), Clamp16(y1), static_cast<Uint8>(std::min(width, 255)),
                      RedOf(c), GreenOf(c), BlueOf(c), 255);
}

// Draws nested one-pixel outlines, each one pixel further in. The bound on 2 * i stops before
// opposite sides cross: a 10 by 5 box with width 4 gets three rings (i = 0, 1, 2), the last one a
// single row high.
void Surface::Rectangle(const Rect& r, Color pen, int width) {
    if (!surface_ || r.Empty()) return;
    // The pen runs inside the rectangle, as the outline of a box.
    for (int i = 0; i < std::max(width, 1) && 2 * i < std::min(r.w, r.h); ++i)
        rectangleRGBA(surface_, Clamp16(r.x + i), Clamp16(r.y + i), Clamp16(r.Right() - 1 - i), Clamp16(r.Bottom() - 1 - i),
                      RedOf(pen), GreenOf(pen), BlueOf(pen), 255);
}

void Surface::Ellipse(const Rect& r, Color pen, std::optional<Color> fill) {
    if (!surface_ || r.Empty()) return;
    Sint16 cx = Clamp16(r.x + (r.w - 1) / 2), cy = Clamp16(r.y + (r.h - 1) / 2);
    // Integer halves of size minus one keep the curve inside the box: w = 11 gives radius 5 around
    // r.x + 5, so columns r.x to r.x + 10.
    Sint16 rx = Clamp16((r.w - 1) / 2), ry = Clamp16((r.h - 1) / 2);
    // Filled first, so that the outline drawn next stays whole on top of the edge.
    if (fill) filledEllipseRGBA(surface_, cx, cy, rx, ry, RedOf(*fill), GreenOf(*fill), BlueOf(*fill), 255);
    ellipseRGBA(surface_, cx, cy, rx, ry, RedOf(pen), GreenOf(pen), BlueOf(pen), 255);
}

void Surface::Polygon(const std::vector<Point>& points, Color pen, std::optional<Color> fill) {
    if (!surface_ || points.size() < 2) return;
    std::vector<Sint16> xs, ys;
    for (const Point& p : points) {
        xs.push_back(Clamp16(p.x));
        ys.push_back(Clamp16(p.y));
    }
    int n = static_cast<int>(points.size());
    // Only three or more points enclose an area. Two points ignore the fill and become a single
    // line.
    if (fill && n >= 3) filledPolygonRGBA(surface_, xs.data(), ys.data(), n, RedOf(*fill), GreenOf(*fill), BlueOf(*fill), 255);
    if (n >= 3)
        polygonRGBA(surface_, xs.data(), ys.data(), n, RedOf(pen), GreenOf(pen), BlueOf(pen), 255);
    else
        lineRGBA(surface_, xs[0], ys[0], xs[1], ys[1], RedOf(pen), GreenOf(pen), BlueOf(pen), 255);
}

// Angles are in degrees and are only clamped, not reduced to one turn: 370 is passed on as 370.
void Surface::Sweep(int cx, int cy, int radius, int startDeg, int endDeg, Color c) {
    if (!surface_ || radius <= 0) return;
    filledPieRGBA(surface_, Clamp16(cx), Clamp16(cy), Clamp16(radius), Clamp16(startDeg), Clamp16(endDeg), RedOf(c), GreenOf(c),
                  BlueOf(c), 255);
}

}  // namespace plat
