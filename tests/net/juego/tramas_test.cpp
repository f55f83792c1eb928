// The frame parser: sub-frames split by kind and car, unknown cars skipped
// by length, what the host relays and what it refuses, and frames that are
// broken in every way a peer can break them.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

#include "engine/circuito/circuito_carrera.h"
#include "engine/coche/subtramas_coche.h"
#include "net/juego/subtramas_juego.h"
#include "tests/net/juego/juego_fixture.h"

namespace juego {
namespace {

// A payload of the right length for each fixed kind, and a whole one for the texts.
std::string CargaDe(int tipo) {
    switch (tipo) {
        case SubTramaMovimientoCorto: return C(10) + C(20) + C(30);
        case SubTramaSinColocar:
        case SubTramaEsperando: return "";
        case SubTramaColocacion: return std::string(9, C(5)[0]);
        case SubTramaMovimiento: return std::string(1, '\x80') + std::string(7, C(5)[0]);
        // Split 1 of lap 2, ten seconds into it.
        case SubTramaTiempo: return C(1) + C(2) + CodificarTiempo(10.0 / 86400) + CodificarTiempo(100.0 / 86400) + C(120);
        case SubTramaFisica: return "10" + std::string(52, '0');
        case SubTramaEstadisticas: return std::string(49, '0');
        case SubTramaParrilla:
        case SubTramaControlCarrera: return C(3);
        case SubTramaVoto: return "P";
        case SubTramaQuitar: return "1";
        case SubTramaChat: return "hola$$";
        case SubTramaJugador: return "esXX" + std::string("ABCB") + "Motor.wav==EQUIPO||a.bmp$$b.bmp@@";
        default: return "";
    }
}

TEST(Tramas, ThreeFillersApplyNothing) {
    Instancia i(false);
    TCoche& c = i.Remoto(4, 1, "UNO");
    i.Recibir(1, C(1) + C(1) + C(1));
    EXPECT_EQ(c.NumeroParrilla, 0);
    EXPECT_TRUE(i.canal.enviados.empty());
    EXPECT_TRUE(i.canal.lotes.empty());
}

// Every kind about an unknown car is skipped by exactly its own length: the
// grid number after it still lands on the known car.
TEST(Tramas, AnUnknownCarIsSkippedByTheLengthOfItsKind) {
    for (int tipo : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16}) {
        Instancia i(false);
        TCoche& c = i.Remoto(4, 1, "UNO");
        i.s.EsperaPeticionCoche = 5000;
        i.Recibir(1, Sub(tipo, 50, CargaDe(tipo)) + Sub(SubTramaParrilla, 4, C(7)));
        EXPECT_EQ(c.NumeroParrilla, 7) << "kind " << tipo;
        // One request for the car goes to the host, and then none for 5 s.
        EXPECT_EQ(i.canal.Controles(MensajePedirCoche), 1) << "kind " << tipo;
        i.Recibir(1, Sub(tipo, 50, CargaDe(tipo)));
        EXPECT_EQ(i.canal.Controles(MensajePedirCoche), 1) << "kind " << tipo;
    }
}

// Any sub-frame of a car says the car was heard: its silence so far becomes
// its newest receive interval and counts again from 0, so a car whose
// frames keep coming never reads as silent (nor gets the lag mark).
TEST(Tramas, EverySubFrameOfACarEndsItsSilence) {
    for (int tipo : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16}) {
        Instancia i(false);
        TCoche& c = i.Remoto(4, 1, "UNO");
        c.TiempoSinTrama = 20000;
        i.p.Remoto(4).Intervalo = {5, 60, 70};
        i.Recibir(1, Sub(tipo, 4, CargaDe(tipo)));
        EXPECT_EQ(c.TiempoSinTrama, 0) << "kind " << tipo;
        EXPECT_EQ(i.p.Remoto(4).Intervalo, (std::array<int, 3>{0, 20000, 60})) << "kind " << tipo;
    }
}

