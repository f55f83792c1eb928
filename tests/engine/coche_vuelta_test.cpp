#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/clock.h"
#include "tests/engine/coche_fixture.h"

namespace {

// A driver script: full throttle towards the next corner of the ring's centre
// line, steering by the heading error, braking before each corner.
struct Piloto {
    struct Punto {
        double x, y;
    };
    std::vector<Punto> puntos;
    size_t siguiente = 0;

    bool Terminado() const { return siguiente >= puntos.size(); }

    void Conducir(TCoche& c) {
        const Punto p = puntos[siguiente];
        const double dx = p.x - c.CentroX, dy = p.y - c.CentroY;
        const double distancia = std::hypot(dx, dy);
        if (distancia < 40) {
            ++siguiente;
            if (Terminado()) return;
            Conducir(c);
            return;
        }
        const double deseado = std::atan2(dy, dx) * 180 / M_PI;
        const double error = std::remainder(deseado - c.Rumbo, 360.0);
        c.GiroDerecha = std::clamp(error * 32, 0.0, 128.0);
        c.GiroIzquierda = std::clamp(-error * 32, 0.0, 128.0);
        const bool curva = siguiente + 1 < puntos.size();
        if (curva && distancia < 1200 && c.Velocidad > 2000) {
            c.Acelerador = 0;
            c.Freno = 128;
        } else {
            c.Acelerador = 128;
            c.Freno = 0;
        }
    }
};

}  // namespace

