#pragma once
// TStretchBitmap, the bitmap plane mapper: copies a rectangle of a source
// bitmap onto any parallelogram of a target bitmap with whole-number line
// stepping and no filtering, filling the holes that diagonal steps leave.
// The rotated picture sheets of cars and pit crews are built with it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/draw/surface.h"

namespace plat {

struct TPlanePoint {
    int32_t x = 0, y = 0;
};

// P0 a corner, P1 the end of the first edge (along the source's rows), P2 the
// end of the second edge (along its columns); the fourth corner is
// P1 + P2 - P0. All three corners belong to the plane.
struct TPlane {
    bool Oblique = false;  // the plane may be any parallelogram
    TPlanePoint P0, P1, P2;
};

class TStretchBitmap {
public:
    TStretchBitmap();
    // Both bitmaps are owned and freed with the mapper. The program's
    // bitmaps here are 24-bit pictures held at 32 bits per pixel.
    std::unique_ptr<Surface> SourceBitmap;
    std::unique_ptr<Surface> TargetBitmap;
    bool ResizeTarget = true;
    Color BackgroundColor = clWhite;
    TPlane SourcePlane;
    TPlane TargetPlane;
    int32_t FailColumn = 0, FailRow = 0;

    // Maps SourcePlane of the source onto TargetPlane of the target; true on success.
    bool Stretch();
    // Turns the whole source by the angle in degrees (positive turns
    // counter-clockwise on the screen) into the target.
    void Rotate(float angle);

    // Where the error messages go; the program shows them in a message box.
    // Without a handler they are written to standard error.
    static void SetErrorHandler(std::function<void(const std::string&)> handler);
    // The beep of a failed pixel access.
    static void SetBeepHandler(std::function<void()> handler);

private:
    bool Fail(const std::string& message);
};

}  // namespace plat
