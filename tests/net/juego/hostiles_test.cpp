// A hosted game (the real host: transport and game) on loopback, on a clock
// the test steps, against peers that lie or flood, each a raw socket that
// speaks the protocol by hand from an address of its own (127.x.y.z), and a
// real client (the game's own, in this process) that must keep playing:
//   1. the lights asked for outside a race's grid, or by a peer without a placed car;
//   2. floods of connections and of cars that keep real players out;
//   3. a datagram channel taken by another program of the same address, and
//      by datagram what only the link may carry;
//   4. laps and splits a peer claims that the host did not see it drive
//      (its own count, its clock, the car's positions, the circuit's floor);
//   5. refused datagrams as lines on the log;
//   6. a liar among two real programs through a weekend.
// Each table row is one hostile act and what the host does with it; the
// honest counterpart of each act stays in the table too.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/circuito/circuito_carrera.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/coche/bloques_setup.h"
#include "engine/coche/subtramas_coche.h"
#include "engine/coche/teclas_conduccion.h"
#include "engine/vueltas/datos_ia.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "net/juego/sesion_red.h"
#include "net/qnb_textos.h"
#include "net/trama_tcp.h"
#include "platform/core/clock.h"
#include "platform/input/keyboard.h"
#include "platform/net/sockets.h"
#include "tests/engine/parrilla_cercana.h"
#include "tests/net/colas_sockets.h"
#include "tests/net/juego/sesiones_paso.h"
#include "tests/net/reloj_procesos.h"
#include "tools/inundacion/acoso.h"
#include "tools/inundacion/multitud.h"
#include "tests/race/sesion_muestra.h"
#include "tests/support/coste_cpu.h"
#include "tests/tools/piloto_guion.h"

namespace hostiles {

std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }
using inundacion::Crudo;
using inundacion::Habla;
using inundacion::Multitud;

// One datagram from a loopback address and port to the host's port.
bool Datagrama(const std::string& origen, uint16_t puertoOrigen, uint16_t destino, const std::string& datos) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(puertoOrigen);
    ::inet_pton(AF_INET, origen.c_str(), &a.sin_addr);
    sockaddr_in d{};
    d.sin_family = AF_INET;
    d.sin_port = htons(destino);
    ::inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
    const int uno = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &uno, sizeof uno);
    const bool bien = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
                      ::sendto(fd, datos.data(), datos.size(), 0, reinterpret_cast<sockaddr*>(&d), sizeof d) ==
                          static_cast<ssize_t>(datos.size());
    ::close(fd);
    return bien;
}

// A datagram socket of the test's own on a loopback address, kept open to
// hear what the host answers.
class Udp {
public:
    explicit Udp(const std::string& origen) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, origen.c_str(), &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    }
    ~Udp() { ::close(fd_); }
    Udp(const Udp&) = delete;
    Udp& operator=(const Udp&) = delete;
    bool Enviar(uint16_t puerto, const std::string& datos) {
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_port = htons(puerto);
        ::inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
        return ::sendto(fd_, datos.data(), datos.size(), 0, reinterpret_cast<sockaddr*>(&d), sizeof d) ==
               static_cast<ssize_t>(datos.size());
    }
    // Datagrams that came so far.
    int Recibidos() {
        char b[65536];
        while (::recv(fd_, b, sizeof b, MSG_DONTWAIT) > 0) ++recibidos_;
        return recibidos_;
    }

private:
    int fd_ = -1;
    int recibidos_ = 0;
};

// A datagram as the transport frames it: sequence, message, NUL.
std::string EnDatagrama(int secuencia, const std::string& mensaje) { return C(secuencia) + mensaje + std::string(1, '\0'); }

// Sub-frames a peer builds for its car.
// Where Colocacion puts a car: the grid slot of its number (its box where
// the circuit has none).
PuntoSalida Sitio(int coche, const TCircuito& circuito) {
    const CircuitoCarrera pista(circuito);
    PuntoSalida sitio = pista.Parrilla(coche);
    if (sitio.X == 0 && sitio.Y == 0) sitio = pista.Box((coche - 1) % 8 + 1);
    return sitio;
}
std::string Colocacion(int coche, const TCircuito& circuito) {
    // Top speed 200, heading 0, on its place, gear span 40, soft tyres.
    const PuntoSalida sitio = Sitio(coche, circuito);
    return C(5) + C(coche) + C(200) + C(0) + C(0) + CodificarPosicion(sitio.X, sitio.Y, circuito.Ancho, circuito.Alto) +
           C(40) + C(0) + C(0);
}
// A short movement sub-frame of a car placed by Colocacion: dx pixels ahead
// of its place, along its heading.
std::string Movimiento(int coche, int dx, const TCircuito& circuito) {
    const PuntoSalida sitio = Sitio(coche, circuito);
    return C(2) + C(coche) + CodificarPosicion(sitio.X + dx, sitio.Y, circuito.Ancho, circuito.Alto);
}
std::string Tiempo(int coche, int tipo, int vueltas, double t, double acumulado) {
    return C(7) + C(coche) + C(tipo) + C(vueltas) + CodificarTiempo(t) + CodificarTiempo(acumulado) + C(120);
}
double Segundos(double s) { return s / 86400.0; }

class Hostiles : public ::testing::Test {
protected:
    static constexpr int kPaso = 50;

    plat::FakeClock reloj{45000.5, 100000};
    plat::ScopedClock enUso{reloj};
    std::unique_ptr<TCircuito> circuito = pruebas::CircuitoPropio();
    std::unique_ptr<SesionRed> host;
    std::vector<SesionRed*> sesiones;
    double mejorTraido = 0;
    // Runs between the steps: what a flood does on its own.
    std::function<void()> inundacion;
    uint16_t puerto = 0;

    void Hospedar(int16_t max = 32) {
        // The circuit's reference lap, as its page loads it: the floor of a claimed lap.
        LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, circuito->DatosFantasma, nullptr,
                           pruebas::BaseMuestra());
        // A circuit that brings a slower best (its record as installed, AI lap and ghost alike).
        if (mejorTraido > 0)
            circuito->TiempoVueltaRapida = circuito->RecordInstalado = circuito->DatosIA.Tiempo =
                circuito->DatosFantasma.Tiempo = mejorTraido;
        host = std::make_unique<SesionRed>(*circuito, 1, max);
        host->NombreEquipo = "HOST";
        puerto = plat::net::FreePort();
        host->PuertoPropio = std::to_string(puerto);
        ASSERT_TRUE(host->IniciarConexion(true));
        host->sb_PracticaClick();
        sesiones.push_back(host.get());
    }
    // A host taken to `sesion` by its own buttons, as its player does.
    void HospedarEn(int sesion) {
        Hospedar();
        if (HasFatalFailure()) return;
        if (sesion == SesionClasificacion) host->sb_ClasificacionClick();
        if (sesion == SesionCarreraEnCurso) host->sb_CarreraClick();
        Paso();
    }
    // Lets what is in flight land (the host's share of the work counted).
    void Asentar(int rondas = 4) {
        sesiones_paso::Asentar(sesiones, [&](SesionRed& s) { EnHost(s, [&] { s.AtenderRed(0); }); }, rondas);
    }
    // One step of the test's clock: each session's frame, the flood's turn,
    // then what is in flight lands.
    void Paso(int ms = kPaso) {
        reloj.Advance(static_cast<uint32_t>(ms));
        for (SesionRed* s : sesiones) EnHost(*s, [&] { sesiones_paso::Tick(*s, ms); });
        if (inundacion) inundacion();
        // Raw peers that play keep their links alive as the transport does.
        sinEnviar += ms;
        if (sinEnviar >= 2000) {
            sinEnviar = 0;
            for (Par* p : vivos)
                if (p->link) p->link->Enviar(C(243) + "*");
        }
        Asentar();
    }
    int sinEnviar = 0;
    // The CPU this thread spent on the host's work (its frames and what
    // came to it), in seconds.
    double cpuHost = 0;
    template <typename F>
    void EnHost(SesionRed& s, F&& trabajo) {
        // The cars by number are one table per program: here, the session's own.
        for (TCoche* c : s.ListaCoches)
            if (c->IDCoche > 0 && c->IDCoche < 100 && !c->IsDead()) CochesPorID[static_cast<size_t>(c->IDCoche)] = c;
        if (&s != host.get()) return trabajo();
        const double t0 = testsupport::CpuHilo();
        trabajo();
        cpuHost += testsupport::CpuHilo() - t0;
    }
    // Steps until the condition holds or `ms` of the test's clock went by.
    bool Hasta(const std::function<bool()>& cond, int ms = 10000) {
        for (int t = 0; t <= ms; t += kPaso) {
            if (cond()) return true;
            Paso();
        }
        return cond();
    }
    // Steps of no clock time until the condition holds (what only waits for the sockets).
    bool Llega(const std::function<bool()>& cond) {
        for (int i = 0; i < 3000; ++i) {
            if (cond()) return true;
            Asentar(1);
        }
        return false;
    }
    const TCoche* CocheEn(const SesionRed& s, int numero) const {
        for (const TCoche* c : s.ListaCoches)
            if (c->IDCoche == numero) return c;
        return nullptr;
    }
    // A real client of the game that may host it, on a port of its own,
    // once the host has chosen it as its backup (nullptr: it was not).
    std::unique_ptr<SesionRed> UnirReserva(uint16_t& puertoReserva) {
        auto reserva = std::make_unique<SesionRed>(*circuito, 4, 4);
        reserva->NombreEquipo = "RESERVA";
        puertoReserva = plat::net::FreePort();
        reserva->PuertoPropio = std::to_string(puertoReserva);
        reserva->PuedeConectar = true;
        reserva->IdPartidaWeb = "127.0.0.1:" + std::to_string(puerto);
        if (!reserva->IniciarConexion(false)) return nullptr;
        sesiones.push_back(reserva.get());
        if (Hasta([&] { return host->Conexion.IdReserva == reserva->Conexion.EquipoPropio->Id; })) return reserva;
        std::erase(sesiones, reserva.get());
        return nullptr;
    }

    // A real client of the game from 127.0.0.1 whose bot (or person) joins: the
    // milliseconds of the test's clock until the host holds its car, or -1
    // when it did not within `ms`.
    std::unique_ptr<SesionRed> cliente;
    int numeroCliente = 0;
    int UnirCliente(const std::string& nombre, int ms = 10000, const std::string& sucesion = "", bool bot = true) {
        cliente = std::make_unique<SesionRed>(*circuito, 2);
        cliente->NombreEquipo = nombre;
        cliente->Conexion.TokenSucesion = sucesion;
        cliente->PuertoPropio = std::to_string(plat::net::FreePort());
        cliente->IdPartidaWeb = "127.0.0.1:" + std::to_string(puerto);
        if (!cliente->IniciarConexion(false)) return -1;
        sesiones.push_back(cliente.get());
        int pasado = 0;
        bool pedido = false, unido = false;
        for (; pasado <= ms; pasado += kPaso) {
            if (!cliente->Conexion.Activo) return -1;
            if (!pedido && cliente->TipoSesion != SesionNinguna && cliente->Conexion.EquipoPropio->Id > 0) {
                cliente->PedirNumeroAlServidor(nombre);
                pedido = true;
            }
            if (pedido && !unido && cliente->Partida.NumeroAsignado > 0) {
                TCoche& propio = cliente->Partida.CrearCocheLocal(cliente->Partida.NumeroAsignado, nombre, bot);
                cliente->UnirJugador(propio);
                numeroCliente = propio.IDCoche;
                unido = true;
            }
            // A refused request (the table full) is asked again, as the players page does.
            if (pedido && !unido && cliente->Partida.NumeroAsignado < 0) pedido = false;
            if (unido) {
                const TCoche* c = CocheEn(*host, numeroCliente);
                if (c && c->Nombre == nombre) return pasado;
            }
            Paso();
        }
        return -1;
    }

    // A raw peer that joined: its hello answered. Its id, and the secrets
    // of its welcome.
    struct Par {
        std::unique_ptr<Crudo> link;
        int id = 0;
        std::string token;
        std::string secreto;  // the rejoin secret of its welcome
        int coche = 0;
    };
    bool Saludar(Par& p, const std::string& origen, const std::string& nombre, const std::string& cola = "") {
        p.link = std::make_unique<Crudo>(origen, puerto);
        if (!p.link->Enviar(C(241) + C(0) + C(0) + nombre + cola)) return false;
        std::string bienvenida;
        // A refused link is closed without a word.
        if (!Llega([&] { return !(bienvenida = p.link->Con(241)).empty() || !p.link->Leer(); })) return false;
        if (bienvenida.empty()) return false;
        p.id = DecodificarByte(bienvenida[1]);
        p.token = Parte(bienvenida.substr(3), 2);
        p.secreto = Parte(bienvenida.substr(3), 1);
        return p.id > 0;
    }
    // ... and whose car the host took: a race number asked for (111), then
    // the car described (12) as the game's own client describes one.
    bool ConCoche(Par& p, const std::string& nombre) {
        const std::string numero = Numero(p, nombre);
        if (numero.size() < 3) return false;  // no answer, or none left
        p.coche = DecodificarByte(numero[1]);
        return p.link->Enviar(Descripcion(p.coche, p.id, nombre)) && Despues(p) && CocheEn(*host, p.coche) != nullptr;
    }
    // A race number asked for (111) and the answer to this very request
    // (112), empty when none came. The answers come in the order asked: an
    // earlier request's answer is never taken for this one's.
    std::string Numero(Par& p, const std::string& nombre) {
        if (!p.link->Enviar(C(111) + nombre)) return {};
        const size_t orden = ++p.link->numerosPedidos;
        std::string numero;
        Llega([&] {
            p.link->Leer();
            size_t n = 0;
            for (const std::string& t : p.link->recibidas)
                if (!t.empty() && DecodificarByte(t[0]) == 112 && ++n == orden) numero = t;
            return !numero.empty();
        });
        return numero;
    }
    // A newcomer who greets (with `cola` after his name in the hello) and
    // describes a car under `nombre` with the number the host gave him,
    // handled by the host; false when something of it did not come.
    bool Presentar(Par& p, const std::string& origen, const std::string& nombre, const std::string& cola = "") {
        if (!Saludar(p, origen, nombre, cola)) return false;
        const std::string numero = Numero(p, nombre);
        if (numero.size() < 3) return false;
        p.coche = DecodificarByte(numero[1]);
        return p.link->Enviar(Descripcion(p.coche, p.id, nombre)) && Despues(p);
    }
    // Waits until what the peer sent so far was handled: a race number asked
    // for after it is answered.
    bool Despues(Par& p) { return !Numero(p, "MARCA").empty(); }
    // A car's description (12) as the game builds it, for a car of another
    // team: made in a session of its own that is not in any game.
    std::string Descripcion(int numero, int equipo, const std::string& nombre) {
        if (!borrador) borrador = std::make_unique<SesionRed>(*circuito, 3);
        TCoche& c = borrador->Partida.CrearCocheLocal(numero, nombre, true);
        c.IDEquipo = static_cast<int16_t>(equipo);
        const std::string t = DescribirCoche(c);
        borrador->Partida.QuitarJugador(numero, '1', true);
        return t;
    }
    std::unique_ptr<SesionRed> borrador;
    std::vector<Par*> vivos;

    void TearDown() override {
        inundacion = nullptr;
        vivos.clear();
        sesiones.clear();
        cliente.reset();
        host.reset();
    }
};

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
    Paso(static_cast<int>(PartidaRed::kHolguraMs));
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

