// A take-over in the middle of a peer's lap: the lines it says it crossed
// in the hand-over gap, and its first position on the new host, count only
// as far as a car could have driven them.
#include "tests/net/juego/hostiles.h"
#include "tests/net/juego/muros_referencia.h"

namespace hostiles {

// The host took the game over (its watch starts from the car's state) a
// third of the way round the car's first lap, and the car's program is
// silent until the line: what the program tells it then of the lines it
// crossed in the gap is judged at their moments, the lines in their order
// and each reachable in time, the lap at least the floor. An honest lap
// counts; a forger gains nothing.
TEST_F(Vueltas, LinesCrossedWhileTheGameChangedHostsCountOnlyAsACarDrivesThem) {
    struct Fila {
        const char* nombre;
        double parcial2;  // the moments claimed, as shares of the reference lap (0: not claimed)
        double meta;
        bool cuenta;
    };
    const std::array<double, 3> l = LineasReferencia();
    const double p2 = l[1] / l[2];
    const Fila filas[] = {
        {"split and line at the moments driven", p2, 1, true},
        {"split and line claimed early: a lap shorter than the floor", 0.45, 0.6, false},
        {"the line claimed without the split", 0, 1, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionCarreraEnCurso);
        const double t0 = Arrancar();
        ASSERT_EQ(coche->Vueltas, 1);
        Conduccion c;
        double t = t0;
        while (t < l[0]) Avanzar(c, t, kPasoVuelta);
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(l[0])));
        while (t < l[0] + 3) Avanzar(c, t, kPasoVuelta);
        host->Partida.TomarCronos();
        // The gap: the clock runs on, no word of the car.
        for (; t < l[2] + 2; t += 0.5) Paso(500);
        if (f.parcial2 > 0) {
            ASSERT_TRUE(Reclamar(2, vueltas, Segundos(l[2] * f.parcial2), t - l[2] * f.parcial2));
        }
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(l[2] * f.meta), t - l[2] * f.meta));
        EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
        TearDown();
    }
}

