// Two players as two processes on loopback (the brakkon-partida driver): a
// host and a client each drive a car, and each sees the other's car where
// its owner drove it. The programs run on the test's clock, stepped frame
// by frame: what is compared is each program's view at the same moment of
// the game, whatever the machine's speed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <vector>

#include "tests/net/reloj_procesos.h"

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

// Steps the clock until every program sees `cuantos` cars driving (at most
// a minute of the game); each program's cars then.
std::vector<std::map<int, Coche>> Conduciendo(pruebas::RelojProcesos& reloj, std::vector<pruebas::Proceso*> procesos,
                                              size_t cuantos) {
    std::vector<std::map<int, Coche>> r(procesos.size());
    reloj.PasosHasta(
        [&] {
            bool todos = true;
            for (size_t k = 0; k < procesos.size(); ++k) {
                r[k] = Foto(*procesos[k]);
                size_t n = 0;
                for (const auto& [id, c] : r[k]) n += c.estado == 3;
                todos = todos && n == cuantos;
            }
            return todos;
        },
        4000, 10);
    return r;
}

class DosProcesos : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    }
    // A program (started once the one before is in) stepped until its car
    // is in the game under `numero`.
    void Entrar(pruebas::Proceso& p, int numero) {
        reloj.Anadir(p);
        ASSERT_TRUE(reloj.PasosHasta(p, "listo " + std::to_string(numero), 2000));
    }
    const uint16_t puerto = plat::net::FreePort();
    pruebas::RelojProcesos reloj;
};

TEST_F(DosProcesos, EachPlayerSeesTheOtherCarWhereItsOwnerDroveIt) {
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(host, 1));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB"));
    ASSERT_NO_FATAL_FAILURE(Entrar(cliente, 2));

    // Both cars are driving on both instances, then three seconds later each
    // instance's view of the other's car is near where its owner has it.
    auto vistas = Conduciendo(reloj, {&host, &cliente}, 2);
    std::map<int, Coche> h = vistas[0], c = vistas[1];
    ASSERT_EQ(h.size(), 2u);
    ASSERT_EQ(c.size(), 2u);
    const Coche h0 = h[1], c0 = c[2];
    ASSERT_TRUE(reloj.Pasos(200));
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
    EXPECT_TRUE(reloj.PasosHasta(host, "chat clib\xAChola a todos", 200));
    // Every "$$" of a line goes (it ends a chat sub-frame), and a "$" that
    // would join the end mark; what comes after the line still arrives.
    cliente.Orden("chat precio 5$$ o 6$");
    cliente.Orden("chat y luego");
    EXPECT_TRUE(reloj.PasosHasta(host, "chat clib\xACprecio 5 o 6", 200));
    EXPECT_TRUE(reloj.PasosHasta(host, "chat clib\xACy luego", 200));
    // The client leaves: the host sees its driver go.
    cliente.Orden("salir");
    EXPECT_TRUE(cliente.Espera("cerrado"));
    reloj.Detener(cliente);
    EXPECT_TRUE(reloj.PasosHasta(
        [&] {
            h = Foto(host);
            return h.count(2) == 0 || h[2].estado == 4;
        },
        400));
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

// Steps the clock until the host's own car drives the racing line at pace
// (it leaves its box down the long pit lane at the limiter first), as the
// host itself tells frame by frame; at most a minute of the game.
bool EnLaTrazada(pruebas::RelojProcesos& reloj, pruebas::Proceso& host, int coche) {
    host.Orden("seguir " + std::to_string(coche) + " 1000000");
    constexpr int kSeguidos = 10;     // frames in a row
    constexpr double kCerca = 30;     // px from the line at most
    constexpr double kRitmo = 4;      // px a frame at least: the pit lane's limit is 2.5
    std::optional<Vista> antes;
    int seguidos = 0;
    const bool bien = reloj.PasosHasta(
        [&] {
            std::string l;
            while (host.Llego("pos ", &l)) {
                host.Pasa("pos ", 0);
                const std::vector<Vista> v = Vistas({l});
                if (v.empty()) return false;
                const bool ritmo = antes && std::hypot(v[0].x - antes->x, v[0].y - antes->y) >= kRitmo;
                seguidos = v[0].visible && v[0].linea >= 0 && v[0].linea < kCerca && ritmo ? seguidos + 1 : 0;
                antes = v[0];
            }
            return seguidos >= kSeguidos;
        },
        4000);
    host.Orden("seguir " + std::to_string(coche) + " 0");
    return bien;
}

