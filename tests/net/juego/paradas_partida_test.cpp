// Stalls of a host's or a client's program, on the test's clock (the
// program left out of the clock's steps stands, as one its system stopped,
// while the others go on; its first frame back lasts the stall): the host,
// its bot and two clients, BEA's the program a client's stall stops. Each
// row stalls one program 0.5 to 8 s, or twice close together, at a place
// of the weekend where a stall took honest laps: qualifying's out lap, a
// client's pit stop (in the race or in practice), the host's own car's
// pit stop, the race's lights, a timing line. Nobody cheats: the stall takes no honest time. Every lap a
// car drives counts on every program and keeps its time (qualifying's out
// lap has none), no car is held more than a moment, each program's count
// of its own laps never goes back, every program's standings and report
// are the host's (its lap chart's stop marks too, each on the lap the car
// stopped on and within a batch or two of how long it stood by its own
// clock), and the qualifying grid is the cars' times, never the roster.
// Other rows jam BEA's link on her pit stop's lap instead: what her
// program writes by TCP (her line claims) waits from when she leaves her
// box until seconds after she crossed her line, while her datagrams (her
// positions) go on, as on a link that lost a burst and resends it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace paradas_partida {

using mesa_partida::Campo;
using mesa_partida::Dichas;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::Texto;

// Where the weekend is when the stall comes.
enum class Lugar {
    VueltaSalida,  // qualifying, every car on its out lap
    Boxes,         // the race, BEA stopped at her box on worn tyres
    BoxesHost,     // the race, the host's own car stopped at its box on worn tyres
    BoxesPractica, // practice, BEA stopped at her box on worn tyres
    AntesLuces,    // the race's lights lit, before they go out
    TrasLuces,     // half a second after the lights went out
    Meta,          // the race, BEA's car reaching her finish line on her second lap
};

enum class Falta {
    Parada,  // the program stalls
    Atasco,  // BEA's TCP writes wait, her datagrams go on (from her box on)
};

struct Fila {
    const char* nombre;
    bool cliente;         // BEA's program stalls; the host's otherwise
    Lugar lugar;
    std::vector<int> ms;  // the stalls, 2 s apart; a jam: how long it lasts past her line
    Falta falta = Falta::Parada;
};
void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

// A standings line's laps of one session: "-:--.---" for an untimed one.
std::vector<std::string> Lista(const std::string& linea, const std::string& sesion) {
    std::vector<std::string> r;
    const size_t a = linea.find(" " + sesion + " ");
    if (a == std::string::npos) return r;
    std::istringstream in(linea.substr(a + sesion.size() + 2));
    std::string t;
    while (in >> t && t.find(':') != std::string::npos) r.push_back(t);
    return r;
}

double Segundos(const std::string& tiempo) {
    int m = 0;
    double s = 0;
    return std::sscanf(tiempo.c_str(), "%d:%lf", &m, &s) == 2 ? m * 60 + s : -1;
}

// A program's standings lines ("tabla <number> ..."), by car.
std::map<int, std::string> Tabla(pruebas::Proceso& p) {
    std::map<int, std::string> r;
    p.Orden("tabla");
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind("tabla ", 0) == 0) r[std::atoi(l.c_str() + 6)] = l;
    return r;
}

// The cars past their flag on a program.
int Llegados(pruebas::Proceso& p) {
    p.Orden("tabla");
    int n = 0;
    for (const std::string& l : p.HastaInicio("llegada"))
        if (l.rfind("llegada", 0) == 0) n = static_cast<int>(std::count(l.begin(), l.end(), ' '));
    return n;
}

// The host's longest hold of each remote car (ms), and whether it holds it now.
std::map<int, std::pair<int, bool>> Retenciones(pruebas::Proceso& host) {
    std::map<int, std::pair<int, bool>> r;
    for (const std::string& l : mesa_partida::Respuesta(host, "retenciones", "retencion ")) {
        int coche = 0, ms = 0, ahora = 0;
        if (std::sscanf(l.c_str(), "retencion %d %d %d", &coche, &ms, &ahora) == 3) r[coche] = {ms, ahora != 0};
    }
    return r;
}

