// What each control does when driven from code and by the user.
#include <functional>

#include "forms_fixture.h"

namespace plat {
namespace {

// Exercises the form controls on a 600 by 400 form, through property calls and through simulated
// mouse and keyboard input. The tests build controls owned by the form, attach handlers that count
// or log, show the form when input is needed, and then compare state and event order. Simulated
// keys carry no target, so they reach whichever control has the focus, while mouse input is given
// in screen coordinates. The table-driven tests build a form of their own for each case and free
// it afterwards, so no control carries over to the next case.
class ControlsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("f", 0, 0, 600, 400);
    }
    TForm* form = nullptr;
};

// Setting a property from code raises exactly the events the VCL raises.
TEST_F(ControlsTest, PropertySetFromCodeRaisesOnlyThePlatformsEvents) {
    // One row of the table: run builds and drives a control on the form it is given, and expected
    // is the whole list of events in order, so an extra event fails the row as surely as a missing
    // one.
    struct Case {
        const char* what;
        std::function<void(TForm*, std::vector<std::string>&)> run;
        std::vector<std::string> expected;
    };
    // The handler keeps a reference to the event list, not a copy. The list must therefore outlive
    // the control, which holds because the loop below declares it before making the form and frees
    // the form within the same pass.
    auto hook = [](TControl* c, std::vector<std::string>& events) {
        c->OnClick = [&events](TObject*) { events.push_back("click"); };
    };
    Case cases[] = {
        {"edit text", [&](TForm* f, auto& ev) {
             auto* e = new TEdit(f);
             e->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             e->SetText("abc");
             e->SetText("abc");  // unchanged: nothing
         }, {"change"}},
        {"memo lines", [&](TForm* f, auto& ev) {
             auto* m = new TMemo(f);
             m->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             // Each line added counts as a change of its own, so two calls give two events; they
             // are not merged into one.
             m->Lines().Add("uno");
             m->Lines().Add("dos");
         }, {"change", "change"}},
        {"check box checked", [&](TForm* f, auto& ev) {
             auto* c = new TCheckBox(f);
             hook(c, ev);
             // Three calls give two clicks: unchecked to checked is one, setting checked again is
             // none, and checked to grayed is the other.
             c->SetChecked(true);
             c->SetChecked(true);
             c->SetState(cbGrayed);
         }, {"click", "click"}},
        {"radio button checked", [&](TForm* f, auto& ev) {
             auto* a = new TRadioButton(f);
             auto* b = new TRadioButton(f);
             a->OnClick = [&ev](TObject*) { ev.push_back("a"); };
             b->OnClick = [&ev](TObject*) { ev.push_back("b"); };
             // Both buttons sit on the same form and so exclude each other. Only the button being
             // checked reports a click.
             a->SetChecked(true);
             b->SetChecked(true);  // unchecks a without a click for a
             EXPECT_FALSE(a->Checked());
         }, {"a", "b"}},
        {"radio group index", [&](TForm* f, auto& ev) {
             auto* g = new TRadioGroup(f);
             g->Items().Add("uno");
             g->Items().Add("dos");
             hook(g, ev);
             // The group reports the new choice once, and setting the same index again is silent.
             // The matching inner button is checked as well, so index and buttons agree.
             g->SetItemIndex(1);
             g->SetItemIndex(1);
             EXPECT_TRUE(g->Buttons(1)->Checked());
         }, {"click"}},
        {"track bar position", [&](TForm* f, auto& ev) {
             auto* t = new TTrackBar(f);
             t->SetParams(0, 0, 100);
             t->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             // Four setter calls here give three changes: 0 to 40, then 40 to 100 by clamping,
             // then 100 down to 50 when the maximum shrinks. The repeated 40 gives none.
             t->SetPosition(40);
             t->SetPosition(40);
             t->SetPosition(500);  // clamped to 100
             EXPECT_EQ(t->Position(), 100);
             t->SetMax(50);        // the position follows the range
         }, {"change", "change", "change"}},
        {"list box index", [&](TForm* f, auto& ev) {
             auto* l = new TListBox(f);
             l->Items().Add("a");
             hook(l, ev);
             l->SetItemIndex(0);
         }, {}},
        {"combo box index and text", [&](TForm* f, auto& ev) {
             auto* c = new TComboBox(f);
             c->Items().Add("a");
             c->Items().Add("b");
             hook(c, ev);
             c->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             // Index and text follow each other in both directions: index 1 makes the text "b",
             // and the text "a" brings the index back to 0. Neither direction raises an event.
             c->SetItemIndex(1);
             EXPECT_EQ(c->Text(), "b");
             c->SetText("a");
             EXPECT_EQ(c->ItemIndex(), 0);
         }, {}},
        {"page control active page", [&](TForm* f, auto& ev) {
             auto* pc = new TPageControl(f);
             new TTabSheet(pc);
             auto* second = new TTabSheet(pc);
             pc->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             // Making a page active from code shows it and hides the one before, but OnChange is
             // kept for the user's own tab clicks, as PageControlTabsAndHiddenTabs shows.
             pc->SetActivePage(second);
             EXPECT_TRUE(second->Visible());
             EXPECT_FALSE(pc->Pages(0)->Visible());
         }, {}},
        {"speed button down", [&](TForm* f, auto& ev) {
             auto* b = new TSpeedButton(f);
             // The group has to be set first, because a button without a group ignores SetDown and
             // the row would then prove nothing.
             b->SetGroupIndex(1);
             hook(b, ev);
             b->SetDown(true);
         }, {}},
        {"scroll bar position", [&](TForm* f, auto& ev) {
             auto* s = new TScrollBar(f);
             s->OnChange = [&ev](TObject*) { ev.push_back("change"); };
             s->SetPosition(10);
             s->SetPosition(10);
         }, {"change"}},
        {"label caption", [&](TForm* f, auto& ev) {
             auto* l = new TLabel(f);
             hook(l, ev);
             l->SetCaption("x");
         }, {}},
        {"click from code", [&](TForm* f, auto& ev) {
             auto* b = new TSpeedButton(f);
             hook(b, ev);
             b->Click();
         }, {"click"}},
    };
    // The failure text carries the row's name, since rows share this one comparison and could not
    // be told apart otherwise.
    for (Case& c : cases) {
        std::vector<std::string> events;
        TForm* f = MakeForm("case", 0, 0, 300, 300);
        c.run(f, events);
        EXPECT_EQ(events, c.expected) << c.what;
        f->Free();
    }
}

