// Where a peer may place its car: only where the game puts one (a free box,
// its own spot or grid slot), never onto another car, after its last lap,
// or by positions alone as it leaves its box; a pit stop placed where the
// car stands keeps its lap.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// In a race a peer's placement counts only where the game puts a car (a
// free box; its own spot), never on the track, on the grid once the race
// is under way, or onto another car; a refused one changes nothing.
TEST_F(Vueltas, APlacementCountsOnlyWhereTheGamePutsACar) {
    Preparar(SesionCarreraEnCurso);
    Par q;
    vivos.push_back(&q);
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "OTRO"));
    ASSERT_TRUE(ConCoche(q, "OTRO"));
    const CircuitoCarrera pista(*circuito);
    auto colocar = [&](Par& quien, double x, double y) {
        return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                  CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(quien);
    };
    const PuntoSalida box3 = pista.Box(3), box4 = pista.Box(4), slot1 = pista.Parrilla(1);
    ASSERT_TRUE(colocar(q, box3.X, box3.Y));
    ASSERT_NEAR(CocheEn(*host, q.coche)->X, box3.X, 2) << "the other car in its box";
    const auto [ax, ay] = EnReferencia(pos + 2);
    struct Fila {
        const char* nombre;
        double x, y;
        bool tomada;
    };
    const Fila filas[] = {
        {"on the track two seconds ahead of where it stands", ax, ay, false},
        {"on a grid slot once the race is under way", static_cast<double>(slot1.X), static_cast<double>(slot1.Y), false},
        {"onto the box where another car stands", static_cast<double>(box3.X), static_cast<double>(box3.Y), false},
        {"at a free box (put back)", static_cast<double>(box4.X), static_cast<double>(box4.Y), true},
        {"where it stands (its pit stop at its box)", static_cast<double>(box4.X), static_cast<double>(box4.Y), true},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        const double x0 = coche->X, y0 = coche->Y;
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        ASSERT_TRUE(colocar(p, f.x, f.y));
        EXPECT_EQ(host->Partida.ColocacionesRechazadas > rechazadas, !f.tomada);
        if (f.tomada) {
            EXPECT_NEAR(coche->X, f.x, 2);
            EXPECT_NEAR(coche->Y, f.y, 2);
        } else {
            EXPECT_EQ(coche->X, x0);
            EXPECT_EQ(coche->Y, y0);
        }
    }
}

// A peer whose car has driven its qualifying's laps (two: the out lap and a
// timed one) and goes on as if its session were not over: placed again in
// a box, then a whole lap's positions and lines. The host keeps the car in
// its box with its laps and time as they were; in the next session the
// same placement is taken.
TEST_F(Vueltas, APeerThatDrivesOnAfterItsLastLapGetsNothingMoreTaken) {
    Preparar(SesionClasificacion);
    host->VueltasClasificacion = 2;
    Vuelta({}, true);
    Vuelta({}, false);
    ASSERT_EQ(coche->Vueltas, 3);
    ASSERT_TRUE(coche->Terminado);
    EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
    ASSERT_EQ(Cronometradas(), 1u);
    const double mejor = coche->MejorVueltaClasificacion;
    const size_t dadas = coche->ListaVueltasClasificacion.size();
    const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
    const CircuitoCarrera pista(*circuito);
    const PuntoSalida box = pista.Box(2);
    auto colocarEnBox = [&] {
        return p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                              CodificarPosicion(box.X, box.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(p);
    };
    ASSERT_TRUE(colocarEnBox());
    EXPECT_GT(host->Partida.ColocacionesRechazadas, rechazadas);
    const EstadoRemoto& r = host->Partida.Remoto(p.coche);
    const double objetivoX = r.ObjetivoX, objetivoY = r.ObjetivoY;
    const double lineas[3] = {Ref().Parcial1 * 86400, Ref().Parcial2 * 86400, Referencia()};
    int siguiente = 0;
    for (double t = 0; siguiente < 3; t += kPasoVuelta) {
        Paso(static_cast<int>(kPasoVuelta * 1000));
        ASSERT_TRUE(p.link->Enviar(C(2) + C(p.coche) + Posicion(Fotograma(t, 1))));
        ASSERT_TRUE(Despues(p));
        if (t + 1e-9 < lineas[siguiente]) continue;
        ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(lineas[siguiente])));
        ++siguiente;
    }
    EXPECT_EQ(coche->EstadoRedCoche, RedNoColocado);
    EXPECT_FALSE(coche->Visible);
    EXPECT_EQ(r.ObjetivoX, objetivoX);
    EXPECT_EQ(r.ObjetivoY, objetivoY);
    EXPECT_EQ(coche->Vueltas, 3);
    EXPECT_EQ(coche->ListaVueltasClasificacion.size(), dadas);
    EXPECT_EQ(coche->MejorVueltaClasificacion, mejor);
    // The next session: its car drives again.
    host->sb_PracticaClick();
    ASSERT_EQ(host->TipoSesion, SesionPracticas);
    EXPECT_FALSE(coche->Terminado);
    ASSERT_TRUE(colocarEnBox());
    EXPECT_NE(coche->EstadoRedCoche, RedNoColocado);
    EXPECT_NEAR(coche->X, box.X, 2);
}

