// One race frame: the circuit picture scrolled under the view, 20 cars of
// 40 x 80 turned at their headings and drawn translucent over their
// shadows, into a 1024 x 768 back surface at 32 and at 16 bits.
#include <benchmark/benchmark.h>

#include "platform/sprites/sprite.h"

namespace {

using namespace plat;

Surface CircuitPicture() {
    Surface s(2048, 1536, 32);
    for (int y = 0; y < s.Height(); y += 16)
        for (int x = 0; x < s.Width(); x += 16)
            s.FillRect(Rect{x, y, 16, 16}, MakeColor(static_cast<uint8_t>(x / 8), static_cast<uint8_t>(y / 8), 90));
    return s;
}

Surface CarPicture(Color body) {
    Surface s(40, 80, 32);
    s.Fill(MakeColor(255, 0, 255));
    s.FillRect(Rect{6, 4, 28, 72}, body);
    s.FillRect(Rect{12, 20, 16, 20}, MakeColor(20, 20, 20));
    return s;
}

void RaceFrame(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    Surface back(1024, 768, bpp);
    ImageList list(bpp);
    ImageItem& circuit = list.Add("Circuito");
    circuit.Transparent = false;
    circuit.SetPicture(CircuitPicture());
    ImageItem& car = list.Add("c01");
    car.SetPicture(CarPicture(MakeColor(200, 30, 30)));
    ImageItem& shadow = list.Add("s01");
    shadow.SetPicture(CarPicture(MakeColor(0, 0, 0)));

    SpriteEngine engine(&back);
    auto* bg = new BackgroundSprite(&engine);
    bg->Image = &circuit;
    std::vector<ImageSprite*> cars;
    for (int i = 0; i < 20; ++i) {
        auto* sh = new ImageSprite(&engine);
        sh->SetImage(&shadow);
        sh->Alpha = 100;
        sh->Z = 1;
        auto* c = new ImageSprite(&engine);
        c->SetImage(&car);
        c->Alpha = 220;
        c->Z = 2;
        c->X = 400 + (i % 5) * 110;
        c->Y = 300 + (i / 5) * 150;
        c->Angle = (i * 37) & 255;
        sh->X = c->X + 4;
        sh->Y = c->Y + 4;
        sh->Angle = c->Angle;
        cars.push_back(c);
    }
    int frame = 0;
    for (auto _ : state) {
        // The camera drifts and the cars turn, as in a race.
        engine.X = -(frame % 600);
        engine.Y = -(frame % 400);
        for (ImageSprite* c : cars) c->Angle = (c->Angle + 1) & 255;
        engine.Draw();
        benchmark::DoNotOptimize(back.Row(0));
        ++frame;
    }
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The circuit picture scrolled onto a view of the other depth (the editor's
// view of a 32-bit picture on a 16-bit screen, and the other way round).
void PictureOntoOtherDepth(benchmark::State& state) {
    const int bpp = static_cast<int>(state.range(0));
    const Surface picture = CircuitPicture().Converted(bpp == 16 ? 32 : 16);
    Surface view(1024, 768, bpp);
    int frame = 0;
    for (auto _ : state) {
        view.Draw(-(frame % 600), -(frame % 400), picture);
        benchmark::DoNotOptimize(view.Row(0));
        ++frame;
    }
}

}  // namespace

BENCHMARK(RaceFrame)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(PictureOntoOtherDepth)->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);
