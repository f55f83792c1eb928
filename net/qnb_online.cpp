/*
 * Runs one end of a session, as host or client: opening and closing it, keeping the list of peers,
 * and sending. Enviar either sends a datagram at once or appends a frame to the peer's Salida,
 * which EnviarSalida then writes directly or queues on a ring for a sender thread.
 * AcumularSubTrama fills four turn slots and EnviarTramaTurno empties one slot of each kind per
 * call, so a round takes four calls. EquipoPropio and EquipoServidor are bare pointers into
 * equipos_, so code that rebuilds the list must set both again.
 */
#include "net/qnb_online.h"

#include <algorithm>
#include <bitset>
#include <cstdio>

#include "engine/comun/codigo_numeros.h"
#include "net/qnb_textos.h"
#include "platform/core/clock.h"

// A synchronous session has no sender threads to serve separate rings, so it is forced to the
// single queue. A player limit below 1 is raised to 1.
TQNBOnline::TQNBOnline(bool asincrono, bool colaUnica, int16_t maxJugadores)
    : Asincrono(asincrono), ColaUnica(colaUnica || !asincrono), MaxJugadores(std::max<int16_t>(maxJugadores, 1)) {
    auto propio = std::make_unique<TQNBEquipo>(nullptr, 0);
    propio->Propio = true;
    propio->EsServidor = true;
    // With no session open the own entry doubles as the host, so both pointers are valid from the
    // start.
    EquipoPropio = EquipoServidor = propio.get();
    equipos_.push_back(std::move(propio));
}

// The shared sender thread lives while a session is open: a program back
// in its menus keeps no thread of a game it left.
void TQNBOnline::IniciarHiloCompartido() {
    // Serves ring 0, where EnviarSalida puts whatever has no usable ring of its own.
    if (Asincrono && !hilo_compartido_) hilo_compartido_ = std::make_unique<HiloEnvio>(anillos_, 0);
}

TQNBOnline::~TQNBOnline() {
    Cerrar();
    // Cerrar returns early when no session is open, so the join is repeated here: destroying a
    // joinable std::thread ends the program.
    TerminarReconexion();
    LimpiarEquipos(true);
    hilo_compartido_.reset();
}

void TQNBOnline::Log(const std::string& texto) {
    if (Registro)
        Registro(texto);
    else
        std::fprintf(stderr, "%s\n", texto.c_str());
}

// Writes at most one line a second for each class and counts the rest. Lines at 0, 300, 700 and
// 1200 ms give two: the first, and the last with a note that 2 were left out.
void TQNBOnline::LogLimitado(const std::string& clase, const std::string& texto) {
    Limite& l = limites_[clase];
    const uint32_t ahora = plat::GetTicks();
    // Escrito lets the first line of a class through even while the clock is still below 1000. The
    // unsigned difference stays right when the ticks wrap.
    if (l.Escrito && ahora - l.Ultimo < 1000) {
        ++l.Omitidos;
        return;
    }
    Log(l.Omitidos > 0 ? texto + " (y " + std::to_string(l.Omitidos) + " mas desde la anterior)" : texto);
    l.Escrito = true;
    l.Ultimo = ahora;
    l.Omitidos = 0;
}

// Drops batches and clocks left from an earlier session, so none of its text goes out in the next
// one.
void TQNBOnline::LimpiarTurnos() {
    Turno = 0;
    for (auto& t : TramasFiables) t.clear();
    for (auto& t : TramasDescartables) t.clear();
    RelojTurno.fill(0);
    RelojDescartable.fill(0);
    ronda_ = 0;
}

// Rings are indexed by peer id and ring 0 is the shared one, hence the count: 8 players give ids
// up to 9 and so 10 rings.
void TQNBOnline::CrearAnillosPorEquipo() {
    // Ids run from 1 to MaxJugadores + 1 (the host and its peers).
    if (Asincrono && !ColaUnica) anillos_.Asegurar(MaxJugadores + 2);
}

