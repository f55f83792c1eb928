// Leaving, reconnecting and taking over as host. The reconnect worker only
// connects and sends the hello; the UI thread applies its link in the next
// network step and fires the events there.
#include <chrono>
#include <thread>

#include "engine/comun/codigo_numeros.h"
#include "net/qnb_online.h"
#include "net/qnb_textos.h"

void TQNBOnline::Salir() {
    if (!Activo) return;
    Enviar(0, std::string{CodificarByte(242), CodificarByte(EquipoPropio->Id)}, false);
    EnviarPendientes();
    // Up to 200 ms for the queued notice to leave (real time: it is the
    // sender threads that must get to it).
    for (int i = 0; i < 200; ++i) {
        bool vacio = true;
        for (int a = 0; a < anillos_.Cantidad(); ++a) vacio = vacio && anillos_.Esperando(a) == 0;
        if (vacio) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Cerrar();
    if (OnSalida) OnSalida();
}

void TQNBOnline::CortarConexion() {
    if (!Activo) return;
    Cerrar();
    if (OnConexionPerdida) OnConexionPerdida();
}

void TQNBOnline::BindCanalPropio() {
    const int16_t id = EquipoPropio->Id;
    if (!udp_ || id <= 0 || id >= plat::net::UdpSocket::kChannels) return;
    udp_->Bind(id, direccion_);
}

void TQNBOnline::Reconectar() {
    if (EsServidor || (EquipoPropio->Conectado && EquipoPropio->Silencio < 15000) || Reconectando()) return;
    TiempoReconexion = 0;
    if (EquipoServidor && EquipoServidor != EquipoPropio) QuitarDelConjunto(*EquipoServidor);
    if (CambioServidor && !IPReserva.empty()) {
        plat::net::Address reserva;
        if (plat::net::Resolve(IPReserva, static_cast<uint16_t>(PuertoReserva), reserva)) direccion_ = reserva;
    }
    std::string trama;
    if (!CodificarTramaTCP(Saludo(EquipoPropio->Id), trama)) return;
    Reconexion r;
    r.Cerrojo = std::make_shared<std::mutex>();
    r.Resultado = std::make_shared<ResultadoReconexion>();
    r.Resultado->Direccion = direccion_;
    r.Hilo = std::thread([cerrojo = r.Cerrojo, resultado = r.Resultado, destino = direccion_, trama] {
        auto socket = plat::net::TcpSocket::Connect(destino);
        if (socket && !socket->SendAll(trama)) socket.reset();
        std::lock_guard<std::mutex> bloqueo(*cerrojo);
        resultado->Socket = std::move(socket);
        resultado->Hecho = true;
        resultado->Listo.notify_all();
    });
    reconexion_ = std::move(r);
    // A loopback connect ends at once, refused or made; the bound is for a
    // system that stopped.
    if (ReconexionEnElPaso) EsperarReconexion(std::chrono::steady_clock::now() + std::chrono::minutes(10));
}

void TQNBOnline::TerminarReconexion() {
    if (!reconexion_) return;
    reconexion_->Hilo.join();
    reconexion_.reset();
}

void TQNBOnline::EsperarReconexion(std::chrono::steady_clock::time_point limite) {
    if (!reconexion_) return;
    std::unique_lock<std::mutex> bloqueo(*reconexion_->Cerrojo);
    auto& resultado = *reconexion_->Resultado;
    resultado.Listo.wait_until(bloqueo, limite, [&] { return resultado.Hecho; });
}

void TQNBOnline::AplicarReconexion() {
    if (!reconexion_) return;
    {
        std::lock_guard<std::mutex> bloqueo(*reconexion_->Cerrojo);
        if (!reconexion_->Resultado->Hecho) return;
    }
    reconexion_->Hilo.join();
    auto resultado = reconexion_->Resultado;
    reconexion_.reset();
    // A failed attempt changes nothing; the next one comes 5000 ms later.
    if (!resultado->Socket || !Activo || EsServidor) return;
    if (!conjunto_) conjunto_ = std::make_unique<plat::net::SocketSet>(MaxJugadores + 2);
    if (!conjunto_->Add(*resultado->Socket)) return;
    TQNBEquipo* servidor = EquipoServidor;
    // A migration goes to a known backup host; without one, a long silence
    // only brought this client back to its own host, which stays its host.
    const bool migracion = CambioServidor && IdReserva != 0 && !IPReserva.empty();
    if (migracion) {
        IdServidorAnterior = servidor && servidor != EquipoPropio ? servidor->Id : 0;
        servidor = Equipo(IdReserva);
        if (!servidor || servidor == EquipoPropio) {
            auto nuevo = std::make_unique<TQNBEquipo>(nullptr, IdReserva);
            nuevo->PendienteUnion = false;
            servidor = nuevo.get();
            equipos_.push_back(std::move(nuevo));
        }
        for (auto& e : equipos_) e->EsServidor = e.get() == servidor;
    } else if (!servidor || servidor == EquipoPropio) {
        auto nuevo = std::make_unique<TQNBEquipo>(nullptr, 0);
        nuevo->PendienteUnion = false;
        nuevo->EsServidor = true;
        servidor = nuevo.get();
        equipos_.push_back(std::move(nuevo));
    }
    QuitarDelConjunto(*servidor);
    servidor->Socket = std::make_shared<Enlace>(std::move(resultado->Socket));
    servidor->Lector = LectorTramas{};
    // The host's side of a new link counts its datagrams from the start.
    servidor->SecuenciaRecibida = 0;
    servidor->Conectado = true;
    servidor->IP = plat::net::DottedIp(resultado->Direccion);
    EquipoServidor = servidor;
    EquipoPropio->Conectado = false;
    EquipoPropio->UDPFunciona = false;
    IntentosUDP = 0;
    TiempoSaludoUDP = 2000;
    direccion_ = resultado->Direccion;
    BindCanalPropio();
    reto_respondido_ = false;
    CambioServidor = false;
    if (migracion && OnNuevoServidor) OnNuevoServidor(*servidor);
}

bool TQNBOnline::AsumirServidor() {
    TerminarReconexion();
    IdServidorAnterior = EquipoServidor && EquipoServidor != EquipoPropio ? EquipoServidor->Id : 0;
    if (EquipoServidor && EquipoServidor != EquipoPropio) QuitarDelConjunto(*EquipoServidor);
    if (conjunto_ && udp_) conjunto_->Remove(*udp_);
    udp_.reset();
    conjunto_.reset();
    escucha_ = plat::net::TcpSocket::Listen(static_cast<uint16_t>(Puerto));
    conjunto_ = std::make_unique<plat::net::SocketSet>(CapacidadServidor());
    if (!escucha_ || !conjunto_->Valid() || !conjunto_->Add(*escucha_)) {
        Log("No se puede asumir el servidor en el puerto " + std::to_string(Puerto));
        escucha_.reset();
        CortarConexion();
        return false;
    }
    EsServidor = Activo = true;
    for (auto& e : equipos_) {
        e->EsServidor = e.get() == EquipoPropio;
        if (e.get() == EquipoPropio) continue;
        e->Conectado = false;
        e->UDPFunciona = false;
        // Rejoins are checked against the secrets the old host passed on.
        auto t = tokens_reserva_.find(e->Id);
        e->HuellaToken = t == tokens_reserva_.end() ? std::string() : t->second;
    }
    EquipoServidor = EquipoPropio;
    EquipoPropio->Conectado = true;
    EquipoPropio->PendienteUnion = false;
    EquipoPropio->UDPFunciona = false;
    IdReserva = 0;
    IPReserva.clear();
    CambioServidor = false;
    CrearAnillosPorEquipo();
    // The new host serves datagrams too, so its peers' handshakes can succeed.
    udp_ = plat::net::UdpSocket::Open(static_cast<uint16_t>(Puerto));
    if (udp_ && !conjunto_->Add(*udp_)) udp_.reset();
    ++generacion_;
    if (OnNuevoServidor) OnNuevoServidor(*EquipoPropio);
    return true;
}
