// The main form's frame timer and the application's activation messages.
#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/forms/application.h"
#include "shell/principal.h"
#include "tests/support/support.h"

TEST(TemporizadorPrincipal, KeepsRunningWithoutTheFocusAndHearsTheActivationMessages) {
    testsupport::TempDir dir;
    plat::ScopedBase base(dir.path());
    TF_Principal f(nullptr);
    EXPECT_FALSE(f.DXTimer.ActiveOnly());
    EXPECT_FALSE(f.DXTimer.Enabled());
    int activada = 0, desactivada = 0;
    f.DXTimer.OnActivate = [&](TCustomDXTimer&) { ++activada; };
    f.DXTimer.OnDeactivate = [&](TCustomDXTimer&) { ++desactivada; };
    f.DXTimer.SetEnabled(true);
    ASSERT_EQ(TCustomDXTimer::ManejadorInactividad(), &f.DXTimer);

    plat::Application->SetActive(false);
    EXPECT_EQ(desactivada, 1);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &f.DXTimer) << "the game goes on behind another window";
    plat::Application->SetActive(true);
    EXPECT_EQ(activada, 1);

    // An active-only timer is stopped and resumed by the same messages.
    f.DXTimer.SetActiveOnly(true);
    plat::Application->SetActive(false);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), nullptr);
    plat::Application->SetActive(true);
    EXPECT_EQ(TCustomDXTimer::ManejadorInactividad(), &f.DXTimer);
    EXPECT_EQ(activada, 2);
    EXPECT_EQ(desactivada, 2);
    f.DXTimer.SetEnabled(false);
}

TEST(TemporizadorPrincipal, AGoneFormLeavesNoHookBehind) {
    testsupport::TempDir dir;
    plat::ScopedBase base(dir.path());
    { TF_Principal f(nullptr); }
    // The messages of a later run reach no freed timer (the sanitizers would see it).
    plat::Application->SetActive(false);
    plat::Application->SetActive(true);
    SUCCEED();
}
