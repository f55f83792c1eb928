// The gaps of a race's classification agree with its places on every
// program of the game: a host with bots of its own and three clients race
// on the test's clock, one client a person who never drives off (out 30 s
// after the lights), one who leaves the game after his flag. At every look
// after the first flag, and once the race is over, each program's results
// report gives every classified car behind the winner his race time less
// the winner's (a lap down at the same line alike), its rows in order of
// that gap, and the same report as the host's.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace huecos_programas {

using mesa_partida::Dichas;
using mesa_partida::Fuera;
using mesa_partida::kFotogramaMs;
using mesa_partida::Informe;
using mesa_partida::kFotogramaMs;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::Mesa;
using mesa_partida::MismoInforme;
using mesa_partida::Posiciones;
using mesa_partida::Texto;

// "m:ss.zzz" or "ss.zzz" in milliseconds, -1 when it is no time.
long Ms(const std::string& t) {
    int m = 0, s = 0, z = 0;
    if (std::sscanf(t.c_str(), "%d:%d.%d", &m, &s, &z) == 3) return (m * 60L + s) * 1000 + z;
    if (std::sscanf(t.c_str(), "%d.%d", &s, &z) == 2) return s * 1000L + z;
    return -1;
}

struct Fila {
    std::string nombre, hueco, tiempo;
};

// "informe <place> <name>|<gap or reason>|<time>|".
std::vector<Fila> Filas(const std::vector<std::string>& informe) {
    std::vector<Fila> r;
    for (const std::string& l : informe) {
        const size_t a = l.find(' ', 8), b = l.find('|'), c = l.find('|', b + 1), d = l.find('|', c + 1);
        if (a == std::string::npos || b == std::string::npos || c == std::string::npos || d == std::string::npos) continue;
        r.push_back({l.substr(a + 1, b - a - 1), l.substr(b + 1, c - b - 1), l.substr(c + 1, d - c - 1)});
    }
    return r;
}

// What contradicts the places in a report's classification, empty when
// nothing: each classified row's gap is the leader text the program's own
// standings give the car at that place, and a car that has his flag (the
// names in `llegados`) is behind the winner by his race time less the
// winner's, the finishers' rows in order of it.
std::string Contradicciones(const std::vector<std::string>& informe, const std::vector<std::string>& posiciones,
                            const std::vector<std::string>& llegados) {
    const std::vector<Fila> filas = Filas(informe);
    if (filas.empty()) return "sin clasificacion\n";
    std::string r;
    const long ganador = Ms(filas[0].tiempo);
    long anterior = 0;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        if (f.hueco == "Not Classified") continue;
        // "posicion <place> <car> <laps> |<leader text>|...".
        const std::string torre = i < posiciones.size() ? posiciones[i] : "";
        const size_t a = torre.find('|');
        if (a == std::string::npos || torre.substr(a + 1, torre.find('|', a + 1) - a - 1) != f.hueco)
            r += "fila " + std::to_string(i + 1) + " " + f.nombre + ": '" + f.hueco + "' en el informe, en la torre " +
                 torre + "\n";
        if (i == 0 || std::find(llegados.begin(), llegados.end(), f.nombre) == llegados.end()) continue;
        const long t = Ms(f.tiempo), h = f.hueco.size() > 2 ? Ms(f.hueco.substr(2)) : -1;
        if (f.hueco.rfind(" a ", 0) == 0) continue;
        if (f.hueco.rfind(" +", 0) != 0 || t < 0 || h < 0 || ganador < 0 || h != t - ganador || h < anterior)
            r += "fila " + std::to_string(i + 1) + " " + f.nombre + ": hueco '" + f.hueco + "' con tiempo " + f.tiempo +
                 " tras el ganador en " + filas[0].tiempo + "\n";
        anterior = h;
    }
    return r;
}

// The names (capitalised, as the report has them) of the cars that have
// their flag on the host.
std::vector<std::string> Llegados(pruebas::Proceso& host) {
    host.Orden("tabla");
    std::map<int, std::string> nombres;
    std::vector<std::string> r;
    for (const std::string& l : host.HastaInicio("llegada")) {
        char nombre[64] = "";
        int n = 0;
        if (std::sscanf(l.c_str(), "tabla %d %63s", &n, nombre) == 2) {
            std::string t = nombre;
            for (size_t i = 1; i < t.size(); ++i) t[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(t[i])));
            nombres[n] = t;
        } else if (l.rfind("llegada", 0) == 0) {
            for (size_t p = 7; p < l.size();) {
                const int id = std::atoi(l.c_str() + p + 1);
                if (nombres.count(id)) r.push_back(nombres[id]);
                p = l.find(' ', p + 1);
                if (p == std::string::npos) break;
            }
        }
    }
    return r;
}