bool TQNBOnline::CrearServidor(uint16_t puerto, const std::string& nombre) {
    // An open session, hosted or joined, is left untouched and still reported as success.
    if (Activo) return true;
    LimpiarEquipos(false);
    Nombre = LimpiarNombre(nombre);
    Puerto = puerto;
    LimpiarTurnos();
    if (!plat::net::Start()) return false;
    escucha_ = plat::net::TcpSocket::Listen(puerto);
    if (!escucha_) {
        Log("No se puede escuchar en el puerto " + std::to_string(puerto));
        return false;
    }
    conjunto_ = std::make_unique<plat::net::SocketSet>(CapacidadServidor());
    if (!conjunto_->Valid() || !conjunto_->Add(*escucha_)) {
        conjunto_.reset();
        escucha_.reset();
        return false;
    }
    EsServidor = Activo = true;
    CambioServidor = false;
    IdReserva = 0;
    IPReserva.clear();
    IniciarHiloCompartido();
    CrearAnillosPorEquipo();
    // LimpiarEquipos left only the own entry, with id 0, so the host takes id 1.
    EquipoPropio->Id = SiguienteIdLibre();
    EquipoPropio->Nombre = Nombre;
    EquipoPropio->Conectado = true;
    EquipoPropio->PendienteUnion = false;
    EquipoPropio->Puerto = Puerto;
    ++generacion_;
    if (OnEntraEquipo) OnEntraEquipo(*EquipoPropio);
    // The callback may have closed the session, and then conjunto_ is gone and must not be used
    // below.
    if (!Activo) return true;
    udp_ = plat::net::UdpSocket::Open(puerto);
    if (!udp_ || !conjunto_->Add(*udp_)) {
        // The session goes on over TCP alone.
        Log("No se puede abrir UDP en el puerto " + std::to_string(puerto));
        udp_.reset();
    }
    return true;
}

bool TQNBOnline::Conectar(const std::string& direccion, uint16_t puerto, uint16_t puertoPropio,
                          const std::string& nombre, bool puedeSerServidor) {
    if (Activo) return true;
    LimpiarEquipos(false);
    Nombre = LimpiarNombre(nombre);
    Puerto = puertoPropio;
    LimpiarTurnos();
    TiempoReconexion = 0;
    // Secrets of the previous session are void for a new host. TokenSucesion is kept, because
    // Saludo shows it when joining with id 0.
    TokenReconexion.clear();
    TokenCanal.clear();
    reto_respondido_ = false;
    ClaveRechazada = false;
    IdReserva = 0;
    IPReserva.clear();
    tokens_reserva_.clear();
    if (!plat::net::Resolve(direccion, puerto, direccion_)) return false;
    auto socket = plat::net::TcpSocket::Connect(direccion_);
    if (!socket) return false;
    auto enlace = std::make_shared<Enlace>(std::move(socket));
    conjunto_ = std::make_unique<plat::net::SocketSet>(MaxJugadores + 2);
    // The hello goes straight to the link because Enviar ignores messages until Activo is set. On
    // failure Activo stays false and the link is voided here, as no peer entry owns it yet.
    if (!EnviarTCP(enlace, Saludo(0)) || !conjunto_->Valid() || !conjunto_->Add(*enlace->Socket())) {
        enlace->Anular();
        conjunto_.reset();
        return false;
    }
    EsServidor = false;
    Activo = true;
    CambioServidor = false;
    IniciarHiloCompartido();
    // The host's id is not known yet. While it is 0, EnviarTramaTurno discards the turn batches
    // instead of sending them.
    auto servidor = std::make_unique<TQNBEquipo>(nullptr, 0);
    servidor->Socket = enlace;
    servidor->Conectado = servidor->EsServidor = true;
    servidor->PendienteUnion = false;
    servidor->IP = plat::net::DottedIp(direccion_);
    servidor->Puerto = puerto;
    EquipoServidor = servidor.get();
    equipos_.push_back(std::move(servidor));
    EquipoPropio->Nombre = Nombre;
    EquipoPropio->EsServidor = false;
    EquipoPropio->PuedeSerServidor = puedeSerServidor;
    EquipoPropio->Puerto = Puerto;
    ++generacion_;
    // Port 0 lets the system choose a free one. Without the socket the session goes on over TCP.
    udp_ = plat::net::UdpSocket::Open(0);
    if (!udp_ || !conjunto_->Add(*udp_)) udp_.reset();
    return true;
}

