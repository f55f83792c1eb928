// Painting: each form draws itself and its controls into a picture of its
// own when something on it changed; the pictures are then blended onto the
// screen bottom to top, with each form's alpha, and the hint on top.
#include <SDL/SDL.h>

#include "platform/draw/display.h"
#include "platform/forms/application.h"
#include "platform/forms/paint_util.h"
#include "platform/forms/stdctrls.h"

namespace plat {

namespace {

// Paints a control and, for windowed controls, its children, clipped to `clip`
// (surface coordinates); (ox, oy) is the control's top-left on the surface.
void PaintTree(SDL_Surface* s, TControl* c, int ox, int oy, TRect clip) {
    // The control's rectangle cut down to what its parent lets show. A control 50 wide at x = 80
    // under a clip ending at 100 keeps 80 to 100. If nothing is left, its children are skipped
    // with it.
    TRect own = MakeRect(std::max(clip.Left, ox), std::max(clip.Top, oy), std::min(clip.Right, ox + c->Width()),
                     std::min(clip.Bottom, oy + c->Height()));
    if (own.Empty()) return;
    TPoint off = c->ClientOffset();
    // The origin is the client area's corner but the clip is the whole control, so a Paint can
    // reach its own border or tab strip at negative coordinates.
    TCanvas canvas(s, ox + off.X, oy + off.Y, own);
    canvas.Font = c->Font();
    c->Paint(canvas);
    auto* w = dynamic_cast<TWinControl*>(c);
    if (!w) return;
    // Children are held to the client area, so they cannot draw over their parent's frame.
    TRect inner = MakeRect(std::max(own.Left, ox + off.X), std::max(own.Top, oy + off.Y),
                       std::min(own.Right, ox + off.X + c->ClientWidth()),
                       std::min(own.Bottom, oy + off.Y + c->ClientHeight()));
    // Later children are painted over earlier ones, so the list order is the stacking order.
    for (int i = 0; i < w->ControlCount(); ++i) {
        TControl* child = w->Controls(i);
        if (child->Visible()) PaintTree(s, child, ox + off.X + child->Left(), oy + off.Y + child->Top(), inner);
    }
}

}  // namespace

void TForm::Paint(TCanvas& canvas) {
    canvas.Brush.Color = Color();
    canvas.FillRect(ClientRect());
    if (OnPaint) {
        // The canvas lives only as long as this call, so the pointer is set just around the
        // handler and cleared afterwards.
        paintCanvas_ = &canvas;
        OnPaint(this);
        paintCanvas_ = nullptr;
    }
}

// Returns the form's cached picture, redrawn only when it is new, dirty or stale. A change of size
// throws the old picture away. The form keeps ownership, so callers must not free it; null means
// the picture could not be created.
SDL_Surface* TForm::RenderSurface() {
    // A form of zero size still gets a picture of one pixel.
    int w = std::max(1, Width()), h = std::max(1, Height());
    if (surface_ && (surface_->w != w || surface_->h != h)) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
    }
    if (!surface_) {
        // Made without an alpha channel: CompositeForms fades the form with one alpha for the
        // whole surface, which SDL 1.2 ignores on pictures that have alpha per pixel.
        surface_ = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0);
        // The new surface holds nothing yet, so it must be painted whatever the flags said.
        dirty_ = true;
        if (!surface_) return nullptr;
    }
    if (!dirty_ && !stale_) return surface_;
    // The frame and caption bar, then the client area with the controls.
    TCanvas whole(surface_, 0, 0, MakeRect(0, 0, w, h));
    if (BorderStyle() != bsNone) {
        whole.Brush.Color = clBtnFace;
        whole.FillRect(MakeRect(0, 0, w, h));
        Frame3D(whole, MakeRect(0, 0, w, h), true);
        int fw = FrameWidth(), ch = CaptionHeight();
        whole.Brush.Color = Active() ? clActiveCaption : clInactiveCaption;
        whole.FillRect(MakeRect(fw, fw, w - fw, fw + ch - 1));
        whole.Font.Color = clCaptionText;
        whole.Font.Style = fsBold;
        DrawCaption(whole, MakeRect(fw + 4, fw, w - fw - ch, fw + ch - 1), Caption(), taLeftJustify, taVerticalCenter,
                    false);
        // The close box.
        TRect box = MakeRect(w - fw - ch + 1, fw + 2, w - fw - 2, fw + ch - 3);
        whole.Brush.Color = clBtnFace;
        whole.FillRect(box);
        Frame3D(whole, box, true);
        whole.Font.Color = clBtnText;
        DrawCaption(whole, box, "x", taCenter, taVerticalCenter, false);
    }
    // Comes after the frame: the form's own ClientOffset places its client area inside the border
    // and caption drawn above.
    PaintTree(surface_, this, 0, 0, MakeRect(0, 0, w, h));
    // Reading a control's font marks it changed; what painting touched is drawn.
    dirty_ = stale_ = false;
    return surface_;
}