TEST_F(ControlsTest, TypingIntoAnEdit) {
    // In the upper case row the literal is split after \xF1 because a hex escape takes in every
    // hex digit that follows, and the next letter, a, is one. Text is held one byte per character,
    // so 0xF1 turns into 0xD1, the Windows-1252 capital.
    struct Case {
        const char* what;
        std::function<void(TEdit*)> setup;
        std::string typed;
        std::string expected;
    } cases[] = {
        {"plain", [](TEdit*) {}, "Hola", "Hola"},
        {"backspace", [](TEdit*) {}, "abc\bd", "abd"},
        {"max length", [](TEdit* e) { e->SetMaxLength(3); }, "abcdef", "abc"},
        {"upper case", [](TEdit* e) { e->SetCharCase(ecUpperCase); }, "ma\xF1" "ana", "MA\xD1" "ANA"},
        {"read only", [](TEdit* e) { e->SetReadOnly(true); }, "abc", ""},
        {"Windows-1252 bytes", [](TEdit*) {}, "\xBF\x80", "\xBF\x80"},
        {"control characters are not text", [](TEdit*) {}, "a\x01\x7F", "a"},
    };
    for (const Case& c : cases) {
        TForm* f = MakeForm("case", 0, 0, 300, 100);
        auto* e = new TEdit(f);
        // Limits are set before any key arrives, as they act on typing: with a maximum length of
        // 3, "abcdef" stops at "abc".
        c.setup(e);
        // Showing the form gives the focus to its only edit, so the typed keys need no SetFocus
        // call.
        f->Show();
        drive::Type(c.typed);
        EXPECT_EQ(e->Text(), c.expected) << c.what;
        f->Free();
    }
}