// A car made on a circuit is placed on its grid slot and driven round the
// lap by scripted inputs, with the driving forces acting.
TEST(VueltaCompleta, AScriptedDriverLapsTheRing) {
    MundoCoche m(FilasAnillo(1200, 300, 30));  // 4800 x 1200 pixels, centre line 100 px in
    m.circuito.parrilla[1] = {300 - 16, 100 - 16, 15};
    m.sesion.TipoSesion = 4;
    m.sesion.FaseCarrera = 1;
    m.opciones.Ruedas = false;
    TCoche* c = m.Crear(1, true, false, "Vuelta");
    c->Peso = 10;
    c->SetUpGasolinaR = 60;
    c->ColocarEnSalida(false);
    ASSERT_EQ(c->X, 284);
    ASSERT_EQ(c->Y, 84);
    ASSERT_EQ(c->EstadoRedCoche, RedEsperando);
    ASSERT_DOUBLE_EQ(c->Rumbo, 0);

    // The lights go out.
    m.sesion.FaseCarrera = 3;
    m.sesion.InicioCarrera = 1;
    c->EstadoRedCoche = RedConduciendo;

    Piloto piloto{{{4700, 100}, {4700, 1100}, {100, 1100}, {100, 100}, {600, 100}}};
    const double gasolina = c->Gasolina;
    std::set<int> marchas;
    double velocidadMaxima = 0;
    int revolucionesEnPunta = 0, pasosEnAsfalto = 0, pasos = 0;
    for (; pasos < 6000 && !piloto.Terminado(); ++pasos) {
        piloto.Conducir(*c);
        m.motor.Move(30);  // the frame's move pass runs the car's step
        ASSERT_TRUE(std::isfinite(c->X) && std::isfinite(c->Y) && std::isfinite(c->Velocidad));
        marchas.insert(c->Marcha);
        if (c->Velocidad > velocidadMaxima) {
            velocidadMaxima = c->Velocidad;
            revolucionesEnPunta = c->Revoluciones;
        }
        if (m.circuito.Codigo(static_cast<int>(c->CentroX), static_cast<int>(c->CentroY)) == 'a') ++pasosEnAsfalto;
    }
    ASSERT_TRUE(piloto.Terminado()) << "stuck before corner " << piloto.siguiente << " after " << pasos << " steps";
    EXPECT_GT(pasos, 900);  // about 11000 pixels at up to 13 a step

    // Through the gears to a plausible top speed and engine speed.
    EXPECT_EQ(marchas, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_GT(velocidadMaxima, 0.9 * c->VelocidadReferencia);
    EXPECT_LE(velocidadMaxima, c->VelocidadTope);
    EXPECT_GT(revolucionesEnPunta, 15000);
    EXPECT_LT(revolucionesEnPunta, 20000);
    EXPECT_GT(pasosEnAsfalto, pasos * 9 / 10);

    // Fuel went with the throttle, and the engine warmed up.
    EXPECT_LT(c->Gasolina, gasolina - 0.5 * pasos * 128 / 52000);
    EXPECT_GT(c->Gasolina, gasolina - pasos * 128.0 / 52000 - 1e-9);
    EXPECT_GT(c->TemperaturaMotor, 1000);
    EXPECT_FALSE(c->MotorRoto);

    // Braking stops it.
    c->Acelerador = 0;
    c->Freno = 128;
    c->GiroDerecha = c->GiroIzquierda = 0;
    int frenada = 0;
    while (c->Velocidad > 0 && frenada < 500) {
        c->Mover(30);
        ++frenada;
    }
    EXPECT_LT(frenada, 120);
    c->Freno = 0;
    // A locked stop may end a little backwards; rolling settles it.
    for (int i = 0; i < 5 && c->Velocidad != 0; ++i) c->Mover(30);
    EXPECT_DOUBLE_EQ(c->Velocidad, 0);
}

// The same driver on a ring with its three timing lines: the laps are timed
// by the clock, split into sectors, and the tyres wear on the way.
TEST(VueltaCompleta, TimedLapsWithSectorsAndWornTyres) {
    std::vector<std::string> filas = FilasAnillo(1200, 300, 30);
    auto pintar = [&filas](int x0, int x1, int y0, int y1, char c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (filas[static_cast<size_t>(y)][static_cast<size_t>(x)] == 'a') filas[static_cast<size_t>(y)][static_cast<size_t>(x)] = c;
    };
    pintar(150, 152, 0, 149, 'm');      // finish line across the top straight at x = 600
    pintar(1100, 1199, 150, 152, 'q');  // split 1 across the right straight at y = 600
    pintar(600, 602, 150, 299, 't');    // split 2 across the bottom straight at x = 2400
    MundoCoche m(filas);
    plat::FakeClock reloj;
    plat::ScopedClock ambito(reloj);
    m.circuito.parrilla[1] = {300 - 16, 100 - 16, 15};
    m.sesion.TipoSesion = 4;
    m.sesion.FaseCarrera = 3;
    TCoche* c = m.Crear(1, true, false, "Vuelta");
    c->SetUpGasolinaR = 60;
    c->ColocarEnSalida(false);
    c->EstadoRedCoche = RedConduciendo;
    m.sesion.InicioCarrera = reloj.Now();

    const std::vector<Piloto::Punto> vuelta{{4700, 100}, {4700, 1100}, {100, 1100}, {100, 100}};
    Piloto piloto;
    for (int i = 0; i < 2; ++i) piloto.puntos.insert(piloto.puntos.end(), vuelta.begin(), vuelta.end());
    piloto.puntos.push_back({900, 100});
    for (int pasos = 0; pasos < 12000 && !piloto.Terminado(); ++pasos) {
        piloto.Conducir(*c);
        reloj.Advance(30);
        m.motor.Move(30);
    }
    ASSERT_TRUE(piloto.Terminado());
    ASSERT_EQ(c->ListaVueltasCarrera.size(), 2u);
    for (const TTiemposCarrera& v : c->ListaVueltasCarrera) {
        EXPECT_GT(v.TiempoVuelta * 86400, 20);
        EXPECT_LT(v.TiempoVuelta, LimiteTiempoValido);
        EXPECT_NEAR(v.TiempoParcial1 + v.TiempoSector2 + v.TiempoSector3, v.TiempoVuelta, 1e-9);
        EXPECT_GT(v.TiempoSector2, 0);
        EXPECT_GT(v.VelocidadVuelta, 0);
    }
    EXPECT_EQ(c->TramoActual, 1);
    EXPECT_EQ(c->EstadoCoche, CocheEnCarrera);
    EXPECT_GT(c->SetUpConsumo, 0);
    for (double w : c->DesgasteRuedas) EXPECT_GT(w, 0);
}
