// Take-overs in every session, as players meet them: the host's program is
// killed with migration on (ANA offered as the backup host, BEA and CARL
// clients), while BEA or ANA ends a lap in the
// hand-over gap, or 4 s after the race's lights. Every lap the clients drove counts and keeps its time on
// the heir and on every client, each client's own count never goes back nor
// runs ahead of the heir's, no honest car is judged impossible or held, and
// every program's whole results report is the heir's, byte for byte (the
// heir's own hand-over lap too, which CARL hears of only from it); the same
// once BEA's program died and she came back to the heir with her rejoin
// file.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/juego/mesa_partida.h"
#include "tests/net/reloj_procesos.h"

namespace relevo_informes {

using mesa_partida::Acabada;
using mesa_partida::Campo;
using mesa_partida::kMinuto;
using mesa_partida::kSegundo;
using mesa_partida::LineaTabla;
using mesa_partida::Segundos;
using mesa_partida::VueltasDe;

// When the host dies: before BEA's line, before the heir's own line, or
// 4 s after the race's lights.
enum class Muerte { AntesDeSuMeta, AntesDeLaMetaDeAna, TrasLasLuces, AntesDeSuSalida };

struct Fila {
    const char* nombre;
    const char* sesion;  // its laps on a standings line
    std::vector<std::string> opciones;
    Muerte muerte;
    bool conCarl;  // CARL's program in the game too
};

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

// The lap counts a program told of its own car from output offset `desde` on.
std::vector<int> Cuentas(const pruebas::Proceso& p, size_t desde) {
    std::vector<int> r;
    const std::string salida = p.Salida();
    for (size_t a = salida.find("\nvueltas ", desde > 0 ? desde - 1 : 0); a != std::string::npos;
         a = salida.find("\nvueltas ", a + 1))
        r.push_back(std::atoi(salida.c_str() + a + 9));
    return r;
}

// Each client's own count never went back, and every one it told is one
// the heir had or reaches: it never stood ahead of the heir by the end.
void CuentasSinVuelta(const std::vector<int>& cuentas, int enElHeredero, const std::string& quien) {
    for (size_t i = 1; i < cuentas.size(); ++i)
        EXPECT_GE(cuentas[i], cuentas[i - 1]) << quien << " conto hacia atras en su " << i + 1 << "a cuenta";
    if (!cuentas.empty()) {
        EXPECT_EQ(cuentas.back(), enElHeredero) << quien << ": su cuenta y la del nuevo host";
    }
}

struct Juego {
    mesa_partida::Relevo r;
    std::filesystem::path llavero;
    std::unique_ptr<pruebas::Proceso> vuelta;  // BEA's program started again
    size_t anaDesde = 0, beaDesde = 0, carlDesde = 0;  // their output when the host died

    explicit Juego(const Fila& f)
        : r(f.opciones),
          llavero(std::filesystem::temp_directory_path() /
                  ("brakkon-llavero-informes-" + std::to_string(::getpid()))) {
        std::filesystem::remove(llavero);
    }
    ~Juego() { std::filesystem::remove(llavero); }
    pruebas::Proceso& Bea() { return vuelta ? *vuelta : *r.bea; }
    // The programs that follow the heir: BEA's, and CARL's where he plays.
    std::vector<pruebas::Proceso*> Clientes() {
        std::vector<pruebas::Proceso*> v{&Bea()};
        if (r.carl) v.push_back(r.carl.get());
        return v;
    }
    // The programs whose own car was taken out of the session.
    std::string Fuera() {
        std::string quien;
        for (pruebas::Proceso* p : {r.ana.get(), &Bea(), r.carl.get()})
            if (p && p->Salida().find("\nretirado 1") != std::string::npos)
                quien += p == r.ana.get() ? "ANA " : p == r.carl.get() ? "CARL " : "BEA ";
        return quien;
    }
    size_t Suyas(const std::string& sesion) { return VueltasDe(LineaTabla(Bea(), r.cocheBea), sesion).size(); }

