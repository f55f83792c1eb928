// A race of bots recorded on the sample circuit and played back into another
// session: the same session, start lights, weather and car positions.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/repeticion.h"
#include "race/repeticion/linea_repeticion.h"
#include "tests/race/sesion_muestra.h"

namespace pruebas {
namespace {

class Mandos : public TMandosRepeticion {
public:
    int posicion = 0, maximo = 0;
    int Posicion() const override { return posicion; }
    void FijarPosicion(int p) override { posicion = p; }
    int PosicionMinima() const override { return 0; }
    int PosicionMaxima() const override { return maximo; }
};

struct Momento {
    char letra;
    int luces, meteo;
    double x, y;
};

TEST(RepeticionCarrera, ARecordedStartPlaysBackWithItsSessionLightsAndWeather) {
    TLineasRepeticion lineas;
    std::vector<Momento> grabado;
    int16_t id = 0;
    {
        SesionPrueba s(5);
        s.TiempoCarrera = 1;
        s.VueltasCarrera = 3;
        s.ValorMeteo = 40;
        s.Opciones.Repeticion = true;
        RepeticionActual = std::make_unique<TRepeticiones>();
        s.sb_CarreraClick();
        s.EntrarEnPista(false);
        ASSERT_TRUE(s.TickHasta([&] { return s.FaseCarrera == FaseConduciendo; }, 30000));
        ASSERT_TRUE(s.TickHasta([&] { return s.reloj.Now() - s.InicioCarrera > 5.0 / 86400; }, 10000));
        s.ValorMeteo = 90;  // rain comes during the race
        s.TickHasta([] { return false; }, 3000);
        lineas = RepeticionActual->Lineas;
        id = s.ListaCoches.front()->IDCoche;
        RepeticionActual.reset();
        for (const std::string_view l : lineas) {
            ASSERT_GE(l.size(), 6u);
            Momento m{l[0], l[0] == 'S' ? l[3] - '0' : -1, DecodificarByte(l[4]), 0, 0};
            grabado.push_back(m);
        }
    }
    // The recording went through the grid, the six lights and the race.
    std::string letras;
    for (const Momento& m : grabado)
        if (letras.empty() || letras.back() != m.letra) letras += m.letra;
    EXPECT_EQ(letras, "ESA");
    std::vector<int> luces;
    for (const Momento& m : grabado)
        if (m.letra == 'S' && (luces.empty() || luces.back() != m.luces)) luces.push_back(m.luces);
    EXPECT_EQ(luces, (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // Playback into a session of the same cars, driven only by the lines.
    SesionPrueba p(5);
    for (TCoche* c : p.ListaCoches) c->Local = c->Bot = false;
    Mandos mandos;
    mandos.maximo = static_cast<int>(lineas.size());
    mandos.posicion = -1;
    p.MandosRepeticion = &mandos;
    RepeticionActual = std::make_unique<TRepeticiones>();
    RepeticionActual->Lineas = lineas;
    RepeticionActual->IntervaloLineas = 60;
    RepeticionActual->VelocidadReproduccion = 1;
    p.ModoJuego = 3;
    std::string vistas;
    std::vector<int> lucesVistas;
    int sirenas = 0;
    const TCoche* lider = CochesPorID[static_cast<size_t>(id)];
    ASSERT_NE(lider, nullptr);
    double xSalida = -1, ySalida = -1;
    for (size_t i = 0; i + 1 < lineas.size(); ++i) {
        p.Tick(60);
        ASSERT_EQ(mandos.posicion, static_cast<int>(i)) << "one line a tick";
        const char letra = p.FaseCarrera == FaseParrilla ? 'E' : p.FaseCarrera == FaseSemaforo ? 'S' : 'A';
        EXPECT_EQ(letra, grabado[i].letra) << "line " << i;
        EXPECT_EQ(p.ValorMeteo, grabado[i].meteo) << "line " << i;
        if (letra == 'S') {
            EXPECT_EQ(p.AnimacionSemaforo, grabado[i].luces) << "line " << i;
        }
        sirenas = p.Cuantos(EfectoSirena);
        if (letra == 'A' && xSalida < 0) xSalida = lider->X, ySalida = lider->Y;
    }
    EXPECT_EQ(sirenas, 1);  // the lights started once
    EXPECT_EQ(p.TipoSesion, SesionCarreraEnCurso);
    EXPECT_GT(p.InicioCarrera, 0);
    // The cars of this session drive nothing themselves: the lines moved the
    // leader away from where the race started.
    EXPECT_GT(std::hypot(lider->X - xSalida, lider->Y - ySalida), 50);
    RepeticionActual.reset();
}

}  // namespace
}  // namespace pruebas
