#pragma once
// The rows that most of a race frame is made of, 32-bit onto 32-bit: with no
// turn and no stretch (the board pictures, the glyphs of the bitmap fonts,
// the dashboard) a colour-keyed copy and a translucent blend, four or eight
// pixels at a time where the processor allows; the turned cars' rows, eight
// source pixels fetched at a time; and the frame's rows onto a 16-bit
// screen, with the keyed copy and the blend onto one. They give exactly the
// pixels of the blit's one-pixel rule (the blend's division by 255
// truncates towards zero; the blend's top byte is 0).
#include <cstdint>

namespace plat::rows {

// d[i] = s[i] for each pixel not equal to the key.
void CopyKeyed(uint32_t* d, const uint32_t* s, int count, uint32_t key);
// Each channel c of d moves to c + (s - c) * alpha / 255, alpha 1..254;
// pixels of s equal to the key (when keyed) are left alone.
void Blend(uint32_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key);

// A row of a turned or stretched opaque draw: pixel k of d (k < count) takes
// the source pixel at column (u + k * du) >> 16 and row (v + k * dv) >> 16
// of a picture whose rows are pitch pixels apart, unless it equals the key
// (when keyed). Each of those positions lies inside the picture, and every
// value met (positions, steps, pixel indexes) fits in 32 bits.
void TurnedRow(uint32_t* d, const uint32_t* picture, int pitch, int32_t u, int32_t v, int32_t du, int32_t dv, int count,
               bool keyed, uint32_t key);

// X8R8G8B8 to R5G6B5, each channel cut to its top bits (as SDL converts).
void To565(uint16_t* d, const uint32_t* s, int count);

// The first two rows onto a 16-bit destination (a frame drawn at the depth
// of a 16-bit screen): each pixel written is cut as To565 cuts it, and the
// blend mixes the destination's channels widened as the blit widens them
// (their top bits repeated below) with the picture's.
void CopyKeyed565(uint16_t* d, const uint32_t* s, int count, uint32_t key);
void Blend565(uint16_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key);

// One channel of the blend: d + (s - d) * alpha / 255 with the quotient
// truncated towards zero, for channels 0..255 and alpha 0..255.
inline int MixChannel(int d, int s, int alpha) {
    // (y + (y >> 8) + 1) >> 8 is y / 255 for every y in 0..65025.
    const int y = (s >= d ? s - d : d - s) * alpha;
    const int q = (y + (y >> 8) + 1) >> 8;
    return s >= d ? d + q : d - q;
}

// The quotient y / 255 for y in 0..65025, without a division.
inline int Div255(int y) { return (y + (y >> 8) + 1) >> 8; }

}  // namespace plat::rows
