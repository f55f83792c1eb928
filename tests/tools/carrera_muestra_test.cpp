// A real race of bots on the sample circuit: the grid, the start lights,
// laps counted to the flag, cars that touch, DRS and the rain, and the
// classification the race tool prints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "tests/tools/muestra_generada.h"
#include "tools/carrera_bots.h"

using namespace generador;

namespace {

const TCircuito& Circuito() { return *pruebas::Muestra().circuito; }

// Steps until the race is over, or three reference laps per lap have gone.
int CorrerHastaLaBandera(CarreraBots& carrera, int vueltas) {
    const int maxPasos = static_cast<int>(3 * vueltas * Circuito().DatosIA.Tiempo * 86400 * 1000 / 30) + 2000;
    int pasos = 0;
    while (!carrera.Terminada() && pasos < maxPasos) {
        carrera.Paso(30);
        ++pasos;
    }
    return pasos;
}

ModoCarrera Modo(bool mojado) {
    ModoCarrera m;
    m.Carrera = true;
    m.Mojado = mojado;
    return m;
}

}  // namespace

TEST(CarreraMuestra, TheCarsWaitForTheLightsAndTheBotsReadTheCountdown) {
    ASSERT_TRUE(pruebas::Muestra().error.empty()) << pruebas::Muestra().error;
    CarreraBots carrera(Circuito(), 3, 1, 2026, nullptr, Modo(false));
    TCoche& bot = *carrera.Coches().at(0);
    const double x = bot.X, y = bot.Y;
    int pasos = 0;
    // At each light a bot may jump by one step of its reaction, no more.
    while (carrera.Sesion.FaseCarrera != 3 && pasos < 1000) {
        carrera.Paso(30);
        ++pasos;
        ASSERT_LT(std::hypot(bot.X - x, bot.Y - y), 4) << "drove off before the lights went out, step " << pasos;
        if (carrera.Sesion.FaseCarrera == 1) {
            EXPECT_EQ(bot.EstadoRedCoche, RedEsperando);
        }
    }
    ASSERT_EQ(carrera.Sesion.FaseCarrera, 3);
    EXPECT_EQ(carrera.Sesion.AnimacionSemaforo, 6);
    EXPECT_NE(carrera.Sesion.InicioCarrera, 0);
    // Through the step, the bot sees the countdown of the start run down.
    carrera.Paso(30);
    EXPECT_EQ(bot.IA.CuentaAtrasSalida, 5000 - 30);
    EXPECT_EQ(bot.IA.HayZonasDRS, Circuito().HayDRS);
    for (int i = 0; i < 100; ++i) carrera.Paso(30);
    EXPECT_EQ(bot.IA.CuentaAtrasSalida, 5000 - 101 * 30);
    EXPECT_GT(bot.Velocidad, 0);
}

// The race of the tool: the winner covers the distance, the field takes the
// flag behind it with at most one retirement and nobody speeding in the pit
// lane, the cars touch and overtake, DRS opens, and every car is in the
// classification the tool prints.
TEST(CarreraMuestra, NineteenBotsRaceFiveLapsInTheDryFromTheLightsToTheFlag) {
    ASSERT_TRUE(pruebas::Muestra().error.empty()) << pruebas::Muestra().error;
    CarreraBots carrera(Circuito(), 19, 5, 2026, nullptr, Modo(false));
    const int pasos = CorrerHastaLaBandera(carrera, 5);
    const std::string texto = carrera.TextoClasificacion();
    EXPECT_TRUE(carrera.Terminada()) << "after " << pasos << " steps\n" << texto;
    const std::vector<Clasificado> c = carrera.Clasificacion();
    ASSERT_EQ(c.size(), 19u);
    int terminados = 0, contactos = 0, drs = 0, retirados = 0;
    for (const Clasificado& d : c) {
        terminados += d.Terminado;
        retirados += d.Retirado;
        EXPECT_EQ(d.ExcesosBoxes, 0) << d.Coche->Nombre << " sped in the pit lane\n" << texto;
        contactos += d.Contactos;
        drs += d.DRS;
        if (d.Terminado) {
            EXPECT_GE(d.Vueltas, 4) << d.Coche->Nombre << " took the flag a lap down at most\n" << texto;
        }
        EXPECT_NE(texto.find(d.Coche->Nombre + " "), std::string::npos);
    }
    EXPECT_GT(terminados, 19 / 2) << texto;
    // A first-corner pile-up may end one race, not strand cars off the track.
    EXPECT_LE(retirados, 1) << texto;
    EXPECT_GT(contactos, 0) << "cars that race together touch\n" << texto;
    if (Circuito().HayDRS) {
        EXPECT_GT(drs, 0) << texto;
    }
    EXPECT_TRUE(c.front().Terminado);
    EXPECT_EQ(c.front().Vueltas, 5) << "the winner covers the distance";
    // Those at the flag are in the order they took it, a lap down after.
    for (size_t i = 1; i < c.size(); ++i)
        if (c[i].Terminado && c[i - 1].Terminado && c[i].Vueltas == c[i - 1].Vueltas) {
            EXPECT_GE(c[i].Tiempo, c[i - 1].Tiempo) << texto;
        }
}

