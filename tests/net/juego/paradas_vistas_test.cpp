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

// One thing the host heard, in order: a position (the car's clock, in its
// box or not, the finish-line and split passes so far), a claim (its lap,
// -1 for a start crossing, and the finish-line pass the judge took it on)
// or a reset.
struct Oido {
    enum Tipo { Pos, Claim, Reset } tipo;
    double reloj = 0;
    bool box = false;
    unsigned metas = 0, parciales = 0;
    int vuelta = 0;
    unsigned paso = 0;
};
Oido P(double reloj, bool box, unsigned metas, unsigned parciales) { return {Oido::Pos, reloj, box, metas, parciales}; }
Oido C(int vuelta, unsigned paso) { return {Oido::Claim, 0, false, 0, 0, vuelta, paso}; }
Oido R() { return {Oido::Reset}; }

struct Fila {
    const char* nombre;
    std::vector<Oido> oido;
    std::vector<std::pair<int, double>> laps;  // (lap, stop ms; -1 none), in the order decided
};

// A lap: from the line (metas 1) through split 1 and split 2 (parciales 1,
// 2) to a stop at the box, 3.5 s of the car's clock from 60 000, and on
// towards the line (`parada` false: no stop).
std::vector<Oido> VueltaConParada(bool parada = true) {
    return {P(1000, false, 1, 0),       P(20000, false, 1, 1),      P(40000, false, 1, 2), P(60000, parada, 1, 2),
            P(61500, parada, 1, 2),     P(63500, parada, 1, 2),     P(63620, false, 1, 2)};
}

