// The two pumps, modal loops and timers.
#include "forms_fixture.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace plat {
namespace {

// The tests share one count of idle steps, which CountIdle raises by one each time the step runs.
class LoopTest : public FormsTest {
protected:
    int ticks = 0;
    void CountIdle() {
        Application->OnIdle = [this](TObject*, bool& done) {
            ++ticks;
            done = false;
        };
    }
};

// ProcessMessages only deals with what is pending, while HandleMessage goes on to the idle step
// when nothing is. Code that pumps messages in the middle of its work can therefore not set off
// another step.
TEST_F(LoopTest, ProcessMessagesNeverRunsTheIdleStep) {
    CountIdle();
    for (int i = 0; i < 5; ++i) Application->ProcessMessages();
    EXPECT_EQ(ticks, 0);
    Application->HandleMessage();
    EXPECT_EQ(ticks, 1);
}

// Three passes: the first handles the key, which throws; the second runs the idle step, which
// throws; the third runs it again normally. That makes two reports and two idle steps.
TEST_F(LoopTest, AnExceptionOutOfAHandlerIsReportedAndTheLoopGoesOn) {
    std::vector<std::string> reported;
    Application->OnException = [&](TObject*, const std::exception& e) { reported.push_back(e.what()); };
    TForm* f = MakeForm("f", 0, 0, 100, 100);
    f->SetKeyPreview(true);
    f->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { throw std::runtime_error("from a key"); };
    f->Show();
    int idles = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        if (++idles == 1) throw std::runtime_error("from the idle step");
    };
    Application->PostEvent({TInputEvent::KeyDown, 'A'});
    Application->HandleMessage();
    Application->HandleMessage();
    Application->HandleMessage();
    EXPECT_EQ(reported, (std::vector<std::string>{"from a key", "from the idle step"}));
    EXPECT_EQ(idles, 2) << "the idle step runs again after throwing";
    // The fixture's Reset does not clear this hook, and the handler refers to a local vector, so
    // it must be removed before the test returns.
    Application->OnException = nullptr;
}

TEST_F(LoopTest, AQueuedEventIsHandledBeforeTheIdleStep) {
    CountIdle();
    TForm* f = MakeForm("f", 0, 0, 100, 100);
    f->SetKeyPreview(true);
    int keys = 0;
    f->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++keys; };
    f->Show();
    Application->PostEvent({TInputEvent::KeyDown, 'A'});
    // One pass does either an event or the idle step, not both: the key is handled and ticks stays
    // 0 until the next call.
    Application->HandleMessage();
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(ticks, 0);
    Application->HandleMessage();
    EXPECT_EQ(ticks, 1);
}

TEST_F(LoopTest, ModalLoopsTickAndNest) {
    // A modal dialog opens a second modal dialog (from a timer, as a click
    // would); the idle step keeps ticking in both loops, and a
    // ProcessMessages inside the inner one does not tick.
    TForm* outer = MakeForm("outer", 0, 0, 200, 200);
    TForm* inner = MakeForm("inner", 50, 50, 100, 100);
    auto* opener = new TTimer(outer);
    opener->SetInterval(30);
    TModalResult innerResult = mrNone;
    opener->OnTimer = [&](TObject*) {
        // Switching itself off makes the timer fire once; otherwise it would be due again after
        // the inner dialog closed and would open it anew.
        opener->SetEnabled(false);
        innerResult = inner->ShowModal();
    };
    auto* pumper = new TTimer(inner);
    pumper->SetInterval(30);
    // Starting at -1 tells a timer that never fired from one that fired and saw no tick, which
    // gives 0.
    int pumpTicks = -1;
    pumper->OnTimer = [&](TObject*) {
        pumper->SetEnabled(false);
        int before = ticks;
        Application->ProcessMessages();
        pumpTicks = ticks - before;
    };
    int outerBefore = 0, innerTicks = 0, outerAfter = 0;
    // Time moves only here, 10 ms a step, so the opener's 30 ms are up after 3 steps. The inner
    // dialog then takes 6 steps and the outer one 2 more before it closes.
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        ++ticks;
        clock.Advance(10);
        if (inner->Visible()) {
            // innerResult is still mrNone while the inner dialog is open, because it is assigned
            // only when ShowModal returns. Visibility must therefore be tested first, or these
            // steps would be counted as outer ones.
            if (++innerTicks == 6) inner->SetModalResult(mrOk);
        } else if (innerResult == mrNone) {
            ++outerBefore;
        } else if (++outerAfter == 2) {
            outer->SetModalResult(mrCancel);
        }
    };
    EXPECT_EQ(outer->ShowModal(), mrCancel);
    EXPECT_EQ(innerResult, mrOk);
    EXPECT_EQ(pumpTicks, 0);
    EXPECT_EQ(outerBefore, 3);
    EXPECT_EQ(innerTicks, 6);
    EXPECT_EQ(outerAfter, 2);
    EXPECT_FALSE(outer->Visible());
    EXPECT_FALSE(inner->Visible());
}