// The counts a program told of its own car's laps, session by session: a
// count that went back within a session, empty when none did.
std::string CuentaAtras(const pruebas::Proceso& p) {
    std::string sesion, atras;
    int ultima = 0;
    std::istringstream in(p.Salida());
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("sesion ", 0) == 0 && l.substr(0, 8) != sesion) {
            sesion = l.substr(0, 8);
            ultima = 0;
        } else if (l.rfind("vueltas ", 0) == 0) {
            const int n = std::atoi(l.c_str() + 8);
            if (n < ultima) atras += " " + std::to_string(ultima) + "->" + std::to_string(n);
            ultima = n;
        }
    }
    return atras;
}

// Where a program has its own car (px), false when it has none.
bool Donde(pruebas::Proceso& p, int coche, double& x, double& y) {
    for (const std::string& l : mesa_partida::Respuesta(p, "foto", "coche ")) {
        int n = 0, local = 0, cx = 0, cy = 0;
        if (std::sscanf(l.c_str(), "coche %d %d %d %d", &n, &local, &cx, &cy) == 4 && n == coche && local) {
            x = cx;
            y = cy;
            return true;
        }
    }
    return false;
}

// The stops a report's race lap chart marks (s), in its order.
std::vector<double> MarcasParada(const std::vector<std::string>& informe) {
    std::vector<double> r;
    for (const std::string& l : informe)
        for (size_t a = l.find("Pit("); a != std::string::npos; a = l.find("Pit(", a + 4))
            r.push_back(std::atof(l.c_str() + a + 4));
    return r;
}

// The race laps a report's lap chart marks with a stop, in its order.
std::vector<int> VueltasConMarca(const std::vector<std::string>& informe) {
    const std::string fila = "<tr><td class=\"gris nobg\">";
    std::vector<int> r;
    for (const std::string& l : informe) {
        const size_t a = l.find(fila);
        if (a != std::string::npos && l.find("Pit(") != std::string::npos) r.push_back(std::atoi(l.c_str() + a + fila.size()));
    }
    return r;
}

// The race lap a program's car was on at each of its stops, by its own
// count (which takes the start's crossing in: the lap it drives after n
// crossings is lap n).
std::vector<int> VueltasDeSusParadas(const pruebas::Proceso& p) {
    std::vector<int> r;
    int cruces = 0;
    for (const std::string& l : Dichas(p, "", "sesion 4 fase 3")) {
        if (l.rfind("vueltas ", 0) == 0) cruces = std::atoi(l.c_str() + 8);
        if (l.rfind("paradas ", 0) == 0) r.push_back(cruces);
    }
    return r;
}

// How long a program's car stood at its box at each stop, by its own clock (s).
std::vector<double> ParadasPropias(const pruebas::Proceso& p) {
    std::vector<double> r;
    for (const std::string& l : Dichas(p, "parada ")) r.push_back(std::atof(l.c_str() + 7) / 1000);
    return r;
}

// A held car stands at most this long (ms of the host's clock): a moment,
// the judge's look for its way back.
constexpr int kMomentoMs = 1000;

class Paradas : public ::testing::TestWithParam<Fila> {
protected:
    // The host, its bot, ANA and BEA, with the weekend the row needs.
    void SetUp() override {
        if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
        const Fila& f = GetParam();
        clasificacion_ = f.lugar == Lugar::VueltaSalida;
        // Qualifying of two laps (the out lap and a timed one) and no
        // practice; the race of two laps, six for a pit stop on worn tyres;
        // practice of three laps before a race of two for one in practice.
        const std::vector<std::string> opciones =
            clasificacion_ ? std::vector<std::string>{"s1", "p0", "q3", "g1", "f1", "v1", "b1", "Q2"}
            : f.lugar == Lugar::Boxes ? std::vector<std::string>{"s1", "p0", "q0", "g1", "f1", "v6", "b1"}
            : f.lugar == Lugar::BoxesHost ? std::vector<std::string>{"s1", "p0", "q0", "g1", "f1", "v6", "b1", "w400"}
            : f.lugar == Lugar::BoxesPractica ? std::vector<std::string>{"s1", "p6", "q0", "g1", "f1", "v2", "b1", "P3"}
                                              : std::vector<std::string>{"s1", "p0", "q0", "g1", "f1", "v2", "b1"};
        r_ = std::make_unique<mesa_partida::Relevo>(opciones);
        r_->Unirse({"s2"}, f.lugar == Lugar::Boxes           ? std::vector<std::string>{"s3", "w400"}
                           : f.lugar == Lugar::BoxesPractica ? std::vector<std::string>{"s3", "W400"}
                                                             : std::vector<std::string>{"s3"});
    }
    void TearDown() override {
        if (!r_) return;
        for (pruebas::Proceso* p : Programas())
            if (p) p->Orden("fin");
    }
    std::vector<pruebas::Proceso*> Programas() { return {&r_->host, r_->ana.get(), r_->bea.get()}; }
    pruebas::Proceso& Parado() { return GetParam().cliente ? *r_->bea : r_->host; }
    // The program whose own car stops at its box, and that car.
    bool DelHost() const { return GetParam().lugar == Lugar::BoxesHost; }
    pruebas::Proceso& QuienPara() { return DelHost() ? r_->host : *r_->bea; }
    int CocheQuePara() const { return DelHost() ? 1 : r_->cocheBea; }

