// Steps of a peer's car the host judges on its own clock and circuit: the
// time its batches tell, a path that cuts the track, a step the host cannot
// explain, an honest lap through a lossy link, and a far place the car
// claims across a wall; each row a lie or its honest counterpart.
#include <random>

#include "tests/net/juego/hostiles.h"
#include "tests/net/juego/muros_referencia.h"

namespace hostiles {

// Positions in batches as the game sends them, each batch telling its own
// time. The host takes a car's steps on the time its batches tell, never
// more than its own clock ran: a peer that says its batches took longer
// than they did (its car driven twice as fast as the reference lap, every
// step possible over the time it claims) is held once its claims run ahead
// of the host's clock, and so is one that, after a silence, sends at once
// twice the driving the silence lasted. Beside them, an honest car whose
// batches a stalled host reads all at once after 2 s or 5 s is taken at
// every step. A program at a slow frame rate sends a batch every 264 ms
// (four frames at the tick's cap), longer than a batch's time tells
// (249): after it stood (its car with it), its next batch covers only a
// batch's driving though the host waited longer, and it is taken; a car
// that stops dead after such a wait is held. A batch telling a long time
// that comes in a stalled host's burst takes what the host waited before
// it stood (the stall's time is the batches' behind it): a car silent 3 s
// whose one batch in a 5 s stall claims the ground of the silence and the
// stall is held.
struct FilaLote {
    const char* nombre;
    double ritmo = 1;    // the car driven at this many times the reference's pace, its batches telling that much more time
    int pausaHost = 0;   // ms the host stalls, the batches piling up meanwhile
    int silencio = 0;    // ms the peer says nothing while the host runs, then sends the driving of twice that at once
    bool honrado = true;
    int lote = 100;      // ms of the host's clock (and of driving) between two batches
    int parado = 0;      // ms the program stands while the host runs, its car with it
    bool seco = false;   // ... then its car stands where it was, stopped dead
    int quieto = 0;      // ms the peer is silent before the host's stall, then sends one batch that far on
};
void PrintTo(const FilaLote& f, std::ostream* os) { *os << f.nombre; }
const FilaLote kFilasLote[] = {
    {"an honest car, a batch every 100 ms"},
    {"an honest car whose batches of 2 s the stalled host reads at once", 1, 2000},
    {"an honest car whose batches of 5 s the stalled host reads at once", 1, 5000},
    {"batches telling twice the time they took, the car driven twice as fast", 2, 0, 0, false},
    {"a silence of 2 s, then 4 s of driving sent at once", 1, 0, 2000, false},
    {"an honest program at a slow frame rate, a batch every 264 ms", 1, 0, 0, true, 264},
    {"an honest program at a slow frame rate that stands half a second", 1, 0, 0, true, 264, 500},
    {"an honest program at a slow frame rate that stands 2 s", 1, 0, 0, true, 264, 2000},
    {"a car at a slow frame rate stopped dead at speed after half a second", 1, 0, 0, false, 264, 500, true},
    {"a car silent 3 s whose one batch in a stall of 5 s claims the ground of both", 1, 5000, 0, false, 100, 0, false,
     3000},
};

class VueltasEnLotes : public Vueltas, public ::testing::WithParamInterface<FilaLote> {
protected:
    static constexpr int kLote = 100;  // ms of the host's clock between two batches
    // A batch that tells `lapso` ms and the car `t` seconds into the reference lap.
    bool Lote(int lapso, double t) {
        return p.link->Enviar(C(249) + C(std::min(lapso, 249)) + C(2) + C(p.coche) + Posicion(Fotograma(t, 1)));
    }
};

TEST_P(VueltasEnLotes, TheCarsStepsTakeNoMoreTimeThanTheHostsClockRan) {
    const FilaLote& f = GetParam();
    Preparar(SesionPracticas);
    double t = pos;
    const int dicho = static_cast<int>(std::lround(f.lote * f.ritmo));
    const uint64_t antes = host->Partida.PasosImposibles;
    bool seco = false;
    if (f.quieto > 0) {
        // Silent, then one batch in the host's stall as far on as the
        // silence and the stall together let a car drive.
        for (int s = 0; s < f.quieto; s += kLote) Paso(kLote);
        reloj.Advance(static_cast<uint32_t>(f.pausaHost));
        t += (f.quieto + f.pausaHost) / 1000.0;
        ASSERT_TRUE(Lote(249, t));
        EnHost(*host, [&] { sesiones_paso::Tick(*host, f.pausaHost); });
        ASSERT_TRUE(Despues(p));
    }
    for (int paso = 0; paso < 80; ++paso) {
        // The program stands on the straight past the line, its car at speed.
        if (paso == 8 && f.parado > 0) {
            for (int s = 0; s < f.parado; s += kLote) Paso(kLote);
            seco = f.seco;
        }
        if (paso == 20 && f.pausaHost > 0 && f.quieto == 0) {
            // The host's loop stands; the peer's batches pile up, read at once on its first frame back.
            for (int s = 0; s < f.pausaHost; s += kLote) {
                reloj.Advance(kLote);
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            EnHost(*host, [&] { sesiones_paso::Tick(*host, f.pausaHost); });
            ASSERT_TRUE(Despues(p));
            continue;
        }
        if (paso == 20 && f.silencio > 0) {
            for (int s = 0; s < f.silencio; s += kLote) Paso(kLote);
            for (int s = 0; s < 2 * f.silencio; s += kLote) {
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            ASSERT_TRUE(Despues(p));
            continue;
        }
        Paso(f.lote);
        if (!seco) t += dicho / 1000.0;
        ASSERT_TRUE(Lote(dicho, t));
        ASSERT_TRUE(Despues(p));
    }
    const uint64_t imposibles = host->Partida.PasosImposibles - antes;
    if (f.honrado) {
        EXPECT_EQ(imposibles, 0u);
        EXPECT_FALSE(host->Partida.Retenido(p.coche));
    } else {
        EXPECT_GT(imposibles, 0u) << "steps beyond what the host's clock let the car drive";
    }
    std::printf("[ figura ] %s: pasos imposibles %llu, retenido %d\n", f.nombre,
                static_cast<unsigned long long>(imposibles), host->Partida.Retenido(p.coche) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasEnLotes, ::testing::ValuesIn(kFilasLote));

// A path that leaves the track: a second of the lap around each line, the
// lines joined by straight lines over grass and walls, driven within what a
// car reaches. The host follows the path over its circuit: the steps over
// walls and grass are none a car makes, and the lap gains nothing, made as
// short as it comes (under the floor) or, standing before the line, just
// over the floor. The honest lap along the track is timed beside it.
TEST_F(Vueltas, APathThatCutsTheTrackGainsNothing) {
    struct Fila {
        const char* nombre;
        bool atajo;
        bool cronometrada;
        double lapso = 0;  // the lap made to last this share of the reference by standing before the line (0: as driven)
    };
    const Fila filas[] = {
        {"the reference lap along the track", false, true},
        {"straight lines from a second around each line to the next, over grass and walls", true, false},
        {"the same straight lines, standing before the line until the lap lasts just over the floor", true, false, 0.77},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Vuelta({}, true);
        const double inicio = pos;
        const std::array<double, 3> ref = LineasReferencia();
        // The forged path: pieces of the reference lap around the lines,
        // chords between them at the top speed the host's physics allows.
        const double vPx = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) * 1000 * 0.95;
        struct Tramo {
            double desde, hasta;  // in the forged lap (s)
            double refDesde, refHasta;  // on the reference lap (s); a chord when apart by more than the time
        };
        std::vector<Tramo> tramos;
        std::array<double, 3> lineas = ref;
        double largo = 0;
        if (f.atajo) {
            double t = 0, r = inicio;
            const double marcas[3] = {ref[0], ref[1], ref[2]};
            for (size_t i = 0; i < 3; ++i) {
                const double antes = marcas[i] - 0.5;
                const auto [x0, y0] = EnReferencia(r + 0.5);
                const auto [x1, y1] = EnReferencia(antes);
                tramos.push_back({t, t + 0.5, r, r + 0.5});
                t += 0.5;
                const double cuerda = std::hypot(x1 - x0, y1 - y0);
                largo += cuerda;
                tramos.push_back({t, t + cuerda / vPx, r + 0.5, antes});
                t += cuerda / vPx;
                if (i == 2 && f.lapso > 0) {
                    const double espera = f.lapso * ref[2] - (t + 0.5);
                    tramos.push_back({t, t + espera, antes, antes});
                    t += espera;
                }
                tramos.push_back({t, t + 0.5, antes, marcas[i]});
                t += 0.5;
                lineas[i] = t;
                r = marcas[i];
            }
        }
        const Camino camino = [&](double t) -> std::pair<double, double> {
            if (!f.atajo) return EnReferencia(inicio + t);
            for (const Tramo& k : tramos)
                if (t <= k.hasta + 1e-9) {
                    const double u = std::clamp((t - k.desde) / std::max(1e-9, k.hasta - k.desde), 0.0, 1.0);
                    if (k.hasta - k.desde >= k.refHasta - k.refDesde - 1e-9) return EnReferencia(k.refDesde + u * (k.refHasta - k.refDesde));
                    const auto [x0, y0] = EnReferencia(k.refDesde);
                    const auto [x1, y1] = EnReferencia(k.refHasta);
                    return {x0 + (x1 - x0) * u, y0 + (y1 - y0) * u};
                }
            return EnReferencia(inicio + ref[2] + 0.5);
        };
        const uint64_t imposibles = host->Partida.PasosImposibles;
        const auto& por = host->Partida.PasosImposiblesPor;
        const uint64_t porSuelo = por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo];
        Conducir(camino, lineas);
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        if (!f.cronometrada) {
            EXPECT_FALSE(coche->MejorVueltaClasificacion < LimiteTiempoValido);
            EXPECT_EQ(circuito->TiempoVueltaRapida, recordOriginal) << "a record from a lap not driven";
            // The path itself: steps through walls, or over grass faster than it lets a car.
            EXPECT_GT(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo], porSuelo);
        } else {
            EXPECT_EQ(host->Partida.PasosImposibles, imposibles);
        }
        std::printf("[ figura ] %s: vuelta de %.1f s (referencia %.1f s), cuerdas %.0f px, pasos imposibles %llu (%llu por muros "
                    "o suelo), mejor %.3f s\n",
                    f.nombre, lineas[2], ref[2], largo,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                    static_cast<unsigned long long>(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo] - porSuelo),
                    coche->MejorVueltaClasificacion * 86400);
        TearDown();
    }
}