// Builds the hello: three coded numbers, the name, and a secret after "~" if there is one. Name
// "Rojo" with id 3 ends in "Rojo~" plus TokenReconexion; with id 0 and no TokenSucesion it ends in
// "Rojo". An empty name is sent as "?".
std::string TQNBOnline::Saludo(int16_t id) const {
    // A rejoin shows the secret of its old id.
    std::string s{CodificarByte(241), CodificarByte(id), CodificarByte(0)};
    s += Nombre.empty() ? std::string("?") : Nombre;
    if (id > 0)
        s += "~" + TokenReconexion;
    else if (!TokenSucesion.empty())
        s += "~" + TokenSucesion;
    return s;
}

void TQNBOnline::QuitarDelConjunto(TQNBEquipo& equipo) {
    if (equipo.Socket) {
        // The set has to let go of the socket while the link still holds it. The link is shared,
        // also with messages waiting in the rings, so dropping this pointer alone would not end
        // it; Anular does.
        if (conjunto_ && equipo.Socket->Socket()) conjunto_->Remove(*equipo.Socket->Socket());
        equipo.Socket->Anular();
        equipo.Socket.reset();
    }
}

// Closes every link and destroys the peers, so pointers to them die here. With incluidoPropio both
// role pointers become null, which suits only the destructor; otherwise the own entry survives in
// its idle state.
void TQNBOnline::LimpiarEquipos(bool incluidoPropio) {
    ++generacion_;
    for (auto& e : equipos_) QuitarDelConjunto(*e);
    if (incluidoPropio) {
        equipos_.clear();
        EquipoPropio = EquipoServidor = nullptr;
        return;
    }
    std::unique_ptr<TQNBEquipo> propio;
    // Moving the entry out keeps the same object, so its address does not change; the null left in
    // the list goes with the clear.
    for (auto& e : equipos_)
        if (e.get() == EquipoPropio) propio = std::move(e);
    equipos_.clear();
    if (!propio) {
        propio = std::make_unique<TQNBEquipo>(nullptr, 0);
        propio->Propio = true;
    }
    TQNBEquipo& p = *propio;
    p.Id = 0;
    p.EsServidor = p.Propio = p.PendienteUnion = true;
    p.Conectado = p.UDPFunciona = false;
    p.Silencio = p.SilencioUDP = 0;
    p.SecuenciaEnviada = p.SecuenciaRecibida = 0;
    p.Ping = 0;
    p.PingPendiente = false;
    p.IP.clear();
    p.Sobrante = 0;
    p.Puerto = 6500;
    p.Lector = LectorTramas{};
    EquipoPropio = EquipoServidor = propio.get();
    equipos_.push_back(std::move(propio));
}

// Ends the session without firing a callback; Salir and CortarConexion do that afterwards. It may
// block while the reconnect worker is joined. The peers go before conjunto_, since their sockets
// must still be removed from it.
void TQNBOnline::Cerrar() {
    if (!Activo) return;
    TerminarReconexion();
    LimpiarEquipos(false);
    if (conjunto_ && escucha_) conjunto_->Remove(*escucha_);
    if (conjunto_ && udp_) conjunto_->Remove(*udp_);
    escucha_.reset();
    udp_.reset();
    conjunto_.reset();
    tokens_reserva_.clear();
    Activo = false;
    EsServidor = true;
    ++generacion_;
    // What still waits for it goes nowhere: every link is closed.
    hilo_compartido_.reset();
    TMensajeOnline resto;
    // Assigning an empty message after each read releases the link the last one held.
    for (int a = 0; a < anillos_.Cantidad(); ++a)
        while (anillos_.Leer(a, resto)) resto = TMensajeOnline{};
}

