/*
 * Decides how the results report names its file, marks its lap and sector cells and orders its
 * cars. Times are fractions of a day and are compared as whole milliseconds, so tiny rounding
 * differences between programs change neither a class nor an order. The orders share one
 * signature, which lets OrdenarCoches take whichever table's rule it is given.
 */
#include "web/celdas_informe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/comun/codigo_numeros.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"

std::string EscaparHtml(std::string_view texto) {
    std::string r;
    r.reserve(texto.size());
    for (char ch : texto) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '&':
                r += "&amp;";
                break;
            case '<':
                r += "&lt;";
                break;
            case '>':
                r += "&gt;";
                break;
            case '"':
                r += "&quot;";
                break;
            case '\'':
                r += "&#39;";
                break;
            case 0x7F:
            case 0x81:
            case 0x8D:
            case 0x8F:
            case 0x90:
            case 0x9D:
                r += ' ';
                break;
            default:
                r += c < 0x20 ? ' ' : ch;
        }
    }
    return r;
}

std::string NombreInforme(const TDatosInforme& d) {
    if (d.TipoSesion != 5) return "temporal.html";
    std::string nombre;
    for (char ch : d.Circuito) {
        const auto c = static_cast<unsigned char>(ch);
        const bool prohibido =
            c < 0x20 || c == 0x7F || std::string_view("/\\:*?\"<>|").find(ch) != std::string_view::npos;
        nombre += prohibido ? '_' : ch;
    }
    nombre = rtl::Trim(nombre);
    while (!nombre.empty() && (nombre.front() == '.' || nombre.front() == ' ')) nombre.erase(0, 1);
    if (nombre.size() > 100) nombre.resize(100);
    // Tested last, because a name made only of dots and blanks is empty by now: "..." becomes
    // "carrera".
    if (nombre.empty()) nombre = "carrera";
    return nombre + " " + rtl::FormatDateTime("dd-mm-yyyy (hh.nn)", d.FinCarrera) + ".html";
}

std::string DosCifras(int n) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

namespace {

// A time at or above LimiteTiempoValido stands for no time set.
bool Puesto(double t) { return t < LimiteTiempoValido; }

// Two times the report shows alike: a program that learnt a lap from a
// peer holds its sectors as the codec rounded them, the lap's own program
// as its subtraction left them.
bool Igual(double a, double b) { return std::llround(a * rtl::MSecsPerDay) == std::llround(b * rtl::MSecsPerDay); }

}  // namespace

// The tests run from weakest to strongest and the last that holds wins, so their order is the
// rule. A lap equal to the record shows as the record even when it was a pit stop, the driver's
// own best or marked invalid.
std::string ClaseVuelta(const TVueltaInforme& v, double mejorPropia, double record, bool conParada) {
    std::string clase = "total";
    if (conParada && v.Parada >= 0) clase = "total parada";
    if (Igual(v.Tiempo, mejorPropia)) clase = "total personal";
    if (!Puesto(v.Tiempo) || v.Invalida) clase = "total mal";
    if (Igual(v.Tiempo, record)) clase = "total record";
    return clase;
}

// Here the bad lap is tested last, unlike in ClaseVuelta: a sector of an invalid or unfinished lap
// is never shown as a personal best or a record.
std::string ClaseSector(const TVueltaInforme& v, int k, double mejorPropia, double record) {
    std::string clase = "sector";
    if (Igual(v.Sectores[k], mejorPropia)) clase = "sector personal";
    if (Igual(v.Sectores[k], record)) clase = "sector record";
    if (!Puesto(v.Tiempo) || v.Invalida) clase = "sector mal";
    return clase;
}

// A decoded value of 60 gives 60 / 12.1 = 4.96, hence "images/meteo05.bmp". The clamp keeps the
// number between 00 and 10 whatever the character decodes to.
std::string ImagenMeteo(char c) {
    const auto n = std::clamp<int64_t>(rtl::Round(DecodificarByte(c) / 12.1), 0, 10);
    return "images/meteo" + DosCifras(static_cast<int>(n)) + ".bmp";
}

namespace {

// Gives 0 only when both the order key and the name are equal; the string comparison is reduced to
// -1, 0 or 1.
int Desempate(const TCocheInforme& a, const TCocheInforme& b) {
    if (a.ClaveOrden != b.ClaveOrden) return a.ClaveOrden < b.ClaveOrden ? -1 : 1;
    const int c = a.Nombre.compare(b.Nombre);
    return (c > 0) - (c < 0);
}

// Whole milliseconds, as times travel between programs: a sector one
// program took as a difference of its own clock's moments and another
// read as sent tie on every program alike.
double MsEnteros(double t) { return std::nearbyint(t * rtl::MSecsPerDay); }

// The shorter time goes first, provided it is a set one. Two unset times fall through to the
// tie-break even if their values differ, so cars without a time follow the order key.
int Tiempos(double t1, double t2, const TCocheInforme& a, const TCocheInforme& b) {
    const double m1 = MsEnteros(t1), m2 = MsEnteros(t2);
    if (Puesto(t1) && m1 < m2) return -1;
    if (Puesto(t2) && m1 > m2) return 1;
    return Desempate(a, b);
}

}  // namespace

int OrdenPosicionCarrera(const TCocheInforme& a, const TCocheInforme& b, double inicioCarrera) {
    if (inicioCarrera != 0) {
        // Counts sectors covered, three to a lap. TramoActual 1, 2 and 0 count as 0, 1 and 2, so
        // with 4 laps a car in sector 0 has 14 and one in sector 1 has 12.
        auto progreso = [](const TCocheInforme& c) { return c.Vueltas * 3 + (c.TramoActual + 2) % 3; };
        const int pa = progreso(a), pb = progreso(b);
        if (pa != pb) return pa > pb ? -1 : 1;
        // With equal progress, the car that crossed its last line earlier is ahead.
        const double la = MsEnteros(a.UltimoTiempoLinea), lb = MsEnteros(b.UltimoTiempoLinea);
        if (la != lb) return la < lb ? -1 : 1;
    }
    // Before the start, when inicioCarrera is 0, the grid number alone decides ahead of the
    // tie-break.
    if (a.NumeroParrilla != b.NumeroParrilla) return a.NumeroParrilla < b.NumeroParrilla ? -1 : 1;
    return Desempate(a, b);
}
int OrdenMejorPractica(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Practica.Vuelta, b.Practica.Vuelta, a, b);
}
int OrdenMejorClasificacion(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Clasificacion.Vuelta, b.Clasificacion.Vuelta, a, b);
}
int OrdenMejorCarrera(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Carrera.Vuelta, b.Carrera.Vuelta, a, b);
}
int OrdenSector1(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Carrera.Sectores[0], b.Carrera.Sectores[0], a, b);
}
int OrdenSector2(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Carrera.Sectores[1], b.Carrera.Sectores[1], a, b);
}
int OrdenSector3(const TCocheInforme& a, const TCocheInforme& b, double) {
    return Tiempos(a.Carrera.Sectores[2], b.Carrera.Sectores[2], a, b);
}

void OrdenarCoches(std::vector<const TCocheInforme*>& lista, OrdenCoches orden, double inicioCarrera) {
    std::stable_sort(lista.begin(), lista.end(),
                     [&](const TCocheInforme* a, const TCocheInforme* b) { return orden(*a, *b, inicioCarrera) < 0; });
}