    // Frames until the row's place, then its stalls.
    void Parar() {
        const Fila& f = GetParam();
        pruebas::RelojProcesos& reloj = r_->reloj;
        pruebas::Proceso& bea = *r_->bea;
        switch (f.lugar) {
            case Lugar::VueltaSalida:
                ASSERT_TRUE(reloj.PasosHasta([&] { return bea.Llego("sesion 3 "); }, 6 * kMinuto, kSegundo / 3));
                ASSERT_TRUE(reloj.Pasos(20 * kSegundo));
                break;
            case Lugar::Boxes:
            case Lugar::BoxesHost:
            case Lugar::BoxesPractica:
                ASSERT_TRUE(reloj.PasosHasta([&] { return QuienPara().Dijo("paradas 1"); }, 6 * kMinuto))
                    << QuienPara().Salida();
                break;
            case Lugar::AntesLuces:
                ASSERT_TRUE(reloj.PasosHasta([&] { return Parado().Dijo("sesion 4 fase 2"); }, 6 * kMinuto));
                break;
            case Lugar::TrasLuces:
                ASSERT_TRUE(reloj.PasosHasta([&] { return Parado().Dijo("sesion 4 fase 3"); }, 6 * kMinuto));
                ASSERT_TRUE(reloj.Pasos(kSegundo / 2));
                break;
            case Lugar::Meta: {
                // Where she crossed her line first; on her next lap, the
                // first stall starts half its length before she gets there
                // again at the speed she has.
                ASSERT_TRUE(reloj.PasosHasta([&] { return bea.Dijo("vueltas 1"); }, 6 * kMinuto)) << bea.Salida();
                double mx = 0, my = 0;
                ASSERT_TRUE(Donde(bea, r_->cocheBea, mx, my));
                ASSERT_TRUE(reloj.Pasos(40 * kSegundo));
                double x = 0, y = 0, d = 1e9;
                const bool llega = reloj.PasosHasta(
                    [&] {
                        const double antes = d;
                        if (!Donde(bea, r_->cocheBea, x, y)) return false;
                        d = std::hypot(x - mx, y - my);
                        // px a frame, times the frames of half the stall
                        return d < antes && d <= (antes - d) * f.ms[0] / 2 / mesa_partida::kFotogramaMs;
                    },
                    50 * kSegundo);
                ASSERT_TRUE(llega) << "she never came near her line: " << d;
                ASSERT_FALSE(bea.Dijo("vueltas 2")) << "she crossed it before the stall";
                break;
            }
        }
        if (::testing::Test::HasFatalFailure()) return;
        if (f.falta == Falta::Atasco) {
            // From when she leaves her box until that long after her line.
            ASSERT_TRUE(reloj.PasosHasta([&] { return bea.Llego("parada "); }, kMinuto)) << bea.Salida();
            const std::vector<int> hechas = mesa_partida::VueltasEnCarrera(bea);
            const std::string linea = "vueltas " + std::to_string((hechas.empty() ? 0 : hechas.back()) + 1);
            bea.Orden("atasco 600000");
            ASSERT_TRUE(reloj.PasosHasta([&] { return bea.Dijo(linea); }, 4 * kMinuto)) << bea.Salida();
            ASSERT_TRUE(reloj.Pasos(f.ms[0] / mesa_partida::kFotogramaMs));
            bea.Orden("atasco 0");
            return;
        }
        for (size_t i = 0; i < f.ms.size(); ++i) {
            if (i > 0) {
                ASSERT_TRUE(reloj.Pasos(2 * kSegundo));
            }
            ASSERT_TRUE(reloj.Parado(Parado(), f.ms[i]));
        }
    }
    // On to the grid of the race (a qualifying row) or the flag and 5 s
    // beyond, the longest hold watched meanwhile.
    void HastaElFinal() {
        pruebas::RelojProcesos& reloj = r_->reloj;
        if (clasificacion_) {
            ASSERT_TRUE(reloj.PasosHasta([&] { return r_->host.Llego("sesion 4 fase"); }, 4 * kMinuto, kSegundo))
                << r_->host.Salida();
            ASSERT_TRUE(reloj.Pasos(3 * kSegundo));
            return;
        }
        ASSERT_TRUE(reloj.PasosHasta([&] { return r_->host.Dijo("sesion 5 fase 0") || r_->host.Dijo("sesion 5 fase 3"); },
                                     12 * kMinuto, kSegundo))
            << r_->host.Salida();
        // Every car past its flag (a stalled program's cars a stall behind),
        // within the finish period.
        reloj.PasosHasta([&] { return Llegados(r_->host) == 4; }, 50 * kSegundo, kSegundo);
        ASSERT_TRUE(reloj.Pasos(5 * kSegundo));
    }

