#pragma once
// A drop-down of colour swatches: the 16 standard colours, plus whatever
// other colour the program sets (added as its own entry so it is kept).
#include "platform/forms/lists.h"

namespace plat {

class TColorComboBox : public TComboBox {
public:
    explicit TColorComboBox(TComponent* owner);
    const char* ClassName() const override { return "TColorComboBox"; }

    TColor Selected() const;
    // Selects the colour, adding it when it is not offered; raises nothing.
    void SetSelected(TColor c);
    int ColorCount() const { return static_cast<int>(colores_.size()); }
    TColor Colors(int i) const { return colores_[static_cast<size_t>(i)]; }

    void Paint(TCanvas& canvas) override;

private:
    std::vector<TColor> colores_;
};

}  // namespace plat
