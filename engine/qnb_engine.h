#pragma once
// The small codecs every message, lap frame and scrambled file is built from,
// and stateless helpers for web queries, colours, angles, keys and the
// machine identifier.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// ---- One-byte number code ----
// A whole number 0..249 as one character. The characters 0, 9, 10, 13, 30 and
// 31 never appear: those values travel as 250..255.

// |n| capped at 249, as one coded character.
char CodificarByte(int16_t n);
// The value of a coded character; 250..255 give 0, 9, 10, 13, 30, 31 and any
// other character gives its own code.
int16_t DecodificarByte(char c);
// The value of the first character of the text (0 for an empty text).
int16_t DecodificarByte(std::string_view texto);

// A number 0..62499 as two coded characters, high character first
// (n div 250, then n mod 250); values outside are held to that range.
std::string CodificarDosBytes(int32_t n);
// value(first) x 250 + value(second); 0 for a text shorter than two characters.
int32_t DecodificarDosBytes(std::string_view texto);

// ---- Lap-time code ----
// A time (day fraction) below LimiteTiempoValido as three characters to the
// millisecond: minutes + 128 (+64 from 500 ms), seconds + 128 (+64 from a
// further 250 ms), then the remaining milliseconds coded. Longer times (and
// negative ones of an hour or more) are sent as 59:59.999.
std::string CodificarTiempo(double tiempo);
// The time of a lap-time code; 0 for a code that is no valid time or a text
// shorter than three characters.
double DecodificarTiempo(std::string_view codigo);

// ---- Text ----
// Every occurrence of `buscado` in `texto` replaced by `reemplazo`, in one
// pass from left to right over non-overlapping matches; the replaced text is
// not searched again. An empty `buscado` leaves the text as it is.
std::string ReemplazarTodo(std::string_view buscado, std::string_view reemplazo, std::string_view texto);
// A whole web address, already composed: a blank becomes %20, "#" becomes
// "*" (the web service reads it back), control characters and bytes above
// 127 become %XX. The address's own marks ("/", "?", "&", "=", "%") stay, so
// it can run over values already escaped by EscaparValorUrl.
std::string EscaparUrl(std::string_view texto);
// One value from outside (a name, a password, a chat line) before it joins
// an address: "#" becomes "*" as above and every other byte outside
// A-Z a-z 0-9 - . _ ~ becomes %XX, so it cannot add or end query fields.
std::string EscaparValorUrl(std::string_view texto);

// ---- Colours ----
// Colours are red + green x 256 + blue x 65536; -1 is no colour. A colour
// with its top byte set names a system colour by its index in the low byte.

// "-1" gives -1; otherwise hex pairs red, green, blue, read up to the end or
// the first pair that is not two hex digits (the rest stays 0).
int32_t TextoAColor(std::string_view texto);
// Plain RGB of a colour: system colours become their value in the classic
// default scheme; others lose their top byte.
int32_t ColorARGB(int32_t color);
// Fills `tabla` with a ramp through 2 or 3 colours (255 entries for two, 256
// for three, the middle colour twice). Any other count throws
// std::invalid_argument and leaves the table untouched.
void CrearDegradado(const std::vector<int32_t>& colores, std::array<int32_t, 256>& tabla);

// ---- Geometry ----
double Distancia(double x1, double y1, double x2, double y2);
// The shortest signed turn in whole degrees from `desde` to `hasta` (angles
// 0..360); exactly half a turn takes the wrapped sign: (0, 180) is -180.
int DiferenciaAngulo(double desde, double hasta);

// ---- Keys and joysticks ----
// The lower-case name of a virtual-key code, or the character of its low byte.
std::string NombreTecla(uint16_t tecla);
// Index of a joystick button's state: up, down, left, right, then buttons
// 1..32; button numbers outside 2..32 give button 1 (4).
int EstadoBotonJoystick(int16_t boton);

// ---- Machine identifier ----
// The key mixed into the machine identifier; a setting with this default.
inline constexpr uint16_t ClaveIdentificadorPredeterminada = 47213;
// Ten upper-case hex digits identifying this machine: four scrambled bytes
// and their sum modulo 256.
std::string IdentificadorVolumen(uint16_t clave = ClaveIdentificadorPredeterminada);
// The same, from a given volume serial.
std::string IdentificadorDeSerie(uint32_t serie, uint16_t clave = ClaveIdentificadorPredeterminada);
// Adds the decimal digits of `clave` cyclically (from its second digit) to
// the character codes of `texto`, modulo 256.
std::string SumarClaveDigitos(std::string_view texto, uint16_t clave);
// 10..15 for "A".."F" (either case); 0 for any other character.
int ValorLetraHex(char letra);
// Two hex digits, high first, as a byte.
uint8_t ParHexAByte(char alto, char bajo);
