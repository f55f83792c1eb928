/*
 * Draws rows of 32-bit pixels onto 32-bit or 565 rows: keyed copies, blends, turned fetches and
 * the plain cut to 565. A public function passes one index along its stages: an AVX2 helper does
 * what it can and returns how far it got, a 128-bit loop goes on from there where there is one,
 * and a scalar loop ends the row. Without x86-64 the scalar loop does it all. The stages must
 * agree to the pixel, since one row can pass through several of them, so a change to a formula has
 * to be made in its scalar, 128-bit and 256-bit forms alike.
 */
#include "platform/draw/blit_rows.h"

#if defined(__x86_64__)
#include <immintrin.h>
// SSE2 is part of every x86-64 processor, so the 128-bit code under this macro needs no check at
// run time; only the AVX2 helpers do.
#define BRAKKON_ROWS_X86 1
#endif

namespace plat::rows {

namespace {

// The three channels are mixed apart and put together again without the top byte, so the result
// has 0 there whatever d and s held. The vector paths reach the same with their 0x00FFFFFF mask.
inline uint32_t BlendPixel(uint32_t d, uint32_t s, int alpha) {
    const int r = MixChannel(static_cast<int>((d >> 16) & 255), static_cast<int>((s >> 16) & 255), alpha);
    const int g = MixChannel(static_cast<int>((d >> 8) & 255), static_cast<int>((s >> 8) & 255), alpha);
    const int b = MixChannel(static_cast<int>(d & 255), static_cast<int>(s & 255), alpha);
    return (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) | static_cast<uint32_t>(b);
}

#if defined(BRAKKON_ROWS_X86)
inline __m128i Load(const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }
inline void Store(uint32_t* p, __m128i v) { _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v); }
// Where the mask is set the first value, elsewhere the second.
inline __m128i Choose(__m128i mask, __m128i a, __m128i b) {
    return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
}

// MixChannel on eight channels (two pixels) widened to 16 bits.
inline __m128i Mix8(__m128i d, __m128i s, __m128i alpha) {
    // The larger minus the smaller never goes negative, and times alpha it is at most 255 * 255 =
    // 65025, so the low 16 bits of the product hold it whole when read as unsigned.
    const __m128i y = _mm_mullo_epi16(_mm_sub_epi16(_mm_max_epi16(s, d), _mm_min_epi16(s, d)), alpha);
    // The sum is at most 65025 + 254 + 1 = 65280, still within 16 bits, and the shift is a logical
    // one that reads it as unsigned. For d = 200, s = 100, alpha = 128: y = 12800, y >> 8 = 50,
    // and 12851 >> 8 = 50, which is 12800 / 255 truncated.
    const __m128i q = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(y, _mm_srli_epi16(y, 8)), _mm_set1_epi16(1)), 8);
    // Where the picture is darker than the destination the channel goes down.
    const __m128i down = _mm_cmpgt_epi16(d, s);
    // A lane of down is -1 or 0: xor with -1 and then subtracting -1 negates q, while 0 leaves it
    // alone. With q = 50 and d = 200 going down, the channel ends at 200 - 50 = 150.
    return _mm_add_epi16(d, _mm_sub_epi16(_mm_xor_si128(q, down), down));
}

// Eight pixels a step where the processor has AVX2 (asked once, at the first row).
bool ConAvx2() {
    // The functions marked with the avx2 target hold instructions that an older processor stops
    // at, so each public row asks here before it enters one.
    static const bool hay = __builtin_cpu_supports("avx2");
    return hay;
}

// The same arithmetic as Mix8 on sixteen 16-bit lanes, with the same bounds; Blend565Avx2 uses it
// too, with one channel to a vector instead of interleaved ones.
[[gnu::target("avx2")]] inline __m256i Mix16(__m256i d, __m256i s, __m256i alpha) {
    const __m256i y = _mm256_mullo_epi16(_mm256_sub_epi16(_mm256_max_epi16(s, d), _mm256_min_epi16(s, d)), alpha);
    const __m256i q =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(y, _mm256_srli_epi16(y, 8)), _mm256_set1_epi16(1)), 8);
    const __m256i down = _mm256_cmpgt_epi16(d, s);
    return _mm256_add_epi16(d, _mm256_sub_epi16(_mm256_xor_si256(q, down), down));
}

