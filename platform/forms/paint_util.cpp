/*
 * Holds the drawing helpers for control backgrounds, bevelled frames and captions. The frames are
 * built from one-pixel filled bars, FieldFrame adding an inner line to a sunken Frame3D, and the
 * disabled caption is two passes of DrawCaption. The helpers put back the brush or font settings
 * they change, so a caller can go on with its own colours.
 */
#include "platform/forms/paint_util.h"

#include "platform/forms/stdctrls.h"

namespace plat {

// A disabled control turns to the button colour just when it has the standard window colour; one
// given another colour keeps it.
TColor FieldBackground(const TControl& c) {
    return c.Enabled() || c.Color() != clWindow ? c.Color() : clBtnFace;
}

void Frame3D(TCanvas& c, const TRect& r, bool raised) {
    TColor tl = raised ? clBtnHighlight : clBtnShadow, br = raised ? clBtnShadow : clBtnHighlight;
    TCanvas::TBrush keep = c.Brush;
    c.Brush.Style = bsSolid;
    c.Brush.Color = tl;
    c.FillRect(MakeRect(r.Left, r.Top, r.Right - 1, r.Top + 1));
    c.FillRect(MakeRect(r.Left, r.Top, r.Left + 1, r.Bottom - 1));
    c.Brush.Color = br;
    // The bottom and right bars are drawn last and at full length, so the top-right and
    // bottom-left corners take their colour.
    c.FillRect(MakeRect(r.Left, r.Bottom - 1, r.Right, r.Bottom));
    c.FillRect(MakeRect(r.Right - 1, r.Top, r.Right, r.Bottom));
    c.Brush = keep;
}

void FieldFrame(TCanvas& c, const TRect& r) {
    Frame3D(c, r, false);
    TCanvas::TBrush keep = c.Brush;
    c.Brush.Style = bsSolid;
    c.Brush.Color = cl3DDkShadow;
    c.FillRect(MakeRect(r.Left + 1, r.Top + 1, r.Right - 2, r.Top + 2));
    c.FillRect(MakeRect(r.Left + 1, r.Top + 1, r.Left + 2, r.Bottom - 2));
    c.Brush = keep;
}

void DrawCaption(TCanvas& c, const TRect& r, const std::string& text, TAlignment align, TVerticalAlignment valign,
                 bool accel) {
    std::string shown = accel ? StripAccel(text) : text;
    TPoint e = TextExtent(c.Font, shown);
    int x = align == taLeftJustify ? r.Left : align == taRightJustify ? r.Right - e.X : r.Left + (r.Width() - e.X) / 2;
    int y = valign == taAlignTop ? r.Top : valign == taAlignBottom ? r.Bottom - e.Y : r.Top + (r.Height() - e.Y) / 2;
    TBrushStyle bs = c.Brush.Style;
    c.Brush.Style = bsClear;
    c.TextOut(x, y, shown);
    c.Brush.Style = bs;
    if (!accel) return;
    // Underline the accelerator character.
    for (size_t i = 0, pos = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            ++pos;
            continue;
        }
        if (text[i + 1] == '&') {
            ++i;
            ++pos;
            continue;
        }
        int ux = x + TextExtent(c.Font, shown.substr(0, pos)).X;
        int uw = TextExtent(c.Font, shown.substr(pos, 1)).X;
        TCanvas::TBrush keep = c.Brush;
        c.Brush.Style = bsSolid;
        c.Brush.Color = c.Font.Color;
        c.FillRect(MakeRect(ux, y + e.Y - 2, ux + uw, y + e.Y - 1));
        c.Brush = keep;
        break;
    }
}

// The light copy, one pixel down and right, goes first so that the gray text covers it and leaves
// just an embossed edge.
void DrawDisabledCaption(TCanvas& c, const TRect& r, const std::string& text, TAlignment align,
                         TVerticalAlignment valign) {
    TColor keep = c.Font.Color;
    c.Font.Color = clBtnHighlight;
    DrawCaption(c, MakeRect(r.Left + 1, r.Top + 1, r.Right + 1, r.Bottom + 1), text, align, valign);
    c.Font.Color = clGrayText;
    DrawCaption(c, r, text, align, valign);
    c.Font.Color = keep;
}

}  // namespace plat
