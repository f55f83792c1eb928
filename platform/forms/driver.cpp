/*
 * Turns simulated keys, text and mouse actions into calls on Application's dispatch methods, in
 * the order real input would arrive: key down, character, key up, or move, press, release. Key
 * starts from a virtual key and derives the character, while Type starts from characters and
 * derives the key. The mouse helpers build on MoveTo and ClickAt.
 */
#include "platform/forms/driver.h"

#include <cctype>

#include "platform/forms/application.h"
#include "platform/input/keyboard.h"
#include "platform/input/vk.h"

namespace plat::drive {

namespace {

// Returns 0 for a character with no key here, such as punctuation. Only capital letters set
// `shifted`: 'a' and 'A' both give 'A', the second with Shift.
uint16_t VkOfChar(char ch, bool& shifted) {
    auto u = static_cast<unsigned char>(ch);
    shifted = false;
    if (u >= 'a' && u <= 'z') return static_cast<uint16_t>(std::toupper(u));
    if (u >= 'A' && u <= 'Z') {
        shifted = true;
        return u;
    }
    if (u >= '0' && u <= '9') return u;
    switch (u) {
        case ' ': return VK_SPACE;
        case '\r': return VK_RETURN;
        case '\b': return VK_BACK;
        case '\t': return VK_TAB;
        case 27: return VK_ESCAPE;
        default: return 0;
    }
}

}  // namespace

void Key(uint16_t vk, TShiftState shift) {
    Keyboard& kb = Keyboard::Instance();
    // The modifiers go down in the shared Keyboard state before the dispatch, so code that polls
    // it agrees with `shift`; they are let go in reverse order after the key-up.
    if (shift.Contains(ssShift)) kb.SetDown(VK_SHIFT, true);
    if (shift.Contains(ssCtrl)) kb.SetDown(VK_CONTROL, true);
    if (shift.Contains(ssAlt)) kb.SetDown(VK_MENU, true);
    bool consumed = Application->DispatchKeyDown(vk, shift);
    // With Alt or Ctrl held, no character follows. Otherwise 'A' gives "a", or "A" with Shift, but
    // Shift leaves digits unchanged.
    if (!consumed && !shift.Contains(ssAlt) && !shift.Contains(ssCtrl)) {
        char ch = 0;
        if (vk >= 'A' && vk <= 'Z') ch = static_cast<char>(shift.Contains(ssShift) ? vk : std::tolower(vk));
        else if (vk >= '0' && vk <= '9') ch = static_cast<char>(vk);
        else if (vk == VK_SPACE) ch = ' ';
        else if (vk == VK_RETURN) ch = '\r';
        else if (vk == VK_BACK) ch = '\b';
        else if (vk == VK_TAB) ch = '\t';
        else if (vk == VK_ESCAPE) ch = 27;
        if (ch) Application->DispatchKeyPress(ch);
    }
    // The key-up is sent even when the key-down was consumed.
    Application->DispatchKeyUp(vk, shift);
    if (shift.Contains(ssAlt)) kb.SetDown(VK_MENU, false);
    if (shift.Contains(ssCtrl)) kb.SetDown(VK_CONTROL, false);
    if (shift.Contains(ssShift)) kb.SetDown(VK_SHIFT, false);
}

void Type(const std::string& text) {
    for (char ch : text) {
        bool shifted = false;
        uint16_t vk = VkOfChar(ch, shifted);
        // Shift is passed with the events only; unlike Key, this leaves the Keyboard state alone.
        TShiftState s = shifted ? TShiftState(ssShift) : TShiftState();
        bool consumed = vk ? Application->DispatchKeyDown(vk, s) : false;
        if (!consumed) Application->DispatchKeyPress(ch);
        if (vk) Application->DispatchKeyUp(vk, s);
    }
}

void MoveTo(int x, int y) { Application->DispatchMouseMove(x, y); }

void ClickAt(int x, int y, TMouseButton button) {
    // The move comes first, so the pointer is already at the point when the button goes down.
    MoveTo(x, y);
    Application->DispatchMouseDown(button, x, y);
    Application->DispatchMouseUp(button, x, y);
}

void DoubleClickAt(int x, int y) {
    ClickAt(x, y);
    ClickAt(x, y);
}

void Drag(int fromX, int fromY, int toX, int toY) {
    MoveTo(fromX, fromY);
    Application->DispatchMouseDown(mbLeft, fromX, fromY);
    // One jump, with no points in between.
    Application->DispatchMouseMove(toX, toY);
    Application->DispatchMouseUp(mbLeft, toX, toY);
}

TPoint CenterOf(const TControl& c) { return c.ClientToScreen({c.ClientWidth() / 2, c.ClientHeight() / 2}); }

void Click(const TControl& c) {
    // The click goes to a screen point, so a form covering that point can receive it instead.
    TPoint p = CenterOf(c);
    ClickAt(p.X, p.Y);
}

}  // namespace plat::drive