// The first count - count % 8 pixels; returns how many it did.
[[gnu::target("avx2")]] int CopyKeyedAvx2(uint32_t* d, const uint32_t* s, int count, uint32_t key) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i keep = _mm256_cmpeq_epi32(sv, k);
        // One bit for each byte, so four bits for each pixel: all 32 set means eight keyed pixels
        // and nothing to write, none set means the destination need not be read.
        const unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(keep));
        if (m == 0xFFFFFFFFu) continue;
        auto* to = reinterpret_cast<__m256i*>(d + i);
        // The blend takes its second value where the mask is set, so keyed pixels get back what
        // the destination already held.
        _mm256_storeu_si256(to, m == 0 ? sv : _mm256_blendv_epi8(sv, _mm256_loadu_si256(to), keep));
    }
    return i;
}

// Does the first count - count % 8 pixels and returns that number. The key is compared with whole
// source pixels, top byte included, before any mixing.
[[gnu::target("avx2")]] int BlendAvx2(uint32_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key) {
    const __m256i a = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i sv = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        // Without a key the mask is all zero, so m is 0 below and each pixel takes the mixed
        // value.
        const __m256i keep = keyed ? _mm256_cmpeq_epi32(sv, k) : zero;
        const unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(keep));
        if (m == 0xFFFFFFFFu) continue;
        auto* to = reinterpret_cast<__m256i*>(d + i);
        const __m256i dv = _mm256_loadu_si256(to);
        // Unpacking and packing both work within each half, so the pixels
        // come back in their order.
        const __m256i lo = Mix16(_mm256_unpacklo_epi8(dv, zero), _mm256_unpacklo_epi8(sv, zero), a);
        const __m256i hi = Mix16(_mm256_unpackhi_epi8(dv, zero), _mm256_unpackhi_epi8(sv, zero), a);
        // The mixed channels lie in 0..255, so the unsigned pack clamps nothing; the mask then
        // clears the top byte, which was mixed along with the others. A keyed pixel is restored
        // from dv afterwards and keeps its own top byte.
        const __m256i mixed = _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb);
        _mm256_storeu_si256(to, m == 0 ? mixed : _mm256_blendv_epi8(mixed, dv, keep));
    }
    return i;
}

// Eight source pixels fetched at once by their indexes.
[[gnu::target("avx2")]] int TurnedRowAvx2(uint32_t* d, const uint32_t* picture, int pitch, int32_t u, int32_t v,
                                          int32_t du, int32_t dv, int count, bool keyed, uint32_t key) {
    // Steps multiply and add modulo 2^32: the lanes past the row may wrap,
    // and are never used.
    const auto wrap = [](int64_t x) { return static_cast<int32_t>(static_cast<uint32_t>(x)); };
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    // Lane n starts at u + n * du, and likewise for v, so the eight lanes stand at the positions
    // of eight neighbouring target pixels.
    __m256i uu = _mm256_add_epi32(_mm256_set1_epi32(u), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(du)));
    __m256i vv = _mm256_add_epi32(_mm256_set1_epi32(v), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(dv)));
    // The product is formed in 64 bits and then cut, because du * 8 may not fit in 32 bits on a
    // short row, and overflow of a signed int is undefined in C++.
    const __m256i du8 = _mm256_set1_epi32(wrap(int64_t{du} * 8)), dv8 = _mm256_set1_epi32(wrap(int64_t{dv} * 8));
    const __m256i p = _mm256_set1_epi32(pitch);
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 8 <= count; i += 8) {
        // The upper halves of the 16.16 positions are the row and the column. With v = 0x28000
        // (2.5), u = 0x30000 (3.0) and a pitch of 100, the index is 2 * 100 + 3 = 203, counted in
        // pixels; the gather's scale of 4 turns it into bytes.
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), p), _mm256_srai_epi32(uu, 16));
        uu = _mm256_add_epi32(uu, du8);
        vv = _mm256_add_epi32(vv, dv8);
        const __m256i sv = _mm256_i32gather_epi32(reinterpret_cast<const int*>(picture), index, 4);
        auto* to = reinterpret_cast<__m256i*>(d + i);
        if (!keyed) {
            _mm256_storeu_si256(to, sv);
            continue;
        }
        const __m256i keep = _mm256_cmpeq_epi32(sv, k);
        const unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(keep));
        if (m == 0xFFFFFFFFu) continue;
        _mm256_storeu_si256(to, m == 0 ? sv : _mm256_blendv_epi8(sv, _mm256_loadu_si256(to), keep));
    }
    // The last few pixels under a mask: lanes past the row neither read nor write.
    if (i < count) {
        // Lane n is inside when n < count - i: with count = 11 and i = 8, lanes 0, 1 and 2 are.
        // The other lanes may hold positions outside the picture, so both the gather and the store
        // have to be masked.
        const __m256i inside = _mm256_cmpgt_epi32(_mm256_set1_epi32(count - i), lanes);
        const __m256i index = _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(vv, 16), p), _mm256_srai_epi32(uu, 16));
        const __m256i sv = _mm256_mask_i32gather_epi32(_mm256_setzero_si256(), reinterpret_cast<const int*>(picture), index,
                                                       inside, 4);
        // A pixel is written when it is inside the row and differs from the key; andnot inverts
        // its first operand, the comparison.
        const __m256i write = keyed ? _mm256_andnot_si256(_mm256_cmpeq_epi32(sv, k), inside) : inside;
        _mm256_maskstore_epi32(reinterpret_cast<int*>(d + i), write, sv);
        // The row is finished, so the scalar loop in TurnedRow finds nothing left to do.
        i = count;
    }
    return i;
}
#endif

}  // namespace

