// A lap's pit stop on every program as the host tells it (122): the host
// times a peer's stop by what the car's batches told, its own cars' by its
// own clock, and every program (the car's own too) marks that lap so.
#include <iterator>
#include <string>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "net/juego/partida_red.h"
#include "platform/core/datetime.h"

namespace {

// The stop as the message carries it: the lap-time code's milliseconds;
// no stop travels as 0.
double ComoViaja(double dias) { return DecodificarTiempo(CodificarTiempo(dias > 0 ? dias : 0)); }

// Stops told before their laps came, at most: a lap or two of every car.
constexpr size_t kMaxParadasPendientes = 256;

}  // namespace

std::vector<TTiemposCarrera>& ListaDeSesion(TCoche& c, int sesion) {
    return sesion == SesionClasificacion    ? c.ListaVueltasClasificacion
           : sesion >= SesionCarreraEnCurso ? c.ListaVueltasCarrera
                                            : c.ListaVueltasPractica;
}

bool PartidaRed::PonerParada(TCoche& c, int sesion, int vuelta, double dias) {
    auto& lista = ListaDeSesion(c, sesion);
    for (auto v = lista.rbegin(); v != lista.rend(); ++v)
        if (v->Vuelta == vuelta) {
            v->TiempoParada = dias > 0 ? dias : -1;
            return true;
        }
    return false;
}

void PartidaRed::DecirParadas(const std::vector<ParadasVistas::Veredicto>& dados) {
    for (const ParadasVistas::Veredicto& v : dados) {
        TCoche* c = v.Coche > 0 && v.Coche < 100 ? CochesPorID[static_cast<size_t>(v.Coche)] : nullptr;
        if (!c) continue;
        DecirParada(*c, v.Sesion, v.Vuelta, v.Ms > 0 ? v.Ms / rtl::MSecsPerDay : 0);
    }
}

void PartidaRed::DecirParada(TCoche& c, int sesion, int vuelta, double dias) {
    if (!EsServidor() || !canal_.Activo() || vuelta < 0) return;
    const double t = ComoViaja(dias);
    PonerParada(c, sesion, vuelta, t);
    std::string b{CodificarByte(static_cast<int16_t>(c.IDCoche)), CodificarByte(static_cast<int16_t>(sesion))};
    b += CodificarTiempo(t);
    b += std::to_string(vuelta);
    canal_.Enviar(0, MensajeControl(MensajeParada, b), false);
}

void PartidaRed::RecibirParada(int emisor, std::string_view b) {
    if (b.size() < 6 || b.size() > 10 || emisor != canal_.IdServidor()) return;
    const int id = DecodificarByte(b[0]), sesion = DecodificarByte(b[1]);
    int vuelta = 0;
    for (const char d : b.substr(5)) {
        if (d < '0' || d > '9') return;
        vuelta = vuelta * 10 + (d - '0');
    }
    TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
    if (!c || sesion < SesionPracticas || sesion > SesionFinalizada) return;
    // The word comes by the link, the lap it marks by datagram: the host's
    // own car's lap may reach this program a batch after it.
    const double t = ComoViaja(DecodificarTiempo(b.substr(2, 3)));
    if (!PonerParada(*c, sesion, vuelta, t) && paradasPendientes_.size() < kMaxParadasPendientes)
        paradasPendientes_[{id, sesion, vuelta}] = t;
}

void PartidaRed::AtenderParadas() {
    for (auto i = paradasPendientes_.begin(); i != paradasPendientes_.end();) {
        const auto [id, sesion, vuelta] = i->first;
        TCoche* c = CochesPorID[static_cast<size_t>(id)];
        // Kept while the lap may still come: its car here, its session's
        // list the running one, no later lap of it listed.
        bool esperar = c && !PonerParada(*c, sesion, vuelta, i->second) &&
                       &ListaDeSesion(*c, sesion) == &ListaDeSesion(*c, s_.TipoSesion);
        if (esperar) {
            const auto& lista = ListaDeSesion(*c, sesion);
            esperar = lista.empty() || lista.back().Vuelta < vuelta;
        }
        i = esperar ? std::next(i) : paradasPendientes_.erase(i);
    }
}

void PartidaRed::VerParada(const TCoche& c) {
    std::vector<ParadasVistas::Veredicto> dados;
    const auto [metas, parciales] = juez_.LineasDelCamino(c.IDCoche);
    paradas_.Posicion(c.IDCoche, c.ParadoEnBox, juez_.RelojDicho(c.IDCoche), metas, parciales, dados);
    DecirParadas(dados);
}

void PartidaRed::LineaDeParada(const TCoche& c, int tipo, int vuelta) {
    const unsigned paso = juez_.PasoDeLaLinea();
    if ((tipo != 0 && tipo != 3) || paso == 0) return;
    std::vector<ParadasVistas::Veredicto> dados;
    paradas_.Vuelta(c.IDCoche, s_.TipoSesion, tipo == 0 ? vuelta : -1, paso, dados);
    DecirParadas(dados);
}

void PartidaRed::ParadaReiniciada(const TCoche& c) {
    std::vector<ParadasVistas::Veredicto> dados;
    paradas_.Reiniciar(c.IDCoche, dados);
    DecirParadas(dados);
}
