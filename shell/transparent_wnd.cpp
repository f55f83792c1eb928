/*
 * Turns a transparency percentage into a form's alpha blending, or switches blending off when 0 is
 * to mean opaque.
 */
#include "shell/transparent_wnd.h"

#include <algorithm>
#include <typeinfo>

#include "platform/forms/form.h"

using namespace plat;

uint8_t TTransparentWnd::AlphaFor(int percent) {
    percent = std::clamp(percent, 0, 100);
    // Whole-number division rounds down: 15 gives 85 x 255 / 100 = 216.
    return static_cast<uint8_t>((100 - percent) * 255 / 100);
}

void TTransparentWnd::Apply() {
    auto* control = dynamic_cast<TWinControl*>(Owner());
    if (!control) throw std::bad_cast();
    // A windowed owner that is not a form becomes null here, which SetWindowAlpha ignores.
    SetWindowAlpha(dynamic_cast<TForm*>(control), Percent);
}

void TTransparentWnd::ApplyPercent(int percent) {
    auto* form = dynamic_cast<TForm*>(Owner());
    if (!form) throw std::bad_cast();
    // The mask comes before the clamp, so 256 counts as 0.
    SetWindowAlpha(form, percent & 0xFF);
}

void TTransparentWnd::SetWindowAlpha(TForm* window, int percent) {
    if (!window) return;
    if (AutoOpaque && percent == 0) {
        MakeOpaque(window);
        return;
    }
    window->SetAlphaBlendValue(AlphaFor(percent));
    window->SetAlphaBlend(true);
}

void TTransparentWnd::MakeOpaque(TForm* window) {
    if (window) window->SetAlphaBlend(false);
}
