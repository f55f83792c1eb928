// Every program of a game shows one race: a host with three bots and a
// client race on the test's clock, a third program joins while they race,
// and the client's program is killed and comes back under its name with
// the rejoin secret it kept in its player's file; and a host with a bot
// dies with migration on, its backup racing on. At
// every look, every program's race order and its tower, garage-table and
// ticker texts are the same as the host's: laps and line times as the host
// counts them, remote cars included, and no gap made from a time never set.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace misma_clasificacion {

using mesa_partida::kFotogramaMs;
using mesa_partida::kSegundo;
using mesa_partida::kMinuto;
using mesa_partida::Respuesta;
using mesa_partida::LineaTabla;
using mesa_partida::Posiciones;
using mesa_partida::Texto;
using mesa_partida::VueltasLider;
using mesa_partida::VueltasDe;
using mesa_partida::GapDeNingunTiempo;
using mesa_partida::Informe;
using mesa_partida::Mesa;
using mesa_partida::Dichas;
using mesa_partida::VueltasEnCarrera;
using mesa_partida::Fuera;
using mesa_partida::Relevo;
using mesa_partida::MismoInforme;

TEST(MismaClasificacion, EveryProgramShowsTheSameRaceThroughALateJoinAndARejoin) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Mesa m;
    // The host's driver and three bots of its own; a race of three laps
    // after a minute of practice and one of qualifying.
    pruebas::Proceso host(pruebas::HostPartida(m.Puerto(), "HOSTA", {"s1", "p1", "q1", "g1", "f2", "v3", "b3"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    const std::filesystem::path llavero =
        std::filesystem::temp_directory_path() / ("brakkon-llavero-misma-" + std::to_string(::getpid()));
    std::filesystem::remove(llavero);
    pruebas::Proceso cliente(pruebas::ClientePartida(m.Puerto(), "CLIB", {"s2", "k" + llavero.string()}));
    reloj.Anadir(cliente);
    const std::string listo = reloj.PasosHastaInicio(cliente, "listo ", 2000);
    ASSERT_FALSE(listo.empty());
    const int clib = std::atoi(listo.c_str() + 6);

    ASSERT_TRUE(reloj.PasosHasta(cliente, "sesion 4 fase 2", 4 * kMinuto));
    // Through the start and the first lap, every two seconds.
    std::vector<std::string> antes;
    while (VueltasLider(antes) < 2) {
        ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
        m.MismasPosiciones(reloj, host, {&cliente}, "primera vuelta");
        antes = m.ultimas_;
        ASSERT_LT(reloj.Fotogramas(), 12L * kMinuto) << Texto(antes);
    }
    ASSERT_EQ(antes.size(), 5u) << Texto(antes);
    // Every car has crossed a line by now: each shows a gap or laps, none empty.
    for (size_t i = 1; i < antes.size(); ++i) EXPECT_EQ(antes[i].find("||"), std::string::npos) << antes[i];

    // A third program joins the race under way: from its first look it
    // has the laps and line times it missed.
    pruebas::Proceso tarde(pruebas::ClientePartida(m.Puerto(), "TARDE", {"s3"}));
    reloj.Anadir(tarde);
    ASSERT_FALSE(reloj.PasosHastaInicio(tarde, "listo ", 2000).empty());
    ASSERT_TRUE(reloj.Pasos(5));
    for (int i = 0; i < 10; ++i) {
        m.MismasPosiciones(reloj, host, {&cliente, &tarde}, "tras unirse tarde");
        ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
    }

    // The client's program dies and its player comes back under his name.
    const int vueltasAntes = VueltasDe(Posiciones(host), clib);
    ASSERT_GT(vueltasAntes, 1) << Texto(m.ultimas_);
    ASSERT_EQ(::kill(cliente.Pid(), SIGKILL), 0);
    reloj.Detener(cliente);
    EXPECT_EQ(cliente.Fin(60000), 128 + SIGKILL);
    // Until the host has taken the silent link for lost.
    ASSERT_TRUE(reloj.PasosHasta([&] { return host.Salida().find("caido de la sesion") != std::string::npos; }, kMinuto,
                                 kSegundo))
        << host.Salida();
    pruebas::Proceso vuelta(pruebas::ClientePartida(m.Puerto(), "CLIB", {"s4", "k" + llavero.string()}));
    reloj.Anadir(vuelta);
    const std::string otraVez = reloj.PasosHastaInicio(vuelta, "listo ", 3000);
    ASSERT_FALSE(otraVez.empty()) << host.Salida();
    const int clibOtraVez = std::atoi(otraVez.c_str() + 6);
    ASSERT_TRUE(reloj.Pasos(5));
    // He races on from the laps he ran, on every program, his own too: at
    // most the lap he left part-way is lost (he drives it again from the
    // line at the pit lane).
    m.MismasPosiciones(reloj, host, {&tarde, &vuelta}, "al volver");
    const int vueltasAlVolver = VueltasDe(m.ultimas_, clibOtraVez);
    EXPECT_GE(vueltasAlVolver, vueltasAntes - 1) << Texto(m.ultimas_);
    EXPECT_LE(vueltasAlVolver, vueltasAntes) << Texto(m.ultimas_);
    // To the flag and through the finish period, every two seconds.
    while (!host.Dijo("sesion 5 fase 0") && reloj.Fotogramas() < 30L * kMinuto) {
        m.MismasPosiciones(reloj, host, {&tarde, &vuelta}, "tras volver");
        ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
    }
    ASSERT_TRUE(host.Dijo("sesion 5 fase 0"));
    // He drove on from the pit lane: his next laps were counted on top.
    EXPECT_GT(VueltasDe(m.ultimas_, clibOtraVez), vueltasAlVolver) << Texto(m.ultimas_);
    for (int i = 0; i < 5; ++i) {
        m.MismasPosiciones(reloj, host, {&tarde, &vuelta}, "tras la bandera");
        ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
    }
    // What the results report reads of him (bests, grid place, laps, state,
    // the laps of each session) is the same on every program, his own too.
    const std::string suya = LineaTabla(host, clibOtraVez);
    ASSERT_FALSE(suya.empty());
    EXPECT_EQ(LineaTabla(vuelta, clibOtraVez), suya);
    EXPECT_EQ(LineaTabla(tarde, clibOtraVez), suya);
    for (pruebas::Proceso* p : {&host, &tarde, &vuelta}) p->Orden("fin");
    std::filesystem::remove(llavero);
}

// What a program's view follows: "camara <car> visible <1|0> estado
// <network state> fuera <1|0>", or "camara -".
std::string Camara(pruebas::Proceso& p) {
    p.Orden("camara");
    std::string r;
    for (const std::string& l : p.HastaInicio("camara")) r = l;
    return r;
}

// Two people, one on the host's program and one on a client's, qualify
// and then take their places on the grid and never drive off: each
// retires 30 s after the lights, having passed no line of the race. Both
// programs rank the two alike, at every look and in the results report,
// whichever of them is the program's own: what a car passed in qualifying
// is no line of the race on any program. Each retired person's view
// follows a car still racing, not the other person's, out a moment later.
TEST(MismaClasificacion, TwoPeopleWhoRetireAreRankedAlikeOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Mesa m;
    pruebas::Proceso host(pruebas::HostPartida(m.Puerto(), "HOSTA", {"h", "s5", "p0", "q5", "g1", "f1", "v2", "b2"}));
    pruebas::RelojProcesos reloj({&host}, kFotogramaMs);
    ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
    pruebas::Proceso cliente(pruebas::ClientePartida(m.Puerto(), "CLIB", {"h", "s6"}));
    reloj.Anadir(cliente);
    ASSERT_FALSE(reloj.PasosHastaInicio(cliente, "listo ", 2000).empty());
    ASSERT_TRUE(reloj.PasosHasta(host, "sesion 4 fase 3", 8 * kMinuto));
    // Both stand on the grid past the half minute: out, both.
    ASSERT_TRUE(reloj.Pasos(35 * kSegundo));
    for (int i = 0; i < 3; ++i) {
        m.MismasPosiciones(reloj, host, {&cliente}, "retirados");
        ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
    }
    for (pruebas::Proceso* p : {&host, &cliente}) {
        const std::string camara = Camara(*p);
        EXPECT_NE(camara.find(" visible 1 estado 3 fuera 0"), std::string::npos) << camara;
    }
    // To the flag: the bots finish, the two people are out.
    ASSERT_TRUE(reloj.PasosHasta([&] { return host.Dijo("sesion 5 fase 0") || host.Dijo("sesion 5 fase 3"); },
                                 10 * kMinuto, kSegundo));
    ASSERT_TRUE(reloj.Pasos(5 * kSegundo));
    const std::vector<std::string> suyo = Informe(host), otro = Informe(cliente);
    ASSERT_EQ(suyo.size(), 4u) << Texto(suyo);
    EXPECT_EQ(otro, suyo) << "host:\n" << Texto(suyo) << "cliente:\n" << Texto(otro);
    // The two people are last, both out after 30 s off the track.
    for (size_t i = 2; i < suyo.size(); ++i) EXPECT_NE(suyo[i].find("Not Classified"), std::string::npos) << suyo[i];
    for (pruebas::Proceso* p : {&host, &cliente}) p->Orden("fin");
}

// With migration on, the host's program dies in the race: its backup takes
// the game over, the host's bot races on (driven by the new host now), and
// both programs left end the race with one classification, the bot in it
// with every lap.
TEST(MismaClasificacion, TheHostsBotRacesOnAfterAMigrationAndBothProgramsLeftRankAlike) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Relevo r({"s1", "p1", "q1", "g1", "f2", "v2", "b1"});
    r.HastaLaMuerte(10);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.HastaElFinal()) << ana.Salida();
    const std::vector<std::string> suyo = Informe(ana), otro = Informe(bea);
    EXPECT_EQ(otro, suyo) << "nuevo host:\n" << Texto(suyo) << "cliente:\n" << Texto(otro) << "posiciones:\n" << Texto(Posiciones(ana)) << Texto(Posiciones(bea));
    const auto bot = std::find_if(suyo.begin(), suyo.end(),
                                  [](const std::string& l) { return l.find(" Hostab1|") != std::string::npos; });
    ASSERT_NE(bot, suyo.end()) << Texto(suyo);
    EXPECT_EQ(bot->find("Not Classified"), std::string::npos) << Texto(suyo);
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

// A car's race laps on its standings line and its start lap (the word
// after "salida").
std::vector<std::string> VueltasCarrera(const std::string& linea) {
    std::vector<std::string> r;
    const size_t a = linea.find(" carrera");
    if (a == std::string::npos) return r;
    for (size_t p = a + 8; p < linea.size();) {
        const size_t b = linea.find(' ', p + 1);
        r.push_back(linea.substr(p + 1, b == std::string::npos ? std::string::npos : b - p - 1));
        p = b == std::string::npos ? linea.size() : b;
    }
    return r;
}
double Segundos(const std::string& tiempo) {
    int m = 0;
    double s = 0;
    return std::sscanf(tiempo.c_str(), "%d:%lf", &m, &s) == 2 ? m * 60 + s : -1;
}

// The host's program dies as the clients near the end of their first lap,
// and one of them crosses the line before the backup has taken the game
// over: the lap counts. No program's count of its own car ever goes back
// (no lap is driven twice), each car runs the race's two laps and no more,
// both programs left show one tower at every look after the hand-over and
// write one results report, and the host's bots, taken over part-way round
// their lap, finish classified with every lap timed: the lap they crossed
// while nobody hosted (the time of the hand-over in it) ends their first
// lap, not their start.
TEST(MismaClasificacion, ALineCrossedWhileNobodyHostsCountsOnEveryProgramLeft) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Relevo r({"s1", "p1", "q1", "g1", "f2", "v2", "b1"});
    r.HastaLaMuerte(50);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    const size_t antes = VueltasEnCarrera(ana).size() + VueltasEnCarrera(bea).size();
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    // A client's car completed a lap while nobody hosted.
    ASSERT_GT(VueltasEnCarrera(ana).size() + VueltasEnCarrera(bea).size(), antes);
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    while (!ana.Dijo("sesion 5 fase 0") && !ana.Dijo("sesion 5 fase 3")) {
        r.m.MismasPosiciones(r.reloj, ana, {&bea}, "tras el relevo");
        ASSERT_TRUE(r.reloj.Pasos(3 * kSegundo));
        ASSERT_LT(r.reloj.Fotogramas(), 20L * kMinuto);
    }
    ASSERT_TRUE(r.HastaElFinal()) << ana.Salida();
    for (pruebas::Proceso* p : {&ana, &bea}) {
        const std::vector<int> v = VueltasEnCarrera(*p);
        std::string t;
        for (int n : v) t += " " + std::to_string(n);
        EXPECT_EQ(v, (std::vector<int>{1, 2, 3})) << t;
    }
    for (int coche : {r.cocheAna, r.cocheBea}) {
        const std::string suya = LineaTabla(ana, coche);
        EXPECT_NE(suya.find(" vueltas 3 "), std::string::npos) << suya;
        EXPECT_EQ(LineaTabla(bea, coche), suya);
    }
    // Every car's laps: a start from the grid to the line in seconds, then
    // one time for each lap it completed; the host's bots' first lap holds
    // the hand-over.
    for (int coche = 1; coche <= 4; ++coche) {
        const std::string suya = LineaTabla(ana, coche);
        EXPECT_EQ(LineaTabla(bea, coche), suya);
        const double salida = Segundos(mesa_partida::Campo(suya, "salida"));
        EXPECT_TRUE(salida > 0 && salida < 10) << suya;
        const std::vector<std::string> vueltas = VueltasCarrera(suya);
        EXPECT_EQ(static_cast<int>(vueltas.size()), std::atoi(mesa_partida::Campo(suya, "vueltas").c_str()) - 1) << suya;
        for (const std::string& v : vueltas) EXPECT_GT(Segundos(v), 50) << suya;
    }
    MismoInforme(r.reloj, ana, {&bea}, "tras la bandera");
    const std::vector<std::string> suyo = Informe(ana);
    // The dead host's bots, its driver one of them, race on from where it
    // last put them, part-way round their lap: every lap of theirs counts.
    ASSERT_EQ(suyo.size(), 4u) << Texto(suyo);
    for (const std::string& l : suyo) EXPECT_EQ(l.find("Not Classified"), std::string::npos) << Texto(suyo);
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

// The host's program dies just after the lights while its driver, a
// person, stands on the grid: the programs left show him out as soon as
// each knows a new host replaced his program's (the new host at once, the
// other client when it follows it), not after his silence ran long. The
// new host tells the other client every car again as it follows it: each
// program's chat says once that he joined (as it joined) and once that he
// fell, never that he joined again; both programs left write one report,
// his row once and as the new host has it, not a car made anew from its
// description.
TEST(MismaClasificacion, TheDeadHostsDriverIsOutAsSoonAsANewHostReplacedHimFallsOnceAndKeepsOneRow) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Relevo r({"h", "s1", "p0", "q0", "g1", "f1", "v2", "b0"});
    r.HastaLaMuerte(3);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    for (pruebas::Proceso* p : {&ana, &bea}) EXPECT_FALSE(Fuera(*p, 1)) << LineaTabla(*p, 1);
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    EXPECT_TRUE(Fuera(ana, 1)) << LineaTabla(ana, 1);
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    EXPECT_TRUE(Fuera(bea, 1)) << LineaTabla(bea, 1);
    ASSERT_TRUE(r.reloj.Pasos(5 * kSegundo));
    // Each program heard once that he joined, as it joined; then that he fell.
    for (pruebas::Proceso* p : {&ana, &bea}) {
        std::string suyas;
        int unido = 0, caido = 0;
        for (const std::string& l : Dichas(*p, "chat ")) {
            if (l.find("\"HOSTA\"") == std::string::npos) continue;
            suyas += "  " + l + "\n";
            unido += l.find("se ha unido a la partida") != std::string::npos;
            caido += l.find("ha caido de la partida") != std::string::npos;
        }
        EXPECT_EQ(unido, 1) << suyas;
        EXPECT_EQ(caido, 1) << suyas;
    }
    MismoInforme(r.reloj, ana, {&bea}, "tras el relevo");
    const std::vector<std::string> suyo = Informe(ana), otro = Informe(bea);
    EXPECT_EQ(otro, suyo) << "nuevo host:\n" << Texto(suyo) << "cliente:\n" << Texto(otro);
    EXPECT_EQ(std::count_if(otro.begin(), otro.end(), [](const std::string& l) { return l.find(" Hosta|") != std::string::npos; }),
              1)
        << Texto(otro);
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

// A race of one lap: ANA's program leaves the game 10 s after her flag,
// within the finish period, and the finish period runs on. She stays in
// every report classified by her flag (her place, gap and race time), not
// "Not Classified" as a driver who gave up: on the host, as written at
// any moment of the finish period, and on BEA's program alike.
TEST(MismaClasificacion, ADriverWhoLeavesAfterHerFlagIsClassifiedByItOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Relevo r({"s1", "p0", "q0", "g1", "f2", "v1", "b1"});
    r.Unirse({"s2"}, {"s3"});
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    // Until the host took her flag.
    auto llego = [&] {
        r.host.Orden("tabla");
        const std::vector<std::string> tabla = r.host.HastaInicio("llegada");
        return !tabla.empty() && (tabla.back() + " ").find(" " + std::to_string(r.cocheAna) + " ") != std::string::npos;
    };
    ASSERT_TRUE(r.reloj.PasosHasta(llego, 8 * kMinuto, kSegundo)) << r.host.Salida();
    ASSERT_TRUE(r.reloj.Pasos(10 * kSegundo));
    const std::vector<std::string> antes = Informe(r.host);
    ana.Orden("salir");
    r.reloj.Detener(ana);
    EXPECT_EQ(ana.Fin(60000), 0);
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return Fuera(r.host, r.cocheAna) && Fuera(bea, r.cocheAna); }, kMinuto, kSegundo));
    ASSERT_TRUE(r.reloj.Pasos(20 * kSegundo));
    // Still the finish period.
    ASSERT_EQ(Dichas(r.host, "sesion ").back().rfind("sesion 5 fase", 0), 0u) << r.host.Salida();
    const std::vector<std::string> suyo = Informe(r.host);
    // Her row as it read before she left: place, gap and time.
    const auto suya = [](const std::vector<std::string>& v) {
        for (const std::string& l : v)
            if (l.find(" Ana|") != std::string::npos) return l;
        return std::string();
    };
    ASSERT_FALSE(suya(antes).empty()) << Texto(antes);
    EXPECT_EQ(suya(suyo), suya(antes)) << "antes:\n" << Texto(antes) << "despues:\n" << Texto(suyo);
    EXPECT_EQ(suya(suyo).find("Not Classified"), std::string::npos) << Texto(suyo);
    MismoInforme(r.reloj, r.host, {&bea}, "tras irse ANA");
    for (pruebas::Proceso* p : {&r.host, &bea}) p->Orden("fin");
}