// An unknown id yields the own entry, so a caller that must notice a miss uses Equipo instead.
TQNBEquipo& TQNBOnline::BuscarEquipo(int16_t id) {
    TQNBEquipo* e = Equipo(id);
    return e ? *e : *EquipoPropio;
}

TQNBEquipo* TQNBOnline::Equipo(int16_t id) {
    for (auto& e : equipos_)
        if (e->Id == id) return e.get();
    return nullptr;
}

// Gives the lowest free id from 1 to 249, or 0 when all are taken. With 1, 2 and 4 in use it gives
// 3, so the id of a peer that left the list is used again.
int16_t TQNBOnline::SiguienteIdLibre() const {
    // One pass over the peers: a flood takes an id for every link it opens.
    std::bitset<250> usado;
    for (auto& e : equipos_)
        if (e->Id > 0 && e->Id < 250) usado.set(static_cast<size_t>(e->Id));
    for (int16_t id = 1; id < 250; ++id)
        if (!usado[static_cast<size_t>(id)]) return id;
    return 0;
}

// Writes past Salida and the rings, so it works before the session is active, but it can overtake
// text already gathered for the same peer.
bool TQNBOnline::EnviarTCP(const EnlacePtr& enlace, const std::string& texto) {
    std::string trama;
    if (!enlace || enlace->Anulado()) {
        Log("Mensaje sin enlace: no se envia");
        return false;
    }
    if (!CodificarTramaTCP(texto, trama)) {
        Log("Mensaje de " + std::to_string(texto.size()) + " bytes: no se envia");
        return false;
    }
    return enlace->Enviar(trama);
}

bool TQNBOnline::EnviarUDP(int canal, int16_t secuencia, const std::string& texto) {
    if (!udp_ || canal < 0 || canal >= plat::net::UdpSocket::kChannels) {
        Log("Datagrama sin socket o canal: no se envia");
        return false;
    }
    // Amounts to texto.size() >= kMaxCarga, so the longest text of a datagram is kMaxCarga - 1
    // bytes.
    if (texto.size() + 1 >= kMaxCarga + 1) {
        Log("Datagrama de " + std::to_string(texto.size()) + " bytes: no se envia");
        return false;
    }
    // A datagram is the sequence number, the text and a closing zero byte.
    std::string d;
    d.reserve(texto.size() + 2);
    d += CodificarByte(secuencia);
    d += texto;
    d += '\0';
    if (!udp_->Send(canal, d)) return false;
    ++DatagramasEnviados;
    BytesDatagramasEnviados += d.size();
    return true;
}

