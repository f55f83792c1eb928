/*
 * Builds the results page as one string of HTML and returns it; nothing is written to disk here.
 * EscribirInformeResultados puts pointers to the cars in race order, takes the anthem from the
 * leading one and writes the head with its script and styles. It then lets TSeccionesInforme
 * append the sections of the centre cell. The sections share one vector of cars and one string, so
 * the order of the calls is both the order on the page and the order in which the cars are sorted
 * again. The session type decides which sections appear.
 */
#include "web/informe_resultados.h"

#include "lang/textos_idioma.h"
#include "web/celdas_informe.h"

namespace {

// The site's host name, for the title and the links' texts.
std::string Host(const std::string& sitio) {
    std::string h = sitio;
    if (auto p = h.find("://"); p != std::string::npos) h.erase(0, p + 3);
    if (auto p = h.find('/'); p != std::string::npos) h.resize(p);
    return h;
}

// Each entry becomes one line of the style sheet, and literals with no comma between them join
// into one entry. Order matters among rules of equal weight, where the later one wins: td.nobg has
// to follow the td colour classes to remove their image, and td.mal has to follow td.blanco to
// turn its text red. The image paths are relative to the page.
constexpr const char* kEstilo[] = {
    "body { background:url(\"images/brushed.jpg\") #CCCCCC; }",
    "img { border: #ff0000 0px solid; }",
    "a:active { text-decoration: none }",
    ".left { text-align:left; }",
    ".center { text-align:center; }",
    ".right { text-align:right; }",
    "td { font-family:Verdana; font-size: 10px; font-weight:bold; "
    "color:#FFFFFF; vertical-align:middle; }",
    "td.pos { width:20px; text-align:center; }",
    "td.gris { height: 20px; background-image:url(\"images/fondo_gris.gif\"); "
    "background-color:#444455; }",
    "td.rojo { height: 20px; background-image:url(\"images/fondo_rojo.gif\"); "
    "background-color:#ff0000; }",
    "td.negro { height: 20px; "
    "background-image:url(\"images/fondo_negro.gif\"); "
    "background-color:#000000; }",
    "td.blanco { height: 20px; "
    "background-image:url(\"images/fondo_blanco.gif\"); "
    "background-color:#ffffff; "
    "color:#000000; }",
    "td.titulo { text-align:left; font-size:12px; padding:0 5px 0 5px; }",
    "td.inicio { color:#ffff00; font-weight:normal; }",
    "td.mal { color:#ff0000; }",
    // min-width stands beside expression(), which today's browsers drop.
    "td.nombre { width: expression(this.innerHTML.length > 15? \"auto\" : "
    "\"120px\"); min-width:120px; "
    "padding:0 5px 0 5px; text-align:left; }",
    "td.tiempo { width: 100px; padding-right: 5px; text-align:right; }",
    "td.bandera, td.bandera img { width: 20px; height: 20px; }",
    "table.crcs td { padding: 0px 5px 0px 5px; }",
    "table.sectores { display:inline; }",
    "table.sectores td { padding: 0px 3px 0px 3px; }",
    "table.crcs td.negro { text-align:center; }",
    "table.crcs td.bandera, table.crcs td.pos, table.sectores td.pos { "
    "padding: 0px 0px 0px 0px; }",
    "table.meteo { border-collapse:collapse; border-color:#111111; "
    "width:287px; height:108px; "
    "background-image:url(\"images/Prevision.gif\"); }",
    "table.meteo td.meteo { text-align:left; vertical-align:top; padding: 0px "
    "0px 0px 0px; }",
    "table.meteo td.meteo img { border: 0px #ff0000 solid; width: 4px; height: "
    "92px; }",
    "td.nobg { background-image:none; }",
    "table.vueltas td { text-align:center }",
    "table.vueltas td.posicion { vertical-align:middle; "
    "background-color:#000000; width:20px; font-weight:normal; }",
    "table.vueltas td.vuelta { background-color:#000000; width:60px; }",
    "table.vueltas td.vuelta div.total { color:#FFFFFF; }",
    "table.vueltas td.vuelta div.sector { color:#AAAAAA; font-weight:normal; }",
    "table.vueltas td.vuelta div.boxes { color:#ffff00; font-weight:normal; }",
    "table.vueltas td.vuelta div.personal { color:#00FF00; }",
    "table.vueltas td.vuelta div.record { color:#FF00FF; }",
    "table.vueltas td.vuelta div.mal { color:#FF0000; }",
    "table.vueltas td.vuelta div.parada { color:#FFFF00; }",
    ".podio { position:absolute; background-color:none; width:100px; "
    "height:20px; font-family:Verdana; "
    "font-size: 13px; font-weight:bold; vertical-align:middle; }",
    ".primero { top:138px; left:306px; text-align:center; }",
    ".segundo { top:158px; left:256px; text-align:left; }",
    ".tercero { top:158px; left:356px; text-align:right; }",
    // transform stands beside the filter, which today's browsers drop.
    ".bprimero { position: absolute; top: 7px; left: 332px; "
    "filter:progid:DXImageTransform.Microsoft.BasicImage(rotation=1); "
    "transform:rotate(90deg); }",
    ".bsegundo { position: absolute; top: 7px; left: 260px; "
    "filter:progid:DXImageTransform.Microsoft.BasicImage(rotation=1); "
    "transform:rotate(90deg); }",
    ".btercero { position: absolute; top: 7px; left: 404px; "
    "filter:progid:DXImageTransform.Microsoft.BasicImage(rotation=1); "
    "transform:rotate(90deg); }",
    ".firma { font-size:16px; color:#FFFFFF; text-align:center; "
    "font-weight:bold; font-family: Verdana; }",
    ".firma a, .firma a:visited, .firma a:hover { text-decoration: none; "
    "color: #EACAA6; }",
};

}  // namespace

