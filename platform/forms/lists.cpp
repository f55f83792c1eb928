/*
 * Implements a scroll bar, a list box that scrolls with it, and a combo box that opens such a list
 * in a borderless form. The list's first row lives in topIndex_ and in the bar's position:
 * ItemsChanged and SetTopIndex push it to the bar, and the bar's OnChange writes it back. A user's
 * choice sets the index first and raises events second, while SetItemIndex stays silent. For the
 * combo, a non-null dropForm_ is what being open means, so that pointer changes before the form is
 * shown or hidden.
 */
#include "platform/forms/lists.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/paint_util.h"
#include "platform/input/vk.h"

namespace plat {

// ---- TScrollBar ----

TScrollBar::TScrollBar(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 16, 121); }

void TScrollBar::SetKind(TScrollBarKind k) {
    kind_ = k;
    Invalidate();
}

// The position is clamped to min_..Top(), and OnChange runs when the result differs from the old
// one. An inverted range collapses to min. With min 0, max 100 and a page of 10, Top() is 100 - 9
// = 91, so a request for 95 gives 91.
void TScrollBar::SetParams(int position, int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    int p = std::clamp(position, min_, std::max(min_, Top()));
    if (p != position_) {
        position_ = p;
        Invalidate();
        if (OnChange) OnChange(this);
    }
    Invalidate();
}

void TScrollBar::SetPosition(int p) { SetParams(p, min_, max_); }

// The page is stored first because Top() reads it; SetParams then pulls the position back if a
// larger page lowered the limit, which can raise OnChange.
void TScrollBar::SetPageSize(int p) {
    pageSize_ = std::max(0, p);
    SetParams(position_, min_, max_);
}

int TScrollBar::Span() const { return kind_ == sbVertical ? Height() : Width(); }

// With a page the thumb's length is the page's share of the range, at least 8 pixels; without one
// it is 16. For a span of 121, range 0..100 and page 10, the size is 121 * 10 / 101 = 11 and the
// travel 110, so position 45 of 91 puts the thumb at 110 * 45 / 91 = 54.
TRect TScrollBar::ThumbRect() const {
    int span = Span(), range = std::max(1, max_ - min_ + 1);
    int size = pageSize_ > 0 ? std::max(8, span * pageSize_ / range) : std::min(16, span);
    int travel = std::max(0, span - size), top = std::max(min_, Top());
    int at = top > min_ ? travel * (position_ - min_) / (top - min_) : 0;
    return kind_ == sbVertical ? Bounds(0, at, Width(), size) : Bounds(at, 0, size, Height());
}

void TScrollBar::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    TRect t = ThumbRect();
    int v = kind_ == sbVertical ? y : x, lo = kind_ == sbVertical ? t.Top : t.Left,
        hi = kind_ == sbVertical ? t.Bottom : t.Right;
    if (v < lo) SetPosition(position_ - std::max(1, pageSize_ > 0 ? pageSize_ : LargeChange));
    else if (v >= hi) SetPosition(position_ + std::max(1, pageSize_ > 0 ? pageSize_ : LargeChange));
    else {
        dragging_ = true;
        // Remembers where inside the thumb the press landed, so that MouseMove keeps that point
        // under the mouse instead of jumping the thumb's edge to it.
        dragOffset_ = v - lo;
    }
}

void TScrollBar::MouseMove(TShiftState shift, int x, int y) {
    TWinControl::MouseMove(shift, x, y);
    if (!dragging_) return;
    TRect t = ThumbRect();
    int size = kind_ == sbVertical ? t.Height() : t.Width();
    // Reverses the mapping in ThumbRect, from pixels back to a position. The travel is at least 1
    // here because it is the divisor below, and it would be 0 when the thumb fills the bar.
    int travel = std::max(1, Span() - size), top = std::max(min_, Top());
    int v = (kind_ == sbVertical ? y : x) - dragOffset_;
    SetPosition(min_ + (top - min_) * std::clamp(v, 0, travel) / travel);
}

void TScrollBar::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    dragging_ = false;
}

