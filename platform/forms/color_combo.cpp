/*
 * A combo box that keeps a vector of colours in step with its item list: item i stands for colour
 * i, so the index chosen in the list gives the colour. New colours go to the end of both. The item
 * text is the colour's number, and painting hides it under a swatch.
 */
#include "platform/forms/color_combo.h"

#include <algorithm>
#include <cstdio>

#include "platform/forms/canvas.h"
#include "platform/forms/paint_util.h"

namespace plat {

namespace {
std::string Nombre(TColor c) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%u", static_cast<unsigned>(c));
    return texto;
}
}  // namespace

TColorComboBox::TColorComboBox(TComponent* owner) : TComboBox(owner) {
    SetStyle(csDropDownList);
    colores_ = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    for (TColor c : colores_) Items().Add(Nombre(c));
}

TColor TColorComboBox::Selected() const {
    const int i = ItemIndex();
    return i >= 0 && i < ColorCount() ? colores_[static_cast<size_t>(i)] : clBlack;
}

void TColorComboBox::SetSelected(TColor c) {
    // The top byte is dropped before the search, so 0x010000FF is looked up as 0x0000FF.
    c &= 0xFFFFFF;
    auto it = std::find(colores_.begin(), colores_.end(), c);
    if (it == colores_.end()) {
        colores_.push_back(c);
        Items().Add(Nombre(c));
        // push_back may have moved the storage, which makes the earlier iterator invalid.
        it = colores_.end() - 1;
    }
    SetItemIndex(static_cast<int>(it - colores_.begin()));
}

void TColorComboBox::Paint(TCanvas& c) {
    TComboBox::Paint(c);
    // The swatch covers the text: colours are shown, not named.
    c.Brush.Style = bsSolid;
    c.Brush.Color = Selected();
    c.FillRect(MakeRect(3, 3, Width() - 20, Height() - 3));
}

}  // namespace plat
