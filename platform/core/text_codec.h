#pragma once
// Text is carried as Windows-1252 bytes; SDL_ttf and file-system names want
// UTF-8. These convert between the two. Nothing is lost for the 251 defined
// bytes; the five undefined ones (0x81 0x8D 0x8F 0x90 0x9D) become U+FFFD,
// and whatever UTF-8 cannot be mapped back becomes "?".
#include <string>
#include <string_view>

namespace plat {

// The Unicode code point of a Windows-1252 byte (U+FFFD for the undefined five).
char32_t Cp1252ToCodePoint(unsigned char byte);
// The Windows-1252 byte of a code point; false when it has none.
bool CodePointToCp1252(char32_t cp, unsigned char& byte);

std::string Cp1252ToUtf8(std::string_view text);
// Malformed UTF-8 (bad lead byte, cut sequence, overlong form, surrogate,
// beyond U+10FFFF) and unmappable characters each give one "?".
std::string Utf8ToCp1252(std::string_view text);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view text);

}  // namespace plat

namespace plat {

// The Windows code page of a font character set, as iconv names it
// (0 and 1: Windows-1252; 128 CP932, 129 CP949, 130 JOHAB, 134 CP936,
// 136 CP950, the other national sets their Windows page).
const char* CodePageOfCharset(unsigned char charset);
// Text in the code page of a font character set, as UTF-8 for display.
// Bytes the page does not define show as U+FFFD, one per bad byte.
std::string CharsetToUtf8(std::string_view text, unsigned char charset);

}  // namespace plat
