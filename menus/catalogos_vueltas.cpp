// The ghost laps and AI laps of a circuit.
#include "engine/circuito/circuito.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/tipos.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "menus/catalogos.h"
#include "menus/catalogos_comun.h"
#include "menus/textos_menus.h"
#include "platform/core/rtl_strings.h"

// Rebuilds the ghost list for one circuit folder and, when a circuit is passed, selects and loads
// its ghost. The list and index are cleared first, so each early return leaves an empty list and
// -1 instead of another circuit's laps.
void CargarVueltasFantasma(Catalogos& cat, const ContextoMenus& ctx, const std::string& carpetaCircuito,
                           TCircuito* circuito) {
    cat.ListaFantasmas.clear();
    cat.FantasmaElegido = -1;
    const std::string carpeta = Mayusculas(carpetaCircuito);
    // The name becomes part of a path that is created, listed and deleted from, so anything but a
    // bare folder name stops here.
    if (!plat::IsBareName(carpeta)) return;
    const plat::BaseFolder& base = ctx.Carpeta();
    const std::string ruta = std::string(CarpetaFantasmas) + "/" + carpeta;
    base.CreateFolder(ruta);
    ListaTextos invalidos;
    for (const std::string& f : base.ListFiles(ruta, "*.zip")) {
        TDatosFantasma d;
        // The reader gets the message box only while messages may be shown; otherwise it gets
        // nullptr.
        if (!LeerVueltaFantasma(carpeta, f, d, ctx.PuedeAvisar() ? ctx.Avisos : nullptr, base)) {
            // A manipulated file may have been deleted on the reader's own question.
            if (base.FileExists(ruta + "/" + f)) invalidos.push_back(f);
            continue;
        }
        // A readable lap that names another circuit is neither listed nor counted as invalid, so
        // the deletion offered below never touches it.
        if (Mayusculas(rtl::Trim(d.Circuito)) == carpeta) cat.ListaFantasmas.push_back(f);
    }
    if (!invalidos.empty()) {
        const TTextosMenus& t = TextosMenus();
        // Avisar gives 0 when messages are silenced, so files are deleted only after the first
        // button was really pressed.
        if (ctx.Avisar(t.SeHaEncontrado + std::to_string(invalidos.size()) + " " + t.FantasmasNoValidos.substr(1) +
                           "\r" + t.DeseaBorrarlos,
                       t.Si, t.No) == 1)
            for (const std::string& f : invalidos) base.DeleteFile(ruta + "/" + f);
    }
    if (!circuito) return;
    cat.FantasmaElegido = Indice(cat.ListaFantasmas, circuito->NombreFantasma);
    // A stored ghost name that is not in the list falls back to the first entry. An empty list
    // keeps -1, and the circuit is then handed an empty name.
    if (cat.FantasmaElegido < 0 && !cat.ListaFantasmas.empty()) cat.FantasmaElegido = 0;
    circuito->CargarFantasma(cat.FantasmaElegido < 0 ? std::string() : cat.ListaFantasmas[cat.FantasmaElegido]);
}

// Lists the AI laps that fit the circuit, loads the selected one into it and returns its label
// texts. The labels come back blank whenever no lap ends up loaded here.
EtiquetasIA CargarFicherosIA(Catalogos& cat, const ContextoMenus& ctx, TCircuito* circuito) {
    cat.ListaFicherosIA.clear();
    cat.FicheroIAActual = -1;
    EtiquetasIA etiquetas;
    if (!circuito || circuito->Directorio.empty() || !plat::IsBareName(circuito->Directorio)) return etiquetas;
    const plat::BaseFolder& base = ctx.Carpeta();
    const std::string carpeta = circuito->Directorio;
    for (const std::string& f : base.ListFiles(std::string(CarpetaCircuitos) + "/" + carpeta, "*.iab")) {
        TDatosIA d;
        // A lap that cannot be read, or of another circuit, stays on disk unlisted.
        if (!LeerVueltaIA(carpeta, f, d, base)) continue;
        // Both the circuit name and its check value must match, so a lap made for a circuit of the
        // same name but with a different CRC is left out.
        if (Mayusculas(rtl::Trim(d.Circuito)) == Mayusculas(carpeta) &&
            rtl::Trim(d.VerificacionCircuito) == rtl::Trim(circuito->CRC))
            cat.ListaFicherosIA.push_back(f);
    }
    cat.FicheroIAActual = Indice(cat.ListaFicherosIA, circuito->NombreIA);
    if (cat.FicheroIAActual < 0 && !cat.ListaFicherosIA.empty()) cat.FicheroIAActual = 0;
    if (cat.FicheroIAActual < 0) return etiquetas;
    const std::string& elegido = cat.ListaFicherosIA[cat.FicheroIAActual];
    // The scan above read each lap into a temporary, so the chosen file is read again, this time
    // into the circuit. NombreIA changes only after that succeeds.
    if (!LeerVueltaIA(carpeta, elegido, circuito->DatosIA, base)) {
        cat.FicheroIAActual = -1;
        return etiquetas;
    }
    circuito->NombreIA = elegido;
    return EtiquetasFicheroIA(*circuito);
}

EtiquetasIA EtiquetasFicheroIA(const TCircuito& circuito) {
    EtiquetasIA etiquetas;
    const TDatosIA& d = circuito.DatosIA;
    // A time must be above zero and below the limit; otherwise all four labels stay blank, even if
    // a file name is set.
    if (circuito.NombreIA.empty() || !(d.Tiempo > 0 && d.Tiempo < LimiteTiempoValido)) return etiquetas;
    etiquetas.Autor = Minusculas(rtl::Trim(d.Piloto));
    etiquetas.Tiempo = FormatoTiempoVuelta(d.Tiempo);
    etiquetas.Fecha = rtl::FormatDateTime("dd/mm/yyyy", d.Fecha);
    etiquetas.Nombre = Minusculas(SinExtension(circuito.NombreIA));
    return etiquetas;
}

bool ElegirFicheroIA(Catalogos& cat, const ContextoMenus& ctx, TCircuito& circuito, int indice) {
    // An index outside the list is refused before anything is changed.
    if (indice < 0 || indice >= static_cast<int>(cat.ListaFicherosIA.size()) || !plat::IsBareName(circuito.Directorio))
        return false;
    cat.FicheroIAActual = indice;
    const std::string& fichero = cat.ListaFicherosIA[static_cast<size_t>(indice)];
    // A lap that no longer reads leaves the circuit's own AI lap in place.
    TDatosIA d;
    if (!LeerVueltaIA(circuito.Directorio, fichero, d, ctx.Carpeta())) return false;
    circuito.DatosIA = std::move(d);
    circuito.NombreIA = fichero;
    return true;
}