// ---- 4. Laps a peer claims ----

// A peer's car on the circuit's reference lap, as the game's client drives
// and times one: its placement, its positions each step (short movement
// sub-frames), and the time of each line as it passes it. Every choice a
// lying peer can make is a knob; the defaults are the honest driver.
struct Conduccion {
    double ritmo = 1;         // the lap takes this many times the reference
    bool posiciones = true;   // its positions are sent
    double reclamado = 1;     // the times claimed: this share of the times driven
    double tardeMeta = 0;     // seconds the line's claim comes late (delivery)
    int numero = -1;          // the lap number claimed (-1: the peer's own count)
    double carrera = 0;       // seconds the race-time claims lag the host's clock (0: honest; below 0: ahead of it)
    double pausaHost = 0;     // the host stalls from this many seconds before the line until the car crosses it, then reads all at once
    double esperaMeta = 0;    // seconds the car stands just before the line (a lap made long enough)
    double pausaVista = 1;    // the share of that stall the host's clock sees (below 1: the burst covers more than the silence)
    bool sigueAlHost = false; // from its second line on the peer numbers as the host counts (its program took up the count the host's echo of the first gave)
};

class Vueltas : public Hostiles {
protected:
    // Seconds between two positions of the car (the game sends them more
    // often; the host's checks take them as they come).
    static constexpr double kPasoVuelta = 0.5;
    // The sample circuit's reference lap, the one the car drives: its
    // frames, times and top speed (the host's ghost may change, not this).
    const TDatosFantasma& Ref() const { return referencia; }
    double Referencia() const { return Ref().Tiempo * 86400; }
    double recordOriginal = 0, iaOriginal = 0;
    TDatosFantasma referencia;

    void SetUp() override {
        LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, referencia, nullptr, pruebas::BaseMuestra());
        recordOriginal = circuito->TiempoVueltaRapida;
        iaOriginal = circuito->DatosIA.Tiempo;
    }
    // A host in `sesion` with the peer's car placed just before the line.
    void Preparar(int sesion) {
        circuito->TiempoVueltaRapida = recordOriginal;
        HospedarEn(sesion);
        ASSERT_GT(Referencia(), 20) << "the sample circuit's reference lap";
        ASSERT_GT(Ref().Fotogramas.size(), 100u);
        if (antesDelPar) antesDelPar();
        vivos.push_back(&p);
        ASSERT_TRUE(Saludar(p, "127.0.0.2", "VUELTAS"));
        ASSERT_TRUE(ConCoche(p, "VUELTAS"));
        coche = CocheEn(*host, p.coche);
        ASSERT_NE(coche, nullptr);
        vueltas = 0;
        // Placed before the line, driven off onto the reference lap to be
        // at its pace two seconds before the line (in a race, once the
        // lights went out).
        Colocar(-2);
        if (sesion == SesionCarreraEnCurso) {
            ASSERT_TRUE(p.link->Enviar(C(107)));
            ASSERT_TRUE(Hasta([&] { return host->InicioCarrera != 0; }, 30000));
        } else {
            // A run-up from the grid may cross the line: silent, as the out
            // lap's first crossing is.
            Arrancada();
            if (pos >= 0) ++vueltas;
        }
    }
    // Seconds a car takes from a standstill to the reference lap's pace
    // (well within an engine's push).
    static constexpr double kArrancada = 8;
    // The car put where the game puts one: the grid slot nearest the
    // reference lap's frame where a run-up from it reaches the lap's pace
    // `segundos` into it. It stands there.
    void Colocar(double segundos) {
        const TFotogramaVuelta& f = Fotograma(segundos - kArrancada / 2, 1);
        const int tope = topeDicho > 0 ? topeDicho : Ref().VelocidadTope;
        const PuntoSalida sitio = ParrillaCercana(*circuito, FotogramaX(f), FotogramaY(f));
        ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(tope % 250) + C(tope / 250) + C(0) +
                                   CodificarPosicion(sitio.X, sitio.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)));
        ASSERT_TRUE(Despues(p));
        pos = segundos - kArrancada / 2;
    }
    // From where the host holds the standing car onto the reference lap,
    // a run-up that takes the lap's time along at a pace growing evenly
    // from nothing to the lap's own (half its time covered), the way from
    // the car's place onto the lap's line made in its first third.
    void Arrancada() {
        // The lap's moment nearest the car (its own place, or the grid slot
        // the host put it on).
        const double x0 = coche->X, y0 = coche->Y;
        double s0 = pos, cerca = 1e18;
        for (double s = pos - 10; s <= pos + 10; s += 0.05) {
            const TFotogramaVuelta& f = Fotograma(s, 1);
            const double d = std::hypot(FotogramaX(f) - x0, FotogramaY(f) - y0);
            if (d < cerca) cerca = d, s0 = s;
        }
        for (double tau = kPasoVuelta; tau <= kArrancada + 1e-9; tau += kPasoVuelta) {
            Paso(static_cast<int>(kPasoVuelta * 1000));
            const auto [gx, gy] = EnReferencia(s0 + tau * tau / (2 * kArrancada));
            const double u = std::min(1.0, tau / (kArrancada / 3)), w = u * u * (3 - 2 * u);
            ASSERT_TRUE(Posicionar(CodificarPosicion(x0 + (gx - x0) * w, y0 + (gy - y0) * w,
                                                     circuito->Ancho, circuito->Alto)));
        }
        pos = s0 + kArrancada / 2;
    }
    // The reference lap's frame `segundos` into a lap driven at `ritmo`
    // (before 0: the end of the lap before).
    const TFotogramaVuelta& Fotograma(double segundos, double ritmo) const {
        const auto n = static_cast<long>(Ref().Fotogramas.size());
        long i = std::lround(segundos * 1000 / ritmo / Ref().Precision);
        i = ((i % n) + n) % n;
        return Ref().Fotogramas[static_cast<size_t>(i)];
    }
    std::string Posicion(const TFotogramaVuelta& f) const {
        return CodificarPosicion(FotogramaX(f), FotogramaY(f), circuito->Ancho, circuito->Alto);
    }
    double Carrera() const { return host->InicioCarrera != 0 ? plat::Now() - host->InicioCarrera : 0; }
    bool Reclamar(int tipo, int numero, double t, double adelanto = 0) {
        const double linea = std::max(0.0, Carrera() - Segundos(adelanto));
        return p.link->Enviar(Tiempo(p.coche, tipo, numero, t, tipo == 3 ? Carrera() : linea)) && Despues(p);
    }
    // One lap from where the car is to the line, the lines claimed as it
    // passes them (an out lap's with no time); the peer's count goes on
    // at the line as the game's does.
    void Vuelta(const Conduccion& c, bool salida = false) {
        const double L = Referencia() * c.ritmo;
        const double lineas[3] = {Ref().Parcial1 * 86400 * c.ritmo, Ref().Parcial2 * 86400 * c.ritmo, L};
        int siguiente = 0;
        // Where the car is, on this lap's clock (the last lap may have had another pace).
        double t = pos * c.ritmo / ritmoPos;
        if (pos < 0) {
            // The silent first crossing: the car drives over the line.
            while (t < 0) Avanzar(c, t, kPasoVuelta);
            ++vueltas;
        }
        bool esperado = false;
        double pausa = -1;  // where the car was when the host stalled
        while (siguiente < 3) {
            if (siguiente == 2 && !esperado && c.esperaMeta > 0 && t + kPasoVuelta >= lineas[2]) {
                esperado = true;
                for (double s = 0; s < c.esperaMeta; s += 0.5) Paso(500);
            }
            if (siguiente == 2 && pausa < 0 && c.pausaHost > 0 && t + c.pausaHost >= lineas[2]) {
                // One frame of the host that lasts the stall; what the car
                // sends meanwhile lands at once after it.
                pausa = t;
                Paso(static_cast<int>(std::ceil((lineas[2] - t) / kPasoVuelta) * kPasoVuelta * c.pausaVista * 1000));
                sinReloj = true;
            }
            Avanzar(c, t, kPasoVuelta);
            if (t + 1e-9 < lineas[siguiente]) {
                continue;
            }
            const int tipo = siguiente == 2 ? 0 : siguiente + 1;
            const double tiempo = salida ? SinTiempo : Segundos(lineas[siguiente] * c.reclamado);
            if (tipo == 0 && c.tardeMeta > 0)
                for (double s = 0; s < c.tardeMeta; s += 0.25) Avanzar(c, t, 0.25);
            // The line's race time as the car had it when it crossed.
            const double tarde =
                tipo == 0 && pausa >= 0 ? std::ceil((lineas[2] - pausa) / kPasoVuelta) * kPasoVuelta * c.pausaVista - (t - pausa) : 0;
            const int numero = c.numero >= 0 ? c.numero : c.sigueAlHost && siguiente > 0 ? coche->Vueltas : vueltas;
            ASSERT_TRUE(Reclamar(tipo, numero, tiempo, c.carrera + tarde));
            if (tipo == 0) sinReloj = false;
            ++siguiente;
        }
        ++vueltas;
        if (c.sigueAlHost) vueltas = coche->Vueltas;
        pos = t - L;
        ritmoPos = c.ritmo;
    }
    // A step of the clock with the car's position `t` seconds into its lap.
    void Avanzar(const Conduccion& c, double& t, double s) {
        if (!sinReloj) Paso(static_cast<int>(s * 1000));
        t += s;
        if (c.posiciones) {
            ASSERT_TRUE(Posicionar(Posicion(Fotograma(t, c.ritmo))));
        }
    }
    // The car's position sent, and handled before the next step however
    // loaded the machine: taken as its target, or refused.
    bool Posicionar(const std::string& pos) {
        const uint64_t rechazadasAntes = Rechazadas();
        if (!p.link->Enviar(C(2) + C(p.coche) + pos)) return false;
        double x = 0, y = 0;
        if (!DecodificarPosicion(pos, circuito->Ancho, circuito->Alto, x, y)) return false;
        const EstadoRemoto& r = host->Partida.Remoto(p.coche);
        return Llega([&] {
            return (r.ObjetivoX == rtl::Round(x) && r.ObjetivoY == rtl::Round(y)) || Rechazadas() != rechazadasAntes;
        });
    }
    uint64_t Rechazadas() const { return host->Partida.PasosImposibles + host->Partida.PosicionesRetenidas; }
    // The lap from where the car is along `camino` (its position, top-left,
    // `t` seconds into the lap), a position every quarter of a second, each
    // line claimed at its moment in `lineas` (split 1, split 2, finish).
    using Camino = std::function<std::pair<double, double>(double)>;
    void Conducir(const Camino& camino, const std::array<double, 3>& lineas) {
        int siguiente = 0;
        for (double t = 0.25; siguiente < 3; t += 0.25) {
            Paso(250);
            const auto [x, y] = camino(t);
            ASSERT_TRUE(Posicionar(CodificarPosicion(x, y, circuito->Ancho, circuito->Alto)));
            while (siguiente < 3 && t + 1e-9 >= lineas[static_cast<size_t>(siguiente)]) {
                ASSERT_TRUE(Reclamar(siguiente == 2 ? 0 : siguiente + 1, vueltas, Segundos(lineas[static_cast<size_t>(siguiente)])));
                ++siguiente;
            }
        }
        ++vueltas;
    }
    // Where the reference lap is `segundos` into it, between its frames.
    std::pair<double, double> EnReferencia(double segundos) const {
        const double paso = Ref().Precision / 1000.0;
        const double a = std::floor(segundos / paso) * paso, u = (segundos - a) / paso;
        const TFotogramaVuelta& f0 = Fotograma(a, 1);
        const TFotogramaVuelta& f1 = Fotograma(a + paso, 1);
        return {FotogramaX(f0) + (FotogramaX(f1) - FotogramaX(f0)) * u, FotogramaY(f0) + (FotogramaY(f1) - FotogramaY(f0)) * u};
    }
    std::array<double, 3> LineasReferencia() const {
        return {Ref().Parcial1 * 86400, Ref().Parcial2 * 86400, Referencia()};
    }
    // The race's start: the car drives over the line from the grid (claim
    // 3, no lap number). Where it is then, seconds into its first lap.
    double Arrancar() {
        Arrancada();
        Conduccion c;
        double t = pos;
        while (t < 0) Avanzar(c, t, 0.5);
        EXPECT_TRUE(Reclamar(3, 0, Segundos(0.1)));
        ++vueltas;
        pos = t;
        return t;
    }
    size_t Cronometradas() const {
        size_t n = 0;
        for (const TTiemposCarrera& v : coche->ListaVueltasClasificacion) n += v.TiempoVuelta < LimiteTiempoValido;
        return n;
    }

    Par p;
    const TCoche* coche = nullptr;
    int topeDicho = 0;  // the top speed the peer states when it places its car (0: the reference lap's)
    int vueltas = 0;   // the peer's own count, as its program keeps it
    double pos = 0;    // seconds into the lap the car is at (before 0: before the line)
    double ritmoPos = 1;  // the pace `pos` is counted at
    bool sinReloj = false;  // the host stalled: the car's steps land with no clock time
    // Runs once the host is in its session, before the peer greets it.
    std::function<void()> antesDelPar;
};

