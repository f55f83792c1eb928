/*
 * Turns pointer and key input into a track bar position or an active page, and draws both
 * controls. The track bar sends its position changes through SetParams, which clamps and notifies;
 * ThumbRect and PositionAt are opposite mappings built on the same Edge and Travel, so drawing and
 * hit testing agree. Sheets and page control point at each other: SetPageControl keeps the page
 * list, the active page and the back pointer in step, and both destructors undo these links. Tab
 * geometry is worked out from the captions on each call instead of being stored.
 */
#include "platform/forms/comctrls.h"

#include <algorithm>

#include "platform/forms/paint_util.h"
#include "platform/forms/stdctrls.h"
#include "platform/input/vk.h"

namespace plat {

// ---- TTrackBar ----

namespace {
constexpr int kThumbLong = 20, kThumbShort = 11, kMargin = 8;
}

TTrackBar::TTrackBar(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 150, 45);
    SetTabStop(true);
}

// The range is stored first and the position is then fitted into it, so a change of range can
// raise OnChange too: with position 8 in 0..10, SetMax(5) moves the position to 5 and notifies. A
// max below min is raised to min. The handler runs last and sees the new values.
void TTrackBar::SetParams(int position, int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    int p = std::clamp(position, min_, max_);
    Invalidate();
    if (p == position_) return;
    position_ = p;
    if (OnChange) OnChange(this);
}

// With the skin's pictures the thumb's centre runs from 4 pixels inside one
// end of the ruler to 4 inside the other; the drawn look keeps its margins.
int TTrackBar::Edge() const { return pictured_ ? 4 : kMargin + kThumbShort / 2; }

// How many pixels the thumb's centre can move. At least 1, because PositionAt divides by it. A
// drawn bar 150 wide gives 150 - 16 - 11 = 123, so the centre runs from 13 to 136.
int TTrackBar::Travel() const {
    int span = orientation_ == trHorizontal ? Width() : Height();
    return std::max(1, pictured_ ? span - 2 * Edge() : span - 2 * kMargin - kThumbShort);
}

void TTrackBar::SetPictures(const TPicture& ruler, const TPicture& thumb, const TPicture& disabledRuler,
                            const TPicture& disabledThumb, int thumbStates) {
    pictured_ = true;
    ruler_ = ruler, thumb_ = thumb, disabledRuler_ = disabledRuler, disabledThumb_ = disabledThumb;
    // ThumbRect divides the picture's width by this, so it must not be 0.
    thumbStates_ = std::clamp(thumbStates, 1, 2);
    Invalidate();
}

void TTrackBar::ClearPictures() {
    pictured_ = false;
    for (TPicture* p : {&ruler_, &thumb_, &disabledRuler_, &disabledThumb_}) p->Clear();
    Invalidate();
}

// Drops a drag under way, so later mouse moves no longer set the position.
void TTrackBar::EnabledChanged() { dragging_ = false; }

TRect TTrackBar::ThumbRect() const {
    // At least 1, so that a bar whose Min equals its Max does not divide by zero.
    int range = std::max(1, max_ - min_);
    // Drawn bar 150 wide, range 0..10, position 5: 13 + 123 * 5 / 10 = 74, and the thumb spans 69
    // to 80.
    int centre = Edge() + Travel() * (position_ - min_) / range;
    if (pictured_) {
        const TPicture& t = ThumbPicture();
        const int w = t.Width() / thumbStates_, h = t.Height();
        if (w <= 0 || h <= 0) return Bounds(centre, 0, 0, 0);
        if (orientation_ == trHorizontal) return Bounds(centre - w / 2, (Height() - h) / 2, w, h);
        return Bounds((Width() - w) / 2, centre - h / 2, w, h);
    }
    int at = centre - kThumbShort / 2;
    if (orientation_ == trHorizontal) return Bounds(at, 4, kThumbShort, kThumbLong);
    return Bounds(4, at, kThumbLong, kThumbShort);
}

// The inverse of ThumbRect's centre. Points beyond either end count as that end.
int TTrackBar::PositionAt(int x, int y) const {
    int v = (orientation_ == trHorizontal ? x : y) - Edge();
    int range = max_ - min_;
    // Nearest step.
    return min_ + (std::clamp(v, 0, Travel()) * range * 2 + Travel()) / (2 * Travel());
}

void TTrackBar::KeyDown(uint16_t& key, TShiftState shift) {
    // The base class gets the key by reference first, so the switch acts on whatever it leaves
    // there. The steps below need no range check, as SetPosition clamps.
    TWinControl::KeyDown(key, shift);
    switch (key) {
        case VK_LEFT:
        case VK_UP: SetPosition(position_ - LineSize); break;
        case VK_RIGHT:
        case VK_DOWN: SetPosition(position_ + LineSize); break;
        case VK_PRIOR: SetPosition(position_ - PageSize); break;
        case VK_NEXT: SetPosition(position_ + PageSize); break;
        case VK_HOME: SetPosition(min_); break;
        case VK_END: SetPosition(max_); break;
        default: break;
    }
}

void TTrackBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    if (ThumbRect().Contains(x, y)) {
        dragging_ = true;
        Invalidate();
        return;
    }
    // A click beside the thumb moves it a page towards the click.
    int p = PositionAt(x, y);
    // The move stops at the clicked point if that is nearer than a page: from position 0 with
    // PageSize 2, a click at 1 goes to 1 and a click at 7 goes to 2.
    SetPosition(p < position_ ? std::max(p, position_ - PageSize) : std::min(p, position_ + PageSize));
}

void TTrackBar::MouseMove(TShiftState shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    // The thumb's centre follows the pointer; the spot where the thumb was grabbed is not kept.
    if (dragging_) SetPosition(PositionAt(x, y));
}

void TTrackBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    if (dragging_) Invalidate();
    dragging_ = false;
}

void TTrackBar::PaintPictures(TCanvas& c) {
    const bool h = orientation_ == trHorizontal;
    // The ruler across the whole bar, centred the other way.
    if (const TPicture& r = RulerPicture(); !r.Empty()) {
        const TRect along = h ? Bounds(0, (Height() - r.Height()) / 2, Width(), r.Height())
                              : Bounds((Width() - r.Width()) / 2, 0, r.Width(), Height());
        c.StretchDraw(along, r);
        const TPicture& grey = disabledRuler_;
        if (h && Enabled() && greyFrom_ >= 0 && greyFrom_ < r.Width() && !grey.Empty()) {
            // The columns past the stop, from the grey ruler, at the same stretch.
            const int from = along.Width() * greyFrom_ / r.Width();
            const int gx = grey.Width() * greyFrom_ / r.Width();
            c.CopyRect(MakeRect(along.Left + from, along.Top, along.Right, along.Bottom), grey.Surface(),
                       MakeRect(gx, 0, grey.Width(), grey.Height()));
        }
    }
    const TRect t = ThumbRect();
    const TPicture& thumb = ThumbPicture();
    if (t.Width() <= 0 || thumb.Empty()) return;
    const int frame = dragging_ && thumbStates_ == 2 ? 1 : 0;
    // The rectangle is one frame wide, so the dragged frame starts one such width into the
    // picture.
    c.CopyRect(t, thumb.Surface(), Bounds(frame * t.Width(), 0, t.Width(), t.Height()));
}

void TTrackBar::Paint(TCanvas& c) {
    // With the skin's pictures the page shows around the ruler and thumb.
    if (pictured_) {
        PaintPictures(c);
        return;
    }
    TWinControl::Paint(c);
    bool h = orientation_ == trHorizontal;
    TRect channel = h ? MakeRect(kMargin, 12, Width() - kMargin, 16) : MakeRect(12, kMargin, 16, Height() - kMargin);
    c.Brush.Color = clWindow;
    c.FillRect(channel);
    FieldFrame(c, channel);
    // Ticks every Frequency steps.
    c.Brush.Color = clBtnShadow;
    int range = std::max(1, max_ - min_);
    // Without the Frequency > 0 test, a step of 0 would loop for ever.
    for (int v = min_; Frequency > 0 && v <= max_; v += Frequency) {
        int at = Edge() + Travel() * (v - min_) / range;
        if (h) c.FillRect(MakeRect(at, 28, at + 1, 32));
        else c.FillRect(MakeRect(28, at, 32, at + 1));
    }
    TRect t = ThumbRect();
    c.Brush.Color = Enabled() ? clBtnFace : clBtnShadow;
    c.FillRect(t);
    Frame3D(c, t, true);
    if (Focused()) c.DrawFocusRect(ClientRect());
}

// ---- TTabSheet ----

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
    if (auto* pc = dynamic_cast<TPageControl*>(owner)) SetPageControl(pc);
}

// Leaving the page control here keeps its page list and active page from pointing at a freed
// sheet.
TTabSheet::~TTabSheet() { SetPageControl(nullptr); }

// Leaves the old page control, then joins the new one at the end of its list. Taking away the
// active sheet leaves no page active; no neighbour is chosen. The first sheet to join while none
// is active becomes the active one.
void TTabSheet::SetPageControl(TPageControl* pc) {
    if (pc == pageControl_) return;
    if (pageControl_) {
        auto& v = pageControl_->pages_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        if (pageControl_->active_ == this) pageControl_->active_ = nullptr;
        pageControl_->Invalidate();
    }
    pageControl_ = pc;
    if (!pc) return;
    pc->pages_.push_back(this);
    SetParent(pc);
    // Has to come before the next line, which may make this sheet the active one.
    SetVisible(pc->active_ == nullptr);
    if (!pc->active_) pc->active_ = this;
    pc->Layout();
}

void TTabSheet::SetTabVisible(bool v) {
    tabVisible_ = v;
    if (pageControl_) pageControl_->Layout();
}

