/*
 * Pins down byte by byte the results of the small codecs and helpers the engine shares: numbers
 * and lap times packed into text, URL escaping, colours, angles, key names and the machine
 * identifier. Most tests walk a local table of inputs and expected outputs, and the codecs also
 * get sweeps that encode, decode and compare. The codec tests build on one another: the one-byte
 * code comes first, the two-byte code uses it for each digit, and the lap-time code uses it for
 * its last byte. Only the gradient tests have a fixture, which refills its table before each test,
 * so tests can run in any order.
 */
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/colores.h"
#include "engine/comun/direcciones_web.h"
#include "engine/comun/geometria.h"
#include "engine/comun/identificador_maquina.h"
#include "engine/comun/nombres_teclas.h"
#include "engine/comun/textos.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/machine_id.h"

namespace {

// Takes codes as integers so that values above 127 and zero bytes can be written in a table; a
// plain string literal would end at a zero when turned into a std::string.
std::string Bytes(std::initializer_list<int> codes) {
    std::string s;
    for (int c : codes) s += static_cast<char>(c);
    return s;
}

// These are the six values the one-byte code moves up to 250..255, so no encoded byte may equal
// one of them.
bool Reservado(char c) {
    auto u = static_cast<uint8_t>(c);
    return u == 0 || u == 9 || u == 10 || u == 13 || u == 30 || u == 31;
}

// Times are fractions of a day: 43,200,000 ms gives 0.5.
double Ms(int ms) { return ms / rtl::MSecsPerDay; }

}  // namespace

// ---- One-byte number code ----

TEST(CodificarByte, EdgeTable) {
    // The sign is dropped before coding, so -31 becomes 31 and then 255. Magnitudes of 250 and
    // more are held at 249, because 250..255 already stand for the reserved values. -32768 is the
    // edge case: its magnitude does not fit in an int16_t.
    const struct { int16_t in; int code; } cases[] = {
        {0, 250}, {9, 251}, {10, 252}, {13, 253}, {30, 254}, {31, 255},
        {1, 1}, {8, 8}, {11, 11}, {249, 249}, {250, 249}, {300, 249},
        {-5, 5}, {-31, 255}, {-32768, 249}, {32767, 249},
    };
    // Without the cast, a platform with signed char would compare 250 as -6 and fail.
    for (auto c : cases) EXPECT_EQ(static_cast<uint8_t>(CodificarByte(c.in)), c.code) << c.in;
}

TEST(DecodificarByte, ReservedCodesAndOthers) {
    // Decoding is looser than encoding: a raw 9 and its code 251 both give 9, and codes up to 249
    // stand for themselves.
    const struct { int code; int16_t value; } cases[] = {
        {250, 0}, {251, 9}, {252, 10}, {253, 13}, {254, 30}, {255, 31},
        {9, 9}, {0, 0}, {13, 13}, {200, 200}, {249, 249},
    };
    for (auto c : cases) {
        EXPECT_EQ(DecodificarByte(static_cast<char>(c.code)), c.value) << c.code;
        // The string overload reads the first byte only; the trailing 7 must not change the
        // result.
        EXPECT_EQ(DecodificarByte(Bytes({c.code, 7})), c.value) << c.code;
    }
    EXPECT_EQ(DecodificarByte(std::string_view()), 0);
}

TEST(CodificarByte, EveryValueRoundTripsAndAvoidsReservedCharacters) {
    // 249 is the last value that survives a round trip, since larger ones are clamped to it.
    for (int v = 0; v <= 249; ++v) {
        char c = CodificarByte(static_cast<int16_t>(v));
        ASSERT_FALSE(Reservado(c)) << v;
        ASSERT_EQ(DecodificarByte(c), v);
    }
}

