// The host's log of what its judge refused, flooded as a peer that reads
// the code would flood it: a claim of every kind byte, names as long as a
// frame carries, every car of a game at once. Read as the server's console
// reads it, once a frame: no line is lost before it is read, the log grows
// by a bounded number of bytes a second however hard it is fed, and a car
// that broke a rule once still gets its line through the others' flood.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/net/juego/juego_fixture.h"

namespace registro_juez {

constexpr int kFotogramaMs = 30;

struct Caso {
    const char* nombre;
    int coches;          // flooding cars, ids 1..coches
    size_t largoNombre;  // their names' length
    bool porTipos;       // time claims of every kind byte 4-249
    bool porPasos;       // every kind of impossible step, held positions, placements
    int segundos;
    // What the operator's log may take at most, over the run and in any
    // one second; and its longest line.
    size_t bytesMax, bytesSegundoMax, lineaMax;
    bool testigo;  // another car breaks a rule once in the flood: its line is read
};

// A car's name on its lines: what the program shows of a peer's name
// (quoted, at most a team name's 15 characters), never more of it.
bool NombreCortado(const std::string& linea) {
    const size_t a = linea.find('"'), b = linea.find('"', a + 1);
    return a != std::string::npos && b != std::string::npos && b - a - 1 <= 15;
}

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class RegistroJuez : public ::testing::TestWithParam<Caso> {};

TEST_P(RegistroJuez, TheLogKeepsItsBytesAndEveryCarsLine) {
    const Caso& c = GetParam();
    juego::Instancia host;
    plat::FakeClock& reloj = host.s.reloj;
    std::vector<TCoche*> coches;
    for (int id = 1; id <= c.coches; ++id)
        coches.push_back(&host.Remoto(id, 2 + id % 30, std::string(c.largoNombre, static_cast<char>('A' + id % 26))));
    TCoche& testigo = host.Remoto(99, 31, "TESTIGO");

    uint64_t vistas = 0;
    std::vector<std::string> leidas;
    std::map<int, size_t> porSegundo;
    size_t bytes = 0, linea = 0;
    const int fotogramas = c.segundos * 1000 / kFotogramaMs;
    for (int f = 0; f < fotogramas; ++f) {
        for (TCoche* coche : coches) {
            if (c.porTipos)
                for (int tipo = 4; tipo <= 249; ++tipo) host.p.Quejarse(*coche, PartidaRed::Queja::Vuelta, tipo);
            if (c.porPasos) {
                for (int motivo = 0; motivo <= PartidaRed::kMotivosPaso; ++motivo)
                    host.p.Quejarse(*coche, PartidaRed::Queja::Paso, motivo);
                host.p.Quejarse(*coche, PartidaRed::Queja::Retenida);
                host.p.Quejarse(*coche, PartidaRed::Queja::Colocacion);
                for (int tipo = 0; tipo <= 3; ++tipo) host.p.Quejarse(*coche, PartidaRed::Queja::Vuelta, tipo);
            }
        }
        // In the flood's heaviest frame (every reason of every car is due),
        // after all of them.
        if (c.testigo && f == 0) host.p.Quejarse(testigo, PartidaRed::Queja::Colocacion);
        // The console's read, once a frame: every line added since is there.
        const uint64_t antes = vistas;
        const std::vector<std::string> nuevas = host.p.RegistroNuevo(vistas);
        ASSERT_EQ(nuevas.size(), vistas - antes) << "lines lost before they were read, frame " << f;
        for (const std::string& l : nuevas) {
            bytes += l.size();
            porSegundo[f * kFotogramaMs / 1000] += l.size();
            linea = std::max(linea, l.size());
            EXPECT_TRUE(NombreCortado(l)) << l;
            leidas.push_back(l);
        }
        reloj.Advance(kFotogramaMs);
    }
    size_t peorSegundo = 0;
    for (const auto& [s, n] : porSegundo) peorSegundo = std::max(peorSegundo, n);
    EXPECT_LE(bytes, c.bytesMax);
    EXPECT_LE(peorSegundo, c.bytesSegundoMax);
    EXPECT_LE(linea, c.lineaMax);
    EXPECT_FALSE(leidas.empty());
    // One line a reason every five seconds: the kind bytes are one reason.
    if (c.porTipos && !c.porPasos) {
        EXPECT_LE(std::count_if(leidas.begin(), leidas.end(),
                                [](const std::string& l) { return l.rfind("judge: car 99 ", 0) != 0; }),
                  c.coches * (c.segundos / 5 + 1));
    }
    if (c.testigo) {
        const auto dicha = std::find(leidas.begin(), leidas.end(), "judge: car 99 \"TESTIGO\": placement refused");
        EXPECT_NE(dicha, leidas.end()) << "the witness's line lost in the flood";
    }
    std::printf("[ figura ] %s: %zu lineas, %zu bytes en %d s (peor segundo %zu bytes, linea mas larga %zu)\n",
                c.nombre, leidas.size(), bytes, c.segundos, peorSegundo, linea);
}

// Unbounded, the rows wrote 800 lines in 17 s by kinds, 3 MB in 25 s from
// four long names, and more lines in a frame than the log keeps. A car
// writes at most 320 bytes a second, the log 10,240 (a game's 32 cars at
// that rate), a line at most 160.
INSTANTIATE_TEST_SUITE_P(
    Inundaciones, RegistroJuez,
    ::testing::Values(Caso{"por_tipos", 1, 8, true, false, 17, 1000, 400, 160, true},
                      Caso{"por_nombres", 4, 30000, false, true, 25, 4 * 25 * 320 + 60, 4 * 320 + 60, 160, true},
                      Caso{"muchos_coches", 31, 30000, true, true, 6, 31 * 6 * 320 + 60, 31 * 320 + 60, 160, true},
                      Caso{"mas_coches_que_una_partida", 98, 40, false, true, 4, 4 * 10240, 10240, 160, false}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

}  // namespace registro_juez
