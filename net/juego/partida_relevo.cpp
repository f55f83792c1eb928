// The game carried on by a new host: the old host's people out at once,
// the new host's watch of every car's lap taken up where the old host left
// it, and the line claims a client made while nobody hosted told again.
#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "engine/comun/tipos.h"
#include "net/juego/partida_red.h"
#include "platform/core/clock.h"
#include "platform/core/datetime.h"

namespace {

bool TiempoDado(double t) { return t > 0 && t < LimiteTiempoValido; }

// Claims kept at most: a gap of a minute holds a few lines.
constexpr size_t kMaxSinEco = 32;
// Claims a new host keeps for the programs not back yet: they come back
// or are dropped within a minute, a few lines of each car.
constexpr size_t kMaxDelHueco = 512;
// Outside the race a claim is told again to a new host for this long
// after it left: the old host's silence and the hand-over, with room.
constexpr double kReenvioMs = 120000;

bool CarreraCorriendo(const SesionPrincipal& s) {
    return (s.TipoSesion == SesionCarreraEnCurso || s.TipoSesion == SesionFinalizada) && s.InicioCarrera != 0;
}

// A line claim's car and its race time at the line.
int CocheDeLinea(const std::string& sub) { return DecodificarByte(sub[1]); }
double MomentoDeLinea(const std::string& sub) { return DecodificarTiempo(std::string_view(sub).substr(7, 3)); }

// A car's lap that is no best lap nor record.
std::string MensajeSinRecordDe(int coche, int vuelta) {
    return MensajeControl(MensajeSinRecord, std::string{CodificarByte(static_cast<int16_t>(coche))} + std::to_string(vuelta));
}

}  // namespace

void PartidaRed::QuitarPersonasDe(int anterior) {
    if (anterior <= 0 || anterior == canal_.IdPropio()) return;
    if (EsServidor()) {
        // Its bots are this host's by now: what is left of the team goes.
        OlvidarDelHueco(anterior);
        QuitarCochesEquipo(anterior, '2');
        return;
    }
    // Its bots stay: the new host describes them as its own.
    std::vector<int> personas;
    for (const TCoche* c : s_.ListaCoches)
        if (c->IDEquipo == anterior && !c->Local && !c->Bot) {
            idos_.insert(c->IDCoche);
            if (c->EstadoRedCoche != RedFuera) personas.push_back(c->IDCoche);
        }
    for (int coche : personas) QuitarJugador(coche, '2', false);
}

bool PartidaRed::PosicionDicha(int coche, double& x, double& y) {
    const EstadoRemoto& r = Remoto(coche);
    if (r.ObjetivoX == 0 && r.ObjetivoY == 0) return false;
    x = r.ObjetivoX;
    y = r.ObjetivoY;
    return true;
}