// On the host, id 0 means every greeted peer. Having nobody to send to counts as success. The
// result tells of an oversized text or a failed datagram; a failed TCP write does not change it.
bool TQNBOnline::Enviar(int16_t id, const std::string& texto, bool descartable) {
    if (!Activo || texto.empty() || equipos_.size() <= 1 || !EquipoServidor || !EquipoPropio) return true;
    if (texto.size() > kMaxCarga) {
        Log("Mensaje de " + std::to_string(texto.size()) + " bytes: no se envia");
        return false;
    }
    TiempoSinEnviar = 0;
    bool bien = true;
    auto una = [&](TQNBEquipo& e, int canal, int anillo) {
        // A client's own entry tells whether its datagrams reach the host.
        const bool funciona = EsServidor ? e.UDPFunciona : EquipoPropio->UDPFunciona;
        // Only droppable messages may go by datagram, and only on a channel above 0, so a client
        // without an id yet uses TCP.
        const bool porUDP = UDPActivo && funciona && descartable && udp_ && canal > 0 &&
                            canal < plat::net::UdpSocket::kChannels;
        if (porUDP) {
            TQNBEquipo& contador = EsServidor ? e : *EquipoPropio;
            // The number runs from 0 to 249 and wraps. A client counts on its own entry, the host
            // on each peer's.
            contador.SecuenciaEnviada = static_cast<int16_t>((contador.SecuenciaEnviada + 1) % 250);
            // The send stands before bien, so an earlier failure does not stop the later peers
            // from getting theirs.
            bien = EnviarUDP(canal, contador.SecuenciaEnviada, texto) && bien;
            BytesEnviados += texto.size() + 2;
        } else {
            // Gathered for the peer: the turn sends its messages in one write.
            // Anything said outside the turn leaves at once: a host busy for
            // a while after it (a session's start) must not fall silent to
            // its peers, who would take the link for dead.
            std::string trama;
            if (!CodificarTramaTCP(texto, trama)) return;
            // What is gathered leaves first when the new frame would pass the limit, which keeps
            // the order of messages.
            if (e.Salida.size() + trama.size() > kMaxSalida) EnviarSalida(e);
            if (e.Salida.empty()) e.SalidaDescartable = true;
            e.Salida += trama;
            // One reliable message makes the whole write undroppable: droppable, reliable,
            // droppable gives false.
            e.SalidaDescartable = e.SalidaDescartable && descartable;
            e.AnilloSalida = anillo;
            BytesEnviados += trama.size();
            if (!enTurno_) EnviarSalida(e);
        }
    };
    if (EsServidor) {
        for (size_t i = 0; i < equipos_.size(); ++i) {
            TQNBEquipo& e = *equipos_[i];
            // A message to a single id skips the greeting test below, so a peer still waiting to
            // be admitted can be answered.
            if (&e == EquipoPropio || !e.Socket || e.Socket->Anulado() || (id != 0 && e.Id != id)) continue;
            // A peer not yet greeted (a protected game's password unproven) hears nothing.
            if (id == 0 && e.PendienteUnion) continue;
            una(e, e.Id, ColaUnica ? 0 : e.Id);
            if (id != 0) break;
        }
    } else if (EquipoServidor != EquipoPropio && EquipoServidor->Socket) {
        // A client has one link, so id is not looked at: everything goes to the host, by datagram
        // on the channel of its own id.
        una(*EquipoServidor, EquipoPropio->Id, 0);
    }
    return bien;
}

// Empties the buffer whatever the outcome: with a dead link or a full ring the text is lost, and
// false is the only trace for the caller.
bool TQNBOnline::EnviarSalida(TQNBEquipo& e) {
    if (e.Salida.empty()) return true;
    std::string salida = std::move(e.Salida);
    // A moved-from string has no guaranteed content, so it is emptied explicitly.
    e.Salida.clear();
    if (!e.Socket || e.Socket->Anulado()) return false;
    ++EscriturasTCP;
    if (!Asincrono) return e.Socket->Enviar(salida);
    // A ring that was not created falls back to the shared one.
    const int anillo = e.AnilloSalida < anillos_.Cantidad() ? e.AnilloSalida : 0;
    TMensajeOnline m{e.Socket, std::move(salida), e.SalidaDescartable, plat::GetTicks(), true};
    if (anillos_.Escribir(anillo, std::move(m))) return true;
    Log("Cola de envio llena: mensaje rechazado");
    return false;
}

void TQNBOnline::EnviarPendientes() {
    for (auto& e : equipos_) EnviarSalida(*e);
}

// Each slot reaches only one group of peers, so text for everybody is copied into all four and
// arrives over a round. Otherwise it goes into the current slot alone.
void TQNBOnline::AcumularSubTrama(bool cuatroTurnos, const std::string& texto, bool descartable) {
    auto& tramas = descartable ? TramasDescartables : TramasFiables;
    if (cuatroTurnos)
        for (auto& t : tramas) t += texto;
    else
        tramas[static_cast<size_t>(Turno)] += texto;
}

