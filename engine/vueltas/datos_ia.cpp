/*
 * Reads AI-lap files into a record with two lines of frames. LeerVueltaIA checks the names and
 * fetches the unscrambled image, and LeerImagenIA takes it apart. The frames of both lines lie one
 * after the other behind the header, and a count in the header tells where the racing line ends
 * and the pit line begins. The caller's record is replaced only after the last check; until then a
 * failure changes just the values MarcarFalloIA sets.
 */
#include "engine/vueltas/datos_ia.h"

#include <algorithm>

#include "engine/vueltas/campos_fichero.h"
#include "engine/vueltas/cifrar_fichero.h"
#include "engine/comun/tipos.h"
#include "platform/core/clock.h"

namespace {

bool DentroDe(int16_t indice, const TListaFotogramas& linea) {
    return indice >= 0 && static_cast<size_t>(indice) < linea.size();
}

}  // namespace

void MarcarFalloIA(TDatosIA& d) {
    d.Tiempo = SinTiempo;
    d.Piloto = "Desconocid";
    d.Fecha = plat::Date();
    d.Circuito.clear();
}

bool LimpiarDatosIA(TDatosIA& d) {
    using namespace AnchoIA;
    d.Tiempo = SinTiempo;
    d.Fecha = 0;
    d.Precision = 0;
    d.Circuito = std::string(Circuito, ' ');
    d.Piloto = std::string(Piloto, ' ');
    d.SetUp = std::string(SetUp, ' ');
    d.VersionPrograma = std::string(VersionPrograma, ' ');
    d.VerificacionCircuito = std::string(VerificacionCircuito - 1, ' ');
    d.Trazada.clear();
    d.TrazadaBoxes.clear();
    return true;
}

bool LeerImagenIA(std::string_view imagen, TDatosIA& datos) {
    using namespace AnchoIA;
    // Read into a copy first, so that a damaged file never leaves the record
    // half overwritten.
    TDatosIA d = datos;
    TLectorCampos c(imagen);
    std::string version = c.TextoCrudo(5);
    // Both versions share the header layout and differ in frame length. An unknown version gets 0,
    // and the header is still read before the file is refused.
    size_t longitud = version == VersionFicheroIA         ? LongitudFotograma
                      : version == VersionFicheroIAAntigua ? LongitudFotogramaAntiguo
                                                           : 0;
    d.Circuito = c.Texto(Circuito);
    d.Precision = c.Entero16();
    d.Piloto = c.Texto(Piloto);
    d.Tiempo = c.Tiempo();
    d.Fecha = c.Fecha();
    d.VelocidadTope = c.Entero32();
    d.SetUp = c.Texto(SetUp);
    d.VerificacionCircuito = c.Texto(VerificacionCircuito);
    d.VersionPrograma = c.Texto(VersionPrograma);
    int16_t n = c.Entero16();
    d.IndiceEntradaBoxes = c.Entero16();
    d.IndiceSalidaBoxes = c.Entero16();
    // The bots step through the lines every `Precision` ms.
    if (longitud == 0 || c.Fallo() || d.Precision <= 0) {
        MarcarFalloIA(datos);
        return false;
    }
    // Each line holds no more frames than a lap of an hour at its precision.
    const size_t fotogramas = (c.Resto().size() + longitud - 1) / longitud;
    // The clamp copes with a count that does not fit the file. Of 500 frames, a count of 400 gives
    // 400 to the racing line and 100 to the pit line; 600 gives all to the racing line, and -5
    // gives all to the pit line.
    const size_t trazada = std::min<size_t>(fotogramas, static_cast<size_t>(std::max<int16_t>(n, 0)));
    const size_t maximo = MaximoFotogramasVuelta(d.Precision);
    // Each line is measured against the limit by itself, not the two together.
    if (trazada > maximo || fotogramas - trazada > maximo) {
        MarcarFalloIA(datos);
        return false;
    }
    d.Trazada.clear();
    d.TrazadaBoxes.clear();
    d.Trazada.reserve(trazada);
    d.TrazadaBoxes.reserve(fotogramas - trazada);
    // Counts from 1, so that k <= n sends exactly the first n frames to the racing line, matching
    // the sizes reserved above.
    int k = 1;
    for (std::string_view resto = c.Resto(); !resto.empty(); resto.remove_prefix(std::min(resto.size(), longitud)), ++k)
        (k <= n ? d.Trazada : d.TrazadaBoxes).emplace_back(resto.substr(0, longitud));
    // The bots jump between the lines at these frames.
    if (!d.Trazada.empty() && (!DentroDe(d.IndiceEntradaBoxes, d.Trazada) || !DentroDe(d.IndiceSalidaBoxes, d.Trazada))) {
        MarcarFalloIA(datos);
        return false;
    }
    datos = std::move(d);
    return true;
}

// The names are tested before the path is built or the disk touched. A bad name, an unreadable
// file and one over the size limit all end in the same failure values.
bool LeerVueltaIA(std::string_view circuito, std::string_view fichero, TDatosIA& datos, const plat::BaseFolder& base) {
    std::string imagen;
    // The racing line and the pit line: two laps at the most.
    if (!plat::IsBareName(circuito) || !plat::IsBareName(fichero) ||
        !LeerFicheroVuelta(base, std::string(CarpetaCircuitos) + "/" + std::string(circuito) + "/" + std::string(fichero),
                           CabeceraIA, 2, imagen)) {
        MarcarFalloIA(datos);
        return false;
    }
    return LeerImagenIA(imagen, datos);
}
