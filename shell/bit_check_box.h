#pragma once
// The program's on/off switch: a check box drawn from three pictures of its
// own (checked, grayed, unchecked), so that each skin gives the switches its
// look. Checked is the live value of an option: setting Checked or State
// from code never raises OnClick; only the user's click, the space key and
// the accelerator change the state through Toggle (the accelerator without
// OnClick).
#include <string>

#include "platform/forms/checks.h"

// The built-in pictures, files the sample-data tool writes under the base
// folder; a missing file gives a plain box-less picture of the same size.
inline constexpr const char* CarpetaGlifos = "Graficos/Controles";

class TBitCheckBox : public plat::TButtonControl {
public:
    explicit TBitCheckBox(plat::TComponent* owner);
    const char* ClassName() const override { return "TBitCheckBox"; }

    plat::TAlignment Alignment() const { return alignment_; }
    void SetAlignment(plat::TAlignment a);
    bool AllowGrayed() const { return allowGrayed_; }
    void SetAllowGrayed(bool a) { allowGrayed_ = a; }
    bool Checked() const { return state_ == plat::cbChecked; }
    void SetChecked(bool c) { SetState(c ? plat::cbChecked : plat::cbUnchecked); }
    plat::TCheckBoxState State() const { return state_; }
    void SetState(plat::TCheckBoxState s);
    bool Ctl3D() const { return ctl3D_; }
    void SetCtl3D(bool c);

    // A picture is copied; nullptr brings back the built-in one. A picture
    // whose width is an exact multiple of its height sets the cell count.
    const plat::TPicture& CheckedGlyph() const { return checked_; }
    void SetCheckedGlyph(const plat::TPicture* p);
    const plat::TPicture& GrayedGlyph() const { return grayed_; }
    void SetGrayedGlyph(const plat::TPicture* p);
    const plat::TPicture& UncheckedGlyph() const { return unchecked_; }
    void SetUncheckedGlyph(const plat::TPicture* p);
    // Cells side by side in a picture: the first while enabled, the second
    // (when there are two) while disabled. Clamped to 1..2.
    int CheckedNumGlyphs() const { return checkedNum_; }
    void SetCheckedNumGlyphs(int n);
    int GrayedNumGlyphs() const { return grayedNum_; }
    void SetGrayedNumGlyphs(int n);
    int UncheckedNumGlyphs() const { return uncheckedNum_; }
    void SetUncheckedNumGlyphs(int n);

    // Advances the state as the user's action does: unchecked -> (grayed
    // when allowed ->) checked -> unchecked. Raises nothing.
    virtual void Toggle();
    // The user's click: Toggle, OnClick, then the focus.
    void Click() override;
    bool DialogChar(char key) override;
    void Paint(plat::TCanvas& canvas) override;

    // Where the caption and the cell are drawn (client coordinates).
    plat::TRect CaptionRect() const;
    plat::TRect CellRect() const;
    // The column of the current picture that the cell is copied from.
    int CellSourceX() const;

protected:
    void UserAction() override { Click(); }
    void EnabledChanged() override { Invalidate(); }

private:
    const plat::TPicture& Current(int& cells) const;
    void SetGlyph(plat::TPicture& pic, int& cells, const plat::TPicture* p, const char* builtIn);

    plat::TPicture checked_, unchecked_, grayed_;
    plat::TAlignment alignment_ = plat::taRightJustify;
    plat::TCheckBoxState state_ = plat::cbUnchecked;
    bool allowGrayed_ = false, ctl3D_ = true;
    int checkedNum_ = 1, grayedNum_ = 1, uncheckedNum_ = 1;
};

// The built-in picture of that name ("CHECKED", "GRAYED", "UNCHECKED"),
// loaded once per base folder.
plat::TPicture GlifoIncorporado(const std::string& name);
