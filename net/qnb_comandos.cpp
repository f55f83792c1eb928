// The transport's own commands 241..249; lower codes belong to the game.
#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "net/qnb_online.h"
#include "net/qnb_textos.h"
#include "platform/core/clock.h"
#include "platform/core/digest.h"

namespace {
std::string Cmd(int codigo) { return std::string(1, CodificarByte(static_cast<int16_t>(codigo))); }

// Shortest message each command needs; shorter ones are ignored.
size_t LongitudMinima(int codigo) {
    switch (codigo) {
    case 241: case 245: return codigo == 241 ? 4 : 3;
    case 242: case 248: return 2;
    case 244: case 249: return 3;
    case 246: return 10;
    default: return 1;
    }
}

std::string Recortar(const std::string& t) {
    const size_t a = t.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : t.substr(a, t.find_last_not_of(" \t") - a + 1);
}
}  // namespace

bool TQNBOnline::ProcesarComando(TQNBEquipo& equipo, const std::string& texto) {
    if (texto.empty()) return false;
    const int codigo = DecodificarByte(texto[0]);
    if (texto.size() < LongitudMinima(codigo)) return false;
    // A peer not yet greeted may only say hello.
    if (EsServidor && equipo.PendienteUnion && codigo != 241) return false;
    switch (codigo) {
    case 241:
        if (EsServidor) return SaludoServidor(equipo, texto);
        SaludoCliente(texto);
        return false;
    case 242:
        return Abandono(equipo, texto);
    case 243:
        return false;
    case 244:
        EstadoUDP(equipo, texto);
        return false;
    case 245:
        return !EsServidor && ListaEquipos(texto);
    case 246:
        AvisoReserva(equipo, texto);
        return false;
    case 247:
        if (equipo.PingPendiente) {
            equipo.Ping = static_cast<int16_t>(std::min<uint32_t>((plat::GetTicks() - equipo.InicioPing) / 2, 32767));
            equipo.PingPendiente = false;
        } else {
            // A ping and its answer read the same: an answer that comes when
            // none is awaited (a late one, or a second) would be answered,
            // and that answer answered, every frame for as long as the
            // session lasts. A peer pings every two seconds or so, so one
            // answer a second is all its pings need.
            const uint32_t ahora = plat::GetTicks();
            if (equipo.PingRespondido && ahora - equipo.UltimaRespuestaPing < kRespuestaPingMs) return false;
            equipo.PingRespondido = true;
            equipo.UltimaRespuestaPing = ahora;
            Enviar(equipo.Id, Cmd(247) + "*", false);
        }
        return false;
    case 248:
        if (!EsServidor) {
            UDPActivo = texto[1] == '1';
            IntentosUDP = 0;
            TiempoSaludoUDP = 0;
        }
        return false;
    case 249:
        LapsoRecibido = static_cast<uint16_t>(std::max<int16_t>(DecodificarByte(texto[1]), 1));
        en_lote_ = true;
        if (OnMensajeRecibido) OnMensajeRecibido(equipo, texto.substr(2), LapsoRecibido);
        en_lote_ = false;
        return false;
    default:
        if (codigo <= 240 && OnMensajeRecibido) OnMensajeRecibido(equipo, texto, LapsoRecibido);
        return false;
    }
}