namespace {

// A shaped form: a copy whose pixels outside the region are fully transparent.
void BlitShaped(const TForm& f, SDL_Surface* s, uint8_t alpha, SDL_Surface* target, SDL_Rect& d) {
    // The copy has an alpha channel, unlike the form's picture, so each pixel can carry its own
    // opacity. If it cannot be made, the form is left out of this pass.
    SDL_Surface* m = SDL_CreateRGBSurface(SDL_SWSURFACE, s->w, s->h, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
    if (!m) return;
    SDL_LockSurface(s);
    SDL_LockSurface(m);
    for (int y = 0; y < s->h; ++y) {
        // The pitch counts bytes and may include padding, so the row is found through a byte
        // pointer before the cast to pixels.
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        auto* to = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m->pixels) + y * m->pitch);
        for (int x = 0; x < s->w; ++x)
            to[x] = (from[x] & 0x00FFFFFF) | (f.InWindowRegion(x, y) ? uint32_t(alpha) << 24 : 0);
    }
    SDL_UnlockSurface(m);
    SDL_UnlockSurface(s);
    // The form's alpha is already in each pixel: with alpha 200, a pixel inside the region has 200
    // in its top byte and one outside has 0.
    SDL_SetAlpha(m, SDL_SRCALPHA, 255);
    SDL_BlitSurface(m, nullptr, target, &d);
    SDL_FreeSurface(m);
}

}  // namespace

int TApplication::AddBeforeComposite(std::function<void()> hook) {
    // Ids count upwards and are not reused after a removal, so an old id cannot remove a newer
    // hook.
    beforeComposite_.emplace_back(nextBeforeComposite_, std::move(hook));
    return nextBeforeComposite_++;
}

void TApplication::RemoveBeforeComposite(int id) {
    std::erase_if(beforeComposite_, [id](const auto& h) { return h.first == id; });
}

// A target set explicitly comes first, then the open screen, then whatever video surface SDL has.
// Null means there is nothing to draw on, and Paint then returns false.
SDL_Surface* TApplication::Target() const {
    if (target_) return target_;
    if (ScreenOpen()) return ScreenSurface().Sdl();
    return SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetVideoSurface() : nullptr;
}

