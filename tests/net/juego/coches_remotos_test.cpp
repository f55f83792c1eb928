// Cars of other instances: a description read by another instance, and the
// movement toward the received position (snap, drift, prediction, stale).
#include <gtest/gtest.h>

#include <cmath>

#include "engine/coche/comparadores.h"
#include "platform/core/ini_file.h"
#include "platform/core/clock.h"
#include "tests/net/juego/juego_fixture.h"
#include "tests/support/support.h"

namespace juego {
namespace {

std::string Posicion(const TCoche& c, double x, double y) {
    return CodificarPosicion(x, y, c.Entorno.Circuito->Ancho(), c.Entorno.Circuito->Alto());
}

TEST(CochesRemotos, ADescriptionMakesTheSameDriverOnAnotherInstance) {
    // The host describes a driver to a client (who takes its laps and
    // bests as the host counts them); a peer describes its own driver to the
    // host, which counts that car's laps and bests itself from nothing.
    struct Caso {
        const char* nombre;
        bool servidor;
        int equipo, emisor;
        bool cuentas;
    };
    const Caso casos[] = {{"a client, from the host", false, 1, 1, true}, {"the host, from a peer", true, 2, 2, false}};
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        const std::string doce = DescripcionDe(k.equipo, 7, "Ana", [](TCoche& c) {
            c.Pais = "it";
            c.Numero = "27";
            c.Siglas = "ANA";
            c.Escuderia = "Rojo||Team";  // a separator in a free text must not shift the fields
            c.Vueltas = 12;
            c.MejorVueltaPractica = 84.321 / 86400;
            c.VueltasLider = 3;
            c.ParadasBoxes = 2;
            c.NickSulka = "Piloto&&Sulka";  // the driver's sponsor account, its mark taken out
        });
        Instancia otra(k.servidor);
        otra.Recibir(k.emisor, doce);
        ASSERT_EQ(otra.s.ListaCoches.size(), 1u);
        const TCoche& r = *otra.s.ListaCoches[0];
        EXPECT_EQ(r.IDCoche, 7);
        EXPECT_EQ(r.IDEquipo, k.equipo);
        EXPECT_EQ(r.Nombre, "ANA");
        EXPECT_FALSE(r.Local);
        EXPECT_FALSE(r.Bot);
        EXPECT_EQ(r.Pais, "it");
        EXPECT_EQ(r.Numero, "27");
        EXPECT_EQ(r.Escuderia, "RojoTeam");
        EXPECT_EQ(r.Vueltas, k.cuentas ? 12 : 0);
        if (k.cuentas)
            EXPECT_NEAR(r.MejorVueltaPractica * 86400, 84.321, 0.0015);
        else
            EXPECT_FALSE(r.MejorVueltaPractica < LimiteTiempoValido);
        EXPECT_EQ(r.VueltasLider, k.cuentas ? 3 : 0);
        EXPECT_EQ(r.ParadasBoxes, 2);
        EXPECT_EQ(r.NickSulka, "Piloto&Sulka");
        EXPECT_EQ(r.VersionPrograma, "1.12C");
        // The picture names it did not have locally fall back to the defaults.
        EXPECT_EQ(r.ImagenCoche, "f1-zvk-zvk-ranvel.bmp");
        ASSERT_FALSE(otra.p.ListaChat.empty());
        EXPECT_EQ(otra.p.ListaChat.back().Origen, OrigenChat::Sistema);
    }
}

// A car described in practice or qualifying brings its best lap as the
// session's best only when it set one: a car without a time (the codec's
// largest time on the wire, or an hour or more) holds no pole.
TEST(CochesRemotos, ADescribedCarWithoutATimeHoldsNoSessionBest) {
    struct Caso {
        const char* que;
        int sesion;
        double mejor;  // s
        bool record;
    } casos[] = {
        {"qualifying, no time", SesionClasificacion, SinTiempo * 86400, false},
        {"qualifying, an hour", SesionClasificacion, 3600, false},
        {"practice, no time", SesionPracticas, SinTiempo * 86400, false},
        {"qualifying, a lap", SesionClasificacion, 84.5, true},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const std::string doce = DescripcionDe(1, 7, "JUGADORB", [&](TCoche& c) {
            c.MejorVueltaPractica = c.MejorVueltaClasificacion = k.mejor / 86400;
        });
        Instancia otra(false);
        otra.s.TipoSesion = k.sesion;
        otra.Recibir(1, doce);
        ASSERT_EQ(otra.s.ListaCoches.size(), 1u);
        EXPECT_EQ(otra.s.VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido, k.record);
        EXPECT_EQ(otra.s.VueltaRapidaSesion.Piloto, k.record ? "JUGADORB" : "");
    }
}

// A client's own driver, expelled by the host, is not brought back by a
// description of him the host sent before: on a loaded machine that copy
// is read after the expulsion. Another team's description still makes a car.
TEST(CochesRemotos, AClientsOwnDriverDoesNotComeBackAsAStrangerAfterHeLeft) {
    // Described first: the table of cars by number is the program's own.
    const std::string propio = DescripcionDe(2, 2, "PILOTO");
    Instancia cliente(false);
    cliente.s.TipoSesion = SesionPracticas;
    cliente.Local(2, "PILOTO");
    cliente.Recibir(1, Sub(SubTramaQuitar, 2, "4"));
    ASSERT_TRUE(cliente.s.ListaCoches.empty()) << "expelled in practice: the car goes";
    cliente.Recibir(1, propio);
    EXPECT_TRUE(cliente.s.ListaCoches.empty());
    cliente.Recibir(1, DescripcionDe(3, 5, "OTRO"));
    ASSERT_EQ(cliente.s.ListaCoches.size(), 1u);
    EXPECT_EQ(cliente.s.ListaCoches[0]->Nombre, "OTRO");
}

// A newcomer (team 3, from 10.0.0.3) brings a car under the name of a
// driver in the game (team 2): the driver keeps his place, unless his link
// is down and the newcomer comes from his address (the same player, back
// after his program died): his old car then goes everywhere.
struct Homonimo {
    const char* caso;
    bool caido;
    const char* direccionViejo;
    bool reemplaza;
};

TEST(CochesRemotos, ANewcomerUnderANameInTheGameIsRefusedUnlessHeIsThatDriverBack) {
    const Homonimo casos[] = {
        {"link up, same address", false, "10.0.0.3", false},
        {"link down, another address", true, "10.0.0.9", false},
        {"link down, address unknown", true, "", false},
        {"link down, same address", true, "10.0.0.3", true},
    };
    const std::string doce = DescripcionDe(3, 9, "ANA");
    for (const Homonimo& k : casos) {
        Instancia host(true);
        host.canal.direcciones = {{3, "10.0.0.3"}, {2, k.direccionViejo}};
        if (k.caido) host.canal.caidos = {2};
        TCoche& ana = host.Remoto(4, 2, "ANA");
        host.Recibir(3, doce);
        ASSERT_EQ(host.s.ListaCoches.size(), 1u) << k.caso;
        const TCoche& queda = *host.s.ListaCoches[0];
        ASSERT_FALSE(host.canal.enviados.empty()) << k.caso;
        if (k.reemplaza) {
            EXPECT_EQ(queda.IDCoche, 9) << k.caso;
            EXPECT_EQ(queda.IDEquipo, 3) << k.caso;
            EXPECT_TRUE(ana.IsDead()) << k.caso;
            // Every instance is told the old car's driver fell out of the game.
            EXPECT_EQ(host.canal.enviados[0].equipo, 0) << k.caso;
            EXPECT_EQ(host.canal.enviados[0].texto, Sub(SubTramaQuitar, 4, "2")) << k.caso;
            EXPECT_EQ(host.p.ListaChat.back().Origen, OrigenChat::Sistema) << k.caso;
        } else {
            EXPECT_EQ(&queda, &ana) << k.caso;
            EXPECT_EQ(ana.EstadoRedCoche, RedEsperando) << k.caso;
            // The newcomer's instance is told its driver is refused.
            ASSERT_EQ(host.canal.enviados.size(), 1u) << k.caso;
            EXPECT_EQ(host.canal.enviados[0].equipo, 3) << k.caso;
            EXPECT_EQ(host.canal.enviados[0].texto, Sub(SubTramaQuitar, 9, "3")) << k.caso;
            EXPECT_EQ(host.p.ListaChat.back().Origen, OrigenChat::Error) << k.caso;
        }
    }
}

// A driver kept out of a race under way (team 2 left, from 10.0.0.2) is
// handed his number back; the car his program then describes under it
// takes the old one's place, with the laps he ran, on every program when he
// proves he is that driver: his program shows his team's rejoin secret, or
// is his team still in the game. His address proves nothing: anyone else
// is told no, and the laps stay the out driver's.
TEST(CochesRemotos, AnOutDriverBackUnderHisNumberRacesOnInANewCar) {
    struct Caso {
        const char* que;
        int equipo;             // the newcomer's team
        const char* direccion;  // and where it comes from
        bool secreto;           // it showed team 2's rejoin secret
        bool equipoSeFue;       // team 2 left the game
        bool vuelve;
    } casos[] = {
        {"his team left, a new team from its address showing his secret", 3, "10.0.0.2", true, true, true},
        {"his team left, a new team from elsewhere showing his secret", 3, "10.0.0.9", true, true, true},
        {"his team left, a new team from its address without his secret", 3, "10.0.0.2", false, true, false},
        {"his team left, its number now the newcomer's, no secret", 2, "10.0.0.2", false, true, false},
        {"his team left, a new team from elsewhere", 3, "10.0.0.9", false, true, false},
        {"his team still in the game, he left only the race", 2, "10.0.0.2", false, false, true},
        {"another team while his is in the game", 3, "10.0.0.2", false, false, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        // Described first: the table of cars by number is the program's own.
        const std::string doce = DescripcionDe(k.equipo, 4, "ANA");
        Instancia host(true);
        host.s.TipoSesion = SesionCarreraEnCurso;
        host.s.InicioCarrera = 1;
        host.canal.direcciones = {{2, "10.0.0.2"}};
        TCoche& viejo = host.Remoto(4, 2, "ANA");
        viejo.Vueltas = 3;
        if (k.equipoSeFue) {
            host.p.OnlineSaleEquipo(2, "EQUIPO", true);
        } else {
            host.p.QuitarJugador(4, '1', false);
        }
        ASSERT_EQ(viejo.EstadoRedCoche, RedFuera);
        host.canal.direcciones[k.equipo] = k.direccion;
        if (k.secreto) host.canal.sucede[k.equipo] = 2;
        host.canal.enviados.clear();
        host.Recibir(k.equipo, doce);
        ASSERT_EQ(host.s.ListaCoches.size(), 1u);
        const TCoche& queda = *host.s.ListaCoches[0];
        ASSERT_FALSE(host.canal.enviados.empty());
        if (k.vuelve) {
            EXPECT_TRUE(viejo.IsDead());
            EXPECT_EQ(queda.IDEquipo, k.equipo);
            // On from the laps he ran: the one he left he drives again from the pit lane.
            EXPECT_EQ(queda.Vueltas, 2) << "from the pit lane";
            EXPECT_FALSE(queda.Retirado);
            // Every program is told the old car goes, before the new one comes.
            EXPECT_EQ(host.canal.enviados[0].equipo, 0);
            EXPECT_EQ(host.canal.enviados[0].texto, Sub(SubTramaQuitar, 4, "2"));
        } else {
            EXPECT_EQ(&queda, &viejo);
            EXPECT_EQ(viejo.EstadoRedCoche, RedFuera);
            EXPECT_EQ(host.canal.enviados.back().equipo, k.equipo);
            EXPECT_EQ(host.canal.enviados.back().texto, Sub(SubTramaQuitar, 4, "3"));
        }
    }
}

// A client takes the host's word: the description of an out driver's
// number from its host replaces the out car, and the new car takes the
// weekend its host tells of (117); from another team neither counts.
TEST(CochesRemotos, AClientTakesTheOutDriversNewCarFromItsHost) {
    for (const int emisor : {1, 3}) {
        SCOPED_TRACE(emisor);
        const std::string doce = DescripcionDe(3, 4, "ANA");
        Instancia cliente(false);
        cliente.s.TipoSesion = SesionCarreraEnCurso;
        cliente.s.InicioCarrera = 1;
        TCoche& viejo = cliente.Remoto(4, 3, "ANA");
        viejo.Vueltas = 3;
        viejo.TramoActual = 0;
        const std::string finDeSemana = cliente.p.TramaFinDeSemana(viejo);
        cliente.p.QuitarJugador(4, '2', false);
        ASSERT_EQ(viejo.EstadoRedCoche, RedFuera);
        cliente.Recibir(emisor, finDeSemana);
        cliente.Recibir(emisor, doce);
        ASSERT_EQ(cliente.s.ListaCoches.size(), 1u);
        const TCoche& queda = *cliente.s.ListaCoches[0];
        // Replaced, the driver races on from the laps he ran (the one he
        // left is driven again); not replaced, the out car keeps them.
        EXPECT_EQ(queda.Vueltas, emisor == 1 ? 2 : 3);
        EXPECT_EQ(queda.EstadoRedCoche == RedFuera, emisor != 1);
    }
}

// The new car's "waiting" goes by datagram and may come before its
// description: it names the out driver's number, yet the out car stays out
// until the new one replaces it, on the host and on a client.
TEST(CochesRemotos, AWaitingThatOvertakesTheNewCarLeavesTheOutCarToBeReplaced) {
    struct Caso {
        const char* que;
        bool servidor;
        int emisor;  // who sends the waiting and the description
        int equipo;  // the new car's team
    } casos[] = {
        {"host: the driver back on a new link showing his secret", true, 3, 3},
        {"client: the host relays the driver back", false, 1, 3},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        const std::string doce = DescripcionDe(k.equipo, 4, "ANA");
        Instancia i(k.servidor);
        i.s.TipoSesion = SesionCarreraEnCurso;
        i.s.InicioCarrera = 1;
        i.canal.direcciones = {{2, "10.0.0.2"}};
        TCoche& viejo = i.Remoto(4, k.servidor ? 2 : 3, "ANA");
        viejo.Vueltas = 3;
        const std::string finDeSemana = i.p.TramaFinDeSemana(viejo);
        i.canal.sucede[3] = 2;
        if (k.servidor) i.p.OnlineSaleEquipo(2, "EQUIPO", true);
        else i.p.QuitarJugador(4, '2', false);
        ASSERT_EQ(viejo.EstadoRedCoche, RedFuera);
        if (!k.servidor) i.Recibir(k.emisor, finDeSemana);
        i.Recibir(k.emisor, Sub(SubTramaEsperando, 4));
        EXPECT_EQ(viejo.EstadoRedCoche, RedFuera);
        i.Recibir(k.emisor, doce);
        ASSERT_EQ(i.s.ListaCoches.size(), 1u);
        const TCoche& queda = *i.s.ListaCoches[0];
        EXPECT_TRUE(viejo.IsDead());
        EXPECT_EQ(queda.IDEquipo, k.equipo);
        EXPECT_EQ(queda.Vueltas, 2);
        EXPECT_NE(queda.EstadoRedCoche, RedFuera);
    }
}

// A driver whose program died comes back under his name, showing his rejoin
// secret: his new car takes up what the old one ran, as the host counted it,
// on the host and on a client alike (the client from its host's word). The line at the pit lane begins his next lap: a lap left
// past its second split is done, one left before it is driven again from
// the line (he stands where he passed the second split of the lap before),
// so nobody gains part of a lap by coming back. The host then counts his
// first crossing as that next lap.
TEST(CochesRemotos, ADriverBackUnderHisNameRacesOnFromTheLapsHeRan) {
    constexpr double S = 1.0 / 86400;
    struct Caso {
        const char* que;
        int vueltas, tramo;  // the old car: laps and the next line it expected
        int vueltasNuevo;    // -1: nothing to take up, a car from nothing
        double linea;        // the new car's last line moment (s)
    } casos[] = {
        {"past the second split of lap 3 (the lap is driven again)", 3, 0, 2, 150},
        {"just after the line of lap 3", 3, 1, 2, 150},
        {"past the first split of lap 3", 3, 2, 2, 150},
        {"in his first lap", 1, 2, -1, 0},
    };
    for (const bool servidor : {true, false}) {
        for (const Caso& k : casos) {
            SCOPED_TRACE(std::string(servidor ? "host: " : "client: ") + k.que);
            const std::string doce = DescripcionDe(3, 4, "ANA");
            Instancia i(servidor);
            i.s.TipoSesion = SesionCarreraEnCurso;
            i.s.InicioCarrera = 1;
            i.canal.direcciones = {{2, "10.0.0.2"}};
            TCoche& viejo = i.Remoto(4, servidor ? 2 : 3, "ANA");
            viejo.Vueltas = static_cast<int16_t>(k.vueltas);
            viejo.TramoActual = static_cast<int16_t>(k.tramo);
            // Lap 2's second split at 150 s; then the line (170 s), split 1 (185 s) and split 2 (200 s) of lap 3.
            viejo.TiempoLineaParcial2 = 150 * S;
            viejo.UltimoTiempoLinea = (k.tramo == 1 ? 170 : k.tramo == 2 ? 185 : 200) * S;
            if (k.tramo == 2) viejo.TiempoLineaMeta = 170 * S;
            if (k.tramo == 0) viejo.TiempoLineaMeta = 170 * S, viejo.TiempoLineaParcial1 = 185 * S;
            viejo.ListaVueltasCarrera.resize(static_cast<size_t>(k.vueltas - 1));
            const std::string finDeSemana = i.p.TramaFinDeSemana(viejo);
            i.canal.sucede[3] = 2;
            if (servidor) i.p.OnlineSaleEquipo(2, "EQUIPO", true);
            else i.p.QuitarJugador(4, '2', false);
            if (!servidor) i.Recibir(1, finDeSemana);
            i.Recibir(servidor ? 3 : 1, doce);
            ASSERT_EQ(i.s.ListaCoches.size(), 1u);
            const TCoche& nuevo = *i.s.ListaCoches[0];
            ASSERT_NE(&nuevo, &viejo);
            if (k.vueltasNuevo < 0) {
                EXPECT_EQ(nuevo.Vueltas, 0);
                continue;
            }
            EXPECT_EQ(nuevo.Vueltas, k.vueltasNuevo);
            EXPECT_EQ(nuevo.TramoActual, 0);
            EXPECT_NEAR(nuevo.UltimoTiempoLinea / S, k.linea, 1e-6);
            EXPECT_EQ(nuevo.ListaVueltasCarrera.size(), static_cast<size_t>(k.vueltas - 1));
        }
    }
}

// The weekend the host tells of a driver back (117): every program takes it
// for his car, his own program's local car included (a qualifier back keeps
// his time, his laps and his grid place there too); one from a client, or
// cut short, changes nothing.
TEST(CochesRemotos, TheWeekendOfADriverBackIsTakenByEveryProgramFromItsHost) {
    constexpr double S = 1.0 / 86400;
    std::string finDeSemana;
    {
        Instancia host(true);
        host.s.TipoSesion = SesionClasificacion;
        TCoche& v = host.Remoto(4, 2, "ANA");
        v.MejorVueltaClasificacion = 69.022 * S;
        v.MejoresSectoresClasificacion = {20.1 * S, 25.2 * S, 23.722 * S};
        v.ListaVueltasClasificacion.resize(3);
        v.ListaVueltasClasificacion[2].TiempoVuelta = 69.022 * S;
        v.NumeroParrilla = 1;
        v.Penalizaciones = 2;
        finDeSemana = host.p.TramaFinDeSemana(v);
    }
    struct Caso {
        const char* que;
        bool local;
        int emisor;
        bool cortado;
        bool toma;
    } casos[] = {
        {"his own program, from its host", true, 1, false, true},
        {"another program, from its host", false, 1, false, true},
        {"another program, from another team", false, 3, false, false},
        {"his own program, cut short", true, 1, true, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia i(false);
        i.s.TipoSesion = SesionClasificacion;
        TCoche& c = k.local ? i.Local(4, "ANA") : i.Remoto(4, 2, "ANA");
        c.NumeroParrilla = 3;
        i.Recibir(k.emisor, k.cortado ? finDeSemana.substr(0, finDeSemana.size() - 4) : finDeSemana);
        EXPECT_EQ(c.MejorVueltaClasificacion < LimiteTiempoValido, k.toma);
        if (!k.toma) {
            EXPECT_EQ(c.NumeroParrilla, 3);
            continue;
        }
        EXPECT_NEAR(c.MejorVueltaClasificacion / S, 69.022, 1e-3);
        EXPECT_NEAR(c.MejoresSectoresClasificacion[2] / S, 23.722, 1e-3);
        ASSERT_EQ(c.ListaVueltasClasificacion.size(), 3u);
        EXPECT_NEAR(c.ListaVueltasClasificacion[2].TiempoVuelta / S, 69.022, 1e-3);
        EXPECT_EQ(c.NumeroParrilla, 1);
        EXPECT_EQ(c.Penalizaciones, 2);
    }
}

// What one game noted of its cars is forgotten when it is left: a weekend
// told of a car number in one game never lands on a car of that number in
// the next.
TEST(CochesRemotos, NothingOfAGameLeftLandsOnACarOfTheNext) {
    std::string finDeSemana;
    {
        Instancia host(true);
        host.s.TipoSesion = SesionClasificacion;
        TCoche& v = host.Remoto(4, 2, "ANA");
        v.MejorVueltaClasificacion = 69.022 / 86400;
        finDeSemana = host.p.TramaFinDeSemana(v);
    }
    for (const bool deja : {false, true}) {
        SCOPED_TRACE(deja ? "the game left between" : "the same game");
        const std::string doce = DescripcionDe(3, 4, "ANA");
        Instancia cliente(false);
        cliente.s.TipoSesion = SesionClasificacion;
        // Told before the car's description came (it waits for it).
        cliente.Recibir(1, finDeSemana);
        if (deja) {
            cliente.p.AbandonarPartida(false);
            cliente.s.TipoSesion = SesionClasificacion;
        }
        cliente.Recibir(1, doce);
        ASSERT_EQ(cliente.s.ListaCoches.size(), 1u);
        EXPECT_EQ(cliente.s.ListaCoches[0]->MejorVueltaClasificacion < LimiteTiempoValido, !deja);
    }
}

// A host whose every place is held makes no car for a newcomer and says so,
// with the drivers it holds; a client takes every car its host describes
// (the host judged the places), even beyond its own count.
TEST(CochesRemotos, AFullGameMakesNoCarAndSaysSo) {
    for (const bool servidor : {true, false}) {
        SCOPED_TRACE(servidor ? "host" : "client");
        const std::string doce = DescripcionDe(3, 9, "ANA");
        Instancia i(servidor);
        i.p.MaxJugadores = 1;
        i.Remoto(4, 2, "LUIS");
        i.Recibir(servidor ? 3 : 1, doce);
        if (!servidor) {
            EXPECT_EQ(i.s.ListaCoches.size(), 2u);
            continue;
        }
        EXPECT_EQ(i.s.ListaCoches.size(), 1u);
        // One error line (the chat wraps a long one into pieces), naming the newcomer.
        ASSERT_FALSE(i.p.ListaChat.empty());
        std::string linea;
        for (const auto& l : i.p.ListaChat) {
            EXPECT_EQ(l.Origen, OrigenChat::Error);
            linea += l.Texto.substr(l.Texto.find('\xAC') + 1);
        }
        EXPECT_NE(linea.find("ANA"), std::string::npos);
        EXPECT_NE(linea.find(i.s.Texto("m73g") + "1 "), std::string::npos) << linea;
    }
}

// One movement sub-frame toward a target `dx` px to the right of the car,
// with the drift the car had before.
struct Movimiento {
    double dx;
    double derivaAntes;
    bool prediccion;
    std::array<int, 3> intervalos;
    double xDespues;      // car X after, relative to before
    double derivaDespues;
    bool salto;
};

TEST(CochesRemotos, MovementSnapsFarDriftsNearAndHoldsTheDriftsChange) {
    const Movimiento casos[] = {
        {300, 0, true, {0, 0, 0}, 300, 0, true},      // 256 px or more: the car jumps there
        {200, 0, true, {0, 0, 0}, 0, 0.18, false},    // nearer: a drift, changed by at most 0.18
        {72, 0.5, true, {0, 0, 0}, 0, 0.68, false},   // 2.0 px/ms wanted from 0.5: 0.68
        {72, 0.8, true, {0, 0, 0}, 0, 0.9, false},    // never above 0.9 px/ms
        {-72, 0, true, {0, 0, 0}, 0, -0.18, false},
        // Stale (a long silence before it): no drift toward the target; a
        // far one is jumped to all the same.
        {200, 0.3, true, {0, 100, 0}, 0, 0, false},
        {300, 0.3, true, {0, 100, 0}, 300, 0, true},
    };
    for (const Movimiento& k : casos) {
        Instancia i(false);
        TCoche& c = i.Remoto(4, 1, "ANA");
        c.X = 1000;
        c.Y = 500;
        EstadoRemoto& r = i.p.Remoto(4);
        r.VelocidadX = k.derivaAntes;
        r.ObjetivoX = 1000 + k.dx;  // the previous target: no prediction ahead
        r.ObjetivoY = 500;
        r.Intervalo = k.intervalos;
        i.p.Ajustes.UsarPrediccion = k.prediccion;
        // The car was hidden by its silence: any movement shows it again.
        i.s.SeguimientoDe(c).EstadoLAG = LagOculto;
        i.p.RecibirEstadoCoche(1, c, Posicion(c, 1000 + k.dx, 500), false, 30);
        EXPECT_EQ(i.s.SeguimientoDe(c).EstadoLAG, LagDeriva) << k.dx;
        EXPECT_NEAR(c.X - 1000, k.xDespues, 1) << k.dx;
        EXPECT_NEAR(r.VelocidadX, k.derivaDespues, 1e-9) << k.dx;
        EXPECT_NEAR(r.ObjetivoX, 1000 + k.dx, 1) << k.dx;
        EXPECT_EQ(c.TiempoSalto, k.salto ? 3000 : 0) << k.dx;
    }
}

TEST(CochesRemotos, PredictionAimsAheadOfTheTargetOnlyWhenItIsOn) {
    for (bool prediccion : {true, false}) {
        Instancia i(false);
        TCoche& c = i.Remoto(4, 1, "ANA");
        c.X = 1000;
        c.Y = 500;
        EstadoRemoto& r = i.p.Remoto(4);
        r.ObjetivoX = 990;  // moving right at 10 px a frame: the aim is 20 ahead of the car
        r.ObjetivoY = 500;
        i.p.Ajustes.UsarPrediccion = prediccion;
        i.p.RecibirEstadoCoche(1, c, Posicion(c, 1000, 500), false, 30);
        // Aim 1010 over 36 ms gives 0.28, held to 0.18; without prediction the car is there.
        EXPECT_NEAR(r.VelocidadX, prediccion ? 0.18 : 0, 0.01) << prediccion;
    }
}

TEST(CochesRemotos, ALongMovementOfSevenCharactersIsIgnoredWhole) {
    Instancia i(false);
    TCoche& c = i.Remoto(4, 1, "ANA");
    c.X = 1000;
    i.p.RecibirEstadoCoche(1, c, std::string(1, '\x80') + std::string(6, C(5)[0]), true, 30);
    EXPECT_EQ(c.X, 1000);
    EXPECT_EQ(c.EstadoRedCoche, RedEsperando);
}

TEST(CochesRemotos, MovementOfACarNotPlacedAsksForItsPlacementOnceASecond) {
    Instancia i(false);
    TCoche& c = i.Remoto(4, 1, "ANA");
    i.p.Remoto(4).Colocado = false;
    i.s.EsperaPeticionCoche = 1000;
    const std::string corto = Sub(SubTramaMovimientoCorto, 4, Posicion(c, 1500, 700));
    i.Recibir(1, corto + corto);
    EXPECT_EQ(i.canal.Controles(MensajePedirColocacion), 1);
    EXPECT_EQ(i.canal.enviados[0].equipo, 1);
    // Its placement puts it there, and then it moves.
    i.Recibir(1, Sub(SubTramaColocacion, 4, C(100) + C(2) + C(15) + Posicion(c, 1500, 700) + C(40) + C(0) + C(1)));
    EXPECT_EQ(c.VelocidadTope, 600);
    EXPECT_EQ(c.SetUpRuedas, 1);
    EXPECT_EQ(c.EstadoRedCoche, RedEsperando);
    EXPECT_NEAR(c.X, 1500, 1);
    i.Recibir(1, Sub(SubTramaMovimientoCorto, 4, Posicion(c, 1560, 700)));
    EXPECT_GT(i.p.Remoto(4).VelocidadX, 0);
}

TEST(CochesRemotos, APlacedCarIsSeenThroughOutsideTheRaceAndSolidInIt) {
    struct Caso {
        int sesion;
        bool translucido;
    };
    for (const Caso& k : {Caso{SesionPracticas, true}, Caso{SesionClasificacion, true},
                          Caso{SesionCarreraEnCurso, false}}) {
        Instancia i(false);
        i.s.Opciones.AlphaLAG = 90;
        i.s.TipoSesion = k.sesion;
        TCoche& c = i.Remoto(4, 1, "ANA");
        c.Alpha = k.translucido ? 255 : 40;
        i.Recibir(1, Sub(SubTramaColocacion, 4, C(100) + C(2) + C(15) + Posicion(c, 1500, 700) + C(40) + C(0) + C(1)));
        EXPECT_EQ(c.Alpha, k.translucido ? 90 : 255) << k.sesion;
        EXPECT_EQ(c.ImagenActual, k.translucido ? "ca04" : "c04") << k.sesion;
    }
}

}  // namespace
}  // namespace juego

namespace juego {
namespace {

TEST(CochesRemotos, TheMovementSettingsAreReadAndHeldToTheirRanges) {
    testsupport::TempDir dir;
    struct Caso {
        std::string texto;
        int distancia;
        bool prediccion;
        double divisor;
    };
    const Caso casos[] = {
        {"", 256, true, 1.2},
        {"[Conexiones]\nDistanciaMaxErrorRemoto=120\nUsarPrediccion=0\nDivisorPrediccion=2,5\n", 120, false, 2.5},
        {"[Conexiones]\nDistanciaMaxErrorRemoto=5000\nDivisorPrediccion=0\n", 999, true, 1.2},
        {"[Conexiones]\nDistanciaMaxErrorRemoto=-3\nDivisorPrediccion=x\n", 1, true, 1.2},
    };
    for (const Caso& k : casos) {
        dir.write("Brakkon.ini", k.texto);
        const AjustesRemotos a = LeerAjustesRemotos(plat::IniFile(dir.path() / "Brakkon.ini"));
        EXPECT_EQ(a.DistanciaMaxErrorRemoto, k.distancia) << k.texto;
        EXPECT_EQ(a.UsarPrediccion, k.prediccion) << k.texto;
        EXPECT_DOUBLE_EQ(a.DivisorPrediccion, k.divisor) << k.texto;
    }
}

}  // namespace
}  // namespace juego

namespace juego {
namespace {

std::string Tiempo(int tipo, int vueltas, double t1, double t2) {
    return C(tipo) + C(vueltas) + CodificarTiempo(t1) + CodificarTiempo(t2) + C(249);
}

constexpr double kSegundo = 1.0 / 86400;

TEST(CochesRemotos, TimesMoveTheCarsLapAndSplitsAndALapGoesIntoTheSessionsList) {
    Instancia i(false);
    i.s.TipoSesion = SesionPracticas;
    TCoche& c = i.Remoto(4, 1, "ANA");
    i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(1, 3, 30 * kSegundo, 130 * kSegundo)));
    EXPECT_EQ(c.Vueltas, 3);
    EXPECT_EQ(c.EstadoRedCoche, RedConduciendo);
    EXPECT_NEAR(c.TiempoParcial1 / kSegundo, 30, 0.01);
    EXPECT_EQ(c.TramoActual, 2);
    EXPECT_NEAR(c.Velocidad, 600, 0.01);
    i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(2, 3, 62 * kSegundo, 162 * kSegundo)));
    // Next the finish line, as on the car's own program (the last-lap flag
    // and the pit entry read 0 there).
    EXPECT_EQ(c.TramoActual, 0);
    // Each line keeps the moment the car passed it on this lap.
    EXPECT_NEAR(c.TiempoLineaParcial1 / kSegundo, 130, 0.01);
    i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(0, 4, 90 * kSegundo, 190 * kSegundo)));
    ASSERT_EQ(c.ListaVueltasPractica.size(), 1u);
    EXPECT_NEAR(c.ListaVueltasPractica[0].TiempoSector3 / kSegundo, 28, 0.01);
    EXPECT_NEAR(c.ListaVueltasPractica[0].TiempoSector2 / kSegundo, 32, 0.01);
    EXPECT_NEAR(c.MejorVueltaPractica / kSegundo, 90, 0.01);
    EXPECT_NEAR(c.UltimoTiempoLinea / kSegundo, 190, 0.01);
    EXPECT_EQ(c.TramoActual, 1);
}

