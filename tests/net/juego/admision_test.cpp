// Who keeps a place as players join: a peer with a car after a host
// migration, players joining at once or choosing drivers under crowds, cars
// that hold places nobody uses, and a namesake (or the game's own client
// back) that takes a player's car only with proof.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// The backup host takes over a game whose cars were described to the host
// before it; a peer that rejoins it owns a car in its list all the same.
// Newcomers that talk (each within its short time to become a player) fill
// its set: the playing peer is never the one that makes way.
TEST_F(Hostiles, AfterAMigrationAPeerWithACarIsAPlayerOnTheNewHost) {
    Hospedar();
    // The backup: a real client that may host, with a car.
    uint16_t puertoReserva = 0;
    auto reserva = UnirReserva(puertoReserva);
    ASSERT_NE(reserva, nullptr);
    // A peer with a car, joined after it, whose rejoin secret the backup learns.
    Par p;
    vivos.push_back(&p);
    ASSERT_TRUE(Saludar(p, "127.0.0.2", "JUGADOR"));
    const std::string bienvenida = p.link->Con(241);
    const std::string secreto = Parte(bienvenida.substr(3), 1);
    ASSERT_TRUE(ConCoche(p, "JUGADOR"));
    ASSERT_TRUE(Hasta([&] { return CocheEn(*reserva, p.coche) != nullptr; }));
    // The host leaves; the backup takes over on its own port.
    host->Conexion.Salir();
    std::erase(sesiones, host.get());
    ASSERT_TRUE(Hasta([&] { return reserva->Conexion.EsServidor && reserva->Conexion.Activo; }));
    // The peer rejoins the new host under its id.
    p.link = std::make_unique<Crudo>("127.0.0.2", puertoReserva);
    ASSERT_TRUE(p.link->Enviar(C(241) + C(p.id) + C(0) + "JUGADOR~" + secreto));
    ASSERT_TRUE(Llega([&] { return !p.link->Con(241).empty(); }));
    const TQNBEquipo* jugador = reserva->Conexion.Equipo(static_cast<int16_t>(p.id));
    ASSERT_NE(jugador, nullptr);
    EXPECT_FALSE(jugador->ConCoche) << "the new host was never told of the car as host";
    EXPECT_TRUE(reserva->Conexion.EquipoConCoche(*jugador));
    // Newcomers from its address that answer their welcome as clients of
    // the game do, more than the set holds (a link for each of its four
    // places, and four for newcomers): they make way for each other.
    std::vector<std::unique_ptr<Crudo>> nuevos;
    for (int i = 0; i < 10; ++i) {
        nuevos.push_back(std::make_unique<Crudo>("127.0.0.2", puertoReserva));
        nuevos.back()->Enviar(C(241) + C(0) + C(0) + "NUEVO");
        std::string bienvenida;
        Llega([&] { return !(bienvenida = nuevos.back()->Con(241)).empty() || !nuevos.back()->Leer(); });
        if (!bienvenida.empty()) nuevos.back()->Enviar(C(246) + std::string(1, bienvenida[1]) + "0006500N");
        Asentar(10);
    }
    int fuera = 0;
    for (auto& n : nuevos) fuera += !n->Leer();
    EXPECT_GE(fuera, 3) << "the set holds eight peers";
    EXPECT_NE(reserva->Conexion.Equipo(static_cast<int16_t>(p.id)), nullptr);
    EXPECT_TRUE(p.link->Leer()) << "the playing peer's link stays";
    std::erase(sesiones, reserva.get());
}

