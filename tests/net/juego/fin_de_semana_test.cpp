// Two programs (brakkon-partida, a host and a client with a bot each) play
// a whole weekend on loopback: a minute of practice, five of qualifying
// and a race of two laps. Both run on the test's clock, stepped frame by
// frame, so the weekend is the same whatever the machine's speed. Neither
// ever marks the other's car as lagging while its frames come, and both end
// with the same standings: qualifying bests, grid, laps, lap times,
// finishing order and each car's start (its reaction and its first
// crossing, to the millisecond: the car's own program too).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/reloj_procesos.h"

namespace {

// Frames of 30 ms, as on a slower machine: half the steps of the weekend.
constexpr int kFotogramaMs = 30;
constexpr int kMinuto = 60000 / kFotogramaMs;  // frames

// The standings a program tells: its "tabla" lines, then its "llegada" line.
std::vector<std::string> Tabla(pruebas::Proceso& p) {
    p.Orden("tabla");
    std::vector<std::string> r;
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind("tabla ", 0) == 0 || l.rfind("llegada", 0) == 0) r.push_back(l);
    return r;
}

// Each car's start a program tells: its "salida" lines.
std::vector<std::string> Salidas(pruebas::Proceso& p) {
    p.Orden("salidas");
    std::vector<std::string> r;
    for (const std::string& l : p.HastaInicio("fin salidas"))
        if (l.rfind("salida ", 0) == 0) r.push_back(l);
    return r;
}

