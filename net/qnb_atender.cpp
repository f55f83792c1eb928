// The per-frame network step: counters, the UDP handshake, the receive loop
// and the timers. It never waits: sockets are checked without a time-out and
// a ready socket is read once, whole frames only going on.
#include <algorithm>
#include <vector>

#include "engine/comun/codigo_numeros.h"
#include "net/qnb_online.h"
#include "net/qnb_textos.h"
#include "platform/core/clock.h"

namespace {
constexpr int kPasadasMax = 150;
// A link that spoke within this long is alive (its keep-alive and pings
// come every 2-3 s).
constexpr uint32_t kEnlaceVivoMs = 4000;
std::string Cmd(int codigo) { return std::string(1, CodificarByte(static_cast<int16_t>(codigo))); }
}  // namespace

void TQNBOnline::AtenderRed(uint32_t lapso) {
    if (enAtender_) {
        PasoRed(lapso);
        return;
    }
    enAtender_ = true;
    listaPendiente_ = false;
    if (EsServidor && Activo && IdReserva != 0 && lapso >= kSilencioCambioServidorMs) paradaLarga_ = plat::GetTicks();
    PasoRed(lapso);
    enAtender_ = false;
    // Its clients went over to the backup host while this one stood: the
    // game goes on there, and this host leaves it (no race of its own).
    if (relevado_) {
        relevado_ = false;
        if (Activo) {
            Log("El servidor de reserva ha tomado la partida");
            CortarConexion();
        }
        return;
    }
    if (listaPendiente_ && Activo && EsServidor) EnviarListaEquipos();
    listaPendiente_ = false;
    // A handshake that succeeds (or a link that falls back on TCP) after the
    // screen was drawn must not leave it showing the old link.
    if (DatosPorUDP() != udpAvisado_) {
        udpAvisado_ = !udpAvisado_;
        if (OnCambiaUDP) OnCambiaUDP();
    }
}

bool TQNBOnline::DatosPorUDP() const {
    const TQNBEquipo* propio = EsServidor ? EquipoServidor : EquipoPropio;
    return UDPActivo && propio && propio->UDPFunciona;
}

void TQNBOnline::PasoRed(uint32_t lapso) {
    AplicarReconexion();
    if (!conjunto_ || !EquipoPropio) return;
    // What was said since the last turn (a wait between ticks) leaves now.
    EnviarPendientes();
    TQNBEquipo& propio = *EquipoPropio;
    // 1. Silence counters, and on a host the age of each peer's link.
    for (auto& e : equipos_) {
        if (!EsServidor && e.get() != EquipoPropio) continue;
        e->Silencio += lapso;
        if (UDPActivo && e->UDPFunciona) e->SilencioUDP += lapso;
        if (EsServidor && e.get() != EquipoPropio) e->Edad += lapso;
    }
    // 2. The client's UDP handshake: a few datagrams, then TCP alone.
    // Not while a new link waits for its welcome: the channel's secret is
    // the one that welcome brings.
    if (!EsServidor && UDPActivo && propio.Conectado && propio.Id > 0 && propio.Id < plat::net::UdpSocket::kChannels &&
        !propio.UDPFunciona && IntentosUDP < 5 && udp_) {
        TiempoSaludoUDP += lapso;
        if (TiempoSaludoUDP > 2000) {
            TiempoSaludoUDP = 0;
            ++IntentosUDP;
            propio.SecuenciaEnviada = static_cast<int16_t>((propio.SecuenciaEnviada + 1) % 250);
            // The secret of the welcome binds the channel; an empty one (a
            // host that gave none) still asks, as before.
            std::string saludo = Cmd(244) + CodificarByte(propio.Id) + "1";
            if (!TokenCanal.empty()) saludo += "~" + TokenCanal;
            EnviarUDP(propio.Id, propio.SecuenciaEnviada, saludo);
        }
    }
    // 3.
    TiempoSinEnviar += lapso;
    // 4. Receive loop.
    for (int pasada = 0; pasada < kPasadasMax && conjunto_; ++pasada) {
        bool pendiente = false;
        for (auto& e : equipos_) pendiente = pendiente || e->Lector.Completa();
        const int listos = conjunto_->Check();
        if (listos <= 0 && !pendiente) break;
        // A host gathers what one pass says to each peer (to a newcomer: its
        // welcome and the game's state) and writes it in one go at the end
        // of the pass: a burst of newcomers never overflows the rings.
        const bool juntar = EsServidor && !enTurno_;
        if (juntar) enTurno_ = true;
        PasadaRed();
        if (juntar) {
            enTurno_ = false;
            if (Activo) EnviarPendientes();
        }
        if (!Activo || !conjunto_) return;
        if (!pasadaSigue_) break;
    }
    if (!Activo) return;
    PasosTiempo(lapso);
}