// A typed chat line loses every "$$" (its end mark) and a "$" that would
// join the mark, and peers' lines lose control characters (C0, DEL and the
// bytes Windows-1252 leaves undefined) before anything shows or prints them.
TEST(Tramas, ChatLinesLoseTheirEndMarkAndControlCharacters) {
    struct Caso {
        std::string escrito, enviado;
    };
    const Caso casos[] = {
        {"precio 5$$ o 6$", "precio 5 o 6"},
        {"a$$$b", "a$b"},
        {"$$$$", ""},
        {"x$\x01$y", "xy"},
        {"\x1B]0;titulo\x07\x1B[2Jhola", "]0;titulo[2Jhola"},
        {"euro \x80 y \x9D\x81\x8D\x8F\x90 fin\x7F", "euro \x80 y  fin"},
        {"tab\there\r\n", "tabhere"},
    };
    for (const Caso& k : casos) EXPECT_EQ(TramaChat(4, k.escrito), Sub(SubTramaChat, 4, k.enviado + "$$")) << k.escrito;
    // What a peer sends raw is cleaned where it is shown.
    Instancia i(false);
    i.Remoto(4, 1, "UNO");
    i.Recibir(1, Sub(SubTramaChat, 4, "\x1B[2Jhola\x07\x9D$$"));
    ASSERT_FALSE(i.p.ListaChat.empty());
    EXPECT_EQ(i.p.ListaChat.back().Texto, "uno\xAC[2Jhola");
}

TEST(Tramas, ChatFromTheHostsConsoleIsShownWithoutACar) {
    Instancia i(false);
    i.Recibir(1, Sub(SubTramaChat, 0, "buenas$$"));
    ASSERT_EQ(i.p.ListaChat.size(), 1u);
    EXPECT_EQ(i.p.ListaChat[0].Texto, "???\xAC" "buenas");
    EXPECT_EQ(i.p.ListaChat[0].Origen, OrigenChat::Jugador);
}

TEST(Tramas, APrivateLineIsShownOnlyToItsRecipientAndTheHostPassesItOnlyToHim) {
    Instancia host(true);
    host.Remoto(4, 2, "ANA");
    host.Remoto(5, 3, "LUIS");
    host.Local(1, "PEPE");
    host.Recibir(2, Sub(SubTramaChat, 4, "/luis hola$$"));
    // Not shown on the host (no local car of that name), passed to team 3 only.
    EXPECT_TRUE(host.p.ListaChat.empty());
    ASSERT_EQ(host.canal.enviados.size(), 1u);
    EXPECT_EQ(host.canal.enviados[0].equipo, 3);
    EXPECT_TRUE(host.canal.lotes.empty());

    // To the host's own driver: shown as private.
    host.canal.Olvidar();
    host.Recibir(2, Sub(SubTramaChat, 4, "/Pepe hola$$"));
    ASSERT_EQ(host.p.ListaChat.size(), 1u);
    EXPECT_EQ(host.p.ListaChat[0].Texto, "privado\xAC(ANA)  hola");
    EXPECT_TRUE(host.canal.enviados.empty());
    EXPECT_TRUE(host.canal.lotes.empty());
}