// An out lap travels without a time (the codec's largest, 59:59.999); it
// counts as a lap but is never a best, in any session, so both instances
// show the same bests.
TEST(CochesRemotos, AnOutLapCountsButIsNoBest) {
    for (int sesion : {SesionPracticas, SesionClasificacion}) {
        Instancia i(false);
        i.s.TipoSesion = sesion;
        TCoche& c = i.Remoto(4, 1, "ANA");
        i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(0, 1, SinTiempo, 190 * kSegundo)));
        const auto& lista = sesion == SesionClasificacion ? c.ListaVueltasClasificacion : c.ListaVueltasPractica;
        EXPECT_EQ(lista.size(), 1u) << sesion;
        EXPECT_EQ(c.Vueltas, 2) << sesion;
        // No time, as the car's owner has it (not the codec's 59:59.999,
        // which would sort the car ahead of every car without a time).
        EXPECT_EQ(c.MejorVueltaPractica, SinTiempo) << sesion;
        EXPECT_EQ(c.MejorVueltaClasificacion, SinTiempo) << sesion;
        EXPECT_FALSE(i.s.VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido) << sesion;
        // The next lap, timed, is the best.
        i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(0, 2, 88 * kSegundo, 278 * kSegundo)));
        const double mejor = sesion == SesionClasificacion ? c.MejorVueltaClasificacion : c.MejorVueltaPractica;
        EXPECT_NEAR(mejor / kSegundo, 88, 0.01) << sesion;
    }
}

