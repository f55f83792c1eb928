// What a peer may say to the host, and by which way: the lights asked for
// outside a race's grid or by a peer without a placed car; a datagram
// channel taken by another program of the same address, and by datagram
// what only the link may carry; refused datagrams as lines on the log.
// Each table row is one hostile act and what the host does with it; the
// honest counterpart of each act stays in the table too.
#include "tests/net/juego/hostiles.h"

namespace hostiles {

// ---- The lights (control message 107) ----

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

// ---- The datagram channel ----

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

// ---- The log ----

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

}  // namespace hostiles
