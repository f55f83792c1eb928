#pragma once
// A session that plays online: the session cycle with its network hooks
// filled by the game protocol over the real transport. It opens a game as
// host or joins one, gets race numbers for its local drivers and leaves.
#include <functional>
#include <memory>
#include <string>

#include "net/juego/canal_juego.h"
#include "net/juego/partida_red.h"
#include "net/qnb_online.h"
#include "net/transporte_coche_qnb.h"
#include "platform/core/ini_file.h"
#include "race/sesion/sesion_principal.h"
#include "platform/core/hook_list.h"

// The host and port of an address typed or taken from the game list:
// "host" or "host:port"; a port that is not a number gives 6500.
struct DireccionPartida {
    std::string Host;
    uint16_t Puerto = 6500;
};
DireccionPartida LeerDireccionPartida(const std::string& texto);

// The transport as the session's cars see it: a client's line claims are
// noted by the game as they leave, for a host that takes the game over.
// The claim leaves first: the stop a host tells with its own car's lap
// names that lap, which a peer must hold by then.
class TransporteSesion final : public TransporteCocheQNB {
public:
    TransporteSesion(TQNBOnline& red, PartidaRed& partida) : TransporteCocheQNB(red), partida_(partida) {}
    void Enviar(int equipo, const std::string& texto, bool descartable) override {
        TransporteCocheQNB::Enviar(equipo, texto, descartable);
        partida_.TiempoEnviado(texto);
    }

private:
    PartidaRed& partida_;
};

class SesionRed : public SesionPrincipal {
public:
    explicit SesionRed(const TCircuito& circuito, uint32_t semilla = 2026, int16_t maxJugadores = 32);
    ~SesionRed() override;

    // Opens a game as host, or joins IdPartidaWeb; false (after the
    // messages) when no session opened.
    bool IniciarConexion(bool servidor);
    void Desconectar();
    // A race number for a local driver: the host hands it out itself, a
    // client asks its host and waits for the answer (at most `esperaMs`).
    // -1 when none came or every number is held.
    int PedirNumero(const std::string& nombre, uint32_t esperaMs = 5000);
    // A client's request (111) without the wait: the answer lands in Partida.NumeroAsignado.
    void PedirNumeroAlServidor(const std::string& nombre);
    // A local driver in the game: numbered, made, and described to the others.
    TCoche* UnirJugador(const std::string& nombre, bool bot);
    // A car made here for a local driver (numbered by the host) joins the
    // game: it belongs to this instance, the others get its description,
    // and the host elects the master again.
    void UnirJugador(TCoche& coche);
    // A local driver taken off the roster leaves the game: the others get
    // his removal ("left the game").
    void DejarPartida(const TCoche& coche);

    // ---- What the connection uses ----
    std::string IdPartidaWeb;       // address to join
    std::string PuertoPropio = "6500";  // the game-creation dialog's port field
    std::string NombreEquipo;       // the connection page's team name
    bool PuedeConectar = false;     // [Configuracion] PuedeConectar
    bool Prioridad = false;         // [Configuracion] Prioridad
    // A three-button question (retry, cancel, help): the button pressed, 1..3.
    std::function<int(const std::string& texto)> PreguntarReintento;
    // Opens a help page of the game's web site.
    std::function<void(const std::string& pagina)> AbrirAyuda;
    std::string CodigoIdioma = "es";
    // The configuration file, where a working connection is noted; none: nothing is noted.
    plat::IniFile* Configuracion = nullptr;
    // The game stands on the web list (a join that works there may connect again).
    bool PartidaEnInternet = false;
    // The session opened, closed, or this instance became the host.
    std::function<void()> ConexionCambiada;
    // This instance took over the game from its host that went: the game's
    // entry on the web list becomes its own.
    std::function<void()> HeredarPartidaWeb;
    // Client: the rejoin secret its host gave this player for the game at
    // that address, kept where only he reads it (a program restarted after
    // a crash shows it in its hello, and its drivers take their own places
    // again), and the one kept before ("" when none).
    std::function<void(const std::string& partida, const std::string& secreto)> GuardarSecretoRegreso;
    std::function<std::string(const std::string& partida)> SecretoRegreso;

    TQNBOnline Conexion;
    CanalJuegoQNB Canal;
    TransporteSesion Transporte;
    PartidaRed Partida;

    // ---- The session's network hooks ----
    bool EsMaster() const override { return Partida.EsMaster(); }
    void EnviarOpcionesPartida(bool quitarRetirados) override;
    void AdmitirNuevosJugadores(bool si) override;
    bool AdmiteNuevosJugadores() const override { return Partida.NuevosJugadores; }
    void EnviarControl(int mensaje) override { Partida.EnviarControl(mensaje); }
    void EnviarParrilla() override { Partida.EnviarParrilla(); }
    void EnviarVoto(char letra) override { Partida.EnviarVoto(letra); }
    void QuitarJugador(int idCoche, char motivo) override { Partida.QuitarJugador(idCoche, motivo, true); }
    void AtenderRed(int lag) override;
    void EnviarTramaTurno(int lag) override;
    void AgregarLineaChat(const std::string& remitente, const std::string& texto) override;
    void MostrarControlCarrera(int tipo, int idCoche, bool difundir) override;
    // A played replay line's sub-frames go through the frame parser as a
    // batch of 60 ms from this instance's own peer, so the recorded cars
    // move exactly as received traffic moves them.
    void AplicarSubtramasRepeticion(const std::string& subtramas) override;

private:
    // A peer came: unless the race screen is shown, the connection works and is noted.
    void AnotarConexion(const TQNBEquipo& equipo);
    // The host of this client's game just left it, and its team's name.
    bool servidorSalio_ = false;
    std::string servidorSalido_;
};

#define GANCHOS_SESION_RED(X) \
    X(PreguntarReintento) \
    X(AbrirAyuda) \
    X(ConexionCambiada) \
    X(HeredarPartidaWeb) \
    X(GuardarSecretoRegreso) \
    X(SecretoRegreso) \
    X(Configuracion)
HOOK_LIST_OF(SesionRed, GANCHOS_SESION_RED);
