/*
 * Makes, converts, fills and copies pictures held in SDL surfaces. CreateSdl provides the pixels
 * and Attach caches their address, size, pitch and layout for the pixel methods; Release undoes
 * both, and the constructors, SetSize and the move assignment are built from these. The mapped
 * flag must travel with its surface, since it decides how FreeSdl gives the pixels back. CopyRect
 * takes the quickest path the two layouts allow, while stretched and keyed copies go pixel by
 * pixel through StretchCopy. Code that walks pixels does so between Lock and Unlock.
 */
#include "platform/draw/surface.h"

#include <SDL.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/draw/blit.h"

namespace plat {

namespace {

// A picture as big as a circuit's is read a window's rows at a time, each
// row in other pages: in large pages the processor finds them with fewer
// look-ups. Asked before the first write, which is when the pages are made.
void PreferLargePages(void* pixels, size_t bytes) {
    // Large pages are taken as 2 MiB, and a picture under eight of them is left alone.
    constexpr size_t kLarge = size_t{2} << 20;
    if (bytes < 8 * kLarge) return;
    const auto start = reinterpret_cast<uintptr_t>(pixels);
    // The start is rounded up and the end down, so only whole blocks inside the mapping are named:
    // 20 MiB starting at 5 MiB gives 6 to 24 MiB. The call is a hint, so its result is not needed.
    const uintptr_t from = (start + kLarge - 1) & ~(kLarge - 1), to = (start + bytes) & ~(kLarge - 1);
    if (to > from) madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
}

// A large surface's pixels are pages of their own, straight from the
// system: fresh pages read as black and take no memory until drawn on (a
// race's back surface stays untouched while the race draws on the screen),
// and they are handed back as soon as the surface goes.
constexpr size_t kOwnPages = size_t{1} << 20;

// Negative sizes become 0 and any depth but 16 becomes 32. On return, mapped tells which way the
// surface must be freed; when nothing can be created this throws.
SDL_Surface* CreateSdl(int width, int height, int bpp, bool& mapped) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    const int depth = bpp == 16 ? 16 : 32;
    const Uint32 r = depth == 16 ? 0xF800 : 0xFF0000, g = depth == 16 ? 0x07E0 : 0x00FF00,
                 b = depth == 16 ? 0x001F : 0x0000FF;
    mapped = false;
    // Rows start on 4 bytes, as SDL lays them out.
    const size_t pitch = (static_cast<size_t>(width) * static_cast<size_t>(depth / 8) + 3) & ~size_t{3};
    const size_t bytes = pitch * static_cast<size_t>(height);
    // SDL keeps the pitch in 16 bits, so a longer row cannot use this path. A 512 x 512 picture at
    // 32 bits is exactly 1 MiB and just qualifies.
    if (bytes >= kOwnPages && pitch <= 0xFFFF) {
        void* pixels = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (pixels != MAP_FAILED) {
            PreferLargePages(pixels, bytes);
            SDL_Surface* s =
                SDL_CreateRGBSurfaceFrom(pixels, width, height, depth, static_cast<int>(pitch), r, g, b, 0);
            if (s) {
                mapped = true;
                return s;
            }
            // SDL did not take the pages, so they are handed back here before the ordinary
            // allocation is tried.
            munmap(pixels, bytes);
        }
    }
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, depth, r, g, b, 0);
    if (!s) throw std::runtime_error(std::string("cannot create a surface: ") + SDL_GetError());
    if (width > 0 && height > 0) SDL_FillRect(s, nullptr, 0);
    return s;
}

// Frees a surface made by CreateSdl.
void FreeSdl(SDL_Surface* s, bool mapped) {
    if (!mapped) {
        SDL_FreeSurface(s);
        return;
    }
    // Address and length are read first, because the SDL surface is gone after the next call. SDL
    // does not free pixels it was given, so they are unmapped separately.
    void* pixels = s->pixels;
    const size_t bytes = static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h);
    SDL_FreeSurface(s);
    munmap(pixels, bytes);
}

bool IsOurFormat(const SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (f->BitsPerPixel == 16) return f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F;
    if (f->BitsPerPixel == 32) return f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF;
    return false;
}

