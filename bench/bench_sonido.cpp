// The effect mixer's cost per device chunk (2048 frames at 22050 Hz, about
// 93 ms of sound): a race's worth of voices, each resampled.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/sound/mixer.h"

// The voices share one wave of 22050 samples, but each has its own list, frequency, volume and
// pan. With 40 voices the frequencies run from 9000 to 20700, so none matches the mixer's 22050.
// Setup stays outside the timed loop, and the lists live until after it. The buffer holds two
// samples for each of the 2048 frames.
static void BM_MezclarCarrera(benchmark::State& state) {
    const int voces = static_cast<int>(state.range(0));
    plat::SoundMixer m(22050);
    auto w = std::make_shared<plat::Wave>();
    for (int i = 0; i < 22050; ++i) w->Samples.push_back(static_cast<int16_t>(5000 * std::sin(i * 0.04)));
    std::vector<std::unique_ptr<plat::WaveList>> listas;
    for (int v = 0; v < voces; ++v) {
        auto l = std::make_unique<plat::WaveList>(m);
        const int s = l->Add("Motor");
        l->SetWave(s, w, true, 99);
        l->SetFrequency(s, 9000 + 300 * v);
        l->SetVolume(s, -1000 - 50 * v);
        l->SetPan(s, 100 * v - 1000);
        l->Play(s);
        listas.push_back(std::move(l));
    }
    std::vector<int16_t> buffer(2048 * 2);
    for (auto _ : state) {
        m.Mix(buffer.data(), 2048);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 2048);
}
BENCHMARK(BM_MezclarCarrera)->Arg(1)->Arg(16)->Arg(40);
