// A game whose host dies with migration on, in every session: the host's
// runner with its own bot and one more, ANA offered as the backup, BEA a
// client. The backup takes over while BEA drives; every lap BEA drives
// after the hand-over counts on the new host as on BEA's own program, and
// the dead host's bots race on. A lap that ran through the hand-over counts
// and keeps its time in the race, but is no best lap and no circuit record
// on any program; the laps after it are. A lap through a stall of the host
// is one it watched late: timed, a best lap, pole or record as any other.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace relevo_vueltas {

using mesa_partida::Campo;
using mesa_partida::Dichas;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::LineaTabla;
using mesa_partida::Segundos;
using mesa_partida::VueltasDe;

// The standings line a program tells that holds `parte` (a driver's name), empty when none.
std::string LineaTablaDe(pruebas::Proceso& p, const std::string& parte) {
    p.Orden("tabla");
    std::string r;
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind("tabla ", 0) == 0 && l.find(parte) != std::string::npos) r = l;
    return r;
}

// The circuit record a program tells ("record <time> <holder>").
std::string Record(pruebas::Proceso& p) {
    p.Orden("tabla");
    std::string r;
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind("record ", 0) == 0) r = l;
    return r;
}

struct Sesion {
    const char* nombre;
    const char* lista;  // the laps of the session on a standings line
    std::vector<std::string> opciones;
};

// BEA's laps of the session as her own program lists them.
size_t Suyas(mesa_partida::Relevo& r, const std::string& lista) {
    return VueltasDe(LineaTabla(*r.bea, r.cocheBea), lista).size();
}

// The host, its bot and two clients on the test's clock: the host dies that
// many seconds after BEA completed her first lap of the session.
void HastaLaMuerte(mesa_partida::Relevo& r, const std::string& lista, int segundos) {
    r.Unirse({"m"}, {});
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, lista) >= 1; }, 12 * kMinuto, kSegundo)) << r.bea->Salida();
    r.Matar(segundos);
}

class RelevoVueltas : public ::testing::TestWithParam<Sesion> {};

// BEA drives two laps after it follows the new host: the new host counts
// each of them, and the dead host's two bots are still in the game on it,
// not out.
TEST_P(RelevoVueltas, EveryLapAfterTheHandOverCountsOnTheNewHost) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Sesion& s = GetParam();
    mesa_partida::Relevo r(s.opciones);
    HastaLaMuerte(r, s.lista, 20);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    const size_t suyas = Suyas(r, s.lista);
    const size_t contadas = VueltasDe(LineaTabla(ana, r.cocheBea), s.lista).size();
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, s.lista) >= suyas + 2; }, 9 * kMinuto, kSegundo))
        << bea.Salida();
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    const std::string suya = LineaTabla(bea, r.cocheBea), nuestra = LineaTabla(ana, r.cocheBea);
    EXPECT_EQ(VueltasDe(nuestra, s.lista).size() - contadas, VueltasDe(suya, s.lista).size() - suyas)
        << "BEA: " << suya << "\nnuevo host: " << nuestra;
    // The dead host's bots drive on, driven by the new host now, on every program.
    for (pruebas::Proceso* p : {&ana, &bea})
        for (const char* bot : {" HOSTA q ", " HOSTAB1 q "}) {
            const std::string linea = LineaTablaDe(*p, bot);
            EXPECT_FALSE(linea.empty()) << bot;
            EXPECT_EQ(linea.find(" fuera "), std::string::npos) << linea;
        }
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

