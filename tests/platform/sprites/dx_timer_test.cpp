/*
 * Drives the frame timer by hand on a fake clock, so waits and lags come out as exact
 * milliseconds. Enabling a loaded timer makes it the one idle handler, and each idle call then
 * either sleeps for the rest of the interval or runs OnTimer with the time since the last frame.
 * The handler is state shared by all timers, so the tests also follow when it is set and cleared:
 * by loading, enabling, the application's focus and destruction.
 */
#include "platform/sprites/dx_timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/core/clock.h"

namespace {

class DXTimerTest : public ::testing::Test {
protected:
    plat::FakeClock clock{45000.5, 5000};
    // Members are built in order and destroyed in reverse, so the fake clock is in place for the
    // timer's whole life.
    plat::ScopedClock scoped{clock};
    TDXTimer timer;
    std::vector<int> lags;

    // Enabled starts out true, so it is set to false before Loaded; otherwise every test would
    // begin with this timer as the idle handler.
    void SetUp() override {
        timer.OnTimer = [this](TCustomDXTimer&, int lag) { lags.push_back(lag); };
        // As the main form stores it: disabled, 15 ms, not active-only.
        timer.IniciarCarga();
        timer.SetEnabled(false);
        timer.SetInterval(15);
        timer.SetActiveOnly(false);
        timer.Loaded();
    }
    // Starts the timer and runs its immediate first frame.
    void Start() {
        // The first frame comes with lag 1 whatever the clock says. Its lag is cleared so that a
        // test sees just the frames it causes itself.
        timer.SetEnabled(true);
        timer.ProcesarInactividad();
        lags.clear();
    }
};

// With 15 ms between frames, 5 ms gone leaves a sleep of 10, and 14 leaves 1. No time gone counts
// as 1 ms, hence a sleep of 14 and not 15. From 15 ms on the frame runs without sleeping, and the
// lag is the full time gone, 40 in the last case.
TEST_F(DXTimerTest, WaitsOutTheIntervalOrRunsAFrame) {
    struct Case {
        uint32_t after;  // ms since the last frame
        uint32_t slept;
        int lag;  // 0: no frame
    } cases[] = {{5, 10, 0}, {0, 14, 0}, {14, 1, 0}, {15, 0, 15}, {40, 0, 40}};
    for (const auto& c : cases) {
        Start();
        clock.Advance(c.after);
        uint32_t before = clock.Ticks();
        EXPECT_FALSE(timer.ProcesarInactividad());  // never done
        EXPECT_EQ(clock.Ticks() - before, c.slept) << c.after;
        if (c.lag)
            EXPECT_EQ(lags, std::vector<int>{c.lag}) << c.after;
        else
            EXPECT_TRUE(lags.empty()) << c.after;
        // Enabling a running timer changes nothing, so without this the next Start would not get
        // its immediate frame.
        timer.SetEnabled(false);
    }
}

// The call that sleeps returns without a frame; the next one finds 5 + 10 = 15 ms gone and runs
// it.
TEST_F(DXTimerTest, AfterASleepTheNextCallRunsTheFrame) {
    Start();
    clock.Advance(5);
    timer.ProcesarInactividad();  // sleeps 10
    timer.ProcesarInactividad();
    EXPECT_EQ(lags, std::vector<int>{15});
}

TEST_F(DXTimerTest, IntervalZeroRunsEveryCall) {
    // A negative interval is stored as 0.
    timer.SetInterval(-5);
    EXPECT_EQ(timer.Interval(), 0);
    Start();
    timer.ProcesarInactividad();
    clock.Advance(3);
    timer.ProcesarInactividad();
    // No time passed before the first call, yet its lag is 1: a frame's lag is at least 1.
    EXPECT_EQ(lags, (std::vector<int>{1, 3}));
}

TEST_F(DXTimerTest, FirstFrameAfterAStartRunsAtOnceWithLagOne) {
    clock.Advance(100000);
    timer.SetEnabled(true);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &timer);
    timer.ProcesarInactividad();
    EXPECT_EQ(lags, std::vector<int>{1});
}

