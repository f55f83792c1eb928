/*
 * Draws and drives a three-state check box whose look comes from three pictures, each holding one
 * or two cells side by side. The drawing methods go through Current, which picks the picture and
 * cell count of the present state, so that caption, cell and source column agree. Click and
 * DialogChar change the state through Toggle, which ends in SetState, and that repaints only on a
 * real change. The pictures come from the caller or from the cache behind GlifoIncorporado.
 */
#include "shell/bit_check_box.h"

#include <algorithm>
#include <map>

#include "platform/core/paths.h"
#include "platform/forms/paint_util.h"
#include "platform/forms/stdctrls.h"

using namespace plat;

namespace {

constexpr TColor TealTransparente = clTeal;

int Clamp12(int n) { return std::clamp(n, 1, 2); }

}  // namespace

TPicture GlifoIncorporado(const std::string& name) {
    static std::map<std::string, TPicture> cache;
    const std::string rel = std::string(CarpetaGlifos) + "/" + name + ".bmp";
    // The root is part of the key, so a change of base folder does not bring back the pictures of
    // the former one.
    const std::string key = (Base().Root() / rel).string();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TPicture pic;
    auto file = Base().Find(rel);
    if (!file || !pic.LoadFromFile(file->string())) {
        // No file: the right size, all in the transparent colour.
        pic.SetSize(19, 14);
        TCanvas c(pic);
        c.Brush.Color = TealTransparente;
        c.FillRect(MakeRect(0, 0, 19, 14));
        // The substitute is returned without entering the cache, so a file that appears later is
        // found by the next call.
        return pic;
    }
    cache.emplace(key, pic);
    return pic;
}

TBitCheckBox::TBitCheckBox(TComponent* owner) : TButtonControl(owner) {
    SetBounds(Left(), Top(), 97, 17);
    SetTabStop(true);
    SetColor(clWindow);
    checked_ = GlifoIncorporado("CHECKED");
    grayed_ = GlifoIncorporado("GRAYED");
    unchecked_ = GlifoIncorporado("UNCHECKED");
}

void TBitCheckBox::SetAlignment(TAlignment a) {
    if (a == alignment_) return;
    alignment_ = a;
    Invalidate();
}

void TBitCheckBox::SetState(TCheckBoxState s) {
    if (s == state_) return;
    state_ = s;
    Invalidate();
}

void TBitCheckBox::SetCtl3D(bool c) {
    ctl3D_ = c;
    Invalidate();
}

void TBitCheckBox::SetGlyph(TPicture& pic, int& cells, const TPicture* p, const char* builtIn) {
    if (p && !p->Empty())
        pic = *p;
    else
        pic = GlifoIncorporado(builtIn);
    // A 38x19 picture gives 2 cells, and a 76x19 one gives 4, clamped to 2. A 19x14 picture is no
    // exact multiple and leaves the count as it was. The height is tested first to avoid a
    // division by zero.
    if (pic.Height() != 0 && pic.Width() % pic.Height() == 0) cells = Clamp12(pic.Width() / pic.Height());
    Invalidate();
}

void TBitCheckBox::SetCheckedGlyph(const TPicture* p) { SetGlyph(checked_, checkedNum_, p, "CHECKED"); }
void TBitCheckBox::SetGrayedGlyph(const TPicture* p) { SetGlyph(grayed_, grayedNum_, p, "GRAYED"); }
void TBitCheckBox::SetUncheckedGlyph(const TPicture* p) { SetGlyph(unchecked_, uncheckedNum_, p, "UNCHECKED"); }

void TBitCheckBox::SetCheckedNumGlyphs(int n) {
    checkedNum_ = Clamp12(n);
    Invalidate();
}
void TBitCheckBox::SetGrayedNumGlyphs(int n) {
    grayedNum_ = Clamp12(n);
    Invalidate();
}
void TBitCheckBox::SetUncheckedNumGlyphs(int n) {
    uncheckedNum_ = Clamp12(n);
    Invalidate();
}

void TBitCheckBox::Toggle() {
    switch (state_) {
        case cbUnchecked: SetState(allowGrayed_ ? cbGrayed : cbChecked); break;
        case cbChecked: SetState(cbUnchecked); break;
        case cbGrayed: SetState(cbChecked); break;
    }
}

void TBitCheckBox::Click() {
    // The state changes before the inherited Click, so a handler that reads Checked sees the new
    // value.
    Toggle();
    TButtonControl::Click();
    if (Showing() && CanFocus()) SetFocus();
}

