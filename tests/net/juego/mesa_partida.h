#pragma once
// A table of programs of one game on the test's clock (brakkon-partida):
// what each tells of its standings, its tower and its results report, and
// the comparison of every program's with the host's.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/reloj_procesos.h"

namespace mesa_partida {

constexpr int kFotogramaMs = 30;
constexpr int kSegundo = 1000 / kFotogramaMs;  // frames
constexpr int kMinuto = 60 * kSegundo;

// The lines starting with `inicio` a program tells for an order, up to "fin <order>".
inline std::vector<std::string> Respuesta(pruebas::Proceso& p, const std::string& orden, const std::string& inicio) {
    p.Orden(orden);
    std::vector<std::string> r;
    for (const std::string& l : p.HastaInicio("fin " + orden))
        if (l.rfind(inicio, 0) == 0) r.push_back(l);
    return r;
}

// A car's line of the standings a program tells ("tabla <number> ..."), empty when none.
inline std::string LineaTabla(pruebas::Proceso& p, int coche) {
    p.Orden("tabla");
    std::string r;
    const std::string inicio = "tabla " + std::to_string(coche) + " ";
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind(inicio, 0) == 0) r = l;
    return r;
}

// The standings a program tells: its "posicion" lines.
inline std::vector<std::string> Posiciones(pruebas::Proceso& p) { return Respuesta(p, "posiciones", "posicion "); }

inline std::string Texto(const std::vector<std::string>& v) {
    std::string t;
    for (const std::string& l : v) t += "  " + l + "\n";
    return t;
}

// The laps of the leader ("posicion 1 <car> <laps> ...").
inline int VueltasLider(const std::vector<std::string>& v) {
    if (v.empty()) return 0;
    int puesto = 0, coche = 0, vueltas = 0;
    std::sscanf(v.front().c_str(), "posicion %d %d %d", &puesto, &coche, &vueltas);
    return vueltas;
}

// The laps of a car in the standings, -1 when it is not there.
inline int VueltasDe(const std::vector<std::string>& v, int coche) {
    for (const std::string& l : v) {
        int puesto = 0, numero = 0, vueltas = 0;
        if (std::sscanf(l.c_str(), "posicion %d %d %d", &puesto, &numero, &vueltas) == 3 && numero == coche) return vueltas;
    }
    return -1;
}

// The laps of a session a standings line holds (after " practica", "
// clasificacion" or " carrera"): one time each, "-:--.---" for an untimed one.
inline std::vector<std::string> VueltasDe(const std::string& linea, const std::string& lista) {
    std::vector<std::string> r;
    const size_t a = linea.find(" " + lista);
    if (a == std::string::npos) return r;
    std::istringstream in(linea.substr(a + 1 + lista.size()));
    for (std::string t; in >> t && t != "clasificacion" && t != "carrera";) r.push_back(t);
    return r;
}

// A text made from the no-time value: the codec's 59:59.999 or a negative
// gap read as minutes near the hour.
inline bool GapDeNingunTiempo(const std::string& l) {
    return l.find("+59:") != std::string::npos || l.find(" -59:") != std::string::npos;
}

// The classification of the results report a program writes: its "informe" lines.
inline std::vector<std::string> Informe(pruebas::Proceso& p) { return Respuesta(p, "informe", "informe "); }

// The whole results report a program writes (its "html" lines, any
// program's: no car marked its own).
inline std::vector<std::string> InformeCompleto(pruebas::Proceso& p) { return Respuesta(p, "html", "html "); }

// The lines of two reports that differ, side by side (empty: the same).
inline std::string Diferencias(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::string t;
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string x = i < a.size() ? a[i] : "-", y = i < b.size() ? b[i] : "-";
        if (x != y) t += "  " + x + "\n  " + y + "\n";
    }
    return t;
}