void TQNBOnline::PasadaRed() {
    pasadaSigue_ = false;
    if (EsServidor) {
        if (escucha_ && escucha_->Ready()) AtenderEscucha();
    } else if (!AtenderEnlaceCliente()) {
        return;
    }
    if (!Activo || !conjunto_) return;
    if (udp_ && udp_->Ready()) AtenderUDP();
    if (!Activo || !conjunto_) return;
    if (EsServidor) AtenderEnlacesServidor();
    pasadaSigue_ = Activo && conjunto_;
}

void TQNBOnline::AtenderEscucha() {
    // Every connection waiting now, so a burst never waits in the system's
    // queue (bounded, so the tick stays short).
    for (int n = 0; n < kAceptarMax; ++n) {
        auto socket = escucha_->Accept();
        if (!socket) return;
        if (Admitir(std::move(socket)))
            ++ConexionesAceptadas;
        else
            ++ConexionesRechazadas;
    }
}

bool TQNBOnline::SinCocheEnSlot(const TQNBEquipo& e) const {
    return &e != EquipoPropio && e.Socket && !EquipoConCoche(e);
}

bool TQNBOnline::EquipoConCoche(const TQNBEquipo& e) const {
    if (e.PendienteUnion || e.Id <= 0) return false;
    return TieneCoche ? TieneCoche(e.Id) : e.ConCoche;
}

uint32_t TQNBOnline::LlegadasRecientes(const std::string& ip) {
    const auto it = llegadas_.find(ip);
    if (it == llegadas_.end()) return 0;
    const Llegadas& l = it->second;
    const uint32_t pasado = plat::GetTicks() - l.Inicio;
    // This window and the one before it, so the count never drops at once.
    if (pasado < kVentanaLlegadasMs) return l.Cuenta + l.Anterior;
    return pasado < 2 * kVentanaLlegadasMs ? l.Cuenta : 0;
}

int TQNBOnline::MaxSinCoche() const {
    int libres = MaxJugadores;
    if (PlazasLibres) {
        libres = PlazasLibres();
    } else {
        for (auto& e : equipos_)
            if (e.get() != EquipoPropio && EquipoConCoche(*e)) --libres;
    }
    return std::max(kMinSinCoche, libres);
}

bool TQNBOnline::Protegido(const TQNBEquipo& e) const {
    // A client of the game answers its welcome within a round trip: one that
    // has not after a second is no newcomer to keep.
    return e.Protegible && !e.SinSitio && e.Edad < kProteccionMs && (e.Hablado || e.Edad < kRespuestaMs);
}

bool TQNBOnline::EnEleccion(const TQNBEquipo& e) const { return e.Hablado && !e.SinSitio && e.Edad < kEleccionMs; }