// Draws the desktop colour and then the forms in the order of z, the bottom one first. Without an
// area each form refreshes its picture; with one, drawing is clipped to it and the existing
// pictures are used, so a form that has none yet is skipped. The target's old clip is put back
// afterwards.
void TApplication::CompositeForms(SDL_Surface* target, const std::vector<TForm*>& z, const SDL_Rect* area) {
    // Runs over a copy, so a hook may add or remove hooks while the loop is going. Hooks run
    // before the pictures are refreshed, so what they change on a form can still appear in this
    // pass.
    for (auto& [id, hook] : std::vector<std::pair<int, std::function<void()>>>(beforeComposite_)) hook();
    SDL_Rect oldClip;
    SDL_GetClipRect(target, &oldClip);
    if (area) SDL_SetClipRect(target, area);
    // A null rectangle fills the target's clip area, so with an area given nothing outside it is
    // wiped. The colour holds red in its lowest byte, then green, then blue.
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, ColorToRGB(DesktopColor) & 0xFF,
                                             (ColorToRGB(DesktopColor) >> 8) & 0xFF,
                                             (ColorToRGB(DesktopColor) >> 16) & 0xFF));
    for (TForm* f : z) {
        if (!f->Visible() || f->WindowState() == wsMinimized) continue;
        // A part: the forms' pictures as they are (the caller's checks).
        SDL_Surface* s = area ? f->surface_ : f->RenderSurface();
        if (!s) continue;
        uint8_t a = f->EffectiveAlpha();
        if (a == 0) continue;
        SDL_Rect d{static_cast<Sint16>(f->Left()), static_cast<Sint16>(f->Top()), 0, 0};
        if (f->HasWindowRegion()) {
            BlitShaped(*f, s, a, target, d);
            continue;
        }
        // A fully opaque form is copied without blending. The flag is set on each pass because the
        // alpha may have changed since the last one.
        SDL_SetAlpha(s, a < 255 ? SDL_SRCALPHA : 0, a);
        SDL_BlitSurface(s, nullptr, target, &d);
        // A translucent form's text stays readable whatever lies behind it.
        if (a < 255) f->BlitOpaqueParts(s, target, f->Left(), f->Top());
    }
    if (area) SDL_SetClipRect(target, &oldClip);
}

