#include <gtest/gtest.h>

#include <algorithm>

#include "engine/coche/comparadores.h"
#include "tests/engine/coche_fixture.h"

namespace {

constexpr double kMin = 1.0 / 1440;  // one minute as a day fraction
const double kNo = SinTiempo;

struct Comparadores : ::testing::Test {
    MundoCoche mundo;
    TCoche& Coche(const std::string& nombre, int clave, double practica) {
        TCoche* c = mundo.Crear(static_cast<int>(mundo.sesion.ListaCoches.size()) + 1, true, false, nombre, clave);
        c->Nombre = nombre;  // keep the case the test gives
        c->MejorVueltaPractica = practica;
        return *c;
    }
};

}  // namespace

TEST_F(Comparadores, BestTimeTable) {
    struct Caso {
        const char* n1;
        int k1;
        double t1;
        const char* n2;
        int k2;
        double t2;
        int esperado;
    };
    const Caso casos[] = {
        {"A", 3, kNo, "B", 1, kNo, 1},                       // no times: order key decides
        {"A", 1, 1.333 * kMin, "B", 0, kNo, -1},             // a set time goes first ...
        {"A", 0, kNo, "B", 1, 1.333 * kMin, 1},              // ... from either side
        {"A", 5, 1.2 * kMin, "B", 0, 1.3 * kMin, -1},        // shorter first, keys ignored
        {"Ana", 2, kMin, "Bea", 2, kMin, -1},                // same time and key: names
        {"Ana", 2, kMin, "ana", 2, kMin, -1},                // byte order: upper case first
        {"Ana", 2, kMin, "Ana", 2, kMin, 0},                 // equal
        {"A", 2, 0.05, "B", 1, 0.06, 1},                     // both above the limit: not set times
        {"A", 2, 0.0416666493, "B", 1, kNo, 1},              // the limit itself is not a set time
    };
    for (const Caso& c : casos) {
        TCoche& a = Coche(c.n1, c.k1, c.t1);
        TCoche& b = Coche(c.n2, c.k2, c.t2);
        EXPECT_EQ(CompararMejorVueltaEntrenamiento(a, b), c.esperado) << c.n1 << " vs " << c.n2;
        EXPECT_EQ(CompararMejorVueltaEntrenamiento(b, a), -c.esperado) << c.n2 << " vs " << c.n1;
    }
}

TEST_F(Comparadores, EachBestTimeComparerReadsItsOwnField) {
    TCoche& a = Coche("A", 2, kNo);
    TCoche& b = Coche("B", 1, kNo);
    a.MejorVueltaClasificacion = a.MejorVueltaCarrera = kMin;
    a.MejoresSectoresCarrera = {kMin, kNo, kMin};
    b.MejoresSectoresCarrera = {kNo, kMin, 2 * kMin};
    EXPECT_EQ(CompararMejorVueltaEntrenamiento(a, b), 1);
    EXPECT_EQ(CompararMejorVueltaClasificacion(a, b), -1);
    EXPECT_EQ(CompararMejorVueltaCarrera(a, b), -1);
    EXPECT_EQ(CompararMejorSector1(a, b), -1);
    EXPECT_EQ(CompararMejorSector2(a, b), 1);
    EXPECT_EQ(CompararMejorSector3(a, b), -1);
}

// The race's grid of a weekend where qualifying timed only some cars: the
// timed ones by their time, then the others by their best practice lap,
// then those that drove laps without a time (out laps, laps that counted
// for nothing), then those that never drove, each by the roster (order
// key, then name). A sorted field of every kind.
TEST_F(Comparadores, GridGoesByQualifyingThenPracticeThenLapsDrivenThenRoster) {
    const struct {
        const char* nombre;
        int clave;
        double practica, clasificacion;
        int vueltasPractica, vueltasClasificacion;  // laps in the lists, timed or not
    } coches[] = {
        {"PILOTO", 0, kNo, kNo, 0, 0},                // never drove: behind all that did
        {"Zeta", 9, 1.10 * kMin, kNo, 2, 1},          // practice only, the fastest of them
        {"Alba", 1, 1.30 * kMin, kNo, 2, 0},          // practice only
        {"Bot", 2, 1.50 * kMin, 1.25 * kMin, 2, 2},   // qualified, slow in practice
        {"Cruz", 3, 1.00 * kMin, 1.20 * kMin, 2, 2},  // qualified, pole
        {"Duna", 4, kNo, kNo, 0, 0},                  // nothing, after PILOTO by key
        {"Eco", 5, 1.30 * kMin, kNo, 2, 0},           // Alba's practice time: key decides
        {"Faro", 6, 0.06, 0.05, 0, 0},                // times over the limit count as none
        {"Gris", 8, kNo, kNo, 3, 0},                  // three practice laps, none timed
        {"Hada", 7, kNo, kNo, 0, 1},                  // a qualifying out lap only
    };
    std::vector<TCoche*> lista;
    for (const auto& c : coches) {
        TCoche& coche = Coche(c.nombre, c.clave, c.practica);
        coche.MejorVueltaClasificacion = c.clasificacion;
        coche.ListaVueltasPractica.resize(static_cast<size_t>(c.vueltasPractica));
        coche.ListaVueltasClasificacion.resize(static_cast<size_t>(c.vueltasClasificacion));
        lista.push_back(&coche);
    }
    std::stable_sort(lista.begin(), lista.end(), [](const TCoche* a, const TCoche* b) { return CompararParrilla(*a, *b) < 0; });
    std::vector<std::string> orden;
    for (const TCoche* c : lista) orden.push_back(c->Nombre);
    EXPECT_EQ(orden, (std::vector<std::string>{"Cruz", "Bot", "Zeta", "Alba", "Eco", "Hada", "Gris", "PILOTO", "Duna",
                                               "Faro"}));
    // Each pair either way round.
    for (size_t i = 0; i < lista.size(); ++i)
        for (size_t j = 0; j < lista.size(); ++j)
            EXPECT_EQ(CompararParrilla(*lista[i], *lista[j]), i < j ? -1 : i > j ? 1 : 0) << orden[i] << " vs " << orden[j];
}

