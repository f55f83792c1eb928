/*
 * Paints check boxes and radio buttons, handles their input and lays out groups of radio buttons.
 * A left release inside the control, a space or the caption's accelerator leads to UserAction.
 * SetState and SetChecked ignore an unchanged value and store a new one before any call to Click,
 * so handlers see the new state. The radio group makes one button per item, rebuilds them when its
 * items change, and ignores their clicks while it sets them itself.
 */
#include "platform/forms/checks.h"

#include "platform/forms/paint_util.h"

namespace plat {

namespace {

void DrawBox(TCanvas& c, int x, int y, TCheckBoxState st, bool enabled) {
    TRect box = Bounds(x, y, 13, 13);
    c.Brush.Color = st == cbGrayed || !enabled ? clBtnFace : clWindow;
    c.FillRect(box);
    FieldFrame(c, box);
    if (st == cbUnchecked) return;
    c.Brush.Color = st == cbGrayed || !enabled ? clGrayText : clWindowText;
    // A check mark three pixels thick.
    for (int i = 0; i < 7; ++i) {
        // The tops of the seven strips lie 5, 6, 7, 8, 7, 6 and 5 pixels below y, so the lowest
        // point is in the fourth column.
        int px = x + 3 + i, py = i < 3 ? y + 5 + i : y + 9 - (i - 2);
        c.FillRect(MakeRect(px, py, px + 1, py + 3));
    }
}

void DrawCaptionBeside(TControl& ctl, TCanvas& c, TAlignment alignment, int boxW) {
    c.Font = ctl.Font();
    TRect r = alignment == taRightJustify ? MakeRect(boxW + 4, 0, ctl.Width(), ctl.Height())
                                          : MakeRect(0, 0, ctl.Width() - boxW - 4, ctl.Height());
    if (ctl.Enabled()) DrawCaption(c, r, ctl.Caption(), taLeftJustify, taVerticalCenter);
    else DrawDisabledCaption(c, r, ctl.Caption(), taLeftJustify, taVerticalCenter);
    auto* w = dynamic_cast<TWinControl*>(&ctl);
    if (w && w->Focused() && !ctl.Caption().empty()) {
        // The height comes from a sample text, so it does not depend on the caption. With a
        // control 17 high and a line of 13, ty is 2 and the frame spans rows 1 to 15.
        int tw = TextExtent(ctl.Font(), StripAccel(ctl.Caption())).X, th = TextExtent(ctl.Font(), "Ag").Y;
        int ty = (ctl.Height() - th) / 2;
        c.DrawFocusRect(MakeRect(r.Left - 1, ty - 1, r.Left + tw + 1, ty + th + 1));
    }
}

}  // namespace

// ---- TButtonControl ----

void TButtonControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseUp(button, shift, x, y);
    if (button == mbLeft && ClientRect().Contains(x, y)) UserAction();
}

void TButtonControl::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    // key is passed by reference, so the base call can change it before this test.
    if (key == ' ') UserAction();
}

bool TButtonControl::DialogChar(char key) {
    if (AccelChar(Caption()) != key || !CanFocus()) return false;
    SetFocus();
    UserAction();
    return true;
}

// ---- TCheckBox ----

TCheckBox::TCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 97, 17);
    SetTabStop(true);
}

void TCheckBox::SetState(TCheckBoxState s) {
    if (s == state_) return;
    state_ = s;
    Invalidate();
    Click();
}

