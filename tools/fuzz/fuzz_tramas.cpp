// libFuzzer target of the frame parser: any bytes, as a host and as a
// client, on the sample circuit with three remote cars and one local car.
//   cmake -DCMAKE_CXX_COMPILER=clang++ ...; cmake --build . --target fuzz_tramas
//   ./fuzz_tramas -max_len=4096
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "net/juego/partida_red.h"
#include "tools/muestra_cargada.h"

namespace {

// A channel with no network behind it: sends are dropped, the role is set by the fuzz target
// before the match is built, and the master team is whatever was last stored.
class CanalFuzz : public CanalJuego {
public:
    bool servidor = true;
    int master = 0;
    bool Activo() const override { return true; }
    bool EsServidor() const override { return servidor; }
    int IdPropio() const override { return servidor ? 1 : 2; }
    int IdServidor() const override { return 1; }
    int EquipoMaster() const override { return master; }
    void PonerEquipoMaster(int id) override { master = id; }
    void Enviar(int, const std::string&, bool) override {}
    void AcumularSubTrama(bool, const std::string&, bool) override {}
    void AnotarCoche(int) override {}
};

const TCircuito& Circuito() {
    // Loaded on the first call and kept for the whole process, so the cost is paid once. If
    // loading fails, a default circuit takes its place and the runs go on with that.
    static std::unique_ptr<TCircuito> c = [] {
        std::error_code ec;
        const auto dir = std::filesystem::temp_directory_path(ec) / "brakkon-fuzz-tramas";
        std::filesystem::create_directories(dir, ec);
        std::string error;
        auto r = generador::CargarMuestra(plat::BaseFolder(dir), error);
        return r ? std::move(r) : std::make_unique<TCircuito>();
    }();
    return *c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t cuenta) {
    // The first byte picks the role and the second the sender; the rest is the frame, so exactly
    // two bytes give an empty one.
    if (cuenta < 2) return 0;
    const bool servidor = datos[0] & 1;
    // Senders run from 1 to 4: a byte of 7 gives 1 + 3 = 4, the number of the first remote car.
    const int emisor = 1 + datos[1] % 4;
    // Session, channel and match are new for each input, so a result does not depend on earlier
    // inputs held in them.
    SesionPrincipal sesion(Circuito());
    CanalFuzz canal;
    canal.servidor = servidor;
    PartidaRed partida(sesion, canal);
    for (int i = 0; i < 3; ++i) {
        auto* c = new TCoche(sesion.Motor, sesion.Entorno, static_cast<int16_t>(4 + i), static_cast<int16_t>(2 + i),
                             "P" + std::to_string(i), "c.bmp", "m.bmp", false, false, static_cast<int16_t>(i), 0);
        c->VelocidadTope = 600;
        sesion.ListaCoches.push_back(c);
        partida.Remoto(4 + i).Colocado = true;
    }
    partida.CrearCocheLocal(9, "LOCAL", false);
    sesion.EsperaPeticionCoche = 5000;
    // Built from pointer and length, so zero bytes inside the input stay in the frame.
    const std::string texto(reinterpret_cast<const char*>(datos + 2), cuenta - 2);
    partida.OnlineMensajeRecibido(emisor, texto, 30);
    return 0;
}