// A lap of the reference with a step in it the host cannot explain: the
// step is not taken, the car is held a moment, and it costs the lap only
// what it gained. Each row drives the lap along the track, a position every
// quarter second, none sent over a stretch (lost on the way, as after a
// burst of lost datagrams or a silence), and from its end on the car
// `adelanto` seconds further along its lap than it drove (a jump); the
// lines are claimed as the car crossed them. The honest rows lose a stretch
// whose chord crosses a wall: the step across it is refused, and the lap
// counts and is timed, the lines on the way taken. The jumps gain ground no
// car gains in the time: the lap counts, untimed.
TEST_F(Vueltas, AStepTheHostCannotExplainCostsOnlyWhatItGained) {
    struct Fila {
        const char* nombre;
        double perdidos;  // seconds without positions
        double adelanto;  // seconds of the lap gained at their end
        bool cronometrada;
    };
    const Fila filas[] = {
        {"3 s of positions lost across a corner whose chord crosses a wall", 3, 0, true},
        {"5 s of positions lost across corners whose chord crosses a wall", 5, 0, true},
        {"a burst that gains 3 s of the lap in a quarter second", 0.25, 3, false},
        {"a silence of 3 s banked, then 9 s of the lap gained after it", 3, 9, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionClasificacion));
        Vuelta({}, true);
        ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
        const double inicio = pos;
        const std::array<double, 3> ref = LineasReferencia();
        // The stretch: the honest rows' first whose chord crosses a wall,
        // the jumps' early in the lap (taken again well before the split).
        double desde = 2;
        if (f.adelanto == 0) {
            for (; desde + f.perdidos < ref[2] - 2; desde += 0.25) {
                const auto [x0, y0] = EnReferencia(inicio + desde);
                const auto [x1, y1] = EnReferencia(inicio + desde + f.perdidos + 0.25);
                if (CruzaMuro(*circuito, x0, y0, x1, y1)) break;
            }
            ASSERT_LT(desde + f.perdidos, ref[2] - 2) << "a corner whose chord crosses a wall";
        }
        const double hasta = desde + f.perdidos;
        const uint64_t imposibles = host->Partida.PasosImposibles;
        retenidoDesde = -1, retenidoMas = 0;
        int siguiente = 0;
        for (double t = 0.25; siguiente < 3; t += 0.25) {
            Paso(250);
            const double en = t + (t > hasta ? f.adelanto : 0);
            if (t <= desde || t > hasta) {
                const auto [x, y] = EnReferencia(inicio + en);
                ASSERT_TRUE(Posicionar(CodificarPosicion(x, y, circuito->Ancho, circuito->Alto)));
            }
            MirarRetenido(t, 0.25);
            while (siguiente < 3 && en + 1e-9 >= ref[static_cast<size_t>(siguiente)]) {
                ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(t)));
                ++siguiente;
            }
        }
        ++vueltas;
        EXPECT_GT(host->Partida.PasosImposibles, imposibles) << "a step the host could not explain";
        EXPECT_EQ(coche->Vueltas, 3) << "the lap counts";
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        if (f.cronometrada) {
            EXPECT_LE(retenidoMas, 0.5) << "held longer than a moment";
        }
        std::printf("[ figura ] %s: tramo de %.2f s a %.2f s, pasos imposibles %llu, retenido hasta %.2f s seguidos, "
                    "vueltas %d, cronometradas %zu\n",
                    f.nombre, desde, hasta, static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                    retenidoMas, coche->Vueltas, Cronometradas());
        TearDown();
    }
}

