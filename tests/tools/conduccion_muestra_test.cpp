// A player at the keyboard races the sample circuit: a scripted driver holds
// and releases the arrow keys and the box key, and the car it drives is timed
// at the lines, wears its tyres, burns fuel and makes a pit stop for fuel and
// tyres, on a race clock that runs with the steps.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/circuito/circuito.h"
#include "engine/coche/teclas_conduccion.h"
#include "platform/core/rtl.h"
#include "platform/input/keyboard.h"
#include "tests/tools/muestra_generada.h"
#include "tests/tools/piloto_guion.h"
#include "tests/tools/suelos_fixture.h"
#include "tools/carrera_bots.h"

using namespace generador;

namespace {

const TCircuito& Circuito() { return *pruebas::Muestra().circuito; }

int64_t Ms(double dias) { return rtl::Round(dias * rtl::MSecsPerDay); }

// A lap the car booked, with the race clock at its lines.
struct VueltaVista {
    double inicio = 0, parcial1 = 0, parcial2 = 0, fin = 0;  // clock at the lines
    double p1 = 0, s2 = 0, s3 = 0, p2 = 0, vuelta = 0;       // the car's times of the lap
    // What the car kept at its start line of the wear and fuel, and its
    // measures per lap when the lap was booked.
    std::array<double, 4> desgasteInicio{}, desgasteVuelta{};
    double gasolinaInicio = 0, consumo = 0;
};

// The pit stop as it happened.
struct Parada {
    int pasos = 0;                    // steps stopped at the crew
    double x = 0, y = 0;              // where the car stopped
    double boxX = 0, boxY = 0;        // the centre of its crew's place
    bool acelerador = false;          // throttle on when it stopped
    int16_t plan = 0;
    std::vector<double> gasolina;     // fuel after each stopped step, from the step before the stop
    double capacidad = 0, azar = 0;
    double tiempoRuedas = -1;         // stop time when the tyres were seen new, seconds
    std::array<double, 4> desgasteSalida{1, 1, 1, 1};  // tyre wear at its last step there
    double tiempoParada = 0;          // duration when it drove away
};

struct Recorrido {
    std::vector<VueltaVista> vueltas;
    Parada parada;
    std::string pared;                // first wheel on a wall, empty when none
    double maxBoxes = 0;              // highest total speed in the pit lane
    bool excesoBoxes = false;
    int pasosEnCarril = 0;
    std::vector<int> tableros;
    std::vector<TTiemposCarrera> lista;
    int16_t paradas = 0, driveThrough = 0, penalizaciones = 0;
    uint8_t estadoCoche = 0, estadoRed = 0;
    bool retirado = false;
    double velocidadMaximaBoxes = 0;
    int vueltaCarril = 0;             // the lap it first drove into the pit lane
    int pasos = 0;
    double ritmo = 1;                 // the share of the recorded speeds the driver drives at
};

constexpr int kVueltaBoxes = 3;
constexpr int kVueltas = 4;

// Four laps of a race from the first grid slot, the third through the pit
// lane, the car driven only through the keys its reader is bound to.
Recorrido Conducir() {
    Recorrido r;
    pruebas::SesionMuestra sesion;
    CarreraBots carrera(Circuito(), 0, 10, 2026, &sesion);
    carrera.Opciones.MaxGasolina = 110;  // the tank the crew fills up to
    TCoche& c = carrera.AgregarHumano("PLAYER");
    plat::TInputReader lector;
    AsignarTeclasConduccion(lector, TeclasConduccion{}, true);
    c.Teclado = true;
    c.Lector = &lector;
    sesion.InicioCarrera = carrera.Reloj.Now();
    pruebas::PilotoGuion piloto(Circuito().DatosIA);
    piloto.VueltaBoxes = kVueltaBoxes;
    r.ritmo = piloto.Ritmo;
    plat::Keyboard::Instance().Reset();
    r.velocidadMaximaBoxes = carrera.Fisica.VelocidadMaximaBoxes;

    VueltaVista actual;
    bool enParada = false;
    const int maxPasos = 8 * static_cast<int>(Circuito().DatosIA.Tiempo * rtl::MSecsPerDay / 30);
    for (; r.pasos < maxPasos && c.Vueltas <= kVueltas && c.EstadoRedCoche == RedConduciendo; ++r.pasos) {
        piloto.Conducir(c);
        const double ahora = carrera.Reloj.Now();  // the step runs at this time
        const int16_t tramo = c.TramoActual, vueltas = c.Vueltas;
        const double gasolina = c.Gasolina;
        const bool acelerador = plat::Keyboard::Instance().IsDown(TeclasConduccion{}.TeclaAcelerar);
        carrera.Paso(30);

        if (c.TramoActual != tramo) {
            if (c.TramoActual == 2) actual.parcial1 = ahora;
            if (c.TramoActual == 0) actual.parcial2 = ahora;
            if (c.TramoActual == 1 && vueltas > 0) {
                actual.fin = ahora;
                actual.p1 = c.TiempoParcial1;
                actual.s2 = c.TiempoSector2;
                actual.s3 = c.TiempoSector3;
                actual.p2 = c.TiempoParcial2;
                actual.vuelta = c.TiempoVuelta;
                actual.desgasteVuelta = c.DesgasteVuelta;
                actual.consumo = c.SetUpConsumo;
                r.vueltas.push_back(actual);
            }
            if (c.TramoActual == 1) {
                actual = VueltaVista{};
                actual.inicio = ahora;
                actual.gasolinaInicio = c.GasolinaCargada;
                actual.desgasteInicio = c.DesgasteSalida;
            }
        }

        if (c.ParadoEnBox) {
            Parada& p = r.parada;
            if (!enParada) {
                enParada = true;
                p.x = c.CentroX;
                p.y = c.CentroY;
                const PuntoSalida box = carrera.Pista.Box(c.PosicionCarrera() % 8 + 1);
                p.boxX = box.X + c.MitadImagen;
                p.boxY = box.Y + c.MitadImagen;
                p.acelerador = acelerador;
                p.plan = c.PlanParada;
                p.capacidad = c.CapacidadDeposito;
                p.azar = c.AzarParada;
                p.gasolina.push_back(gasolina);
            }
            ++p.pasos;
            p.gasolina.push_back(c.Gasolina);
            const bool nuevas = std::all_of(c.DesgasteRuedas.begin(), c.DesgasteRuedas.end(), [](double d) { return d == 0; });
            if (nuevas && p.tiempoRuedas < 0) p.tiempoRuedas = c.TiempoParada * 86400;
            p.tiempoParada = c.TiempoParada;
            p.desgasteSalida = c.DesgasteRuedas;
        }

        if (c.EnBoxes) {
            if (r.pasosEnCarril++ == 0) r.vueltaCarril = c.Vueltas;
            r.maxBoxes = std::max(r.maxBoxes, c.Velocidad + c.VelocidadRebufo + c.VelocidadKers);
        }
        r.excesoBoxes = r.excesoBoxes || c.ExcesoVelocidadBoxes;
        if (r.pared.empty()) r.pared = pruebas::RuedaEnPared(carrera, c, r.pasos);
        if (r.pared.empty() && c.ContactoPared) r.pared = pruebas::Lugar(c, r.pasos, carrera.Codigo(c.CentroX, c.CentroY));
    }
    plat::Keyboard::Instance().Reset();
    r.tableros = sesion.tableros;
    r.lista = c.ListaVueltasCarrera;
    r.paradas = c.ParadasBoxes;
    r.driveThrough = c.DriveThrough;
    r.penalizaciones = c.Penalizaciones;
    r.estadoCoche = c.EstadoCoche;
    r.estadoRed = c.EstadoRedCoche;
    r.retirado = c.Retirado;
    return r;
}

// The drive is made once per test program.
const Recorrido& Carrera() {
    static const Recorrido r = Conducir();
    return r;
}

TEST(ConduccionMuestra, TheKeyboardDriverLapsCleanlyWithoutWallsPenaltiesOrMissedLines) {
    const Recorrido& r = Carrera();
    ASSERT_EQ(r.vueltas.size(), static_cast<size_t>(kVueltas)) << "after " << r.pasos << " steps";
    EXPECT_EQ(r.pared, "");
    EXPECT_TRUE(r.tableros.empty()) << "first Race Control board " << (r.tableros.empty() ? 0 : r.tableros[0]);
    EXPECT_EQ(r.estadoRed, RedConduciendo);
    EXPECT_EQ(r.estadoCoche, CocheEnCarrera);
    EXPECT_FALSE(r.retirado);
    EXPECT_EQ(r.driveThrough, 0);
    EXPECT_EQ(r.penalizaciones, 0);
    // At the driver's pace: it drives at a share of the speeds the AI lap
    // recorded (a lap the car drove), so a flying lap takes the AI lap's time
    // over that share; the opening lap from a standing start a little more,
    // and the pit lap its stop and the pit lane's limit on top.
    const double referencia = Circuito().DatosIA.Tiempo, lanzada = referencia / r.ritmo;
    ASSERT_EQ(kVueltaBoxes, 3);
    EXPECT_GT(r.vueltas[0].vuelta, lanzada) << "the opening lap";
    EXPECT_LT(r.vueltas[0].vuelta, 1.08 * lanzada) << "the opening lap";
    for (const size_t i : {1u, 3u}) EXPECT_NEAR(r.vueltas[i].vuelta, lanzada, 0.03 * lanzada) << "lap " << i + 1;
    EXPECT_GT(r.vueltas[2].vuelta, r.vueltas[1].vuelta + r.parada.tiempoParada) << "the pit lap";
    EXPECT_LT(r.vueltas[2].vuelta, 1.5 * referencia) << "the pit lap";
}

TEST(ConduccionMuestra, LapsAndSectorsAreTheRaceClocksTimesAtTheLines) {
    const Recorrido& r = Carrera();
    ASSERT_EQ(r.vueltas.size(), static_cast<size_t>(kVueltas));
    ASSERT_EQ(r.lista.size(), static_cast<size_t>(kVueltas));
    for (size_t i = 0; i < r.vueltas.size(); ++i) {
        SCOPED_TRACE("lap " + std::to_string(i + 1));
        const VueltaVista& v = r.vueltas[i];
        EXPECT_EQ(Ms(v.p1), Ms(v.parcial1 - v.inicio));
        EXPECT_EQ(Ms(v.p2), Ms(v.parcial2 - v.inicio));
        EXPECT_EQ(Ms(v.s2), Ms(v.parcial2 - v.parcial1));
        EXPECT_EQ(Ms(v.s3), Ms(v.fin - v.parcial2));
        EXPECT_EQ(Ms(v.vuelta), Ms(v.fin - v.inicio));
        EXPECT_EQ(Ms(v.p1) + Ms(v.s2) + Ms(v.s3), Ms(v.vuelta));
        EXPECT_GT(Ms(v.p1), 0);
        EXPECT_GT(Ms(v.s2), 0);
        EXPECT_GT(Ms(v.s3), 0);
        // The lap's record, numbered and placed, with the same times.
        const TTiemposCarrera& k = r.lista[i];
        EXPECT_EQ(k.Vuelta, static_cast<int16_t>(i + 1));
        EXPECT_EQ(k.Posicion, 1);
        EXPECT_EQ(k.Penalizacion, 0);
        EXPECT_EQ(k.TiempoVuelta, v.vuelta);
        EXPECT_EQ(k.TiempoParcial1, v.p1);
        EXPECT_EQ(k.TiempoSector2, v.s2);
        EXPECT_EQ(k.TiempoSector3, v.s3);
        EXPECT_EQ(k.TiempoParcial2, v.p2);
        EXPECT_GT(k.VelocidadVuelta, 0);
    }
}

TEST(ConduccionMuestra, ThePitStopRefuelsAndChangesTheTyresAtTheCrew) {
    const Recorrido& r = Carrera();
    const Parada& p = r.parada;
    ASSERT_GT(p.pasos, 0) << "the car never stopped at its crew";
    EXPECT_EQ(r.paradas, 1);
    // In the pit lane at the limit: no speeding, no warning, no penalty.
    EXPECT_EQ(r.vueltaCarril, kVueltaBoxes);
    EXPECT_GT(r.pasosEnCarril, 100);
    EXPECT_LE(r.maxBoxes, r.velocidadMaximaBoxes);
    EXPECT_FALSE(r.excesoBoxes);
    // Stopped at its crew's place with the throttle released.
    EXPECT_LT(std::abs(p.x - p.boxX), 30);
    EXPECT_LT(std::abs(p.y - p.boxY), 30);
    EXPECT_FALSE(p.acelerador);
    EXPECT_EQ(p.plan, 1) << "fuel and tyres";
    // Refuelled at a tenth of a litre a 30 ms step up to the tank's capacity.
    ASSERT_GE(p.gasolina.size(), 2u);
    int repostando = 0;
    std::string distinto;  // the first stopped step that did otherwise
    for (size_t i = 1; i < p.gasolina.size(); ++i) {
        const double subida = p.gasolina[i] - p.gasolina[i - 1];
        const bool lleno = p.gasolina[i - 1] >= p.capacidad;
        repostando += lleno ? 0 : 1;
        if (distinto.empty() && (lleno ? subida != 0 : std::abs(subida - 0.1) > 1e-9))
            distinto = "step " + std::to_string(i) + " +" + std::to_string(subida);
    }
    EXPECT_EQ(distinto, "");
    EXPECT_GT(repostando, 100);
    EXPECT_GE(p.gasolina.back(), p.capacidad);
    EXPECT_LT(p.gasolina.back(), p.capacidad + 0.1);
    // New tyres between 1.7 s and 3 s and the random extra, none worn on leaving.
    EXPECT_GT(p.tiempoRuedas, 1.7);
    EXPECT_LE(p.tiempoRuedas, 3 + p.azar);
    EXPECT_EQ(p.desgasteSalida, (std::array<double, 4>{}));
    // The stop lasted from the first step at the crew to the last.
    EXPECT_EQ(Ms(p.tiempoParada), (p.pasos - 1) * 30);
    // The pit lap is booked with its stop; the others with none.
    ASSERT_EQ(r.lista.size(), static_cast<size_t>(kVueltas));
    for (size_t i = 0; i < r.lista.size(); ++i) {
        if (static_cast<int>(i) + 1 == kVueltaBoxes)
            EXPECT_EQ(r.lista[i].TiempoParada, p.tiempoParada);
        else
            EXPECT_EQ(r.lista[i].TiempoParada, -1) << "lap " << i + 1;
    }
}

TEST(ConduccionMuestra, TyresWearAndTheLapsWithoutAStopMeasureWearAndFuel) {
    const Recorrido& r = Carrera();
    ASSERT_EQ(r.vueltas.size(), static_cast<size_t>(kVueltas));
    const VueltaVista &v1 = r.vueltas[0], &v2 = r.vueltas[1], &v3 = r.vueltas[2];
    for (size_t t = 0; t < 4; ++t) {
        SCOPED_TRACE("tyre " + std::to_string(t));
        const double w1 = v2.desgasteInicio[t] - v1.desgasteInicio[t], w2 = v3.desgasteInicio[t] - v2.desgasteInicio[t];
        EXPECT_GT(w1, 0);
        EXPECT_GT(w2, 0);
        // Each lap measures what it wore, averaged with the laps before.
        EXPECT_DOUBLE_EQ(v1.desgasteVuelta[t], w1);
        EXPECT_DOUBLE_EQ(v2.desgasteVuelta[t], (w1 + w2) / 2);
        // The pit lap measures nothing.
        EXPECT_EQ(v3.desgasteVuelta[t], v2.desgasteVuelta[t]);
    }
    const double lap1 = v1.gasolinaInicio - v2.gasolinaInicio, lap2 = v2.gasolinaInicio - v3.gasolinaInicio;
    EXPECT_GT(lap1, 1);
    EXPECT_GT(lap2, 1);
    EXPECT_DOUBLE_EQ(v1.consumo, lap1);
    EXPECT_DOUBLE_EQ(v2.consumo, (lap1 + lap2) / 2);
    EXPECT_EQ(v3.consumo, v2.consumo);
}

}  // namespace
