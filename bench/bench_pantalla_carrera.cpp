// One frame of the race screen: 20 bots racing on the sample circuit, the
// camera on a mid-field car, every layer of the painter (circuit, cars and
// their sprites, trail, minimap, overlay queues, weather widget), at
// 1024 x 768 and 1920 x 1080, 16 and 32 bits. Reported as frames per second.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/muestra_bench.h"
#include "platform/core/clock.h"
#include "platform/draw/picture.h"
#include "race/pantalla/pintor_carrera.h"
#include "race/sesion/minimapa.h"
#include "race/sesion/sesion_principal.h"
#include "tools/graficos_muestra.h"

namespace {

void BM_FotogramaCarrera(benchmark::State& state) {
    const int ancho = static_cast<int>(state.range(0)), alto = static_cast<int>(state.range(1));
    const int bpp = static_cast<int>(state.range(2));
    static MuestraBench muestra("brakkon-bench-pantalla");
    const TCircuito* circuito = muestra.Circuito();
    if (!circuito) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    plat::FakeClock reloj;
    const plat::ScopedClock usarReloj(reloj);
    SesionPrincipal s(*circuito);
    plat::ImageList coches(bpp);
    s.Entorno.Imagenes = &coches;
    const plat::Surface coche = generador::PintarCoche();
    for (int i = 1; i <= 21; ++i) coches.Add(NombreImagen("c", i)).SetPicture(coche.Converted(bpp));
    for (int i = 1; i <= 20; ++i) s.AgregarBot("BOT" + std::to_string(i));
    if (auto ruta = circuito->Buscar(circuito->Fichero)) s.Circuito = plat::LoadPicture(ruta->string()).Converted(bpp);
    s.Mapa = CrearMinimapa(*circuito);
    s.MinimapaDisponible = true;
    s.EscalaMinimapa = s.Circuito.Empty() ? 0 : static_cast<double>(s.Mapa.Width()) / s.Circuito.Width();
    s.AnchoVista = ancho, s.AltoVista = alto;
    s.VueltasCarrera = 50;
    plat::ImageList imagenes(bpp);
    PintorCarrera pintor(s, imagenes, nullptr);
    plat::Surface pantalla(ancho, alto, bpp);
    pintor.Destino = &pantalla;
    s.sb_CarreraClick();
    s.EntrarEnPista(false);
    // Twenty seconds into the race, then the camera on a mid-field car.
    for (int t = 0; t < 60000 && s.InicioCarrera == 0; t += 30) {
        reloj.Advance(30);
        int lag = 30;
        s.DXTimerTimer(lag);
    }
    for (int t = 0; t < 20000; t += 30) {
        reloj.Advance(30);
        int lag = 30;
        s.DXTimerTimer(lag);
    }
    TCoche* medio = s.ListaCoches[s.ListaCoches.size() / 2];
    medio->Seguido = true;
    s.SpriteCamara = medio;
    s.CentrarCamara(*medio);
    for (auto _ : state) {
        pintor.Pintar(15);
        benchmark::DoNotOptimize(pantalla.Pixel(ancho / 2, alto / 2));
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_FotogramaCarrera)
    ->Args({1024, 768, 32})
    ->Args({1024, 768, 16})
    ->Args({1920, 1080, 32})
    ->Args({1920, 1080, 16})
    ->Unit(benchmark::kMicrosecond);