void TScrollBar::Paint(TCanvas& c) {
    c.Brush.Color = clScrollBar;
    c.FillRect(ClientRect());
    TRect t = ThumbRect();
    c.Brush.Color = clBtnFace;
    c.FillRect(t);
    Frame3D(c, t, true);
}

// ---- TListBox ----

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
    Font().Color = clWindowText;
    // The bar is created before SetBounds below, since BoundsChanged leads to ItemsChanged, which
    // uses scroll_.
    scroll_ = new TScrollBar(this);
    scroll_->SetVisible(false);
    scroll_->OnChange = [this](TObject*) {
        topIndex_ = scroll_->Position();
        Invalidate();
    };
    items_.OnChange = [this] { ItemsChanged(); };
    SetBounds(0, 0, 121, 97);
}

// An item height of 0 or less means the height of the font's text. The floor of 1 matters because
// VisibleCount and ItemAtPos divide by this value.
int TListBox::ItemHeight() const {
    if (itemHeight_ > 0) return itemHeight_;
    return std::max(1, TextExtent(Font(), "Ag").Y);
}

// Counts whole rows between the 2-pixel frames: a height of 97 with 13-pixel rows gives 93 / 13 =
// 7. It is at least 1, even when no full row fits.
int TListBox::VisibleCount() const { return std::max(1, (Height() - 4) / ItemHeight()); }

void TListBox::BoundsChanged(int oldWidth, int oldHeight) {
    TWinControl::BoundsChanged(oldWidth, oldHeight);
    ItemsChanged();
}

// Brings selection, bar and first row back in line after the items or the size change. The
// selection is dropped when its index no longer exists. With 20 items and 7 visible rows the bar
// runs from 0 to 13, the last value that still fills the list.
void TListBox::ItemsChanged() {
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    bool need = items_.Count() > VisibleCount();
    scroll_->SetBounds(Width() - 18, 2, 16, std::max(0, Height() - 4));
    scroll_->SetVisible(need);
    scroll_->SetPageSize(0);
    scroll_->SetParams(std::clamp(topIndex_, 0, std::max(0, items_.Count() - VisibleCount())), 0,
                       std::max(0, items_.Count() - VisibleCount()));
    // A page of 1 leaves Top() equal to max_, so the range set above still holds; it just switches
    // the thumb from a fixed size to a proportional one.
    scroll_->SetPageSize(need ? 1 : 0);
    topIndex_ = need ? scroll_->Position() : 0;
    Invalidate();
}

void TListBox::SetTopIndex(int i) {
    topIndex_ = std::clamp(i, 0, std::max(0, items_.Count() - VisibleCount()));
    scroll_->SetPosition(topIndex_);
    Invalidate();
}

// Scrolls as little as needed. With rows 0..6 in view, index 12 makes 12 - 7 + 1 = 6 the first
// row, so 12 becomes the last full one.
void TListBox::MakeVisible(int index) {
    if (index < 0) return;
    if (index < topIndex_) SetTopIndex(index);
    else if (index >= topIndex_ + VisibleCount()) SetTopIndex(index - VisibleCount() + 1);
}

void TListBox::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    itemIndex_ = i;
    MakeVisible(i);
    Invalidate();
}

// Points above the first row are refused before the division, which rounds toward zero and would
// turn a Y of 1 into the first row. With topIndex_ 5 and 13-pixel rows, a Y of 30 gives 5 + 28 /
// 13 = 7.
int TListBox::ItemAtPos(TPoint p) const {
    if (p.X < 0 || p.X >= Width() || p.Y < 2) return -1;
    int i = topIndex_ + (p.Y - 2) / ItemHeight();
    return i < items_.Count() ? i : -1;
}

TRect TListBox::ItemRect(int index) const {
    int y = 2 + (index - topIndex_) * ItemHeight();
    int right = Width() - 2 - (scroll_->Visible() ? 16 : 0);
    return MakeRect(2, y, right, y + ItemHeight());
}

void TListBox::UserSelect(int index) {
    if (index < 0 || index >= items_.Count()) return;
    SetItemIndex(index);
    Click();
}

