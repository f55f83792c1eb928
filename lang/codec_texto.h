#pragma once
// The stored form of a language text and back. A stored text is the shown
// text in lower case, each line break written as "|", followed by the end
// mark "@" (which keeps trailing blanks that the INI reading would trim).
// Both routines know the multi-byte code pages: the second byte of a
// character is never lowered or read as "|" or "@". Whatever text the
// decoder gives comes back byte for byte from the encoder and the decoder:
// no line break ends a text, and the blanks of its last line stay.
#include <cstdint>
#include <string>
#include <string_view>

// The shown text (line breaks as CR, CR LF or a lone LF) as it is stored.
std::string CodificarTexto(std::string_view texto, uint8_t charset = 1);
// A stored value as it is shown (line breaks as a lone CR); the last
// character, the end mark in a well-formed value, is dropped.
std::string DecodificarTexto(std::string_view valor, uint8_t charset = 1);

// The byte of a font character set named in a language file ("ANSI_CHARSET"
// 0, "SHIFTJIS_CHARSET" 128 ...); an exact, case-sensitive name, anything
// else 1.
uint8_t CharSetDeNombre(std::string_view nombre);