// Converts any surface to ours at the depth, dropping per-pixel alpha: the
// game's pictures mark transparency with a colour key.
SDL_Surface* ConvertSdl(SDL_Surface* src, int bpp, bool& mapped) {
    SDL_Surface* dst = CreateSdl(src->w, src->h, bpp, mapped);
    if (src->w == 0 || src->h == 0) return dst;
    Uint32 flags = src->flags;
    Uint8 alpha = src->format->alpha;
    Uint32 key = src->format->colorkey;
    // Alpha and key are switched off for the blit, so that every pixel is copied as it is, neither
    // blended nor skipped. The source gets its settings back afterwards.
    SDL_SetAlpha(src, 0, 255);
    SDL_SetColorKey(src, 0, 0);
    SDL_BlitSurface(src, nullptr, dst, nullptr);
    SDL_SetAlpha(src, flags & (SDL_SRCALPHA | SDL_RLEACCEL), alpha);
    SDL_SetColorKey(src, flags & (SDL_SRCCOLORKEY | SDL_RLEACCEL), key);
    return dst;
}

}  // namespace

Surface::Surface(int width, int height, int bpp) {
    bool mapped = false;
    SDL_Surface* s = CreateSdl(width, height, bpp, mapped);
    Attach(s, true, mapped);
}

Surface Surface::Adopt(SDL_Surface* surface, bool owned) {
    Surface result;
    if (!surface) return result;
    // A null surface has already given an empty result. A borrowed one is attached whatever its
    // layout, because a converted copy would no longer draw on the original.
    if (IsOurFormat(surface) || !owned) {
        result.Attach(surface, owned);
    } else {
        bool mapped = false;
        SDL_Surface* converted = ConvertSdl(surface, 32, mapped);
        SDL_FreeSurface(surface);
        result.Attach(converted, true, mapped);
    }
    return result;
}

Surface::~Surface() { Release(); }

// The members start with their defaults, so the assignment finds nothing to release.
Surface::Surface(Surface&& other) noexcept { *this = std::move(other); }

Surface& Surface::operator=(Surface&& other) noexcept {
    if (this != &other) {
        Release();
        surface_ = std::exchange(other.surface_, nullptr);
        owned_ = std::exchange(other.owned_, false);
        mapped_ = std::exchange(other.mapped_, false);
        pixels_ = std::exchange(other.pixels_, nullptr);
        width_ = std::exchange(other.width_, 0);
        height_ = std::exchange(other.height_, 0);
        pitch_ = std::exchange(other.pitch_, 0);
        // The depth is copied, not reset: the emptied surface keeps it for a later SetSize.
        bpp_ = other.bpp_;
        locks_ = std::exchange(other.locks_, 0);
        standard_ = std::exchange(other.standard_, true);
    }
    return *this;
}

// Frees nothing itself, so the object must hold no surface when this is called. Borrowed pixels
// are not marked as mapped, so they are not unmapped from here.
void Surface::Attach(SDL_Surface* s, bool owned, bool mapped) {
    surface_ = s;
    owned_ = owned;
    mapped_ = owned && mapped;
    width_ = s->w;
    height_ = s->h;
    pitch_ = s->pitch;
    bpp_ = s->format->BitsPerPixel == 16 ? 16 : 32;
    pixels_ = static_cast<uint8_t*>(s->pixels);
    standard_ = IsOurFormat(s);
}

uint32_t Surface::MapForeign(Color c) const {
    if (!surface_) return 0;
    return SDL_MapRGB(surface_->format, RedOf(c), GreenOf(c), BlueOf(c));
}

Color Surface::UnmapForeign(uint32_t raw) const {
    if (!surface_) return 0;
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(raw, surface_->format, &r, &g, &b);
    return MakeColor(r, g, b);
}

// Outstanding locks are undone while the SDL surface still exists. A borrowed surface is let go
// without being freed, and bpp_ is left as it was.
void Surface::Release() {
    while (locks_ > 0) Unlock();
    if (surface_ && owned_) FreeSdl(surface_, mapped_);
    surface_ = nullptr;
    owned_ = mapped_ = false;
    pixels_ = nullptr;
    width_ = height_ = pitch_ = 0;
    standard_ = true;
}

// The copy is owned and in one of our two layouts, even when this surface is a borrowed one of
// another layout.
Surface Surface::Clone() const { return Converted(bpp_); }