// Every program's whole report is the host's; messages of the step may
// still be on their way, so a difference gets a few frames to settle.
inline void MismoInforme(pruebas::RelojProcesos& reloj, pruebas::Proceso& host, const std::vector<pruebas::Proceso*>& otros,
                         const std::string& cuando) {
    for (int intento = 0;; ++intento) {
        const std::vector<std::string> suyo = InformeCompleto(host);
        ASSERT_FALSE(suyo.empty()) << cuando;
        std::string diferencias;
        for (size_t i = 0; i < otros.size(); ++i)
            if (const std::string d = Diferencias(suyo, InformeCompleto(*otros[i])); !d.empty())
                diferencias += "otro programa " + std::to_string(i + 1) + " (host, el otro):\n" + d;
        if (diferencias.empty()) return;
        if (intento == 3) {
            ADD_FAILURE() << cuando << ", fotograma " << reloj.Fotogramas() << ":\n" << diferencias;
            return;
        }
        ASSERT_TRUE(reloj.Pasos(1));
    }
}

class Mesa {
public:
    Mesa() : puerto_(plat::net::FreePort()) {}
    uint16_t Puerto() const { return puerto_; }

    // Every program at this step holds the host's standings; messages of
    // the step may still be on their way, so a difference gets a few
    // frames to settle, never more.
    void MismasPosiciones(pruebas::RelojProcesos& reloj, pruebas::Proceso& host, const std::vector<pruebas::Proceso*>& otros,
                          const std::string& cuando) {
        for (int intento = 0;; ++intento) {
            const std::vector<std::string> suyas = Posiciones(host);
            bool iguales = true;
            std::string diferencias;
            for (size_t i = 0; i < otros.size(); ++i) {
                const std::vector<std::string> estas = Posiciones(*otros[i]);
                if (estas == suyas) continue;
                iguales = false;
                diferencias += "otro programa " + std::to_string(i + 1) + ":\n" + Texto(estas);
            }
            for (const std::string& l : suyas) EXPECT_FALSE(GapDeNingunTiempo(l)) << cuando << ": " << l;
            if (iguales) {
                ++comparadas_;
                ultimas_ = suyas;
                return;
            }
            if (intento == 3) {
                ADD_FAILURE() << cuando << ", fotograma " << reloj.Fotogramas() << ": host\n"
                              << Texto(suyas) << diferencias;
                return;
            }
            ASSERT_TRUE(reloj.Pasos(1));
        }
    }
    int comparadas_ = 0;
    std::vector<std::string> ultimas_;

private:
    uint16_t puerto_;
};

// The lines a program told, in order, starting with `inicio`, from its
// line `desde` on (all when empty).
inline std::vector<std::string> Dichas(const pruebas::Proceso& p, const std::string& inicio, const std::string& desde = "") {
    std::vector<std::string> r;
    const std::string salida = p.Salida();
    bool dentro = desde.empty();
    for (size_t a = 0, b; a < salida.size(); a = b + 1) {
        b = salida.find('\n', a);
        if (b == std::string::npos) b = salida.size();
        const std::string l = salida.substr(a, b - a);
        dentro = dentro || l == desde;
        if (dentro && l.rfind(inicio, 0) == 0) r.push_back(l);
    }
    return r;
}

// The lap counts a program told of its own car since the race started, in order.
inline std::vector<int> VueltasEnCarrera(const pruebas::Proceso& p) {
    std::vector<int> r;
    for (const std::string& l : Dichas(p, "vueltas ", "sesion 4 fase 3")) r.push_back(std::atoi(l.c_str() + 8));
    return r;
}

// A field of a car's standings line ("tabla <n> <name> q <time> parrilla
// <n> vueltas <n> ..."): the word after `campo`.
inline std::string Campo(const std::string& linea, const std::string& campo) {
    const size_t p = linea.find(" " + campo + " ");
    if (p == std::string::npos) return {};
    const size_t a = p + campo.size() + 2;
    return linea.substr(a, linea.find(' ', a) - a);
}

// A lap time's seconds ("1:07.230"), -1 for none.
inline double Segundos(const std::string& tiempo) {
    int m = 0;
    double s = 0;
    return std::sscanf(tiempo.c_str(), "%d:%lf", &m, &s) == 2 ? m * 60 + s : -1;
}

