/*
 * Holds pressed and toggled keys in two tables indexed by virtual-key code, which SetDown updates
 * together.
 */
#include "platform/input/keyboard.h"

#include "platform/input/vk.h"

namespace plat {

Keyboard& Keyboard::Instance() {
    static Keyboard k;
    return k;
}

void Keyboard::SetDown(uint16_t vk, bool down) {
    if (vk == 0 || vk >= 256) return;
    // Only a change from up to down flips the toggle, so repeated downs leave it alone.
    if (down && !down_[vk]) toggled_[vk] = !toggled_[vk];
    down_[vk] = down;
}

TShiftState Keyboard::Modifiers() const {
    uint8_t b = 0;
    if (down_[VK_SHIFT]) b |= ssShift;
    if (down_[VK_MENU]) b |= ssAlt;
    if (down_[VK_CONTROL]) b |= ssCtrl;
    return TShiftState(b);
}

void Keyboard::Reset() {
    down_.fill(false);
    toggled_.fill(false);
}

}  // namespace plat
