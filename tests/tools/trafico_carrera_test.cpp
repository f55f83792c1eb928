// The traffic phase of the car step measures the other cars against its
// probes. It skips the cars out of reach of every probe and compares squared
// distances; its results must be those of the plain pass it replaced, which
// placed every probe again for every car and took every square root. Both
// are run on the same states, every car at every checked frame of a 20-car
// race on the sample circuit, and what each leaves is compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/circuito/circuito_coche.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/comun/geometria.h"
#include "platform/core/rtl.h"
#include "tests/tools/muestra_generada.h"
#include "tools/carrera_bots.h"

using namespace generador;

namespace {

// ---- The plain pass, as it was ----

double DistanciaLlana(const TCoche& otro, TCoche::Sonda p) { return Distancia(otro.CentroX, otro.CentroY, p.X, p.Y); }

int ProgresoLlano(const TCoche& c) { return std::abs(c.Vueltas) * 3 + (c.TramoActual + 2) % 3; }

char CeldaLlana(const CircuitoCoche& c, double x, double y) {
    const int columnas = std::max(1, c.Ancho() / 4), filas = std::max(1, c.Alto() / 4);
    const int cx = std::clamp(static_cast<int>(rtl::Round(x / 4)), 0, columnas - 1);
    const int cy = std::clamp(static_cast<int>(rtl::Round(y / 4)), 0, filas - 1);
    return c.Codigo(cx * 4, cy * 4);
}

void TraficoLlano(TCoche& a, double dt) {
    const ConstantesFisica& f = *a.Entorno.Fisica;
    const OpcionesCarrera& op = *a.Entorno.Opciones;
    const SesionCarrera& sesion = *a.Entorno.Sesion;
    a.KersDesplegado = a.EmpujeRebufo = a.CercaDelante = false;
    a.EnRebufo = a.BanderaAzul = false;
    a.RadarAdelantar = a.AdelantarPorDerecha = a.RadarFrente1 = a.RadarFrente2 = false;
    a.RadarIzquierda = a.RadarDerecha = a.RadarDetrasIzquierda = a.RadarDetrasDerecha = false;
    a.NombreBanderaAzulPaso.clear();
    if (!a.Bot) {
        a.AmarillaDelanteAnterior = a.AmarillaDelante;
        a.AmarillaDelante = false;
    }
    a.LagPaso = static_cast<int32_t>(rtl::Round(dt * 30));
    if (a.TiempoEntreChoques > 0) a.TiempoEntreChoques -= a.LagPaso;
    if (a.VelocidadRebufo < 0) a.VelocidadRebufo = 0;
    if (a.VelocidadKers < 0) a.VelocidadKers = 0;

    const TCoche::Sonda amarilla = a.PuntoSonda(250, 1);
    const TCoche::Sonda azulDetras = a.PuntoSonda(-f.DistanciaBAzul, -1);
    const TCoche::Sonda azulDelante = a.PuntoSonda(f.DistanciaBAzul, 1);
    const TCoche::Sonda rebufo1 = a.PuntoSonda(f.DistanciaRebufo1, 1), rebufo2 = a.PuntoSonda(f.DistanciaRebufo2, 1);
    const TCoche::Sonda delante200 = a.PuntoSonda(200, 1);
    const double adela = f.DistanciaRadarAdela, lados = f.DistanciaRadarLados, tapar = f.DistanciaRadarTapar;
    const bool carrera = sesion.TipoSesion == 4 || sesion.TipoSesion == 5;

    const std::vector<TCoche*> coches = sesion.ListaCoches;
    for (TCoche* r : coches) {
        if (!r || r == &a || r->IDCoche == a.IDCoche || r->EstadoRedCoche == RedNoColocado || !r->Visible ||
            r->Retirado)
            continue;
        if (!a.Bot && r->EnApuros && DistanciaLlana(*r, amarilla) < 600) a.AmarillaDelante = true;
        if (carrera) {
            r->BanderaAzulOtro = false;
            const int d = ProgresoLlano(*r) - ProgresoLlano(a);
            if (d > 1 && DistanciaLlana(*r, azulDetras) < f.RadioBAzul) {
                a.BanderaAzul = true;
                a.NombreBanderaAzulPaso = r->Nombre;
            }
            if (d < -1 && r->Vueltas > 2 && DistanciaLlana(*r, azulDelante) < f.RadioBAzul) r->BanderaAzulOtro = true;
        }
        if (DistanciaLlana(*r, rebufo1) < f.RadioRebufo1 || DistanciaLlana(*r, rebufo2) < f.RadioRebufo2) {
            a.EnRebufo = true;
            if (a.Acelerador > 0 && op.Simulacion &&
                a.Velocidad > static_cast<double>(a.VelocidadReferencia) * f.PorVelocidadRebufo / 128) {
                a.VelocidadRebufo += (1 - a.VelocidadRebufo / f.VelocidadMaxRebufo) * (f.AceleracionRebufo / 128) * dt;
                a.EmpujeRebufo = true;
            }
        }
        if (a.VelocidadRebufo > f.VelocidadMaxRebufo / 5) a.InvalidarVuelta();
        if (DistanciaLlana(*r, delante200) < 200) a.CercaDelante = true;
        a.ChocarConCoche(*r, true, dt);
        if (!op.Colisiones) continue;
        if (DistanciaLlana(*r, a.PuntoSonda(adela, 1)) < a.IAAgresivo) {
            a.RadarAdelantar = true;
            const CircuitoCoche& c = *a.Entorno.Circuito;
            const TCoche::Sonda vi = a.PuntoSonda(1, 4 * lados), vd = a.PuntoSonda(1, -4 * lados);
            const bool l = PuedeTenerAgua(static_cast<uint8_t>(CeldaLlana(c, vi.X, vi.Y)));
            const bool d = PuedeTenerAgua(static_cast<uint8_t>(CeldaLlana(c, vd.X, vd.Y)));
            if (d && !l)
                a.AdelantarPorDerecha = true;
            else if (l && !d)
                a.AdelantarPorDerecha = false;
            else
                a.AdelantarPorDerecha =
                    DistanciaLlana(*r, a.PuntoSonda(adela, adela)) <= DistanciaLlana(*r, a.PuntoSonda(adela, -adela));
        }
        if (DistanciaLlana(*r, a.PuntoSonda(f.DistanciaRadarFront1, 1)) < f.RadioRadarFront1) a.RadarFrente1 = true;
        if (DistanciaLlana(*r, a.PuntoSonda(f.DistanciaRadarFront2, 1)) < f.RadioRadarFront2) a.RadarFrente2 = true;
        if (DistanciaLlana(*r, a.PuntoSonda(1, -lados)) < f.RadioRadarLados) a.RadarDerecha = true;
        if (DistanciaLlana(*r, a.PuntoSonda(1, lados)) < f.RadioRadarLados) a.RadarIzquierda = true;
        if (DistanciaLlana(*r, a.PuntoSonda(-2 * tapar, -tapar)) < a.IADefensivo) a.RadarDetrasDerecha = true;
        if (DistanciaLlana(*r, a.PuntoSonda(-2 * tapar, tapar)) < a.IADefensivo) a.RadarDetrasIzquierda = true;
    }
}

// ---- What a pass writes, kept and put back ----

constexpr size_t kBanderas = 15;
const char* const kNombres[kBanderas] = {"KersDesplegado", "EmpujeRebufo", "CercaDelante", "EnRebufo", "BanderaAzul",
                                         "RadarAdelantar", "AdelantarPorDerecha", "RadarFrente1", "RadarFrente2",
                                         "RadarIzquierda", "RadarDerecha", "RadarDetrasIzquierda",
                                         "RadarDetrasDerecha", "AmarillaDelante", "VueltaInvalida"};

std::array<bool*, kBanderas> Banderas(TCoche& c) {
    return {&c.KersDesplegado, &c.EmpujeRebufo, &c.CercaDelante, &c.EnRebufo, &c.BanderaAzul, &c.RadarAdelantar,
            &c.AdelantarPorDerecha, &c.RadarFrente1, &c.RadarFrente2, &c.RadarIzquierda, &c.RadarDerecha,
            &c.RadarDetrasIzquierda, &c.RadarDetrasDerecha, &c.AmarillaDelante, &c.VueltaInvalida};
}

// The car's own outputs and the blue flags the pass sets on the others.
struct Huella {
    std::array<bool, kBanderas> banderas{};
    bool amarillaAnterior = false, colisionado = false, bot = false;
    double rebufo = 0, kers = 0;
    int32_t senalInvalida = 0, entreChoques = 0, lag = 0;
    std::string nombreAzul;
    std::vector<bool> azulOtros;

