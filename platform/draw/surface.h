#pragma once
// A picture in memory over an SDL surface, at 16 bits per pixel (RGB565) or
// 32 (X8R8G8B8). Depths the game asks for that SDL's software blitters do
// not need (4, 8 and 24 bits) are held at 32 bits: the pixels read back the
// same colours, which is all the game observes of them.
//
// Raw pixels are the surface's own format; colours are the game's (red in
// the low byte). Reading outside the surface gives 0, writing there does
// nothing. Surfaces made here are software surfaces and need no lock; the
// screen surface may, so code that walks rows of any surface locks it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/draw/color.h"

struct SDL_Surface;

namespace plat {

class Surface {
public:
    // An empty surface (0 x 0).
    Surface() = default;
    // A new surface filled with black; bpp 16 gives RGB565, anything else 32.
    Surface(int width, int height, int bpp = 32);
    // Takes an SDL surface; with owned it is freed with this object. An owned
    // surface in a format other than ours is converted (and the original
    // freed); a borrowed one (the screen) is kept as it is, its colours
    // mapped through SDL.
    static Surface Adopt(SDL_Surface* surface, bool owned = true);
    ~Surface();
    Surface(Surface&& other) noexcept;
    Surface& operator=(Surface&& other) noexcept;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    // A deep copy, at the same depth or at another.
    Surface Clone() const;
    Surface Converted(int bpp) const;

    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    int Bpp() const { return bpp_; }
    int Pitch() const { return pitch_; }
    // RGB565 or X8R8G8B8; a borrowed surface of another layout is not.
    bool Standard() const { return standard_; }
    Rect Bounds() const { return Rect{0, 0, width_, height_}; }
    SDL_Surface* Sdl() const { return surface_; }

    // New size, contents black; the depth stays (a depth of 0 on an empty
    // surface becomes 32).
    void SetSize(int width, int height);
    // Converts the contents to the depth (16, or 32 for any other value).
    void SetBpp(int bpp);

    // Locks for direct pixel access where SDL requires it; nests.
    bool Lock();
    void Unlock();

    uint8_t* Row(int y) { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }
    const uint8_t* Row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * pitch_; }

    // The raw pixel; 0 outside.
    uint32_t Pixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
        if (bpp_ == 16) return reinterpret_cast<const uint16_t*>(Row(y))[x];
        return reinterpret_cast<const uint32_t*>(Row(y))[x];
    }
    void SetPixel(int x, int y, uint32_t raw) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        if (bpp_ == 16)
            reinterpret_cast<uint16_t*>(Row(y))[x] = static_cast<uint16_t>(raw);
        else
            reinterpret_cast<uint32_t*>(Row(y))[x] = standard_ ? raw & 0xFFFFFF : raw;
    }
    // Game colour <-> raw pixel of this surface.
    uint32_t Map(Color c) const {
        if (!standard_) return MapForeign(c);
        return bpp_ == 16 ? To565(c) : To8888(c);
    }
    Color Unmap(uint32_t raw) const {
        if (!standard_) return UnmapForeign(raw);
        return bpp_ == 16 ? From565(raw) : From8888(raw);
    }
    // The pixel as a game colour; 0 outside.
    Color ColorAt(int x, int y) const { return Unmap(Pixel(x, y)); }
    void SetColor(int x, int y, Color c) { SetPixel(x, y, Map(c)); }

    static uint32_t To8888(Color c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }
    static Color From8888(uint32_t p) { return ((p >> 16) & 0xFF) | (p & 0xFF00) | ((p & 0xFF) << 16); }
    static uint32_t To565(Color c) {
        return ((RedOf(c) >> 3) << 11) | ((GreenOf(c) >> 2) << 5) | (BlueOf(c) >> 3);
    }
    // Widens each channel by repeating its top bits, so white stays white.
    static Color From565(uint32_t p) {
        uint32_t r = (p >> 11) & 31, g = (p >> 5) & 63, b = p & 31;
        return MakeColor(static_cast<uint8_t>((r << 3) | (r >> 2)), static_cast<uint8_t>((g << 2) | (g >> 4)),
                         static_cast<uint8_t>((b << 3) | (b >> 2)));
    }

    // Fills, clipped to the surface.
    void Fill(Color c);
    void FillRect(const Rect& r, Color c);
    // Blends the colour over the rectangle at alpha 0..255.
    void FillRectAlpha(const Rect& r, Color c, int alpha);

    // Shapes, clipped. Width is the pen width in pixels.
    void Line(int x0, int y0, int x1, int y1, Color c, int width = 1);
    void Rectangle(const Rect& r, Color pen, int width = 1);
    // The ellipse inside the rectangle; filled with fill when given.
    void Ellipse(const Rect& r, Color pen, std::optional<Color> fill = std::nullopt);
    void Polygon(const std::vector<Point>& points, Color pen, std::optional<Color> fill = std::nullopt);
    // A filled sweep (pie slice) about (cx, cy); degrees clockwise from +x.
    void Sweep(int cx, int cy, int radius, int startDeg, int endDeg, Color c);

    // Copies src's rectangle to dst's rectangle here: a plain copy when the
    // sizes agree, a nearest-pixel stretch otherwise. Both are clipped;
    // different depths are converted.
    void CopyRect(const Rect& dst, const Surface& src, const Rect& srcRect);
    void Draw(int x, int y, const Surface& src) { CopyRect(Rect{x, y, src.width_, src.height_}, src, src.Bounds()); }
    // Copies with a colour key (raw pixel of src) that is skipped.
    void CopyRectKeyed(const Rect& dst, const Surface& src, const Rect& srcRect, uint32_t key);

private:
    void Attach(SDL_Surface* s, bool owned, bool mapped = false);
    void StretchCopy(const Rect& dst, const Surface& src, const Rect& srcRect, std::optional<uint32_t> key);
    void CopyRowConverted(int y, int x0, int n, const Surface& src, int sx0, int sy);
    uint32_t MapForeign(Color c) const;
    Color UnmapForeign(uint32_t raw) const;
    void Release();

    SDL_Surface* surface_ = nullptr;
    bool owned_ = false;
    bool mapped_ = false;  // pixels in pages of their own
    uint8_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0, bpp_ = 32;
    int locks_ = 0;
    bool standard_ = true;  // RGB565 or X8R8G8B8
};

// Locks a surface for a scope.
class SurfaceLock {
public:
    explicit SurfaceLock(Surface& s) : s_(s) { ok_ = s_.Lock(); }
    ~SurfaceLock() {
        if (ok_) s_.Unlock();
    }
    bool ok() const { return ok_; }
    SurfaceLock(const SurfaceLock&) = delete;
    SurfaceLock& operator=(const SurfaceLock&) = delete;

private:
    Surface& s_;
    bool ok_;
};

}  // namespace plat
