/*
 * Draws shapes, text and pictures on SDL surfaces in a control's own coordinates. Canvas methods
 * add the origin to reach surface coordinates, and most put the canvas's clip rectangle on the
 * surface for the length of the call, so SDL cuts off what falls outside. Colours hold red in the
 * low byte or name a system colour, and are resolved just before drawing. Pictures share a surface
 * through SDL's reference count, and a canvas on a picture first asks for pixels of its own.
 */
#include "platform/forms/canvas.h"

#include <SDL/SDL.h>
#include <SDL/SDL_gfxPrimitives.h>

#include <algorithm>

#include "platform/draw/picture.h"
#include "platform/draw/text.h"

namespace plat {

Font DrawFont(const TFont& font);

namespace {

// Sizes below 1 are raised to 1. The zero alpha mask means the pixels carry no alpha. The caller
// frees the result, which is null on failure.
SDL_Surface* NewSurface(int w, int h) {
    return SDL_CreateRGBSurface(SDL_SWSURFACE, std::max(1, w), std::max(1, h), 32, 0x00FF0000, 0x0000FF00,
                                0x000000FF, 0);
}

// The 1 by 1 surface only lends its pixel format. The result is a new surface even when s already
// has that format, so the caller must free it.
SDL_Surface* ToStandard(SDL_Surface* s) {
    SDL_Surface* fmt = NewSurface(1, 1);
    if (!fmt) return nullptr;
    SDL_Surface* out = SDL_ConvertSurface(s, fmt->format, SDL_SWSURFACE);
    SDL_FreeSurface(fmt);
    return out;
}

// 0x6A240A gives red 0x0A, green 0x24 and blue 0x6A. System colours are resolved first, since
// their low byte is a table index.
Uint32 Map(SDL_Surface* s, TColor c) {
    c = ColorToRGB(c);
    return SDL_MapRGB(s->format, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A null surface or a point outside it reads as 0, which is black. SDL_GetRGB decodes the raw
// value, palettes included.
TColor ReadPixel(SDL_Surface* s, int x, int y) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
    SDL_LockSurface(s);
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 v = 0;
    switch (s->format->BytesPerPixel) {
        case 1: v = *p; break;
        case 2: v = *reinterpret_cast<Uint16*>(p); break;
        case 3: v = p[0] | (p[1] << 8) | (p[2] << 16); break;
        default: v = *reinterpret_cast<Uint32*>(p); break;
    }
    SDL_UnlockSurface(s);
    Uint8 r, g, b;
    SDL_GetRGB(v, s->format, &r, &g, &b);
    return RGB(r, g, b);
}

void WritePixel(SDL_Surface* s, int x, int y, TColor c) {
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return;
    SDL_Rect r{static_cast<Sint16>(x), static_cast<Sint16>(y), 1, 1};
    SDL_FillRect(s, &r, Map(s, c));
}

// Nearest-neighbour copy of src's rectangle onto dst's, honouring dst's clip
// rectangle and, when given, a transparent colour.
void StretchBlit(SDL_Surface* src, const SDL_Rect& sr, SDL_Surface* dst, const SDL_Rect& dr, bool keyed, Uint32 key) {
    if (sr.w == 0 || sr.h == 0 || dr.w == 0 || dr.h == 0) return;
    SDL_Surface* s32 = src->format->BytesPerPixel == 4 ? src : ToStandard(src);
    SDL_Surface* tmp = NewSurface(dr.w, dr.h);
    if (!s32 || !tmp) return;
    SDL_LockSurface(s32);
    SDL_LockSurface(tmp);
    for (int y = 0; y < dr.h; ++y) {
        // Scales the target row back to a source row, rounding down: 2 rows stretched to 4 read 0,
        // 0, 1, 1. The clamp repeats the edge row when the source rectangle reaches past the
        // surface.
        int sy = std::clamp(sr.y + y * sr.h / dr.h, 0, s32->h - 1);
        auto* srow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s32->pixels) + sy * s32->pitch);
        auto* drow = reinterpret_cast<Uint32*>(static_cast<Uint8*>(tmp->pixels) + y * tmp->pitch);
        for (int x = 0; x < dr.w; ++x) {
            Uint8 r, g, b;
            int sx = std::clamp(sr.x + x * sr.w / dr.w, 0, s32->w - 1);
            SDL_GetRGB(srow[sx], s32->format, &r, &g, &b);
            drow[x] = SDL_MapRGB(tmp->format, r, g, b);
        }
    }
    SDL_UnlockSurface(tmp);
    SDL_UnlockSurface(s32);
    if (keyed) {
        Uint8 r, g, b;
        // The key is in src's format, so it is mapped again for tmp. Nearest-pixel copying blends
        // no colours, so keyed pixels still match exactly.
        SDL_GetRGB(key, src->format, &r, &g, &b);
        SDL_SetColorKey(tmp, SDL_SRCCOLORKEY, SDL_MapRGB(tmp->format, r, g, b));
    }
    SDL_Rect d = dr;
    SDL_BlitSurface(tmp, nullptr, dst, &d);
    SDL_FreeSurface(tmp);
    if (s32 != src) SDL_FreeSurface(s32);
}

}  // namespace

