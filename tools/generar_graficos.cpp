/*
 * Draws the default pictures and stores them in the folders where they belong. Bitmaps go through
 * GuardarBmp, which creates the folder and replaces the target by renaming, while the flag is
 * encoded as a GIF and written directly. The first failure ends the run, leaving the earlier
 * pictures in place.
 */
#include <filesystem>

#include "engine/comun/imagenes_defecto.h"
#include "platform/draw/picture.h"
#include "tools/gif.h"
#include "tools/graficos_muestra.h"

namespace generador {

namespace {

// Written beside the target and renamed over it.
bool GuardarBmp(const plat::BaseFolder& base, const std::string& rel, const plat::Surface& s, std::string& error) {
    const auto carpeta = std::filesystem::path(rel).parent_path().generic_string();
    if (!base.CreateFolder(carpeta)) {
        error = "cannot create " + carpeta;
        return false;
    }
    const std::filesystem::path destino = base.PathFor(rel);
    // A failed save therefore leaves an existing picture untouched.
    const std::filesystem::path temporal = destino.string() + ".tmp";
    std::error_code ec;
    // The comma runs the rename and then tests ec, so a rename error counts as a failure; it is
    // reached only after a successful save.
    if (!plat::SaveBmp(s, temporal.string()) || (std::filesystem::rename(temporal, destino, ec), ec)) {
        // The error code overload ignores a temporary that was never created instead of throwing.
        std::filesystem::remove(temporal, ec);
        error = "cannot write " + rel;
        return false;
    }
    return true;
}

}  // namespace

bool GenerarGraficos(const plat::BaseFolder& base, std::string& error) {
    if (!GuardarBmp(base, "Graficos/Logo.bmp", PintarLogo(), error)) return false;
    if (!GuardarBmp(base, std::string("Coches/") + kImagenCocheDefecto, PintarCoche(), error)) return false;
    if (!GuardarBmp(base, std::string("Mecanicos/") + kImagenMecanicosDefecto, PintarMecanicos(), error)) return false;
    for (const char* glifo : {"CHECKED", "GRAYED", "UNCHECKED"})
        if (!GuardarBmp(base, std::string("Graficos/Controles/") + glifo + ".bmp", PintarGlifoCasilla(glifo), error))
            return false;
    const std::string gif = CodificarGif(PintarBandera());
    // An empty encoding is refused before the folder or the file is touched.
    if (gif.empty() || !base.CreateFolder("Paises") || !base.WriteFile("Paises/xx.gif", gif)) {
        error = "cannot write Paises/xx.gif";
        return false;
    }
    return true;
}

}  // namespace generador