// The host dies some seconds before BEA ends her running lap (in the time
// of her last one), so that she crosses her line while nobody hosts, long
// before ANA takes over: ANA counts that lap when its claim and the
// positions behind it come, as BEA's program did, and every lap after it;
// her count is the same on both programs ever after.
TEST_P(RelevoVueltas, ALapEndedInTheHandOverGapCountsOnTheNewHost) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Sesion& s = GetParam();
    mesa_partida::Relevo r(s.opciones);
    r.Unirse({"m"}, {});
    if (HasFatalFailure()) return;
    // Her first lap ended: the next is a flying lap. In practice the first
    // is out of her box, untimed, and her next lap is her only flying one
    // (she pits after it): the sample circuit's flying lap, 67 s or so.
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, s.lista) >= 1; }, 12 * kMinuto, kSegundo)) << r.bea->Salida();
    const std::vector<std::string> antes = VueltasDe(LineaTabla(*r.bea, r.cocheBea), s.lista);
    const double vuelta = Segundos(antes.back()) > 0 ? Segundos(antes.back()) : 67;
    ASSERT_GT(vuelta, 20) << antes.back();
    // Dead 8 s before her line: she crosses it a third of the way into the gap.
    r.Matar(static_cast<int>(vuelta) - 9);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, s.lista) > antes.size(); }, 20 * kSegundo, kSegundo / 6))
        << mesa_partida::Texto(antes) << "\n" << LineaTabla(bea, r.cocheBea);
    ASSERT_FALSE(ana.Dijo("pasa a ser el servidor")) << "she crossed her line with nobody hosting";
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    const size_t suyas = Suyas(r, s.lista);
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, s.lista) >= suyas + 2; }, 9 * kMinuto, kSegundo))
        << bea.Salida();
    ASSERT_TRUE(r.reloj.Pasos(2 * kSegundo));
    const std::string suya = LineaTabla(bea, r.cocheBea), nuestra = LineaTabla(ana, r.cocheBea);
    // The same laps, times and count, and the same best of the session.
    EXPECT_EQ(VueltasDe(nuestra, s.lista), VueltasDe(suya, s.lista))
        << "BEA: " << suya << "\nnuevo host: " << nuestra << "\n" << mesa_partida::Texto(Dichas(ana, "judge:"));
    for (const char* campo : {"q", "r"})
        EXPECT_EQ(Campo(nuestra, campo), Campo(suya, campo)) << campo << "\nBEA: " << suya << "\nnuevo host: " << nuestra;
    std::printf("[ figura ] %s: BEA %s\n  nuevo host %s\n", s.nombre, suya.c_str(), nuestra.c_str());
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

const Sesion kSesiones[] = {
    {"Practice", "practica", {"p12", "q1", "g1", "f1", "v2", "b1"}},
    {"Qualifying", "clasificacion", {"p0", "q12", "g1", "f1", "v2", "b1"}},
    {"Race", "carrera", {"p0", "q0", "g1", "f1", "v6", "b1"}},
};

INSTANTIATE_TEST_SUITE_P(Sesiones, RelevoVueltas, ::testing::ValuesIn(kSesiones),
                         [](const ::testing::TestParamInfo<Sesion>& i) { return std::string(i.param.nombre); });

// In qualifying, after ANA took the game over, BEA's program dies; she starts it again
// with her rejoin file and joins ANA's game, as she would have joined the
// first host's: ANA lets her take her own car again (no "name in the
// game"), with the laps she had driven, on both programs.
TEST(RelevoRegreso, ADriverWhoseProgramDiesAfterATakeOverComesBackToTheNewHost) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const std::filesystem::path llavero =
        std::filesystem::temp_directory_path() / ("brakkon-llavero-relevo-" + std::to_string(::getpid()));
    std::filesystem::remove(llavero);
    mesa_partida::Relevo r({"p0", "q12", "g1", "f1", "v2", "b1"});
    r.Unirse({"m"}, {"s3", "k" + llavero.string()});
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    // Her out lap and a timed lap: she has a qualifying time to come back to.
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, "clasificacion") >= 2; }, 12 * kMinuto, kSegundo));
    r.Matar(5);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.Relevado(*r.bea)) << r.bea->Salida();
    ASSERT_TRUE(r.reloj.Pasos(3 * kSegundo));
    const std::vector<std::string> suyas = VueltasDe(LineaTabla(ana, r.cocheBea), "clasificacion");
    ASSERT_FALSE(suyas.empty());

    ASSERT_EQ(::kill(r.bea->Pid(), SIGKILL), 0);
    r.reloj.Detener(*r.bea);
    EXPECT_EQ(r.bea->Fin(60000), 128 + SIGKILL);
    // Once ANA took her silent link for lost, she starts it again.
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return ana.Salida().find("el equipo \"BEA\"  ha caido de la sesion") != std::string::npos; }, kMinuto,
                                   kSegundo))
        << ana.Salida();
    pruebas::Proceso vuelta(pruebas::ClientePartida(r.puertoAna, "BEA", {"s4", "k" + llavero.string()}));
    r.reloj.Anadir(vuelta);
    const std::string listo = r.reloj.PasosHastaInicio(vuelta, "listo ", 3000);
    ASSERT_FALSE(listo.empty()) << vuelta.Salida() << "\n" << ana.Salida();
    EXPECT_EQ(std::atoi(listo.c_str() + 6), r.cocheBea) << listo;
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    EXPECT_EQ(VueltasDe(LineaTabla(ana, r.cocheBea), "clasificacion"), suyas) << LineaTabla(ana, r.cocheBea);
    EXPECT_EQ(VueltasDe(LineaTabla(vuelta, r.cocheBea), "clasificacion"), suyas) << LineaTabla(vuelta, r.cocheBea);
    for (pruebas::Proceso* p : {&ana, &vuelta}) p->Orden("fin");
    std::filesystem::remove(llavero);
}

