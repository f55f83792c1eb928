#pragma once
// Stateless text and time utilities: base64 of raw bytes, the fixed-width
// time and date fields of lap files and web replies, the parts of a picture
// file name, heading conversions and the time formatters of the screens.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// ---- Base64 ----
// Standard base64 in lines of 64 characters, each ended by CR LF.
std::string CodificarBase64(const void* datos, size_t cuenta);
inline std::string CodificarBase64(std::string_view datos) { return CodificarBase64(datos.data(), datos.size()); }
// Appends the decoded bytes to `destino` and returns true; on text that is not
// base64 returns false and writes nothing. Line breaks and a trailing NUL are
// accepted.
bool DecodificarBase64(std::string_view texto, std::string& destino);

// ---- Fixed-width fields (decimal numbers by position) ----
// "hhnnsszzz" as a time. A short text, a field that is no number or a value
// out of range throws rtl::EConvertError.
double TextoATiempo(std::string_view texto);
// "ddmmyyyy" as a date; errors as TextoATiempo.
double TextoAFecha(std::string_view texto);
// "yyyy-mm-dd" (the separators are not looked at) as a date; 0 on any error.
double TextoAFechaISO(std::string_view texto);

// ---- Picture file names: type-make-model-author.ext ----
// A part whose closing "-" is missing is empty.
std::string ParteTipo(std::string_view nombre);
std::string ParteMarca(std::string_view nombre);
std::string ParteModelo(std::string_view nombre);
// After the third "-", up to the first ".".
std::string ParteAutor(std::string_view nombre);

// ---- Small conversions ----
// "boton n" for n above 0, "-----" otherwise.
std::string TextoBotonJoystick(int16_t boton);
// Two-digit percentages, one per pair of characters, as coded values 0..128
// (x 1.28); a pair that is no number codes 0. Padded with coded 0 to at
// least 61 characters: the weather-forecast form.
std::string CodificarParesDigitos(std::string_view texto);
// The clock part of a time (whole days dropped) in whole milliseconds.
std::string TiempoAMilisegundos(double tiempo);
// How many characters of `texto` equal the one character of `caracter`; 0
// when `caracter` is not exactly one character.
int ContarApariciones(std::string_view caracter, std::string_view texto);

// ---- Headings: index 0..59 in steps of 6 degrees, index 15 at 0 degrees ----
// Remainders take the sign of the dividend, so results may be negative.
double RumboAGrados(double rumbo);
double GradosARumbo(double grados);

// `valor` held to -mitad..mitad, plus mitad.
double AcotarCentrado(int16_t valor, int16_t mitad);

// ---- Formatters (a time is shown when below LimiteTiempoMostrado) ----
// "**" from 100 up; otherwise at least two digits.
std::string FormatoDosCifras(double numero);
// "m:ss.zzz" ("12:03.020", "0:00.500"); "-:--.---" when not valid.
std::string FormatoTiempoVuelta(double tiempo);
// "m:ss.z" or "s.z" (tenths cut); "0.0" when not valid.
std::string FormatoTiempoCorto(double tiempo);
// "m:ss.zzz" or "s.zzz"; "0.000" when not valid.
std::string FormatoTiempoMs(double tiempo);
// First character upper case, the next 49 lower case (A-Z only), the rest
// dropped, then blanks and control characters trimmed.
std::string Capitalizar(std::string_view texto);
