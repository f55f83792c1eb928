// The editor's overlay and brush: a full redraw of the largest picture's
// grid, and one brush step at the largest brush (it must fit in a frame).
#include <benchmark/benchmark.h>

#include "editor/pintura_suelo.h"

namespace {

std::unique_ptr<TCircuito> Circuito(int ancho, int alto) {
    auto c = std::make_unique<TCircuito>();
    c->PrepararRejilla();
    c->Ancho = static_cast<int16_t>(ancho);
    c->Alto = static_cast<int16_t>(alto);
    for (int i = 0; i < NumeroSuperficies; ++i) c->Colores[size_t(i)] = Superficies[size_t(i)].ColorPorDefecto;
    for (size_t i = 0; i < c->Suelo.size(); ++i) c->Suelo[i] = static_cast<uint8_t>(TiposSuelo[i % 44].Codigo);
    return c;
}

// The whole overlay of `c` redrawn on a picture of the sample circuit's size.
void RepintarSuelo(benchmark::State& state, const TCircuito& c) {
    plat::Surface fondo(6144, 4096, 16);
    for (auto _ : state) {
        PintarSuelo(c, fondo);
        benchmark::DoNotOptimize(fondo.Pixel(0, 0));
    }
}

// The sample circuit's size, every cell of another code than its neighbours.
void BM_PintarSueloCompleto(benchmark::State& state) { RepintarSuelo(state, *Circuito(6144, 4096)); }
BENCHMARK(BM_PintarSueloCompleto)->Unit(benchmark::kMillisecond);

// The same redraw of ground laid in patches, as a drawn circuit's is.
void BM_PintarSueloPorZonas(benchmark::State& state) {
    auto c = Circuito(6144, 4096);
    for (int x = 0; x < ColumnasRejilla; ++x)
        for (int y = 0; y < FilasRejilla; ++y)
            c->Suelo[Celda(x, y)] = static_cast<uint8_t>(TiposSuelo[(x / 40 + y / 25) % 5].Codigo);
    RepintarSuelo(state, *c);
}
BENCHMARK(BM_PintarSueloPorZonas)->Unit(benchmark::kMillisecond);

// Reference: the picture filled whole once.
void BM_RellenarFondoEntero(benchmark::State& state) {
    plat::Surface fondo(6144, 4096, 16);
    for (auto _ : state) {
        fondo.FillRect(plat::Rect{0, 0, 6144, 4096}, plat::MakeColor(0, 128, 0));
        benchmark::DoNotOptimize(fondo.Pixel(0, 0));
    }
}
BENCHMARK(BM_RellenarFondoEntero)->Unit(benchmark::kMillisecond);

void BM_PasoPincel92(benchmark::State& state) {
    auto c = Circuito(6144, 4096);
    plat::Surface fondo(6144, 4096, 16);
    int x = 100;
    for (auto _ : state) {
        PintarArea(*c, AreaPincel(x, 2000, 0, 0, 92, 92), 'g', &fondo, plat::MakeColor(0, 128, 0));
        x = x > 6000 ? 100 : x + 8;
    }
}
BENCHMARK(BM_PasoPincel92)->Unit(benchmark::kMillisecond);

void BM_GuardarUndo(benchmark::State& state) {
    auto c = Circuito(8192, 4096);
    TUndoSuelo undo;
    for (auto _ : state) undo.Guardar(*c);
}
BENCHMARK(BM_GuardarUndo)->Unit(benchmark::kMillisecond);

}  // namespace