std::vector<Oido> Con(std::vector<Oido> a, const std::vector<Oido>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Each crossing passes the line's codes in two steps (the track's, then
// the pit lane's). The car crosses and drives on `tarde` ms of its clock
// before the claim of it comes (its link lagging its datagrams: a burst
// lost and resent, a stalled program whose datagrams still flowed); then a
// lap with a stop of 2 s to the next crossing, whose claim comes in time,
// between its two passes. The first lap's stop: `primera`.
std::vector<Oido> ClaimTardio(double tarde, bool primera) {
    std::vector<Oido> o = Con(VueltaConParada(primera), {P(64000, false, 2, 2), P(64100, false, 3, 2)});
    for (double t = 500; t < tarde; t += 500) o.push_back(P(64000 + t, false, 3, 2));
    return Con(o, {C(1, 3), P(80000, false, 3, 3), P(100000, false, 3, 4), P(120000, true, 3, 4), P(122000, true, 3, 4),
                   P(122100, false, 3, 4), P(124000, false, 4, 4), C(2, 4), P(124100, false, 5, 4)});
}

const Fila kFilas[] = {
    {"PathPassesTheLineThenTheClaimComes", Con(VueltaConParada(), {P(64000, false, 2, 2), C(1, 2)}), {{1, 3500}}},
    {"TheClaimComesBeforeThePath", Con(VueltaConParada(), {C(1, 2), P(64000, false, 2, 2)}), {{1, 3500}}},
    // Late by seconds or by most of a lap, the claim pairs with its own
    // line: the stop stays on its lap, and the next lap keeps its own.
    {"AClaim2sLate", ClaimTardio(2000, true), {{1, 3500}, {2, 2000}}},
    {"AClaim10sLate", ClaimTardio(10000, true), {{1, 3500}, {2, 2000}}},
    {"AClaim10sLateOnALapWithoutAStop", ClaimTardio(10000, false), {{1, -1}, {2, 2000}}},
    // The claim comes between the two passes of its crossing; the next
    // lap's claim before its path (the judge still has the second pass
    // of the crossing before): each keeps its own stop.
    {"TheNextClaimComesBeforeItsPath",
     Con(VueltaConParada(), {P(64000, false, 2, 2), C(1, 2), P(64100, false, 3, 2), P(80000, false, 3, 3),
                             P(100000, false, 3, 4), P(120000, true, 3, 4), P(122000, true, 3, 4), P(122100, false, 3, 4),
                             C(2, 3), P(124000, false, 4, 4), P(124100, false, 5, 4)}),
     {{1, 3500}, {2, 2000}}},
    // The other way: after a stall of the host, or datagrams lagging the
    // link, the car's positions from split 2 on (its stop among them) come
    // after the claim.
    {"TheClaimComesBeforeTheStop",
     {P(1000, false, 1, 0), P(20000, false, 1, 1), C(1, 2), P(40000, false, 1, 2), P(60000, true, 1, 2),
      P(63500, true, 1, 2), P(63620, false, 1, 2), P(64000, false, 2, 2)},
     {{1, 3500}}},
    {"ALapWithoutAStop",
     {P(1000, false, 1, 0), P(20000, false, 1, 1), P(40000, false, 1, 2), P(64000, false, 2, 2), C(1, 2)},
     {{1, -1}}},
    // On its way to the grid the car passes the line with no claim (its
    // placement on the grid starts the judge's watch of its lines again):
    // the start crossing's claim and the first lap's are the next lines'.
    {"ALineWithoutAClaimIsNoLaps",
     {P(0, true, 0, 0), P(50, true, 0, 0), P(100, false, 1, 0), P(900, false, 1, 0), C(-1, 2), P(1000, false, 2, 0),
      P(20000, false, 2, 1), P(40000, false, 2, 2), C(1, 3), P(60000, true, 2, 2), P(62000, true, 2, 2),
      P(62100, false, 2, 2), P(64000, false, 3, 2)},
     {{1, 2000}}},
    // A refused claim: its line is no lap's, the next lap has its own.
    {"ALineWhoseClaimWasRefusedIsNoLaps",
     Con(VueltaConParada(), {P(64000, false, 2, 2), P(80000, false, 2, 3), P(100000, false, 2, 4),
                             P(124000, false, 3, 4), C(2, 3)}),
     {{2, -1}}},
    // Its program clears a stop at each split: one at the box after the
    // line is no lap's when a split comes between.
    {"ASplitClearsTheStopBeforeIt",
     {P(1000, false, 1, 0), P(2000, true, 1, 0), P(5000, true, 1, 0), P(6000, false, 1, 0), P(20000, false, 1, 1),
      P(40000, false, 1, 2), P(64000, false, 2, 2), C(1, 2)},
     {{1, -1}}},
    {"AResetDropsTheStop",
     {P(1000, false, 1, 0), P(40000, false, 1, 2), P(60000, true, 1, 2), P(62000, true, 1, 2), R(),
      P(62100, false, 1, 2), P(64000, false, 2, 2), C(1, 2)},
     {{1, -1}}},
    // A claim whose path never reached its line (its positions lost) is
    // decided by the next claim with what it had.
    {"AClaimWhosePathNeverCameIsDecidedByTheNext",
     Con(VueltaConParada(), {C(1, 2), C(2, 2), P(130000, false, 3, 4)}), {{1, 3500}, {2, -1}}},
    // A car's watch that starts again (a new car under its number) counts
    // from where it is: no line passed.
    {"AWatchStartedAgainPassesNoLine",
     {P(1000, false, 5, 9), P(2000, false, 0, 0), C(1, 1), P(2100, true, 0, 0), P(5100, true, 0, 0),
      P(5200, false, 0, 0), P(6000, false, 1, 0)},
     {{1, 3000}}},
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

class ParadasVistasFilas : public ::testing::TestWithParam<Fila> {};

TEST_P(ParadasVistasFilas, EachLapGetsTheStopItsCarMadeOnIt) {
    const Fila& f = GetParam();
    ParadasVistas p;
    std::vector<ParadasVistas::Veredicto> dados;
    for (const Oido& o : f.oido) switch (o.tipo) {
            case Oido::Pos: p.Posicion(7, o.box, o.reloj, o.metas, o.parciales, dados); break;
            case Oido::Claim: p.Vuelta(7, 4, o.vuelta, o.paso, dados); break;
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
