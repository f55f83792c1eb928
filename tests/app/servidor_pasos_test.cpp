// The dedicated server through whole sessions: the server (brakkon -SERVER
// with the tests' clock option) and its clients (brakkon-partida "t") run
// on one clock the test steps frame by frame, so a grid minute or a lap
// costs the frames' work, not its minutes, and what each program sees
// happens on the same timeline however fast or loaded the machine.
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/servidor_programa.h"
#include "tests/net/foto_partida.h"
#include "tests/net/proceso_prueba.h"
#include "tests/net/reloj_procesos.h"
#include "tests/support/servicio_local.h"
#include "tests/support/support.h"

namespace servidor_pasos {

namespace fs = std::filesystem;
using pruebas::Proceso;

using servidor_prueba::kMinuto;
using servidor_prueba::kSegundo;
using servidor_prueba::Partida;

// The weekend an operator hosts: two clients join in practice, the console's
// words move it to qualifying and the race, the clients' bots race to the
// flag, and the server goes on to the next circuit of its list, where
// practice starts again for everybody. Sessions are shortened through the
// instance's settings (no finish period, one lap, at most a minute to enter
// the grid; the clients ask for the lights as soon as every car is placed).
// The clients' bots drive at their pace (the host takes only laps a car can
// drive).
TEST(ServidorTexto, ClientsRaceTheWeekendAndTheServerMovesToTheNextCircuit) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar("[Perfil01]\nNombreCircuito=Brakkonring\nMinutosPractica=20\n"
                                       "MinutosClasificacion=20\nMinutosInicioCarrera=1\nMinutosFinCarrera=0\n"
                                       "VueltasCarrera=1\n"));
    // A second circuit, so the next one is another.
    const fs::path circuitos = p.base.path() / "Circuitos";
    fs::copy(circuitos / "Brakkonring", circuitos / "Brakkonring2", fs::copy_options::recursive);
    {
        std::string info = servidor_prueba::Leer(circuitos / "Brakkonring2" / "Info.ini");
        const size_t k = info.find("Nombre=Brakkon Ring");
        ASSERT_NE(k, std::string::npos) << info;
        info.insert(k + 19, " 2");
        std::ofstream(circuitos / "Brakkonring2" / "Info.ini", std::ios::binary) << info;
    }
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    ASSERT_TRUE(p.Dice("| conectado | Practicas 20 min | Brakkon Ring\n", 0, kMinuto)) << s.Salida();
    // Each weekend's chat opens with its practice: the line the server says
    // next after the state that names the weekend's circuit.
    auto siguiente = [&](const std::string& estado, size_t desde) {
        const size_t e = s.Salida().find(estado, desde);
        if (e == std::string::npos) return std::string();
        const size_t a = e + estado.size();
        p.reloj.PasosHasta([&] { return s.Salida().find('\n', a) != std::string::npos; }, kMinuto, 10);
        return s.Salida().substr(a, s.Salida().find('\n', a) - a);
    };
    const std::string practica = "cpu: empieza la sesion de practicas.";
    EXPECT_EQ(siguiente("| conectado | Practicas 20 min | Brakkon Ring\n", 0), practica) << s.Salida();

    std::vector<Proceso*> clientes;
    for (const char* nombre : {"ANA", "LUIS"}) {
        clientes.push_back(&p.Cliente(nombre));
        ASSERT_TRUE(p.Dice("jugador \"" + std::string(nombre) + "\"", 0, kMinuto)) << s.Salida();
    }
    for (Proceso* c : clientes) ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "sesion 2 ", kMinuto).empty());

    size_t desde = p.Leido();
    s.Orden("clasificacion");
    ASSERT_TRUE(p.Dice("| conectado | Clasificacion", desde, kMinuto)) << s.Salida();
    for (Proceso* c : clientes) ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "sesion 3 ", kMinuto).empty());
    desde = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera", desde, kMinuto)) << s.Salida();
    // The race: the grid, the lights, each car's start crossing and lap, the
    // flag; all within four minutes (the grid a minute at most, a lap about
    // seventy seconds).
    const long inicio = p.reloj.Fotogramas();
    auto resta = [&] { return static_cast<int>(std::max<long>(kSegundo, 4 * kMinuto - (p.reloj.Fotogramas() - inicio))); };
    for (Proceso* c : clientes)
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "sesion 4 fase 2", resta()).empty()) << s.Salida().substr(desde);
    for (Proceso* c : clientes) {
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "vueltas 1", resta()).empty()) << s.Salida().substr(desde);
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "sesion 5 ", resta()).empty()) << s.Salida().substr(desde);
    }
    // The server goes on to the next circuit, and its weekend starts again.
    ASSERT_TRUE(p.Dice("| conectado | Practicas 20 min | Brakkon Ring 2\n", desde, kMinuto)) << s.Salida();
    EXPECT_EQ(siguiente("| conectado | Practicas 20 min | Brakkon Ring 2\n", desde), practica) << s.Salida().substr(desde);
    for (Proceso* c : clientes)
        ASSERT_FALSE(p.reloj.PasosHastaInicio(*c, "sesion 2 ", kMinuto).empty()) << s.Salida().substr(desde);
    // The clients were told the new circuit: they have no such folder and say so.
    EXPECT_TRUE(p.Dice("BRAKKONRING2", desde, kMinuto)) << s.Salida();
    p.Cerrar();
}