TColor ColorToRGB(TColor c) {
    // A high byte of 0x80 marks a system colour. Other values are cut to their low 24 bits, with
    // clNone and clDefault turned into black.
    if ((c & 0xFF000000) != 0x80000000) return c == clNone || c == clDefault ? clBlack : (c & 0xFFFFFF);
    static const TColor sys[] = {
        0xC8C8C8, 0x000000, 0x6A240A, 0x808080, 0xC8D0D4, 0xFFFFFF, 0x000000, 0x000000, 0x000000,
        0xFFFFFF, 0xC8D0D4, 0xC8D0D4, 0x808080, 0x6A240A, 0xFFFFFF, 0xC8D0D4, 0x808080, 0x808080,
        0x000000, 0xC8D0D4, 0xFFFFFF, 0x404040, 0xC8D0D4, 0x000000, 0xE1FFFF,
    };
    // The low byte picks the entry: 0x80000004 gives 0xC8D0D4, that is red 0xD4, green 0xD0, blue
    // 0xC8. An index past the table gives black.
    unsigned i = c & 0xFF;
    return i < sizeof(sys) / sizeof(sys[0]) ? sys[i] : 0;
}

// ---- TPicture ----

// Copies share one surface (the skin's page pictures are given to a page
// and kept for the next skin change: two copies of 3 MB each) until one of
// them is drawn on.
TPicture::TPicture(const TPicture& other) : Transparent(other.Transparent), surface_(other.surface_) {
    if (surface_) ++surface_->refcount;
}

// OnChange is not copied: the target keeps its own, called once the new surface is in place.
TPicture& TPicture::operator=(const TPicture& other) {
    if (this != &other) {
        Transparent = other.Transparent;
        SDL_Surface* shared = other.surface_;
        if (shared) ++shared->refcount;
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = shared;
        Changed();
    }
    return *this;
}

bool TPicture::Shared() const { return surface_ && surface_->refcount > 1; }

// SDL_FreeSurface here only gives up this picture's count, so the other holders keep their pixels.
// A pointer taken earlier from Surface() may then refer to theirs, so fetch it again. An empty
// picture gives null.
SDL_Surface* TPicture::WritableSurface() {
    if (Shared()) {
        SDL_Surface* own = ToStandard(surface_);
        SDL_FreeSurface(surface_);
        surface_ = own;
    }
    return surface_;
}

TPicture::~TPicture() {
    if (surface_) SDL_FreeSurface(surface_);
}

void TPicture::Changed() {
    if (OnChange) OnChange();
}

