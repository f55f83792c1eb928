// Z-order, stay-on-top, activation, hit testing through overlapping and
// translucent forms, modal blocking, dragging and the form registry.
#include "forms_fixture.h"

namespace plat {
namespace {

class WindowManagerTest : public FormsTest {};

// Hidden forms are left out and the order given is kept. With the Z-order as input the result
// reads from back to front, so the last name is the topmost visible form.
std::vector<std::string> Names(const std::vector<TForm*>& forms) {
    std::vector<std::string> out;
    for (TForm* f : forms)
        if (f->Visible()) out.push_back(f->Name());
    return out;
}

TEST_F(WindowManagerTest, StayOnTopFormsStayAboveTheOthers) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    TForm* top = MakeForm("top", 0, 0, 100, 100);
    TForm* b = MakeForm("b", 0, 0, 100, 100);
    top->SetFormStyle(fsStayOnTop);
    a->Show();
    // The stay-on-top form is shown before "b", so plain showing order would leave "b" above it;
    // the expected order a, b, top comes from its style alone.
    top->Show();
    b->Show();
    EXPECT_EQ(Names(Screen->ZOrder()), (std::vector<std::string>{"a", "b", "top"}));
    // Raising "a" carries it past "b" but stops below the stay-on-top form.
    a->BringToFront();
    EXPECT_EQ(Names(Screen->ZOrder()), (std::vector<std::string>{"b", "a", "top"}));
    // Sending it to the back does not take it below the normal forms: the order stays b, a, top.
    top->SendToBack();
    EXPECT_EQ(Names(Screen->ZOrder()), (std::vector<std::string>{"b", "a", "top"}));
    // Without the style it is ranked with the others, so raising "b" now passes it as well.
    top->SetFormStyle(fsNormal);
    b->BringToFront();
    EXPECT_EQ(Names(Screen->ZOrder()), (std::vector<std::string>{"a", "top", "b"}));
}

TEST_F(WindowManagerTest, ActivationEventsFollowShowClickAndHide) {
    TForm* a = MakeForm("a", 0, 0, 100, 100);
    TForm* b = MakeForm("b", 200, 0, 100, 100);
    a->OnActivate = Note("a+");
    a->OnDeactivate = Note("a-");
    b->OnActivate = Note("b+");
    b->OnDeactivate = Note("b-");
    a->Show();
    b->Show();
    // The point lies in "a" only, since "b" starts at x = 200. Activation moves over, the old form
    // being told first: "b-", then "a+".
    drive::ClickAt(50, 50);
    drive::ClickAt(50, 50);  // already active: nothing
    // Hiding the active form hands the activation to the one still visible, which adds "a-" and
    // "b+" to the log.
    a->Hide();
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+", "b-", "a+", "a-", "b+"}));
    EXPECT_EQ(Screen->ActiveForm(), b);
}

TEST_F(WindowManagerTest, AClickGoesToTheTopmostControlThroughOverlappingForms) {
    // back: a button at its centre; middle: translucent, with a label where
    // it overlaps the back form; front: a small stay-on-top form; an
    // invisible (alpha 0) form on top of all lets clicks through.
    TForm* back = MakeForm("back", 0, 0, 300, 300);
    auto* backButton = new TButton(back);
    // The button fills the whole form, so a click reports "back" wherever this form is the one
    // hit.
    backButton->SetBounds(0, 0, 300, 300);
    TForm* middle = MakeForm("middle", 100, 100, 150, 150);
    middle->SetAlphaBlend(true);
    middle->SetAlphaBlendValue(80);
    auto* middleLabel = new TLabel(middle);
    middleLabel->SetAutoSize(false);
    // On the screen the label covers 100 to 150 both ways: (120, 120) hits it, while (180, 120)
    // misses it and falls to the form itself.
    middleLabel->SetBounds(0, 0, 50, 50);
    TForm* front = MakeForm("front", 200, 200, 40, 40);
    front->SetFormStyle(fsStayOnTop);
    auto* frontShape = new TShape(front);
    frontShape->SetBounds(0, 0, 40, 40);
    TForm* ghost = MakeForm("ghost", 0, 0, 300, 300);
    ghost->SetFormStyle(fsStayOnTop);
    ghost->SetAlphaBlend(true);
    ghost->SetAlphaBlendValue(0);
    // Showing order settles the order within each group: "middle" above "back", and "ghost" above
    // "front" among the stay-on-top forms.
    back->Show();
    middle->Show();
    front->Show();
    ghost->Show();
    std::vector<std::string> hits;
    backButton->OnClick = [&](TObject*) { hits.push_back("back"); };
    middleLabel->OnClick = [&](TObject*) { hits.push_back("label"); };
    middle->OnClick = [&](TObject*) { hits.push_back("middle"); };
    frontShape->OnClick = [&](TObject*) { hits.push_back("front"); };
    ghost->OnClick = [&](TObject*) { hits.push_back("ghost"); };
    struct Case {
        int x, y;
        const char* expected;
    } cases[] = {
        {120, 120, "label"},  // the translucent form is above the back form
        {180, 120, "middle"}, // the translucent form's own client area
        {210, 210, "front"},  // stay-on-top above the middle form
        {50, 50, "back"},     // only the back form there; the click raises it
        {120, 120, "back"},   // now above the translucent form
        {210, 210, "front"},  // but never above a stay-on-top form
    };
    // The cases depend on their order, because each click acts on the Z-order the previous ones
    // left. The click at (50, 50) raises "back", which is why (120, 120) answers "label" before it
    // and "back" after it.
    for (const Case& c : cases) {
        hits.clear();
        drive::ClickAt(c.x, c.y);
        EXPECT_EQ(hits, std::vector<std::string>{c.expected}) << c.x << "," << c.y;
    }
    // The lookup passes over the alpha 0 form too, though it is the topmost one covering this
    // point.
    EXPECT_EQ(Screen->FormAt(120, 120), back);
    EXPECT_EQ(Screen->FormAt(400, 400), nullptr);
}

TEST_F(WindowManagerTest, HiddenAndDisabledControlsPassTheClickToTheirParent) {
    TForm* f = MakeForm("f", 0, 0, 200, 200);
    auto* panel = new TPanel(f);
    panel->SetBounds(0, 0, 200, 200);
    auto* hidden = new TSpeedButton(panel);
    hidden->SetBounds(0, 0, 50, 50);
    hidden->SetVisible(false);
    auto* disabled = new TSpeedButton(panel);
    disabled->SetBounds(100, 0, 50, 50);
    disabled->SetEnabled(false);
    f->Show();
    int panelClicks = 0, buttonClicks = 0;
    panel->OnClick = [&](TObject*) { ++panelClicks; };
    // One counter serves both buttons, so a click reaching either would show. The clicks at x = 10
    // and x = 110 fall inside the hidden and the disabled button, and both must count for the
    // panel.
    hidden->OnClick = disabled->OnClick = [&](TObject*) { ++buttonClicks; };
    drive::ClickAt(10, 10);
    drive::ClickAt(110, 10);
    EXPECT_EQ(panelClicks, 2);
    EXPECT_EQ(buttonClicks, 0);
}

TEST_F(WindowManagerTest, AModalFormBlocksInputToTheOthers) {
    TForm* main = MakeForm("main", 0, 0, 300, 300);
    auto* button = new TButton(main);
    button->SetBounds(0, 0, 100, 100);
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    main->Show();
    TForm* box = MakeForm("box", 200, 200, 50, 50);
    // The responder is called with the modal form while its run lasts, so the blocks are checked
    // from inside it. The click at (50, 50) is over the main form's button and outside the box,
    // which starts at (200, 200).
    Application->SetModalResponder([&](TForm& f) {
        EXPECT_TRUE(main->InputBlocked());
        EXPECT_FALSE(f.InputBlocked());
        drive::ClickAt(50, 50);
        EXPECT_EQ(Screen->ActiveForm(), &f);
        return mrOk;
    });
    box->ShowModal();
    EXPECT_EQ(clicks, 0);
    // A form that existed when the modal one opened and is shown during it
    // does not take the input from the modal form.
    TForm* wait = MakeForm("wait", 300, 0, 50, 50);
    Application->SetModalResponder([&](TForm& f) {
        wait->Show();
        EXPECT_EQ(Screen->ActiveForm(), &f);
        EXPECT_TRUE(wait->InputBlocked());
        return mrOk;
    });
    box->ShowModal();
    // Still visible from the second run, this form has to go before the checks below, which expect
    // the activation back on the main form.
    wait->Free();
    EXPECT_FALSE(main->InputBlocked());
    EXPECT_EQ(Screen->ActiveForm(), main);
    // The same click as during the first run now counts. A total of 1 also shows that the blocked
    // click was dropped, not kept for later.
    drive::ClickAt(50, 50);
    EXPECT_EQ(clicks, 1);
}

TEST_F(WindowManagerTest, TheCaptionBarDragsAndItsBoxCloses) {
    TForm* f = MakeForm("f", 100, 100, 200, 150, bsSingle);
    f->Show();
    TPoint origin = f->ClientOrigin();
    EXPECT_EQ(origin, (TPoint{100 + f->FrameWidth(), 100 + f->FrameWidth() + f->CaptionHeight()}));
    // The press is 5 pixels below the form's top, on the caption bar. The pointer travels (20,
    // 30), taking the form from (100, 100) to (120, 130).
    drive::Drag(150, 105, 170, 135);
    EXPECT_EQ(f->Left(), 120);
    EXPECT_EQ(f->Top(), 130);
    bool closed = false;
    f->OnClose = [&](TObject*, TCloseAction&) { closed = true; };
    // The close box is found from the form's position after the drag: 120 + 200 - 8 = 312 across
    // and 130 + 8 = 138 down.
    drive::ClickAt(f->Left() + f->Width() - 8, f->Top() + 8);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(f->Visible());
}

TEST_F(WindowManagerTest, ABorderlessFormDraggedByItsOwnMouseEvents) {
    // The dialogs drag themselves from a shape's mouse events in screen coordinates.
    TForm* f = MakeForm("f", 100, 100, 200, 100);
    auto* frame = new TShape(f);
    frame->SetBounds(0, 0, 200, 100);
    bool dragging = false;
    TPoint last;
    frame->OnMouseDown = [&](TObject*, TMouseButton b, TShiftState, int, int) {
        if (b != mbLeft) return;
        dragging = true;
        // Screen coordinates are needed here because the shape moves along with the form, which
        // would shift coordinates relative to the shape under a still pointer.
        last = Application->CursorPos();
    };
    frame->OnMouseMove = [&](TObject*, TShiftState, int, int) {
        if (!dragging) return;
        TPoint p = Application->CursorPos();
        f->SetBounds(f->Left() + p.X - last.X, f->Top() + p.Y - last.Y, f->Width(), f->Height());
        // Each move adds only the step since the previous one; without this update, earlier steps
        // would be added again. The whole drag sums to (50, -20), giving (150, 80).
        last = p;
    };
    frame->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { dragging = false; };
    f->Show();
    drive::Drag(110, 110, 160, 90);
    EXPECT_EQ(f->Left(), 150);
    EXPECT_EQ(f->Top(), 80);
}

TEST_F(WindowManagerTest, RegistryOfForms) {
    TForm* a = MakeForm("F_Mensaje", 0, 0, 10, 10);
    TForm* b = MakeForm("F_Web", 0, 0, 10, 10);
    EXPECT_EQ(Screen->FormCount(), 2);
    // The lookup ignores case. Both forms are registered from their creation, although neither has
    // been shown yet.
    EXPECT_EQ(Screen->FindForm("f_web"), b);
    EXPECT_EQ(Screen->FindForm("F_Nada"), nullptr);
    EXPECT_FALSE(Screen->MessageBoxVisible());
    a->SetIsMessageBox(true);
    // The mark alone is not enough: the form must also be visible.
    EXPECT_FALSE(Screen->MessageBoxVisible());
    a->Show();
    EXPECT_TRUE(Screen->MessageBoxVisible());
    b->Free();
    EXPECT_EQ(Screen->FormCount(), 1);
    EXPECT_EQ(Screen->FindForm("F_Web"), nullptr);
}

TEST_F(WindowManagerTest, PositionsOnFirstShow) {
    Screen->SetSize(1024, 768);
    TForm* main = MakeForm("main", 10, 20, 600, 400);
    // The main form is never shown in this test; centring on it needs only its bounds.
    Application->SetMainForm(main);
    struct Case {
        TPosition pos;
        TPoint expected;
    } cases[] = {
        {poDesigned, {5, 5}},
        {poScreenCenter, {(1024 - 100) / 2, (768 - 50) / 2}},
        {poMainFormCenter, {10 + 250, 20 + 175}},
    };
    for (const Case& c : cases) {
        // A new form for each case, as the placement belongs to the first show; the position is
        // therefore set before it. Centred on the main form, x is 10 + (600 - 100) / 2 = 260 and y
        // is 20 + (400 - 50) / 2 = 195.
        TForm* f = MakeForm("f", 5, 5, 100, 50);
        f->SetPosition(c.pos);
        f->Show();
        EXPECT_EQ((TPoint{f->Left(), f->Top()}), c.expected) << int(c.pos);
        f->Free();
    }
}

TEST_F(WindowManagerTest, EventsOfShowingAndHiding) {
    TForm* f = MakeForm("f", 0, 0, 10, 10);
    f->OnShow = Note("show");
    f->OnHide = Note("hide");
    f->OnActivate = Note("activate");
    f->OnDestroy = Note("destroy");
    f->Show();
    // Showing a form that is already visible raises neither event again.
    f->Show();
    f->Hide();
    f->Free();
    EXPECT_EQ(log, (std::vector<std::string>{"show", "activate", "hide", "destroy"}));
}

TEST_F(WindowManagerTest, MouseEnterAndLeave) {
    TForm* f = MakeForm("f", 0, 0, 200, 100);
    auto* l = new TLabel(f);
    l->SetAutoSize(false);
    l->SetBounds(10, 10, 50, 20);
    l->OnMouseEnter = Note("enter");
    l->OnMouseLeave = Note("leave");
    f->Show();
    drive::MoveTo(100, 80);
    drive::MoveTo(20, 15);
    // A move within the label, which spans x 10 to 60, must not log a second "enter".
    drive::MoveTo(25, 15);
    EXPECT_TRUE(l->MouseInside());
    drive::MoveTo(100, 80);
    EXPECT_EQ(log, (std::vector<std::string>{"enter", "leave"}));
}

TEST_F(WindowManagerTest, CursorsForTheScreenAndPerControl) {
    TForm* f = MakeForm("f", 0, 0, 200, 100);
    auto* b = new TSpeedButton(f);
    b->SetBounds(0, 0, 50, 50);
    b->SetCursor(crHandPoint);
    f->Show();
    drive::MoveTo(10, 10);
    EXPECT_EQ(Screen->EffectiveCursor(), crHandPoint);
    drive::MoveTo(100, 10);
    EXPECT_EQ(Screen->EffectiveCursor(), crDefault);
    // A cursor set on the screen wins over the control's own, even above the button, until it is
    // set back to the default.
    Screen->SetCursor(crHourGlass);
    drive::MoveTo(10, 10);
    EXPECT_EQ(Screen->EffectiveCursor(), crHourGlass);
    Screen->SetCursor(crDefault);
    Application->SetCursorPos(30, 40);
    EXPECT_EQ(Application->CursorPos(), (TPoint{30, 40}));
}

TEST_F(WindowManagerTest, HintAfterThePause) {
    TForm* f = MakeForm("f", 0, 0, 200, 100);
    auto* b = new TSpeedButton(f);
    b->SetBounds(0, 0, 50, 50);
    b->SetHint("Arrancar");
    b->SetShowHint(true);
    f->Show();
    Application->HintPause = 300;
    drive::MoveTo(10, 10);
    // No time has passed on the test clock since the pointer arrived, so processing messages shows
    // no hint yet.
    Application->ProcessMessages();
    EXPECT_EQ(Application->HintText(), "");
    // Reaching the pause exactly is enough, but the hint appears only once messages are processed
    // after the clock has moved.
    clock.Advance(300);
    Application->ProcessMessages();
    EXPECT_EQ(Application->HintText(), "Arrancar");
    drive::ClickAt(10, 10);
    EXPECT_EQ(Application->HintText(), "");
}

}  // namespace
}  // namespace plat
