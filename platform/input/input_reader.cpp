/*
 * Merges keyboard, joystick and mouse into one set of states, rebuilt from nothing at each Update.
 * A part can only set a state, never clear one, so opposite directions may both be on.
 */
#include "platform/input/input_reader.h"

#include "platform/input/joystick.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_state.h"

namespace plat {

bool TInputReader::Assign(int state, uint16_t vk) {
    if (state < 0 || state >= kStateCount) return false;
    // A key already bound to this state matches its own slot, so binding it again uses up no
    // other.
    for (uint16_t& k : Keys[state])
        if (k == 0 || k == vk) {
            k = vk;
            return true;
        }
    return false;
}

void TInputReader::ClearKeys() {
    for (auto& row : Keys) row.fill(0);
}

void TInputReader::Update() {
    // Copied before the reset, because Edge compares the two sets; a second Update with the key
    // still held ends the edge.
    Previous = States;
    States.reset();
    if (KeyboardEnabled) {
        const Keyboard& kb = Keyboard::Instance();
        for (int s = 0; s < kStateCount; ++s)
            for (uint16_t vk : Keys[s])
                if (vk != 0 && kb.IsDown(vk)) States.set(s);
    }
    if (JoystickEnabled) {
        JoystickState js;
        if (Joysticks().Read(JoystickID, js)) {
            if (js.axes.size() > 0) {
                // The threshold itself counts: at 16384, a reading of 16383 is still centred.
                if (js.axes[0] <= -AxisThreshold) States.set(isLeft);
                if (js.axes[0] >= AxisThreshold) States.set(isRight);
            }
            if (js.axes.size() > 1) {
                if (js.axes[1] <= -AxisThreshold) States.set(isUp);
                if (js.axes[1] >= AxisThreshold) States.set(isDown);
            }
            // Buttons past the 32nd are ignored; index 31 gives state 35, the last one.
            for (size_t b = 0; b < js.buttons.size() && b < kButtonCount; ++b)
                if (js.buttons[b]) States.set(isButton(static_cast<int>(b) + 1));
        }
    }
    if (MouseEnabled) {
        MouseState& m = MouseState::Instance();
        int dx, dy;
        m.TakeMotion(dx, dy);
        if (dx < 0) States.set(isLeft);
        if (dx > 0) States.set(isRight);
        if (dy < 0) States.set(isUp);
        if (dy > 0) States.set(isDown);
        for (int n = 1; n <= 4; ++n)
            if (m.Button(n)) States.set(isButton(n));
    }
}

}  // namespace plat
