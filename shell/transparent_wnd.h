#pragma once
// Makes the window of the form that owns it translucent: our compositor
// blends the form at the alpha that Percent gives. Every dialog carries one
// with Percent 15 and AutoOpaque on.
#include <cstdint>

#include "platform/forms/component.h"

namespace plat {
class TForm;
}

// The rim of a translucent dialog through which the screen behind shows; the
// body inside it is drawn opaque, so that it reads over any page.
inline constexpr int kBordeTranslucido = 8;

class TTransparentWnd : public plat::TComponent {
public:
    explicit TTransparentWnd(plat::TComponent* owner) : plat::TComponent(owner) {}
    const char* ClassName() const override { return "TTransparentWnd"; }

    // How transparent, in percent (0..100).
    uint8_t Percent = 0;
    // A percentage of 0 makes the window plainly opaque instead of blended at full alpha.
    bool AutoOpaque = false;

    // Applies Percent to the owner, which must be a windowed control
    // (std::bad_cast otherwise); only a form's window is blended.
    void Apply();
    // Applies a percentage (its low 8 bits) to the owner form; Percent stays.
    void ApplyPercent(int percent);
    void SetWindowAlpha(plat::TForm* window, int percent);
    void MakeOpaque(plat::TForm* window);

    // (100 - percent) x 255 div 100.
    static uint8_t AlphaFor(int percent);
};
