/*
 * Carries out the deletions that a reply asks for, as LeerOrdenesWeb reads them: the circuit with
 * its ghost laps, or the driver's profile with his own. Each name becomes a path through
 * PathForBareName. Errors of a deletion are dropped, so one that fails does not stop the rest.
 */
#include "web/ordenes_web.h"

#include <filesystem>
#include <system_error>

#include "engine/vueltas/datos_fantasma.h"
#include "web/gramatica_web.h"

namespace fs = std::filesystem;

namespace {

// Makes the folders of a tree writable so that read-only entries go too;
// links are neither followed nor changed.
void PermitirBorrado(const fs::path& raiz) {
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(raiz, ec))) return;
    // Comes before the walk, because a folder without read permission cannot be listed.
    fs::permissions(raiz, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(raiz, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        // The iterator enters a folder at the next increment, so its permissions are widened while
        // it is still the current entry.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    }
}

void BorrarFantasma(const TContextoOrdenes& c, const std::string& nombre) {
    auto ruta = c.Base.PathForBareName(std::string(CarpetaFantasmas) + "/" + c.Circuito, nombre);
    if (!ruta) return;
    std::error_code ec;
    fs::remove(*ruta, ec);
}

}  // namespace

void EjecutarOrdenesWeb(std::string_view respuesta, const TContextoOrdenes& c) {
    TOrdenesWeb ordenes = LeerOrdenesWeb(respuesta);
    // Without a bare circuit name nothing of the circuit folders is touched.
    bool circuitoValido = plat::IsBareName(c.Circuito);
    if (ordenes.BorrarCircuito) {
        if (c.OlvidarTiempos) c.OlvidarTiempos();
        if (circuitoValido) {
            if (auto carpeta = c.Base.PathForBareName("Circuitos", c.Circuito)) {
                std::error_code ec;
                PermitirBorrado(*carpeta);
                fs::remove_all(*carpeta, ec);
            }
            for (const std::string& f : c.FantasmasCircuito) BorrarFantasma(c, f);
            // Both loads come after the deletions, so they work from what is left on disk.
            if (c.CargarIndiceCircuitos) c.CargarIndiceCircuitos();
            if (c.CargarVueltasFantasma) c.CargarVueltasFantasma(c.Circuito);
        }
    }
    if (ordenes.BorrarPerfil) {
        if (plat::IsBareName(c.Piloto)) {
            if (auto perfil = c.Base.PathForBareName("Jugadores", c.Piloto + ".ini")) {
                std::error_code ec;
                fs::remove(*perfil, ec);
            }
        }
        if (c.OlvidarTiempos) c.OlvidarTiempos();
        if (circuitoValido && plat::IsBareName(c.Piloto)) {
            std::string base = c.Piloto + "-" + c.Circuito;
            // For the driver "Ana" on "Lago" this removes "Ana-Lago.zip", "Ana-Lago-HOY.zip" and
            // "Ana-Lago-SEMANA.zip".
            for (const char* fin : {".zip", "-HOY.zip", "-SEMANA.zip"}) BorrarFantasma(c, base + fin);
        }
    }
}