// In a race every crossing a program learns of orders the cars, whoever
// drives them: a remote car's start crossing begins its first lap as on its
// own program (older peers send no lap with it), so a local car a moment
// later across the line stands behind it, split after split.
TEST(CochesRemotos, RemoteCrossingsOrderTheRaceAsLocalOnes) {
    struct Caso {
        const char* que;
        std::string sub;  // the remote car's crossing
        int vueltas;      // its laps then
    } casos[] = {
        {"start crossing without its lap", Tiempo(3, 0, 1 * kSegundo, 2 * kSegundo), 1},
        {"start crossing with its lap", Tiempo(3, 1, 1 * kSegundo, 2 * kSegundo), 1},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia i(false);
        i.s.TipoSesion = SesionCarreraEnCurso;
        i.s.InicioCarrera = 1;
        TCoche& propio = i.Local(2, "PROPIO");
        TCoche& otro = i.Remoto(4, 1, "ANA");
        // The own car crossed the line a second after the other.
        propio.Vueltas = 1;
        propio.PasarLinea(0, 3 * kSegundo);
        i.Recibir(1, Sub(SubTramaTiempo, 4, k.sub));
        EXPECT_EQ(otro.Vueltas, k.vueltas);
        ASSERT_EQ(i.s.ListaCoches.front(), &otro);
        // The own car passes split 1 first: ahead; then the other passes it.
        propio.PasarLinea(1, 30 * kSegundo);
        i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(1, 1, 29 * kSegundo, 31 * kSegundo)));
        EXPECT_EQ(i.s.ListaCoches.front(), &propio) << "same line, earlier moment";
        i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(2, 1, 55 * kSegundo, 57 * kSegundo)));
        EXPECT_EQ(i.s.ListaCoches.front(), &otro) << "a line further";
        // The line it passed before keeps its moment for the gaps.
        EXPECT_NEAR(otro.TiempoLineaParcial1 / kSegundo, 31, 0.01);
    }
}

