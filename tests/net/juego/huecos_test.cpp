// The gap to the leader a client's standings and its results report show,
// from the crossings the host relays of the cars: at the line the car
// passed last, the leader's moment there on the lap he is on; laps when
// more than a lap behind; nothing from a moment of another lap (a crossing
// this program never learnt of), and nothing for a car out of the race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/net/juego/juego_fixture.h"
#include "tools/partida/informes.h"

namespace juego {
namespace {

constexpr double kS = 1.0 / 86400;

// A crossing as the host relays it: the line (3 the start, 1 and 2 the
// splits, 0 the finish), the car's laps and its moment of the race, s.
struct Cruce {
    int tipo, vueltas;
    double t;
};

std::string Tiempo(const Cruce& k) {
    return C(k.tipo) + C(k.vueltas) + CodificarTiempo(k.tipo == 0 ? 90 * kS : 30 * kS) + CodificarTiempo(k.t * kS) +
           C(249);
}

// A clean lap from `salida` on 90 s laps: the start crossing, then each
// line 30 s after the one before, `tercios` lines in all.
std::vector<Cruce> Vueltas(double salida, int tercios) {
    std::vector<Cruce> r = {{3, 1, salida}};
    for (int i = 1; i < tercios; ++i) {
        // A lap's time goes with the count of laps before it.
        const int linea = i % 3, vueltas = linea == 0 ? i / 3 : 1 + i / 3;
        r.push_back({linea == 0 ? 0 : linea, vueltas, salida + 30.0 * i});
    }
    return r;
}

// The field after the n-th '|' of a line.
std::string Campo(const std::string& l, int n) {
    size_t a = 0;
    for (int i = 0; i < n; ++i) a = l.find('|', a) + 1;
    return l.substr(a, l.find('|', a) - a);
}

TEST(Huecos, TheStandingsAndTheReportTakeTheGapAtTheLineTheCarPassedLast) {
    struct Caso {
        const char* que;
        std::vector<Cruce> lider, coche;
        bool retirado;
        const char *torre, *informe;  // the car's leader text; its report's first cell
        int vueltasCarrera = 10;
        bool sale = false;  // the car's program leaves the game after its crossings
    } casos[] = {
        {"the same line", Vueltas(2, 5), Vueltas(3.5, 5), false, " +0:01.500", " +0:01.500"},
        {"a split behind: the leader's moment at the line the car passed", Vueltas(2, 6), Vueltas(4, 5), false,
         " +0:02.000", " +0:02.000"},
        {"two splits behind", Vueltas(2, 7), Vueltas(6.25, 5), false, " +0:04.250", " +0:04.250"},
        {"more than a lap behind", Vueltas(2, 10), Vueltas(9, 5), false, " a 01 LAPS", " a 01 LAPS"},
        {"two laps behind", Vueltas(2, 13), Vueltas(9, 6), false, " a 02 LAPS", " a 02 LAPS"},
        // The host never relayed the leader's split 1 of his lap 2: his
        // split 1 is one of the lap before, no moment of the line on his lap.
        {"the leader's crossing of that line never told",
         {{3, 1, 2}, {1, 1, 32}, {2, 1, 62}, {0, 1, 92}, {2, 2, 152}},
         Vueltas(3, 5),
         false,
         "",
         ""},
        {"out of the race", Vueltas(2, 5), Vueltas(3.5, 5), true, " +0:01.500", "Not Classified"},
        // Both have their flag of a one-lap race, then the second leaves.
        {"gone after his flag", Vueltas(2, 4), Vueltas(3.5, 4), false, " +0:01.500", " +0:01.500", 1, true},
        // A lap down at the line, after the winner's flag: his time less the winner's.
        {"a lap down at the flag",
         Vueltas(2, 7),
         {{3, 1, 3}, {1, 1, 60}, {2, 1, 120}, {0, 1, 185}},
         false,
         " +0:03.000",
         " +0:03.000",
         2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia i(false);
        i.s.TipoSesion = SesionCarreraEnCurso;
        i.s.InicioCarrera = 1;
        i.s.VueltasCarrera = k.vueltasCarrera;
        TCoche& lider = i.Remoto(4, 1, "LIDER");
        TCoche& coche = i.Remoto(5, 3, "SEGUNDO");
        for (const Cruce& c : k.lider) i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(c)));
        for (const Cruce& c : k.coche) i.Recibir(1, Sub(SubTramaTiempo, 5, Tiempo(c)));
        // Off the track too long, as its program tells it.
        if (k.retirado) i.Recibir(1, Sub(SubTramaFisica, 5, "50" + std::string(50, ' ') + "00"));
        if (k.sale) i.p.OnlineSaleEquipo(3, "SEGUNDO", false);
        ASSERT_EQ(i.s.ListaCoches.front(), &lider);
        ASSERT_EQ(coche.FueraDeSesion(), k.retirado);
        const std::vector<std::string> torre = PosicionesPartida(i.s), informe = InformePartida(i.s);
        ASSERT_EQ(torre.size(), 2u);
        ASSERT_EQ(informe.size(), 2u);
        EXPECT_EQ(Campo(torre[1], 1), k.torre) << torre[1];
        EXPECT_EQ(Campo(informe[1], 1), k.informe) << informe[1];
        i.s.ListaCoches.clear();
        lider.RetirarCoche();
        coche.RetirarCoche();
    }
}

}  // namespace
}  // namespace juego
