#pragma once
// Replay files under "Repeticiones": one value per CRLF line, the header,
// fifteen lines per driver, "-1", the recorded lines and "*****". The
// writer never leaves half a file behind and never replaces an earlier
// recording; the reader refuses anything it cannot take whole.
#include <string>
#include <string_view>
#include <vector>

#include "engine/vueltas/repeticion.h"
#include "platform/core/datetime.h"
#include "platform/core/paths.h"

inline constexpr char CarpetaRepeticiones[] = "Repeticiones";
inline constexpr char VersionRepeticion[] = "vr2.0";
inline constexpr char FinRepeticion[] = "*****";
inline constexpr int MaxJugadoresRepeticion = 100;
inline constexpr int MaxLineasRepeticion = 1000000;

// A replay's length as a time of day from its milliseconds; false from 24
// hours on (or for a negative count).
bool DuracionRepeticion(int64_t milisegundos, rtl::TDateTime& duracion);

// A real in the run-time library's default form: 23 characters, a blank or
// "-", one digit, ".", 14 digits, "E", the exponent's sign and 4 digits.
std::string RealRepeticion(double valor);

// The whole file: header, drivers, end of drivers, lines and end mark.
std::string TextoRepeticion(const TRepeticiones& r);

// "<circuit> dd-mm-yyyy (hh.nn)" with only characters every file system
// takes: path separators, drive marks, wildcards and control bytes go, and
// leading dots and blanks too. An empty circuit name becomes "Circuito".
std::string NombreRepeticion(std::string_view nombreCircuito, rtl::TDateTime momento);

struct GrabacionRepeticion {
    bool Grabada = false;
    std::string Fichero;  // relative to the base folder, when written
};

// Writes the holder as Repeticiones\<name>.zvk, the folder made when
// missing, with `momento` as its date. A name already taken (a second
// recording in the same minute) gets " (2)", " (3)"... The file is written
// beside and renamed, so a failure leaves the folder as it was. On success
// the lines are emptied; on failure they stay for another try.
GrabacionRepeticion GrabarFicheroRepeticion(TRepeticiones& r, const plat::BaseFolder& base,
                                            std::string_view nombreCircuito, rtl::TDateTime momento);

// Reads a replay file (relative to the base folder) into the holder. False
// for a missing file, another version mark, a header or driver entry cut
// short, a number line that is not a number or out of its range, or a
// length of 24 hours or more. `circuitos` is the catalogue's list of
// circuit folders: the circuit flags and display name come from it and from
// the circuit's Info.ini. Without `conLineas` the recorded lines are only
// counted and the holder keeps what a browser row shows (the browser lists
// many long replays and plays one): no driver entries (their number and the
// local driver's name stay), and texts cut to their first kilobyte.
bool LeerFicheroRepeticion(const plat::BaseFolder& base, std::string_view fichero, TRepeticiones& r,
                           const std::vector<std::string>& circuitos, bool conLineas = true);
// The header as a browser row shows it, read from the start of the file
// (kept as LeerFicheroRepeticion without `conLineas` keeps it): the
// recorded lines are neither read nor counted (Duracion stays 0 and
// DuracionContada false until LeerFicheroRepeticion counts them). False as
// LeerFicheroRepeticion for what it reads.
bool LeerCabeceraRepeticion(const plat::BaseFolder& base, std::string_view fichero, TRepeticiones& r,
                            const std::vector<std::string>& circuitos);
