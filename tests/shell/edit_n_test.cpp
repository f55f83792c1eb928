// The typed edit: what typing lets through, how the text is cleaned on
// every change and normalised when the focus leaves, and the overflow hint.
#include "shell/edit_n.h"

#include "platform/core/datetime.h"
#include "tests/platform/forms/forms_fixture.h"

namespace {

using namespace plat;

// Two edits are needed because the final clean-up of the text happens when the focus leaves, and
// it must have somewhere to go. The clock is fixed at 9 March 2026, 14:25:36, since dates and
// times typed in part are completed from it.
class EditNTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        clock.SetNow(rtl::EncodeDate(2026, 3, 9) + rtl::EncodeTime(14, 25, 36, 0));
        form = MakeForm("F_Consola", 0, 0, 400, 200);
        en = new TEditN(form);
        en->SetBounds(10, 10, 100, 21);
        other = new TEditN(form);
        other->SetBounds(10, 50, 100, 21);
        form->Show();
        other->SetFocus();
        // Answers every modal form at once, so a test never waits for a button. It keeps the text
        // of the message, or the form's name if there is no such label, for the tests to count and
        // compare.
        Application->SetModalResponder([this](TForm& f) {
            auto* l = f.Find<TLabel>("Message");
            messages.push_back(l ? l->Caption() : f.Name());
            return mrOk;
        });
    }
    // Focus the field, type, and leave it.
    void Enter(const std::string& typed) {
        en->SetFocus();
        drive::Type(typed);
        other->SetFocus();
    }
    TForm* form = nullptr;
    TEditN* en = nullptr;
    TEditN* other = nullptr;
    std::vector<std::string> messages;
};

