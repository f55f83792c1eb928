/*
 * Drives the input reader through faked keyboard, mouse and joystick state and checks the set of
 * states it reports. Each test changes a device and calls Update, and only then reads Pressed,
 * Edge or States, since the reader samples its devices in Update. Bindings belong to the reader,
 * while the keyboard and the mouse are shared instances that outlive a test. The last test works
 * on the keyboard alone.
 */
#include <gtest/gtest.h>

#include "platform/input/input_reader.h"
#include "platform/input/joystick.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_state.h"
#include "platform/input/vk.h"

namespace plat {
namespace {

// Each test gets a fresh fixture, so the reader starts without bindings. The keyboard, the mouse
// and the joystick source are shared by the process and have to be put back by hand.
class InputReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetJoysticks(&sticks);
        Keyboard::Instance().Reset();
        MouseState::Instance().Reset();
    }
    void TearDown() override {
        // The source points at this fixture's own member, so it is unhooked before the fixture is
        // destroyed.
        SetJoysticks(nullptr);
        Keyboard::Instance().Reset();
        MouseState::Instance().Reset();
    }
    FakeJoysticks sticks;
    TInputReader reader;
};

// Four directions come first, then the buttons counted from 1: isButton(n) is n + 3, so button 32
// is 35, the last of 36 states.
TEST_F(InputReaderTest, StateNumbering) {
    EXPECT_EQ(isUp, 0);
    EXPECT_EQ(isDown, 1);
    EXPECT_EQ(isLeft, 2);
    EXPECT_EQ(isRight, 3);
    EXPECT_EQ(isButton(1), 4);
    EXPECT_EQ(isButton(32), 35);
    EXPECT_EQ(kStateCount, 36);
}

TEST_F(InputReaderTest, KeysSetTheirStates) {
    // The default driving keys.
    reader.Assign(isLeft, VK_LEFT);
    reader.Assign(isRight, VK_RIGHT);
    reader.Assign(isButton(1), VK_UP);
    reader.Assign(isButton(2), VK_DOWN);
    reader.Assign(isButton(7), VK_TAB);
    Keyboard::Instance().SetDown(VK_UP, true);
    Keyboard::Instance().SetDown(VK_TAB, true);
    reader.Update();
    EXPECT_TRUE(reader.Pressed(isButton(1)));
    EXPECT_TRUE(reader.Pressed(isButton(7)));
    EXPECT_FALSE(reader.Pressed(isLeft));
    EXPECT_FALSE(reader.Pressed(isButton(2)));
    // An edge lasts for one Update: the key is still held at the next one, which keeps Pressed and
    // drops Edge.
    EXPECT_TRUE(reader.Edge(isButton(7)));
    reader.Update();
    EXPECT_TRUE(reader.Pressed(isButton(7)));
    EXPECT_FALSE(reader.Edge(isButton(7)));
    Keyboard::Instance().SetDown(VK_TAB, false);
    reader.Update();
    EXPECT_FALSE(reader.Pressed(isButton(7)));
}

TEST_F(InputReaderTest, ThreeKeysPerStateAndNoMore) {
    EXPECT_TRUE(reader.Assign(isLeft, 'A'));
    EXPECT_TRUE(reader.Assign(isLeft, 'B'));
    EXPECT_TRUE(reader.Assign(isLeft, 'A'));  // already bound: no new slot
    EXPECT_TRUE(reader.Assign(isLeft, 'C'));
    EXPECT_FALSE(reader.Assign(isLeft, 'D'));
    // kStateCount is the first number past the range, -1 the last one before it.
    EXPECT_FALSE(reader.Assign(kStateCount, 'E'));
    EXPECT_FALSE(reader.Assign(-1, 'E'));
    // C sits in the third and last slot, so this shows that later bindings are read too.
    Keyboard::Instance().SetDown('C', true);
    reader.Update();
    EXPECT_TRUE(reader.Pressed(isLeft));
    // C is still held; switching the keyboard off shows at the next Update.
    reader.KeyboardEnabled = false;
    reader.Update();
    EXPECT_FALSE(reader.Pressed(isLeft));
}

TEST_F(InputReaderTest, JoystickAxesAndButtons) {
    auto& stick = sticks.Add("pad", 33);
    reader.JoystickEnabled = true;
    reader.JoystickID = 0;
    struct Case {
        int16_t x, y;
        std::vector<int> buttons;  // from 0
        std::vector<int> expected;
    } cases[] = {
        {0, 0, {}, {}},
        {-32768, 0, {}, {isLeft}},
        {32767, 0, {}, {isRight}},
        {0, -20000, {}, {isUp}},
        {0, 20000, {}, {isDown}},
        {-16383, 16383, {}, {}},  // inside the threshold
        {0, 0, {0}, {isButton(1)}},
        {0, 0, {31}, {isButton(32)}},
        {0, 0, {32}, {}},  // a 33rd button has no state
    };
    for (const Case& c : cases) {
        stick.state.axes = {c.x, c.y};
        // Refilled for each case so no button carries over; 33 entries make index 32 valid.
        stick.state.buttons.assign(33, false);
        for (int b : c.buttons) stick.state.buttons[b] = true;
        reader.Update();
        TInputStates want;
        for (int s : c.expected) want.set(s);
        // Comparing the whole set also catches a state that should not be there.
        EXPECT_EQ(reader.States, want) << c.x << "," << c.y;
    }
}

TEST_F(InputReaderTest, MissingJoystickGivesNoStates) {
    reader.JoystickEnabled = true;
    reader.JoystickID = 3;
    reader.Update();
    EXPECT_TRUE(reader.States.none());
    EXPECT_EQ(Joysticks().Count(), 0);
    EXPECT_EQ(Joysticks().Name(0), "");
}

TEST_F(InputReaderTest, MouseMotionAndButtons) {
    reader.MouseEnabled = true;
    reader.KeyboardEnabled = false;
    MouseState::Instance().MoveTo(100, 100);
    // Takes the move to 100,100, so the next Update sees only the ten steps to the left.
    reader.Update();
    MouseState::Instance().MoveTo(90, 100);
    MouseState::Instance().SetButton(2, true);
    reader.Update();
    EXPECT_TRUE(reader.Pressed(isLeft));
    EXPECT_TRUE(reader.Pressed(isButton(2)));
    // The motion was taken: still means no direction.
    reader.Update();
    EXPECT_FALSE(reader.Pressed(isLeft));
    EXPECT_TRUE(reader.Pressed(isButton(2)));
}

TEST(KeyboardState, ModifiersAndToggles) {
    Keyboard& kb = Keyboard::Instance();
    kb.Reset();
    kb.SetDown(VK_SHIFT, true);
    kb.SetDown(VK_CONTROL, true);
    EXPECT_EQ(kb.Modifiers(), ssShift | ssCtrl);
    kb.SetDown(VK_INSERT, true);
    kb.SetDown(VK_INSERT, true);  // auto-repeat does not toggle again
    // Only a fresh press flips the toggle: on at the first, unchanged by repeat and release, off
    // at the next press.
    kb.SetDown(VK_INSERT, false);
    EXPECT_TRUE(kb.IsToggled(VK_INSERT));
    kb.SetDown(VK_INSERT, true);
    EXPECT_FALSE(kb.IsToggled(VK_INSERT));
    // Shift and Control are still held here, so the empty result comes from Reset.
    kb.Reset();
    EXPECT_TRUE(kb.Modifiers().Empty());
}

}  // namespace
}  // namespace plat