// Each "conectar" the operator types opens a game whose first lines on the
// console are its own: the state of its practice (its full clock, on the
// console's circuit), then the practice's chat line; none of the game the
// operator left in its race a moment before, nor of a session run before
// the circuit was there. Leaving in between says "desconectado" first.
TEST(ServidorTexto, EachConnectStartsTheConsoleWithTheNewGamesPractice) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    ASSERT_NO_FATAL_FAILURE(p.Arrancar());
    Proceso& s = p.Servidor();
    // The first two lines the server says from `desde` on (stepping until it said them).
    auto primeras = [&](size_t desde) {
        p.reloj.PasosHasta(
            [&] {
                const std::string dicho = s.Salida();
                return desde <= dicho.size() && std::count(dicho.begin() + static_cast<long>(desde), dicho.end(), '\n') >= 2;
            },
            kMinuto, 10);
        std::istringstream in(s.Salida().substr(desde));
        std::string a, b;
        std::getline(in, a);
        std::getline(in, b);
        return a + "\n" + b;
    };
    const std::string practica = "ZVK 01 | conectado | Practicas 20 min | Brakkon Ring\ncpu: empieza la sesion de practicas.";
    size_t desde = p.Leido();
    s.Orden("conectar");
    EXPECT_EQ(primeras(desde), practica) << s.Salida();
    // The race, its grid clock running, then left.
    desde = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera 1 min", desde, kMinuto)) << s.Salida().substr(desde);
    ASSERT_TRUE(p.reloj.Pasos(20 * kSegundo));
    desde = p.Leido();
    s.Orden("conectar");
    EXPECT_EQ(primeras(desde).substr(0, 32), "ZVK 01 | desconectado | Brakkon ") << s.Salida().substr(desde);
    ASSERT_TRUE(p.Dice("| desconectado | Brakkon Ring", desde, kMinuto)) << s.Salida().substr(desde);
    desde = p.Leido();
    s.Orden("conectar");
    EXPECT_EQ(primeras(desde), practica) << s.Salida().substr(desde);
    p.Cerrar();
}