void TListBox::KeyDown(uint16_t& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (items_.Count() == 0) return;
    // With nothing selected this is -1, and the limits below turn both Up and Down into item 0. A
    // key that leaves the index where it was raises no Click.
    int i = itemIndex_;
    switch (key) {
        case VK_UP: i = std::max(0, i - 1); break;
        case VK_DOWN: i = std::min(items_.Count() - 1, i + 1); break;
        case VK_PRIOR: i = std::max(0, i - VisibleCount()); break;
        case VK_NEXT: i = std::min(items_.Count() - 1, i + VisibleCount()); break;
        case VK_HOME: i = 0; break;
        case VK_END: i = items_.Count() - 1; break;
        default: return;
    }
    if (i != itemIndex_) UserSelect(i);
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        int i = ItemAtPos({x, y});
        if (i >= 0 && i != itemIndex_) {
            SetItemIndex(i);
            Click();
        }
    }
    TWinControl::MouseDown(button, shift, x, y);
}

bool TListBox::MouseWheel(int delta) {
    if (!scroll_->Visible()) return false;
    SetTopIndex(topIndex_ - 3 * delta);
    return true;
}

void TListBox::Paint(TCanvas& outer) {
    outer.Brush.Color = Color();
    outer.FillRect(ClientRect());
    FieldFrame(outer, ClientRect());
    // Items stay inside the frame.
    TRect clip = outer.ClipRect(), in = MakeRect(outer.OriginX() + 2, outer.OriginY() + 2, outer.OriginX() + Width() - 2,
                                            outer.OriginY() + Height() - 2);
    // A second canvas with the same origin but a clip narrowed to the inside of the frame. The
    // clip is in surface coordinates, hence the added origin, and is intersected with the outer
    // clip so that painting does not spread past it.
    TCanvas c(outer.Surface(), outer.OriginX(), outer.OriginY(),
              MakeRect(std::max(clip.Left, in.Left), std::max(clip.Top, in.Top), std::min(clip.Right, in.Right),
                   std::min(clip.Bottom, in.Bottom)));
    c.Font = Font();
    // One row more than VisibleCount, so that a partly visible row at the bottom is drawn too.
    int last = std::min(items_.Count(), topIndex_ + VisibleCount() + 1);
    for (int i = topIndex_; i < last; ++i) {
        TRect r = ItemRect(i);
        bool sel = i == itemIndex_;
        TOwnerDrawState st = (sel ? odSelected : 0) | (sel && Focused() ? odFocused : 0) | (Enabled() ? 0 : odDisabled);
        // Set again for each row, because drawing the previous row's text left the style at
        // bsClear.
        c.Brush.Style = bsSolid;
        c.Brush.Color = sel ? clHighlight : Color();
        c.Font.Color = sel ? clHighlightText : Font().Color;
        if (style_ == lbOwnerDrawFixed && OnDrawItem) {
            TCanvas item(c.Surface(), c.OriginX(), c.OriginY(),
                         MakeRect(c.OriginX() + r.Left, c.OriginY() + r.Top, c.OriginX() + r.Right, c.OriginY() + r.Bottom));
            item.Brush = c.Brush;
            item.Font = c.Font;
            // The item canvas is a local of this pass, so the pointer is cleared as soon as the
            // handler returns.
            canvas_ = &item;
            OnDrawItem(this, i, r, st);
            canvas_ = nullptr;
        } else {
            c.FillRect(r);
            c.Brush.Style = bsClear;
            c.TextOut(r.Left + 2, r.Top, items_[i]);
        }
        if (sel && Focused()) c.DrawFocusRect(r);
    }
}

// ---- TComboBox ----