TEST_F(ControlsTest, EditCaretSelectionAndKeys) {
    auto* e = new TEdit(form);
    int changes = 0;
    e->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    drive::Type("abcd");
    EXPECT_EQ(changes, 4);
    // The caret stands at 4 after typing. Left takes it to 3, and Left with Shift takes it to 2
    // while selecting the character passed over, so the selection starts at 2 and holds "c".
    drive::Key(VK_LEFT);
    drive::Key(VK_LEFT, ssShift);
    EXPECT_EQ(e->SelStart(), 2);
    EXPECT_EQ(e->SelLength(), 1);
    EXPECT_EQ(e->SelText(), "c");
    // Typing over a selection replaces it: "ab", then X for "c", then "d".
    drive::Type("X");
    EXPECT_EQ(e->Text(), "abXd");
    drive::Key(VK_HOME);
    drive::Key(VK_DELETE);
    EXPECT_EQ(e->Text(), "bXd");
    e->SelectAll();
    // With everything selected the new text replaces the whole, and the caret ends after it, at 5,
    // the length of "nuevo".
    e->SetSelText("nuevo");
    EXPECT_EQ(e->Text(), "nuevo");
    EXPECT_EQ(e->SelStart(), 5);
}

TEST_F(ControlsTest, AKeySwallowedByTheHandlerIsNotTyped) {
    // A password box refuses blanks in its key-press handler.
    auto* e = new TEdit(form);
    e->SetPasswordChar('*');
    // The key comes by reference, and setting it to 0 is how a handler cancels it. Typing "a b"
    // therefore leaves "ab", shown as two mask characters while Text still returns the real
    // letters.
    e->OnKeyPress = [](TObject*, char& k) {
        if (k == ' ') k = 0;
    };
    form->Show();
    drive::Type("a b");
    EXPECT_EQ(e->Text(), "ab");
    EXPECT_EQ(e->DisplayText(), "**");
}

TEST_F(ControlsTest, FocusingAnEditSelectsItsText) {
    auto* first = new TEdit(form);
    auto* second = new TEdit(form);
    second->SetText("123");
    form->Show();
    (void)first;
    // Tab moves the focus from the first edit to the second, and arriving by Tab selects the three
    // characters there. That is why the 9 typed next replaces "123" rather than joining it.
    drive::Key(VK_TAB);
    EXPECT_EQ(second->SelLength(), 3);
    drive::Type("9");
    EXPECT_EQ(second->Text(), "9");
}

TEST_F(ControlsTest, MemoLinesAndText) {
    auto* m = new TMemo(form);
    m->Lines().Add("uno");
    m->Lines().Add("dos");
    // Lines are joined with CR LF between them and none after the last one.
    EXPECT_EQ(m->Text(), "uno\r\ndos");
    form->Show();
    m->SetFocus();
    // The caret goes to the end first, so that the typed return opens a third line after "dos"
    // instead of splitting text further up.
    m->SetSelStart(static_cast<int>(m->Text().size()));
    drive::Type("\rtres");
    EXPECT_EQ(m->Lines().Count(), 3);
    EXPECT_EQ(m->Lines()[2], "tres");
    // A lone line feed separates lines too, not just the CR LF pair that Text itself produces.
    m->SetText("a\nb");
    EXPECT_EQ(m->Lines().Count(), 2);
    m->Lines().Clear();
    EXPECT_EQ(m->Text(), "");
}

