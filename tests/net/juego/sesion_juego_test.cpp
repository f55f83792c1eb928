// The game seen from the player's side: drivers removed by session, leaving
// with local drivers, the chat store's pieces, chat lines sent and the
// addresses a join reads.
#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "net/juego/sesion_red.h"
#include "tests/net/juego/juego_fixture.h"

namespace juego {
namespace {

TEST(SesionJuego, RemovalDeletesOrKeepsTheCarAsOutBySession) {
    struct Caso {
        const char* que;
        int sesion;
        bool tiempoValido;
        bool definitivo;
        bool borrado;
    };
    const Caso casos[] = {
        {"practice", SesionPracticas, true, false, true},
        {"qualifying with a time", SesionClasificacion, true, false, false},
        {"qualifying without a time", SesionClasificacion, false, false, true},
        {"race", SesionCarreraEnCurso, false, false, false},
        {"race, for good", SesionCarreraEnCurso, false, true, true},
    };
    for (const Caso& k : casos) {
        Instancia i(true);
        TCoche& ana = i.Remoto(4, 2, "ANA");
        i.s.TipoSesion = k.sesion;
        if (k.tiempoValido) ana.MejorVueltaClasificacion = 80.0 / 86400;
        EXPECT_EQ(i.p.QuitarJugador(4, '2', k.definitivo), k.borrado) << k.que;
        if (k.borrado) {
            EXPECT_TRUE(i.s.ListaCoches.empty()) << k.que;
            EXPECT_EQ(CochesPorID[4], nullptr) << k.que;
        } else {
            ASSERT_EQ(i.s.ListaCoches.size(), 1u) << k.que;
            EXPECT_EQ(ana.EstadoRedCoche, RedFuera) << k.que;
            EXPECT_EQ(ana.EstadoCoche, 0) << k.que;  // link lost
            EXPECT_EQ(ana.ClaveOrden, 249) << k.que;
            EXPECT_FALSE(ana.Visible) << k.que;
            // A car already out gets no second line.
            const size_t lineas = i.p.ListaChat.size();
            i.p.QuitarJugador(4, '1', false);
            EXPECT_EQ(i.p.ListaChat.size(), lineas) << k.que;
        }
    }
}

TEST(SesionJuego, LeavingWithTwoLocalDriversSendsOneMessageOfBothRemovals) {
    Instancia cliente(false);
    cliente.Local(3, "PEPE");
    cliente.Local(7, "JUAN");
    cliente.Remoto(4, 1, "ANA");
    cliente.Remoto(5, 1, "LUIS");
    bool desconectado = false;
    cliente.p.Desconectar = [&] { desconectado = true; };
    cliente.p.AbandonarPartida(false);
    ASSERT_EQ(cliente.canal.enviados.size(), 1u);
    EXPECT_EQ(cliente.canal.enviados[0].texto, Sub(SubTramaQuitar, 3, "1") + Sub(SubTramaQuitar, 7, "1"));
    EXPECT_TRUE(desconectado);
    EXPECT_TRUE(cliente.s.ListaCoches.empty());
    for (int id : {3, 4, 5, 7}) EXPECT_EQ(CochesPorID[static_cast<size_t>(id)], nullptr) << id;
    EXPECT_EQ(cliente.s.TipoSesion, SesionNinguna);
}

// An expulsion counts only from the host; the second one in a game takes
// the player back to the menu, and the program goes on.
TEST(SesionJuego, ExpulsionsComeOnlyFromTheHostAndTheSecondEndsTheGameNotTheProgram) {
    Instancia cliente(false);
    cliente.Local(3, "PEPE");
    cliente.Local(7, "JUAN");
    int intro = 0;
    cliente.p.IrAIntro = [&] { ++intro; };
    // The player is told each time: after the frame while the game goes on,
    // at once when it ends.
    std::vector<std::string> avisos, mensajes;
    cliente.p.Avisar = [&](const std::string& t) { avisos.push_back(t); };
    cliente.p.MostrarMensaje = [&](const std::string& t) { mensajes.push_back(t); };
    cliente.Recibir(3, Sub(SubTramaQuitar, 3, "4"));  // not the host
    EXPECT_EQ(cliente.s.ListaCoches.size(), 2u);
    EXPECT_TRUE(avisos.empty());
    cliente.Recibir(1, Sub(SubTramaQuitar, 3, "4"));
    EXPECT_EQ(cliente.s.ListaCoches.size(), 1u);
    EXPECT_EQ(intro, 0);
    ASSERT_EQ(avisos.size(), 1u);
    EXPECT_NE(avisos[0].find("PEPE"), std::string::npos) << avisos[0];
    EXPECT_TRUE(mensajes.empty());
    cliente.Recibir(1, Sub(SubTramaQuitar, 7, "4"));
    EXPECT_EQ(intro, 1);
    EXPECT_TRUE(cliente.s.ListaCoches.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("JUAN"), std::string::npos) << mensajes[0];
}

// A peer back on a new link is told the game again: its settings, every
// car, and every car's grid place (one sub-frame 11 each), to it alone.
TEST(SesionJuego, APeerBackOnANewLinkGetsTheSettingsTheCarsAndTheGrid) {
    Instancia host(true);
    host.s.TipoSesion = SesionCarreraEnCurso;
    host.Local(3, "PEPE").NumeroParrilla = 2;
    host.Remoto(4, 5, "ANA").NumeroParrilla = 1;
    host.p.OnlineVuelveEquipo(5);
    ASSERT_GE(host.canal.enviados.size(), 3u);
    for (const auto& e : host.canal.enviados) EXPECT_EQ(e.equipo, 5);
    EXPECT_EQ(DecodificarByte(host.canal.enviados[0].texto[0]), MensajeOpciones);
    EXPECT_EQ(host.canal.enviados.back().texto, Sub(SubTramaParrilla, 3, C(2)) + Sub(SubTramaParrilla, 4, C(1)));
    // A client has nothing to tell.
    Instancia cliente(false);
    cliente.Local(3, "PEPE");
    cliente.p.OnlineVuelveEquipo(1);
    EXPECT_TRUE(cliente.canal.enviados.empty());
}

TEST(SesionJuego, ATeamThatLeavesTakesItsDriversOutWithOneRemovalEach) {
    Instancia host(true);
    host.s.TipoSesion = SesionCarreraEnCurso;
    host.Remoto(4, 2, "ANA");
    host.Remoto(5, 2, "ANABOT");
    host.Remoto(6, 3, "LUIS");
    host.p.OnlineSaleEquipo(2, "EQUIPO", true);
    EXPECT_EQ(host.canal.enviados.size(), 3u);  // two removals, then the master
    EXPECT_EQ(host.canal.enviados[0].texto, Sub(SubTramaQuitar, 4, "2"));
    EXPECT_EQ(host.canal.enviados[1].texto, Sub(SubTramaQuitar, 5, "2"));
    EXPECT_EQ(CochesPorID[4]->EstadoRedCoche, RedFuera);
    EXPECT_EQ(CochesPorID[6]->EstadoRedCoche, RedEsperando);
}

// A team that joins or leaves is announced by its name; a team without one
// (a dedicated server bears none, a peer may say none) is not announced
// with a blank where its name should be: no line at all.
TEST(SesionJuego, ATeamIsAnnouncedByItsNameAndANamelessOneNotAtAll) {
    // The name is the peer's own text: quoted, without control characters,
    // no longer than a team name.
    struct Caso {
        const char* que;
        std::string nombre;
        bool entra, anunciado;
        std::string dicho;
    } casos[] = {
        {"named, joins", "ANFITRION", true, true, "\"ANFITRION\""},
        {"named, leaves", "ANFITRION", false, true, "\"ANFITRION\""},
        {"nameless, joins", "", true, false, ""},
        {"blank, joins", "   ", true, false, ""},
        {"nameless, leaves", "", false, false, ""},
        {"300 characters, joins", std::string(300, 'X'), true, true, "\"" + std::string(15, 'X') + "\""},
        {"a name that speaks as the program", "A\nEl jugador B ha", true, true, "\"AEl jugador B h\""},
    };
    for (const Caso& k : casos) {
        Instancia cliente(false);
        cliente.s.red.servidor = false;
        if (k.entra)
            cliente.p.OnlineEntraEquipo(1, k.nombre);
        else
            cliente.p.OnlineSaleEquipo(1, k.nombre, false);
        ASSERT_EQ(cliente.p.ListaChat.empty(), !k.anunciado) << k.que;
        if (!k.anunciado) continue;
        // One line, which the store may cut into entries.
        std::string linea;
        for (const EntradaChat& e : cliente.p.ListaChat) linea += e.Texto.substr(e.Texto.find('\xAC') + 1);
        EXPECT_NE(linea.find(" " + k.dicho + " "), std::string::npos) << k.que << ": " << linea;
        EXPECT_EQ(cliente.p.ListaChat[0].Origen, OrigenChat::Sistema) << k.que;
    }
}

// Lines of the chat store: 50 characters an entry, cut at line breaks and,
// for drivers, around links; the program's own lines between words.
TEST(SesionJuego, ChatLinesAreCutIntoEntries) {
    struct Caso {
        const char* que;
        std::string remitente;
        OrigenChat origen;
        std::string linea;
        std::vector<std::string> entradas;
    };
    const std::string a50(50, 'a'), b50(50, 'b'), c20(20, 'c');
    const Caso casos[] = {
        {"120 characters", "ANA", OrigenChat::Jugador, a50 + b50 + c20,
         {"ana\xAC" + a50, " \xAC" + b50, "\xAC" + c20}},
        {"a link from a driver", "ANA", OrigenChat::Jugador, "mira www.sitio.es ya",
         {"ana\xACmira", " \xACwww.sitio.es ", "\xACya"}},
        {"a link from the program", "cpu", OrigenChat::Sistema, "mira www.sitio.es ya", {"cpu\xACmira www.sitio.es ya"}},
        {"a line break", "ANA", OrigenChat::Jugador, "uno\ndos", {"ana\xACuno\n", "\xAC" "dos"}},
        {"a short line", "ANA", OrigenChat::Jugador, "hola", {"ana\xAChola"}},
        {"a long line from the program", "cpu", OrigenChat::Sistema,
         "the server has switched the qualifying strategy for the race off.",
         {"cpu\xACthe server has switched the qualifying strategy ", "\xAC" "for the race off."}},
        {"a long word from the program", "cpu", OrigenChat::Sistema, a50 + c20, {"cpu\xAC" + a50, "\xAC" + c20}},
    };
    for (const Caso& k : casos) {
        Instancia i(true);
        i.p.AgregarLineaChat(k.remitente, k.linea, k.origen);
        std::vector<std::string> vistas;
        for (const auto& e : i.p.ListaChat) vistas.push_back(e.Texto);
        EXPECT_EQ(vistas, k.entradas) << k.que;
    }
}

TEST(SesionJuego, OnTheTrackALongLineShowsInLinesOf46) {
    Instancia i(true);
    const std::string linea(60, 'x');
    i.p.AgregarLineaChat("ANA", linea, OrigenChat::Jugador);
    ASSERT_EQ(i.p.ListaMensajesPista.size(), 2u);
    EXPECT_EQ(i.p.ListaMensajesPista[0], "ANA: " + std::string(46, 'x'));
    EXPECT_EQ(i.p.ListaMensajesPista[1], std::string(8, ' ') + std::string(14, 'x'));
    // The program's own line breaks between words there too.
    i.p.AgregarLineaChat("cpu", "player PILOTO tries to join, but there are already 2 players.", OrigenChat::Sistema);
    ASSERT_EQ(i.p.ListaMensajesPista.size(), 4u);
    EXPECT_EQ(i.p.ListaMensajesPista[2], "cpu: player PILOTO tries to join, but there are");
    EXPECT_EQ(i.p.ListaMensajesPista[3], std::string(8, ' ') + "already 2 players.");
}

TEST(SesionJuego, TheStoresKeepTheNewestHundredLines) {
    Instancia i(true);
    for (int n = 0; n < 130; ++n) i.p.AgregarLineaChat("ANA", "linea " + std::to_string(n), OrigenChat::Jugador);
    ASSERT_EQ(i.p.ListaChat.size(), 100u);
    EXPECT_EQ(i.p.ListaChat.front().Texto, "ana\xAClinea 30");
    EXPECT_EQ(i.p.ListaMensajesPista.size(), 100u);
}

// A driver named like the program's own sender is still a driver: its
// lines are split at links and sound as a driver's.
TEST(SesionJuego, ADriverNamedCpuIsNoSystemSender) {
    Instancia i(false);
    std::vector<int> efectos;
    i.p.ReproducirEfecto = [&](int e) { efectos.push_back(e); };
    i.Remoto(4, 1, "CPU");
    i.Recibir(1, Sub(SubTramaChat, 4, "ver www.x.es$$"));
    ASSERT_EQ(i.p.ListaChat.size(), 2u);
    EXPECT_EQ(i.p.ListaChat[0].Origen, OrigenChat::Jugador);
    EXPECT_EQ(efectos, std::vector<int>{1});
}

TEST(SesionJuego, APrivateLineNeedsARecipientInTheGame) {
    Instancia cliente(false);
    std::vector<std::string> mensajes;
    cliente.p.MostrarMensaje = [&](const std::string& m) { mensajes.push_back(m); };
    cliente.Local(3, "PEPE");
    cliente.Remoto(4, 1, "ANA");
    EXPECT_FALSE(cliente.p.EnviarLineaChat(3, "/luis hola"));
    EXPECT_TRUE(cliente.canal.lotes.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0], Mensaje("m146") + "LUIS");
    // A recipient typed in lower case is found; the sender sees the line at once.
    EXPECT_TRUE(cliente.p.EnviarLineaChat(3, "/ana hola$$ que tal$"));
    ASSERT_EQ(cliente.canal.lotes.size(), 1u);
    EXPECT_EQ(cliente.canal.lotes[0], Sub(SubTramaChat, 3, "/ana hola que tal$$"));
    ASSERT_EQ(cliente.p.ListaChat.size(), 1u);
    EXPECT_EQ(cliente.p.ListaChat[0].Texto, "pepe\xAC(ANA) hola que tal");
    // Other marks of the frame grammar are harmless in a chat line and stay.
    cliente.canal.Olvidar();
    EXPECT_TRUE(cliente.p.EnviarLineaChat(3, "/ana 2==2 && a||b"));
    ASSERT_EQ(cliente.canal.lotes.size(), 1u);
    EXPECT_EQ(cliente.canal.lotes[0], Sub(SubTramaChat, 3, "/ana 2==2 && a||b$$"));
    // A public line of a client waits for the host's copy.
    EXPECT_TRUE(cliente.p.EnviarLineaChat(3, "hola"));
    EXPECT_EQ(cliente.p.ListaChat.size(), 2u);
}

TEST(SesionJuego, AnAddressGivesItsHostAndPortOr6500) {
    struct Caso {
        std::string texto, host;
        uint16_t puerto;
    };
    const Caso casos[] = {
        {"1.2.3.4:7000", "1.2.3.4", 7000}, {"host:abc", "host", 6500}, {"host", "host", 6500},
        {" host : 7001 ", "host", 7001},   {"host:99999", "host", 6500}, {"host:", "host", 6500},
    };
    for (const Caso& k : casos) {
        const DireccionPartida d = LeerDireccionPartida(k.texto);
        EXPECT_EQ(d.Host, k.host) << k.texto;
        EXPECT_EQ(d.Puerto, k.puerto) << k.texto;
    }
}

TEST(SesionJuego, JoiningWithoutAnAddressSaysSoAndOpensNothing) {
    SesionRed s(pruebas::CircuitoMuestra());
    EXPECT_FALSE(s.IniciarConexion(false));
    EXPECT_FALSE(s.Conexion.Activo);
}

}  // namespace
}  // namespace juego