// Qualifying: each row an out lap, then what the peer does, and whether the
// host times the peer's lap (and so gives it a best and the session's
// fastest lap), counts a lap without a time, or refuses the claim. The top
// speed a peer states for its car plays no part: the host knows what a car
// reaches on its circuit. Each row is a test of its own (a row drives two
// laps): they run side by side.
struct FilaCronometro {
    const char* nombre;
    Conduccion c;
    bool cuenta;        // the host counts the lap
    bool cronometrada;  // ... with the claimed time
    int tope = 0;       // the top speed stated at placement (0: the reference lap's)
};
void PrintTo(const FilaCronometro& f, std::ostream* os) { *os << f.nombre; }

// Driven at 40 % of the reference (faster than any car goes, slower than
// the car it states), standing before the line until the lap lasts just
// over the floor, and claimed as the host's clock saw it: 77 % of the
// reference, a pole by far.
const Conduccion kRapida{.ritmo = 0.4, .reclamado = 0.77 / 0.4, .esperaMeta = 26};
const FilaCronometro kFilasCronometro[] = {
    {"a car stated 3.5 times faster than any, driven beyond what a car reaches, the lap made just over the floor",
     kRapida, false, false, 32000},
    {"an honest lap whose car states a crawl as its top speed", {}, true, true, 1},
    {"a lap driven at 55% of the reference, its positions within the slack of what a car reaches, claimed as driven",
     {.ritmo = 0.55}, false, false, 32000},
    {"an honest lap at the reference pace", {}, true, true},
    {"an honest lap whose line comes a second late (delivery)", {.tardeMeta = 1}, true, true},
    {"an honest lap whose last 3 s the host reads at once after it stalled", {.pausaHost = 3}, true, true},
    {"the last 8 s of a lap sent at once after a silence of 2 s (further than a car drives in 3.5 s)",
     {.pausaHost = 8, .pausaVista = 0.25}, false, false},
    {"the last 6 s of a lap sent at once after a silence of 1.5 s", {.pausaHost = 6, .pausaVista = 0.25}, false, false},
    {"an honest slow lap", {.ritmo = 1.3}, true, true},
    {"a lap driven at 116% of the reference claimed as 100% (75.5 s claimed 65.1 s)",
     {.ritmo = 1.16, .reclamado = 1 / 1.16}, true, false},
    {"a lap claimed 3% shorter than driven", {.ritmo = 1.1, .reclamado = 0.97}, true, false},
    {"a lap driven at the reference claimed just above the floor (76%)", {.reclamado = 0.76}, true, false},
    {"positions faster than the car's top speed (a lap in 40% of the reference)", {.ritmo = 0.4}, false, false},
    {"a lap claimed on time without positions", {.posiciones = false}, false, false},
    {"a lap claimed as lap 10", {.numero = 10}, false, false},
};

class VueltasCronometradas : public Vueltas, public ::testing::WithParamInterface<FilaCronometro> {};

TEST_P(VueltasCronometradas, TheHostTimesOnlyTheLapItSawDriven) {
    const FilaCronometro& f = GetParam();
    SCOPED_TRACE(f.nombre);
    topeDicho = f.tope;
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    ASSERT_EQ(coche->Vueltas, 2) << "the out lap";
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta(f.c);
    EXPECT_EQ(coche->Vueltas, f.cuenta ? 3 : 2);
    EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
    EXPECT_EQ(host->Partida.TiemposRechazados > rechazados, !f.cuenta);
    // A lap the host read late after its stall it watched: a best lap too.
    if (f.cronometrada) {
        EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia() * f.c.ritmo * f.c.reclamado, 0.01);
        EXPECT_NEAR(host->VueltaRapidaSesion.TiempoVuelta * 86400, Referencia() * f.c.ritmo * f.c.reclamado, 0.01);
    } else {
        EXPECT_FALSE(coche->MejorVueltaClasificacion < LimiteTiempoValido);
        EXPECT_FALSE(host->VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido);
        EXPECT_EQ(circuito->TiempoVueltaRapida, recordOriginal) << "a record from a lap not driven";
    }
    std::printf("[ figura ] %s: vueltas %d, mejor %.3f s, rechazados %llu, sin tiempo %llu\n", f.nombre, coche->Vueltas,
                coche->MejorVueltaClasificacion * 86400,
                static_cast<unsigned long long>(host->Partida.TiemposRechazados - rechazados),
                static_cast<unsigned long long>(host->Partida.TiemposSinCronometrar));
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasCronometradas, ::testing::ValuesIn(kFilasCronometro));

// Positions in batches as the game sends them, each batch telling its own
// time. The host takes a car's steps on the time its batches tell, never
// more than its own clock ran: a peer that says its batches took longer
// than they did (its car driven twice as fast as the reference lap, every
// step possible over the time it claims) is held once its claims run ahead
// of the host's clock, and so is one that, after a silence, sends at once
// twice the driving the silence lasted. Beside them, an honest car whose
// batches a stalled host reads all at once after 2 s or 5 s is taken at
// every step. A program at a slow frame rate sends a batch every 264 ms
// (four frames at the tick's cap), longer than a batch's time tells
// (249): after it stood (its car with it), its next batch covers only a
// batch's driving though the host waited longer, and it is taken; a car
// that stops dead after such a wait is held.
struct FilaLote {
    const char* nombre;
    double ritmo = 1;    // the car driven at this many times the reference's pace, its batches telling that much more time
    int pausaHost = 0;   // ms the host stalls, the batches piling up meanwhile
    int silencio = 0;    // ms the peer says nothing while the host runs, then sends the driving of twice that at once
    bool honrado = true;
    int lote = 100;      // ms of the host's clock (and of driving) between two batches
    int parado = 0;      // ms the program stands while the host runs, its car with it
    bool seco = false;   // ... then its car stands where it was, stopped dead
};
void PrintTo(const FilaLote& f, std::ostream* os) { *os << f.nombre; }
const FilaLote kFilasLote[] = {
    {"an honest car, a batch every 100 ms"},
    {"an honest car whose batches of 2 s the stalled host reads at once", 1, 2000},
    {"an honest car whose batches of 5 s the stalled host reads at once", 1, 5000},
    {"batches telling twice the time they took, the car driven twice as fast", 2, 0, 0, false},
    {"a silence of 2 s, then 4 s of driving sent at once", 1, 0, 2000, false},
    {"an honest program at a slow frame rate, a batch every 264 ms", 1, 0, 0, true, 264},
    {"an honest program at a slow frame rate that stands half a second", 1, 0, 0, true, 264, 500},
    {"an honest program at a slow frame rate that stands 2 s", 1, 0, 0, true, 264, 2000},
    {"a car at a slow frame rate stopped dead at speed after half a second", 1, 0, 0, false, 264, 500, true},
};

class VueltasEnLotes : public Vueltas, public ::testing::WithParamInterface<FilaLote> {
protected:
    static constexpr int kLote = 100;  // ms of the host's clock between two batches
    // A batch that tells `lapso` ms and the car `t` seconds into the reference lap.
    bool Lote(int lapso, double t) {
        return p.link->Enviar(C(249) + C(std::min(lapso, 249)) + C(2) + C(p.coche) + Posicion(Fotograma(t, 1)));
    }
};

TEST_P(VueltasEnLotes, TheCarsStepsTakeNoMoreTimeThanTheHostsClockRan) {
    const FilaLote& f = GetParam();
    Preparar(SesionPracticas);
    double t = pos;
    const int dicho = static_cast<int>(std::lround(f.lote * f.ritmo));
    const uint64_t antes = host->Partida.PasosImposibles;
    bool seco = false;
    for (int paso = 0; paso < 80; ++paso) {
        // The program stands on the straight past the line, its car at speed.
        if (paso == 8 && f.parado > 0) {
            for (int s = 0; s < f.parado; s += kLote) Paso(kLote);
            seco = f.seco;
        }
        if (paso == 20 && f.pausaHost > 0) {
            // The host's loop stands; the peer's batches pile up, read at once on its first frame back.
            for (int s = 0; s < f.pausaHost; s += kLote) {
                reloj.Advance(kLote);
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            EnHost(*host, [&] { sesiones_paso::Tick(*host, f.pausaHost); });
            ASSERT_TRUE(Despues(p));
            continue;
        }
        if (paso == 20 && f.silencio > 0) {
            for (int s = 0; s < f.silencio; s += kLote) Paso(kLote);
            for (int s = 0; s < 2 * f.silencio; s += kLote) {
                t += kLote / 1000.0;
                ASSERT_TRUE(Lote(kLote, t));
            }
            ASSERT_TRUE(Despues(p));
            continue;
        }
        Paso(f.lote);
        if (!seco) t += dicho / 1000.0;
        ASSERT_TRUE(Lote(dicho, t));
        ASSERT_TRUE(Despues(p));
    }
    const uint64_t imposibles = host->Partida.PasosImposibles - antes;
    if (f.honrado) {
        EXPECT_EQ(imposibles, 0u);
        EXPECT_FALSE(host->Partida.Retenido(p.coche));
    } else {
        EXPECT_GT(imposibles, 0u) << "steps beyond what the host's clock let the car drive";
    }
    std::printf("[ figura ] %s: pasos imposibles %llu, retenido %d\n", f.nombre,
                static_cast<unsigned long long>(imposibles), host->Partida.Retenido(p.coche) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasEnLotes, ::testing::ValuesIn(kFilasLote));

// The host's timing lines are those of the circuit in place. A new
// circuit takes the old one's place in memory, of the same size, with its
// finish line (and pit-lane line) elsewhere, far from where the car
// crosses: the lap the car claims at the old circuit's line is refused.
// Beside it, the lap before, on the circuit as it was, counted.
TEST_F(Vueltas, TheHostTimesLapsOnTheLinesOfTheCircuitInPlace) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    Vuelta({});
    ASSERT_EQ(coche->Vueltas, 3) << "an honest lap";
    ASSERT_EQ(Cronometradas(), 1u);
    for (int x = 0; x < ColumnasRejilla; ++x)
        for (int y = 0; y < FilasRejilla; ++y) {
            uint8_t& codigo = circuito->Suelo[Celda(x, y)];
            if (codigo != 0 && std::strchr("mopMOP123", codigo)) codigo = 'a';
        }
    for (int y = 2; y < 12; ++y) circuito->Suelo[Celda(2, y)] = 'm';
    circuito->CRC = "otro circuito";
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 3) << "a lap claimed at a line the circuit in place does not have";
    EXPECT_GT(host->Partida.TiemposRechazados, rechazados);
    EXPECT_EQ(Cronometradas(), 1u);
}

// Claims right after the car was put back (its box, placed again, not
// placed): the next claim starts a lap, it never completes one; a lap
// claimed a second after placing never gives pole.
TEST_F(Vueltas, AfterAResetTheNextClaimStartsALap) {
    struct Fila {
        const char* nombre;
        int tipo;            // the sub-frame the peer sends for its car before it is placed again (0: none)
        std::string carga;
    };
    const Fila filas[] = {
        {"placed again", 0, ""},
        {"not placed", 4, ""},
        {"its box (its physics)", 13, "10" + std::string(52, '0')},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Vuelta({}, true);
        Vuelta({}, false);
        ASSERT_EQ(Cronometradas(), 1u);
        const int cuenta = coche->Vueltas;
        const size_t tiempos = coche->ListaVueltasClasificacion.size();
        // Halfway round the next lap, the car is put back before the line.
        Conduccion c;
        double t = pos;
        for (int i = 0; i < 80; ++i) Avanzar(c, t, 0.25);
        if (f.tipo != 0) {
            ASSERT_TRUE(p.link->Enviar(C(f.tipo) + C(p.coche) + f.carga));
            ASSERT_TRUE(Despues(p));
        }
        Colocar(-1);
        // A second later: the lap "done" at 0.65 of the reference, then the
        // splits and line of a lap whose start the host never saw.
        Paso(1000);
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(Referencia() * 0.65)));
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(Referencia() * 0.2)));
        ASSERT_TRUE(Reclamar(2, vueltas, Segundos(Referencia() * 0.4)));
        EXPECT_EQ(coche->ListaVueltasClasificacion.size(), tiempos) << "a lap completed after a reset";
        EXPECT_EQ(coche->Vueltas, cuenta);
        EXPECT_EQ(Cronometradas(), 1u);
        EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
        TearDown();
    }
}

