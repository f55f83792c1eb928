// A hosted game (the real host: transport and game) on loopback, on a clock
// the test steps, against peers that lie or flood, each a raw socket that
// speaks the protocol by hand from an address of its own (127.x.y.z), and a
// real client (the game's own, in this process) that must keep playing:
//   1. the lights asked for outside a race's grid, or by a peer without a placed car;
//   2. floods of connections and of cars that keep real players out;
//   3. a datagram channel taken by another program of the same address, and
//      by datagram what only the link may carry;
//   5. refused datagrams as lines on the log;
//   6. a liar among two real programs through a weekend;
//   7-9. who keeps a place in the game.
// Laps a peer claims are in vueltas_hostiles_test.cpp, where a peer says its
// car is in posiciones_hostiles_test.cpp.
// Each table row is one hostile act and what the host does with it; the
// honest counterpart of each act stays in the table too.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// ---- 1. The lights (control message 107) ----

struct CasoLuces {
    const char* quien;
    int sesion;           // the host's session when it comes
    bool conCoche, colocado;
    bool empieza;         // the host starts the lights
};

TEST_F(Hostiles, TheLightsComeOnlyFromADriverOnTheRaceGrid) {
    const CasoLuces casos[] = {
        {"carless peer in qualifying", SesionClasificacion, false, false, false},
        {"placed car in qualifying", SesionClasificacion, true, true, false},
        {"placed car in practice", SesionPracticas, true, true, false},
        {"carless peer on the race grid", SesionCarreraEnCurso, false, false, false},
        {"unplaced car on the race grid", SesionCarreraEnCurso, true, false, false},
        {"placed car on the race grid", SesionCarreraEnCurso, true, true, true},
    };
    for (const CasoLuces& c : casos) {
        SCOPED_TRACE(c.quien);
        HospedarEn(c.sesion);
        const double fin = host->FinSesion;
        Par p;
        ASSERT_TRUE(Saludar(p, "127.0.0.2", "LUCES"));
        if (c.conCoche) {
            ASSERT_TRUE(ConCoche(p, "LUCES"));
            ASSERT_NE(CocheEn(*host, p.coche), nullptr);
            if (c.colocado) {
                ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
                ASSERT_TRUE(Llega([&] { return CocheEn(*host, p.coche)->EstadoRedCoche == RedEsperando; }));
            }
        }
        ASSERT_TRUE(p.link->Enviar(C(107)));
        ASSERT_TRUE(Despues(p));
        for (int i = 0; i < 4; ++i) Paso();
        EXPECT_EQ(host->FaseCarrera == FaseSemaforo, c.empieza);
        EXPECT_EQ(host->TipoSesion, c.sesion);
        if (!c.empieza) {
            EXPECT_EQ(host->FinSesion, fin);
        }
        TearDown();
    }
}


// ---- 2. Floods ----

struct CasoInundacion {
    const char* nombre;
    int conexiones, direcciones, red;
    int vidaMs;
    bool reconecta;
    Habla habla = Habla::Nada;
    int coches = 0;  // cars the crowd's first address brought before it (peers that stay)
};

void PrintTo(const CasoInundacion& c, std::ostream* os) { *os << c.nombre; }

const CasoInundacion kInundaciones[] = {
    {"40 hellos from 5 addresses, each closing after 8 s and reconnecting at once", 40, 5, 2, 8000, true},
    {"40 hellos from 20 addresses, each closing after 8 s and reconnecting at once", 40, 20, 3, 8000, true},
    {"16 hellos from the real client's own address", 16, 1, 0, 0, false},
    {"10 links of one address keeping alive, reconnecting every 4.5 s", 10, 1, 4, 4500, true, Habla::Transporte},
    {"10 links of one address answering their welcome, reconnecting every 4.5 s", 10, 1, 5, 4500, true,
     Habla::Cliente},
    {"120 links from 60 addresses keeping alive, reconnecting every 4.5 s", 120, 60, 6, 4500, true,
     Habla::Transporte},
    {"120 links from 60 addresses answering their welcome, reconnecting every 4.5 s", 120, 60, 7, 4500, true,
     Habla::Cliente},
    {"60 addresses answering their welcome and holding their links", 60, 60, 8, 0, true, Habla::Cliente},
    {"60 silent addresses holding their links", 60, 60, 9, 0, true, Habla::Nada},
    {"60 addresses answering their welcome, each link closing after 20 s and reconnecting", 60, 60, 11, 20000,
     true, Habla::Cliente},
    {"one address: 7 cars, and 8 links answering their welcome, reconnecting every 4.5 s", 8, 1, 10, 4500, true,
     Habla::Cliente, 7},
};

// Each flood runs nine seconds before a real client comes, and on while it
// joins and ten seconds more: the client's car is in the host's game within
// five seconds, and stays, its link with it. Each flood is a test of its
// own: they run side by side.
class Inundaciones : public Hostiles, public ::testing::WithParamInterface<CasoInundacion> {};

TEST_P(Inundaciones, UnderEachFloodARealClientJoinsWithinFiveSecondsAndStays) {
    const CasoInundacion& c = GetParam();
    SCOPED_TRACE(c.nombre);
    Hospedar();
    std::vector<Par> pares(static_cast<size_t>(c.coches));
    for (size_t i = 0; i < pares.size(); ++i) {
        const std::string nombre = "PREVIO" + std::to_string(i);
        ASSERT_TRUE(Saludar(pares[i], "127.0." + std::to_string(c.red) + ".1", nombre));
        ASSERT_TRUE(ConCoche(pares[i], nombre));
        ASSERT_TRUE(pares[i].link->Enviar(Colocacion(pares[i].coche, *circuito)));
        vivos.push_back(&pares[i]);
    }
    Multitud m;
    m.vidaMs = c.vidaMs;
    m.reconecta = c.reconecta;
    m.habla = c.habla;
    m.Empezar(puerto, c.conexiones, c.direcciones, c.red);
    inundacion = [&] { m.Paso(kPaso); };
    for (int t = 0; t < 9000; t += kPaso) Paso();
    const int ms = UnirCliente("REAL", 10000);
    EXPECT_GE(ms, 0);
    EXPECT_LE(ms, 5000);
    const int16_t id = cliente && cliente->Conexion.EquipoPropio ? cliente->Conexion.EquipoPropio->Id : 0;
    for (int t = 0; t < 10000; t += kPaso) Paso();
    const TCoche* coche = CocheEn(*host, numeroCliente);
    const bool queda = ms >= 0 && coche && coche->Nombre == "REAL" && cliente->Conexion.Activo &&
                       host->Conexion.Equipo(id) && host->Conexion.Equipo(id)->Conectado;
    EXPECT_TRUE(queda);
    std::printf("[ figura ] %s: el cliente real entra en %d ms y %s (%llu conexiones de la multitud)\n", c.nombre,
                ms, queda ? "sigue" : "NO SIGUE", static_cast<unsigned long long>(m.abiertas));
    // The flood holds no more than its allowance.
    int sinCoche = 0;
    for (auto& e : host->Conexion.Equipos())
        sinCoche += e.get() != host->Conexion.EquipoPropio && e->Socket && !host->Partida.EquipoConCoche(e->Id);
    EXPECT_LE(sinCoche, host->Conexion.MaxSinCoche());
}

INSTANTIATE_TEST_SUITE_P(Filas, Inundaciones, ::testing::ValuesIn(kInundaciones));

