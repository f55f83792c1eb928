#pragma once
// The mouse as the program sees it: the cursor's position on the screen, the
// buttons held and the motion not yet consumed by an input reader. The window
// manager updates it from SDL events; tests update it directly.
#include <cstdint>

namespace plat {

class MouseState {
public:
    static MouseState& Instance();

    int X() const { return x_; }
    int Y() const { return y_; }
    // Button 1 left, 2 right, 3 middle, 4 and 5 the extra buttons.
    bool Button(int n) const { return n >= 1 && n <= 8 && (buttons_ & (1u << n)) != 0; }

    void MoveTo(int x, int y);
    void SetButton(int n, bool down);
    // Motion since the last call, then cleared.
    void TakeMotion(int& dx, int& dy);
    void Reset();

private:
    int x_ = 0, y_ = 0, dx_ = 0, dy_ = 0;
    uint32_t buttons_ = 0;
};

}  // namespace plat