// An honest lap through what a lossy link does to its positions: each row
// loses a share of them at random and/or bursts of every one for a while
// every ten seconds. Whatever the host makes of a step, the lap counts and
// is timed, and the car is never held longer than a moment. Each row is a
// test of its own.
struct FilaEnlace {
    const char* nombre;
    int perdida;        // % of positions lost
    double rafaga;      // seconds of every position lost, every ten seconds (0: none)
};
void PrintTo(const FilaEnlace& f, std::ostream* os) { *os << f.nombre; }
const FilaEnlace kFilasEnlace[] = {
    {"5 % lost", 5, 0},
    {"10 % lost", 10, 0},
    {"15 % lost, bursts of 2 s", 15, 2},
    {"20 % lost, bursts of 3 s", 20, 3},
    {"bursts of 1 s", 0, 1},
};

class VueltasPorEnlace : public Vueltas, public ::testing::WithParamInterface<FilaEnlace> {};

TEST_P(VueltasPorEnlace, AnHonestLapThroughLossAndBurstsIsCountedAndTimed) {
    const FilaEnlace& f = GetParam();
    ASSERT_NO_FATAL_FAILURE(Preparar(SesionClasificacion));
    Vuelta({}, true);
    ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
    const double inicio = pos;
    const std::array<double, 3> ref = LineasReferencia();
    std::minstd_rand azar(94);
    std::uniform_int_distribution<int> cien(0, 99);
    const uint64_t imposibles = host->Partida.PasosImposibles;
    retenidoDesde = -1, retenidoMas = 0;
    int siguiente = 0, perdidas = 0;
    for (double t = 0.25; siguiente < 3; t += 0.25) {
        Paso(250);
        const double enCiclo = std::fmod(t, 10);
        const bool rafaga = f.rafaga > 0 && enCiclo >= 5 && enCiclo < 5 + f.rafaga;
        const auto [x, y] = EnReferencia(inicio + t);
        const std::string aqui = CodificarPosicion(x, y, circuito->Ancho, circuito->Alto);
        if (rafaga || cien(azar) < f.perdida) {
            ++perdidas;
        } else {
            ASSERT_TRUE(Posicionar(aqui));
        }
        MirarRetenido(t, 0.25);
        while (siguiente < 3 && t + 1e-9 >= ref[static_cast<size_t>(siguiente)]) {
            ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(ref[static_cast<size_t>(siguiente)])));
            ++siguiente;
        }
    }
    EXPECT_EQ(coche->Vueltas, 3) << "the lap counts";
    EXPECT_EQ(Cronometradas(), 1u) << "the lap is timed";
    // (Its next positions may be lost too: a moment is a few of them.)
    EXPECT_LE(retenidoMas, 1.0) << "held longer than a moment";
    std::printf("[ figura ] %s: %d posiciones perdidas, pasos imposibles %llu, retenido hasta %.2f s seguidos, vuelta %.3f s\n",
                f.nombre, perdidas, static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                retenidoMas, coche->MejorVueltaClasificacion * 86400);
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasPorEnlace, ::testing::ValuesIn(kFilasEnlace));

