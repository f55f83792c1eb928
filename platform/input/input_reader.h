#pragma once
// One player's input device: the keyboard keys, the mouse and one joystick
// merged into a set of states, as the game numbers them: up 0, down 1,
// left 2, right 3, and button n (1..32) at n + 3. The car reads the set after
// each Update; the previous set is kept for press edges.
#include <array>
#include <bitset>
#include <cstdint>

namespace plat {

enum : int { isUp = 0, isDown = 1, isLeft = 2, isRight = 3 };
constexpr int kButtonCount = 32;
constexpr int kStateCount = 4 + kButtonCount;
// The state of button n, 1..32.
constexpr int isButton(int n) { return n + 3; }

using TInputStates = std::bitset<kStateCount>;

class TInputReader {
public:
    static constexpr int kKeysPerState = 3;

    // Keyboard part: up to three virtual keys per state (0 = none).
    bool KeyboardEnabled = true;
    std::array<std::array<uint16_t, kKeysPerState>, kStateCount> Keys{};

    // Joystick part: the stick's index in the joystick list; axis 0 steers
    // left/right and axis 1 up/down beyond the threshold, button b (from 0)
    // is button b + 1.
    bool JoystickEnabled = false;
    int JoystickID = 0;
    int AxisThreshold = 16384;

    // Mouse part: motion since the previous update as the directions, mouse
    // button n (1 left, 2 right, 3 middle, 4) as button n.
    bool MouseEnabled = false;

    // Binds a key to a state in its first free slot; false when all three are taken.
    bool Assign(int state, uint16_t vk);
    void ClearKeys();

    // Reads every enabled part: Previous takes the old set, States the new one.
    void Update();
    bool Pressed(int state) const { return state >= 0 && state < kStateCount && States[state]; }
    // Down now and not at the previous update.
    bool Edge(int state) const { return Pressed(state) && !Previous[state]; }

    TInputStates States;
    TInputStates Previous;
};

}  // namespace plat