// In a race of two laps the host dies part-way round BEA's second lap, her
// flying lap: that lap counts, with its time, but it is her best on no
// program, nor the circuit record; her best is her first lap, from the grid.
TEST(RelevoRecords, TheLapThroughAHandOverIsNoBestLapNorRecord) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    mesa_partida::Relevo r({"p0", "q0", "g1", "f1", "v2", "b1"});
    HastaLaMuerte(r, "carrera", 10);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return ana.Dijo("sesion 5 fase 0") || ana.Dijo("sesion 5 fase 3"); },
                                   10 * kMinuto, kSegundo));
    ASSERT_TRUE(r.reloj.Pasos(5 * kSegundo));
    const std::string suya = LineaTabla(ana, r.cocheBea);
    const std::vector<std::string> vueltas = VueltasDe(suya, "carrera");
    ASSERT_EQ(vueltas.size(), 2u) << suya;
    for (const std::string& v : vueltas) EXPECT_GT(Segundos(v), 50) << suya;
    for (pruebas::Proceso* p : {&ana, &bea}) {
        const std::string linea = LineaTabla(*p, r.cocheBea);
        EXPECT_EQ(VueltasDe(linea, "carrera"), vueltas) << linea;
        EXPECT_EQ(Campo(linea, "r"), vueltas[0]) << linea;
        // Whatever the circuit record, never the lap through the hand-over.
        const std::string record = Record(*p);
        EXPECT_EQ(record.find(" " + vueltas[1] + " "), std::string::npos) << record << " " << linea;
    }
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

// A race of two laps: `suceso` part-way round BEA's second lap, her flying
// lap (20 s after her first), then on to the flag and 5 s beyond.
void CarreraCon(mesa_partida::Relevo& r, const std::function<bool()>& suceso) {
    r.Unirse({"m"}, {});
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, "carrera") >= 1; }, 12 * kMinuto, kSegundo)) << r.bea->Salida();
    ASSERT_TRUE(r.reloj.Pasos(20 * kSegundo));
    ASSERT_TRUE(suceso());
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return r.host.Dijo("sesion 5 fase 0") || r.host.Dijo("sesion 5 fase 3"); },
                                   10 * kMinuto, kSegundo));
    ASSERT_TRUE(r.reloj.Pasos(5 * kSegundo));
}

// ANA's and BEA's programs show both cars' race laps and bests, and the
// circuit record, as the host's.
void ComoElHost(mesa_partida::Relevo& r, const std::string& record) {
    for (pruebas::Proceso* p : {r.ana.get(), r.bea.get()}) {
        for (const int coche : {r.cocheAna, r.cocheBea}) {
            const std::string nuestra = LineaTabla(r.host, coche), linea = LineaTabla(*p, coche);
            EXPECT_EQ(VueltasDe(linea, "carrera"), VueltasDe(nuestra, "carrera")) << linea << "\nhost: " << nuestra;
            EXPECT_EQ(Campo(linea, "r"), Campo(nuestra, "r")) << (p == r.bea.get() ? "BEA " : "ANA ") << linea << "\nhost: " << nuestra;
        }
        EXPECT_EQ(Record(*p), record);
    }
}

