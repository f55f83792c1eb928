/*
 * Builds an AI lap from a ghost lap and a pit-lane drive, and writes it to the circuit's folder.
 * VueltaIADesdeFantasma fills the record and finds the pit indices, ImagenVueltaIA lays it out,
 * and GrabarVueltaIA scrambles and stores the result. The field order has to match LeerImagenIA,
 * and the header must stay at the 129 bytes of CabeceraIA.
 */
#include "engine/vueltas/escritura_ia.h"

#include <limits>

#include "engine/vueltas/campos_fichero.h"
#include "engine/vueltas/cifrar_fichero.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl_strings.h"

int16_t IndiceTrazadaMasCercana(const TListaFotogramas& trazada, std::string_view fotograma) {
    double x = FotogramaX(fotograma), y = FotogramaY(fotograma);
    double mejor = 32000;
    size_t indice = 0;
    // Stops after index 32767, the largest an int16_t holds, so the cast at the end loses nothing.
    for (size_t i = 0; i < trazada.size() && i <= static_cast<size_t>(std::numeric_limits<int16_t>::max()); ++i) {
        double d = Distancia(FotogramaX(trazada[i]), FotogramaY(trazada[i]), x, y);
        // The strict comparison keeps the first of equally near frames: distances 5, 3, 3 give
        // index 1.
        if (d < mejor) {
            mejor = d;
            indice = i;
        }
    }
    return static_cast<int16_t>(indice);
}

// Needs both lines in place. Without a pit line both indices are 0, which also avoids calling
// front() and back() on an empty list.
void CalcularIndicesBoxes(TDatosIA& d) {
    d.IndiceEntradaBoxes = d.TrazadaBoxes.empty() ? 0 : IndiceTrazadaMasCercana(d.Trazada, d.TrazadaBoxes.front());
    d.IndiceSalidaBoxes = d.TrazadaBoxes.empty() ? 0 : IndiceTrazadaMasCercana(d.Trazada, d.TrazadaBoxes.back());
}

TDatosIA VueltaIADesdeFantasma(const TDatosFantasma& f, const TListaFotogramas& boxes) {
    TDatosIA d;
    d.Circuito = rtl::UpperCase(f.Circuito);
    d.Precision = f.Precision;
    d.Piloto = f.Piloto;
    d.Tiempo = f.Tiempo;
    d.Fecha = f.Fecha;
    d.VelocidadTope = f.VelocidadTope;
    d.SetUp = f.SetUp;
    d.VerificacionCircuito = f.VerificacionCircuito;
    d.VersionPrograma = f.VersionPrograma;
    d.Trazada = f.Fotogramas;
    d.TrazadaBoxes = boxes;
    CalcularIndicesBoxes(d);
    return d;
}

std::string ImagenVueltaIA(const TDatosIA& d) {
    using namespace AnchoIA;
    // The header counts the racing line in 16 signed bits: 32768 frames would be stored as -32768,
    // and the reader would then put every frame in the pit line. A real image starts with the
    // version, so an empty one can only mean this refusal.
    if (d.Trazada.size() > static_cast<size_t>(std::numeric_limits<int16_t>::max())) return {};
    TEscritorCampos c;
    c.Texto(VersionFicheroIA, 5);
    c.Texto(d.Circuito, Circuito);
    c.Entero16(d.Precision);
    c.Texto(d.Piloto, Piloto);
    c.Texto(TiempoATextoFichero(d.Tiempo), 9);
    c.Texto(FechaATextoFichero(d.Fecha), 8);
    c.Entero32(d.VelocidadTope);
    c.Texto(d.SetUp, SetUp);
    c.Texto(d.VerificacionCircuito, VerificacionCircuito);
    c.Texto(d.VersionPrograma, VersionPrograma);
    c.Entero16(static_cast<int16_t>(d.Trazada.size()));
    c.Entero16(d.IndiceEntradaBoxes);
    c.Entero16(d.IndiceSalidaBoxes);
    // The racing line must come first, since the reader gives it the first frames up to the stored
    // count.
    for (const TListaFotogramas* linea : {&d.Trazada, &d.TrazadaBoxes})
        for (const TFotogramaVuelta& f : *linea) c.Bytes(CompletarFotograma(f));
    return std::move(c.Datos());
}

bool GrabarVueltaIA(std::string_view circuito, std::string_view nombre, const TDatosIA& datos,
                    const plat::BaseFolder& base) {
    std::string fichero = std::string(nombre) + ExtensionIA;
    // An empty name is tested by itself because the extension has already been added, which would
    // leave ".iab" as the file name.
    if (nombre.empty() || !plat::IsBareName(circuito) || !plat::IsBareName(fichero)) return false;
    std::string imagen = ImagenVueltaIA(datos);
    if (imagen.empty()) return false;
    CifrarFichero(imagen);
    return base.WriteFile(std::string(CarpetaCircuitos) + "/" + std::string(circuito) + "/" + fichero, imagen);
}
