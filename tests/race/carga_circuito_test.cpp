// The circuit chosen for a session: its picture, minimap and AI lap, and the
// first session started on the host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/comun/codigo_numeros.h"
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

// The dry copy of the circuit picture (as big as the picture) exists only
// once the weather needs it, a minute ahead, and then holds the picture as
// the file gives it, whatever was drawn on the shown one meanwhile.
TEST(CargaCircuito, TheDryCopyIsMadeFromTheFileOnlyWhenTheWeatherNeedsIt) {
    SesionCarga s(0);
    s.UsarMeteorologia = true;
    std::string error;
    // From no circuit to the sample one: its picture is read from its file.
    for (int elegido : {-1, 1}) {
        s.CircuitoElegido = elegido;
        ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
    }
    ASSERT_TRUE(s.CircuitoSeco.Debida());
    // A dry forecast: no copy, however long the session runs.
    s.PrevisionMeteo = std::string(61, CodificarByte(10));
    s.SesionPrincipal::ActualizarMeteo();
    for (int t = 0; t < 6000; t += s.Tick(30)) {
    }
    EXPECT_FALSE(s.CircuitoSeco.Hecha());
    EXPECT_EQ(s.CircuitoSeco.Lista(), nullptr);
    EXPECT_FALSE(s.PuedeSecar());
    // A mark on the shown picture, then rain forecast for the next minute.
    const plat::Color antes = s.Circuito.ColorAt(100, 100);
    s.Circuito.FillRect(plat::Rect{90, 90, 20, 20}, plat::MakeColor(1, 2, 3));
    s.PrevisionMeteo = std::string(1, CodificarByte(10)) + std::string(60, CodificarByte(100));
    s.SesionPrincipal::ActualizarMeteo();
    const plat::Surface& seco = s.CircuitoSeco.Esperar();
    ASSERT_EQ(seco.Width(), s.Circuito.Width());
    ASSERT_EQ(seco.Height(), s.Circuito.Height());
    EXPECT_EQ(seco.ColorAt(100, 100), antes) << "the mark is not in the dry picture";
    int distintas = 0;
    for (int y = 0; y < seco.Height(); y += 7)
        if ((y < 90 || y >= 110) && std::memcmp(seco.Row(y), s.Circuito.Row(y), static_cast<size_t>(seco.Width()) * 4) != 0)
            ++distintas;
    EXPECT_EQ(distintas, 0) << "the file's picture, as loaded";
    EXPECT_TRUE(s.PuedeSecar());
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
