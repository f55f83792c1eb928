/*
 * Scrambles file images and loads lap files under a size limit. The seed in force is one variable
 * shared by the whole program, so it has to be set before the files that depend on it are read or
 * written. A lap file is first read only as far as its header, whose precision decides how large
 * the rest may be.
 */
#include "engine/vueltas/cifrar_fichero.h"

#include "platform/core/rtl.h"
#include "engine/vueltas/vuelta_fotograma.h"

namespace {

uint32_t semillaActual = SemillaCifradoPredeterminada;

}  // namespace

uint32_t SemillaCifrado() { return semillaActual; }

void FijarSemillaCifrado(uint32_t semilla) { semillaActual = semilla; }

void CifrarFichero(std::string& datos, uint32_t semilla) {
    // One generator runs on across the whole file, so the stream does not
    // restart at any block boundary: files of any size read back.
    rtl::Generator generador(semilla);
    // One draw per byte, in file order: a header read alone therefore unscrambles exactly as it
    // does within the whole file.
    for (char& c : datos) c = static_cast<char>(static_cast<uint8_t>(c) ^ static_cast<uint8_t>(generador.Random(256)));
}

bool LeerFicheroVuelta(const plat::BaseFolder& base, std::string_view rel, size_t cabecera, size_t vueltas,
                       std::string& imagen) {
    const auto ruta = base.Find(rel);
    std::string inicio;
    bool entero = false;
    // Both layouts start with 5 characters of version and 25 of circuit, which puts the precision
    // at byte 30.
    constexpr size_t kPrecision = 30;
    if (!ruta || !plat::ReadFileStart(*ruta, inicio, cabecera, entero)) return false;
    CifrarFichero(inicio);
    int16_t precision = 0;
    if (inicio.size() >= kPrecision + 2)
        precision = static_cast<int16_t>(static_cast<uint8_t>(inicio[kPrecision]) |
                                         (static_cast<uint8_t>(inicio[kPrecision + 1]) << 8));
    const uint64_t limite = cabecera + uint64_t{vueltas} * MaximoFotogramasVuelta(precision) * LongitudFotograma;
    // The start is already the whole file and already unscrambled; a second pass would scramble it
    // again.
    if (entero) {
        imagen = std::move(inicio);
        return true;
    }
    if (!plat::ReadWholeFile(*ruta, imagen, limite)) return false;
    CifrarFichero(imagen);
    return true;
}
