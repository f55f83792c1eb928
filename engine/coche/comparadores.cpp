/*
 * Ranks cars for the time tables, the grid and the live race, and games for the lobby's columns.
 * The car comparers pick one time from each car and hand it to a shared routine, which falls back
 * on a common tie-break; the grid comparer chains two of them. The lobby comparers are built in
 * pairs, the ascending one negating the descending one. Nothing here keeps state, so a result
 * depends on the arguments alone.
 */
#include "engine/coche/comparadores.h"

#include <cstdio>

#include "engine/coche/coche.h"

namespace {

// `std::string::compare` promises only the sign of its result, not its size; this brings it to the
// -1, 0 or 1 the header states.
int Signo(int v) { return (v > 0) - (v < 0); }

int CompararBytes(const std::string& a, const std::string& b) { return Signo(a.compare(b)); }

// Only A-Z are lowered, as the lobby's texts are compared byte by byte.
std::string Minusculas(std::string s) {
    // Works on its own copy, so the caller's text keeps its capitals. Bytes outside A-Z, accented
    // letters among them, pass unchanged.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return s;
}

int Desempate(const TCoche& a, const TCoche& b) {
    if (a.ClaveOrden != b.ClaveOrden) return a.ClaveOrden < b.ClaveOrden ? -1 : 1;
    return CompararBytes(a.Nombre, b.Nombre);
}

}  // namespace

// A time at or above `LimiteTiempoValido` counts as not set. With one set time, that one is below
// the limit and so also the smaller, and wins. Two unset times go to the tie-break even when their
// values differ, as do two equal ones.
int CompararTiempos(double t1, double t2, const TCoche& a, const TCoche& b) {
    if (t1 < LimiteTiempoValido && t1 < t2) return -1;
    if (t2 < LimiteTiempoValido && t1 > t2) return 1;
    return Desempate(a, b);
}

int CompararMejorVueltaEntrenamiento(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejorVueltaPractica, b.MejorVueltaPractica, a, b);
}
int CompararMejorVueltaClasificacion(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejorVueltaClasificacion, b.MejorVueltaClasificacion, a, b);
}
int CompararParrilla(const TCoche& a, const TCoche& b) {
    // One qualifying time is enough to decide here: the car without one loses inside
    // `CompararTiempos`.
    if (a.MejorVueltaClasificacion < LimiteTiempoValido || b.MejorVueltaClasificacion < LimiteTiempoValido)
        return CompararMejorVueltaClasificacion(a, b);
    if (a.MejorVueltaPractica < LimiteTiempoValido || b.MejorVueltaPractica < LimiteTiempoValido)
        return CompararMejorVueltaEntrenamiento(a, b);
    // Neither timed: a car that drove a lap of the weekend starts ahead of
    // one that never left its box.
    auto condujo = [](const TCoche& c) {
        return !c.ListaVueltasPractica.empty() || !c.ListaVueltasClasificacion.empty();
    };
    if (condujo(a) != condujo(b)) return condujo(a) ? -1 : 1;
    // Both practice times are unset by now, so this comes down to the order key and the name.
    return CompararMejorVueltaEntrenamiento(a, b);
}
int CompararMejorVueltaCarrera(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejorVueltaCarrera, b.MejorVueltaCarrera, a, b);
}
int CompararMejorSector1(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejoresSectoresCarrera[0], b.MejoresSectoresCarrera[0], a, b);
}
int CompararMejorSector2(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejoresSectoresCarrera[1], b.MejoresSectoresCarrera[1], a, b);
}
int CompararMejorSector3(const TCoche& a, const TCoche& b) {
    return CompararTiempos(a.MejoresSectoresCarrera[2], b.MejoresSectoresCarrera[2], a, b);
}

