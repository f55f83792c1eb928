// A picture that fills a control, put straight on the screen: the race
// display's frame, which would otherwise make every frame a whole composite
// (clear the screen, draw the form, copy the frame into it, copy the form
// out). It is taken only where the composite would show exactly the same
// pixels; anywhere else the caller paints as usual.
#include <SDL/SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/draw/blit_rows.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"

namespace plat {

namespace {

TRect Meet(const TRect& a, const TRect& b) {
    return MakeRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                    std::min(a.Bottom, b.Bottom));
}

bool Overlap(const TRect& a, const TRect& b) { return !Meet(a, b).Empty(); }

bool SameLayout(const SDL_PixelFormat* a, const SDL_PixelFormat* b) {
    return a->BitsPerPixel == b->BitsPerPixel && a->BytesPerPixel == b->BytesPerPixel && a->Rmask == b->Rmask &&
           a->Gmask == b->Gmask && a->Bmask == b->Bmask && a->Amask == b->Amask && !a->palette && !b->palette;
}

bool Is8888(const SDL_PixelFormat* f) {
    return f->BitsPerPixel == 32 && f->Rmask == 0xFF0000 && f->Gmask == 0x00FF00 && f->Bmask == 0x0000FF && !f->Amask;
}

bool Is565(const SDL_PixelFormat* f) {
    return f->BitsPerPixel == 16 && f->Rmask == 0xF800 && f->Gmask == 0x07E0 && f->Bmask == 0x001F && !f->Amask;
}

// The picture's pixels from (sx, sy) into the target's area, row by row:
// copied where the layouts agree (SDL's own copy stores eight bytes at a
// time round the cache), cut to 16 bits as SDL cuts them for a 16-bit
// screen.
void CopyRows(SDL_Surface* picture, int sx, int sy, SDL_Surface* target, const SDL_Rect& area) {
    if (SDL_MUSTLOCK(target) && SDL_LockSurface(target) != 0) return;
    if (SDL_MUSTLOCK(picture) && SDL_LockSurface(picture) != 0) {
        if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
        return;
    }
    const int inBytes = picture->format->BytesPerPixel, outBytes = target->format->BytesPerPixel;
    const auto* from = static_cast<const uint8_t*>(picture->pixels) + sy * picture->pitch + sx * inBytes;
    auto* to = static_cast<uint8_t*>(target->pixels) + area.y * target->pitch + area.x * outBytes;
    for (int y = 0; y < area.h; ++y) {
        const uint8_t* in = from + y * picture->pitch;
        uint8_t* out = to + y * target->pitch;
        if (inBytes == outBytes)
            std::memcpy(out, in, static_cast<size_t>(area.w) * outBytes);
        else
            rows::To565(reinterpret_cast<uint16_t*>(out), reinterpret_cast<const uint32_t*>(in), area.w);
    }
    if (SDL_MUSTLOCK(picture)) SDL_UnlockSurface(picture);
    if (SDL_MUSTLOCK(target)) SDL_UnlockSurface(target);
}

}  // namespace

bool TApplication::ControlPicturePlace(TControl& control, SDL_Surface* picture, SDL_Rect& area, int& atX, int& atY,
                                       bool underForms) {
    SDL_Surface* target = Target();
    if (!target || !picture || fullRepaint_ || !hintText_.empty()) return false;
    // A picture with alpha or a colour key blends with what lies under it.
    if (picture->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) return false;
    TForm* form = control.ParentForm();
    if (!form || !control.Showing() || form->WindowState() == wsMinimized || form->EffectiveAlpha() != 255 ||
        form->HasWindowRegion())
        return false;
    if (picture->w != control.ClientWidth() || picture->h != control.ClientHeight()) return false;
    if (target == SDL_GetVideoSurface() && (target->w != Screen->Width() || target->h != Screen->Height())) return false;
    const std::vector<TForm*> z = Screen->ZOrder();
    for (TForm* f : z)
        if (f->Visible() && f->Dirty()) return false;

    // Down from the form as its painting goes: each control's place on the
    // form's picture and the clip its parents give it.
    std::vector<TControl*> chain;
    for (TControl* c = &control; c; c = c->Parent()) chain.push_back(c);
    std::reverse(chain.begin(), chain.end());
    if (chain.front() != form) return false;
    int ox = 0, oy = 0;
    TRect clip = MakeRect(0, 0, form->Width(), form->Height());
    for (size_t i = 0;; ++i) {
        TControl* c = chain[i];
        const TRect own = Meet(clip, Bounds(ox, oy, c->Width(), c->Height()));
        const TPoint off = c->ClientOffset();
        if (c == &control) {
            clip = Meet(own, Bounds(ox + off.X, oy + off.Y, picture->w, picture->h));
            ox += off.X, oy += off.Y;
            break;
        }
        clip = Meet(own, Bounds(ox + off.X, oy + off.Y, c->ClientWidth(), c->ClientHeight()));
        ox += off.X + chain[i + 1]->Left();
        oy += off.Y + chain[i + 1]->Top();
    }
    if (clip.Empty()) return false;

    // Nothing painted after the control may reach it: a later sibling of the
    // control or of any of its parents (their children stay inside them).
    int px = 0, py = 0;
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
        auto* parent = static_cast<TWinControl*>(chain[i]);
        const TPoint off = parent->ClientOffset();
        bool after = false;
        for (int k = 0; k < parent->ControlCount(); ++k) {
            TControl* sibling = parent->Controls(k);
            if (sibling == chain[i + 1]) {
                after = true;
                continue;
            }
            if (after && sibling->Visible() &&
                Overlap(clip, Bounds(px + off.X + sibling->Left(), py + off.Y + sibling->Top(), sibling->Width(),
                                     sibling->Height())))
                return false;
        }
        px += off.X + chain[i + 1]->Left();
        py += off.Y + chain[i + 1]->Top();
    }

    // On the screen, and under no form drawn above this one.
    TRect onScreen = Meet(Bounds(form->Left() + clip.Left, form->Top() + clip.Top, clip.Width(), clip.Height()),
                          MakeRect(0, 0, target->w, target->h));
    if (onScreen.Empty()) return false;
    bool above = false;
    for (TForm* f : underForms ? std::vector<TForm*>{} : z) {
        if (f == form) {
            above = true;
            continue;
        }
        if (above && f->Visible() && f->WindowState() != wsMinimized && f->EffectiveAlpha() > 0 &&
            Overlap(onScreen, f->BoundsRect()))
            return false;
    }

    area = SDL_Rect{static_cast<Sint16>(onScreen.Left), static_cast<Sint16>(onScreen.Top),
                    static_cast<Uint16>(onScreen.Width()), static_cast<Uint16>(onScreen.Height())};
    atX = form->Left() + ox;
    atY = form->Top() + oy;
    return true;
}