// The stages take 8, then 4, then 1 pixel at a time: a row of 15 goes as 8 + 4 + 3. The test for
// count >= 8 only spares short rows a call that would do nothing.
void CopyKeyed(uint32_t* d, const uint32_t* s, int count, uint32_t key) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (count >= 8 && ConAvx2()) i = CopyKeyedAvx2(d, s, count, key);
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= count; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i keep = _mm_cmpeq_epi32(sv, k);
        const int m = _mm_movemask_epi8(keep);
        if (m == 0xFFFF) continue;  // four transparent pixels: nothing to write
        Store(d + i, m == 0 ? sv : Choose(keep, Load(d + i), sv));
    }
#endif
    for (; i < count; ++i)
        if (s[i] != key) d[i] = s[i];
}

// Split into stages as CopyKeyed is. The pixels of one row may be mixed by BlendAvx2, by Mix8 and
// by BlendPixel, and a difference in rounding between them would show as a seam near the row's
// end.
void Blend(uint32_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (count >= 8 && ConAvx2()) i = BlendAvx2(d, s, count, alpha, keyed, key);
    const __m128i a = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i zero = _mm_setzero_si128();
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 4 <= count; i += 4) {
        const __m128i sv = Load(s + i);
        const __m128i keep = keyed ? _mm_cmpeq_epi32(sv, k) : zero;
        const int m = _mm_movemask_epi8(keep);
        if (m == 0xFFFF) continue;
        const __m128i dv = Load(d + i);
        const __m128i lo = Mix8(_mm_unpacklo_epi8(dv, zero), _mm_unpacklo_epi8(sv, zero), a);
        const __m128i hi = Mix8(_mm_unpackhi_epi8(dv, zero), _mm_unpackhi_epi8(sv, zero), a);
        const __m128i mixed = _mm_and_si128(_mm_packus_epi16(lo, hi), rgb);
        Store(d + i, m == 0 ? mixed : Choose(keep, dv, mixed));
    }
#endif
    for (; i < count; ++i)
        if (!keyed || s[i] != key) d[i] = BlendPixel(d[i], s[i], alpha);
}

// There is no lower limit on count before the AVX2 call, since that helper also does short rows
// under its mask. No 128-bit stage exists: without AVX2 the scalar loop does the whole row.
void TurnedRow(uint32_t* d, const uint32_t* picture, int pitch, int32_t u, int32_t v, int32_t du, int32_t dv, int count,
               bool keyed, uint32_t key) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (ConAvx2()) i = TurnedRowAvx2(d, picture, pitch, u, v, du, dv, count, keyed, key);
#endif
    for (; i < count; ++i) {
        // Widened to 64 bits before multiplying, so i * du cannot overflow here; the position is
        // worked out afresh for each pixel, which gives the same value as the vector path's
        // repeated adding.
        const int64_t x = u + int64_t{i} * du, y = v + int64_t{i} * dv;
        const uint32_t s = picture[(y >> 16) * pitch + (x >> 16)];
        if (!keyed || s != key) d[i] = s;
    }
}