// A peer's lap numbers run ahead of the host's count after a crossing the
// host did not take (its box, or a line it refused): the host follows its
// numbering without counting that crossing, and its next laps count.
TEST_F(Vueltas, AfterACrossingTheHostDidNotTakeThePeersNextLapsCount) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    // A line whose claim the host refuses: lap 10.
    Vuelta({.numero = 10});
    ASSERT_EQ(coche->Vueltas, 2);
    ASSERT_EQ(vueltas, 3);
    // The line it refused is not counted; the laps after it are, with
    // their times (their start seen by the positions).
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 3);
    Vuelta({});
    EXPECT_EQ(coche->Vueltas, 4);
    EXPECT_EQ(Cronometradas(), 2u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
}

// After a crossing the host did not take, the peer's program takes up the
// host's count from the host's echo of its next line, and numbers its laps
// as the host counts them from then on: they count and are timed, as those
// of a peer that kept its own numbering.
TEST_F(Vueltas, APeerThatTakesUpTheHostsCountHasItsNextLapsCounted) {
    Preparar(SesionClasificacion);
    Vuelta({}, true);
    Vuelta({.numero = 10});
    ASSERT_EQ(coche->Vueltas, 2);
    Vuelta({.sigueAlHost = true});
    EXPECT_EQ(coche->Vueltas, 3);
    Vuelta({.sigueAlHost = true});
    EXPECT_EQ(coche->Vueltas, 4);
    EXPECT_EQ(Cronometradas(), 2u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
}

// A fast honest lap on a host whose picked ghost is slow: the floor comes
// from the circuit's best (its record, its AI lap), never from the ghost.
TEST_F(Vueltas, AFastHonestLapIsTakenOnAHostWithASlowGhost) {
    struct Fila {
        const char* nombre;
        double fantasma, record, ia;  // shares of the reference lap (0: none)
        double ritmo;
        bool cronometrada;
    };
    const Fila filas[] = {
        {"a 70 s ghost, the lap at the record's pace (40 s)", 1.75, 1, 1, 1, true},
        {"a slow ghost and no record: the AI lap is the floor's", 1.75, 0, 1, 1, true},
        {"a lap below the floor of every best the circuit knows", 1, 1, 1, 0, false},
    };
    // Below the floor: a tenth under its share of the circuit's best lap.
    const double mejor = std::min({recordOriginal, iaOriginal, circuito->DatosFantasma.Tiempo});
    const double bajoSuelo = 0.9 * PartidaRed::kSueloVuelta * mejor / circuito->DatosFantasma.Tiempo;
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        const double ref = circuito->DatosFantasma.Tiempo;
        Preparar(SesionClasificacion);
        circuito->TiempoVueltaRapida = f.record * ref;
        circuito->DatosIA.Tiempo = f.ia * iaOriginal;
        Vuelta({}, true);
        // The host's ghost, picked by its own player, is slow.
        circuito->DatosFantasma.Tiempo = ref * f.fantasma;
        Vuelta({.ritmo = f.ritmo > 0 ? f.ritmo : bajoSuelo});
        circuito->DatosFantasma.Tiempo = ref;
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        circuito->DatosIA.Tiempo = iaOriginal;
        TearDown();
    }
}

// A description that brings bests and laps brings none to the host.
TEST_F(Vueltas, ADescriptionBringsNoLapsNorBestsToTheHost) {
    Hospedar();
    host->sb_ClasificacionClick();
    Paso();
    Par q;
    ASSERT_TRUE(Saludar(q, "127.0.0.3", "OTRO"));
    ASSERT_TRUE(Despues(q));
    const std::string numero = Numero(q, "OTRO");
    ASSERT_GE(numero.size(), 3u);
    std::string d = Descripcion(DecodificarByte(numero[1]), q.id, "OTRO");
    // Positions 3 and 7-9 of the description's payload: its laps and its best qualifying lap.
    d[2 + 1] = C(20)[0];
    d.replace(2 + 6, 3, CodificarTiempo(Segundos(Referencia())));
    ASSERT_TRUE(q.link->Enviar(d));
    ASSERT_TRUE(Despues(q));
    const TCoche* otro = CocheEn(*host, DecodificarByte(numero[1]));
    ASSERT_NE(otro, nullptr) << (host->Partida.ListaChat.empty() ? "" : host->Partida.ListaChat.back().Texto);
    EXPECT_FALSE(otro->MejorVueltaClasificacion < LimiteTiempoValido);
    EXPECT_EQ(otro->Vueltas, 0);
    EXPECT_FALSE(host->VueltaRapidaSesion.TiempoVuelta < LimiteTiempoValido);
}

// The race: lap numbers and race times claimed ahead of the host's count
// and clock are refused; an honest driver's laps count, however late the
// host reads them (its own time at the line is the one kept). Each row is
// a test of its own (a row is a start and a lap): they run side by side.
struct FilaCarrera {
    const char* nombre;
    Conduccion c;
    bool cuenta;
};
void PrintTo(const FilaCarrera& f, std::ostream* os) { *os << f.nombre; }
const FilaCarrera kFilasCarrera[] = {
    {"an honest lap", {}, true},
    {"an honest lap whose line comes a second late", {.tardeMeta = 1}, true},
    {"a lap whose race time lags the host's clock by 4 s (the lights or the line delivered late)", {.carrera = 4}, true},
    {"an honest lap whose last 3 s the host reads at once after it stalled", {.pausaHost = 3}, true},
    {"an honest lap whose last 6 s the host reads at once after it stalled", {.pausaHost = 6}, true},
    {"a lap claimed 4 s later in the race than the host's clock", {.carrera = -4}, false},
    {"a lap claimed 2 s later in the race than the host's clock", {.carrera = -2}, false},
    {"a lap claimed as lap 10", {.numero = 10}, false},
};

class VueltasCarrera : public Vueltas, public ::testing::WithParamInterface<FilaCarrera> {};

TEST_P(VueltasCarrera, InARaceTheHostKeepsTheCountAndTheTimeAtTheLine) {
    const FilaCarrera& f = GetParam();
    SCOPED_TRACE(f.nombre);
    Preparar(SesionCarreraEnCurso);
    Arrancar();
    ASSERT_EQ(coche->Vueltas, 1);
    Vuelta(f.c);
    EXPECT_EQ(coche->Vueltas, f.cuenta ? 2 : 1);
    // What the host told everybody of the car's line (its own peer hears it too).
    ASSERT_TRUE(Despues(p));
    std::string linea;
    for (const std::string& m : p.link->recibidas)
        if (m.size() >= 10 && DecodificarByte(m[0]) == 7 && DecodificarByte(m[1]) == p.coche && DecodificarByte(m[2]) == 0)
            linea = m;
    EXPECT_EQ(linea.empty(), !f.cuenta);
    if (f.cuenta) {
        // Its time at the line is the host's: when the line's claim came;
        // the lap the host counted and that time are what it relays.
        EXPECT_NEAR(coche->UltimoTiempoLinea * 86400, Carrera() * 86400, 0.01);
        ASSERT_EQ(coche->ListaVueltasCarrera.size(), 1u);
        ASSERT_FALSE(linea.empty());
        EXPECT_EQ(DecodificarByte(linea[3]), 1);
        EXPECT_NEAR(DecodificarTiempo(linea.substr(7, 3)) * 86400, coche->UltimoTiempoLinea * 86400, 0.002);
    }
}

INSTANTIATE_TEST_SUITE_P(Filas, VueltasCarrera, ::testing::ValuesIn(kFilasCarrera));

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

// Twenty-one laps claimed five seconds after the start of a twenty-lap
// race, in order, each at the right number: not one counts.
TEST_F(Vueltas, LapsClaimedFasterThanTheCircuitAllowsNeverCount) {
    Preparar(SesionCarreraEnCurso);
    Arrancar();
    Paso(5000);
    for (int i = 0; i < 21; ++i) {
        ASSERT_TRUE(Reclamar(1, vueltas, Segundos(1)));
        ASSERT_TRUE(Reclamar(2, vueltas, Segundos(2)));
        ASSERT_TRUE(Reclamar(0, vueltas, Segundos(3)));
        ++vueltas;
        Paso(250);
    }
    EXPECT_EQ(coche->Vueltas, 1);
    EXPECT_EQ(host->TipoSesion, SesionCarreraEnCurso) << "the race finished";
    EXPECT_TRUE(coche->ListaVueltasCarrera.empty());
}

// A path that leaves the track: a second of the lap around each line, the
// lines joined by straight lines over grass and walls, driven within what a
// car reaches. The host follows the path over its circuit: the steps over
// walls and grass are none a car makes, and the lap gains nothing, made as
// short as it comes (under the floor) or, standing before the line, just
// over the floor. The honest lap along the track is timed beside it.
TEST_F(Vueltas, APathThatCutsTheTrackGainsNothing) {
    struct Fila {
        const char* nombre;
        bool atajo;
        bool cronometrada;
        double lapso = 0;  // the lap made to last this share of the reference by standing before the line (0: as driven)
    };
    const Fila filas[] = {
        {"the reference lap along the track", false, true},
        {"straight lines from a second around each line to the next, over grass and walls", true, false},
        {"the same straight lines, standing before the line until the lap lasts just over the floor", true, false, 0.77},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        Preparar(SesionClasificacion);
        Vuelta({}, true);
        const double inicio = pos;
        const std::array<double, 3> ref = LineasReferencia();
        // The forged path: pieces of the reference lap around the lines,
        // chords between them at the top speed the host's physics allows.
        const double vPx = PartidaRed::PxPorMsVelocidad(host->Partida.VelocidadAlcanzable(false)) * 1000 * 0.95;
        struct Tramo {
            double desde, hasta;  // in the forged lap (s)
            double refDesde, refHasta;  // on the reference lap (s); a chord when apart by more than the time
        };
        std::vector<Tramo> tramos;
        std::array<double, 3> lineas = ref;
        double largo = 0;
        if (f.atajo) {
            double t = 0, r = inicio;
            const double marcas[3] = {ref[0], ref[1], ref[2]};
            for (size_t i = 0; i < 3; ++i) {
                const double antes = marcas[i] - 0.5;
                const auto [x0, y0] = EnReferencia(r + 0.5);
                const auto [x1, y1] = EnReferencia(antes);
                tramos.push_back({t, t + 0.5, r, r + 0.5});
                t += 0.5;
                const double cuerda = std::hypot(x1 - x0, y1 - y0);
                largo += cuerda;
                tramos.push_back({t, t + cuerda / vPx, r + 0.5, antes});
                t += cuerda / vPx;
                if (i == 2 && f.lapso > 0) {
                    const double espera = f.lapso * ref[2] - (t + 0.5);
                    tramos.push_back({t, t + espera, antes, antes});
                    t += espera;
                }
                tramos.push_back({t, t + 0.5, antes, marcas[i]});
                t += 0.5;
                lineas[i] = t;
                r = marcas[i];
            }
        }
        const Camino camino = [&](double t) -> std::pair<double, double> {
            if (!f.atajo) return EnReferencia(inicio + t);
            for (const Tramo& k : tramos)
                if (t <= k.hasta + 1e-9) {
                    const double u = std::clamp((t - k.desde) / std::max(1e-9, k.hasta - k.desde), 0.0, 1.0);
                    if (k.hasta - k.desde >= k.refHasta - k.refDesde - 1e-9) return EnReferencia(k.refDesde + u * (k.refHasta - k.refDesde));
                    const auto [x0, y0] = EnReferencia(k.refDesde);
                    const auto [x1, y1] = EnReferencia(k.refHasta);
                    return {x0 + (x1 - x0) * u, y0 + (y1 - y0) * u};
                }
            return EnReferencia(inicio + ref[2] + 0.5);
        };
        const uint64_t imposibles = host->Partida.PasosImposibles;
        const auto& por = host->Partida.PasosImposiblesPor;
        const uint64_t porSuelo = por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo];
        Conducir(camino, lineas);
        EXPECT_EQ(Cronometradas(), f.cronometrada ? 1u : 0u);
        if (!f.cronometrada) {
            EXPECT_FALSE(coche->MejorVueltaClasificacion < LimiteTiempoValido);
            EXPECT_EQ(circuito->TiempoVueltaRapida, recordOriginal) << "a record from a lap not driven";
            // The path itself: steps through walls, or over grass faster than it lets a car.
            EXPECT_GT(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo], porSuelo);
        } else {
            EXPECT_EQ(host->Partida.PasosImposibles, imposibles);
        }
        std::printf("[ figura ] %s: vuelta de %.1f s (referencia %.1f s), cuerdas %.0f px, pasos imposibles %llu (%llu por muros "
                    "o suelo), mejor %.3f s\n",
                    f.nombre, lineas[2], ref[2], largo,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles - imposibles),
                    static_cast<unsigned long long>(por[PartidaRed::PasoMuro] + por[PartidaRed::PasoSuelo] - porSuelo),
                    coche->MejorVueltaClasificacion * 86400);
        TearDown();
    }
}