// In a race a peer's car claims a place of its lap 1,600 px away across a
// wall, twice: the first is held where the host last let it stand, the
// second breaks its path there. Where the car stood is that place, never
// the one it claimed: a placement "where it stood" at the claimed place is
// refused, and the car standing there claiming it stays held there until a
// car at its top speed could have got there round the walls; then it is
// taken, its lap untimed. The honest rows beside: a placement where it was
// let stand is taken, and one far position (a glitch) followed by its lap
// is taken back at once, its lap timed.
TEST_F(Vueltas, WhereACarStoodIsWhereTheHostLastLetItStand) {
    struct Fila {
        const char* nombre;
        int lejanas;      // far positions claimed
        int colocar;      // then placed: 0 none, 1 at the far place, 2 where it was let stand
        int luego;        // then for 6 s: 0 on along its lap, 1 at the far place, 2 standing where it was let stand
        bool gana;        // it gained ground beyond its reach: its lap untimed
    };
    const Fila filas[] = {
        {"placed where it says it stood, at the far place", 2, 1, 1, true},
        {"standing at the far place, claiming it for 6 s", 2, 0, 1, true},
        {"placed where it was let stand", 2, 2, 2, false},
        {"one far position, then on along its lap (a glitch)", 1, 0, 0, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionCarreraEnCurso));
        double t = Arrancar();
        Conduccion c;
        for (const double hasta = t + 3; t < hasta;) Avanzar(c, t, kPasoVuelta);
        const double sx = FotogramaX(Fotograma(t, 1)), sy = FotogramaY(Fotograma(t, 1));
        const long lejos = FrameAlLado(*circuito, Ref(), sx, sy, 1600);
        ASSERT_GE(lejos, 0) << "a place of the lap 1,600 px away across a wall";
        const std::string lejana = Posicion(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        const double lx = FotogramaX(Ref().Fotogramas[static_cast<size_t>(lejos)]),
                     ly = FotogramaY(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        const double dejado = plat::Now();
        const double pxMs = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false));
        for (int i = 0; i < f.lejanas; ++i) {
            Paso(static_cast<int>(kPasoVuelta * 1000));
            ASSERT_TRUE(Posicionar(lejana));
            EXPECT_TRUE(host->Partida.Retenido(p.coche));
        }
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        if (f.colocar) {
            const double x = f.colocar == 1 ? lx : sx, y = f.colocar == 1 ? ly : sy;
            ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                       CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
                        Despues(p));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas > rechazadas, f.colocar == 1);
        }
        double mas = 0, retenido = 0;
        // Its lap went on while it claimed the far place.
        if (f.luego == 0) t += kPasoVuelta * f.lejanas;
        for (double s = 0; s < 6; s += 0.25) {
            Paso(250);
            if (f.luego == 0) t += 0.25;
            ASSERT_TRUE(Posicionar(f.luego == 1 ? lejana : Posicion(Fotograma(t, 1))));
            const double ms = (plat::Now() - dejado) * rtl::MSecsPerDay + juez::kEnCaminoMs;
            if (f.luego == 1 && std::hypot(lx - sx, ly - sy) > pxMs * ms + 64) {
                EXPECT_TRUE(host->Partida.Retenido(p.coche)) << "taken at " << s << " s, nearer than its reach";
            }
            if (host->Partida.Retenido(p.coche)) {
                retenido = s;
                mas = std::max(mas, std::hypot(coche->X - sx, coche->Y - sy));
            }
        }
        EXPECT_FALSE(host->Partida.Retenido(p.coche)) << "held for good";
        EXPECT_LT(mas, 50) << "the car stays where it was let stand while held";
        EXPECT_EQ(host->Partida.Cronometrable(p.coche), !f.gana) << "its lap timed";
        std::printf("[ figura ] %s: lejos %.0f px; retenido %.2f s, a lo mas %.0f px de donde se le dejo\n", f.nombre,
                    std::hypot(lx - sx, ly - sy), retenido, mas);
        TearDown();
    }
}

}  // namespace hostiles
