/*
 * Keeps one process-wide set of the files whose failed save has been told: a failure adds the path
 * and a good save removes it, so only the first failure in a row yields text.
 */
#include "engine/comun/aviso_escritura.h"

#include <set>

#include "platform/core/paths.h"

namespace {

std::set<std::string>& Contados() {
    static std::set<std::string> contados;
    return contados;
}

}  // namespace

std::string AvisoFalloEscritura(const std::filesystem::path& fichero, const std::string& texto,
                                const std::string& motivo) {
    if (!Contados().insert(fichero.string()).second) return "";
    std::string porque = fichero.empty() ? "" : plat::WriteObstacle(fichero);
    // The caller's reason is only a fallback for when no obstacle is found on disk.
    if (porque.empty()) porque = motivo;
    return porque.empty() ? texto : texto + "\r\r" + porque;
}

void EscrituraCorrecta(const std::filesystem::path& fichero) { Contados().erase(fichero.string()); }