// The race's flag fell on that program (whatever lines were read since).
inline bool Acabada(const pruebas::Proceso& p) { return p.Salida().find("\nsesion 5 fase ") != std::string::npos; }

// Whether a program's standings show that car out.
inline bool Fuera(pruebas::Proceso& p, int coche) { return LineaTabla(p, coche).find(" fuera ") != std::string::npos; }

// A host and two clients, ANA offered as the backup host, on the test's
// clock; the host's program is killed that many seconds into the race.
struct Relevo {
    Mesa m;
    pruebas::Proceso host;
    pruebas::RelojProcesos reloj;
    std::unique_ptr<pruebas::Proceso> ana, bea, carl;  // CARL only where a test asks for a third program
    int cocheAna = 0, cocheBea = 0, cocheCarl = 0;
    uint16_t puertoAna = 0;  // where ANA's program hosts once it took over

    // Frames of `fotogramaMs` (the programs' own are 15 ms).
    explicit Relevo(const std::vector<std::string>& opcionesHost, int fotogramaMs = kFotogramaMs)
        : host(pruebas::HostPartida(m.Puerto(), "HOSTA", opcionesHost)), reloj({&host}, fotogramaMs) {}
    void HastaLaMuerte(int segundos) {
        Unirse();
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(reloj.PasosHasta(*ana, "sesion 4 fase 3", 8 * kMinuto));
        Matar(segundos);
    }
    // ANA and BEA join the host's game, with their options (ANA's offer her
    // as the backup host).
    void Unirse(const std::vector<std::string>& opcionesAna = {"s2", "m"},
                const std::vector<std::string>& opcionesBea = {"s3"}) {
        ASSERT_TRUE(reloj.PasosHasta(host, "listo 1", 100));
        const std::vector<std::string> orden = pruebas::ClientePartida(m.Puerto(), "ANA", opcionesAna);
        puertoAna = static_cast<uint16_t>(std::atoi(orden[3].c_str()));
        ana = std::make_unique<pruebas::Proceso>(orden);
        reloj.Anadir(*ana);
        const std::string listoAna = reloj.PasosHastaInicio(*ana, "listo ", 2000);
        ASSERT_FALSE(listoAna.empty());
        bea = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), "BEA", opcionesBea));
        reloj.Anadir(*bea);
        const std::string listoBea = reloj.PasosHastaInicio(*bea, "listo ", 2000);
        ASSERT_FALSE(listoBea.empty());
        cocheAna = std::atoi(listoAna.c_str() + 6);
        cocheBea = std::atoi(listoBea.c_str() + 6);
    }
    // CARL joins too, a client like BEA: a third program that follows the heir.
    void UnirseCarl(const std::vector<std::string>& opciones) {
        carl = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(m.Puerto(), "CARL", opciones));
        reloj.Anadir(*carl);
        const std::string listo = reloj.PasosHastaInicio(*carl, "listo ", 2000);
        ASSERT_FALSE(listo.empty());
        cocheCarl = std::atoi(listo.c_str() + 6);
    }
    // The host's program is killed that many seconds from now.
    void Matar(int segundos) {
        ASSERT_TRUE(reloj.Pasos(segundos * kSegundo));
        ASSERT_EQ(::kill(host.Pid(), SIGKILL), 0);
        reloj.Detener(host);
        EXPECT_EQ(host.Fin(60000), 128 + SIGKILL);
    }
    // Until a program says that a host took the game over.
    bool Relevado(pruebas::Proceso& p) {
        return reloj.PasosHasta([&] { return p.Salida().find("pasa a ser el servidor") != std::string::npos; },
                                2 * kMinuto);
    }
    // To the flag and through the finish period.
    bool HastaElFinal() {
        return reloj.PasosHasta([&] { return ana->Dijo("sesion 5 fase 0") || ana->Dijo("sesion 5 fase 3"); },
                                15 * kMinuto, kSegundo) &&
               reloj.Pasos(10 * kSegundo);
    }
};

}  // namespace mesa_partida