namespace {

// Each shift brings a channel's top bits to their place in the 565 word and the mask drops the
// rest. 0xFF8040 gives 0xF800 | 0x0400 | 0x0008 = 0xFC08.
inline uint16_t Pixel565(uint32_t p) {
    return static_cast<uint16_t>(((p >> 8) & 0xF800) | ((p >> 5) & 0x07E0) | ((p >> 3) & 0x001F));
}

#if defined(BRAKKON_ROWS_X86)
// Each 32-bit lane cut to its 565 value, sign-extended from 16 bits so that
// the signed pack keeps exactly those 16 bits.
inline __m128i Lanes565(__m128i p) {
    const __m128i r = _mm_and_si128(_mm_srli_epi32(p, 8), _mm_set1_epi32(0xF800));
    const __m128i g = _mm_and_si128(_mm_srli_epi32(p, 5), _mm_set1_epi32(0x07E0));
    const __m128i b = _mm_and_si128(_mm_srli_epi32(p, 3), _mm_set1_epi32(0x001F));
    // Without the sign extension a value above 32767 would be clamped by the signed pack: 0xF800
    // is 63488 and would come out as 0x7FFF. Extended it is -2048, which packs to 0xF800 again.
    return _mm_srai_epi32(_mm_slli_epi32(_mm_or_si128(_mm_or_si128(r, g), b), 16), 16);
}

[[gnu::target("avx2")]] inline __m256i Lanes565Avx2(__m256i p) {
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 8), _mm256_set1_epi32(0xF800));
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 5), _mm256_set1_epi32(0x07E0));
    const __m256i b = _mm256_and_si256(_mm256_srli_epi32(p, 3), _mm256_set1_epi32(0x001F));
    return _mm256_srai_epi32(_mm256_slli_epi32(_mm256_or_si256(_mm256_or_si256(r, g), b), 16), 16);
}

// Sixteen source pixels become sixteen 565 values; the pack alone would leave them in the order
// 0-3, 8-11, 4-7, 12-15, and 0xD8 swaps the two middle quarters.
[[gnu::target("avx2")]] inline __m256i Pack565Avx2(const uint32_t* s) {
    const __m256i a = Lanes565Avx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s)));
    const __m256i b = Lanes565Avx2(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 8)));
    // The pack works within each half: the quarters come back in order.
    return _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8);
}

// The first count - count % 16 pixels; returns how many it did.
[[gnu::target("avx2")]] int To565Avx2(uint16_t* d, const uint32_t* s, int count) {
    int i = 0;
    for (; i + 16 <= count; i += 16) _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), Pack565Avx2(s + i));
    return i;
}
#endif

}  // namespace

// Written with the processor's vectors as the other rows are: the plain
// loop stays scalar at -O2, the build players run.
void To565(uint16_t* d, const uint32_t* s, int count) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (count >= 16 && ConAvx2()) i = To565Avx2(d, s, count);
    // At most one step of eight is left after the AVX2 helper, and the scalar loop then does the
    // last 0 to 7 pixels.
    for (; i + 8 <= count; i += 8) {
        const __m128i a = Lanes565(Load(s + i)), b = Lanes565(Load(s + i + 4));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packs_epi32(a, b));
    }
#endif
    for (; i < count; ++i) d[i] = Pixel565(s[i]);
}

}  // namespace plat::rows