    // To the host's death, as the row says.
    void HastaLaMuerte(const Fila& f) {
        r.Unirse({"m"}, {"k" + llavero.string()});
        if (::testing::Test::HasFatalFailure()) return;
        if (f.conCarl) r.UnirseCarl({"s4"});
        if (::testing::Test::HasFatalFailure()) return;
        if (f.muerte == Muerte::TrasLasLuces) {
            ASSERT_TRUE(r.reloj.PasosHasta(*r.ana, "sesion 4 fase 3", 8 * kMinuto));
            Marcar();
            r.Matar(4);
            return;
        }
        if (f.muerte == Muerte::AntesDeSuSalida) {
            // BEA on her out lap, past the pit lane's line: dead 9 s before
            // she ends it, so that its line falls in the gap.
            ASSERT_TRUE(r.reloj.PasosHasta(*r.bea, "vueltas 1", 2 * kMinuto));
            ASSERT_TRUE(r.reloj.Pasos(58 * kSegundo));
            ASSERT_EQ(Suyas(f.sesion), 0u) << "she ended her out lap before the host died";
            Marcar();
            r.Matar(0);
            if (::testing::Test::HasFatalFailure()) return;
            ASSERT_TRUE(r.reloj.PasosHasta([&] { return Suyas(f.sesion) > 0; }, 20 * kSegundo, kSegundo / 6));
            ASSERT_EQ(r.ana->Salida().find("pasa a ser el servidor", anaDesde), std::string::npos)
                << "she crossed her line with nobody hosting";
            return;
        }
        // Her first lap ended, the next is a flying one: dead 8 s before
        // she would end it in the time of her last, so that she crosses her
        // line a third of the way into the gap (BEA, or the heir herself).
        pruebas::Proceso& quien = f.muerte == Muerte::AntesDeSuMeta ? *r.bea : *r.ana;
        const int coche = f.muerte == Muerte::AntesDeSuMeta ? r.cocheBea : r.cocheAna;
        auto suyas = [&] { return VueltasDe(LineaTabla(quien, coche), f.sesion); };
        ASSERT_TRUE(r.reloj.PasosHasta([&] { return suyas().size() >= 1; }, 12 * kMinuto, kSegundo)) << quien.Salida();
        const std::vector<std::string> antes = suyas();
        const double ultima = Segundos(antes.back()) > 20 ? Segundos(antes.back()) : 67;
        ASSERT_TRUE(r.reloj.Pasos(static_cast<int>(ultima - 9) * kSegundo));
        ASSERT_EQ(suyas().size(), antes.size()) << "she ended her lap before the host died";
        Marcar();
        r.Matar(0);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(r.reloj.PasosHasta([&] { return suyas().size() > antes.size(); }, 20 * kSegundo, kSegundo / 6));
        ASSERT_EQ(r.ana->Salida().find("pasa a ser el servidor", anaDesde), std::string::npos)
            << "she crossed her line with nobody hosting";
    }
    void Marcar() {
        anaDesde = r.ana->Salida().size();
        beaDesde = r.bea->Salida().size();
        if (r.carl) carlDesde = r.carl->Salida().size();
    }