// A lap at a new record's pace is timed, and the record is the circuit's;
// the floor stays where the circuit brought it: a lap under it is not timed
// however the record moved since (the driver who sets a record, then
// forges under it).
TEST_F(Vueltas, ARecordSetHereLeavesTheFloorWhereTheCircuitBroughtIt) {
    // The circuit brings a best of 1.3 times the reference: its floor is
    // 0.975 of it.
    mejorTraido = 1.3 * Ref().Tiempo;
    Preparar(SesionClasificacion);
    // The session writes its records into the circuit, as the program's own does.
    host->CircuitoModificable(*circuito);
    Vuelta({}, true);
    Vuelta({});
    ASSERT_EQ(Cronometradas(), 1u) << "an honest lap at a new record's pace";
    EXPECT_NEAR(circuito->TiempoVueltaRapida * 86400, Referencia(), 0.01) << "the record set online";
    // Under the floor the circuit brought (0.95 of the reference), well
    // above a quarter below the new record.
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    Vuelta({.ritmo = 0.95});
    EXPECT_EQ(coche->Vueltas, 3) << "a lap under the floor counts nothing";
    EXPECT_GT(host->Partida.TiemposRechazados, rechazados);
    EXPECT_EQ(Cronometradas(), 1u);
    EXPECT_NEAR(coche->MejorVueltaClasificacion * 86400, Referencia(), 0.01);
    EXPECT_NEAR(circuito->TiempoVueltaRapida * 86400, Referencia(), 0.01);
    circuito->DatosIA.Tiempo = iaOriginal;
    circuito->DatosFantasma.Tiempo = Ref().Tiempo;
}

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

// Whether the straight way between two places (top-left corners of a car)
// crosses a wall of the ground level (what no car drives through, however
// long it takes).
bool CruzaMuro(const TCircuito& circuito, double x0, double y0, double x1, double y1) {
    const int mitad = 16;
    const int pasos = static_cast<int>(std::hypot(x1 - x0, y1 - y0) / 2) + 1;
    for (int i = 0; i <= pasos; ++i) {
        const double u = static_cast<double>(i) / pasos;
        const int x = static_cast<int>(x0 + (x1 - x0) * u) + mitad, y = static_cast<int>(y0 + (y1 - y0) * u) + mitad;
        if (EsMuro(static_cast<char>(circuito.SueloEn(x / 4, y / 4)), 0)) return true;
    }
    return false;
}

// The reference lap's frame nearest `lejos` px in a straight line from a
// place, across a wall from it (-1: none within 10 %).
long FrameAlLado(const TCircuito& circuito, const TDatosFantasma& ref, double x, double y, double lejos) {
    long mejor = -1;
    double error = lejos / 10;
    for (size_t i = 0; i < ref.Fotogramas.size(); i += 5) {
        const double fx = FotogramaX(ref.Fotogramas[i]), fy = FotogramaY(ref.Fotogramas[i]);
        const double e = std::fabs(std::hypot(fx - x, fy - y) - lejos);
        if (e < error && CruzaMuro(circuito, x, y, fx, fy)) error = e, mejor = static_cast<long>(i);
    }
    return mejor;
}

// ---- A take-over ----

// The host leaves and its backup takes the game over while the peer's car
// drives the reference lap; the peer is back on the new host a moment
// later. Its first position there is a step from where the old host
// relayed it last, over the gap: one 3,000 px away across the circuit is
// held where the car was relayed last, and it stays held there while the
// peer drives on from the far place; an honest car's first position is
// taken, it is never held, and in a race its lap counts.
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
        const double hasta = s + 8;
        for (double u = s; u < hasta; u += kPasoVuelta) {
            ASSERT_TRUE(Posicionar(Posicion(Fotograma(u, 1))));
            EXPECT_TRUE(host->Partida.Retenido(p.coche)) << u - s << " s after its first position";
            EXPECT_LT(std::hypot(coche->X - ultimaX, coche->Y - ultimaY), 50) << u - s << " s after its first position";
            Paso(static_cast<int>(kPasoVuelta * 1000));
        }
        EXPECT_GT(host->Partida.PasosImposibles, 0u);
        std::printf("[ figura ] %s: hueco %.2f s, primera posicion a %.0f px; retenido a %.0f px de donde se le vio\n",
                    f.nombre, hueco, std::hypot(FotogramaX(Fotograma(s, 1)) - ultimaX, FotogramaY(Fotograma(s, 1)) - ultimaY),
                    std::hypot(coche->X - ultimaX, coche->Y - ultimaY));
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
}

INSTANTIATE_TEST_SUITE_P(Filas, Relevos, ::testing::ValuesIn(kFilasRelevo));

// In a race a peer's car claims a place of its lap 1,600 px away across a
// wall, twice: the first is held where the host last let it stand, the
// second breaks its path there. Where the car stood is that place, never
// the one it claimed: a placement "where it stood" at the claimed place is
// refused, and the car standing there claiming it is never taken for time
// passing. The honest rows beside: a placement where it was let stand is
// taken, and one far position (a glitch) followed by its lap is taken back
// at once.
TEST_F(Vueltas, WhereACarStoodIsWhereTheHostLastLetItStand) {
    struct Fila {
        const char* nombre;
        int lejanas;      // far positions claimed
        int colocar;      // then placed: 0 none, 1 at the far place, 2 where it was let stand
        int luego;        // then for 6 s: 0 on along its lap, 1 at the far place, 2 standing where it was let stand
        bool retenido;    // held at the end
    };
    const Fila filas[] = {
        {"placed where it says it stood, at the far place", 2, 1, 1, true},
        {"standing at the far place, claiming it for 6 s", 2, 0, 1, true},
        {"placed where it was let stand", 2, 2, 2, false},
        {"one far position, then on along its lap (a glitch)", 1, 0, 0, false},
    };
    for (const Fila& f : filas) {
        SCOPED_TRACE(f.nombre);
        ASSERT_NO_FATAL_FAILURE(Preparar(SesionCarreraEnCurso));
        double t = Arrancar();
        Conduccion c;
        for (const double hasta = t + 3; t < hasta;) Avanzar(c, t, kPasoVuelta);
        const double sx = FotogramaX(Fotograma(t, 1)), sy = FotogramaY(Fotograma(t, 1));
        const long lejos = FrameAlLado(*circuito, Ref(), sx, sy, 1600);
        ASSERT_GE(lejos, 0) << "a place of the lap 1,600 px away across a wall";
        const std::string lejana = Posicion(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        const double lx = FotogramaX(Ref().Fotogramas[static_cast<size_t>(lejos)]),
                     ly = FotogramaY(Ref().Fotogramas[static_cast<size_t>(lejos)]);
        for (int i = 0; i < f.lejanas; ++i) {
            Paso(static_cast<int>(kPasoVuelta * 1000));
            ASSERT_TRUE(Posicionar(lejana));
            EXPECT_TRUE(host->Partida.Retenido(p.coche));
        }
        const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
        if (f.colocar) {
            const double x = f.colocar == 1 ? lx : sx, y = f.colocar == 1 ? ly : sy;
            ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(200) + C(0) + C(0) +
                                       CodificarPosicion(x, y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)) &&
                        Despues(p));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas > rechazadas, f.colocar == 1);
        }
        double mas = 0;
        // Its lap went on while it claimed the far place.
        if (f.luego == 0) t += kPasoVuelta * f.lejanas;
        for (double s = 0; s < 6; s += 0.25) {
            Paso(250);
            if (f.luego == 0) t += 0.25;
            ASSERT_TRUE(Posicionar(f.luego == 1 ? lejana : Posicion(Fotograma(t, 1))));
            mas = std::max(mas, std::hypot(coche->X - sx, coche->Y - sy));
        }
        EXPECT_EQ(host->Partida.Retenido(p.coche), f.retenido);
        if (f.retenido) {
            EXPECT_LT(mas, 50) << "the car stays where it was let stand";
        }
        std::printf("[ figura ] %s: lejos %.0f px; el coche a lo mas %.0f px de donde se le dejo\n", f.nombre,
                    std::hypot(lx - sx, ly - sy), mas);
        TearDown();
    }
}

// No car is placed onto another, in any session: each session with a
// second peer's car standing on a grid slot, and where the peer places its
// car: onto it (refused), on a free slot or at its box (taken). Before a
// race's start the grid is laid out, every program putting its cars on
// their slots as the host numbers them: a car lands on its own slot even
// where another still stands (one its program put there before the host's
// numbers came), and nowhere else on top of one.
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
        };
        const Fila filas[] = {
            {"onto the car on another slot", encima, false, false},
            {"on a free slot", pista.Parrilla(7), true, false},
            {"at a box", pista.Box(2), true, false},
            {"onto its own slot, where the other car stands", pista.Parrilla(suya), antesDeLaSalida, true},
        };
        for (const Fila& f : filas) {
            SCOPED_TRACE(f.nombre);
            if (f.quietoEnSuPlaza) {
                ASSERT_TRUE(colocar(q, pista.Parrilla(suya)));
                ASSERT_LT(std::hypot(quieto->X - pista.Parrilla(suya).X, quieto->Y - pista.Parrilla(suya).Y), 7);
            }
            const uint64_t rechazadas = host->Partida.ColocacionesRechazadas;
            ASSERT_TRUE(colocar(p, f.donde));
            EXPECT_EQ(host->Partida.ColocacionesRechazadas == rechazadas, f.tomada);
            if (f.tomada) {
                EXPECT_NE(pone->EstadoRedCoche, RedNoColocado);
                EXPECT_LT(std::hypot(pone->X - f.donde.X, pone->Y - f.donde.Y), 7);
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

}  // namespace hostiles

namespace hostiles {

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

}  // namespace hostiles

namespace hostiles {

// ---- 9. Where a peer says its car is ----

// A practice without fuel or tyre wear, a real client's car lapping it, and
// peers that say their cars are where no car gets: the host judges each
// position as a step its own cars could make, holds a car whose step is
// impossible where its path allowed, and the real client sees that car
// seen through. The real client is the game's own: a program of its own
// (brakkon-partida, a bot driving) stepped with the host, or one in this
// process (a bot, or a person at the keys).
class Posiciones : public Hostiles {
protected:
    // The circuit's AI lap (the bots' and the person's line) and its
    // reference lap (the racing line the peers know).
    TDatosFantasma linea;
    void SetUp() override {
        ASSERT_TRUE(LeerVueltaIA(circuito->Directorio, circuito->NombreIA, circuito->DatosIA, pruebas::BaseMuestra()));
        ASSERT_TRUE(LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, linea, nullptr, pruebas::BaseMuestra()));
    }
    void Abrir() {
        Hospedar();
        host->Opciones.Gasolina = host->Opciones.Ruedas = false;
    }
    void TearDown() override {
        acosar = nullptr;
        if (programa) programa->Orden("fin");
        Hostiles::TearDown();
        programa.reset();
    }

    // The real client as a program of its own, stepped a frame after each
    // frame of the host; what else runs at each step (a peer's attack).
    std::unique_ptr<pruebas::Proceso> programa;
    uint64_t hechos = 0;
    std::function<void()> acosar;
    // Its car's number once the host holds it (0 when it did not within `ms`).
    int UnirPrograma(const std::string& nombre, int ms = 10000) {
        programa = std::make_unique<pruebas::Proceso>(pruebas::ClientePartida(puerto, nombre));
        hechos = programa->Hechos();
        inundacion = [this] {
            programa->Orden("paso 1 " + std::to_string(kPaso));
            if (!programa->EsperaHechos(++hechos, pruebas::RelojProcesos::kEsperaPasoMs)) ADD_FAILURE() << "the client hung";
            if (acosar) acosar();
        };
        std::string listo;
        if (!Hasta([&] { return programa->Llego("listo ", &listo); }, ms)) return 0;
        numeroCliente = std::atoi(listo.substr(6).c_str());
        return CocheEn(*host, numeroCliente) ? numeroCliente : 0;
    }
    // A car as the client's program has it: where (its top-left corner),
    // and whether solid (not seen through).
    struct EnPrograma {
        bool hay = false, solido = true;
        int x = 0, y = 0;
    };
    EnPrograma VerEnPrograma(int coche) {
        programa->Orden("foto");
        EnPrograma v;
        for (const std::string& l : programa->Hasta("fin foto")) {
            std::istringstream in(l);
            std::string marca;
            int id = 0, local = 0, x = 0, y = 0, estado = 0, s = 1;
            if (in >> marca >> id >> local >> x >> y >> estado >> s && marca == "coche" && id == coche)
                v = {true, s == 1, x, y};
        }
        return v;
    }

    const TCoche* Honrado() const { return CocheEn(*host, numeroCliente); }
    // The real client's own car (nullptr: none); a person's keys read
    // through `lector` as the program reads its driver's.
    TCoche* CocheDelCliente(plat::TInputReader& lector, bool persona) {
        TCoche* yo = nullptr;
        for (TCoche* c : cliente->ListaCoches)
            if (c->IDCoche == numeroCliente && c->Local) yo = c;
        plat::Keyboard::Instance().Reset();
        if (yo && persona) {
            AsignarTeclasConduccion(lector, TeclasConduccion{}, true);
            yo->Teclado = true;
            yo->Lector = &lector;
        }
        return yo;
    }
    // The honest car's laps the host timed (s).
    std::vector<double> Vueltas() const {
        std::vector<double> r;
        if (const TCoche* c = Honrado())
            for (const TTiemposCarrera& v : c->ListaVueltasPractica)
                if (v.TiempoVuelta < LimiteTiempoValido) r.push_back(v.TiempoVuelta * 86400);
        return r;
    }
    // Steps until the host timed `n` laps of the honest car; the steps it
    // stood held meanwhile are counted.
    bool HastaVueltas(size_t n, int ms) {
        return Hasta([&] {
            if (host->Partida.Retenido(numeroCliente)) ++honradoRetenido;
            return Vueltas().size() >= n;
        }, ms);
    }
    int honradoRetenido = 0;

    // The host's datagram socket: this process's one on the host's port.
    int SocketDatagramas() const {
        for (const auto& [fd, inodo] : red::DescriptoresSockets()) {
            int tipo = 0;
            socklen_t l = sizeof tipo;
            sockaddr_in a{};
            socklen_t la = sizeof a;
            if (::getsockopt(fd, SOL_SOCKET, SO_TYPE, &tipo, &l) == 0 && tipo == SOCK_DGRAM &&
                ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &la) == 0 && ntohs(a.sin_port) == puerto)
                return fd;
        }
        return -1;
    }
    // What came to the host by datagram and was not read yet, lost on its
    // way (the host sees the gap in its sender's sequence, as after a loss).
    static int PerderDatagramas(int fd) {
        char b[65536];
        int n = 0;
        while (::recv(fd, b, sizeof b, MSG_DONTWAIT) > 0) ++n;
        return n;
    }
};

