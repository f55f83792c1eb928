// A car's sound slots over our mixer: files from the slot's data folder,
// hostile or missing names leave the slot silent, and what the car sets is
// what is heard.
#include "engine/coche/sonidos_mezclador.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "engine/coche/coche.h"
#include "platform/sound/wave.h"
#include "tests/support/support.h"

namespace {

void Tono(const std::filesystem::path& f, int rate) {
    std::filesystem::create_directories(f.parent_path());
    plat::Wave w;
    w.Rate = rate;
    for (int i = 0; i < rate; ++i) w.Samples.push_back(static_cast<int16_t>(8000 * std::sin(2 * M_PI * 100 * i / rate)));
    ASSERT_TRUE(plat::SaveWave(f, w));
}

TEST(SonidosMezclador, SlotsReadTheirOwnFoldersAndRefuseOutsideNames) {
    testsupport::TempDir dir;
    Tono(dir.path() / "Sonidos" / "Motor" / "v10.wav", 11025);
    Tono(dir.path() / "Sonidos" / "Derrape" / "Derrape.wav", 22050);
    Tono(dir.path() / "Sonidos" / "Reducir.wav", 22050);
    plat::SoundMixer mezclador(22050);
    SonidosMezclador s(mezclador, plat::BaseFolder(dir.path()));
    const struct {
        int slot;
        const char* fichero;
        bool cargado;
    } casos[] = {
        {SonMotor, "V10.WAV", true},  // letter case does not matter
        {SonDerrape, "Derrape.wav", true},
        {SonGolpe, "Derrape.wav", false},  // another slot's folder
        {SonReducir, "Reducir.wav", true},
        {SonDerrapeLluvia, "../Reducir.wav", false},
        {SonLluvia, "/etc/passwd", false},
        {SonNieve, "", false},
        {SonAgua, "falta.wav", false},
    };
    for (const auto& k : casos) s.Cargar(k.slot, "n", k.fichero, k.slot == SonMotor, 25);
    for (const auto& k : casos) EXPECT_EQ(s.Lista().Loaded(k.slot), k.cargado) << k.fichero;
    EXPECT_EQ(std::string(CarpetaSonidoCoche(SonDerrapeLluvia)), "Sonidos/Derrape");
    EXPECT_EQ(std::string(CarpetaSonidoCoche(SonBolardo)), "Sonidos");

    // The engine at twice its file's rate sounds an octave up, quieter on the right.
    s.Reproducir(SonMotor);
    s.Reproducir(SonAgua);  // silent slot: nothing
    EXPECT_TRUE(s.Sonando(SonMotor));
    EXPECT_FALSE(s.Sonando(SonAgua));
    s.Frecuencia(SonMotor, 22050);
    s.Pan(SonMotor, -2000);
    std::vector<int16_t> buffer(2 * 22050, 0);
    mezclador.Mix(buffer.data(), 22050);
    int cruces = 0, izquierda = 0, derecha = 0;
    for (size_t i = 2; i < buffer.size(); i += 2) {
        cruces += (buffer[i - 2] < 0) != (buffer[i] < 0);
        izquierda = std::max(izquierda, std::abs(static_cast<int>(buffer[i])));
        derecha = std::max(derecha, std::abs(static_cast<int>(buffer[i + 1])));
    }
    EXPECT_NEAR(cruces / 2.0, 200, 2);
    EXPECT_NEAR(derecha, izquierda / 10, 20);
    s.Detener(SonMotor);
    EXPECT_FALSE(s.Sonando(SonMotor));

    // The program's cars mix in the audio device's mixer.
    auto deCoche = FabricaSonidosMezclador(plat::BaseFolder(dir.path()))();
    deCoche->Cargar(SonMotor, "Motor", "v10.wav", true, 99);
    deCoche->Reproducir(SonMotor);
    EXPECT_TRUE(deCoche->Sonando(SonMotor));
}

}  // namespace
