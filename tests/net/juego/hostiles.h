#pragma once
// What the tests of a host against lying and flooding peers share: the
// host on loopback on a stepped clock, raw peers that speak the protocol
// by hand, a peer driving the circuit's reference lap (Vueltas), and a
// real client's car lapping beside peers that say where their cars are
// (Posiciones).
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
#include <random>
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

inline std::string C(int n) { return std::string(1, CodificarByte(static_cast<int16_t>(n))); }
using inundacion::Crudo;
using inundacion::Habla;
using inundacion::Multitud;

// One datagram from a loopback address and port to the host's port.
inline bool Datagrama(const std::string& origen, uint16_t puertoOrigen, uint16_t destino, const std::string& datos) {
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
inline std::string EnDatagrama(int secuencia, const std::string& mensaje) { return C(secuencia) + mensaje + std::string(1, '\0'); }

// Sub-frames a peer builds for its car.
// Where Colocacion puts a car: the grid slot of its number (its box where
// the circuit has none).
inline PuntoSalida Sitio(int coche, const TCircuito& circuito) {
    const CircuitoCarrera pista(circuito);
    PuntoSalida sitio = pista.Parrilla(coche);
    if (sitio.X == 0 && sitio.Y == 0) sitio = pista.Box((coche - 1) % 8 + 1);
    return sitio;
}
inline std::string Colocacion(int coche, const TCircuito& circuito) {
    // Top speed 200, heading 0, on its place, gear span 40, soft tyres.
    const PuntoSalida sitio = Sitio(coche, circuito);
    return C(5) + C(coche) + C(200) + C(0) + C(0) + CodificarPosicion(sitio.X, sitio.Y, circuito.Ancho, circuito.Alto) +
           C(40) + C(0) + C(0);
}
// A short movement sub-frame of a car placed by Colocacion: dx pixels ahead
// of its place, along its heading.
inline std::string Movimiento(int coche, int dx, const TCircuito& circuito) {
    const PuntoSalida sitio = Sitio(coche, circuito);
    return C(2) + C(coche) + CodificarPosicion(sitio.X + dx, sitio.Y, circuito.Ancho, circuito.Alto);
}
inline std::string Tiempo(int coche, int tipo, int vueltas, double t, double acumulado) {
    return C(7) + C(coche) + C(tipo) + C(vueltas) + CodificarTiempo(t) + CodificarTiempo(acumulado) + C(120);
}
inline double Segundos(double s) { return s / 86400.0; }

// A raw peer answers its welcome as the game's client does (its port, and
// that it may not host).
inline bool Responder(Crudo& link, int id) { return link.Enviar(C(246) + C(id) + "0006500N"); }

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
        for (size_t i = 0; i < sesiones.size(); ++i) {
            // What the sessions before it sent in this frame has landed
            // before its own frame reads the network.
            if (i > 0) Aterrizar();
            EnHost(*sesiones[i], [&] { sesiones_paso::Tick(*sesiones[i], ms); });
        }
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
    // What the sessions' frames of this step sent has landed: what reads it
    // next in the step (a program stepped after them, a peer's turn) finds
    // it there, however late the system runs their sender threads and its
    // own delivery.
    void Aterrizar() {
        for (SesionRed* s : sesiones) sesiones_paso::EnviosHechos(*s);
        if (!red::Aterrizado()) ADD_FAILURE() << "what was sent never landed";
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

// ---- Laps a peer claims ----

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
    double apagon = 0;        // seconds before the line the link goes dead, until the line's claim comes (tardeMeta after the line)
    bool posicionPrimero = false;  // after the outage, a position comes before the line's claim
    double adelantoMeta = 0;  // seconds the line's claim (its lap time, its race time) says the car crossed before it did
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
        // A race waiting for its start puts each car on the slot its grid
        // number gives: the host's player hands the peer's car this one, as
        // the garage's grid drag does (the car that had it takes the car's).
        if (host->TipoSesion == SesionCarreraEnCurso && host->InicioCarrera == 0) {
            const CircuitoCarrera pista(*circuito);
            for (int n = 1; n <= 32; ++n) {
                if (pista.Parrilla(n).X != sitio.X || pista.Parrilla(n).Y != sitio.Y) continue;
                for (TCoche* otro : host->ListaCoches)
                    if (otro != coche && otro->NumeroParrilla == n) otro->NumeroParrilla = coche->NumeroParrilla;
                for (TCoche* suyo : host->ListaCoches)
                    if (suyo == coche) suyo->NumeroParrilla = static_cast<int16_t>(n);
                break;
            }
        }
        ASSERT_TRUE(p.link->Enviar(C(5) + C(p.coche) + C(tope % 250) + C(tope / 250) + C(0) +
                                   CodificarPosicion(sitio.X, sitio.Y, circuito->Ancho, circuito->Alto) + C(40) + C(0) + C(0)));
        ASSERT_TRUE(Despues(p));
        pos = segundos - kArrancada / 2;
    }
    // Halfway round the next lap the car is put back: the sub-frame its
    // program sends for it (0: none), then placed again `segundos` before
    // the line.
    void PonerDeNuevo(int tipo, const std::string& carga, double segundos) {
        Conduccion c;
        double t = pos;
        for (int i = 0; i < 80; ++i) Avanzar(c, t, 0.25);
        if (tipo != 0) {
            ASSERT_TRUE(p.link->Enviar(C(tipo) + C(p.coche) + carga));
            ASSERT_TRUE(Despues(p));
        }
        Colocar(segundos);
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
        lineaReclamada = linea;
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
            if (siguiente == 2 && c.apagon > 0 && t + kPasoVuelta + c.apagon >= lineas[2]) mudo = true;
            if (siguiente == 2 && pausa < 0 && c.pausaHost > 0 && t + c.pausaHost >= lineas[2]) {
                // One frame of the host that lasts the stall; what the car
                // sends meanwhile lands at once after it.
                pausa = t;
                Paso(static_cast<int>(std::ceil((lineas[2] - t) / kPasoVuelta) * kPasoVuelta * c.pausaVista * 1000));
                sinReloj = true;
            }
            Avanzar(c, t, pasoMeta > 0 && (t + 1 >= L || t < 1) ? pasoMeta : enLotes ? kPasoLote : kPasoVuelta);
            if (t + 1e-9 < lineas[siguiente]) {
                continue;
            }
            const int tipo = siguiente == 2 ? 0 : siguiente + 1;
            const double adelantoMeta = tipo == 0 ? c.adelantoMeta : 0;
            const double tiempo = salida ? SinTiempo : Segundos(lineas[siguiente] * c.reclamado - adelantoMeta);
            // Through an outage, the claim tells the moment the car crossed.
            const double pasada = t - lineas[siguiente], cruzada = Carrera();
            if (tipo == 0 && c.tardeMeta > 0)
                for (double s = 0; s < c.tardeMeta; s += 0.25) Avanzar(c, t, 0.25);
            mudo = false;
            if (tipo == 0 && c.apagon > 0 && c.posicionPrimero) Avanzar(c, t, 0);
            // The line's race time as the car had it when it crossed.
            double tarde =
                tipo == 0 && pausa >= 0 ? std::ceil((lineas[2] - pausa) / kPasoVuelta) * kPasoVuelta * c.pausaVista - (t - pausa) : 0;
            if (tipo == 0 && c.apagon > 0) tarde += (Carrera() - cruzada) * 86400 + pasada;
            tarde += adelantoMeta;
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
        if (c.posiciones && !mudo && !Perdido()) {
            ASSERT_TRUE(Posicionar(Posicion(Fotograma(t, c.ritmo)), enLotes ? static_cast<int>(std::lround(s * 1000)) : 0));
        }
    }
    // Sent in batches as the game sends them, each telling the time since
    // the last one sent (its header says 249 at most: a batch every
    // kPasoLote s), a share of them lost in bursts of one to four.
    bool enLotes = false;
    static constexpr double kPasoLote = 0.24;
    double perdida = 0;
    std::mt19937 azarPerdidas{94};
    int rafaga = 0;
    bool Perdido() {
        if (rafaga > 0) return --rafaga, true;
        if (perdida <= 0 || std::uniform_real_distribution<double>(0, 1)(azarPerdidas) >= perdida / 2.5) return false;
        rafaga = std::uniform_int_distribution<int>(0, 3)(azarPerdidas);
        return true;
    }
    // The car's position sent (in a batch telling `lapso` ms, if any), and
    // handled before the next step however loaded the machine: taken as its
    // target, or refused.
    bool Posicionar(const std::string& pos, int lapso = 0) {
        const uint64_t rechazadasAntes = Rechazadas();
        const std::string lote = lapso > 0 ? C(249) + C(std::min(lapso, 249)) : "";
        if (!p.link->Enviar(lote + C(2) + C(p.coche) + pos)) return false;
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
        while (t < 0) Avanzar(c, t, pasoMeta > 0 && t + 1 >= 0 ? pasoMeta : 0.5);
        EXPECT_TRUE(Reclamar(3, 0, Segundos(0.1)));
        ++vueltas;
        pos = t;
        return t;
    }
    // The longest the host held the car in a row (s), watched after each
    // step of `paso` s ending at `t`.
    void MirarRetenido(double t, double paso) {
        if (!host->Partida.Retenido(p.coche)) {
            retenidoDesde = -1;
            return;
        }
        if (retenidoDesde < 0) retenidoDesde = t;
        retenidoMas = std::max(retenidoMas, t + paso - retenidoDesde);
    }
    double retenidoDesde = -1, retenidoMas = 0;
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
    bool mudo = false;      // the car's link is dead: its positions are lost
    double lineaReclamada = 0;  // the race time the last claim told
    // Seconds between two positions within a second of the finish line (0:
    // kPasoVuelta): as often as the game sends them, so its positions
    // either side of the line bracket the crossing closely.
    double pasoMeta = 0;
    // Runs once the host is in its session, before the peer greets it.
    std::function<void()> antesDelPar;
};

// ---- Where a peer says its car is ----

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
            Aterrizar();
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

}  // namespace hostiles
