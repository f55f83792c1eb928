// The grid of a race as real programs lay it out before the start: each
// puts its cars on their slots as the host numbers them (its bots when
// their wait is over, a person as the race is set, a program that joins or
// takes the game over in the grid time), and the host takes every one of
// those placements: no honest car is refused its slot, nor judged driving
// off it once the lights are out.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace parrilla_programas {

using mesa_partida::Dichas;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::Relevo;
using mesa_partida::Texto;

struct FilaParrilla {
    const char* nombre;
    std::vector<std::string> ana;  // ANA's options (the first client)
    bool beaEnLaParrilla;          // BEA joins once the race is set, in the grid time
    bool relevo;                   // the host dies in the grid time, ANA takes the game over
};
void PrintTo(const FilaParrilla& f, std::ostream* os) { *os << f.nombre; }

const FilaParrilla kFilas[] = {
    {"the clients' bots", {"s2"}, false, false},
    {"a person who takes the grid as the race is set", {"s2", "h"}, false, false},
    {"a client that joins in the grid time", {"s2"}, true, false},
    {"a take-over in the grid time", {"s2", "m"}, false, true},
};

class Parrillas : public ::testing::TestWithParam<FilaParrilla> {};

TEST_P(Parrillas, EveryHonestCarIsTakenOnItsSlotAndDrivesOffIt) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const FilaParrilla& f = GetParam();
    Relevo r({"s1", "p0", "q0", "g1", "f1", "v1", "b1"});
    pruebas::RelojProcesos& reloj = r.reloj;
    if (f.beaEnLaParrilla) {
        ASSERT_TRUE(reloj.PasosHasta(r.host, "listo 1", 100));
        r.ana = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(r.m.Puerto(), "ANA", f.ana));
        reloj.Anadir(*r.ana);
        ASSERT_FALSE(reloj.PasosHastaInicio(*r.ana, "listo ", 2000).empty());
        ASSERT_TRUE(reloj.PasosHasta(r.host, "sesion 4 fase 0", 2 * kMinuto));
        ASSERT_TRUE(reloj.Pasos(kSegundo));
        r.bea = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(r.m.Puerto(), "BEA", {"s3"}));
        reloj.Anadir(*r.bea);
        ASSERT_FALSE(reloj.PasosHastaInicio(*r.bea, "listo ", 2000).empty()) << r.host.Salida();
        ASSERT_FALSE(r.host.Dijo("sesion 4 fase 2")) << "joined after the lights";
    } else {
        r.Unirse(f.ana, {"s3"});
        if (HasFatalFailure()) return;
    }
    // The host that judges the grid: the first, or ANA once it took over.
    pruebas::Proceso* juez = &r.host;
    if (f.relevo) {
        ASSERT_TRUE(reloj.PasosHasta(r.host, "sesion 4 fase 0", 2 * kMinuto));
        ASSERT_TRUE(reloj.Pasos(kSegundo / 2));
        ASSERT_FALSE(r.host.Dijo("sesion 4 fase 2")) << "died after the lights";
        r.Matar(0);
        ASSERT_TRUE(r.Relevado(*r.ana)) << r.ana->Salida();
        juez = r.ana.get();
    }
    // The lights, then ten seconds of the race.
    ASSERT_TRUE(reloj.PasosHasta(*juez, "sesion 4 fase 3", 3 * kMinuto)) << juez->Salida();
    ASSERT_TRUE(reloj.Pasos(10 * kSegundo));
    std::vector<std::string> quejas;
    for (const std::string& l : Dichas(*juez, "judge: "))
        if (l.find(" ANA: ") != std::string::npos || l.find(" BEA: ") != std::string::npos) quejas.push_back(l);
    EXPECT_TRUE(quejas.empty()) << Texto(quejas);
    std::printf("[ figura ] %s: %zu lineas del juez sobre ANA y BEA hasta 10 s de carrera\n", f.nombre, quejas.size());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()})
        if (p && !p->Terminado()) p->Orden("fin");
}

INSTANTIATE_TEST_SUITE_P(Filas, Parrillas, ::testing::ValuesIn(kFilas));

}  // namespace parrilla_programas
