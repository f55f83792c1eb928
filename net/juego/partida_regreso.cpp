// A driver back in the game: who is he by proof, and his weekend (what his
// old car ran) as the host tells every program, so every results report
// reads the same for him, his own program's included.
#include <algorithm>

#include "engine/comun/codigo_numeros.h"
#include "net/juego/partida_red.h"

namespace {

// A number 0..62499 in two characters, low then high.
void Numero(std::string& b, int n) {
    n = std::clamp(n, 0, 249 * 250 + 249);
    b += CodificarByte(static_cast<int16_t>(n % 250));
    b += CodificarByte(static_cast<int16_t>(n / 250));
}

void Tiempo(std::string& b, double t) { b += CodificarTiempo(t > 0 && t < LimiteTiempoValido ? t : SinTiempo); }

// Reads what the writers above wrote; false once the text runs short.
struct Lector {
    std::string_view t;
    bool bien = true;
    int Numero() {
        if (t.size() < 2) return bien = false, 0;
        const int n = DecodificarByte(t[0]) + 250 * DecodificarByte(t[1]);
        t.remove_prefix(2);
        return n;
    }
    double Tiempo(bool ceroEsNada = false) {
        if (t.size() < 3) return bien = false, SinTiempo;
        const double v = DecodificarTiempo(t.substr(0, 3));
        t.remove_prefix(3);
        if (ceroEsNada && v == 0) return 0;
        return v > 0 && v < LimiteTiempoValido ? v : SinTiempo;
    }
};

constexpr size_t kMaxVueltas = 250;

// The laps part of a weekend message.
enum : int { kSinVueltas = 0, kPorCarrera = 1, kPorSesion = 2, kCopia = 3 };

void Vueltas(std::string& b, const std::vector<TTiemposCarrera>& lista) {
    const size_t n = std::min(lista.size(), kMaxVueltas);
    Numero(b, static_cast<int>(n));
    for (size_t i = lista.size() - n; i < lista.size(); ++i) {
        const TTiemposCarrera& v = lista[i];
        Numero(b, v.Vuelta);
        Tiempo(b, v.TiempoVuelta);
        Tiempo(b, v.TiempoParcial1);
        Tiempo(b, v.TiempoParcial2);
        Tiempo(b, v.TiempoSector2);
        Tiempo(b, v.TiempoSector3);
        b += CodificarTiempo(v.TiempoParada > 0 && v.TiempoParada < LimiteTiempoValido ? v.TiempoParada : 0);
        Numero(b, v.Posicion);
        Numero(b, v.Penalizacion);
        Numero(b, v.Ruedas);
    }
}

bool LeerVueltas(Lector& l, std::vector<TTiemposCarrera>& lista) {
    const int n = l.Numero();
    if (!l.bien || n < 0 || static_cast<size_t>(n) > kMaxVueltas) return false;
    lista.clear();
    for (int i = 0; i < n && l.bien; ++i) {
        TTiemposCarrera v;
        v.Vuelta = static_cast<int16_t>(l.Numero());
        v.TiempoVuelta = l.Tiempo();
        v.TiempoParcial1 = l.Tiempo();
        v.TiempoParcial2 = l.Tiempo();
        v.TiempoSector2 = l.Tiempo();
        v.TiempoSector3 = l.Tiempo();
        v.TiempoParada = l.Tiempo(true);
        if (v.TiempoParada >= LimiteTiempoValido) v.TiempoParada = 0;
        v.Posicion = static_cast<int16_t>(l.Numero());
        v.Penalizacion = static_cast<uint8_t>(std::min(255, l.Numero()));
        v.Ruedas = static_cast<int16_t>(std::min(2, l.Numero()));
        lista.push_back(v);
    }
    return l.bien;
}

}  // namespace

bool PartidaRed::Probado(const TCoche& c, int emisor) const {
    if (!EsServidor() || c.Local) return false;
    // The secret of the team id's holder; once the car's program left, the
    // car's own record of its program's secret decides where this program
    // keeps one (below): the id may be another program's by now.
    const bool registrado = huellas_.count(c.IDCoche) != 0;
    if (c.IDEquipo > 0 && c.IDEquipo != emisor && canal_.Sucede(emisor) == c.IDEquipo &&
        !(idos_.count(c.IDCoche) && registrado))
        return true;
    // The secret of the program the car came from, shown after that program
    // is gone from the game too.
    if (const auto h = huellas_.find(c.IDCoche); h != huellas_.end() && !h->second.empty() &&
                                                 h->second == canal_.HuellaMostrada(emisor))
        return true;
    return DelPrograma(c, emisor);
}

bool PartidaRed::NumeroSuyo(int coche, int emisor) const {
    const auto d = numerosDados_.find(coche);
    return d == numerosDados_.end() || d->second.count(emisor) != 0;
}

bool PartidaRed::DelPrograma(const TCoche& c, int emisor) const {
    return !c.Local && c.IDEquipo > 0 && c.IDEquipo == emisor && !idos_.count(c.IDCoche);
}

