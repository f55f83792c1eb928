// A driver whose program dies comes back under his name with the rejoin
// secret his player's file kept, and every program (his own new one too)
// holds his weekend alike: his lap count of the session, his bests and best
// sectors, the laps he ran before he dropped, his grid place; the whole
// results report is the same text on every program. In qualifying, in the
// race, and between the two: a qualifier whose program died in qualifying
// keeps his time and his grid place into the race and may come back on the
// grid.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/net/foto_partida.h"
#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace regreso_programas {

using mesa_partida::kFotogramaMs;
using mesa_partida::kSegundo;
using mesa_partida::kMinuto;
using mesa_partida::LineaTabla;
using mesa_partida::Mesa;
using mesa_partida::MismoInforme;
using mesa_partida::Campo;
using mesa_partida::Respuesta;

// The laps a car's standings line lists for qualifying.
size_t VueltasClasificacion(const std::string& linea) {
    const size_t a = linea.find(" clasificacion"), b = linea.find(" carrera", a);
    if (a == std::string::npos || b == std::string::npos) return 0;
    return static_cast<size_t>(std::count(linea.begin() + static_cast<long>(a) + 14, linea.begin() + static_cast<long>(b), ' '));
}

// A host with a bot of its own and a client whose player keeps his rejoin
// secret in a file, on the test's clock.
struct Regreso {
    Mesa m;
    pruebas::Proceso host;
    pruebas::RelojProcesos reloj{{&host}, kFotogramaMs};
    std::filesystem::path llavero =
        std::filesystem::temp_directory_path() / ("brakkon-llavero-regreso-" + std::to_string(::getpid()));
    std::unique_ptr<pruebas::Proceso> cliente, vuelta;
    int coche = 0;

    explicit Regreso(const std::vector<std::string>& opcionesHost)
        : host(pruebas::HostPartida(m.Puerto(), "HOSTA", opcionesHost)) {
        std::filesystem::remove(llavero);
    }
    ~Regreso() {
        for (pruebas::Proceso* p : {&host, cliente.get(), vuelta.get()})
            if (p && !p->Terminado()) p->Orden("fin");
        std::filesystem::remove(llavero);
    }
    void Unirse() {
        ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
        cliente = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), "CLIB", {"s2", "k" + llavero.string()}));
        reloj.Anadir(*cliente);
        const std::string listo = reloj.PasosHastaInicio(*cliente, "listo ", 2000);
        ASSERT_FALSE(listo.empty());
        coche = std::atoi(listo.c_str() + 6);
    }
    // Joined, and on his second lap of the race.
    void EnSuSegundaVuelta() {
        Unirse();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(reloj.PasosHasta(*cliente, "sesion 4 fase 3", 4 * kMinuto));
        ASSERT_TRUE(reloj.PasosHasta(*cliente, "vueltas 2", 4 * kMinuto)) << cliente->Salida();
    }
    // His program is killed; once the host took its silent link for lost
    // he starts it again with the same file.
    void MuereYVuelve() {
        ASSERT_EQ(::kill(cliente->Pid(), SIGKILL), 0);
        reloj.Detener(*cliente);
        EXPECT_EQ(cliente->Fin(60000), 128 + SIGKILL);
        ASSERT_TRUE(reloj.PasosHasta([&] { return host.Salida().find("caido de la sesion") != std::string::npos; },
                                     kMinuto, kSegundo))
            << host.Salida();
        Volver();
    }
    void Volver() {
        vuelta = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), "CLIB", {"s4", "k" + llavero.string()}));
        reloj.Anadir(*vuelta);
        const std::string listo = reloj.PasosHastaInicio(*vuelta, "listo ", 3000);
        ASSERT_FALSE(listo.empty()) << host.Salida();
        coche = std::atoi(listo.c_str() + 6);
        ASSERT_TRUE(reloj.Pasos(5));
    }
};