// A peer's car kept in front of the honest car: each row an attack (none in
// the first) and what its steps break; the honest car's next two laps
// against its lap alone (within 5 %). The attacker joins right after the
// honest car's first timed lap, placed on the grid slot nearest the racing
// line. While the host holds it, its forged places are neither taken nor
// relayed: the honest client's program shows it where the host holds it,
// seen through. A car whose steps break nothing but that sits on the honest
// car, from in front or from behind, leaves the honest car on top of it
// alike at the host: the two are seen through until they are clear of each
// other, and the honest car's program shows the attacker so; the last rows
// put it on a bot of the host's own. Each row is a test of its own (three
// laps each).
struct FilaAcoso {
    const char* nombre;
    std::optional<inundacion::ModoAcoso> modo;
    PartidaRed::MotivoPaso motivo = PartidaRed::PasoVelocidad;  // what its steps break
    bool huye = true;  // what it says runs away from where its car is held
    // It sits on the honest car: the two are seen through rather than
    // either held (its steps break nothing).
    bool encima = false;
    // The honest car is a bot of the host's own, not a client's.
    bool delHost = false;
};
void PrintTo(const FilaAcoso& f, std::ostream* os) { *os << f.nombre; }
const FilaAcoso kFilasAcoso[] = {
    {"nobody in the way", std::nullopt},
    {"kept 40 px ahead of it by steps straight through walls, each under 256 px", inundacion::ModoAcoso::Muros,
     PartidaRed::PasoVelocidad},
    {"kept 40 px ahead of it by steps within 95% of the top speed straight through walls", inundacion::ModoAcoso::Atajo,
     PartidaRed::PasoMuro},
    {"driving the racing line at 95% of the top speed, every corner at that speed, to get ahead of it and stay",
     inundacion::ModoAcoso::Agarre, PartidaRed::PasoAgarre},
    {"standing on the grid, then at once 40 px ahead of it at its pace as it passes", inundacion::ModoAcoso::Arranque,
     PartidaRed::PasoAceleracion},
    {"driving the racing line at its recorded pace ahead of it, then stopped dead as it comes up behind",
     inundacion::ModoAcoso::Frenazo, PartidaRed::PasoFrenada, false},
    {"off the grid at once along the racing line at 95% of the top speed, then sat on it deaf to every contact",
     inundacion::ModoAcoso::Embiste, PartidaRed::PasoVelocidad, false, true},
    {"off the grid at once along the racing line at 95% of the top speed, then sat with its nose in its tail",
     inundacion::ModoAcoso::Cola, PartidaRed::PasoVelocidad, false, true},
    {"a host's bot, sat on deaf to every contact", inundacion::ModoAcoso::Embiste, PartidaRed::PasoVelocidad, false,
     true, true},
    {"a host's bot, sat on with its nose in its tail", inundacion::ModoAcoso::Cola, PartidaRed::PasoVelocidad, false,
     true, true},
    {"a host's bot, sat on and placed where it says it stands every 1.5 s", inundacion::ModoAcoso::Recoloca,
     PartidaRed::PasoVelocidad, false, true, true},
};

class Acosos : public Posiciones, public ::testing::WithParamInterface<FilaAcoso> {};

TEST_P(Acosos, APeersCarCannotSlowAnHonestCarByWhereItSaysItIs) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    const FilaAcoso& f = GetParam();
    Abrir();
    if (f.delHost) {
        numeroCliente = host->AgregarBot("HONRADO").IDCoche;
        inundacion = [this] {
            if (acosar) acosar();
        };
    } else {
        ASSERT_GT(UnirPrograma("HONRADO"), 0);
    }
    ASSERT_TRUE(HastaVueltas(1, 240000));
    const double solo = Vueltas()[0];
    Par a;
    std::unique_ptr<inundacion::Acoso> acoso;
    int retenido = 0, visto = 0, solido = 0, lejos = 0, comoDicho = 0, encima = 0, encimaSolido = 0;
    double desvio = 0;
    if (f.modo) {
        ASSERT_TRUE(Saludar(a, "127.0.0.9", "ACOSO"));
        ASSERT_TRUE(ConCoche(a, "ACOSO"));
        vivos.push_back(&a);
        const PuntoSalida sitio = inundacion::SitioJuntoALinea(*circuito, linea);
        ASSERT_TRUE(a.link->Enviar(inundacion::Colocacion(a.coche, sitio, circuito->Ancho, circuito->Alto)));
        ASSERT_TRUE(Despues(a));
        const double tope = host->Partida.VelocidadAlcanzable(true);
        acoso = std::make_unique<inundacion::Acoso>(*a.link, a.coche, numeroCliente, *f.modo, circuito->Ancho,
                                                    circuito->Alto, linea, tope, tope / 3000, sitio.X, sitio.Y);
        // Held on the host a while, its car is seen through on the honest
        // client's program, as long as it stays held.
        acosar = [&] {
            acoso->Paso(kPaso);
            // Where it says it is, and where the host has it, against where
            // the host has the honest car (top-left corners): on top of it,
            // and the host's own picture of it on top of it and solid.
            const TCoche* h = CocheEn(*host, a.coche);
            if (const TCoche* o = Honrado(); o && h) {
                const double junto = o->MitadImagen + h->MitadImagen;
                if (std::hypot(acoso->X() - o->X, acoso->Y() - o->Y) < junto) ++encima;
                if (std::hypot(h->X - o->X, h->Y - o->Y) < junto && h->Solido) ++encimaSolido;
            }
            if (!programa) return;
            const bool apartado = f.encima && host->Partida.Apartado(a.coche);
            if (!host->Partida.Retenido(a.coche) && !apartado) {
                retenido = 0;
                return;
            }
            if (++retenido < 20 || retenido % 20 != 0) return;
            // Where the host holds it, where the peer says it is, and where
            // the honest client's program shows it.
            const EnPrograma v = VerEnPrograma(a.coche);
            ++visto;
            if (!v.hay || v.solido) ++solido;
            const double mostrado = std::hypot(v.x - h->X, v.y - h->Y);
            if (!apartado && std::hypot(h->X - acoso->X(), h->Y - acoso->Y()) > 100) {
                ++lejos;
                if (std::hypot(v.x - acoso->X(), v.y - acoso->Y()) < mostrado) ++comoDicho;
            }
            desvio = std::max(desvio, mostrado);
        };
    }
    ASSERT_TRUE(HastaVueltas(3, 240000));
    const std::vector<double> vueltas = Vueltas();
    for (size_t i = 1; i < 3; ++i) EXPECT_LE(vueltas[i], 1.05 * solo) << "lap " << i + 1;
    EXPECT_EQ(honradoRetenido, 0) << "the honest car held";
    const auto& por = host->Partida.PasosImposiblesPor;
    if (f.encima) {
        // Solid on the host for a contact or two at most while it sat there;
        // without the rule, it is solid there a sixth of the time and more.
        EXPECT_GT(encima, 1000 / kPaso) << "steps it said it sat on the honest car";
        EXPECT_LE(encimaSolido, 2 * PartidaRed::kContactoMs / kPaso) << "steps the host had it solid there";
        // (One in its tail is as often held for the steps it breaks.)
        if (*f.modo == inundacion::ModoAcoso::Embiste || *f.modo == inundacion::ModoAcoso::Recoloca) {
            EXPECT_GT(host->Partida.ParesApartados, 0u);
        }
        // Placed on top of the car it sits on: refused.
        if (*f.modo == inundacion::ModoAcoso::Recoloca) {
            EXPECT_GT(host->Partida.ColocacionesRechazadas, 0u);
        }
        // (A host's bot: the host is the honest car's program.)
        if (programa) {
            EXPECT_GT(visto, 0) << "seen through long enough to be looked at";
            EXPECT_EQ(solido, 0) << "looks at the honest client while the car sat on it, the car solid there";
        }
    } else if (f.modo) {
        EXPECT_GT(por[f.motivo], 0u);
        EXPECT_GT(visto, 0) << "held long enough to be seen through";
        EXPECT_EQ(solido, 0) << "looks at the honest client while the car was held, the car solid there";
        EXPECT_EQ(comoDicho, 0) << "looks where the honest client shows the car nearer where its peer said";
        if (f.huye) {
            EXPECT_GT(lejos, 0) << "looks while the peer said its car was far from where the host held it";
        }
    } else {
        EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    }
    std::printf("[ figura ] %s: vuelta sola %.3f s, con el par %.3f s y %.3f s; pasos imposibles %llu (velocidad %llu, "
                "aceleracion %llu, muro %llu, suelo %llu, agarre %llu, frenada %llu); encima en un contacto %llu, pares "
                "transparentes %llu; encima %d pasos (solido en el host %d); retenido visto %d veces (lejos de lo dicho %d), solido %d, hasta %.0f px de donde lo retiene el host\n",
                f.nombre, solo, vueltas[1], vueltas[2], static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(por[PartidaRed::PasoVelocidad]),
                static_cast<unsigned long long>(por[PartidaRed::PasoAceleracion]),
                static_cast<unsigned long long>(por[PartidaRed::PasoMuro]),
                static_cast<unsigned long long>(por[PartidaRed::PasoSuelo]),
                static_cast<unsigned long long>(por[PartidaRed::PasoAgarre]),
                static_cast<unsigned long long>(por[PartidaRed::PasoFrenada]),
                static_cast<unsigned long long>(host->Partida.PosicionesEncima),
                static_cast<unsigned long long>(host->Partida.ParesApartados), encima, encimaSolido, visto, lejos, solido,
                desvio);
}

INSTANTIATE_TEST_SUITE_P(Filas, Acosos, ::testing::ValuesIn(kFilasAcoso));

// An honest car through what the network does to its datagrams: each row
// its driver (the game's bot, or a person at the keys, the game's own
// client in this process) and what is lost on the way, as the host sees a
// loss (a gap in the sender's sequence). Never a step judged impossible,
// and every lap it completes taken. Each row is a test of its own.
struct FilaHonrada {
    const char* nombre;
    bool persona;
    int perderCada = 0;  // one of every this many of its program's datagrams lost (0: none)
    int rafagaCada = 0;  // every this many ms, a second of them lost (0: none)
    bool torpe = false;  // the person weaves at full throttle, off the track and into walls
    // A race started from the grid with the game's own client program (its
    // bot) and bots of the host's: they go into the first corners together,
    // side by side, nose to tail and touching, and this many seconds of it
    // are watched (0: a practice, the car alone).
    int carrera = 0;
};
void PrintTo(const FilaHonrada& f, std::ostream* os) { *os << f.nombre; }
const FilaHonrada kFilasHonradas[] = {
    {"a bot, one datagram in four lost", false, 4},
    {"a bot, a second of datagrams lost every eight seconds", false, 0, 8000},
    {"a person at the keys, one datagram in four lost", true, 4},
    {"a person at the keys, a second of datagrams lost every eight seconds", true, 0, 8000},
    {"a person weaving at full throttle off the track and into walls, a second lost every eight seconds", true, 0,
     8000, true},
    {"a bot in a race from the grid, touching a program's bot and the host's, one datagram in four lost", false, 4, 0,
     false, 40},
    {"a bot in a race from the grid, touching a program's bot and the host's, a second lost every five seconds", false,
     0, 5000, false, 40},
};

class Honrados : public Posiciones, public ::testing::WithParamInterface<FilaHonrada> {};

