// The bodies of the report's sections.
#include <string>

#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl_strings.h"
#include "web/celdas_informe.h"
#include "web/informe_resultados.h"

namespace {

// A time equal to the limit already counts as not set.
bool Puesto(double t) { return t < LimiteTiempoValido; }

// Names in the tables: capitalised, cut at 50, escaped.
std::string Nombre(const std::string& n) { return EscaparHtml(Capitalizar(n)); }

// The reason is an index into the keys, which are not consecutive: 3 gives m249 but 4 gives m255.
// A code outside 0..5 gives an empty text.
std::string Motivo(int motivo) {
    static const char* const claves[] = {"m246", "m247", "m248", "m249", "m255", "m256"};
    return motivo >= 0 && motivo < 6 ? Mensaje(claves[motivo]) : std::string();
}

// Timing lines passed: laps, then the line crossed last.
int Progreso(const TCocheInforme& c) { return c.Vueltas * 3 + (c.TramoActual + 2) % 3; }

// The gap to the leader of a finished race's classification, as the
// standings tell it: at the same timing line, on the race clock of the
// common start.
std::string DiferenciaLider(const TCocheInforme& c, const TCocheInforme& lider, int fila, int vueltasCarrera) {
    // The first row shows laps done instead of a gap. Vueltas runs one ahead of the completed
    // laps, so 11 in a race of 10 shows as 10 of 10.
    if (fila == 1) return DosCifras(c.Vueltas - 1) + "/" + DosCifras(vueltasCarrera) + " LAPS";
    // Counted in timing lines, three to a lap: a leader with Vueltas 11 and TramoActual 1 stands
    // at 33, a car with Vueltas 10 and TramoActual 2 at 31, so it is two lines behind.
    const int detras = Progreso(lider) - Progreso(c);
    // From four lines on the gap is told in whole laps, the rest dropped: 7 lines behind are 2
    // laps.
    if (detras > 3) return " a " + DosCifras(detras / 3) + " LAPS";
    // Level with the leader, the two totals compare directly. Otherwise the leader's time at the
    // line the car crossed last is used: TramoActual 2 picks index 1.
    const double referencia =
        detras == 0 ? lider.TiempoTotal : lider.TiemposLinea[static_cast<size_t>((c.TramoActual + 2) % 3)];
    // No gap from a line the car or the leader never passed.
    auto pasado = [](double t) { return t > 0 && t < LimiteTiempoValido; };
    if (!pasado(c.TiempoTotal) || !pasado(referencia)) return "";
    const double gap = c.TiempoTotal - referencia;
    // The sign is written apart and the formatter gets the bare size of the gap.
    return (gap < 0 ? " -" : " +") + FormatoTiempoVuelta(gap < 0 ? -gap : gap);
}

}  // namespace

// Writes a complete table of its own, already closed, so a section opens its data table after this
// call. Sections that continue a page pass conCabecera as false and get only the grey title row.
void TSeccionesInforme::Titulo(const std::string& titulo, bool conCabecera) {
    Linea("<table border=\"0\" width=\"450\" cellpadding=\"0\" cellspacing=\"0\">");
    // A finished race's report is dated by the race, as its host saw it
    // finish: every program's report of it says the same day.
    const bool terminada = d.TipoSesion == 5 && d.FinCarrera > 0;
    // Outside a finished race the year comes from FechaHoy and the full date from Ahora; a
    // finished race takes both from FinCarrera.
    if (conCabecera)
        Linea("<tr><td class=\"titulo blanco\">" + rtl::FormatDateTime("yyyy", terminada ? d.FinCarrera : d.FechaHoy) +
              " Brakkon\x99 &nbsp;&nbsp;" + EscaparHtml(d.Circuito) + " " +
              rtl::FormatDateTime("dd/mm/yyyy", terminada ? d.FinCarrera : d.Ahora) + "</td></tr>");
    Linea("<tr><td class=\"titulo gris\">" + EscaparHtml(titulo) + "</td></tr>");
    Linea("</table>");
    Linea("<br />");
}