// The box is opened from within the idle step, so its modal loop runs while that step has not
// returned. A depth that never passes 1 shows that the loop leaves the step out meanwhile, and the
// single timer pass shows that timers still run.
TEST_F(LoopTest, TheIdleStepIsNotReenteredByAModalLoopItOpens) {
    TForm* box = MakeForm("box", 0, 0, 100, 50);
    int depth = 0, maxDepth = 0, passes = 0;
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        ++depth;
        maxDepth = std::max(maxDepth, depth);
        // The count makes the box open only once; without it, a later step would open it again
        // after it closed.
        if (!box->Visible() && ticks++ == 0) box->ShowModal();
        --depth;
    };
    Application->SetModalResponder([&](TForm& f) {
        // Let the modal loop run a few passes, then close it.
        auto* t = new TTimer(&f);
        // The form owns the timer, which outlives this responder and closes the box later.
        // Returning mrNone lets the loop run until then.
        t->SetInterval(20);
        t->OnTimer = [&](TObject*) {
            ++passes;
            f.SetModalResult(mrOk);
        };
        return mrNone;
    });
    Application->HandleMessage();
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(passes, 1);
}

TEST_F(LoopTest, TimersFireInBothPumpsButNeverInsideThemselves) {
    TForm* f = MakeForm("f", 0, 0, 10, 10);
    auto* t = new TTimer(f);
    t->SetInterval(100);
    int fired = 0, nested = 0;
    t->OnTimer = [&](TObject*) {
        ++fired;
        // Two whole intervals go by inside the handler, so the timer is due again when the nested
        // pump runs; only the guard against re-entry keeps nested at 0.
        clock.Advance(200);
        int before = fired;
        Application->ProcessMessages();  // due again, but running: not re-entered
        nested += fired - before;
    };
    Application->ProcessMessages();
    EXPECT_EQ(fired, 0);
    clock.Advance(100);
    Application->ProcessMessages();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(nested, 0);
    clock.Advance(100);
    Application->HandleMessage();
    // Some 300 ms have passed since the first firing, 200 in the handler and 100 after it, yet the
    // timer fires just once more: missed intervals are not made up.
    EXPECT_EQ(fired, 2);
    t->SetEnabled(false);
    clock.Advance(1000);
    Application->ProcessMessages();
    EXPECT_EQ(fired, 2);
}

// The pump must not touch the timer once its handler returns, as it may be gone by then. In the
// handler Free comes last, since the captures may go with the timer.
TEST_F(LoopTest, ATimerMayFreeItself) {
    TForm* f = MakeForm("f", 0, 0, 10, 10);
    auto* t = new TTimer(f);
    t->SetInterval(10);
    int fired = 0;
    t->OnTimer = [&](TObject* s) {
        ++fired;
        static_cast<TTimer*>(s)->Free();
    };
    clock.Advance(10);
    Application->ProcessMessages();
    clock.Advance(10);
    Application->ProcessMessages();
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(f->FindComponent(""), nullptr);
}

// Run has no other way out here: closing the form set as main is what marks the application as
// terminated. The fixture resets that mark, or loops in later tests would end at once.
TEST_F(LoopTest, RunEndsWhenTheMainFormCloses) {
    TForm* main = MakeForm("main", 0, 0, 100, 100);
    Application->SetMainForm(main);
    main->Show();
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        if (++ticks == 3) main->Close();
    };
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
    EXPECT_EQ(ticks, 3);
}