// A host and ANA, BEA and CARL with their options, on the test's clock,
// each client in the game.
struct Carrera {
    Mesa m;
    pruebas::Proceso host;
    pruebas::RelojProcesos reloj{{&host}, kFotogramaMs};
    std::vector<std::unique_ptr<pruebas::Proceso>> clientes;
    std::vector<int> numeros;  // the clients' cars
    explicit Carrera(const std::vector<std::string>& opcionesHost)
        : host(pruebas::HostPartida(m.Puerto(), "HOSTA", opcionesHost)) {}
    void Unirse(const std::vector<std::vector<std::string>>& opciones) {
        ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
        const char* nombres[] = {"ANA", "BEA", "CARL"};
        for (size_t i = 0; i < 3; ++i) {
            clientes.push_back(
                std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), nombres[i], opciones[i])));
            reloj.Anadir(*clientes.back());
            const std::string listo = reloj.PasosHastaInicio(*clientes.back(), "listo ", 2000);
            ASSERT_FALSE(listo.empty()) << nombres[i];
            numeros.push_back(std::atoi(listo.c_str() + 6));
        }
    }
};

TEST(HuecosProgramas, EveryClassifiedGapIsTheRaceTimeLessTheWinnersOnEveryProgram) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Carrera c({"s7", "p0", "q1", "g1", "f2", "v3", "b3"});
    c.Unirse({{"s8"}, {"s9", "h"}, {"s10"}});
    if (HasFatalFailure()) return;
    pruebas::RelojProcesos& reloj = c.reloj;
    pruebas::Proceso& host = c.host;
    const std::vector<int>& numeros = c.numeros;
    pruebas::Proceso &ana = *c.clientes[0], &bea = *c.clientes[1], &carl = *c.clientes[2];
    ASSERT_TRUE(reloj.PasosHasta(host, "sesion 4 fase 3", 6 * kMinuto));
    // Until CARL has his flag, then he leaves the game.
    ASSERT_TRUE(reloj.PasosHasta(
        [&] {
            const std::vector<std::string> v = Dichas(carl, "vueltas ", "sesion 4 fase 3");
            return !v.empty() && v.back() == "vueltas 4";
        },
        10 * kMinuto, kSegundo))
        << carl.Salida();
    std::vector<pruebas::Proceso*> todos = {&host, &ana, &bea, &carl};
    int miradas = 0;
    auto mirar = [&](const std::string& cuando) {
        const std::vector<std::string> llegados = Llegados(host);
        for (size_t i = 0; i < todos.size(); ++i) {
            const std::vector<std::string> informe = Informe(*todos[i]), posiciones = Posiciones(*todos[i]);
            EXPECT_EQ(Contradicciones(informe, posiciones, llegados), "")
                << cuando << ", programa " << i << ":\n" << Texto(informe) << Texto(posiciones);
        }
        ++miradas;
        return llegados.size();
    };
    mirar("bandera de CARL");
    ASSERT_TRUE(reloj.Pasos(3 * kSegundo));
    carl.Orden("salir");
    reloj.Detener(carl);
    EXPECT_EQ(carl.Fin(60000), 0);
    todos.pop_back();
    ASSERT_TRUE(reloj.PasosHasta([&] { return Fuera(host, numeros[2]) && Fuera(ana, numeros[2]); }, kMinuto, kSegundo));
    // Every car's flag but the person's who never drove, a look every 3 s.
    while (mirar("periodo final") < 6) {
        ASSERT_EQ(Dichas(host, "sesion ").back().rfind("sesion 5", 0), 0u) << Texto(Dichas(host, "sesion "));
        ASSERT_TRUE(reloj.Pasos(3 * kSegundo));
    }
    EXPECT_GE(miradas, 2);
    const std::vector<std::string> final = Informe(host);
    ASSERT_EQ(final.size(), 7u) << Texto(final);
    // The person who never drove is out; the one who left is classified by his flag.
    for (const std::string& l : final) {
        if (l.find(" Bea|") != std::string::npos) {
            EXPECT_NE(l.find("Not Classified"), std::string::npos) << l;
        }
        if (l.find(" Carl|") != std::string::npos) {
            EXPECT_EQ(l.find("Not Classified"), std::string::npos) << l;
        }
    }
    MismoInforme(reloj, host, {&ana, &bea}, "terminada");
    for (pruebas::Proceso* p : todos) p->Orden("fin");
}

}  // namespace huecos_programas

