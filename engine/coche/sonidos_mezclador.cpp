#include "engine/coche/sonidos_mezclador.h"

#include <map>
#include <memory>
#include <mutex>

#include "engine/coche/coche.h"
#include "platform/sound/audio_device.h"

namespace {

// Every car of a session plays the same few files: each is read once and
// shared while any slot holds it.
std::shared_ptr<const plat::Wave> LeerCompartido(const std::filesystem::path& ruta) {
    static std::mutex cerrojo;
    static std::map<std::filesystem::path, std::weak_ptr<const plat::Wave>> leidos;
    std::lock_guard<std::mutex> g(cerrojo);
    if (auto w = leidos[ruta].lock()) return w;
    auto w = std::make_shared<plat::Wave>();
    if (!plat::LoadWave(ruta, *w) || w->Empty()) return nullptr;
    leidos[ruta] = w;
    return w;
}

}  // namespace

const char* CarpetaSonidoCoche(int slot) {
    switch (slot) {
        case SonMotor: return "Sonidos/Motor";
        case SonDerrape:
        case SonDerrapeLluvia: return "Sonidos/Derrape";
        case SonGolpe: return "Sonidos/Golpe";
        case SonHierba: return "Sonidos/Hierba";
        case SonArena: return "Sonidos/Arena";
        default: return "Sonidos";
    }
}

SonidosMezclador::SonidosMezclador(plat::SoundMixer& mezclador, plat::BaseFolder base)
    : lista_(mezclador), base_(std::move(base)) {}

void SonidosMezclador::Cargar(int slot, const std::string& nombre, const std::string& fichero, bool bucle,
                              int maximo) {
    if (slot < 0) return;
    while (lista_.Count() < slot) lista_.Add("");
    if (lista_.Count() == slot) lista_.Add(nombre);
    std::shared_ptr<const plat::Wave> onda;
    // The resources name a data path ("Sonidos/Motor/x.wav"): the folder is
    // ours, the file a bare name; a bare name alone lies in the slot's folder.
    const size_t barra = fichero.rfind('/');
    const std::string carpeta = barra == std::string::npos ? CarpetaSonidoCoche(slot) : fichero.substr(0, barra);
    const std::string nombre_fichero = barra == std::string::npos ? fichero : fichero.substr(barra + 1);
    if (const auto ruta = base_.PathForBareName(carpeta, nombre_fichero)) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(*ruta, ec)) onda = LeerCompartido(*ruta);
    }
    lista_.SetWave(slot, std::move(onda), bucle, maximo);
}

std::function<std::unique_ptr<SonidosCoche>()> FabricaSonidosMezclador(plat::BaseFolder base) {
    return [base = std::move(base)] {
        return std::make_unique<SonidosMezclador>(plat::AudioDevice::Mixer(), base);
    };
}
