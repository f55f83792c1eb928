// The page window's loading strip plays its GIF's frames at their delays.
#include "web/animacion_gif.h"

#include <gtest/gtest.h>

#include "platform/core/paths.h"
#include "platform/forms/stdctrls.h"
#include "tests/platform/draw/gif_prueba.h"
#include "tests/platform/forms/forms_fixture.h"
#include "tests/support/support.h"

namespace {

using namespace plat;
using pruebas::Gif;

class AnimacionGifTest : public FormsTest {
protected:
    TImage& Imagen() {
        auto* f = MakeForm("F", 0, 0, 100, 50);
        auto* i = new TImage(f);
        i->SetParent(f);
        i->SetBounds(0, 0, 40, 10);
        return *i;
    }
    // Runs the timers after `ms` of the fake clock.
    void Pasar(uint32_t ms) {
        // The clock moves first, as a timer that has fallen due fires only when the messages are
        // processed.
        clock.Advance(ms);
        Application->ProcessMessages();
    }
    // Declared before `base`, which takes its path, so the folder exists first and is destroyed
    // last.
    testsupport::TempDir dir;
    ScopedBase base{dir.path()};
};

TEST_F(AnimacionGifTest, FramesFollowEachOtherAtTheirDelays) {
    // Red for 100 ms, green for 300 ms, then red again; blank parts show black.
    dir.write("graficos/cargando.gif",
              Gif(2, 1, {{0, 0, 2, 1, {1, 1}, 10, 2}, {0, 0, 1, 1, {2}, 30}}));
    TImage& i = Imagen();
    ASSERT_TRUE(AnimarImagenGif(i, "graficos/cargando.gif"));
    struct Paso {
        uint32_t ms;
        TColor izquierda, derecha;
    } pasos[] = {{0, clRed, clRed}, {99, clRed, clRed}, {1, clLime, clBlack}, {299, clLime, clBlack}, {1, clRed, clRed}};
    // The waits add up to 0, 99, 100, 399 and 400 ms, which puts a check on each side of both
    // frame changes. The second frame covers only the left pixel, so the right one must turn black
    // rather than keep the first frame's red.
    for (const Paso& p : pasos) {
        Pasar(p.ms);
        EXPECT_EQ(i.Picture().Pixel(0, 0), p.izquierda) << p.ms;
        EXPECT_EQ(i.Picture().Pixel(1, 0), p.derecha) << p.ms;
    }
}

TEST_F(AnimacionGifTest, OneFrameOrABrokenFileIsNotAnimated) {
    const std::string casos[] = {Gif(2, 1, {{0, 0, 2, 1, {1, 1}}}), "GIF89a", ""};
    for (const std::string& c : casos) {
        // Each case overwrites the same file, so the call must read the new contents and not reuse
        // an earlier result.
        dir.write("graficos/cargando.gif", c);
        EXPECT_FALSE(AnimarImagenGif(Imagen(), "graficos/cargando.gif"));
    }
    // A missing file is reported by the return value, like an unreadable one.
    EXPECT_FALSE(AnimarImagenGif(Imagen(), "graficos/no_existe.gif"));
}

}  // namespace
