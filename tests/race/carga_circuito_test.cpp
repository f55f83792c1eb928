// The circuit chosen for a session: its picture, minimap and AI lap, and the
// first session started on the host.
#include <gtest/gtest.h>

#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

struct SesionCarga : SesionPrueba {
    explicit SesionCarga(int bots) : SesionPrueba(bots) {
        EntornoCircuito.Base = BaseMuestra();
        ListaCircuitos = {"Otro", CircuitoMuestra().Directorio};
    }
};

TEST(CargaCircuito, TheChosenCircuitLoadsWithPictureAndMinimapAndPracticeStarts) {
    SesionCarga s(3);
    s.CircuitoElegido = -1;
    std::string error;
    ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
    EXPECT_EQ(s.CircuitoActual().Directorio, "");
    EXPECT_EQ(s.TipoSesion, SesionPracticas);

    s.CircuitoElegido = 1;
    ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
    EXPECT_FALSE(s.CargandoCircuito);
    EXPECT_EQ(s.esperas.front(), s.Texto("m56"));
    EXPECT_EQ(s.CircuitoActual().Directorio, CircuitoMuestra().Directorio);
    EXPECT_EQ(s.Circuito.Width(), CircuitoMuestra().Ancho);
    EXPECT_GT(s.Mapa.Width(), 0);
    EXPECT_NEAR(s.EscalaMinimapa * s.Circuito.Width(), s.Mapa.Width(), 1e-9);
    EXPECT_EQ(s.TipoSesion, SesionPracticas);
    // The cars drive on the new circuit.
    for (const TCoche* c : s.ListaCoches) EXPECT_EQ(c->Entorno.Circuito, &s.Pista());
    ASSERT_TRUE(s.TickHasta([&] { return s.ListaCoches[0]->EstadoRedCoche == RedConduciendo; }, 40000));

    // The circuit already loaded is not loaded again, but the weekend restarts.
    const plat::Surface* antes = &s.Circuito;
    const TCircuito* circuito = &s.CircuitoActual();
    s.sb_ClasificacionClick();
    ASSERT_TRUE(s.CargarCircuitoSeleccionado(error));
    EXPECT_EQ(&s.CircuitoActual(), circuito);
    EXPECT_EQ(&s.Circuito, antes);
    EXPECT_EQ(s.TipoSesion, SesionPracticas);
}

TEST(CargaCircuito, AMissingCircuitOrPictureIsReportedNotACrash) {
    SesionCarga s(0);
    s.CircuitoElegido = 0;  // "Otro" does not exist
    std::string error;
    EXPECT_FALSE(s.CargarCircuitoSeleccionado(error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(s.CargandoCircuito);
    EXPECT_EQ(s.TipoSesion, SesionNinguna);
}

TEST(CargaCircuito, AClientStartsNoSessionAndTimeTrialModeStartsTheTimeTrial) {
    for (int modo : {0, 1}) {
        for (bool servidor : {true, false}) {
            SesionCarga s(0);
            s.ModoJuego = modo;
            s.red.servidor = servidor;
            s.CircuitoElegido = 1;
            std::string error;
            ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
            const int esperado = !servidor ? SesionNinguna : modo == 0 ? SesionContrareloj : SesionPracticas;
            EXPECT_EQ(s.TipoSesion, esperado) << "mode " << modo << (servidor ? " host" : " client");
        }
    }
}

}  // namespace
}  // namespace pruebas
