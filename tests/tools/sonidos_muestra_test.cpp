// The sample sounds and music: every file reads back as a sound, the engine
// loops without a click, cues are short and soft, and the player's own
// files stay as they are.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/ini_file.h"
#include "platform/sound/wave.h"
#include "tests/support/support.h"
#include "tools/generar_sonidos.h"

using namespace generador;

namespace {

int Pico(const plat::Wave& w) {
    int p = 0;
    for (int16_t v : w.Samples) p = std::max(p, std::abs(static_cast<int>(v)));
    return p;
}

}  // namespace

TEST(SonidosMuestra, EverySoundReadsBackSoftAndTheEngineLoops) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    dir.write("Sonidos/Golpe/Golpe.wav", "mine");
    std::string error;
    ASSERT_TRUE(GenerarSonidos(base, OpcionesSonidos{false}, error)) << error;
    EXPECT_EQ(dir.read("Sonidos/Golpe/Golpe.wav"), "mine");
    const auto sonidos = SonidosMuestra();
    EXPECT_EQ(sonidos.size(), 15u + 52u);
    for (const std::string& rel : sonidos) {
        if (rel == "Sonidos/Golpe/Golpe.wav") continue;
        const auto f = base.Find(rel);
        ASSERT_TRUE(f) << rel;
        plat::Wave w;
        ASSERT_TRUE(plat::LoadWave(*f, w)) << rel;
        EXPECT_FALSE(w.Empty()) << rel;
        EXPECT_LE(Pico(w), 10000) << rel;  // never at full scale
        EXPECT_LE(w.Frames(), 2 * 22050 + 1) << rel;
    }
    plat::Wave motor, derrape;
    ASSERT_TRUE(plat::LoadWave(*base.Find("Sonidos/Motor/Motor.wav"), motor));
    ASSERT_TRUE(plat::LoadWave(*base.Find("Sonidos/Derrape/Derrape.wav"), derrape));
    // The loop's end runs into its start as smoothly as any two neighbours.
    int salto = 0;
    for (size_t i = 1; i < motor.Samples.size(); ++i)
        salto = std::max(salto, std::abs(motor.Samples[i] - motor.Samples[i - 1]));
    EXPECT_LE(std::abs(motor.Samples.front() - motor.Samples.back()), salto);
    EXPECT_EQ(motor.Rate, 22050);
    // A skid restarts every 33 ms while it lasts: each copy is short.
    EXPECT_LT(derrape.Frames(), 22050 / 5);
}

TEST(SonidosMuestra, MusicListNamesEveryTrackThePlayerPlays) {
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    ASSERT_TRUE(GenerarMusica(base, error)) << error;
    plat::IniFile lista(base, "Musica/Musicas.ini");
    for (const char* n : {"TITLE", "MENU", "endurance", "stock", "rally", "f1", "f3000"}) {
        const std::string fichero = lista.ReadString(n, "Fichero", "");
        ASSERT_FALSE(fichero.empty()) << n;
        plat::Wave w;
        ASSERT_TRUE(plat::LoadWave(*base.Find("Musica/" + fichero), w)) << n;
        EXPECT_GT(w.Frames(), 22050 * 4) << n;
    }
    EXPECT_EQ(MusicasMuestra().size(), 7u);
}
