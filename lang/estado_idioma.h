#pragma once
// The current language's code and font character set, read by the web
// requests (Lng=), the message and wait boxes and the results report.
#include <cstdint>
#include <string>

// [Idioma] Bandera of the current language; "xx" when its flag is missing
// or the value is not two or three letters a-z.
inline std::string CodigoIdioma = "es";
// The font character set of the current language (see CharSetDeNombre): 0
// from program start until a load applies the file's charset.
inline uint8_t CharSetIdioma = 0;
