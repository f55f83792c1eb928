// An honest client behind a poor link: a host (its own bot and one more),
// ANA on a clean link and BEA behind one that loses 5 to 20 % of the
// datagrams either way, delays each 40 to 150 ms and goes dead twice for
// one to three seconds; in some rows BEA's program (and the host's) runs its
// frames late and bunched, as on a loaded machine: held a few frames, then
// run back to back, or one frame that tells the whole wait. Every lap BEA
// drives counts and keeps its time on every program, no program's count of
// hers ever goes back, she is held a moment at most, and the standings and
// the results report read alike everywhere.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace enlace_pobre {

using mesa_partida::LineaTabla;
using mesa_partida::VueltasDe;


size_t Cronometradas(const std::vector<std::string>& v) {
    return static_cast<size_t>(std::count_if(v.begin(), v.end(), [](const std::string& t) { return t != "-:--.---"; }));
}

// The host's judge as it tells it: impossible steps, held positions.
std::pair<long, long> Juez(pruebas::Proceso& host) {
    long imposibles = 0, retenidas = 0;
    host.Orden("juez");
    const std::vector<std::string> l = host.HastaInicio("juez ");
    if (!l.empty()) std::sscanf(l.back().c_str(), "juez %ld %ld", &imposibles, &retenidas);
    return {imposibles, retenidas};
}

// Frames of a program that come late and bunched: now and then it stands
// 2 to 6 frames while the others go on, then runs them back to back, or
// runs one frame that lasts the whole wait.
struct Tardio {
    pruebas::Proceso* P;
    std::mt19937 Azar;
    bool Junto = true;
};

enum class Ritmo { Firme, ClienteTardio, AmbosTardios };

struct Fila {
    const char* nombre;
    const char* lista;  // the session's laps on a standings line
    int sesion;         // its kind, as the programs tell it
    std::vector<std::string> opciones;
    int perdida;  // %
    Ritmo ritmo;
    int vueltas;  // BEA's laps to drive (in a race: its length)
    int fotogramaMs = mesa_partida::kFotogramaMs;  // the programs' frames (theirs are 15 ms)
    // When the outages start (s after the session's start): mid-lap.
    std::vector<int> apagones = {25, 45};
};

class EnlacePobre : public ::testing::TestWithParam<Fila> {
protected:
    std::vector<Tardio> tardios_;
    // A frame of every program; a late one stands now and then.
    bool Paso(pruebas::RelojProcesos& reloj) {
        for (Tardio& t : tardios_) {
            if (std::uniform_int_distribution<int>(0, 5)(t.Azar) != 0) continue;
            const int n = std::uniform_int_distribution<int>(2, 6)(t.Azar);
            t.Junto = !t.Junto;
            if (t.Junto ? !reloj.Atrasado(*t.P, n) : !reloj.Parado(*t.P, n * reloj.FotogramaMs())) return false;
        }
        return reloj.Pasos(1);
    }
};

