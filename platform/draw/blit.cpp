#include "platform/draw/blit.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <type_traits>

#include "platform/draw/blit_rows.h"

namespace plat {

namespace {

struct Fmt32 {
    using T = uint32_t;
    static void Unpack(T p, int& r, int& g, int& b) {
        r = (p >> 16) & 0xFF;
        g = (p >> 8) & 0xFF;
        b = p & 0xFF;
    }
    static T Pack(int r, int g, int b) { return (static_cast<T>(r) << 16) | (static_cast<T>(g) << 8) | static_cast<T>(b); }
};

struct Fmt16 {
    using T = uint16_t;
    static void Unpack(T p, int& r, int& g, int& b) {
        int r5 = (p >> 11) & 31, g6 = (p >> 5) & 63, b5 = p & 31;
        r = (r5 << 3) | (r5 >> 2);
        g = (g6 << 2) | (g6 >> 4);
        b = (b5 << 3) | (b5 >> 2);
    }
    static T Pack(int r, int g, int b) { return static_cast<T>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3)); }
};

template <class S, class D>
typename D::T Convert(typename S::T p) {
    if constexpr (std::is_same_v<S, D>) {
        return p;
    } else {
        int r, g, b;
        S::Unpack(p, r, g, b);
        return D::Pack(r, g, b);
    }
}

// One pixel written according to the mode; Opaque is the alpha-255 normal case.
enum class Op { Opaque, Alpha, Add };

template <class S, class D, Op op>
inline void Put(typename D::T& d, typename S::T s, int alpha) {
    if constexpr (op == Op::Opaque) {
        d = Convert<S, D>(s);
    } else {
        int sr, sg, sb, dr, dg, db;
        S::Unpack(s, sr, sg, sb);
        D::Unpack(d, dr, dg, db);
        if constexpr (op == Op::Alpha) {
            dr = rows::MixChannel(dr, sr, alpha);
            dg = rows::MixChannel(dg, sg, alpha);
            db = rows::MixChannel(db, sb, alpha);
        } else {
            dr = std::min(255, dr + sr * alpha / 255);
            dg = std::min(255, dg + sg * alpha / 255);
            db = std::min(255, db + sb * alpha / 255);
        }
        d = D::Pack(dr, dg, db);
    }
}

// A row of 32-bit pixels put as the one-pixel rule puts them, by the
// vectorised rows (apart from the destination: they read ahead).
template <class D, Op op>
inline void StraightRow(typename D::T* d, const uint32_t* s, int n, int alpha, bool keyed, uint32_t key) {
    static_assert(op != Op::Add);
    if constexpr (std::is_same_v<D, Fmt32>) {
        if constexpr (op == Op::Opaque) {
            if (keyed)
                rows::CopyKeyed(d, s, n, key);
            else
                std::memcpy(d, s, static_cast<size_t>(n) * sizeof(uint32_t));
        } else {
            rows::Blend(d, s, n, alpha, keyed, key);
        }
    } else if constexpr (op == Op::Opaque) {
        if (keyed)
            rows::CopyKeyed565(d, s, n, key);
        else
            rows::To565(d, s, n);
    } else {
        rows::Blend565(d, s, n, alpha, keyed, key);
    }
}

constexpr int kShift = 16;
constexpr int64_t kOne = int64_t{1} << kShift;

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// Narrows [lo, hi] to the k for which a + k * b lies in [low, high].
void Within(int64_t a, int64_t b, int64_t low, int64_t high, int64_t& lo, int64_t& hi) {
    if (b == 0) {
        if (a < low || a > high) hi = lo - 1;
        return;
    }
    if (b > 0) {
        lo = std::max(lo, -FloorDiv(a - low, b));  // ceil((low - a) / b)
        hi = std::min(hi, FloorDiv(high - a, b));
    } else {
        lo = std::max(lo, -FloorDiv(high - a, -b));  // ceil((a - high) / -b)
        hi = std::min(hi, FloorDiv(a - low, -b));
    }
}

void Turn(int angle, int64_t& cosF, int64_t& sinF) {
    // Unturned draws (most of them: fonts, boards, the circuit) need no cosine.
    if ((angle & 255) == 0) {
        cosF = kOne;
        sinF = 0;
        return;
    }
    double theta = (angle & 255) * 2 * std::numbers::pi / 256;
    cosF = static_cast<int64_t>(std::llround(std::cos(theta) * kOne));
    sinF = static_cast<int64_t>(std::llround(std::sin(theta) * kOne));
}

