#pragma once
// The plain controls: label, image, paint box, panel, group box, shape,
// speed button and push button.
#include <algorithm>
#include <memory>
#include <string>

#include "platform/forms/control.h"

namespace plat {

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TComponent* owner);
    const char* ClassName() const override { return "TLabel"; }

    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
    TVerticalAlignment Layout() const { return layout_; }
    void SetLayout(TVerticalAlignment l) { layout_ = l; Invalidate(); }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w);
    // "&" marks the accelerator ("&&" is a plain "&").
    bool ShowAccelChar() const { return showAccel_; }
    void SetShowAccelChar(bool s);
    // The control that takes the focus on the label's accelerator.
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* c) { focusControl_ = c; }

    // The caption as drawn: one entry per line (line breaks, and word wrap
    // when on), accelerator marks removed.
    std::vector<std::string> Lines() const;
    // Sizes the label to its text now (AutoSize does it on every change).
    void AdjustSize();
    // With AutoSize the text decides the size (the width too unless word-wrapped).
    void SetBounds(int left, int top, int width, int height) override;
    bool DialogChar(char key) override;
    void Paint(TCanvas& canvas) override;

protected:
    void TextChanged() override;

private:
    bool autoSize_ = true, wordWrap_ = false, showAccel_ = true;
    TAlignment alignment_ = taLeftJustify;
    TVerticalAlignment layout_ = taAlignTop;
    TWinControl* focusControl_ = nullptr;
};

class TImage : public TGraphicControl {
public:
    explicit TImage(TComponent* owner);
    const char* ClassName() const override { return "TImage"; }

    // Changes to the picture repaint the control (and size it with AutoSize).
    TPicture& Picture() { return picture_; }
    const TPicture& Picture() const { return picture_; }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool s) { stretch_ = s; Invalidate(); }
    bool Center() const { return center_; }
    void SetCenter(bool c) { center_ = c; Invalidate(); }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool p) { proportional_ = p; Invalidate(); }
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool a);
    // Draws on the picture (made the control's size when empty); repaints.
    TCanvas& Canvas();
    // Where the picture lands in the control.
    TRect DestRect() const;
    void Paint(TCanvas& canvas) override;

private:
    void PictureChanged();
    TPicture picture_;
    std::unique_ptr<TCanvas> canvas_;
    bool stretch_ = false, center_ = false, proportional_ = false, autoSize_ = false;
};

// A control drawn only by its OnPaint handler.
class TPaintBox : public TGraphicControl {
public:
    explicit TPaintBox(TComponent* owner);
    const char* ClassName() const override { return "TPaintBox"; }
    TNotifyEvent OnPaint;
    // Valid while OnPaint runs.
    TCanvas* Canvas() const { return canvas_; }
    void Paint(TCanvas& canvas) override;

private:
    TCanvas* canvas_ = nullptr;
};

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised };

class TPanel : public TWinControl {
public:
    // A container: its controls say for themselves.
    bool OpaqueOnTranslucentForm() const override { return false; }
    explicit TPanel(TComponent* owner);
    const char* ClassName() const override { return "TPanel"; }
    TBevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TBevelCut b) { bevelOuter_ = b; Invalidate(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
    void Paint(TCanvas& canvas) override;

private:
    TBevelCut bevelOuter_ = bvRaised;
    TAlignment alignment_ = taCenter;
};

class TGroupBox : public TWinControl {
public:
    // A container: its controls say for themselves.
    bool OpaqueOnTranslucentForm() const override { return false; }
    explicit TGroupBox(TComponent* owner);
    const char* ClassName() const override { return "TGroupBox"; }
    TPoint ClientOffset() const override { return {2, 16}; }
    int ClientWidth() const override { return std::max(0, Width() - 4); }
    int ClientHeight() const override { return std::max(0, Height() - 18); }
    void Paint(TCanvas& canvas) override;
};

enum TShapeType : uint8_t { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

class TShape : public TGraphicControl {
public:
    explicit TShape(TComponent* owner);
    const char* ClassName() const override { return "TShape"; }
    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType s) { shape_ = s; Invalidate(); }
    // Pen and brush; changing them through these references repaints.
    TCanvas::TPen& Pen() { Invalidate(); return pen_; }
    TCanvas::TBrush& Brush() { Invalidate(); return brush_; }
    const TCanvas::TPen& Pen() const { return pen_; }
    const TCanvas::TBrush& Brush() const { return brush_; }
    // A pen of width 0 draws no outline.
    void Paint(TCanvas& canvas) override;

private:
    TShapeType shape_ = stRectangle;
    TCanvas::TPen pen_;
    TCanvas::TBrush brush_;
};

// A flat-capable button drawn on its parent; with a GroupIndex it stays
// down, one per group.
class TSpeedButton : public TGraphicControl {
public:
    explicit TSpeedButton(TComponent* owner);
    const char* ClassName() const override { return "TSpeedButton"; }

    bool Flat() const { return flat_; }
    void SetFlat(bool f) { flat_ = f; Invalidate(); }
    TPicture& Glyph() { Invalidate(); return glyph_; }
    int NumGlyphs() const { return numGlyphs_; }
    void SetNumGlyphs(int n) { numGlyphs_ = n < 1 ? 1 : n > 4 ? 4 : n; Invalidate(); }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int g);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool a) { allowAllUp_ = a; }
    bool Down() const { return down_; }
    // As the VCL: never down without a group; a down button of a group that
    // does not allow all up stays down until another goes down. No click.
    void SetDown(bool d);
    // Pressed by the mouse now (drawn down).
    bool Pressed() const { return pressed_; }

    bool ClicksOnMouseUp() const override { return false; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseEnter() override;
    void MouseLeave() override;
    bool DialogChar(char key) override;
    void Paint(TCanvas& canvas) override;

private:
    bool flat_ = false, down_ = false, allowAllUp_ = false, pressed_ = false, dragging_ = false;
    int groupIndex_ = 0, numGlyphs_ = 1;
    TPicture glyph_;
};

class TButton : public TWinControl {
public:
    explicit TButton(TComponent* owner);
    const char* ClassName() const override { return "TButton"; }
    bool Default() const { return default_; }
    void SetDefault(bool d) { default_ = d; Invalidate(); }
    bool Cancel() const { return cancel_; }
    void SetCancel(bool c) { cancel_ = c; }
    // Clicking sets the form's ModalResult to this (when not mrNone).
    TModalResult ModalResult() const { return modalResult_; }
    void SetModalResult(TModalResult r) { modalResult_ = r; }

    void Click() override;
    bool FocusOnClick() const override { return true; }
    bool DialogKey(uint16_t vk) override;
    bool DialogChar(char key) override;
    void KeyUp(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;

private:
    bool default_ = false, cancel_ = false, pressed_ = false;
    TModalResult modalResult_ = mrNone;
};

// The character after a single "&" in a caption, lower case; 0 when none.
char AccelChar(const std::string& caption);
// The caption without its accelerator marks.
std::string StripAccel(const std::string& caption);

}  // namespace plat