TEST_P(EnlacePobre, AnHonestClientBehindAPoorLinkKeepsEveryLapAndIsHeldAMomentAtMost) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Fila& f = GetParam();
    mesa_partida::Relevo r(f.opciones, f.fotogramaMs);
    const int kSegundo = 1000 / f.fotogramaMs;
    // Frames between two looks at every program's count and the host's judge.
    const int kVistazo = kSegundo / 2;
    r.Unirse({"s2"}, {"s3"});
    if (HasFatalFailure()) return;
    pruebas::Proceso& host = r.host;
    pruebas::Proceso& bea = *r.bea;
    const std::string sesion = "sesion " + std::to_string(f.sesion) + " fase";
    ASSERT_TRUE(r.reloj.PasosHasta([&] { return bea.Llego(sesion); }, 20 * 60 * kSegundo, kSegundo))
        << bea.Salida();
    const std::string inicio = *bea.Pasa(sesion, 0);
    bea.Orden("enlace " + std::to_string(f.perdida) + " 40 150");
    if (f.ritmo != Ritmo::Firme) tardios_.push_back({&bea, std::mt19937(f.perdida * 7 + 1)});
    if (f.ritmo == Ritmo::AmbosTardios) tardios_.push_back({&host, std::mt19937(f.perdida * 7 + 2)});

    // Laps of hers each program counts, seen every half second:
    // none ever goes back. How long she is held at most on the host.
    auto suyas = [&] { return VueltasDe(LineaTabla(bea, r.cocheBea), f.lista).size(); };
    size_t maxHost = 0, maxAna = 0;
    long retenidas = 0, imposibles = 0;
    int seguidas = 0, retenida = 0;  // looks that found her held, in a row: the longest run
    long frames = 0;
    std::mt19937 apagones(static_cast<uint32_t>(f.perdida));
    std::vector<int> cuando;
    for (const int a : f.apagones) cuando.push_back(a * kSegundo);
    std::string apagonesDichos;
    // Her laps driven, or the weekend over (a car held at its start may be lapped).
    const auto fin = [&] {
        return suyas() >= static_cast<size_t>(f.vueltas) ||
               (f.sesion == 4 && !mesa_partida::Dichas(bea, "sesion 2 fase", inicio).empty());
    };
    const int limite = (f.vueltas + 2) * 80 * kSegundo;
    const long desde = r.reloj.Fotogramas();
    for (;;) {
        if (frames % kVistazo == 0) {
            if (frames % (2 * kVistazo) == 0 && fin()) break;
            const size_t enHost = VueltasDe(LineaTabla(host, r.cocheBea), f.lista).size();
            const size_t enAna = VueltasDe(LineaTabla(*r.ana, r.cocheBea), f.lista).size();
            EXPECT_GE(enHost, maxHost) << "the host's count of her laps went back";
            EXPECT_GE(enAna, maxAna) << "ANA's count of her laps went back";
            maxHost = std::max(maxHost, enHost);
            maxAna = std::max(maxAna, enAna);
            const auto [i, h] = Juez(host);
            seguidas = h > retenidas ? seguidas + 1 : 0;
            retenida = std::max(retenida, seguidas);
            retenidas = h, imposibles = i;
        }
        ASSERT_LT(r.reloj.Fotogramas() - desde, limite)
            << "BEA never drove her laps\n" << bea.Salida() << "\nhost:\n"
            << mesa_partida::Texto(mesa_partida::Dichas(host, "judge:")) << mesa_partida::Texto(mesa_partida::Dichas(host, "sesion"))
            << mesa_partida::Texto(mesa_partida::Dichas(host, "chat"));
        if (!cuando.empty() && r.reloj.Fotogramas() - desde >= cuando.front()) {
            const int ms = std::uniform_int_distribution<int>(1000, 3000)(apagones);
            bea.Orden("apagon " + std::to_string(ms));
            apagonesDichos += " " + std::to_string(ms);
            cuando.erase(cuando.begin());
        }
        ASSERT_TRUE(Paso(r.reloj));
        ++frames;
    }
    tardios_.clear();
    imposibles = Juez(host).first;
    ASSERT_TRUE(r.reloj.Pasos(3 * kSegundo));

    // Every lap she drove: counted and timed on every program, as on her own.
    const std::vector<std::string> propias = VueltasDe(LineaTabla(bea, r.cocheBea), f.lista);
    const std::string enHost = LineaTabla(host, r.cocheBea), enAna = LineaTabla(*r.ana, r.cocheBea);
    EXPECT_EQ(VueltasDe(enHost, f.lista), propias) << "host: " << enHost << "\n"
                                                 << mesa_partida::Texto(mesa_partida::Dichas(host, "judge:"));
    EXPECT_EQ(VueltasDe(enAna, f.lista), propias) << "ANA: " << enAna;
    // Her own count never went back.
    int antes = 0;
    for (const std::string& l : mesa_partida::Dichas(bea, "vueltas ", inicio)) {
        const int n = std::atoi(l.c_str() + 8);
        EXPECT_GE(n, antes) << "her own count went back";
        antes = n;
    }
    // No step of hers judged impossible: the link's losses, its delays and
    // the late frames of either program explain every one.
    EXPECT_EQ(imposibles, 0) << mesa_partida::Texto(mesa_partida::Dichas(host, "judge:"));
    // Held a moment at most: a second or so.
    EXPECT_LE(retenida, 2) << "held through " << retenida << " looks in a row\n"
                           << mesa_partida::Texto(mesa_partida::Dichas(host, "judge:"));
    if (f.sesion == 4) r.m.MismasPosiciones(r.reloj, host, {r.ana.get(), &bea}, "tras la bandera");
    mesa_partida::MismoInforme(r.reloj, host, {r.ana.get(), &bea}, "al final");
    bea.Orden("perdidas");
    const std::vector<std::string> perdidas = bea.HastaInicio("perdidas ");
    std::printf("[ figura ] %s: vueltas conducidas %zu, contadas host %zu ANA %zu, cronometradas BEA %zu host %zu ANA %zu;"
                " retenida %d ms como mucho (%ld pasos imposibles, %ld posiciones retenidas); apagones%s ms; %s\n",
                f.nombre, propias.size(), VueltasDe(enHost, f.lista).size(), VueltasDe(enAna, f.lista).size(),
                Cronometradas(propias), Cronometradas(VueltasDe(enHost, f.lista)), Cronometradas(VueltasDe(enAna, f.lista)),
                retenida * kVistazo * r.reloj.FotogramaMs(), imposibles, retenidas, apagonesDichos.c_str(),
                perdidas.empty() ? "" : perdidas.back().c_str());
    for (pruebas::Proceso* p : {&host, r.ana.get(), &bea}) p->Orden("fin");
}

