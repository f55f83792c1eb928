// Focus, the Tab order with Enter and Exit events, key preview, dialog keys
// and accelerators.
#include "forms_fixture.h"

namespace plat {
namespace {

// Three edits, each noting "name+" on entering and "name-" on leaving. The form is left hidden so
// that a test can still add controls or change the order before Show picks the first focus.
class FocusTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = MakeForm("f", 0, 0, 400, 300);
        for (const char* n : {"e1", "e2", "e3"}) {
            auto* e = new TEdit(form);
            e->SetName(n);
            // The size is read before the push below, so the tops are 10, 40 and 70.
            e->SetBounds(10, 10 + 30 * static_cast<int>(edits.size()), 100, 21);
            e->OnEnter = Note(std::string(n) + "+");
            e->OnExit = Note(std::string(n) + "-");
            edits.push_back(e);
        }
    }
    TForm* form = nullptr;
    std::vector<TEdit*> edits;
};

// Show enters e1, three Tabs go to e2, e3 and round to e1, and Shift+Tab goes back over the start
// to e3. Each exit is noted before the enter that follows it.
TEST_F(FocusTest, ShowingFocusesTheFirstControlAndTabCycles) {
    form->Show();
    EXPECT_TRUE(edits[0]->Focused());
    drive::Key(VK_TAB);
    drive::Key(VK_TAB);
    drive::Key(VK_TAB);  // wraps round
    drive::Key(VK_TAB, ssShift);
    EXPECT_EQ(log, (std::vector<std::string>{"e1+", "e1-", "e2+", "e2-", "e3+", "e3-", "e1+", "e1-", "e3+"}));
    EXPECT_TRUE(edits[2]->Focused());
}

// The order is e1, e2, e3, inner, noStop. From e1 the disabled e2 is passed over; from e3 the next
// stop is e1 again, because inner sits in a hidden panel, though it was not hidden itself, and the
// button has no tab stop.
TEST_F(FocusTest, TabSkipsWhatCannotTakeTheFocus) {
    edits[1]->SetEnabled(false);
    auto* panel = new TPanel(form);
    auto* inner = new TEdit(panel);
    inner->SetName("inner");
    panel->SetVisible(false);
    auto* noStop = new TButton(form);
    noStop->SetTabStop(false);
    form->Show();
    log.clear();
    drive::Key(VK_TAB);
    EXPECT_TRUE(edits[2]->Focused());
    drive::Key(VK_TAB);
    EXPECT_TRUE(edits[0]->Focused());
    panel->SetVisible(true);
    // e2 is still disabled, so two Tabs go from e1 to e3 and then to inner.
    drive::Key(VK_TAB);
    drive::Key(VK_TAB);
    EXPECT_TRUE(inner->Focused());
}

// Giving e3 place 0 pushes e1 from 0 to 1. The first focus follows this order and not the order of
// creation.
TEST_F(FocusTest, TabOrderCanBeChanged) {
    edits[2]->SetTabOrder(0);
    EXPECT_EQ(edits[2]->TabOrder(), 0);
    EXPECT_EQ(edits[0]->TabOrder(), 1);
    form->Show();
    EXPECT_TRUE(edits[2]->Focused());
    drive::Key(VK_TAB);
    EXPECT_TRUE(edits[0]->Focused());
}

TEST_F(FocusTest, ClickFocusesAndSetFocusRaisesExitThenEnter) {
    form->Show();
    log.clear();
    drive::Click(*edits[1]);
    edits[2]->SetFocus();
    // The control already has the focus, so this second call must add nothing to the log.
    edits[2]->SetFocus();
    EXPECT_EQ(log, (std::vector<std::string>{"e1-", "e2+", "e2-", "e3+"}));
    EXPECT_EQ(Screen->ActiveControl(), edits[2]);
}

TEST_F(FocusTest, AnExitHandlerMayKeepTheFocus) {
    // The field that refuses its value takes the focus back.
    form->Show();
    // This runs in the middle of the move that Tab began, so the inner SetFocus has to win over
    // the pending move to e2.
    edits[0]->OnExit = [&](TObject*) { edits[0]->SetFocus(); };
    drive::Key(VK_TAB);
    EXPECT_TRUE(edits[0]->Focused());
}

TEST_F(FocusTest, HidingTheFocusedControlForgetsIt) {
    form->Show();
    edits[0]->SetVisible(false);
    // Hiding leaves the form with no active control at all; the focus does not pass to a neighbour
    // until the next Tab, which skips the hidden e1.
    EXPECT_EQ(form->ActiveControl(), nullptr);
    drive::Key(VK_TAB);
    EXPECT_TRUE(edits[1]->Focused());
}