// A car that stands where it is in the middle of its lap and is placed
// there (a pit stop changing worn tyres at its box sends its placement so)
// goes on with its lap: it counts. A car put back to its box mid-lap starts
// its lap anew: the next crossing counts nothing.
TEST_F(Vueltas, APitStopWhereTheCarStandsKeepsItsLap) {
    struct Fila {
        const char* nombre;
        bool alBox;   // placed at a box instead of where it stands
        bool cuenta;  // the lap counts
    };
    const Fila filas[] = {
        {"stands 4 s and is placed where it stands", false, true},
        {"is put back to its box mid-lap", true, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionCarreraEnCurso);
        const double inicio = Arrancar();
        const std::array<double, 3> ref = LineasReferencia();
        // It stops 10 s into the lap for 4 s.
        constexpr double kParada = 10, kDura = 4;
        bool colocado = false;
        const Camino camino = [&](double s) {
            if (s >= kParada && !colocado) {
                colocado = true;
                const auto [x, y] = EnReferencia(inicio + kParada);
                const PuntoSalida box = CircuitoCarrera(*circuito).Box(5);
                const double px = f.alBox ? box.X : x, py = f.alBox ? box.Y : y;
                EXPECT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                           CodificarPosicion(px, py, circuito->Ancho, circuito->Alto) + C(40) + C(0) +
                                           C(0)) &&
                            Despues(p));
            }
            // It drives off again as a car does, at the lap's pace once
            // half the run-up's time is lost.
            const double u = s - kParada - kDura;
            const double r = s < kParada ? s
                             : u < 0 ? kParada
                             : u < kArrancada ? kParada + u * u / (2 * kArrancada)
                                              : s - kDura - kArrancada / 2;
            return EnReferencia(inicio + r);
        };
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        const double perdido = kDura + kArrancada / 2;
        Conducir(camino, {ref[0] + perdido, ref[1] + perdido, ref[2] + perdido});
        EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas);
        EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
        EXPECT_EQ(coche->ListaVueltasCarrera.size(), f.cuenta ? 1u : 0u);
        TearDown();
    }
}

// A car in its box whose frames stopped: the host's lag state hides it,
// and it still stands there. A placement onto it
// is refused as onto any car; one onto a free box is taken.
TEST_F(Vueltas, APlacementOntoACarTheHostsLagStateHidesIsRefused) {
    Preparar(SesionCarreraEnCurso);
    const CircuitoCarrera pista(*circuito);
    const PuntoSalida box = pista.Box(3), libre = pista.Box(4);
    Par q;
    vivos.push_back(&q);
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "QUIETO"));
    ASSERT_TRUE(ConCoche(q, "QUIETO"));
    auto colocar = [&](Par& quien, const PuntoSalida& donde) {
        return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                  CodificarPosicion(donde.X, donde.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
               Despues(quien);
    };
    ASSERT_TRUE(colocar(q, box));
    const TCoche* quieto = CocheEn(*host, q.coche);
    ASSERT_NE(quieto, nullptr);
    // Near the line it is drawn along it for a while, then hidden.
    ASSERT_TRUE(Hasta([&] { return !quieto->Visible; }, 20000)) << "the host's lag state hides the silent car";
    const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
    ASSERT_TRUE(colocar(p, box));
    EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas + 1) << "onto a hidden car";
    ASSERT_TRUE(colocar(p, libre));
    EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas + 1) << "onto a free box";
    EXPECT_NEAR(coche->X, libre.X, 2);
}