bool TQNBOnline::SaludoServidor(TQNBEquipo& equipo, const std::string& texto) {
    // Only a peer's first hello on its own link counts.
    if (&equipo == EquipoPropio || !equipo.PendienteUnion || !equipo.Socket) return false;
    const int16_t pedido = DecodificarByte(texto[1]);
    const std::string resto = texto.substr(3);
    const std::string nombre = LimpiarNombre(Parte(resto, 0));
    const std::string token = Parte(resto, 1);
    if (!ClavePartida.empty() && (equipo.Reto.empty() || Parte(resto, 2) != PruebaClave(equipo.Reto, ClavePartida))) {
        // A protected game: a fresh challenge, answered by a proof of the password.
        if (!equipo.Reto.empty()) Log("Clave de partida equivocada de " + nombre);
        equipo.Reto = SecretoAleatorio();
        EnviarTCP(equipo.Socket, Cmd(241) + CodificarByte(0) + CodificarByte(EquipoPropio->Id) + equipo.Reto);
        return false;
    }
    const plat::net::Address origen = equipo.Socket->Socket() ? equipo.Socket->Socket()->Peer() : plat::net::Address{};
    if (pedido == 0) {
        equipo.Conectado = true;
        equipo.PendienteUnion = false;
        equipo.Nombre = nombre;
        equipo.IP = plat::net::DottedIp(origen);
        const std::string secreto = SecretoAleatorio();
        equipo.HuellaToken = HuellaSecreto(secreto);
        equipo.TokenUDP = SecretoAleatorio();
        // A program back after its end shows the rejoin secret of its old
        // link: its drivers may take their own places again.
        if (!token.empty()) {
            const std::string huella = HuellaSecreto(token);
            equipo.HuellaMostrada = huella;
            for (auto& e : equipos_)
                if (e.get() != &equipo && e.get() != EquipoPropio && !e->HuellaToken.empty() && e->HuellaToken == huella)
                    equipo.Sucede = e->Id;
        }
        const int16_t id = equipo.Id;
        Enviar(id, Cmd(241) + CodificarByte(id) + CodificarByte(EquipoPropio->Id) + Nombre + "~" + secreto + "~" + equipo.TokenUDP,
               false);
        if (OnEntraEquipo) OnEntraEquipo(equipo);
        if (!Activo || !Contiene(&equipo)) return true;
        Enviar(id, Cmd(248) + (UDPActivo ? "1" : "0"), false);
        EnviarListaEquipos();
        // The backup host learns the new peer's rejoin secret.
        if (IdReserva != 0) EnviarAvisoReserva();
        return false;
    }
    // A rejoin: the old entry must be down and the hello must show its secret.
    // A link still waiting for its own hello is nobody's old entry, whatever
    // id it was handed.
    TQNBEquipo* viejo = nullptr;
    for (auto& e : equipos_)
        if (!viejo && e.get() != &equipo && e.get() != EquipoPropio && e->Id == pedido && !e->PendienteUnion &&
            (!e->Conectado || e->Silencio >= 15000))
            viejo = e.get();
    if (!viejo) {
        LogLimitado("reconexion", "Reconexion de " + nombre + " para el id " + std::to_string(pedido) +
                                      ": ese id no tiene equipo caido");
        return false;
    }
    if (viejo->HuellaToken.empty() || token.empty() || HuellaSecreto(token) != viejo->HuellaToken) {
        Log("Reconexion rechazada para el id " + std::to_string(pedido) + ": secreto equivocado");
        return false;
    }
    // The same peer on a new link: its age and the moment its first car came
    // stay (a link closed soon after it is not a car left at once).
    const uint32_t edad = viejo->Edad;
    const int64_t edadCoche = viejo->EdadCoche;
    const std::string huella = viejo->HuellaToken;
    const bool puede = viejo->PuedeSerServidor;
    const bool conCoche = viejo->ConCoche;
    const uint32_t puerto = viejo->Puerto;
    QuitarEquipo(*viejo);
    equipo.Id = pedido;
    if (equipo.HiloPropio()) {
        if (pedido < anillos_.Cantidad())
            equipo.ServirAnillo(anillos_, pedido);
        else
            equipo.Hilo.reset();  // its messages go through the shared ring
    }
    equipo.Conectado = true;
    equipo.PendienteUnion = false;
    equipo.Hablado = true;
    equipo.Nombre = nombre;
    equipo.IP = plat::net::DottedIp(origen);
    equipo.HuellaToken = huella;
    equipo.PuedeSerServidor = puede;
    equipo.ConCoche = conCoche;
    equipo.Edad = edad;
    equipo.EdadCoche = edadCoche;
    equipo.Puerto = puerto;
    equipo.TokenUDP = SecretoAleatorio();
    Enviar(pedido, Cmd(241) + CodificarByte(pedido) + CodificarByte(EquipoPropio->Id) + Nombre + "~" + token + "~" + equipo.TokenUDP,
           false);
    EnviarListaEquipos();
    if (OnVuelveEquipo && Contiene(&equipo)) OnVuelveEquipo(equipo);
    return true;
}

