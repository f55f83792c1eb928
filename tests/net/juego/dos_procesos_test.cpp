// Two players as two processes on loopback (the brakkon-partida driver): a
// host and a client each drive a car, and each sees the other's car where
// its owner drove it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/net/sockets.h"
#include "tests/net/proceso_prueba.h"

namespace {

struct Coche {
    bool local = false;
    int x = 0, y = 0, estado = 0;
};

// The cars of one "foto" answer, by number.
std::map<int, Coche> Foto(pruebas::Proceso& p) {
    p.Orden("foto");
    std::map<int, Coche> r;
    for (const std::string& l : p.Hasta("fin foto")) {
        std::istringstream in(l);
        std::string marca;
        int id = 0, local = 0;
        Coche c;
        if (in >> marca >> id >> local >> c.x >> c.y >> c.estado && marca == "coche") {
            c.local = local == 1;
            r[id] = c;
        }
    }
    return r;
}

double Distancia(const Coche& a, const Coche& b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST(DosProcesos, EachPlayerSeesTheOtherCarWhereItsOwnerDroveIt) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-partida";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string pc = std::to_string(plat::net::FreePort());
    // The sample data of the build when it is there; else each generates its own.
    const std::string base = BRAKKON_BASE_DIR;
    pruebas::Proceso host({programa, "host", ph, "HOSTA", base});
    ASSERT_TRUE(host.Vivo());
    ASSERT_TRUE(host.Espera("listo 1", 60000));
    pruebas::Proceso cliente({programa, "join", ph, pc, "CLIB", base});
    ASSERT_TRUE(cliente.Espera("listo 2", 60000));

    // Both cars are driving on both instances, then a while later each
    // instance's view of the other's car is near where its owner has it.
    std::map<int, Coche> h, c;
    for (int i = 0; i < 100; ++i) {
        h = Foto(host);
        c = Foto(cliente);
        if (h.size() == 2 && c.size() == 2 && h[1].estado == 3 && h[2].estado == 3 && c[1].estado == 3 &&
            c[2].estado == 3)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(c.size(), 2u);
    const Coche h0 = h[1], c0 = c[2];
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    h = Foto(host);
    c = Foto(cliente);
    EXPECT_TRUE(h[1].local);
    EXPECT_FALSE(h[2].local);
    EXPECT_TRUE(c[2].local);
    EXPECT_FALSE(c[1].local);
    // The owners drove somewhere...
    EXPECT_GT(Distancia(h[1], h0), 100);
    EXPECT_GT(Distancia(c[2], c0), 100);
    // ...and the other instance shows the car there (within the distance at
    // which a remote car jumps to its received place).
    EXPECT_LT(Distancia(c[1], h[1]), 256) << c[1].x << "," << c[1].y << " vs " << h[1].x << "," << h[1].y;
    EXPECT_LT(Distancia(h[2], c[2]), 256) << h[2].x << "," << h[2].y << " vs " << c[2].x << "," << c[2].y;

    // A chat line of the client reaches the host under the client's name.
    cliente.Orden("chat hola a todos");
    EXPECT_TRUE(host.Espera("chat clib\xAChola a todos"));
    // The client leaves: the host sees its driver go.
    cliente.Orden("salir");
    EXPECT_TRUE(cliente.Espera("cerrado"));
    for (int i = 0; i < 50; ++i) {
        h = Foto(host);
        if (h.count(2) == 0 || h[2].estado == 4) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(h.count(2) == 0 || h[2].estado == 4);
    host.Orden("fin");
}

}  // namespace
