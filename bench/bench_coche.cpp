// Cost of one car's per-frame step: 20 and 99 cars on a circuit, inputs held
// constant, each stepped once per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"

namespace {

class CircuitoPlano : public CircuitoCoche {
public:
    int Ancho() const override { return 8000; }
    int Alto() const override { return 4000; }
    char Codigo(int, int) const override { return 'a'; }
    PuntoSalida Parrilla(int n) const override { return {200 + 60 * ((n - 1) % 10), 200 + 40 * ((n - 1) / 10), 15}; }
    PuntoSalida Box(int n) const override { return {100 * n, 3800, 15}; }
    PuntoSalida Contrareloj(int) const override { return {100, 100, 15}; }
    const FisicaSuperficies& Fisica() const override { return fisica_; }
    std::string Identificador() const override { return "banco"; }

private:
    FisicaSuperficies fisica_;
};

void BM_PasoCoche(benchmark::State& state) {
    const int coches = static_cast<int>(state.range(0));
    CircuitoPlano circuito;
    ConstantesFisica fisica;
    ConstantesLag lag;
    ValoresMarchas marchas;
    OpcionesCarrera opciones;
    SesionCarrera sesion;
    TransporteCoche red;
    rtl::Generator azar(1);
    MotorSprites motor;
    EntornoCoche entorno{&fisica, &lag, &marchas, &opciones, &sesion, &red, &circuito, &azar, nullptr, {}};
    sesion.TipoSesion = 4;
    sesion.FaseCarrera = 3;
    std::vector<TCoche*> lista;
    for (int i = 1; i <= coches; ++i) {
        TCoche* c = new TCoche(motor, entorno, static_cast<int16_t>(i), static_cast<int16_t>(0),
                                      "P" + std::to_string(i), "c.bmp", "m.bmp", true, false, static_cast<int16_t>(i),
                                      static_cast<int16_t>(10));
        sesion.ListaCoches.push_back(c);
        lista.push_back(c);
    }
    for (TCoche* c : lista) {
        c->ColocarEnSalida(false);
        c->EstadoRedCoche = RedConduciendo;
        c->Acelerador = 128;
        c->GiroDerecha = 20;
    }
    for (auto _ : state) {
        for (TCoche* c : lista) {
            c->Mover(15);
            // Keep every car on the picture and at speed, as a long session would.
            if (c->X > 7000 || c->Y > 3000 || c->X < 100 || c->Y < 100) c->X = c->Y = 1000;
            if (c->Gasolina < 10) c->Gasolina = 100;
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * coches);
    // Seconds per million car steps: microseconds per car step.
    state.counters["us_por_paso_de_coche"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * coches / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PasoCoche)->Arg(20)->Arg(99);