    // The three drivers' laps of the session, their times and bests read
    // alike on the heir and on BEA's and CARL's programs (every lap a
    // program timed is timed on the heir); no honest car judged impossible
    // nor held; each own count in step with the heir's.
    void Honrados(const Fila& f, const std::string& cuando) {
        pruebas::Proceso& ana = *r.ana;
        std::vector<int> coches{r.cocheAna, r.cocheBea};
        if (r.carl) coches.push_back(r.cocheCarl);
        for (const int coche : coches) {
            const std::string suya = LineaTabla(ana, coche);
            for (pruebas::Proceso* p : Clientes()) {
                const std::string quien = p == r.carl.get() ? "CARL" : "BEA";
                const std::string otra = LineaTabla(*p, coche);
                EXPECT_EQ(VueltasDe(otra, f.sesion), VueltasDe(suya, f.sesion))
                    << cuando << ", coche " << coche << "\nnuevo host: " << suya << "\n" << quien << ": " << otra;
                for (const char* campo : {"vueltas", "q", "r", "parrilla"})
                    EXPECT_EQ(Campo(otra, campo), Campo(suya, campo))
                        << cuando << " " << campo << "\nnuevo host: " << suya << "\n" << quien << ": " << otra;
                std::printf("[ figura ] %s, %s, coche %d: nuevo host %s\n  %s %s\n", f.nombre, cuando.c_str(), coche,
                            suya.c_str(), quien.c_str(), otra.c_str());
            }
        }
        EXPECT_TRUE(mesa_partida::Dichas(ana, "judge:").empty()) << cuando << "\n" << mesa_partida::Texto(mesa_partida::Dichas(ana, "judge:"));
        ana.Orden("juez");
        const std::vector<std::string> dicho = ana.HastaInicio("juez ");
        const std::string juez = dicho.empty() ? "" : dicho.back();
        int imposibles = -1, retenidas = -1;
        EXPECT_EQ(std::sscanf(juez.c_str(), "juez %d %d", &imposibles, &retenidas), 2) << juez;
        EXPECT_EQ(imposibles, 0) << juez;
        // A moment: a position or two of a frame's misjudge, never a hold.
        EXPECT_LE(retenidas, 10) << juez;
        const int enAna = std::atoi(Campo(LineaTabla(ana, r.cocheBea), "vueltas").c_str());
        CuentasSinVuelta(Cuentas(Bea(), vuelta ? 0 : beaDesde), enAna, "BEA");
        if (r.carl)
            CuentasSinVuelta(Cuentas(*r.carl, carlDesde),
                             std::atoi(Campo(LineaTabla(ana, r.cocheCarl), "vueltas").c_str()), "CARL");
        CuentasSinVuelta(Cuentas(ana, anaDesde), std::atoi(Campo(LineaTabla(Bea(), r.cocheAna), "vueltas").c_str()),
                         "ANA");
    }

    // BEA's program dies; once the heir took her link for lost she starts it
    // again with her rejoin file and takes her own car back.
    void Regreso() {
        pruebas::Proceso& ana = *r.ana;
        ASSERT_EQ(::kill(r.bea->Pid(), SIGKILL), 0);
        r.reloj.Detener(*r.bea);
        EXPECT_EQ(r.bea->Fin(60000), 128 + SIGKILL);
        ASSERT_TRUE(r.reloj.PasosHasta(
            [&] { return ana.Salida().find("el equipo \"BEA\"  ha caido de la sesion") != std::string::npos; }, kMinuto,
            kSegundo))
            << ana.Salida();
        vuelta = std::make_unique<pruebas::Proceso>(
            pruebas::ClientePartida(r.puertoAna, "BEA", {"s4", "k" + llavero.string()}));
        r.reloj.Anadir(*vuelta);
        const std::string listo = r.reloj.PasosHastaInicio(*vuelta, "listo ", 3000);
        ASSERT_FALSE(listo.empty()) << vuelta->Salida() << "\n" << ana.Salida();
        EXPECT_EQ(std::atoi(listo.c_str() + 6), r.cocheBea) << listo;
        ASSERT_TRUE(r.reloj.Pasos(2 * kSegundo));
    }

    void Fin() {
        r.ana->Orden("fin");
        for (pruebas::Proceso* p : Clientes()) p->Orden("fin");
    }
};

class RelevoInformes : public ::testing::TestWithParam<Fila> {};

TEST_P(RelevoInformes, EveryLapCountsAndEveryProgramsReportIsTheHeirsAfterATakeOverAndAReturn) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const Fila& f = GetParam();
    Juego j(f);
    j.HastaLaMuerte(f);
    if (HasFatalFailure()) return;
    pruebas::Proceso& ana = *j.r.ana;
    ASSERT_TRUE(j.r.Relevado(ana)) << ana.Salida();
    ASSERT_TRUE(j.r.Relevado(*j.r.bea)) << j.r.bea->Salida();
    if (j.r.carl) {
        ASSERT_TRUE(j.r.Relevado(*j.r.carl)) << j.r.carl->Salida();
    }
    // Two laps more, or the race's flag; a driver out of the session (a
    // bot that ran dry) drives none, and the row's weekend is wrong.
    const size_t suyas = j.Suyas(f.sesion);
    const bool carrera = std::string(f.sesion) == "carrera";
    ASSERT_TRUE(j.r.reloj.PasosHasta(
        [&] { return j.Suyas(f.sesion) >= suyas + 2 || (carrera && Acabada(ana)) || !j.Fuera().empty(); },
        9 * kMinuto, kSegundo))
        << j.r.bea->Salida();
    ASSERT_EQ(j.Fuera(), "") << "out of the session";
    ASSERT_TRUE(j.r.reloj.Pasos(2 * kSegundo));
    j.Honrados(f, "tras el relevo");
    mesa_partida::MismoInforme(j.r.reloj, ana, j.Clientes(), "tras el relevo");

