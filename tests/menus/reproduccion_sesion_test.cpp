// A replay put in force on a session of the generated sample circuit: the
// recorded circuit loads, the recorded drivers become remote cars in their
// grid order, the camera follows the first; a circuit that does not load
// is a failure the caller reports.
#include "menus/reproduccion_sesion.h"

#include <gtest/gtest.h>

#include "engine/coche/subtramas_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "race/sesion/sesion_principal.h"
#include "platform/core/clock.h"
#include "tests/support/muestra_copiada.h"
#include "tests/support/support.h"
#include "tools/muestra_cargada.h"

namespace {

constexpr double Segundo = 1.0 / 86400;

struct Muestra {
    testsupport::TempDir dir;
    plat::BaseFolder base{dir.path()};
    std::string error;
    std::unique_ptr<TCircuito> circuito = testsupport::CargarMuestraEn(dir.path(), error);
};

// Loaded once for the test program (it takes a while in a sanitizer build).
const Muestra& MuestraCompartida() {
    static const Muestra m;
    return m;
}

class ReproduccionSesion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_.circuito) << m_.error;
        s_ = std::make_unique<SesionPrincipal>(*m_.circuito);
        s_->EntornoCircuito.Base = m_.base;
        s_->ListaCircuitos = {"Otro", m_.circuito->Directorio};
        s_->AgregarHumano("JUGADOR");
        r_.Circuito = m_.circuito->Directorio;
        r_.VueltasCarrera = 9;
        r_.TiempoVueltaRapida = 80 * Segundo;
        r_.Parcial1VueltaRapida = 20 * Segundo;
        r_.Parcial2VueltaRapida = 50 * Segundo;
        r_.OpcionGasolina = "N";
        r_.OpcionRuedas = "S";
        for (auto [id, nombre, orden] : {std::tuple{5, "ANA", 2}, std::tuple{3, "BRUNO", 1}}) {
            auto j = std::make_unique<TJugadorRepeticion>();
            j->IDCoche = static_cast<int16_t>(id);
            j->Nombre = nombre;
            j->Pais = "it";
            j->Escuderia = "Azul";
            j->ImagenCoche = "../fuera.bmp";
            j->VelocidadTope = 3000;
            j->OrdenEntrada = static_cast<int16_t>(orden);
            r_.Jugadores.push_back(std::move(j));
        }
    }
    plat::FakeClock reloj_;
    plat::ScopedClock usar_{reloj_};
    const Muestra& m_ = MuestraCompartida();
    std::unique_ptr<SesionPrincipal> s_;
    TRepeticiones r_;
};

TEST_F(ReproduccionSesion, TheRecordedDriversRaceOnTheRecordedCircuit) {
    const auto plan = PlanReproduccion(r_, s_->ListaCircuitos, 512, 7);
    ASSERT_TRUE(plan);
    std::string error;
    ASSERT_TRUE(PrepararReproduccionSesion(*s_, r_, *plan, error)) << error;
    EXPECT_EQ(s_->ModoJuego, 3);
    EXPECT_EQ(s_->CircuitoActual().Directorio, m_.circuito->Directorio);
    EXPECT_EQ(s_->VueltasCarrera, 9);
    EXPECT_NEAR(s_->VueltaRapidaSesion.TiempoSector3 / Segundo, 30, 1e-6);
    EXPECT_FALSE(s_->Opciones.Gasolina);
    EXPECT_TRUE(s_->Opciones.Ruedas);
    // The session's own car is gone; the recorded ones are remote drivers.
    ASSERT_EQ(s_->ListaCoches.size(), 2u);
    EXPECT_EQ(s_->CocheJugador, nullptr);
    const TCoche& a = *s_->ListaCoches[0];
    EXPECT_EQ(a.Nombre, "ANA");
    EXPECT_EQ(a.IDCoche, 5);
    EXPECT_FALSE(a.Local);
    EXPECT_FALSE(a.Bot);
    EXPECT_EQ(a.ClaveOrden, 2);
    EXPECT_EQ(a.Pais, "it");
    EXPECT_EQ(a.VelocidadTope, 3000);
    EXPECT_EQ(a.PasoMarcha, 375);
    EXPECT_EQ(a.ImagenCoche, "coche.bmp");  // a path from the file is not followed
    EXPECT_EQ(CochesPorID[5], &a);
    EXPECT_EQ(s_->SpriteCamara, &a);
    EXPECT_TRUE(a.Seguido);
}

// The session's applier of played sub-frames (the frame parser in the
// program) is what gives the recorded drivers their data.
class SesionNotada : public SesionPrincipal {
public:
    using SesionPrincipal::SesionPrincipal;
    std::vector<std::string> subtramas;
    void AplicarSubtramasRepeticion(const std::string& t) override {
        subtramas.push_back(t);
        SesionPrincipal::AplicarSubtramasRepeticion(t);
    }
};

TEST_F(ReproduccionSesion, EachDriversDataArriveAsADriverDataSubFrame) {
    auto notada = std::make_unique<SesionNotada>(*m_.circuito);
    notada->EntornoCircuito.Base = m_.base;
    notada->ListaCircuitos = s_->ListaCircuitos;
    SesionNotada& s = *notada;
    s_ = std::move(notada);
    s.Opciones.Repeticion = true;  // the record switch was left on
    const auto plan = PlanReproduccion(r_, s.ListaCircuitos, 512, 7);
    ASSERT_TRUE(plan);
    std::string error;
    ASSERT_TRUE(PrepararReproduccionSesion(s, r_, *plan, error)) << error;
    ASSERT_EQ(s.subtramas.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const std::string& t = s.subtramas[i];
        ASSERT_GE(t.size(), 2u);
        EXPECT_EQ(DecodificarByte(t[0]), SubTramaJugador);
        EXPECT_EQ(DecodificarByte(t[1]), s.ListaCoches[i]->IDCoche);
        EXPECT_EQ(t.substr(2), plan->Coches[i].DatosPiloto);
        EXPECT_EQ(s.ListaCoches[i]->Escuderia, "Azul");
    }
    // Playing a replay records nothing into it.
    EXPECT_FALSE(s.Opciones.Repeticion);
}

TEST_F(ReproduccionSesion, ACircuitThatDoesNotLoadIsAFailure) {
    r_.Circuito = "otro";
    const auto plan = PlanReproduccion(r_, s_->ListaCircuitos, 512, 7);
    ASSERT_TRUE(plan);
    std::string error;
    EXPECT_FALSE(PrepararReproduccionSesion(*s_, r_, *plan, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