Surface Surface::Converted(int bpp) const {
    Surface result(width_, height_, bpp);
    // By the blit's rows: a circuit's picture is 25 million pixels.
    if (!Empty()) Blit(result, Bounds(), *this, Bounds());
    return result;
}

void Surface::SetSize(int width, int height) {
    int bpp = bpp_;
    // The old pixels go first, so if the creation below throws, the surface is left empty.
    Release();
    bool mapped = false;
    SDL_Surface* s = CreateSdl(width, height, bpp, mapped);
    Attach(s, true, mapped);
}

void Surface::SetBpp(int bpp) {
    // Brought to 16 or 32 before the comparison, so asking a 32-bit surface for 24 does nothing.
    // An empty surface without an SDL one still goes on, and so remembers the depth for SetSize.
    bpp = bpp == 16 ? 16 : 32;
    if (surface_ && bpp == bpp_) return;
    Surface converted = Converted(bpp);
    *this = std::move(converted);
}

bool Surface::Lock() {
    if (!surface_) return false;
    // Only the outermost lock reaches SDL; a failure leaves the count unchanged.
    if (locks_ == 0 && SDL_MUSTLOCK(surface_)) {
        if (SDL_LockSurface(surface_) != 0) return false;
    }
    ++locks_;
    // SDL may set the pixel address when it locks, so the cached one is read again.
    pixels_ = static_cast<uint8_t*>(surface_->pixels);
    return true;
}

