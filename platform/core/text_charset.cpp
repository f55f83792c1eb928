// Display conversion of language texts: a language file's bytes are in the
// code page its font character set names; SDL_ttf wants UTF-8.
#include <iconv.h>

#include <cerrno>
#include <map>
#include <mutex>

#include "platform/core/text_codec.h"

namespace plat {

const char* CodePageOfCharset(unsigned char charset) {
    switch (charset) {
        case 77: return "MACINTOSH";
        case 128: return "CP932";
        case 129: return "CP949";
        case 130: return "JOHAB";
        case 134: return "CP936";
        case 136: return "CP950";
        case 161: return "CP1253";
        case 162: return "CP1254";
        case 177: return "CP1255";
        case 178: return "CP1256";
        case 186: return "CP1257";
        case 204: return "CP1251";
        case 222: return "CP874";
        case 238: return "CP1250";
        case 255: return "CP437";
        default: return "CP1252";  // ANSI, DEFAULT, SYMBOL and unknown sets
    }
}

bool IsLeadByte(unsigned char charset, unsigned char b) {
    switch (charset) {
        case 128: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 130: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
        case 129:
        case 134:
        case 136: return b >= 0x81 && b <= 0xFE;
        default: return false;
    }
}

bool IsTrailByte(unsigned char charset, unsigned char lead, unsigned char b) {
    if (!IsLeadByte(charset, lead)) return false;
    switch (charset) {
        case 128: return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
        case 129: return (b >= 0x41 && b <= 0x5A) || (b >= 0x61 && b <= 0x7A) || (b >= 0x81 && b <= 0xFE);
        case 130:
            // Hangul syllables, then the symbol and hanja rows.
            if (lead <= 0xD3) return (b >= 0x41 && b <= 0x7E) || (b >= 0x81 && b <= 0xFE);
            return (b >= 0x31 && b <= 0x7E) || (b >= 0x91 && b <= 0xFE);
        case 134: return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFE);
        case 136: return (b >= 0x40 && b <= 0x7E) || (b >= 0xA1 && b <= 0xFE);
        default: return false;
    }
}

size_t CharacterLength(std::string_view text, size_t at, unsigned char charset) {
    if (at + 1 >= text.size()) return 1;
    const auto lead = static_cast<unsigned char>(text[at]), next = static_cast<unsigned char>(text[at + 1]);
    return IsTrailByte(charset, lead, next) ? 2 : 1;
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Single bytes whose Windows mapping differs from iconv's table of the page:
// 0 when the byte is left to iconv.
char32_t WindowsMapping(std::string_view page, unsigned char b) {
    if (page == "MACINTOSH") {
        if (b == 0xC6) return 0x2206;  // increment, not Greek delta
        if (b == 0xF0) return 0xF8FF;  // the Apple logo's private-use point
    } else if (page == "CP932") {
        // Windows gives the bytes no character of Shift-JIS has a code of their own.
        if (b == 0x80) return 0x0080;
        if (b == 0xA0) return 0xF8F0;
        if (b >= 0xFD) return 0xF8F1 + (b - 0xFD);
    } else if (page == "JOHAB") {
        if (b == 0x5C) return 0x5C;  // the ASCII backslash, not the won sign
    }
    return 0;
}

// One converter per page, opened on first use; iconv_t is not shared
// between threads, so conversions take the lock.
std::mutex& Lock() {
    static std::mutex m;
    return m;
}

// Kept for the program's life, never closed (a handful at most).
iconv_t ConverterFor(const char* page) {
    static auto* open = new std::map<std::string, iconv_t>;
    auto it = open->find(page);
    if (it != open->end()) return it->second;
    iconv_t cd = iconv_open("UTF-8", page);
    (*open)[page] = cd;
    return cd;
}

// Some converters (Hebrew's among them) hold a letter back in case a
// combining mark follows; this writes out whatever is held.
void Flush(iconv_t cd, std::string& out) {
    char buffer[64];
    char* o = buffer;
    size_t room = sizeof buffer;
    iconv(cd, nullptr, nullptr, &o, &room);
    out.append(buffer, static_cast<size_t>(o - buffer));
}

void Convert(iconv_t cd, std::string_view text, std::string& out) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        char* o = buffer;
        size_t room = sizeof buffer;
        const size_t r = iconv(cd, &in, &left, &o, &room);
        out.append(buffer, static_cast<size_t>(o - buffer));
        if (r != static_cast<size_t>(-1) || errno == E2BIG) continue;
        // An undefined or cut character: what came before it, one
        // replacement mark, then go on after the bad byte.
        Flush(cd, out);
        AppendUtf8(out, kReplacement);
        ++in;
        --left;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    Flush(cd, out);
}

}  // namespace

std::string CharsetToUtf8(std::string_view text, unsigned char charset) {
    const std::string_view page = CodePageOfCharset(charset);
    if (page == "CP1252") return Cp1252ToUtf8(text);
    std::lock_guard<std::mutex> guard(Lock());
    iconv_t cd = ConverterFor(page.data());
    if (cd == reinterpret_cast<iconv_t>(-1)) return Cp1252ToUtf8(text);
    std::string out;
    out.reserve(text.size() * 2);
    // Runs of characters go to iconv; a single byte Windows maps otherwise
    // is written here.
    size_t run = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t n = CharacterLength(text, i, charset);
        const char32_t own = n == 1 ? WindowsMapping(page, static_cast<unsigned char>(text[i])) : 0;
        if (own) {
            Convert(cd, text.substr(run, i - run), out);
            AppendUtf8(out, own);
            run = i + 1;
        }
        i += n;
    }
    Convert(cd, text.substr(run), out);
    return out;
}

}  // namespace plat
