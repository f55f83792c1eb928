// A click is a press and a release on one control: when the control that
// was pressed goes away before the release (its page hidden, the control
// freed, a modal form opened by the press), the release lands on nothing,
// whatever now lies under the pointer.
#include <functional>

#include "forms_fixture.h"

namespace plat {
namespace {

class PressReleaseTest : public FormsTest {
protected:
    void Post(TInputEvent::Kind kind, int x, int y) {
        TInputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Application->PostEvent(e);
    }
    void Press(int x, int y) {
        Post(TInputEvent::MouseMove, x, y);
        Post(TInputEvent::MouseDown, x, y);
        Application->ProcessMessages();
    }
    void Release(int x, int y) {
        Post(TInputEvent::MouseUp, x, y);
        Application->ProcessMessages();
    }
};

// Two pages on one spot, as the intro and the menu: a control on each.
struct Paginas {
    TForm* form;
    TPanel *intro, *menu;
    TButton *fondo, *opcion;
};

Paginas DosPaginas(std::vector<std::string>& log) {
    Paginas p{};
    p.form = new TForm(nullptr);
    p.form->SetName("f");
    p.form->SetBorderStyle(bsNone);
    p.form->SetBounds(0, 0, 200, 200);
    p.intro = new TPanel(p.form);
    p.menu = new TPanel(p.form);
    for (TPanel* pg : {p.intro, p.menu}) pg->SetBounds(0, 0, 200, 200);
    p.fondo = new TButton(p.intro);
    p.opcion = new TButton(p.menu);
    for (TButton* b : {p.fondo, p.opcion}) b->SetBounds(50, 50, 100, 40);
    p.menu->SetVisible(false);
    p.fondo->OnClick = [&log](TObject*) { log.push_back("fondo click"); };
    p.opcion->OnClick = [&log](TObject*) { log.push_back("opcion click"); };
    p.opcion->OnMouseUp = [&log](TObject*, TMouseButton, TShiftState, int, int) { log.push_back("opcion up"); };
    p.form->Show();
    return p;
}

TEST_F(PressReleaseTest, AReleaseAfterThePressedControlWentAwayClicksNothingUnderThePointer) {
    struct Caso {
        const char* como;
        std::function<void(Paginas&)> quitar;
    } casos[] = {
        {"its page hidden, another shown", [](Paginas& p) { p.intro->SetVisible(false), p.menu->SetVisible(true); }},
        {"the control hidden, another shown", [](Paginas& p) { p.fondo->SetVisible(false), p.menu->SetVisible(true); }},
        {"the control freed, another shown", [](Paginas& p) { p.fondo->Free(), p.menu->SetVisible(true); }},
    };
    for (const Caso& c : casos) {
        log.clear();
        Paginas p = DosPaginas(log);
        Press(100, 70);
        c.quitar(p);
        Release(100, 70);
        EXPECT_TRUE(log.empty()) << c.como << ": " << ::testing::PrintToString(log);
        // The next click is the player's own, and it counts.
        clock.Advance(1000);
        drive::ClickAt(100, 70);
        EXPECT_EQ(log, (std::vector<std::string>{"opcion click", "opcion up"})) << c.como;
        p.form->Free();
    }
}

TEST_F(PressReleaseTest, AReleaseInsideAModalFormOpenedByThePressDoesNotPressItsButton) {
    TForm* main = MakeForm("main", 0, 0, 200, 200);
    auto* abre = new TPanel(main);
    abre->SetBounds(0, 0, 200, 200);
    TForm* dialogo = MakeForm("dialogo", 0, 0, 200, 200);
    auto* aceptar = new TButton(dialogo);
    aceptar->SetBounds(50, 50, 100, 40);
    aceptar->SetModalResult(mrOk);
    int clics = 0;
    aceptar->OnClick = [&](TObject*) { ++clics; };
    // A key of the dialog's own ends its run, once the release was dispatched.
    dialogo->SetKeyPreview(true);
    dialogo->OnKeyDown = [dialogo](TObject*, uint16_t& k, TShiftState) {
        if (k == 'X') dialogo->SetModalResult(mrAbort);
    };
    TModalResult resultado = mrNone;
    abre->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) {
        Post(TInputEvent::MouseUp, x, y);
        Application->PostEvent({TInputEvent::KeyDown, 'X'});
        resultado = dialogo->ShowModal();
    };
    main->Show();
    Press(100, 70);
    EXPECT_EQ(resultado, mrAbort);
    EXPECT_EQ(clics, 0);
}

TEST_F(PressReleaseTest, APressAndReleaseOnOneControlStillClicksItWhateverTheClickDoes) {
    std::vector<std::string> orden;
    Paginas p = DosPaginas(orden);
    // The click itself moves to the other page, as the intro's click does.
    p.fondo->OnClick = [&](TObject*) {
        orden.push_back("fondo click");
        p.intro->SetVisible(false);
        p.menu->SetVisible(true);
    };
    drive::ClickAt(100, 70);
    EXPECT_EQ(orden, std::vector<std::string>{"fondo click"});
    clock.Advance(1000);
    drive::ClickAt(100, 70);
    EXPECT_EQ(orden, (std::vector<std::string>{"fondo click", "opcion click", "opcion up"}));
    p.form->Free();
}

}  // namespace
}  // namespace plat