void TQNBOnline::SaludoCliente(const std::string& texto) {
    TQNBEquipo* servidor = EquipoServidor;
    if (!servidor || servidor == EquipoPropio) return;
    const int16_t tuyo = DecodificarByte(texto[1]);
    const std::string resto = texto.substr(3);
    if (tuyo == 0) {
        // The host's challenge: answered once per link, with a proof only.
        if (!servidor->Socket) return;
        const std::string digesto = !ClavePartida.empty() ? plat::Md5Hex(ClavePartida) : DigestoClavePartida;
        if (digesto.empty() || reto_respondido_) {
            // Nothing to prove with, or a second challenge: the proof was refused.
            if (!ClaveRechazada) Log("La partida pide una clave que no se tiene o que no es la buena");
            ClaveRechazada = true;
            return;
        }
        reto_respondido_ = true;
        std::string hola = Saludo(EquipoPropio->Id);
        if (EquipoPropio->Id == 0 && TokenSucesion.empty()) hola += "~";
        EnviarTCP(servidor->Socket, hola + "~" + PruebaDigesto(resto, digesto));
        return;
    }
    const bool primera = EquipoPropio->Id == 0;
    servidor->Id = DecodificarByte(texto[2]);
    servidor->Nombre = LimpiarNombre(Parte(resto, 0));
    if (primera && OnEntraEquipo) OnEntraEquipo(*servidor);
    if (!Activo || EquipoServidor != servidor) return;
    const std::string token = Parte(resto, 1);
    if (!token.empty()) TokenReconexion = token;
    TokenCanal = Parte(resto, 2);
    TQNBEquipo& propio = *EquipoPropio;
    propio.Id = tuyo;
    propio.Conectado = true;
    propio.PendienteUnion = false;
    propio.Silencio = 0;
    if (primera && OnEntraEquipo) OnEntraEquipo(propio);
    if (!Activo) return;
    BindCanalPropio();
    TiempoSaludoUDP = 2000;
    EquipoPropio->Puerto = Puerto;
    Enviar(0, Cmd(246) + CodificarByte(EquipoPropio->Id) + PuertoSieteDigitos(Puerto) +
                  (EquipoPropio->PuedeSerServidor ? "S" : "N"), false);
}

bool TQNBOnline::Abandono(TQNBEquipo& equipo, const std::string& texto) {
    const int16_t id = DecodificarByte(texto[1]);
    if (EsServidor) {
        // A peer leaves only for itself; the host's own entry never goes.
        if (&equipo == EquipoPropio || equipo.Id != id || id == EquipoPropio->Id) return false;
        Enviar(0, Cmd(242) + CodificarByte(id), false);
    }
    TQNBEquipo* e = Equipo(id);
    if (!e || e == EquipoPropio) return false;
    const bool eraServidor = !EsServidor && e == EquipoServidor;
    if (OnSaleEquipo) OnSaleEquipo(*e);
    if (!Activo) return true;
    if (Contiene(e)) QuitarEquipo(*e);
    if (eraServidor) {
        if (!IPReserva.empty() && IdReserva != 0) {
            if (IdReserva == EquipoPropio->Id) {
                AsumirServidor();
            } else {
                EquipoPropio->Conectado = false;
                CambioServidor = true;
                TiempoReconexion = 0;
            }
        } else {
            CortarConexion();
        }
        return true;
    }
    if (EsServidor) EnviarListaEquipos();
    return true;
}