// A peer whose driver is in the race but never takes the grid cannot hold
// the race on the server: once the grid minute and the few seconds the
// server gives drivers on their way are over, the race is called off, on
// the server's console and on the peer.
TEST(ServidorTexto, APeerThatNeverTakesTheGridCannotHoldTheRace) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    Proceso& cliente = p.Cliente("CLIENTE", {"n"});
    const size_t desde = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera 1 min", desde, kMinuto)) << s.Salida();
    ASSERT_FALSE(p.reloj.PasosHastaInicio(cliente, "sesion 4 ", kMinuto).empty());
    ASSERT_TRUE(p.Dice("| conectado | Carrera 0 min", desde, 2 * kMinuto)) << s.Salida().substr(desde);
    const long finParrilla = p.reloj.Fotogramas();
    EXPECT_TRUE(p.Dice("| conectado | Finalizando", desde, 2 * kMinuto)) << s.Salida().substr(desde);
    // Not at once: his driver might have been on his way.
    EXPECT_GE(p.reloj.Fotogramas() - finParrilla, 5 * kSegundo) << s.Salida().substr(desde);
    EXPECT_FALSE(p.reloj.PasosHastaInicio(cliente, "sesion 5 ", kMinuto).empty());
    // Nobody was on the grid: no lights came.
    EXPECT_EQ(cliente.Salida().find("fase 2"), std::string::npos) << cliente.Salida();
    p.Cerrar();
}

// The server hosting practice and a client of it, both stepped; raw peers
// speak the transport by hand beside them.
class ServidorConCliente : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(p.Preparar());
        ASSERT_NO_FATAL_FAILURE(p.Hospedar());
        cliente_ = &p.Cliente("CLIENTE");
    }
    // A raw peer's hello (241) under `nombre`, as its first frame.
    static std::string Saludo(const std::string& nombre) {
        using servidor_prueba::Cod;
        return std::string{Cod(241), Cod(0), Cod(0)} + nombre;
    }
    Partida p;
    Proceso* cliente_ = nullptr;
    Proceso& cliente() { return *cliente_; }
};

// What peers write reaches the operator's terminal as text only: a client's
// chat and a raw peer's notice of a missing circuit (message 104), both
// full of terminal sequences, print without one control character.
TEST_F(ServidorConCliente, APeersTextReachesTheOperatorWithoutControlCharacters) {
    Proceso& s = p.Servidor();
    const size_t desde = p.Leido();
    cliente().Orden("chat \x1B]0;titulo\x07\x1B[2Jhola\x9D" "1;2H\x90" "fin");
    servidor_prueba::PeerCrudo malo(p.puerto);
    ASSERT_TRUE(malo.Enviar(Saludo("MALO\x1B[5m")));
    // The server took the raw peer in (its console names it) before the notice.
    EXPECT_TRUE(p.Dice("MALO[5m", desde, kMinuto)) << s.Salida().substr(desde);
    ASSERT_TRUE(malo.Enviar(std::string{servidor_prueba::Cod(104)} + "0\x1B]0;pwn\x07\x1B[2J\x9B" "31mcircuito"));
    EXPECT_TRUE(p.Dice("hola1;2Hfin", desde, kMinuto)) << s.Salida().substr(desde);
    EXPECT_TRUE(p.Dice("]0;pwn[2J", desde, kMinuto)) << s.Salida().substr(desde);
    const std::string dicho = s.Salida().substr(desde);
    for (long cp : servidor_prueba::PuntosCodigo(dicho)) {
        EXPECT_NE(cp, -1) << "not UTF-8: " << dicho;
        EXPECT_FALSE((cp < 32 && cp != '\n') || (cp >= 0x7F && cp <= 0x9F)) << "control " << cp << " in: " << dicho;
    }
    p.Cerrar();
}