// Adds one cell to a row the caller has open. The country code doubles as the name of the image
// file.
void TSeccionesInforme::Bandera(const TCocheInforme& c) {
    Linea("<td class=\"bandera\"><img src=\"../Paises/" + EscaparHtml(c.Pais) + ".gif\" alt=\"" + EscaparHtml(c.Pais) +
          "\" /></td>");
}

// Shared by the podium and the race table, so both agree on who finished: a retired car is out
// even with a total time.
bool Clasificado(const TCocheInforme& c) { return c.TiempoTotal > 0 && !c.Retirado; }

// Keeps the order it is given and does not sort, so the list must already be in finishing order.
// With A, B retired, C and D, the podium is A, C, D.
std::vector<const TCocheInforme*> PodioCarrera(const std::vector<const TCocheInforme*>& orden) {
    std::vector<const TCocheInforme*> podio;
    for (const TCocheInforme* c : orden)
        if (podio.size() < 3 && Clasificado(*c)) podio.push_back(c);
    return podio;
}

// The podium is taken from coches in the order the list has on entry, so the caller must have it
// in race order. The list is sorted anew further down, for the fastest lap.
void TSeccionesInforme::Podio() {
    static const char* const puesto[] = {"primero", "segundo", "tercero"};
    Linea(
        "<div style=\"background:url('images/podio2.gif'); width:709px; "
        "height:387px; position:relative\">");
    // A step no classified car takes stays empty, as when the race had fewer cars.
    const std::vector<const TCocheInforme*> podio = PodioCarrera(coches);
    // The three steps are written even for a shorter podium, so the picture keeps its layout.
    for (size_t i = 0; i < 3; ++i) {
        const std::string nombre = i < podio.size() ? EscaparHtml(podio[i]->Nombre) : "";
        // An empty step shows the "xx" flag when the race had cars, and a blank country when there
        // were none.
        const std::string pais = i < podio.size() ? EscaparHtml(podio[i]->Pais) : (coches.empty() ? "" : "xx");
        const std::string p = puesto[i];
        Linea("<div class=\"podio " + p + "\">" + nombre + "</div>");
        Linea("<div id=\"" + p + "\" class=\"b" + p + "\"><img id=\"b" + p + "\" src=\"../Paises/" + pais +
              ".gif\" width=\"64\" height=\"45\" alt=\"" + pais + "\" /></div>");
    }
    Linea("</div>");
    Linea("<br />");
    // Has to come after the podium was read. It brings the fastest race lap to the front and
    // leaves coches in that order for whatever section follows.
    OrdenarCoches(coches, OrdenMejorCarrera, d.InicioCarrera);
    // When the front car has no valid lap nobody has one, and the name stays blank.
    const std::string rapida =
        !coches.empty() && Puesto(coches[0]->Carrera.Vuelta) ? EscaparHtml(coches[0]->Nombre) : "";
    Linea("<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>");
    Linea(
        "<td class=\"pos gris\"><img src=\"images/pole.gif\" title=\"Pole\" "
        "alt=\"Pole\" /></td>");
    // A pole is a qualifying time set: a name kept with no time is none.
    const TRecordInforme& pole = d.VueltaRapidaClasificacion;
    Linea("<td width=\"96\" class=\"blanco\" style=\"padding-left:5px\">" +
          (Puesto(pole.Tiempo) ? EscaparHtml(pole.Piloto) : std::string()) + "</td>");
    Linea("<td width=\"10\"></td>");
    Linea(
        "<td class=\"pos gris\"><img src=\"images/vueltarapida.gif\" "
        "title=\"Fast Lap\" alt=\"Fast Lap\" /></td>");
    Linea("<td width=\"96\" class=\"blanco\" style=\"padding-left:5px\">" + rapida + "</td>");
    Linea("</tr></table>");
}