// No car is placed onto another, in any session: each session with a
// second peer's car standing on a grid slot, and where the peer places its
// car: onto it (refused), on a free slot or at its box (taken). Before a
// race's start the grid is laid out, every program putting its cars on
// their slots as the host numbers them: a car placed on the grid stands on
// its own slot whatever slot it names, so never on top of another.
TEST_F(Vueltas, APlacementOntoAnotherCarIsRefusedInEverySessionButOnItsOwnSlotBeforeTheStart) {
    struct Sesion {
        const char* nombre;
        int tipo;
    };
    const Sesion tipos[] = {
        {"practice", SesionPracticas}, {"qualifying", SesionClasificacion}, {"the race before its start", SesionCarreraEnCurso}};
    for (const Sesion& s : tipos) {
        SCOPED_TRACE(s.nombre);
        HospedarEn(s.tipo);
        ASSERT_EQ(host->TipoSesion, s.tipo);
        const bool antesDeLaSalida = s.tipo == SesionCarreraEnCurso;
        vivos.push_back(&p);
        ASSERT_TRUE(Saludar(p, "127.0.0.2", "PONE"));
        ASSERT_TRUE(ConCoche(p, "PONE"));
        Par q;
        vivos.push_back(&q);
        ASSERT_TRUE(Saludar(q, "127.0.0.3", "QUIETO"));
        ASSERT_TRUE(ConCoche(q, "QUIETO"));
        const CircuitoCarrera pista(*circuito);
        auto colocar = [&](Par& quien, const PuntoSalida& donde) {
            return quien.link->Enviar(C(5) + C(quien.coche) + C(200) + C(0) + C(0) +
                                      CodificarPosicion(donde.X, donde.Y, circuito->Ancho, circuito->Alto) + C(40) +
                                      C(0) + C(0)) &&
                   Despues(quien);
        };
        const TCoche* quieto = CocheEn(*host, q.coche);
        const TCoche* pone = CocheEn(*host, p.coche);
        // Its own slot as the host numbered the grid (a race's), and two
        // others that are nobody's.
        const int suya = std::max<int>(1, pone->NumeroParrilla);
        ASSERT_TRUE(suya != 5 && suya != 7 && quieto->NumeroParrilla != 5 && quieto->NumeroParrilla != 7);
        ASSERT_TRUE(colocar(q, pista.Parrilla(5)));
        ASSERT_NE(quieto->EstadoRedCoche, RedNoColocado);
        PuntoSalida encima;
        encima.X = static_cast<int>(quieto->X), encima.Y = static_cast<int>(quieto->Y);
        struct Fila {
            const char* nombre;
            PuntoSalida donde;
            bool tomada;
            bool quietoEnSuPlaza;  // the other car put on its slot first
            PuntoSalida queda;     // where it then stands
        };
        const PuntoSalida propia = pista.Parrilla(suya);
        const Fila filas[] = {
            {"onto the car on another slot", encima, antesDeLaSalida, false, propia},
            {"on a free slot", pista.Parrilla(7), true, false, antesDeLaSalida ? propia : pista.Parrilla(7)},
            {"at a box", pista.Box(2), true, false, pista.Box(2)},
            {"onto its own slot, where the other car stands", propia, false, true, propia},
        };
        for (const Fila& f : filas) {
            SCOPED_TRACE(f.nombre);
            // Before the start no placement puts the other car on this one's slot.
            if (f.quietoEnSuPlaza && antesDeLaSalida) continue;
            if (f.quietoEnSuPlaza) {
                ASSERT_TRUE(colocar(q, pista.Parrilla(suya)));
                ASSERT_LT(std::hypot(quieto->X - pista.Parrilla(suya).X, quieto->Y - pista.Parrilla(suya).Y), 7);
            }
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(colocar(p, f.donde));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas == rechazadas, f.tomada);
            if (f.tomada) {
                EXPECT_NE(pone->EstadoRedCoche, RedNoColocado);
                EXPECT_LT(std::hypot(pone->X - f.queda.X, pone->Y - f.queda.Y), 7);
            }
            if (!f.quietoEnSuPlaza) {
                EXPECT_GT(std::hypot(pone->X - quieto->X, pone->Y - quieto->Y), pone->MitadImagen) << "on top of the other car";
            }
        }
        std::erase(vivos, &q);
        TearDown();
    }
}