// The fastest of a car's laps as its standings line reads them.
std::string LaMejor(const std::vector<std::string>& vueltas) {
    std::string mejor = "-:--.---";
    for (const std::string& v : vueltas)
        if (Segundos(v) > 0 && (Segundos(mejor) < 0 || Segundos(v) < Segundos(mejor))) mejor = v;
    return mejor;
}

// The host's program stands (its system stopped it) part-way round BEA's
// second lap, her flying lap, while her program and ANA's drive on, for 1
// to 10 s. What they sent meanwhile comes at once when it is back, their
// line claims by their links apart from their positions: the host judges
// nothing of theirs impossible and refuses no line. It watched that lap,
// late: it counts with its time and is her best lap (and may be the
// circuit record) as any other, on every program alike.
class PausaRecords : public ::testing::TestWithParam<int> {};

TEST_P(PausaRecords, TheLapThroughAStallOfTheHostIsTimedAndABestLapOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    mesa_partida::Relevo r({"p0", "q0", "g1", "f1", "v2", "b1"});
    CarreraCon(r, [&] { return r.reloj.Parado(r.host, GetParam()); });
    if (HasFatalFailure()) return;
    const std::string suya = LineaTabla(r.host, r.cocheBea);
    const std::vector<std::string> vueltas = VueltasDe(suya, "carrera");
    EXPECT_TRUE(Dichas(r.host, "judge:").empty()) << mesa_partida::Texto(Dichas(r.host, "judge:"));
    ASSERT_EQ(vueltas.size(), 2u) << suya;
    for (const std::string& v : vueltas) EXPECT_GT(Segundos(v), 50) << suya;
    EXPECT_EQ(Campo(suya, "r"), LaMejor(vueltas)) << suya;
    const std::string record = Record(r.host);
    ComoElHost(r, record);
    mesa_partida::MismoInforme(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "tras la bandera");
    std::printf("[ figura ] host parado %d ms: vueltas de BEA %s %s, record %s\n", GetParam(), vueltas[0].c_str(),
                vueltas[1].c_str(), record.c_str());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()}) p->Orden("fin");
}

INSTANTIATE_TEST_SUITE_P(Paradas, PausaRecords, ::testing::Values(1000, 2000, 5000, 7000, 10000),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "ms"; });

// The host's program stands from 8 s before BEA would end her running lap
// in the time of her last one (`dentro` seconds into the running lap) until
// her program ended it, at most 10 s: the stall's ms, 0 when not so.
int ParadoSobreLaMeta(mesa_partida::Relevo& r, const std::string& lista, int dentro) {
    const std::vector<std::string> suyas = VueltasDe(LineaTabla(*r.bea, r.cocheBea), lista);
    if (suyas.empty() || !r.reloj.Pasos(static_cast<int>((Segundos(suyas.back()) - 8 - dentro) * kSegundo))) return 0;
    if (Suyas(r, lista) != suyas.size()) return 0;
    return r.reloj.ParadoHasta(r.host, [&] { return Suyas(r, lista) > suyas.size(); }, 10 * kSegundo, kSegundo / 6);
}

// The host's program stands from some seconds before BEA ends her flying
// lap until her own program has ended it: her crossing, made during the
// stall, counts on her program at once and on the host as it reads it,
// late, with the positions that lead to it. The host times it and keeps it
// as any lap it watched: her best lap as on her own program, and every
// program's bests and record read as the host's.
TEST(PausaMeta, TheOwnCarsLapEndedDuringTheHostsStallIsHerBestLapOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    mesa_partida::Relevo r({"p0", "q0", "g1", "f1", "v2", "b1"});
    int parado = 0;
    // Her first lap, from the grid, is the longer: 20 s into the second.
    CarreraCon(r, [&] { return (parado = ParadoSobreLaMeta(r, "carrera", 20)) > 0; });
    if (HasFatalFailure()) return;
    const std::string suya = LineaTabla(r.host, r.cocheBea);
    const std::vector<std::string> vueltas = VueltasDe(suya, "carrera");
    ASSERT_EQ(vueltas.size(), 2u) << suya;
    for (const std::string& v : vueltas) EXPECT_GT(Segundos(v), 50) << suya;
    EXPECT_EQ(Campo(suya, "r"), LaMejor(vueltas)) << suya;
    EXPECT_TRUE(Dichas(r.host, "judge:").empty()) << mesa_partida::Texto(Dichas(r.host, "judge:"));
    const std::string record = Record(r.host);
    ComoElHost(r, record);
    mesa_partida::MismoInforme(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "tras la bandera");
    std::printf("[ figura ] host parado %d ms sobre la meta de BEA: vueltas %s %s, record %s\n", parado,
                vueltas[0].c_str(), vueltas[1].c_str(), record.c_str());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()}) p->Orden("fin");
}