void TQNBOnline::EstadoUDP(TQNBEquipo& equipo, const std::string& texto) {
    if (texto[2] == '1') {
        if (EsServidor) {
            // Only a datagram proves that datagrams work.
            if (!por_udp_ || &equipo == EquipoPropio) return;
            equipo.UDPFunciona = EquipoPropio->UDPFunciona = true;
            equipo.SecuenciaEnviada = static_cast<int16_t>((equipo.SecuenciaEnviada + 1) % 250);
            EnviarUDP(equipo.Id, equipo.SecuenciaEnviada, Cmd(244) + CodificarByte(equipo.Id) + "1");
        } else {
            EquipoPropio->UDPFunciona = true;
        }
    } else if (EsServidor) {
        equipo.UDPFunciona = false;
    } else {
        EquipoPropio->UDPFunciona = false;
        IntentosUDP = 0;
        TiempoSaludoUDP = 0;
    }
}

bool TQNBOnline::ListaEquipos(const std::string& texto) {
    for (auto& e : equipos_) e->Sobrante = 1;
    // Items are [id] name, cut at "~"; names never hold one.
    const int items = static_cast<int>(std::count(texto.begin(), texto.end(), '~')) + 1;
    for (int i = 0; i < items; ++i) {
        const std::string item = Parte(std::string_view(texto).substr(1), i);
        if (item.empty()) continue;
        const int16_t id = DecodificarByte(item[0]);
        if (id == 0) continue;
        const std::string nombre = LimpiarNombre(item.substr(1));
        if (TQNBEquipo* e = Equipo(id)) {
            e->Nombre = nombre;
            e->Sobrante = 0;
            continue;
        }
        auto nuevo = std::make_unique<TQNBEquipo>(nullptr, id);
        nuevo->Nombre = nombre;
        nuevo->Conectado = true;
        nuevo->PendienteUnion = false;
        TQNBEquipo* p = nuevo.get();
        equipos_.push_back(std::move(nuevo));
        if (OnEntraEquipo) OnEntraEquipo(*p);
        if (!Activo) return true;
    }
    bool cambio = false;
    for (size_t i = 0; i < equipos_.size();) {
        TQNBEquipo* e = equipos_[i].get();
        if (e->Sobrante != 1 || e == EquipoPropio || e == EquipoServidor) {
            ++i;
            continue;
        }
        PerderEquipo(*e);
        if (!Activo) return true;
        if (Contiene(e)) QuitarEquipo(*e);
        cambio = true;
        i = 0;
    }
    return cambio;
}

void TQNBOnline::AvisoReserva(TQNBEquipo& equipo, const std::string& texto) {
    const int16_t id = DecodificarByte(texto[1]);
    const uint32_t puerto = LeerPuertoTexto(std::string_view(texto).substr(2, 7));
    const std::string cola = texto.substr(9);
    if (EsServidor) {
        if (&equipo == EquipoPropio) return;
        equipo.Puerto = puerto;
        if (equipo.Id == id) {
            equipo.PuedeSerServidor = cola == "S";
            // The answer a client of the game gives its welcome at once: it
            // has its time to choose its drivers.
            equipo.Hablado = true;
        }
        if (IdReserva == 0 && cola == "S" && equipo.Id == id) NombrarReserva(equipo);
        EnviarAvisoReserva();
        return;
    }
    IdReserva = id;
    IPReserva = Parte(cola, 0);
    PuertoReserva = puerto;
    // The backup alone is told the digests of the peers' rejoin secrets:
    // [id]digest items after the IP.
    tokens_reserva_.clear();
    if (id != EquipoPropio->Id) return;
    for (int i = 1;; ++i) {
        const std::string item = Parte(cola, i);
        if (item.size() < 2) break;
        tokens_reserva_[DecodificarByte(item[0])] = item.substr(1);
    }
}

void TQNBOnline::NombrarReserva(TQNBEquipo& equipo) {
    IdReserva = equipo.Id;
    IPReserva = equipo.IP;
    PuertoReserva = equipo.Puerto;
}