TEST_F(ControlsTest, ListBoxChoiceByMouseAndKeys) {
    auto* l = new TListBox(form);
    l->SetBounds(10, 10, 120, 100);
    for (int i = 0; i < 20; ++i) l->Items().Add("item " + std::to_string(i));
    int clicks = 0;
    l->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    EXPECT_TRUE(l->ScrollBarShown());
    TRect r = l->ItemRect(2);
    // ItemRect answers in the list's own coordinates while the mouse driver wants screen ones, so
    // the point has to be converted.
    TPoint p = l->ClientToScreen({r.Left + 5, r.Top + 2});
    drive::ClickAt(p.X, p.Y);
    EXPECT_EQ(l->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    drive::Key(VK_DOWN);
    EXPECT_EQ(l->ItemIndex(), 3);
    drive::Key(VK_END);
    EXPECT_EQ(l->ItemIndex(), 19);
    EXPECT_GT(l->TopIndex(), 0);
    // Choosing by key counts as a click just as the mouse does: one for the mouse, one for Down
    // and one for End.
    EXPECT_EQ(clicks, 3);
    // The wheel scrolls without choosing.
    TPoint mid = drive::CenterOf(*l);
    Application->DispatchMouseWheel(mid.X, mid.Y, +1);
    // End left the last item at the bottom, with the top at 20 minus the visible count. One wheel
    // step of +1 moves the list three items back towards the start, hence the further 3.
    EXPECT_EQ(l->TopIndex(), 20 - l->VisibleCount() - 3);
    EXPECT_EQ(l->ItemIndex(), 19);
    // Emptying the list must also drop the choice, or index 19 would point past its end.
    l->Items().Clear();
    EXPECT_EQ(l->ItemIndex(), -1);
    EXPECT_FALSE(l->ScrollBarShown());
}

TEST_F(ControlsTest, OwnerDrawnListBoxDrawsThroughItsHandler) {
    SDL_Surface* target = SDL_CreateRGBSurface(SDL_SWSURFACE, 600, 400, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Painting needs a surface to go to. It is detached again before being freed at the end, so
    // the application does not keep a pointer to a dead surface.
    Application->SetTarget(target);
    auto* l = new TListBox(form);
    l->SetStyle(lbOwnerDrawFixed);
    l->SetItemHeight(20);
    l->Items().Add("a");
    l->Items().Add("b");
    l->SetItemIndex(1);
    std::vector<std::string> drawn;
    l->OnDrawItem = [&](TWinControl*, int i, TRect r, TOwnerDrawState st) {
        // Each entry reads as index, "s" if selected, and top edge. With items 20 high and the
        // first at 2, the second starts at 2 + 20 = 22, giving "1s@22".
        drawn.push_back(std::to_string(i) + ((st & odSelected) ? "s" : "") + "@" + std::to_string(r.Top));
        l->Canvas()->Brush.Color = clRed;
        l->Canvas()->FillRect(r);
    };
    form->Show();
    Application->ProcessMessages();
    EXPECT_EQ(drawn, (std::vector<std::string>{"0@2", "1s@22"}));
    Application->SetTarget(nullptr);
    SDL_FreeSurface(target);
}

TEST_F(ControlsTest, ComboBoxChoiceRaisesClickThenChange) {
    auto* c = new TComboBox(form);
    c->SetStyle(csDropDownList);
    c->Items().Assign({"rojo", "verde", "azul"});
    std::vector<std::string> ev;
    // The handlers record the text as they see it, which proves that the new choice is already in
    // place when the click arrives, ahead of the change.
    c->OnClick = [&](TObject*) { ev.push_back("click " + c->Text()); };
    c->OnChange = [&](TObject*) { ev.push_back("change " + c->Text()); };
    form->Show();
    // Nothing is chosen yet, so Down takes the first item, "rojo".
    drive::Key(VK_DOWN);
    drive::Type("a");  // the next item starting with "a"
    // Through the drop-down list.
    drive::Click(*c);
    ASSERT_TRUE(c->DroppedDown());
    // The open list is a form of its own and becomes the active one. Its first control is the list
    // box, whose item height is needed to aim at a row.
    TForm* drop = Screen->ActiveForm();
    ASSERT_NE(drop, form);
    // One item height below the first row lands on the second item, "verde". The choice also
    // closes the list.
    drive::ClickAt(drop->Left() + 5, drop->Top() + 2 + 1 * static_cast<TListBox*>(drop->Controls(0))->ItemHeight() + 3);
    EXPECT_FALSE(c->DroppedDown());
    EXPECT_EQ(ev, (std::vector<std::string>{"click rojo", "change rojo", "click azul", "change azul", "click verde",
                                            "change verde"}));
}

TEST_F(ControlsTest, EditableComboBoxTypingRaisesChange) {
    auto* c = new TComboBox(form);
    int changes = 0;
    c->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    // Each typed character is reported separately, so two letters make two changes.
    drive::Type("ab");
    EXPECT_EQ(c->Text(), "ab");
    EXPECT_EQ(changes, 2);
}

TEST_F(ControlsTest, SpeedButtonGroups) {
    auto* a = new TSpeedButton(form);
    auto* b = new TSpeedButton(form);
    a->SetBounds(0, 0, 30, 30);
    b->SetBounds(40, 0, 30, 30);
    a->SetGroupIndex(1);
    b->SetGroupIndex(1);
    form->Show();
    int clicks = 0;
    // Both buttons share one counter, so the total of 4 covers the whole sequence: one on a, then
    // three on b. The middle click on b counts although b stays down, and SetDown adds nothing.
    a->OnClick = b->OnClick = [&](TObject*) { ++clicks; };
    drive::ClickAt(10, 10);
    EXPECT_TRUE(a->Down());
    drive::ClickAt(50, 10);
    EXPECT_TRUE(b->Down());
    EXPECT_FALSE(a->Down());
    drive::ClickAt(50, 10);  // a group without AllowAllUp keeps one down
    EXPECT_TRUE(b->Down());
    // The rule of keeping one button down holds for code as well as for the mouse, until
    // AllowAllUp lifts it.
    b->SetDown(false);
    EXPECT_TRUE(b->Down());
    b->SetAllowAllUp(true);
    drive::ClickAt(50, 10);
    EXPECT_FALSE(b->Down());
    EXPECT_EQ(clicks, 4);
    // Pressed inside, released outside: no click.
    drive::Drag(10, 10, 200, 200);
    EXPECT_EQ(clicks, 4);
    // Without a group a button never stays down.
    auto* plain = new TSpeedButton(form);
    plain->SetDown(true);
    EXPECT_FALSE(plain->Down());
}

TEST_F(ControlsTest, CheckBoxUserToggles) {
    auto* c = new TCheckBox(form);
    c->SetBounds(0, 0, 100, 20);
    form->Show();
    std::vector<TCheckBoxState> seen;
    // The state is read inside the handler, so the list shows that each click arrives after the
    // toggle.
    c->OnClick = [&](TObject*) { seen.push_back(c->State()); };
    drive::ClickAt(5, 5);
    drive::Key(VK_SPACE);
    // Allowing gray adds a third stop to the cycle: unchecked goes to grayed, and grayed to
    // checked. Without it, the first two toggles just went to checked and back.
    c->SetAllowGrayed(true);
    drive::ClickAt(5, 5);
    drive::ClickAt(5, 5);
    EXPECT_EQ(seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbGrayed, cbChecked}));
    EXPECT_TRUE(c->Checked());
    c->SetState(cbGrayed);
    EXPECT_FALSE(c->Checked());
}