namespace plat::rows {

namespace {

// The blit's widening of a 565 pixel to 8-bit channels: the top bits repeated below.
inline void Widen565(uint16_t p, int& r, int& g, int& b) {
    // Repeating the top bits makes the range full: 31 becomes 255 and 0 stays 0. A five-bit 16
    // becomes 128 | 4 = 132, and a six-bit 32 becomes 128 | 2 = 130.
    const int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
    r = (r5 << 3) | (r5 >> 2);
    g = (g6 << 2) | (g6 >> 4);
    b = (b5 << 3) | (b5 >> 2);
}

// Widens, mixes and cuts again, so precision is lost on each blend. A red of 16 widens to 132;
// mixed with 0 at alpha 128 it moves by 16896 / 255 = 66 to 66, and is stored as 66 >> 3 = 8. A
// move too small to reach the next step leaves the pixel unchanged.
inline uint16_t Blend565Pixel(uint16_t d, uint32_t s, int alpha) {
    int r, g, b;
    Widen565(d, r, g, b);
    r = MixChannel(r, static_cast<int>((s >> 16) & 255), alpha);
    g = MixChannel(g, static_cast<int>((s >> 8) & 255), alpha);
    b = MixChannel(b, static_cast<int>(s & 255), alpha);
    return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

#if defined(BRAKKON_ROWS_X86)
// One channel of eight 32-bit pixels (two vectors) as eight 16-bit lanes in order.
inline __m128i Channel8(__m128i a, __m128i b, int shift) {
    const __m128i m = _mm_set1_epi32(255);
    // The mask leaves values of 0..255, so the signed pack never clamps. A shift of 16 picks red,
    // 8 green and 0 blue.
    return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(a, shift), m), _mm_and_si128(_mm_srli_epi32(b, shift), m));
}

// The widened channels of eight 565 pixels and their cut back, in 16-bit lanes.
inline void Widen8(__m128i p, __m128i& r, __m128i& g, __m128i& b) {
    // Red needs no mask, as a logical shift by 11 leaves just its five bits in the 16-bit lane.
    const __m128i r5 = _mm_srli_epi16(p, 11), g6 = _mm_and_si128(_mm_srli_epi16(p, 5), _mm_set1_epi16(63)),
                  b5 = _mm_and_si128(p, _mm_set1_epi16(31));
    r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
    b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
}

inline __m128i Cut8(__m128i r, __m128i g, __m128i b) {
    // The down shift before the up shift drops the low bits, so no channel spills into its
    // neighbour; this relies on channels within 0..255.
    return _mm_or_si128(_mm_or_si128(_mm_slli_epi16(_mm_srli_epi16(r, 3), 11), _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                        _mm_srli_epi16(b, 3));
}

// Puts the result of a 256-bit pack back in pixel order by swapping its two middle quarters. A
// pack that skips this would mix up pixels 4 to 11 of each sixteen.
[[gnu::target("avx2")]] inline __m256i InOrder(__m256i packed) { return _mm256_permute4x64_epi64(packed, 0xD8); }

[[gnu::target("avx2")]] inline __m256i Channel16(__m256i a, __m256i b, int shift) {
    const __m256i m = _mm256_set1_epi32(255);
    return InOrder(
        _mm256_packs_epi32(_mm256_and_si256(_mm256_srli_epi32(a, shift), m), _mm256_and_si256(_mm256_srli_epi32(b, shift), m)));
}

[[gnu::target("avx2")]] inline void Widen16(__m256i p, __m256i& r, __m256i& g, __m256i& b) {
    const __m256i r5 = _mm256_srli_epi16(p, 11), g6 = _mm256_and_si256(_mm256_srli_epi16(p, 5), _mm256_set1_epi16(63)),
                  b5 = _mm256_and_si256(p, _mm256_set1_epi16(31));
    r = _mm256_or_si256(_mm256_slli_epi16(r5, 3), _mm256_srli_epi16(r5, 2));
    g = _mm256_or_si256(_mm256_slli_epi16(g6, 2), _mm256_srli_epi16(g6, 4));
    b = _mm256_or_si256(_mm256_slli_epi16(b5, 3), _mm256_srli_epi16(b5, 2));
}

[[gnu::target("avx2")]] inline __m256i Cut16(__m256i r, __m256i g, __m256i b) {
    return _mm256_or_si256(
        _mm256_or_si256(_mm256_slli_epi16(_mm256_srli_epi16(r, 3), 11), _mm256_slli_epi16(_mm256_srli_epi16(g, 2), 5)),
        _mm256_srli_epi16(b, 3));
}

// Where either of two sixteen-pixel runs equals the key: all ones in the
// pixel's 16-bit lane.
[[gnu::target("avx2")]] inline __m256i Keyed16(__m256i a, __m256i b, __m256i k) {
    // A comparison gives -1 or 0 in 32 bits, and the signed pack keeps both values in 16, so the
    // mask lines up with the 565 lanes of the destination.
    return InOrder(_mm256_packs_epi32(_mm256_cmpeq_epi32(a, k), _mm256_cmpeq_epi32(b, k)));
}

// The first count - count % 16 pixels; each returns how many it did.
[[gnu::target("avx2")]] int CopyKeyed565Avx2(uint16_t* d, const uint32_t* s, int count, uint32_t key) {
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        // The key is tested on the 32-bit pixels before the cut. A pixel that differs from the key
        // only in bits the cut drops is therefore still drawn.
        const __m256i keep = Keyed16(a, b, k);
        const unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(keep));
        if (m == 0xFFFFFFFFu) continue;
        auto* to = reinterpret_cast<__m256i*>(d + i);
        const __m256i cut = InOrder(_mm256_packs_epi32(Lanes565Avx2(a), Lanes565Avx2(b)));
        _mm256_storeu_si256(to, m == 0 ? cut : _mm256_blendv_epi8(cut, _mm256_loadu_si256(to), keep));
    }
    return i;
}

