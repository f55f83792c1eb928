#pragma once
// Check box, radio button and radio group. As in the VCL, setting Checked
// (or a radio group's ItemIndex) from code raises OnClick when the state
// changes, exactly as a click does.
#include <vector>

#include "platform/forms/stdctrls.h"
#include "platform/forms/strings.h"

namespace plat {

// What check boxes and radio buttons share: a click, the space key or the
// accelerator runs the user's action (then OnClick through the state change).
class TButtonControl : public TWinControl {
public:
    using TWinControl::TWinControl;
    const char* ClassName() const override { return "TButtonControl"; }
    bool ClicksOnMouseUp() const override { return false; }
    bool FocusOnClick() const override { return true; }
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void KeyPress(char& key) override;
    bool DialogChar(char key) override;

protected:
    virtual void UserAction() = 0;
};

class TCheckBox : public TButtonControl {
public:
    explicit TCheckBox(TComponent* owner);
    const char* ClassName() const override { return "TCheckBox"; }
    bool Checked() const { return state_ == cbChecked; }
    void SetChecked(bool c) { SetState(c ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const { return state_; }
    void SetState(TCheckBoxState s);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a) { allowGrayed_ = a; }
    // Where the caption stands: right of the box (taRightJustify) or left of it.
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }

    // The user's toggle: unchecked -> (grayed ->) checked -> unchecked.
    virtual void Toggle();
    void Paint(TCanvas& canvas) override;

protected:
    void UserAction() override { Toggle(); }

private:
    TCheckBoxState state_ = cbUnchecked;
    bool allowGrayed_ = false;
    TAlignment alignment_ = taRightJustify;
};

class TRadioButton : public TButtonControl {
public:
    explicit TRadioButton(TComponent* owner);
    const char* ClassName() const override { return "TRadioButton"; }
    bool Checked() const { return checked_; }
    // Checking unchecks the other radio buttons of the same parent and raises OnClick.
    void SetChecked(bool c);
    void Paint(TCanvas& canvas) override;

protected:
    void UserAction() override { SetChecked(true); }

private:
    bool checked_ = false;
};

class TRadioGroup : public TGroupBox {
public:
    explicit TRadioGroup(TComponent* owner);
    const char* ClassName() const override { return "TRadioGroup"; }
    // One radio button per item, laid out in Columns.
    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Checks the item's button; raises OnClick when the index changes.
    void SetItemIndex(int i);
    int Columns() const { return columns_; }
    void SetColumns(int c);
    TRadioButton* Buttons(int i) const { return i >= 0 && i < static_cast<int>(buttons_.size()) ? buttons_[i] : nullptr; }

protected:
    void BoundsChanged(int oldWidth, int oldHeight) override;

private:
    void Rebuild();
    void Arrange();
    TStrings items_;
    std::vector<TRadioButton*> buttons_;
    int itemIndex_ = -1, columns_ = 1;
    bool updating_ = false;
};

}  // namespace plat