// In the rain the bots start on wet tyres, read the water through the step
// and keep them: no stop for dry tyres, and they still lap.
TEST(CarreraMuestra, InTheWetTheBotsKeepTheirWetTyres) {
    CarreraBots carrera(Circuito(), 5, 2, 2026, nullptr, Modo(true));
    const int pasos = CorrerHastaLaBandera(carrera, 2);
    const std::string texto = carrera.TextoClasificacion();
    EXPECT_TRUE(carrera.Terminada()) << "after " << pasos << " steps\n" << texto;
    for (const TCoche* b : carrera.Coches()) {
        EXPECT_EQ(b->IA.NivelAguaPista, carrera.Sesion.NivelAgua) << b->Nombre;
        EXPECT_EQ(b->SetUpRuedas, 2) << b->Nombre;
    }
    for (const Clasificado& d : carrera.Clasificacion()) EXPECT_EQ(d.Paradas, 0) << texto;
}

namespace {

// Puts car `b` 20 px behind car `a` on its heading and at its speed: their
// pictures overlap.
void PegarDetras(TCoche& b, const TCoche& a) {
    b.Rumbo = b.RumboPreciso = a.Rumbo;
    b.CosAvance = a.CosAvance;
    b.SenAvance = a.SenAvance;
    b.X = a.X - 20 * a.CosAvance;
    b.Y = a.Y - 20 * a.SenAvance;
    b.CentroX = b.X + b.MitadImagen;
    b.CentroY = b.Y + b.MitadImagen;
    b.Velocidad = a.Velocidad;
}

}  // namespace

// Two cars held touching for several frames make one contact; apart for
// longer than the game holds a contact's effects back and touching again
// makes a second one; a gap of a few frames does not.
TEST(CarreraMuestra, AContactCountsOncePerTouchingEpisode) {
    CarreraBots carrera(Circuito(), 2, 3, 2026, nullptr, Modo(false));
    for (int i = 0; i < 1000 && carrera.Sesion.FaseCarrera != 3; ++i) carrera.Paso(30);
    TCoche& a = *carrera.Coches()[0];
    TCoche& b = *carrera.Coches()[1];
    // Off the grid, where the two may have touched already.
    for (int i = 0; i < 100; ++i) carrera.Paso(30);
    const int antes = carrera.Contactos();
    std::map<const TCoche*, int> antesCoche;
    for (const Clasificado& d : carrera.Clasificacion()) antesCoche[d.Coche] = d.Contactos;
    auto tocar = [&](int pasos) {
        for (int i = 0; i < pasos; ++i) {
            PegarDetras(b, a);
            carrera.Paso(30);
        }
    };
    auto separar = [&](int pasos) {
        for (int i = 0; i < pasos; ++i) {
            // Far ahead of the other car, where nothing touches it.
            b.X = a.X + 300;
            b.CentroX = b.X + b.MitadImagen;
            carrera.Paso(30);
        }
    };
    separar(30);
    ASSERT_EQ(carrera.Contactos(), antes);
    tocar(6);
    EXPECT_EQ(carrera.Contactos(), antes + 1) << "held touching for six frames";
    separar(3);
    tocar(2);
    EXPECT_EQ(carrera.Contactos(), antes + 1) << "apart for 90 ms only";
    separar(30);
    tocar(2);
    EXPECT_EQ(carrera.Contactos(), antes + 2) << "apart for 900 ms";
    for (const Clasificado& d : carrera.Clasificacion())
        EXPECT_EQ(d.Contactos, antesCoche[d.Coche] + 2) << d.Coche->Nombre;
    EXPECT_NE(carrera.TextoClasificacion().find("\n" + std::to_string(antes + 2) + " contacts between two cars"),
              std::string::npos)
        << carrera.TextoClasificacion();
}

// A lap on which a slipstream took the bonus past its limit is invalid, as
// the game keeps no record of it: the cars that follow others lose laps,
// the best lap shown is one that counts, and a lone car's laps all count.
TEST(CarreraMuestra, TheBestLapShownIsOneThatCounts) {
    CarreraBots carrera(Circuito(), 3, 3, 2026, nullptr, Modo(false));
    CorrerHastaLaBandera(carrera, 3);
    const std::string texto = carrera.TextoClasificacion();
    ASSERT_TRUE(carrera.Terminada()) << texto;
    int invalidas = 0;
    for (const Clasificado& d : carrera.Clasificacion()) {
        invalidas += d.VueltasInvalidas;
        const auto& vueltas = d.Coche->ListaVueltasCarrera;
        const int timed = static_cast<int>(std::count_if(vueltas.begin(), vueltas.end(), [](const TTiemposCarrera& v) {
            return v.TiempoVuelta < LimiteTiempoValido;
        }));
        EXPECT_LE(d.VueltasInvalidas, timed) << d.Coche->Nombre << "\n" << texto;
        if (d.VueltasInvalidas == timed) {
            EXPECT_EQ(d.MejorVuelta, SinTiempo) << d.Coche->Nombre << " has no lap that counts\n" << texto;
        } else {
            // One of its own laps, and not the fastest when that did not count.
            EXPECT_TRUE(std::any_of(vueltas.begin(), vueltas.end(),
                                    [&](const TTiemposCarrera& v) { return v.TiempoVuelta == d.MejorVuelta; }))
                << d.Coche->Nombre << "\n" << texto;
        }
    }
    EXPECT_GT(invalidas, 0) << "cars in a slipstream lose laps\n" << texto;

    CarreraBots sola(Circuito(), 1, 2, 2026, nullptr, Modo(false));
    CorrerHastaLaBandera(sola, 2);
    const Clasificado d = sola.Clasificacion().front();
    EXPECT_EQ(d.VueltasInvalidas, 0) << sola.TextoClasificacion();
    EXPECT_LT(d.MejorVuelta, LimiteTiempoValido) << sola.TextoClasificacion();
}