// The host stops for four seconds while its car drives the racing line at
// pace (as a host whose program hangs: the clock steps the client alone):
// on the client its car's drift dies away, the car follows the circuit's
// racing line at the pace it kept (never driving off it), and when the host
// comes back the car is put where the host has it, in one jump (the only
// one), and glides on from there.
TEST_F(DosProcesos, AFrozenHostsCarSlowsFollowsTheRacingLineAndRejoinsInOneJump) {
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(host, 1));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB"));
    ASSERT_NO_FATAL_FAILURE(Entrar(cliente, 2));
    auto vistas = Conduciendo(reloj, {&host, &cliente}, 2);
    ASSERT_EQ(vistas[1].size(), 2u);
    // The moment of the freeze is the host car's, not a count of frames
    // from the join: a car that crawls when its host stops stays near its
    // place, and there would be no jump to see.
    ASSERT_TRUE(EnLaTrazada(reloj, host, 1)) << host.Salida();
    // Every frame of the client's view of the host's car: a second, four
    // seconds of the host standing still, three seconds after it.
    cliente.Orden("seguir 1 1000000");
    constexpr int antes = 66, parado = 267, despues = 200;
    ASSERT_TRUE(reloj.Pasos(antes));
    reloj.Detener(host);
    ASSERT_TRUE(reloj.Pasos(parado));
    reloj.Reanudar(host);
    ASSERT_TRUE(reloj.Pasos(despues));
    cliente.Orden("seguir 1 0");
    cliente.Orden("tabla");
    const std::vector<Vista> v = Vistas(cliente.Hasta("llegada"));
    const std::map<int, Coche> h = Foto(host), c = Foto(cliente);
    ASSERT_EQ(v.size(), static_cast<size_t>(antes + parado + despues));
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
    bool quieto = false, linea = true;
    int saltos = 0;
    size_t salto = 0;
    for (size_t i = 1; i < v.size(); ++i) {
        const double paso = std::hypot(v[i].x - v[i - 1].x, v[i].y - v[i - 1].y);
        // Before the racing line takes over, the drift has died away.
        if (v[i].silencio >= 400 && v[i].silencio < 600 && paso < 1) quieto = true;
        // While following, the car keeps to the line (or is hidden).
        if (v[i].silencio >= 1000 && v[i].visible && v[i].linea > 210) linea = false;
        if (paso > 100) {
            ++saltos;
            salto = i;
        }
    }
    EXPECT_TRUE(quieto) << "the silent car kept drifting";
    EXPECT_TRUE(linea) << "the silent car left the racing line";
    EXPECT_EQ(saltos, 1);
    EXPECT_GT(salto, fin) << "a jump while the host was silent";
    EXPECT_LT(salto, fin + 20) << "the jump came late after the host was back";
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// A client sees another client's car through the host, which sends on
// the movement of every car it holds.
TEST_F(DosProcesos, AClientSeesAnotherClientsCarThroughTheHost) {
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(host, 1));
    pruebas::Proceso a(pruebas::ClientePartida(puerto, "ANA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(a, 2));
    pruebas::Proceso b(pruebas::ClientePartida(puerto, "BEA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(b, 3));
    auto vistas = Conduciendo(reloj, {&host, &a, &b}, 3);
    for (const auto& v : vistas) ASSERT_EQ(v.size(), 3u);
    ASSERT_TRUE(reloj.Pasos(133));
    vistas = Conduciendo(reloj, {&a, &b}, 3);
    // ANA's view of BEA's car against BEA's own, and the other way round.
    EXPECT_TRUE(vistas[1][3].local);
    EXPECT_FALSE(vistas[0][3].local);
    EXPECT_LT(Distancia(vistas[0][3], vistas[1][3]), 256);
    EXPECT_LT(Distancia(vistas[1][2], vistas[0][2]), 256);
    for (pruebas::Proceso* p : {&host, &a, &b}) p->Orden("fin");
}

// A client that drives four frames to each tick of the clock ("x4") keeps
// its link while its host says nothing for ten seconds of the clock, less
// than the transport's fifteen: the silence it counts is the clock's, not
// four times it. Then what it says reaches the host again; a longer
// silence still ends its game.
TEST_F(DosProcesos, AClientOfSeveralFramesATickKeepsItsLinkThroughAHostsSilenceShorterThanTheTimeOut) {
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA"));
    ASSERT_NO_FATAL_FAILURE(Entrar(host, 1));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB", {"x4"}));
    ASSERT_NO_FATAL_FAILURE(Entrar(cliente, 2));
    ASSERT_TRUE(reloj.Pasos(66));
    reloj.Detener(host);
    const int silencio = 10000 / reloj.FotogramaMs();
    ASSERT_TRUE(reloj.Pasos(silencio)) << cliente.Salida();
    EXPECT_FALSE(cliente.Dijo("cerrado")) << cliente.Salida();
    reloj.Reanudar(host);
    ASSERT_TRUE(reloj.Pasos(66));
    cliente.Orden("chat sigo aqui");
    EXPECT_TRUE(reloj.PasosHasta([&] { return host.Salida().find("sigo aqui") != std::string::npos; }, 400))
        << host.Salida() << cliente.Salida();
    // A host silent past the time-out (35 s of the clock) is still given up.
    reloj.Detener(host);
    cliente.Orden("paso " + std::to_string(36000 / reloj.FotogramaMs()) + " " + std::to_string(reloj.FotogramaMs()));
    EXPECT_TRUE(cliente.Espera("cerrado"));
    host.Orden("fin");
}

}  // namespace