bool TQNBOnline::Admitir(std::unique_ptr<plat::net::TcpSocket> socket) {
    const std::string ip = plat::net::DottedIp(socket->Peer());
    {
        const uint32_t ahora = plat::GetTicks();
        // Kept small: addresses not heard from for two windows go when the map grows.
        if (llegadas_.size() > 4096)
            std::erase_if(llegadas_, [&](const auto& l) { return ahora - l.second.Inicio >= 2 * kVentanaLlegadasMs; });
        auto [it, nueva] = llegadas_.try_emplace(ip, Llegadas{ahora, 0, 0});
        Llegadas& l = it->second;
        if (ahora - l.Inicio >= kVentanaLlegadasMs) {
            l.Anterior = ahora - l.Inicio < 2 * kVentanaLlegadasMs ? l.Cuenta : 0;
            l.Inicio = ahora;
            l.Cuenta = 0;
        }
        ++l.Cuenta;
    }
    int sinCoche = 0, enSlot = 0, protegidos = 0;
    uint32_t presentes = 0;  // links of the address still held
    bool protegidoDeLaDireccion = false;
    for (auto& e : equipos_) {
        if (e.get() == EquipoPropio || !e->Socket) continue;
        ++enSlot;
        if (e->IP == ip) ++presentes;
        if (!SinCocheEnSlot(*e)) continue;
        ++sinCoche;
        const bool protegido = Protegido(*e);
        protegidos += protegido;
        if (e->IP != ip) continue;
        protegidoDeLaDireccion = protegidoDeLaDireccion || protegido;
    }
    const int maxSinCoche = MaxSinCoche();
    // The listening socket and the datagram socket hold a place of the set each.
    const bool conjuntoLleno = enSlot + 1 + (udp_ ? 1 : 0) >= CapacidadServidor();
    if (sinCoche >= maxSinCoche || conjuntoLleno) {
        TQNBEquipo* sitio = QuienDejaSitio(std::string());
        if (!sitio) {
            LogLimitado("rechazo", "Conexion rechazada de " + ip + ": no queda sitio");
            return false;
        }
        if (Protegido(*sitio)) --protegidos;
        Desalojar(*sitio);
        if (!Activo || !conjunto_) return false;
    }
    if (!conjunto_->Add(*socket)) return false;
    const int16_t id = SiguienteIdLibre();
    const bool hilo = Asincrono && !ColaUnica && id < anillos_.Cantidad();
    auto e = std::make_unique<TQNBEquipo>(hilo ? &anillos_ : nullptr, id);
    e->IP = ip;
    e->Socket = std::make_shared<Enlace>(std::move(socket));
    // Untouchable for its first seconds: unless its address lately opened
    // links that are gone again (one that keeps connecting earns nothing
    // by it), one per address at a time, and no more than half the slots:
    // the rest can always make way for the next one.
    const bool vuelve = LlegadasRecientes(ip) > presentes + 1;
    e->Protegible = !vuelve && !protegidoDeLaDireccion && protegidos < std::max(1, maxSinCoche / 2);
    equipos_.push_back(std::move(e));
    return true;
}

TQNBEquipo* TQNBOnline::QuienDejaSitio(const std::string& ip) {
    // The peers without a car, each with what its address stands for,
    // worked out once per address (a flood asks this for every link it
    // opens): its peers without a car (those passed over count too: they
    // make their address crowded all the same) and the links it opened
    // lately. Sorted by address, each address is one run.
    struct Entrada {
        TQNBEquipo* equipo;
        int direccion = 0;  // the same number for the same address
        int sinCoche = 0;
        uint32_t llegadas = 0;
    };
    std::vector<Entrada> entradas;
    entradas.reserve(equipos_.size());
    for (auto& p : equipos_)
        if (SinCocheEnSlot(*p)) entradas.push_back({p.get()});
    std::vector<Entrada*> porDireccion(entradas.size());
    for (size_t n = 0; n < entradas.size(); ++n) porDireccion[n] = &entradas[n];
    std::sort(porDireccion.begin(), porDireccion.end(),
              [](const Entrada* a, const Entrada* b) { return a->equipo->IP < b->equipo->IP; });
    for (size_t i = 0, j = 0; i < porDireccion.size(); i = j) {
        const std::string& direccion = porDireccion[i]->equipo->IP;
        while (j < porDireccion.size() && porDireccion[j]->equipo->IP == direccion) ++j;
        const uint32_t llegadas = LlegadasRecientes(direccion);
        for (size_t k = i; k < j; ++k) {
            porDireccion[k]->direccion = static_cast<int>(i);
            porDireccion[k]->sinCoche = static_cast<int>(j - i);
            porDireccion[k]->llegadas = llegadas;
        }
    }
    // Which of two goes first: the one that is not choosing drivers; then
    // the address that connects most, the address that holds most; then
    // the younger.
    auto antes = [&](const Entrada& a, const Entrada& b) {
        const bool ea = EnEleccion(*a.equipo), eb = EnEleccion(*b.equipo);
        if (ea != eb) return !ea;
        if (a.direccion != b.direccion) {
            if (a.llegadas != b.llegadas) return a.llegadas > b.llegadas;
            if (a.sinCoche != b.sinCoche) return a.sinCoche > b.sinCoche;
        }
        return a.equipo->Edad < b.equipo->Edad;
    };
    const Entrada* elegido = nullptr;
    for (const Entrada& e : entradas) {
        if ((!ip.empty() && e.equipo->IP != ip) || Protegido(*e.equipo)) continue;
        // On a full tie the later one in the list (the younger) goes.
        if (!elegido || !antes(*elegido, e)) elegido = &e;
    }
    return elegido ? elegido->equipo : nullptr;
}

