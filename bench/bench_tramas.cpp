// The frame parser and the remote-car appliers on a host: one tick's
// frames from 20 clients, each a long or short movement of its car with
// now and then a lap time or a chat line; microseconds per tick. And the
// decoding of one car picture, the most a host's frame spends on pictures.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "bench/muestra_bench.h"
#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"
#include "platform/core/compresion.h"
#include "platform/draw/surface.h"

namespace {

constexpr int kCoches = 20;

class CanalMudo : public CanalJuego {
public:
    bool Activo() const override { return true; }
    bool EsServidor() const override { return true; }
    int IdPropio() const override { return 1; }
    int IdServidor() const override { return 1; }
    int EquipoMaster() const override { return 0; }
    void PonerEquipoMaster(int) override {}
    void Enviar(int, const std::string& texto, bool) override { bytes += texto.size(); }
    void AcumularSubTrama(bool, const std::string& texto, bool) override { bytes += texto.size(); }
    void AnotarCoche(int) override {}
    size_t bytes = 0;
};

std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

void BM_TickHost20Coches(benchmark::State& state) {
    static MuestraBench muestra("brakkon-bench-tramas");
    if (!muestra.Circuito()) {
        state.SkipWithError(muestra.Error().c_str());
        return;
    }
    SesionPrincipal sesion(*muestra.Circuito());
    CanalMudo canal;
    PartidaRed partida(sesion, canal);
    const CircuitoCoche& pista = *sesion.Entorno.Circuito;
    for (int i = 0; i < kCoches; ++i) {
        auto* c = new TCoche(sesion.Motor, sesion.Entorno, static_cast<int16_t>(i + 2), static_cast<int16_t>(i + 2),
                             "PILOTO" + std::to_string(i), "coche.bmp", "mecanicos.bmp", false, false,
                             static_cast<int16_t>(i + 2), 0);
        c->VelocidadTope = 600;
        c->X = 300 + 40 * i;
        c->Y = 400;
        sesion.ListaCoches.push_back(c);
        partida.Remoto(i + 2).Colocado = true;
    }
    // Per car: a frame with a long movement, and one with a short one and a
    // lap time (the heaviest common pair).
    std::vector<std::string> largos, cortos;
    for (int i = 0; i < kCoches; ++i) {
        const std::string pos = CodificarPosicion(310 + 40 * i, 405, pista.Ancho(), pista.Alto());
        largos.push_back(C(SubTramaMovimiento) + C(i + 2) + "\x81" + C(30) + C(120) + pos + C(7) + C(3));
        cortos.push_back(C(SubTramaMovimientoCorto) + C(i + 2) + pos + C(SubTramaTiempo) + C(i + 2) + C(1) + C(0) +
                         CodificarTiempo(0.0003) + CodificarTiempo(0.0004) + C(100));
    }
    bool largo = true;
    for (auto _ : state) {
        for (int i = 0; i < kCoches; ++i)
            partida.OnlineMensajeRecibido(i + 2, largo ? largos[static_cast<size_t>(i)] : cortos[static_cast<size_t>(i)], 30);
        largo = !largo;
    }
    state.counters["bytes"] = static_cast<double>(canal.bytes);
    sesion.ListaCoches.clear();
}
BENCHMARK(BM_TickHost20Coches)->Unit(benchmark::kMicrosecond);

// A car picture as message 115 carries it (before base64): the sample
// car's 40 x 120 strip (the reference), the largest strip a peer's picture
// may be, and a 4096 x 4096 picture of zeros, refused by its size. The time
// of each is what one frame of the host spends on the picture it decodes.
void BM_LeerImagenCoche(benchmark::State& state) {
    const int ancho = static_cast<int>(state.range(0)), alto = static_cast<int>(state.range(1));
    std::string pixeles(static_cast<size_t>(ancho) * static_cast<size_t>(alto) * 3, '\0');
    // Colour bands, as a car's paint and its key colour give.
    for (size_t i = 0; i < pixeles.size(); ++i) pixeles[i] = static_cast<char>((i / 3 / 7) % 5 * 50);
    char tam[16];
    std::snprintf(tam, sizeof tam, "%04d%04d", ancho, alto);
    const std::string datos = tam + plat::Comprimir(pixeles);
    plat::Surface imagen;
    bool leida = false;
    for (auto _ : state) {
        leida = LeerImagen(datos, imagen);
        benchmark::DoNotOptimize(imagen);
    }
    state.counters["leida"] = leida ? 1 : 0;
    state.counters["bytes_mensaje"] = static_cast<double>(datos.size());
}
BENCHMARK(BM_LeerImagenCoche)
    ->Args({40, 120})
    ->Args({kMaxAnchoImagenCoche, static_cast<int>(kMaxPixelesImagenCoche / kMaxAnchoImagenCoche)})
    ->Args({4096, 4096})
    ->Unit(benchmark::kMillisecond);

}  // namespace
