/*
 * Tracks cursor and buttons, summing movement until TakeMotion hands it over and zeroes it.
 */
#include "platform/input/mouse_state.h"

namespace plat {

MouseState& MouseState::Instance() {
    static MouseState m;
    return m;
}

void MouseState::MoveTo(int x, int y) {
    // Uses the old x_, so it precedes the store: 10 to 15 to 12 adds 2.
    dx_ += x - x_;
    dy_ += y - y_;
    x_ = x;
    y_ = y;
}

void MouseState::SetButton(int n, bool down) {
    if (n < 1 || n > 8) return;
    if (down) buttons_ |= 1u << n;
    else buttons_ &= ~(1u << n);
}

void MouseState::TakeMotion(int& dx, int& dy) {
    dx = dx_;
    dy = dy_;
    dx_ = dy_ = 0;
}

void MouseState::Reset() { *this = MouseState(); }

}  // namespace plat