// A client's own car's time as its host relays it back: the host's moment
// at the line the car is at, and the host's count of its laps, are the ones
// every program orders by; an echo of a line the car has left behind, or of
// this line a lap ago, changes nothing.
TEST(CochesRemotos, AClientTakesTheHostsMomentAndCountOfItsOwnCrossing) {
    struct Caso {
        const char* que;
        std::string eco;
        double momento;  // the own car's last crossing after it, s
        int vueltas;     // its laps after it
    } casos[] = {
        {"same line, the host's moment", Tiempo(1, 2, 30 * kSegundo, 61.5 * kSegundo), 61.5, 2},
        {"an earlier line", Tiempo(0, 1, 90 * kSegundo, 31 * kSegundo), 61, 2},
        {"this line a lap ago", Tiempo(1, 1, 30 * kSegundo, 1 * kSegundo), 61, 2},
        {"the host took one lap fewer", Tiempo(1, 1, 30 * kSegundo, 61.2 * kSegundo), 61.2, 1},
        {"no time", Tiempo(1, 2, 30 * kSegundo, SinTiempo), 61, 2},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia i(false);
        i.s.TipoSesion = SesionCarreraEnCurso;
        i.s.InicioCarrera = 1;
        TCoche& propio = i.Local(2, "PROPIO");
        propio.Vueltas = 2;
        propio.PasarLinea(0, 31 * kSegundo);
        propio.PasarLinea(1, 61 * kSegundo);
        i.Recibir(1, Sub(SubTramaTiempo, 2, k.eco));
        EXPECT_NEAR(propio.UltimoTiempoLinea / kSegundo, k.momento, 0.01);
        EXPECT_EQ(propio.Vueltas, k.vueltas);
        EXPECT_EQ(propio.TramoActual, 2);
    }
}