// What the host passes on, and how: 7 and 14 go at once to everybody; the
// rest waits for the batches of every slot.
TEST(Tramas, TheHostRelaysEachKindTheWayItTravels) {
    struct Caso {
        int tipo;
        bool alInstante;
    };
    const Caso casos[] = {{SubTramaColocacion, false}, {SubTramaTiempo, true},  {SubTramaJugador, false},
                          {SubTramaFisica, false},     {SubTramaEstadisticas, false}, {SubTramaVoto, false},
                          {SubTramaQuitar, true},      {SubTramaChat, false}};
    for (const Caso& k : casos) {
        Instancia i(true);
        const TCoche& ana = i.Remoto(4, 2, "ANA");
        std::string sub = Sub(k.tipo, 4, CargaDe(k.tipo));
        if (k.tipo == SubTramaTiempo) {
            // A time the host takes as it comes: the out lap's split 1 (no
            // time), the car's positions on the split's line.
            const std::string enLinea = PosicionEnLinea(ana, i.s.CircuitoActual(), "qrs");
            ASSERT_FALSE(enLinea.empty());
            i.Recibir(2, Sub(SubTramaMovimientoCorto, 4, enLinea));
            i.canal.Olvidar();
            sub = Sub(k.tipo, 4, C(1) + C(1) + CodificarTiempo(SinTiempo) + CodificarTiempo(100.0 / 86400) + C(120));
        }
        if (k.tipo == SubTramaColocacion) {
            // On the circuit's first grid slot: a place the game puts a car.
            const TCircuito& c = i.s.CircuitoActual();
            const PuntoSalida slot = i.s.Pista().Parrilla(1);
            sub = Sub(k.tipo, 4, C(5) + C(5) + C(5) + CodificarPosicion(slot.X, slot.Y, c.Ancho, c.Alto) + C(5) + C(5) + C(5));
        }
        i.Recibir(2, sub);
        if (k.alInstante) {
            ASSERT_FALSE(i.canal.enviados.empty()) << "kind " << k.tipo;
            EXPECT_EQ(i.canal.enviados[0].equipo, 0);
            EXPECT_EQ(i.canal.enviados[0].texto, sub);
        } else {
            ASSERT_FALSE(i.canal.lotes.empty()) << "kind " << k.tipo;
            EXPECT_EQ(i.canal.lotes[0], sub) << "kind " << k.tipo;
        }
    }
}

// Each car's final state may be the last the race's end waits for: every
// applied one calls the results step, a car's own echo does not.
TEST(Tramas, EveryAppliedFinalStateCallsTheResultsStep) {
    Instancia i(false);
    TCoche& ana = i.Remoto(4, 1, "ANA");
    i.Local(5, "PEPE");
    i.Recibir(1, Sub(SubTramaFisica, 4, "30" + std::string(52, '0')));
    EXPECT_EQ(ana.EstadoCoche, 1);
    EXPECT_EQ(i.s.resultados, 1);
    i.Recibir(1, Sub(SubTramaFisica, 4, CargaDe(SubTramaFisica)) + Sub(SubTramaFisica, 5, CargaDe(SubTramaFisica)));
    EXPECT_EQ(i.s.resultados, 2);
}

TEST(Tramas, MovementIsAppliedButNotRelayedByTheParser) {
    Instancia i(true);
    TCoche& c = i.Remoto(4, 2, "ANA");
    i.Recibir(2, Sub(SubTramaMovimiento, 4, CargaDe(SubTramaMovimiento)));
    EXPECT_EQ(c.EstadoRedCoche, RedConduciendo);
    EXPECT_TRUE(i.canal.lotes.empty());
    EXPECT_TRUE(i.canal.enviados.empty());
}

// What only a host builds never counts from a client, whatever car it names.
TEST(Tramas, TheHostTakesNoHostsWordFromAPeer) {
    struct Caso {
        const char* que;
        int emisor;
        std::string trama;
    };
    const Caso casos[] = {
        {"chat as the console", 2, Sub(SubTramaChat, 0, "soy el host$$")},
        {"a grid number", 2, Sub(SubTramaParrilla, 4, C(1))},
        {"Race Control", 2, Sub(SubTramaControlCarrera, 4, C(3))},
        {"expelling its own car", 2, Sub(SubTramaQuitar, 4, "4")},
        {"a problem with its own car", 2, Sub(SubTramaQuitar, 4, "3")},
    };
    for (const Caso& k : casos) {
        Instancia i(true);
        TCoche& ana = i.Remoto(4, 2, "ANA");
        i.Remoto(6, 3, "LUIS");
        i.Recibir(k.emisor, k.trama);
        EXPECT_EQ(ana.EstadoRedCoche, RedEsperando) << k.que;
        EXPECT_EQ(ana.NumeroParrilla, 0) << k.que;
        EXPECT_EQ(i.s.ListaCoches.size(), 2u) << k.que;
        EXPECT_TRUE(i.p.ListaChat.empty()) << k.que;
        EXPECT_TRUE(i.canal.enviados.empty()) << k.que;
        EXPECT_TRUE(i.canal.lotes.empty()) << k.que;
        EXPECT_EQ(i.p.SubtramasAjenas, 1u) << k.que;
    }
}