    // The race's laps.
    static bool EnCarrera() { return GetParam().lugar == Lugar::Boxes || GetParam().lugar == Lugar::BoxesHost; }
    static int Vueltas() { return EnCarrera() ? 6 : 2; }

    std::unique_ptr<mesa_partida::Relevo> r_;
    bool clasificacion_ = false;
};

TEST_P(Paradas, AStallOfTheHostOrOfAClientTakesNoHonestTime) {
    const Fila& f = GetParam();
    if (HasFatalFailure()) return;
    Parar();
    if (HasFatalFailure()) return;
    HastaElFinal();
    if (HasFatalFailure()) return;
    mesa_partida::Relevo& r = *r_;
    const std::string sesion = clasificacion_ ? "clasificacion" : "carrera";
    const std::map<int, std::string> delHost = Tabla(r.host);
    ASSERT_EQ(delHost.size(), 4u);
    // The laps each car drove, as its own program lists them: the host's
    // car and bot on the host, ANA's and BEA's on theirs.
    std::map<int, pruebas::Proceso*> suyo;
    for (const auto& [coche, l] : delHost) suyo[coche] = &r.host;
    suyo[r.cocheAna] = r.ana.get();
    suyo[r.cocheBea] = r.bea.get();
    std::string figura;
    for (const auto& [coche, l] : delHost) {
        const std::vector<std::string> conducidas = Lista(Tabla(*suyo[coche])[coche], sesion);
        // Qualifying: the out lap and a timed one; the race: every lap to
        // the flag, a lap less for a car the winner lapped.
        if (clasificacion_) {
            EXPECT_EQ(conducidas.size(), 2u) << l;
        } else {
            // The stopping car's first lap of a pit row is on worn tyres,
            // three minutes long: the winner laps it once, twice when its
            // program stood at its box (its new tyres on all the same: the
            // stall stepped over the crew's moment).
            const bool boxes = EnCarrera() && coche == CocheQuePara();
            EXPECT_GE(conducidas.size(), static_cast<size_t>(Vueltas() - (boxes ? 2 : 1))) << l;
        }
        figura += "\n  coche " + std::to_string(coche) + " conducidas " + std::to_string(conducidas.size()) + ":";
        for (pruebas::Proceso* p : Programas()) {
            const std::string suya = Tabla(*p)[coche];
            const std::vector<std::string> vueltas = Lista(suya, sesion);
            EXPECT_EQ(vueltas, conducidas) << "coche " << coche << ": " << suya << "\nsu programa: " << Tabla(*suyo[coche])[coche];
            size_t cronometradas = 0;
            for (size_t i = 0; i < vueltas.size(); ++i) {
                const bool salida = clasificacion_ && i == 0;  // the out lap has no time
                if (!salida) {
                    EXPECT_GT(Segundos(vueltas[i]), 50) << "lap " << i + 1 << " untimed: " << suya;
                }
                cronometradas += Segundos(vueltas[i]) > 0;
            }
            figura += " " + std::to_string(vueltas.size()) + "/" + std::to_string(cronometradas);
            for (const char* campo : {"q", "parrilla", "vueltas", "r"})
                EXPECT_EQ(Campo(suya, campo), Campo(l, campo)) << campo << ": " << suya << "\nhost: " << l;
        }
    }
    // The grid is the qualifying times', never the roster's.
    if (clasificacion_) {
        std::vector<std::pair<double, int>> tiempos;
        for (const auto& [coche, l] : delHost) tiempos.emplace_back(Segundos(Campo(l, "q")), coche);
        std::sort(tiempos.begin(), tiempos.end());
        figura += "\n  parrilla:";
        for (size_t i = 0; i < tiempos.size(); ++i) {
            EXPECT_GT(tiempos[i].first, 50) << delHost.at(tiempos[i].second);
            EXPECT_EQ(Campo(delHost.at(tiempos[i].second), "parrilla"), std::to_string(i + 1)) << delHost.at(tiempos[i].second);
            figura += " " + std::to_string(tiempos[i].second) + " (" + Campo(delHost.at(tiempos[i].second), "q") + ")";
        }
    }
    int mayor = 0;
    for (const auto& [coche, ret] : Retenciones(r.host)) {
        EXPECT_LE(ret.first, kMomentoMs) << "coche " << coche << " held";
        EXPECT_FALSE(ret.second) << "coche " << coche << " held still";
        mayor = std::max(mayor, ret.first);
    }
    EXPECT_TRUE(Dichas(r.host, "judge:").empty()) << Texto(Dichas(r.host, "judge:"));
    for (pruebas::Proceso* p : Programas()) EXPECT_EQ(CuentaAtras(*p), "") << p->Salida();
    if (!clasificacion_) r.m.MismasPosiciones(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "tras la bandera");
    // The report, its lap chart's stop marks among them, is the host's on
    // every program, the stopping car's own included.
    mesa_partida::MismoInforme(r.reloj, r.host, {r.ana.get(), r.bea.get()}, "al final");
    pruebas::Proceso& para = QuienPara();
    const std::vector<std::string> paradas = Dichas(para, "paradas ");
    const std::vector<double> marcas = MarcasParada(mesa_partida::InformeCompleto(r.host)), propias = ParadasPropias(para);
    std::string stops;
    for (double m : marcas) stops += " " + std::to_string(m);
    stops += DelHost() ? " / HOSTA" : " / BEA";
    for (double p : propias) stops += " " + std::to_string(p);
    if (EnCarrera() || f.lugar == Lugar::BoxesPractica) {
        EXPECT_FALSE(propias.empty()) << "the car never left its box: " << para.Salida();
    }
    // A race's stop is marked as long as the car stood by its own clock,
    // within a batch at either end (the mark shows tenths, cut); a stall of
    // the car's own program tells nothing of when in it the car came to a
    // stand, so the mark may miss what of it went before.
    double holgura = 0.3;
    if (&Parado() == &para && f.falta == Falta::Parada)
        for (int ms : f.ms) holgura += ms / 1000.0;
    if (f.lugar == Lugar::Boxes) {
        EXPECT_EQ(VueltasConMarca(mesa_partida::InformeCompleto(r.host)), VueltasDeSusParadas(*r.bea)) << "marks" << stops;
    }
    if (EnCarrera()) {
        for (double p : propias) {
            EXPECT_TRUE(std::any_of(marcas.begin(), marcas.end(), [&](double m) { return std::abs(m + 0.05 - p) <= holgura; }))
                << "marks" << stops;
        }
    }
    std::printf("[ figura ] %s: vueltas conducidas, contadas/cronometradas en host, ANA, BEA; retenido %d ms; %s %s; Pit%s%s\n",
                f.nombre, mayor, DelHost() ? "HOSTA" : "BEA", paradas.empty() ? "paradas 0" : paradas.back().c_str(), stops.c_str(), figura.c_str());
}

