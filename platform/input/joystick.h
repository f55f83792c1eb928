#pragma once
// Joysticks: listed, opened on demand and polled through one source, which
// tests replace with a fake. Axes read -32768..32767, buttons from 0.
#include <cstdint>
#include <string>
#include <vector>

namespace plat {

struct JoystickState {
    std::vector<int16_t> axes;
    std::vector<bool> buttons;
};

class JoystickSource {
public:
    virtual ~JoystickSource() = default;
    virtual int Count() = 0;
    virtual std::string Name(int index) = 0;
    // Reads one joystick now; false when it does not exist or cannot be opened.
    virtual bool Read(int index, JoystickState& out) = 0;
};

// The SDL joysticks (the joystick subsystem is started on first use).
class SdlJoysticks : public JoystickSource {
public:
    ~SdlJoysticks() override;
    int Count() override;
    std::string Name(int index) override;
    bool Read(int index, JoystickState& out) override;

private:
    bool Start();
    std::vector<void*> open_;
    bool started_ = false;
};

// A source whose joysticks a test sets by hand.
class FakeJoysticks : public JoystickSource {
public:
    struct Stick {
        std::string name;
        JoystickState state;
    };
    std::vector<Stick> sticks;

    int Count() override { return static_cast<int>(sticks.size()); }
    std::string Name(int index) override;
    bool Read(int index, JoystickState& out) override;
    // Adds a stick with two centred axes and the given number of buttons.
    Stick& Add(const std::string& name, int buttons = 16);
};

// The source in force (SDL unless a test installed another; not owned).
JoystickSource& Joysticks();
void SetJoysticks(JoystickSource* source);

}  // namespace plat