// A message that names a car counts on the host only from the program the
// host took that car from, while that program is in the game: not from
// another program, nor from the next holder of its team id once it left
// (its driver out, keeping his qualifying time), on the host that saw it
// leave or on a client of that game that took it over later, whether that
// client saw it leave or was only told by its host (it joined after). Each
// kind counts from the car's own program, there and after the take-over.
// ANA's program (team 2) left before: no; seen leaving; or told by the host,
// its car described out.
enum class Ido { No, Visto, Dicho };
struct Quien {
    const char* que;
    int emisor;
    Ido ido;
    bool heredero;  // the instance was a client of the game and took it over
};
const Quien kQuienes[] = {
    {"its own program", 2, Ido::No, false},
    {"another program", 3, Ido::No, false},
    {"the next holder of its program's team id", 2, Ido::Visto, false},
    {"its own program, to a client that took the game over", 2, Ido::No, true},
    {"another program, to a client that took the game over", 3, Ido::No, true},
    {"the next holder of the team id, to a client that took the game over", 2, Ido::Visto, true},
    {"the next holder of the team id, to a client told of its first holder's leaving that took the game over", 2,
     Ido::Dicho, true},
};
class Duenyos : public ::testing::TestWithParam<Quien> {};

TEST_P(Duenyos, AMessageAboutACarCountsOnlyFromTheProgramThatBroughtIt) {
    const Quien& q = GetParam();
    auto colocacion = [](const Instancia& i) {
        const TCircuito& c = i.s.CircuitoActual();
        const PuntoSalida box = i.s.Pista().Box(1);
        return C(5) + C(5) + C(5) + CodificarPosicion(box.X, box.Y, c.Ancho, c.Alto) + C(5) + C(5) + C(5);
    };
    struct Caso {
        const char* que;
        std::function<std::string(const Instancia&)> trama;
    };
    const Caso casos[] = {
        {"a position", [](const Instancia&) { return Sub(SubTramaMovimiento, 4, CargaDe(SubTramaMovimiento)); }},
        {"a short position", [](const Instancia&) { return Sub(SubTramaMovimientoCorto, 4, CargaDe(SubTramaMovimientoCorto)); }},
        {"a placement in a box", [&](const Instancia& i) { return Sub(SubTramaColocacion, 4, colocacion(i)); }},
        // The out lap's split 1, the car standing on the split's line.
        {"a line claim", [](const Instancia&) {
             return Sub(SubTramaTiempo, 4, C(1) + C(1) + CodificarTiempo(SinTiempo) + CodificarTiempo(100.0 / 86400) + C(120));
         }},
        {"off the track", [](const Instancia&) { return Sub(SubTramaSinColocar, 4); }},
        {"the car's state", [](const Instancia&) { return Sub(SubTramaFisica, 4, "30" + std::string(52, '0')); }},
        {"driver data", [](const Instancia&) { return Sub(SubTramaJugador, 4, CargaDe(SubTramaJugador)); }},
        {"record statistics", [](const Instancia&) { return Sub(SubTramaEstadisticas, 4, CargaDe(SubTramaEstadisticas)); }},
        {"a vote", [](const Instancia&) { return Sub(SubTramaVoto, 4, "P"); }},
        {"a chat line", [](const Instancia&) { return Sub(SubTramaChat, 4, "soy ana$$"); }},
        {"leaving", [](const Instancia&) { return Sub(SubTramaQuitar, 4, "1"); }},
        {"a picture", [](const Instancia&) { return C(MensajeImagen) + C(4) + "AAAA"; }},
    };
    // What the host holds of ANA's car and what it did, to tell whether a message counted.
    auto foto = [](Instancia& i, const TCoche& ana) {
        std::ostringstream f;
        f << int(ana.EstadoRedCoche) << ' ' << ana.X << ' ' << ana.Y << ' ' << ana.Vueltas << ' ' << int(ana.EstadoCoche)
          << ' ' << ana.Pais << ' ' << i.p.Remoto(4).Estadisticas << ' ' << i.p.Remoto(4).ObjetivoX << ' '
          << i.p.ListaChat.size() << ' ' << i.s.VotosVotacion << ' ' << i.p.ImagenesDecodificadas << ' '
          << i.canal.enviados.size() << ' ' << i.canal.lotes.size() << ' ' << i.s.ListaCoches.size();
        return f.str();
    };
    for (const Caso& k : casos) {
        const std::string fila = std::string(q.que) + ", " + k.que;
        Instancia i(!q.heredero);
        i.s.TipoSesion = SesionClasificacion;
        TCoche& ana = i.Remoto(4, 2, "ANA");
        i.Remoto(6, 3, "LUIS");
        // She set a time (so she stays in the table, out, when her
        // program goes), and her program put her on split 1's line.
        ana.MejorVueltaClasificacion = 80.0 / 86400;
        const std::string enLinea = PosicionEnLinea(ana, i.s.CircuitoActual(), "qrs");
        ASSERT_FALSE(enLinea.empty());
        i.Recibir(q.heredero ? 1 : 2, Sub(SubTramaMovimientoCorto, 4, enLinea));
        if (q.ido == Ido::Visto) i.p.OnlineSaleEquipo(2, "ANA", false);
        if (q.ido == Ido::Dicho) {
            ana.EstadoRedCoche = RedFuera;
            i.Recibir(1, MensajeControl(MensajeIdos, C(4)));
        }
        if (q.heredero) {
            // The host (team 1) is gone and this program (team 5) hosts
            // the game now, as the transport's take-over makes it.
            i.canal.servidor = true;
            i.canal.propio = i.canal.host = 5;
            i.p.AdoptarBots(1);
            i.p.TomarCronos();
            i.p.TomarPlazas();
            i.p.QuitarPersonasDe(1);
            // Her program follows the new host (its link back with its
            // secret) and says where she stands.
            if (q.ido == Ido::No) {
                i.p.OnlineVuelveEquipo(2);
                i.Recibir(2, Sub(SubTramaMovimientoCorto, 4, enLinea));
            }
        }
        i.canal.Olvidar();
        const std::string antes = foto(i, ana);
        i.p.SubtramasAjenas = 0;
        i.Recibir(q.emisor, k.trama(i));
        if (q.emisor == 2 && q.ido == Ido::No) {
            EXPECT_NE(foto(i, ana), antes) << fila << ": counted";
            EXPECT_EQ(i.p.SubtramasAjenas, 0u) << fila;
        } else {
            EXPECT_EQ(foto(i, ana), antes) << fila << ": nothing changes, nothing is relayed";
            EXPECT_EQ(i.p.SubtramasAjenas, 1u) << fila << ": counted as refused";
        }
    }
}
INSTANTIATE_TEST_SUITE_P(Filas, Duenyos, ::testing::ValuesIn(kQuienes), [](const auto& info) {
    return "Fila" + std::to_string(info.index);
});