TEST(DosBytes, EveryNumberRoundTripsAndAvoidsReservedCharacters) {
    // Two base-250 digits reach 249 x 250 + 249 = 62499, so this loop covers the whole range.
    for (int n = 0; n <= 62499; ++n) {
        std::string s = CodificarDosBytes(n);
        ASSERT_EQ(s.size(), 2u);
        ASSERT_FALSE(Reservado(s[0]) || Reservado(s[1])) << n;
        ASSERT_EQ(DecodificarDosBytes(s), n);
    }
}

TEST(DosBytes, HighCharacterFirstAndOutOfRangeHeld) {
    // 250 splits into digits 1 and 0, and the 0 is written as 250, giving {1, 250}. Negative
    // numbers are held at 0 here, unlike in the one-byte code, which takes their magnitude.
    const struct { int32_t in; std::string out; } cases[] = {
        {62499, Bytes({249, 249})}, {250, Bytes({1, 250})}, {0, Bytes({250, 250})},
        {251, Bytes({1, 1})}, {2259, Bytes({251, 251})},  // 9 x 250 + 9
        {-1, Bytes({250, 250})}, {70000, Bytes({249, 249})},
    };
    for (const auto& c : cases) EXPECT_EQ(CodificarDosBytes(c.in), c.out) << c.in;
    // A lone byte is not read as a partial number; it gives 0.
    EXPECT_EQ(DecodificarDosBytes(Bytes({1})), 0);
}

// ---- Lap-time code ----

TEST(CodificarTiempo, WorkedValues) {
    // The first two bytes are 128 plus the minutes and 128 plus the seconds. Their 64 bits carry
    // milliseconds: 500 in the minutes byte, 250 in the seconds byte. The third byte is the
    // remainder in the one-byte code. For 1:23.456 that is 128 + 1 = 129, 128 + 64 + 23 = 215 and
    // 456 - 250 = 206. Missing, oversized and NaN times share the code of 59:59.999.
    const struct { double t; std::string code; } cases[] = {
        {rtl::EncodeTime(0, 1, 23, 456), Bytes({129, 215, 206})},
        {0, Bytes({128, 128, 250})},
        {rtl::EncodeTime(0, 0, 0, 500), Bytes({192, 128, 250})},
        {rtl::EncodeTime(0, 0, 0, 750), Bytes({192, 192, 250})},
        {rtl::EncodeTime(0, 0, 0, 759), Bytes({192, 192, 251})},  // 9 ms left
        {rtl::EncodeTime(0, 59, 59, 998), Bytes({251, 251, 248})},
        {rtl::EncodeTime(1, 0, 0, 0), Bytes({251, 251, 249})},
        {rtl::EncodeTime(0, 59, 59, 999), Bytes({251, 251, 249})},
        {SinTiempo, Bytes({251, 251, 249})},
        {LimiteTiempoValido, Bytes({251, 251, 249})},
        // Just under the limit the time is coded: one hour less 1.5 ms rounds to 59:59.998.
        {std::nextafter(LimiteTiempoValido, 0.0), Bytes({251, 251, 248})},
        // Between the formatters' limit and the codec's: still a time here.
        {LimiteTiempoMostrado, Bytes({251, 251, 248})},
        {(LimiteTiempoMostrado + LimiteTiempoValido) / 2, Bytes({251, 251, 248})},
        {-LimiteTiempoValido, Bytes({251, 251, 249})},
        {std::numeric_limits<double>::quiet_NaN(), Bytes({251, 251, 249})},
        {-1e300, Bytes({251, 251, 249})},
    };
    for (const auto& c : cases) {
        std::string code = CodificarTiempo(c.t);
        EXPECT_EQ(code, c.code) << c.t;
    }
}

TEST(CodificarTiempo, EveryMillisecondOfTheHourRoundTrips) {
    // Up to the last millisecond under the validity limit.
    for (int ms = 0; ms <= 3599998; ++ms) {
        std::string code = CodificarTiempo(Ms(ms));
        // Only the third byte needs the check: the other two carry the 128 bit, which puts them
        // above every reserved value.
        ASSERT_FALSE(Reservado(code[2])) << ms;
        // The comparison is exact, so the decoder must arrive at the same double as the division
        // in Ms, not merely a close one.
        ASSERT_EQ(DecodificarTiempo(code), Ms(ms)) << ms;
    }
}