bool TBitCheckBox::DialogChar(char key) {
    if (AccelChar(Caption()) != key || !Enabled() || !CanFocus()) return false;
    SetFocus();
    // The state advances only if the focus really arrived here, but the key counts as handled
    // either way.
    if (Focused()) Toggle();
    return true;
}

// Sets `cells` together with the picture it returns, so a caller cannot pair one state's picture
// with another's count. The count is 1 or 2, so callers may divide by it.
const TPicture& TBitCheckBox::Current(int& cells) const {
    switch (state_) {
        case cbChecked: cells = checkedNum_; return checked_;
        case cbGrayed: cells = grayedNum_; return grayed_;
        default: cells = uncheckedNum_; return unchecked_;
    }
}

TRect TBitCheckBox::CaptionRect() const {
    int cells = 1;
    const TPicture& pic = Current(cells);
    const int w = pic.Width() / cells;
    TRect r;
    // With a 19-pixel cell on the left the caption starts at 23, which leaves a gap of 4.
    r.Left = alignment_ == taRightJustify ? w + 4 : 1;
    const TPoint size = TextExtent(Font(), Caption());
    r.Right = r.Left + size.X;
    // The accelerator's '&' was measured with the text, so the width of one is taken off again.
    if (Caption().find('&') != std::string::npos) r.Right -= TextExtent(Font(), "&").X;
    // In a control 17 high with text 13 high, Top is (17 - 13) / 2 - 2 = 0 and Bottom is 0 + 13 +
    // 3 = 16.
    r.Top = (ClientHeight() - size.Y) / 2 - 2;
    r.Bottom = r.Top + size.Y + 3;
    r.Left = std::max(r.Left, 0);
    r.Top = std::max(r.Top, 0);
    r.Right = std::min(r.Right, ClientWidth());
    r.Bottom = std::min(r.Bottom, ClientHeight());
    return r;
}

TRect TBitCheckBox::CellRect() const {
    int cells = 1;
    const TPicture& pic = Current(cells);
    const int w = pic.Width() / cells;
    const int x = alignment_ == taRightJustify ? 0 : ClientWidth() - w;
    const int y = (ClientHeight() - pic.Height()) / 2;
    return Bounds(x, y, w, pic.Height());
}

int TBitCheckBox::CellSourceX() const {
    int cells = 1;
    const TPicture& pic = Current(cells);
    // A disabled control with a 38-pixel, two-cell picture copies from column 19. With a single
    // cell the disabled glyph is the same as the enabled one.
    return !Enabled() && cells == 2 ? pic.Width() / cells : 0;
}

void TBitCheckBox::Paint(TCanvas& c) {
    // A transparent switch (on a page's picture) lets the page show around
    // its glyph and caption; otherwise it stands on its colour.
    c.Brush.Color = Color();
    c.Brush.Style = bsSolid;
    if (!Transparent()) c.FillRect(ClientRect());
    const TRect cap = CaptionRect();
    c.Font = Font();
    c.Brush.Style = bsClear;
    if (Enabled()) {
        DrawCaption(c, cap, Caption(), taLeftJustify, taVerticalCenter);
    } else {
        // The etched look needs this order: the highlight copy, one pixel right and down, goes
        // first so that the grey text lies over it.
        if (ctl3D_) {
            c.Font.Color = clBtnHighlight;
            TRect shifted = cap;
            shifted.Left += 1, shifted.Right += 1, shifted.Top += 1, shifted.Bottom += 1;
            DrawCaption(c, shifted, Caption(), taLeftJustify, taVerticalCenter);
        }
        c.Font.Color = clGrayText;
        DrawCaption(c, cap, Caption(), taLeftJustify, taVerticalCenter);
    }
    c.Font = Font();
    c.Brush.Color = Color();
    c.Brush.Style = bsSolid;
    if (Focused() && !Caption().empty()) c.DrawFocusRect(cap);

    int cells = 1;
    const TPicture& pic = Current(cells);
    if (pic.Empty()) return;
    const TRect cell = CellRect();
    const int sx = CellSourceX();
    // The transparent colour is asked of the whole picture, not of the cell, so both cells share
    // one key.
    const TColor key = pic.TransparentColor();
    for (int y = 0; y < cell.Height(); ++y)
        for (int x = 0; x < cell.Width(); ++x) {
            const TColor p = pic.Pixel(sx + x, y);
            if (p != key) c.SetPixel(cell.Left + x, cell.Top + y, p);
            else if (!Transparent()) c.SetPixel(cell.Left + x, cell.Top + y, ColorToRGB(Color()));
        }
}
