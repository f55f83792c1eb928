// A client whose join the host refuses (brakkon-partida on the test's
// clock) says why and ends with a failing status, never telling "listo";
// a test that waits for its car fails at once, saying the join was
// refused, instead of waiting out its bound.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/net/reloj_procesos.h"

namespace {

TEST(UnionRechazada, ARefusedClientSaysWhyAndTheWaitForItsCarFailsAtOnce) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    struct Caso {
        const char* nombre;
        bool hayHost;
        std::vector<std::string> host;  // the host's options
        std::string cliente;            // the client's name
        std::vector<std::string> opciones;
        std::string dicho;  // what the client tells
    };
    const std::vector<Caso> casos = {
        {"nobody hosts on the port", false, {}, "CLIB", {}, "rechazado enlace"},
        {"a bot under a name in the game", true, {}, "HOSTA", {}, "rechazado nombre"},
        {"no place left in the game", true, {"j1"}, "CLIB", {}, "rechazado lleno"},
        {"a protected game, no password", true, {"cSECRETA"}, "CLIB", {}, "rechazado clave"},
        {"a protected game, a wrong password", true, {"cSECRETA"}, "CLIB", {"cMALA"}, "rechazado clave"},
        {"a protected game, its password", true, {"cSECRETA"}, "CLIB", {"cSECRETA"}, "listo 2"},
    };
    constexpr int kBastantes = 2000;  // frames a join may take (half a minute of the game)
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const uint16_t puerto = plat::net::FreePort();
        pruebas::RelojProcesos reloj;
        std::optional<pruebas::Proceso> host;
        if (c.hayHost) {
            host.emplace(pruebas::HostPartida(puerto, "HOSTA", c.host));
            reloj.Anadir(*host);
            ASSERT_TRUE(reloj.PasosHasta(*host, "listo 1", 100));
        }
        pruebas::Proceso cliente(pruebas::ClientePartida(puerto, c.cliente, c.opciones));
        reloj.Anadir(cliente);
        if (c.dicho.rfind("listo", 0) == 0) {
            EXPECT_TRUE(reloj.PasosHasta(cliente, c.dicho, kBastantes));
            continue;
        }
        const long antes = reloj.Fotogramas();
        ::testing::TestPartResultArray fallos;
        bool unido = true;
        {
            ::testing::ScopedFakeTestPartResultReporter interceptar(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            unido = reloj.PasosHasta(cliente, "listo 2", kBastantes);
        }
        EXPECT_FALSE(unido);
        // At once: within a few frames, not at the wait's bound.
        EXPECT_LT(reloj.Fotogramas() - antes, 200);
        ASSERT_GT(fallos.size(), 0);
        EXPECT_NE(std::string(fallos.GetTestPartResult(0).message()).find("the join was refused"), std::string::npos)
            << fallos.GetTestPartResult(0).message();
        EXPECT_TRUE(cliente.Dijo(c.dicho)) << cliente.Salida();
        EXPECT_FALSE(cliente.Llego("listo")) << cliente.Salida();
        EXPECT_EQ(cliente.Fin(), std::optional<int>(1)) << cliente.Salida();
        // The host goes on.
        reloj.Detener(cliente);
        if (host) {
            EXPECT_TRUE(reloj.Pasos(10));
        }
    }
}

}  // namespace
