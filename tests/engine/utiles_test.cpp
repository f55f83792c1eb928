
/*
 * Checks small conversion helpers against tables: texts for times and numbers, digit-pair codes,
 * headings, picture names, fixed-width fields and Base64. The edge rows fix the rounding, cutting
 * and failure rules that callers see. Bad text makes the fixed-width readers throw, while the ISO
 * date reader returns 0 and the Base64 decoder returns false. Times are fractions of a day, as
 * rtl::EncodeTime builds them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/comun/base64.h"
#include "engine/comun/campos_texto.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/geometria.h"
#include "engine/comun/nombres_teclas.h"
#include "engine/comun/textos.h"
#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace {

double Tiempo(int m, int s, int ms) { return rtl::EncodeTime(0, m, s, ms); }

}  // namespace

// ---- Formatters ----

TEST(FormatosTiempo, Table) {
    // The midpoint is past the display limit but under the valid one, the range where the
    // formatters and the codec differ.
    const double entreLimites = (LimiteTiempoMostrado + LimiteTiempoValido) / 2;
    // The tenths column cuts instead of rounding: 59.999 gives "59.9". Both shorter forms drop
    // zero minutes, so 5.080 s keeps its "0:0" only as a lap time. A time that cannot be shown
    // gives dashes as a lap and a plain zero in the other two.
    const struct { double t; const char *vuelta, *corto, *ms; } cases[] = {
        {Tiempo(1, 23, 456), "1:23.456", "1:23.4", "1:23.456"},
        {Tiempo(0, 0, 500), "0:00.500", "0.5", "0.500"},
        {Tiempo(12, 3, 20), "12:03.020", "12:03.0", "12:03.020"},
        {Tiempo(0, 5, 80), "0:05.080", "5.0", "5.080"},
        {Tiempo(0, 59, 999), "0:59.999", "59.9", "59.999"},
        {0, "0:00.000", "0.0", "0.000"},
        {Tiempo(59, 59, 997), "59:59.997", "59:59.9", "59:59.997"},
        // The last shown millisecond: one below the limit still rounds to 998...
        {std::nextafter(LimiteTiempoMostrado, 0.0), "59:59.998", "59:59.9", "59:59.998"},
        // ...but 59:59.998 itself lies above it.
        {Tiempo(59, 59, 998), "-:--.---", "0.0", "0.000"},
        {LimiteTiempoMostrado, "-:--.---", "0.0", "0.000"},
        {entreLimites, "-:--.---", "0.0", "0.000"},
        {LimiteTiempoValido, "-:--.---", "0.0", "0.000"},
        {rtl::EncodeTime(1, 0, 0, 0), "-:--.---", "0.0", "0.000"},
        {SinTiempo, "-:--.---", "0.0", "0.000"},
        {std::nan(""), "-:--.---", "0.0", "0.000"},
        // Numbers of a damaged profile, set-up or replay that no clock can show.
        {-1e300, "-:--.---", "0.0", "0.000"},
        {-std::numeric_limits<double>::infinity(), "-:--.---", "0.0", "0.000"},
        {-2.68e154, "-:--.---", "0.0", "0.000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatoTiempoVuelta(c.t), c.vuelta) << c.t;
        EXPECT_EQ(FormatoTiempoCorto(c.t), c.corto) << c.t;
        EXPECT_EQ(FormatoTiempoMs(c.t), c.ms) << c.t;
    }
}

TEST(FormatosTiempo, BetweenTheLimitsTheCodecStillKeepsTheTime) {
    // The screens call it no time; the lap-time code and the files still hold it.
    const double entreLimites = (LimiteTiempoMostrado + LimiteTiempoValido) / 2;
    EXPECT_EQ(FormatoTiempoVuelta(entreLimites), "-:--.---");
    EXPECT_LT(entreLimites, LimiteTiempoValido);
    // The codec works in whole milliseconds, so the midpoint comes back as exactly 59:59.998, a
    // time the formatter refuses to show.
    EXPECT_EQ(DecodificarTiempo(CodificarTiempo(entreLimites)), Tiempo(59, 59, 998));
}

TEST(FormatoDosCifras, Table) {
    // Halves round away from zero, 7.5 to 08 and -0.5 to -01, and a zero result loses its sign.
    // From 100 up two digits are not enough and stars come back.
    const struct { double in; const char* out; } cases[] = {
        {7, "07"}, {99, "99"}, {100, "**"}, {150, "**"}, {0, "00"}, {7.4, "07"}, {7.5, "08"}, {-7, "-07"},
        {-0.4, "00"}, {-0.5, "-01"}, {-0.0, "00"},
    };
    for (auto c : cases) EXPECT_EQ(FormatoDosCifras(c.in), c.out) << c.in;
}

TEST(Capitalizar, Table) {
    // The order matters: the first character takes the capital, the text is cut at 50 and only
    // then trimmed. With 49 x, a blank and a y, the cut drops the y and the trim removes the
    // blank, leaving 49 characters.
    const struct { std::string in, out; } cases[] = {
        {"mARIO", "Mario"},
        {"  mario", "mario"},  // the blank took the capital
        {"ana  ", "Ana"},
        {"\tluis\r\n", "luis"},
        {"\xE9MILE", "\xE9mile"},  // letters A-Z only
        {"", ""},
        {std::string(60, 'A'), "A" + std::string(49, 'a')},
        {std::string(49, 'x') + " y", "X" + std::string(48, 'x')},  // the 50th is a blank, trimmed
    };
    for (const auto& c : cases) EXPECT_EQ(Capitalizar(c.in), c.out) << c.in;
}

// ---- Small conversions ----

TEST(TextoBotonJoystick, Table) {
    EXPECT_EQ(TextoBotonJoystick(1), "boton 1");
    EXPECT_EQ(TextoBotonJoystick(12), "boton 12");
    EXPECT_EQ(TextoBotonJoystick(0), "-----");
    EXPECT_EQ(TextoBotonJoystick(-3), "-----");
}

TEST(CodificarParesDigitos, ForecastForm) {
    const std::string cero(1, CodificarByte(0));
    // Short results are padded to 61 characters with the coded zero, which is not a NUL. The last
    // row needs none, as its 70 pairs already pass that length.
    auto relleno = [&](std::string s) {
        while (s.size() < 61) s += cero;
        return s;
    };
    // Each pair becomes its number x 1.28, rounded: 50 gives 64, which is 0x40.
    const struct { std::string in, out; } cases[] = {
        {"50", relleno("\x40")},
        {"", relleno("")},
        {"7", relleno("")},                           // an odd last character is ignored
        {"100", relleno("\xFD")},                     // "10" -> 12.8 -> 13, sent as 253
        {"0099", relleno(cero + "\x7F")},             // 99 x 1.28 = 126.72
        {"ab25", relleno(cero + "\x20")},             // not a number -> 0
        {std::string(140, '5'), std::string(70, static_cast<char>(70))},  // 55 x 1.28 = 70.4, no padding
    };
    for (const auto& c : cases) EXPECT_EQ(CodificarParesDigitos(c.in), c.out) << c.in;
}

TEST(TiempoAMilisegundos, Table) {
    EXPECT_EQ(TiempoAMilisegundos(Tiempo(1, 23, 456)), "83456");
    EXPECT_EQ(TiempoAMilisegundos(0), "0");
    EXPECT_EQ(TiempoAMilisegundos(1 + rtl::EncodeTime(0, 0, 1, 0)), "1000");  // whole days dropped
    EXPECT_EQ(TiempoAMilisegundos(rtl::EncodeTime(23, 59, 59, 999)), "86399999");
}

TEST(ContarApariciones, Table) {
    EXPECT_EQ(ContarApariciones("a", "banana"), 3);
    // "an" occurs twice in "banana" yet counts 0: only a search text of one character is counted.
    EXPECT_EQ(ContarApariciones("an", "banana"), 0);
    EXPECT_EQ(ContarApariciones("", "banana"), 0);
    EXPECT_EQ(ContarApariciones("x", ""), 0);
    // The literal is split because a hex escape swallows every hex digit after it, and the a would
    // join \xBF.
    EXPECT_EQ(ContarApariciones("\xBF", "\xBF\xBF" "a\xBF"), 3);
}

// ---- Headings ----

TEST(Rumbos, Conversions) {
    // A turn has 60 steps of 6 degrees with 0 degrees at index 15, so 59 gives (59 - 15) x 6 =
    // 264. A full turn drops out, 75 giving 0, while index 0 stays at -90.
    const struct { double rumbo, grados; } aGrados[] = {
        {0, -90}, {15, 0}, {30, 90}, {45, 180}, {59, 264}, {75, 0}, {15.25, 2}, {15.5, 3}};
    for (auto c : aGrados) EXPECT_EQ(RumboAGrados(c.rumbo), c.grados) << c.rumbo;
    // Rounding acts on degrees / 6, before the 15 is added: 9 is 1.5, rounds to 2 and gives 17,
    // where rounding 16.5 to even would give 16. High results wrap, 59 + 15 = 74 becoming 14, but
    // -180 stays at -15.
    const struct { double grados, rumbo; } aRumbo[] = {
        {0, 15}, {-90, 0}, {354, 14}, {359, 15}, {180, 45}, {270, 0}, {-180, -15},
        {3, 15}, {9, 17}, {-3, 15},  // halves to even
    };
    for (auto c : aRumbo) EXPECT_EQ(GradosARumbo(c.grados), c.rumbo) << c.grados;
}

TEST(Rumbos, EveryIndexRoundTrips) {
    for (int i = 0; i < 60; ++i) EXPECT_EQ(GradosARumbo(RumboAGrados(i)), i);
}

TEST(AcotarCentrado, Table) {
    // The first number is held within plus or minus the second, then shifted up by it: 30 with 10
    // is held at 10 and gives 20.
    const struct { int16_t a, b; double out; } cases[] = {
        {-20, 10, 0}, {5, 10, 15}, {30, 10, 20}, {10, 10, 20}, {-10, 10, 0}, {0, 0, 0}};
    for (auto c : cases) EXPECT_EQ(AcotarCentrado(c.a, c.b), c.out) << c.a << " " << c.b;
}

// ---- Picture file names ----

TEST(PartesNombre, Table) {
    // The first three parts count only when a dash follows them, so "a-b" has a tipo but no marca.
    // The autor is what follows the third dash up to the first dot, further dashes included.
    const struct { std::string in, tipo, marca, modelo, autor; } cases[] = {
        {"f1-red-fast-joe.bmp", "f1", "red", "fast", "joe"},
        {"nodash.bmp", "", "", "", ""},
        {"a-b", "a", "", "", ""},
        {"a-b-c.bmp", "a", "b", "", ""},
        {"a-b-c-d", "a", "b", "c", "d"},
        {"a-b-c-d-e.x.y", "a", "b", "c", "d-e"},
        {"-x-y-z.bmp", "", "x", "y", "z"},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParteTipo(c.in), c.tipo) << c.in;
        EXPECT_EQ(ParteMarca(c.in), c.marca) << c.in;
        EXPECT_EQ(ParteModelo(c.in), c.modelo) << c.in;
        EXPECT_EQ(ParteAutor(c.in), c.autor) << c.in;
    }
}

// ---- Fixed-width fields ----

TEST(TextoATiempo, GoodAndBadFields) {
    // Two digits each for hours, minutes and seconds, then three for milliseconds; text after the
    // ninth is ignored.
    EXPECT_EQ(TextoATiempo("012345678"), rtl::EncodeTime(1, 23, 45, 678));
    EXPECT_EQ(TextoATiempo("000000000"), 0.0);
    EXPECT_EQ(TextoATiempo("000123456trailing"), Tiempo(1, 23, 456));
    const std::string malos[] = {"", "0123", "01234567", "250000000", "006000000", "000060000",
                                 "01a000000", "0000001x0"};
    for (const auto& t : malos) EXPECT_THROW(TextoATiempo(t), rtl::EConvertError) << t;
}

TEST(TextoAFecha, GoodAndBadFields) {
    EXPECT_EQ(TextoAFecha("14122026"), rtl::EncodeDate(2026, 12, 14));
    EXPECT_EQ(TextoAFecha("29022024"), rtl::EncodeDate(2024, 2, 29));
    const std::string malos[] = {"", "3112", "1412202", "29022023", "14132026", "xx122026"};
    for (const auto& t : malos) EXPECT_THROW(TextoAFecha(t), rtl::EConvertError) << t;
}

TEST(TextoAFechaISO, ErrorsGiveZero) {
    // Fields go by position: a slash serves as well as a dash, and a time after the day is
    // ignored.
    const struct { std::string in; double out; } cases[] = {
        {"2026-12-14", rtl::EncodeDate(2026, 12, 14)},
        {"2026/12/14", rtl::EncodeDate(2026, 12, 14)},
        {"2026-12-14T10:00:00", rtl::EncodeDate(2026, 12, 14)},
        {"2026-13-01", 0}, {"2026-02-30", 0}, {"2026-12", 0}, {"", 0}, {"abcd-12-14", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextoAFechaISO(c.in), c.out) << c.in;
}

// ---- Base64 ----

TEST(Base64Funciones, NoNulAndBothFormsDecode) {
    // The explicit length keeps the leading NUL, which would otherwise end the literal at once.
    std::string bytes("\x00\x01\xFEpicture", 10);
    std::string texto = CodificarBase64(bytes);
    EXPECT_EQ(texto.find('\0'), std::string::npos);
    for (const std::string& forma : {texto, texto + '\0'}) {
        std::string salida;
        ASSERT_TRUE(DecodificarBase64(forma, salida));
        EXPECT_EQ(salida, bytes);
    }
    std::string salida = "x";
    EXPECT_FALSE(DecodificarBase64("no es base64!", salida));
    EXPECT_EQ(salida, "x");
}