bool TApplication::PaintControlPicture(TControl& control, SDL_Surface* picture, const TRect& part) {
    SDL_Rect area;
    int atX = 0, atY = 0;
    if (!ControlPicturePlace(control, picture, area, atX, atY)) return false;
    // Only the part that changed, where it shows.
    const TRect whole = MakeRect(area.x, area.y, area.x + area.w, area.y + area.h);
    const TRect changed = Meet(whole, Bounds(atX + part.Left, atY + part.Top, part.Width(), part.Height()));
    if (changed.Empty()) return true;
    area = SDL_Rect{static_cast<Sint16>(changed.Left), static_cast<Sint16>(changed.Top),
                    static_cast<Uint16>(changed.Width()), static_cast<Uint16>(changed.Height())};
    SDL_Surface* target = Target();
    TForm* form = control.ParentForm();
    if (SameLayout(picture->format, target->format) || (Is8888(picture->format) && Is565(target->format))) {
        CopyRows(picture, area.x - atX, area.y - atY, target, area);
    } else {
        // Any other layout: SDL converts as the composite would.
        SDL_Rect oldClip;
        SDL_GetClipRect(target, &oldClip);
        SDL_SetClipRect(target, &area);
        SDL_Rect at{static_cast<Sint16>(atX), static_cast<Sint16>(atY), 0, 0};
        SDL_BlitSurface(picture, nullptr, target, &at);
        SDL_SetClipRect(target, &oldClip);
    }
    // The form's own picture still holds an older frame there.
    form->stale_ = true;
    if (target == SDL_GetVideoSurface()) SDL_UpdateRect(target, area.x, area.y, area.w, area.h);
    return true;
}

bool TApplication::PaintControlPicture(TControl& control, SDL_Surface* picture) {
    return picture && PaintControlPicture(control, picture, MakeRect(0, 0, picture->w, picture->h));
}

bool TApplication::PaintControlPictureUnderForms(TControl& control, SDL_Surface* picture) {
    SDL_Rect area;
    int atX = 0, atY = 0;
    if (!ControlPicturePlace(control, picture, area, atX, atY, true)) return false;
    TForm* form = control.ParentForm();
    SDL_Surface* own = form->surface_;
    if (!own || own->w != std::max(1, form->Width()) || own->h != std::max(1, form->Height())) return false;
    // Every other form's picture is what it shows: none waits for a frame
    // drawn on the screen in place of it.
    const std::vector<TForm*> z = Screen->ZOrder();
    for (TForm* f : z)
        if (f != form && f->Visible() && f->WindowState() != wsMinimized && f->stale_) return false;
    // Into the form's picture where the control shows on the screen, as its
    // painting would copy it.
    SDL_Rect oldClip;
    SDL_GetClipRect(own, &oldClip);
    SDL_Rect part{static_cast<Sint16>(area.x - form->Left()), static_cast<Sint16>(area.y - form->Top()), area.w, area.h};
    SDL_SetClipRect(own, &part);
    SDL_Rect at{static_cast<Sint16>(atX - form->Left()), static_cast<Sint16>(atY - form->Top()), 0, 0};
    SDL_BlitSurface(picture, nullptr, own, &at);
    SDL_SetClipRect(own, &oldClip);
    SDL_Surface* target = Target();
    CompositeForms(target, z, &area);
    if (target == SDL_GetVideoSurface()) SDL_UpdateRect(target, area.x, area.y, area.w, area.h);
    return true;
}

uint8_t* TApplication::ControlPictureInPlace(TControl& control, SDL_Surface* picture, int& pitch, SDL_Rect& area) {
    int atX = 0, atY = 0;
    if (!ControlPicturePlace(control, picture, area, atX, atY)) return nullptr;
    SDL_Surface* target = Target();
    // Whole, in the picture's own layout, and in memory that needs no lock.
    if (area.x != atX || area.y != atY || area.w != picture->w || area.h != picture->h) return nullptr;
    if (!SameLayout(picture->format, target->format) || SDL_MUSTLOCK(target) || !target->pixels) return nullptr;
    pitch = target->pitch;
    return static_cast<uint8_t*>(target->pixels) + area.y * target->pitch + area.x * target->format->BytesPerPixel;
}

void TApplication::ShowControlPictureInPlace(TControl& control, const SDL_Rect& area) {
    SDL_Surface* target = Target();
    TForm* form = control.ParentForm();
    if (!target || !form) return;
    form->stale_ = true;
    if (target == SDL_GetVideoSurface()) SDL_UpdateRect(target, area.x, area.y, area.w, area.h);
}

}  // namespace plat