// On a client its own car's race ends on the host's count: past the race's
// laps by its own count it races on until the host's echo says the host
// counted the finish (a crossing the host did not take echoes nothing, or a
// lap start); then it is finished and back in its box on this program too.
// In the finish period the host's echo of any crossing of the line ends it.
TEST(CochesRemotos, AClientsCarTakesTheFlagWhenItsHostCountsTheFinish) {
    struct Caso {
        const char* que;
        int sesion;
        std::vector<std::string> ecos;  // the host's echoes after the car's third crossing of the line
        int vueltas;                    // the car's laps after them
        bool terminada;
    } casos[] = {
        {"no echo: the host did not take it", SesionCarreraEnCurso, {}, 3, false},
        {"a lap start: not counted", SesionCarreraEnCurso, {Tiempo(3, 2, SinTiempo, 92 * kSegundo)}, 2, false},
        {"the host counted the finish", SesionCarreraEnCurso, {Tiempo(0, 2, 40 * kSegundo, 91.5 * kSegundo)}, 3, true},
        {"... at the car's own moment", SesionCarreraEnCurso, {Tiempo(0, 2, 40 * kSegundo, 91 * kSegundo)}, 3, true},
        {"finish period, a lapped car", SesionFinalizada, {Tiempo(0, 1, 40 * kSegundo, 91.5 * kSegundo)}, 2, true},
        {"finish period, no echo", SesionFinalizada, {}, 3, false},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia i(false);
        // The session's side of the transport: online, a client.
        pruebas::RedPrueba red;
        red.activo = true;
        red.servidor = false;
        i.s.Red = &red;
        i.s.TipoSesion = SesionCarreraEnCurso;
        i.s.InicioCarrera = 1;
        i.s.VueltasCarrera = 2;
        TCoche& propio = i.Local(2, "PROPIO", true);
        propio.EstadoRedCoche = RedConduciendo;
        propio.Vueltas = 2;
        propio.PasarLinea(1, 61 * kSegundo);
        propio.PasarLinea(2, 80 * kSegundo);
        propio.PasarLinea(0, 91 * kSegundo);
        TVuelta v;
        v.TiempoVuelta = 40 * kSegundo;
        i.s.TipoSesion = k.sesion;
        EXPECT_FALSE(i.s.VueltaCompletada(v, propio)) << "its own count ends nothing";
        EXPECT_EQ(propio.Vueltas, 3);
        for (const std::string& eco : k.ecos) i.Recibir(1, Sub(SubTramaTiempo, 2, eco));
        EXPECT_EQ(propio.Vueltas, k.vueltas);
        const bool llegado = std::find(i.s.OrdenLlegada.begin(), i.s.OrdenLlegada.end(), &propio) != i.s.OrdenLlegada.end();
        EXPECT_EQ(llegado, k.terminada);
        EXPECT_EQ(propio.EstadoRedCoche == RedNoColocado, k.terminada);
    }
}