    bool operator==(const Huella&) const = default;

    static Huella De(TCoche& a, const std::vector<TCoche*>& coches) {
        Huella h;
        const auto b = Banderas(a);
        for (size_t i = 0; i < kBanderas; ++i) h.banderas[i] = *b[i];
        h.amarillaAnterior = a.AmarillaDelanteAnterior;
        h.colisionado = a.Colisionado;
        h.bot = a.Bot;
        h.rebufo = a.VelocidadRebufo;
        h.kers = a.VelocidadKers;
        h.senalInvalida = a.TiempoSenalInvalida;
        h.entreChoques = a.TiempoEntreChoques;
        h.lag = a.LagPaso;
        h.nombreAzul = a.NombreBanderaAzulPaso;
        h.azulOtros.reserve(coches.size());
        for (const TCoche* c : coches) h.azulOtros.push_back(c->BanderaAzulOtro);
        return h;
    }
    void Poner(TCoche& a, const std::vector<TCoche*>& coches) const {
        const auto b = Banderas(a);
        for (size_t i = 0; i < kBanderas; ++i) *b[i] = banderas[i];
        a.AmarillaDelanteAnterior = amarillaAnterior;
        a.Colisionado = colisionado;
        a.Bot = bot;
        a.VelocidadRebufo = rebufo;
        a.VelocidadKers = kers;
        a.TiempoSenalInvalida = senalInvalida;
        a.TiempoEntreChoques = entreChoques;
        a.LagPaso = lag;
        a.NombreBanderaAzulPaso = nombreAzul;
        for (size_t i = 0; i < coches.size(); ++i) coches[i]->BanderaAzulOtro = azulOtros[i];
    }
    friend void PrintTo(const Huella& h, std::ostream* os) { *os << h.Texto(); }
    std::string Texto() const {
        std::string t;
        for (size_t i = 0; i < kBanderas; ++i)
            if (banderas[i]) t += std::string(kNombres[i]) + " ";
        char n[96];
        std::snprintf(n, sizeof n, "rebufo=%.17g senal=%d choques=%d azul=%s", rebufo, senalInvalida, entreChoques,
                      nombreAzul.c_str());
        return t + n;
    }
};

// What a contact changes on a car (its response, Responder): kept for every
// car, as either car of a contact may respond, and put back between passes.
struct Contacto {
    double x, y, cx, cy, velocidad, rumbo, anguloTrompo, derrapeGiro, rampaIzquierda, rampaDerecha;
    std::array<double, 4> desgaste;
    int32_t temperatura, entreChoques;
    int16_t cocheContacto, contador, driveThrough, penalizaciones, planParada;
    uint8_t giroTrompo, sentidoTrompo;
    bool colisionado, motorRoto, trompo, sentidoDerrape, drs, cumplido;