// In qualifying: he ran laps and set a time, his program dies, he comes
// back. His lap count of the session goes on from where the host had it
// (he does not drive the session's laps again), his best, sectors and laps
// are in every program's report, his own too, the same text as the host's.
TEST(RegresoProgramas, ARejoinInQualifyingKeepsHisLapCountAndHisReportOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q6", "g1", "f1", "v2", "b1"});
    r.Unirse();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "sesion 3 fase 0", kMinuto));
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "vueltas 3", 5 * kMinuto)) << r.cliente->Salida();
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    const std::string antes = LineaTabla(r.host, r.coche);
    const int vueltasAntes = std::atoi(Campo(antes, "vueltas").c_str());
    ASSERT_GE(vueltasAntes, 3) << antes;
    ASSERT_GE(VueltasClasificacion(antes), 2u) << antes;
    r.MuereYVuelve();
    if (HasFatalFailure()) return;
    const std::string despues = LineaTabla(r.host, r.coche);
    // The lap he left part-way he drives again: at most that one is not counted.
    const int vueltas = std::atoi(Campo(despues, "vueltas").c_str());
    EXPECT_GE(vueltas, vueltasAntes - 1) << antes << "\n" << despues;
    EXPECT_LE(vueltas, vueltasAntes) << antes << "\n" << despues;
    EXPECT_EQ(Campo(despues, "q"), Campo(antes, "q")) << antes << "\n" << despues;
    EXPECT_EQ(VueltasClasificacion(despues), VueltasClasificacion(antes)) << antes << "\n" << despues;
    EXPECT_EQ(LineaTabla(*r.vuelta, r.coche), despues);
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "al volver");
    // His program counts on from there: the next lap he completes is the
    // next number (the host learns of it at the split after the line).
    const std::string siguiente = "vueltas " + std::to_string(vueltas + 1);
    ASSERT_TRUE(r.reloj.PasosHasta(*r.vuelta, siguiente, 3 * kMinuto)) << r.vuelta->Salida();
    EXPECT_FALSE(r.vuelta->Dijo("vueltas 1")) << r.vuelta->Salida();
    ASSERT_TRUE(r.reloj.Pasos(30 * kSegundo));
    EXPECT_EQ(LineaTabla(*r.vuelta, r.coche), LineaTabla(r.host, r.coche));
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "una vuelta despues");
}

// Past the qualifying's laps (one here: his out lap ends it) he is done
// with the session; his program dies and he comes back: he stays in his box
// for the rest of it, longer than a bot waits there before it drives off,
// and no program counts him another lap.
TEST(RegresoProgramas, ADriverBackAfterHisLastQualifyingLapStaysInHisBox) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q8", "g1", "f1", "v2", "b1", "Q1"});
    r.Unirse();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "sesion 3 fase 0", kMinuto));
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "vueltas 2", 4 * kMinuto)) << r.cliente->Salida();
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    ASSERT_EQ(Campo(LineaTabla(r.host, r.coche), "vueltas"), "2");
    r.MuereYVuelve();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.Pasos(130 * kSegundo));
    EXPECT_FALSE(r.vuelta->Dijo("vueltas 3")) << r.vuelta->Salida();
    // His own program has his car where the host has it: not placed.
    r.vuelta->Orden("foto");
    std::string suyo;
    for (const std::string& l : r.vuelta->Hasta("fin foto"))
        if (l.rfind("coche " + std::to_string(r.coche) + " 1 ", 0) == 0) suyo = l;
    EXPECT_EQ(pruebas::EstadoEnFoto(suyo), "0") << suyo;
    EXPECT_EQ(Campo(LineaTabla(r.host, r.coche), "vueltas"), "2");
    EXPECT_EQ(LineaTabla(*r.vuelta, r.coche), LineaTabla(r.host, r.coche));
}

