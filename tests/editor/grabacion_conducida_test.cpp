// The AI-lap recording driven for real: the car step of a car on the
// generated sample circuit advances the recording at the split lines and the
// pit lane and hands its frames over; the written file then carries bots
// round the circuit.
#include <gtest/gtest.h>

#include "editor/grabacion_ia.h"
#include "engine/coche/conductor_ia.h"
#include "engine/vueltas/datos_ia.h"
#include "platform/core/clock.h"
#include "tests/support/muestra_copiada.h"
#include "tests/support/support.h"
#include "tools/carrera_bots.h"
#include "tools/muestra_cargada.h"

namespace {

TEST(GrabacionConducida, ADriveThroughThePitsWritesALapThatBotsRaceOn) {
    // On the test's clock, the session's start included.
    plat::FakeClock reloj;
    plat::ScopedClock usarReloj(reloj);
    testsupport::TempDir dir;
    const plat::BaseFolder base(dir.path());
    std::string error;
    std::unique_ptr<TCircuito> circuito = testsupport::CargarMuestraEn(dir.path(), error);
    ASSERT_TRUE(circuito) << error;
    const std::string carpeta = circuito->Directorio;

    TSolicitudIA s;
    s.Nombre = "grabada";
    s.Fantasma = circuito->NombreFantasma;
    s.Carpeta = carpeta;
    s.Base = base;
    TDatosFantasma fantasma;
    ASSERT_FALSE(ComprobarGrabacionIA(s, fantasma).has_value());

    TSesionGrabacionIA sesion(*circuito);
    TGrabacionIA grabacion;
    sesion.Grabacion = &grabacion;
    sesion.EntornoCircuito.Base = base;
    sesion.ListaCircuitos = {carpeta};
    grabacion.Empezar(sesion, fantasma, carpeta, s.Nombre, "ana", base);
    ASSERT_TRUE(sesion.GrabandoIA);

    // The scripted driver: a car with no keyboard, mouse or joystick whose
    // controls the AI driver sets from the circuit's own AI lap before each
    // step, sent down the pit lane once it is under way; the car's own step
    // moves it and records its frames.
    generador::CarreraBots conduccion(sesion.CircuitoActual(), 0, 10, 2026, &sesion);
    TCoche& piloto = conduccion.AgregarHumano("ANA");
    piloto.Teclado = piloto.Raton = piloto.Joystick = false;
    piloto.Gasolina = 80;
    TBotIA guion;
    std::vector<int> estados{sesion.EstadoGrabacionIA};
    for (int paso = 0; paso < 6000 && !grabacion.Pendiente(); ++paso) {
        ConducirIA(piloto, guion, circuito->DatosIA, 30);
        conduccion.Paso(30);
        if (sesion.EstadoGrabacionIA == 2) piloto.DriveThrough = 1;
        if (sesion.EstadoGrabacionIA != estados.back()) estados.push_back(sesion.EstadoGrabacionIA);
    }
    ASSERT_TRUE(grabacion.Pendiente()) << "the car never reached the first split line";
    EXPECT_EQ(estados, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(grabacion.Terminar(), "m287");
    EXPECT_FALSE(sesion.GrabandoIA);

    TDatosIA grabada;
    ASSERT_TRUE(LeerVueltaIA(carpeta, "grabada.iab", grabada, base));
    EXPECT_EQ(grabada.Trazada.size(), fantasma.Fotogramas.size());
    EXPECT_GT(grabada.TrazadaBoxes.size(), 10u);
    EXPECT_EQ(grabada.Precision, fantasma.Precision);
    EXPECT_LT(grabada.IndiceEntradaBoxes, grabada.IndiceSalidaBoxes + static_cast<int>(grabada.Trazada.size()));

    // Three bots on the recorded lap: three laps each, off the walls.
    circuito->DatosIA = grabada;
    generador::CarreraBots carrera(*circuito, 3, 3, 7, nullptr, generador::ModoCarrera{true, false});
    for (int paso = 0; paso < 40000 && !carrera.Terminada(); ++paso) carrera.Paso(30);
    ASSERT_TRUE(carrera.Terminada()) << carrera.TextoClasificacion();
    for (const generador::Clasificado& c : carrera.Clasificacion()) {
        EXPECT_TRUE(c.Terminado) << carrera.TextoClasificacion();
        EXPECT_EQ(c.Vueltas, 3) << carrera.TextoClasificacion();
        EXPECT_EQ(c.Muros, 0) << carrera.TextoClasificacion();
    }
}

}  // namespace