TEST(CodificarTiempo, TimesBeyondTheLimitBecomeTheLastMillisecond) {
    const double ultimo = rtl::EncodeTime(0, 59, 59, 999);
    for (double t : {LimiteTiempoValido, SinTiempo, 0.5, 3.0})
        EXPECT_EQ(DecodificarTiempo(CodificarTiempo(t)), ultimo) << t;
    // That value is itself beyond the validity limit.
    EXPECT_GE(ultimo, LimiteTiempoValido);
}

TEST(DecodificarTiempo, BadCodesGiveZero) {
    // 188 is 128 + 60, one past the highest valid minute or second. One bad field is enough to
    // turn the whole code into 0.
    const std::string cases[] = {
        Bytes({188, 128, 250}),  // 60 minutes
        Bytes({128, 188, 250}),  // 60 seconds
        Bytes({255, 255, 249}),  // 63 minutes with the flag
        Bytes({129, 215}),
        "",
    };
    for (const auto& c : cases) EXPECT_EQ(DecodificarTiempo(c), 0.0);
}

TEST(DecodificarTiempo, AnyCodeGivesZeroOrATimeUnderAnHour) {
    // The first two bytes are tried in full, the third only at its edges. It can add at most 249
    // ms, so the largest valid result is 750 + 249 = 999 ms past 59:59.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; ++b)
            for (int c : {0, 9, 100, 249, 250, 255}) {
                double t = DecodificarTiempo(Bytes({a, b, c}));
                ASSERT_GE(t, 0.0);
                ASSERT_LT(t, rtl::EncodeTime(1, 0, 0, 0)) << a << " " << b << " " << c;
            }
}

// ---- Text ----