struct Geometry {
    Rect box;           // target pixels to visit, clipped
    int64_t cosF, sinF;  // the turn in 16.16
};

// Walks the box; for each target pixel finds its source pixel by the inverse
// turn and scale, both in 16.16 fixed point so that quarter turns are exact.
template <class S, class D, Op op, bool keyed>
void Run(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const Geometry& g, uint32_t key, int alpha) {
    const int64_t tw = target.w, th = target.h, sw = srcRect.w, sh = srcRect.h;
    // Doubled coordinates keep the centre (x + w / 2) whole.
    const int64_t cx2 = 2 * int64_t{target.x} + tw, cy2 = 2 * int64_t{target.y} + th;
    const int64_t stepU = g.cosF * 2 * sw / (2 * tw), stepV = -g.sinF * 2 * sh / (2 * th);
    const typename S::T skey = static_cast<typename S::T>(key);
    // The source's corner and row step in locals: read through the surface
    // they would be reloaded after every pixel written.
    const uint8_t* const corner = src.Row(srcRect.y) + static_cast<ptrdiff_t>(srcRect.x) * sizeof(typename S::T);
    const ptrdiff_t pitch = src.Pitch();
    const int x0 = g.box.x, x1 = g.box.Right(), y0 = g.box.y, y1 = g.box.Bottom();
    // Rows fetched eight source pixels at a time by 32-bit indexes: for
    // pictures whose positions, steps and indexes all fit (any sprite), and
    // not onto themselves (the fetch reads ahead of the writes).
    constexpr int64_t kFits = int64_t{1} << 30;
    [[maybe_unused]] const bool gather = src.Sdl() != dst.Sdl() && pitch % 4 == 0 && (sw << kShift) < kFits &&
                                         (sh << kShift) < kFits && std::abs(stepU) < kFits && std::abs(stepV) < kFits &&
                                         (sh + 1) * (pitch / 4) < kFits;
    for (int y = y0; y < y1; ++y) {
        const int64_t dx2 = 2 * int64_t{x0} + 1 - cx2, dy2 = 2 * int64_t{y} + 1 - cy2;
        // Twice the offset from the source rectangle's corner, in target pixels.
        const int64_t u2 = g.cosF * dx2 + g.sinF * dy2 + tw * kOne;
        const int64_t v2 = -g.sinF * dx2 + g.cosF * dy2 + th * kOne;
        int64_t u = FloorDiv(u2 * sw, 2 * tw);
        int64_t v = FloorDiv(v2 * sh, 2 * th);
        // Only the pixels of the row whose source lies inside the source
        // rectangle (a turned picture leaves corners of its box empty).
        int64_t lo = 0, hi = x1 - x0 - 1;
        Within(u, stepU, 0, (sw << kShift) - 1, lo, hi);
        Within(v, stepV, 0, (sh << kShift) - 1, lo, hi);
        auto* row = reinterpret_cast<typename D::T*>(dst.Row(y)) + x0;
        u += lo * stepU;
        v += lo * stepV;
        if constexpr (std::is_same_v<S, Fmt32> && op != Op::Add) {
            if (gather) {
                if constexpr (std::is_same_v<D, Fmt32> && op == Op::Opaque) {
                    if (hi >= lo)
                        rows::TurnedRow(row + lo, reinterpret_cast<const uint32_t*>(corner), static_cast<int>(pitch / 4),
                                        static_cast<int32_t>(u), static_cast<int32_t>(v), static_cast<int32_t>(stepU),
                                        static_cast<int32_t>(stepV), static_cast<int>(hi - lo + 1), keyed, skey);
                } else {
                    // A translucent turned picture (a car's shadow), or any
                    // onto a 16-bit frame: its row fetched as the opaque one
                    // is, then put as a straight row is.
                    constexpr int kTrozo = 256;
                    uint32_t fila[kTrozo];
                    for (int64_t k = lo; k <= hi; k += kTrozo) {
                        const int n = static_cast<int>(std::min<int64_t>(kTrozo, hi - k + 1));
                        rows::TurnedRow(fila, reinterpret_cast<const uint32_t*>(corner), static_cast<int>(pitch / 4),
                                        static_cast<int32_t>(u + (k - lo) * stepU), static_cast<int32_t>(v + (k - lo) * stepV),
                                        static_cast<int32_t>(stepU), static_cast<int32_t>(stepV), n, false, 0);
                        StraightRow<D, op>(row + k, fila, n, alpha, keyed, skey);
                    }
                }
                continue;
            }
        }
        for (int64_t k = lo; k <= hi; ++k, u += stepU, v += stepV) {
            const typename S::T p = reinterpret_cast<const typename S::T*>(corner + (v >> kShift) * pitch)[u >> kShift];
            if constexpr (keyed && op == Op::Opaque) {
                // Written back unchanged under the key: no branch to guess
                // at the ragged edge of a turned car.
                row[k] = p == skey ? row[k] : Convert<S, D>(p);
                continue;
            }
            if constexpr (keyed) {
                if (p == skey) continue;
            }
            Put<S, D, op>(row[k], p, alpha);
        }
    }
}

