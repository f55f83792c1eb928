// A hosted game (the real host: transport and game) on loopback, on a clock
// the test steps, against peers that lie or flood, each a raw socket that
// speaks the protocol by hand from an address of its own (127.x.y.z), and a
// real client (the game's own, in this process) that must keep playing:
//   1. the lights asked for outside a race's grid, or by a peer without a placed car;
//   2. floods of connections and of cars that keep real players out;
//   3. a datagram channel taken by another program of the same address, and
//      by datagram what only the link may carry;
//   4. lap and split times the host's clock does not back;
//   5. refused datagrams as lines on the log.
// Each table row is one hostile act and what the host does with it; the
// honest counterpart of each act stays in the table too.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "engine/vueltas/fichero_fantasma.h"
#include "net/juego/sesion_red.h"
#include "net/qnb_textos.h"
#include "net/trama_tcp.h"
#include "platform/core/clock.h"
#include "platform/net/sockets.h"
#include "tests/race/sesion_muestra.h"

namespace hostiles {

std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }

// A raw TCP link from a loopback address of the test's choosing, framed as
// the transport frames; never waits.
class Crudo {
public:
    Crudo(const std::string& origen, uint16_t puerto) : origen_(origen) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        ::inet_pton(AF_INET, origen.c_str(), &a.sin_addr);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        sockaddr_in d{};
        d.sin_family = AF_INET;
        d.sin_port = htons(puerto);
        ::inet_pton(AF_INET, "127.0.0.1", &d.sin_addr);
        ::connect(fd_, reinterpret_cast<sockaddr*>(&d), sizeof d);
    }
    ~Crudo() { ::close(fd_); }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;

    bool Enviar(const std::string& carga) {
        std::string trama;
        if (!CodificarTramaTCP(carga, trama)) return false;
        // Connected on loopback within a few attempts; the bytes go whole.
        for (int i = 0; i < 200; ++i) {
            const ssize_t n = ::send(fd_, trama.data(), trama.size(), MSG_NOSIGNAL);
            if (n == static_cast<ssize_t>(trama.size())) return true;
            if (n >= 0 || (errno != EAGAIN && errno != ENOTCONN)) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Reads what came; false once the host closed the link.
    bool Leer() {
        if (cerrado_) return false;
        char b[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, b, sizeof b, MSG_DONTWAIT);
            if (n > 0) {
                lector_.Anadir(b, static_cast<size_t>(n));
                continue;
            }
            if (n == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != ENOTCONN)) cerrado_ = true;
            break;
        }
        std::string t;
        while (lector_.Siguiente(t) == LectorTramas::Resultado::Trama) recibidas.push_back(t);
        return !cerrado_;
    }
    // The first frame received that starts with the code (empty when none yet).
    std::string Con(int codigo) {
        Leer();
        for (const std::string& t : recibidas)
            if (!t.empty() && DecodificarByte(t[0]) == codigo) return t;
        return {};
    }
    const std::string& Origen() const { return origen_; }
    std::vector<std::string> recibidas;

private:
    int fd_ = -1;
    std::string origen_;
    LectorTramas lector_;
    bool cerrado_ = false;
};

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

// A datagram as the transport frames it: sequence, message, NUL.
std::string EnDatagrama(int secuencia, const std::string& mensaje) { return C(secuencia) + mensaje + std::string(1, '\0'); }