namespace {

// The open list of a combo box.
class TDropForm : public TForm {
public:
    // The order matters: the font is set before ItemHeight measures it, and the bounds before
    // SetItemIndex, whose scrolling depends on the visible rows. An empty combo still gets one
    // row. The 4 extra pixels are the frame, so VisibleCount comes out as exactly rows.
    explicit TDropForm(TComboBox* combo) : TForm(nullptr), combo_(combo) {
        SetBorderStyle(bsNone);
        SetFormStyle(fsStayOnTop);
        list = new TListBox(this);
        list->Items().Assign(combo->Items().Items());
        int rows = std::clamp(combo->Items().Count(), 1, std::max(1, combo->DropDownCount));
        // The list in the combo's own colours, as the combo shows its text.
        list->SetFont(combo->Font());
        list->SetColor(combo->Color());
        int h = rows * list->ItemHeight() + 4;
        SetBounds(0, 0, combo->Width(), h);
        list->SetBounds(0, 0, combo->Width(), h);
        list->SetItemIndex(combo->ItemIndex());
        list->OnClick = [this](TObject*) {
            // The combo and the index are copied out first, because closing releases the form that
            // owns this list. Choosing after closing means the handlers find the list already
            // shut.
            TComboBox* c = combo_;
            int i = list->ItemIndex();
            c->SetDroppedDown(false);
            c->UserSelect(i);
        };
        OnDeactivate = [this](TObject*) { combo_->SetDroppedDown(false); };
    }
    TListBox* list;
    TComboBox* combo_;
};

}  // namespace

TComboBox::TComboBox(TComponent* owner) : TCustomEdit(owner) {
    SetBounds(0, 0, 145, 21);
    SetAutoSelect(true);
    items_.OnChange = [this] {
        if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
        Invalidate();
    };
}

TComboBox::~TComboBox() {
    if (dropForm_) {
        // Detached before the delete, so that a deactivation during it cannot call back into a
        // combo that is being destroyed.
        dropForm_->OnDeactivate = nullptr;
        delete dropForm_;
        dropForm_ = nullptr;
    }
}

void TComboBox::SetText(const std::string& s) {
    std::string v = ApplyCase(s);
    SetTextRaw(v);
    selStart_ = anchor_ = static_cast<int>(v.size());
    selLength_ = 0;
    // An editable combo keeps its index while that item still equals the text, which matters for
    // duplicates: with items A, B, A and index 2, setting A stays at 2, where a search would find
    // 0.
    if (style_ == csDropDownList || itemIndex_ < 0 || items_[itemIndex_] != v) itemIndex_ = items_.IndexOf(v);
}

void TComboBox::TextChanged() {}

void TComboBox::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    itemIndex_ = i;
    SetTextRaw(i >= 0 ? items_[i] : std::string());
    selStart_ = anchor_ = static_cast<int>(Text().size());
    selLength_ = 0;
}

void TComboBox::UserSelect(int index) {
    if (index < 0 || index >= items_.Count()) return;
    SetItemIndex(index);
    Click();
    if (OnSelect) OnSelect(this);
    else Change();
}

void TComboBox::SetDroppedDown(bool d) {
    if (d == DroppedDown()) return;
    if (d) {
        // Runs before the form copies the items, so a handler can still fill or change them.
        if (OnDropDown) OnDropDown(this);
        auto* f = new TDropForm(this);
        dropForm_ = f;
        TPoint p = ClientToScreen({0, Height()});
        f->SetBounds(p.X, p.Y, f->Width(), f->Height());
        f->Show();
    } else {
        TForm* f = dropForm_;
        // Cleared first, and the handler after it, so that hiding the form cannot start a second
        // close. The form is released and not deleted because this can run inside its own list's
        // OnClick, with the list's methods still on the call stack.
        dropForm_ = nullptr;
        f->OnDeactivate = nullptr;
        f->Hide();
        f->Release();
        if (OnCloseUp) OnCloseUp(this);
    }
}

bool TComboBox::WantsKey(uint16_t vk) const {
    if ((vk == VK_RETURN || vk == VK_ESCAPE) && DroppedDown()) return true;
    return TCustomEdit::WantsKey(vk);
}

void TComboBox::KeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        // Goes past TCustomEdit, so the arrows select items and do not reach the edit's key
        // handling. A key of 0 afterwards means a handler consumed it.
        TWinControl::KeyDown(key, shift);
        if (key == 0) return;
        if (shift.Contains(ssAlt)) {
            SetDroppedDown(!DroppedDown());
            return;
        }
        int i = itemIndex_ + (key == VK_DOWN ? 1 : -1);
        if (itemIndex_ < 0) i = 0;
        if (i >= 0 && i < items_.Count() && i != itemIndex_) UserSelect(i);
        return;
    }
    if (key == VK_F4) {
        SetDroppedDown(!DroppedDown());
        return;
    }
    if ((key == VK_RETURN || key == VK_ESCAPE) && DroppedDown()) {
        SetDroppedDown(false);
        return;
    }
    TCustomEdit::KeyDown(key, shift);
}