// No result was ever given to the box, so the loop itself has to supply mrCancel when the
// application ends.
TEST_F(LoopTest, TerminateEndsAModalLoopWithCancel) {
    TForm* box = MakeForm("box", 0, 0, 100, 100);
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        Application->Terminate();
    };
    EXPECT_EQ(box->ShowModal(), mrCancel);
}

// The responder gives no answer and sets no result, so only the limit of 50 passes ends the loop,
// with mrCancel.
TEST_F(LoopTest, AnUnansweredModalFormEndsAfterThePassLimitInTests) {
    TForm* box = MakeForm("box", 0, 0, 100, 100);
    Application->SetModalResponder([](TForm&) { return mrNone; });
    Application->ModalPassLimit = 50;
    EXPECT_EQ(box->ShowModal(), mrCancel);
    // The fixture's Reset leaves this limit alone, and a low one would cut short the modal loops
    // of later tests.
    Application->ModalPassLimit = 100000;
}

TEST_F(LoopTest, ReleaseFreesTheFormAtTheNextPump) {
    TForm* f = MakeForm("gone", 0, 0, 100, 100);
    bool destroyed = false;
    f->OnDestroy = [&](TObject*) { destroyed = true; };
    f->Show();
    f->Release();
    // Release only marks the form, which lets a form's own handler call it; the form still exists
    // until the pump runs.
    EXPECT_EQ(Screen->FindForm("gone"), f);
    Application->ProcessMessages();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(Screen->FindForm("gone"), nullptr);
}

// OnClose decides what Close does by changing its action argument. In this table caMinimize ends
// like caHide, with the form hidden but kept, and caNone leaves it on the screen.
TEST_F(LoopTest, CloseActions) {
    struct Case {
        TCloseAction action;
        bool visibleAfter, existsAfter;
    } cases[] = {{caHide, false, true}, {caNone, true, true}, {caFree, false, false}, {caMinimize, false, true}};
    for (const Case& c : cases) {
        TForm* f = MakeForm("closing", 0, 0, 100, 100);
        f->OnClose = [&](TObject*, TCloseAction& a) { a = c.action; };
        f->Show();
        f->Close();
        // A form closed with caFree may go only at the next pump, so the search has to wait for
        // it.
        Application->ProcessMessages();
        TForm* found = Screen->FindForm("closing");
        EXPECT_EQ(found != nullptr, c.existsAfter) << int(c.action);
        if (found) {
            EXPECT_EQ(found->Visible(), c.visibleAfter) << int(c.action);
            // Every round uses the same name, so a form left over would be found in place of the
            // next one.
            found->Free();
        }
    }
}

TEST_F(LoopTest, CloseQueryCanRefuseAndAModalLoopGoesOn) {
    TForm* box = MakeForm("box", 0, 0, 100, 100);
    int asked = 0;
    // The first question gets false (1 > 1) and the second true (2 > 1). The refused mrOk does not
    // end the loop, so a second idle step sets it again, which gives two questions and two ticks.
    box->OnCloseQuery = [&](TObject*, bool& can) { can = ++asked > 1; };
    Application->OnIdle = [&](TObject*, bool& done) {
        done = false;
        ++ticks;
        box->SetModalResult(mrOk);
    };
    EXPECT_EQ(box->ShowModal(), mrOk);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(ticks, 2);
}

// Closing from inside the modal loop gives the result mrCancel, and the close and hide events come
// once each, in that order, so leaving the loop does not close the form a second time.
TEST_F(LoopTest, ClosingAModalFormSetsCancel) {
    TForm* box = MakeForm("box", 0, 0, 100, 100);
    std::vector<std::string> order;
    box->OnClose = [&](TObject*, TCloseAction&) { order.push_back("close"); };
    box->OnHide = [&](TObject*) { order.push_back("hide"); };
    Application->SetModalResponder([](TForm& f) {
        f.Close();
        return mrNone;
    });
    EXPECT_EQ(box->ShowModal(), mrCancel);
    EXPECT_EQ(order, (std::vector<std::string>{"close", "hide"}));
}

}  // namespace
}  // namespace plat