// The crowds as processes of their own (brakkon-inundacion), beside a host
// and a real client that are programs of their own too, every one on the
// test's clock: two machines of 60 links from 30 addresses each, answering
// their welcome and reconnecting every 4.5 s (and at once whenever the
// host drops a link: dozens of links a frame). The crowds run `antes` ms
// before the client starts; its car is in within five seconds of its start
// (and in the host's table), and it plays on `despues` ms more, still in
// the table. The client's join and its stay are two tests, each short.
class InundacionProcesos : public ::testing::Test {
protected:
    void Inundar(int antesMs, int despuesMs) {
        const std::string inundar = std::string(BRAKKON_TOOLS_DIR) + "/brakkon-inundacion";
        if (!std::filesystem::exists(pruebas::ProgramaPartida()) || !std::filesystem::exists(inundar))
            GTEST_SKIP() << "sin " << pruebas::ProgramaPartida() << " o " << inundar;
        const char* nombre =
            "two machines of 60 links from 30 addresses each, answering their welcome, reconnecting every 4.5 s";
        const std::vector<std::vector<std::string>> ordenes = {{"60", "30", "21", "4500", "cliente"},
                                                              {"60", "30", "22", "4500", "cliente"}};
        SCOPED_TRACE(nombre);
        const uint16_t puerto = plat::net::FreePort();
        pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"p30"}));
        // The client starts now and connects at its first step: its start-up
        // runs beside the crowds'.
        pruebas::Proceso cliente(pruebas::ClientePartida(puerto, "CLIB"));
        pruebas::RelojProcesos reloj({&hostP});
        ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
        // The two machines step side by side: neither speaks to the other.
        std::vector<std::unique_ptr<pruebas::Proceso>> multitudes;
        for (const auto& m : ordenes) {
            std::vector<std::string> orden = {inundar, std::to_string(puerto)};
            orden.insert(orden.end(), m.begin(), m.end());
            orden.push_back("t");
            multitudes.push_back(std::make_unique<pruebas::Proceso>(orden));
            reloj.AnadirAlLado(*multitudes.back());
        }
        ASSERT_TRUE(reloj.Pasos(antesMs / reloj.FotogramaMs()));
        reloj.Anadir(cliente);
        const long antes = reloj.Fotogramas();
        const int porSegundo = 1000 / reloj.FotogramaMs();
        std::string listo;
        ASSERT_TRUE(reloj.PasosHasta([&] { return cliente.Llego("listo ", &listo); }, 10 * porSegundo))
            << cliente.Salida() << hostP.Salida();
        const long ms = (reloj.Fotogramas() - antes) * reloj.FotogramaMs();
        EXPECT_LE(ms, 5000);
        auto enTabla = [&] {
            hostP.Orden("tabla");
            bool en = false;
            for (const std::string& l : hostP.HastaInicio("llegada"))
                en = en || (l.rfind("tabla ", 0) == 0 && l.find(" CLIB ") != std::string::npos);
            return en;
        };
        bool sigue = enTabla();
        EXPECT_TRUE(sigue) << hostP.Salida();
        if (despuesMs > 0) {
            // On under the flood: the client still plays, its car in the host's game.
            EXPECT_TRUE(reloj.Pasos(despuesMs / reloj.FotogramaMs())) << cliente.Salida();
            EXPECT_FALSE(cliente.Llego("cerrado")) << cliente.Salida();
            sigue = enTabla();
            EXPECT_TRUE(sigue) << hostP.Salida();
        }
        long abiertas = 0;
        for (auto& m : multitudes) {
            m->Orden("abiertas");
            for (const std::string& l : m->HastaInicio("abiertas "))
                if (l.rfind("abiertas ", 0) == 0) abiertas += std::atol(l.c_str() + 9);
        }
        std::printf("[ figura ] %s, %.1f s antes: el cliente real entra en %ld ms de juego y %s %.1f s despues (%ld "
                    "conexiones de las multitudes)\n",
                    nombre, antesMs / 1000.0, ms, sigue ? "sigue" : "NO SIGUE", despuesMs / 1000.0, abiertas);
        for (auto& m : multitudes) m->Orden("fin");
        for (pruebas::Proceso* p : {&hostP, &cliente}) p->Orden("fin");
    }
};

// A whole life of the crowds' links, then the client comes as every one of
// them closes and opens again at once: each link the host holds is one its
// address opened again, counted against it, as after any later round (no
// link of theirs outlives its 4.5 s).
TEST_F(InundacionProcesos, UnderAFloodFromOtherProcessesARealClientProgramJoinsWithinFiveSeconds) {
    Inundar(4500, 0);
}

// The client comes with the crowds' first links (newcomers the host may
// still shelter, as it shelters the client) and plays on under them six
// seconds: through their reconnecting round and past the five seconds a
// newcomer is sheltered.
TEST_F(InundacionProcesos, UnderAFloodFromOtherProcessesARealClientProgramThatJoinedStays) {
    Inundar(0, 6000);
}

// Forty peers of one address describe a car each: leaving the link at once
// frees the car at once; staying, their cars that never drive hold their
// places only for the transport's hold of a silent peer. Either way a real
// client's car gets in within five seconds once they hold none.
TEST_F(Hostiles, CarsOfOneAddressThatNeverDriveHoldNoPlaceForLong) {
    struct Caso {
        const char* nombre;
        bool cierran;
        size_t maxCochesInundacion;
        int esperaMs;  // before the real client comes
    } casos[] = {
        {"40 peers describe a car and close the link", true, 0, 0},
        {"40 peers describe a car and stay, never driving", false, 32, 36000},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar();
        std::vector<Par> pares(40);
        int coches = 0;
        for (size_t i = 0; i < pares.size(); ++i) {
            const std::string nombre = "INUNDA" + std::to_string(i);
            // Once the table is closed to the address its peers stay without
            // a car, few are let in, and the next ones are refused.
            if (Saludar(pares[i], "127.0.4.1", nombre)) coches += ConCoche(pares[i], nombre);
            if (c.cierran) pares[i].link.reset();
            else vivos.push_back(&pares[i]);
            Paso();
        }
        Paso();
        for (int t = 0; t < c.esperaMs; t += 1000) Paso(1000);
        size_t enTabla = 0;
        for (const TCoche* coche : host->ListaCoches) enTabla += coche->Nombre.rfind("INUNDA", 0) == 0;
        EXPECT_LE(enTabla, c.maxCochesInundacion);
        EXPECT_GE(coches, static_cast<int>(c.maxCochesInundacion));
        const int ms = UnirCliente("REAL", 10000);
        EXPECT_GE(ms, 0);
        EXPECT_LE(ms, 5000);
        std::printf("[ figura ] %s: %zu de sus coches en la tabla; el cliente real entra en %d ms\n", c.nombre, enTabla, ms);
        TearDown();
    }
}

// ---- 3. The datagram channel ----

// A peer's datagram channel binds only with the secret its welcome told it
// over its link; another program of the same address (behind one NAT) cannot
// take it, and what comes by datagram is only what may be lost.
TEST_F(Hostiles, TheDatagramChannelBindsOnlyWithTheSecretOfTheLink) {
    Hospedar();
    host->sb_CarreraClick();
    Paso();
    // A real client, its channel working.
    ASSERT_GE(UnirCliente("REAL"), 0);
    const int16_t real = static_cast<int16_t>(cliente->Conexion.EquipoPropio->Id);
    ASSERT_TRUE(Hasta([&] { return host->Conexion.Equipo(real)->UDPFunciona && cliente->Conexion.EquipoPropio->UDPFunciona; }));
    // The client rests now: its session in this process would take the
    // number of the peer's car below for its own copy of it.
    std::erase(sesiones, cliente.get());
    // A peer of the host's game whose car is on the grid (its link and its channel its own).
    Par p;
    ASSERT_TRUE(Saludar(p, "127.0.0.2", "PEER"));
    ASSERT_TRUE(ConCoche(p, "PEER"));
    ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
    ASSERT_TRUE(Despues(p));
    ASSERT_EQ(p.token.size(), 16u);

    struct Caso {
        const char* nombre;
        std::string origen;
        int id;
        std::string cola;  // after [244][id]"1"
        bool enlaza;
    };
    const Caso casos[] = {
        {"another program of the client's address, without the secret", "127.0.0.1", real, "", false},
        {"the same, with a secret of its own", "127.0.0.1", real, "~0123456789abcdef", false},
        {"the same, with the peer's secret for the client's id", "127.0.0.1", real, "~" + p.token, false},
        {"the peer's secret from another address", "127.0.0.3", p.id, "~" + p.token, false},
        {"the peer's secret cut short", "127.0.0.2", p.id, "~" + p.token.substr(0, 15), false},
        {"the peer, with its secret", "127.0.0.2", p.id, "~" + p.token, true},
    };
    std::unique_ptr<Udp> canal;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto u = std::make_unique<Udp>(c.origen);
        const uint64_t rechazados = host->Conexion.DatagramasRechazados;
        ASSERT_TRUE(u->Enviar(puerto, EnDatagrama(1, C(244) + C(c.id) + "1" + c.cola)));
        ASSERT_TRUE(Llega([&] { return u->Recibidos() > 0 || host->Conexion.DatagramasRechazados > rechazados; }));
        EXPECT_EQ(u->Recibidos() > 0, c.enlaza);
        EXPECT_EQ(host->Conexion.DatagramasRechazados > rechazados, !c.enlaza);
        if (c.enlaza) canal = std::move(u);
    }

    // By datagram, on the peer's own channel: what may be lost is taken,
    // nothing else. Each row: a message, and whether it is taken.
    const std::string chat = C(3) + C(p.coche) + "por datagrama$$";
    struct Mensaje {
        const char* nombre;
        std::string texto;
        std::function<bool()> tomado;
    };
    const size_t chats = host->Partida.ListaChat.size();
    const Mensaje mensajes[] = {
        {"the lights (107)", C(107), [&] { return host->FaseCarrera == FaseSemaforo; }},
        {"a leave (242)", C(242) + C(p.id), [&] { return host->Conexion.Equipo(static_cast<int16_t>(p.id)) == nullptr; }},
        {"a batch with a chat line", C(249) + C(30) + chat, [&] { return host->Partida.ListaChat.size() > chats; }},
        {"a bare chat line", chat, [&] { return host->Partida.ListaChat.size() > chats; }},
    };
    int secuencia = 10;
    for (const Mensaje& m : mensajes) {
        SCOPED_TRACE(m.nombre);
        const uint64_t rechazados = host->Conexion.DatagramasRechazados + host->Partida.SubtramasRechazadas;
        ASSERT_TRUE(canal->Enviar(puerto, EnDatagrama(++secuencia, m.texto)));
        ASSERT_TRUE(Llega([&] { return host->Conexion.DatagramasRechazados + host->Partida.SubtramasRechazadas > rechazados; }));
        Paso();
        EXPECT_FALSE(m.tomado());
    }
    // Its car's state, as a car step sends it (here: off the track, once
    // its word of before its placement would have come), is taken by datagram...
    const TCoche* coche = CocheEn(*host, p.coche);
    ASSERT_NE(coche, nullptr);
    ASSERT_EQ(coche->EstadoRedCoche, RedEsperando);
    Paso(static_cast<int>(juez::kSilencioMs));
    ASSERT_TRUE(canal->Enviar(puerto, EnDatagrama(++secuencia, C(249) + C(30) + C(4) + C(p.coche))));
    EXPECT_TRUE(Llega([&] { return coche->EstadoRedCoche == RedNoColocado; }));
    // ... and over the link its chat line is taken.
    ASSERT_TRUE(p.link->Enviar(chat));
    ASSERT_TRUE(Despues(p));
    EXPECT_GT(host->Partida.ListaChat.size(), chats);

    // The real client's channel is its own still: the host's datagrams reach it.
    EXPECT_TRUE(host->Conexion.Equipo(real)->UDPFunciona);
    const uint64_t antes = cliente->Conexion.DatagramasRecibidos;
    ASSERT_TRUE(host->Conexion.Enviar(real, C(249) + C(30) + C(1), true));
    EXPECT_TRUE(Llega([&] {
        cliente->Conexion.AtenderRed(0);
        return cliente->Conexion.DatagramasRecibidos > antes;
    }));
}

