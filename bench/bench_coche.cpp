// Cost of one car's per-frame step with 99 cars against 20, each figure
// beside the other from the same run, and their ratio; CPU seconds of the
// thread, per car step.
// - On the circuit: bots racing on the sample circuit (a copy whose grid has
//   99 places), from the lights; measured once the field has driven off
//   the grid and for a minute of racing.
// - In a pack: cars driving flat out in rows on a flat circuit, every car
//   within reach of every other's probes: the worst case of the traffic
//   pass, where each car has 98 others to measure.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/muestra_bench.h"
#include "bench/tiempo_cpu.h"
#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "tools/carrera_bots.h"

namespace {

constexpr int kLag = 30;

struct Medida {
    double usPorPaso = 0;  // CPU microseconds per car step
    double enMarcha = 0;   // share of the car steps of cars driving
};

void Contar(benchmark::State& state, const char* nombre, const Medida& m20, const Medida& m99) {
    const std::string n = nombre;
    state.counters[n + "_us_20"] = m20.usPorPaso;
    state.counters[n + "_us_99"] = m99.usPorPaso;
    state.counters[n + "_99_por_20"] = m20.usPorPaso > 0 ? m99.usPorPaso / m20.usPorPaso : 0;
    state.counters[n + "_en_marcha_99"] = m99.enMarcha;
}

// ---- On the sample circuit ----

constexpr int kCalentarPasos = 20000 / kLag;  // 20 s of racing before measuring
constexpr int kMedirPasos = 60000 / kLag;     // then a minute
constexpr int kTramo = 50;                     // frames of one race before the other's

// A race of `coches` bots, stepped frame by frame.
class Carrera {
public:
    Carrera(const TCircuito& circuito, int coches) : carrera_(circuito, coches, 50, 2026, nullptr, Modo()) {}
    void Paso() { carrera_.Paso(kLag); }
    // Once the lights are out.
    void Salir() {
        for (int i = 0; i < 10000 && carrera_.Sesion.FaseCarrera != 3; ++i) Paso();
    }
    void PasoMedido() {
        const double t0 = SegundosCpu();
        Paso();
        cpu_ += SegundosCpu() - t0;
        for (const TCoche* c : carrera_.Coches()) enMarcha_ += c->EstadoRedCoche == RedConduciendo && !c->Retirado;
        pasos_ += static_cast<int64_t>(carrera_.Coches().size());
    }
    Medida Resultado() const {
        return {cpu_ * 1e6 / static_cast<double>(pasos_), static_cast<double>(enMarcha_) / static_cast<double>(pasos_)};
    }

private:
    static generador::ModoCarrera Modo() {
        generador::ModoCarrera m;
        m.Carrera = true;
        return m;
    }
    generador::CarreraBots carrera_;
    double cpu_ = 0;
    int64_t pasos_ = 0, enMarcha_ = 0;
};

void BM_PasoCocheCircuito(benchmark::State& state) {
    static const MuestraBench muestra("brakkon-bench-coche", true);
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    Medida m20, m99;
    for (auto _ : state) {
        // Both races at once, stretches of one then of the other (long
        // enough for each to have its data in the caches), so that whatever
        // else the machine does weighs on both alike.
        Carrera c20(*muestra.Circuito(), 20), c99(*muestra.Circuito(), 99);
        c20.Salir();
        c99.Salir();
        for (int i = 0; i < kCalentarPasos; ++i) {
            c20.Paso();
            c99.Paso();
        }
        for (int i = 0; i < kMedirPasos; i += kTramo) {
            for (int j = 0; j < kTramo; ++j) c20.PasoMedido();
            for (int j = 0; j < kTramo; ++j) c99.PasoMedido();
        }
        m20 = c20.Resultado();
        m99 = c99.Resultado();
    }
    Contar(state, "circuito", m20, m99);
}

// ---- A pack on a flat circuit ----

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

constexpr int kPasosPeloton = 2000;

// `coches` cars driving flat out, each down its row of the grid, eastwards,
// starting again from its slot at the far end: no pile-up, no spin, no car
// left standing, so every step is a step of a car that drives.
class Peloton {
public:
    explicit Peloton(int coches) {
        entorno_.Fisica = &fisica_;
        entorno_.Lag = &lag_;
        entorno_.Marchas = &marchas_;
        entorno_.Opciones = &opciones_;
        entorno_.Sesion = &sesion_;
        entorno_.Red = &red_;
        entorno_.Circuito = &circuito_;
        entorno_.Azar = &azar_;
        sesion_.TipoSesion = 4;
        sesion_.FaseCarrera = 3;
        for (int i = 1; i <= coches; ++i) {
            TCoche* c = new TCoche(motor_, entorno_, static_cast<int16_t>(i), static_cast<int16_t>(0),
                                   "P" + std::to_string(i), "c.bmp", "m.bmp", true, false, static_cast<int16_t>(i),
                                   static_cast<int16_t>(10));
            sesion_.ListaCoches.push_back(c);
        }
        for (TCoche* c : sesion_.ListaCoches) {
            c->ColocarEnSalida(false);
            c->EstadoRedCoche = RedConduciendo;
            Relanzar(c);
        }
    }
    void PasoMedido() {
        const double t0 = SegundosCpu();
        for (TCoche* c : sesion_.ListaCoches) {
            c->Acelerador = 128;
            c->GiroIzquierda = c->GiroDerecha = 0;
            c->Mover(15);
            if (c->X > 7000) Relanzar(c);
            if (c->Gasolina < 10) c->Gasolina = 100;
        }
        benchmark::ClobberMemory();
        cpu_ += SegundosCpu() - t0;
        for (const TCoche* c : sesion_.ListaCoches) enMarcha_ += c->EstadoRedCoche == RedConduciendo && c->Velocidad > 1000;
        pasos_ += static_cast<int64_t>(sesion_.ListaCoches.size());
    }
    Medida Resultado() const {
        return {cpu_ * 1e6 / static_cast<double>(pasos_), static_cast<double>(enMarcha_) / static_cast<double>(pasos_)};
    }

private:
    void Relanzar(TCoche* c) const {
        c->X = circuito_.Parrilla(c->IDCoche).X;
        c->Velocidad = 3000;
        c->Rumbo = c->RumboPreciso = 0;
    }

    CircuitoPlano circuito_;
    ConstantesFisica fisica_;
    ConstantesLag lag_;
    ValoresMarchas marchas_;
    OpcionesCarrera opciones_;
    SesionCarrera sesion_;
    TransporteCoche red_;
    rtl::Generator azar_{1};
    EntornoCoche entorno_;
    double cpu_ = 0;
    int64_t pasos_ = 0, enMarcha_ = 0;
    // Last, so that the cars go before what they refer to.
    MotorSprites motor_;
};

void BM_PasoCochePeloton(benchmark::State& state) {
    Medida m20, m99;
    for (auto _ : state) {
        Peloton p20(20), p99(99);
        for (int i = 0; i < kPasosPeloton; i += kTramo) {
            for (int j = 0; j < kTramo; ++j) p20.PasoMedido();
            for (int j = 0; j < kTramo; ++j) p99.PasoMedido();
        }
        m20 = p20.Resultado();
        m99 = p99.Resultado();
    }
    Contar(state, "peloton", m20, m99);
}

}  // namespace

BENCHMARK(BM_PasoCocheCircuito)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PasoCochePeloton)->Iterations(1)->Unit(benchmark::kMillisecond);
