// Forms made once and shown modally one from another, as the program shows
// its dialogs and its message box: each takes the input while its own run
// lasts, and the runs it was shown from find their blocks as they left them.
// Every answer is input posted to the queue and dispatched by the loops.
#include "forms_fixture.h"

#include <string>
#include <vector>

namespace plat {
namespace {

class NestedModalTest : public FormsTest {
protected:
    // A click at a control's middle, queued as the mouse gives it; a while
    // after the last one, so that two are never one double click.
    void PostClick(const TControl& c) {
        clock.Advance(1000);
        const TPoint p = drive::CenterOf(c);
        Application->PostEvent({TInputEvent::MouseMove, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseDown, 0, 0, mbLeft, p.X, p.Y});
        Application->PostEvent({TInputEvent::MouseUp, 0, 0, mbLeft, p.X, p.Y});
    }
    static void PostKey(uint16_t vk, char ch) {
        Application->PostEvent({TInputEvent::KeyDown, vk, ch});
        Application->PostEvent({TInputEvent::KeyUp, vk});
    }
    // A loop that waits again and again for input it was given (input that
    // went nowhere) is ended: the test fails instead of hanging.
    bool Runaway() {
        if (++waits_ <= 200) return false;
        ADD_FAILURE() << "a modal form keeps waiting: its input went elsewhere";
        Application->Terminate();
        return true;
    }
    int waits_ = 0;
    // Which forms refuse input now, in creation order.
    static std::vector<bool> Blocks() {
        std::vector<bool> r;
        for (int i = 0; i < Screen->FormCount(); ++i) r.push_back(Screen->Forms(i)->InputBlocked());
        return r;
    }
};

enum class Answer { Click, Enter, Escape };

// One dialog of the chain: "open" shows the next one modally, "ok" is the
// default button, "cancel" the cancel one; typed characters are counted.
struct Dialog {
    TForm* form = nullptr;
    TButton *open = nullptr, *ok = nullptr, *cancel = nullptr;
    std::string typed;
    bool childDone = false;
    TModalResult childResult = mrNone;
    std::vector<bool> blocksBeforeChild;
};

TEST_F(NestedModalTest, EachFormShownFromAModalOneTakesTheInputAndTheBlocksComeBackAsTheyWere) {
    struct Row {
        int depth;
        Answer answer;  // how every dialog of the chain is answered
        TModalResult expected;
    } rows[] = {{1, Answer::Click, mrOk}, {2, Answer::Enter, mrOk}, {3, Answer::Escape, mrCancel}, {4, Answer::Click, mrOk}};
    for (const Row& row : rows) {
        SCOPED_TRACE("depth " + std::to_string(row.depth));
        TForm* main = MakeForm("main", 0, 0, 640, 480);
        main->Show();
        Application->SetMainForm(main);
        // Every dialog is made before the first modal run, as the program
        // makes its dialogs at start-up: the first run blocks them all.
        std::vector<Dialog> chain(row.depth);
        for (int i = 0; i < row.depth; ++i) {
            Dialog& d = chain[i];
            d.form = MakeForm("dialog" + std::to_string(i), 40 + 30 * i, 40 + 30 * i, 300, 200);
            d.form->SetKeyPreview(true);
            d.form->OnKeyPress = [&d](TObject*, char& k) { d.typed += k; };
            d.ok = new TButton(d.form);
            d.ok->SetBounds(10, 150, 80, 30);
            d.ok->SetModalResult(mrOk);
            d.ok->SetDefault(true);
            d.cancel = new TButton(d.form);
            d.cancel->SetBounds(100, 150, 80, 30);
            d.cancel->SetModalResult(mrCancel);
            d.cancel->SetCancel(true);
            d.open = new TButton(d.form);
            d.open->SetBounds(190, 150, 80, 30);
            if (i + 1 < row.depth) {
                Dialog& next = chain[i + 1];
                d.open->OnClick = [&d, &next](TObject*) {
                    d.blocksBeforeChild = Blocks();
                    d.childResult = next.form->ShowModal();
                    d.childDone = true;
                };
            }
        }
        Application->OnModalWait = [&](TForm& waiting) {
            if (Runaway()) return;
            int level = 0;
            while (level < row.depth && chain[level].form != &waiting) ++level;
            ASSERT_LT(level, row.depth) << waiting.Name();
            Dialog& d = chain[level];
            // The form of the innermost run has the activation and the input;
            // every other form refuses it.
            EXPECT_EQ(Application->ModalForm(), &waiting);
            EXPECT_EQ(Screen->ActiveForm(), &waiting);
            for (int i = 0; i < Screen->FormCount(); ++i)
                EXPECT_EQ(Screen->Forms(i)->InputBlocked(), Screen->Forms(i) != &waiting) << Screen->Forms(i)->Name();
            if (d.typed.empty()) {
                // The keyboard reaches it first.
                PostKey('Z', 'z');
                return;
            }
            EXPECT_EQ(d.typed, "z");
            const bool last = level + 1 == row.depth;
            if (!last && !d.childDone) {
                PostClick(*d.open);
                return;
            }
            if (!last) {
                EXPECT_EQ(d.childResult, row.expected);
                EXPECT_EQ(Blocks(), d.blocksBeforeChild) << "the blocks the inner run found";
            }
            switch (row.answer) {
                case Answer::Click: PostClick(*d.ok); break;
                case Answer::Enter: PostKey(VK_RETURN, '\r'); break;
                case Answer::Escape: PostKey(VK_ESCAPE, 27); break;
            }
        };
        EXPECT_EQ(chain[0].form->ShowModal(), row.expected);
        for (int i = 0; i + 1 < row.depth; ++i) EXPECT_TRUE(chain[i].childDone) << i;
        EXPECT_EQ(Blocks(), std::vector<bool>(Screen->FormCount(), false));
        EXPECT_EQ(Screen->ActiveForm(), main);
        EXPECT_EQ(Application->ModalForm(), nullptr);
        Application->OnModalWait = nullptr;
        while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    }
}

TEST_F(NestedModalTest, AReusedBoxAnswersOnItsOwnAndInsideADialog) {
    // The box is made once and shown at the top level, then from inside a
    // modal dialog, then at the top level again.
    TForm* main = MakeForm("main", 0, 0, 640, 480);
    main->Show();
    TForm* box = MakeForm("box", 200, 200, 200, 100);
    auto* accept = new TButton(box);
    accept->SetBounds(60, 60, 80, 30);
    accept->SetModalResult(mrOk);
    TForm* dialog = MakeForm("dialog", 100, 100, 400, 300);
    auto* ask = new TButton(dialog);
    ask->SetBounds(10, 10, 80, 30);
    std::vector<TModalResult> fromDialog;
    ask->OnClick = [&](TObject*) { fromDialog.push_back(box->ShowModal()); };
    std::vector<std::string> waits;
    Application->OnModalWait = [&](TForm& waiting) {
        if (Runaway()) return;
        waits.push_back(waiting.Name());
        if (&waiting == box) {
            EXPECT_FALSE(box->InputBlocked());
            EXPECT_EQ(Screen->ActiveForm(), box);
            PostClick(*accept);
        } else if (fromDialog.empty()) {
            PostClick(*ask);
        } else {
            EXPECT_FALSE(dialog->InputBlocked());
            EXPECT_EQ(Screen->ActiveForm(), dialog);
            dialog->SetModalResult(mrCancel);
        }
    };
    EXPECT_EQ(box->ShowModal(), mrOk);
    EXPECT_EQ(dialog->ShowModal(), mrCancel);
    EXPECT_EQ(fromDialog, std::vector<TModalResult>{mrOk});
    EXPECT_EQ(box->ShowModal(), mrOk);
    EXPECT_EQ(waits, (std::vector<std::string>{"box", "dialog", "box", "dialog", "box"}));
    EXPECT_FALSE(box->InputBlocked());
    EXPECT_FALSE(dialog->InputBlocked());
    EXPECT_FALSE(main->InputBlocked());
}

TEST_F(NestedModalTest, AToolWindowBesideAModalViewIsBlockedUnderABoxShownFromIt) {
    TForm* main = MakeForm("main", 0, 0, 640, 480);
    main->Show();
    TForm* box = MakeForm("box", 300, 300, 200, 100);
    TForm* view = MakeForm("view", 0, 0, 400, 400);
    TForm* tools = MakeForm("tools", 450, 0, 150, 300);
    tools->UsableUnderModal = true;
    auto* save = new TButton(tools);
    save->SetBounds(10, 10, 80, 30);
    int saves = 0;
    save->OnClick = [&](TObject*) {
        ++saves;
        box->ShowModal();
    };
    view->OnShow = [&](TObject*) { tools->Show(); };
    int step = 0;
    Application->OnModalWait = [&](TForm& waiting) {
        if (Runaway()) return;
        switch (step++) {
            case 0:
                // Beside the view the tools take clicks.
                EXPECT_EQ(&waiting, view);
                EXPECT_FALSE(tools->InputBlocked());
                PostClick(*save);
                break;
            case 1:
                // Under the box they do not: a second press is refused.
                EXPECT_EQ(&waiting, box);
                EXPECT_TRUE(tools->InputBlocked());
                EXPECT_TRUE(view->InputBlocked());
                PostClick(*save);
                break;
            case 2:
                EXPECT_EQ(&waiting, box);
                box->SetModalResult(mrOk);
                break;
            case 3:
                EXPECT_EQ(&waiting, view);
                EXPECT_FALSE(tools->InputBlocked());
                view->SetModalResult(mrOk);
                break;
            default: ADD_FAILURE() << "waits again for " << waiting.Name();
        }
    };
    view->ShowModal();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(step, 4);
    for (TForm* f : {main, box, view, tools}) EXPECT_FALSE(f->InputBlocked()) << f->Name();
}

}  // namespace
}  // namespace plat
