#include "lang/codec_texto.h"

namespace {

// Lead bytes of the double-byte pages (Windows 932, 949, 1361, 936, 950).
bool EsByteInicial(uint8_t charset, unsigned char b) {
    switch (charset) {
        case 128: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        case 130: return (b >= 0x84 && b <= 0xD3) || (b >= 0xD8 && b <= 0xDE) || (b >= 0xE0 && b <= 0xF9);
        case 129:
        case 134:
        case 136: return b >= 0x81 && b <= 0xFE;
        default: return false;
    }
}

// Bytes of the character at i (2 for a lead byte followed by its trail).
size_t LargoCaracter(std::string_view s, size_t i, uint8_t charset) {
    return EsByteInicial(charset, static_cast<unsigned char>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= 32; }

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Blanks after a line break go; trailing blanks go only back to the last
// break (a text with no break keeps them).
void QuitarBlancosFinales(std::string& s, size_t desde) {
    while (s.size() > desde && EsBlanco(s.back())) s.pop_back();
}

// Copies the text, each break replaced by `marca`, lowering single-byte
// letters; `esSalto` tells a break character. A break is followed by
// skipping blanks (a line feed included) but not a further break, so a
// blank line survives a write and a read.
std::string Convertir(std::string_view s, uint8_t charset, char (*salto)(std::string_view, size_t), char marca) {
    std::string out;
    out.reserve(s.size() + 1);
    size_t finUltimoSalto = std::string::npos;
    for (size_t i = 0; i < s.size();) {
        const size_t n = LargoCaracter(s, i, charset);
        if (n == 1 && salto(s, i)) {
            out += marca;
            finUltimoSalto = out.size();
            ++i;
            while (i < s.size() && EsBlanco(s[i]) && !salto(s, i)) ++i;
            continue;
        }
        if (n == 2) {
            out.append(s.substr(i, 2));
        } else {
            out += Minuscula(s[i]);
        }
        i += n;
    }
    if (finUltimoSalto != std::string::npos) QuitarBlancosFinales(out, finUltimoSalto);
    return out;
}

char EsCR(std::string_view s, size_t i) { return s[i] == '\r'; }
char EsBarra(std::string_view s, size_t i) { return s[i] == '|'; }

}  // namespace

std::string CodificarTexto(std::string_view texto, uint8_t charset) {
    return Convertir(texto, charset, EsCR, '|') + "@";
}

std::string DecodificarTexto(std::string_view valor, uint8_t charset) {
    std::string s = Convertir(valor, charset, EsBarra, '\r');
    if (s.empty()) return s;
    // The last character, whatever it is: a whole double-byte one too.
    size_t ultimo = 0;
    for (size_t i = 0; i < s.size(); i += LargoCaracter(s, i, charset)) ultimo = i;
    s.erase(ultimo);
    return s;
}

uint8_t CharSetDeNombre(std::string_view nombre) {
    struct Par {
        const char* nombre;
        uint8_t valor;
    };
    static constexpr Par kTabla[] = {
        {"ANSI_CHARSET", 0},       {"SYMBOL_CHARSET", 2},       {"MAC_CHARSET", 77},      {"SHIFTJIS_CHARSET", 128},
        {"HANGEUL_CHARSET", 129},  {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},  {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},    {"TURKISH_CHARSET", 162},    {"HEBREW_CHARSET", 177},  {"ARABIC_CHARSET", 178},
        {"BALTIC_CHARSET", 186},   {"RUSSIAN_CHARSET", 204},    {"THAI_CHARSET", 222},    {"EASTEUROPE_CHARSET", 238},
        {"OEM_CHARSET", 255},
    };
    for (const Par& p : kTabla)
        if (nombre == p.nombre) return p.valor;
    return 1;
}