    // Each car's start as the report reads it: a driver back in the race
    // from his box keeps the start he made from the grid, on every program.
    const std::vector<std::string> salidas = mesa_partida::Respuesta(ana, "salidas", "salida ");
    j.Regreso();
    if (HasFatalFailure()) return;
    // In the race she drives out of her box: until the heir has taken her
    // crossing at the pit lane her own program lacks her start (not mended).
    if (carrera && !Acabada(*j.vuelta)) {
        ASSERT_TRUE(j.r.reloj.PasosHasta([&] { return Cuentas(*j.vuelta, 0).size() >= 2; }, kMinuto, kSegundo))
            << j.vuelta->Salida();
        ASSERT_TRUE(j.r.reloj.Pasos(2 * kSegundo));
    }
    j.Honrados(f, "tras el regreso");
    mesa_partida::MismoInforme(j.r.reloj, ana, j.Clientes(), "tras el regreso");
    if (carrera) {
        ASSERT_TRUE(j.r.reloj.PasosHasta([&] { return Acabada(ana); }, 10 * kMinuto, kSegundo));
        ASSERT_TRUE(j.r.reloj.Pasos(5 * kSegundo));
        j.Honrados(f, "tras la bandera");
        mesa_partida::MismoInforme(j.r.reloj, ana, j.Clientes(), "tras la bandera");
        std::vector<pruebas::Proceso*> todos = j.Clientes();
        todos.push_back(&ana);
        for (pruebas::Proceso* p : todos)
            EXPECT_EQ(mesa_partida::Respuesta(*p, "salidas", "salida "), salidas) << (p == &ana ? "nuevo host" : p == j.vuelta.get() ? "BEA" : "CARL");
    }
    j.Fin();
}

const Fila kFilas[] = {
    {"QualifyingLapInTheGap", "clasificacion", {"p0", "q12", "g1", "f1", "v2", "b1"}, Muerte::AntesDeSuMeta, true},
    // Her out lap's line in the gap: her flying laps after it are timed
    // and her best on every program.
    {"QualifyingOutLapInTheGap", "clasificacion", {"p0", "q12", "g1", "f1", "v2", "b1"}, Muerte::AntesDeSuSalida, true},
    {"RaceLapInTheGap", "carrera", {"p0", "q0", "g1", "f1", "v4", "b1"}, Muerte::AntesDeSuMeta, true},
    {"RaceFourSecondsAfterTheLights", "carrera", {"p0", "q0", "g1", "f1", "v3", "b1"}, Muerte::TrasLasLuces, true},
    // A bot plans a stop's fuel for the race laps it has left: with a race
    // of 2 its practice stop after lap 3 takes tyres only and it runs dry a
    // lap on, out for the rest of practice. A race of 12 keeps every bot
    // refuelling, and lapping, through the row.
    {"PracticeLapInTheGap", "practica", {"p12", "q1", "g1", "f1", "v12", "b1"}, Muerte::AntesDeSuMeta, true},
    // The heir's own lap ends in the gap: the clients hear of its lines
    // only from her once she hosts.
    {"QualifyingHeirsLapInTheGap", "clasificacion", {"p0", "q12", "g1", "f1", "v2", "b1"}, Muerte::AntesDeLaMetaDeAna, true},
    {"RaceHeirsLapInTheGap", "carrera", {"p0", "q0", "g1", "f1", "v4", "b1"}, Muerte::AntesDeLaMetaDeAna, true},
};

INSTANTIATE_TEST_SUITE_P(Relevos, RelevoInformes, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return std::string(i.param.nombre); });

}  // namespace relevo_informes