// Out of the race an out lap's lines carry no time, so no moment of their
// own: the host takes the game over just after the car's split 2 and the
// program is silent until its line. The line counts once a car could have
// got there from where the old host relayed it last; claimed sooner, it is
// a jump and counts nothing.
TEST_F(Vueltas, AnOutLapsLineInATakeOversGapCountsOnlyWithinTheCarsReach) {
    struct Fila {
        const char* nombre;
        double silencio;  // seconds from the take-over to the claim
        bool cuenta;
    };
    const std::array<double, 3> l = LineasReferencia();
    const Fila filas[] = {
        {"the line claimed after the car drove to it", l[2] - l[1] + 2, true},
        {"the line claimed a second after the split", 1, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Conduccion c;
        double t = pos;
        // Out of the box over the line, silent.
        while (t < 0) Avanzar(c, t, kPasoVuelta);
        if (vueltas == 0) vueltas = 1;
        while (t < l[0]) Avanzar(c, t, kPasoVuelta);
        ASSERT_TRUE(Reclamar(1, vueltas, SinTiempo));
        while (t < l[1]) Avanzar(c, t, kPasoVuelta);
        ASSERT_TRUE(Reclamar(2, vueltas, SinTiempo));
        const int cuenta = coche->Vueltas;
        host->Partida.TomarCronos();
        for (double s = 0; s < f.silencio; s += 0.5) Paso(500);
        ASSERT_TRUE(Reclamar(0, vueltas, SinTiempo));
        EXPECT_EQ(coche->Vueltas, cuenta + (f.cuenta ? 1 : 0));
        TearDown();
    }
}

// The host leaves and its backup takes the game over while the peer's car
// drives the reference lap; the peer is back on the new host a moment
// later. Its first position there is a step from where the old host
// relayed it last, over the gap: one 3,000 px away across the circuit is
// held where the car was relayed last, and it stays held there while the
// peer drives on from the far place, until a car at its top speed could
// have got where the peer's path is, round the walls: then its path is
// followed again and its lap is untimed. An honest car's first position is
// taken, it is never held, and in a race its lap counts and is timed.
struct FilaRelevo {
    const char* nombre;
    int sesion;
    bool salto;  // its first position 3,000 px from the last one relayed
    // The host's program stops (its frames and links silent) rather than
    // leaves: the backup takes over once it has been silent 25 s.
    bool parado = false;
};
void PrintTo(const FilaRelevo& f, std::ostream* os) { *os << f.nombre; }
const FilaRelevo kFilasRelevo[] = {
    {"practice, driving on", SesionPracticas, false},
    {"practice, 3,000 px away", SesionPracticas, true},
    {"race, driving on", SesionCarreraEnCurso, false},
    {"race, 3,000 px away", SesionCarreraEnCurso, true},
    {"race, the host stopped, driving on", SesionCarreraEnCurso, false, true},
};

class Relevos : public Vueltas, public ::testing::WithParamInterface<FilaRelevo> {
protected:
    std::unique_ptr<SesionRed> reserva, viejo;
    uint16_t puertoReserva = 0;
    void SetUp() override {
        Vueltas::SetUp();
        antesDelPar = [this] { ConReserva(); };
    }
    void TearDown() override {
        Vueltas::TearDown();
        reserva.reset();
        viejo.reset();
    }
    // The backup, joined before the peer.
    void ConReserva() {
        reserva = UnirReserva(puertoReserva);
        ASSERT_NE(reserva, nullptr);
    }
    // The host leaves; the backup takes the game over on its own port and
    // the peer is back on it under its id and secret.
    void Relevar(double x, double y, bool parado) {
        // The car as the game's client tells it now and then, in a long
        // movement (the host relays a car it has seen driving), until the
        // backup has it where it was last.
        ASSERT_TRUE(p.link->Enviar(C(6) + C(p.coche) + std::string(1, static_cast<char>(128)) + C(0) + C(120) +
                                   CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(7) + C(0)));
        ASSERT_TRUE(Hasta([&] {
            const EstadoRemoto& r = reserva->Partida.Remoto(p.coche);
            return CocheEn(*reserva, p.coche) && std::hypot(r.ObjetivoX - x, r.ObjetivoY - y) < 8;
        }, 2000));
        if (!parado) host->Conexion.Salir();
        std::erase(sesiones, host.get());
        viejo = std::move(host);
        ASSERT_TRUE(Hasta([&] { return reserva->Conexion.EsServidor && reserva->Conexion.Activo; }, 40000));
        host = std::move(reserva);
        puerto = puertoReserva;
        p.link = std::make_unique<Crudo>("127.0.0.2", puerto);
        ASSERT_TRUE(p.link->Enviar(C(241) + C(p.id) + C(0) + "VUELTAS~" + p.secreto));
        ASSERT_TRUE(Llega([&] { return !p.link->Con(241).empty(); }));
        coche = CocheEn(*host, p.coche);
        ASSERT_NE(coche, nullptr);
    }
};

TEST_P(Relevos, AFirstPositionAfterATakeOverIsAStepFromWhereTheOldHostRelayedTheCar) {
    const FilaRelevo& f = GetParam();
    const bool carrera = f.sesion == SesionCarreraEnCurso;
    ASSERT_NO_FATAL_FAILURE(Preparar(f.sesion));
    double t = carrera ? Arrancar() : pos;
    Conduccion c;
    for (const double hasta = t + 4; t < hasta;) Avanzar(c, t, kPasoVuelta);
    const double ultimaX = FotogramaX(Fotograma(t, 1)), ultimaY = FotogramaY(Fotograma(t, 1));
    const double ultima = plat::Now();
    const int vueltasAntes = coche->Vueltas;
    ASSERT_NO_FATAL_FAILURE(Relevar(ultimaX, ultimaY, f.parado));
    ASSERT_TRUE(host->Conexion.EsServidor);
    const double hueco = (plat::Now() - ultima) * 86400;
    if (f.salto) {
        const long lejos = FrameAlLado(*circuito, Ref(), ultimaX, ultimaY, 3000);
        ASSERT_GE(lejos, 0) << "a place of the lap 3,000 px away across a wall";
        const double s = static_cast<double>(lejos) * Ref().Precision / 1000;
        const double hasta = s + 20;
        const double pxMs = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false));
        double retenidoHasta = 0, mas = 0;
        int suelto = -1;  // whether its lap could be timed when it was taken again
        for (double u = s; u < hasta; u += kPasoVuelta) {
            ASSERT_TRUE(Posicionar(Posicion(Fotograma(u, 1))));
            const double x = FotogramaX(Fotograma(u, 1)), y = FotogramaY(Fotograma(u, 1));
            // Not within the gap and its slack at the top speed, as the crow
            // flies (the old host heard it last up to a position before).
            const double ms = (plat::Now() - ultima) * rtl::MSecsPerDay + juez::kEnCaminoMs + kPasoVuelta * 1000;
            if (std::hypot(x - ultimaX, y - ultimaY) > pxMs * ms + 64) {
                EXPECT_TRUE(host->Partida.Retenido(p.coche)) << u - s << " s after its first position, " << std::hypot(x - ultimaX, y - ultimaY) << " px against " << pxMs * ms;
            }
            if (host->Partida.Retenido(p.coche)) {
                retenidoHasta = u - s;
                mas = std::max(mas, std::hypot(coche->X - ultimaX, coche->Y - ultimaY));
            } else if (suelto < 0) {
                suelto = host->Partida.Cronometrable(p.coche);
            }
            Paso(static_cast<int>(kPasoVuelta * 1000));
        }
        EXPECT_LT(mas, 50) << "where it stood held";
        EXPECT_FALSE(host->Partida.Retenido(p.coche)) << "held for good";
        EXPECT_EQ(suelto, 0) << "its lap timed after what it gained";
        EXPECT_GT(host->Partida.PasosImposibles, 0u);
        std::printf("[ figura ] %s: hueco %.2f s, primera posicion a %.0f px; retenido %.1f s a %.0f px de donde se le vio\n",
                    f.nombre, hueco, std::hypot(FotogramaX(Fotograma(s, 1)) - ultimaX, FotogramaY(Fotograma(s, 1)) - ultimaY),
                    retenidoHasta, mas);
        return;
    }
    // Honest: on along its lap from where it drove in the gap.
    t += std::ceil(hueco / kPasoVuelta) * kPasoVuelta;
    ASSERT_TRUE(Posicionar(Posicion(Fotograma(t, 1))));
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    std::printf("[ figura ] %s: hueco %.2f s, primera posicion a %.0f px\n", f.nombre, hueco,
                std::hypot(FotogramaX(Fotograma(t, 1)) - ultimaX, FotogramaY(Fotograma(t, 1)) - ultimaY));
    if (carrera && !f.parado) {
        pos = t;
        Vuelta(c);
        EXPECT_EQ(coche->Vueltas, vueltasAntes + 1) << "its lap counts";
    } else {
        for (const double hasta = t + 10; t < hasta;) Avanzar(c, t, kPasoVuelta);
        EXPECT_NEAR(coche->X, FotogramaX(Fotograma(t, 1)), 256) << "the host has it where it drives";
    }
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    EXPECT_TRUE(host->Partida.Cronometrable(p.coche));
}

INSTANTIATE_TEST_SUITE_P(Filas, Relevos, ::testing::ValuesIn(kFilasRelevo));

}  // namespace hostiles