    bool operator==(const Contacto&) const = default;

    static Contacto De(const TCoche& c) {
        return {c.X, c.Y, c.CentroX, c.CentroY, c.Velocidad, c.Rumbo, c.AnguloTrompo, c.DerrapeGiro,
                c.RampaIzquierda, c.RampaDerecha, c.DesgasteRuedas, c.TemperaturaMotor, c.TiempoEntreChoques,
                c.CocheContacto, c.ContadorColisiones, c.DriveThrough, c.Penalizaciones, c.PlanParada,
                c.GiroTrompo, c.SentidoTrompo, c.Colisionado, c.MotorRoto, c.Trompo, c.SentidoDerrape,
                c.DRSAbierto, c.DriveThroughCumplido};
    }
    void Poner(TCoche& c) const {
        c.X = x, c.Y = y, c.CentroX = cx, c.CentroY = cy, c.Velocidad = velocidad, c.Rumbo = rumbo;
        c.AnguloTrompo = anguloTrompo, c.DerrapeGiro = derrapeGiro;
        c.RampaIzquierda = rampaIzquierda, c.RampaDerecha = rampaDerecha, c.DesgasteRuedas = desgaste;
        c.TemperaturaMotor = temperatura, c.TiempoEntreChoques = entreChoques, c.CocheContacto = cocheContacto;
        c.ContadorColisiones = contador, c.DriveThrough = driveThrough, c.Penalizaciones = penalizaciones;
        c.PlanParada = planParada, c.GiroTrompo = giroTrompo, c.SentidoTrompo = sentidoTrompo;
        c.Colisionado = colisionado, c.MotorRoto = motorRoto, c.Trompo = trompo, c.SentidoDerrape = sentidoDerrape;
        c.DRSAbierto = drs, c.DriveThroughCumplido = cumplido;
    }
    friend void PrintTo(const Contacto& k, std::ostream* os) {
        *os << "at " << k.x << "," << k.y << " speed " << k.velocidad << " heading " << k.rumbo
            << (k.colisionado ? " hit by " + std::to_string(k.cocheContacto) : std::string());
    }
};

std::vector<Contacto> Contactos(const std::vector<TCoche*>& coches) {
    std::vector<Contacto> r;
    r.reserve(coches.size());
    for (const TCoche* c : coches) r.push_back(Contacto::De(*c));
    return r;
}

void Poner(const std::vector<Contacto>& k, const std::vector<TCoche*>& coches) {
    for (size_t i = 0; i < coches.size(); ++i) k[i].Poner(*coches[i]);
}

ModoCarrera CarreraSeca() {
    ModoCarrera m;
    m.Carrera = true;
    return m;
}

// Laps are shifted for the blue flags: the others are seen as having
// done more than two laps, the condition for marking them lapped.
struct Vista {
    bool humano;
    int vueltas, vueltasOtros;
    const char* nombre;
};

// Two of a car's ways of seeing the race, and what they must meet in it.
struct Vistas {
    const char* nombre;
    std::array<Vista, 2> vistas;
    std::vector<const char*> banderas;  // each set at least once
    bool azulOtros;                     // some car marked as being lapped
};

void PrintTo(const Vistas& v, std::ostream* os) { *os << v.nombre; }

// The flags every view of the race sets, with `propia`, set only by some views.
std::vector<const char*> BanderasVistas(const char* propia) {
    return {"EmpujeRebufo", "CercaDelante", "EnRebufo", "RadarAdelantar", "AdelantarPorDerecha",
            "RadarFrente1", "RadarFrente2", "RadarIzquierda", "RadarDerecha", "RadarDetrasIzquierda",
            "RadarDetrasDerecha", "VueltaInvalida", propia};
}

const Vistas kVistas[] = {
    {"AsABotAndAsAHuman",
     {{{false, 0, 0, ""}, {true, 0, 0, " as a human"}}},
     BanderasVistas("AmarillaDelante"),
     false},
    {"ALapDownAndALapUp",
     {{{false, -1, 0, " a lap down"}, {false, 4, 3, " a lap up, late in the race"}}},
     BanderasVistas("BanderaAzul"),
     true},
};

class TraficoCarrera : public ::testing::TestWithParam<Vistas> {};

}  // namespace