// In the race: he comes back part-way through it; every program's report
// (his laps before he dropped, his best sectors of each session) is the
// host's, through the flag.
TEST(RegresoProgramas, ARejoinInTheRaceKeepsEveryProgramsReportTheSame) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q2", "g1", "f1", "v2", "b1"});
    r.EnSuSegundaVuelta();
    if (HasFatalFailure()) return;
    r.MuereYVuelve();
    if (HasFatalFailure()) return;
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "al volver");
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return r.host.Dijo("sesion 5 fase 0") || r.host.Dijo("sesion 5 fase 3"); },
                                   10 * kMinuto, kSegundo));
    ASSERT_TRUE(r.reloj.Pasos(3 * kSegundo));
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "tras la bandera");
}

// A qualifier's program dies in qualifying and the race is set without
// him: his car stays in the game as out with his time and takes its grid
// place by it on every program, and his player comes back with his secret
// while the grid waits: he takes that place again, the weekend his.
TEST(RegresoProgramas, AQualifierWhoseProgramDiedKeepsHisGridPlaceAndComesBackInTheGridTime) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q4", "g1", "f1", "v2", "b1"});
    r.Unirse();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "sesion 3 fase 0", kMinuto));
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "vueltas 3", 3 * kMinuto)) << r.cliente->Salida();
    ASSERT_TRUE(r.reloj.Pasos(kSegundo));
    const std::string qualifying = LineaTabla(r.host, r.coche);
    ASSERT_EQ(Campo(qualifying, "q").find("-:"), std::string::npos) << qualifying;
    ASSERT_EQ(::kill(r.cliente->Pid(), SIGKILL), 0);
    r.reloj.Detener(*r.cliente);
    EXPECT_EQ(r.cliente->Fin(60000), 128 + SIGKILL);
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return r.host.Salida().find("caido de la sesion") != std::string::npos; },
                                   kMinuto, kSegundo))
        << r.host.Salida();
    ASSERT_FALSE(r.host.Dijo("sesion 4 fase 0")) << "perdido tarde";
    // The race is set while he is gone: his car holds its grid place, out.
    ASSERT_TRUE(r.reloj.PasosHasta(r.host, "sesion 4 fase 0", 2 * kMinuto));
    ASSERT_TRUE(r.reloj.Pasos(2 * kSegundo));
    const std::string enParrilla = LineaTabla(r.host, r.coche);
    ASSERT_FALSE(enParrilla.empty()) << "borrado al empezar la carrera";
    EXPECT_EQ(Campo(enParrilla, "q"), Campo(qualifying, "q")) << enParrilla;
    const std::string puesto = Campo(enParrilla, "parrilla");
    EXPECT_NE(puesto, "0") << enParrilla;
    // Back in the grid time, with his secret: the same car number, time and place.
    r.Volver();
    if (HasFatalFailure()) return;
    ASSERT_FALSE(r.host.Dijo("sesion 4 fase 2")) << "volvio tarde";
    const std::string devuelto = LineaTabla(r.host, r.coche);
    EXPECT_EQ(Campo(devuelto, "q"), Campo(qualifying, "q")) << devuelto;
    EXPECT_EQ(Campo(devuelto, "parrilla"), puesto) << devuelto;
    EXPECT_EQ(devuelto.find(" fuera"), std::string::npos) << devuelto;
    EXPECT_EQ(LineaTabla(*r.vuelta, r.coche), devuelto);
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "en la parrilla");
    // He races: his program counts his laps of the race.
    ASSERT_TRUE(r.reloj.PasosHasta(*r.vuelta, "vueltas 1", 4 * kMinuto)) << r.vuelta->Salida();
}


// The cars a program has: their "foto" lines, by number.
std::map<int, std::string> Coches(pruebas::Proceso& p) {
    std::map<int, std::string> r;
    for (const std::string& l : mesa_partida::Respuesta(p, "foto", "coche ")) {
        int n = 0;
        if (std::sscanf(l.c_str(), "coche %d", &n) == 1) r[n] = l;
    }
    return r;
}