// The plain, unturned and unstretched case: rows of straight copies.
template <class S, class D, Op op, bool keyed>
void RunStraight(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const Rect& box, uint32_t key, int alpha) {
    const typename S::T skey = static_cast<typename S::T>(key);
    // The row copies read ahead of what they write: not for a surface drawn
    // onto itself, which keeps the one-pixel order.
    [[maybe_unused]] const bool apart = src.Sdl() != dst.Sdl();
    const int sx0 = srcRect.x + (box.x - target.x);
    // Held in locals: a width read through a reference is reloaded after
    // every pixel written, which keeps the row loop from being vectorised.
    const int w = box.w, y0 = box.y, y1 = box.Bottom(), sy0 = srcRect.y - target.y;
    for (int y = y0; y < y1; ++y) {
        const auto* s = reinterpret_cast<const typename S::T*>(src.Row(sy0 + y)) + sx0;
        auto* d = reinterpret_cast<typename D::T*>(dst.Row(y)) + box.x;
        if constexpr (op == Op::Opaque && !keyed && std::is_same_v<S, D>) {
            // An opaque row of the same format is a plain copy (the circuit under the view).
            if (apart) {
                std::memcpy(d, s, static_cast<size_t>(w) * sizeof(typename D::T));
                continue;
            }
        }
        if constexpr (std::is_same_v<S, Fmt32> && op != Op::Add) {
            if (apart) {
                StraightRow<D, op>(d, s, w, alpha, keyed, skey);
                continue;
            }
        }
        for (int i = 0; i < w; ++i) {
            if constexpr (keyed) {
                if (s[i] == skey) continue;
            }
            Put<S, D, op>(d[i], s[i], alpha);
        }
    }
}

template <class S, class D, Op op>
void Dispatch(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const Geometry& g, bool straight,
              const BlitOptions& o) {
    uint32_t key = o.key ? *o.key : 0;
    if (straight) {
        if (o.key)
            RunStraight<S, D, op, true>(dst, target, src, srcRect, g.box, key, o.alpha);
        else
            RunStraight<S, D, op, false>(dst, target, src, srcRect, g.box, key, o.alpha);
    } else {
        if (o.key)
            Run<S, D, op, true>(dst, target, src, srcRect, g, key, o.alpha);
        else
            Run<S, D, op, false>(dst, target, src, srcRect, g, key, o.alpha);
    }
}

// Surfaces of another layout (a borrowed screen): pixel by pixel through
// their own colour mapping.
void RunForeign(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const Rect& box, int angle,
                const BlitOptions& o) {
    for (int y = box.y; y < box.Bottom(); ++y)
        for (int x = box.x; x < box.Right(); ++x) {
            int u, v;
            if (!SourcePixelAt(target, srcRect.w, srcRect.h, angle, x, y, u, v)) continue;
            uint32_t p = src.Pixel(srcRect.x + u, srcRect.y + v);
            if (o.key && p == *o.key) continue;
            Color s = src.Unmap(p), d = dst.ColorAt(x, y);
            auto mix = [&](int sc, int dc) {
                if (o.mode == BlendMode::Add) return std::min(255, dc + sc * o.alpha / 255);
                return dc + (sc - dc) * std::min(o.alpha, 255) / 255;
            };
            dst.SetColor(x, y, MakeColor(static_cast<uint8_t>(mix(RedOf(s), RedOf(d))), static_cast<uint8_t>(mix(GreenOf(s), GreenOf(d))),
                                         static_cast<uint8_t>(mix(BlueOf(s), BlueOf(d)))));
        }
}

