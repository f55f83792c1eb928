// The pit stops of a networked race in every program's results report,
// played by whole programs made as the program's start makes them (see
// mesa_programas.h) and a runner on loopback.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/rtl_strings.h"
#include "race/sesion/tipos_sesion.h"
#include "tests/app/enlace/mesa_programas.h"

namespace partida_caida {
namespace {

// The stop marks of a report's race lap chart: for each driver (as the
// chart names him), the laps whose cell is marked "Pit(<s>)", with the
// mark's seconds.
std::map<std::string, std::map<int, double>> MarcasDeParada(const std::vector<std::string>& informe) {
    std::map<std::string, std::map<int, double>> r;
    const std::string nombre = "<td colspan=\"2\" class=\"blanco\">", fila = "<tr><td class=\"gris nobg\">";
    std::vector<std::string> pilotos;
    for (const std::string& l : informe) {
        if (l.rfind("<tr><td class=\"pos rojo\">", 0) == 0 && l.find(nombre) != std::string::npos) {
            pilotos.clear();
            for (size_t a = l.find(nombre); a != std::string::npos; a = l.find(nombre, a + 1))
                pilotos.push_back(l.substr(a + nombre.size(), l.find('<', a + nombre.size()) - a - nombre.size()));
            continue;
        }
        if (pilotos.empty() || l.rfind(fila, 0) != 0) {
            if (l == "</table>") pilotos.clear();
            continue;
        }
        // A driver's cell: no lap ("colspan"), or his place then his lap.
        const int vuelta = std::atoi(l.c_str() + fila.size());
        size_t a = l.find("</td>") + 5;
        for (const std::string& p : pilotos) {
            if (l.compare(a, 12, "<td colspan=") != 0) a = l.find("</td>", a) + 5;
            const size_t b = l.find("</td>", a) + 5;
            const size_t marca = l.find("Pit(", a);
            if (marca < b) r[p][vuelta] = std::atof(l.c_str() + marca + 4);
            a = b;
        }
    }
    return r;
}

// A whole program hosts a race of one lap (its player and its bot), a whole
// program and a runner join it; both players drive with the scripted
// driver's keys and stop at their box. At the flag every program's results
// report is the same, byte for byte, the host's own stop among them (its
// program timed it) and the guest's (the host timed it from what his
// batches told), and every whole program holds those stops to the
// millisecond, the guest's own car's too. Each stop is marked on the lap
// of that driver's stop, as long as his car stood there by its own clock
// within a batch or two at either end (the mark shows tenths, cut), and no
// other lap is. On the test's clock.
void ParadasEnElInforme(Mesa& m) {
    Pasos t;
    const std::string ph = Puerto();
    Proceso& host = t.Jugador(m, "host " + ph + " piloto corta conducir");
    ASSERT_TRUE(t.Dice(host, "listo", kMinuto)) << host.Salida();
    Proceso& invitada = t.Jugador(m, "join " + ph + " nombreINVITADA conducir");
    ASSERT_TRUE(t.Dice(invitada, "listo", kMinuto)) << invitada.Salida();
    Proceso& bea = t.Partida(m, {"join", ph, Puerto(), "BEA", BRAKKON_BASE_DIR, "t", "s3"});
    ASSERT_FALSE(t.reloj.PasosHastaInicio(bea, "listo ", kMinuto).empty()) << bea.Salida();
    host.Orden("pulsar sb_Carrera");
    const std::string carrera = "sesion " + std::to_string(SesionCarreraEnCurso);
    const std::vector<std::pair<Proceso*, std::string>> jugadores = {{&host, "PILOTO"}, {&invitada, "INVITADA"}};
    for (const auto& [p, nombre] : jugadores) {
        ASSERT_EQ(t.UltimaLinea(*p, "sesion ", carrera, 2 * kMinuto), carrera) << p->Salida();
        p->Orden("jugar");
    }
    for (const auto& [p, nombre] : jugadores) ASSERT_TRUE(t.Dice(*p, "pagina ts_pista", kMinuto)) << p->Salida();
    // The report each whole program writes at the end of the race.
    auto escrito = [](Proceso& p) {
        return InformeEscrito(fs::path(Ultima(p, "regreso ").substr(8)).parent_path() / "Resultados");
    };
    ASSERT_TRUE(t.reloj.PasosHasta([&] { return !escrito(host).empty() && !escrito(invitada).empty(); }, 12 * kMinuto,
                                   kSegundo))
        << host.Salida() << invitada.Salida();
    const std::string delHost = Leido(escrito(host)), deInvitada = Leido(escrito(invitada)),
                      deBea = InformeEntero(InformeDe(bea));
    EXPECT_TRUE(deInvitada == delHost) << "host, then the guest's program, " << Diferencia(delHost, deInvitada);
    EXPECT_TRUE(deBea == delHost) << "host, then BEA, " << Diferencia(delHost, deBea);
    // Each program holds the host's stops to the millisecond, the guest's
    // own among them (its own clock measured it otherwise).
    auto paradas = [&](Proceso& p) {
        const size_t desde = p.Salida().size();
        p.Orden("paradas");
        EXPECT_TRUE(t.Dice(p, "fin paradas", kSegundo, desde)) << p.Salida();
        std::vector<std::string> r;
        std::istringstream in(p.Salida().substr(desde));
        for (std::string l; std::getline(in, l);)
            if (l.rfind("paradas ", 0) == 0) r.push_back(l);
        return r;
    };
    const std::vector<std::string> tenidas = paradas(host);
    EXPECT_EQ(tenidas.size(), jugadores.size()) << ::testing::PrintToString(tenidas);
    EXPECT_EQ(paradas(invitada), tenidas);
    // Each player's stop: the lap he was on as he left his box (the laps
    // his program counted before it, plus one), and how long his car stood.
    const auto marcas = MarcasDeParada(LineasInforme(delHost));
    for (const auto& [p, nombre] : jugadores) {
        const std::string salida = p->Salida(), parada = Ultima(*p, "parada ");
        ASSERT_FALSE(parada.empty()) << nombre << " never stood at his box: " << salida;
        const std::string suya = "\nvuelta " + nombre + " ";
        int antes = 0;
        for (size_t a = salida.find(suya); a < salida.find("\nparada "); a = salida.find(suya, a + 1)) ++antes;
        const double propia = std::atof(parada.c_str() + 7) / 1000;
        const auto suyas = marcas.find(rtl::LowerCase(nombre));
        ASSERT_NE(suyas, marcas.end()) << nombre << ": " << ::testing::PrintToString(marcas) << delHost;
        ASSERT_EQ(suyas->second.size(), 1u) << nombre << ": " << ::testing::PrintToString(marcas);
        EXPECT_EQ(suyas->second.begin()->first, antes + 1) << nombre << ": " << ::testing::PrintToString(marcas);
        EXPECT_NEAR(suyas->second.begin()->second + 0.05, propia, 0.3) << nombre << ": " << ::testing::PrintToString(marcas);
    }
    EXPECT_EQ(marcas.size(), jugadores.size()) << "stops nobody made: " << ::testing::PrintToString(marcas);
    // The guest leaves first: the host's leaving ends his game.
    bea.Orden("fin");
    for (Proceso* p : {&invitada, &host}) {
        t.reloj.Soltar(*p);
        Mesa::CerrarDesdeElGaraje(*p);
    }
}

TEST(ParadasEnElInforme, EveryProgramsReportMarksTheHostsAndAGuestsPitStopOnTheirLap) { Jugar(ParadasEnElInforme); }

}  // namespace
}  // namespace partida_caida