void Surface::Unlock() {
    if (locks_ <= 0) return;
    if (--locks_ == 0 && SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
}

void Surface::Fill(Color c) { FillRect(Bounds(), c); }

void Surface::FillRect(const Rect& r, Color c) {
    // Clipped before the casts, since SDL's rectangle has 16-bit fields: an x of 70000 would wrap
    // to 4464.
    Rect clipped = Intersect(r, Bounds());
    if (clipped.Empty() || !surface_) return;
    SDL_Rect sr{static_cast<Sint16>(clipped.x), static_cast<Sint16>(clipped.y), static_cast<Uint16>(clipped.w),
                static_cast<Uint16>(clipped.h)};
    SDL_FillRect(surface_, &sr, Map(c));
}

void Surface::FillRectAlpha(const Rect& r, Color c, int alpha) {
    Rect clipped = Intersect(r, Bounds());
    if (clipped.Empty()) return;
    alpha = std::clamp(alpha, 0, 255);
    SurfaceLock lock(*this);
    if (!lock.ok()) return;
    for (int y = clipped.y; y < clipped.Bottom(); ++y) {
        for (int x = clipped.x; x < clipped.Right(); ++x) {
            Color d = ColorAt(x, y);
            // At alpha 128, 200 over 100 gives (25600 + 12700) / 255 = 150. The clamp above keeps
            // the result within a byte.
            auto mix = [&](int s, int t) { return static_cast<uint8_t>((s * alpha + t * (255 - alpha)) / 255); };
            SetColor(x, y, MakeColor(mix(RedOf(c), RedOf(d)), mix(GreenOf(c), GreenOf(d)), mix(BlueOf(c), BlueOf(d))));
        }
    }
}

void Surface::CopyRect(const Rect& dst, const Surface& src, const Rect& srcRect) {
    if (dst.Empty() || srcRect.Empty() || src.Empty() || Empty()) return;
    SurfaceLock lockDst(*this);
    // Locking changes the source's lock count, hence the cast. When source and target are the same
    // surface, the locks nest.
    SurfaceLock lockSrc(const_cast<Surface&>(src));
    if (!lockDst.ok() || !lockSrc.ok()) return;
    Rect visible = Intersect(dst, Bounds());
    if (visible.Empty()) return;
    // Equal depth is not enough for a raw copy: a borrowed surface may order its channels
    // differently.
    const bool same = bpp_ == src.bpp_ && standard_ && src.standard_;
    if (dst.w == srcRect.w && dst.h == srcRect.h) {
        // Plain copy: clip against both surfaces.
        for (int y = visible.y; y < visible.Bottom(); ++y) {
            int sy = srcRect.y + (y - dst.y);
            if (sy < 0 || sy >= src.height_) continue;
            // These are the target columns where source column 0 and the source's right edge fall.
            // With dst.x 10 and srcRect.x -3, copying starts no earlier than column 13, which
            // reads source column 0.
            int x0 = std::max(visible.x, dst.x + (0 - srcRect.x));
            int x1 = std::min(visible.Right(), dst.x + (src.width_ - srcRect.x));
            if (x1 <= x0) continue;
            int sx0 = srcRect.x + (x0 - dst.x);
            if (same) {
                int bytes = bpp_ / 8;
                // memmove, because both runs may overlap in one row of the same surface.
                std::memmove(Row(y) + x0 * bytes, src.Row(sy) + sx0 * bytes, static_cast<size_t>(x1 - x0) * bytes);
            } else if (standard_ && src.standard_) {
                CopyRowConverted(y, x0, x1 - x0, src, sx0, sy);
            } else {
                for (int x = x0; x < x1; ++x) SetColor(x, y, src.ColorAt(sx0 + (x - x0), sy));
            }
        }
        return;
    }
    StretchCopy(dst, src, srcRect, std::nullopt);
}

void Surface::CopyRectKeyed(const Rect& dst, const Surface& src, const Rect& srcRect, uint32_t key) {
    if (dst.Empty() || srcRect.Empty() || src.Empty() || Empty()) return;
    SurfaceLock lockDst(*this);
    SurfaceLock lockSrc(const_cast<Surface&>(src));
    if (!lockDst.ok() || !lockSrc.ok()) return;
    // Used for equal sizes too, where the stretch picks each source pixel once.
    StretchCopy(dst, src, srcRect, key);
}

// Our two formats, one into the other (a 32-bit picture onto a 16-bit
// screen, every frame): a run of a row at once, with no per-pixel checks.
void Surface::CopyRowConverted(int y, int x0, int n, const Surface& src, int sx0, int sy) {
    // The target's depth gives the direction, so the source must have the other depth. CopyRect
    // has already clipped the run and locked both surfaces.
    if (bpp_ == 16) {
        uint16_t* d = reinterpret_cast<uint16_t*>(Row(y)) + x0;
        const uint32_t* s = reinterpret_cast<const uint32_t*>(src.Row(sy)) + sx0;
        for (int i = 0; i < n; ++i) d[i] = static_cast<uint16_t>(To565(From8888(s[i])));
    } else {
        uint32_t* d = reinterpret_cast<uint32_t*>(Row(y)) + x0;
        const uint16_t* s = reinterpret_cast<const uint16_t*>(src.Row(sy)) + sx0;
        for (int i = 0; i < n; ++i) d[i] = To8888(From565(s[i]));
    }
}

// Nearest-pixel stretch: the centre of each target pixel picks its source.
void Surface::StretchCopy(const Rect& dst, const Surface& src, const Rect& srcRect, std::optional<uint32_t> key) {
    const bool same = bpp_ == src.bpp_ && standard_ && src.standard_;
    Rect visible = Intersect(dst, Bounds());
    for (int y = visible.y; y < visible.Bottom(); ++y) {
        // Doubling keeps the half-pixel centre in whole numbers: 4 rows shrunk to 2 read rows 1
        // and 3, and 2 rows grown to 4 read 0, 0, 1, 1. The scale comes from the unclipped
        // rectangles, so clipping does not shift the picture. The 64-bit product keeps large sizes
        // from overflowing.
        int sy = srcRect.y + static_cast<int>((static_cast<int64_t>(y - dst.y) * 2 + 1) * srcRect.h / (2 * dst.h));
        if (sy < 0 || sy >= src.height_) continue;
        for (int x = visible.x; x < visible.Right(); ++x) {
            int sx = srcRect.x + static_cast<int>((static_cast<int64_t>(x - dst.x) * 2 + 1) * srcRect.w / (2 * dst.w));
            if (sx < 0 || sx >= src.width_) continue;
            uint32_t p = src.Pixel(sx, sy);
            // The key is compared with the raw source pixel, before any conversion could change
            // its value.
            if (key && p == *key) continue;
            if (same)
                SetPixel(x, y, p);
            else
                SetColor(x, y, src.Unmap(p));
        }
    }
}

}  // namespace plat