void TSeccionesInforme::ClasificacionCarrera() {
    // The sort comes first because coches[0] serves below as the leader against whom the gaps are
    // measured.
    OrdenarCoches(coches, OrdenPosicionCarrera, d.InicioCarrera);
    Titulo(Mensaje("m119"), true);
    Linea("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">");
    int fila = 0;
    for (const TCocheInforme* c : coches) {
        ++fila;
        const std::string clase = fila == 1 ? "rojo" : "gris";
        const bool clasificado = Clasificado(*c);
        // A car that is not classified keeps its row and number, but the gap gives way to "Not
        // Classified" and the total time to the reason for retiring.
        const std::string t1 = clasificado ? DiferenciaLider(*c, *coches[0], fila, d.VueltasCarrera) : "Not Classified";
        const std::string t2 = clasificado ? FormatoTiempoVuelta(c->TiempoTotal) : Motivo(c->MotivoRetirada);
        Linea("<tr><td class=\"pos " + clase + "\">" + std::to_string(fila) + "</td>");
        Linea("<td class=\"nombre blanco\">" + Nombre(c->Nombre) + "</td>");
        Bandera(*c);
        Linea("<td width=\"20\"></td><td class=\"nombre gris\">" + Nombre(c->Equipo) + "</td><td width=\"20\"></td>");
        Linea("<td class=\"tiempo negro\">" + EscaparHtml(t1) + "</td><td width=\"2\"></td>");
        Linea("<td class=\"tiempo negro\">" + EscaparHtml(t2) + "</td><td width=\"2\"></td>");
        // Average lap time over the completed laps: Vueltas 11 divides the total by 10. With
        // Vueltas at 1 or less there is no completed lap to divide by, and the cell stays blank.
        // Retired cars get their average too.
        if (c->Vueltas - 1 > 0)
            Linea("<td class=\"tiempo negro\">" + FormatoTiempoVuelta(c->TiempoTotal / (c->Vueltas - 1)) +
                  "</td></tr>");
        else
            Linea("<td class=\"tiempo negro\">&nbsp;</td></tr>");
    }
    Linea("</table>");
}

// Serves qualifying and practice alike. The flag picks both the sort and the time read, and the
// two must match: the first row is taken as the fastest.
void TSeccionesInforme::MejoresVueltas(const std::string& titulo, bool clasificacion) {
    OrdenarCoches(coches, clasificacion ? OrdenMejorClasificacion : OrdenMejorPractica, d.InicioCarrera);
    auto tiempo = [clasificacion](const TCocheInforme* c) {
        return clasificacion ? c->Clasificacion.Vuelta : c->Practica.Vuelta;
    };
    Titulo(titulo, true);
    Linea("<table cellpadding=\"0\" cellspacing=\"0\" border=\"0\">");
    int fila = 0;
    // The fastest time, from which the gaps are measured. For an empty list it is only a filler,
    // as the loop below does not run.
    const double referencia = coches.empty() ? SinTiempo : tiempo(coches[0]);
    for (const TCocheInforme* c : coches) {
        ++fila;
        const std::string clase = fila == 1 ? "rojo" : "gris";
        const double t = tiempo(c);
        const bool puesto = Puesto(t);
        // A car without a time shows a blank in place of its number, though the row is still
        // counted.
        Linea(puesto ? "<tr><td class=\"pos " + clase + "\">" + std::to_string(fila) + "</td>"
                     : std::string("<tr><td class=\"pos gris\">&nbsp;</td>"));
        Linea("<td class=\"nombre blanco\">" + Nombre(c->Nombre) + "</td>");
        Bandera(*c);
        Linea("<td width=\"20\"></td><td class=\"nombre gris\">" + Nombre(c->Equipo) + "</td><td width=\"20\"></td>");
        Linea("<td class=\"tiempo negro\">" + (puesto ? FormatoTiempoVuelta(t) : std::string("No Time")) +
              "</td><td width=\"2\"></td>");
        // The first row has no gap, nor has a car without a time.
        const std::string gap = fila > 1 && puesto ? "+" + FormatoTiempoMs(t - referencia) : "";
        Linea("<td class=\"tiempo negro\">" + gap + "</td><td width=\"2\"></td></tr>");
    }
    Linea("</table>");
}

void TSeccionesInforme::MejoresClasificacion() { MejoresVueltas(Mensaje("m116"), true); }
void TSeccionesInforme::MejoresPractica() { MejoresVueltas(Mensaje("m107"), false); }

// Two parts: the table of cars under the column letters A to D, then two legends that explain the
// letters and the colours. A new column needs its letter in the header row and in the legend too.
void TSeccionesInforme::Estadisticas() {
    OrdenarCoches(coches, OrdenPosicionCarrera, d.InicioCarrera);
    Linea(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "class=\"crcs\">");
    Linea(
        "<tr><td></td><td></td><td></td><td></td><td class=\"gris "
        "center\">A</td><td class=\"gris center\">B</td>"
        "<td class=\"gris center\">C</td><td class=\"bandera gris "
        "center\">D</td></tr>");
    for (const TCocheInforme* c : coches) {
        Linea("<tr><td class=\"pos gris\">" + EscaparHtml(c->Dorsal) + "</td>");
        Linea("<td class=\"nombre blanco\">" + Nombre(c->Nombre) + "</td>");
        Bandera(*c);
        Linea("<td class=\"nombre gris\">" + Nombre(c->Equipo) + "</td>");
        // Columns A, B and C in the order of the header: laps led, fastest laps, black flags. The
        // T100 picture that follows is column D.
        Linea("<td class=\"negro\">" + std::to_string(c->VueltasLider) + "</td><td class=\"negro\">" +
              std::to_string(c->VueltasRapidas) + "</td><td class=\"negro\">" + std::to_string(c->BanderasNegras) +
              "</td>");
        Linea(c->SetUpT100 ? "<td class=\"bandera\"><img src=\"images/T100.gif\" "
                             "alt=\"T100\" /></td></tr>"
                           : "<td class=\"bandera\"><img src=\"images/NOT100.gif\" "
                             "alt=\"NOT100\" /></td></tr>");
    }
    Linea("</table>");
    Linea("<br /><br />");
    Linea(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "class=\"crcs\" style=\"display:inline;\">");
    // These letters must stay in step with the header row above, as nothing else ties a text to
    // its column.
    const std::pair<const char*, const char*> letras[] = {{"A", "m239"}, {"B", "m240"}, {"C", "m241"}, {"D", "m251"}};
    for (auto [letra, clave] : letras)
        Linea(std::string("<tr><td class=\"pos gris\">") + letra + "</td><td class=\"blanco left\">" +
              EscaparHtml(Mensaje(clave)) + "</td></tr>");
    Linea("</table>");
    Linea(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "class=\"crcs\" style=\"display:inline; "
        "margin-left:20px\">");
    const std::pair<const char*, const char*> colores[] = {
        {"#FF00FF", "m242"}, {"#00FF00", "m243"}, {"#FFFF00", "m244"}, {"#FF0000", "m245"}};
    for (auto [color, clave] : colores)
        Linea(std::string("<tr><td class=\"bandera\" bgcolor=\"") + color + "\"></td><td class=\"blanco left\">" +
              EscaparHtml(Mensaje(clave)) + "</td></tr>");
    Linea("</table>");
}

// One of four tables set side by side: 0 is the whole lap, 1 to 3 a sector. The number indexes the
// sort orders directly, so no other value may be passed.
void TSeccionesInforme::TablaSector(const std::string& nombre, int sector) {
    static const OrdenCoches ordenes[] = {OrdenMejorCarrera, OrdenSector1, OrdenSector2, OrdenSector3};
    OrdenarCoches(coches, ordenes[sector], d.InicioCarrera);
    auto tiempo = [sector](const TCocheInforme* c) {
        // Sectors are numbered from 1 but stored from 0, hence the minus one; 0 must take the lap
        // branch.
        return sector == 0 ? c->Carrera.Vuelta : c->Carrera.Sectores[sector - 1];
    };
    // Only the tables after the first get a left margin, which separates them from their
    // neighbour.
    Linea(sector == 0 ? "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                        "class=\"sectores\">"
                      : "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                        "class=\"sectores\" "
                        "style=\"margin-left:5px\">");
    Linea(
        "<tr><td colspan=\"2\"></td><td colspan=\"2\" class=\"gris\" "
        "style=\"text-align:center\">" +
        nombre + "</td></tr>");
    // Each table was sorted by its own time, so the reference is the best of this sector and not
    // that of the fastest lap's driver.
    const double referencia = coches.empty() ? SinTiempo : tiempo(coches[0]);
    int fila = 0;
    for (const TCocheInforme* c : coches) {
        ++fila;
        const std::string clase = fila == 1 ? "rojo" : "gris";
        const double t = tiempo(c);
        // The row number depends on a valid race lap even in the sector tables, while the time and
        // gap cells go by the time of this table.
        Linea(Puesto(c->Carrera.Vuelta) ? "<tr><td class=\"pos " + clase + "\">" + std::to_string(fila) + "</td>"
                                        : std::string("<tr><td class=\"pos gris\"></td>"));
        Linea("<td class=\"blanco left\">" + Nombre(c->Nombre) + "</td>");
        const std::string texto = !Puesto(t) ? "No Time" : sector == 0 ? FormatoTiempoVuelta(t) : FormatoTiempoMs(t);
        const std::string gap = fila > 1 && Puesto(t) ? "+" + FormatoTiempoMs(t - referencia) : "";
        Linea("<td class=\"negro\">" + texto + "</td><td class=\"negro\">" + gap + "</td></tr>");
    }
    Linea("</table>");
}

// One title covers the four tables. Each call sorts coches again, so afterwards the list is in the
// order of the third sector.
void TSeccionesInforme::MejoresCarreraSectores() {
    Titulo(Mensaje("m122"), false);
    TablaSector("Total", 0);
    TablaSector("Sector1", 1);
    TablaSector("Sector2", 2);
    TablaSector("Sector3", 3);
}

void TSeccionesInforme::Meteo(const std::string& prevision) {
    Linea(
        "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
        "class=\"meteo\"><tr><td width=\"39\"></td>");
    std::string fotos;
    // Each character of the forecast becomes one picture, in order; an empty forecast leaves an
    // empty cell.
    for (char c : prevision) fotos += "<img src=\"" + ImagenMeteo(c) + "\" alt=\"\" />";
    Linea("<td width=\"248\" class=\"meteo\">" + fotos + "</td></tr></table>");
    Linea("<br /><br />");
}

namespace {

// The lap block and the three sector blocks of a lap.
std::string Bloques(const TVueltaInforme& v, const TMejoresInforme& mejores, const TRecordInforme& record,
                    bool carrera) {
    // The lap's class is chosen against two marks, the best lap of this car and the record handed
    // in by the caller. The sectors below are judged the same way, each against its own pair.
    std::string r = "<div class=\"" + ClaseVuelta(v, mejores.Vuelta, record.Tiempo, carrera) + "\">" +
                    FormatoTiempoVuelta(v.Tiempo) + "</div>";
    // A negative Parada means no stop, so a stop of 0 is still shown. Practice and qualifying laps
    // leave this block out.
    if (carrera && v.Parada >= 0) r += "<div class=\"total boxes\">Pit(" + FormatoTiempoCorto(v.Parada) + ")</div>";
    for (int k = 0; k < 3; ++k)
        r += "<div class=\"" + ClaseSector(v, k, mejores.Sectores[k], record.Sectores[k]) + "\">" +
             FormatoTiempoMs(v.Sectores[k]) + "</div>";
    return r;
}

}  // namespace

// One column group per car in race order, one row per lap. The sort must come before the header,
// since header and rows both walk coches and match only by position.
void TSeccionesInforme::VueltasCarrera() {
    OrdenarCoches(coches, OrdenPosicionCarrera, d.InicioCarrera);
    Titulo(Mensaje("m123"), false);
    Meteo(d.PrevisionCampeonatoCarrera);
    Linea("<table border=\"0\" cellpadding=\"0\" class=\"vueltas\">");
    // Each car spans two columns, because the lap rows below put the position and the lap in
    // separate cells. A change to one side needs the same change to the other.
    std::string fila = "<tr><td class=\"pos rojo\">" + EscaparHtml(Mensaje("m114")) + "</td>";
    for (const TCocheInforme* c : coches)
        fila += "<td colspan=\"2\" class=\"blanco\">" + EscaparHtml(rtl::LowerCase(c->Nombre)) + "</td>";
    Linea(fila + "</tr>");
    // Two rows come before the laps: TR holds the reaction time and 00 the time at the first line.
    fila = "<tr><td class=\"gris\">TR</td>";
    for (const TCocheInforme* c : coches)
        fila += "<td colspan=\"2\" class=\"negro inicio nobg\">" + FormatoTiempoVuelta(c->TiempoReaccion) + "</td>";
    Linea(fila + "</tr>");
    fila = "<tr><td class=\"gris\">00</td>";
    for (const TCocheInforme* c : coches)
        fila += "<td colspan=\"2\" class=\"negro inicio nobg\">" + FormatoTiempoVuelta(c->TiempoPrimeraLinea) + "</td>";
    Linea(fila + "</tr>");
    // The row count is the race's planned distance, so laps nobody drove still get a row of
    // dashes.
    for (int n = 1; n <= d.VueltasCarrera; ++n) {
        fila = "<tr><td class=\"gris nobg\">" + DosCifras(n) + "</td>";
        for (const TCocheInforme* c : coches) {
            const TVueltaInforme* v = nullptr;
            // Relies on the records being in rising order of Numero and stops at the first that
            // reaches n. With records 1, 2 and 4, row 3 stops at 4, finds no match and shows
            // dashes.
            for (const auto& r : c->VueltasCarrera)
                if (r.Numero >= n) {
                    if (r.Numero == n) v = &r;
                    break;
                }
            if (!v)
                fila += "<td colspan=\"2\" class=\"negro nobg\">-:--:---</td>";
            else
                fila += "<td class=\"posicion\">" + DosCifras(v->Posicion) + "</td><td class=\"vuelta\">" +
                        Bloques(*v, c->Carrera, d.VueltaRapidaSesion, true) + "</td>";
        }
        Linea(fila + "</tr>");
    }
    Linea("</table>");
}

// Common to practice and qualifying: the member pointers say which lap list and which best times
// to read from each car. It does not sort, so the columns follow the order coches has on entry.
void TSeccionesInforme::TodasLasVueltas(const std::string& titulo, const std::string& prevision,
                                        std::vector<TVueltaInforme> TCocheInforme::*lista,
                                        TMejoresInforme TCocheInforme::*mejores, const TRecordInforme& record) {
    Titulo(titulo, false);
    Meteo(prevision);
    Linea("<table border=\"0\" cellpadding=\"0\" class=\"vueltas\">");
    std::string fila = "<tr><td class=\"pos rojo\">" + EscaparHtml(Mensaje("m114")) + "</td>";
    for (const TCocheInforme* c : coches)
        fila += "<td class=\"blanco\">" + EscaparHtml(rtl::LowerCase(c->Nombre)) + "</td>";
    Linea(fila + "</tr>");
    // Row n shows record n counting from 0; the rows end with the first one
    // in which no car has a record.
    bool alguna = true;
    // Starting at 1 leaves out record 0. The check comes after a row is built, so the row that
    // ends the loop is written as well: if the longest list has 4 records, rows 1 to 3 show laps
    // and row 4 only dashes.
    for (size_t n = 1; alguna; ++n) {
        alguna = false;
        fila = "<tr><td class=\"gris nobg\">" + DosCifras(static_cast<int>(n)) + "</td>";
        for (const TCocheInforme* c : coches) {
            const auto& vueltas = c->*lista;
            // Strictly greater, as n is used as an index: a list of 4 reaches up to row 3.
            if (vueltas.size() > n) {
                alguna = true;
                fila += "<td class=\"vuelta\">" + Bloques(vueltas[n], c->*mejores, record, false) + "</td>";
            } else {
                fila += "<td class=\"negro nobg\">-:--:---</td>";
            }
        }
        Linea(fila + "</tr>");
    }
    Linea("</table>");
}

// Sorts by best qualifying lap first, so the columns run from the fastest car to the slowest.
void TSeccionesInforme::VueltasClasificacion() {
    OrdenarCoches(coches, OrdenMejorClasificacion, d.InicioCarrera);
    TodasLasVueltas(Mensaje("m117"), d.PrevisionCampeonatoClasificacion, &TCocheInforme::VueltasClasificacion,
                    &TCocheInforme::Clasificacion, d.VueltaRapidaClasificacion);
}

// Does no sort of its own: the columns keep whatever order the previous section left in coches.
void TSeccionesInforme::VueltasPractica() {
    TodasLasVueltas(Mensaje("m113"), d.PrevisionCampeonato, &TCocheInforme::VueltasPractica, &TCocheInforme::Practica,
                    d.VueltaRapidaPracticas);
}