// A new session puts every car back in a box: the host's reset picks one by
// its own order, while the car's program puts it out of the one its own
// placement picks (the box before it). The program sends its placement on
// the reliable stream and its positions in its batches of datagrams, each
// in a turn of its own: the first positions of the car leaving its box may
// reach the host before the placement does, and its word that the car
// stands unplaced (sent at every frame until the placement) after it.
// Those positions are no steps from the box the host chose, and no
// positions place the car: it goes on the track only by a placement, and
// its path starts there; that word does not take it off again. Each row:
// what the peer sends once its car stands unplaced in qualifying, whether
// its car ends on the track and whether the host judged a step impossible.
TEST_F(Vueltas, ACarLeavingItsBoxIsPlacedOnlyByItsPlacementAndJudgedFromIt) {
    enum Envio { PosicionBox, Avance, Colocacion, Lejana, SinColocar, Espera };
    struct Fila {
        const char* nombre;
        std::vector<Envio> envios;  // a frame's batch each
        bool enPista;               // its car ends placed on the host
        bool imposible;             // a step of it judged impossible
    };
    const Fila filas[] = {
        {"its first positions out of the box come before its placement (honest)",
         {PosicionBox, PosicionBox, Colocacion, Avance, Avance, Avance}, true, false},
        {"its placement comes first (honest)", {Colocacion, PosicionBox, Avance, Avance, Avance}, true, false},
        {"positions across the circuit and no placement", {Lejana, Lejana, Lejana, Lejana}, false, false},
        {"its box's position, then across the circuit, no placement", {PosicionBox, Lejana, Lejana}, false, false},
        {"placed at its box, then across the circuit", {PosicionBox, Colocacion, Lejana}, true, true},
        {"its word that it stood unplaced, sent before its placement, comes after it (honest)",
         {PosicionBox, Colocacion, SinColocar, SinColocar, Avance, Avance, Avance}, true, false},
        {"placed, it says 2 s later that it stands unplaced", {Colocacion, PosicionBox, Espera, SinColocar}, false, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionPracticas));
        Conduccion c;
        for (double t = pos, hasta = t + 3; t < hasta;) Avanzar(c, t, kPasoVuelta);
        host->sb_ClasificacionClick();
        ASSERT_EQ(host->TipoSesion, SesionClasificacion);
        // Its program puts it in its box and tells so at every frame.
        const int lugar = coche->PosicionCarrera();
        for (int i = 0; i < 10; ++i) {
            Paso(60);
            ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(4) + C(p.coche)) && Despues(p));
        }
        ASSERT_EQ(coche->EstadoRedCoche, RedNoColocado);
        const CircuitoCarrera pista(*circuito);
        const PuntoSalida reinicio = pista.Box(lugar % 8 + 1), salida = pista.Box((lugar - 1) % 8 + 1);
        ASSERT_GT(std::hypot(reinicio.X - salida.X, reinicio.Y - salida.Y), 100) << "the two boxes";
        ASSERT_NEAR(coche->X, reinicio.X, 2);
        const double lx = FotogramaX(Fotograma(pos + 20, 1)), ly = FotogramaY(Fotograma(pos + 20, 1));
        ASSERT_GT(std::hypot(lx - salida.X, ly - salida.Y), 1000) << "a place of the lap far from the boxes";
        const uint64_t imposibles = host->Partida.PasosImposibles, rechazadas = host->Partida.ColocacionesRechazadas;
        // It stands at its box, then drives off toward the next one at 17 px/s.
        double x = salida.X;
        for (const Envio e : f.envios) {
            Paso(60);
            if (e == Espera) {
                for (int i = 0; i < 33; ++i) Paso(60);
                continue;
            }
            if (e == SinColocar) {
                ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(4) + C(p.coche)) && Despues(p));
                continue;
            }
            if (e == Colocacion) {
                ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                           CodificarPosicion(salida.X, salida.Y, circuito->Ancho, circuito->Alto) + C(40) +
                                           C(0) + C(0)) &&
                            Despues(p));
                continue;
            }
            if (e == Avance) x += 1;
            const double px = e == Lejana ? lx : x, py = e == Lejana ? ly : salida.Y;
            ASSERT_TRUE(p.link->Enviar(C(249) + C(60) + C(2) + C(p.coche) +
                                       CodificarPosicion(px, py, circuito->Ancho, circuito->Alto)) &&
                        Despues(p));
        }
        EXPECT_EQ(host->Partida.ColocacionesRechazadas, rechazadas);
        EXPECT_EQ(host->Partida.PasosImposibles > imposibles, f.imposible);
        EXPECT_EQ(coche->EstadoRedCoche != RedNoColocado, f.enPista);
        // Never where it claimed across the circuit; an honest car where it drove.
        EXPECT_GT(std::hypot(coche->X - lx, coche->Y - ly), 1000);
        if (f.enPista && !f.imposible) {
            EXPECT_NEAR(coche->X, x, 2);
            EXPECT_NEAR(coche->Y, salida.Y, 2);
            EXPECT_FALSE(host->Partida.Retenido(p.coche));
        }
        std::printf("[ figura ] %s: boxes %.0f px apart; car at (%.0f, %.0f), impossible steps %llu\n", f.nombre,
                    std::hypot(reinicio.X - salida.X, reinicio.Y - salida.Y), coche->X, coche->Y,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles));
        TearDown();
    }
}

}  // namespace hostiles