std::string PartidaRed::TramaFinDeSemana(const TCoche& c) const { return TramaFinDeSemana(c.IDCoche, TomarCarrera(c)); }

std::string PartidaRed::TramaFinDeSemana(int coche, const CarreraCorrida& r) const {
    std::string b(1, CodificarByte(static_cast<int16_t>(coche)));
    // What the laps part is: none, the race under way, the laps of this
    // practice or qualifying; or the weekend alone of a car in the game.
    b += CodificarByte(r.Copia                ? kCopia
                       : r.InicioCarrera != 0 ? kPorCarrera
                       : r.Sesion != 0        ? kPorSesion
                                              : kSinVueltas);
    Numero(b, r.Vueltas);
    Numero(b, r.TramoActual);
    for (double t : {r.UltimoTiempoLinea, r.TiempoLineaMeta, r.TiempoLineaParcial1, r.TiempoLineaParcial2,
                     r.TiempoSalida, r.TiempoLineaSalida, r.TiempoParcial1, r.TiempoParcial2})
        Tiempo(b, t);
    for (double t : {r.MejorVueltaPractica, r.MejorVueltaClasificacion, r.MejorVueltaCarrera}) Tiempo(b, t);
    for (const auto* m : {&r.MejoresSectoresPractica, &r.MejoresSectoresClasificacion, &r.MejoresSectoresCarrera})
        for (double t : *m) Tiempo(b, t);
    Numero(b, r.VueltasLider);
    Numero(b, r.NumeroParrilla);
    Numero(b, r.Penalizaciones);
    Numero(b, r.ParadasBoxes);
    Vueltas(b, r.ListaVueltasPractica);
    Vueltas(b, r.ListaVueltasClasificacion);
    Vueltas(b, r.ListaVueltasCarrera);
    return MensajeControl(MensajeFinDeSemana, b);
}

void PartidaRed::EnviarFinesDeSemana(int equipo) {
    if (!EsServidor()) return;
    for (const TCoche* c : s_.ListaCoches) {
        CarreraCorrida r = TomarCarrera(*c);
        r.Copia = true;
        canal_.Enviar(equipo, TramaFinDeSemana(c->IDCoche, r), false);
    }
}

void PartidaRed::RecibirFinDeSemana(std::string_view cuerpo) {
    if (EsServidor() || cuerpo.empty()) return;
    const int id = DecodificarByte(cuerpo[0]);
    if (id < 1 || id > 99) return;
    if (cuerpo.size() < 2) return;
    const int partes = DecodificarByte(cuerpo[1]);
    Lector l{cuerpo.substr(2)};
    CarreraCorrida r;
    r.Vueltas = static_cast<int16_t>(l.Numero());
    r.TramoActual = static_cast<int16_t>(l.Numero() % 3);
    for (double* t : {&r.UltimoTiempoLinea, &r.TiempoLineaMeta, &r.TiempoLineaParcial1, &r.TiempoLineaParcial2,
                      &r.TiempoSalida, &r.TiempoLineaSalida, &r.TiempoParcial1, &r.TiempoParcial2})
        *t = l.Tiempo();
    for (double* t : {&r.MejorVueltaPractica, &r.MejorVueltaClasificacion, &r.MejorVueltaCarrera}) *t = l.Tiempo();
    for (auto* m : {&r.MejoresSectoresPractica, &r.MejoresSectoresClasificacion, &r.MejoresSectoresCarrera})
        for (double& t : *m) t = l.Tiempo();
    r.VueltasLider = static_cast<int16_t>(l.Numero());
    r.NumeroParrilla = static_cast<int16_t>(l.Numero());
    r.Penalizaciones = static_cast<int16_t>(l.Numero());
    r.ParadasBoxes = static_cast<int16_t>(l.Numero());
    if (!l.bien || !LeerVueltas(l, r.ListaVueltasPractica) || !LeerVueltas(l, r.ListaVueltasClasificacion) ||
        !LeerVueltas(l, r.ListaVueltasCarrera))
        return;
    if (partes == kPorCarrera) r.InicioCarrera = s_.InicioCarrera;
    if (partes == kPorSesion) r.Sesion = static_cast<uint8_t>(s_.TipoSesion);
    TCoche* c = CochesPorID[static_cast<size_t>(id)];
    // A car of the game as it stands: this program takes it or has none.
    if (partes == kCopia) {
        if (!c || c->IsDead() || c->Local) return;
        DevolverCarrera(*c, r);
        c->TiempoParcial1 = r.TiempoParcial1;
        c->TiempoParcial2 = r.TiempoParcial2;
        if (RefrescarParrilla) RefrescarParrilla();
        return;
    }
    // A car this program does not hold yet, or the old out car the new one
    // replaces: taken when the new car's description comes.
    if (!c || c->IsDead() || (!c->Local && c->EstadoRedCoche == RedFuera)) {
        herencias_[id] = std::move(r);
        return;
    }
    DevolverCarrera(*c, r);
    if (s_.TipoSesion == SesionCarreraEnCurso || s_.TipoSesion == SesionFinalizada) OrdenarCarrera();
    if (RefrescarParrilla) RefrescarParrilla();
}
