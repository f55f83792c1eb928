/*
 * Generates the sample circuit and its laps, then reads them back as a circuit with its AI lap.
 * CargarMuestra writes and ends in LeerMuestra, which also works alone on a folder already filled.
 */
#include "tools/muestra_cargada.h"

#include "engine/vueltas/datos_ia.h"
#include "tools/generar_circuito.h"
#include "tools/vuelta_muestra.h"

namespace generador {

std::unique_ptr<TCircuito> CargarMuestra(const plat::BaseFolder& base, std::string& error) {
    const CircuitoMuestra muestra;
    OpcionesCircuito opciones;
    opciones.Pintar = false;
    if (!GenerarCircuito(base, muestra, opciones, error) ||
        !GenerarVueltas(base, muestra, opciones.Carpeta, {}, error))
        return nullptr;
    return LeerMuestra(base, error);
}

std::unique_ptr<TCircuito> LeerMuestra(const plat::BaseFolder& base, std::string& error) {
    // Default options here and in CargarMuestra name the same Carpeta, so the reader finds what
    // the generator wrote.
    const OpcionesCircuito opciones;
    TEntornoCircuito entorno;
    entorno.Base = base;
    auto circuito = std::make_unique<TCircuito>(opciones.Carpeta, entorno);
    // The menus load the AI lap before a race; here it is read directly.
    if (!LeerVueltaIA(opciones.Carpeta, circuito->NombreIA, circuito->DatosIA, base)) {
        error = "the AI lap " + circuito->NombreIA + " does not read";
        return nullptr;
    }
    return circuito;
}

}  // namespace generador