void TQNBOnline::Desalojar(TQNBEquipo& e) {

    LogLimitado("desalojo", "Equipo sin coche desalojado: " + (e.Nombre.empty() ? e.IP : e.Nombre));
    const bool anunciado = !e.PendienteUnion;
    if (anunciado) PerderEquipo(e);
    if (!Activo) return;
    if (Contiene(&e)) QuitarEquipo(e);
    if (anunciado) EnviarListaEquipos();
}

void TQNBOnline::Abandonar(TQNBEquipo& e) {
    LogLimitado("abandono", "Equipo que deja su coche nada mas entrar: " + e.Nombre);
    // Told to the game whatever other entries are called: it removes the
    // cars of this id, and no other entry holds it.
    TQNBEquipo* quien = &e;
    if (OnPierdeEquipo) OnPierdeEquipo(e);
    if (!Activo) return;
    if (Contiene(quien)) QuitarEquipo(*quien);
    EnviarListaEquipos();
}

void TQNBOnline::MarcarSinSitio(int16_t id) {
    if (TQNBEquipo* e = Equipo(id)) e->SinSitio = true;
}

void TQNBOnline::MarcarConCoche(int16_t id) {
    TQNBEquipo* e = Equipo(id);
    if (!e) return;
    e->ConCoche = true;
    if (e->EdadCoche < 0) e->EdadCoche = e->Edad;
}

bool TQNBOnline::LeerEnlace(TQNBEquipo& equipo) {
    plat::net::TcpSocket* s = equipo.Socket ? equipo.Socket->Socket() : nullptr;
    if (!s || !s->Ready()) return true;
    char buffer[4096];
    const int n = s->ReadSome(buffer, sizeof buffer);
    if (n <= 0) return false;
    equipo.Lector.Anadir(buffer, static_cast<size_t>(n));
    return true;
}

bool TQNBOnline::ProcesarPendientes(TQNBEquipo& equipo, bool& cambio) {
    const int generacion = generacion_;
    std::string carga;
    for (;;) {
        switch (equipo.Lector.Siguiente(carga)) {
        case LectorTramas::Resultado::Nada:
            return true;
        case LectorTramas::Resultado::Error:
            return false;
        case LectorTramas::Resultado::Trama:
            cambio = ProcesarComando(equipo, carga) || generacion != generacion_;
            // The entry may be gone: stop touching it.
            if (cambio) return true;
            break;
        }
    }
}

bool TQNBOnline::AtenderEnlaceCliente() {
    TQNBEquipo* servidor = EquipoServidor;
    if (!servidor || servidor == EquipoPropio || !servidor->Socket) return true;
    if (servidor->Socket->Socket() && servidor->Socket->Socket()->Ready()) {
        servidor->UltimoTCP = plat::GetTicks();
        if (EquipoPropio->Conectado) EquipoPropio->Silencio = 0;
    }
    bool cambio = false;
    if (LeerEnlace(*servidor) && ProcesarPendientes(*servidor, cambio)) return !cambio;
    // A failed read drops the link and starts the reconnection in this step.
    if (EquipoPropio->Conectado) TiempoReconexion = 5000;
    EquipoPropio->Conectado = false;
    QuitarDelConjunto(*servidor);
    servidor->Lector = LectorTramas{};
    return false;
}

