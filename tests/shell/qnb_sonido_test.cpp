// The music player's rules against a recording music device, and the real
// SDL_mixer music under the dummy audio driver.
#include "shell/qnb_sonido.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/sound/wave.h"
#include "shell/musica_juego.h"
#include "tests/support/support.h"

namespace {

// Records what the player asks of the mixer; "plays" until told otherwise.
struct Registro {
    // False makes Open fail, as on a machine without sound.
    bool abre = true;
    std::vector<std::string> llamadas;
    // File name of each loaded track by handle, so the calls can be logged with names instead of
    // numbers.
    std::map<plat::MusicHandle, std::string> cargadas;
    bool sonando = false;
    int volumen = 128;
    std::vector<std::string> fallan;  // file names that do not load
};

// Keeps its state in a Registro outside itself: the player takes ownership of the device, and the
// test still has to read the log and change the state afterwards.
class MusicaPrueba : public plat::MusicDevice {
public:
    explicit MusicaPrueba(Registro& r) : r_(r) {}
    bool Open() override { return r_.abre; }
    void Close() override { r_.llamadas.push_back("close"); }
    plat::MusicHandle Load(const std::filesystem::path& f) override {
        // Handle 0 means the load failed; good handles count from 1 because siguiente_ is raised
        // before use.
        for (const auto& n : r_.fallan)
            if (f.filename() == n) return 0;
        r_.cargadas[++siguiente_] = f.filename().string();
        return siguiente_;
    }
    void Free(plat::MusicHandle h) override {
        if (h) r_.llamadas.push_back("free " + r_.cargadas[h]);
    }
    bool Play(plat::MusicHandle h, int loops) override {
        r_.llamadas.push_back("play " + r_.cargadas[h] + " " + std::to_string(loops));
        return r_.sonando = true;
    }
    bool FadeIn(plat::MusicHandle h, int loops, int ms) override {
        r_.llamadas.push_back("fadein " + r_.cargadas[h] + " " + std::to_string(loops) + " " + std::to_string(ms));
        return r_.sonando = true;
    }
    // Leaves sonando set, since a track is still heard while it fades; the test clears the flag to
    // end the fade.
    void FadeOut(int ms) override { r_.llamadas.push_back("fadeout " + std::to_string(ms)); }
    void Halt() override {
        r_.llamadas.push_back("halt");
        r_.sonando = false;
    }
    int Volume(int v) override {
        const int antes = r_.volumen;
        // A negative value only asks for the volume. Changes are not logged in llamadas, so tests
        // look at volumen for them.
        if (v >= 0) r_.volumen = v;
        return antes;
    }
    bool Playing() override { return r_.sonando; }
    void HaltChannel(int c) override { r_.llamadas.push_back("haltchannel " + std::to_string(c)); }

private:
    Registro& r_;
    plat::MusicHandle siguiente_ = 0;
};

struct Reproductor {
    Registro r;
    testsupport::TempDir dir;
    // Declared after r, and so destroyed before it: calls the player makes to its device while
    // shutting down still find the record alive.
    std::unique_ptr<TQNBSonido> s;
    explicit Reproductor(bool musica = true, uint16_t slots = 100) {
        s = std::make_unique<TQNBSonido>(false, musica, 200, slots, std::make_unique<MusicaPrueba>(r));
    }
    void Lista(const std::string& texto) {
        dir.write("Musica/Musicas.ini", texto);
        // One byte is enough, because the recording device never opens the files.
        for (const char* f : {"titulo.wav", "menu.wav", "f1.wav", "Rally.wav"}) dir.write(std::string("Musica/") + f, "x");
    }
    bool Cargar() { return s->CargarListaMusicas(dir.path() / "Musica" / "Musicas.ini"); }
};

// Three entries can be loaded. F1.WAV differs from the file on disk only in case, falta.wav is
// never written, [sin] names no file, and [fuera] reaches an existing file but through a path that
// leaves the folder.
const char* const kLista =
    "[TITLE]\r\nFichero=titulo.wav\r\n[MENU]\r\nFichero=menu.wav\r\n[f1]\r\nFichero=F1.WAV\r\n"
    "[rally]\r\nFichero=falta.wav\r\n[sin]\r\n[fuera]\r\nFichero=../Musica/menu.wav\r\n";

TEST(TQNBSonido, ListLoadsTracksThatExistInsideItsFolder) {
    Reproductor p;
    p.Lista(kLista);
    ASSERT_TRUE(p.Cargar());
    // The letter case of a file name does not matter; a missing file, an
    // empty entry and a path out of the folder are skipped.
    EXPECT_EQ(p.s->NumeroMusicas(), 3);
    EXPECT_EQ(p.r.cargadas.size(), 3u);
    EXPECT_FALSE(p.s->CargarListaMusicas(p.dir.path() / "Musica" / "NoExiste.ini"));
}

TEST(TQNBSonido, NamesAreCaseInsensitiveAndUnknownTracksChangeNothing) {
    Reproductor p;
    p.Lista(kLista);
    p.Cargar();
    p.s->ReproducirMusica("menu", -1, 500);
    EXPECT_EQ(p.s->MusicaActual, "MENU");
    p.s->ReproducirMusica("rally", -1, 500);  // listed, but its file is missing
    p.s->ReproducirMusica("nada", -1, 500);
    p.s->ReproducirMusica("", -1, 500);
    EXPECT_EQ(p.s->MusicaActual, "MENU");
    p.s->ReproducirMusica("F1", 0, 0);
    EXPECT_EQ(p.s->MusicaActual, "F1");
    // A fade time of 0 takes the plain play call, any other used here the fade-in, and the loop
    // count passes through unchanged. The three names that cannot be played left no trace, not
    // even a halt.
    EXPECT_EQ(p.r.llamadas, (std::vector<std::string>{"fadein menu.wav -1 500", "play f1.wav 0"}));
}

TEST(TQNBSonido, FadeOutKeepsTheTrackUntilThePollSeesItEnd) {
    Reproductor p;
    p.Lista(kLista);
    p.Cargar();
    p.s->ReproducirMusica("TITLE", 0, 500);
    p.s->PararMusica(500);
    p.s->ActualizarMusica();
    EXPECT_EQ(p.s->MusicaActual, "TITLE");  // still fading
    p.r.sonando = false;                    // the fade has ended
    // The device falling silent is not enough; the name changes only when ActualizarMusica looks.
    EXPECT_EQ(p.s->MusicaActual, "TITLE");
    p.s->ActualizarMusica();
    EXPECT_EQ(p.s->MusicaActual, "");
    p.s->ReproducirMusica("MENU", -1, 0);
    // Without a fade there is nothing to wait for, so the name is cleared with no poll in between.
    p.s->PararMusica(0);  // at once
    EXPECT_EQ(p.s->MusicaActual, "");
    EXPECT_EQ(p.r.llamadas.back(), "halt");
}

TEST(TQNBSonido, VolumeScalesByThePercentRoundingHalvesToEven) {
    const struct {
        int percent, volumen, mixer;
    } cases[] = {{100, 50, 64}, {50, 50, 32}, {100, 100, 127}, {100, 0, 0}, {95, 50, 60}, {100, 1, 1}};
    // The mixer value is volume * percent / 100 * 127 / 100, rounded once at the end: 50 at 100%
    // is 63.5 and becomes 64. For 50 at 95% it is 60.325, so 60; rounding 47.5 up to 48 first
    // would have given 61.
    for (const auto& c : cases) {
        Reproductor p;
        p.s->VolumenMusica = static_cast<int16_t>(c.percent);
        // An odd starting value proves that the call returns the volume from before the change.
        p.r.volumen = 7;
        EXPECT_EQ(p.s->CambiarVolumenMusica(c.volumen), 7);
        EXPECT_EQ(p.r.volumen, c.mixer) << c.percent << "% of " << c.volumen;
    }
    Reproductor p;
    p.r.volumen = 90;
    EXPECT_EQ(p.s->CambiarVolumenMusica(-1), 90);
    EXPECT_EQ(p.r.volumen, 90);
}

TEST(TQNBSonido, MusicOffMakesEveryCallDoNothing) {
    Reproductor p(false);
    p.Lista(kLista);
    p.Cargar();
    p.s->ReproducirMusica("MENU", -1, 500);
    p.s->PararMusica(0);
    p.s->PararMusica(200);
    EXPECT_EQ(p.s->CambiarVolumenMusica(50), 0);
    // Checked apart from the log, because the device does not record volume changes there.
    EXPECT_EQ(p.r.volumen, 128);
    EXPECT_EQ(p.s->MusicaActual, "");
    EXPECT_TRUE(p.r.llamadas.empty());
}

TEST(TQNBSonido, DeviceThatWillNotOpenSwitchesEverythingOff) {
    Registro r;
    r.abre = false;
    TQNBSonido s(true, true, 200, 100, std::make_unique<MusicaPrueba>(r));
    EXPECT_FALSE(s.DispositivoAbierto());
    EXPECT_FALSE(s.MusicaActiva);
    EXPECT_FALSE(s.EfectosActivos);
    // Reports success although nothing is loaded, so having no sound does not look like a broken
    // track.
    EXPECT_TRUE(s.CargarMusica("MENU", "menu.wav"));  // does nothing
    EXPECT_EQ(s.NumeroMusicas(), 0);
    // Setting the flag again does not help: the failed opening still blocks playback.
    s.MusicaActiva = true;  // the settings reader cannot bring it back
    s.ReproducirMusica("MENU", -1, 0);
    EXPECT_TRUE(r.llamadas.empty());
}

TEST(TQNBSonido, SlotsBoundTheTracksAndAFailedLoadSwitchesMusicOff) {
    Reproductor p(true, 2);
    p.Lista(kLista);
    p.Cargar();
    EXPECT_EQ(p.s->NumeroMusicas(), 2);  // TITLE and MENU; f1 found no slot
    // Both slots are taken by other names, so a new name is refused.
    EXPECT_FALSE(p.s->CargarMusica("otra", "menu.wav"));
    // Loading a known name again reuses its slot and frees the old track.
    EXPECT_TRUE(p.s->CargarMusica("title", "menu.wav"));
    EXPECT_EQ(p.r.llamadas.back(), "free titulo.wav");
    p.r.fallan = {"roto.wav"};
    // The slot already exists here, so the refusal comes from the device, and this kind of failure
    // also turns music off.
    EXPECT_FALSE(p.s->CargarMusica("menu", "roto.wav"));
    EXPECT_FALSE(p.s->MusicaActiva);
}

TEST(TQNBSonido, ChannelsAndRelease) {
    Reproductor p;
    EXPECT_EQ(p.s->CanalesEfectos().size(), 200u);
    // The 200 entries share the 16 mixer channels numbered 0 to 15, so many of them repeat a
    // channel.
    for (int c : p.s->CanalesEfectos()) EXPECT_TRUE(c >= 0 && c < 16);
    p.s->PararCanal(3);  // effects are off
    EXPECT_TRUE(p.r.llamadas.empty());
    p.Lista(kLista);
    p.Cargar();
    p.s->ReproducirMusica("MENU", -1, 0);
    p.s->LiberarMusicas();
    EXPECT_EQ(p.s->MusicaActual, "");
    EXPECT_EQ(p.s->NumeroMusicas(), 0);
    // Releasing also empties the list of names, so a track that played before is now unknown and
    // ignored.
    p.s->ReproducirMusica("MENU", -1, 0);
    EXPECT_EQ(p.s->MusicaActual, "");
}

TEST(MusicaJuego, StartsTheTitleAndPicksRaceMusicByCircuitType) {
    Registro r;
    testsupport::TempDir dir;
    dir.write("Musica/Musicas.ini", "[TITLE]\r\nFichero=t.wav\r\n");
    dir.write("Musica/t.wav", "x");
    auto s = CrearReproductorMusica(true, 95, std::make_unique<MusicaPrueba>(r));
    // Made, the player plays nothing until the menus are laid out.
    EXPECT_EQ(s->MusicaActual, "");
    // Tolerates other calls made while the player is created; only a fade-in as the last one would
    // mean that music had started.
    EXPECT_TRUE(r.llamadas.empty() || r.llamadas.back().rfind("fadein", 0) != 0);
    EmpezarMusicaTitulo(*s, plat::BaseFolder(dir.path()), true);
    EXPECT_EQ(s->MusicaActual, "TITLE");
    EXPECT_EQ(s->VolumenMusica, 95);
    EXPECT_EQ(r.llamadas.back(), "fadein t.wav 0 500");
    // The type is matched whatever its case. An unknown one gives an empty name, which
    // ReproducirMusica ignores, so the current music goes on.
    const std::pair<const char*, const char*> tipos[] = {
        {"INVENTADO", "endurance"}, {"micro", "stock"}, {"RALLY", "rally"}, {"REAL", "f1"}, {"KARTING", "f3000"},
        {"OTRO", ""}};
    for (const auto& [tipo, musica] : tipos) EXPECT_EQ(MusicaDeCircuito(tipo), musica) << tipo;
}

// SDL_mixer itself under the dummy driver: a WAV track plays, fades and stops.
TEST(TQNBSonido, PlaysWaveTracksThroughTheMixer) {
    testsupport::TempDir dir;
    plat::Wave w;
    for (int i = 0; i < 22050; ++i) w.Samples.push_back(static_cast<int16_t>(3000 * std::sin(i * 0.05)));
    std::filesystem::create_directories(dir.path() / "Musica");
    ASSERT_TRUE(plat::SaveWave(dir.path() / "Musica" / "menu.wav", w));
    dir.write("Musica/Musicas.ini", "[MENU]\r\nFichero=menu.wav\r\n");
    // The player owns the device; this plain pointer is kept only to ask the mixer directly and is
    // valid as long as s lives.
    auto* sdl = new plat::SdlMusicDevice;
    TQNBSonido s(false, true, 200, 100, std::unique_ptr<plat::MusicDevice>(sdl));
    ASSERT_TRUE(s.DispositivoAbierto());
    ASSERT_TRUE(s.CargarListaMusicas(dir.path() / "Musica" / "Musicas.ini"));
    ASSERT_EQ(s.NumeroMusicas(), 1);
    EXPECT_TRUE(s.MusicaActiva);
    // Repeats without end, so the short track cannot run out before the checks below.
    s.ReproducirMusica("Menu", -1, 500);
    EXPECT_TRUE(sdl->Playing());
    s.CambiarVolumenMusica(100);
    // Full volume is 127, as in the table above, although the mixer's own scale goes up to 128.
    EXPECT_EQ(s.CambiarVolumenMusica(-1), 127);
    s.PararMusica(500);
    EXPECT_TRUE(sdl->FadingOut());
    // A poll during the fade must keep the name, because the mixer still counts a fading track as
    // playing.
    s.ActualizarMusica();
    EXPECT_EQ(s.MusicaActual, "MENU");
    s.PararMusica(0);
    EXPECT_FALSE(sdl->Playing());
    s.ActualizarMusica();
    EXPECT_EQ(s.MusicaActual, "");
}

}  // namespace
