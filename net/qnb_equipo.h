#pragma once
// One peer of a transport session (the own entry included).
#include <cstdint>
#include <memory>
#include <string>

#include "net/anillos_envio.h"
#include "net/enlace.h"
#include "net/trama_tcp.h"

class TQNBEquipo {
public:
    // With `anillos` the entry gets a sender thread of its own serving the
    // ring of its id.
    TQNBEquipo(AnillosEnvio* anillos, int16_t id);
    ~TQNBEquipo();
    TQNBEquipo(const TQNBEquipo&) = delete;
    TQNBEquipo& operator=(const TQNBEquipo&) = delete;

    bool HiloPropio() const { return Hilo != nullptr; }
    // Moves the own sender thread to the ring of another id.
    void ServirAnillo(AnillosEnvio& anillos, int16_t id);

    std::unique_ptr<HiloEnvio> Hilo;
    int16_t Id = 0;
    EnlacePtr Socket;  // the peer's TCP link (host), or the link to the host
    LectorTramas Lector;
    std::string Nombre;
    uint32_t Silencio = 0;
    uint32_t SilencioUDP = 0;
    // How long its datagrams have been silent while its link spoke (ms):
    // a peer silent on both (stalled) tells nothing of its datagrams.
    uint32_t SilencioUDPConEnlace = 0;
    // When the link last brought something (ticks; 0: never), for the log
    // line that tells why a link was given up.
    uint32_t UltimoTCP = 0;
    uint32_t UltimoUDP = 0;
    bool Conectado = false;
    bool EsServidor = false;
    bool Propio = false;
    bool PendienteUnion = true;
    bool UDPFunciona = false;
    int16_t Sobrante = 0;
    std::string IP;
    uint32_t Puerto = 6500;
    bool PuedeSerServidor = false;
    int16_t SecuenciaRecibida = 0;
    int16_t SecuenciaEnviada = 0;
    int16_t Ping = 0;
    bool PingPendiente = false;
    uint32_t InicioPing = 0;
    // When a ping of this peer was last answered (ticks), if ever.
    bool PingRespondido = false;
    uint32_t UltimaRespuestaPing = 0;
    // Host side: the digest of the secret a rejoin hello for this id must
    // show. Only the peer holds the secret itself, so a backup host that
    // learns the digests cannot pose as another peer.
    std::string HuellaToken;
    // The challenge of a protected game sent on this link, if any (host side).
    std::string Reto;
    // Host side: the game was told of a car of this peer (what a transport
    // without a game goes by; with one, the game's list of cars answers).
    bool ConCoche = false;
    // Host side: ms since the link was taken, and that age when the game
    // first took a car of this peer (-1: never).
    uint32_t Edad = 0;
    int64_t EdadCoche = -1;
    // Host side: the peer answered its welcome as a client of the game does
    // (it told its port and whether it may host; a keep-alive or a ping is
    // no answer), whether the game refused it a car (the table has no room
    // for it), and whether it came as the one newcomer of its address that
    // nobody displaces in its first seconds.
    bool Hablado = false;
    bool SinSitio = false;
    bool Protegible = false;
    // Host side: the id whose rejoin secret this peer showed in its hello
    // (0: none): it may take the places of that peer's drivers.
    int16_t Sucede = 0;
    // Host side: the digest of the rejoin secret this peer showed in its
    // hello (empty: none), whoever held it: the game matches it with the
    // secret of the program a car came from, after that program is gone too.
    std::string HuellaMostrada;
    // Host side: the link ended from the peer's end (its program closed it
    // or died), not for silence.
    bool EnlaceCerrado = false;
    // Host side: the secret the peer's datagram channel binds with, told
    // over its TCP link in the welcome; client side: the own one.
    std::string TokenUDP;
    // Framed messages for this peer gathered since the last write: a turn's
    // messages leave in one write. All droppable: a late write may be dropped.
    std::string Salida;
    bool SalidaDescartable = true;
    int AnilloSalida = 0;
};