void TComboBox::KeyPress(char& key) {
    if (style_ == csDropDownList) {
        TWinControl::KeyPress(key);
        if (key == 0) return;
        // A letter jumps to the next item starting with it.
        char k = static_cast<char>(std::tolower(static_cast<unsigned char>(key)));
        // Starts after the current item, wraps round and tries the current one last: from index 2
        // of 5 the order is 3, 4, 0, 1, 2. An empty list skips the loop, so the remainder is not
        // taken by zero.
        for (int n = 1; n <= items_.Count(); ++n) {
            int i = (itemIndex_ + n) % items_.Count();
            if (!items_[i].empty() && std::tolower(static_cast<unsigned char>(items_[i][0])) == k) {
                UserSelect(i);
                break;
            }
        }
        return;
    }
    TCustomEdit::KeyPress(key);
}

// Returns the first character whose right edge lies beyond x, or the end of the text. The 3
// matches the left margin in Paint; with 6-pixel characters, x = 10 passes the first edge at 9 and
// gives 1.
int TComboBox::PositionAt(int x, int) const {
    for (size_t i = 0; i < Text().size(); ++i)
        if (x < 3 + TextExtent(Font(), Text().substr(0, i + 1)).X) return static_cast<int>(i);
    return static_cast<int>(Text().size());
}

void TComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft && (style_ == csDropDownList || x >= Width() - 18)) {
        TWinControl::MouseDown(button, shift, x, y);
        SetDroppedDown(!DroppedDown());
        return;
    }
    TCustomEdit::MouseDown(button, shift, x, y);
}

void TComboBox::Paint(TCanvas& c) {
    c.Brush.Color = FieldBackground(*this);
    c.FillRect(ClientRect());
    FieldFrame(c, ClientRect());
    TRect btn = MakeRect(Width() - 18, 2, Width() - 2, Height() - 2);
    c.Brush.Color = clBtnFace;
    c.FillRect(btn);
    Frame3D(c, btn, !DroppedDown());
    // The arrow.
    c.Brush.Color = Enabled() ? clBtnText : clGrayText;
    int ax = btn.Left + btn.Width() / 2, ay = btn.Top + btn.Height() / 2 - 1;
    // Four one-pixel rows, 7, 5, 3 and 1 pixels wide, form a triangle pointing down.
    for (int i = 0; i < 4; ++i) c.FillRect(MakeRect(ax - 3 + i, ay + i - 1, ax + 4 - i, ay + i));
    c.Font = Font();
    if (!Enabled()) c.Font.Color = clGrayText;
    int h = TextExtent(Font(), "Ag").Y, y = (Height() - h) / 2;
    bool focused = Focused();
    // A focused drop-down list highlights its whole text, an editable combo just the selected
    // part. Without a selection the editable one draws a caret at the end of this method instead.
    if (focused && (style_ == csDropDownList || selLength_ > 0)) {
        int a = style_ == csDropDownList ? 0 : TextExtent(Font(), Text().substr(0, selStart_)).X;
        int b = style_ == csDropDownList ? TextExtent(Font(), Text()).X
                                         : TextExtent(Font(), Text().substr(0, selStart_ + selLength_)).X;
        c.Brush.Color = clHighlight;
        c.FillRect(MakeRect(3 + a, y, 3 + b, y + h));
        if (style_ == csDropDownList) c.Font.Color = clHighlightText;
    }
    c.Brush.Style = bsClear;
    c.TextOut(3, y, Text());
    if (focused && style_ == csDropDown && selLength_ == 0) {
        int cx = 3 + TextExtent(Font(), Text().substr(0, selStart_)).X;
        c.Brush.Style = bsSolid;
        c.Brush.Color = Font().Color;
        c.FillRect(MakeRect(cx, y, cx + 1, y + h));
    }
}

}  // namespace plat