// ---- 5. The log ----

// A flood of forged datagrams is counted; the log has a line a second.
TEST_F(Hostiles, RefusedDatagramsAreCountedAndWrittenOnceASecond) {
    Hospedar();
    std::vector<std::string> log;
    host->Conexion.Registro = [&](const std::string& l) { log.push_back(l); };
    Udp u("127.0.0.7");
    const std::string formas[] = {EnDatagrama(1, C(244) + C(2) + "1"), EnDatagrama(2, C(107)), "basura", std::string(1, '\0')};
    for (int i = 0; i < 200; ++i) ASSERT_TRUE(u.Enviar(puerto, formas[i % 4]));
    ASSERT_TRUE(Llega([&] { return host->Conexion.DatagramasRechazados == 200; }));
    EXPECT_EQ(log.size(), 1u);
    Paso(1000);
    ASSERT_TRUE(u.Enviar(puerto, formas[0]));
    ASSERT_TRUE(Llega([&] { return host->Conexion.DatagramasRechazados == 201; }));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(log[1].find("199 mas"), std::string::npos) << log[1];
    host->Conexion.Registro = nullptr;
}

// ---- Who plays, after a host migration ----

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

// ---- 6. Through the programs ----

// A weekend of two real programs (brakkon-partida host and client, a bot
// each, on the test's clock) with a third peer that lies about its laps,
// adapting to each rule: a lap claimed a second after placing, laps driven
// slower than claimed, laps claimed faster than the circuit allows, a lap
// number ahead of the count. It never takes pole, a record or the flag;
// the honest drivers finish.
TEST_F(Hostiles, ALyingPeerNeitherTakesPoleNorARecordNorFinishesWhileHonestDriversDo) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    constexpr int kFotograma = 30;
    puerto = plat::net::FreePort();
    pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"s1", "p1", "q5", "g1", "f2", "v2"}));
    pruebas::RelojProcesos reloj({&hostP}, kFotograma);
    ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
    pruebas::Proceso clienteP(pruebas::ClientePartida(puerto, "CLIB", {"s2"}));
    reloj.Anadir(clienteP);
    ASSERT_TRUE(reloj.PasosHasta(clienteP, "listo 2", 2000));

    // The reference lap the liar drives along, as the programs have it.
    TDatosFantasma ref;
    ASSERT_TRUE(LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, ref, nullptr,
                                   plat::BaseFolder(BRAKKON_BASE_DIR)));
    const double R = ref.Tiempo * 86400;
    auto posicion = [&](double segundos, double ritmo) {
        const auto n = static_cast<long>(ref.Fotogramas.size());
        long i = std::lround(segundos * 1000 / ritmo / ref.Precision);
        i = ((i % n) + n) % n;
        const TFotogramaVuelta& f = ref.Fotogramas[static_cast<size_t>(i)];
        return CodificarPosicion(FotogramaX(f), FotogramaY(f), circuito->Ancho, circuito->Alto);
    };

    // The liar joins as the game's client does: hello, a race number, its car.
    Crudo liar("127.0.0.2", puerto);
    // The liar keeps its link alive as the transport does, every 2 s.
    long ultimoVivo = 0;
    auto hasta = [&](const std::function<bool()>& cond, int fotogramas) {
        return reloj.PasosHasta(
            [&] {
                if (reloj.Fotogramas() - ultimoVivo >= 2000 / kFotograma) {
                    ultimoVivo = reloj.Fotogramas();
                    liar.Enviar(C(243) + "*");
                    liar.Leer();
                }
                return cond();
            },
            fotogramas);
    };
    auto pasos = [&](int n) {
        const long fin = reloj.Fotogramas() + n;
        return hasta([&] { return reloj.Fotogramas() >= fin; }, n + 1);
    };
    auto esperar = [&](const std::string& linea, int fotogramas) {
        if (hasta([&] { return hostP.Dijo(linea); }, fotogramas)) return true;
        ADD_FAILURE() << "no llego: " << linea << "\n" << hostP.Salida();
        return false;
    };
    ASSERT_TRUE(liar.Enviar(C(241) + C(0) + C(0) + "MENTIRA"));
    std::string bienvenida;
    ASSERT_TRUE(hasta([&] { return !(bienvenida = liar.Con(241)).empty(); }, 200));
    const int equipo = DecodificarByte(bienvenida[1]);
    ASSERT_TRUE(liar.Enviar(C(111) + "MENTIRA"));
    std::string numero;
    ASSERT_TRUE(hasta([&] { return !(numero = liar.Con(112)).empty(); }, 200));
    ASSERT_GE(numero.size(), 3u);
    const int coche = DecodificarByte(numero[1]);
    ASSERT_TRUE(liar.Enviar(Descripcion(coche, equipo, "MENTIRA")));
    double raceStart = 0;  // the host's frames stepped when its race began
    auto tiempo = [&](int tipo, int vueltas, double t) {
        const double enCarrera = raceStart > 0 ? Segundos((reloj.Fotogramas() - raceStart) * kFotograma / 1000.0) : Segundos(100);
        return liar.Enviar(Tiempo(coche, tipo, vueltas, Segundos(t), enCarrera));
    };
    auto colocar = [&](double segundos, int tope) {
        const std::string pos = posicion(segundos, 1);
        return liar.Enviar(C(5) + C(coche) + C(tope % 250) + C(tope / 250) + C(0) + pos + C(40) + C(0) + C(0));
    };
    // The liar drives `segundos` of the reference lap at `ritmo`, a
    // position every ten frames, from `desde` seconds into its lap.
    auto conducir = [&](double desde, double segundos, double ritmo) {
        for (double t = 0; t < segundos; t += 0.3) {
            if (!pasos(10)) return false;
            liar.Enviar(C(2) + C(coche) + posicion(desde + t, ritmo));
            liar.Leer();
        }
        return true;
    };

    // Qualifying: placed before the line, its car stated 3.5 times faster
    // than any, a lap "done" a second later (the pole it once took); then a
    // lap driven faster than any car goes (slower than the car it states)
    // and made to last just over the floor standing before the line,
    // claimed as it lasted (77% of the reference); then a lap driven at 116%
    // of the reference claimed at the reference's pace, its splits and line
    // at their places.
    ASSERT_TRUE(esperar("sesion 3 fase 0", 3 * 60000 / kFotograma));
    ASSERT_TRUE(colocar(-2, 32000));
    ASSERT_TRUE(conducir(-2, 1, 1));
    ASSERT_TRUE(tiempo(0, 1, 0.61 * R)) << hostP.Salida();
    ASSERT_TRUE(conducir(-1, 1, 1));
    const double veloz = 0.4;
    ASSERT_TRUE(conducir(0, ref.Parcial1 * 86400 * veloz, veloz));
    ASSERT_TRUE(tiempo(1, 2, ref.Parcial1 * 86400 * veloz));
    ASSERT_TRUE(conducir(ref.Parcial1 * 86400 * veloz, (ref.Parcial2 - ref.Parcial1) * 86400 * veloz, veloz));
    ASSERT_TRUE(tiempo(2, 2, ref.Parcial2 * 86400 * veloz));
    ASSERT_TRUE(conducir(ref.Parcial2 * 86400 * veloz, (ref.Tiempo - ref.Parcial2) * 86400 * veloz - 0.5, veloz));
    ASSERT_TRUE(pasos(25000 / kFotograma));
    ASSERT_TRUE(conducir(R * veloz - 0.5, 0.6, veloz));
    ASSERT_TRUE(tiempo(0, 2, 0.77 * R));
    const double lento = 1.16;
    ASSERT_TRUE(conducir(0.1, ref.Parcial1 * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(1, 3, ref.Parcial1 * 86400));
    ASSERT_TRUE(conducir(ref.Parcial1 * 86400 * lento, (ref.Parcial2 - ref.Parcial1) * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(2, 3, ref.Parcial2 * 86400));
    ASSERT_TRUE(conducir(ref.Parcial2 * 86400 * lento, (ref.Tiempo - ref.Parcial2) * 86400 * lento, lento));
    ASSERT_TRUE(tiempo(0, 3, R));

    // The race: the liar's car waits on the grid before the line; at the
    // lights it crosses, then claims lap after lap five seconds on, and a
    // lap 10 after that.
    ASSERT_TRUE(esperar("sesion 4 fase 0", 8 * 60000 / kFotograma));
    ASSERT_TRUE(colocar(-1, ref.VelocidadTope));
    ASSERT_TRUE(esperar("sesion 4 fase 3", 3 * 60000 / kFotograma));
    raceStart = static_cast<double>(reloj.Fotogramas());
    ASSERT_TRUE(conducir(-1, 1.2, 1));
    ASSERT_TRUE(tiempo(3, 0, 1));
    ASSERT_TRUE(conducir(0.2, 5, 1));
    for (int v = 1; v <= 21; ++v) {
        ASSERT_TRUE(tiempo(1, v, 1));
        ASSERT_TRUE(tiempo(2, v, 2));
        ASSERT_TRUE(tiempo(0, v, 3));
        ASSERT_TRUE(pasos(8));
    }
    ASSERT_TRUE(conducir(5.2, 20, 1));
    ASSERT_TRUE(tiempo(0, 10, R));

    // To the flag and the honest cars' finish.
    std::vector<std::string> tabla;
    auto leerTabla = [&] {
        hostP.Orden("tabla");
        tabla.clear();
        for (const std::string& l : hostP.HastaInicio("llegada"))
            if (l.rfind("tabla ", 0) == 0 || l.rfind("record ", 0) == 0 || l.rfind("llegada", 0) == 0) tabla.push_back(l);
        return tabla;
    };
    auto llegados = [&] {
        if (tabla.empty()) return 0;
        std::istringstream in(tabla.back().substr(7));
        int n = 0;
        for (int id; in >> id;) ++n;
        return n;
    };
    long preguntado = 0;
    EXPECT_TRUE(hasta(
        [&] {
            if (reloj.Fotogramas() - preguntado < 60) return false;
            preguntado = reloj.Fotogramas();
            leerTabla();
            return llegados() == 2;
        },
        8 * 60000 / kFotograma))
        << hostP.Salida();
    std::string lineaLiar;
    for (const std::string& l : tabla) {
        std::printf("[ figura ] %s\n", l.c_str());
        if (l.find(" MENTIRA ") != std::string::npos) lineaLiar = l;
    }
    ASSERT_FALSE(lineaLiar.empty());
    // No qualifying time, last on the grid, no lap counted beyond the
    // start, not in the finishing order, no record.
    std::istringstream in(lineaLiar);
    std::string w, q, parrilla, vueltasLiar;
    while (in >> w) {
        if (w == "q") in >> q;
        else if (w == "parrilla") in >> parrilla;
        else if (w == "vueltas") in >> vueltasLiar;
    }
    EXPECT_EQ(q.rfind("-:--", 0), 0u) << lineaLiar;
    EXPECT_EQ(parrilla, "3") << lineaLiar;
    EXPECT_LE(std::atoi(vueltasLiar.c_str()), 1) << lineaLiar;
    EXPECT_EQ(llegados(), 2);
    EXPECT_EQ(tabla.back().find(" " + std::to_string(coche)), std::string::npos) << tabla.back();
    for (const std::string& l : tabla) {
        if (l.rfind("record ", 0) == 0) {
            EXPECT_EQ(l.find("MENTIRA"), std::string::npos) << l;
        }
    }
    // The client has the host's count of the liar's laps.
    clienteP.Orden("tabla");
    for (const std::string& l : clienteP.HastaInicio("llegada")) {
        if (l.rfind("tabla ", 0) != 0 || l.find(" MENTIRA ") == std::string::npos) continue;
        std::printf("[ figura ] cliente: %s\n", l.c_str());
        const size_t v = l.find(" vueltas ");
        ASSERT_NE(v, std::string::npos) << l;
        EXPECT_LE(std::atoi(l.c_str() + v + 9), 1) << l;
    }
    for (pruebas::Proceso* p : {&hostP, &clienteP}) p->Orden("fin");
}

// A player's program hangs with its link open, and he starts it again at
// once: the new program shows the rejoin secret the old one kept in his own
// file, and his driver takes the car's place at once; a namesake started
// without that file, from the same address, is refused while the hung
// program's car is his. The hung program is then killed: one car of his
// stays.
TEST_F(Hostiles, AProgramStartedAgainRejoinsWithTheSecretItKeptWhereANamesakeIsRefused) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    namespace fs = std::filesystem;
    puerto = plat::net::FreePort();
    const fs::path llavero = fs::temp_directory_path() / ("brakkon-llavero-" + std::to_string(::getpid()) + "-" +
                                                          std::to_string(puerto) + ".ini");
    struct Borrar {
        fs::path f;
        ~Borrar() {
            std::error_code e;
            fs::remove(f, e);
        }
    } borrar{llavero};
    constexpr int kBastantes = 2000;  // frames a join may take (half a minute of the game)
    pruebas::Proceso hostP(pruebas::HostPartida(puerto, "HOSTA", {"p30"}));
    pruebas::RelojProcesos reloj({&hostP});
    ASSERT_TRUE(reloj.PasosHasta(hostP, "listo 1", 100));
    pruebas::Proceso ana(pruebas::ClientePartida(puerto, "ANA", {"k" + llavero.string()}));
    reloj.Anadir(ana);
    ASSERT_TRUE(reloj.PasosHasta(ana, "listo 2", kBastantes));
    // Kept in the player's own file, which nobody else may read.
    ASSERT_TRUE(fs::exists(llavero));
    EXPECT_EQ(fs::status(llavero).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    // The program hangs: its link stays open, it says nothing.
    reloj.Detener(ana);
    ASSERT_TRUE(reloj.Pasos(3000 / reloj.FotogramaMs()));
    {
        pruebas::Proceso otro(pruebas::ClientePartida(puerto, "ANA"));
        reloj.Anadir(otro);
        ::testing::TestPartResultArray fallos;
        bool unido = true;
        {
            ::testing::ScopedFakeTestPartResultReporter interceptar(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            unido = reloj.PasosHasta([&] { return otro.Llego("listo "); }, kBastantes);
        }
        EXPECT_FALSE(unido) << "a namesake without the secret took the car";
        EXPECT_TRUE(otro.Dijo("rechazado nombre")) << otro.Salida();
        reloj.Detener(otro);
    }

    // Started again with the player's file: his driver is back at once.
    pruebas::Proceso vuelta(pruebas::ClientePartida(puerto, "ANA", {"k" + llavero.string()}));
    reloj.Anadir(vuelta);
    const long antes = reloj.Fotogramas();
    ASSERT_TRUE(reloj.PasosHasta([&] { return vuelta.Llego("listo "); }, kBastantes)) << vuelta.Salida() << hostP.Salida();
    const long ms = (reloj.Fotogramas() - antes) * reloj.FotogramaMs();
    EXPECT_LT(ms, 5000);
    std::printf("[ figura ] el programa vuelve con el secreto guardado en %ld ms de juego\n", ms);
    ASSERT_EQ(::kill(ana.Pid(), SIGKILL), 0);
    EXPECT_EQ(ana.Fin(), std::optional<int>(128 + SIGKILL));
    ASSERT_TRUE(reloj.Pasos(2000 / reloj.FotogramaMs()));
    // The host's cars: its own and the player's, once.
    hostP.Orden("tabla");
    int suyos = 0, coches = 0;
    for (const std::string& l : hostP.HastaInicio("llegada")) {
        if (l.rfind("tabla ", 0) != 0) continue;
        ++coches;
        suyos += l.find(" ANA ") != std::string::npos;
    }
    EXPECT_EQ(coches, 2) << hostP.Salida();
    EXPECT_EQ(suyos, 1) << hostP.Salida();
    for (pruebas::Proceso* p : {&hostP, &vuelta}) p->Orden("fin");
}

// ---- 7. Admission: who keeps a place ----

// A raw peer answers its welcome as the game's client does (its port, and
// that it may not host).
bool Responder(Crudo& link, int id) { return link.Enviar(C(246) + C(id) + "0006500N"); }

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


// ---- 8. Places, and who a driver is ----

class Plazas : public Hostiles {
protected:
    static constexpr int kPasoLargo = 250;
    // The player drives: his car placed, then a few car lengths of road,
    // driven off as a car can (its top speed in six seconds); then he is
    // back in his garage.
    void Conducir(Par& p) {
        ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
        const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
        for (int t = kPasoLargo; t <= 2500; t += kPasoLargo) {
            Paso(kPasoLargo);
            ASSERT_TRUE(p.link->Enviar(Movimiento(p.coche, static_cast<int>(empuje * t * t / 2), *circuito)));
        }
        ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
        ASSERT_TRUE(Despues(p));
    }
    void Esperar(int ms) {
        for (int t = 0; t < ms; t += kPasoLargo) Paso(kPasoLargo);
    }
    // The host's chat store as one text (its lines are cut at 50 characters).
    std::string Chat() const {
        std::string t;
        for (const EntradaChat& e : host->Partida.ListaChat) {
            const size_t marca = e.Texto.find('\xAC');
            t += marca == std::string::npos ? e.Texto : e.Texto.substr(marca + 1);
        }
        return t;
    }
    TCoche* Coche(int numero) const {
        for (TCoche* c : host->ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }
};

// A two-place game, both places taken, a newcomer comes: he gets the place of
// a driver who never drove (his car, which holds no place, goes for the
// newcomer's: he is told of as gone, or as dropped out when his program
// died, never as removed for problems), never that of a driver who ran. Rows: what the first driver did; whether
// the newcomer gets in; the line the first driver goes with (none: he stays).
TEST_F(Plazas, ANewcomerNeverTakesThePlaceOfADriverWhoRan) {
    enum class Hecho { NuncaConduce, ConduceYLee, TiempoYMuere, Gana, Paja, MuereSinConducir };
    struct Caso {
        const char* nombre;
        Hecho hecho;
        bool entra;
        const char* motivo;
    } casos[] = {
        {"a driver who never drove, 40 s in his garage", Hecho::NuncaConduce, true, "m73c"},
        {"a driver who drove, reading his garage for a minute", Hecho::ConduceYLee, false, nullptr},
        {"a qualifier with a time, his program dead", Hecho::TiempoYMuere, false, nullptr},
        {"the winner back in his box after the flag, 44 s still", Hecho::Gana, false, nullptr},
        {"a car placed again every 5 s that never drives", Hecho::Paja, true, "m73c"},
        {"a driver who never drove, his program dead", Hecho::MuereSinConducir, true, "m73d"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(2);
        if (c.hecho == Hecho::TiempoYMuere) host->sb_ClasificacionClick();
        if (c.hecho == Hecho::Gana) host->sb_CarreraClick();
        Par a, b;
        ASSERT_TRUE(Saludar(a, "127.0.40.1", "PRIMERO"));
        ASSERT_TRUE(ConCoche(a, "PRIMERO"));
        ASSERT_TRUE(Saludar(b, "127.0.40.2", "SEGUNDO"));
        ASSERT_TRUE(ConCoche(b, "SEGUNDO"));
        Conducir(b);
        vivos = {&a, &b};
        switch (c.hecho) {
            case Hecho::NuncaConduce: Esperar(40000); break;
            case Hecho::ConduceYLee:
                Conducir(a);
                Esperar(60000);
                break;
            case Hecho::TiempoYMuere:
                Conducir(a);
                Coche(a.coche)->MejorVueltaClasificacion = Segundos(69.022);
                Esperar(11000);
                vivos = {&b};
                a.link.reset();
                // The transport gives his link up: his car stays, out, with its time.
                Esperar(40000);
                ASSERT_NE(Coche(a.coche), nullptr);
                EXPECT_EQ(Coche(a.coche)->EstadoRedCoche, RedFuera);
                break;
            case Hecho::Gana: {
                Conducir(a);
                TCoche* g = Coche(a.coche);
                host->InicioCarrera = plat::Now();
                g->Vueltas = 2;
                host->OrdenLlegada.push_back(g);
                host->FinalizarCarrera(false);
                ASSERT_TRUE(a.link->Enviar(Colocacion(a.coche, *circuito)));
                Esperar(44000);
                break;
            }
            case Hecho::Paja:
                for (int t = 0; t < 40000; t += 5000) {
                    ASSERT_TRUE(a.link->Enviar(Colocacion(a.coche, *circuito)));
                    Esperar(5000);
                }
                break;
            case Hecho::MuereSinConducir:
                Esperar(11000);
                vivos = {&b};
                a.link.reset();
                Esperar(2000);
                break;
        }
        const int ms = UnirCliente("NUEVO", 5000);
        EXPECT_EQ(ms >= 0, c.entra) << ms << " " << Chat();
        // (The newcomer may get the number of the car that went.)
        EXPECT_EQ(Coche(a.coche) == nullptr || Coche(a.coche)->Nombre != "PRIMERO", c.entra);
        EXPECT_NE(Coche(b.coche), nullptr) << "the driver who drove keeps his place";
        const std::string chat = Chat();
        EXPECT_EQ(chat.find("\"PRIMERO\" " + host->Texto("m73f")), std::string::npos) << chat;
        if (c.motivo) {
            EXPECT_NE(chat.find("\"PRIMERO\" " + host->Texto(c.motivo)), std::string::npos) << chat;
        } else {
            ASSERT_NE(Coche(a.coche), nullptr);
            EXPECT_EQ(Coche(a.coche)->Nombre, "PRIMERO");
        }
        if (c.hecho == Hecho::Gana) {
            ASSERT_EQ(host->OrdenLlegada.size(), 1u);
            EXPECT_EQ(host->OrdenLlegada[0]->Nombre, "PRIMERO");
        }
        TearDown();
    }
}

// Places are the game's, whatever address the players come from; every
// car one program drives is its own. Rows: the places, the programs (all
// from one address) and the cars each brings; how many get in, and whether
// a car is refused in the game (told that the table is full, with the
// drivers it holds), the program that finds every place taken too.
TEST_F(Plazas, PlayersBehindOneAddressFillThePlacesOfTheGame) {
    struct Caso {
        const char* nombre;
        int16_t plazas;
        int programas, cochesCada, entran;
        bool lineaLleno;
    } casos[] = {
        {"six players behind one router, 32 places", 32, 6, 1, 6, false},
        {"one program with its driver and two bots, 8 places", 8, 1, 3, 3, false},
        {"nine players behind one router, 8 places", 8, 9, 1, 8, true},
        {"three programs of three drivers each, 8 places", 8, 3, 3, 8, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(c.plazas);
        std::vector<Par> pares(static_cast<size_t>(c.programas));
        std::vector<bool> conCoche(pares.size());
        int entran = 0;
        for (int i = 0; i < c.programas; ++i) {
            Par& p = pares[static_cast<size_t>(i)];
            if (!Saludar(p, "127.0.41.1", "PROGRAMA" + std::to_string(i))) continue;
            ASSERT_TRUE(Responder(*p.link, p.id));
            vivos.push_back(&p);
            for (int k = 0; k < c.cochesCada; ++k) {
                const bool dentro = ConCoche(p, "P" + std::to_string(i) + "C" + std::to_string(k));
                entran += dentro;
                conCoche[static_cast<size_t>(i)] = conCoche[static_cast<size_t>(i)] || dentro;
            }
        }
        EXPECT_EQ(entran, c.entran);
        EXPECT_EQ(static_cast<int>(host->ListaCoches.size()), c.entran);
        const std::string lleno = host->Texto("m73g") + std::to_string(c.plazas) + " " + host->Texto("m73h");
        EXPECT_EQ(Chat().find(lleno) != std::string::npos, c.lineaLleno) << Chat();
        // Every program that brought a car keeps its link.
        for (size_t i = 0; i < pares.size(); ++i) {
            if (!conCoche[i]) continue;
            EXPECT_TRUE(pares[i].link->Leer()) << i;
        }
        TearDown();
    }
}

// A driver whose program died in qualifying, kept out with his time: who
// takes his place, and what comes with it. Rows: where the newcomer comes
// from, whether he shows the driver's rejoin secret; whether he gets in and
// takes the driver's time and grid place.
TEST_F(Plazas, ADriversTimeGoesOnlyToHimByProof) {
    struct Caso {
        const char* nombre;
        const char* origen;
        bool secreto;
        bool entra;
    } casos[] = {
        {"back with his secret from another address", "127.0.42.2", true, true},
        {"a namesake from his address without the secret", "127.0.42.1", false, false},
        {"a namesake from another address without the secret", "127.0.42.3", false, false},
    };
    // The weekend messages (117) a link got as its own car's: every one but
    // the copies of the cars' standings that any program joining is sent
    // (their laps part, the message's third byte, is 3).
    auto FinesDeSemanaPropios = [](Par& p) {
        p.link->Leer();
        int n = 0;
        for (const std::string& t : p.link->recibidas)
            if (t.size() > 2 && DecodificarByte(t[0]) == 117 && DecodificarByte(t[2]) != 3) ++n;
        return n;
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Hospedar(4);
        host->sb_ClasificacionClick();
        Par victima;
        ASSERT_TRUE(Saludar(victima, "127.0.42.1", "VICTIMA"));
        ASSERT_TRUE(ConCoche(victima, "VICTIMA"));
        Conducir(victima);
        TCoche* v = Coche(victima.coche);
        v->MejorVueltaClasificacion = Segundos(69.022);
        v->MejoresSectoresClasificacion = {Segundos(20.1), Segundos(25.2), Segundos(23.722)};
        TTiemposCarrera vuelta;
        vuelta.Vuelta = 2;
        vuelta.TiempoVuelta = Segundos(69.022);
        v->ListaVueltasClasificacion = {TTiemposCarrera{}, vuelta};
        v->NumeroParrilla = 1;
        vivos = {&victima};
        Esperar(11000);
        vivos.clear();
        victima.link.reset();
        Esperar(40000);
        ASSERT_NE(Coche(victima.coche), nullptr);
        Par otro;
        ASSERT_TRUE(Presentar(otro, c.origen, "VICTIMA", c.secreto ? "~" + victima.secreto : ""));
        // (He is handed the out driver's number, and may be handed his team id.)
        const TCoche* nuevo = Coche(otro.coche);
        const TCoche* viejo = otro.coche == victima.coche ? nullptr : Coche(victima.coche);
        EXPECT_EQ(nuevo != nullptr && nuevo->EstadoRedCoche != RedFuera, c.entra);
        if (c.entra) {
            ASSERT_NE(nuevo, nullptr);
            EXPECT_EQ(viejo, nullptr);
            EXPECT_DOUBLE_EQ(nuevo->MejorVueltaClasificacion, Segundos(69.022));
            EXPECT_EQ(nuevo->ListaVueltasClasificacion.size(), 2u);
            EXPECT_EQ(nuevo->NumeroParrilla, 1);
            // His own program is told his weekend.
            EXPECT_GT(FinesDeSemanaPropios(otro), 0);
        } else {
            // The driver's car stays, out, with his time.
            const TCoche* suyo = Coche(victima.coche);
            ASSERT_NE(suyo, nullptr);
            EXPECT_EQ(suyo->EstadoRedCoche, RedFuera);
            EXPECT_DOUBLE_EQ(suyo->MejorVueltaClasificacion, Segundos(69.022));
            // Only the standings every program that joins is sent.
            EXPECT_EQ(FinesDeSemanaPropios(otro), 0);
        }
        TearDown();
    }
}

// A team id handed to another program carries none of its first holder's
// marks: a namesake of the new holder's driver, from the new holder's
// address, never takes his car.
TEST_F(Plazas, ARecycledTeamIdCarriesNoMarkOfItsFirstHolder) {
    Hospedar(8);
    Par primero;
    ASSERT_TRUE(Saludar(primero, "127.0.43.1", "PRIMERO"));
    ASSERT_TRUE(ConCoche(primero, "PRIMERO"));
    Conducir(primero);
    const int id = primero.id;
    primero.link.reset();
    Esperar(40000);
    ASSERT_EQ(host->Conexion.Equipo(static_cast<int16_t>(id)), nullptr);
    Par segundo;
    ASSERT_TRUE(Saludar(segundo, "127.0.43.2", "SEGUNDO"));
    ASSERT_EQ(segundo.id, id) << "the id is handed out again";
    ASSERT_TRUE(ConCoche(segundo, "SEGUNDO"));
    Conducir(segundo);
    vivos = {&segundo};
    Par homonimo;
    ASSERT_TRUE(Presentar(homonimo, "127.0.43.2", "SEGUNDO"));
    const TCoche* suyo = Coche(segundo.coche);
    ASSERT_NE(suyo, nullptr);
    EXPECT_EQ(suyo->IDEquipo, segundo.id);
    EXPECT_EQ(Coche(homonimo.coche), nullptr);
}

// A program that left keeps its qualifier in the table, out with his
// time; the next program handed its team id speaks for that car in no way,
// over its link or by its own datagram channel: the car stays out, its
// time and laps as they were, each message counted as refused. The
// program behind the same address as the one that left drives on, and the
// new holder's own car is taken.
TEST_F(Plazas, ATeamIdHandedOnSpeaksForNoneOfItsFirstHoldersCars) {
    Hospedar(8);
    host->sb_ClasificacionClick();
    Paso();
    Par primero, vecino, segundo;
    ASSERT_TRUE(Saludar(primero, "127.0.44.1", "PRIMERO"));
    ASSERT_TRUE(ConCoche(primero, "PRIMERO"));
    Conducir(primero);
    Coche(primero.coche)->MejorVueltaClasificacion = Segundos(69.022);
    ASSERT_TRUE(Saludar(vecino, "127.0.44.1", "VECINO"));
    ASSERT_TRUE(ConCoche(vecino, "VECINO"));
    // The neighbour's car out of its box.
    const PuntoSalida box = CircuitoCarrera(*circuito).Box(2);
    auto enBox = [&](int tipo, int dx) {
        std::string t = C(tipo) + C(vecino.coche);
        if (tipo == 5) t += C(200) + C(0) + C(0);
        return t + CodificarPosicion(box.X + dx, box.Y, circuito->Ancho, circuito->Alto) + (tipo == 5 ? C(40) + C(0) + C(0) : "");
    };
    ASSERT_TRUE(vecino.link->Enviar(enBox(5, 0)));
    ASSERT_TRUE(Despues(vecino));
    ASSERT_EQ(Coche(vecino.coche)->EstadoRedCoche, RedEsperando);
    vivos = {&vecino};
    ASSERT_TRUE(primero.link->Enviar(C(242) + C(primero.id)));
    ASSERT_TRUE(Llega([&] { return host->Conexion.Equipo(static_cast<int16_t>(primero.id)) == nullptr; }));
    const TCoche* suyo = Coche(primero.coche);
    ASSERT_NE(suyo, nullptr);
    ASSERT_EQ(suyo->EstadoRedCoche, RedFuera);

    ASSERT_TRUE(Saludar(segundo, "127.0.44.2", "SEGUNDO"));
    ASSERT_EQ(segundo.id, primero.id) << "the id is handed out again";
    vivos.push_back(&segundo);
    Udp canal("127.0.44.2");
    ASSERT_TRUE(canal.Enviar(puerto, EnDatagrama(1, C(244) + C(segundo.id) + "1~" + segundo.token)));
    ASSERT_TRUE(Llega([&] { return canal.Recibidos() > 0; }));
    struct Caso {
        const char* que;
        bool porDatagrama;
        std::string texto;
    };
    const Caso casos[] = {
        {"a placement", false, Colocacion(primero.coche, *circuito)},
        {"a position", false, Movimiento(primero.coche, 4, *circuito)},
        {"a lap claim", false, Tiempo(primero.coche, 0, 1, Segundos(60.5), Segundos(61))},
        {"a position by datagram", true, C(249) + C(30) + Movimiento(primero.coche, 4, *circuito)},
        {"off the track by datagram", true, C(249) + C(30) + C(4) + C(primero.coche)},
    };
    int secuencia = 1;
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const uint64_t ajenas = host->Partida.SubtramasAjenas;
        ASSERT_TRUE(k.porDatagrama ? canal.Enviar(puerto, EnDatagrama(++secuencia, k.texto)) : segundo.link->Enviar(k.texto));
        EXPECT_TRUE(Llega([&] { return host->Partida.SubtramasAjenas > ajenas; })) << "refused, and counted";
        Paso();
        EXPECT_EQ(suyo->EstadoRedCoche, RedFuera);
        EXPECT_EQ(suyo->MejorVueltaClasificacion, Segundos(69.022));
        EXPECT_TRUE(suyo->ListaVueltasClasificacion.empty());
        EXPECT_EQ(suyo->Vueltas, 0);
    }
    // The honest ones: the neighbour drives off its place, the new holder brings its own car.
    const EstadoRemoto& suPosicion = host->Partida.Remoto(vecino.coche);
    const int antesX = static_cast<int>(suPosicion.ObjetivoX);
    ASSERT_TRUE(vecino.link->Enviar(enBox(2, 6)));
    EXPECT_TRUE(Llega([&] { return suPosicion.ObjetivoX > antesX + 4; }));
    EXPECT_TRUE(ConCoche(segundo, "SEGUNDO"));
    EXPECT_EQ(Coche(segundo.coche)->IDEquipo, segundo.id);
    EXPECT_EQ(host->Partida.SubtramasAjenas, std::size(casos));
}

// A player who joins a game under way sees the whole table, the cars of
// drivers who are out included.
TEST_F(Plazas, AJoinerSeesTheWholeTableOutCarsIncluded) {
    Hospedar(8);
    host->sb_ClasificacionClick();
    std::vector<Par> pares(3);
    for (size_t i = 0; i < pares.size(); ++i) {
        ASSERT_TRUE(Saludar(pares[i], "127.0.44." + std::to_string(i + 1), "FUERA" + std::to_string(i)));
        ASSERT_TRUE(ConCoche(pares[i], "FUERA" + std::to_string(i)));
        Conducir(pares[i]);
        Coche(pares[i].coche)->MejorVueltaClasificacion = Segundos(70 + static_cast<double>(i));
        vivos.push_back(&pares[i]);
    }
    Esperar(11000);
    // Two leave the game; their cars stay, out, with their times.
    vivos = {&pares[0]};
    pares[1].link.reset();
    pares[2].link.reset();
    Esperar(40000);
    ASSERT_EQ(host->ListaCoches.size(), 3u);
    ASSERT_GE(UnirCliente("REAL", 5000), 0);
    for (int t = 0; t < 2000; t += kPaso) Paso();
    std::vector<std::string> enHost, enCliente;
    for (const TCoche* c : host->ListaCoches) enHost.push_back(c->Nombre);
    for (const TCoche* c : cliente->ListaCoches) enCliente.push_back(c->Nombre);
    std::sort(enHost.begin(), enHost.end());
    std::sort(enCliente.begin(), enCliente.end());
    EXPECT_EQ(enCliente, enHost);
}



// ---- 9. Places a process holds by its links ----

// One process from one address opens links, each bringing the four cars a
// program may, places them, drives each 80 px by possible steps and leaves
// it standing (or takes it back to its garage, or first claims the line
// ahead of it, the host taking that crossing: a line is no lap run). Beside it, the honest
// drivers it could be taken for: one who keeps driving his laps, one back
// in his garage after a run, one stopped on the track for a short while.
// After the idle time a newcomer comes: the
// game's own client, or six programs behind one address. Rows: the
// places, the process's links, what it does with its cars and how long
// after they moved the newcomer comes; the honest driver; whether the
// newcomer gets in (the honest driver always keeps his car).
enum class Honrado { Nadie, Conduce, EnGaraje, Parado, SeisProgramas };
struct FilaEnlaces {
    const char* nombre;
    int16_t plazas;
    int enlaces;
    bool alGaraje;
    int esperaMs;  // from the process's last move to the newcomer
    Honrado honrado;
    bool entra;
    bool aLaLinea = false;  // each car claims the line ahead before its garage
};
void PrintTo(const FilaEnlaces& f, std::ostream* os) { *os << f.nombre; }

const FilaEnlaces kFilasEnlaces[] = {
    {"one link of 4 cars driven 80 px and left standing, 4 places", 4, 1, false, 36000, Honrado::Nadie, true},
    {"2 links of 4 cars driven 80 px and left standing, 6 places", 6, 2, false, 36000, Honrado::Nadie, true},
    {"8 links of 4 cars driven 80 px and left standing, 32 places", 32, 8, false, 36000, Honrado::Nadie, true},
    {"2 links of 4 cars driven 80 px and back in their garages, 6 places, 3 min on", 6, 2, true, 181000,
     Honrado::Nadie, true},
    {"2 links of 4 cars driven to the line and back in their garages, 6 places, 3 min on", 6, 2, true, 181000,
     Honrado::Nadie, true, true},
    {"a driver in his garage after a lap beside 2 links of cars back from the line, 7 places, 3 min on", 7, 2,
     true, 181000, Honrado::EnGaraje, true, true},
    {"a driver who keeps driving his laps beside one link's standing cars, 5 places", 5, 1, false, 36000,
     Honrado::Conduce, true},
    {"a driver back in his garage after a lap beside one link's standing cars, 5 places", 5, 1, false, 36000,
     Honrado::EnGaraje, true},
    {"a driver who keeps driving his laps, 1 place", 1, 0, false, 36000, Honrado::Conduce, false},
    {"a driver in his garage between runs for 3 min, 1 place", 1, 0, false, 181000, Honrado::EnGaraje, false},
    {"a driver stopped on the track 10 s after a lap, 1 place", 1, 0, false, 10000, Honrado::Parado, false},
    {"six programs behind one address after 2 links of standing cars, 6 places", 6, 2, false, 36000,
     Honrado::SeisProgramas, true},
};

// A driver of the game that runs his out lap and a lap, every line taken.
class Corredores : public Vueltas {
protected:
    void CorrerUnaVuelta(const std::string& nombre, bool responde) {
        vivos.push_back(&p);
        ASSERT_TRUE(Saludar(p, "127.0.0.2", nombre));
        if (responde) {
            ASSERT_TRUE(Responder(*p.link, p.id));
        }
        ASSERT_TRUE(ConCoche(p, nombre));
        coche = CocheEn(*host, p.coche);
        ASSERT_NE(coche, nullptr);
        Colocar(-2);
        Arrancada();
        if (pos >= 0) ++vueltas;
        Vuelta({}, true);
        ASSERT_EQ(coche->Vueltas, 2) << "the out lap, its lines taken";
    }
};

class PlazasPorEnlaces : public Corredores, public ::testing::WithParamInterface<FilaEnlaces> {
protected:
    // A link of the process with the cars the host took of it.
    struct Enlace {
        Par par;
        std::vector<int> coches;
    };
    // Four cars asked for, described and placed on one link.
    void Traer(Enlace& e, int n) {
        for (int k = 0; k < kCochesPorPrograma; ++k) {
            const std::string nombre = "E" + std::to_string(n) + "C" + std::to_string(k);
            const std::string numero = Numero(e.par, nombre);
            if (numero.size() < 3) continue;
            const int coche = DecodificarByte(numero[1]);
            ASSERT_TRUE(e.par.link->Enviar(Descripcion(coche, e.par.id, nombre)));
            ASSERT_TRUE(Despues(e.par));
            if (!CocheEn(*host, coche)) continue;
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(e.par.link->Enviar(Colocacion(coche, *circuito)));
            ASSERT_TRUE(Despues(e.par));
            // A box where another of its cars stands takes none: that car stays in its garage.
            if (host->Partida.ColocacionesRechazadas == rechazadas) e.coches.push_back(coche);
        }
        ASSERT_TRUE(Despues(e.par));
    }
    static constexpr int kCochesPorPrograma = PartidaRed::kCochesPorPrograma;
};

TEST_P(PlazasPorEnlaces, AProcessHoldsNoMorePlacesThanTheCarsItKeepsDriving) {
    const FilaEnlaces& f = GetParam();
    SCOPED_TRACE(f.nombre);
    circuito->TiempoVueltaRapida = recordOriginal;
    Hospedar(f.plazas);
    Paso();
    const bool conHonrado =
        f.honrado == Honrado::Conduce || f.honrado == Honrado::EnGaraje || f.honrado == Honrado::Parado;
    if (conHonrado) {
        // He came first: the first a newcomer's room would be made from.
        ASSERT_NO_FATAL_FAILURE(CorrerUnaVuelta("HONRADO", false));
        if (f.honrado == Honrado::EnGaraje) {
            ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
        }
    }
    // The process: its links from one address, their cars driven 80 px.
    std::vector<Enlace> enlaces(static_cast<size_t>(f.enlaces));
    for (size_t i = 0; i < enlaces.size(); ++i) {
        ASSERT_TRUE(Saludar(enlaces[i].par, "127.0.51.1", "PROCESO" + std::to_string(i)));
        ASSERT_TRUE(Responder(*enlaces[i].par.link, enlaces[i].par.id));
        vivos.push_back(&enlaces[i].par);
        ASSERT_NO_FATAL_FAILURE(Traer(enlaces[i], static_cast<int>(i)));
    }
    size_t suyos = 0;
    for (const Enlace& e : enlaces) suyos += e.coches.size();
    if (f.enlaces > 0) {
        EXPECT_EQ(host->ListaCoches.size(), static_cast<size_t>(f.plazas)) << "the process took every place left";
    }
    const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
    for (int t = 250; t <= 2500; t += 250) {
        Paso(250);
        const int dx = std::min(80, static_cast<int>(empuje * t * t / 2));
        for (Enlace& e : enlaces)
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(Movimiento(c, dx, *circuito)));
    }
    int cruces = 0;
    // Unseen for a few seconds, each car could be at the line ahead by now.
    if (f.aLaLinea)
        for (int t = 0; t < 5000; t += 250) Paso(250);
    for (Enlace& e : enlaces) {
        if (f.aLaLinea) {
            // The start crossing: the first line of a car's session.
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(Tiempo(c, 3, 1, SinTiempo, 0)));
            ASSERT_TRUE(Despues(e.par));
            for (int c : e.coches) cruces += CocheEn(*host, c)->Vueltas == 1;
        }
        if (f.alGaraje) {
            for (int c : e.coches) ASSERT_TRUE(e.par.link->Enviar(C(4) + C(c)));
        }
        if (!e.coches.empty()) {
            ASSERT_TRUE(Despues(e.par));
        }
    }
    if (f.aLaLinea) {
        EXPECT_EQ(cruces, static_cast<int>(suyos)) << "the host took each car's line";
    }
    for (const Enlace& e : enlaces)
        for (int c : e.coches) {
            const EstadoRemoto& r = host->Partida.Remoto(c);
            ASSERT_GE(r.ObjetivoX - Sitio(c, *circuito).X, 70) << "car " << c << " drove its 80 px";
        }
    // The idle time: the honest driver drives his laps meanwhile, or reads
    // his garage, or stands where his lap ended.
    const double hasta = plat::Now() + Segundos(f.esperaMs / 1000.0);
    while (plat::Now() < hasta) {
        if (f.honrado == Honrado::Conduce) Vuelta({});
        else Paso(250);
    }
    int entran = 0;
    if (f.honrado == Honrado::SeisProgramas) {
        std::vector<Par> seis(6);
        for (size_t i = 0; i < seis.size(); ++i) {
            if (!Saludar(seis[i], "127.0.52.1", "SEIS" + std::to_string(i))) continue;
            ASSERT_TRUE(Responder(*seis[i].link, seis[i].id));
            vivos.push_back(&seis[i]);
            entran += ConCoche(seis[i], "SEIS" + std::to_string(i));
        }
        EXPECT_EQ(entran, 6);
        vivos.clear();
    } else {
        const int ms = UnirCliente("REAL", 5000);
        EXPECT_EQ(ms >= 0, f.entra) << ms;
        entran = ms >= 0;
    }
    if (conHonrado) {
        const TCoche* suyo = CocheEn(*host, p.coche);
        ASSERT_NE(suyo, nullptr) << "the honest driver keeps his car";
        EXPECT_EQ(suyo->Nombre, "HONRADO");
    }
    EXPECT_LE(host->ListaCoches.size(), static_cast<size_t>(f.plazas));
    std::printf("[ figura ] %s: el proceso tuvo %zu coches (%d cruzaron la linea); entran %d tras %d ms\n", f.nombre,
                suyos, cruces, entran, f.esperaMs);
}

INSTANTIATE_TEST_SUITE_P(Filas, PlazasPorEnlaces, ::testing::ValuesIn(kFilasEnlaces));

// A full game of one place, its driver a client of the game that ran a lap
// and read his garage past his first minutes (his time to choose drivers
// is over). Links that answer their welcome as clients hold the slots left
// beside his; he goes out, drives 80 px and stands 60 s (his car then holds
// no place, as any car that stands); 40 s into his stand a second crowd
// comes, from twenty addresses, each link closing after 3 s and coming
// again. His link is never the one dropped for a newcomer's: his car is in
// the game. The crowds' links, which bring no car, are dropped as ever and
// hold no more than their allowance; he then drives on.
TEST_F(Corredores, UnderALinkFloodAnHonestDriverWhoStandsKeepsHisLinkAndDrivesOn) {
    circuito->TiempoVueltaRapida = recordOriginal;
    Hospedar(1);
    Paso();
    ASSERT_NO_FATAL_FAILURE(CorrerUnaVuelta("PARADO", true));
    ASSERT_TRUE(p.link->Enviar(C(4) + C(p.coche)));
    for (int t = 0; t < 240000; t += 1000) Paso(1000);
    int paso = kPaso;
    Multitud quietos, llegan;
    quietos.habla = llegan.habla = Habla::Cliente;
    llegan.vidaMs = 3000;
    llegan.reconecta = true;
    bool conLlegan = false;
    quietos.Empezar(puerto, 8, 8, 12);
    inundacion = [&] {
        quietos.Paso(paso);
        if (conLlegan) llegan.Paso(paso);
    };
    for (int t = 0; t < 10000; t += kPaso) Paso();
    auto deLaRed = [&](const char* red) {
        int n = 0;
        for (auto& e : host->Conexion.Equipos())
            n += e.get() != host->Conexion.EquipoPropio && e->Socket && e->IP.rfind(red, 0) == 0;
        return n;
    };
    const int quietosAntes = deLaRed("127.0.12.");
    const PuntoSalida sitio = Sitio(p.coche, *circuito);
    const double empuje = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) / 6000;
    auto conducir = [&](int desde, int hasta) {
        for (int t = 250; desde + empuje * (t - 250) * (t - 250) / 2 < hasta; t += 250) {
            Paso(250);
            const int dx = std::min(hasta, desde + static_cast<int>(empuje * t * t / 2));
            ASSERT_TRUE(p.link->Enviar(Movimiento(p.coche, dx, *circuito)));
        }
        ASSERT_TRUE(Despues(p));
    };
    ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche, *circuito)));
    ASSERT_TRUE(Despues(p));
    conducir(0, 80);
    ASSERT_GE(host->Partida.Remoto(p.coche).ObjetivoX - sitio.X, 70);
    // He stands.
    paso = 250;
    for (int t = 0; t < 40000; t += paso) Paso(paso);
    EXPECT_FALSE(host->Partida.OcupaPlaza(*coche)) << "a car that stands 40 s holds no place";
    llegan.Empezar(puerto, 20, 20, 13);
    conLlegan = true;
    for (int t = 0; t < 20000; t += paso) Paso(paso);
    const TQNBEquipo* suyo = host->Conexion.Equipo(static_cast<int16_t>(p.id));
    const bool sigue = suyo && suyo->Conectado && suyo->Socket;
    EXPECT_TRUE(sigue) << "his link kept";
    const int quietosDespues = deLaRed("127.0.12."), lleganDentro = deLaRed("127.0.13.");
    conducir(80, 200);
    const EstadoRemoto& r = host->Partida.Remoto(p.coche);
    EXPECT_GE(r.ObjetivoX - sitio.X, 180) << "he drives on";
    EXPECT_FALSE(host->Partida.Retenido(p.coche));
    ASSERT_NE(CocheEn(*host, p.coche), nullptr);
    EXPECT_EQ(CocheEn(*host, p.coche)->Nombre, "PARADO");
    int sinCoche = 0;
    for (auto& e : host->Conexion.Equipos())
        sinCoche += e.get() != host->Conexion.EquipoPropio && e->Socket && !host->Partida.EquipoConCoche(e->Id);
    EXPECT_LE(sinCoche, host->Conexion.MaxSinCoche());
    EXPECT_LT(quietosDespues, quietosAntes) << "links without a car make way for newcomers";
    EXPECT_GT(llegan.abiertas, 100u);
    std::printf("[ figura ] parado 60 s: enlace %s, avanza hasta %.0f px; enlaces quietos %d y luego %d, de la "
                "segunda multitud %d dentro de %llu abiertas\n",
                sigue ? "sigue" : "CORTADO", r.ObjetivoX - sitio.X, quietosAntes, quietosDespues, lleganDentro,
                static_cast<unsigned long long>(llegan.abiertas));
}

}  // namespace hostiles