void TQNBOnline::EnviarAvisoReserva() {
    const std::string aviso = Cmd(246) + CodificarByte(IdReserva) + PuertoSieteDigitos(PuertoReserva) + IPReserva;
    if (IdReserva == 0) {
        Enviar(0, aviso, false);
        return;
    }
    std::string secretos;
    for (auto& e : equipos_)
        if (e.get() != EquipoPropio && e->Id != IdReserva && !e->HuellaToken.empty())
            secretos += "~" + std::string(1, CodificarByte(e->Id)) + e->HuellaToken;
    std::vector<int16_t> ids;
    for (auto& e : equipos_)
        if (e.get() != EquipoPropio && e->Socket) ids.push_back(e->Id);
    for (int16_t id : ids) Enviar(id, id == IdReserva ? aviso + secretos : aviso, false);
}

bool TQNBOnline::ElegirServidorReserva(int16_t id) {
    if (!EsServidor || !Activo) return false;
    TQNBEquipo* e = Equipo(id);
    if (!e || e == EquipoPropio || Recortar(e->IP).empty()) return false;
    NombrarReserva(*e);
    EnviarAvisoReserva();
    return true;
}

bool TQNBOnline::EnviarListaEquipos() {
    if (!EsServidor) return false;
    // Within a network step the list leaves once, at its end, however many
    // peers came and went in it: a crowd that connects and is turned away
    // costs one list a step, not one per peer for every peer.
    if (enAtender_) {
        listaPendiente_ = true;
        return true;
    }
    std::string items;
    for (auto& e : equipos_)
        if (!e->PendienteUnion || e->Conectado) items += std::string(1, CodificarByte(e->Id)) + e->Nombre + "~";
    if (!items.empty()) items.pop_back();
    if (items.empty()) return false;
    return Enviar(0, Cmd(245) + items, false);
}

void TQNBOnline::EnviarPing(TQNBEquipo& equipo) {
    if (equipo.Id == EquipoPropio->Id) return;
    equipo.PingPendiente = true;
    equipo.InicioPing = plat::GetTicks();
    Enviar(equipo.Id, Cmd(247) + "*", false);
}

void TQNBOnline::ActivarUDP(bool activo) {
    if (!EsServidor) return;
    UDPActivo = activo;
    Enviar(0, Cmd(248) + (activo ? "1" : "0"), false);
}

bool TQNBOnline::Contiene(const TQNBEquipo* equipo) const {
    return std::any_of(equipos_.begin(), equipos_.end(), [&](auto& e) { return e.get() == equipo; });
}

bool TQNBOnline::QuitarEquipo(TQNBEquipo& equipo) {
    auto it = std::find_if(equipos_.begin(), equipos_.end(), [&](auto& e) { return e.get() == &equipo; });
    if (it == equipos_.end() || &equipo == EquipoPropio) return false;
    ++generacion_;
    bool nuevaReserva = false;
    if (EsServidor && IdReserva != 0 && equipo.Id == IdReserva) {
        // Lost within the wait that follows a long stall of this host: it
        // took the game over meanwhile.
        if (paradaLarga_ != 0 && plat::GetTicks() - paradaLarga_ <= kSilencioCambioServidorMs) relevado_ = true;
        IdReserva = 0;
        IPReserva.clear();
        for (auto& e : equipos_)
            if (e.get() != EquipoPropio && e.get() != &equipo && !Recortar(e->IP).empty() && e->PuedeSerServidor) {
                NombrarReserva(*e);
                nuevaReserva = true;
                break;
            }
    }
    QuitarDelConjunto(equipo);
    // Datagrams from its address must not count as the next holder of the id's.
    if (EsServidor && udp_ && equipo.Id > 0) udp_->Unbind(equipo.Id);
    if (&equipo == EquipoServidor) EquipoServidor = nullptr;
    // Its queued messages go nowhere: the link is void.
    std::unique_ptr<TQNBEquipo> quitado = std::move(*it);
    equipos_.erase(it);
    quitado.reset();
    if (nuevaReserva) EnviarAvisoReserva();
    return true;
}
