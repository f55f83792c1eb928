#pragma once
// The keyboard as the program sees it: which virtual keys are held, the
// toggle keys' state (Insert's overwrite mode, Caps Lock) and the modifier
// set that key and mouse events carry. The window manager feeds it from SDL
// events; tests feed it directly.
#include <array>
#include <cstdint>

namespace plat {

// Modifier keys and mouse buttons held during an event (the VCL shift set).
enum TShiftFlag : uint8_t {
    ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16, ssMiddle = 32, ssDouble = 64,
};

struct TShiftState {
    uint8_t bits = 0;
    constexpr TShiftState() = default;
    constexpr TShiftState(TShiftFlag f) : bits(f) {}
    constexpr explicit TShiftState(uint8_t b) : bits(b) {}
    constexpr bool Contains(TShiftFlag f) const { return (bits & f) != 0; }
    constexpr bool Empty() const { return bits == 0; }
    constexpr TShiftState operator|(TShiftState o) const {
        TShiftState r;
        r.bits = static_cast<uint8_t>(bits | o.bits);
        return r;
    }
    constexpr bool operator==(const TShiftState&) const = default;
};
constexpr TShiftState operator|(TShiftFlag a, TShiftFlag b) { return TShiftState(a) | TShiftState(b); }

class Keyboard {
public:
    static Keyboard& Instance();

    bool IsDown(uint16_t vk) const { return vk < 256 && down_[vk]; }
    // Toggle state: flips on every press (Insert, Caps Lock, Num Lock).
    bool IsToggled(uint16_t vk) const { return vk < 256 && toggled_[vk]; }
    // A key went down or up; modifiers follow their generic code.
    void SetDown(uint16_t vk, bool down);
    void SetToggled(uint16_t vk, bool on) { if (vk < 256) toggled_[vk] = on; }
    // Shift, Alt and Ctrl held now.
    TShiftState Modifiers() const;
    // Everything released, toggles off (tests).
    void Reset();

private:
    std::array<bool, 256> down_{};
    std::array<bool, 256> toggled_{};
};

}  // namespace plat