void PartidaRed::TomarCronos() {
    juez_.OlvidarCronos();
    // This program's own cars count here already; the lines they crossed
    // while nobody hosted reached no other program, and go to each as it
    // follows this host, with what it tells meanwhile.
    delHueco_.clear();
    sinVolver_.clear();
    if (EsServidor()) {
        for (const TCoche* c : s_.ListaCoches)
            if (!c->Local && c->IDEquipo > 0 && c->EstadoRedCoche != RedFuera && !idos_.count(c->IDCoche))
                sinVolver_.insert(c->IDEquipo);
        for (const TiempoSinEco& t : sinEco_)
            if (TiempoDeEstaSesion(t)) GuardarDelHueco(t.Subtrama);
    }
    sinEco_.clear();
    reenviarTiempos_ = false;
    if (!EsServidor()) return;
    // A driver whose program dies from now on proves himself as he would
    // to the old host: by his program's secret, which it passed on.
    // A car whose program left keeps a record that proves nothing here: its
    // team id's secret is another program's by now.
    for (const TCoche* c : s_.ListaCoches) {
        if (c->Local || c->IDEquipo <= 0) continue;
        std::string& huella = huellas_[c->IDCoche];
        if (!idos_.count(c->IDCoche))
            if (std::string suya = canal_.HuellaEquipo(c->IDEquipo); !suya.empty()) huella = std::move(suya);
    }
    const bool carrera = CarreraCorriendo(s_);
    const double ahora = plat::Now();
    for (const TCoche* c : s_.ListaCoches) {
        if (c->Local || c->EstadoRedCoche == RedFuera || c->EstadoRedCoche == RedNoColocado) continue;
        JuezPartida::Crono& k = juez_.CronoDe(c->IDCoche);
        // Where its last frame put it, and when: in any session its first
        // position here is a step from there.
        double x = c->X, y = c->Y;
        PosicionDicha(c->IDCoche, x, y);
        k.Hueco = true;
        k.HuecoX = x + c->MitadImagen;
        k.HuecoY = y + c->MitadImagen;
        k.HuecoVista = ahora - std::max(0, c->TiempoSinTrama) / rtl::MSecsPerDay;
        // Its program numbers its laps as the old host counted them in the
        // race (it took that count from the echoes); outside the race it
        // counts them itself, and its next claim tells how it numbers them.
        k.Numerado = carrera;
        if (c->Vueltas < 1) continue;
        // The line the old host took last, and when that lap started (in
        // the race, by its clock; outside it, when this program heard of
        // its start); the splits it took on it are passed.
        const int linea = (c->TramoActual + 2) % 3;
        const double inicio = linea == 0 ? c->UltimoTiempoLinea : c->TiempoLineaMeta;
        k.Linea = linea;
        if (carrera) k.Inicio = TiempoDado(inicio) ? s_.InicioCarrera + inicio : ahora;
        else k.Inicio = c->InicioVuelta > 0 ? c->InicioVuelta : 0;
        k.Parcial = linea == 1 ? c->TiempoParcial1 : linea == 2 ? c->TiempoParcial2 : SinTiempo;
        k.Cronometrada = k.Inicio > 0 && (linea == 0 || TiempoDado(k.Parcial));
        k.PasadasVuelta = linea == 1 ? 2u : linea == 2 ? 6u : 0u;
    }
}

void PartidaRed::VueltasSinVigilar() {
    sinServidorHasta_ = plat::Now();
    for (TCoche* c : s_.ListaCoches)
        if (c->EstadoRedCoche == RedConduciendo) SinRecord(*c);
}

void PartidaRed::ParadaPropia(double ms) { juez_.ParadaPropia(ms); }

void PartidaRed::SinRecord(TCoche& c) {
    if (c.VueltaSinRecord) return;
    c.VueltaSinRecord = true;
    if (EsServidor() && canal_.Activo())
        canal_.Enviar(0, MensajeSinRecordDe(c.IDCoche, c.Vueltas), false);
}

void PartidaRed::RecibirSinRecord(int emisor, std::string_view b) {
    if (b.size() < 2 || b.size() > 7 || emisor != canal_.IdServidor()) return;
    const int id = DecodificarByte(b[0]);
    int vuelta = 0;
    for (const char d : b.substr(1)) {
        if (d < '0' || d > '9') return;
        vuelta = vuelta * 10 + (d - '0');
    }
    if (id < 1 || id > 99 || !CochesPorID[static_cast<size_t>(id)]) return;
    sinRecord_[id] = vuelta;
    AtenderSinRecord();
}

void PartidaRed::AtenderSinRecord() {
    for (auto i = sinRecord_.begin(); i != sinRecord_.end();) {
        TCoche* c = CochesPorID[static_cast<size_t>(i->first)];
        if (!c) {
            i = sinRecord_.erase(i);
        } else if (c->Vueltas > i->second) {
            // Its lap ended here before the word came (this program's own
            // car crossed its line during the stall): taken back as a best
            // lap and a record, as the host never counted it one.
            s_.RetirarRecordVuelta(*c, i->second);
            i = sinRecord_.erase(i);
        } else if (c->Vueltas == i->second) {
            c->VueltaSinRecord = true;
            i = sinRecord_.erase(i);
        } else {
            ++i;
        }
    }
}

