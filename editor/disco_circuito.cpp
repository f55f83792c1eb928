#include "editor/disco_circuito.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "lang/textos_idioma.h"
#include "platform/core/ini_file.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"

namespace fs = std::filesystem;

namespace {
constexpr int CalidadVistaPrevia = 90;

bool EsFichero(const std::string& ruta) {
    std::error_code ec;
    return !ruta.empty() && fs::is_regular_file(ruta, ec);
}

bool MismoFichero(const std::string& a, const std::string& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec) && !ec;
}
}  // namespace

bool IdentificadorValido(std::string_view id) {
    if (id.empty() || id.size() > 25) return false;
    for (unsigned char c : id)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
            return false;
    return true;
}

std::string RechazoTamanyo(int ancho, int alto) {
    if (ancho < AnchoMinimoCircuito || ancho > AnchoMaximoCircuito) return "m228";
    if (alto < AltoMinimoCircuito || alto > AltoMaximoCircuito) return "m230";
    return "";
}

bool CrearVistaPrevia(const std::string& origen, const std::string& destino) {
    return CrearVistaPrevia(plat::LoadPicture(origen), destino);
}

bool CrearVistaPrevia(const plat::Surface& imagen, const std::string& destino) {
    if (imagen.Empty()) return false;
    plat::Surface vista(AnchoVistaPrevia, AltoVistaPrevia, 32);
    vista.CopyRect({0, 0, AnchoVistaPrevia, AltoVistaPrevia}, imagen, {0, 0, imagen.Width(), imagen.Height()});
    return plat::SaveJpeg(vista, destino, CalidadVistaPrevia);
}

TResultadoCrear CrearCarpetaCircuito(const plat::BaseFolder& base, TValoresNuevos& nuevos) {
    TResultadoCrear r;
    auto rechazar = [&](const char* clave, int pagina, int campo) {
        r.Mensajes.push_back(clave);
        r.Pagina = pagina, r.Campo = campo;
        return r;
    };
    const std::string& id = nuevos.Identificador;
    if (id.empty()) return rechazar("m224", 1, 0);
    // A name that is not one plain folder name is refused like a missing one.
    if (!IdentificadorValido(id)) return rechazar("m224", 1, 0);
    if (!EsFichero(nuevos.Imagen)) return rechazar("m225", 1, 1);
    const std::string imagen = fs::path(nuevos.Imagen).filename().string();
    const bool conVista = !nuevos.VistaPrevia.empty();
    if (conVista && !EsFichero(nuevos.VistaPrevia)) return rechazar("m226", -1, -1);
    const std::string vista = conVista ? fs::path(nuevos.VistaPrevia).filename().string() : VistaPreviaPorDefecto;
    const fs::path carpeta = base.PathFor(std::string("Circuitos/") + id);
    std::error_code ec;
    // Any folder whose name differs only in case counts as the same circuit.
    if (fs::exists(carpeta, ec) || base.Find(std::string("Circuitos/") + id)) return rechazar("m227", 1, 0);

    // The declared size, also beyond what a picture may decode to: the rules
    // below say why such a picture is refused.
    if (!plat::DeclaredPictureSize(nuevos.Imagen, r.Ancho, r.Alto)) return rechazar("m225", 1, 1);
    if (r.Ancho < AnchoMinimoCircuito || r.Ancho > AnchoMaximoCircuito) return rechazar("m228", -1, -1);
    if (r.Ancho > AnchoAvisoCircuito) r.Mensajes.push_back("m229");
    if (r.Alto < AltoMinimoCircuito || r.Alto > AltoMaximoCircuito) return rechazar("m230", -1, -1);
    // Nothing can be made where the circuits folder may not be written (a
    // read-only installation): said before the picture is decoded.
    r.Obstaculo = plat::WriteObstacle(carpeta);
    if (!r.Obstaculo.empty()) return rechazar(MensajeCircuitosNoEscribibles, -1, -1);
    // The picture must decode, not only have a good header. Decoded once:
    // the largest takes 128 MB, and the preview is made from the same copy.
    std::string motivo;
    std::optional<plat::Surface> decodificada(plat::LoadPicture(nuevos.Imagen, &motivo));
    if (decodificada->Empty()) {
        // A picture the user can save otherwise is told why.
        const char* costosa = ClaveImagenCostosa(motivo);
        return rechazar(*costosa ? costosa : "m225", 1, 1);
    }
    if (conVista) decodificada.reset();

    // Built in a temporary folder and renamed into place, so a failure
    // half-way leaves no circuit folder behind.
    const fs::path temporal = carpeta.string() + ".nuevo";
    fs::remove_all(temporal, ec);
    auto fallar = [&] {
        fs::remove_all(temporal, ec);
        return rechazar("m225", 1, 1);
    };
    // The folder itself not made: the disk said why.
    if (!fs::create_directories(temporal, ec)) {
        r.Obstaculo = temporal.string() + ": " + ec.message();
        return rechazar(MensajeCircuitosNoEscribibles, -1, -1);
    }
    if (!fs::copy_file(nuevos.Imagen, temporal / imagen, fs::copy_options::overwrite_existing, ec)) return fallar();
    const std::string destinoVista = (temporal / vista).string();
    if (!(conVista ? CrearVistaPrevia(nuevos.VistaPrevia, destinoVista) : CrearVistaPrevia(*decodificada, destinoVista)))
        return fallar();
    decodificada.reset();
    plat::IniFile info(temporal / "Info.ini");
    info.WriteString("Datos", "Identificador", id);
    info.WriteString("Datos", "Fichero", imagen);
    info.WriteString("Datos", "VistaPrevia", vista);
    info.WriteInteger("Circuito", "TamanyoMiniMapa", r.Ancho == AnchoMinimoCircuito ? 0 : 256);
    if (!info.UpdateFile()) return fallar();
    fs::rename(temporal, carpeta, ec);
    if (ec) return fallar();
    if (!conVista) nuevos.VistaPrevia = nuevos.Imagen;
    r.Creado = true;
    return r;
}

bool GrabarCircuitoEditor(TCircuito& circuito, TValoresNuevos& nuevos) {
    if (circuito.Directorio.empty()) return false;
    const plat::BaseFolder& base = circuito.Entorno().Base;
    const bool otraVista = EsFichero(nuevos.VistaPrevia);
    const std::string origen = otraVista ? nuevos.VistaPrevia : nuevos.Imagen;
    const std::string nombre = otraVista ? fs::path(nuevos.VistaPrevia).filename().string() : VistaPreviaPorDefecto;
    const std::string rel = circuito.RutaDatos(nombre);
    if (rel.empty()) return false;
    const std::string destino = base.PathFor(rel).string();
    // A preview is made again only from another picture: re-encoding it
    // from itself would lose quality at every save.
    if (!MismoFichero(origen, destino) && !CrearVistaPrevia(origen, destino)) return false;
    const std::string anterior = circuito.VistaPrevia;
    circuito.VistaPrevia = nombre;
    if (circuito.GrabarCircuito()) return true;
    circuito.VistaPrevia = anterior;
    return false;
}
