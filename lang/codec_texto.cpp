#include "lang/codec_texto.h"

#include <vector>

#include "platform/core/text_codec.h"

namespace {

bool EsBlanco(char c) { return static_cast<unsigned char>(c) <= 32; }

char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// The text being built, one character at a time, so that a whole double-byte
// character can be taken back.
class Salida {
public:
    explicit Salida(uint8_t charset) : charset_(charset) {}
    void Caracter(std::string_view c) {
        texto_.append(c);
        largos_.push_back(static_cast<uint8_t>(c.size()));
    }
    void Salto(char marca) {
        texto_ += marca;
        largos_.push_back(0);
        huboSalto_ = true;
    }
    bool Vacia() const { return largos_.empty(); }
    bool HuboSalto() const { return huboSalto_; }
    bool TerminaEnSalto() const { return !largos_.empty() && largos_.back() == 0; }
    void QuitarUltimo() {
        texto_.resize(texto_.size() - (largos_.back() == 0 ? 1 : largos_.back()));
        largos_.pop_back();
    }
    // A lead byte with no second byte of its own would take the byte written
    // after it (the break mark or the end mark) as its second one when read
    // back, swallowing it: such a broken character is left out.
    void SinInicialHuerfano(char siguiente) {
        while (!largos_.empty() && largos_.back() == 1 &&
               plat::IsTrailByte(charset_, static_cast<unsigned char>(texto_.back()), static_cast<unsigned char>(siguiente)))
            QuitarUltimo();
    }
    // Blanks at the end, back to the last break.
    void SinBlancosFinales() {
        while (!largos_.empty() && largos_.back() == 1 && EsBlanco(texto_.back())) QuitarUltimo();
    }
    std::string& Texto() { return texto_; }

private:
    uint8_t charset_;
    std::string texto_;
    std::vector<uint8_t> largos_;  // 0 for a break
    bool huboSalto_ = false;
};

// Copies the text, each break (a byte `esSalto` accepts) replaced by `marca`,
// lowering single-byte letters. The blanks after a break go (a line feed
// among them) but not a further break, so a blank line is kept.
void Convertir(std::string_view s, uint8_t charset, bool (*esSalto)(char), char marca, Salida& out) {
    for (size_t i = 0; i < s.size();) {
        const size_t n = plat::CharacterLength(s, i, charset);
        if (n == 1 && esSalto(s[i])) {
            out.SinInicialHuerfano(marca);
            out.Salto(marca);
            // CR LF is one break.
            if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
            ++i;
            while (i < s.size() && EsBlanco(s[i]) && !esSalto(s[i])) ++i;
            continue;
        }
        if (n == 2) {
            out.Caracter(s.substr(i, 2));
        } else {
            const char c = Minuscula(s[i]);
            out.Caracter(std::string_view(&c, 1));
        }
        i += n;
    }
}

// A text never ends in a line break: one there would only add an empty line.
void SinSaltosFinales(Salida& out) {
    while (out.TerminaEnSalto()) out.QuitarUltimo();
}

// A line feed that no carriage return opens is a break too: no raw line
// break may reach the file, where it would end the value's line.
bool EsSaltoTexto(char c) { return c == '\r' || c == '\n'; }
bool EsMarcaSalto(char c) { return c == '|'; }

}  // namespace

std::string CodificarTexto(std::string_view texto, uint8_t charset) {
    Salida out(charset);
    Convertir(texto, charset, EsSaltoTexto, '|', out);
    SinSaltosFinales(out);
    out.SinInicialHuerfano('@');
    return out.Texto() + "@";
}

std::string DecodificarTexto(std::string_view valor, uint8_t charset) {
    Salida out(charset);
    Convertir(valor, charset, EsMarcaSalto, '\r', out);
    // The text after a break is read trimmed: a value that lost its end
    // mark loses its trailing blanks too.
    if (out.HuboSalto()) out.SinBlancosFinales();
    // The last character, whatever it is (the end mark in a well-formed
    // value): a whole double-byte one too.
    if (!out.Vacia()) out.QuitarUltimo();
    SinSaltosFinales(out);
    return out.Texto();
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
