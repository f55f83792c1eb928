// Control messages: the game settings across two instances, votes, the
// master, race numbers and the messages a host never takes from a client.
#include <gtest/gtest.h>

#include "lang/textos_idioma.h"
#include "tests/net/juego/juego_fixture.h"

namespace juego {
namespace {

// Feeds raw control messages into in-memory game instances and checks what each one takes in,
// ignores or answers. An instance is built as host (true) or client (false); a message goes in
// with the team it comes from, the settings and state are then read back, and what the instance
// sends is caught by its channel. To join two instances, a test takes the text one host sent and
// hands it to a client, so both ends of the encoding are exercised. The one-character code made
// here goes before the body of each control message.
std::string Control(int codigo, const std::string& cuerpo = "") { return C(codigo) + cuerpo; }

TEST(Control, TheGameSettingsOfTheHostAreTheClientsAfterOneMessage) {
    std::string opciones;
    {
        // The host lives only inside this block: its encoded text is all that reaches the client,
        // so a value seen there later must have travelled in the message.
        Instancia host(true);
        host.s.VueltasPractica = 7;
        host.s.VueltasClasificacion = 3;
        host.s.VueltasCarrera = 12;
        host.p.MaxJugadores = 16;
        host.s.TiempoPractica = 25;
        host.s.TiempoClasificacion = 12;
        host.s.Opciones.Colisiones = false;
        host.s.Opciones.Ruedas = false;
        host.s.Opciones.BloqueoABS = 40;
        host.s.PartidaPorVotos = true;
        host.s.Opciones.Estrategia = true;
        host.s.PrevisionMeteo = std::string(61, C(30)[0]);
        // The session type also decides where the forecast lands: sent during qualifying, the
        // client is expected to hold it in PrevisionClasificacion.
        host.s.TipoSesion = SesionClasificacion;
        host.p.VozServidor = "voz.example";
        host.p.VozClave = "secreta";
        host.p.EnviarOpcionesPartida(0, false, false);
        ASSERT_EQ(host.canal.enviados.size(), 1u);
        opciones = host.canal.enviados[0].texto;
    }
    Instancia cliente(false);
    // Set before the message arrives, so that settings which overwrote the mode would show in the
    // check further down.
    cliente.s.ModoJuego = 1;
    // The garage is told once the settings are in (to show them on its switches).
    bool colisionesAlAvisar = true;
    int avisos = 0;
    cliente.p.OpcionesAplicadas = [&](bool) { ++avisos, colisionesAlAvisar = cliente.s.Opciones.Colisiones; };
    cliente.Recibir(1, opciones);
    EXPECT_EQ(avisos, 1);
    EXPECT_FALSE(colisionesAlAvisar);
    EXPECT_EQ(cliente.s.VueltasPractica, 7);
    EXPECT_EQ(cliente.s.VueltasClasificacion, 3);
    EXPECT_EQ(cliente.s.VueltasCarrera, 12);
    EXPECT_EQ(cliente.p.MaxJugadores, 16);
    EXPECT_EQ(cliente.s.TiempoPractica, 25);
    EXPECT_EQ(cliente.s.TiempoClasificacion, 12);
    EXPECT_FALSE(cliente.s.Opciones.Colisiones);
    EXPECT_FALSE(cliente.s.Opciones.Ruedas);
    EXPECT_EQ(cliente.s.Opciones.BloqueoABS, 40);
    // Not assigned by this test on either side, unlike the other options compared here.
    EXPECT_EQ(cliente.s.Opciones.BloqueoRelacion, 201);
    EXPECT_TRUE(cliente.s.PartidaPorVotos);
    EXPECT_TRUE(cliente.s.Opciones.Estrategia);
    EXPECT_EQ(cliente.s.TipoSesion, SesionClasificacion);
    EXPECT_EQ(cliente.p.PrevisionClasificacion, std::string(61, C(30)[0]));
    EXPECT_EQ(cliente.p.VozServidor, "voz.example");
    EXPECT_EQ(cliente.p.VozClave, "secreta");
    // An empty championship code keeps the game mode.
    EXPECT_EQ(cliente.s.ModoJuego, 1);
    // Each switch that changed is told once (the store cuts a line into
    // entries: its lines are its entries joined again).
    auto veces = [&](const char* clave) {
        std::vector<std::string> lineas;
        for (const auto& e : cliente.p.ListaChat) {
            const size_t marca = e.Texto.find('\xAC');
            // The test for marca <= 1 must come first: without a mark find gives npos, and a
            // string of that length cannot be built. For such an entry marca + 1 wraps to 0 below,
            // so its whole text is kept.
            const bool sigue = marca <= 1 && e.Texto.substr(0, marca) == std::string(marca, ' ');
            // The check for an empty list gives back() a line to add to even when the first entry
            // looks like a continuation.
            if (!sigue || lineas.empty()) lineas.emplace_back();
            lineas.back() += e.Texto.substr(marca + 1);
        }
        int n = 0;
        for (const std::string& l : lineas) n += l.find(Mensaje(clave)) != std::string::npos;
        return n;
    };
    const int colisiones = veces("m77"), ruedas = veces("m210"), estrategia = veces("m233");
    EXPECT_EQ(colisiones, 1);
    EXPECT_EQ(ruedas, 1);
    EXPECT_EQ(estrategia, 1);
}

TEST(Control, ShortSettingsChangeNothing) {
    Instancia cliente(false);
    int avisos = 0;
    cliente.p.OpcionesAplicadas = [&](bool) { ++avisos; };
    // A body of 87 characters is refused as a whole: the callback is not run, and the session and
    // the collisions keep the values they had before the message.
    cliente.Recibir(1, Control(MensajeOpciones, std::string(87, C(3)[0])));
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(cliente.s.TipoSesion, SesionNinguna);
    EXPECT_TRUE(cliente.s.Opciones.Colisiones);
}

TEST(Control, AProposalCountsOnlyFromTheMasterAndAnUnknownCircuitIsAnsweredWithTheHostsSettings) {
    Instancia host(true);
    host.Remoto(4, 2, "ANA");
    host.Remoto(5, 3, "LUIS");
    // The master is put straight into the channel, without ElegirMaster, so no message about it is
    // recorded and the check for an empty list below holds.
    host.canal.master = 3;
    std::string propuesta;
    {
        Instancia otro(true);
        // The circuit is chosen by its index in the sender's own list, and this list holds just a
        // name the host does not have. The practice time of 33 is the marker that would show on
        // the host if the proposal were taken.
        otro.s.ListaCircuitos = {"OTRO"};
        otro.s.CircuitoElegido = 0;
        otro.s.TiempoPractica = 33;
        propuesta = otro.p.CuerpoOpciones(false);
    }
    // Team 2 is not the master, so its proposal gets no reply at all; the same text from team 3
    // gets two, the unknown circuit and the host's settings.
    host.Recibir(2, Control(MensajeOpciones, propuesta));
    EXPECT_TRUE(host.canal.enviados.empty());
    host.Recibir(3, Control(MensajeOpciones, propuesta));
    EXPECT_EQ(host.canal.Controles(MensajeSinCircuito), 1);
    EXPECT_EQ(host.canal.Controles(MensajeOpciones), 1);
    EXPECT_NE(host.s.TiempoPractica, 33);
}

// What only a host sends: a client cannot make itself master, or answer
// its own race number, through the host.
TEST(Control, TheHostIgnoresWhatOnlyAHostSends) {
    for (int codigo : {MensajeMaster, MensajeSinCircuito, MensajeVersion, MensajeInicioCarrera, MensajeNumero}) {
        // A new host for each code, so that a change made by one message cannot be taken for the
        // effect of another.
        Instancia host(true);
        host.Remoto(4, 2, "ANA");
        // The body is one that would leave a trace if it were taken: its first character is the
        // sender's own team, 2, which would become the master, or the assigned number in the case
        // of MensajeNumero.
        host.Recibir(2, Control(codigo, C(2) + C(7) + "112" + std::string(20, C(1)[0])));
        EXPECT_EQ(host.canal.master, 0) << codigo;
        EXPECT_EQ(host.s.InicioCarrera, 0) << codigo;
        EXPECT_EQ(host.p.NumeroAsignado, 0) << codigo;
        EXPECT_TRUE(host.p.ListaChat.empty()) << codigo;
    }
}

TEST(Control, AVersionOtherThanTheOwnLeavesTheGame) {
    Instancia cliente(false);
    std::vector<std::string> mensajes;
    cliente.p.MostrarMensaje = [&](const std::string& m) { mensajes.push_back(m); };
    bool intro = false;
    cliente.p.IrAIntro = [&] { intro = true; };
    // Gives the client a car, so that the empty list afterwards shows that leaving the game
    // cleared it.
    cliente.Local(3, "PEPE");
    cliente.Recibir(1, Control(MensajeVersion, "111" + CodificarTiempo(0.001) + CodificarTiempo(0.0003) +
                                                  CodificarTiempo(0.0006) + "ANA"));
    EXPECT_TRUE(intro);
    EXPECT_TRUE(cliente.s.ListaCoches.empty());
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_NE(mensajes[0].find("1.11"), std::string::npos);

    Instancia otro(false);
    // Times travel as fractions of a day, hence the division by 86400. After the lap come two
    // running times, not sector lengths: with 90, 30 and 62 seconds, sector 2 is 62 - 30 = 32 and
    // sector 3 is 90 - 62 = 28.
    otro.Recibir(1, Control(MensajeVersion, "112" + CodificarTiempo(90.0 / 86400) + CodificarTiempo(30.0 / 86400) +
                                               CodificarTiempo(62.0 / 86400) + "ANA"));
    EXPECT_NEAR(otro.s.VueltaRapidaSesion.TiempoSector3 * 86400, 28, 0.01);
    EXPECT_NEAR(otro.s.VueltaRapidaSesion.TiempoSector2 * 86400, 32, 0.01);
    EXPECT_EQ(otro.s.VueltaRapidaSesion.Piloto, "ANA");
}

// Three voters: the second vote for a letter wins; the same car again, or
// another letter in between, does not count (but is still relayed).
TEST(Control, TheSecondOfThreeVotersWinsAndARepeatOrAnotherLetterDoesNotCount) {
    Instancia host(true);
    host.s.PartidaPorVotos = true;
    host.Remoto(4, 2, "ANA");
    host.Remoto(5, 3, "LUIS");
    host.Remoto(6, 4, "EVA");
    ASSERT_EQ(host.p.ContarVotantes(), 3);
    host.Recibir(2, Sub(SubTramaVoto, 4, "L"));
    EXPECT_EQ(host.s.VotosVotacion, 1);
    host.Recibir(2, Sub(SubTramaVoto, 4, "L"));
    EXPECT_EQ(host.s.VotosVotacion, 1);
    host.Recibir(3, Sub(SubTramaVoto, 5, "U"));
    EXPECT_EQ(host.s.VotosVotacion, 1);
    EXPECT_TRUE(host.s.Opciones.Ruedas);
    // Three votes came in and three batches went out, although just one of the votes has counted
    // so far.
    EXPECT_EQ(host.canal.lotes.size(), 3u);
    EXPECT_TRUE(host.s.Opciones.Colisiones);
    // The vote for U did not replace the one under way: L still stands at one, so this second
    // voter decides it. Collisions are switched off, the settings go out once and the count
    // returns to zero for the next vote.
    host.Recibir(3, Sub(SubTramaVoto, 5, "L"));
    EXPECT_FALSE(host.s.Opciones.Colisiones);
    EXPECT_EQ(host.canal.Controles(MensajeOpciones), 1);
    EXPECT_EQ(host.s.VotosVotacion, 0);
    // The count is shown with the vote.
    EXPECT_NE(host.p.ListaChat[0].Texto.find("(1/3)"), std::string::npos);
}

// A decided option vote goes to the garage's switch when one is bound (it
// applies, announces and sends the settings itself); a session letter and
// an unbound or refusing garage keep the host's own handling.
TEST(Control, ADecidedOptionVoteTurnsTheGaragesSwitchWhenOneIsBound) {
    struct Caso {
        const char* letra;
        bool enlazado, acepta;
        std::string esperado;  // letters the garage was given
        int opcionesEnviadas;  // -1: not looked at
    } casos[] = {
        {"U", true, true, "U", 0},
        {"U", true, false, "U", 1},
        {"U", false, false, "", 1},
        {"P", true, true, "", -1},
    };
    for (const Caso& c : casos) {
        Instancia host(true);
        host.s.PartidaPorVotos = true;
        // With a single voter, one vote is enough to decide, so each case needs just one message.
        host.Remoto(4, 2, "ANA");
        std::string dadas;
        // When the case is not bound, the callback stays empty, which is how the host tells that
        // there is no garage switch to use.
        if (c.enlazado)
            host.p.AplicarVotoOpcion = [&](char l) {
                dadas += l;
                return c.acepta;
            };
        host.Recibir(2, Sub(SubTramaVoto, 4, c.letra));
        EXPECT_EQ(dadas, c.esperado) << c.letra << c.enlazado << c.acepta;
        if (c.opcionesEnviadas >= 0) {
            // Compares two yes-or-no answers: whether the host sent any settings, and whether the
            // case expects it to.
            EXPECT_EQ(host.canal.Controles(MensajeOpciones) > 0, c.opcionesEnviadas == 1) << c.enlazado << c.acepta;
        }
        if (std::string(c.letra) == "U") {
            // The callback here changes nothing itself, so Ruedas stays true when the garage
            // accepts. It turns false when the host handles the vote, after a refusal or with
            // nothing bound.
            EXPECT_EQ(host.s.Opciones.Ruedas, c.enlazado && c.acepta) << c.enlazado << c.acepta;
        }
    }
}

TEST(Control, WithoutVotingTheVotesAreShownButNeverDecide) {
    Instancia host(true);
    host.Remoto(4, 2, "ANA");
    host.Remoto(5, 3, "LUIS");
    host.Recibir(2, Sub(SubTramaVoto, 4, "L"));
    // Both of the two voters have now asked for the same letter, which would decide the vote if
    // voting were on.
    host.Recibir(3, Sub(SubTramaVoto, 5, "L"));
    EXPECT_TRUE(host.s.Opciones.Colisiones);
    ASSERT_EQ(host.p.ListaChat.size(), 2u);
    EXPECT_EQ(host.p.ListaChat[1].Texto.find("(2/"), std::string::npos);
}

TEST(Control, TheMasterIsNoneWithAHostDriverElseTheAskedThePreviousOrTheFirst) {
    Instancia conPiloto(true);
    conPiloto.Local(1, "HOST");
    conPiloto.Remoto(4, 2, "ANA");
    conPiloto.Remoto(5, 3, "LUIS");
    // Team 3 has a car and would be a valid choice, but the host's own driver comes first and the
    // master stays 0.
    conPiloto.p.ElegirMaster(false, 3);
    EXPECT_EQ(conPiloto.canal.master, 0);

    Instancia dedicado(true);
    dedicado.Remoto(4, 2, "ANA");
    dedicado.Remoto(5, 3, "LUIS");
    dedicado.p.ElegirMaster(false, 3);
    EXPECT_EQ(dedicado.canal.master, 3);
    // Asking for 0 names nobody, so the previous master is kept; with true as the first argument,
    // further down, the previous one is dropped and the first team, 2, is taken.
    dedicado.p.ElegirMaster(false, 0);
    EXPECT_EQ(dedicado.canal.master, 3);
    dedicado.p.ElegirMaster(false, 9);  // a team with no car
    EXPECT_EQ(dedicado.canal.master, 3);
    dedicado.p.ElegirMaster(true, 0);
    EXPECT_EQ(dedicado.canal.master, 2);
    // One message for each of the four calls, including the two that left the master as it was.
    EXPECT_EQ(dedicado.canal.Controles(MensajeMaster), 4);
    EXPECT_EQ(dedicado.canal.enviados.back().texto, Control(MensajeMaster, C(2)));
}

TEST(Control, RaceNumbersAreReusedSkippedWrappedAndRefusedWhenAllAreHeld) {
    Instancia host(true);
    TCoche& fuera = host.Remoto(1, 2, "ANA");
    fuera.EstadoRedCoche = RedFuera;
    host.Remoto(2, 3, "LUIS");
    // A driver coming back gets the number of his car that is out.
    EXPECT_EQ(host.p.AsignarNumeroCoche("ana"), 1);
    // Numbers on cars and numbers handed out are skipped.
    EXPECT_EQ(host.p.AsignarNumeroCoche("EVA"), 3);
    EXPECT_EQ(host.p.AsignarNumeroCoche("RAUL"), 4);
    for (int n = 5; n <= 99; ++n) EXPECT_EQ(host.p.AsignarNumeroCoche("X" + std::to_string(n)), n);
    // Past 99 the handed-out list starts again.
    EXPECT_EQ(host.p.AsignarNumeroCoche("OTRO"), 3);
    // Puts a car on every number from 3 to 99; with 1 and 2 already taken there is none left to
    // give.
    for (int n = 3; n <= 99; ++n) host.Remoto(n, 5, "C" + std::to_string(n));
    EXPECT_EQ(host.p.AsignarNumeroCoche("NADIE"), -1);
    // The join is refused with an answer too short to hold a number.
    host.canal.Olvidar();
    host.Recibir(5, Control(MensajePedirNumero, "NADIE"));
    ASSERT_EQ(host.canal.enviados.size(), 1u);
    EXPECT_EQ(host.canal.enviados[0].texto.size(), 1u);
    Instancia cliente(false);
    // The client reads the answer without a number as a refusal and stores -1, which differs from
    // the 0 of a client that has had no answer.
    cliente.Recibir(1, host.canal.enviados[0].texto);
    EXPECT_EQ(cliente.p.NumeroAsignado, -1);
    cliente.Recibir(1, Control(MensajeNumero, C(7) + C(120)));
    EXPECT_EQ(cliente.p.NumeroAsignado, 7);
    EXPECT_EQ(cliente.p.ClaveAsignada, 120);
}

TEST(Control, LightsAndTheRaceStartFollowTheHost) {
    Instancia cliente(false);
    cliente.s.TipoSesion = SesionCarreraEnCurso;
    cliente.Recibir(1, Control(MensajeInicioCarrera));
    EXPECT_NE(cliente.s.InicioCarrera, 0);
    const double inicio = cliente.s.InicioCarrera;
    // The clock moves on so that a second start message, if it were obeyed, would store a
    // different time; the first start must stand.
    cliente.s.reloj.Advance(1000);
    cliente.Recibir(1, Control(MensajeInicioCarrera));
    EXPECT_EQ(cliente.s.InicioCarrera, inicio);
}

// A client asking for the lights gets them from the host only when every car is placed.
TEST(Control, TheHostStartsTheLightsForAClientOnlyWhenEveryCarIsPlaced) {
    Instancia host(true);
    host.s.TipoSesion = SesionCarreraEnCurso;
    host.Remoto(4, 2, "ANA");
    TCoche& luis = host.Remoto(5, 3, "LUIS");
    // The car that is not placed belongs to another team than the one asking, so the host has to
    // look at all the cars and not just the asker's.
    luis.EstadoRedCoche = RedNoColocado;
    host.Recibir(2, Control(MensajeLuces));
    EXPECT_TRUE(host.s.controles.empty());
    luis.EstadoRedCoche = RedEsperando;
    host.Recibir(2, Control(MensajeLuces));
    EXPECT_EQ(host.s.controles, std::vector<int>{MensajeLuces});
}

TEST(Control, AMissingCarIsDescribedByTheHostOrByItsOwner) {
    Instancia host(true);
    host.Remoto(4, 2, "ANA");
    host.Recibir(3, Control(MensajePedirCoche, C(4)));
    ASSERT_EQ(host.canal.enviados.size(), 1u);
    // The answer goes to team 3, which asked, and not to team 2, which drives the car.
    EXPECT_EQ(host.canal.enviados[0].equipo, 3);
    EXPECT_EQ(DecodificarByte(host.canal.enviados[0].texto[0]), SubTramaCoche);

    Instancia cliente(false);
    cliente.Remoto(4, 3, "ANA");
    cliente.Local(5, "PEPE");
    cliente.Recibir(1, Control(MensajePedirCoche, C(4)));
    // Car 4 is known to this client but driven by another team, so it stays silent; it answers
    // just for car 5, its own.
    EXPECT_TRUE(cliente.canal.enviados.empty());
    cliente.Recibir(1, Control(MensajePedirCoche, C(5)));
    EXPECT_EQ(cliente.canal.enviados.size(), 1u);
}

// A client's weather follows the host's forecast only once the two lie 16
// or more apart at the current minute.
TEST(Control, TheHostsForecastMovesTheWeatherOnlyWhenItDriftsSixteenOrMore) {
    const struct {
        int aqui, previsto;
        bool actualiza;
    } casos[] = {{30, 30, false}, {30, 45, false}, {30, 46, true}, {46, 30, true}, {100, 20, true}, {20, 5, false}};
    for (const auto& c : casos) {
        Instancia host(true);
        // The same value fills the whole forecast, so the result does not depend on which minute
        // the client looks up.
        host.s.PrevisionMeteo = std::string(61, C(c.previsto)[0]);
        host.p.EnviarOpcionesPartida(0, false, false);
        ASSERT_EQ(host.canal.enviados.size(), 1u);
        Instancia cliente(false);
        cliente.s.FijarValorMeteo(c.aqui);
        cliente.Recibir(1, host.canal.enviados[0].texto);
        EXPECT_EQ(cliente.s.meteo, c.actualiza ? 1 : 0) << c.aqui << " -> " << c.previsto;
    }
}

}  // namespace
}  // namespace juego
