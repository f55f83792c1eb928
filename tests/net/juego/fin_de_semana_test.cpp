// Two programs (brakkon-partida, a host and a client with a bot each) play
// a whole weekend on loopback: practice, eight minutes of qualifying and a
// race of seven laps, twenty-odd minutes of the game in all. Both programs
// run their whole clock fifteen times as fast (wall time, ticks and the
// transport's time-outs alike), so the weekend takes a minute or two, frame
// by frame as the program plays it. Neither ever marks the other's car as
// lagging while its frames come, and both end with the same standings:
// qualifying bests, grid, laps, lap times and finishing order.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/sockets.h"
#include "tests/net/proceso_prueba.h"

namespace {

// The standings a program tells: its "tabla" lines, then its "llegada" line.
std::vector<std::string> Tabla(pruebas::Proceso& p) {
    p.Orden("tabla");
    std::string llegada;
    for (int i = 0; i < 3000 && !p.Llego("llegada", &llegada); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::vector<std::string> r;
    if (llegada.empty()) return r;
    for (const std::string& l : p.Hasta(llegada, 30000))
        if (l.rfind("tabla ", 0) == 0 || l.rfind("llegada", 0) == 0) r.push_back(l);
    return r;
}

// The standings once `cuantos` cars have finished (the last may still run
// its final lap when the flag falls; asked again meanwhile, bounded).
std::vector<std::string> TablaFinal(pruebas::Proceso& p, size_t cuantos) {
    std::vector<std::string> r;
    for (int i = 0; i < 300; ++i) {
        r = Tabla(p);
        if (!r.empty()) {
            std::istringstream in(r.back().substr(7));
            size_t n = 0;
            for (int id; in >> id;) ++n;
            if (n == cuantos) return r;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return r;
}

// A field of a "tabla" line: the word after `clave`.
std::string Campo(const std::string& linea, const std::string& clave) {
    std::istringstream in(linea);
    for (std::string w; in >> w;)
        if (w == clave && in >> w) return w;
    return {};
}

// Seconds of a lap time "m:ss.zzz" (a missing time, "-:--.---", reads as 0).
double Segundos(const std::string& t) {
    const size_t dos = t.find(':');
    if (dos == std::string::npos || t[0] == '-') return 0;
    return 60 * std::atof(t.substr(0, dos).c_str()) + std::atof(t.substr(dos + 1).c_str());
}

TEST(FinDeSemana, TwoProgramsRaceTwentyMinutesAndAgreeOnEverything) {
    const std::string programa = std::string(BRAKKON_BASE_DIR) + "/brakkon-partida";
    if (!std::filesystem::exists(programa)) GTEST_SKIP() << "sin " << programa;
    const std::string ph = std::to_string(plat::net::FreePort());
    const std::string base = BRAKKON_BASE_DIR;
    pruebas::Proceso host({programa, "host", ph, "HOSTA", base, "r15", "p1", "q8", "g1", "f4", "v7"});
    ASSERT_TRUE(host.Espera("listo 1", 60000));
    pruebas::Proceso cliente({programa, "join", ph, std::to_string(plat::net::FreePort()), "CLIB", base, "r15"});
    ASSERT_TRUE(cliente.Espera("listo 2", 60000));

    // At the start lights: each car's qualifying best, a valid time, and the
    // grid, the same on both programs.
    ASSERT_TRUE(cliente.Espera("sesion 4 fase 2", 300000)) << cliente.Salida();
    const std::vector<std::string> parrillaHost = Tabla(host), parrillaCliente = Tabla(cliente);
    ASSERT_EQ(parrillaHost.size(), 3u);
    EXPECT_EQ(parrillaHost, parrillaCliente);
    for (const std::string& l : parrillaHost) {
        if (l.rfind("tabla ", 0) != 0) continue;
        const std::string q = Campo(l, "q");
        EXPECT_TRUE(q.size() > 3 && q[0] != '-' && q.rfind("59:", 0) != 0) << l;
    }
    // The grid is the qualifying order: the lines come in grid order, the
    // faster qualifier first.
    std::vector<double> qualifying;
    for (const std::string& l : parrillaHost)
        if (l.rfind("tabla ", 0) == 0) {
            EXPECT_EQ(Campo(l, "parrilla"), std::to_string(qualifying.size() + 1)) << l;
            qualifying.push_back(Segundos(Campo(l, "q")));
        }
    EXPECT_TRUE(std::is_sorted(qualifying.begin(), qualifying.end())) << ::testing::PrintToString(parrillaHost);

    // The race to its flag, every car finished, the same standings on both.
    ASSERT_TRUE(cliente.Espera("sesion 5 fase 0", 600000)) << cliente.Salida();
    const std::vector<std::string> finalHost = TablaFinal(host, 2), finalCliente = TablaFinal(cliente, 2);
    ASSERT_GE(finalHost.size(), 3u) << host.Salida();
    EXPECT_EQ(finalHost, finalCliente);
    for (const std::string& l : finalHost) {
        if (l.rfind("tabla ", 0) != 0) continue;
        EXPECT_EQ(Campo(l, "vueltas"), "8") << l;
        // Race laps at racing pace: the best no slower than a fifth over the
        // car's qualifying best (a race at half pace once doubled them).
        EXPECT_GT(Segundos(Campo(l, "r")), 0) << l;
        EXPECT_LT(Segundos(Campo(l, "r")), 1.2 * Segundos(Campo(l, "q"))) << l;
    }

    // No lag mark while frames came, over thousands of frames watched.
    for (pruebas::Proceso* p : {&host, &cliente}) {
        p->Orden("lag");
        std::string lag;
        for (int i = 0; i < 1000 && !p->Llego("marcas ", &lag); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(lag.empty()) << p->Salida();
        std::istringstream in(lag.substr(7));
        long marcas = -1, vistos = 0;
        in >> marcas >> vistos;
        EXPECT_EQ(marcas, 0) << p->Salida();
        EXPECT_GT(vistos, 10000) << lag;
    }
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

}  // namespace
