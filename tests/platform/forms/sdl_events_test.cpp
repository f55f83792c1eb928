// SDL events become the same input the tests drive, translated once: keys
// as virtual-key codes with their Windows-1252 character, mouse buttons and
// motion in screen coordinates, the window's close button as closing the
// main form.
#include "forms_fixture.h"

namespace plat {
namespace {

class SdlEventsTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(320, 240, 32, SDL_SWSURFACE), nullptr) << SDL_GetError();
    }
    void TearDown() override {
        FormsTest::TearDown();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    static void PushKey(SDLKey sym, Uint16 unicode, bool down = true) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        e.key.keysym.unicode = unicode;
        SDL_PushEvent(&e);
    }
    static void PushButton(Uint8 button, int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<Uint16>(x);
        e.button.y = static_cast<Uint16>(y);
        SDL_PushEvent(&e);
    }
};

TEST_F(SdlEventsTest, KeysMouseAndQuit) {
    TForm* f = MakeForm("main", 0, 0, 320, 240);
    auto* first = new TEdit(f);
    first->SetBounds(0, 0, 100, 20);
    auto* second = new TEdit(f);
    second->SetBounds(0, 50, 100, 20);
    std::vector<uint16_t> keys;
    f->SetKeyPreview(true);
    f->OnKeyDown = [&](TObject*, uint16_t& k, TShiftState) { keys.push_back(k); };
    Application->SetMainForm(f);
    f->Show();
    PushKey(SDLK_a, 'a');
    PushKey(SDLK_a, 0, false);
    PushKey(SDLK_SEMICOLON, 0xF1);  // a Spanish keyboard's n-tilde key
    PushKey(SDLK_TAB, '\t');          // moves the focus, types nothing
    PushKey(SDLK_F5, 0);
    PushKey(SDLK_WORLD_3, 0);         // a key the table does not know: dropped
    PushButton(SDL_BUTTON_LEFT, 10, 55, true);
    PushButton(SDL_BUTTON_LEFT, 10, 55, false);
    PushButton(SDL_BUTTON_WHEELUP, 10, 55, true);
    PushKey(SDLK_z, 'z');
    Application->ProcessMessages();
    EXPECT_EQ(first->Text(), "a\xF1");
    EXPECT_EQ(second->Text(), "z");
    EXPECT_EQ(keys, (std::vector<uint16_t>{'A', VK_OEM_1, VK_F5, 'Z'}));
    EXPECT_EQ(Application->CursorPos(), (TPoint{10, 55}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Application->Run();
    EXPECT_TRUE(Application->Terminated());
}

TEST_F(SdlEventsTest, PaintsOntoTheVideoSurface) {
    TForm* f = MakeForm("main", 0, 0, 100, 100);
    f->SetColor(clRed);
    f->Show();
    EXPECT_TRUE(Application->Paint());
    SDL_Surface* s = SDL_GetVideoSurface();
    Uint8 r, g, b;
    SDL_GetRGB(static_cast<Uint32*>(s->pixels)[10 * s->pitch / 4 + 10], s->format, &r, &g, &b);
    EXPECT_EQ(RGB(r, g, b), clRed);
    EXPECT_EQ(Screen->Width(), 320);
    Screen->SetSize(1024, 768);
}

}  // namespace
}  // namespace plat
