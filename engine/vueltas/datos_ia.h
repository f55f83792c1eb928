#pragma once
// An AI lap: the racing line the bots follow and the pit line behind it, as
// read from "Circuitos/<circuit>/<name>.iab". The file has no check value;
// whether it belongs to a circuit is decided by its circuit name and the
// circuit's check value it carries.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/vueltas/vuelta_fotograma.h"
#include "platform/core/paths.h"

// Widths of the text fields, in characters.
namespace AnchoIA {
inline constexpr size_t Circuito = 25, Piloto = 10, SetUp = 18, VerificacionCircuito = 32, VersionPrograma = 10;
}

inline constexpr char VersionFicheroIA[] = "vi1.1";
// Files of older versions hold frames of 21 characters.
inline constexpr char VersionFicheroIAAntigua[] = "vi1.0";
inline constexpr size_t CabeceraIA = 129;
inline constexpr char CarpetaCircuitos[] = "Circuitos";
inline constexpr char ExtensionIA[] = ".iab";

struct TDatosIA {
    std::string Circuito;             // circuit folder name
    int16_t Precision = 0;            // ms between two frames
    std::string Piloto;
    double Tiempo = 0;                // lap time
    double Fecha = 0;                 // whole days
    int32_t VelocidadTope = 0;        // scale of the frames' speed byte
    std::string SetUp;
    std::string VerificacionCircuito;
    std::string VersionPrograma;
    TListaFotogramas Trazada;         // the racing line
    TListaFotogramas TrazadaBoxes;    // the pit line
    int16_t IndiceEntradaBoxes = 0;   // racing-line frame nearest to the pit line's first
    int16_t IndiceSalidaBoxes = 0;    // racing-line frame nearest to the pit line's last
};

// No-time lap, zero date and precision, blank texts, both lines empty. The
// top speed and the two indices keep their values.
bool LimpiarDatosIA(TDatosIA& datos);

// Reads a plain file image into the record and returns true. A version other
// than "vi1.1" or "vi1.0", a short header, a field that does not parse, a
// precision of 0 or less, or pit indices outside the racing line fail: the
// record then gets a no-time lap, "Desconocid", today and no circuit, and
// keeps its lines and other fields.
bool LeerImagenIA(std::string_view imagen, TDatosIA& datos);
// The failure values alone: no-time lap, "Desconocid", today, no circuit.
void MarcarFalloIA(TDatosIA& datos);

// Reads "Circuitos/<circuito>/<fichero>" (extension included) of the base
// folder: unscrambles it and reads it as LeerImagenIA does. A name that is
// not a bare file name is a missing file.
bool LeerVueltaIA(std::string_view circuito, std::string_view fichero, TDatosIA& datos,
                  const plat::BaseFolder& base = plat::Base());