TEST_F(EditNTest, IntegerTyping) {
    en->EditType = etInteger;
    struct Case {
        // A minus is accepted at any point and goes to the front, so "4-2" gives -42, and a second
        // one adds nothing. A point is dropped, which turns "1.5" into 15 and not into 1.
        std::string typed, text;
        int value;
    } cases[] = {
        {"123", "123", 123}, {"12a3", "123", 123}, {"-42", "-42", -42}, {"4-2", "-42", -42},
        {"5-", "-5", -5},    {"--7", "-7", -7},    {"1.5", "15", 15},
    };
    for (const auto& c : cases) {
        en->SetText("");
        Enter(c.typed);
        EXPECT_EQ(en->Text(), c.text) << c.typed;
        EXPECT_EQ(en->ValueInteger, c.value) << c.typed;
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(EditNTest, IntegerOutOfRangeShowsTheRange) {
    en->EditType = etInteger;
    struct Case {
        std::string text;
        int value;
        // The range is symmetrical: -2147483648 would fit in an int but is refused like
        // 2147483648. A refused number leaves the value at 0 and shows one message.
        bool message;
    } cases[] = {
        {"2147483647", 2147483647, false},
        {"-2147483647", -2147483647, false},
        {"2147483648", 0, true},
        {"-2147483648", 0, true},
        {"99999999999999999999999", 0, true},
    };
    for (const auto& c : cases) {
        messages.clear();
        en->SetText(c.text);
        EXPECT_EQ(en->ValueInteger, c.value) << c.text;
        EXPECT_EQ(messages.size(), c.message ? 1u : 0u) << c.text;
        if (c.message) {
            EXPECT_EQ(messages[0], "Range Max. : -2147483647 <-> 2147483647");
        }
    }
}

TEST_F(EditNTest, ChangeCleansTheTextFromCode) {
    struct Case {
        // These go through SetText, not the keyboard, so the cleaning must happen on the change
        // itself. The letter of "1e400" is removed, leaving 1400 rather than an overflow. A comma
        // stays in the text and still counts as the decimal mark, and the integer value drops the
        // fraction, so -7.75 gives -7. Two points are left in place and raise the message.
        TEditTypes type;
        std::string set, text;
        int vi;
        double vf;
        bool message;
    } cases[] = {
        {etInteger, "+12", "12", 12, 12, false},
        {etInteger, "3-", "-3", -3, -3, false},
        {etInteger, "1.5", "15", 15, 15, false},
        {etFloat, "2,5", "2,5", 2, 2.5, false},
        {etFloat, "-7.75", "-7.75", -7, -7.75, false},
        {etFloat, "1.2.3", "1.2.3", 0, 0, true},
        {etFloat, "1e400", "1400", 1400, 1400, false},
    };
    for (const auto& c : cases) {
        messages.clear();
        en->SetText("");
        en->EditType = c.type;
        en->SetText(c.set);
        EXPECT_EQ(en->Text(), c.text) << c.set;
        EXPECT_EQ(en->ValueInteger, c.vi) << c.set;
        EXPECT_DOUBLE_EQ(en->ValueFloat, c.vf) << c.set;
        EXPECT_EQ(!messages.empty(), c.message) << c.set;
    }
}

TEST_F(EditNTest, AJustMinusRaisesNoChange) {
    en->EditType = etInteger;
    int changes = 0;
    en->OnChange = [&](TObject*) { ++changes; };
    // A lone minus is the start of a number, not yet a value, so listeners hear nothing until a
    // digit follows.
    en->SetText("-");
    EXPECT_EQ(changes, 0);
    en->SetText("-4");
    EXPECT_EQ(changes, 1);
}

TEST_F(EditNTest, FloatTypingAndPrecision) {
    en->EditType = etFloat;
    en->EditPrecision = 2;
    struct Case {
        // Leaving the field rewrites the number with a point and exactly two decimals: a typed
        // comma becomes a point, further decimals are cut or rounded away, and an empty field
        // becomes 0.00.
        std::string typed, text;
    } cases[] = {
        {"3,14159", "3.14"}, {"2", "2.00"}, {"", "0.00"}, {"1.5.", "1.50"}, {"7x.1", "7.10"},
    };
    for (const auto& c : cases) {
        en->SetText("");
        Enter(c.typed);
        EXPECT_EQ(en->Text(), c.text) << c.typed;
    }
}

TEST_F(EditNTest, StringFillingOnExit) {
    struct Case {
        // When centring, half of the missing width goes to the left, with halves going to the even
        // number: 7 - 4 = 3 gives 1.5, so 2 on the left, and 9 - 4 = 5 gives 2.5, so again 2.
        // Blanks already there are removed before filling, and a text longer than the length is
        // not cut.
        TEditAlign align;
        int length;
        std::string text, result;
    } cases[] = {
        {etAlignCenter, 10, "abcd", "   abcd   "}, {etAlignCenter, 7, "abcd", "  abcd "},
        {etAlignCenter, 9, "abcd", "  abcd   "},  {etAlignRight, 6, "ab", "    ab"},
        {etAlignLeft, 5, "  ab", "ab   "},       {etAlignNone, 8, "ab", "ab"},
        {etAlignRight, 2, "abc", "abc"},
    };
    for (const auto& c : cases) {
        en->SetEditAlign(c.align);
        en->EditLengthAlign = c.length;
        en->SetText(c.text);
        // Nothing is typed: entering and leaving is enough to start the filling.
        en->SetFocus();
        other->SetFocus();
        EXPECT_EQ(en->Text(), c.result) << c.text << " to " << c.length;
    }
}

TEST_F(EditNTest, IntegerZeroFillKeepsTheMinusInFront) {
    en->EditType = etInteger;
    en->SetEditAlign(etAlignValue);
    en->EditLengthAlign = 5;
    Enter("-5");
    // The length of 5 includes the sign, so three zeros are added. Zeros put before the minus
    // would leave text that is no longer a number.
    EXPECT_EQ(en->Text(), "-0005");
    EXPECT_EQ(en->ValueInteger, -5);
}

TEST_F(EditNTest, FirstCharUpper) {
    en->FirstCharUpper = true;
    Enter("el coche (rojo)");
    // A word also begins after an opening bracket, not just after a blank.
    EXPECT_EQ(en->Text(), "El Coche (Rojo)");
}

TEST_F(EditNTest, DateNormalisation) {
    en->EditType = etDate;
    struct Case {
        // Missing parts come from the clock. The year digits typed replace the last digits of
        // 2026: "1" gives 2021, "99" gives 2099 and "199" gives 2199. With three digits, "153" is
        // read as day 15 and month 3. The 31st of February is refused, and its text stays for the
        // user to correct.
        std::string typed, text;
        bool ok;
    } cases[] = {
        {"", "09/03/2026", true},       {"7", "07/03/2026", true},      {"15", "15/03/2026", true},
        {"153", "15/03/2026", true},    {"1503", "15/03/2026", true},   {"15031", "15/03/2021", true},
        {"150399", "15/03/2099", true}, {"1503199", "15/03/2199", true}, {"15031999", "15/03/1999", true},
        {"3102", "3102", false},
    };
    for (const auto& c : cases) {
        messages.clear();
        en->SetText("");
        Enter(c.typed);
        EXPECT_EQ(en->Text(), c.text) << c.typed;
        EXPECT_EQ(messages.empty(), c.ok) << c.typed;
        if (!c.ok) {
            EXPECT_EQ(messages[0], "Date incorrect");
            // Even with the wrong text still showing, the date value is today's, so a reader of
            // ValueDate gets a real day.
            EXPECT_DOUBLE_EQ(en->ValueDate, rtl::EncodeDate(2026, 3, 9));
        }
    }
    en->SetText("");
    Enter("1503");
    EXPECT_DOUBLE_EQ(en->ValueDate, rtl::EncodeDate(2026, 3, 15));
    // The integer value of a date field is its whole day number.
    EXPECT_EQ(en->ValueInteger, static_cast<int>(rtl::EncodeDate(2026, 3, 15)));
}

TEST_F(EditNTest, TimeNormalisation) {
    en->EditType = etTime;
    struct Case {
        bool seconds;
        // Digits are taken in pairs from the left, so "12345" is 12:34 and 5 seconds, while "930"
        // starts with hour 93 and is refused. Unlike a wrong date, a wrong time is replaced by the
        // current one, with seconds only if the field shows them. An empty field gets the seconds
        // in either case.
        std::string typed, text;
        bool ok;
    } cases[] = {
        {false, "0930", "09:30", true},    {false, "930", "14:25", false},  {false, "9", "09:00", true},
        {false, "", "14:25:36", true},     {true, "7", "07:00:00", true},   {true, "12345", "12:34:05", true},
        {true, "123456", "12:34:56", true}, {true, "996", "14:25:36", false},
    };
    for (const auto& c : cases) {
        messages.clear();
        en->TimeSeconds = c.seconds;
        en->SetText("");
        Enter(c.typed);
        EXPECT_EQ(en->Text(), c.text) << c.typed;
        EXPECT_EQ(messages.empty(), c.ok) << c.typed;
        if (!c.ok) {
            EXPECT_EQ(messages[0], "Time incorrect");
        }
    }
}

TEST_F(EditNTest, DateAndTimeTypingTakesOnlyDigits) {
    en->EditType = etDate;
    en->SetFocus();
    drive::Type("1a5/0-3");
    // The focus has not left yet, so the digits still stand without separators. The limit of 10
    // leaves room for the full form, as in 15/03/2026.
    EXPECT_EQ(en->Text(), "1503");
    EXPECT_EQ(en->MaxLength(), 10);
}

TEST_F(EditNTest, EscRestoresTheTextOnEntry) {
    en->SetText("original");
    en->SetFocus();
    drive::Type("xyz");
    drive::Key(VK_ESCAPE);
    EXPECT_EQ(en->Text(), "original");
}

TEST_F(EditNTest, ColoursWidthAndReadOnly) {
    en->ColorOnFocus = clYellow;
    en->FontColorOnFocus = clRed;
    en->ColorOnNotFocus = clSilver;
    en->WidthOnFocus = 250;
    en->SetReadOnly(true);
    en->SetFocus();
    EXPECT_EQ(en->Color(), clYellow);
    EXPECT_EQ(en->Font().Color, clRed);
    EXPECT_EQ(en->Width(), 250);
    EXPECT_FALSE(en->ReadOnly());
    other->SetFocus();
    EXPECT_EQ(en->Color(), clSilver);
    // The width of 250 lasts only while the field has the focus; on leaving it returns to the 100
    // given in the set-up.
    EXPECT_EQ(en->Width(), 100);
}

TEST_F(EditNTest, NextFieldKey) {
    // The chosen key acts as Tab: Return moves the focus to the next edit.
    en->EditKeyByTab = '\r';
    en->SetFocus();
    drive::Key(VK_RETURN);
    EXPECT_TRUE(other->Focused());
}

TEST_F(EditNTest, OverwriteModeReplacesTheCharacterAtTheCaret) {
    en->SetText("abc");
    en->SetFocus();
    en->SetSelStart(1);
    drive::Key(VK_INSERT);
    // The mode is static, so every TEditN shares it and it outlasts this field. The second Insert
    // below turns it off again, otherwise later tests would type over their text.
    ASSERT_TRUE(TEditN::OverwriteMode());
    drive::Type("X");
    drive::Key(VK_INSERT);
    EXPECT_FALSE(TEditN::OverwriteMode());
    EXPECT_EQ(en->Text(), "aXc");
}

TEST_F(EditNTest, SetIntegerValueOnlyForIntegerFields) {
    // The field has not been made an integer one yet, so the call must leave its text empty.
    en->SetIntegerValue(7);
    EXPECT_EQ(en->Text(), "");
    en->EditType = etInteger;
    en->SetIntegerValue(-12);
    EXPECT_EQ(en->Text(), "-12");
    EXPECT_EQ(en->ValueInteger, -12);
}

TEST_F(EditNTest, OverflowHintShowsOnTheSecondTick) {
    auto& hints = THintController::Instance();
    en->SetText("un texto mucho mas largo que el campo");
    other->SetText("corto");
    other->SetFocus();
    drive::MoveTo(20, 60);  // over the focused field: nothing
    EXPECT_EQ(hints.State(), 0);
    // The point lies inside the first edit, whose text is wider than its 100 pixels. Entering it
    // only starts the wait, state 1; the first tick changes nothing and the second opens the
    // window, state 2.
    drive::MoveTo(20, 20);
    EXPECT_EQ(hints.State(), 1);
    EXPECT_EQ(hints.Current(), en);
    hints.Tick();
    EXPECT_EQ(hints.State(), 1);
    hints.Tick();
    EXPECT_EQ(hints.State(), 2);
    ASSERT_NE(hints.Window(), nullptr);
    EXPECT_TRUE(hints.Window()->Visible());
    EXPECT_EQ(hints.HintText(), en->Text());
    EXPECT_EQ(Screen->ActiveForm(), form);  // the hint never takes the activation
    // Moving over the hint window takes it away.
    drive::MoveTo(hints.Window()->Left() + 2, hints.Window()->Top() + 2);
    EXPECT_EQ(hints.State(), 0);
}

TEST_F(EditNTest, NoHintForAFittingText) {
    auto& hints = THintController::Instance();
    en->SetText("corto");
    other->SetFocus();
    drive::MoveTo(20, 20);
    hints.Tick();
    hints.Tick();
    // A text that fits does not even start the wait: after two ticks the state is still 0 and no
    // control is remembered.
    EXPECT_EQ(hints.State(), 0);
    EXPECT_EQ(hints.Current(), nullptr);
}

TEST_F(EditNTest, HintGoesWhenTheMouseLeavesOrClicks) {
    auto& hints = THintController::Instance();
    en->SetText("un texto mucho mas largo que el campo");
    other->SetFocus();
    drive::MoveTo(20, 20);
    hints.Tick();
    hints.Tick();
    ASSERT_EQ(hints.State(), 2);
    drive::MoveTo(300, 150);
    EXPECT_EQ(hints.State(), 0);
    // The controller may drop the window or just hide it, so both a null pointer and an invisible
    // window are accepted.
    EXPECT_FALSE(hints.Window() && hints.Window()->Visible());
    drive::MoveTo(20, 20);
    hints.Tick();
    hints.Tick();
    ASSERT_EQ(hints.State(), 2);
    // The mouse has not moved since the hint opened, so it is the click alone that closes it.
    drive::ClickAt(20, 20);
    EXPECT_EQ(hints.State(), 0);
}

}  // namespace
