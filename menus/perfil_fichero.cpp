#include "menus/perfil_fichero.h"

#include <filesystem>

#include "engine/coche/coche.h"
#include "engine/comun/aviso_escritura.h"
#include "menus/textos_menus.h"
#include "platform/core/paths.h"

namespace fs = std::filesystem;

bool PerfilNoSeGraba(const TCoche& coche, const ContextoMenus& ctx) {
    return ctx.PaginaCarrera || coche.Nombre.empty() || !coche.Local || ctx.GrabandoIA;
}

namespace {

// The file exists and only its owner may read or write it, before any
// secret goes into it (a replaced file keeps its permissions). A profile the
// user made read-only is left as it is, and is not written.
bool Privado(const fs::path& fichero) {
    std::error_code ec;
    if (!plat::WriteObstacle(fichero).empty()) return false;
    if (!fs::exists(fichero, ec)) {
        fs::create_directories(fichero.parent_path(), ec);
        if (!plat::WriteFileAtomic(fichero, "")) return false;
    }
    if (plat::IsReadOnlyFile(fichero)) return false;
    fs::permissions(fichero, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
    return !ec;
}

}  // namespace

bool EscribirFicheroPrivado(const fs::path& fichero, const std::function<void(plat::IniFile&)>& escribir) {
    if (!Privado(fichero)) return false;
    plat::IniFile ini(fichero, plat::IniFile::Mode::Buffered);
    escribir(ini);
    return ini.UpdateFile();
}

bool EscribirPerfil(const std::string& ruta, const ContextoMenus& ctx,
                    const std::function<void(plat::IniFile&)>& escribir) {
    bool ok = false;
    fs::path fichero;
    if (!ruta.empty()) {
        fichero = ctx.Carpeta().PathFor(ruta);
        ok = !fichero.empty() && EscribirFicheroPrivado(fichero, escribir);
    }
    const fs::path dicho = fichero.empty() ? fs::path(ruta) : fichero;
    if (ok) {
        EscrituraCorrecta(dicho);
    } else if (ctx.PuedeAvisar()) {
        const std::string aviso = AvisoFalloEscritura(dicho, TextosMenus().ErrorGrabandoPerfil);
        if (!aviso.empty()) ctx.Avisar(aviso, TextosMenus().Aceptar);
    }
    return ok;
}
