/*
 * Turns a ghost-lap record into its plain file image and back, and computes the check value that
 * ties the two together. ImagenVueltaFantasma and LeerImagenFantasma list the same fields in the
 * same order, so a change to one needs the same change in the other. Reading goes through the
 * version, the header, the check value and the number of frames, and replaces the caller's record
 * only when all of them hold. A failure at one of these stages puts the failure values into the
 * caller's record instead.
 */
#include "engine/vueltas/datos_fantasma.h"

#include <algorithm>
#include <cmath>

#include "engine/vueltas/campos_fichero.h"
#include "engine/comun/tipos.h"
#include "platform/core/clock.h"
#include "platform/core/digest.h"
#include "platform/core/rtl_strings.h"

namespace {

std::string Blancos(size_t ancho) { return std::string(ancho, ' '); }

// A text as the file gives it back: cut to its width, without outer blanks.
std::string ComoSeLee(std::string_view texto, size_t ancho) { return rtl::Trim(texto.substr(0, ancho)); }

}  // namespace

// The driver text has 10 characters, exactly the width of the driver field. Frames and the
// remaining header fields are not touched, so a caller must go by the result and not by the
// presence of frames.
void MarcarFalloFantasma(TDatosFantasma& d) {
    d.Tiempo = d.Parcial1 = d.Sector2 = d.Parcial2 = d.Sector3 = SinTiempo;
    d.Velocidades = {0, 0, 0};
    d.Piloto = "Desconocid";
    d.Fecha = plat::Date();
    d.Circuito.clear();
}

// The texts become blanks, not empty strings, so code that needs a bare value has to trim them
// first.
bool LimpiarDatosFantasma(TDatosFantasma& d) {
    using namespace AnchoFantasma;
    d.Tiempo = SinTiempo;
    d.Parcial1 = d.Sector2 = d.Parcial2 = d.Sector3 = 0;
    d.Velocidades = {0, 0, 0};
    d.Fecha = 0;
    d.Precision = 0;
    d.CifraReloj = 0;
    d.Verificacion = Blancos(Verificacion);
    d.Circuito = Blancos(Circuito);
    d.Piloto = Blancos(Piloto);
    d.FirmaPiloto = Blancos(FirmaPiloto);
    d.Escuderia = Blancos(Escuderia);
    d.ImagenCoche = Blancos(ImagenCoche);
    d.SetUp = Blancos(SetUp);
    d.Sesion = Blancos(Sesion);
    d.EnLinea = Blancos(EnLinea);
    d.VersionPrograma = Blancos(VersionPrograma);
    d.DigestoPrograma = Blancos(DigestoPrograma);
    d.ResumenFisica = Blancos(ResumenFisica);
    d.VerificacionCircuito = Blancos(VerificacionCircuito - 1);
    d.Fotogramas.clear();
    return true;
}

std::string VerificacionFantasma(const TDatosFantasma& d) {
    // Driver and set-up enter as a reader finds them in the file, so that a
    // name with trailing blanks still verifies once written.
    std::string texto = ComoSeLee(d.Piloto, AnchoFantasma::Piloto) + rtl::Trim(TiempoATextoFichero(d.Tiempo)) +
                        rtl::Trim(TiempoATextoFichero(d.Parcial1)) + rtl::Trim(TiempoATextoFichero(d.Parcial2)) +
                        rtl::Trim(FechaATextoFichero(d.Fecha)) + ComoSeLee(d.SetUp, AnchoFantasma::SetUp) +
                        VersionFicheroFantasma;
    return plat::Md5Hex(rtl::Trim(texto));
}

// The header fields add up to 654 bytes, the value of CabeceraFantasma, which the loader uses to
// limit the file size. A new or wider field has to be taken out of Reservado or the constant and
// the reader change with it.
std::string ImagenVueltaFantasma(const TDatosFantasma& d) {
    using namespace AnchoFantasma;
    TEscritorCampos c;
    c.Texto(VersionFicheroFantasma, 5);
    c.Texto(d.Circuito, Circuito);
    c.Entero16(d.Precision);
    c.Texto(d.Piloto, Piloto);
    c.Texto(d.FirmaPiloto, FirmaPiloto);
    c.Texto(TiempoATextoFichero(d.Tiempo), 9);
    // Computed afresh from the record; the value held in d.Verificacion is not used.
    c.Texto(VerificacionFantasma(d), Verificacion);
    c.Texto(TiempoATextoFichero(d.Parcial1), 9);
    c.Texto(TiempoATextoFichero(d.Parcial2), 9);
    for (double v : d.Velocidades) c.Real(v);
    c.Texto(FechaATextoFichero(d.Fecha), 8);
    c.Texto(d.Escuderia, Escuderia);
    c.Texto(d.ImagenCoche, ImagenCoche);
    c.Entero32(d.VelocidadTope);
    c.Texto(d.SetUp, SetUp);
    c.Texto(d.Sesion, Sesion);
    c.Entero16(d.Vuelta);
    c.Texto(d.EnLinea, EnLinea);
    c.Entero16(d.NumeroCoches);
    c.Entero16(d.MaxDireccion);
    c.Texto(d.VerificacionCircuito, VerificacionCircuito);
    c.Texto(d.VersionPrograma, VersionPrograma);
    c.Texto(d.DigestoPrograma, DigestoPrograma);
    c.Texto(d.ResumenFisica, ResumenFisica);
    c.Entero32(d.CifraReloj);
    // Only the first character fits: 7 is stored as "7", but 12 as "1".
    c.Texto(std::to_string(d.Digito), 1);
    c.Texto(d.Reservado, Reservado);
    // No frame count is stored; the reader derives it from the bytes left behind the header.
    for (const TFotogramaVuelta& f : d.Fotogramas) c.Bytes(CompletarFotograma(f));
    // Datos() returns a reference, so without the move the whole image would be copied.
    return std::move(c.Datos());
}