int TTabSheet::PageIndex() const {
    if (!pageControl_) return -1;
    const auto& v = pageControl_->pages_;
    return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
}

// ---- TPageControl ----

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 289, 193);
    SetTabStop(true);
}

TPageControl::~TPageControl() {
    // Owned sheets edit pages_ and active_ from their destructors, so they must go while those
    // members still exist. Sheets owned by others survive and are only unlinked below, so that
    // they do not reach back into a freed control.
    DestroyComponents();
    for (TTabSheet* s : pages_) s->pageControl_ = nullptr;
    pages_.clear();
}

bool TPageControl::TabsShown() const {
    return std::any_of(pages_.begin(), pages_.end(), [](TTabSheet* s) { return s->TabVisible(); });
}

// With tabs shown, the client area loses 4 pixels at the left, right and bottom and 24 at the top,
// hence the 8 and 28 taken off below.
TPoint TPageControl::ClientOffset() const { return TabsShown() ? TPoint{4, 24} : TPoint{}; }
int TPageControl::ClientWidth() const { return TabsShown() ? std::max(0, Width() - 8) : Width(); }
int TPageControl::ClientHeight() const { return TabsShown() ? std::max(0, Height() - 28) : Height(); }

void TPageControl::BoundsChanged(int oldWidth, int oldHeight) {
    TWinControl::BoundsChanged(oldWidth, oldHeight);
    Layout();
}

void TPageControl::Layout() {
    // Hidden sheets are sized as well, so a page already fits when it is shown.
    for (TTabSheet* s : pages_) s->SetBounds(0, 0, ClientWidth(), ClientHeight());
    Invalidate();
}

// Ignores a sheet that belongs to another page control. A null sheet hides the current page and
// leaves none active.
void TPageControl::SetActivePage(TTabSheet* sheet) {
    if (sheet && sheet->PageControl() != this) return;
    if (sheet == active_) return;
    TTabSheet* old = active_;
    active_ = sheet;
    if (sheet) sheet->SetVisible(true);
    if (old) old->SetVisible(false);
    Invalidate();
}

int TPageControl::ActivePageIndex() const { return active_ ? active_->PageIndex() : -1; }

// Each tab is its caption's width plus 16, laid end to end from x = 2, and hidden tabs take no
// room. Captions 30 and 40 wide give 2 to 48 and 48 to 104.
TRect TPageControl::TabRect(int index) const {
    if (index < 0 || index >= PageCount() || !pages_[index]->TabVisible()) return {};
    int x = 2;
    for (int i = 0; i < index; ++i)
        if (pages_[i]->TabVisible()) x += TextExtent(Font(), StripAccel(pages_[i]->Caption())).X + 16;
    int w = TextExtent(Font(), StripAccel(pages_[index]->Caption())).X + 16;
    return MakeRect(x, 2, x + w, 22);
}

int TPageControl::TabAt(int x, int y) const {
    for (int i = 0; i < PageCount(); ++i)
        if (TabRect(i).Contains(x, y)) return i;
    return -1;
}

void TPageControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    // Client coordinates start under the tabs; the tabs are in bounds coordinates.
    TPoint off = ClientOffset();
    // A click on the strip has a negative client y: client y -14 is y 10 in the control's bounds.
    int i = TabAt(x + off.X, y + off.Y);
    if (i < 0 || pages_[i] == active_) return;
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    if (!allow) return;
    SetActivePage(pages_[i]);
    // OnChange runs after the switch, so the handler already sees the new active page.
    if (OnChange) OnChange(this);
}

void TPageControl::Paint(TCanvas& c) {
    TPoint off = ClientOffset();
    // The canvas given starts at the client area, so this one moves the origin back and widens the
    // clip to reach the tab strip and the border.
    TCanvas whole(c.Surface(), c.OriginX() - off.X, c.OriginY() - off.Y,
                  MakeRect(c.OriginX() - off.X, c.OriginY() - off.Y, c.OriginX() - off.X + Width(),
                       c.OriginY() - off.Y + Height()));
    whole.Brush.Color = Color();
    whole.FillRect(MakeRect(0, 0, Width(), Height()));
    if (!TabsShown()) return;
    Frame3D(whole, MakeRect(0, 22, Width(), Height()), true);
    whole.Font = Font();
    for (int i = 0; i < PageCount(); ++i) {
        TRect r = TabRect(i);
        if (r.Empty()) continue;
        bool act = pages_[i] == active_;
        if (act) r = MakeRect(r.Left - 2, r.Top - 2, r.Right + 2, r.Bottom + 1);
        whole.Brush.Color = Color();
        whole.FillRect(r);
        Frame3D(whole, MakeRect(r.Left, r.Top, r.Right, r.Bottom + 2), true);
        whole.FillRect(MakeRect(r.Left + 1, r.Bottom - 1, r.Right - 1, r.Bottom + 1));
        DrawCaption(whole, r, pages_[i]->Caption(), taCenter, taVerticalCenter);
    }
}

}  // namespace plat
