/*
 * Returns a used AI-lap record to its empty state in place.
 */
#include "engine/datos_ia.h"

#include "engine/tipos.h"

bool LimpiarDatosIA(TDatosIA& datos) {
    // SinTiempo lies above LimiteTiempoValido, whereas 0 would pass as a valid time.
    datos.Tiempo = SinTiempo;
    datos.Fecha = 0;
    datos.Precision = 0;
    datos.Circuito.assign(25, ' ');
    datos.Piloto.assign(10, ' ');
    datos.SetUp.assign(18, ' ');
    datos.VersionPrograma.assign(10, ' ');
    datos.VerificacionCircuito.assign(31, ' ');
    datos.Trazada.clear();
    datos.TrazadaBoxes.clear();
    return true;
}
