/*
 * Turns the state of a running session into plain text lines that another program can read and
 * compare. The session is taken as const throughout, and the functions that list it keep nothing
 * between calls. VigiaLag is the part with memory: Mensaje stamps when each car was last heard,
 * and Fotograma sets those stamps against the cars' lag times. TextoPosicion reads the same stamps
 * through Silencio, so all these calls must be given times from one millisecond counter. The two
 * report functions work on the HTML that the real report writer produces, one picking out cells
 * and the other splitting it into lines.
 */
#include "tools/partida/informes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/circuito/circuito_coche.h"
#include "engine/comun/codigo_numeros.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/vueltas/datos_fantasma.h"
#include "engine/vueltas/vuelta_fotograma.h"
#include "net/juego/sesion_red.h"
#include "race/informacion/textos_diferencia.h"
#include "web/informe_resultados.h"
#include "web/informe_sesion.h"
#include "platform/core/clock.h"
#include "platform/net/socket_stats.h"

// Walks the sub-frames packed one after another in a message: a type byte, then a body that begins
// with the car's number. The view only moves forward, and the stamps already made stay when the
// walk stops early.
void VigiaLag::Mensaje(const std::string& texto, uint32_t ahora) {
    std::string_view resto = texto;
    while (!resto.empty()) {
        const int tipo = DecodificarByte(resto[0]);
        if (tipo >= 100) return;  // a control message
        resto.remove_prefix(1);
        // Filler is a lone type byte with no body, so the next byte is already another type.
        if (tipo == SubTramaRelleno) continue;
        const size_t largo = LongitudConCoche(tipo, resto);
        // Without a length the start of the next sub-frame cannot be found, so the rest of the
        // message is left unread.
        if (largo == 0) return;
        ultimo_[DecodificarByte(resto[0])] = ahora;
        resto.remove_prefix(largo);
    }
}

// The unsigned subtraction stays right when the counter wraps: last heard at 4294967290 and now 10
// gives 16 ms. A car never heard gives the largest value, which is below no threshold, so
// Fotograma never counts its marks.
uint32_t VigiaLag::Silencio(int coche, uint32_t ahora) const {
    const auto u = ultimo_.find(coche);
    return u == ultimo_.end() ? UINT32_MAX : ahora - u->second;
}

// Meant to run once after each frame, since it finds a mark by comparing with the lag time of the
// previous call. With lag times -15, 30, 45, 0, 20 it tests the silence at 30 and at 20. Under a
// threshold of 500, a silence of 120 ms is counted and one of 700 is not.
std::vector<std::string> VigiaLag::Fotograma(const SesionRed& s, uint32_t ahora) {
    std::vector<std::string> lineas;
    for (const TCoche* c : s.ListaCoches) {
        if (c->Local) continue;
        // A car seen for the first time starts from 0 here, so one that arrives already lagging
        // counts as a new mark.
        int32_t& antes = marca_[c->IDCoche];
        // Counts cars times frames: two visible remote cars driving add 2 in one call.
        if (c->EstadoRedCoche == RedConduciendo && c->Visible) ++Observados;
        // A mark appears: the lag time goes above 0 (it counts down below 0 and back).
        if (c->TiempoLAG > 0 && antes <= 0) {
            const uint32_t silencio = Silencio(c->IDCoche, ahora);
            if (silencio < umbral_) {
                ++MarcasConTramas;
                lineas.push_back("lag " + std::to_string(c->IDCoche) + " " + std::to_string(silencio) + " " +
                                 std::to_string(c->TiempoSinTrama) + " " + std::to_string(c->TiempoLAG) + " " +
                                 std::to_string(s.FaseCarrera));
            }
        }
        // Stored even when the mark was not reported, so a mark that began in a long silence is
        // not reported later while it lasts.
        antes = c->TiempoLAG;
    }
    return lineas;
}