TEST_F(DXTimerTest, EnabledControlsTheIdleHandler) {
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    EXPECT_TRUE(timer.ProcesarInactividad());  // not the handler: nothing runs
    EXPECT_TRUE(lags.empty());
    Start();
    clock.Advance(20);
    timer.SetEnabled(true);  // unchanged: the running timer keeps its last tick
    timer.ProcesarInactividad();
    EXPECT_EQ(lags, std::vector<int>{20});
    timer.SetEnabled(false);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    clock.Advance(50);
    timer.ProcesarInactividad();
    EXPECT_EQ(lags.size(), 1u);
    timer.SetEnabled(true);
    timer.ProcesarInactividad();
    // The 50 ms spent stopped are not counted: the restart begins again with lag 1.
    EXPECT_EQ(lags, (std::vector<int>{20, 1}));
}

// The start's frame and 64 more make 65 at 960 ms, and the one at 1000 ms closes the count at 66.
// That closing frame is not counted again, so the next second holds 49 + 1 = 50. Until a second is
// full the previous value stays.
TEST_F(DXTimerTest, FrameRateOverEachFullSecond) {
    Start();  // the start's own frame is the first of the count
    for (int i = 0; i < 64; ++i) {
        clock.Advance(15);
        timer.ProcesarInactividad();
    }
    EXPECT_EQ(timer.FrecuenciaFotogramas(), 0);  // 960 ms: not yet a second
    clock.Advance(40);
    timer.ProcesarInactividad();  // 66 frames over 1000 ms
    EXPECT_EQ(timer.FrecuenciaFotogramas(), 66);
    // The next value comes a second after this one: 50 frames of 20 ms.
    for (int i = 0; i < 49; ++i) {
        clock.Advance(20);
        timer.ProcesarInactividad();
    }
    EXPECT_EQ(timer.FrecuenciaFotogramas(), 66);
    clock.Advance(20);
    timer.ProcesarInactividad();
    EXPECT_EQ(timer.FrecuenciaFotogramas(), 50);
}

TEST_F(DXTimerTest, WhileLoadingEnabledIsOnlyStored) {
    TDXTimer t;
    t.IniciarCarga();
    // Going through false makes the next call a real change, as Enabled is true by default. Even
    // so the handler is set by Loaded alone.
    t.SetEnabled(false);
    t.SetEnabled(true);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    t.Loaded();
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &t);
}

TEST_F(DXTimerTest, ActiveOnlyFollowsTheApplicationsFocus) {
    int activations = 0, deactivations = 0;
    timer.OnActivate = [&](TCustomDXTimer&) { ++activations; };
    timer.OnDeactivate = [&](TCustomDXTimer&) { ++deactivations; };
    timer.SetActiveOnly(true);
    Start();
    timer.GanchoVentanaPrincipal(MensajeVentana::DesactivarAplicacion);
    EXPECT_EQ(deactivations, 1);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    // Started while inactive: running, but no idle handler until activated.
    timer.SetEnabled(false);
    timer.SetEnabled(true);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    timer.GanchoVentanaPrincipal(MensajeVentana::Otro);
    EXPECT_EQ(activations, 0);
    timer.GanchoVentanaPrincipal(MensajeVentana::ActivarAplicacion);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &timer);
    timer.ProcesarInactividad();
    // Activation counts as a fresh start, so the frame runs at once with lag 1.
    EXPECT_EQ(lags, std::vector<int>{1});
    // Without ActiveOnly the game keeps running in the background.
    timer.SetActiveOnly(false);
    timer.GanchoVentanaPrincipal(MensajeVentana::DesactivarAplicacion);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &timer);
}

// The restart inside the callback must outlast the frame that made it. The second call then runs
// at once with lag 1, although no time has passed and the 15 ms interval would otherwise make it
// sleep.
TEST_F(DXTimerTest, AFrameMayStopAndRestartTheTimer) {
    Start();
    timer.OnTimer = [this](TCustomDXTimer& t, int lag) {
        lags.push_back(lag);
        t.SetEnabled(false);
        t.SetEnabled(true);
    };
    clock.Advance(30);
    timer.ProcesarInactividad();
    timer.ProcesarInactividad();
    EXPECT_EQ(lags, (std::vector<int>{30, 1}));
}

TEST(DXTimer, ConstructionDefaultsAndDestruction) {
    auto* t = new TDXTimer;
    EXPECT_TRUE(t->ActiveOnly());
    EXPECT_TRUE(t->Enabled());
    EXPECT_EQ(t->Interval(), 1000);
    t->Loaded();
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), t);
    // The destructor must clear the shared handler, or it would keep pointing at freed memory.
    delete t;
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
}

}  // namespace
