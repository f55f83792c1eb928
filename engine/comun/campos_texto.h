#pragma once
// Numbers and times read from fixed-width decimal fields of lap files and web
// replies, and the few conversions that write such fields.
#include <string>
#include <string_view>

// ---- Fixed-width fields (decimal numbers by position) ----
// "hhnnsszzz" as a time. A short text, a field that is no number or a value
// out of range throws rtl::EConvertError.
double TextoATiempo(std::string_view texto);
// "ddmmyyyy" as a date; errors as TextoATiempo.
double TextoAFecha(std::string_view texto);
// "yyyy-mm-dd" (the separators are not looked at) as a date; 0 on any error.
double TextoAFechaISO(std::string_view texto);

// Two-digit percentages, one per pair of characters, as coded values 0..128
// (x 1.28); a pair that is no number codes 0. Padded with coded 0 to at
// least 61 characters: the weather-forecast form.
std::string CodificarParesDigitos(std::string_view texto);
// The clock part of a time (whole days dropped) in whole milliseconds.
std::string TiempoAMilisegundos(double tiempo);
