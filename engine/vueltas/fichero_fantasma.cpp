/*
 * Saves and loads ghost laps in one folder per circuit, and reports trouble to the player when
 * given a TAvisos. Saving builds the plain image, scrambles it and writes it; loading gets the
 * image already unscrambled and has it parsed and checked. Passing a null avisos makes both
 * directions silent, and the boolean result is then the only sign of failure.
 */
#include "engine/vueltas/fichero_fantasma.h"

#include "engine/vueltas/cifrar_fichero.h"
#include "engine/coche/coche.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"

namespace {

std::string Carpeta(std::string_view circuito) { return std::string(CarpetaFantasmas) + "/" + std::string(circuito); }

}  // namespace

bool GrabarVueltaFantasma(const TDatosFantasma& datos, std::string_view nombre, TAvisos* avisos,
                          const plat::BaseFolder& base) {
    // An empty name returns without a message, unlike the failures below.
    if (nombre.empty()) return false;
    // The record may still hold the blanks it was cleared with.
    std::string circuito = rtl::Trim(datos.Circuito);
    std::string fichero = std::string(nombre) + ExtensionFantasma;
    bool grabado = false;
    if (plat::IsBareName(circuito) && plat::IsBareName(fichero)) {
        std::string imagen = ImagenVueltaFantasma(datos);
        CifrarFichero(imagen);
        // The folder comes first, and the file is written only if that succeeded.
        grabado = base.CreateFolder(Carpeta(circuito)) && base.WriteFile(Carpeta(circuito) + "/" + fichero, imagen);
    }
    // Refused names and failed writes meet here and share one message.
    if (!grabado && avisos) {
        avisos->MostrarMensaje(Mensaje("m153") + std::string(nombre), Boton(1), "", "");
    }
    return grabado;
}

bool GrabarVueltaFantasma(const TCoche& coche, std::string_view nombre, TAvisos* avisos, const plat::BaseFolder& base) {
    return GrabarVueltaFantasma(coche.MejorVuelta, nombre, avisos, base);
}

bool LeerVueltaFantasma(std::string_view circuito, std::string_view fichero, TDatosFantasma& datos, TAvisos* avisos,
                        const plat::BaseFolder& base) {
    std::string ruta = Carpeta(circuito) + "/" + std::string(fichero);
    std::string imagen;
    if (!plat::IsBareName(circuito) || !plat::IsBareName(fichero) ||
        !LeerFicheroVuelta(base, ruta, CabeceraFantasma, 1, imagen)) {
        MarcarFalloFantasma(datos);
        return false;
    }
    TLecturaFantasma lectura = LeerImagenFantasma(imagen, datos);
    // Only a check value that does not match leads to the offer to delete; a damaged file or one
    // of another version stays on disk. The file is deleted only on answer 1, so never without
    // avisos.
    if (lectura == TLecturaFantasma::Manipulada && avisos) {
        if (avisos->MostrarMensaje(Mensaje("m175") + "\r\r" + rtl::LowerCase(fichero), Boton(3), "", Boton(4)) == 1)
            base.DeleteFile(ruta);
    }
    // False also after a deletion; the record then holds the failure values set by
    // LeerImagenFantasma.
    return lectura == TLecturaFantasma::Correcta;
}