template <class S, class D>
void DispatchOp(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRect, const Geometry& g, bool straight,
                const BlitOptions& o) {
    if (o.mode == BlendMode::Add)
        Dispatch<S, D, Op::Add>(dst, target, src, srcRect, g, straight, o);
    else if (o.alpha >= 255)
        Dispatch<S, D, Op::Opaque>(dst, target, src, srcRect, g, straight, o);
    else
        Dispatch<S, D, Op::Alpha>(dst, target, src, srcRect, g, straight, o);
}

}  // namespace

bool SourcePixelAt(const Rect& target, int srcW, int srcH, int angle, int x, int y, int& u, int& v) {
    return SourceMapping(target, srcW, srcH, angle).At(x, y, u, v);
}

SourceMapping::SourceMapping(const Rect& target, int srcW, int srcH, int angle)
    : target_(target), srcW_(srcW), srcH_(srcH), valid_(!target.Empty() && srcW > 0 && srcH > 0) {
    static_assert(kShift == plat::kShift);
    originX2_ = 2 * int64_t{target.x} + target.w;
    originY2_ = 2 * int64_t{target.y} + target.h;
    if (valid_) Turn(angle, cosF_, sinF_);
}

int64_t SourceMapping::Scale(int64_t a, int src, int target) { return FloorDiv(a * src, 2 * int64_t{target}); }

void Blit(Surface& dst, const Rect& target, const Surface& src, const Rect& srcRectIn, const BlitOptions& o) {
    if (target.Empty() || o.alpha <= 0 || dst.Empty() || src.Empty()) return;
    // Only the part of the source rectangle that exists can be drawn; the
    // target shrinks with it so that the scale stays.
    Rect srcRect = Intersect(srcRectIn, src.Bounds());
    if (srcRect.Empty()) return;
    Rect t = target;
    if (srcRect != srcRectIn) {
        if (target.w != srcRectIn.w || target.h != srcRectIn.h || (o.angle & 255) != 0) {
            // Keep it simple for stretched or turned draws: scale the shrink.
            t.x = target.x + (srcRect.x - srcRectIn.x) * target.w / srcRectIn.w;
            t.y = target.y + (srcRect.y - srcRectIn.y) * target.h / srcRectIn.h;
            t.w = srcRect.w * target.w / srcRectIn.w;
            t.h = srcRect.h * target.h / srcRectIn.h;
        } else {
            t = Rect{target.x + (srcRect.x - srcRectIn.x), target.y + (srcRect.y - srcRectIn.y), srcRect.w, srcRect.h};
        }
        if (t.Empty()) return;
    }
    Geometry g{};
    int angle = o.angle & 255;
    Turn(angle, g.cosF, g.sinF);
    bool straight = angle == 0 && t.w == srcRect.w && t.h == srcRect.h;
    if (angle == 0) {
        g.box = Intersect(t, dst.Bounds());
    } else {
        double theta = angle * 2 * std::numbers::pi / 256;
        double cx = t.x + t.w / 2.0, cy = t.y + t.h / 2.0;
        double ac = std::abs(std::cos(theta)), as = std::abs(std::sin(theta));
        double bx = ac * t.w / 2.0 + as * t.h / 2.0, by = as * t.w / 2.0 + ac * t.h / 2.0;
        int x0 = static_cast<int>(std::floor(cx - bx)), x1 = static_cast<int>(std::ceil(cx + bx));
        int y0 = static_cast<int>(std::floor(cy - by)), y1 = static_cast<int>(std::ceil(cy + by));
        g.box = Intersect(Rect{x0, y0, x1 - x0, y1 - y0}, dst.Bounds());
    }
    if (g.box.Empty()) return;
    SurfaceLock lockDst(dst);
    SurfaceLock lockSrc(const_cast<Surface&>(src));
    if (!lockDst.ok() || !lockSrc.ok()) return;
    bool s16 = src.Bpp() == 16, d16 = dst.Bpp() == 16;
    if (!src.Standard() || !dst.Standard())
        RunForeign(dst, t, src, srcRect, g.box, angle, o);
    else if (s16 && d16)
        DispatchOp<Fmt16, Fmt16>(dst, t, src, srcRect, g, straight, o);
    else if (!s16 && !d16)
        DispatchOp<Fmt32, Fmt32>(dst, t, src, srcRect, g, straight, o);
    else if (s16)
        DispatchOp<Fmt16, Fmt32>(dst, t, src, srcRect, g, straight, o);
    else
        DispatchOp<Fmt32, Fmt16>(dst, t, src, srcRect, g, straight, o);
}

}  // namespace plat