// The host's program stands 45 s in the race (its system stopped it),
// long past the wait after which its clients go over to the backup: ANA
// takes the game over and BEA follows her. When the old host runs again it
// finds itself replaced and leaves the game: no race of its own, no result
// of its own; the two programs left race on to one classification.
TEST(MismaClasificacion, AHostBackAfterItsBackupTookOverLeavesTheGameAndWritesNoResult) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Relevo r({"s1", "p0", "q0", "g1", "f1", "v2", "b1"});
    r.Unirse();
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *r.ana;
    pruebas::Proceso& bea = *r.bea;
    ASSERT_TRUE(r.reloj.PasosHasta(ana, "sesion 4 fase 3", 8 * kMinuto));
    ASSERT_TRUE(r.reloj.Pasos(10 * kSegundo));
    constexpr int kParadaMs = 45000;
    r.reloj.Detener(r.host);
    const long desde = r.reloj.Fotogramas();
    ASSERT_TRUE(r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(r.Relevado(bea)) << bea.Salida();
    ASSERT_LT((r.reloj.Fotogramas() - desde) * kFotogramaMs, kParadaMs);
    ASSERT_TRUE(r.reloj.Pasos(static_cast<int>(kParadaMs / kFotogramaMs - (r.reloj.Fotogramas() - desde))));
    // Its first frame back lasts the stall; it leaves the game in it.
    r.host.Orden("paso 1 " + std::to_string(kParadaMs));
    EXPECT_EQ(r.host.Fin(60000), 0) << r.host.Salida();
    EXPECT_TRUE(r.host.Dijo("cerrado")) << r.host.Salida();
    EXPECT_EQ(r.host.Salida().find("sesion 5"), std::string::npos) << r.host.Salida();
    ASSERT_TRUE(r.HastaElFinal()) << ana.Salida();
    MismoInforme(r.reloj, ana, {&bea}, "tras la bandera");
    for (pruebas::Proceso* p : {&ana, &bea}) p->Orden("fin");
}

}  // namespace misma_clasificacion