const std::vector<std::string> kPractica = {"p12", "q0", "g1", "f1", "v2", "b1"};
const std::vector<std::string> kClasificacion = {"p0", "q12", "g1", "f1", "v2", "b1"};
const std::vector<std::string> kCarrera = {"p0", "q0", "g1", "f1", "v2", "b1"};

const Fila kFilas[] = {
    {"Practica5Firme", "practica", 2, kPractica, 5, Ritmo::Firme, 2},
    {"Practica10Firme", "practica", 2, kPractica, 10, Ritmo::Firme, 2},
    {"Practica15Firme", "practica", 2, kPractica, 15, Ritmo::Firme, 2},
    {"Practica20Firme", "practica", 2, kPractica, 20, Ritmo::Firme, 2},
    {"Practica5ClienteTardio", "practica", 2, kPractica, 5, Ritmo::ClienteTardio, 2},
    {"Practica10ClienteTardio", "practica", 2, kPractica, 10, Ritmo::ClienteTardio, 2},
    {"Practica15AmbosTardios", "practica", 2, kPractica, 15, Ritmo::AmbosTardios, 2},
    {"Practica20AmbosTardios", "practica", 2, kPractica, 20, Ritmo::AmbosTardios, 2},
    {"Clasificacion10Firme", "clasificacion", 3, kClasificacion, 10, Ritmo::Firme, 2},
    {"Clasificacion15AmbosTardios", "clasificacion", 3, kClasificacion, 15, Ritmo::AmbosTardios, 2},
    {"Carrera5Firme", "carrera", 4, kCarrera, 5, Ritmo::Firme, 2},
    {"Carrera10Firme", "carrera", 4, kCarrera, 10, Ritmo::Firme, 2},
    {"Carrera15Firme", "carrera", 4, kCarrera, 15, Ritmo::Firme, 2},
    {"Carrera20Firme", "carrera", 4, kCarrera, 20, Ritmo::Firme, 2},
    {"Carrera5ClienteTardio", "carrera", 4, kCarrera, 5, Ritmo::ClienteTardio, 2},
    {"Carrera10ClienteTardio", "carrera", 4, kCarrera, 10, Ritmo::ClienteTardio, 2},
    {"Carrera10AmbosTardios", "carrera", 4, kCarrera, 10, Ritmo::AmbosTardios, 2},
    {"Carrera15AmbosTardios", "carrera", 4, kCarrera, 15, Ritmo::AmbosTardios, 2},
    {"Carrera20AmbosTardios", "carrera", 4, kCarrera, 20, Ritmo::AmbosTardios, 2},
    // On the programs' own frames, 15 ms: a batch every 60 ms, passed by the
    // next under the delay's spread.
    {"Practica10ClienteTardioA15ms", "practica", 2, kPractica, 10, Ritmo::ClienteTardio, 2, 15},
    {"Practica20AmbosTardiosA15ms", "practica", 2, kPractica, 20, Ritmo::AmbosTardios, 2, 15},
    {"Carrera10AmbosTardiosA15ms", "carrera", 4, kCarrera, 10, Ritmo::AmbosTardios, 2, 15},
    {"Carrera15ClienteTardioA15ms", "carrera", 4, kCarrera, 15, Ritmo::ClienteTardio, 2, 15},
    // An outage as she crosses a line in the race (70 s after the grid
    // formed, late in her first lap): her line claim, written during
    // it, reaches the host only after it. The host takes the moment she
    // claims, as her positions either side of the outage could pass the
    // line then, not when the claim came: her lap keeps its time.
    {"Carrera15FirmeApagonEnLaMeta", "carrera", 4, kCarrera, 15, Ritmo::Firme, 2, mesa_partida::kFotogramaMs, {25, 70}},
};

INSTANTIATE_TEST_SUITE_P(Perdidas, EnlacePobre, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace enlace_pobre
