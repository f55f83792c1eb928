#pragma once
// Colours as the game holds them: 32 bits, red in the low byte, then green,
// then blue (red + green * 256 + blue * 65536); the top byte is 0.
#include <cstdint>

namespace plat {

using Color = uint32_t;

constexpr Color MakeColor(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr uint8_t RedOf(Color c) { return c & 0xFF; }
constexpr uint8_t GreenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr uint8_t BlueOf(Color c) { return (c >> 16) & 0xFF; }

constexpr Color clBlack = 0x000000;
constexpr Color clWhite = 0xFFFFFF;

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// A rectangle by its top-left corner and size.
struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    int Right() const { return x + w; }
    int Bottom() const { return y + h; }
    bool operator==(const Rect&) const = default;
};

// The part of a that lies inside b (empty when they do not meet).
inline Rect Intersect(const Rect& a, const Rect& b) {
    int x0 = a.x > b.x ? a.x : b.x, y0 = a.y > b.y ? a.y : b.y;
    int x1 = a.Right() < b.Right() ? a.Right() : b.Right();
    int y1 = a.Bottom() < b.Bottom() ? a.Bottom() : b.Bottom();
    if (x1 <= x0 || y1 <= y0) return Rect{x0, y0, 0, 0};
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

}  // namespace plat
