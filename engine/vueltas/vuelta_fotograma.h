#pragma once
// The lap frame: the state of one car at one moment as 24 characters, most of
// them in the one-byte number code, so that no frame holds NUL, tab, line
// breaks or the two separator characters. Ghost laps, AI laps and the live
// recording of a lap are lists of frames taken every `Precision` ms.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using TFotogramaVuelta = std::string;
// A lap as its frames in recording order; the index is the frame number.
using TListaFotogramas = std::vector<TFotogramaVuelta>;

inline constexpr size_t LongitudFotograma = 24;
// Frames of AI laps written by older versions stop before the aid flags.
inline constexpr size_t LongitudFotogramaAntiguo = 21;

// Flag bits of byte 11 (always with 128 added).
enum : uint8_t {
    FlagBanderaAzul = 64,
    FlagDriveThrough = 32,
    FlagEnApuros = 16,
    FlagDerrapeTraccion = 8,
    FlagMarchaAtras = 4,
    FlagRebufo = 2,
    FlagOtroNivel = 1,
};

// Flag bits of byte 21 (always with 128 added, bit 0 clear).
enum : uint8_t {
    FlagDRSAbierto = 64,
    FlagDRSDisponible = 32,
    FlagDRSActivado = 16,
    FlagKersPulsado = 8,
    FlagTieneKers = 4,
    FlagMotorRoto = 2,
};

// What a frame records of a car; the car step fills it from its fields.
struct TEstadoFotograma {
    double X = 0, Y = 0;          // sprite position, track pixels
    double RumboPreciso = 0;      // picture heading, degrees
    double Rumbo = 0;             // direction of travel, degrees 0..359
    double Velocidad = 0;         // negative while reversing
    double VelocidadRebufo = 0;
    double VelocidadKers = 0;
    double Acelerador = 0, Freno = 0, GiroDerecha = 0, GiroIzquierda = 0;  // 0..128
    bool BanderaAzul = false;
    int DriveThrough = 0;
    bool EnApuros = false;
    bool DerrapeTraccion = false;
    bool Rebufo = false;          // gains speed from a slipstream in this step
    int Nivel = 0;                // 0 ground, 1 bridge level
    int Marcha = 0;               // -1 reverse, 0 neutral
    int TiempoCambio = 0;         // ms left of a gear change
    int Revoluciones = 0;
    double Gasolina = 0;          // litres
    int Direccion = 0;            // steering position -7..8
    bool DerrapeFrenada = false, DerrapeFrenada2 = false;
    std::array<double, 4> DesgasteRuedas{};  // FL, FR, RL, RR
    int ProfundidadAgua = 0;
    bool DRSAbierto = false, DRSDisponible = false, DRSActivado = false;
    bool KersPulsado = false, TieneKers = false, MotorRoto = false;
    double EnergiaKers = 0;
    int TemperaturaMotor = 0;
};

// The scales that turn car quantities into codes 0..249 and back. A scale of
// 0 or less codes and reads 0.
struct TEscalasFotograma {
    int VelocidadTope = 0;        // the car's, or the lap header's when reading
    int TopeRevoluciones = 0;     // skin [Marchas] TopeRevoluciones
    double MaxTiempoKers = 0;     // [Fisica] l_MaxTiempoKers
    int MaxTemperatura = 0;       // [Fisica] j_MaxTemperatura
    bool SegundoCuentaRevoluciones = false;  // skin [rpm2] Activo: gear shown during a change
};

// The values a frame gives back.
struct TValoresFotograma {
    int X = 0, Y = 0;
    int IndiceRumbo = 0;          // 0..59
    int Rumbo = 0;                // whole degrees
    int Velocidad = 0;
    int Acelerador = 0, Freno = 0, GiroDerecha = 0, GiroIzquierda = 0;
    bool BanderaAzul = false, DriveThrough = false, EnApuros = false, DerrapeTraccion = false;
    bool MarchaAtras = false, Rebufo = false, OtroNivel = false;
    char Marcha = 'N';
    int Revoluciones = 0;
    int Gasolina = 0;
    int Direccion = 0;
    bool DerrapeFrenada = false, DerrapeFrenada2 = false;
    std::array<int, 4> Desgaste{};
    int ProfundidadAgua = 0;
    bool DRSAbierto = false, DRSDisponible = false, DRSActivado = false;
    bool KersPulsado = false, TieneKers = false, MotorRoto = false;
    int EnergiaKers = 0;
    int TemperaturaMotor = 0;
};

// The finest spacing (ms between two frames) the game records a lap at: the
// frame tick comes at most every 15 ms, so a finer one only records the
// same state again. A configured spacing is taken within these bounds.
inline constexpr int PrecisionMinimaVuelta = 15;
inline constexpr int PrecisionMaximaVuelta = 32767;  // the files' 16-bit field
int PrecisionVueltaGrabada(int precision);

// The most frames a lap holds at a precision: a lap is timed only under an
// hour, and none is recorded finer than PrecisionMinimaVuelta, whatever a
// file declares (an hour at 15 ms: 240,001 frames, 5.8 MB). 0 for a
// precision of 0 or less.
size_t MaximoFotogramasVuelta(int precision);

// The 24-character frame of a car state.
TFotogramaVuelta CodificarFotograma(const TEstadoFotograma& estado, const TEscalasFotograma& escalas);

// Every field of a frame. Characters missing from a short frame read as 0 and
// flags clear (old 21-character frames have no aid flags, KERS or heat).
TValoresFotograma DecodificarFotograma(std::string_view fotograma, const TEscalasFotograma& escalas);

// Position (0..62499) and heading index of a frame; 0 for a frame too short.
int32_t FotogramaX(std::string_view fotograma);
int32_t FotogramaY(std::string_view fotograma);
int16_t FotogramaRumbo(std::string_view fotograma);

// A frame filled up to `longitud` characters with the codes of "nothing":
// coded zeros, clear flag bytes and neutral gear; longer frames are cut.
TFotogramaVuelta CompletarFotograma(std::string_view fotograma, size_t longitud = LongitudFotograma);
