/*
 * Estimates litres per lap by summing the throttle of the AI lap's frames, unless the car already
 * holds a positive consumption figure.
 */
#include "engine/coche/consumo_vuelta.h"

#include "engine/circuito/circuito_coche.h"
#include "engine/coche/coche.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/vuelta_fotograma.h"

namespace {

constexpr double kLitrosPorAcelerador = 52000;  // a 30 ms step at throttle t burns t / 52000 litres
constexpr double kConsumoSinDatos = 3;

}  // namespace

double ConsumoVueltaIA(const TDatosIA& ia) {
    if (ia.Precision <= 0) return 0;
    double litros = 0;
    // With Precision 60, a frame at throttle 104 adds 104 / 52000 * 2 = 0.004 litres.
    for (const TFotogramaVuelta& f : ia.Trazada)
        litros += DecodificarFotograma(f, {}).Acelerador / kLitrosPorAcelerador * (ia.Precision / 30.0);
    return litros;
}

double ConsumoPorVuelta(const TCoche& coche) {
    if (coche.SetUpConsumo > 0) return coche.SetUpConsumo;
    const TDatosIA* ia = coche.Entorno.Circuito ? coche.Entorno.Circuito->DatosIA() : nullptr;
    const double estimado = ia ? ConsumoVueltaIA(*ia) : 0;
    // An AI lap that yields 0 counts as no data.
    return estimado > 0 ? estimado : kConsumoSinDatos;
}