// Repaints the whole target when a full repaint was asked for or a form that is shown has changed,
// and returns whether it drew. With no change it leaves before the hooks run.
bool TApplication::Paint() {
    SDL_Surface* target = Target();
    if (!target) return false;
    std::vector<TForm*> z = Screen->ZOrder();
    bool any = fullRepaint_;
    // A minimized form is not drawn, so it stays dirty: only the others count.
    for (TForm* f : z)
        if (f->Visible() && f->WindowState() != wsMinimized && f->Dirty()) any = true;
    if (!any) return false;
    // Cleared before compositing, so a request made by a hook or a paint handler is kept for the
    // next call.
    fullRepaint_ = false;
    CompositeForms(target, z, nullptr);
    if (!hintText_.empty()) {
        // The origin is the hint's top-left corner, so the painter draws from 0, 0 and is clipped
        // to the hint's rectangle.
        TCanvas c(target, hintRect_.Left, hintRect_.Top, hintRect_);
        if (HintPainter) {
            HintPainter(c, hintText_, MakeRect(0, 0, hintRect_.Width(), hintRect_.Height()));
        }
    }
    if (!hintText_.empty() && !HintPainter) {
        TCanvas c(target, hintRect_.Left, hintRect_.Top, hintRect_);
        c.Brush.Color = clInfoBk;
        c.Pen.Color = clBlack;
        c.Rectangle(0, 0, hintRect_.Width(), hintRect_.Height());
        c.Font.Color = clInfoText;
        c.Brush.Style = bsClear;
        int y = 2;
        size_t start = 0;
        // The test allows start to equal the size, so text ending in a line break yields a last
        // empty line instead of stopping short.
        while (start <= hintText_.size()) {
            size_t end = hintText_.find_first_of("\r\n", start);
            std::string line = hintText_.substr(start, end == std::string::npos ? std::string::npos : end - start);
            c.TextOut(3, y, line);
            y += c.TextHeight(line);
            if (end == std::string::npos) break;
            // A CR LF pair counts as one break: in a text of a, CR, LF, b the break is at 1 and
            // the next line starts at 3. A lone CR or LF moves on by one.
            start = end + (hintText_.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        }
    }
    // Only the real video surface is flipped and sets the desktop size; another target leaves
    // Screen as it is.
    if (target == SDL_GetVideoSurface()) {
        // The screen's size is the desktop the forms live on.
        if (target->w != Screen->Width() || target->h != Screen->Height()) Screen->SetSize(target->w, target->h);
        SDL_Flip(target);
    }
    return true;
}

// ---- cursors ----

namespace {

// 16 x 16 cursor pictures: 'X' black, '.' white, ' ' clear.
const char* const kHourGlass[16] = {
    "XXXXXXXXXXXX    ", "X..........X    ", " X........X     ", " X........X     ", "  X......X      ",
    "   X....X       ", "    X..X        ", "     XX         ", "    X..X        ", "   X....X       ",
    "  X..XX..X      ", " X..XXXX..X     ", " X.XXXXXX.X     ", "X..........X    ", "XXXXXXXXXXXX    ",
    "                ",
};
const char* const kHand[16] = {
    "    XX          ", "   X..X         ", "   X..X         ", "   X..X         ", "   X..XXX       ",
    "   X..X..XXX    ", "XX X..X..X..XX  ", "X..X..X..X..X.X ", "X...........X..X", " X.............X",
    "  X............X", "  X...........X ", "   X..........X ", "    X........X  ", "     X.......X  ",
    "     XXXXXXXXX  ",
};
const char* const kSizeAll[16] = {
    "       X        ", "      X.X       ", "     X...X      ", "    XXX.XXX     ", "   X  X.X  X    ",
    "  XX  X.X  XX   ", " X.XXXX.XXXX.X  ", "X.............X ", " X.XXXX.XXXX.X  ", "  XX  X.X  XX   ",
    "   X  X.X  X    ", "    XXX.XXX     ", "     X...X      ", "      X.X       ", "       X        ",
    "                ",
};

// Packs the picture into SDL's two bit planes, eight pixels to a byte with the leftmost in the
// highest bit. Black sets both planes, white the mask alone, clear neither. The pixel at x = 10, y
// = 3 is byte 7, bit 0x20. hx and hy give the pixel that does the pointing.
SDL_Cursor* MakeCursor(const char* const art[16], int hx, int hy) {
    Uint8 data[32] = {}, mask[32] = {};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            int i = y * 2 + x / 8;
            Uint8 bit = static_cast<Uint8>(0x80 >> (x % 8));
            if (art[y][x] == 'X') data[i] |= bit, mask[i] |= bit;
            else if (art[y][x] == '.') mask[i] |= bit;
        }
    return SDL_CreateCursor(data, mask, 16, 16, hx, hy);
}

}  // namespace

// Does nothing while the effective cursor is the same as last time, so it is cheap to call often.
void TApplication::ApplyCursor() {
    TCursor c = Screen->EffectiveCursor();
    if (c == appliedCursor_) return;
    appliedCursor_ = c;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || !SDL_GetVideoSurface()) return;
    SDL_ShowCursor(mouseShown_ && c != crNone ? SDL_ENABLE : SDL_DISABLE);
    // Built on the first call that gets here, with video running, and reused from then on.
    static SDL_Cursor* hour = MakeCursor(kHourGlass, 6, 7);
    static SDL_Cursor* hand = MakeCursor(kHand, 4, 0);
    static SDL_Cursor* sizeAll = MakeCursor(kSizeAll, 7, 7);
    // SDL's own arrow is freed when the video ends and made anew when it
    // starts again: taken while it is the current cursor, never kept across.
    static SDL_Cursor* arrow = nullptr;
    if (SDL_Cursor* now = SDL_GetCursor(); now != hour && now != hand && now != sizeAll) arrow = now;
    // Cursors without a picture of their own here fall back to the arrow.
    SDL_Cursor* want = c == crHourGlass ? hour : c == crHandPoint ? hand : c == crSizeAll ? sizeAll : arrow;
    if (want) SDL_SetCursor(want);
}

void TScreen::SetCursor(TCursor c) {
    cursor_ = c;
    Application->ApplyCursor();
}

}  // namespace plat
