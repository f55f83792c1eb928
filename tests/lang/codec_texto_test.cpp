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
        {"Hola\r\n  Mundo  ", "hola|mundo  @"},     // the last line's blanks stay: the decoder keeps them
        {"\xBF Desea continuar ?", "\xBF desea continuar ?@"},
        {"texto  ", "texto  @"},                  // trailing blanks of a one-line text stay
        {"", "@"},
        {"ALT + INTRO", "alt + intro@"},
        {"\xC1NIMO", "\xC1nimo@"},                // only A-Z are lowered
        {"a\r\rb", "a||b@"},                      // a blank line is its own mark
        {"a\r\n\r\nb", "a||b@"},
        {"linea\r", "linea@"},                    // no text ends in a line break
        {"linea\r\n", "linea@"},
        {"a\r\r  ", "a@"},
        {"linea \r", "linea @"},
        {"a\nb", "a|b@"},                         // a lone line feed never reaches the file raw
        {"a\n\nb", "a||b@"},
        {"a\r\n\nb", "a||b@"},
        {"uno\r  dos  ", "uno|dos  @"},           // the last line keeps its trailing blanks
        {"menor | es de ", "menor | es de @"},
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
        {"a|@", "a"},
        {"a|  @", "a"},
        {"a||@", "a"},
        {"a|", "a"},
        {"x|yz  ", "x\ry"},           // no end mark: the trimmed last line loses its last character
        {"menor | es de @", "menor \res de "},
    };
    for (const Caso& c : casos) EXPECT_EQ(DecodificarTexto(c.entrada), c.salida) << c.entrada;
}

// Whatever the decoder gives, the encoder stores so that it reads back
// byte for byte, and a stored value the program wrote is written again
// unchanged: the built-in texts with blanks after their last break among them.
TEST(CodecTexto, EveryDecodedTextGoesRoundByteForByte) {
    const struct {
        uint8_t charset;
        const char* valor;
    } casos[] = {
        {1, "se necesita un fantasma de precisi\xF3n 120 o menor | la precisi\xF3n del fantasma seleccionado es de @"},
        {1, "pared @"},
        {1, " coches no validos@"},
        {1, "mejor:  @"},
        {1, "a||b@"},
        {1, "linea|@"},
        {1, "  @"},
        {1, "tab\tin@"},
        {128, "\x83\x7C|\x83\x40 @"},
        {128, "\x82\xA0 |x@"},
        {130, "\xD8\x41|\xE0\x7C@"},
        {129, "\x81|a@"},  // "|" is no second byte in 949: a lone lead byte, then a break
    };
    for (const auto& c : casos) {
        const std::string texto = DecodificarTexto(c.valor, c.charset);
        const std::string guardado = CodificarTexto(texto, c.charset);
        EXPECT_EQ(DecodificarTexto(guardado, c.charset), texto) << c.valor;
        EXPECT_EQ(CodificarTexto(DecodificarTexto(guardado, c.charset), c.charset), guardado) << c.valor;
        EXPECT_EQ(guardado.find_first_of("\r\n"), std::string::npos) << c.valor;
    }
    EXPECT_EQ(DecodificarTexto(CodificarTexto("uno\rdos ")), "uno\rdos ");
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
        {129, "\x81\x41\x81\x7A"},  // Hangeul (949): trail bytes from 0x41
        {134, "\x81\x40\x81\x7C"},  // GBK (936)
        {136, "\xA4\x40\xA5\x7C"},  // Big5 (950)
        {130, "\x84\x41\x88\x7C"},  // Johab: Hangul syllables
        {130, "\xD8\x41\xDE\x7C"},  // Johab: symbol rows 0xD8-0xDE
        {130, "\xE0\x5A\xF9\x40"},  // Johab: hanja rows 0xE0-0xF9
        {130, "\xD9\x31\xF9\x7C"},  // Johab: those rows' second bytes start at 0x31
    };
    for (const Pagina& p : paginas) {
        EXPECT_EQ(CodificarTexto(p.texto, p.charset), std::string(p.texto) + "@") << int(p.charset) << p.texto;
        EXPECT_EQ(DecodificarTexto(std::string(p.texto) + "@", p.charset), p.texto) << int(p.charset) << p.texto;
    }
}

// A lead byte with no second byte of its own before a break or at the end:
// the break still is one, and nothing raw reaches the file.
TEST(CodecTexto, ALoneLeadByteNeverSwallowsABreak) {
    const struct {
        uint8_t charset;
        const char* texto;
        const char* guardado;
        const char* leido;
    } casos[] = {
        {128, "\x83\rA", "|a@", "\ra"},    // "|" would be read as its second byte: the broken character goes
        {128, "\x83\r\nA", "|a@", "\ra"},
        {128, "ab\x83", "ab@", "ab"},      // so would the end mark
        {136, "\xA1\x81\rx", "|x@", "\rx"},  // one broken character before another
        {130, "\xD8\r1", "|1@", "\r1"},
        {129, "\x83\rA", "\x83|a@", "\x83\ra"},  // in 949 neither mark is a second byte: it stays
    };
    for (const auto& c : casos) {
        const std::string guardado = CodificarTexto(c.texto, c.charset);
        EXPECT_EQ(guardado, c.guardado) << int(c.charset) << " " << c.texto;
        EXPECT_EQ(DecodificarTexto(guardado, c.charset), c.leido) << int(c.charset) << " " << c.texto;
    }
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