void TCheckBox::Toggle() {
    switch (state_) {
        // With grey allowed the cycle is unchecked, grey, checked, unchecked. Without it, a grey
        // state set by code still moves on to checked.
        case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TCheckBox::Paint(TCanvas& c) {
    TWinControl::Paint(c);
    int bx = alignment_ == taRightJustify ? 0 : Width() - 13;
    DrawBox(c, bx, (Height() - 13) / 2, state_, Enabled());
    DrawCaptionBeside(*this, c, alignment_, 13);
}

// ---- TRadioButton ----

TRadioButton::TRadioButton(TComponent* owner) : TButtonControl(owner) {
    SetBounds(0, 0, 113, 17);
    SetTabStop(true);
}

void TRadioButton::SetChecked(bool c) {
    if (c == checked_) return;
    checked_ = c;
    Invalidate();
    // Unchecking stops here, so the siblings switched off below neither call Click nor start the
    // loop again.
    if (!c) return;
    if (Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i)
            if (auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i)); other && other != this)
                other->SetChecked(false);
    Click();
}

void TRadioButton::Paint(TCanvas& c) {
    TWinControl::Paint(c);
    int y = (Height() - 12) / 2;
    c.Pen.Color = clBtnShadow;
    c.Brush.Color = Enabled() ? clWindow : clBtnFace;
    c.Ellipse(0, y, 12, y + 12);
    if (checked_) {
        c.Pen.Color = c.Brush.Color = Enabled() ? clWindowText : clGrayText;
        c.Ellipse(3, y + 3, 9, y + 9);
    }
    DrawCaptionBeside(*this, c, taRightJustify, 12);
}

// ---- TRadioGroup ----

TRadioGroup::TRadioGroup(TComponent* owner) : TGroupBox(owner) {
    items_.OnChange = [this] { Rebuild(); };
}

void TRadioGroup::SetColumns(int c) {
    // At least 1, because Arrange divides by it.
    columns_ = std::max(1, c);
    Arrange();
}

void TRadioGroup::BoundsChanged(int oldWidth, int oldHeight) {
    TGroupBox::BoundsChanged(oldWidth, oldHeight);
    Arrange();
}

void TRadioGroup::Rebuild() {
    // SetChecked below can run a button's OnClick; the flag keeps that from counting as a new
    // choice.
    updating_ = true;
    for (TRadioButton* b : buttons_) delete b;
    buttons_.clear();
    for (int i = 0; i < items_.Count(); ++i) {
        auto* b = new TRadioButton(this);
        b->SetCaption(items_[i]);
        b->SetFont(Font());
        b->SetColor(Color());
        b->SetTabStop(false);
        b->OnClick = [this, i](TObject*) {
            if (updating_) return;
            itemIndex_ = i;
            Click();
        };
        buttons_.push_back(b);
    }
    // The selection is kept by position, not by caption, and dropped when that position no longer
    // exists.
    if (itemIndex_ >= items_.Count()) itemIndex_ = -1;
    if (itemIndex_ >= 0) buttons_[itemIndex_]->SetChecked(true);
    updating_ = false;
    Arrange();
}

void TRadioGroup::Arrange() {
    if (buttons_.empty()) return;
    // Rounds up, and the loop fills column by column: 5 buttons in 2 columns make 3 rows, so the
    // button at index 3 starts the second column.
    int rows = (static_cast<int>(buttons_.size()) + columns_ - 1) / columns_;
    int cw = ClientWidth() / columns_, rh = std::max(17, ClientHeight() / std::max(1, rows));
    for (size_t i = 0; i < buttons_.size(); ++i) {
        int col = static_cast<int>(i) / rows, row = static_cast<int>(i) % rows;
        buttons_[i]->SetBounds(col * cw + 6, row * rh + (rh - 17) / 2, cw - 8, 17);
    }
}

void TRadioGroup::SetItemIndex(int i) {
    if (i < -1 || i >= items_.Count()) i = -1;
    if (i == itemIndex_) return;
    // The flag silences the button's own OnClick, so the group's Click runs once, at the end, for
    // a change made by code too.
    updating_ = true;
    itemIndex_ = i;
    if (i >= 0) buttons_[i]->SetChecked(true);
    else
        for (TRadioButton* b : buttons_) b->SetChecked(false);
    updating_ = false;
    Click();
}

}  // namespace plat
