#include "engine/vueltas/cifrar_fichero.h"

#include "platform/core/rtl.h"

namespace {

uint32_t semillaActual = SemillaCifradoPredeterminada;

}  // namespace

uint32_t SemillaCifrado() { return semillaActual; }

void FijarSemillaCifrado(uint32_t semilla) { semillaActual = semilla; }

void CifrarFichero(std::string& datos, uint32_t semilla) {
    // One generator runs on across the whole file, so the stream does not
    // restart at any block boundary: files of any size read back.
    rtl::Generator generador(semilla);
    for (char& c : datos) c = static_cast<char>(static_cast<uint8_t>(c) ^ static_cast<uint8_t>(generador.Random(256)));
}
