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

}  // namespace