void PartidaRed::TiempoEnviado(const std::string& subtrama) {
    if (!canal_.Activo()) return;
    if (subtrama.size() < 11 || DecodificarByte(subtrama[0]) != SubTramaTiempo) return;
    if (EsServidor()) {
        GuardarDelHueco(subtrama);
        // The host's own car's lap: its stop as this program timed it.
        const int id = CocheDeLinea(subtrama), vuelta = DecodificarByte(subtrama[3]);
        TCoche* c = id > 0 && id < 100 ? CochesPorID[static_cast<size_t>(id)] : nullptr;
        if (!c || DecodificarByte(subtrama[2]) != 0 || s_.ModoJuego == 3) return;
        const auto& lista = ListaDeSesion(*c, s_.TipoSesion);
        for (auto v = lista.rbegin(); v != lista.rend(); ++v)
            if (v->Vuelta == vuelta) {
                DecirParada(*c, s_.TipoSesion, vuelta, v->TiempoParada);
                break;
            }
        return;
    }
    const bool carrera = CarreraCorriendo(s_);
    if (!carrera && s_.TipoSesion != SesionPracticas && s_.TipoSesion != SesionClasificacion) return;
    sinEco_.push_back({carrera ? s_.InicioCarrera : 0, subtrama, s_.TipoSesion, plat::Now()});
    if (sinEco_.size() > kMaxSinEco) sinEco_.pop_front();
}

void PartidaRed::EcoRecibido(const TCoche& coche, double enLinea) {
    // The host took a crossing at that moment: the car's claims up to it
    // were judged.
    std::erase_if(sinEco_, [&](const TiempoSinEco& t) {
        return CocheDeLinea(t.Subtrama) == coche.IDCoche && MomentoDeLinea(t.Subtrama) <= enLinea;
    });
}

void PartidaRed::EcoRecibido(const TCoche& coche, int tipo) {
    // Echoes come in the order of the claims: the host judged every claim
    // of the car up to the first of that line (a start crossing echoes a
    // finish-line claim).
    const auto deLaLinea = [&](const TiempoSinEco& t) {
        const int suyo = DecodificarByte(t.Subtrama[2]);
        return CocheDeLinea(t.Subtrama) == coche.IDCoche && (suyo == tipo || (tipo == 3 && suyo == 0));
    };
    if (std::none_of(sinEco_.begin(), sinEco_.end(), deLaLinea)) return;
    for (auto i = sinEco_.begin(); i != sinEco_.end();) {
        const bool ultimo = deLaLinea(*i);
        if (CocheDeLinea(i->Subtrama) == coche.IDCoche) i = sinEco_.erase(i);
        else ++i;
        if (ultimo) break;
    }
}

bool PartidaRed::TiempoDeEstaSesion(const TiempoSinEco& t) const {
    // Outside the race, the claims of this session that no host echoed
    // since the hand-over began, a couple of minutes at most.
    if (CarreraCorriendo(s_)) return t.InicioCarrera == s_.InicioCarrera;
    return t.InicioCarrera == 0 && t.Sesion == s_.TipoSesion &&
           (plat::Now() - t.Enviado) * rtl::MSecsPerDay < kReenvioMs;
}

void PartidaRed::ReenviarTiempos() {
    reenviarTiempos_ = false;
    if (EsServidor()) return;
    for (const TiempoSinEco& t : sinEco_)
        if (TiempoDeEstaSesion(t)) canal_.Enviar(0, t.Subtrama, false);
}

void PartidaRed::EnviarLineasDelHueco(int equipo) {
    if (!EsServidor() || !sinVolver_.count(equipo)) return;
    for (const std::string& sub : delHueco_) canal_.Enviar(equipo, sub, false);
    OlvidarDelHueco(equipo);
}

void PartidaRed::GuardarDelHueco(const std::string& subtrama) {
    if (EsServidor() && !sinVolver_.empty() && delHueco_.size() < kMaxDelHueco) delHueco_.push_back(subtrama);
}

void PartidaRed::OlvidarDelHueco(int equipo) {
    if (sinVolver_.erase(equipo) && sinVolver_.empty()) delHueco_.clear();
}

void PartidaRed::EnviarSinRecord(int equipo) {
    if (!EsServidor()) return;
    const bool carrera = s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada;
    for (const TCoche* c : s_.ListaCoches) {
        const auto& lista = s_.TipoSesion == SesionClasificacion ? c->ListaVueltasClasificacion
                            : carrera                            ? c->ListaVueltasCarrera
                                                                 : c->ListaVueltasPractica;
        // In the order they were driven: a program that has not heard of
        // a lap yet keeps only the last word, for the lap it hears of next.
        for (const TTiemposCarrera& v : lista)
            if (v.Penalizacion != 0) canal_.Enviar(equipo, MensajeSinRecordDe(c->IDCoche, v.Vuelta), false);
        if (c->VueltaSinRecord) canal_.Enviar(equipo, MensajeSinRecordDe(c->IDCoche, c->Vueltas), false);
    }
}