// Does the first count - count % 16 pixels and returns that number. The channels are kept in
// separate vectors, because a 565 pixel has no byte lanes to unpack as BlendAvx2 does.
[[gnu::target("avx2")]] int Blend565Avx2(uint16_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key) {
    const __m256i al = _mm256_set1_epi16(static_cast<short>(alpha));
    const __m256i k = _mm256_set1_epi32(static_cast<int>(key));
    int i = 0;
    for (; i + 16 <= count; i += 16) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i + 8));
        const __m256i keep = keyed ? Keyed16(a, b, k) : _mm256_setzero_si256();
        const unsigned m = static_cast<unsigned>(_mm256_movemask_epi8(keep));
        if (m == 0xFFFFFFFFu) continue;
        auto* to = reinterpret_cast<__m256i*>(d + i);
        const __m256i dv = _mm256_loadu_si256(to);
        __m256i r, g, bl;
        Widen16(dv, r, g, bl);
        const __m256i mixed = Cut16(Mix16(r, Channel16(a, b, 16), al), Mix16(g, Channel16(a, b, 8), al),
                                    Mix16(bl, Channel16(a, b, 0), al));
        _mm256_storeu_si256(to, m == 0 ? mixed : _mm256_blendv_epi8(mixed, dv, keep));
    }
    return i;
}
#endif

}  // namespace

// The stages take 16, then 8, then 1 pixel at a time: a row of 30 goes as 16 + 8 + 6. All of them
// compare whole 32-bit source pixels with the key.
void CopyKeyed565(uint16_t* d, const uint32_t* s, int count, uint32_t key) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (count >= 16 && ConAvx2()) i = CopyKeyed565Avx2(d, s, count, key);
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 8 <= count; i += 8) {
        const __m128i a = Load(s + i), b = Load(s + i + 4);
        const __m128i keep = _mm_packs_epi32(_mm_cmpeq_epi32(a, k), _mm_cmpeq_epi32(b, k));
        const int m = _mm_movemask_epi8(keep);
        if (m == 0xFFFF) continue;
        auto* to = reinterpret_cast<__m128i*>(d + i);
        const __m128i cut = _mm_packs_epi32(Lanes565(a), Lanes565(b));
        _mm_storeu_si128(to, m == 0 ? cut : Choose(keep, _mm_loadu_si128(to), cut));
    }
#endif
    for (; i < count; ++i)
        if (s[i] != key) d[i] = Pixel565(s[i]);
}

void Blend565(uint16_t* d, const uint32_t* s, int count, int alpha, bool keyed, uint32_t key) {
    int i = 0;
#if defined(BRAKKON_ROWS_X86)
    if (count >= 16 && ConAvx2()) i = Blend565Avx2(d, s, count, alpha, keyed, key);
    const __m128i al = _mm_set1_epi16(static_cast<short>(alpha));
    const __m128i k = _mm_set1_epi32(static_cast<int>(key));
    for (; i + 8 <= count; i += 8) {
        const __m128i a = Load(s + i), b = Load(s + i + 4);
        // Both comparisons are packed to 16-bit lanes so that one mask covers eight destination
        // pixels; without a key it is zero and all eight are mixed.
        const __m128i keep = keyed ? _mm_packs_epi32(_mm_cmpeq_epi32(a, k), _mm_cmpeq_epi32(b, k)) : _mm_setzero_si128();
        const int m = _mm_movemask_epi8(keep);
        if (m == 0xFFFF) continue;
        auto* to = reinterpret_cast<__m128i*>(d + i);
        const __m128i dv = _mm_loadu_si128(to);
        __m128i r, g, bl;
        Widen8(dv, r, g, bl);
        const __m128i mixed =
            Cut8(Mix8(r, Channel8(a, b, 16), al), Mix8(g, Channel8(a, b, 8), al), Mix8(bl, Channel8(a, b, 0), al));
        // Keyed pixels take dv, the raw 565 value as loaded, and not a widened and cut copy of it.
        _mm_storeu_si128(to, m == 0 ? mixed : Choose(keep, dv, mixed));
    }
#endif
    for (; i < count; ++i)
        if (!keyed || s[i] != key) d[i] = Blend565Pixel(d[i], s[i], alpha);
}

}  // namespace plat::rows