namespace huecos_programas {

// A car's laps of the race on a standings line ("... carrera <t> <t> ...").
std::vector<std::string> VueltasCarrera(const std::string& linea) {
    std::vector<std::string> r;
    const size_t a = linea.find(" carrera");
    if (a == std::string::npos) return r;
    char t[32];
    for (size_t p = a + 8; p < linea.size() && std::sscanf(linea.c_str() + p, " %31s", t) == 1;) {
        r.push_back(t);
        p = linea.find(' ', p + 1);
        if (p == std::string::npos) break;
    }
    return r;
}

// The host dies 8 s before BEA ends her first race lap, so that she crosses
// her line while nobody hosts, ANA (the backup) takes the game over and
// CARL follows her: BEA's lap and its time are on every program left, the
// third one's too, and the classification and the whole report are the
// same on the three.
TEST(HuecosProgramas, ALapEndedWhileNobodyHostsIsInEveryProgramsLapTable) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Carrera c({"s1", "p0", "q0", "g1", "f1", "v2", "b1"});
    c.Unirse({{"s2", "m"}, {"s3"}, {"s4"}});
    if (HasFatalFailure()) return;
    pruebas::RelojProcesos& reloj = c.reloj;
    pruebas::Proceso& host = c.host;
    const std::vector<int>& numeros = c.numeros;
    pruebas::Proceso &ana = *c.clientes[0], &bea = *c.clientes[1], &carl = *c.clientes[2];
    ASSERT_TRUE(reloj.PasosHasta(bea, "sesion 4 fase 3", 6 * kMinuto));
    // The sample circuit's first race lap: about 72 s from the lights.
    ASSERT_TRUE(reloj.Pasos(64 * kSegundo));
    ASSERT_TRUE(Dichas(bea, "vueltas ", "sesion 4 fase 3").size() <= 2) << "her first lap is still running";
    ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
    reloj.Detener(host);
    EXPECT_EQ(host.Fin(60000), 128 + SIGKILL);
    ASSERT_TRUE(reloj.PasosHasta(
        [&] {
            const std::vector<std::string> v = Dichas(bea, "vueltas ", "sesion 4 fase 3");
            return !v.empty() && v.back() == "vueltas 2";
        },
        20 * kSegundo, kSegundo / 6))
        << bea.Salida();
    ASSERT_EQ(ana.Salida().find("pasa a ser el servidor"), std::string::npos)
        << "she crossed her line with nobody hosting";
    ASSERT_TRUE(reloj.PasosHasta([&] { return ana.Salida().find("pasa a ser el servidor") != std::string::npos; },
                                 2 * kMinuto));
    // To the flag and through the finish period.
    ASSERT_TRUE(reloj.PasosHasta([&] { return ana.Dijo("sesion 5 fase 0") || ana.Dijo("sesion 5 fase 3"); },
                                 10 * kMinuto, kSegundo));
    ASSERT_TRUE(reloj.Pasos(10 * kSegundo));
    const std::string suya = mesa_partida::LineaTabla(bea, numeros[1]);
    ASSERT_EQ(VueltasCarrera(suya).size(), 2u) << suya;
    for (pruebas::Proceso* p : {&ana, &carl})
        EXPECT_EQ(VueltasCarrera(mesa_partida::LineaTabla(*p, numeros[1])), VueltasCarrera(suya))
            << "BEA: " << suya << "\notro: " << mesa_partida::LineaTabla(*p, numeros[1]);
    // The classification alike on the three.
    const std::vector<std::string> suyo = Informe(ana);
    for (pruebas::Proceso* p : {&bea, &carl}) EXPECT_EQ(Informe(*p), suyo) << Texto(suyo);
    // And the whole report, its lap tables and sectors too.
    MismoInforme(reloj, ana, {&bea, &carl}, "tras el relevo");
    for (pruebas::Proceso* p : {&ana, &bea, &carl}) p->Orden("fin");
}

}  // namespace huecos_programas
