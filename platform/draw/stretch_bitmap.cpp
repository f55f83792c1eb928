/*
 * Maps an upright source rectangle onto a parallelogram by walking two target edges in whole-pixel
 * steps. EdgeTable turns an edge into records, each a step and the source index it reaches.
 * Stretch nests the two tables, the second edge outside and the first inside, and copies a source
 * pixel for each pair of records. Rotate sets both planes and hands over to Stretch. Bitmaps and
 * planes are public members to be filled in before Stretch, which moves the target corners as it
 * works; the error and beep handlers are shared by all mappers.
 */
#include "platform/draw/stretch_bitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

namespace plat {

namespace {

// The static inside the function is made at the first call, so a handler can be set at any point
// of start-up.
std::function<void(const std::string&)>& ErrorHandler() {
    static std::function<void(const std::string&)> handler;
    return handler;
}

std::function<void()>& BeepHandler() {
    static std::function<void()> handler;
    return handler;
}

struct EdgeRecord {
    int sx, sy, index;
};

// The steps along one target edge and the source index each step reaches.
std::vector<EdgeRecord> EdgeTable(int x0, int y0, int x1, int y1, int span) {
    const int dx = std::abs(x1 - x0) + 1, dy = std::abs(y1 - y0) + 1;
    const int signX = x1 - x0 >= 0 ? 1 : -1, signY = y1 - y0 >= 0 ? 1 : -1;
    const bool majorX = dx >= dy;
    const int n = majorX ? dx : dy, m = majorX ? dy : dx;
    std::vector<EdgeRecord> table(static_cast<size_t>(n), EdgeRecord{0, 0, 0});
    // Lengths n and m count both end pixels, so the n - 1 steps hold exactly m - 1 minor ones and
    // end on the far corner. From (0,0) to (4,2), n is 5 and m is 3: the accumulator starts at 1
    // and the steps in y fall at k = 2 and k = 3.
    int minorAcc = m / 2;
    for (int k = 1; k < n; ++k) {
        int minorStep = 0;
        minorAcc += m;
        if (minorAcc >= n) {
            minorStep = 1;
            minorAcc -= n;
        }
        table[k].sx = majorX ? signX : minorStep * signX;
        table[k].sy = majorX ? minorStep * signY : signY;
    }
    // Spread the source indexes 0 .. span over the records. A one-pixel edge
    // has no steps, so it maps index 0 whatever the span.
    int index = 0;
    if (n > 1) {
        // No more source steps than target steps, so indexes may repeat: span 2 over n = 5 gives
        // 0, 0, 1, 2, 2.
        if (span <= n - 1) {
            int acc = (span + 1) / 2;
            for (int k = 1; k < n; ++k) {
                acc += span + 1;
                if (acc >= n) {
                    ++index;
                    acc -= n;
                }
                table[k].index = index;
            }
        } else {
            // More source steps than target steps, so pixels are skipped and acc spreads the
            // remainder: span 10 over n = 5 gives 0, 3, 5, 8, 10. The test for n > 1 also keeps
            // this divisor from being zero.
            const int whole = span / (n - 1), rest = span % (n - 1);
            int acc = (n - 1) / 2;
            for (int k = 1; k < n; ++k) {
                index += whole;
                acc += rest;
                if (acc >= n - 1) {
                    ++index;
                    acc -= n - 1;
                }
                table[k].index = index;
            }
        }
    }
    return table;
}

int32_t TruncHalfUp(double v) { return static_cast<int32_t>(std::trunc(v + 0.5)); }

}  // namespace

TStretchBitmap::TStretchBitmap() {
    SourcePlane.Oblique = false;
    TargetPlane.Oblique = true;
}

void TStretchBitmap::SetErrorHandler(std::function<void(const std::string&)> handler) { ErrorHandler() = std::move(handler); }
void TStretchBitmap::SetBeepHandler(std::function<void()> handler) { BeepHandler() = std::move(handler); }

// The result is false wherever the message goes, so a check can report and leave in one statement.
bool TStretchBitmap::Fail(const std::string& message) {
    if (ErrorHandler())
        ErrorHandler()(message);
    else
        std::fprintf(stderr, "%s\n", message.c_str());
    return false;
}

bool TStretchBitmap::Stretch() {
    if (!SourceBitmap) return Fail("No source bitmap.");
    if (!TargetBitmap) return Fail("No target bitmap.");
    if (SourceBitmap.get() == TargetBitmap.get()) return Fail("Source and Target bitmaps cannot be the same.");
    SourcePlane.Oblique = false;
    TargetPlane.Oblique = true;
    const TPlane& sp = SourcePlane;
    if (!sp.Oblique && (sp.P1.y != sp.P0.y || sp.P2.x != sp.P0.x)) return Fail("Othogonal plane not properly set.");
    Surface& src = *SourceBitmap;
    Surface& dst = *TargetBitmap;
    // Three corners are enough: in an upright plane the fourth is (P1.x, P2.y), which is inside
    // when these are.
    for (const TPlanePoint& p : {sp.P0, sp.P1, sp.P2})
        if (p.x < 0 || p.y < 0 || p.x >= src.Width() || p.y >= src.Height()) return Fail("Source plane out of bitmap bounds.");
    if (ResizeTarget) dst.SetSize(0, 0);

    TPlane& tp = TargetPlane;
    const TPlanePoint p3{tp.P1.x + tp.P2.x - tp.P0.x, tp.P1.y + tp.P2.y - tp.P0.y};
    const int minX = std::min({tp.P0.x, tp.P1.x, tp.P2.x, p3.x}), maxX = std::max({tp.P0.x, tp.P1.x, tp.P2.x, p3.x});
    const int minY = std::min({tp.P0.y, tp.P1.y, tp.P2.y, p3.y}), maxY = std::max({tp.P0.y, tp.P1.y, tp.P2.y, p3.y});
    // Moves the parallelogram's bounding box to (0,0), with or without ResizeTarget. The caller's
    // TargetPlane keeps the shifted corners.
    for (TPlanePoint* p : {&tp.P0, &tp.P1, &tp.P2}) {
        p->x -= minX;
        p->y -= minY;
    }
    // Corners are inclusive, hence the + 1. The target is made at least as wide and as high as the
    // source.
    if (ResizeTarget) dst.SetSize(std::max(maxX - minX + 1, src.Width()), std::max(maxY - minY + 1, src.Height()));
    dst.Fill(BackgroundColor);

    const int sx0 = sp.P0.x, sy0 = sp.P0.y;
    const int spanW = sp.P1.x - sp.P0.x, spanH = sp.P2.y - sp.P0.y;
    const std::vector<EdgeRecord> a = EdgeTable(tp.P0.x, tp.P0.y, tp.P1.x, tp.P1.y, spanW);
    const std::vector<EdgeRecord> b = EdgeTable(tp.P0.x, tp.P0.y, tp.P2.x, tp.P2.y, spanH);
    const bool sameDepth = src.Bpp() == dst.Bpp();
    // Locked only after SetSize, which drops held locks and replaces the pixels.
    SurfaceLock lockSrc(src), lockDst(dst);
    bool failed = false;
    auto put = [&](int tx, int ty, int col, int row) {
        if (tx < 0 || ty < 0 || tx >= dst.Width() || ty >= dst.Height()) return;
        // Target clipping comes first, so a source miss counts only for a visible pixel. The hole
        // loop runs on after a miss, so the flag keeps the first position from being overwritten.
        if (col < 0 || row < 0 || col >= src.Width() || row >= src.Height()) {
            if (!failed) {
                failed = true;
                FailColumn = col;
                FailRow = row;
            }
            return;
        }
        if (sameDepth)
            dst.SetPixel(tx, ty, src.Pixel(col, row));
        else
            dst.SetColor(tx, ty, src.ColorAt(col, row));
    };
    int bx = 0, by = 0, prevB = 0;
    for (const EdgeRecord& rb : b) {
        bx += rb.sx;
        by += rb.sy;
        if (rb.sx != 0 && rb.sy != 0) {
            // A diagonal row step leaves holes between this row and the last:
            // fill them where the column step is diagonal too.
            int ax = 0, ay = 0, prevA = 0;
            for (const EdgeRecord& ra : a) {
                ax += ra.sx;
                ay += ra.sy;
                // The hole lies midway between this pixel and the one a row and a column back.
                // With steps (1,1) and (-1,1) those two are (0,2) apart, so the hole is one pixel
                // up; its source indexes are the halved sums.
                if (ra.sx != 0 && ra.sy != 0) {
                    int tx = tp.P0.x + bx + ax - (rb.sx + ra.sx) / 2;
                    int ty = tp.P0.y + by + ay - (rb.sy + ra.sy) / 2;
                    put(tx, ty, sx0 + (ra.index + prevA) / 2, sy0 + (rb.index + prevB) / 2);
                }
                prevA = ra.index;
            }
        }
        int ax = 0, ay = 0;
        for (const EdgeRecord& ra : a) {
            ax += ra.sx;
            ay += ra.sy;
            put(tp.P0.x + bx + ax, tp.P0.y + by + ay, sx0 + ra.index, sy0 + rb.index);
            if (failed) break;
        }
        if (failed) break;
        prevB = rb.index;
    }
    if (failed) {
        if (BeepHandler()) BeepHandler()();
        return false;
    }
    // Cleared on success; the early refusals above leave the former values.
    FailColumn = 0;
    FailRow = 0;
    return true;
}

void TStretchBitmap::Rotate(float angle) {
    if (!SourceBitmap) {
        Stretch();  // reports the missing bitmap
        return;
    }
    // Screen y grows downwards, so the sign is turned to make positive angles counter-clockwise.
    const double r = -static_cast<double>(angle) * std::numbers::pi / 180.0;
    const double s = std::sin(r), c = std::cos(r);
    const int w = SourceBitmap->Width(), h = SourceBitmap->Height();
    SourcePlane.P0 = {0, 0};
    SourcePlane.P1 = {w - 1, 0};
    SourcePlane.P2 = {0, h - 1};
    // The corner stays at (0,0) and the others may be negative; Stretch shifts them into the
    // target.
    TargetPlane.P0 = {0, 0};
    TargetPlane.P1 = {TruncHalfUp((w - 1) * c), TruncHalfUp((w - 1) * s)};
    TargetPlane.P2 = {-TruncHalfUp((h - 1) * s), TruncHalfUp((h - 1) * c)};
    Stretch();
}

}  // namespace plat
