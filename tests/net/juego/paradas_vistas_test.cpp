// Which lap a peer's pit stop is on, and how long it lasted, as the host
// hears of it: positions (the car standing at its box or not, its clock as
// its batches told it, the lines its path passed) and finish-line claims
// come apart, in either order, and a line passed with no claim behind it
// is no lap. Each row is what the host heard, in order, and the laps it
// decides with their stops.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "net/juego/paradas_vistas.h"

namespace {

// One thing the host heard, at that moment of its clock (ms): a position
// (the car's clock, in its box or not, the finish-line and split passes so
// far), a claim (its lap; -1: a start crossing) or a reset.
struct Oido {
    enum Tipo { Pos, Claim, Reset } tipo;
    double ahora;
    double reloj = 0;
    bool box = false;
    unsigned metas = 0, parciales = 0;
    int vuelta = 0;
};
Oido P(double ahora, double reloj, bool box, unsigned metas, unsigned parciales) {
    return {Oido::Pos, ahora, reloj, box, metas, parciales, 0};
}
Oido C(double ahora, int vuelta) { return {Oido::Claim, ahora, 0, false, 0, 0, vuelta}; }
Oido R(double ahora) { return {Oido::Reset, ahora}; }

struct Fila {
    const char* nombre;
    std::vector<Oido> oido;
    std::vector<std::pair<int, double>> laps;  // (lap, stop ms; -1 none), in the order decided
};

// A lap: from the line (metas 1) through split 1 and split 2 (parciales 1,
// 2) to a stop at the box, 3.5 s of the car's clock from 60 000, and on to
// the line (metas 2), its positions 120 ms apart on the host's clock.
std::vector<Oido> VueltaConParada(double t0) {
    return {P(t0, 1000, false, 1, 0),           P(t0 + 120, 20000, false, 1, 1), P(t0 + 240, 40000, false, 1, 2),
            P(t0 + 360, 60000, true, 1, 2),     P(t0 + 480, 61500, true, 1, 2),  P(t0 + 600, 63500, true, 1, 2),
            P(t0 + 720, 63620, false, 1, 2)};
}

std::vector<Oido> Con(std::vector<Oido> a, const std::vector<Oido>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Fila kFilas[] = {
    {"PathPassesTheLineThenTheClaimComes", Con(VueltaConParada(0), {P(840, 64000, false, 2, 2), C(900, 1)}), {{1, 3500}}},
    {"TheClaimComesBeforeThePath", Con(VueltaConParada(0), {C(800, 1), P(840, 64000, false, 2, 2)}), {{1, 3500}}},
    // After a stall of the host its positions come at once behind the claim.
    {"TheClaimComesBeforeTheStop",
     {P(0, 1000, false, 1, 0), P(120, 20000, false, 1, 1), P(240, 40000, false, 1, 2), C(9000, 1),
      P(9001, 60000, true, 1, 2), P(9002, 63500, true, 1, 2), P(9003, 63620, false, 1, 2), P(9004, 64000, false, 2, 2)},
     {{1, 3500}}},
    {"ALapWithoutAStop",
     {P(0, 1000, false, 1, 0), P(120, 20000, false, 1, 1), P(240, 40000, false, 1, 2), P(360, 64000, false, 2, 2),
      C(400, 1)},
     {{1, -1}}},
    // On its way to the grid the car passes the line with no claim: the
    // start crossing's claim and the first lap's are the next lines'.
    {"ALineWithoutAClaimIsNoLaps",
     Con({P(0, 0, false, 0, 0), P(100, 100, false, 1, 0), P(20000, 900, false, 1, 0), C(20100, -1)},
         {P(20200, 1000, false, 2, 0), P(20300, 20000, false, 2, 1), P(20400, 40000, false, 2, 2), C(20500, 1),
          P(20600, 60000, true, 2, 2), P(20700, 62000, true, 2, 2), P(20800, 62100, false, 2, 2),
          P(20900, 64000, false, 3, 2)}),
     {{1, 2000}}},
    // Its program clears a stop at each split: one at the box after the
    // line is no lap's when a split comes between.
    {"ASplitClearsTheStopBeforeIt",
     {P(0, 1000, false, 1, 0), P(100, 2000, true, 1, 0), P(200, 5000, true, 1, 0), P(300, 6000, false, 1, 0),
      P(400, 20000, false, 1, 1), P(500, 40000, false, 1, 2), P(600, 64000, false, 2, 2), C(700, 1)},
     {{1, -1}}},
    {"AResetDropsTheStop",
     {P(0, 1000, false, 1, 0), P(100, 40000, false, 1, 2), P(200, 60000, true, 1, 2), P(300, 62000, true, 1, 2), R(400),
      P(500, 62100, false, 1, 2), P(600, 64000, false, 2, 2), C(700, 1)},
     {{1, -1}}},
    // A claim whose path never reached its line (its positions lost) is
    // decided by the next claim with what it had.
    {"AClaimWhosePathNeverCameIsDecidedByTheNext",
     Con(VueltaConParada(0), {C(800, 1), C(60000, 2), P(60100, 130000, false, 3, 4)}), {{1, 3500}, {2, -1}}},
    // A car's watch that starts again (a new car under its number) counts
    // from where it is: no line passed.
    {"AWatchStartedAgainPassesNoLine",
     {P(0, 1000, false, 5, 9), P(100, 2000, false, 0, 0), C(200, 1), P(300, 2100, true, 0, 0), P(400, 5100, true, 0, 0),
      P(500, 5200, false, 0, 0), P(600, 6000, false, 1, 0)},
     {{1, 3000}}},
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

class ParadasVistasFilas : public ::testing::TestWithParam<Fila> {};

TEST_P(ParadasVistasFilas, EachLapGetsTheStopItsCarMadeOnIt) {
    const Fila& f = GetParam();
    ParadasVistas p;
    std::vector<ParadasVistas::Veredicto> dados;
    for (const Oido& o : f.oido) switch (o.tipo) {
            case Oido::Pos: p.Posicion(7, o.ahora, o.box, o.reloj, o.metas, o.parciales, dados); break;
            case Oido::Claim: p.Vuelta(7, o.ahora, 4, o.vuelta, dados); break;
            case Oido::Reset: p.Reiniciar(7, dados); break;
        }
    std::vector<std::pair<int, double>> laps;
    for (const auto& v : dados) {
        EXPECT_EQ(v.Coche, 7);
        EXPECT_EQ(v.Sesion, 4);
        laps.emplace_back(v.Vuelta, v.Ms);
    }
    EXPECT_EQ(laps, f.laps);
}

INSTANTIATE_TEST_SUITE_P(Filas, ParadasVistasFilas, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace
