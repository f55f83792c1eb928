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

namespace {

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

}  // namespace

std::string CharsetToUtf8(std::string_view text, unsigned char charset) {
    const char* page = CodePageOfCharset(charset);
    if (std::string_view(page) == "CP1252") return Cp1252ToUtf8(text);
    std::lock_guard<std::mutex> guard(Lock());
    iconv_t cd = ConverterFor(page);
    if (cd == reinterpret_cast<iconv_t>(-1)) return Cp1252ToUtf8(text);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    std::string out;
    out.reserve(text.size() * 2);
    char buffer[256];
    char* in = const_cast<char*>(text.data());
    size_t left = text.size();
    while (left > 0) {
        char* o = buffer;
        size_t room = sizeof buffer;
        const size_t r = iconv(cd, &in, &left, &o, &room);
        out.append(buffer, static_cast<size_t>(o - buffer));
        if (r != static_cast<size_t>(-1)) continue;
        if (errno == E2BIG) continue;
        // An undefined or cut character: one replacement mark, then go on
        // after the bad byte.
        out += "\xEF\xBF\xBD";
        ++in;
        --left;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace plat