// Sub-frames a peer builds for its car.
std::string Colocacion(int coche) {
    // Top speed 200, heading 0, the circuit's first cell, gear span 40, soft tyres.
    return C(5) + C(coche) + C(200) + C(0) + C(0) + C(0) + C(50) + C(50) + C(40) + C(0) + C(0);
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
    // Runs between the steps: what a flood does on its own.
    std::function<void()> inundacion;
    uint16_t puerto = 0;

    void Hospedar(int16_t max = 32) {
        // The circuit's reference lap, as its page loads it: the floor of a claimed lap.
        LeerVueltaFantasma(circuito->Directorio, circuito->NombreFantasma, circuito->DatosFantasma, nullptr,
                           pruebas::BaseMuestra());
        host = std::make_unique<SesionRed>(*circuito, 1, max);
        host->NombreEquipo = "HOST";
        puerto = plat::net::FreePort();
        host->PuertoPropio = std::to_string(puerto);
        ASSERT_TRUE(host->IniciarConexion(true));
        host->sb_PracticaClick();
        sesiones.push_back(host.get());
    }
    static void Tick(SesionRed& s, int lag) {
        if (s.TipoSesion == SesionNinguna)
            s.AtenderRed(lag);
        else
            s.DXTimerTimer(lag);
    }
    // Lets what is in flight land: network steps of no time.
    void Asentar(int rondas = 4) {
        for (int i = 0; i < rondas; ++i) {
            for (SesionRed* s : sesiones) s->AtenderRed(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // One step of the test's clock: each session's frame, the flood's turn,
    // then what is in flight lands.
    void Paso(int ms = kPaso) {
        reloj.Advance(static_cast<uint32_t>(ms));
        for (SesionRed* s : sesiones) Tick(*s, ms);
        if (inundacion) inundacion();
        Asentar();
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

    // A real client of the game from 127.0.0.1 whose bot joins: the
    // milliseconds of the test's clock until the host holds its car, or -1
    // when it did not within `ms`.
    std::unique_ptr<SesionRed> cliente;
    int numeroCliente = 0;
    int UnirCliente(const std::string& nombre, int ms = 10000) {
        cliente = std::make_unique<SesionRed>(*circuito, 2);
        cliente->NombreEquipo = nombre;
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
                TCoche& bot = cliente->Partida.CrearCocheLocal(cliente->Partida.NumeroAsignado, nombre, true);
                cliente->UnirJugador(bot);
                numeroCliente = bot.IDCoche;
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
        int coche = 0;
    };
    bool Saludar(Par& p, const std::string& origen, const std::string& nombre) {
        p.link = std::make_unique<Crudo>(origen, puerto);
        if (!p.link->Enviar(C(241) + C(0) + C(0) + nombre)) return false;
        std::string bienvenida;
        if (!Llega([&] { return !(bienvenida = p.link->Con(241)).empty(); })) return false;
        p.id = DecodificarByte(bienvenida[1]);
        p.token = Parte(bienvenida.substr(3), 2);
        return p.id > 0;
    }
    // ... and whose car the host took: a race number asked for (111), then
    // the car described (12) as the game's own client describes one.
    bool ConCoche(Par& p, const std::string& nombre) {
        const size_t antes = p.link->recibidas.size();
        if (!p.link->Enviar(C(111) + nombre)) return false;
        std::string numero;
        if (!Llega([&] {
                p.link->Leer();
                for (size_t i = antes; i < p.link->recibidas.size(); ++i)
                    if (DecodificarByte(p.link->recibidas[i][0]) == 112) numero = p.link->recibidas[i];
                return !numero.empty();
            }))
            return false;
        if (numero.size() < 3) return false;  // none left
        p.coche = DecodificarByte(numero[1]);
        if (!p.link->Enviar(Descripcion(p.coche, p.id, nombre))) return false;
        return Llega([&] { return CocheEn(*host, p.coche) != nullptr; }) || CocheEn(*host, p.coche) == nullptr;
    }
    // Waits until what the peer sent so far was handled: a race number asked
    // for after it (111) is answered (112) in order.
    bool Despues(Par& p) {
        size_t antes = 0;
        p.link->Leer();
        for (const std::string& t : p.link->recibidas) antes += DecodificarByte(t[0]) == 112;
        if (!p.link->Enviar(C(111) + "MARCA")) return false;
        return Llega([&] {
            p.link->Leer();
            size_t n = 0;
            for (const std::string& t : p.link->recibidas) n += DecodificarByte(t[0]) == 112;
            return n > antes;
        });
    }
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

    void TearDown() override {
        inundacion = nullptr;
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
        Hospedar();
        if (c.sesion == SesionClasificacion) host->sb_ClasificacionClick();
        if (c.sesion == SesionCarreraEnCurso) host->sb_CarreraClick();
        Paso();
        const double fin = host->FinSesion;
        Par p;
        ASSERT_TRUE(Saludar(p, "127.0.0.2", "LUCES"));
        if (c.conCoche) {
            ASSERT_TRUE(ConCoche(p, "LUCES"));
            ASSERT_NE(CocheEn(*host, p.coche), nullptr);
            if (c.colocado) {
                ASSERT_TRUE(p.link->Enviar(Colocacion(p.coche)));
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

}  // namespace hostiles
