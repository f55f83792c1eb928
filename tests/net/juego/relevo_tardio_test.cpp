// A take-over followed in either order: the host dies with migration on
// 8 s before BEA ends her first race lap (ANA offered as the backup, BEA
// and CARL clients), so that she crosses her line while nobody hosts and
// tells ANA of it once she follows her. One program stands through the
// rest of the hand-over (its machine paused) from BEA's line, and follows
// ANA only later: CARL, until ANA took BEA's lap from the gap and told it
// to the programs following her; or BEA, until CARL follows ANA, so that
// CARL hears of her lap as ANA takes it. Every program left counts every
// lap of every car once, the same laps with the same times, and writes
// the heir's results report.
#include <gtest/gtest.h>
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace relevo_tardio {

using mesa_partida::Dichas;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::LineaTabla;
using mesa_partida::Texto;
using mesa_partida::VueltasDe;

// The cars a program's standings hold, by number.
std::vector<int> Coches(pruebas::Proceso& p) {
    p.Orden("tabla");
    std::vector<int> r;
    for (const std::string& l : p.HastaInicio("llegada"))
        if (int n = 0; std::sscanf(l.c_str(), "tabla %d ", &n) == 1) r.push_back(n);
    return r;
}

bool Relevado(const pruebas::Proceso& p) { return p.Salida().find("pasa a ser el servidor") != std::string::npos; }

// BEA's own count of her race laps (the last one her program told).
int SuCuenta(const pruebas::Proceso& bea) {
    const std::vector<std::string> v = Dichas(bea, "vueltas ", "sesion 4 fase 3");
    return v.empty() ? 0 : std::atoi(v.back().c_str() + 8);
}

// Whose program stands through the hand-over.
enum class Parado { Carl, Bea };

struct Fila {
    const char* nombre;
    Parado parado;
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

class RelevoTardio : public ::testing::TestWithParam<Fila> {};

TEST_P(RelevoTardio, EveryProgramCountsEveryLapOnceWhicheverFollowsTheNewHostFirst) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Fila& f = GetParam();
    mesa_partida::Mesa m;
    pruebas::Proceso host(pruebas::HostPartida(m.Puerto(), "HOSTA", {"s1", "p0", "q0", "g1", "f1", "v3", "b1"}));
    pruebas::RelojProcesos reloj({&host}, mesa_partida::kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    std::vector<std::unique_ptr<pruebas::Proceso>> clientes;
    const std::vector<std::pair<const char*, std::vector<std::string>>> quienes = {
        {"ANA", {"s2", "m"}}, {"BEA", {"s3"}}, {"CARL", {"s4"}}};
    for (const auto& [nombre, opciones] : quienes) {
        clientes.push_back(std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), nombre, opciones)));
        reloj.Anadir(*clientes.back());
        ASSERT_FALSE(reloj.PasosHastaInicio(*clientes.back(), "listo ", 2000).empty()) << nombre;
    }
    pruebas::Proceso &ana = *clientes[0], &bea = *clientes[1], &carl = *clientes[2];
    ASSERT_TRUE(reloj.PasosHasta(bea, "sesion 4 fase 3", 6 * kMinuto));
    // The sample circuit's first race lap: about 72 s from the lights.
    ASSERT_TRUE(reloj.Pasos(64 * kSegundo));
    ASSERT_LE(SuCuenta(bea), 1) << "her first lap is still running";
    const int beaNumero = std::atoi(Dichas(bea, "listo ").front().c_str() + 6);
    ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
    reloj.Detener(host);
    EXPECT_EQ(host.Fin(60000), 128 + SIGKILL);

    // BEA's lap as ANA holds it: a lap more than before the gap, taken
    // from her claim once she follows ANA.
    auto enAna = [&] { return VueltasDe(LineaTabla(ana, beaNumero), "carrera").size(); };
    const size_t antes = enAna();
    ASSERT_TRUE(reloj.PasosHasta([&] { return SuCuenta(bea) == 2; }, 20 * kSegundo, kSegundo / 6)) << bea.Salida();
    ASSERT_FALSE(Relevado(ana)) << "she crossed her line with nobody hosting";
    if (f.parado == Parado::Carl) {
        const int ms = reloj.ParadoHasta(carl, [&] { return Relevado(ana) && enAna() > antes; }, kMinuto, kSegundo / 3);
        ASSERT_GT(ms, 0) << ana.Salida();
        std::printf("[ figura ] CARL parado %d ms\n", ms);
        EXPECT_FALSE(Relevado(carl)) << "he followed ANA before her lap was told";
    } else {
        const int ms = reloj.ParadoHasta(bea, [&] { return Relevado(carl); }, kMinuto, kSegundo / 3);
        ASSERT_GT(ms, 0) << carl.Salida();
        std::printf("[ figura ] BEA parada %d ms\n", ms);
        EXPECT_EQ(enAna(), antes) << "ANA took her lap before CARL followed";
    }
    ASSERT_TRUE(reloj.PasosHasta([&] { return Relevado(ana) && Relevado(bea) && Relevado(carl); }, kMinuto, kSegundo))
        << carl.Salida();
    // Her lap from the gap, on her program and on the heir.
    EXPECT_GE(SuCuenta(bea), 2);
    EXPECT_GT(enAna(), antes);

    // To the flag and through the finish period.
    ASSERT_TRUE(reloj.PasosHasta([&] { return ana.Dijo("sesion 5 fase 0") || ana.Dijo("sesion 5 fase 3"); },
                                 10 * kMinuto, kSegundo));
    ASSERT_TRUE(reloj.Pasos(10 * kSegundo));
    const std::vector<int> coches = Coches(ana);
    EXPECT_GE(coches.size(), 4u);
    for (const int coche : coches) {
        const std::string suya = LineaTabla(ana, coche);
        for (pruebas::Proceso* p : {&bea, &carl}) {
            const std::string otra = LineaTabla(*p, coche);
            EXPECT_EQ(VueltasDe(otra, "carrera"), VueltasDe(suya, "carrera"))
                << "coche " << coche << "\nnuevo host: " << suya << "\n" << (p == &bea ? "BEA" : "CARL") << ": " << otra;
            EXPECT_EQ(mesa_partida::Campo(otra, "vueltas"), mesa_partida::Campo(suya, "vueltas")) << suya << "\n" << otra;
        }
    }
    const std::vector<std::string> informe = mesa_partida::Informe(ana);
    for (pruebas::Proceso* p : {&bea, &carl}) EXPECT_EQ(mesa_partida::Informe(*p), informe) << Texto(informe);
    mesa_partida::MismoInforme(reloj, ana, {&bea, &carl}, "terminada");
    for (pruebas::Proceso* p : {&ana, &bea, &carl}) p->Orden("fin");
}

const Fila kFilas[] = {
    {"FollowsAfterTheGapLapWasTold", Parado::Carl},
    {"FollowsBeforeTheGapLapIsTold", Parado::Bea},
};

INSTANTIATE_TEST_SUITE_P(Relevos, RelevoTardio, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace relevo_tardio
