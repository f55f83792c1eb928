// A weekend of bots on the sample circuit, run through the session's own
// entry points on a fake clock: practice, qualifying, the grid, the lights,
// the race to its lap count, the flag and the classification.
#include <gtest/gtest.h>

#include <map>

#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

constexpr int kMinuto = 60000;

// Notes when each car took the flag, on the session's clock.
class SesionLlegadas : public SesionPrueba {
public:
    using SesionPrueba::SesionPrueba;
    std::map<const TCoche*, double> llegada;
    bool VueltaCompletada(const TVuelta& v, TCoche& c) override {
        const bool fin = SesionPrueba::VueltaCompletada(v, c);
        if (fin) llegada[&c] = reloj.Now();
        return fin;
    }
};

TEST(FinDeSemana, PracticeQualifyingAndRaceOfNineteenBotsToTheClassification) {
    SesionLlegadas s(19);
    s.TiempoPractica = 1;
    s.TiempoClasificacion = 1;
    s.TiempoCarrera = 1;
    s.TiempoFinCarrera = 1;
    s.VueltasCarrera = 2;
    // The host starts the weekend as a circuit load does.
    s.sb_PracticaClick();
    ASSERT_EQ(s.TipoSesion, SesionPracticas);
    EXPECT_EQ(s.Cuantos(EfectoPracticas), 1);
    EXPECT_EQ(s.chat.back(), "cpu:" + s.Texto("m94"));

    // Practice's clock runs out: qualifying starts within that tick, after
    // the eleven countdown beeps.
    const double finPracticas = s.FinSesion;
    ASSERT_TRUE(s.TickHasta([&] { return s.TipoSesion == SesionClasificacion; }, 2 * kMinuto));
    EXPECT_GE(s.reloj.Now(), finPracticas);
    EXPECT_EQ(s.Cuantos(EfectoFinTiempo), 11);
    EXPECT_EQ(s.Cuantos(EfectoClasificacion), 1);

    ASSERT_TRUE(s.TickHasta([&] { return s.TipoSesion == SesionCarreraEnCurso; }, 2 * kMinuto));
    EXPECT_EQ(s.Cuantos(EfectoFinTiempo), 22);
    EXPECT_EQ(s.InicioCarrera, 0);
    // A spectator enters the race screen before the start: the grid phase.
    s.EntrarEnPista(false);
    ASSERT_EQ(s.FaseCarrera, FaseParrilla);

    // The bots take their grid slots, in the race order, within ten seconds;
    // the lights begin as soon as the last is placed.
    ASSERT_TRUE(s.TickHasta([&] { return s.FaseCarrera == FaseSemaforo; }, 15000));
    EXPECT_EQ(s.Cuantos(EfectoSirena), 1);
    for (size_t i = 0; i < s.ListaCoches.size(); ++i) {
        const TCoche& c = *s.ListaCoches[i];
        const PuntoSalida p = s.Pista().Parrilla(static_cast<int>(i) + 1);
        EXPECT_EQ(c.EstadoRedCoche, RedSemaforo) << c.Nombre;
        EXPECT_EQ(static_cast<int>(c.X), p.X) << c.Nombre << " on slot " << i + 1;
        EXPECT_EQ(static_cast<int>(c.Y), p.Y) << c.Nombre << " on slot " << i + 1;
    }

    // Six lights, one a second, then every car is released at once.
    const double luces = s.reloj.Now();
    ASSERT_TRUE(s.TickHasta([&] { return s.FaseCarrera == FaseConduciendo; }, 10000));
    EXPECT_NEAR((s.reloj.Now() - luces) * rtl::MSecsPerDay, 6000, 30);
    EXPECT_EQ(s.InicioCarrera, s.reloj.Now());
    for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->EstadoRedCoche, RedConduciendo) << c->Nombre;

    // The race runs to its lap count; the first car home drops the flag and
    // every other car is classified at its next crossing.
    const int vuelta = static_cast<int>(CircuitoMuestra().DatosIA.Tiempo * rtl::MSecsPerDay);
    const double tope = 3.0 * s.VueltasCarrera * CircuitoMuestra().DatosIA.Tiempo * rtl::MSecsPerDay + kMinuto;
    ASSERT_TRUE(s.TickHasta([&] { return s.TipoSesion == SesionFinalizada; }, static_cast<int>(tope)));
    const TCoche* ganador = s.OrdenLlegada.front();
    EXPECT_EQ(ganador->Vueltas - 1, s.VueltasCarrera);
    const bool todos = s.TickHasta([&] { return s.OrdenLlegada.size() == s.ListaCoches.size(); }, vuelta * 2);
    std::string pendientes;
    for (const TCoche* c : s.ListaCoches)
        if (!s.llegada.count(c))
            pendientes += c->Nombre + " laps " + std::to_string(c->Vueltas) + " state " +
                          std::to_string(c->EstadoRedCoche) + " car " + std::to_string(c->EstadoCoche) + "\n";
    ASSERT_TRUE(todos) << pendientes;

    const std::vector<TCoche*> clasificacion = s.Clasificacion();
    ASSERT_EQ(clasificacion.size(), 19u);
    for (size_t i = 0; i < clasificacion.size(); ++i) {
        const TCoche* c = clasificacion[i];
        EXPECT_GE(c->Vueltas - 1, s.VueltasCarrera - 1) << c->Nombre;
        if (i > 0) {
            EXPECT_GE(s.llegada[c], s.llegada[clasificacion[i - 1]]) << c->Nombre << " classified behind";
        }
    }

    // The finish period ends and the weekend starts again with practice.
    ASSERT_TRUE(s.TickHasta([&] { return s.TipoSesion == SesionPracticas; }, 2 * kMinuto));
    EXPECT_EQ(s.FaseCarrera, FaseFueraDePista);
}

}  // namespace
}  // namespace pruebas
