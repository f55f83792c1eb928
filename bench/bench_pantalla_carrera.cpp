// The race frame that `brakkon -CARRERA` shows: the real program started on
// the sample data at the screen's size and depth, 20 bots racing on the
// sample circuit 25 s after the start, the camera on a mid-field car, and
// each frame drawn whole: the circuit, cars and their sprites, the minimap,
// the overlay queues, the weather widget, every information layer with the
// skin's pictures and fonts, and the frame shown on the screen (`Present`).
//
// Beside the frames per second stands the rate of a plain copy of one frame
// of that size (memcpy of width x height x bytes per pixel), measured in the
// same run, and the ratio of the two in percent. Each row's label says what
// the figure leaves out: on SDL's dummy driver showing the window's surface
// does nothing (under X it is about a tenth of the game's CPU while racing),
// and at 16 bits the reference copy moves half the bytes of a 32-bit one.
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/programa_bench.h"
#include "platform/core/clock.h"
#include "race/pantalla/carrera_offline.h"
#include "race/sesion/sesion_principal.h"

namespace {

constexpr int kPaso = 30;
constexpr int kFotogramas = 1000;

// This thread's processor time in seconds: the frames are timed so, and
// so is their reference, whatever else the machine runs meanwhile.
double TiempoHilo() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

double Mediana(std::vector<double> v) {
    if (v.empty()) return 0;
    std::nth_element(v.begin(), v.begin() + static_cast<ptrdiff_t>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

void BM_FotogramaCarrera(benchmark::State& state) {
    const int ancho = static_cast<int>(state.range(0)), alto = static_cast<int>(state.range(1));
    const int bpp = static_cast<int>(state.range(2));
    ProgramaBench programa(ancho, alto, bpp);
    if (!programa.Error().empty()) {
        state.SkipWithError(programa.Error().c_str());
        return;
    }
    plat::FakeClock reloj;
    const plat::ScopedClock usarReloj(reloj);
    CarreraOffline carrera(programa.Principal());
    AjustesCarreraOffline ajustes;
    ajustes.Bots = 20;
    ajustes.Ancho = programa.Principal().ClientWidth();
    ajustes.Alto = programa.Principal().ClientHeight();
    std::string error;
    if (!carrera.Preparar(ajustes, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    carrera.Mostrar();
    SesionPrincipal& s = *carrera.Sesion;
    auto tick = [&] {
        reloj.Advance(kPaso);
        int lag = kPaso;
        s.DXTimerTimer(lag);
    };
    for (int t = 0; t < 120000 && s.InicioCarrera == 0; t += kPaso) tick();
    for (int t = 0; t < 25000; t += kPaso) {
        if (t % 3000 == 0) carrera.Seguir(s.ListaCoches[s.ListaCoches.size() / 2]);
        tick();
    }
    if (s.InicioCarrera == 0 || carrera.Pantalla.Width() != ancho) {
        state.SkipWithError("the race did not start at the screen's size");
        return;
    }
    // Every 20 frames, 20 plain copies of one frame's bytes: the frames and
    // their reference share the machine as it is at that moment, and each
    // runs with its own data in the caches. The medians stand: a machine
    // shared with other work stretches single frames and copies, not them.
    const size_t bytes = static_cast<size_t>(ancho) * alto * (bpp / 8);
    std::vector<unsigned char> a(bytes, 1), b(bytes, 2);
    std::vector<double> fotogramas, copias;
    for (auto _ : state) {
        const double t0 = TiempoHilo();
        s.PintarPantallaCarrera(15);
        benchmark::ClobberMemory();
        const double t1 = TiempoHilo();
        state.SetIterationTime(t1 - t0);
        fotogramas.push_back(t1 - t0);
        if (fotogramas.size() % 20 != 0) continue;
        for (int i = 0; i < 20; ++i) {
            const double c0 = TiempoHilo();
            std::memcpy((i & 1 ? a : b).data(), (i & 1 ? b : a).data(), bytes);
            benchmark::ClobberMemory();
            copias.push_back(TiempoHilo() - c0);
        }
    }
    const double fps = 1 / Mediana(fotogramas), copiasPorSegundo = 1 / Mediana(copias);
    state.counters["fps"] = fps;
    state.counters["copia_fps"] = copiasPorSegundo;
    state.counters["fps_pct_copia"] = 100.0 * fps / copiasPorSegundo;
    state.SetLabel(bpp == 16 ? "no window update on the dummy driver; reference: a 16-bit copy (half the bytes)"
                             : "no window update on the dummy driver");
    programa.Principal().SesionJuego.reset();
}

}  // namespace

BENCHMARK(BM_FotogramaCarrera)
    ->Args({1024, 768, 32})
    ->Args({1024, 768, 16})
    ->Args({1920, 1080, 32})
    ->Args({1920, 1080, 16})
    ->Iterations(kFotogramas)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
