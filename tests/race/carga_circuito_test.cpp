// The circuit chosen for a session: its picture, minimap and AI lap, and the
// first session started on the host.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "platform/draw/picture.h"
#include "platform/forms/application.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

struct SesionCarga : SesionPrueba {
    explicit SesionCarga(int bots) : SesionPrueba(bots) {
        EntornoCircuito.Base = BaseMuestra();
        ListaCircuitos = {"Otro", CircuitoMuestra().Directorio};
    }
    // From no circuit to the sample one, with the weather: its picture is
    // read from its file.
    ::testing::AssertionResult CargarMuestraConMeteo() {
        UsarMeteorologia = true;
        std::string error;
        for (int elegido : {-1, 1}) {
            CircuitoElegido = elegido;
            if (!CargarCircuitoSeleccionado(error)) return ::testing::AssertionFailure() << error;
        }
        return ::testing::AssertionSuccess();
    }
    // What the one told of each new circuit (the form, for the garage and
    // the web uploads) may write: its record lands there.
    void CircuitoCambiado() override { escribibles.push_back(CircuitoEscribible()); }
    std::vector<const TCircuito*> escribibles;
};

// Each circuit loaded is the session's own by the time anyone hears of it,
// so the circuit in play can take its record; the one loaded already is
// not announced again.
TEST(CargaCircuito, WhoeverHearsOfTheNewCircuitMayWriteIt) {
    SesionCarga s(0);
    std::string error;
    for (int elegido : {-1, 1, 1}) {
        SCOPED_TRACE(elegido);
        s.escribibles.clear();
        s.CircuitoElegido = elegido;
        const TCircuito* antes = &s.CircuitoActual();
        ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
        if (&s.CircuitoActual() == antes) {
            EXPECT_TRUE(s.escribibles.empty());
            continue;
        }
        ASSERT_EQ(s.escribibles.size(), 1u);
        EXPECT_EQ(s.escribibles[0], &s.CircuitoActual());
    }
    EXPECT_EQ(s.CircuitoActual().Directorio, CircuitoMuestra().Directorio);
}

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
    ASSERT_TRUE(s.CargarMuestraConMeteo());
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

// On a 16-bit screen the picture is held at 16 bits (the file's colours cut
// to them), and so is its dry copy; chosen again on a screen of the other
// depth (back from the editor's 16 bits), it follows.
TEST(CargaCircuito, ThePictureAndItsDryCopyAreAtTheScreensDepth) {
    plat::Surface pantalla16(64, 48, 16), pantalla32(64, 48, 32);
    struct Sin {
        ~Sin() { plat::Application->SetTarget(nullptr); }
    } sin;
    plat::Application->SetTarget(pantalla16.Sdl());
    SesionCarga s(0);
    ASSERT_TRUE(s.CargarMuestraConMeteo());
    ASSERT_EQ(s.Circuito.Bpp(), 16);
    const plat::Surface fichero = plat::LoadPicture(s.FicheroCircuito);
    ASSERT_EQ(fichero.Width(), s.Circuito.Width());
    for (int y = 0; y < fichero.Height(); y += 13)
        for (int x = 0; x < fichero.Width(); x += 7)
            ASSERT_EQ(s.Circuito.Pixel(x, y), plat::Surface::To565(fichero.ColorAt(x, y))) << x << "," << y;
    auto seca = [&]() -> const plat::Surface& {
        s.PrevisionMeteo = std::string(1, CodificarByte(10)) + std::string(60, CodificarByte(100));
        s.SesionPrincipal::ActualizarMeteo();
        return s.CircuitoSeco.Esperar();
    };
    const plat::Surface& seco16 = seca();
    ASSERT_EQ(seco16.Bpp(), 16);
    for (int y = 0; y < seco16.Height(); y += 13)
        ASSERT_EQ(std::memcmp(seco16.Row(y), s.Circuito.Row(y), static_cast<size_t>(seco16.Width()) * 2), 0) << y;

    plat::Application->SetTarget(pantalla32.Sdl());
    const plat::Surface* antes = &s.Circuito;
    std::string error;
    ASSERT_TRUE(s.CargarCircuitoSeleccionado(error)) << error;
    EXPECT_EQ(&s.Circuito, antes);
    ASSERT_EQ(s.Circuito.Bpp(), 32);
    EXPECT_EQ(s.Circuito.ColorAt(100, 100), plat::Surface::From565(plat::Surface::To565(fichero.ColorAt(100, 100))));
    EXPECT_EQ(seca().Bpp(), 32);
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
