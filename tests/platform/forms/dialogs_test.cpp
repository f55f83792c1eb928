// Modal boxes answered by a scripted responder, as the game's tests will
// answer its message box.
#include "forms_fixture.h"

namespace plat {
namespace {

// Runs modal forms without a user: a responder function is registered with the application,
// ShowModal or MessageDlg calls it with the open form, and it presses buttons or keys, or returns
// a result itself. The tests cover a custom three-button box, the standard message dialog, and one
// modal opened from another's click handler.
class DialogsTest : public FormsTest {};

// A three-button box in the style of the game's message box: speed buttons
// set the pressed number and the modal result; Enter and Esc come through
// the form's key press.
class TBox : public TForm {
public:
    TBox() : TForm(nullptr) {
        SetName("F_Caja");
        SetBorderStyle(bsNone);
        SetKeyPreview(true);
        SetIsMessageBox(true);
        SetBounds(0, 0, 300, 92);
        for (int i = 1; i <= 3; ++i) {
            auto* b = new TSpeedButton(this);
            b->SetName("sb_Boton" + std::to_string(i));
            b->SetBounds(12 + 70 * (i - 1), 51, 60, 29);
            // The number is captured by value, as the loop variable is gone by the time a button
            // is clicked.
            b->OnClick = [this, i](TObject*) {
                pressed = i;
                SetModalResult(mrOk);
            };
        }
        // KeyPreview lets the form see keys ahead of its controls. Enter acts as button 1 and Esc,
        // character 27, as button 3.
        OnKeyPress = [this](TObject*, char& k) {
            if (k == '\r') Button(1)->Click();
            if (k == 27) Button(3)->Click();
        };
        DoCreate();
    }
    TSpeedButton* Button(int i) { return Find<TSpeedButton>("sb_Boton" + std::to_string(i)); }
    // Stays 0 when the box is closed without a button, which is what the "returns a result" row
    // expects.
    int pressed = 0;
};

TEST_F(DialogsTest, AResponderAnswersAModalBoxInEachWay) {
    struct Case {
        const char* how;
        // Returning mrNone leaves the outcome to what the action did to the form, while another
        // value becomes the modal result by itself.
        std::function<TModalResult(TForm&)> respond;
        int pressed;
    } cases[] = {
        {"clicks a button from code", [](TForm& f) {
             f.Find<TSpeedButton>("sb_Boton3")->Click();
             return mrNone;
         }, 3},
        {"clicks on the screen", [](TForm& f) {
             drive::Click(*f.Find<TSpeedButton>("sb_Boton2"));
             return mrNone;
         }, 2},
        {"presses Enter", [](TForm&) {
             drive::Key(VK_RETURN);
             return mrNone;
         }, 1},
        {"presses Esc", [](TForm&) {
             drive::Key(VK_ESCAPE);
             return mrNone;
         }, 3},
        {"returns a result", [](TForm&) { return mrOk; }, 0},
    };
    for (const Case& c : cases) {
        auto* box = new TBox;
        box->Show();  // the responder sees it showing and active either way
        box->Hide();
        std::string seen;
        // The responder refers to this pass's variables, so each pass must install its own before
        // ShowModal.
        Application->SetModalResponder([&](TForm& f) {
            seen = f.Name();
            EXPECT_TRUE(Screen->MessageBoxVisible());
            EXPECT_EQ(Screen->ActiveForm(), &f);
            return c.respond(f);
        });
        EXPECT_EQ(box->ShowModal(), mrOk) << c.how;
        EXPECT_EQ(box->pressed, c.pressed) << c.how;
        EXPECT_EQ(seen, "F_Caja");
        EXPECT_FALSE(Screen->MessageBoxVisible());
        box->Free();
    }
}

TEST_F(DialogsTest, MessageDlgAnsweredByItsButtons) {
    struct Case {
        std::initializer_list<TMsgDlgBtn> buttons;
        const char* press;  // button name, or "" for Enter, "esc" for Esc
        // Esc gives mrOk when OK is the sole button, mrNo for Yes and No, and mrCancel where there
        // is a Cancel.
        TModalResult expected;
    } cases[] = {
        {{mbOK}, "Button1", mrOk},
        {{mbOK}, "", mrOk},
        {{mbOK}, "esc", mrOk},
        {{mbYes, mbNo}, "Button2", mrNo},
        {{mbYes, mbNo}, "", mrYes},
        {{mbYes, mbNo}, "esc", mrNo},
        {{mbOK, mbCancel}, "esc", mrCancel},
    };
    for (const Case& c : cases) {
        std::string text;
        Application->SetModalResponder([&](TForm& f) {
            EXPECT_TRUE(f.IsMessageBox());
            text = f.Find<TLabel>("Message")->Caption();
            std::string p = c.press;
            if (p.empty()) drive::Key(VK_RETURN);
            else if (p == "esc") drive::Key(VK_ESCAPE);
            else drive::Click(*f.Find<TButton>(p));
            return mrNone;
        });
        EXPECT_EQ(MessageDlg("No se encuentra el fichero", mtError, c.buttons), c.expected) << c.press;
        EXPECT_EQ(text, "No se encuentra el fichero");
    }
    // This test makes no form of its own, so zero shows that MessageDlg removed each one it
    // opened.
    EXPECT_EQ(Screen->FormCount(), 0);
}

TEST_F(DialogsTest, AModalBoxOverAModalDialog) {
    // A dialog asks for confirmation in a box of its own; both are answered.
    TForm* dialog = MakeForm("F_Dialogo", 0, 0, 300, 200);
    auto* ok = new TButton(dialog);
    ok->SetName("b_ok");
    TModalResult inner = mrNone;
    ok->OnClick = [&](TObject*) {
        // This runs inside the dialog's own modal loop, so the responder is entered a second time
        // before its first call has returned.
        inner = MessageDlg("Seguro?", mtConfirmation, {mbYes, mbNo});
        if (inner == mrYes) dialog->SetModalResult(mrOk);
    };
    std::vector<std::string> answered;
    Application->SetModalResponder([&](TForm& f) {
        answered.push_back(f.Name());
        // One responder serves both forms and tells them apart by address: the dialog gets a click
        // on its button, the box gets Enter, which means Yes.
        if (&f == dialog) drive::Click(*f.Find<TButton>("b_ok"));
        else drive::Key(VK_RETURN);
        return mrNone;
    });
    EXPECT_EQ(dialog->ShowModal(), mrOk);
    EXPECT_EQ(inner, mrYes);
    EXPECT_EQ(answered, (std::vector<std::string>{"F_Dialogo", "MessageDlg"}));
}

}  // namespace
}  // namespace plat