// Nine players whose programs join in the same instant, from nine addresses,
// into a game with free places: none is refused, each one's car is in within
// five seconds. Rows: the places already taken, and a silent crowd from
// sixty addresses flooding meanwhile.
TEST_F(Hostiles, NinePlayersJoiningAtOnceAreNeverRefusedWhilePlacesAreFree) {
    struct Caso {
        const char* nombre;
        int cochesPrevios;
        bool multitud;
    } casos[] = {
        {"an empty game", 0, false},
        {"twenty places taken", 20, false},
        {"an empty game under 60 silent addresses", 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar();
        std::vector<Par> previos(static_cast<size_t>(c.cochesPrevios));
        for (size_t i = 0; i < previos.size(); ++i) {
            const std::string nombre = "PREVIO" + std::to_string(i);
            ASSERT_TRUE(Saludar(previos[i], "127.0.13." + std::to_string(1 + i), nombre));
            ASSERT_TRUE(ConCoche(previos[i], nombre));
            vivos.push_back(&previos[i]);
        }
        Multitud m;
        if (c.multitud) {
            m.reconecta = true;
            m.Empezar(puerto, 60, 60, 14);
            inundacion = [&] { m.Paso(kPaso); };
            for (int t = 0; t < 5000; t += kPaso) Paso();
        }
        std::vector<Par> nueve(9);
        for (size_t i = 0; i < nueve.size(); ++i) {
            nueve[i].link = std::make_unique<Crudo>("127.0.15." + std::to_string(1 + i), puerto);
            ASSERT_TRUE(nueve[i].link->Enviar(C(241) + C(0) + C(0) + "NUEVE" + std::to_string(i)));
        }
        // Welcomed, or refused (the link closed): what is in flight lands
        // first, then the game's clock runs, a second at most.
        std::vector<std::string> bienvenidas(nueve.size());
        auto respondidas = [&] {
            bool todas = true;
            for (size_t i = 0; i < nueve.size(); ++i)
                if (bienvenidas[i].empty() && (bienvenidas[i] = nueve[i].link->Con(241)).empty() &&
                    nueve[i].link->Leer())
                    todas = false;
            return todas;
        };
        Llega(respondidas);
        Hasta(respondidas, 1000);
        int refusados = 0;
        for (size_t i = 0; i < nueve.size(); ++i) {
            if (bienvenidas[i].size() < 2) {
                ++refusados;
                continue;
            }
            nueve[i].id = DecodificarByte(bienvenidas[i][1]);
            ASSERT_TRUE(Responder(*nueve[i].link, nueve[i].id));
            vivos.push_back(&nueve[i]);
        }
        EXPECT_EQ(refusados, 0);
        int dentro = 0;
        const bool todos = Hasta(
            [&] {
                dentro = 0;
                for (size_t i = 0; i < nueve.size(); ++i) {
                    Par& p = nueve[i];
                    if (!p.link || p.id == 0) continue;
                    if (p.coche == 0 && !ConCoche(p, "NUEVE" + std::to_string(i))) continue;
                    dentro += CocheEn(*host, p.coche) != nullptr && p.link->Leer();
                }
                return dentro == 9;
            },
            5000);
        EXPECT_TRUE(todos) << dentro << " of nine in";
        std::printf("[ figura ] %s: %d de 9 jugadores dentro, %d rechazados\n", c.nombre, dentro, refusados);
        TearDown();
    }
}

struct CasoEligiendo {
    const char* nombre;
    int conexiones, direcciones, red, vidaMs;
    Habla habla;
};
void PrintTo(const CasoEligiendo& c, std::ostream* os) { *os << c.nombre; }

const CasoEligiendo kEligiendo[] = {
    {"12 addresses saying hello again every 10 s", 12, 12, 16, 10000, Habla::Nada},
    {"60 silent addresses holding their links", 60, 60, 17, 0, Habla::Nada},
    {"120 links from 60 addresses keeping alive, reconnecting every 4.5 s", 120, 60, 18, 4500, Habla::Transporte},
};

// A player who answered his welcome chooses his drivers for three minutes
// (a web password typed, a profile made) while crowds come and go: he keeps
// his link, and his car is taken when he is done. Each crowd is a test of
// its own: they run side by side.
class EligiendoPilotos : public Hostiles, public ::testing::WithParamInterface<CasoEligiendo> {};

TEST_P(EligiendoPilotos, APlayerChoosingDriversForThreeMinutesKeepsHisPlace) {
    const CasoEligiendo& c = GetParam();
    constexpr int kPasoLargo = 250;
    SCOPED_TRACE(c.nombre);
    Hospedar();
    Par elige;
    ASSERT_TRUE(Saludar(elige, "127.0.19.1", "ELIGE"));
    ASSERT_TRUE(Responder(*elige.link, elige.id));
    vivos.push_back(&elige);
    Multitud m;
    m.vidaMs = c.vidaMs;
    m.reconecta = true;
    m.habla = c.habla;
    m.Empezar(puerto, c.conexiones, c.direcciones, c.red);
    inundacion = [&] { m.Paso(kPasoLargo); };
    int perdido = -1;
    for (int t = 0; t < 180000 && perdido < 0; t += kPasoLargo) {
        Paso(kPasoLargo);
        if (!elige.link->Leer()) perdido = t;
    }
    EXPECT_EQ(perdido, -1);
    ASSERT_TRUE(ConCoche(elige, "ELIGE"));
    std::printf("[ figura ] %s: %s tras 3 minutos eligiendo (%llu conexiones de la multitud)\n", c.nombre,
                perdido < 0 ? "sigue" : "PERDIDO", static_cast<unsigned long long>(m.abiertas));
}

INSTANTIATE_TEST_SUITE_P(Filas, EligiendoPilotos, ::testing::ValuesIn(kEligiendo));

// Cars that hold places nobody uses: cars that never move, cars placed again
// and again that never drive, cars that drove off and stood, and cars of a
// peer that left a race (out of it, with nothing run). Within the
// transport's hold of a silent peer they hold no place, and a real client's
// car gets in within five seconds.
TEST_F(Hostiles, IdleCarsAndCarsOfPeersWhoLeftStopHoldingPlaces) {
    struct Caso {
        const char* nombre;
        bool carrera;
        bool mueven;   // each car placed again every five seconds (no driving)
        bool se_van;   // the peers close their links 11 s after their cars came
        bool entra;    // the real client's car gets in
        bool conducen = false;  // each car drives off a few lengths once placed, as a car can
    } casos[] = {
        {"32 cars from 4 addresses that never move", false, false, false, true},
        {"a race: 32 cars from 4 addresses on the grid, their peers gone", true, true, true, true},
        {"32 cars from 4 addresses placed again every 5 s, never driving", false, true, false, true},
        {"32 cars from 4 addresses that drove a few lengths, then stood", false, false, false, true, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar();
        if (c.carrera) host->sb_CarreraClick();
        Paso();
        std::vector<Par> pares(32);
        for (size_t i = 0; i < pares.size(); ++i) {
            const std::string nombre = "LLENA" + std::to_string(i);
            ASSERT_TRUE(Saludar(pares[i], "127.0.20." + std::to_string(1 + i / 8), nombre));
            ASSERT_TRUE(ConCoche(pares[i], nombre)) << nombre;
            ASSERT_TRUE(pares[i].link->Enviar(Colocacion(pares[i].coche, *circuito)));
            vivos.push_back(&pares[i]);
        }
        ASSERT_EQ(host->ListaCoches.size(), 32u);
        int reloj = 0;
        const int paso = 250;
        // Well within any car's engine: its top speed in six seconds (px a ms squared).
        const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
        inundacion = [&] {
            reloj += paso;
            if (c.mueven && reloj % 5000 == 0)
                for (Par& p : pares)
                    if (p.link) p.link->Enviar(Colocacion(p.coche, *circuito));
            // Off from its place once it stands there.
            const double t = reloj - paso;
            if (c.conducen && t > 0 && t <= 2500)
                for (Par& p : pares)
                    if (p.link) p.link->Enviar(Movimiento(p.coche, static_cast<int>(empuje * t * t / 2), *circuito));
        };
        for (int t = 0; t < 11000; t += paso) Paso(paso);
        if (c.se_van) {
            vivos.clear();
            for (Par& p : pares) p.link.reset();
        }
        // The hold: a silent peer is given up after 35 s; a car idle as long holds nothing.
        for (int t = 0; t < 36000; t += paso) Paso(paso);
        const int ms = UnirCliente("REAL", 5000);
        EXPECT_EQ(ms >= 0, c.entra) << ms;
        int quedan = 0;
        for (const TCoche* coche : host->ListaCoches) quedan += coche->Nombre.rfind("LLENA", 0) == 0;
        EXPECT_LE(host->ListaCoches.size(), 32u);
        std::printf("[ figura ] %s: el cliente real %s en %d ms; quedan %d de sus coches\n", c.nombre,
                    ms >= 0 ? "entra" : "no entra", ms, quedan);
        TearDown();
    }
}

// A player's car under his name: a newcomer of that name takes it only with
// the rejoin secret his welcome told that player, or once that player's
// program is gone (its link closed from its end). A player merely silent
// (his program stopped) keeps it, and back on his link he plays on.
TEST_F(Hostiles, ANamesakeTakesAPlayersCarOnlyWithProofThatHeIsThatPlayer) {
    struct Caso {
        const char* nombre;
        bool muere;        // the player's program dies (else it stops: silent)
        const char* origen;  // the newcomer's address
        bool secreto;      // the newcomer shows the player's rejoin secret
        bool reemplaza;
    } casos[] = {
        {"silent 16 s, a namesake of his address without the secret", false, "127.0.21.1", false, false},
        {"silent 16 s, a namesake from another address without the secret", false, "127.0.21.2", false, false},
        {"silent 16 s, a namesake showing his secret", false, "127.0.21.2", true, true},
        {"his program died, a namesake of his address", true, "127.0.21.1", false, true},
        {"his program died, a namesake from another address", true, "127.0.21.2", false, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar();
        Par victima;
        ASSERT_TRUE(Saludar(victima, "127.0.21.1", "VICTIMA"));
        ASSERT_TRUE(ConCoche(victima, "VICTIMA"));
        ASSERT_TRUE(victima.link->Enviar(Colocacion(victima.coche, *circuito)));
        ASSERT_TRUE(Despues(victima));
        if (c.muere) {
            // Past its first seconds (a link that ends right after its car
            // came takes the car with it, whoever comes next).
            vivos.push_back(&victima);
            for (int t = 0; t < 11000; t += kPaso) Paso();
            vivos.clear();
            victima.link.reset();
            Paso();
        } else {
            for (int t = 0; t < 16000; t += kPaso) Paso();
            ASSERT_FALSE(host->Conexion.Equipo(static_cast<int16_t>(victima.id))->Conectado);
        }
        Par otro;
        ASSERT_TRUE(Presentar(otro, c.origen, "VICTIMA", c.secreto ? "~" + victima.secreto : ""));
        const TCoche* viejo = CocheEn(*host, victima.coche);
        const TCoche* nuevo = CocheEn(*host, otro.coche);
        EXPECT_EQ(nuevo != nullptr, c.reemplaza);
        EXPECT_EQ(viejo == nullptr, c.reemplaza);
        if (!c.muere && !c.reemplaza) {
            // The player comes back on a new link with his own secret and plays on.
            victima.link = std::make_unique<Crudo>("127.0.21.1", puerto);
            ASSERT_TRUE(victima.link->Enviar(C(241) + C(victima.id) + C(0) + "VICTIMA~" + victima.secreto));
            ASSERT_TRUE(Llega([&] { return !victima.link->Con(241).empty(); }));
            ASSERT_TRUE(victima.link->Enviar(Colocacion(victima.coche, *circuito)));
            ASSERT_TRUE(Despues(victima));
            vivos.push_back(&victima);
            for (int t = 0; t < 5000; t += kPaso) Paso();
            const TCoche* suyo = CocheEn(*host, victima.coche);
            ASSERT_NE(suyo, nullptr);
            EXPECT_EQ(suyo->Nombre, "VICTIMA");
            EXPECT_EQ(suyo->IDEquipo, victima.id);
            EXPECT_TRUE(victima.link->Leer());
        }
        TearDown();
    }
}

// The game's own client, back after its program ended with the rejoin
// secret of its old link, takes its driver's place at once; without it,
// it waits for the old link to be given up.
TEST_F(Hostiles, ARealClientBackWithItsSecretTakesItsPlaceAtOnce) {
    Hospedar();
    Par viejo;
    ASSERT_TRUE(Saludar(viejo, "127.0.0.1", "REAL"));
    ASSERT_TRUE(ConCoche(viejo, "REAL"));
    // Its program stops answering: the host gives up the link after 15 s.
    for (int t = 0; t < 16000; t += kPaso) Paso();
    const int ms = UnirCliente("REAL", 5000, viejo.secreto);
    EXPECT_GE(ms, 0);
    EXPECT_EQ(CocheEn(*host, viejo.coche), nullptr);
    std::printf("[ figura ] el cliente real vuelve con su secreto en %d ms\n", ms);
}

}  // namespace hostiles
