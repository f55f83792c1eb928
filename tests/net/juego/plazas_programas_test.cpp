// Players behind one address (brakkon-partida runners on loopback, on the
// test's clock): each program takes a place of the game, until the game's
// places are held; the next one is told it found the game full.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/reloj_procesos.h"

namespace {

TEST(PlazasProgramas, ProgramsBehindOneAddressFillThePlacesAndTheNextIsToldTheGameIsFull) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    // Three: more than the two cars an address was once let bring.
    constexpr int kProgramas = 3;
    constexpr int kBastantes = 2000;  // frames a join may take
    const uint16_t puerto = plat::net::FreePort();
    // The host's own driver and three players fill four places.
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"j" + std::to_string(kProgramas + 1)}));
    pruebas::RelojProcesos reloj({&host});
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    std::vector<std::unique_ptr<pruebas::Proceso>> jugadores;
    for (int i = 0; i < kProgramas; ++i) {
        jugadores.push_back(std::make_unique<pruebas::Proceso>(
            pruebas::ClientePartida(puerto, "JUGADOR" + std::to_string(i), {"s" + std::to_string(i + 2)})));
        reloj.Anadir(*jugadores.back());
        ASSERT_FALSE(reloj.PasosHastaInicio(*jugadores.back(), "listo ", kBastantes).empty())
            << jugadores.back()->Salida();
    }
    pruebas::Proceso tarde(pruebas::ClientePartida(puerto, "TARDE", {}));
    reloj.Anadir(tarde);
    {
        // Its refusal fails the frame step it ends in: that is what is waited for.
        ::testing::TestPartResultArray fallos;
        ::testing::ScopedFakeTestPartResultReporter interceptar(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
        reloj.PasosHasta([&] { return tarde.Llego("rechazado") || tarde.Llego("listo"); }, kBastantes, 1);
    }
    EXPECT_TRUE(tarde.Dijo("rechazado lleno")) << tarde.Salida();
    EXPECT_FALSE(tarde.Llego("listo")) << tarde.Salida();
    reloj.Detener(tarde);
    // The three play on.
    ASSERT_TRUE(reloj.Pasos(30));
    for (auto& j : jugadores) EXPECT_FALSE(j->Llego("rechazado")) << j->Salida();
    for (auto& j : jugadores) j->Orden("fin");
    host.Orden("fin");
}

// A driver who ran his practice laps (the host's limit of one, past which
// his session is over and he is back in his box) keeps his place however
// long he waits there: a newcomer coming more than three minutes later, the
// game's places all held, is told the game is full.
TEST(PlazasProgramas, ADriverBackInHisBoxAfterHisLapsKeepsHisPlace) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    constexpr int kFotogramaMs = 30, kSegundo = 1000 / kFotogramaMs;
    const uint16_t puerto = plat::net::FreePort();
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"j2", "p30", "P1"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    pruebas::Proceso bea(pruebas::ClientePartida(puerto, "BEA", {"s3"}));
    reloj.Anadir(bea);
    ASSERT_FALSE(reloj.PasosHastaInicio(bea, "listo ", 2000).empty()) << bea.Salida();
    // His out lap and his lap: then he is back in his box.
    ASSERT_TRUE(reloj.PasosHasta([&] { return bea.Dijo("vueltas 2"); }, 5 * 60 * kSegundo, kSegundo)) << bea.Salida();
    ASSERT_TRUE(reloj.PasosSeguidos(200 * kSegundo, 5 * kSegundo));
    pruebas::Proceso tarde(pruebas::ClientePartida(puerto, "TARDE", {}));
    reloj.Anadir(tarde);
    {
        ::testing::TestPartResultArray fallos;
        ::testing::ScopedFakeTestPartResultReporter interceptar(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
        reloj.PasosHasta([&] { return tarde.Llego("rechazado") || tarde.Llego("listo"); }, 2000, 1);
    }
    EXPECT_TRUE(tarde.Dijo("rechazado lleno")) << tarde.Salida();
    reloj.Detener(tarde);
    ASSERT_TRUE(reloj.Pasos(30));
    EXPECT_FALSE(bea.Llego("rechazado")) << bea.Salida();
    EXPECT_FALSE(bea.Llego("cerrado")) << bea.Salida();
    bea.Orden("fin");
    host.Orden("fin");
}

}  // namespace