bool TPicture::LoadFromFile(const std::string& path) {
    plat::Surface loaded = LoadPicture(path);
    if (loaded.Empty()) return false;
    // The new surface is complete before the old one is freed, so both failure returns leave the
    // picture as it was.
    SDL_Surface* std32 = ToStandard(loaded.Sdl());
    if (!std32) return false;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = std32;
    Changed();
    return true;
}

void TPicture::Assign(SDL_Surface* surface) {
    // Copied before the old surface is freed, because the argument may be this picture's own
    // surface.
    SDL_Surface* copy = surface ? ToStandard(surface) : nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = copy;
    Changed();
}

void TPicture::Clear() { Assign(nullptr); }

void TPicture::SetSize(int width, int height) {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = width > 0 && height > 0 ? NewSurface(width, height) : nullptr;
    Changed();
}

int TPicture::Width() const { return surface_ ? surface_->w : 0; }
int TPicture::Height() const { return surface_ ? surface_->h : 0; }
TColor TPicture::Pixel(int x, int y) const { return ReadPixel(surface_, x, y); }
void TPicture::SetPixel(int x, int y, TColor c) { WritePixel(WritableSurface(), x, y, c); }
TColor TPicture::TransparentColor() const { return surface_ ? Pixel(0, surface_->h - 1) : clBlack; }

// ---- TCanvas ----

TCanvas::TCanvas(SDL_Surface* surface, int originX, int originY, TRect clip)
    : surface_(surface), ox_(originX), oy_(originY), clip_(clip) {}

// The canvas keeps the bare pointer it gets here, so the picture must outlive it and must not be
// loaded, assigned or resized while the canvas is in use.
TCanvas::TCanvas(TPicture& picture)
    : surface_(picture.WritableSurface()), ox_(0), oy_(0), clip_(MakeRect(0, 0, picture.Width(), picture.Height())) {}

namespace {
// Sets the canvas's clip on the surface and restores the previous one when the scope ends.
// Negative sizes become 0, since a cast to Uint16 would turn -1 into 65535.
struct ClipScope {
    SDL_Surface* s;
    SDL_Rect old;
    ClipScope(SDL_Surface* surface, const TRect& clip) : s(surface) {
        SDL_GetClipRect(s, &old);
        SDL_Rect r{static_cast<Sint16>(clip.Left), static_cast<Sint16>(clip.Top),
                   static_cast<Uint16>(std::max(0, clip.Width())), static_cast<Uint16>(std::max(0, clip.Height()))};
        SDL_SetClipRect(s, &r);
    }
    ~ClipScope() { SDL_SetClipRect(s, &old); }
};

Uint8 R(TColor c) { return ColorToRGB(c) & 0xFF; }
Uint8 G(TColor c) { return (ColorToRGB(c) >> 8) & 0xFF; }
Uint8 B(TColor c) { return (ColorToRGB(c) >> 16) & 0xFF; }
}  // namespace

// Right and bottom are excluded: with origin 10, l = 2 and r = 5 fill surface columns 12 to 14.
// Empty or inverted rectangles are dropped before the unsigned casts.
void TCanvas::Fill(int l, int t, int r, int b, TColor c) {
    if (!surface_ || r <= l || b <= t) return;
    ClipScope clip(surface_, clip_);
    SDL_Rect rr{static_cast<Sint16>(l + ox_), static_cast<Sint16>(t + oy_), static_cast<Uint16>(r - l),
                static_cast<Uint16>(b - t)};
    SDL_FillRect(surface_, &rr, Map(surface_, c));
}

void TCanvas::FillRect(const TRect& r) {
    if (Brush.Style != bsClear) Fill(r.Left, r.Top, r.Right, r.Bottom, Brush.Color);
}

void TCanvas::FrameRect(const TRect& r) {
    Fill(r.Left, r.Top, r.Right, r.Top + 1, Brush.Color);
    Fill(r.Left, r.Bottom - 1, r.Right, r.Bottom, Brush.Color);
    Fill(r.Left, r.Top, r.Left + 1, r.Bottom, Brush.Color);
    Fill(r.Right - 1, r.Top, r.Right, r.Bottom, Brush.Color);
}