// The cars in a "llegada" line.
size_t Llegados(const std::vector<std::string>& tabla) {
    if (tabla.empty()) return 0;
    std::istringstream in(tabla.back().substr(7));
    size_t n = 0;
    for (int id; in >> id;) ++n;
    return n;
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

TEST(FinDeSemana, TwoProgramsRaceAWeekendAndAgreeOnEverything) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const uint16_t puerto = plat::net::FreePort();
    // Chance seeded so that each bot sets a timed lap in qualifying (with
    // some seeds a bot stops in the pits after every lap and sets none).
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p1", "q5", "g1", "f2", "v2"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB", {"s2"}));
    reloj.Anadir(cliente);
    ASSERT_TRUE(reloj.PasosHasta(cliente, "listo 2", 2000));

    // At the start lights: each car's qualifying best, a valid time, and the
    // grid, the same on both programs.
    ASSERT_TRUE(reloj.PasosHasta(cliente, "sesion 4 fase 2", 8 * kMinuto));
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

    // The race to its flag, every car finished, the same standings on both
    // (the last car may still run its final lap when the flag falls).
    ASSERT_TRUE(reloj.PasosHasta(cliente, "sesion 5 fase 0", 10 * kMinuto));
    std::vector<std::string> finalHost, finalCliente;
    EXPECT_TRUE(reloj.PasosHasta(
        [&] {
            finalHost = Tabla(host);
            finalCliente = Tabla(cliente);
            return Llegados(finalHost) == 2 && Llegados(finalCliente) == 2;
        },
        2 * kMinuto, 60))
        << host.Salida();
    ASSERT_GE(finalHost.size(), 3u) << host.Salida();
    EXPECT_EQ(finalHost, finalCliente);
    for (const std::string& l : finalHost) {
        if (l.rfind("tabla ", 0) != 0) continue;
        EXPECT_EQ(Campo(l, "vueltas"), "3") << l;
        // Race laps at racing pace: the best no slower than a fifth over the
        // car's qualifying best (a race at half pace once doubled them).
        EXPECT_GT(Segundos(Campo(l, "r")), 0) << l;
        EXPECT_LT(Segundos(Campo(l, "r")), 1.2 * Segundos(Campo(l, "q"))) << l;
    }
    // Both cars left the grid and crossed the line: their starts read alike.
    const std::vector<std::string> salidas = Salidas(host);
    ASSERT_EQ(salidas.size(), 2u) << ::testing::PrintToString(salidas);
    for (const std::string& l : salidas) EXPECT_EQ(l.substr(l.rfind(' ')).find("-:--"), std::string::npos) << l;
    EXPECT_EQ(Salidas(cliente), salidas);

    // No lag mark while frames came, over thousands of frames watched.
    for (pruebas::Proceso* p : {&host, &cliente}) {
        p->Orden("lag");
        const std::string lag = p->Pasa("marcas ").value_or("");
        ASSERT_FALSE(lag.empty());
        std::istringstream in(lag.substr(7));
        long marcas = -1, vistos = 0;
        in >> marcas >> vistos;
        EXPECT_EQ(marcas, 0) << p->Salida();
        EXPECT_GT(vistos, 10000) << lag;
    }
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// A client's car takes the flag when its host counts the finish, not by its
// own count. The host's driver stands on the grid (a person who never
// drives), so the client's bot is the race. For a stretch of its last lap
// it drives four frames to each tick, faster than any car goes: the host
// does not take that lap.
// The car does not stop in its box on its own count (the race would have
// ended with nobody classified): it takes up the host's count and races on
// at its pace; the host counts its finish at the next crossing, and both
// programs end with the same standings, the client's car classified.
TEST(FinDeSemana, ACarWhoseFinishTheHostDidNotTakeRacesOnToTheHostsFlag) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const uint16_t puerto = plat::net::FreePort();
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p1", "q1", "g1", "f1", "v2", "h"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB", {"s2"}));
    reloj.Anadir(cliente);
    ASSERT_TRUE(reloj.PasosHasta(cliente, "listo 2", 2000));
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "sesion 4 fase 2", 5 * kMinuto).empty());
    // The start crossing, the first lap; then the last one too fast.
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 1", kMinuto).empty());
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 2", 3 * kMinuto).empty());
    ASSERT_TRUE(reloj.Pasos(15000 / kFotogramaMs));
    cliente.Orden("rapidez 4");
    ASSERT_TRUE(reloj.Pasos(3000 / kFotogramaMs));
    cliente.Orden("rapidez 1");
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 3", kMinuto).empty());
    // The host's count, then its flag for the car at the next crossing.
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 2", kMinuto / 2).empty()) << host.Salida();
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 3", 3 * kMinuto).empty()) << host.Salida();
    ASSERT_FALSE(reloj.PasosHastaInicio(host, "sesion 5 ", kMinuto).empty()) << cliente.Salida();
    std::vector<std::string> finalHost, finalCliente;
    EXPECT_TRUE(reloj.PasosHasta(
        [&] {
            finalHost = Tabla(host);
            finalCliente = Tabla(cliente);
            return Llegados(finalHost) == 1 && Llegados(finalCliente) == 1;
        },
        kMinuto / 2, 30))
        << ::testing::PrintToString(finalHost) << ::testing::PrintToString(finalCliente);
    // The same laps and finish on both (the car's own program keeps the lap
    // times it measured, the one the host did not take among them).
    ASSERT_EQ(finalHost.size(), finalCliente.size());
    for (size_t k = 0; k < finalHost.size(); ++k) {
        EXPECT_EQ(finalHost[k].substr(0, 8), finalCliente[k].substr(0, 8));
        EXPECT_EQ(Campo(finalHost[k], "vueltas"), Campo(finalCliente[k], "vueltas")) << finalHost[k] << "\n" << finalCliente[k];
    }
    ASSERT_FALSE(finalHost.empty());
    EXPECT_EQ(finalHost.back(), "llegada 2");
    EXPECT_EQ(finalCliente.back(), "llegada 2");
    for (const std::string& l : finalHost)
        if (l.rfind("tabla 2 ", 0) == 0) {
            EXPECT_EQ(Campo(l, "vueltas"), "3") << l;
        }
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// A pit stop is a lap like any other on every program: the client's bot
// starts the race on worn tyres and stops for new ones at its box on its
// first lap (its program places it there as the stop changes the tyres).
// The host's driver stands on the grid, so the client's bot is the race.
// The lap with the stop counts once, on the host and on the car's own
// program, and both show the same laps.
TEST(FinDeSemana, TheLapWithAPitStopCountsOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const uint16_t puerto = plat::net::FreePort();
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p1", "q1", "g1", "f1", "v6", "h"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB", {"s2", "w400"}));
    reloj.Anadir(cliente);
    ASSERT_TRUE(reloj.PasosHasta(cliente, "listo 2", 2000));
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "sesion 4 fase 2", 5 * kMinuto).empty());
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 1", kMinuto).empty());
    // The stop on the first lap, then that lap and the next one done.
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "paradas 1", 3 * kMinuto).empty()) << cliente.Salida();
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "vueltas 3", 4 * kMinuto).empty()) << cliente.Salida();
    ASSERT_TRUE(reloj.Pasos(5000 / kFotogramaMs));
    const std::vector<std::string> tablaHost = Tabla(host), tablaCliente = Tabla(cliente);
    ASSERT_EQ(tablaHost.size(), tablaCliente.size()) << ::testing::PrintToString(tablaHost);
    auto vueltasCarrera = [](const std::string& l) {
        const size_t k = l.find(" carrera");
        return k == std::string::npos ? 0 : std::count(l.begin() + static_cast<long>(k) + 8, l.end(), ':');
    };
    for (size_t k = 0; k < tablaHost.size(); ++k) {
        EXPECT_EQ(tablaHost[k].substr(0, 8), tablaCliente[k].substr(0, 8));
        EXPECT_EQ(Campo(tablaHost[k], "vueltas"), Campo(tablaCliente[k], "vueltas")) << tablaHost[k] << "\n" << tablaCliente[k];
        EXPECT_EQ(vueltasCarrera(tablaHost[k]), vueltasCarrera(tablaCliente[k])) << tablaHost[k] << "\n" << tablaCliente[k];
        if (tablaHost[k].rfind("tabla 2 ", 0) == 0) {
            EXPECT_EQ(Campo(tablaHost[k], "vueltas"), "3") << "the lap with the stop counts";
            EXPECT_EQ(vueltasCarrera(tablaHost[k]), 2) << tablaHost[k];
            // Its laps, the stop's among them, timed alike on both: the
            // limiter's judge cost it nothing.
            const size_t a = tablaHost[k].find(" carrera"), b = tablaCliente[k].find(" carrera");
            if (a != std::string::npos && b != std::string::npos) {
                EXPECT_EQ(tablaHost[k].substr(a), tablaCliente[k].substr(b));
            }
        }
    }
    // In, at its box and out again: the host's judge refused nothing of it.
    EXPECT_EQ(host.Salida().find("judge: "), std::string::npos) << host.Salida();
    std::printf("[ figura ] %s\n[ figura ] %s\n", ::testing::PrintToString(tablaHost).c_str(),
                ::testing::PrintToString(tablaCliente).c_str());
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// A qualifying of one lap times nobody (the out lap has no time): the host
// grids the race by practice's best laps, then by the roster (the order of
// entry) for the cars that set none, and every program lays out that grid:
// the host, whose driver stayed in his garage (the first on the roster),
// a client that lapped practice, and one that joined on the race's grid
// before its lights, when the host grids again.
TEST(FinDeSemana, AQualifyingWithoutTimesGridsEveryProgramByPracticeThenTheRoster) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const uint16_t puerto = plat::net::FreePort();
    // Practice of two laps (the out lap and a timed one) and the time they
    // take; qualifying of one, its out lap.
    pruebas::Proceso host(
        pruebas::HostPartida(puerto, "HOSTA", {"s1", "p3", "q2", "g1", "f1", "v1", "b2", "P2", "Q1", "e"}));
    // Both clients started now (each connects at its first step): their
    // start-up runs beside the weekend.
    pruebas::Proceso temprano(pruebas::ClientePartida(puerto, "CLIA", {"s2"}));
    pruebas::Proceso tardio(pruebas::ClientePartida(puerto, "CLIB", {"s3"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    reloj.Anadir(temprano);
    ASSERT_TRUE(reloj.PasosHasta(temprano, "listo 4", 2000)) << host.Salida();
    ASSERT_TRUE(reloj.PasosHasta(host, "sesion 4 fase 0", 6 * kMinuto)) << host.Salida();
    reloj.Anadir(tardio);
    ASSERT_TRUE(reloj.PasosHasta(tardio, "listo 5", 2000)) << host.Salida();
    ASSERT_TRUE(reloj.Pasos(10));
    ASSERT_FALSE(host.Dijo("sesion 4 fase 2")) << "the lights came before the last car";

    // The order the host's table gives: the cars with a practice time by
    // it, the others by their number (their order of entry).
    const std::vector<std::string> tablaHost = Tabla(host);
    struct Coche {
        int numero;
        double practica;
    };
    std::vector<Coche> coches;
    for (const std::string& l : tablaHost) {
        if (l.rfind("tabla ", 0) != 0) continue;
        EXPECT_EQ(Campo(l, "q"), "-:--.---") << "a qualifying of one lap timed " << l;
        std::istringstream in(l.substr(l.find(" practica") + 9));
        double mejor = 0;
        for (std::string t; in >> t && t != "clasificacion";)
            if (const double s = Segundos(t); s > 0 && (mejor == 0 || s < mejor)) mejor = s;
        coches.push_back({std::atoi(l.c_str() + 6), mejor});
    }
    std::vector<Coche> esperado = coches;
    std::sort(esperado.begin(), esperado.end(), [](const Coche& a, const Coche& b) {
        if ((a.practica > 0) != (b.practica > 0)) return a.practica > 0;
        if (a.practica != b.practica) return a.practica < b.practica;
        return a.numero < b.numero;
    });
    std::vector<int> orden;
    for (const Coche& c : esperado) orden.push_back(c.numero);
    // The bots and the early client lapped practice; the host's driver and
    // the late client have no time and come behind them by number: not the
    // roster's order, which puts the host's driver first.
    for (const Coche& c : coches) EXPECT_EQ(c.practica > 0, c.numero >= 2 && c.numero <= 4) << "car " << c.numero;
    ASSERT_EQ(orden.size(), 5u) << ::testing::PrintToString(tablaHost);
    EXPECT_EQ(std::vector<int>(orden.end() - 2, orden.end()), (std::vector<int>{1, 5}));

    // Every program: its grid numbers and its list in that order.
    for (pruebas::Proceso* p : {&host, &temprano, &tardio}) {
        const std::vector<std::string> tabla = Tabla(*p);
        std::vector<int> numeros;
        for (const std::string& l : tabla) {
            if (l.rfind("tabla ", 0) != 0) continue;
            numeros.push_back(std::atoi(l.c_str() + 6));
            EXPECT_EQ(Campo(l, "parrilla"), std::to_string(numeros.size())) << l;
        }
        EXPECT_EQ(numeros, orden) << ::testing::PrintToString(tabla);
    }
    std::printf("[ figura ] parrilla %s de %s\n", ::testing::PrintToString(orden).c_str(),
                ::testing::PrintToString(tablaHost).c_str());
    for (pruebas::Proceso* p : {&host, &temprano, &tardio}) p->Orden("fin");
}

// The laps one car drove in a session, as a "tabla" line lists them (the
// words after `sesion` up to the next list).
std::vector<std::string> VueltasDe(const std::string& linea, const std::string& sesion) {
    std::istringstream in(linea.substr(linea.find(" " + sesion + " ") + sesion.size() + 2));
    std::vector<std::string> r;
    for (std::string w; in >> w && w != "clasificacion" && w != "carrera";) r.push_back(w);
    return r;
}

// A host alone, its own bot the only car, with practice and qualifying of
// two laps each: the out lap and one timed lap, then the car is back in
// its box for the rest of the session, and once the race is set the
// standings still list those two laps of each session, no more.
TEST(FinDeSemana, AHostAloneDrivesTheLapsItsSessionsAllowAndNoMore) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const uint16_t puerto = plat::net::FreePort();
    pruebas::Proceso host(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p4", "q4", "g1", "f1", "v1", "P2", "Q2"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    ASSERT_TRUE(reloj.PasosHasta(host, "sesion 4 fase 0", 10 * kMinuto)) << host.Salida();
    const std::vector<std::string> tabla = Tabla(host);
    ASSERT_EQ(tabla.size(), 2u) << ::testing::PrintToString(tabla);  // its car, then "llegada"
    for (const char* sesion : {"practica", "clasificacion"}) {
        const std::vector<std::string> vueltas = VueltasDe(tabla[0], sesion);
        ASSERT_EQ(vueltas.size(), 2u) << sesion << ": " << tabla[0];
        EXPECT_EQ(vueltas[0], "-:--.---") << sesion << ": the out lap has no time";
        EXPECT_GT(Segundos(vueltas[1]), 0) << sesion << ": " << tabla[0];
    }
    // Three crossings in each session (from the pit lane, then two laps),
    // never a fourth.
    const std::string salida = host.Salida();
    EXPECT_EQ(salida.find("vueltas 4"), std::string::npos) << salida;
    host.Orden("fin");
}

}  // namespace
