#include "race/informacion/textos_diferencia.h"

#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/tipos.h"

namespace {

// At least two digits ("05", "40", "123").
std::string DosCifras(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

bool Carrera(int tipo) { return tipo == 4 || tipo == 5; }

int VueltasMostradas(const TCoche& c) { return c.Vueltas > 0 ? c.Vueltas - 1 : 0; }

const TCoche* Coche(const SesionTextos& s, int indice) {
    if (!s.Coches || indice < 0 || indice >= static_cast<int>(s.Coches->size())) return nullptr;
    return (*s.Coches)[static_cast<size_t>(indice)];
}

// Thirds of a lap the reference car is ahead of the car.
int Delta(const TCoche& referencia, const TCoche& coche) { return ProgresoTercios(referencia) - ProgresoTercios(coche); }

// A crossing moment that was taken (race time, so above 0).
bool Tomado(double t) { return t > 0 && t < LimiteTiempoValido; }

// The time gap behind the reference: at the same crossing when both crossed
// the same line last, else at the line the car crossed last. No time
// (SinTiempo) when either moment was never taken: a gap is never made
// from a missing time.
double Hueco(const TCoche& referencia, const TCoche& coche) {
    const double suyo = Delta(referencia, coche) == 0 ? referencia.UltimoTiempoLinea : TiempoMismaLinea(referencia, coche);
    if (!Tomado(coche.UltimoTiempoLinea) || !Tomado(suyo)) return SinTiempo;
    return coche.UltimoTiempoLinea - suyo;
}

// "+" and the gap behind, or nothing when there is no gap to show.
std::string MasHueco(double hueco) {
    return hueco >= 0 && hueco < LimiteTiempoValido ? "+" + FormatoTiempoMs(hueco) : "";
}

// The car's best lap of the session as its lap completion keeps it (the
// time trial's and practice's alike): the last lap of a session that ends
// at its laps shows too.
double MejorDeSesion(const TCoche& c, int tipo) {
    return tipo == 3 ? c.MejorVueltaClasificacion : c.MejorVueltaPractica;
}

}  // namespace

int ProgresoTercios(const TCoche& coche) { return coche.Vueltas * 3 + (coche.TramoActual + 2) % 3; }

double TiempoEnLinea(const TCoche& coche, int linea) {
    // The line crossed last is only in UltimoTiempoLinea; the other two keep
    // their crossing of the current lap.
    const int ultima = (coche.TramoActual + 2) % 3;
    if (linea == ultima) return coche.UltimoTiempoLinea;
    switch (linea) {
        case 0: return coche.TiempoLineaMeta;
        case 1: return coche.TiempoLineaParcial1;
        default: return coche.TiempoLineaParcial2;
    }
}

double TiempoMismaLinea(const TCoche& referencia, const TCoche& coche) {
    return TiempoEnLinea(referencia, (coche.TramoActual + 2) % 3);
}

std::string TextoDiferenciaLider(const SesionTextos& s, const TCoche& coche, int posicion) {
    const std::string b = DosCifras(VueltasMostradas(coche));
    switch (s.TipoSesion) {
        case 1: return FormatoTiempoVuelta(coche.MejorVueltaPractica) + "  " + b;
        case 2: return FormatoTiempoVuelta(coche.MejorVueltaPractica) + "  " + b + "/" + DosCifras(s.VueltasPractica);
        case 3:
            return FormatoTiempoVuelta(coche.MejorVueltaClasificacion) + "  " + b + "/" +
                   DosCifras(s.VueltasClasificacion);
        case 4:
        case 5: {
            if (posicion == 1) return b + "/" + DosCifras(s.VueltasCarrera) + " LAPS";
            const TCoche* lider = Coche(s, 0);
            if (!lider) return "";
            const int d = Delta(*lider, coche);
            if (d >= 4) return " a " + DosCifras(d / 3) + " LAPS";
            const double f = Hueco(*lider, coche);
            if (!(f < LimiteTiempoValido)) return "";
            return (f >= 0 ? " +" : " -") + FormatoTiempoVuelta(std::fabs(f));
        }
        default: return "";
    }
}

std::string TextoTiempoParrilla(const SesionTextos& s, const TCoche& coche, int posicion) {
    switch (s.TipoSesion) {
        case 1:
        case 2: return FormatoTiempoVuelta(coche.MejorVueltaPractica);
        case 3: return FormatoTiempoVuelta(coche.MejorVueltaClasificacion);
        case 4:
        case 5: {
            if (s.InicioCarrera == 0) return FormatoTiempoVuelta(coche.MejorVueltaClasificacion);
            if (posicion == 1) return "LAP " + std::to_string(VueltasMostradas(coche));
            if (coche.FueraDeSesion()) return "Out";
            const TCoche* lider = Coche(s, 0);
            if (!lider) return "";
            const int d = Delta(*lider, coche);
            if (d >= 4) return "+" + std::to_string(d / 3) + (d <= 6 ? " LAP" : " LAPS");
            return MasHueco(Hueco(*lider, coche));
        }
        default: return "";
    }
}

std::string TextoDiferenciaAnterior(const SesionTextos& s, const TCoche& coche, int posicion) {
    const int tipo = s.TipoSesion;
    if (tipo >= 1 && tipo <= 3) {
        const TCoche* primero = Coche(s, 0);
        const double mejor = MejorDeSesion(coche, tipo);
        if (posicion == 1 || !primero || !(mejor < LimiteTiempoValido)) return "";
        const double suyo = MejorDeSesion(*primero, tipo);
        return suyo < LimiteTiempoValido ? MasHueco(mejor - suyo) : "";
    }
    if (!Carrera(tipo) || s.InicioCarrera == 0) return "";
    if (posicion == 1) {
        const TCoche* primero = Coche(s, 0);
        return primero ? "LAP " + std::to_string(primero->Vueltas) : "";
    }
    if (coche.FueraDeSesion()) return "  OUT";
    const double c = coche.UltimoTiempoLinea;
    // In the pits: a stop under way, which every program learns from the
    // car's own frames (the pit lane alone only its own program sees).
    if (!(c > 0 && c < LimiteTiempoValido) || (coche.ParadaEnCurso && tipo != 5)) return "";
    const TCoche* delante = Coche(s, posicion - 2);
    if (!delante) return "";
    const int d = Delta(*delante, coche);
    if (d >= 4) return "+" + std::to_string(d / 3) + (d <= 6 ? " LAP" : " LAPS");
    return MasHueco(Hueco(*delante, coche));
}

std::string TextoDiferenciaCoche(const SesionTextos& s, const TCoche& coche, int posicion, int indiceReferencia) {
    const int tipo = s.TipoSesion;
    if (tipo >= 1 && tipo <= 3) {
        if (posicion == 1) return FormatoTiempoVuelta(MejorDeSesion(coche, tipo));
        const TCoche* primero = Coche(s, 0);
        if (!primero) return "";
        const double mejor = MejorDeSesion(coche, tipo), suyo = MejorDeSesion(*primero, tipo);
        const double h = mejor - suyo;
        return mejor < LimiteTiempoValido && suyo < LimiteTiempoValido && h >= 0 ? FormatoTiempoMs(h) : "";
    }
    if (!Carrera(tipo)) return "";
    if (posicion == 1) return "Lap " + std::to_string(VueltasMostradas(coche));
    if (coche.FueraDeSesion()) return "Out";
    const TCoche* referencia = Coche(s, indiceReferencia);
    if (!referencia) return "";
    const int d = Delta(*referencia, coche);
    if (d >= 4) return std::to_string(d / 3) + " LAP";
    const double h = Hueco(*referencia, coche);
    return h >= 0 && h < LimiteTiempoValido ? FormatoTiempoMs(h) : "";
}