const Fila kFilas[] = {
    {"HostOutLap500ms", false, Lugar::VueltaSalida, {500}},
    {"HostOutLap2s", false, Lugar::VueltaSalida, {2000}},
    {"HostOutLap5s", false, Lugar::VueltaSalida, {5000}},
    {"HostOutLap8s", false, Lugar::VueltaSalida, {8000}},
    {"HostOutLap8sThen1s", false, Lugar::VueltaSalida, {8000, 1000}},
    {"ClientOutLap500ms", true, Lugar::VueltaSalida, {500}},
    {"ClientOutLap2s", true, Lugar::VueltaSalida, {2000}},
    {"ClientOutLap5s", true, Lugar::VueltaSalida, {5000}},
    {"ClientOutLap8s", true, Lugar::VueltaSalida, {8000}},
    {"NoStallPitStop", false, Lugar::Boxes, {30}},
    {"HostPitStop500ms", false, Lugar::Boxes, {500}},
    {"HostPitStop2s", false, Lugar::Boxes, {2000}},
    {"HostPitStop5s", false, Lugar::Boxes, {5000}},
    {"HostPitStop8s", false, Lugar::Boxes, {8000}},
    {"HostPitStop8sThen1s", false, Lugar::Boxes, {8000, 1000}},
    {"ClientPitStop500ms", true, Lugar::Boxes, {500}},
    {"ClientPitStop2s", true, Lugar::Boxes, {2000}},
    {"ClientPitStop5s", true, Lugar::Boxes, {5000}},
    {"ClientPitStop8s", true, Lugar::Boxes, {8000}},
    {"ClientPitStop8sThen1s", true, Lugar::Boxes, {8000, 1000}},
    // The host's own car's stop: the host tells it at once, by its link,
    // while the lap it marks reaches the clients in its next datagram.
    {"NoStallHostOwnPitStop", false, Lugar::BoxesHost, {30}},
    {"HostOwnPitStop5s", false, Lugar::BoxesHost, {5000}},
    {"ClientLinkJammed3sAcrossPitStop", true, Lugar::Boxes, {3000}, Falta::Atasco},
    {"ClientLinkJammed6sAcrossPitStop", true, Lugar::Boxes, {6000}, Falta::Atasco},
    {"ClientLinkJammed10sAcrossPitStop", true, Lugar::Boxes, {10000}, Falta::Atasco},
    {"NoStallPracticePitStop", false, Lugar::BoxesPractica, {30}},
    {"HostPracticePitStop2s", false, Lugar::BoxesPractica, {2000}},
    {"HostBeforeLights500ms", false, Lugar::AntesLuces, {500}},
    {"HostBeforeLights2s", false, Lugar::AntesLuces, {2000}},
    {"HostBeforeLights5s", false, Lugar::AntesLuces, {5000}},
    {"HostBeforeLights8s", false, Lugar::AntesLuces, {8000}},
    {"ClientBeforeLights500ms", true, Lugar::AntesLuces, {500}},
    {"ClientBeforeLights2s", true, Lugar::AntesLuces, {2000}},
    {"ClientBeforeLights5s", true, Lugar::AntesLuces, {5000}},
    {"ClientBeforeLights8s", true, Lugar::AntesLuces, {8000}},
    {"HostAfterLights500ms", false, Lugar::TrasLuces, {500}},
    {"HostAfterLights2s", false, Lugar::TrasLuces, {2000}},
    {"HostAfterLights5s", false, Lugar::TrasLuces, {5000}},
    {"HostAfterLights8s", false, Lugar::TrasLuces, {8000}},
    {"ClientAfterLights500ms", true, Lugar::TrasLuces, {500}},
    {"ClientAfterLights2s", true, Lugar::TrasLuces, {2000}},
    {"ClientAfterLights5s", true, Lugar::TrasLuces, {5000}},
    {"ClientAfterLights8s", true, Lugar::TrasLuces, {8000}},
    {"HostAcrossLine500ms", false, Lugar::Meta, {500}},
    {"HostAcrossLine2s", false, Lugar::Meta, {2000}},
    {"HostAcrossLine5s", false, Lugar::Meta, {5000}},
    {"HostAcrossLine8s", false, Lugar::Meta, {8000}},
    {"HostAcrossLine2sThen5s", false, Lugar::Meta, {2000, 5000}},
    {"ClientAcrossLine500ms", true, Lugar::Meta, {500}},
    {"ClientAcrossLine2s", true, Lugar::Meta, {2000}},
    {"ClientAcrossLine5s", true, Lugar::Meta, {5000}},
    {"ClientAcrossLine8s", true, Lugar::Meta, {8000}},
    {"ClientAcrossLine2sThen5s", true, Lugar::Meta, {2000, 5000}},
};

INSTANTIATE_TEST_SUITE_P(Filas, Paradas, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace paradas_partida