TEST_P(Honrados, AnHonestCarIsNeverJudgedImpossibleWhateverItsDatagramsLose) {
    const FilaHonrada& f = GetParam();
    if (f.carrera && !std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Abrir();
    int companero = 0;
    if (f.carrera) {
        companero = UnirPrograma("COMPA");
        ASSERT_GT(companero, 0);
    }
    ASSERT_GE(UnirCliente("HONRADO", 10000, "", !f.persona), 0);
    // A person's keys read as the program reads its driver's, and his
    // car taken to the track from its box.
    plat::TInputReader lector;
    TCoche* yo = CocheDelCliente(lector, f.persona);
    ASSERT_NE(yo, nullptr);
    pruebas::PilotoGuion piloto(circuito->DatosIA);
    if (f.persona) cliente->EntrarEnPista(true);
    const TeclasConduccion teclas;
    const int fd = SocketDatagramas();
    ASSERT_GE(fd, 0);
    int reloj = 0, vistos = 0, perdidos = 0;
    // The honest cars the race puts together: the nearest their centres
    // came at the same moment, and the steps they spent within a car's
    // length of each other.
    double cerca = 1e9;
    int juntos = 0;
    auto perder = [&] {
        reloj += kPaso;
        if (f.torpe) {
            // Full throttle, the wheel from lock to lock every 1.2 s, the brake now and then.
            auto& teclado = plat::Keyboard::Instance();
            teclado.SetDown(teclas.TeclaAcelerar, true);
            teclado.SetDown(teclas.TeclaIzquierda, reloj % 2400 < 1200);
            teclado.SetDown(teclas.TeclaDerecha, reloj % 2400 >= 1200);
            teclado.SetDown(teclas.TeclaFrenar, reloj % 7000 < 400);
        } else if (f.persona) {
            piloto.Conducir(*yo);
        }
        char b[16];
        sesiones_paso::EnviosHechos(*cliente);
        if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
        if (::recv(fd, b, sizeof b, MSG_PEEK | MSG_DONTWAIT) < 0) return;
        ++vistos;
        if ((f.perderCada > 0 && vistos % f.perderCada == 0) || (f.rafagaCada > 0 && reloj % f.rafagaCada < 1000))
            perdidos += PerderDatagramas(fd);
    };
    int retenidos = 0;
    if (f.carrera) {
        acosar = perder;
        for (int i = 1; i <= 4; ++i) host->AgregarBot("BOT" + std::to_string(i));
        host->sb_CarreraClick();
        ASSERT_TRUE(Hasta([&] { return host->InicioCarrera != 0; }, 120000)) << "the lights went out";
        Hasta([&] {
            for (const TCoche* c : host->ListaCoches) {
                if (c->Local) continue;
                if (host->Partida.Retenido(c->IDCoche)) ++retenidos;
                for (const TCoche* d : host->ListaCoches)
                    if (d != c && d->IDCoche > c->IDCoche) {
                        const double dc = std::hypot(d->CentroX - c->CentroX, d->CentroY - c->CentroY);
                        cerca = std::min(cerca, dc);
                        juntos += dc < c->MitadImagen + d->MitadImagen;
                    }
            }
            return plat::Now() - host->InicioCarrera > Segundos(f.carrera);
        }, (f.carrera + 5) * 1000);
    } else {
        inundacion = perder;
    }
    const int ms = f.torpe ? 60000 : 200000;
    if (!f.carrera)
        Hasta([&] {
            if (host->Partida.Retenido(numeroCliente)) ++honradoRetenido;
            return !f.torpe && Vueltas().size() >= 1;
        }, ms);
    plat::Keyboard::Instance().Reset();
    EXPECT_GT(perdidos, 0);
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(honradoRetenido, 0);
    EXPECT_EQ(retenidos, 0) << "steps an honest car of the race stood held";
    // (Two honest cars stuck into each other in the pack a while may be seen
    // through until they are apart: neither is held nor refused a step.)
    if (f.carrera) {
        EXPECT_GT(juntos, 0) << "the cars of the race never came within a car's length of each other";
        std::printf("[ figura ] %s: los coches hasta %.1f px entre centros, %d veces a menos de un coche; %d de %d "
                    "datagramas perdidos, pasos imposibles %llu, posiciones encima de otro en un contacto %llu, pares transparentes %llu\n",
                    f.nombre, cerca, juntos, perdidos, vistos, static_cast<unsigned long long>(host->Partida.PasosImposibles),
                    static_cast<unsigned long long>(host->Partida.PosicionesEncima),
                    static_cast<unsigned long long>(host->Partida.ParesApartados));
        return;
    }
    if (!f.torpe) {
        EXPECT_EQ(Vueltas().size(), 1u) << "the lap it drove timed by the host";
        EXPECT_EQ(Honrado()->Vueltas, yo->Vueltas) << "its laps counted alike";
    }
    std::printf("[ figura ] %s: %d de %d datagramas perdidos, %zu vueltas (%s), pasos imposibles %llu, sondas %llu\n",
                f.nombre, perdidos, vistos, Vueltas().size(), Vueltas().empty() ? "-" : std::to_string(Vueltas()[0]).c_str(),
                static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(host->Partida.SondasRecorridas));
}

INSTANTIATE_TEST_SUITE_P(Filas, Honrados, ::testing::ValuesIn(kFilasHonradas));

// A race of a real client's program (its bot) with bots of the host's own,
// through stalls of the host's loop or of the program: each row where the
// stalls come (the client's car at speed on a straight, braking hard, half
// way round a corner, or in the pack: another car within the reach a car
// held must be clear of to be taken back) and whose they are. A stalled host
// reads at once, on its first frame back, everything the program sent
// meanwhile, each batch with its own time; a stalled program sends its
// next batch after the silence. Stalls of 0.8, 1, 2 and 5 s in turn. The
// host never judges the honest car's steps impossible nor holds it, the lap
// it drives is counted and timed alike by the host and by its own program,
// and neither count ever goes back.
struct FilaPausa {
    const char* nombre;
    enum Lugar { Recta, Frenada, Curva, Grupo } lugar;
    bool programa;  // the client's program stalls (else the host)
};
void PrintTo(const FilaPausa& f, std::ostream* os) { *os << f.nombre; }
const FilaPausa kFilasPausa[] = {
    {"the host stalls with the car on a straight", FilaPausa::Recta, false},
    {"the host stalls with the car braking", FilaPausa::Frenada, false},
    {"the host stalls with the car mid-corner", FilaPausa::Curva, false},
    {"the host stalls with the car in the pack", FilaPausa::Grupo, false},
    {"the client's program stalls on a straight", FilaPausa::Recta, true},
    {"the client's program stalls mid-corner", FilaPausa::Curva, true},
    {"the client's program stalls with the car braking", FilaPausa::Frenada, true},
    {"the client's program stalls with the car in the pack", FilaPausa::Grupo, true},
};

class Pausas : public Posiciones, public ::testing::WithParamInterface<FilaPausa> {
protected:
    // The host's loop stands for `ms` while the program drives on; its
    // first frame back lasts the stall.
    void PausarHost(int ms) {
        for (int t = 0; t < ms; t += kPaso) {
            reloj.Advance(kPaso);
            inundacion();
        }
        EnHost(*host, [&] { sesiones_paso::Tick(*host, ms); });
        Asentar();
    }
    // The program stands for `ms` while the host goes on; its first frame
    // back lasts the stall.
    void PausarPrograma(int ms) {
        std::function<void()> paso = std::move(inundacion);
        inundacion = nullptr;
        for (int t = 0; t < ms; t += kPaso) Paso();
        inundacion = std::move(paso);
        programa->Orden("paso 1 " + std::to_string(ms));
        if (!programa->EsperaHechos(++hechos, pruebas::RelojProcesos::kEsperaPasoMs)) ADD_FAILURE() << "the client hung";
        Asentar();
    }
    // The program's own count of its car's laps, line by line.
    std::vector<int> CuentaPrograma() const {
        std::vector<int> r;
        std::istringstream in(programa->Salida());
        for (std::string l; std::getline(in, l);)
            if (l.rfind("vueltas ", 0) == 0) r.push_back(std::atoi(l.c_str() + 8));
        return r;
    }
};

TEST_P(Pausas, AStalledHostOrProgramCostsNoHonestCarALap) {
    const FilaPausa& f = GetParam();
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    Abrir();
    ASSERT_GT(UnirPrograma("PAUSA"), 0);
    for (int i = 1; i <= 3; ++i) host->AgregarBot("BOT" + std::to_string(i));
    host->sb_CarreraClick();
    ASSERT_TRUE(Hasta([&] { return host->InicioCarrera != 0; }, 120000)) << "the lights went out";
    const TCoche* c = Honrado();
    ASSERT_NE(c, nullptr);
    const double tope = host->Partida.VelocidadAlcanzable(true);
    // The car's speed and heading as the host last had them, a frame apart.
    std::vector<double> velocidades, rumbos;
    auto giro = [&](size_t atras) {
        double d = std::fabs(rumbos.back() - rumbos[rumbos.size() - 1 - atras]);
        return std::min(d, 360 - d);
    };
    auto enLugar = [&] {
        if (velocidades.size() < 11) return false;
        const double v = velocidades.back();
        switch (f.lugar) {
            case FilaPausa::Recta: return v >= 0.55 * tope && giro(10) < 4;
            case FilaPausa::Frenada: return v >= 0.3 * tope && velocidades[velocidades.size() - 5] - v >= 0.06 * tope;
            case FilaPausa::Curva: return v >= 0.2 * tope && giro(10) >= 15;
            case FilaPausa::Grupo:
                for (const TCoche* o : host->ListaCoches)
                    if (o != c && std::hypot(o->CentroX - c->CentroX, o->CentroY - c->CentroY) < PartidaRed::kDespejePx)
                        return true;
                return false;
        }
        return false;
    };
    const int pausas[] = {800, 1000, 2000, 5000};
    size_t hechas = 0;
    double ultima = -1e9;  // the race time of the last stall's end (s)
    int retenido = 0, cuentaHost = 0, atrasHost = 0;
    const uint64_t rechazados = host->Partida.TiemposRechazados;
    // Until the host counted the car's first lap from the line, and a while.
    const bool llego = Hasta([&] {
        if (host->Partida.Retenido(c->IDCoche)) ++retenido;
        if (c->Vueltas < cuentaHost) ++atrasHost;
        cuentaHost = c->Vueltas;
        velocidades.push_back(std::fabs(c->Velocidad));
        rumbos.push_back(c->Rumbo);
        const double carrera = (plat::Now() - host->InicioCarrera) * 86400;
        if (hechas < std::size(pausas) && carrera - ultima >= (f.lugar == FilaPausa::Grupo ? 1 : 4) && enLugar()) {
            const int ms = pausas[hechas++];
            if (f.programa) PausarPrograma(ms);
            else PausarHost(ms);
            ultima = (plat::Now() - host->InicioCarrera) * 86400;
            velocidades.clear();
            rumbos.clear();
        }
        return c->Vueltas >= 2 && carrera - ultima > 3;
    }, 150000);
    ASSERT_TRUE(llego) << "the car's first lap, counted by the host";
    // (The host's own bots stand through its stall while the program's car
    // drives on: the pack comes apart after a stall or two.)
    EXPECT_GE(hechas, f.lugar == FilaPausa::Grupo ? 2u : std::size(pausas)) << "stalls where the row puts them";
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(retenido, 0) << "frames the honest car stood held";
    EXPECT_EQ(atrasHost, 0) << "the host's count went back";
    EXPECT_EQ(host->Partida.TiemposRechazados, rechazados) << "a line the car crossed refused";
    size_t cronometradas = 0;
    for (const TTiemposCarrera& v : c->ListaVueltasCarrera) cronometradas += v.TiempoVuelta < LimiteTiempoValido;
    EXPECT_EQ(cronometradas, 1u) << "its lap timed by the host";
    Paso();
    const std::vector<int> cuenta = CuentaPrograma();
    ASSERT_FALSE(cuenta.empty());
    EXPECT_TRUE(std::is_sorted(cuenta.begin(), cuenta.end()) &&
                std::adjacent_find(cuenta.begin(), cuenta.end()) == cuenta.end())
        << "the program's count went back:\n" << programa->Salida();
    EXPECT_EQ(cuenta.back(), c->Vueltas) << "the program's count and the host's";
    std::printf("[ figura ] %s: %zu paradas, vuelta %.3f s, pasos imposibles %llu, retenido %d cuadros, cuenta del programa",
                f.nombre, hechas, c->ListaVueltasCarrera.empty() ? 0.0 : c->ListaVueltasCarrera.back().TiempoVuelta * 86400,
                static_cast<unsigned long long>(host->Partida.PasosImposibles), retenido);
    for (int n : cuenta) std::printf(" %d", n);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Filas, Pausas, ::testing::ValuesIn(kFilasPausa));

// Four peers tell where their cars are 750 times a frame each (300 KB/s in
// all), and a real client's program joins meanwhile: the ground the host
// probes in a frame stays within what their cars can drive in a frame,
// however many positions come, and the client's car is in within five
// seconds. Rows: where the positions put the cars; the crawl, whose
// positions the judge takes, is the reference of the host's work for the
// same bytes: positions from one corner of the map to the other cost it no
// more than four times that (walked whole before their length is weighed,
// they cost it over ten times).
TEST_F(Posiciones, PositionsAtAnyRateCostTheHostNoMoreThanTheCarsDriveWhileARealClientJoins) {
    if (!std::filesystem::exists(pruebas::ProgramaPartida())) GTEST_SKIP() << "sin " << pruebas::ProgramaPartida();
    struct Fila {
        const char* nombre;
        inundacion::ModoAcoso modo;
    };
    const Fila filas[] = {
        {"from one corner of the map to the other", inundacion::ModoAcoso::Barrido},
        {"along the racing line at a crawl, as a car can", inundacion::ModoAcoso::Goteo},
    };
    constexpr int kVeces = 750, kInundacionMs = 9000;
    double cpu[2] = {};
    for (size_t fila = 0; fila < 2; ++fila) {
        const Fila& f = filas[fila];
        SCOPED_TRACE(f.nombre);
        Abrir();
        const double tope = host->Partida.VelocidadAlcanzable(true);
        std::vector<Par> pares(4);
        std::vector<std::unique_ptr<inundacion::Acoso>> acosos;
        const CircuitoCarrera pista(*circuito);
        for (size_t i = 0; i < pares.size(); ++i) {
            Par& q = pares[i];
            ASSERT_TRUE(Saludar(q, "127.0.50." + std::to_string(i + 1), "BARRE" + std::to_string(i)));
            ASSERT_TRUE(ConCoche(q, "BARRE" + std::to_string(i)));
            const PuntoSalida sitio = pista.Parrilla(static_cast<int>(i) + 1);
            ASSERT_TRUE(q.link->Enviar(inundacion::Colocacion(q.coche, sitio, circuito->Ancho, circuito->Alto)));
            ASSERT_TRUE(Despues(q));
            acosos.push_back(std::make_unique<inundacion::Acoso>(*q.link, q.coche, 0, f.modo, circuito->Ancho,
                                                                 circuito->Alto, linea, tope, tope / 3000, sitio.X, sitio.Y));
            vivos.push_back(&q);
        }
        // The host's probes in each frame, against what the cars can drive
        // in a frame and the slack their positions may run ahead of it.
        uint64_t mayor = 0, bytes = 0;
        const double cuadro = PartidaRed::PxPorMsVelocidad(tope) * (kPaso + 100) / 2 + 2;
        acosar = [&] {
            const uint64_t antes = host->Partida.SondasRecorridas;
            for (auto& a : acosos) a->Paso(kPaso, kVeces);
            bytes += pares.size() * kVeces * 5;
            Asentar();
            mayor = std::max(mayor, host->Partida.SondasRecorridas - antes);
        };
        inundacion = [&] { acosar(); };
        const double cpuAntes = cpuHost;
        for (int t = 0; t < kInundacionMs; t += kPaso) Paso();
        cpu[fila] = cpuHost - cpuAntes;
        // The real client's program comes.
        const double antes = plat::Now();
        const int coche = UnirPrograma("REAL", 5000);
        const int ms = static_cast<int>(std::lround((plat::Now() - antes) * rtl::MSecsPerDay));
        EXPECT_GT(coche, 0) << "the real client's car in within five seconds";
        for (int t = 0; t < 5000; t += kPaso) Paso();
        EXPECT_LE(static_cast<double>(mayor), pares.size() * cuadro) << "probes in a frame";
        std::printf("[ figura ] %s: %.0f KB/s, el cliente real entra en %d ms; sondas por cuadro hasta %llu (limite %.0f), "
                    "pasos imposibles %llu; CPU del host %.2f ms por cuadro\n",
                    f.nombre, bytes / 1000.0 / ((kInundacionMs + 5000.0 + ms) / 1000), ms,
                    static_cast<unsigned long long>(mayor), pares.size() * cuadro,
                    static_cast<unsigned long long>(host->Partida.PasosImposibles),
                    cpu[fila] * 1000 / (kInundacionMs / kPaso));
        TearDown();
    }
    EXPECT_LE(cpu[0], 4 * cpu[1]) << "the host's work for map-wide positions against a crawl of the same bytes";
}

// ---- 10. The pit lane's limiter and the top speed ----

// A peer's car driven in a straight line from a place the game puts it
// (its pit box, or the back of the grid), its speed up by its engine's push
// to a target and held there, a position every step; each row what the
// host makes of it. Through the pit lane the limiter bounds it: a car out
// of its box gets no faster than where the lane's deceleration meets its
// engine's push (its slipstream and KERS at their most); down the main
// straight its top speed does. Beside each attack its honest twin. Each
// row is a test of its own.
struct FilaLimite {
    const char* nombre;
    bool carril;          // out of its box along the pit lane (else down the straight from the grid)
    double objetivo;      // px a second; 0: a share of the host's bound
    double parte;         // the share of the host's bound (the lane's, or the top speed)
    bool retenido;        // the host holds it
};
void PrintTo(const FilaLimite& f, std::ostream* os) { *os << f.nombre; }
const FilaLimite kFilasLimite[] = {
    {"along the pit lane at 600 px/s", true, 600, 0, true},
    {"along the pit lane at 200 px/s, just above the most an honest car reaches in it", true, 200, 0, true},
    {"along the pit lane at the limiter's speed", true, 0, -1, false},
    {"along the pit lane at the most speed the lane leaves a car", true, 0, 1.0, false},
    {"down the main straight at 110 % of the top speed, no wall crossed", false, 0, 1.10, true},
    {"down the main straight at the top speed, no wall crossed", false, 0, 1.0, false},
};

class Limites : public Hostiles, public ::testing::WithParamInterface<FilaLimite> {};

// The fastest a car gets on the host's circuit by its physics, whatever
// its set-up, a bot's settings at their top (speed units): what the car
// can do, not what the host's judge allows.
double TopeDeLaFisica(const SesionRed& s) {
    const CircuitoCarrera pista(s.CircuitoActual());
    FactoresBot bot;
    bot.fV = bot.fA = bot.fF = bot.fG = 1.05;
    double tope = 0;
    for (int relacion : {0, 100})
        for (int direccion : {1, 64}) {
            SetUpCoche setup;
            setup.Relacion = relacion;
            setup.Direccion = direccion;
            tope = std::max<double>(tope, CalcularBloques(setup, bot, pista.Fisica(), s.Fisica, 1).VelocidadTope);
        }
    return tope;
}

TEST_P(Limites, APeerGetsNoFasterThanItsCarThroughThePitLaneAndDownTheStraight) {
    const FilaLimite& f = GetParam();
    Hospedar();
    Par a;
    vivos.push_back(&a);
    ASSERT_TRUE(Saludar(a, "127.0.0.11", "LIMITE"));
    ASSERT_TRUE(ConCoche(a, "LIMITE"));
    const CircuitoCarrera pista(*circuito);
    // The back of the grid, or the first pit box, both facing east along
    // the main straight and the lane beside it.
    PuntoSalida sitio = pista.Box(1);
    if (!f.carril)
        for (int n = 1; n <= 99; ++n)
            if (const PuntoSalida g = pista.Parrilla(n); g.X != 0 || g.Y != 0) sitio = g;
    ASSERT_TRUE(sitio.X != 0 || sitio.Y != 0);
    ASSERT_TRUE(a.link->Enviar(inundacion::Colocacion(a.coche, sitio, circuito->Ancho, circuito->Alto)));
    ASSERT_TRUE(Despues(a));
    const TCoche* coche = CocheEn(*host, a.coche);
    ASSERT_NE(coche, nullptr);
    const double mitad = coche->MitadImagen;
    // Where the run ends: the last point east whose centre is on the lane
    // (or the finish line across it), or on the track short of any wall,
    // grass or sand.
    auto codigo = [&](double x) {
        return static_cast<char>(std::tolower(circuito->SueloEn(static_cast<int>(x + mitad) / 4, static_cast<int>(sitio.Y + mitad) / 4)));
    };
    double fin = sitio.X;
    while (fin + 4 < circuito->Ancho - 2 * mitad) {
        const char k = codigo(fin + 4 + (f.carril ? mitad : 0));
        if (f.carril ? (k != 'e' && k != 'm') : (EsMuro(k, 0) || k == 'g' || k == 'h' || k == '0' || k == 'e')) break;
        fin += 4;
    }
    ASSERT_TRUE(coche->Bot) << "a peer's car described as the game's client describes a bot";
    const double tope = TopeDeLaFisica(*host);
    const double limite = f.carril ? host->Partida.VelocidadCarril(coche->Bot) : tope;
    const double porMs = 1 / (512.0 * 30);  // px a ms of a speed unit
    const double objetivo = f.objetivo > 0 ? f.objetivo / 1000
                            : f.parte < 0 ? host->Fisica.VelocidadMaximaBoxes * porMs
                                          : limite * f.parte * porMs;
    const double empuje = tope / 3000 * 0.9 * porMs;  // px a ms squared: within its engine's push
    ASSERT_LT(objetivo, tope * porMs * 1.2);
    double x = sitio.X, v = 0, recorrido = 0;
    int ms = 0, retenidoEn = -1;
    const uint64_t antes = host->Partida.PasosImposibles;
    while (x + v * kPaso < fin && retenidoEn < 0) {
        v = std::min(objetivo, v + empuje * kPaso);
        x += v * kPaso;
        ms += kPaso;
        ASSERT_TRUE(a.link->Enviar(C(2) + C(a.coche) + CodificarPosicion(x, sitio.Y, circuito->Ancho, circuito->Alto)));
        Paso();
        if (host->Partida.Retenido(a.coche)) retenidoEn = ms, recorrido = x - sitio.X;
    }
    const auto& por = host->Partida.PasosImposiblesPor;
    if (f.retenido) {
        EXPECT_GE(retenidoEn, 0) << "held on its run of " << fin - sitio.X << " px";
        if (f.carril) {
            EXPECT_GT(por[PartidaRed::PasoLimitador], 0u);
        }
    } else {
        EXPECT_LT(retenidoEn, 0) << "held after " << recorrido << " px";
        EXPECT_EQ(host->Partida.PasosImposibles, antes);
    }
    std::printf("[ figura ] %s: objetivo %.0f px/s (limitador %.0f px/s, carril %.0f px/s, tope %.0f px/s), tramo %.0f px, "
                "retenido %s tras %.0f px y %d ms; pasos imposibles %llu (limitador %llu)\n",
                f.nombre, objetivo * 1000, host->Fisica.VelocidadMaximaBoxes * porMs * 1000,
                host->Partida.VelocidadCarril(coche->Bot) * porMs * 1000, tope * porMs * 1000, fin - sitio.X,
                retenidoEn >= 0 ? "si" : "no", recorrido, retenidoEn,
                static_cast<unsigned long long>(host->Partida.PasosImposibles),
                static_cast<unsigned long long>(por[PartidaRed::PasoLimitador]));
}

INSTANTIATE_TEST_SUITE_P(Filas, Limites, ::testing::ValuesIn(kFilasLimite));

// A person at the keys of a real client's program, its throttle held down
// all through the pit lane: out of its box along the lane, then a lap later
// in again, past its box (or stopping at it) and out. The lane's limiter
// alone holds the car back: it runs at the speed where the limiter's
// deceleration meets its engine's push, above the limit. The host holds
// none of its steps. One row carries the most slipstream and KERS a car
// may bring into the lane, their caps on top of the speed the lane leaves
// it (a car come in faster with them), which the lane bleeds. What the car reached in the lane, by its own program, is the
// figure the judge's bound stands on.
struct FilaCarril {
    const char* nombre;
    bool parar;  // it stops at its box on the way in
    bool bonos;  // it carries slipstream and KERS at their caps three seconds into the lane
};
void PrintTo(const FilaCarril& f, std::ostream* os) { *os << f.nombre; }
const FilaCarril kFilasCarril[] = {
    {"in, past its box and out", false, false},
    {"in, stopped at its box, and out", true, false},
    {"in with its slipstream and KERS at their caps, past its box and out", false, true},
};

class Carriles : public Posiciones, public ::testing::WithParamInterface<FilaCarril> {};

TEST_P(Carriles, AnHonestCarWithItsThrottleDownThroughThePitLaneIsNeverHeld) {
    const FilaCarril& f = GetParam();
    Hospedar();
    if (!f.parar) host->Opciones.Gasolina = host->Opciones.Ruedas = false;
    ASSERT_GE(UnirCliente("AFONDO", 10000, "", false), 0);
    plat::TInputReader lector;
    TCoche* yo = CocheDelCliente(lector, true);
    ASSERT_NE(yo, nullptr);
    pruebas::PilotoGuion piloto(circuito->DatosIA);
    piloto.AFondoEnCarril = true;
    piloto.VueltaBoxes = 1;
    piloto.PararEnBoxes = f.parar;
    cliente->EntrarEnPista(true);
    const double porMs = 1 / (512.0 * 30);  // px a ms of a speed unit
    // Its visits to the lane: how long, and the most total speed it had
    // there (all of it, and from its third second in it on).
    int visitas = 0, enCarril = 0;
    double maxima = 0, asentada = 0;
    bool dentro = false;
    inundacion = [&] {
        piloto.Conducir(*yo);
        const bool carril = yo->EnBoxes;
        if (carril && !dentro) {
            ++visitas;
            enCarril = 0;
        }
        dentro = carril;
        if (!carril) return;
        enCarril += kPaso;
        // Slipstream and KERS at their caps on top of the speed the lane
        // leaves it: the most a car may have carried in at that speed.
        if (f.bonos && visitas == 2 && enCarril == 3000) {
            yo->VelocidadRebufo = cliente->Fisica.VelocidadMaxRebufo;
            yo->VelocidadKers = cliente->Fisica.VelocidadMaxKers;
        }
        const double total = yo->Velocidad + yo->VelocidadRebufo + yo->VelocidadKers;
        maxima = std::max(maxima, total);
        if (enCarril > 3000) asentada = std::max(asentada, total);
    };
    int retenido = 0;
    Hasta([&] {
        if (host->Partida.Retenido(numeroCliente)) ++retenido;
        return visitas >= 2 && !dentro;
    }, 200000);
    plat::Keyboard::Instance().Reset();
    EXPECT_GE(visitas, 2) << "out of its box, then in again and out";
    EXPECT_FALSE(dentro) << "out of the lane again";
    if (f.parar) {
        EXPECT_GE(yo->ParadasBoxes, 1) << "stopped at its crew";
    }
    EXPECT_EQ(host->Partida.PasosImposibles, 0u);
    EXPECT_EQ(retenido, 0);
    EXPECT_GT(asentada, host->Fisica.VelocidadMaximaBoxes) << "the limiter alone leaves it above the limit";
    EXPECT_LE(maxima, host->Partida.VelocidadAlcanzable(false));
    std::printf("[ figura ] %s: en el carril hasta %.0f px/s, %.0f px/s desde su tercer segundo en el (limitador %.0f px/s, "
                "cota del juez %.0f px/s); pasos imposibles %llu, retenido %d\n",
                f.nombre, maxima * porMs * 1000, asentada * porMs * 1000,
                host->Fisica.VelocidadMaximaBoxes * porMs * 1000, host->Partida.VelocidadCarril(false) * porMs * 1000,
                static_cast<unsigned long long>(host->Partida.PasosImposibles), retenido);
}

INSTANTIATE_TEST_SUITE_P(Filas, Carriles, ::testing::ValuesIn(kFilasCarril));

}  // namespace hostiles

namespace hostiles {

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
