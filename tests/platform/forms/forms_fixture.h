#pragma once
// A clean window manager per test, on a fake clock: every form is freed,
// the input state cleared and the application's hooks removed afterwards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/forms/driver.h"
#include "platform/forms/forms.h"
#include "platform/input/keyboard.h"
#include "platform/input/mouse_state.h"
#include "platform/input/vk.h"

namespace plat {

class FormsTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
        Reset();
    }
    void Reset() {
        Application->SetModalResponder({});
        Application->OnModalWait = nullptr;
        Application->CloseModalsWithoutDisplay = false;
        Application->OnIdle = nullptr;
        Application->SetMainForm(nullptr);
        Application->SetTarget(nullptr);
        Application->ResetTerminated();
        Application->HintPause = 500;
        Screen->SetCursor(crDefault);
        Keyboard::Instance().Reset();
        MouseState::Instance().Reset();
    }

    // A visible form with a client area at a given screen place.
    TForm* MakeForm(const std::string& name, int x, int y, int w, int h, TBorderStyle border = bsNone) {
        auto* f = new TForm(nullptr);
        f->SetName(name);
        f->SetBorderStyle(border);
        f->SetBounds(x, y, w, h);
        return f;
    }

    // Records events in order.
    std::vector<std::string> log;
    TNotifyEvent Note(const std::string& what) {
        return [this, what](TObject*) { log.push_back(what); };
    }

    FakeClock clock;
    ScopedClock scoped{clock};
};

}  // namespace plat