void TCanvas::Rectangle(int l, int t, int r, int b) {
    if (Brush.Style != bsClear) Fill(l, t, r, b, Brush.Color);
    // The outline grows inwards: for l = 0, r = 10 and a pen of 2, the side strips cover columns 0
    // to 1 and 8 to 9.
    int w = std::max(1, Pen.Width);
    Fill(l, t, r, t + w, Pen.Color);
    Fill(l, b - w, r, b, Pen.Color);
    Fill(l, t, l + w, b, Pen.Color);
    Fill(r - w, t, r, b, Pen.Color);
}

// Bounds 0 to 12 give centre 6 and radius 6. The fill goes first so that the outline stays on top;
// Pen.Width has no effect here.
void TCanvas::Ellipse(int l, int t, int r, int b) {
    if (!surface_) return;
    ClipScope clip(surface_, clip_);
    Sint16 cx = static_cast<Sint16>(ox_ + (l + r) / 2), cy = static_cast<Sint16>(oy_ + (t + b) / 2);
    Sint16 rx = static_cast<Sint16>(std::max(0, (r - l) / 2)), ry = static_cast<Sint16>(std::max(0, (b - t) / 2));
    if (Brush.Style != bsClear) filledEllipseRGBA(surface_, cx, cy, rx, ry, R(Brush.Color), G(Brush.Color), B(Brush.Color), 255);
    ellipseRGBA(surface_, cx, cy, rx, ry, R(Pen.Color), G(Pen.Color), B(Pen.Color), 255);
}

void TCanvas::LineTo(int x, int y) {
    if (surface_ && (x != penX_ || y != penY_)) {
        ClipScope clip(surface_, clip_);
        // The end point is not drawn: draw to one step short of it.
        int dx = x - penX_, dy = y - penY_;
        // n counts steps along the longer axis, and the outer test keeps it above zero. From (0,
        // 0) to (10, 5), n is 10 and the line stops at (9, 4).
        int n = std::max(std::abs(dx), std::abs(dy));
        int ex = penX_ + dx * (n - 1) / n, ey = penY_ + dy * (n - 1) / n;
        if (Pen.Width <= 1)
            lineRGBA(surface_, static_cast<Sint16>(penX_ + ox_), static_cast<Sint16>(penY_ + oy_),
                     static_cast<Sint16>(ex + ox_), static_cast<Sint16>(ey + oy_), R(Pen.Color), G(Pen.Color),
                     B(Pen.Color), 255);
        else
            thickLineRGBA(surface_, static_cast<Sint16>(penX_ + ox_), static_cast<Sint16>(penY_ + oy_),
                          static_cast<Sint16>(ex + ox_), static_cast<Sint16>(ey + oy_),
                          static_cast<Uint8>(Pen.Width), R(Pen.Color), G(Pen.Color), B(Pen.Color), 255);
    }
    penX_ = x;
    penY_ = y;
}

void TCanvas::TextOut(int x, int y, const std::string& text) {
    TPoint e = TextExtent(Font, text);
    if (Brush.Style != bsClear) Fill(x, y, x + e.X, y + e.Y, Brush.Color);
    if (!surface_ || text.empty()) return;
    {
        ClipScope clip(surface_, clip_);
        plat::Surface s = plat::Surface::Adopt(surface_, false);
        plat::TextOut(s, x + ox_, y + oy_, text, DrawFont(Font));
    }
    if (Font.Style & fsUnderline) Fill(x, y + e.Y - 2, x + e.X, y + e.Y - 1, Font.Color);
}