// Hostile peers against a dedicated server in qualifying: one that only said
// hello asks for the lights (107), and the session goes on; then a client's
// chat repeats one line past what the chat store keeps, and the operator
// reads every one of them.
TEST_F(ServidorConCliente, APeerWithoutACarCannotEndQualifyingAndRepeatedChatPrintsEachTime) {
    Proceso& s = p.Servidor();
    size_t desde = p.Leido();
    s.Orden("clasificacion");
    ASSERT_TRUE(p.Dice("| conectado | Clasificacion", desde, kMinuto)) << s.Salida();
    desde = p.Leido();
    servidor_prueba::PeerCrudo malo(p.puerto);
    ASSERT_TRUE(malo.Enviar(Saludo("MALO")));
    ASSERT_TRUE(p.reloj.Pasos(10));
    // The lights, then a notice the operator reads (the link keeps their order).
    ASSERT_TRUE(malo.Enviar(std::string{servidor_prueba::Cod(107)}));
    ASSERT_TRUE(malo.Enviar(std::string{servidor_prueba::Cod(104)} + "0MARCALUCES"));
    EXPECT_TRUE(p.Dice("MARCALUCES", desde, kMinuto)) << s.Salida().substr(desde);
    // Frames later (the client's line went through the server's turns) the
    // session is still qualifying.
    cliente().Orden("chat despues");
    EXPECT_TRUE(p.Dice("cliente: despues", desde, kMinuto)) << s.Salida().substr(desde);
    EXPECT_EQ(s.Salida().find("| Carrera", desde), std::string::npos) << s.Salida().substr(desde);

    // One line said again and again: the store fills (it keeps 100), then
    // three more of the same print three more times.
    desde = p.Leido();
    auto cuenta = [&] {
        size_t n = 0;
        const std::string& salida = s.Salida();
        for (size_t k = salida.find("cliente: igual\n", desde); k != std::string::npos;
             k = salida.find("cliente: igual\n", k + 1))
            ++n;
        return n;
    };
    auto decir = [&](int veces, size_t total) {
        for (int i = 0; i < veces; ++i) cliente().Orden("chat igual");
        p.reloj.PasosHasta([&] { return cuenta() >= total; }, kMinuto, 5);
        return cuenta();
    };
    for (size_t total = 20; total <= 100; total += 20) ASSERT_EQ(decir(20, total), total);
    EXPECT_EQ(decir(3, 103), 103u) << s.Salida().substr(desde);
    p.Cerrar();
}

// An operator whose settings choose English and name a port that cannot
// be: connecting tells him so on the text console, in English (no box
// shows on a dedicated server), and hosts nothing.
TEST(ServidorTexto, AWrongPortIsToldOnTheTextConsoleInTheOperatorsLanguage) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    std::string ini = servidor_prueba::Leer(p.base.path() / "Brakkon.ini");
    const std::string puerto = "Puerto2=" + std::to_string(p.puerto), configuracion = "[Configuracion]";
    ASSERT_NE(ini.find(puerto), std::string::npos) << ini;
    ini.replace(ini.find(puerto), puerto.size(), "Puerto2=0");
    ini.insert(ini.find(configuracion) + configuracion.size(), "\r\nIdioma=english");
    std::ofstream(p.base.path() / "Brakkon.ini", std::ios::binary) << ini;
    ASSERT_NO_FATAL_FAILURE(p.Arrancar("ZVK 01 | disconnected"));
    Proceso& s = p.Servidor();
    const size_t desde = p.Leido();
    s.Orden("conectar");
    ASSERT_TRUE(p.Dice("the port is not valid.\n", desde, kMinuto)) << s.Salida();
    // A game hosted would say so within the seconds hosting waits.
    EXPECT_FALSE(p.Dice("| conectado", desde, 5 * kSegundo)) << s.Salida();
    p.Cerrar();
}

// SIGTERM in the race: the server tells its operator it closes and ends
// with success by its own path, its connected client sees its game end,
// and the settings keep the instance's own section and port.
TEST(ServidorTexto, SigtermMidRaceTellsTheConnectedClientAndSavesTheSettings) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    p.Cliente("CLIENTE");
    // The server tells its operator who came.
    EXPECT_TRUE(p.Dice("CLIENTE", 0, kMinuto)) << s.Salida();
    const size_t antes = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera", antes, kMinuto)) << s.Salida();
    // The client sees the host go and its game end.
    p.Cerrar();
    EXPECT_NE(s.Salida().find("Cerrando el servidor.", antes), std::string::npos) << s.Salida();
    const std::string ini = servidor_prueba::Leer(p.base.path() / "Brakkon.ini");
    EXPECT_NE(ini.find("[Conexiones01]"), std::string::npos) << ini;
    EXPECT_NE(ini.find("Puerto2=" + std::to_string(p.puerto)), std::string::npos) << ini;
}