// The host runs on, but a burst of 1 to 2 s of the datagrams to BEA's
// program is lost on her link only, part-way round her flying lap: she
// hears nothing from her host longer than a stall of it would leave. Nobody
// stood, every program watched: her lap is her best and may be the record,
// and every program's standings and record read alike, as the host's.
class PerdidasRecords : public ::testing::TestWithParam<int> {};

TEST_P(PerdidasRecords, ABurstOfDatagramsLostOnOneClientsLinkLeavesEveryProgramsBestsAsTheHosts) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    mesa_partida::Relevo r({"p0", "q0", "g1", "f1", "v2", "b1"});
    CarreraCon(r, [&] {
        r.bea->Orden("sordo " + std::to_string(GetParam()));
        return true;
    });
    if (HasFatalFailure()) return;
    std::string perdidos;
    for (const std::string& l : Dichas(*r.bea, "perdidos ")) perdidos = l.substr(9);
    EXPECT_GT(std::atoi(perdidos.c_str()), 0) << r.bea->Salida();
    const std::string suya = LineaTabla(r.host, r.cocheBea);
    const std::vector<std::string> vueltas = VueltasDe(suya, "carrera");
    ASSERT_EQ(vueltas.size(), 2u) << suya;
    // Her flying lap, through the burst, is her best on the host, as every lap it watched.
    const std::string mejor = Segundos(vueltas[1]) < Segundos(vueltas[0]) ? vueltas[1] : vueltas[0];
    EXPECT_EQ(Campo(suya, "r"), mejor) << suya;
    const std::string record = Record(r.host);
    ComoElHost(r, record);
    std::printf("[ figura ] %d ms (%s datagramas) perdidos por BEA: vueltas %s %s, mejor %s, record %s\n",
                GetParam(), perdidos.c_str(), vueltas[0].c_str(), vueltas[1].c_str(), mejor.c_str(), record.c_str());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()}) p->Orden("fin");
}

// In qualifying alike: BEA's program ends a flying lap during the host's
// stall; that lap counts with its time, and is her qualifying time when it
// is her fastest, on every program alike, the grid and the record too.
TEST(PausaMeta, TheOwnCarsQualifyingLapEndedDuringTheHostsStallIsAQualifyingTimeOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    mesa_partida::Relevo r({"p0", "q12", "g1", "f1", "v2", "b1"});
    r.Unirse({"m"}, {});
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, "clasificacion") >= 2; }, 12 * kMinuto, kSegundo))
        << r.bea->Salida();
    const int parado = ParadoSobreLaMeta(r, "clasificacion", 0);
    ASSERT_GT(parado, 0);
    ASSERT_TRUE(r.reloj.Pasos(5 * kSegundo));
    const std::string suya = LineaTabla(r.host, r.cocheBea);
    const std::vector<std::string> vueltas = VueltasDe(suya, "clasificacion");
    ASSERT_GE(vueltas.size(), 3u) << suya;
    const std::string parada = vueltas[vueltas.size() - 1];
    EXPECT_GT(Segundos(parada), 50) << suya;
    EXPECT_EQ(Campo(suya, "q"), LaMejor(vueltas)) << suya;
    EXPECT_TRUE(Dichas(r.host, "judge:").empty()) << mesa_partida::Texto(Dichas(r.host, "judge:"));
    const std::string record = Record(r.host);
    for (pruebas::Proceso* p : {r.ana.get(), r.bea.get()}) {
        const std::string linea = LineaTabla(*p, r.cocheBea);
        EXPECT_EQ(VueltasDe(linea, "clasificacion"), vueltas) << linea << "\nhost: " << suya;
        EXPECT_EQ(Campo(linea, "q"), Campo(suya, "q")) << linea << "\nhost: " << suya;
        EXPECT_EQ(Campo(linea, "parrilla"), Campo(suya, "parrilla")) << linea << "\nhost: " << suya;
        EXPECT_EQ(Record(*p), record);
    }
    mesa_partida::MismoInforme(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "tras la parada");
    std::printf("[ figura ] host parado %d ms sobre la meta de BEA en clasificacion: vuelta %s, q %s, record %s\n",
                parado, parada.c_str(), Campo(suya, "q").c_str(), record.c_str());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()}) p->Orden("fin");
}