std::vector<std::string> TablaPartida(const SesionRed& s) {
    std::vector<std::string> r;
    for (const TCoche* c : s.ListaCoches) {
        // Each lap is added with a space before it, so a car with no laps leaves just the label.
        // The word "fuera" is optional and shifts what follows, so the later fields are best found
        // by their labels.
        std::string carrera, clasificacion, practica;
        for (const TTiemposCarrera& v : c->ListaVueltasPractica) practica += " " + FormatoTiempoVuelta(v.TiempoVuelta);
        for (const TTiemposCarrera& v : c->ListaVueltasCarrera) carrera += " " + FormatoTiempoVuelta(v.TiempoVuelta);
        for (const TTiemposCarrera& v : c->ListaVueltasClasificacion)
            clasificacion += " " + FormatoTiempoVuelta(v.TiempoVuelta);
        r.push_back("tabla " + std::to_string(c->IDCoche) + " " + c->Nombre + " q " +
                    FormatoTiempoVuelta(c->MejorVueltaClasificacion) + " parrilla " +
                    std::to_string(c->NumeroParrilla) + " vueltas " + std::to_string(c->Vueltas) + " r " +
                    FormatoTiempoVuelta(c->MejorVueltaCarrera) + " estado " + std::to_string(c->EstadoCoche) +
                    (c->EstadoEspecial ? " fuera" : "") + " salida " + FormatoTiempoVuelta(c->TiempoSalida) + " practica" + practica + " clasificacion" + clasificacion + " carrera" + carrera);
    }
    const TCircuito& circuito = s.CircuitoActual();
    r.push_back("record " + FormatoTiempoVuelta(circuito.TiempoVueltaRapida) + " " + circuito.AutorVueltaRapida);
    std::string llegada = "llegada";
    for (const TCoche* c : s.OrdenLlegada) llegada += " " + std::to_string(c->IDCoche);
    r.push_back(llegada);
    return r;
}

std::vector<std::string> SalidasPartida(const SesionRed& s) {
    // Sorts a copy of the pointers, because the session's own list order carries the places that
    // PosicionesPartida counts.
    std::vector<const TCoche*> coches(s.ListaCoches.begin(), s.ListaCoches.end());
    std::sort(coches.begin(), coches.end(), [](const TCoche* a, const TCoche* b) { return a->IDCoche < b->IDCoche; });
    std::vector<std::string> r;
    // The line time is printed without its sign, so -0.5 and 0.5 read alike.
    for (const TCoche* c : coches)
        r.push_back("salida " + std::to_string(c->IDCoche) + " " + FormatoTiempoVuelta(std::abs(c->TiempoLineaSalida)) +
                    " " + FormatoTiempoVuelta(c->TiempoSalida));
    return r;
}

std::vector<std::string> PosicionesPartida(const SesionPrincipal& s) {
    // Holds a pointer to the session's list, so it must not outlive the session.
    const SesionTextos t{s.TipoSesion, s.InicioCarrera, s.VueltasPractica, s.VueltasClasificacion,
                         s.VueltasCarrera, &s.ListaCoches};
    std::vector<std::string> r;
    int puesto = 0;
    for (const TCoche* c : s.ListaCoches) {
        // The place is the car's position in the list, counted from 1. The bars around the texts
        // keep an empty one visible as a field.
        ++puesto;
        r.push_back("posicion " + std::to_string(puesto) + " " + std::to_string(c->IDCoche) + " " +
                    std::to_string(c->Vueltas) + " |" + TextoDiferenciaLider(t, *c, puesto) + "|" +
                    TextoTiempoParrilla(t, *c, puesto) + "|" + TextoDiferenciaAnterior(t, *c, puesto) + "|");
    }
    return r;
}

std::vector<std::string> InformePartida(const SesionPrincipal& s) {
    const std::string html = EscribirInformeResultados(DatosInformeSesion(s, TExtrasInforme{}));
    // A row of the classification: its place cell, the name on the next
    // line, then the two time cells.
    auto celda = [&html](size_t& desde, const std::string& clase) -> std::string {
        const std::string abre = "<td class=\"" + clase + "\">";
        const size_t a = html.find(abre, desde);
        // A missing cell gives an empty text and leaves the position alone, so the next search
        // starts from the same point.
        if (a == std::string::npos) return {};
        const size_t b = html.find("</td>", a);
        // Moving on to the closing tag lets two calls with the same class return two successive
        // cells, as the two time cells need.
        desde = b;
        return html.substr(a + abre.size(), b - a - abre.size());
    };
    std::vector<std::string> r;
    size_t p = 0;
    for (int fila = 1;; ++fila) {
        const std::string marca = "\">" + std::to_string(fila) + "</td>";
        // The first place has the class "rojo" and the others "gris", so the marker must follow
        // the report writer's markup exactly. Rows are sought by rising number from the last
        // position, and the first number not found ends the list.
        size_t f = html.find("<tr><td class=\"pos " + std::string(fila == 1 ? "rojo" : "gris") + marca, p);
        if (f == std::string::npos) break;
        p = f;
        const std::string nombre = celda(p, "nombre blanco");
        const std::string t1 = celda(p, "tiempo negro");
        const std::string t2 = celda(p, "tiempo negro");
        r.push_back("informe " + std::to_string(fila) + " " + nombre + "|" + t1 + "|" + t2 + "|");
    }
    return r;
}