// Every car on the track is measured as the bot it is, as a human driver
// (who also looks for cars in trouble ahead), and a lap down and a lap up
// on the others (blue flags both ways), two views to a test, each over the
// whole race. Contacts count: each car starts the pass untouched, as at the
// start of its own step, so a contact found pushes it (and the other car)
// and the radar is placed again from where they are; what each pass leaves
// on every car is compared, then put back, and the race goes on as the
// program ran it.
TEST_P(TraficoCarrera, TheFlagsAndContactsOfATwentyCarRaceAreThoseOfThePlainPass) {
    const pruebas::MuestraGenerada& muestra = pruebas::Muestra();
    ASSERT_TRUE(muestra.error.empty()) << muestra.error;
    const TCircuito& circuito = *muestra.circuito;
    CarreraBots carrera(circuito, 20, 2, 2026, nullptr, CarreraSeca());
    const std::vector<TCoche*>& coches = carrera.Coches();
    const int maxPasos = static_cast<int>(3 * 2 * circuito.DatosIA.Tiempo * 86400 * 1000 / 30) + 2000;
    const auto& vistasCoche = GetParam().vistas;
    std::array<int, kBanderas> vistas{};
    int comparados = 0, pasos = 0, azulOtro = 0, conContacto = 0;
    for (; pasos < maxPasos && !carrera.Terminada(); ++pasos) {
        carrera.Paso(30);
        // The start, where the pack is close, frame by frame; then one frame in eight.
        if (pasos > 1500 && pasos % 8 != 0) continue;
        for (TCoche* a : coches) {
            if (a->EstadoRedCoche != RedConduciendo || a->Retirado) continue;
            const Huella inicial = Huella::De(*a, coches);
            const std::vector<Contacto> contactoInicial = Contactos(coches);
            const uint32_t semillaInicial = carrera.Azar.Seed();
            std::vector<int16_t> vueltas;
            for (const TCoche* c : coches) vueltas.push_back(c->Vueltas);
            for (const Vista& v : vistasCoche) {
                for (size_t i = 0; i < coches.size(); ++i) {
                    const int desvio = coches[i] == a ? v.vueltas : v.vueltasOtros;
                    coches[i]->Vueltas = static_cast<int16_t>(vueltas[i] + desvio);
                }
                a->Bot = !v.humano;
                a->Colisionado = false;
                const Huella entrada = Huella::De(*a, coches);
                const std::vector<Contacto> contactoEntrada = Contactos(coches);
                const uint32_t semilla = carrera.Azar.Seed();
                TraficoLlano(*a, 1.0);
                const Huella antes = Huella::De(*a, coches);
                const std::vector<Contacto> contactoAntes = Contactos(coches);
                const uint32_t semillaAntes = carrera.Azar.Seed();
                entrada.Poner(*a, coches);
                Poner(contactoEntrada, coches);
                carrera.Azar.SetSeed(semilla);
                a->TraficoAlrededor(1.0);
                const Huella despues = Huella::De(*a, coches);
                ASSERT_EQ(antes, despues) << "step " << pasos << ", " << a->Nombre << v.nombre;
                const std::vector<Contacto> contactoDespues = Contactos(coches);
                // Car by car only where they differ: the message names the car.
                if (contactoAntes != contactoDespues) {
                    for (size_t i = 0; i < coches.size(); ++i)
                        ASSERT_EQ(contactoAntes[i], contactoDespues[i])
                            << "step " << pasos << ", " << a->Nombre << v.nombre << ", car " << coches[i]->Nombre;
                }
                ASSERT_EQ(carrera.Azar.Seed(), semillaAntes) << "step " << pasos << ", " << a->Nombre << v.nombre;
                conContacto += contactoAntes != contactoEntrada;
                ++comparados;
                for (size_t i = 0; i < kBanderas; ++i) vistas[i] += antes.banderas[i];
                azulOtro += static_cast<int>(std::count(antes.azulOtros.begin(), antes.azulOtros.end(), true));
                inicial.Poner(*a, coches);
                Poner(contactoInicial, coches);
                carrera.Azar.SetSeed(semillaInicial);
                for (size_t i = 0; i < coches.size(); ++i) coches[i]->Vueltas = vueltas[i];
            }
        }
    }
    EXPECT_TRUE(carrera.Terminada()) << "after " << pasos << " steps";
    EXPECT_GT(comparados, 50000);
    // The race puts the pass through its cases: none of these stays unseen.
    for (const char* nombre : GetParam().banderas) {
        const size_t i = static_cast<size_t>(std::find_if(std::begin(kNombres), std::end(kNombres),
                                                          [&](const char* n) { return std::string(n) == nombre; }) -
                                             std::begin(kNombres));
        EXPECT_GT(vistas[i], 0) << nombre << " never set in the race";
    }
    if (GetParam().azulOtros) {
        EXPECT_GT(azulOtro, 0) << "no car was ever being lapped";
    }
    EXPECT_GT(conContacto, 0) << "no pass ever found a contact";
}

INSTANTIATE_TEST_SUITE_P(Vistas, TraficoCarrera, ::testing::ValuesIn(kVistas),
                         [](const auto& info) { return std::string(info.param.nombre); });