// A driver comes back to a race under way ahead of a person who joined it
// and stands in his pit box: his box by his place is that person's. He is
// put where he can drive (a box where nobody stands) and drives, seen on
// every program, rather than left unplaced where his placement is refused.
TEST(RegresoProgramas, ADriverBackWhoseBoxIsTakenByAStandingCarDrivesFromAnother) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q0", "g1", "f1", "v4", "b1"});
    ASSERT_TRUE(r.reloj.PasosHasta(r.host, "listo 1", 100));
    ASSERT_TRUE(r.reloj.PasosHasta(r.host, "sesion 4 fase 3", 3 * kMinuto));
    ASSERT_TRUE(r.reloj.Pasos(5 * kSegundo));
    // Third in the race, he stands in the third box.
    pruebas::Proceso quieto(pruebas::ClientePartida(r.m.Puerto(), "QUIETO", {"s3", "h"}));
    r.reloj.Anadir(quieto);
    ASSERT_FALSE(r.reloj.PasosHastaInicio(quieto, "listo ", 2000).empty());
    r.Unirse();
    if (HasFatalFailure()) return;
    // The driver passes him on the track: third now.
    ASSERT_TRUE(r.reloj.PasosHasta(*r.cliente, "vueltas 2", 3 * kMinuto)) << r.cliente->Salida();
    r.MuereYVuelve();
    if (HasFatalFailure()) return;
    // Back in the third box's place, he leaves from a free one and drives a lap on.
    const std::string vueltas = "vueltas " + std::to_string(std::atoi(Campo(LineaTabla(r.host, r.coche), "vueltas").c_str()) + 1);
    ASSERT_TRUE(r.reloj.PasosHasta(*r.vuelta, vueltas, 3 * kMinuto)) << r.vuelta->Salida();
    for (pruebas::Proceso* p : {&r.host, &quieto, r.vuelta.get()}) {
        const std::map<int, std::string> coches = Coches(*p);
        ASSERT_TRUE(coches.count(r.coche)) << p->Salida();
        EXPECT_EQ(pruebas::EstadoEnFoto(coches.at(r.coche)), "3") << coches.at(r.coche);
    }
    EXPECT_EQ(LineaTabla(quieto, r.coche), LineaTabla(r.host, r.coche));
    quieto.Orden("fin");
}

// In the race: his program dies and he starts it again at once, before
// the host has taken his silent link for lost. His own program's
// standings and report hold his one car, as every other program's: his
// dead car is gone from them, as from the host's.
TEST(RegresoProgramas, ADriverBackAtOnceInTheRaceFindsNoDeadCarOfHisOwn) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Regreso r({"s1", "p0", "q2", "g1", "f1", "v2", "b1"});
    r.EnSuSegundaVuelta();
    if (HasFatalFailure()) return;
    ASSERT_EQ(::kill(r.cliente->Pid(), SIGKILL), 0);
    r.reloj.Detener(*r.cliente);
    EXPECT_EQ(r.cliente->Fin(60000), 128 + SIGKILL);
    ASSERT_TRUE(r.reloj.Pasos(2 * kSegundo));
    r.Volver();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(r.reloj.Pasos(40 * kSegundo));
    auto tabla = [](pruebas::Proceso& p) {
        p.Orden("tabla");
        std::vector<std::string> v;
        for (const std::string& l : p.HastaInicio("llegada"))
            if (l.rfind("tabla ", 0) == 0) v.push_back(l);
        return v;
    };
    const std::vector<std::string> suya = tabla(r.host), mia = tabla(*r.vuelta);
    EXPECT_EQ(mia.size(), suya.size()) << ::testing::PrintToString(suya) << "\n" << ::testing::PrintToString(mia);
    MismoInforme(r.reloj, r.host, {r.vuelta.get()}, "al volver");
}

}  // namespace regreso_programas