bool TQNBOnline::AtenderEnlacesServidor() {
    for (size_t i = 0; i < equipos_.size(); ++i) {
        TQNBEquipo& e = *equipos_[i];
        if (&e == EquipoPropio || !e.Socket) continue;
        const bool listo = e.Socket->Socket() && e.Socket->Socket()->Ready();
        if (!listo && !e.Lector.Completa()) continue;
        if (listo) e.UltimoTCP = plat::GetTicks();
        if (listo && e.Conectado) e.Silencio = 0;
        bool cambio = false;
        if (!LeerEnlace(e) || !ProcesarPendientes(e, cambio)) {
            if (e.EdadCoche >= 0 && e.Edad - static_cast<uint32_t>(e.EdadCoche) < kAbandonoMs && !e.PendienteUnion) {
                Abandonar(e);
                return true;
            }
            // Dropped here so that a dead socket stops reporting ready; the
            // time-outs decide about the entry.
            e.Conectado = false;
            e.EnlaceCerrado = true;
            QuitarDelConjunto(e);
            e.Lector = LectorTramas{};
            continue;
        }
        if (cambio) return true;
    }
    return false;
}

void TQNBOnline::AtenderUDP() {
    std::string datos;
    int canal = -1;
    plat::net::Address origen;
    if (udp_->Receive(datos, canal, origen) != 1) return;
    ++DatagramasRecibidos;
    BytesDatagramasRecibidos += datos.size();
    const size_t nul = datos.find('\0');
    // Our datagrams always end in NUL; one without it is not ours.
    if (nul == std::string::npos || nul < 1) {
        RechazarDatagrama("roto", origen);
        return;
    }
    const int secuencia = DecodificarByte(datos[0]);
    const std::string mensaje = datos.substr(1, nul - 1);
    if (mensaje.empty()) {
        RechazarDatagrama("roto", origen);
        return;
    }
    // By datagram come only what may be lost: the turns' droppable batches
    // and the channel's own handshake. Everything else (control messages,
    // the transport's commands) is the TCP link's alone.
    const int codigo = DecodificarByte(mensaje[0]);
    if (canal >= 0 && codigo != 249 && codigo != 244) {
        RechazarDatagrama("no descartable", origen);
        return;
    }
    por_udp_ = true;
    if (EsServidor) {
        EquipoPropio->UDPFunciona = true;
        if (canal < 0) {
            AtenderSaludoUDP(mensaje, secuencia, origen);
        } else {
            TQNBEquipo* e = nullptr;
            for (auto& p : equipos_)
                if (p->Id == canal) e = p.get();
            if (!e || e == EquipoPropio) RechazarDatagrama("canal sin equipo", origen);
            if (e && e != EquipoPropio) {
                e->UltimoUDP = plat::GetTicks();
                if (e->Conectado) e->Silencio = e->SilencioUDP = 0;
                e->UDPFunciona = true;
                if (SecuenciaAceptada(e->SecuenciaRecibida, secuencia)) {
                    perdidos_ = Perdidos(e->SecuenciaRecibida, secuencia);
                    e->SecuenciaRecibida = static_cast<int16_t>(secuencia);
                    ProcesarComando(*e, mensaje);
                }
            }
        }
    } else if (canal == EquipoPropio->Id && EquipoServidor && EquipoServidor != EquipoPropio) {
        // Only the host's address is bound on a client.
        EquipoServidor->UltimoUDP = plat::GetTicks();
        if (EquipoPropio->Conectado) EquipoPropio->Silencio = EquipoPropio->SilencioUDP = 0;
        if (SecuenciaAceptada(EquipoServidor->SecuenciaRecibida, secuencia)) {
            perdidos_ = Perdidos(EquipoServidor->SecuenciaRecibida, secuencia);
            EquipoServidor->SecuenciaRecibida = static_cast<int16_t>(secuencia);
            ProcesarComando(*EquipoServidor, mensaje);
        }
    } else {
        RechazarDatagrama("de una direccion sin canal", origen);
    }
    por_udp_ = false;
    perdidos_ = 0;
}

