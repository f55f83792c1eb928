#pragma once
// One stored car set-up (`TSetUp`) and its file SetUps/<name>.msu: 456
// bytes of fixed-width fields, little-endian, scrambled as a whole. The
// name is the file name. A password is kept as a salted digest in its 15
// bytes; files of older writers that hold it in clear still open.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/core/paths.h"

inline constexpr const char* CarpetaSetUps = "SetUps";
inline constexpr const char* VersionSetUp = "vs1.0";
inline constexpr size_t LongitudSetUp = 456;
// A file of the first writers, without the KERS fields.
inline constexpr size_t LongitudSetUpSinKers = 453;
// The longest name the dialog takes: with ".msu" it fits the 25 stored characters.
inline constexpr size_t MaxNombreSetUp = 21;

struct TSetUp {
    std::string Nombre, Contrasenya, CarpetaCircuito, NombreCircuito, Jugador, Comentario;
    double Fecha = 0;
    std::string Resumen;
    int16_t ValorKers = 100;
    bool Kers = false;
    int16_t Relacion = 50, Direccion = 32, Traccion = 1, Ruedas = 0, ABS = 1;
    int16_t GasolinaQ = 30, GasolinaR = 100;
    double Consumo = 0;  // litres per lap: kept in memory only
    std::array<double, 4> DesgasteVuelta{};
    std::array<double, 4> Tiempos{};
    std::array<double, 4> Velocidades{};
};

// The 456 bytes of a set-up before scrambling. `Contrasenya` is written as
// it stands (it is already the stored form, see ProtegerContrasenya).
std::string BytesSetUp(const TSetUp& s);
// Reads unscrambled bytes. False for a file cut short (under 453 bytes), of
// another version, or whose wear, times or speeds are not numbers. A date
// that is no day of saving reads as SinFechaSetUp. The name is not in the
// bytes.
bool LeerBytesSetUp(const std::string& bytes, TSetUp& s);

// The date of a set-up whose file holds no day of saving.
inline constexpr double SinFechaSetUp = 0;
// "dd-mm-yyyy", or empty for SinFechaSetUp.
std::string TextoFechaSetUp(double fecha);

// The stored form of a password typed by the player: "" stays "", else a
// salted digest of 15 characters.
std::string ProtegerContrasenya(const std::string& clara, uint32_t sal);
// Whether a typed password opens a stored one (digest or older clear text:
// a clear one may begin with "$" too).
bool ContrasenyaCorrecta(const std::string& guardada, const std::string& tecleada);

// "000% 000% 000% 000% " of gear ratio, wings, ABS and traction, or
// "---% ---% ---% ---%" for a protected set-up.
std::string ResumenSetUp(const TSetUp& s);

// A file of "SetUps": reads and unscrambles it, its name from the file.
// With `circuito` given, a set-up of another circuit is refused too.
bool LeerSetUp(const plat::BaseFolder& base, const std::string& fichero, TSetUp& s,
               const std::optional<std::string>& circuito = std::nullopt);

// The file name a typed set-up name is stored under: trimmed, a typed
// ".msu" taken off, cut to 21 characters, then ".msu". Empty when the name
// is blank or not a bare file name.
std::string FicheroDeSetUp(const std::string& nombre);

enum class ResultadoGrabacion { Grabado, Rechazado, Fallo };
// Writes the set-up under FicheroDeSetUp(s.Nombre), beside and renamed; an
// existing file is replaced only when `sobrescribir` agrees. A failed write
// leaves the old file as it was.
ResultadoGrabacion GrabarSetUp(const plat::BaseFolder& base, const TSetUp& s,
                               const std::function<bool()>& sobrescribir);
