// What a new host keeps for the programs of the old game that follow it
// late: every line claim it tells from the take-over on, sent once to each
// of those programs as it comes back, never to one that was following it
// already (it had them: a second copy would count the laps twice), and
// forgotten once every program of the old game is back or dropped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/clock.h"
#include "tests/net/juego/juego_fixture.h"

namespace relevo_tardio_lineas {

// A finish-line claim of a car of the new host's own (sub-frame 7).
std::string Linea(int coche, int vuelta) {
    return juego::Sub(SubTramaTiempo, coche,
                      juego::C(0) + juego::C(vuelta) + CodificarTiempo(70.5 / 86400) + CodificarTiempo(0) + juego::C(120));
}

// What happens after the take-over, in order: a team back ('v'), a team
// dropped ('s'), the old host's team replaced ('q'), a claim of the host's
// own car told ('l').
struct Paso {
    char que;
    int equipo;  // 'v', 's': the team; 'l': the lap claimed
};

struct Fila {
    const char* nombre;
    std::vector<Paso> pasos;
    // Claims each team got as it came back: {team, claims} for each 'v'.
    std::vector<std::pair<int, int>> recibidas;
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

class RelevoTardioLineas : public ::testing::TestWithParam<Fila> {};

// The new host (team 1) with a car of its own, and CARL's car (team 2) and
// BEA's (team 3) of the old game.
TEST_P(RelevoTardioLineas, EachProgramOfTheOldGameGetsTheClaimsItMissedOnce) {
    const Fila& f = GetParam();
    juego::Instancia host;
    host.s.TipoSesion = SesionPracticas;
    host.Local(4, "ANA");
    host.Remoto(5, 2, "CARL");
    host.Remoto(6, 3, "BEA");
    host.p.TomarCronos();
    std::vector<std::pair<int, int>> recibidas;
    for (const Paso& p : f.pasos) {
        host.canal.Olvidar();
        if (p.que == 'l') host.p.TiempoEnviado(Linea(4, p.equipo));
        if (p.que == 's') host.p.OnlineSaleEquipo(p.equipo, "", true);
        if (p.que == 'q') host.p.QuitarPersonasDe(p.equipo);
        if (p.que != 'v') continue;
        host.p.OnlineVuelveEquipo(p.equipo);
        int n = 0;
        for (const auto& e : host.canal.enviados) {
            EXPECT_EQ(e.equipo, p.equipo);
            if (!e.texto.empty() && DecodificarByte(e.texto[0]) == SubTramaTiempo) {
                EXPECT_EQ(e.texto, Linea(4, 1 + n));
                ++n;
            }
        }
        recibidas.emplace_back(p.equipo, n);
    }
    EXPECT_EQ(recibidas, f.recibidas);
}

const Fila kFilas[] = {
    {"BackLateGetsWhatWasToldBefore", {{'l', 1}, {'v', 2}, {'l', 2}, {'v', 3}}, {{2, 1}, {3, 2}}},
    {"AlreadyFollowingGetsNothingWhenItsLinkComesBackAgain",
     {{'v', 2}, {'l', 1}, {'v', 2}, {'l', 2}, {'v', 2}, {'v', 3}, {'v', 2}},
     {{2, 0}, {2, 0}, {2, 0}, {3, 2}, {2, 0}}},
    {"BackTwiceGetsThemOnce", {{'l', 1}, {'v', 3}, {'v', 3}, {'l', 2}, {'v', 2}, {'v', 3}}, {{3, 1}, {3, 0}, {2, 2}, {3, 0}}},
    {"NothingKeptOnceEveryTeamIsBack", {{'v', 2}, {'v', 3}, {'l', 1}, {'v', 7}}, {{2, 0}, {3, 0}, {7, 0}}},
    {"NothingKeptOnceTheOthersAreDropped", {{'l', 1}, {'s', 3}, {'v', 2}, {'l', 2}, {'v', 3}}, {{2, 1}, {3, 0}}},
    {"TheOldHostIsNoneToWaitFor", {{'q', 3}, {'l', 1}, {'v', 2}, {'l', 2}, {'v', 3}}, {{2, 1}, {3, 0}}},
};

INSTANTIATE_TEST_SUITE_P(Filas, RelevoTardioLineas, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

// A client that heard no host for a while (its link down, or a new host
// followed late) learns of a crossing another car made meanwhile: the lap
// that crossing began is no record only on the host's word, as on every
// other program; its own hearing says nothing of what the host watched.
TEST(RelevoTardioLineas, ALapBegunWhileAClientHeardNoHostIsNoRecordOnlyOnTheHostsWord) {
    constexpr double kSegundo = 1.0 / 86400;
    for (const bool loDiceElHost : {false, true}) {
        juego::Instancia cliente(false);
        cliente.s.TipoSesion = SesionCarreraEnCurso;
        cliente.s.InicioCarrera = plat::Now() - 100 * kSegundo;
        cliente.s.VueltasCarrera = 5;
        TCoche& c = cliente.Remoto(5, 3, "BEA");
        c.EstadoRedCoche = RedConduciendo;
        c.Vueltas = 1;
        cliente.p.VueltasSinVigilar();
        cliente.s.reloj.Advance(5000);
        // Her lap 1 ended 90 s into the race, before this program heard a
        // host again; the host relays it now.
        cliente.Recibir(1, juego::Sub(SubTramaTiempo, 5,
                                      juego::C(0) + juego::C(1) + CodificarTiempo(88 * kSegundo) +
                                          CodificarTiempo(90 * kSegundo) + juego::C(120)));
        ASSERT_EQ(c.Vueltas, 2) << loDiceElHost;
        if (loDiceElHost) cliente.Recibir(1, MensajeControl(MensajeSinRecord, juego::C(5) + "2"));
        EXPECT_EQ(c.VueltaSinRecord, loDiceElHost);
    }
}

}  // namespace relevo_tardio_lineas