// The grid of a race a host's stall ran through qualifying's only timed
// lap: the host's program stands 2 s (more than its frames' gaps by far)
// while every car drives its one timed lap, with no practice before. Each
// car keeps its qualifying time on every program and the race's grid is
// theirs, by time, alike everywhere: not the roster, which puts the host's
// own driver on pole.
TEST(PausaClasificacion, AStallOfTheHostAcrossTheOnlyTimedLapLeavesEveryQualifyingTimeAndTheGrid) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    // Qualifying of two laps, the out lap and a timed one, and the time they take.
    mesa_partida::Relevo r({"s1", "p0", "q3", "g1", "f1", "v1", "b1", "Q2"});
    r.Unirse({"s2"}, {"s3"});
    if (HasFatalFailure()) return;
    // Every car on its timed lap: BEA's out lap done, 20 s into the next.
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(r, "clasificacion") >= 1; }, 6 * kMinuto, kSegundo))
        << r.bea->Salida();
    ASSERT_TRUE(r.reloj.Pasos(20 * kSegundo));
    ASSERT_TRUE(r.reloj.Parado(r.host, 2000));
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return r.host.Llego("sesion 4 fase"); }, 4 * kMinuto, kSegundo))
        << r.host.Salida();
    ASSERT_TRUE(r.reloj.Pasos(3 * kSegundo));
    std::vector<std::pair<double, int>> tiempos;  // qualifying time, car
    std::vector<std::string> suyas;
    r.host.Orden("tabla");
    for (const std::string& l : r.host.HastaInicio("llegada"))
        if (l.rfind("tabla ", 0) == 0) suyas.push_back(l);
    ASSERT_EQ(suyas.size(), 4u) << mesa_partida::Texto(suyas);
    for (const std::string& l : suyas) {
        const std::vector<std::string> vueltas = VueltasDe(l, "clasificacion");
        ASSERT_EQ(vueltas.size(), 2u) << l;
        EXPECT_GT(Segundos(vueltas[1]), 50) << l;
        EXPECT_EQ(Campo(l, "q"), vueltas[1]) << "its timed lap is its qualifying time: " << l;
        tiempos.emplace_back(Segundos(Campo(l, "q")), std::atoi(l.c_str() + 6));
    }
    std::sort(tiempos.begin(), tiempos.end());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()})
        for (size_t i = 0; i < tiempos.size(); ++i) {
            const std::string linea = LineaTabla(*p, tiempos[i].second);
            EXPECT_EQ(Campo(linea, "parrilla"), std::to_string(i + 1)) << linea;
            EXPECT_EQ(Campo(linea, "q"), Campo(LineaTabla(r.host, tiempos[i].second), "q")) << linea;
        }
    mesa_partida::MismoInforme(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "en la parrilla");
    std::printf("[ figura ] parrilla tras la parada: %s\n", mesa_partida::Texto(suyas).c_str());
    for (pruebas::Proceso* p : {&r.host, r.ana.get(), r.bea.get()}) p->Orden("fin");
}

INSTANTIATE_TEST_SUITE_P(Perdidas, PerdidasRecords, ::testing::Values(1000, 1500, 2000),
                         [](const ::testing::TestParamInfo<int>& i) { return std::to_string(i.param) + "ms"; });

}  // namespace relevo_vueltas