// Broken frames: none crashes, none changes more than the good sub-frames
// before it set, and nothing refused is relayed.
TEST(Tramas, BrokenFramesChangeNothingBeyondTheirGoodPart) {
    const std::string bueno = Sub(SubTramaParrilla, 4, C(9));  // a good sub-frame first (the host may send 11)
    struct Caso {
        const char* que;
        std::string resto;
    };
    std::vector<Caso> casos = {
        {"kind 0", C(0) + C(4) + C(1)},
        {"kind 17", C(17) + C(4) + C(1)},
        {"kind 249", C(249) + C(4)},
        {"chat without its end", Sub(SubTramaChat, 4, "sin fin")},
        {"driver data without its end", Sub(SubTramaJugador, 4, "esXXABCBMotor.wav==E||a$$b")},
        {"a description cut short", Sub(SubTramaCoche, 40, std::string(60, 'x') + "@@")},
        {"a description without its end", Sub(SubTramaCoche, 40, std::string(120, 'x'))},
        {"a description with a bad state", Sub(SubTramaCoche, 40, "9" + std::string(96, 'x') + "N\xC7\xC7&&" + CargaDe(8))},
        {"an empty chat", Sub(SubTramaChat, 4, "$$")},
        {"removal with a bad reason", Sub(SubTramaQuitar, 4, "9")},
        {"removal of an unknown car", Sub(SubTramaQuitar, 77, "2")},
        {"a vote with no letter known", Sub(SubTramaVoto, 4, "Z")},
        {"a car number of 0", Sub(SubTramaMovimiento, 0, CargaDe(6))},
        {"the kind alone", C(SubTramaParrilla)},
    };
    for (int tipo : {2, 5, 6, 7, 9, 10, 11, 13, 14, 15})
        casos.push_back({"cut short", Sub(tipo, 4, CargaDe(tipo).substr(0, CargaDe(tipo).size() - 1))});
    for (const Caso& k : casos) {
        Instancia i(false);
        TCoche& ana = i.Remoto(4, 3, "ANA");
        const double x = ana.X, y = ana.Y;
        i.Recibir(1, bueno + k.resto);
        EXPECT_EQ(ana.NumeroParrilla, 9) << k.que;
        EXPECT_EQ(ana.X, x) << k.que;
        EXPECT_EQ(ana.Y, y) << k.que;
        EXPECT_EQ(ana.EstadoRedCoche, RedEsperando) << k.que;
        EXPECT_EQ(ana.Vueltas, 0) << k.que;
        EXPECT_EQ(i.s.ListaCoches.size(), 1u) << k.que;
        EXPECT_EQ(i.s.VotosVotacion, 0) << k.que;
        EXPECT_TRUE(i.canal.lotes.empty()) << k.que;
    }
}

