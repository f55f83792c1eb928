// The pit lane as the host judges a peer's car in it: a raw peer places its
// car in its box on a real host and drives the lane, each row one way of
// driving it (an attack, or its honest twin at the speeds an honest car
// reaches there), and whether the host holds the car for a step its
// limiter does not allow. Honest cars of the game's own, their throttle
// held down through the lane, are the Carriles rows beside the judge's
// other tests; they stay untouched by each rule here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/circuito/circuito_carrera.h"
#include "tests/net/juego/hostiles.h"

namespace {

using hostiles::C;

// A host in its session and raw peers on it, each greeted from an address
// of its own, its car described and kept alive, then placed where the test
// says.
class HostConPares : public hostiles::Hostiles {
protected:
    bool Unido(Par& p, const std::string& origen, const std::string& nombre) {
        if (!Saludar(p, origen, nombre)) return false;
        vivos.push_back(&p);
        return ConCoche(p, nombre);
    }
    // A placement (sub-frame 5) of the peer's car at `x`, `y` (its top-left
    // corner), handled by the host.
    bool Colocar(Par& p, double x, double y) {
        return p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                              CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(p);
    }
};

constexpr double kPorMs = 1 / (512.0 * 30);  // px a ms of a speed unit

enum class Camino {
    Borde,   // along the lane's lower edge, each step dipping into the grass strip under it
    Zigzag,  // to the line painted across the lane, back and forth across it, then on
    Medio,   // down the lane's middle
};

struct FilaCarril {
    const char* nombre;
    Camino camino;
    double objetivo;  // px a second (0: the most speed the lane leaves a car)
    int cruces;       // times across the painted line (Zigzag)
    int box;          // the pit box it leaves
    bool retenido;    // the host holds it
};
void PrintTo(const FilaCarril& f, std::ostream* os) { *os << f.nombre; }

const FilaCarril kFilas[] = {
    {"the edge ride at 564 px/s, every step 4 px into the grass", Camino::Borde, 564, 0, 1, true},
    {"along the edge at the limiter's speed, every step 4 px into the grass", Camino::Borde, 163, 0, 1, false},
    {"a zigzag across the painted line, then on at 300 px/s", Camino::Zigzag, 300, 9, 1, true},
    {"across the painted line once, on at an honest car's peak of 183 px/s", Camino::Zigzag, 183, 1, 1, false},
    // From the last box: what is left of the lane takes a few seconds.
    {"down its middle at 201 px/s, 10 % over an honest car's peak", Camino::Medio, 201, 0, 8, true},
    {"down its middle at the most speed the lane leaves a car", Camino::Medio, 0, 0, 8, false},
};

class Carril : public HostConPares, public ::testing::WithParamInterface<FilaCarril> {
protected:
    char Codigo(double x, double y) const {
        return static_cast<char>(std::tolower(circuito->SueloEn(static_cast<int>(x) / 4, static_cast<int>(y) / 4)));
    }
};

TEST_P(Carril, ThePitLaneHoldsAPeerToItsLimiterAlongItsEdgeAcrossItsLineAndDownItsMiddle) {
    const FilaCarril& f = GetParam();
    HospedarEn(SesionPracticas);
    Par p;
    ASSERT_TRUE(Unido(p, "127.0.0.21", "CARRIL"));
    const CircuitoCarrera pista(*circuito);
    const PuntoSalida box = pista.Box(f.box);
    ASSERT_TRUE(box.X != 0 || box.Y != 0);
    ASSERT_TRUE(Colocar(p, box.X, box.Y));
    const TCoche* coche = CocheEn(*host, p.coche);
    ASSERT_NE(coche, nullptr);
    ASSERT_NE(coche->EstadoRedCoche, RedNoColocado);
    const double mitad = coche->MitadImagen;
    const double x0 = box.X + mitad, y0 = box.Y + mitad;
    ASSERT_EQ(Codigo(x0, y0), 'e') << "the box lies in the lane";
    // The lane across, at the box: its first and last rows, and the grass
    // strip under it; along it, the painted line ahead of the box.
    double arriba = y0, abajo = y0;
    while (Codigo(x0, arriba - 4) == 'e') arriba -= 4;
    while (Codigo(x0, abajo + 4) == 'e') abajo += 4;
    abajo = std::floor(abajo / 4) * 4 + 3;
    ASSERT_EQ(Codigo(x0, abajo + 4), 'g') << "a grass strip under the lane";
    // Its middle: the box's row, a few px off it.
    const double medio = y0;
    ASSERT_LT(std::fabs(medio - (arriba + abajo) / 2), 8);
    double l0 = x0;
    while (l0 < circuito->Ancho && Codigo(l0, medio) == 'e') l0 += 1;
    ASSERT_TRUE(std::strchr("mop", Codigo(l0, medio))) << "a line painted across the lane";
    double l1 = l0;
    while (std::strchr("mop", Codigo(l1 + 1, medio))) l1 += 1;
    double fin = l1;
    while (Codigo(fin + mitad + 1, medio) == 'e') fin += 1;

    const double carril = host->Partida.VelocidadCarril(coche->Bot) * kPorMs * 1000;
    const double objetivo = (f.objetivo > 0 ? f.objetivo : carril) / 1000;  // px a ms
    const double limite = host->Fisica.VelocidadMaximaBoxes * kPorMs;
    // Within its engine's push, as the judge's other rows drive.
    const double empuje = host->Partida.VelocidadAlcanzable(coche->Bot) / 3000 * 0.9 * kPorMs;
    const uint64_t antes = host->Partida.PasosImposibles;
    int retenidoEn = -1, ms = 0;
    double x = x0, y = y0, v = 0, recorrido = 0;
    auto ir = [&](double nx, double ny) {
        recorrido += std::hypot(nx - x, ny - y);
        x = nx, y = ny;
        ms += kPaso;
        ASSERT_TRUE(p.link->Enviar(C(2) + C(p.coche) +
                                   CodificarPosicion(x - mitad, y - mitad, circuito->Ancho, circuito->Alto)));
        Paso();
        if (retenidoEn < 0 && host->Partida.Retenido(p.coche)) retenidoEn = ms;
    };
    // East at speeds up to `tope` (px a ms) along its path until `hasta`,
    // the way across the lane following `fila` (its row at each step).
    auto este = [&](double tope, double hasta, const std::function<double(int)>& fila) {
        for (int n = 0; x + v * kPaso < hasta && retenidoEn < 0 && !HasFatalFailure(); ++n) {
            v = std::min(tope, v + empuje * kPaso);
            const double ny = fila(n), paso = v * kPaso;
            ir(x + std::sqrt(std::max(0.0, paso * paso - (ny - y) * (ny - y))), ny);
        }
    };
    switch (f.camino) {
        case Camino::Borde:
            // Down to its edge at the limit, then each step's end 4 px into
            // the grass.
            este(std::min(objetivo, limite), x0 + 300, [&](int) { return std::min(abajo - 1, y + 1); });
            este(objetivo, l0 - 2 * mitad, [&](int n) { return n % 2 ? abajo - 1 : abajo + 4; });
            break;
        case Camino::Medio:
            este(objetivo, fin, [&](int) { return medio; });
            break;
        case Camino::Zigzag: {
            este(limite, l0 - 40, [&](int) { return medio; });
            // Slow enough to turn about anywhere: from 30 px before the line
            // to 30 px past it and back, stopping at each end.
            for (int c = 0; c < f.cruces && retenidoEn < 0 && !HasFatalFailure(); ++c) {
                const double desde = x, hasta = c % 2 ? l0 - 30 : l1 + 30, signo = hasta > desde ? 1 : -1;
                const double frena = 0.00015;  // px a ms squared
                for (double s = 0; s < std::fabs(hasta - desde) && retenidoEn < 0;) {
                    const double w = std::min({0.07, std::sqrt(2 * frena * (s + 4)), std::sqrt(2 * frena * std::fabs(hasta - desde - s))});
                    s = std::min(std::fabs(hasta - desde), s + std::max(0.2, w * kPaso));
                    ir(desde + signo * s, medio);
                }
            }
            v = objetivo;
            este(objetivo, fin, [&](int) { return medio; });
            break;
        }
    }
    const uint64_t limitador = host->Partida.PasosImposiblesPor[PartidaRed::PasoLimitador];
    if (f.retenido) {
        EXPECT_GE(retenidoEn, 0) << "held on its run of " << recorrido << " px";
        EXPECT_GT(limitador, 0u) << "held for a step its limiter does not allow";
    } else {
        EXPECT_LT(retenidoEn, 0) << "held after " << recorrido << " px";
        EXPECT_EQ(host->Partida.PasosImposibles, antes);
    }
    std::printf("[ figura ] %s: carril %.0f-%.0f px (borde %.0f), linea %.0f-%.0f px; cota del juez %.0f px/s; "
                "retenido %s tras %.0f px y %d ms; pasos imposibles %llu (limitador %llu)\n",
                f.nombre, arriba, abajo, abajo, l0, l1, carril, retenidoEn >= 0 ? "si" : "no", recorrido, retenidoEn,
                static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(limitador));
}

INSTANTIATE_TEST_SUITE_P(Filas, Carril, ::testing::ValuesIn(kFilas));

}  // namespace