TEST_F(ControlsTest, RadioGroupByMouse) {
    auto* g = new TRadioGroup(form);
    g->SetBounds(0, 0, 200, 100);
    g->Items().Assign({"uno", "dos", "tres"});
    int clicks = 0;
    g->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    drive::Click(*g->Buttons(2));
    EXPECT_EQ(g->ItemIndex(), 2);
    EXPECT_EQ(clicks, 1);
    // The group's index moves from 2 to 0 and the old button is unchecked, yet the group reports
    // one click and not two.
    drive::Click(*g->Buttons(0));
    EXPECT_EQ(g->ItemIndex(), 0);
    EXPECT_FALSE(g->Buttons(2)->Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, TrackBarByMouseAndKeys) {
    auto* t = new TTrackBar(form);
    t->SetBounds(0, 0, 216, 40);
    t->SetParams(0, 0, 10);
    int changes = 0;
    t->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    TRect thumb = t->ThumbRect();
    // The drag takes hold inside the thumb and runs to the control's right edge, which gives the
    // maximum, 10.
    drive::Drag(thumb.Left + 2, thumb.Top + 2, 216, thumb.Top + 2);
    EXPECT_EQ(t->Position(), 10);
    drive::Click(*t);
    drive::Key(VK_LEFT);
    drive::Key(VK_HOME);
    EXPECT_EQ(t->Position(), 0);
    // Just a lower bound is asserted, so the test does not depend on how many positions are
    // reported along the way.
    EXPECT_GE(changes, 3);
    EXPECT_EQ(t->PositionAt(8 + 5, 0), 0);
}

TEST_F(ControlsTest, PageControlTabsAndHiddenTabs) {
    auto* pc = new TPageControl(form);
    pc->SetBounds(0, 0, 400, 300);
    auto* a = new TTabSheet(pc);
    a->SetCaption("Uno");
    auto* b = new TTabSheet(pc);
    b->SetCaption("Dos");
    // The edit belongs to the second page, so whether it is showing tells whether that page is
    // really on view.
    auto* edit = new TEdit(b);
    int changes = 0;
    pc->OnChange = [&](TObject*) { ++changes; };
    form->Show();
    EXPECT_EQ(pc->ActivePage(), a);
    // TabRect is used directly as a screen position, which works as the page control sits at 0,0
    // of a form also placed at 0,0.
    TRect tab = pc->TabRect(1);
    drive::ClickAt(tab.Left + 5, tab.Top + 5);
    EXPECT_EQ(pc->ActivePage(), b);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(edit->Showing());
    // Hidden tabs: the pages fill the control and are changed from code only.
    a->SetTabVisible(false);
    b->SetTabVisible(false);
    EXPECT_FALSE(pc->TabsShown());
    EXPECT_EQ(pc->ClientHeight(), 300);
    EXPECT_EQ(b->Height(), 300);
    // The page still changes with no tabs to click, and the count stays at 1 because the change
    // came from code.
    pc->SetActivePageIndex(0);
    EXPECT_FALSE(edit->Showing());
    EXPECT_EQ(changes, 1);
}

TEST_F(ControlsTest, LabelSizesToItsLinesAndAccelerator) {
    auto* l = new TLabel(form);
    l->SetCaption("&Uno\r\ndos dos");
    std::vector<std::string> lines = l->Lines();
    EXPECT_EQ(lines, (std::vector<std::string>{"Uno", "dos dos"}));
    // Sizes are measured with the label's own font, so the expected height and width hold whatever
    // font is in use.
    int oneLine = TextExtent(l->Font(), "Ag").Y;
    EXPECT_EQ(l->Height(), 2 * oneLine);
    EXPECT_EQ(l->Width(), TextExtent(l->Font(), "dos dos").X);
    l->SetShowAccelChar(false);
    EXPECT_EQ(l->Lines()[0], "&Uno");
    // Bounds given to an auto-sized label keep only the place.
    l->SetCaption("abc");
    l->SetBounds(7, 9, 0, 0);
    EXPECT_EQ(l->BoundsRect(), Bounds(7, 9, TextExtent(l->Font(), "abc").X, oneLine));
    // A doubled ampersand stands for a real one and a single one marks the next letter. AccelChar
    // skips the pair, returns the marked letter in lower case, and gives 0 when there is none.
    EXPECT_EQ(StripAccel("a&&b&c"), "a&bc");
    EXPECT_EQ(AccelChar("a&&b&C"), 'c');
    EXPECT_EQ(AccelChar("sin"), 0);
    // Word wrap keeps the width and breaks at blanks.
    l->SetAutoSize(false);
    l->SetWordWrap(true);
    l->SetCaption("uno dos tres");
    // One pixel more than "uno dos" needs, so that two words fit and "tres" has to wrap.
    l->SetWidth(TextExtent(l->Font(), "uno dos").X + 1);
    EXPECT_EQ(l->Lines(), (std::vector<std::string>{"uno dos", "tres"}));
}

TEST_F(ControlsTest, ImageAutoSizeAndPlacement) {
    auto* i = new TImage(form);
    i->SetBounds(0, 0, 100, 100);
    i->SetAutoSize(true);
    i->Picture().SetSize(40, 20);
    EXPECT_EQ(i->Width(), 40);
    EXPECT_EQ(i->Height(), 20);
    i->SetAutoSize(false);
    i->SetBounds(0, 0, 100, 100);
    i->SetCenter(true);
    // Centred at its own size: (100 - 40) / 2 = 30 from the left and (100 - 20) / 2 = 40 from the
    // top.
    EXPECT_EQ(i->DestRect(), Bounds(30, 40, 40, 20));
    i->SetStretch(true);
    i->SetProportional(true);
    // The width limits the scale, 100 / 40 = 2.5, so the height is 20 * 2.5 = 50 and the 50 left
    // over are split into 25 above and below.
    EXPECT_EQ(i->DestRect(), Bounds(0, 25, 100, 50));
    // Drawing on an empty picture makes one of the control's size.
    auto* blank = new TImage(form);
    blank->SetBounds(0, 0, 30, 10);
    blank->Canvas().Brush.Color = clRed;
    blank->Canvas().FillRect(MakeRect(0, 0, 30, 10));
    EXPECT_EQ(blank->Picture().Width(), 30);
    EXPECT_EQ(blank->Picture().Pixel(5, 5), clRed);
    EXPECT_FALSE(i->Picture().LoadFromFile("/no/such/picture.bmp"));
}

TEST_F(ControlsTest, FindingControlsByNameAndNumber) {
    for (int n = 1; n <= 12; ++n) {
        auto* l = new TLabel(form);
        char name[32];
        // Numbers are padded to two digits, so number 3 has to be found under l_Piloto03.
        std::snprintf(name, sizeof name, "l_Piloto%02d", n);
        l->SetName(name);
        l->SetTag(n);
    }
    // Names match whatever their case. A name not found, an empty name, or a control of another
    // type than the one asked for gives a null pointer.
    EXPECT_EQ(form->FindComponent("L_PILOTO07")->Tag(), 7);
    EXPECT_EQ(form->FindNumbered("l_Piloto", 3)->Tag(), 3);
    EXPECT_EQ(form->FindNumbered("l_Piloto", 12)->Tag(), 12);
    EXPECT_EQ(form->FindNumbered("l_Piloto", 13), nullptr);
    EXPECT_NE(form->Find<TLabel>("l_Piloto01"), nullptr);
    EXPECT_EQ(form->Find<TEdit>("l_Piloto01"), nullptr);
    EXPECT_EQ(form->FindComponent(""), nullptr);
    EXPECT_STREQ(form->FindComponent("l_Piloto01")->ClassName(), "TLabel");
}

TEST_F(ControlsTest, AnchorsFollowTheParentsSize) {
    auto* right = new TButton(form);
    right->SetBounds(500, 10, 80, 25);
    right->SetAnchors(akRight | akTop);
    auto* stretch = new TPanel(form);
    stretch->SetBounds(10, 100, 580, 50);
    stretch->SetAnchors(akLeft | akRight | akTop);
    auto* bottomOnly = new TSpeedButton(form);
    bottomOnly->SetBounds(260, 350, 80, 25);
    bottomOnly->SetAnchors(akBottom);
    // The form grows by 100 each way. The right-anchored button moves 100, the panel held on both
    // sides widens by 100, and the button held on neither side moves half, from 260 to 310.
    form->SetBounds(0, 0, 700, 500);
    EXPECT_EQ(right->Left(), 600);
    EXPECT_EQ(stretch->Width(), 680);
    EXPECT_EQ(bottomOnly->Top(), 450);
    EXPECT_EQ(bottomOnly->Left(), 310);
}

TEST_F(ControlsTest, DoubleClickSequence) {
    auto* l = new TLabel(form);
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 50, 50);
    l->OnClick = Note("click");
    l->OnDblClick = Note("dbl");
    // The second press carries ssDouble and comes after the double-click event, and its release
    // adds no second click, so the pair logs down, click, dbl, down2.
    l->OnMouseDown = [&](TObject*, TMouseButton, TShiftState s, int, int) {
        log.push_back(s.Contains(ssDouble) ? "down2" : "down");
    };
    form->Show();
    drive::DoubleClickAt(10, 10);
    // Time moves on so that the next press at the same spot starts a new click instead of
    // continuing the double one.
    clock.Advance(1000);
    drive::ClickAt(10, 10);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "click", "dbl", "down2", "down", "click"}));
}