TEST(Tramas, ADescriptionForANumberInUseIsNeitherAppliedNorRelayed) {
    const std::string doce = DescripcionDe(2, 4, "LUIS");

    Instancia i(true);
    TCoche& ana = i.Remoto(4, 2, "ANA");
    i.Recibir(2, doce);
    EXPECT_EQ(i.s.ListaCoches.size(), 1u);
    EXPECT_EQ(ana.Nombre, "ANA");
    EXPECT_TRUE(i.canal.lotes.empty());
}

// A description claims its owner's team: the host takes it only from that team.
TEST(Tramas, TheHostTakesADescriptionOnlyFromTheTeamItNames) {
    const std::string doce = DescripcionDe(3, 8, "MARTA");
    Instancia i(true);
    i.Recibir(2, doce);
    EXPECT_EQ(i.s.ListaCoches.size(), 0u);
    i.Recibir(3, doce);
    ASSERT_EQ(i.s.ListaCoches.size(), 1u);
    EXPECT_EQ(i.s.ListaCoches[0]->Nombre, "MARTA");
    EXPECT_EQ(i.s.ListaCoches[0]->IDEquipo, 3);
    EXPECT_FALSE(i.s.ListaCoches[0]->Local);
    // Relayed once, and a master is chosen.
    EXPECT_EQ(i.canal.lotes.size(), 1u);
    EXPECT_EQ(i.canal.Controles(MensajeMaster), 1);
}

// A race number the host handed out is described only by a program it
// handed it to: another program that describes its own car under it first
// is refused, and the newcomer who waits for it gets it. Rows: who asked
// for the number (teams, in order; the same name asked twice is an out
// driver's number handed back to each asker), who describes under it
// first, and whether that is taken; the number's first asker comes after.
TEST(Tramas, ANumberHandedOutIsDescribedOnlyByAProgramItWasHandedTo) {
    struct Caso {
        const char* que;
        std::vector<int> pidieron;
        int primero;
        bool tomado;
        bool seFue = false;  // the asker left before anybody described
    };
    const Caso casos[] = {
        {"another program, first", {2}, 3, false},
        {"the program it was handed to", {2}, 2, true},
        {"a number never handed here (a client's car an heir did not hold)", {}, 3, true},
        {"one of two programs that asked under one name", {2, 3}, 3, true},
        {"another program, once the one it was handed to left", {2}, 3, true, true},
    };
    for (const Caso& k : casos) {
        Instancia i(true);
        int numero = 7;
        for (int equipo : k.pidieron) {
            i.canal.Olvidar();
            i.Recibir(equipo, C(MensajePedirNumero) + "ANA");
            ASSERT_EQ(i.canal.Controles(MensajeNumero), 1) << k.que;
            numero = DecodificarByte(i.canal.enviados[0].texto[1]);
        }
        if (k.seFue) i.p.OnlineSaleEquipo(2, "ANA", false);
        i.Recibir(k.primero, DescripcionDe(k.primero, numero, "LUIS"));
        ASSERT_EQ(i.s.ListaCoches.size(), k.tomado ? 1u : 0u) << k.que;
        EXPECT_EQ(i.p.SubtramasAjenas, k.tomado ? 0u : 1u) << k.que;
        if (k.tomado) continue;
        i.Recibir(k.pidieron[0], DescripcionDe(k.pidieron[0], numero, "ANA"));
        ASSERT_EQ(i.s.ListaCoches.size(), 1u) << k.que;
        EXPECT_EQ(i.s.ListaCoches[0]->Nombre, "ANA") << k.que;
    }
}

