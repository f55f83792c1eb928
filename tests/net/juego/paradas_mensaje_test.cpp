// A lap's pit stop as the host tells it (122): a client marks that lap of
// that session with it, its own car's lap included (the host's word over
// its own clock), and takes it only from its host, whole, even when the
// word comes before the lap; the host tells its own car's stop as its lap
// leaves.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "engine/comun/codigo_numeros.h"
#include "tests/net/juego/juego_fixture.h"

namespace paradas_mensaje {
namespace {

using juego::C;
constexpr double kSegundo = 1.0 / 86400;

struct Fila {
    const char* nombre;
    int emisor;          // 1: the host
    std::string cuerpo;  // after the code
    int coche;           // whose laps are looked at: 5 another program's, 3 this one's
    int sesion;          // which session's list
    double antes, despues;  // lap 2's stop in seconds (-1: none) before and after
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

std::string Cuerpo(int coche, int sesion, double segundos, const std::string& vuelta) {
    return C(coche) + C(sesion) + CodificarTiempo(segundos * kSegundo) + vuelta;
}

const Fila kFilas[] = {
    {"ThePeersStop", 1, Cuerpo(5, SesionCarreraEnCurso, 4.321, "2"), 5, SesionCarreraEnCurso, -1, 4.321},
    {"TheOwnCarsStopIsTheHosts", 1, Cuerpo(3, SesionCarreraEnCurso, 4.3, "2"), 3, SesionCarreraEnCurso, 5.1, 4.3},
    {"NoStopClearsTheOwnMark", 1, Cuerpo(3, SesionCarreraEnCurso, 0, "2"), 3, SesionCarreraEnCurso, 5.1, -1},
    {"APracticeLap", 1, Cuerpo(5, SesionPracticas, 3.25, "2"), 5, SesionPracticas, -1, 3.25},
    {"TheOtherSessionsLapStays", 1, Cuerpo(5, SesionPracticas, 3.25, "2"), 5, SesionCarreraEnCurso, -1, -1},
    {"ALapNotRunStaysAlone", 1, Cuerpo(5, SesionCarreraEnCurso, 3.25, "7"), 5, SesionCarreraEnCurso, -1, -1},
    {"FromAClient", 3, Cuerpo(5, SesionCarreraEnCurso, 3.25, "2"), 5, SesionCarreraEnCurso, -1, -1},
    {"ALetterInTheLap", 1, Cuerpo(5, SesionCarreraEnCurso, 3.25, "2x"), 5, SesionCarreraEnCurso, -1, -1},
    {"CutShort", 1, C(5) + C(SesionCarreraEnCurso) + CodificarTiempo(3 * kSegundo), 5, SesionCarreraEnCurso, -1, -1},
    {"NoSession", 1, Cuerpo(5, 0, 3.25, "2"), 5, SesionPracticas, -1, -1},
    {"NoSuchCar", 1, Cuerpo(9, SesionCarreraEnCurso, 3.25, "2"), 5, SesionCarreraEnCurso, -1, -1},
};

class ParadaDelHost : public ::testing::TestWithParam<Fila> {};

TEST_P(ParadaDelHost, AClientMarksTheLapItNamesOnlyOnItsHostsWord) {
    const Fila& f = GetParam();
    juego::Instancia cliente(false);
    cliente.s.TipoSesion = SesionCarreraEnCurso;
    TCoche& ella = cliente.Remoto(5, 3, "BEA");
    TCoche& propio = cliente.Local(3, "ANA");
    for (TCoche* c : {&ella, &propio})
        for (auto* lista : {&c->ListaVueltasPractica, &c->ListaVueltasCarrera})
            for (int n = 1; n <= 3; ++n) {
                TTiemposCarrera v;
                v.Vuelta = static_cast<int16_t>(n);
                v.TiempoVuelta = 70 * kSegundo;
                v.TiempoParada = c == &propio && n == 2 ? 5.1 * kSegundo : -1;
                lista->push_back(v);
            }
    TCoche& c = f.coche == 5 ? ella : propio;
    auto& lista = ListaDeSesion(c, f.sesion);
    auto segundos = [](double t) { return t > 0 ? std::round(t / kSegundo * 1000) / 1000 : -1; };
    ASSERT_EQ(segundos(lista[1].TiempoParada), f.antes);
    cliente.Recibir(f.emisor, MensajeControl(MensajeParada, f.cuerpo));
    EXPECT_EQ(segundos(lista[1].TiempoParada), f.despues);
    // Its neighbours are no one's word.
    EXPECT_EQ(segundos(lista[0].TiempoParada), -1);
    EXPECT_EQ(segundos(lista[2].TiempoParada), -1);
}

INSTANTIATE_TEST_SUITE_P(Filas, ParadaDelHost, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

// The word comes by the link and the lap it marks by datagram, often a
// batch later (the host's own car's lap): the mark waits for its lap, and
// lands on no other lap when that one never comes.
TEST(ParadaDelHost, AStopHeardBeforeItsLapMarksItAsItComes) {
    juego::Instancia cliente(false);
    cliente.s.TipoSesion = SesionCarreraEnCurso;
    TCoche& ella = cliente.Remoto(5, 3, "BEA");
    auto vuelta = [&](int n) {
        TTiemposCarrera v;
        v.Vuelta = static_cast<int16_t>(n);
        v.TiempoVuelta = 70 * kSegundo;
        v.TiempoParada = -1;
        ella.ListaVueltasCarrera.push_back(v);
        cliente.p.AtenderParadas();
        return ella.ListaVueltasCarrera.back().TiempoParada;
    };
    vuelta(1);
    cliente.Recibir(1, MensajeControl(MensajeParada, Cuerpo(5, SesionCarreraEnCurso, 4.3, "2")));
    cliente.Recibir(1, MensajeControl(MensajeParada, Cuerpo(5, SesionCarreraEnCurso, 6.1, "4")));
    EXPECT_EQ(ella.ListaVueltasCarrera[0].TiempoParada, -1);
    EXPECT_EQ(vuelta(2), DecodificarTiempo(CodificarTiempo(4.3 * kSegundo)));
    // Lap 4's word, and lap 3 never came here: lap 5 is no one's.
    EXPECT_EQ(vuelta(5), -1);
    EXPECT_EQ(vuelta(4), -1);
}

// The host's own car: as its lap leaves, every program hears its stop, and
// the host's own list holds it as they will (to the millisecond); a host
// takes no one's word on it.
TEST(ParadaDelHost, TheHostsOwnCarsStopGoesWithItsLap) {
    juego::Instancia host(true);
    host.s.TipoSesion = SesionCarreraEnCurso;
    TCoche& c = host.Local(2, "HOSTA");
    TTiemposCarrera v;
    v.Vuelta = 4;
    v.TiempoParada = 3.4567 * kSegundo;
    c.ListaVueltasCarrera.push_back(v);
    host.Recibir(3, MensajeControl(MensajeParada, Cuerpo(2, SesionCarreraEnCurso, 9, "4")));
    EXPECT_EQ(c.ListaVueltasCarrera[0].TiempoParada, 3.4567 * kSegundo) << "a client's word";
    EXPECT_EQ(host.canal.Controles(MensajeParada), 0);
    const std::string vuelta = juego::Sub(SubTramaTiempo, 2,
                                          C(0) + C(4) + CodificarTiempo(70 * kSegundo) + CodificarTiempo(300 * kSegundo) + C(100));
    host.p.TiempoEnviado(vuelta);
    ASSERT_EQ(host.canal.Controles(MensajeParada), 1);
    EXPECT_EQ(host.canal.enviados.back().equipo, 0);
    const std::string t3 = CodificarTiempo(3.4567 * kSegundo);
    EXPECT_EQ(host.canal.enviados.back().texto, MensajeControl(MensajeParada, C(2) + C(SesionCarreraEnCurso) + t3 + "4"));
    EXPECT_EQ(c.ListaVueltasCarrera[0].TiempoParada, DecodificarTiempo(t3));
    // A split tells none.
    host.p.TiempoEnviado(juego::Sub(SubTramaTiempo, 2,
                                    C(1) + C(5) + CodificarTiempo(20 * kSegundo) + CodificarTiempo(320 * kSegundo) + C(100)));
    EXPECT_EQ(host.canal.Controles(MensajeParada), 1);
}

}  // namespace
}  // namespace paradas_mensaje
