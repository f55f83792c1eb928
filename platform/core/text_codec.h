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
// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace plat

namespace plat {

// The Windows code page of a font character set, as iconv names it
// (0 and 1: Windows-1252; 128 CP932, 129 CP949, 130 JOHAB, 134 CP936,
// 136 CP950, the other national sets their Windows page).
const char* CodePageOfCharset(unsigned char charset);
// Text in the code page of a font character set, as UTF-8 for display, as
// Windows shows that page (where iconv's table differs, Windows' mapping is
// used). Bytes the page does not define show as U+FFFD, one per bad byte.
std::string CharsetToUtf8(std::string_view text, unsigned char charset);

// The double-byte pages (charsets 128, 129, 130, 134 and 136): whether a byte
// opens a two-byte character, and whether a byte can be that character's
// second byte. Other charsets have no lead bytes.
bool IsLeadByte(unsigned char charset, unsigned char byte);
bool IsTrailByte(unsigned char charset, unsigned char lead, unsigned char byte);
// Bytes of the character at `at`: 2 for a lead byte followed by one of its
// trail bytes, else 1 (a lead byte with no fitting second byte stands alone).
size_t CharacterLength(std::string_view text, size_t at, unsigned char charset);

}  // namespace plat