TEST(ReemplazarTodo, Table) {
    // The search resumes after the inserted text; otherwise replacing "a" with "aa" would never
    // end. An empty search text leaves the input as it is.
    const struct { std::string buscado, reemplazo, texto, out; } cases[] = {
        {" ", "", "a b ", "ab"},
        {"x", "x", "axb", "axb"},
        {"%d", "12", "v%d-%d", "v12-12"},
        {"a", "aa", "banana", "baanaanaa"},   // the replacement holds the searched text
        {"ab", "xaby", "abab", "xabyxaby"},
        {"aa", "a", "aaaa", "aa"},            // one pass: what the replacement forms is not searched again
        {"", "z", "abc", "abc"},
        {"abc", "x", "ab", "ab"},
        {"b", "", "", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ReemplazarTodo(c.buscado, c.reemplazo, c.texto), c.out) << c.texto;
}

TEST(EscaparUrl, WholeAddressKeepsItsMarks) {
    // Marks that give an address its structure are kept, and so is "%", so an existing %20 is not
    // escaped twice. "#" turns into "*" because in a URL it would start the fragment, which is not
    // sent to the server.
    const struct { std::string in, out; } cases[] = {
        {"a b#c", "a%20b*c"},
        {"http://h/x.php?a=1&b=2%20", "http://h/x.php?a=1&b=2%20"},
        {"v\r\nHost: x", "v%0D%0AHost:%20x"},  // no second request line
        {"\xE9\x7F", "%E9%7F"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscaparUrl(c.in), c.out) << c.in;
}

TEST(EscaparValorUrl, HostileInputCannotAddQueryFields) {
    // This one is for a single value, so the structural marks are escaped as well. "%" becomes
    // "%25", which means a second pass over the same value would change it.
    const struct { std::string in, out; } cases[] = {
        {"a b#c", "a%20b*c"},
        {"&", "%26"}, {"=", "%3D"}, {"?", "%3F"}, {"%", "%25"}, {"+", "%2B"}, {"/", "%2F"},
        {"*", "%2A"},  // a real asterisk stays apart from the coded "#"
        {"\r\n", "%0D%0A"},
        {std::string("\0", 1), "%00"},
        {"\xE9\x80\xFF", "%E9%80%FF"},
        {"Az09-._~", "Az09-._~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(EscaparValorUrl(c.in), c.out) << c.in;
}

TEST(EscaparValorUrl, EveryByteComesOutSafe) {
    for (int b = 0; b < 256; ++b) {
        std::string out = EscaparValorUrl(std::string(1, static_cast<char>(b)));
        for (char c : out) {
            // The cast matters: std::isalnum is undefined for negative values, which a signed char
            // can hold. "*" is allowed because it is what "#" becomes.
            bool ok = std::isalnum(static_cast<unsigned char>(c)) || std::string_view("-._~%*").find(c) != std::string_view::npos;
            ASSERT_TRUE(ok) << b;
        }
    }
}

TEST(EscaparValorUrl, EscapedValuesSurviveTheWholeAddressPass) {
    // A hostile name joins the query; the address pass leaves it one field.
    std::string direccion = "http://h/comprobarjugador.php?Jug=" + EscaparValorUrl("x&Pass=1 #%") + "&Lng=es";
    EXPECT_EQ(EscaparUrl(direccion), "http://h/comprobarjugador.php?Jug=x%26Pass%3D1%20*%25&Lng=es");
    // A second address pass changes nothing, since the "%" of each escape is kept.
    EXPECT_EQ(EscaparUrl(EscaparUrl(direccion)), EscaparUrl(direccion));
}

// ---- Colours ----

TEST(TextoAColor, Table) {
    // Text is in red, green, blue order, while the number holds red in its lowest byte. Reading
    // stops at the first bad or incomplete pair, so "12zz56" keeps only red 0x12, and digits after
    // the third pair are ignored. "-1" is special only as the exact whole text.
    const struct { std::string in; int32_t out; } cases[] = {
        {"-1", -1}, {"0000FF", 0xFF0000}, {"FFFF", 0x00FFFF}, {"", 0}, {"zz", 0},
        {"FF0000", 0x0000FF}, {"ff8000", 0x0080FF}, {"12zz56", 0x000012}, {"123", 0x000012},
        {"1234567890", 0x563412}, {"-1 ", 0}, {"-2", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(TextoAColor(c.in), c.out) << c.in;
}

TEST(ColorARGB, SystemColoursComeFromTheDefaultScheme) {
    // A top byte of 0xFF marks the low part as a system colour index. An unknown index gives 0,
    // the same result as black.
    const struct { uint32_t in; int32_t out; } cases[] = {
        {0xFF00000Fu, 0xC0C0C0},  // button face
        {0xFF000005u, 0xFFFFFF},  // window
        {0xFF000008u, 0x000000},  // window text
        {0xFF0000C8u, 0},         // no such index
        {0x00123456u, 0x123456},
    };
    for (auto c : cases) EXPECT_EQ(ColorARGB(static_cast<int32_t>(c.in)), c.out) << std::hex << c.in;
}

class CrearDegradadoTest : public ::testing::Test {
protected:
    // The top byte is not zero, so no 24-bit colour can be mistaken for an untouched entry.
    static constexpr int32_t kSinTocar = 0x5A5A5A5A;
    void SetUp() override { tabla.fill(kSinTocar); }
    std::array<int32_t, 256> tabla{};
};

TEST_F(CrearDegradadoTest, TwoColoursFill255Entries) {
    CrearDegradado({0x0000FF, 0xFF0000}, tabla);
    EXPECT_EQ(tabla[0], 0x0000FF);
    EXPECT_EQ(tabla[254], 0xFF0000);
    EXPECT_EQ(tabla[255], kSinTocar);
    // Entry 127: each channel cut from 127.5.
    EXPECT_EQ(tabla[127], 0x7F007F);
    // Red sits in the low byte and blue in bits 16 to 23, so the two channels can be followed
    // separately.
    for (int i = 1; i <= 254; ++i) {
        ASSERT_LE(tabla[i] & 0xFF, tabla[i - 1] & 0xFF);         // red falls
        ASSERT_GE(tabla[i] >> 16, tabla[i - 1] >> 16);           // blue rises
    }
}

TEST_F(CrearDegradadoTest, ThreeColoursFill256EntriesWithTheMiddleTwice) {
    // The first ramp takes 128 steps over entries 0..128; the second starts again from the middle
    // colour at 129 and ends at 255.
    CrearDegradado({0x000000, 0x00FF00, 0xFFFFFF}, tabla);
    EXPECT_EQ(tabla[0], 0x000000);
    EXPECT_EQ(tabla[128], 0x00FF00);
    EXPECT_EQ(tabla[129], 0x00FF00);
    EXPECT_EQ(tabla[255], 0xFFFFFF);
    EXPECT_EQ(tabla[64], 0x007F00);  // 255 x 64 / 128 = 127.5, cut
}

TEST_F(CrearDegradadoTest, SystemColoursAreConverted) {
    CrearDegradado({static_cast<int32_t>(0xFF00000Fu), static_cast<int32_t>(0xFF000005u)}, tabla);
    EXPECT_EQ(tabla[0], 0xC0C0C0);
    EXPECT_EQ(tabla[254], 0xFFFFFF);
}

TEST_F(CrearDegradadoTest, WrongCountRaisesAndLeavesTheTableUntouched) {
    const std::vector<int32_t> cases[] = {{}, {0x123456}, {1, 2, 3, 4}};
    for (const auto& colores : cases) {
        // A try block instead of EXPECT_THROW lets the message be checked too, along with the
        // table staying unwritten.
        try {
            CrearDegradado(colores, tabla);
            ADD_FAILURE() << colores.size();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "El n\xFAmero de colores debe estar entre 2..3");
        }
        for (int32_t v : tabla) ASSERT_EQ(v, kSinTocar);
    }
}

// ---- Geometry ----

TEST(DiferenciaAngulo, ShortestSignedTurn) {
    // The turn is the target minus the start, brought within half a circle: 10 - 350 = -340
    // becomes 20. An exact half turn takes the opposite sign of the plain difference. Halves round
    // to the even number, so 0.5 gives 0 while 1.5 and 2.5 both give 2.
    const struct { double desde, hasta; int out; } cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, -180}, {180, 0, 180}, {90, 90, 0},
        {10, 190, -180}, {270, 90, 180}, {359, 1, 2}, {1, 359, -2}, {0, 360, 0}, {360, 0, 0},
        {0, 0.5, 0}, {0, 1.5, 2}, {0, 2.5, 2}, {0, 359.6, 0}, {45, 100, 55}, {100, 45, -55},
    };
    for (auto c : cases) EXPECT_EQ(DiferenciaAngulo(c.desde, c.hasta), c.out) << c.desde << " -> " << c.hasta;
}

TEST(Distancia, Pythagoras) {
    EXPECT_DOUBLE_EQ(Distancia(1, 2, 4, 6), 5.0);
    EXPECT_DOUBLE_EQ(Distancia(4, 6, 1, 2), 5.0);
    EXPECT_DOUBLE_EQ(Distancia(-3, 0, 0, 0), 3.0);
}

// ---- Keys and joysticks ----

TEST(NombreTecla, Table) {
    // 0x141 is 256 + 65, so it shows that only the low byte picks the name.
    const struct { uint16_t in; std::string out; } cases[] = {
        {65, "A"}, {55, "7"}, {123, "f12"}, {112, "f1"}, {119, "f8"}, {32, "space"}, {8, "back space"},
        {20, "caps lock"}, {46, "delete"}, {40, "down"}, {0x141, "A"},
    };
    for (const auto& c : cases) EXPECT_EQ(NombreTecla(c.in), c.out) << c.in;
}

TEST(EstadoBotonJoystick, Table) {
    // Buttons 1..32 map to the number plus 3; anything outside that range is treated as button 1.
    const struct { int16_t in; int out; } cases[] = {{1, 4}, {2, 5}, {32, 35}, {33, 4}, {0, 4}, {-1, 4}};
    for (auto c : cases) EXPECT_EQ(EstadoBotonJoystick(c.in), c.out) << c.in;
}

// ---- Machine identifier ----

TEST(SumarClaveDigitos, DigitsUsedCyclicallyFromTheSecond) {
    // Key 123 adds 2, 3, 1, 2 to the four letters, turning "AAAA" into "CDBC". Key 19 starts with
    // its 9: 255 + 9 = 264, which wraps to 8. A one-digit key has no second digit and uses its
    // only one.
    const struct { std::string in; uint16_t clave; std::string out; } cases[] = {
        {"AAAA", 123, "CDBC"},
        {"\xFF", 19, "\x08"},  // wraps at 256
        {"abc", 0, "abc"},
        {"", 123, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SumarClaveDigitos(c.in, c.clave), c.out) << c.in;
}

TEST(ParHexAByte, Table) {
    EXPECT_EQ(ValorLetraHex('A'), 10);
    EXPECT_EQ(ValorLetraHex('F'), 15);
    EXPECT_EQ(ParHexAByte('F', 'F'), 255);
    EXPECT_EQ(ParHexAByte('0', 'A'), 10);
    EXPECT_EQ(ParHexAByte('7', 'f'), 0x7F);
    EXPECT_EQ(ParHexAByte('1', '0'), 16);
}

TEST(IdentificadorVolumen, WorkedExample) {
    // Serial 123456: digits "2345"; key 10 adds 0,1,0,1 -> "2446" (32 34 34 36);
    // nibbles shuffled to 23 34 43 36; key again -> 23 35 43 37; sum D2.
    EXPECT_EQ(IdentificadorDeSerie(123456, 10), "23354337D2");
}

TEST(IdentificadorVolumen, TenHexDigitsEndingInTheSumOfTheFirstFour) {
    // The short serials have too few digits to fill the four positions, and those from 0x80000000
    // up would turn negative as signed 32-bit numbers; the identifier must keep its shape for
    // both.
    const uint32_t series[] = {0, 7, 123, 1234, 12345, 123456, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu,
                               0xDEADBEEFu, plat::kFallbackMachineSerial, plat::MachineSerial()};
    for (uint16_t clave : {ClaveIdentificadorPredeterminada, uint16_t{0}, uint16_t{10}, uint16_t{65535}}) {
        for (uint32_t serie : series) {
            std::string id = IdentificadorDeSerie(serie, clave);
            // This has to be an ASSERT, because the lines below index up to id[9].
            ASSERT_EQ(id.size(), 10u) << serie;
            for (char c : id) ASSERT_TRUE((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')) << id;
            unsigned suma = 0;
            for (int i = 0; i < 4; ++i) suma += ParHexAByte(id[2 * i], id[2 * i + 1]);
            EXPECT_EQ(ParHexAByte(id[8], id[9]), suma % 256) << id;
        }
    }
}

TEST(IdentificadorVolumen, StableAndKeyed) {
    EXPECT_EQ(IdentificadorVolumen(), IdentificadorVolumen());
    EXPECT_EQ(IdentificadorVolumen(), IdentificadorDeSerie(plat::MachineSerial(), ClaveIdentificadorPredeterminada));
    // The second-digit-first rule makes key 10 add 0, 1, 0, 1 and key 31 add 1, 3, 1, 3, so the
    // same serial gives different identifiers.
    EXPECT_NE(IdentificadorDeSerie(123456, 10), IdentificadorDeSerie(123456, 31));
}