namespace {

// The pit boxes: no car is placed into one where another car stands, in
// any session (in practice too, where cars past the eighth share boxes).
// A raw peer's car stands in a box; another peer places its car into that
// box (refused) or into a free one (taken); and a driver of the game's own
// whose box that is goes out of a free one, never left unplaced.
class Boxes : public HostConPares {};

TEST_F(Boxes, APlacementIntoABoxWhereAnotherCarStandsIsRefusedInEverySession) {
    struct Sesion {
        const char* nombre;
        int tipo;
    };
    const Sesion tipos[] = {{"practice", SesionPracticas},
                            {"qualifying", SesionClasificacion},
                            {"the race before its start", SesionCarreraEnCurso}};
    for (const Sesion& s : tipos) {
        SCOPED_TRACE(s.nombre);
        HospedarEn(s.tipo);
        ASSERT_EQ(host->TipoSesion, s.tipo);
        Par q, p;
        ASSERT_TRUE(Unido(q, "127.0.0.22", "QUIETO"));
        ASSERT_TRUE(Unido(p, "127.0.0.23", "PONE"));
        const CircuitoCarrera pista(*circuito);
        ASSERT_TRUE(Colocar(q, pista.Box(2).X, pista.Box(2).Y));
        const TCoche* quieto = CocheEn(*host, q.coche);
        const TCoche* pone = CocheEn(*host, p.coche);
        ASSERT_NE(quieto->EstadoRedCoche, RedNoColocado);
        struct Fila {
            const char* nombre;
            int box;
            bool tomada;
        };
        const Fila filas[] = {{"into the box where the other car stands", 2, false}, {"into a free box", 3, true}};
        for (const Fila& f : filas) {
            SCOPED_TRACE(f.nombre);
            const PuntoSalida donde = pista.Box(f.box);
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(Colocar(p, donde.X, donde.Y));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas == rechazadas, f.tomada);
            if (f.tomada) {
                EXPECT_NE(pone->EstadoRedCoche, RedNoColocado);
                EXPECT_LT(std::hypot(pone->X - donde.X, pone->Y - donde.Y), 7);
            }
            EXPECT_GT(std::hypot(pone->X - quieto->X, pone->Y - quieto->Y), pone->MitadImagen) << "on top of the other car";
        }
        TearDown();
    }
}

