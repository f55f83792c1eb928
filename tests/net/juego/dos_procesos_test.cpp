// Two players as two processes on loopback (the brakkon-partida driver): a
// host and a client each drive a car, and each sees the other's car where
// its owner drove it.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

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

// Asks every process for its cars until each sees `cuantos` cars driving
// (at most 20 s).
std::vector<std::map<int, Coche>> Conduciendo(std::vector<pruebas::Proceso*> procesos, size_t cuantos) {
    std::vector<std::map<int, Coche>> r(procesos.size());
    for (int i = 0; i < 100; ++i) {
        bool todos = true;
        for (size_t k = 0; k < procesos.size(); ++k) {
            r[k] = Foto(*procesos[k]);
            size_t n = 0;
            for (const auto& [id, c] : r[k]) n += c.estado == 3;
            todos = todos && n == cuantos;
        }
        if (todos) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return r;
}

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
    // Every "$$" of a line goes (it ends a chat sub-frame), and a "$" that
    // would join the end mark; what comes after the line still arrives.
    cliente.Orden("chat precio 5$$ o 6$");
    cliente.Orden("chat y luego");
    EXPECT_TRUE(host.Espera("chat clib\xACprecio 5 o 6"));
    EXPECT_TRUE(host.Espera("chat clib\xACy luego"));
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

// One frame of the client's view of a car: "pos x y visible state line silence".
struct Vista {
    double x = 0, y = 0, linea = -1;
    bool visible = false;
    int estado = 0;
    long silencio = 0;
};

std::vector<Vista> Vistas(const std::vector<std::string>& lineas) {
    std::vector<Vista> r;
    for (const std::string& l : lineas) {
        std::istringstream in(l);
        std::string marca;
        Vista v;
        int visible = 0;
        if (in >> marca >> v.x >> v.y >> visible >> v.estado >> v.linea >> v.silencio && marca == "pos") {
            v.visible = visible == 1;
            r.push_back(v);
        }
    }
    return r;
}

// The host stops for four seconds (as a host whose program hangs): on the
// client its car's drift dies away, the car follows the circuit's racing
// line at the pace it kept (never driving off it), and when the host comes
// back the car is put where the host has it, in one jump (the only one),
// and glides on from there.
TEST(DosProcesos, AFrozenHostsCarSlowsFollowsTheRacingLineAndRejoinsInOneJump) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-partida";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string base = BRAKKON_BASE_DIR;
    pruebas::Proceso host({programa, "host", ph, "HOSTA", base});
    ASSERT_TRUE(host.Espera("listo 1", 60000));
    pruebas::Proceso cliente({programa, "join", ph, std::to_string(plat::net::FreePort()), "CLIB", base});
    ASSERT_TRUE(cliente.Espera("listo 2", 60000));
    auto vistas = Conduciendo({&host, &cliente}, 2);
    ASSERT_EQ(vistas[1].size(), 2u);
    // Every frame of the client's view of the host's car, through the freeze and after it.
    cliente.Orden("seguir 1 1000000");
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    ASSERT_EQ(::kill(host.Pid(), SIGSTOP), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(4000));
    ASSERT_EQ(::kill(host.Pid(), SIGCONT), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3000));
    cliente.Orden("seguir 1 0");
    cliente.Orden("tabla");
    const std::vector<Vista> v = Vistas(cliente.Hasta("llegada", 20000));
    const std::map<int, Coche> h = Foto(host), c = Foto(cliente);
    ASSERT_GT(v.size(), 400u);
    // The view is far from the host's car only while the host is silent;
    // three seconds after the freeze the client has the car where the host does.
    EXPECT_LT(Distancia(c.at(1), h.at(1)), 256) << c.at(1).x << "," << c.at(1).y << " vs " << h.at(1).x << "," << h.at(1).y;

    size_t inicio = 0, fin = 0;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i].silencio >= 300) {
            if (!inicio) inicio = i;
            fin = i;
        }
    ASSERT_GT(inicio, 0u) << "the freeze was not seen";
    ASSERT_GT(fin, inicio + 100) << "the freeze was not seen whole";
    bool parado = false, linea = true;
    int saltos = 0;
    size_t salto = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        const double paso = std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
        // Before the racing line takes over, the drift has died away.
        if (v[i].silencio >= 400 && v[i].silencio < 600 && paso < 1) parado = true;
        // While following, the car keeps to the line (or is hidden).
        if (v[i].silencio >= 1000 && v[i].visible && v[i].linea > 210) linea = false;
        if (paso > 100) {
            ++saltos;
            salto = i;
        }
    }
    EXPECT_TRUE(parado) << "the silent car kept drifting";
    EXPECT_TRUE(linea) << "the silent car left the racing line";
    EXPECT_EQ(saltos, 1);
    EXPECT_GT(salto, fin) << "a jump while the host was silent";
    EXPECT_LT(salto, fin + 20) << "the jump came late after the host was back";
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// A client sees another client's car through the host, which sends on
// the movement of every car it holds.
TEST(DosProcesos, AClientSeesAnotherClientsCarThroughTheHost) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-partida";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string base = BRAKKON_BASE_DIR;
    pruebas::Proceso host({programa, "host", ph, "HOSTA", base});
    ASSERT_TRUE(host.Espera("listo 1", 60000));
    pruebas::Proceso a({programa, "join", ph, std::to_string(plat::net::FreePort()), "ANA", base});
    ASSERT_TRUE(a.Espera("listo 2", 60000));
    pruebas::Proceso b({programa, "join", ph, std::to_string(plat::net::FreePort()), "BEA", base});
    ASSERT_TRUE(b.Espera("listo 3", 60000));
    auto vistas = Conduciendo({&host, &a, &b}, 3);
    for (const auto& v : vistas) ASSERT_EQ(v.size(), 3u);
    std::this_thread::sleep_for(std::chrono::milliseconds(2000));
    vistas = Conduciendo({&a, &b}, 3);
    // ANA's view of BEA's car against BEA's own, and the other way round.
    EXPECT_TRUE(vistas[1][3].local);
    EXPECT_FALSE(vistas[0][3].local);
    EXPECT_LT(Distancia(vistas[0][3], vistas[1][3]), 256);
    EXPECT_LT(Distancia(vistas[1][2], vistas[0][2]), 256);
    for (pruebas::Proceso* p : {&host, &a, &b}) p->Orden("fin");
}

}  // namespace