TEST(Tramas, ABrokenFrameIsDumpedOnlyWithTheDebugSwitch) {
    for (bool depurar : {false, true}) {
        Instancia i(false);
        i.Remoto(4, 1, "ANA");
        std::vector<std::string> mostrados;
        i.p.MostrarMensaje = [&](const std::string& m) { mostrados.push_back(m); };
        i.p.DepuracionTramas = depurar;
        i.Recibir(1, Sub(SubTramaParrilla, 4, C(2)) + C(0) + "resto");
        EXPECT_EQ(mostrados.size(), depurar ? 1u : 0u);
        if (!depurar) continue;
        EXPECT_EQ(i.p.VolcadoError.rfind("ERROR EN LA TRAMA RECIBIDA\n", 0), 0u);
        EXPECT_NE(i.p.VolcadoError.find("SubTramas hasta el error = (11-4), "), std::string::npos);
        EXPECT_NE(i.p.VolcadoError.find("Resto de Trama = resto"), std::string::npos);
    }
}

// Before the race starts, grid numbers from the host put every placed car
// on its slot at once; a car not placed stays where it is.
TEST(Tramas, GridNumbersBeforeTheStartPutThePlacedCarsOnTheirSlots) {
    Instancia i(false);
    i.s.TipoSesion = SesionCarreraEnCurso;
    TCoche& ana = i.Remoto(4, 1, "ANA");
    TCoche& luis = i.Remoto(5, 1, "LUIS");
    luis.EstadoRedCoche = RedNoColocado;
    luis.X = 7;
    i.Recibir(1, Sub(SubTramaParrilla, 4, C(2)) + Sub(SubTramaParrilla, 5, C(1)));
    const PuntoSalida p = i.s.Pista().Parrilla(2);
    EXPECT_EQ(ana.X, p.X);
    EXPECT_EQ(ana.Y, p.Y);
    EXPECT_EQ(luis.X, 7);
    // Sorted by the grid.
    EXPECT_EQ(i.s.ListaCoches[0], &luis);
}

TEST(Tramas, RecordStatisticsOfTheLocalCarsGoInOneBatchAndAreKeptAsTheyCame) {
    Instancia cliente(false);
    TCoche& pepe = cliente.Local(3, "PEPE");
    pepe.Perfil.Circuito.VecesJugadas = 12345;  // wider than its field: held to 9999
    cliente.Local(7, "JUAN");
    cliente.Remoto(4, 1, "ANA");
    cliente.p.EnviarEstadisticas();
    ASSERT_EQ(cliente.canal.lotes.size(), 1u);
    const std::string& lote = cliente.canal.lotes[0];
    ASSERT_EQ(lote.size(), 2u * 51);
    EXPECT_EQ(lote.substr(11, 4), "9999");

    Instancia host(true);
    host.Remoto(3, 2, "PEPE");
    host.Recibir(2, lote.substr(0, 51));
    EXPECT_EQ(host.p.Remoto(3).Estadisticas, lote.substr(2, 49));
    EXPECT_EQ(host.canal.lotes.size(), 1u);
}

}  // namespace
}  // namespace juego