TEST_F(Comparadores, RaceOrderTable) {
    struct Caso {
        double inicio;
        int vueltas1, tramo1, parrilla1, clave1;
        double tiempo1;
        int vueltas2, tramo2, parrilla2, clave2;
        double tiempo2;
        int esperado;
    };
    const Caso casos[] = {
        {1, 5, 1, 2, 0, 12 * kMin, 4, 0, 1, 0, 1 * kMin, -1},  // progress 15 before 14 (sector 0 adds 2)
        {1, 4, 3, 2, 0, 12 * kMin, 4, 0, 1, 0, 1 * kMin, 1},   // equal progress 14: the earlier time goes first
        {1, 3, 2, 1, 0, 10 * kMin, 3, 2, 2, 0, 10.5 * kMin / 1, -1},
        {1, 3, 2, 3, 0, 10 * kMin, 3, 2, 2, 0, 10 * kMin, 1},  // equal time: entry number
        {1, 3, 2, 2, 5, 10 * kMin, 3, 2, 2, 4, 10 * kMin, 1},  // then order key
        {1, 3, 2, 2, 4, 10 * kMin, 3, 2, 2, 4, 10 * kMin, 0},  // names not compared in a race
        {0, 9, 1, 2, 0, kMin, 0, 0, 1, 9, kNo, 1},             // before the start: entry number only
    };
    for (const Caso& c : casos) {
        TCoche& a = Coche("Zed", c.clave1, kNo);
        TCoche& b = Coche("Abe", c.clave2, kNo);
        a.Vueltas = static_cast<int16_t>(c.vueltas1), a.TramoActual = static_cast<int16_t>(c.tramo1);
        a.NumeroParrilla = static_cast<int16_t>(c.parrilla1), a.UltimoTiempoLinea = c.tiempo1;
        b.Vueltas = static_cast<int16_t>(c.vueltas2), b.TramoActual = static_cast<int16_t>(c.tramo2);
        b.NumeroParrilla = static_cast<int16_t>(c.parrilla2), b.UltimoTiempoLinea = c.tiempo2;
        EXPECT_EQ(CompararPosicionCarrera(a, b, c.inicio), c.esperado);
        EXPECT_EQ(CompararPosicionCarrera(b, a, c.inicio), -c.esperado);
    }
    // Before the start, with entry number and key equal, the name decides.
    TCoche& a = Coche("Ana", 1, kNo);
    TCoche& b = Coche("Bea", 1, kNo);
    EXPECT_EQ(CompararPosicionCarrera(a, b, 0), -1);
}

TEST(ComparadoresPartidas, LobbyColumns) {
    TPartidaOnline monza{"monza", "Race", "Srv", "hola", 3, 1, 8, 112, "C"};
    TPartidaOnline spa{"Spa", "practice", "alpha", "Adios", 3, 2, 8, 90, "A"};
    EXPECT_EQ(CompararPartidasCircuitoAsc(monza, spa), -1);   // monza < spa
    EXPECT_EQ(CompararPartidasCircuitoDesc(monza, spa), 1);
    EXPECT_EQ(CompararPartidasSesionAsc(monza, spa), 1);      // race > practice
    EXPECT_EQ(CompararPartidasServidorDesc(monza, spa), -1);  // srv > alpha
    EXPECT_EQ(CompararPartidasComentarioAsc(monza, spa), 1);  // hola > adios
    EXPECT_EQ(CompararPartidasJugadoresDesc(monza, spa), 1);  // 3/1 after 3/2
    EXPECT_EQ(CompararPartidasJugadoresAsc(monza, spa), -1);
    EXPECT_EQ(TextoVersionPartida(monza), "1.12C");
    EXPECT_EQ(TextoVersionPartida(spa), "0.90A");
    EXPECT_EQ(CompararPartidasVersionAsc(monza, TPartidaOnline{"", "", "", "", 0, 0, 0, 190, "A"}), -1);  // 1.12C < 1.90A
    EXPECT_EQ(CompararPartidasCircuitoAsc(monza, monza), 0);
    TPartidaOnline lleno = spa;
    lleno.MaxJugadores = 16;
    EXPECT_EQ(CompararPartidasJugadoresDesc(lleno, spa), -1);  // the limit breaks the tie
}

TEST(MezclarAzar, KeepsEveryItemAndFollowsTheGenerator) {
    std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
    rtl::Generator g1(7), g2(7);
    MezclarAzar(a, g1);
    MezclarAzar(b, g2);
    EXPECT_EQ(a, b);
    std::vector<int> orden = a;
    std::sort(orden.begin(), orden.end());
    EXPECT_EQ(orden, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    std::vector<int> vacia;
    MezclarAzar(vacia, g1);
    EXPECT_TRUE(vacia.empty());
}