int CompararPosicionCarrera(const TCoche& a, const TCoche& b, double inicioCarrera) {
    if (inicioCarrera != 0) {
        // Sector values 1, 2, 0 count as 0, 1, 2 thirds of a lap, so 0 is the furthest on. With 4
        // laps, sector 1 gives 12 and sector 0 gives 14; 5 laps in sector 1 gives 15.
        auto progreso = [](const TCoche& c) { return c.Vueltas * 3 + (c.TramoActual + 2) % 3; };
        const int pa = progreso(a), pb = progreso(b);
        if (pa != pb) return pa > pb ? -1 : 1;
        // At equal progress, the car that crossed the line earlier is ahead.
        if (a.UltimoTiempoLinea != b.UltimoTiempoLinea) return a.UltimoTiempoLinea < b.UltimoTiempoLinea ? -1 : 1;
    }
    if (a.NumeroParrilla != b.NumeroParrilla) return a.NumeroParrilla < b.NumeroParrilla ? -1 : 1;
    if (a.ClaveOrden != b.ClaveOrden) return a.ClaveOrden < b.ClaveOrden ? -1 : 1;
    // Once the race has started, names are not compared and a full tie stays 0.
    return inicioCarrera != 0 ? 0 : CompararBytes(a.Nombre, b.Nombre);
}

namespace {

int Jugadores(const TPartidaOnline& a, const TPartidaOnline& b) {
    if (a.Jugadores1 != b.Jugadores1) return a.Jugadores1 > b.Jugadores1 ? -1 : 1;
    if (a.Jugadores2 != b.Jugadores2) return a.Jugadores2 > b.Jugadores2 ? -1 : 1;
    if (a.MaxJugadores != b.MaxJugadores) return a.MaxJugadores > b.MaxJugadores ? -1 : 1;
    return 0;
}

// Descending: the greater text first.
int TextoDesc(const std::string& a, const std::string& b) { return -CompararBytes(a, b); }

}  // namespace

std::string TextoVersionPartida(const TPartidaOnline& p) {
    char buf[32];
    // Dividing by 100.0 keeps the decimals: 205 gives "2.05". The longest 16-bit value, "-327.68",
    // fits the buffer easily.
    std::snprintf(buf, sizeof buf, "%.2f", p.Version / 100.0);
    std::string texto(buf);
    texto += p.LetraVersion;
    return texto;
}

int CompararPartidasJugadoresDesc(const TPartidaOnline& a, const TPartidaOnline& b) { return Jugadores(a, b); }
// Negating swaps -1 and 1 and leaves ties at 0, so equal games are equal in both directions.
int CompararPartidasJugadoresAsc(const TPartidaOnline& a, const TPartidaOnline& b) { return -Jugadores(a, b); }
// Texts that differ only in the case of A-Z compare as 0.
int CompararPartidasCircuitoDesc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return TextoDesc(Minusculas(a.Circuito), Minusculas(b.Circuito));
}
int CompararPartidasCircuitoAsc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return -CompararPartidasCircuitoDesc(a, b);
}
int CompararPartidasSesionDesc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return TextoDesc(Minusculas(a.Sesion), Minusculas(b.Sesion));
}
int CompararPartidasSesionAsc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return -CompararPartidasSesionDesc(a, b);
}
int CompararPartidasServidorDesc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return TextoDesc(Minusculas(a.Servidor), Minusculas(b.Servidor));
}
int CompararPartidasServidorAsc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return -CompararPartidasServidorDesc(a, b);
}
// Compares the displayed text, letter included and its case kept: "1.05b" goes ahead of "1.05a".
int CompararPartidasVersionDesc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return TextoDesc(TextoVersionPartida(a), TextoVersionPartida(b));
}
int CompararPartidasVersionAsc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return -CompararPartidasVersionDesc(a, b);
}
int CompararPartidasComentarioDesc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return TextoDesc(Minusculas(a.Comentario), Minusculas(b.Comentario));
}
int CompararPartidasComentarioAsc(const TPartidaOnline& a, const TPartidaOnline& b) {
    return -CompararPartidasComentarioDesc(a, b);
}
