// How the tests are dealt to the processes ctest starts: every test runs in
// exactly one process, those measured long run alone, a new test still runs,
// and no shard ends far past the others.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/reparto.h"
#include "tests/support/support.h"

namespace {

using pruebas::CosteMedido;
using pruebas::Reparto;
using pruebas::TestsDelReparto;

// Each test name with the shards that run it, over every shard of every
// class of cores.
std::map<std::string, int> Vueltas(const std::vector<std::string>& todos,
                                   const std::map<std::string, CosteMedido>& costes,
                                   const std::map<int, int>& procesosPorNucleos, Reparto base) {
    std::map<std::string, int> veces;
    for (const auto& [nucleos, procesos] : procesosPorNucleos)
        for (int i = 0; i < procesos; ++i) {
            // The copy keeps the limits set in base and changes only the shard. A test that no
            // shard runs gets no entry in the map, not a zero.
            Reparto r = base;
            r.nucleos = nucleos;
            r.indice = i;
            r.procesos = procesos;
            for (const auto& t : TestsDelReparto(todos, costes, r)) ++veces[t];
        }
    return veces;
}

TEST(Reparto, EveryTestButTheLongOnesRunsInExactlyOneShardOfItsCores) {
    const std::vector<std::string> todos = {"A.uno",  "A.dos", "B.tres", "B/C.cuatro/0", "B/C.cuatro/1",
                                            "D.nuevo", "E.largo", "F.par",  "F.trio"};
    // Costs are tenths of a second, then cores. E.largo, at 60, reaches the limit for running
    // alone and is dealt to no shard here; D.nuevo has no measured cost and must still run;
    // Viejo.renombrado has a cost but is not among the tests, so it must not be dealt.
    const std::map<std::string, CosteMedido> costes = {
        {"A.uno", {30, 1}},  {"A.dos", {5, 1}},   {"B.tres", {0, 1}}, {"B/C.cuatro/0", {45, 1}},
        {"B/C.cuatro/1", {12, 1}}, {"E.largo", {60, 2}}, {"F.par", {40, 2}}, {"F.trio", {20, 3}},
        {"Viejo.renombrado", {20, 1}}};
    Reparto base;
    base.soloDecimas = 60;
    base.defectoDecimas = 10;
    const auto veces = Vueltas(todos, costes, {{1, 3}, {2, 1}, {3, 1}}, base);
    // A test without an entry would make at throw, hence the count first.
    for (const auto& t : todos) EXPECT_EQ(veces.count(t) ? veces.at(t) : 0, t == "E.largo" ? 0 : 1) << t;
    EXPECT_EQ(veces.count("Viejo.renombrado"), 0u);
}

TEST(Reparto, ANewTestGoesWithTheSharedShardsOfTheFewestCores) {
    const std::vector<std::string> todos = {"A.medido", "A.nuevo"};
    const std::map<std::string, CosteMedido> costes = {{"A.medido", {30, 2}}};
    Reparto r;
    r.soloDecimas = 60;
    // The class of cores that takes unmeasured tests: A.nuevo goes with the two-core shard, and
    // the one-core shard is left with nothing.
    r.nucleos = 2;
    r.nucleosNuevos = 2;
    EXPECT_EQ(TestsDelReparto(todos, costes, r), (std::vector<std::string>{"A.medido", "A.nuevo"}));
    r.nucleos = 1;
    EXPECT_TRUE(TestsDelReparto(todos, costes, r).empty());
}

// Tests of 5, 4, 3, 3, 3 and 2 seconds in three shards: 7, 7 and 6, where
// dealing them by index gives 8 (5+3), 7 (4+3) and 5 (3+2).
TEST(Reparto, ShardsAreCutByCostNotByIndex) {
    const std::vector<std::string> todos = {"T.a", "T.b", "T.c", "T.d", "T.e", "T.f"};
    const std::map<std::string, CosteMedido> costes = {{"T.a", {50, 1}}, {"T.b", {40, 1}}, {"T.c", {30, 1}},
                                                       {"T.d", {30, 1}}, {"T.e", {30, 1}}, {"T.f", {20, 1}}};
    std::vector<int> cargas;
    for (int i = 0; i < 3; ++i) {
        Reparto r;
        // Far above the longest cost, 50, so that no test is set apart as a long one.
        r.soloDecimas = 1000;
        r.indice = i;
        r.procesos = 3;
        int carga = 0;
        for (const auto& t : TestsDelReparto(todos, costes, r)) carga += costes.at(t).decimas;
        cargas.push_back(carga);
    }
    // Sorted, since it does not matter which shard gets which load. One deal that fits is a+f, b+e
    // and c+d: 70, 70 and 60 tenths.
    std::sort(cargas.begin(), cargas.end());
    EXPECT_EQ(cargas, (std::vector<int>{60, 70, 70}));
}

TEST(Reparto, OnlyWellFormedLinesOfTheProgramAreRead) {
    testsupport::TempDir dir;
    // Two lines count for prog. The others are a heading, another program's, or have a time
    // without exactly one decimal, zero cores, a negative time or no cores field. A time of zero
    // is valid.
    dir.write("costes.txt",
              "# <program> <test> <seconds> <cores>\n"
              "prog A.bien 12.3 2\n"
              "prog B.cero 0.0 1\n"
              "otro A.ajeno 5.0 1\n"
              "prog C.sin_decima 12 1\n"
              "prog D.dos_decimas 1.25 1\n"
              "prog E.sin_nucleos 1.0 0\n"
              "prog F.negativo -1.0 1\n"
              "prog G.corto 1.0\n");
    const auto costes = pruebas::LeerCostes((dir.path() / "costes.txt").string(), "prog");
    ASSERT_EQ(costes.size(), 2u);
    // Seconds are held as whole tenths: 12.3 becomes 123.
    EXPECT_EQ(costes.at("A.bien").decimas, 123);
    EXPECT_EQ(costes.at("A.bien").nucleos, 2);
    EXPECT_EQ(costes.at("B.cero").decimas, 0);
    // A file that does not exist gives no costs, the same as an empty one.
    EXPECT_TRUE(pruebas::LeerCostes((dir.path() / "no_existe.txt").string(), "prog").empty());
}

}  // namespace