// Peers are split into four groups by (Id - 1) % 4. A turn sends its reliable slot to its own
// group and its droppable slot to the group two further on: turn 1 serves ids 2 and 6 reliably,
// and ids 4 and 8 with droppable text.
void TQNBOnline::EnviarTramaTurno(uint32_t lapso) {
    // Each clock holds the time since its slot was last sent: calls 25 ms apart make it 100 when
    // the turn comes round.
    for (auto& r : RelojTurno) r += lapso;
    const size_t turno = static_cast<size_t>(Turno);
    const uint32_t e = std::max<uint32_t>(RelojTurno[turno], 1);
    LapsoEnviado = static_cast<int16_t>(std::min<uint32_t>(e, 32767));
    // The header carries 1 to 249 ms, while LapsoEnviado keeps the longer figure: after 400 ms the
    // header says 249 and LapsoEnviado 400.
    const std::string cabecera{CodificarByte(249), CodificarByte(static_cast<int16_t>(std::min<uint32_t>(e, 249)))};
    auto repartir = [&](std::string& lote, size_t destino, bool descartable) {
        if (lote.empty()) return;
        const std::string mensaje = cabecera + lote;
        // Cleared even if the group has no peers, or the slot would grow without end.
        lote.clear();
        if (EsServidor) {
            std::vector<int16_t> ids;
            for (auto& p : equipos_)
                if (p.get() != EquipoPropio && p->Id > 0 && static_cast<size_t>((p->Id - 1) % 4) == destino)
                    ids.push_back(p->Id);
            for (int16_t id : ids) Enviar(id, mensaje, descartable);
        } else if (EquipoServidor && EquipoServidor != EquipoPropio && EquipoServidor->Id > 0 &&
                   static_cast<size_t>((EquipoServidor->Id - 1) % 4) == destino) {
            Enviar(EquipoServidor->Id, mensaje, descartable);
        }
    };
    // While this is set, Enviar leaves TCP frames in Salida instead of writing each one.
    enTurno_ = true;
    repartir(TramasFiables[turno], turno, false);
    // What may be lost goes to each peer once a round while it is short; a
    // host whose batch has grown long (many cars) sends it every other round,
    // so each peer's share of the wire stays within its budget whatever the
    // number of cars. The batch tells the time since that peer's last one.
    const size_t destino = (turno + 2) % 4;
    for (auto& r : RelojDescartable) r += lapso;
    std::string& descartable = TramasDescartables[turno];
    // With a long batch, groups 1 and 3 sit out even rounds and groups 0 and 2 odd ones, so the
    // load is shared between rounds.
    const bool saltar = EsServidor && descartable.size() > kLoteDescartableLargo && (ronda_ + destino) % 2 == 1;
    if (saltar) {
        // The batch is discarded, not postponed. The group's clock runs on, so its next header
        // covers both rounds: 200 ms instead of 100 with calls 25 ms apart.
        descartable.clear();
    } else if (!descartable.empty()) {
        const uint32_t ed = std::max<uint32_t>(RelojDescartable[destino], 1);
        RelojDescartable[destino] = 0;
        const std::string cabeceraD{CodificarByte(249), CodificarByte(static_cast<int16_t>(std::min<uint32_t>(ed, 249)))};
        std::string lote = std::move(descartable);
        descartable.clear();
        std::vector<int16_t> ids;
        if (EsServidor) {
            for (auto& p : equipos_)
                if (p.get() != EquipoPropio && p->Id > 0 && static_cast<size_t>((p->Id - 1) % 4) == destino)
                    ids.push_back(p->Id);
        } else if (EquipoServidor && EquipoServidor != EquipoPropio && EquipoServidor->Id > 0 &&
                   static_cast<size_t>((EquipoServidor->Id - 1) % 4) == destino) {
            ids.push_back(EquipoServidor->Id);
        }
        for (int16_t id : ids) Enviar(id, cabeceraD + lote, true);
    }
    enTurno_ = false;
    RelojTurno[turno] = 0;
    Turno = static_cast<int16_t>((Turno + 1) % 4);
    // Counts whole rounds, as the skip test needs a parity that holds for all four turns.
    if (Turno == 0) ++ronda_;
    // Writes what the turn gathered, one buffer for each peer.
    EnviarPendientes();
}