// A peer that takes the server's own name for its notices and says what
// the server says: its line reaches the operator marked as a peer's, and
// no unmarked line carries its words.
TEST(ServidorTexto, APeerNamedLikeTheServersNoticesIsMarkedAsAPeer) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    Proceso& cliente = p.Cliente("cpu");
    const size_t desde = p.Leido();
    cliente.Orden("chat empieza la carrera ya");
    ASSERT_TRUE(p.Dice("empieza la carrera ya\n", desde, kMinuto)) << s.Salida().substr(desde);
    std::istringstream lineas(s.Salida().substr(desde));
    int vistas = 0;
    for (std::string l; std::getline(lineas, l);) {
        if (l.find("empieza la carrera ya") == std::string::npos) continue;
        ++vistas;
        EXPECT_EQ(l.rfind("> ", 0), 0u) << l;
    }
    EXPECT_EQ(vistas, 1);
    // The server's own notices stay unmarked.
    EXPECT_NE(s.Salida().find("\ncpu: empieza la sesion de practicas."), std::string::npos) << s.Salida();
    p.Cerrar();
}

// With publishing on and the web address set, the dedicated server's game
// reaches the web list as a player's host's does: a new publication with
// the console's comment, its session name and ports, marked as a server
// that runs unattended, open to new players, in practice. The server waits
// for the service's replies within its frame, so each request is recorded
// before the console tells what followed it.
TEST(ServidorTexto, TheServersGameIsPublishedWithTheConsolesComment) {
    testsupport::ServicioLocal& servicio = testsupport::ServicioCompartido();
    servicio.Guionizar({});
    servicio.Olvidar();
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar("Comentario=abierto a todos\n", servicio.URL()));
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    // The publication went out before the console said it hosts.
    const auto pub = servicio.Peticiones("publicarpartida.php");
    ASSERT_FALSE(pub.empty()) << s.Salida();
    const testsupport::PeticionRegistrada& q = pub.front();
    const std::string puerto = std::to_string(p.puerto);
    const std::pair<const char*, std::string> campos[] = {
        {"Nueva", "S"}, {"Pue", puerto}, {"Com", "abierto a todos"}, {"BA", "S"}, {"NS", "ZVK"},
        {"PR", puerto}, {"NVa", "N"}, {"EEC", "S"}, {"Ses", "Practicas"}};
    for (const auto& [campo, valor] : campos) EXPECT_EQ(q.Valor(campo), valor) << campo;
    // Leaving takes it off the list.
    servicio.Olvidar();
    const size_t desde = p.Leido();
    s.Orden("conectar");
    EXPECT_TRUE(p.Dice("| desconectado", desde, kMinuto)) << s.Salida();
    p.Cerrar();
    std::string vistas;
    for (const auto& r : servicio.Peticiones()) vistas += r.Endpoint() + " ";
    EXPECT_FALSE(servicio.Peticiones("borrarpartida.php").empty()) << vistas << s.Salida();
}


// ---- The laps of practice and qualifying ----

// Frames of the longest step a client's program takes: its laps cost
// fewer frames.
constexpr int kPasoLargo = 66, kSegundoLargo = 1000 / kPasoLargo;