TEST_F(ControlsTest, PopupMenuOnRightClick) {
    auto* menu = new TPopupMenu(form);
    std::string chosen;
    menu->Add("Copiar", [&](TObject*) { chosen = "copiar"; });
    menu->Add("Borrar", [&](TObject*) { chosen = "borrar"; });
    auto* l = new TLabel(form);
    l->SetAutoSize(false);
    l->SetBounds(0, 0, 100, 30);
    l->SetPopupMenu(menu);
    form->Show();
    drive::ClickAt(10, 10, mbRight);
    ASSERT_NE(menu->MenuForm(), nullptr);
    EXPECT_EQ(menu->PopupComponent(), l);
    TForm* m = menu->MenuForm();
    // This point lies 25 pixels below the menu's top, in the second row, so "Borrar" is chosen and
    // the menu closes.
    drive::ClickAt(m->Left() + 10, m->Top() + 2 + 18 + 5);
    EXPECT_EQ(chosen, "borrar");
    EXPECT_EQ(menu->MenuForm(), nullptr);
    Application->ProcessMessages();
    // Clicking elsewhere closes an open menu without a choice.
    menu->Popup(200, 200);
    drive::ClickAt(500, 300);
    EXPECT_EQ(menu->MenuForm(), nullptr);
}

TEST_F(ControlsTest, DragAndDropBetweenControls) {
    // A car picture dragged onto one of two slots; the second refuses it.
    auto* car = new TImage(form);
    car->SetName("i_coche");
    car->SetBounds(0, 0, 40, 40);
    car->SetDragMode(dmAutomatic);
    auto* slot = new TImage(form);
    slot->SetBounds(100, 0, 40, 40);
    auto* refusing = new TImage(form);
    refusing->SetBounds(200, 0, 40, 40);
    std::vector<std::string> ev;
    int clicks = 0;
    car->OnClick = [&](TObject*) { ++clicks; };
    // Positions are logged in the slot's own coordinates: 110 on the form is 10 in the slot, and
    // leaving at 210 is logged as 110.
    slot->OnDragOver = [&](TObject*, TObject* src, int x, int y, TDragState st, bool& accept) {
        ev.push_back(std::string(st == dsDragEnter ? "enter" : st == dsDragMove ? "move" : "leave") + " " +
                     static_cast<TComponent*>(src)->Name() + " " + std::to_string(x) + "," + std::to_string(y));
        accept = true;
    };
    refusing->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = false; };
    slot->OnDragDrop = [&](TObject*, TObject* src, int x, int y) {
        ev.push_back("drop " + static_cast<TComponent*>(src)->Name() + " " + std::to_string(x) + "," + std::to_string(y));
    };
    // OnEndDrag comes for a drop, a refusal and an Esc alike. Whatever target is not the slot is
    // logged as "end none".
    car->OnEndDrag = [&](TObject*, TObject* target, int, int) { ev.push_back(target == slot ? "end slot" : "end none"); };
    form->Show();
    drive::MoveTo(10, 10);
    // With dmAutomatic the press itself starts the drag, before any movement, and this is why none
    // of the three presses ends up as a click.
    Application->DispatchMouseDown(mbLeft, 10, 10);
    EXPECT_TRUE(car->Dragging());
    drive::MoveTo(110, 10);
    EXPECT_EQ(Screen->EffectiveCursor(), crDrag);
    drive::MoveTo(112, 12);
    drive::MoveTo(210, 10);
    EXPECT_EQ(Screen->EffectiveCursor(), crNoDrop);
    drive::MoveTo(115, 15);
    Application->DispatchMouseUp(mbLeft, 115, 15);
    // Refused: dropping over the refusing slot only ends the drag.
    Application->DispatchMouseDown(mbLeft, 10, 10);
    // The release comes with no move before it, so acceptance has to be asked at the point of
    // release.
    Application->DispatchMouseUp(mbLeft, 210, 10);
    // Esc gives the drag up.
    Application->DispatchMouseDown(mbLeft, 10, 10);
    drive::Key(VK_ESCAPE);
    EXPECT_FALSE(car->Dragging());
    EXPECT_EQ(ev, (std::vector<std::string>{"enter i_coche 10,10", "move i_coche 12,12", "leave i_coche 110,10",
                                            "enter i_coche 15,15", "move i_coche 15,15", "drop i_coche 15,15",
                                            "end slot", "end none", "end none"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(ControlsTest, FreeingAControlFromItsOwnClickIsSafe) {
    auto* b = new TButton(form);
    b->SetBounds(0, 0, 50, 50);
    int ups = 0;
    b->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) { ++ups; };
    // OnClick runs before OnMouseUp during a release. Once the handler has freed the button, the
    // dispatch must not touch it again, so the count of ups stays at 0.
    b->OnClick = [](TObject* s) { static_cast<TButton*>(s)->Free(); };
    form->Show();
    drive::ClickAt(10, 10);
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(form->ControlCount(), 0);
}

}  // namespace
}  // namespace plat