void TCanvas::TextRect(const TRect& r, int x, int y, const std::string& text) {
    TRect old = clip_;
    // r is in canvas coordinates but clip_ is in surface ones, so the origin is added before the
    // two are intersected.
    TRect abs = MakeRect(r.Left + ox_, r.Top + oy_, r.Right + ox_, r.Bottom + oy_);
    clip_ = MakeRect(std::max(old.Left, abs.Left), std::max(old.Top, abs.Top), std::min(old.Right, abs.Right),
                 std::min(old.Bottom, abs.Bottom));
    if (clip_.Right > clip_.Left && clip_.Bottom > clip_.Top) {
        FillRect(r);
        TBrushStyle bs = Brush.Style;
        // r already has its background, so TextOut must not paint its own.
        Brush.Style = bsClear;
        TextOut(x, y, text);
        Brush.Style = bs;
    }
    clip_ = old;
}

int TCanvas::TextWidth(const std::string& text) const { return TextExtent(Font, text).X; }
int TCanvas::TextHeight(const std::string& text) const { return TextExtent(Font, text).Y; }

// Sets every second pixel to plain black, without inverting, so a second call does not erase the
// first.
void TCanvas::DrawFocusRect(const TRect& r) {
    if (!surface_) return;
    for (int x = r.Left; x < r.Right; x += 2) {
        SetPixel(x, r.Top, clBlack);
        SetPixel(x, r.Bottom - 1, clBlack);
    }
    for (int y = r.Top; y < r.Bottom; y += 2) {
        SetPixel(r.Left, y, clBlack);
        SetPixel(r.Right - 1, y, clBlack);
    }
}

void TCanvas::Draw(int x, int y, const TPicture& picture) {
    if (picture.Empty()) return;
    StretchDraw(Bounds(x, y, picture.Width(), picture.Height()), picture);
}

void TCanvas::StretchDraw(const TRect& r, const TPicture& picture) {
    if (!surface_ || picture.Empty() || r.Empty()) return;
    ClipScope clip(surface_, clip_);
    SDL_Surface* s = picture.Surface();
    SDL_Rect sr{0, 0, static_cast<Uint16>(s->w), static_cast<Uint16>(s->h)};
    SDL_Rect dr{static_cast<Sint16>(r.Left + ox_), static_cast<Sint16>(r.Top + oy_), static_cast<Uint16>(r.Width()),
                static_cast<Uint16>(r.Height())};
    Uint32 key = Map(s, picture.TransparentColor());
    if (dr.w == sr.w && dr.h == sr.h) {
        // The key is set just for this blit and removed at once, because copies with Transparent
        // off may share this surface.
        if (picture.Transparent) SDL_SetColorKey(s, SDL_SRCCOLORKEY, key);
        SDL_BlitSurface(s, &sr, surface_, &dr);
        if (picture.Transparent) SDL_SetColorKey(s, 0, 0);
    } else {
        StretchBlit(s, sr, surface_, dr, picture.Transparent, key);
    }
}

void TCanvas::CopyRect(const TRect& dest, SDL_Surface* src, const TRect& srcRect) {
    if (!surface_ || !src || dest.Empty() || srcRect.Empty()) return;
    ClipScope clip(surface_, clip_);
    SDL_Rect sr{static_cast<Sint16>(srcRect.Left), static_cast<Sint16>(srcRect.Top),
                static_cast<Uint16>(srcRect.Width()), static_cast<Uint16>(srcRect.Height())};
    SDL_Rect dr{static_cast<Sint16>(dest.Left + ox_), static_cast<Sint16>(dest.Top + oy_),
                static_cast<Uint16>(dest.Width()), static_cast<Uint16>(dest.Height())};
    if (dr.w == sr.w && dr.h == sr.h) SDL_BlitSurface(src, &sr, surface_, &dr);
    else StretchBlit(src, sr, surface_, dr, false, 0);
}

TColor TCanvas::Pixel(int x, int y) const { return ReadPixel(surface_, x + ox_, y + oy_); }

void TCanvas::SetPixel(int x, int y, TColor c) {
    // WritePixel knows nothing of clip_ and no ClipScope is open here, so the clip is tested by
    // hand.
    if (!clip_.Contains(x + ox_, y + oy_)) return;
    WritePixel(surface_, x + ox_, y + oy_, c);
}

}  // namespace plat
