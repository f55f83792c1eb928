// Cost of one car's per-frame step: 20 and 99 cars driving flat out on a
// circuit, each stepped once per frame; reported per car step.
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
    }
    // Every car drives flat out down its row of the grid, eastwards, and
    // starts again from its slot at the far end: no pile-up, no spin, no car left
    // standing, so every step is a step of a car that drives.
    auto relanzar = [&circuito](TCoche* c) {
        c->X = circuito.Parrilla(c->IDCoche).X;
        c->Velocidad = 3000;
        c->Rumbo = c->RumboPreciso = 0;
    };
    for (TCoche* c : lista) relanzar(c);
    int64_t enMarcha = 0, pasos = 0;
    for (auto _ : state) {
        for (TCoche* c : lista) {
            c->Acelerador = 128;
            c->GiroIzquierda = c->GiroDerecha = 0;
            c->Mover(15);
            if (c->X > 7000) relanzar(c);
            if (c->Gasolina < 10) c->Gasolina = 100;
            enMarcha += c->EstadoRedCoche == RedConduciendo && c->Velocidad > 1000;
            ++pasos;
        }
        benchmark::ClobberMemory();
    }
    state.counters["pasos_en_marcha"] = benchmark::Counter(pasos ? static_cast<double>(enMarcha) / pasos : 0);
    state.SetItemsProcessed(state.iterations() * coches);
    // Seconds per million car steps: microseconds per car step.
    state.counters["us_por_paso_de_coche"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * coches / 1e6, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_PasoCoche)->Arg(20)->Arg(99);
