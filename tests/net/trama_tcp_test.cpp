// TCP framing: the length characters, the limits, and reassembly of frames
// that arrive in pieces.
#include <gtest/gtest.h>

#include "net/trama_tcp.h"

namespace {

// The letters repeat every 26 bytes, so a lost or shifted byte shows in the comparison, which a
// run of one letter would hide.
std::string Carga(size_t n) {
    std::string s(n, 'a');
    for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>('a' + i % 26);
    return s;
}

// The length travels as two base-250 digits, low one first, with six digit values swapped for 250
// to 255. So 62498 = 248 + 249 * 250 goes as 248, 249, and 250 = 0 + 1 * 250 goes as 250, 1, its
// zero digit swapped.
TEST(TramaTCP, LengthCharactersAndLimits) {
    struct Caso {
        size_t longitud;
        bool enviada;
        unsigned char bajo, alto;
    };
    // 0, 9, 10, 13, 30 and 31 travel as 250..255.
    const Caso casos[] = {
        {1, true, 1, 250},       {9, true, 251, 250},     {10, true, 252, 250},  {13, true, 253, 250},
        {30, true, 254, 250},    {31, true, 255, 250},    {249, true, 249, 250}, {250, true, 250, 1},
        {62498, true, 248, 249}, {62499, false, 0, 0},    {0, false, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.longitud);
        // Filled beforehand: the size check below then also proves that the encoder replaces the
        // old contents instead of appending to them.
        std::string trama = "sin tocar";
        ASSERT_EQ(CodificarTramaTCP(Carga(c.longitud), trama), c.enviada);
        if (!c.enviada) continue;
        ASSERT_EQ(trama.size(), c.longitud + 2);
        EXPECT_EQ(static_cast<unsigned char>(trama[0]), c.bajo);
        EXPECT_EQ(static_cast<unsigned char>(trama[1]), c.alto);
        LectorTramas lector;
        lector.Anadir(trama.data(), trama.size());
        std::string carga;
        ASSERT_EQ(lector.Siguiente(carga), LectorTramas::Resultado::Trama);
        EXPECT_EQ(carga, Carga(c.longitud));
        // The first call consumed the frame, so the same bytes are not delivered twice.
        EXPECT_EQ(lector.Siguiente(carga), LectorTramas::Resultado::Nada);
    }
}

TEST(TramaTCP, FramesCutAtEveryByteComeOutWholeAndInOrder) {
    std::string flujo, t;
    // The third payload starts with bytes that would read as a length (249 + 1 * 250 = 499), so
    // the reader has to skip payloads by count and not look for lengths inside them.
    const std::vector<std::string> cargas = {"x", Carga(250), std::string("\xF9\x01z", 3), Carga(300)};
    for (const auto& c : cargas) {
        ASSERT_TRUE(CodificarTramaTCP(c, t));
        flujo += t;
    }
    // Both ends are included: a cut at 0 or at the full size makes one piece empty, and adding no
    // bytes must change nothing.
    for (size_t corte = 0; corte <= flujo.size(); ++corte) {
        SCOPED_TRACE(corte);
        LectorTramas lector;
        std::vector<std::string> salida;
        std::string carga;
        for (const std::string& trozo : {flujo.substr(0, corte), flujo.substr(corte)}) {
            lector.Anadir(trozo.data(), trozo.size());
            while (lector.Siguiente(carga) == LectorTramas::Resultado::Trama) salida.push_back(carga);
        }
        EXPECT_EQ(salida, cargas);
        EXPECT_EQ(lector.Pendientes(), 0u);
        EXPECT_FALSE(lector.Completa());
    }
}

TEST(TramaTCP, BrokenLengthsAreErrorsAndHalfALengthWaits) {
    struct Caso {
        std::string bytes;
        LectorTramas::Resultado esperado;
    };
    const Caso casos[] = {
        {std::string("\xFA\xFA", 2), LectorTramas::Resultado::Error},      // length 0
        {std::string("\0\0", 2), LectorTramas::Resultado::Error},          // raw NULs: 0 too
        {std::string("\xF9\xF9", 2), LectorTramas::Resultado::Error},      // 62,499: above the limit
        {std::string("\x05", 1), LectorTramas::Resultado::Nada},           // one length byte: wait
        {std::string("\x05\xFA" "abc", 5), LectorTramas::Resultado::Nada}, // 5 announced, 3 here
    };
    for (const Caso& c : casos) {
        LectorTramas lector;
        lector.Anadir(c.bytes.data(), c.bytes.size());
        std::string carga = "previa";
        // A broken length counts as complete, so a caller that waits for Completa still goes on to
        // Siguiente and gets the error. It is asked first, before Siguiente can change the reader.
        EXPECT_EQ(lector.Completa(), c.esperado == LectorTramas::Resultado::Error);
        EXPECT_EQ(lector.Siguiente(carga), c.esperado);
        EXPECT_EQ(carga, "previa");
    }
}

}  // namespace
