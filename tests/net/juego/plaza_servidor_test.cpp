// A client's own car and the host's placement of it come back: the host
// stands a car leaving its garage on its own box (or time-trial start) by
// the host's list and view of the boxes, which this program's may lag; the
// car moves over to the host's place, so that its path goes on from where
// the host took it. What the host sends back of a car placed where it
// stood, or a car already out on its lap, moves nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/circuito/circuito_carrera.h"
#include "tests/net/juego/juego_fixture.h"

namespace {

using juego::C;
using juego::Sub;

constexpr int kCoche = 5;

struct Fila {
    const char* nombre;
    int sesion;
    int emisor;      // the team the placement comes from (1: the host)
    int place;       // the host's box (or start) for the car; 0: where the car stands
    double andado;   // px the car drove from its place before the host's answer came
    int queda;       // where the car then is: its place number (0: where it was)
};

const Fila kFilas[] = {
    {"the host's box, the car still in its own", SesionPracticas, 1, 3, 0, 3},
    {"the host's box, the car driving off its own", SesionPracticas, 1, 3, 10, 3},
    {"the host's start in a time trial", SesionContrareloj, 1, 3, 0, 3},
    {"its own box come back", SesionPracticas, 1, 1, 0, 0},
    {"where it stood, echoed", SesionPracticas, 1, 0, 10, 0},
    {"a box, the car out on its lap", SesionPracticas, 1, 3, 200, 0},
    {"a box, said by another program than the host", SesionPracticas, 3, 3, 0, 0},
};

class PlazaServidor : public ::testing::TestWithParam<Fila> {};

TEST_P(PlazaServidor, TheCarMovesOverToTheBoxTheHostGaveItAsItLeavesItsGarage) {
    const Fila& f = GetParam();
    juego::Instancia cliente(false);
    cliente.s.TipoSesion = f.sesion;
    TCoche& c = cliente.Local(kCoche, "BEA");
    const bool contrareloj = f.sesion == SesionContrareloj;
    c.ColocarEnSalida(!contrareloj);
    ASSERT_EQ(c.EstadoRedCoche, RedConduciendo);
    const CircuitoCarrera& pista = cliente.s.Pista();
    auto plaza = [&](int n) { return contrareloj ? pista.Contrareloj(n) : pista.Box(n); };
    ASSERT_EQ(c.X, plaza(1).X) << "alone in its list, its own place is the first";
    ASSERT_EQ(c.Y, plaza(1).Y);
    c.X += f.andado;
    const double antesX = c.X, antesY = c.Y;
    const PuntoSalida dicha = f.place > 0 ? plaza(f.place) : PuntoSalida{static_cast<int>(c.X), static_cast<int>(c.Y), 0};
    cliente.Recibir(f.emisor, Sub(SubTramaColocacion, kCoche,
                                  C(100) + C(2) + C(15) +
                                      CodificarPosicion(dicha.X, dicha.Y, cliente.s.CircuitoActual().Ancho,
                                                        cliente.s.CircuitoActual().Alto) +
                                      C(40) + C(0) + C(1)));
    if (f.queda == 0) {
        EXPECT_EQ(c.X, antesX);
        EXPECT_EQ(c.Y, antesY);
        return;
    }
    // Moved over by as much as it drove, its middle with it.
    EXPECT_NEAR(c.X, plaza(f.queda).X + f.andado, 0.5);
    EXPECT_NEAR(c.Y, plaza(f.queda).Y, 0.5);
    EXPECT_NEAR(c.CentroX, c.X + c.MitadImagen, 0.5);
    EXPECT_EQ(c.EstadoRedCoche, RedConduciendo);
}

void PrintTo(const Fila& f, std::ostream* os) { *os << f.nombre; }

INSTANTIATE_TEST_SUITE_P(Filas, PlazaServidor, ::testing::ValuesIn(kFilas),
                         [](const ::testing::TestParamInfo<Fila>& i) { return "fila" + std::to_string(i.index); });

}  // namespace
