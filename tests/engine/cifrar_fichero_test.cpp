/*
 * Checks a symmetric stream cipher whose key bytes come from a seeded generator. Applying it twice
 * with one seed restores the data. Each call restarts the stream from its seed, either the one
 * passed or the shared setting, and leaves the global random generator as it was.
 */
#include "engine/vueltas/cifrar_fichero.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/core/rtl.h"

namespace {

std::string BytesAlAzar(size_t cuenta, unsigned semilla) {
    std::mt19937 azar(semilla);
    std::string datos(cuenta, '\0');
    for (char& c : datos) c = static_cast<char>(azar() & 0xFF);
    return datos;
}

TEST(CifrarFichero, StreamIsTheTopByteOfEachNewGeneratorState) {
    // With seed 0 the states are 1, 134775814, ...: the stored files depend
    // on exactly this sequence.
    std::string ceros(8, '\0');
    // Ciphering zeros exposes the bare stream. State 1 has top byte 0, and 134775814 / 2^24 gives
    // 8.
    CifrarFichero(ceros, 0);
    const uint8_t esperado[8] = {0, 8, 220, 51, 69, 171, 81, 41};
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(static_cast<uint8_t>(ceros[i]), esperado[i]) << i;
}

TEST(CifrarFichero, TwiceGivesThePlainBytesBack) {
    // Sizes around 4096 bytes, a common block size: the stream runs on across it.
    for (size_t cuenta : {size_t{0}, size_t{1}, size_t{654}, size_t{4095}, size_t{4096}, size_t{4097}, size_t{10000}}) {
        std::string plano = BytesAlAzar(cuenta, static_cast<unsigned>(cuenta));
        std::string datos = plano;
        CifrarFichero(datos);
        // An empty string cannot change, and a single byte may meet a stream byte of 0 and stay
        // equal.
        if (cuenta > 16) {
            EXPECT_NE(datos, plano);
        }
        CifrarFichero(datos);
        EXPECT_EQ(datos, plano) << cuenta;
    }
}

TEST(CifrarFichero, SeedIsASettingAndEachFileStartsAfresh) {
    std::string a(100, 'a'), b(100, 'a');
    CifrarFichero(a);
    CifrarFichero(b);
    EXPECT_EQ(a, b);

    FijarSemillaCifrado(12345);
    std::string c(100, 'a');
    CifrarFichero(c);
    // The seed setting outlives the test, so it is put back before anything else ciphers with the
    // default.
    FijarSemillaCifrado(SemillaCifradoPredeterminada);
    EXPECT_NE(c, a);
    std::string d(100, 'a');
    CifrarFichero(d, 12345);
    EXPECT_EQ(c, d);
}

TEST(CifrarFichero, LeavesTheGamesRandomSequenceAlone) {
    rtl::GlobalRandom().SetSeed(777);
    // If ciphering drew on the global generator, these 5000 bytes would move its seed away from
    // 777.
    std::string datos(5000, 'x');
    CifrarFichero(datos);
    EXPECT_EQ(rtl::GlobalRandom().Seed(), 777u);
}

}  // namespace