void TQNBOnline::AtenderSaludoUDP(const std::string& mensaje, int secuencia, const plat::net::Address& origen) {
    if (mensaje.size() < 3 || mensaje[0] != CodificarByte(244) || mensaje[2] != '1') {
        RechazarDatagrama("de una direccion sin canal", origen);
        return;
    }
    const int16_t id = DecodificarByte(mensaje[1]);
    TQNBEquipo* e = Equipo(id);
    // Only a joined peer that shows the secret its welcome told it over its
    // TCP link, from that link's address, binds (or moves) its channel:
    // another program behind the same address cannot take its datagrams.
    if (!e || e == EquipoPropio || !e->Conectado || e->PendienteUnion || !e->Socket ||
        id >= plat::net::UdpSocket::kChannels || e->IP != plat::net::DottedIp(origen) || e->TokenUDP.empty() ||
        mensaje.substr(3) != "~" + e->TokenUDP) {
        RechazarDatagrama("saludo UDP", origen);
        return;
    }
    if (!udp_->Bind(id, origen)) return;
    // The hello is numbered as the peer's batches are: they count on from
    // it. A peer's count goes on from its earlier links (a host it followed
    // here, a link it lost): counted from this new entry's start, its first
    // batch would tell of as many datagrams lost, and the car's clock would
    // jump that far ahead of its positions.
    if (SecuenciaAceptada(e->SecuenciaRecibida, secuencia)) e->SecuenciaRecibida = static_cast<int16_t>(secuencia);
    e->UDPFunciona = true;
    e->SecuenciaEnviada = static_cast<int16_t>((e->SecuenciaEnviada + 1) % 250);
    EnviarUDP(id, e->SecuenciaEnviada, Cmd(244) + CodificarByte(id) + "1");
}

void TQNBOnline::RechazarDatagrama(const std::string& motivo, const plat::net::Address& origen) {
    ++DatagramasRechazados;
    LogLimitado("udp", "Datagrama rechazado (" + motivo + ") de " + plat::net::DottedIp(origen));
}

void TQNBOnline::PasosTiempo(uint32_t lapso) {
    // 5. Keep-alive.
    if (TiempoSinEnviar > 3000) Enviar(0, Cmd(243) + "*", false);
    // 6. Ping: the host spreads one ping per peer over about 2000 ms.
    TiempoPing += lapso;
    if (EsServidor) {
        const size_t n = equipos_.size();
        if (n > 0 && static_cast<double>(TiempoPing) >= 2000.0 / static_cast<double>(n)) {
            TiempoPing = 0;
            for (int intento = 0; intento < 4; ++intento) {
                IndicePing = static_cast<int32_t>((IndicePing + 1) % static_cast<int32_t>(n));
                if (equipos_[static_cast<size_t>(IndicePing)].get() != EquipoPropio) break;
            }
            TQNBEquipo& e = *equipos_[static_cast<size_t>(IndicePing)];
            if (&e != EquipoPropio) EnviarPing(e);
        }
    } else if (TiempoPing > 2000) {
        TiempoPing = 0;
        if (EquipoServidor && EquipoServidor != EquipoPropio) EnviarPing(*EquipoServidor);
    }
    // 7. Reconnection.
    if (EsServidor || EquipoPropio->Conectado) {
        TiempoReconexion = 0;
    } else {
        TiempoReconexion += lapso;
        if (TiempoReconexion >= 5000) {
            TiempoReconexion = 0;
            if (EquipoPropio->Silencio >= kSilencioCambioServidorMs) CambioServidor = true;
            if (CambioServidor && IdReserva != 0 && IdReserva == EquipoPropio->Id)
                AsumirServidor();
            else if (!Reconectando())
                Reconectar();
        }
    }
    if (!Activo) return;
    // 8. Time-outs.
    Supervisar();
    if (!Activo) return;
    // 9. UDP silence: datagrams unheard for 8 s while the link spoke. What
    // a peer sent by datagram through a stall of its own or of this program
    // comes once both are back, in order; given up for the link, it would
    // come after what the link says next.
    if (!UDPActivo) return;
    auto callado = [lapso](TQNBEquipo& e) {
        const bool enlace = e.Silencio <= kEnlaceVivoMs && e.SilencioUDP > 0;
        e.SilencioUDPConEnlace = enlace ? e.SilencioUDPConEnlace + std::min(lapso, kEnlaceVivoMs) : 0;
        return e.SilencioUDPConEnlace > 8000;
    };
    if (EsServidor) {
        for (auto& e : equipos_) {
            if (e.get() == EquipoPropio || !e->UDPFunciona || !callado(*e)) continue;
            e->UDPFunciona = false;
            e->SilencioUDP = 0;
            Enviar(e->Id, Cmd(244) + CodificarByte(e->Id) + "0", false);
        }
    } else if (EquipoPropio->UDPFunciona && callado(*EquipoPropio)) {
        EquipoPropio->UDPFunciona = false;
        EquipoPropio->SilencioUDP = 0;
        Enviar(0, Cmd(244) + CodificarByte(EquipoPropio->Id) + "0", false);
    }
}

