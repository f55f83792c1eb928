#pragma once
// A ghost lap: one lap of one driver, its header and its lap frames, as held
// in memory and as stored in "VueltasFantasma/<circuit>/<name>.zip" (no
// archive: a fixed-width header and the frames, scrambled). The header
// carries a check value over the fields the rankings rely on.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/comun/avisos.h"
#include "engine/vueltas/vuelta_fotograma.h"

// Widths of the text fields, in characters.
namespace AnchoFantasma {
inline constexpr size_t Verificacion = 32, Circuito = 25, Piloto = 10, FirmaPiloto = 32, Escuderia = 10,
                        ImagenCoche = 60, SetUp = 18, Sesion = 12, EnLinea = 1, VerificacionCircuito = 32,
                        VersionPrograma = 10, DigestoPrograma = 32, ResumenFisica = 50, Reservado = 249;
}

inline constexpr char VersionFicheroFantasma[] = "vf2.5";
inline constexpr size_t CabeceraFantasma = 654;
inline constexpr char CarpetaFantasmas[] = "VueltasFantasma";
inline constexpr char ExtensionFantasma[] = ".zip";

struct TDatosFantasma {
    std::string Verificacion;    // check value read from the file
    std::string Circuito;        // circuit folder name
    int16_t Precision = 0;       // ms between two frames
    std::string Piloto;
    std::string FirmaPiloto;     // player signature of the instance that drove the lap
    double Tiempo = 0;
    double Parcial1 = 0;
    double Sector2 = 0;          // Parcial2 - Parcial1
    double Parcial2 = 0;
    double Sector3 = 0;          // Tiempo - Parcial2
    std::array<double, 3> Velocidades{};
    double Fecha = 0;            // whole days
    std::string Escuderia;
    std::string ImagenCoche;
    int16_t MaxDireccion = 0;
    int32_t VelocidadTope = 0;   // scale of the frames' speed byte
    std::string SetUp;
    std::string Sesion;          // "Contrareloj", "Practicas", "Clasificacio", "Carrera"
    int16_t Vuelta = 0;
    std::string EnLinea;         // "S" online, "N" offline
    int16_t NumeroCoches = 0;
    std::string VerificacionCircuito;
    std::string VersionPrograma;
    std::string DigestoPrograma;
    std::string ResumenFisica;   // opaque physics summary
    int32_t CifraReloj = 0;
    std::string Reservado;
    TListaFotogramas Fotogramas;
    int32_t Transcurrido = 0;    // playback clock of a ghost car, ms; not stored
    int16_t Digito = 0;
    std::string Version;         // version text read from the file
};

// Readies a record to be filled: no-time lap, zero splits, speeds, date,
// precision and timing figure, blank texts, no frames. Leaves the steering
// limit, top speed, lap and car numbers, reserved text, playback clock,
// digit and version alone.
bool LimpiarDatosFantasma(TDatosFantasma& datos);

// The check value of a record: MD5 hex over driver, lap and split times,
// date, set-up and the file version.
std::string VerificacionFantasma(const TDatosFantasma& datos);

// The plain (unscrambled) file image of a record.
std::string ImagenVueltaFantasma(const TDatosFantasma& datos);

enum class TLecturaFantasma {
    Correcta,
    Danada,       // wrong version, short header, a field that does not parse
    Manipulada,   // the check value does not match
};

// Reads a plain file image into the record. On success every stored field,
// the derived sectors (times as absolute values) and the frames; otherwise
// the record gets the failure values (no-time lap, "Desconocid", today) and
// keeps its frames.
TLecturaFantasma LeerImagenFantasma(std::string_view imagen, TDatosFantasma& datos);
// The failure values alone: no-time lap and splits, zero speeds, driver
// "Desconocid", today's date, no circuit.
void MarcarFalloFantasma(TDatosFantasma& datos);