TLecturaFantasma LeerImagenFantasma(std::string_view imagen, TDatosFantasma& datos) {
    using namespace AnchoFantasma;
    // Read into a copy first, so that a damaged file never leaves the record
    // half overwritten.
    TDatosFantasma d = datos;
    TLectorCampos c(imagen);
    d.Version = c.TextoCrudo(5);
    // The version reaches the caller even when the file is then refused, so the caller can still
    // see which one it found. An image shorter than 5 bytes leaves the old version in place.
    if (!c.Fallo()) datos.Version = d.Version;
    if (c.Fallo() || d.Version != VersionFicheroFantasma) {
        MarcarFalloFantasma(datos);
        return TLecturaFantasma::Danada;
    }
    d.Circuito = c.Texto(Circuito);
    d.Precision = c.Entero16();
    d.Piloto = c.Texto(Piloto);
    d.FirmaPiloto = c.Texto(FirmaPiloto);
    d.Tiempo = c.Tiempo();
    d.Verificacion = c.Texto(Verificacion);
    d.Parcial1 = c.Tiempo();
    d.Parcial2 = c.Tiempo();
    for (double& v : d.Velocidades) v = c.Real();
    d.Fecha = c.Fecha();
    d.Escuderia = c.Texto(Escuderia);
    d.ImagenCoche = c.Texto(ImagenCoche);
    d.VelocidadTope = c.Entero32();
    d.SetUp = c.Texto(SetUp);
    d.Sesion = c.Texto(Sesion);
    d.Vuelta = c.Entero16();
    d.EnLinea = c.Texto(EnLinea);
    d.NumeroCoches = c.Entero16();
    d.MaxDireccion = c.Entero16();
    d.VerificacionCircuito = c.Texto(VerificacionCircuito);
    d.VersionPrograma = c.Texto(VersionPrograma);
    d.DigestoPrograma = c.Texto(DigestoPrograma);
    d.ResumenFisica = c.Texto(ResumenFisica);
    d.CifraReloj = c.Entero32();
    std::string digito = c.TextoCrudo(1);
    d.Reservado = c.Texto(Reservado);
    // Frames are played every `Precision` ms; a lap without a period cannot be played.
    if (c.Fallo() || d.Precision <= 0) {
        MarcarFalloFantasma(datos);
        return TLecturaFantasma::Danada;
    }
    // A character other than a digit counts as 0 and does not make the file fail.
    d.Digito = 0;
    if (digito[0] >= '0' && digito[0] <= '9') d.Digito = static_cast<int16_t>(digito[0] - '0');
    // The sectors are not stored. With splits at 30 s and 60 s and a lap of 83.456 s, sector 2 is
    // 30 s and sector 3 is 23.456 s.
    d.Sector2 = d.Parcial2 - d.Parcial1;
    d.Sector3 = d.Tiempo - d.Parcial2;

    // Both sides are trimmed texts here. The comparison comes before any frame is built, so a
    // refused file costs no frame list.
    if (VerificacionFantasma(d) != d.Verificacion) {
        MarcarFalloFantasma(datos);
        return TLecturaFantasma::Manipulada;
    }
    // A lap holds no more frames than an hour takes at its precision.
    const size_t fotogramas = (c.Resto().size() + LongitudFotograma - 1) / LongitudFotograma;
    // The count is rounded up, so a cut-off last frame counts as one. Checking it before the
    // reserve below bounds the memory a file can ask for.
    if (fotogramas > MaximoFotogramasVuelta(d.Precision)) {
        MarcarFalloFantasma(datos);
        return TLecturaFantasma::Danada;
    }
    d.Fotogramas.clear();
    d.Fotogramas.reserve(fotogramas);
    // The minimum matters for a partial last frame: removing more than is left from a string_view
    // is undefined.
    for (std::string_view resto = c.Resto(); !resto.empty(); resto.remove_prefix(std::min(resto.size(), LongitudFotograma)))
        d.Fotogramas.emplace_back(resto.substr(0, LongitudFotograma));
    // Splits out of order give a negative sector: 40 s and then 30 s makes sector 2 -10 s, kept as
    // 10 s.
    for (double* t : {&d.Tiempo, &d.Parcial1, &d.Sector2, &d.Parcial2, &d.Sector3}) *t = std::fabs(*t);
    // As d began as a copy, what the file does not hold, such as the playback clock, survives the
    // move.
    datos = std::move(d);
    return TLecturaFantasma::Correcta;
}