void TQNBOnline::Supervisar() {
    if (!EsServidor) {
        TQNBEquipo& propio = *EquipoPropio;
        if (propio.Silencio > 35000) {
            if (EquipoServidor) LogSilencio("Sesion perdida", *EquipoServidor);
            if (OnPierdeEquipo) OnPierdeEquipo(propio);
            Cerrar();
        } else if (propio.Conectado && propio.Silencio >= 15000) {
            if (EquipoServidor) LogSilencio("Enlace con el servidor cortado", *EquipoServidor);
            propio.Conectado = false;
            TiempoReconexion = 5000;
            if (EquipoServidor && EquipoServidor != EquipoPropio) QuitarDelConjunto(*EquipoServidor);
        }
        return;
    }
    for (size_t i = 0; i < equipos_.size(); ++i) {
        TQNBEquipo& e = *equipos_[i];
        if (&e == EquipoPropio) continue;
        if (e.Silencio > 35000) {
            if (!e.PendienteUnion) LogSilencio("Equipo perdido", e);
            TQNBEquipo* perdido = &e;
            PerderEquipo(e);
            if (!Activo) return;
            if (Contiene(perdido)) QuitarEquipo(*perdido);
            EnviarListaEquipos();
            return;
        }
        if (e.Conectado && e.Silencio >= 15000) {
            LogSilencio("Enlace cortado", e);
            e.Conectado = false;
            QuitarDelConjunto(e);
        } else if (!e.Conectado && e.PendienteUnion && e.Silencio >= 5000) {
            QuitarEquipo(e);
            EnviarListaEquipos();
            return;
        }
    }
}

void TQNBOnline::LogSilencio(const std::string& que, const TQNBEquipo& e) {
    const uint32_t ahora = plat::GetTicks();
    auto hace = [ahora](uint32_t t) { return t == 0 ? std::string("nunca") : "hace " + std::to_string(ahora - t) + " ms"; };
    // A crowd of silent links says it once a second at most.
    LogLimitado("silencio", que + ": " + (e.Nombre.empty() ? e.IP : e.Nombre) + " (id " + std::to_string(e.Id) + "), " +
        std::to_string(EsServidor ? e.Silencio : EquipoPropio->Silencio) + " ms sin oirle; TCP " + hace(e.UltimoTCP) +
        ", datagrama " + hace(e.UltimoUDP) + (e.UDPFunciona || (!EsServidor && EquipoPropio->UDPFunciona) ? ", UDP en uso" : ""));
}

void TQNBOnline::PerderEquipo(TQNBEquipo& equipo) {
    if (equipo.PendienteUnion) return;
    // Not for a name or id another entry also carries; a namesake under
    // another id does not keep the lost entry's cars in the game.
    bool homonimo = false;
    for (auto& e : equipos_) {
        if (e.get() == &equipo) continue;
        if (e->Id == equipo.Id) return;
        homonimo = homonimo || e->Nombre == equipo.Nombre;
    }
    if (homonimo) {
        if (OnPierdeHomonimo) OnPierdeHomonimo(equipo);
    } else if (OnPierdeEquipo) {
        OnPierdeEquipo(equipo);
    }
}