std::vector<std::string> InformeCompletoPartida(const SesionRed& s) {
    // What a program adds of its weekend beside the cars, as the race screen
    // adds it: the race's day and circuit, the sessions' bests.
    TExtrasInforme x;
    x.FinCarrera = s.FinCarrera;
    x.FechaHoy = s.FechaHoy;
    x.Ahora = plat::Now();
    x.Circuito = s.NombreCircuitoCarrera();
    x.VueltaRapidaPracticas = s.VueltaRapidaPracticas;
    x.VueltaRapidaClasificacion = s.VueltaRapidaClasificacion;
    TDatosInforme d = DatosInformeSesion(s, x);
    // Cleared in the report's data, after it is built and before it is written; the session's cars
    // keep their flag.
    for (TCocheInforme& c : d.Coches) c.Local = false;
    const std::string html = EscribirInformeResultados(d);
    std::vector<std::string> r;
    for (size_t a = 0, b; a < html.size(); a = b + 1) {
        b = html.find('\n', a);
        // A last line with no line break runs to the end of the text, and the next start then
        // falls past the end and stops the loop.
        if (b == std::string::npos) b = html.size();
        std::string l = html.substr(a, b - a);
        // Carriage returns and blank lines are dropped, so "a", a blank line and "b" give two
        // output lines.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (!l.empty()) r.push_back("html " + l);
    }
    return r;
}

std::string TextoPosicion(const SesionRed& s, int idCoche, const VigiaLag& vigia, uint32_t ahora) {
    const TCoche* c = nullptr;
    for (const TCoche* k : s.ListaCoches)
        if (k->IDCoche == idCoche) c = k;
    if (!c) return "pos -";
    // Stays at -1 when the car has no circuit, the circuit has no reference lap, or that lap has
    // no frames.
    double linea = -1;
    if (const TDatosFantasma* f = c->Entorno.Circuito ? c->Entorno.Circuito->FantasmaReferencia() : nullptr)
        for (const std::string& fotograma : f->Fotogramas) {
            // Measures to the nearest recorded point, not to the segment between points: with
            // points (0,0) and (10,0), a car at (5,3) gives 5.8, not 3.
            const double d = std::hypot(c->X - FotogramaX(fotograma), c->Y - FotogramaY(fotograma));
            if (linea < 0 || d < linea) linea = d;
        }
    char t[160];
    // The clamp keeps the index within 0 to 99. A local car prints a silence of 0 without asking
    // the watch, and a remote one never heard prints 4294967295.
    std::snprintf(t, sizeof t, "pos %.1f %.1f %d %d %.1f %u", c->X, c->Y, c->Visible ? 1 : 0,
                  s.SeguimientosLAG[static_cast<size_t>(std::clamp<int>(c->IDCoche, 0, 99))].EstadoLAG, linea,
                  c->Local ? 0u : vigia.Silencio(c->IDCoche, ahora));
    return t;
}

std::string TextoTrafico(const TQNBOnline& red) {
    // The TCP figures cover the whole process, while the datagram figures come from the connection
    // passed in. All are running totals, so the traffic of an interval is the difference between
    // two readings.
    const plat::net::TcpTotals t = plat::net::ProcessTcpTotals();
    return "trafico " + std::to_string(t.segmentsOut) + " " + std::to_string(t.bytesOut) + " " +
           std::to_string(t.segmentsIn) + " " + std::to_string(t.bytesIn) + " " +
           std::to_string(red.DatagramasEnviados) + " " + std::to_string(red.BytesDatagramasEnviados) + " " +
           std::to_string(red.DatagramasRecibidos) + " " + std::to_string(red.BytesDatagramasRecibidos);
}