// Key handlers take the key by reference, and setting it to 0 ends its journey. Down events carry
// virtual-key codes, 65 and 88 for the typed "ax", while presses carry the characters. The x is
// swallowed only at its press, so the edit still sees its key down but the text stays "a"; F1
// (112) is stopped at the form and has no press.
TEST_F(FocusTest, KeyPreviewSeesKeysFirstAndMaySwallowThem) {
    form->SetKeyPreview(true);
    form->Show();
    std::vector<std::string> order;
    form->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) {
        order.push_back("form down " + std::to_string(k));
        if (k == VK_F1) k = 0;
    };
    form->OnKeyPress = [&](TObject*, char& k) {
        order.push_back(std::string("form press ") + k);
        if (k == 'x') k = 0;
    };
    edits[0]->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { order.push_back("edit down " + std::to_string(k)); };
    edits[0]->OnKeyPress = [&](TObject*, char& k) { order.push_back(std::string("edit press ") + k); };
    drive::Type("ax");
    drive::Key(VK_F1);
    EXPECT_EQ(order, (std::vector<std::string>{"form down 65", "edit down 65", "form press a", "edit press a",
                                               "form down 88", "edit down 88", "form press x", "form down 112"}));
    EXPECT_EQ(edits[0]->Text(), "a");
}

TEST_F(FocusTest, WithoutKeyPreviewTheFormSeesNothingOfAFocusedControl) {
    form->Show();
    int formKeys = 0;
    form->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++formKeys; };
    drive::Type("q");
    EXPECT_EQ(formKeys, 0);
    EXPECT_EQ(edits[0]->Text(), "q");
}

TEST_F(FocusTest, TabMovesTheFocusBeforeAnyKeyHandlerAndTypesNothing) {
    form->SetKeyPreview(true);
    form->Show();
    int seen = 0;
    form->OnKeyDown = [&](TObject*, uint16_t&, TShiftState) { ++seen; };
    // One counter serves both events, so zero rules out a key down and a typed tab character
    // alike.
    form->OnKeyPress = [&](TObject*, char&) { ++seen; };
    drive::Key(VK_TAB);
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(edits[1]->Focused());
}

// The same form is shown modally twice, and the button that takes the key supplies the result that
// ends each loop.
TEST_F(FocusTest, DefaultAndCancelButtonsTakeEnterAndEsc) {
    auto* ok = new TButton(form);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(form);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    struct Case {
        uint16_t key;
        TModalResult expected;
    } cases[] = {{VK_RETURN, mrOk}, {VK_ESCAPE, mrCancel}};
    for (const Case& c : cases) {
        int typed = 0;
        // The edit has the focus, so it would get the key press if the button did not take the key
        // first.
        edits[0]->OnKeyPress = [&](TObject*, char&) { ++typed; };
        // The key has to be sent from inside the modal loop, since ShowModal returns only once the
        // form has closed.
        Application->SetModalResponder([&](TForm&) {
            drive::Key(c.key);
            return mrNone;
        });
        EXPECT_EQ(form->ShowModal(), c.expected);
        EXPECT_EQ(typed, 0);
    }
}

TEST_F(FocusTest, EnterWithoutADefaultButtonReachesTheHandlers) {
    // A message box made of speed buttons reads Enter in the form's key press.
    form->SetKeyPreview(true);
    char got = 0;
    form->OnKeyPress = [&](TObject*, char& k) { got = k; };
    form->Show();
    drive::Key(VK_RETURN);
    EXPECT_EQ(got, '\r');
    drive::Key(VK_ESCAPE);
    EXPECT_EQ(got, 27);
}

// Each kind of control answers its letter differently: the label hands the focus to its linked
// edit, the check box toggles and takes the focus, and the button is clicked and takes the focus.
TEST_F(FocusTest, AcceleratorsFocusAndClick) {
    auto* label = new TLabel(form);
    label->SetCaption("&Nombre");
    label->SetFocusControl(edits[2]);
    auto* check = new TCheckBox(form);
    check->SetCaption("&Sonido");
    auto* button = new TButton(form);
    button->SetCaption("&Jugar");
    int clicks = 0;
    button->OnClick = [&](TObject*) { ++clicks; };
    form->Show();
    drive::Key('N', ssAlt);
    EXPECT_TRUE(edits[2]->Focused());
    drive::Key('S', ssAlt);
    EXPECT_TRUE(check->Checked());
    EXPECT_TRUE(check->Focused());
    drive::Key('J', ssAlt);
    EXPECT_EQ(clicks, 1);
    drive::Key('Z', ssAlt);  // no such accelerator: nothing
    // The focus is still where Alt+J put it, so the unknown letter moved nothing.
    EXPECT_TRUE(button->Focused());
}

// The form shown last is the active one, so typing goes to its edit. A click on the first form
// makes that form active again as well as focusing the edit; the two do not overlap, so the click
// cannot land on the other.
TEST_F(FocusTest, KeysGoToTheActiveFormOnly) {
    TForm* other = MakeForm("other", 500, 0, 100, 100);
    auto* otherEdit = new TEdit(other);
    form->Show();
    other->Show();
    drive::Type("b");
    EXPECT_EQ(otherEdit->Text(), "b");
    EXPECT_EQ(edits[0]->Text(), "");
    drive::Click(*edits[1]);
    drive::Type("c");
    EXPECT_EQ(edits[1]->Text(), "c");
}

}  // namespace
}  // namespace plat