// The server's lap limits hold for its client's car: practice and
// qualifying of one lap each (the smallest, set in the server's settings)
// give the client's bot its out lap only, which has no time. It stays in
// its box for the rest of practice (longer than a bot waits there before it
// drives off), drives again in qualifying, and the race's grid has no time
// for anyone.
TEST(ServidorTexto, TheServersLapsEndItsClientsPracticeAndQualifying) {
    Partida p(kPasoLargo);
    ASSERT_NO_FATAL_FAILURE(p.Preparar("[Perfil01]\nNombreCircuito=Brakkonring\nVueltasPractica=1\nMinutosPractica=20\n"
                                       "VueltasClasificacion=1\nMinutosClasificacion=20\n"));
    ASSERT_NO_FATAL_FAILURE(p.Hospedar());
    Proceso& s = p.Servidor();
    Proceso& ana = p.Cliente("ANA");
    const int minuto = 60 * kSegundoLargo;
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "sesion 2 ", minuto).empty());
    // The car's placement as its own program has it ("coche <n> 1 <x> <y>
    // <state>"; 0: not placed).
    auto estado = [&] {
        ana.Orden("foto");
        for (const std::string& l : ana.Hasta("fin foto"))
            if (l.rfind("coche ", 0) == 0 && l.find(" 1 ") != std::string::npos) return pruebas::EstadoEnFoto(l);
        return std::string("?");
    };
    // The out lap: the pit lane's line begins lap 1, the finish line ends
    // it past the limit, and the car is back in its box.
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "vueltas 1", 2 * minuto).empty());
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "vueltas 2", 3 * minuto).empty());
    EXPECT_EQ(estado(), "0");
    ASSERT_TRUE(p.reloj.PasosSeguidos(125 * kSegundoLargo, kSegundoLargo));
    EXPECT_FALSE(ana.Llego("vueltas ")) << ana.Salida();
    EXPECT_EQ(estado(), "0");

    // Qualifying: the bot drives its lap again, and no more.
    size_t desde = p.Leido();
    s.Orden("clasificacion");
    ASSERT_TRUE(p.Dice("| conectado | Clasificacion", desde, minuto)) << s.Salida();
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "sesion 3 ", minuto).empty());
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "vueltas 2", 3 * minuto).empty());
    EXPECT_EQ(estado(), "0");

    // The race's grid: nobody has a qualifying time.
    desde = p.Leido();
    s.Orden("carrera");
    ASSERT_TRUE(p.Dice("| conectado | Carrera", desde, minuto)) << s.Salida();
    ASSERT_FALSE(p.reloj.PasosHastaInicio(ana, "sesion 4 ", minuto).empty());
    ana.Orden("tabla");
    std::string fila;
    for (const std::string& l : ana.Hasta("llegada"))
        if (l.rfind("tabla ", 0) == 0 && l.find(" ANA ") != std::string::npos) fila = l;
    EXPECT_NE(fila.find(" ANA q -:--.--- "), std::string::npos) << ana.Salida();
    p.Cerrar();
}

// An operator whose settings choose English reads his console's state
// lines and notices in English (the words he types stay as they are): its
// connection, session and commands, and its closing.
TEST(ServidorTexto, InEnglishTheTextConsoleTellsItsStateInEnglish) {
    Partida p;
    ASSERT_NO_FATAL_FAILURE(p.Preparar());
    std::string ini = servidor_prueba::Leer(p.base.path() / "Brakkon.ini");
    const std::string configuracion = "[Configuracion]";
    ini.insert(ini.find(configuracion) + configuracion.size(), "\r\nIdioma=english");
    std::ofstream(p.base.path() / "Brakkon.ini", std::ios::binary) << ini;
    ASSERT_NO_FATAL_FAILURE(p.Arrancar("ZVK 01 | disconnected | Brakkon Ring\n"));
    Proceso& s = p.Servidor();
    EXPECT_NE(s.Salida().find("Commands: conectar, actualizar, practica, clasificacion, carrera, circuito N, salir\n"),
              std::string::npos)
        << s.Salida();
    size_t desde = p.Leido();
    s.Orden("conectar");
    ASSERT_TRUE(p.Dice("ZVK 01 | connected | Practice 20 min | Brakkon Ring\n", desde, kMinuto)) << s.Salida();
    desde = p.Leido();
    s.Orden("clasificacion");
    ASSERT_TRUE(p.Dice("| connected | Qualifying ", desde, kMinuto)) << s.Salida();
    p.Cerrar();
    EXPECT_NE(s.Salida().find("Closing the server.\n"), std::string::npos) << s.Salida();
    for (const char* espanol : {"conectado", "Practicas", "Clasificacion", "Ordenes", "Cerrando"})
        EXPECT_EQ(s.Salida().find(espanol), std::string::npos) << espanol << " in:\n" << s.Salida();
}

}  // namespace servidor_pasos