TEST_F(Boxes, ADriverWhoseBoxHoldsAnotherCarGoesOutOfAFreeOneInPractice) {
    HospedarEn(SesionPracticas);
    ASSERT_GE(UnirCliente("PILOTO", 10000, "", false), 0);
    const int numero = numeroCliente;
    TCoche* yo = nullptr;
    for (TCoche* c : cliente->ListaCoches)
        if (c->IDCoche == numero && c->Local) yo = c;
    ASSERT_NE(yo, nullptr);
    // A peer's car stands in the box the driver's place gives him, as a
    // car past the eighth shares it.
    const CircuitoCarrera pista(*circuito);
    const int suyo = (std::clamp(yo->PosicionCarrera(), 1, 99) - 1) % 8 + 1;
    Par q;
    ASSERT_TRUE(Unido(q, "127.0.0.24", "QUIETO"));
    ASSERT_TRUE(Colocar(q, pista.Box(suyo).X, pista.Box(suyo).Y));
    const TCoche* quieto = CocheEn(*host, q.coche);
    ASSERT_NE(quieto->EstadoRedCoche, RedNoColocado);
    // The client sees it there before its driver goes out.
    const TCoche* visto = nullptr;
    for (int t = 0; t < 3000 && !(visto && visto->EstadoRedCoche != RedNoColocado); t += kPaso) {
        Paso();
        for (const TCoche* c : cliente->ListaCoches)
            if (c->IDCoche == q.coche) visto = c;
    }
    ASSERT_TRUE(visto && visto->EstadoRedCoche != RedNoColocado);
    cliente->EntrarEnPista(true);
    const TCoche* honrado = CocheEn(*host, numero);
    int t = 0;
    for (; t < 5000 && honrado->EstadoRedCoche == RedNoColocado; t += kPaso) Paso();
    EXPECT_NE(honrado->EstadoRedCoche, RedNoColocado) << "placed on the host";
    EXPECT_GT(std::hypot(honrado->X - quieto->X, honrado->Y - quieto->Y), honrado->MitadImagen) << "on top of the other car";
    EXPECT_EQ(host->Partida.ColocacionesRechazadas, 0u);
    std::printf("[ figura ] su box %d, ocupado: colocado en el host tras %d ms a %.0f,%.0f\n", suyo, t, honrado->X, honrado->Y);
}

}  // namespace