// A program that joins a race under way sets its race up on the host's
// settings, and reads the cars and the race's state while it does: the
// laps the host gave survive the set-up, and a car that has crossed the
// start line stays ahead of the joiner's own car, yet to cross one.
TEST(CochesRemotos, AJoinerKeepsTheLapsTheHostGaveWhileItSetItsRaceUp) {
    struct Caso {
        const char* que;
        int vueltas, linea;  // the racing car's laps and the line it passed last
        double momento;      // s
    } casos[] = {
        {"past the start line", 1, 0, 20},
        {"past split 1", 1, 1, 50},
        {"on lap 2", 2, 2, 140},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.que);
        Instancia host(true);
        host.s.TipoSesion = SesionCarreraEnCurso;
        host.s.InicioCarrera = plat::Now() - 200 * kSegundo;
        TCoche& a = host.Remoto(4, 3, "JUGADORA");
        a.NumeroParrilla = 1;
        a.Vueltas = static_cast<int16_t>(k.vueltas);
        a.PasarLinea(k.linea, k.momento * kSegundo);
        host.p.OnlineEntraEquipo(2, "JUGADORB");
        std::string opciones;
        std::vector<std::string> resto;
        for (const auto& e : host.canal.enviados) {
            if (e.equipo != 2) continue;
            if (DecodificarByte(e.texto[0]) == MensajeOpciones && opciones.empty())
                opciones = e.texto;
            else
                resto.push_back(e.texto);
        }
        ASSERT_FALSE(opciones.empty());
        // One program's cars at a time: numbers are the process's.
        host.s.ListaCoches.clear();
        a.RetirarCoche();

        Instancia cliente(false);
        cliente.s.red.servidor = false;
        cliente.s.EsperaInicioSesion = false;
        cliente.s.TipoSesion = SesionPracticas;
        cliente.s.alProcesarMensajes = [&] {
            for (const std::string& m : resto) cliente.Recibir(1, m);
        };
        cliente.Recibir(1, opciones);
        ASSERT_EQ(cliente.s.TipoSesion, SesionCarreraEnCurso);
        TCoche* suya = CochesPorID[4];
        ASSERT_NE(suya, nullptr);
        EXPECT_EQ(suya->Vueltas, k.vueltas);
        EXPECT_EQ((suya->TramoActual + 2) % 3, k.linea);
        TCoche& propio = cliente.Local(2, "JUGADORB");
        propio.NumeroParrilla = 2;
        EXPECT_LT(CompararPosicionCarrera(*suya, propio, cliente.s.InicioCarrera), 0);
    }
}

TEST(CochesRemotos, TimesBeforeTheRaceStartAreIgnored) {
    Instancia i(false);
    i.s.TipoSesion = SesionCarreraEnCurso;
    TCoche& c = i.Remoto(4, 1, "ANA");
    i.Recibir(1, Sub(SubTramaTiempo, 4, Tiempo(1, 3, 30 * kSegundo, 130 * kSegundo)));
    EXPECT_EQ(c.Vueltas, 0);
    EXPECT_EQ(c.EstadoRedCoche, RedEsperando);
}

}  // namespace
}  // namespace juego