// The text is appended as it stands, so values taken from the data must be escaped before they get
// here.
void TSeccionesInforme::Linea(std::string_view s) {
    html += s;
    html += "\r\n";
}

std::string EscribirInformeResultados(const TDatosInforme& d) {
    std::string html;
    // Sorting moves only these pointers; d.Coches keeps its own order and must outlive them.
    std::vector<const TCocheInforme*> coches;
    for (const auto& c : d.Coches) coches.push_back(&c);
    // Race progress in any session: the start time only selects the order.
    OrdenarCoches(coches, OrdenPosicionCarrera, 100);
    // The anthem is the winner's, the podium's first step; with nobody
    // classified (before a race's end), the first car's.
    const std::vector<const TCocheInforme*> podio = PodioCarrera(coches);
    // Null only when there are no cars at all; the country is then empty and the page is still
    // written.
    const TCocheInforme* primero = !podio.empty() ? podio[0] : coches.empty() ? nullptr : coches[0];
    const std::string ganador = primero ? EscaparHtml(primero->Pais) : "";
    // CocheInforme gives a car without a country "xx", which makes "../Himnos/xx.mid". The path
    // climbs one folder from the page.
    const std::string himno = "../Himnos/" + ganador + ".mid";
    const std::string host = EscaparHtml(Host(d.Sitio));
    const std::string sitio = EscaparHtml(d.Sitio);

    // Holds references to d, coches and html, in the order the struct declares them. Lines written
    // here and by the sections therefore land in the same string.
    TSeccionesInforme s{d, coches, html};
    s.Linea("<!DOCTYPE html>");
    s.Linea("<html>");
    s.Linea("<head>");
    s.Linea("<title>Brakkon [" + host + "]</title>");
    // The page's bytes are sent unconverted, so the declared charset must match the language's
    // code page: 128 selects Shift JIS, any other value Latin-1.
    s.Linea(std::string("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=") +
            (d.CharSetIdioma == 128 ? "shift_jis" : "iso-8859-1") + "\" />");
    s.Linea("<script type=\"text/javascript\" language=\"JavaScript\">");
    s.Linea("<!--");
    // The two ids must match the bgsound and audio elements written further down, and the sound
    // pictures at the end call both functions by name.
    s.Linea("function stopSound() {");
    s.Linea("  document.getElementById(\"BGSOUND_ID\").src = \"jsilence.mid\";");
    s.Linea("  var a = document.getElementById(\"HIMNO_ID\"); if (a) { a.pause(); }");
    s.Linea("}");
    s.Linea("function playSound() {");
    s.Linea("  document.getElementById(\"BGSOUND_ID\").src = \"" + himno + "\";");
    // The source is set again because the page may have loaded the silent file. The catch swallows
    // the refusal of a browser that cannot play the anthem.
    s.Linea("  var a = document.getElementById(\"HIMNO_ID\"); if (a) { a.src = \"" + himno +
            "\"; a.play().catch(function () {}); }");
    s.Linea("}");
    s.Linea("//-->");
    s.Linea("</script>");
    // The minus sign is added in the text, where 0 is full volume. Levels of 100 and 100 give 5000
    // - 5000 = 0, 50 and 100 give 2500, and a level of 0 gives 5000. The product must not exceed
    // 10000, or a second minus sign would appear.
    const int volumen = 5000 - d.VolumenHimnos * d.VolumenGeneral / 2;
    // Only type 5 starts the anthem by itself; elsewhere playSound() can still start it on a
    // click.
    const bool conHimno = d.TipoSesion == 5 && d.Himnos;
    const std::string fuente = conHimno ? himno : "jsilence.mid";
    s.Linea("<bgsound id=\"BGSOUND_ID\" loop=\"0\" volume=\"-" + std::to_string(volumen) + "\" src=\"" + fuente +
            "\" />");
    s.Linea("<style type=\"text/css\">");
    for (const char* regla : kEstilo) s.Linea(regla);
    s.Linea("</style>");
    s.Linea("</head>");
    s.Linea("<body>");
    // The nearest thing today's browsers play in its place.
    s.Linea("<audio id=\"HIMNO_ID\" src=\"" + fuente + "\"" + (conHimno ? " autoplay=\"autoplay\"" : "") + "></audio>");
    s.Linea("<center>");
    s.Linea("<table border=\"0\">");
    s.Linea("<tr>");
    s.Linea(
        "<td width=\"70\" align=\"left\" style=\"vertical-align:top\"><img "
        "src=\"images/logozvk.gif\" "
        "alt=\"Brakkon\" /></td>");
    s.Linea("<td align=\"center\">");

    const int t = d.TipoSesion;
    // Type 3 adds the qualifying sections, types 4 and 5 add the race's as well, and any other
    // type leaves practice and statistics alone.
    const bool carrera = t == 4 || t == 5, clasificacion = t >= 3 && t <= 5;
    // The podium comes first, while the cars are still in the race order set above.
    if (t == 5) {
        s.Podio();
        s.Linea("<br /><br /><br /><br />");
    }
    if (carrera) {
        s.ClasificacionCarrera();
        s.Linea("<br /><br /><hr /><br /><br />");
    }
    if (clasificacion) {
        s.MejoresClasificacion();
        s.Linea("<br /><br /><hr /><br /><br />");
    }
    s.MejoresPractica();
    s.Linea("<br /><br /><hr /><hr /><hr /><br /><br />");
    s.Estadisticas();
    s.Linea("<br /><br /><br /><hr /><br /><br />");
    if (carrera) {
        s.MejoresCarreraSectores();
        s.Linea("<br /><br /><br />");
        s.VueltasCarrera();
    }
    s.Linea("<br /><br /><hr /><br /><br />");
    if (clasificacion) {
        s.VueltasClasificacion();
        s.Linea("<br><br><hr><br><br>");
    }
    s.VueltasPractica();
    s.Linea("<br /><br /><br /><br />");

    s.Linea("<div class=\"firma\">Brakkon results report<br />");
    s.Linea("<a href=\"" + sitio + "\">" + host + "</a></div>");
    s.Linea("</td>");
    s.Linea("<td width=\"70\" align=\"right\" style=\"vertical-align:top\">");
    s.Linea("<img src=\"images/sonido.gif\" alt=\"Play\" onclick=\"playSound()\" />");
    s.Linea(
        "<img src=\"images/silencio.gif\" alt=\"Stop\" "
        "onclick=\"stopSound()\" />");
    s.Linea("</td>");
    s.Linea("</tr>");
    s.Linea("<tr>");
    // Spans the three cells of the row above: logo, sections and sound buttons.
    s.Linea("<td colspan=\"3\" height=\"130\" align=\"center\"><a href=\"" + sitio +
            "\"><img src=\"./images/logo01.jpg\" width=\"780\" height=\"130\" "
            "alt=\"Brakkon\" /></a></td>");
    s.Linea("</tr>");
    s.Linea("</table>");
    s.Linea("</center>");
    s.Linea("</body>");
    s.Linea("</html>");
    return html;
}
