/*
 * Acts on a reply header once it is parsed: first the message of the day, then the periodic visit
 * where the caller permits it. Both remember what they did through the configuration callbacks, so
 * a repeated header does not repeat them.
 */
#include "web/cabecera_web.h"

#include <cstdio>
#include <cstdlib>

#include "web/gramatica_web.h"
#include "web/textos_web.h"

namespace {

// Takes a comma or a point as the decimal mark. Text that is not a number to its last character
// gives 0, which VisitaInicio reads as no date kept yet.
double LeerFecha(const std::string& texto) {
    std::string t = texto;
    for (char& c : t)
        if (c == ',') c = '.';
    char* fin = nullptr;
    double v = std::strtod(t.c_str(), &fin);
    if (t.empty() || fin != t.c_str() + t.size()) return 0;
    return v;
}

std::string TextoFecha(double fecha) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10f", fecha);
    return buf;
}

void MensajeDelDia(const TCabeceraWeb& c, const TServiciosWeb& s) {
    const TTextosWeb& tx = TextosWeb();
    if (c.TextoMensaje.empty() || c.IdMensaje == s.LeerConfiguracion("UltMsg", "")) return;
    // Written first: the message is never shown twice, whatever the answer.
    s.EscribirConfiguracion("UltMsg", c.IdMensaje);
    size_t corchete = c.TextoMensaje.find('[');
    if (corchete == std::string::npos) {
        s.Mensaje(c.TextoMensaje, "", tx.b1, "");
        return;
    }
    std::string enlace = EnlaceWeb(c.TextoMensaje);
    if (!EnlaceAbrible(enlace)) {
        // An empty or foreign link offers nothing: the text alone is shown.
        s.Mensaje(c.TextoMensaje.substr(0, corchete), "", tx.b1, "");
        return;
    }
    // Any answer but 1 ends here, with the message already marked as shown.
    if (s.Mensaje(c.TextoMensaje.substr(0, corchete), tx.b3, "", tx.b4) != 1) return;
    if (s.MostrarEspera) s.MostrarEspera(tx.m144);
    s.AbrirEnlace(enlace);
    if (s.CerrarPrograma) s.CerrarPrograma();
}

void VisitaInicio(const TCabeceraWeb& c, const TServiciosWeb& s) {
    if (c.Horas < 0) return;  // a bad interval ends the processing quietly
    double ahora = s.Ahora();
    double ultimo = LeerFecha(s.LeerConfiguracion("UltAcceso2", "0"));
    if (ultimo == 0) {
        // With no date kept, the start is set 15 days ahead, so an interval of 24 hours brings the
        // first visit after 16 days.
        ultimo = ahora + 15;
        s.EscribirConfiguracion("UltAcceso2", TextoFecha(ultimo));
    }
    // Hours become days: 30 hours give 6 / 24.0 + 1 = 1.25.
    double intervalo = (c.Horas % 24) / 24.0 + c.Horas / 24;
    if (ahora - intervalo <= ultimo) return;
    s.EscribirConfiguracion("UltAcceso2", TextoFecha(ahora));
    if (s.AbrirPagina) s.AbrirPagina(LeerSitioWeb(s).Sitio + "index.php", "PG=si", false);
    s.Mensaje(c.TextoVisita, "", TextosWeb().b1, "");
}

}  // namespace

void ProcesarCabeceraWeb(std::string_view cabecera, bool visitaPermitida, const TServiciosWeb& s) {
    TCabeceraWeb c = LeerCabeceraWeb(cabecera);
    MensajeDelDia(c, s);
    if (visitaPermitida && c.Horas != 0) VisitaInicio(c, s);
}
