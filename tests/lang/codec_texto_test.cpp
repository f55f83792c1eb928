// The stored form of a language text: the written rows of the format, the
// multi-byte pages whose second bytes look like "|", "@" and capitals, and
// long texts that must not be cut.
#include "lang/codec_texto.h"

#include <gtest/gtest.h>

namespace {

struct Caso {
    const char* entrada;
    const char* salida;
};

TEST(CodificarTexto, FormatRows) {
    const Caso casos[] = {
        {"Aceptar", "aceptar@"},
        {"Hola\r\n  Mundo  ", "hola|mundo@"},
        {"\xBF Desea continuar ?", "\xBF desea continuar ?@"},
        {"texto  ", "texto  @"},                  // trailing blanks of a one-line text stay
        {"", "@"},
        {"ALT + INTRO", "alt + intro@"},
        {"\xC1NIMO", "\xC1nimo@"},                // only A-Z are lowered
        {"a\r\rb", "a||b@"},                      // a blank line is its own mark
        {"a\r\n\r\nb", "a||b@"},
        {"linea\r", "linea|@"},
    };
    for (const Caso& c : casos) EXPECT_EQ(CodificarTexto(c.entrada), c.salida) << c.entrada;
}

TEST(DecodificarTexto, FormatRows) {
    const Caso casos[] = {
        {"hola|mundo@", "hola\rmundo"},
        {"linea 1|   linea 2@", "linea 1\rlinea 2"},
        {"@", ""},
        {"", ""},
        {"abc", "ab"},                 // no end mark: the last character goes
        {"texto  @", "texto  "},
        {"a||b@", "a\r\rb"},
        {"ALT + INTRO@", "alt + intro"},
        {"a|@", "a\r"},
        {"a|", "a"},
    };
    for (const Caso& c : casos) EXPECT_EQ(DecodificarTexto(c.entrada), c.salida) << c.entrada;
}

TEST(CodecTexto, ShiftJisTrailBytesSurvive) {
    // Trail bytes 0x7C ("|"), 0x40 ("@") and 0x41-0x5A (A-Z) inside characters.
    const std::string textos[] = {
        "\x83\x7C\x83\x8A",            // po ri
        "\x83\x40\x83\x41",            // small a, a
        "\x82\x60\x82\x5A\x81\x40",     // fullwidth A, fullwidth Z, ideographic space
        "\x83\x7C\r\x83\x40x",          // with a break between
    };
    for (const std::string& t : textos) {
        const std::string guardado = CodificarTexto(t, 128);
        EXPECT_EQ(DecodificarTexto(guardado, 128), t);
    }
    EXPECT_EQ(CodificarTexto("\x83\x7C", 128), "\x83\x7C@");
    // Read as Windows-1252 the same bytes would be broken apart.
    EXPECT_NE(DecodificarTexto(CodificarTexto("\x83\x41", 1), 1), "\x83\x41");
}

TEST(CodecTexto, OtherDoubleBytePagesKeepTheirTrailBytes) {
    struct Pagina {
        uint8_t charset;
        const char* texto;
    } paginas[] = {
        {129, "\x81\x41\x81\x7C"},  // Hangeul (949): trail bytes from 0x41
        {134, "\x81\x40\x81\x7C"},  // GBK (936)
        {136, "\xA4\x40\xA5\x7C"},  // Big5 (950)
        {130, "\x84\x41\x88\x7C"},  // Johab
    };
    for (const Pagina& p : paginas)
        EXPECT_EQ(DecodificarTexto(CodificarTexto(p.texto, p.charset), p.charset), p.texto) << int(p.charset);
}

TEST(CodecTexto, LongTextAfterABreakIsKeptWhole) {
    const std::string resto(1500, 'x');
    const std::string texto = "titulo\r" + resto;
    const std::string guardado = CodificarTexto(texto);
    EXPECT_EQ(guardado, "titulo|" + resto + "@");
    EXPECT_EQ(DecodificarTexto(guardado), texto);
}

TEST(CodecTexto, DroppingTheLastCharacterTakesAWholeDoubleByteOne) {
    EXPECT_EQ(DecodificarTexto("ab\x83\x40", 128), "ab");
}

TEST(CharSetDeNombre, ExactNamesOnly) {
    const struct {
        const char* nombre;
        int valor;
    } casos[] = {
        {"ANSI_CHARSET", 0},        {"SYMBOL_CHARSET", 2},       {"MAC_CHARSET", 77},       {"SHIFTJIS_CHARSET", 128},
        {"HANGEUL_CHARSET", 129},   {"JOHAB_CHARSET", 130},      {"GB2312_CHARSET", 134},   {"CHINESEBIG5_CHARSET", 136},
        {"GREEK_CHARSET", 161},     {"TURKISH_CHARSET", 162},    {"HEBREW_CHARSET", 177},   {"ARABIC_CHARSET", 178},
        {"BALTIC_CHARSET", 186},    {"RUSSIAN_CHARSET", 204},    {"THAI_CHARSET", 222},     {"EASTEUROPE_CHARSET", 238},
        {"OEM_CHARSET", 255},       {"DEFAULT_CHARSET", 1},      {"russian_charset", 1},    {"", 1},
        {" ANSI_CHARSET", 1},       {"ANSI_CHARSETX", 1},
    };
    for (const auto& c : casos) EXPECT_EQ(CharSetDeNombre(c.nombre), c.valor) << c.nombre;
}

}  // namespace
