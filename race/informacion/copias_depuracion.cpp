/*
 * Draws plain text versions of the lap board and the followed car's lap box straight from the
 * strings the panels already hold. The board's position follows the screen scale while its boxes
 * keep fixed pixel sizes; the lap box hangs from the right edge. Both share the same gap
 * colouring, and a missing board line is read as empty text.
 */
#include "race/informacion/copias_depuracion.h"

#include <string>

#include "engine/coche/coche.h"
#include "engine/coche/marcas_carrera.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/draw/text.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/torres.h"

namespace {

const plat::Color kNegro = plat::MakeColor(0, 0, 0), kBlanco = plat::MakeColor(255, 255, 255);
const plat::Color kPizarra = plat::MakeColor(85, 85, 102), kNaranja = plat::MakeColor(255, 150, 0);
const plat::Color kVerde = plat::MakeColor(0, 149, 0), kRojo = plat::MakeColor(255, 0, 0);

plat::Font Fuente(plat::Color color, int tam = 14, bool negrita = false) { return {"Tw Cen MT", tam, negrita, color}; }

// The box filled, the text drawn so that it ends at `fin`.
void HastaX(plat::Surface& s, const plat::Rect& caja, plat::Color fondo, const std::string& t, const plat::Font& f,
            int fin) {
    s.FillRect(caja, fondo);
    const plat::Point e = plat::TextExtent(f, t);
    // The text is placed by its measured width, so its right end stays put as it grows. In height
    // it is centred: 16 pixels of text in a box of 20 start 2 down.
    plat::TextOut(s, fin - e.x, caja.y + (caja.h - e.y) / 2, t, f);
}

const std::string& Linea(const PanelTVCarrera& tv, size_t i) {
    // The empty string is static because a reference is returned; a local one would be gone by the
    // time the caller reads it.
    static const std::string vacia;
    return i < tv.Lineas.size() ? tv.Lineas[i] : vacia;
}

// A gap's colours: white on green when it gains ("-"), black on orange otherwise.
void Hueco(plat::Surface& s, const plat::Rect& caja, const std::string& t, bool centrado, int x) {
    // A minus anywhere in the text counts, not just at its start.
    const bool gana = t.find('-') != std::string::npos;
    const plat::Font f = Fuente(gana ? kBlanco : kNegro);
    if (centrado)
        plat::TextRect(s, caja, t, f, plat::TextAlign::Center, gana ? kVerde : kNaranja);
    else {
        s.FillRect(caja, gana ? kVerde : kNaranja);
        plat::TextOut(s, x, caja.y, t, f);
    }
}

}  // namespace

void DibujarCopiaPanelVuelta(plat::Surface& s, PanelTVCarrera& tv, bool areaVisible, double escalaX, double escalaY) {
    if (!areaVisible) {
        if (tv.Tipo == PanelBoxes) tv.Lineas.clear();
        return;
    }
    if (tv.Tipo != PanelVuelta) return;
    // Only the corner is scaled: at 2048 x 1536 it lies at (530, 1300), and the offsets below are
    // added as plain pixels.
    const int x0 = static_cast<int>(rtl::Round(escalaX * 265)), y0 = static_cast<int>(rtl::Round(escalaY * 650));
    HastaX(s, plat::Rect{x0, y0, 160, 20}, kBlanco, Linea(tv, 0), Fuente(kNegro), x0 + 135);
    HastaX(s, plat::Rect{x0, y0 + 22, 160, 20}, kNegro, rtl::Trim(Linea(tv, 1)), Fuente(kBlanco), x0 + 130);
    HastaX(s, plat::Rect{x0, y0 + 44, 160, 20}, kNegro, rtl::Trim(Linea(tv, 2)), Fuente(kBlanco), x0 + 120);
    plat::TextRect(s, plat::Rect{x0 + 160, y0, 150, 20}, Linea(tv, 3), Fuente(kBlanco), plat::TextAlign::Center,
                   kPizarra);
    // An empty gap leaves its box undrawn, whereas the rows above are filled even without text.
    if (!Linea(tv, 4).empty()) Hueco(s, plat::Rect{x0 + 160, y0 + 22, 150, 20}, Linea(tv, 4), true, 0);
    const std::string& pos = Linea(tv, 5);
    if (!pos.empty()) {
        s.FillRect(plat::Rect{x0 + 310, y0, 42, 42}, pos == "1" ? kRojo : kPizarra);
        // One digit starts 13 pixels into the 42-pixel box and longer text 7, so both look roughly
        // centred.
        plat::TextOut(s, pos.size() == 1 ? x0 + 323 : x0 + 317, y0 + 8, pos, Fuente(kBlanco, 20, true));
    }
}

void DibujarCopiaCajaVuelta(plat::Surface& s, const SesionPaneles& p) {
    if ((p.TipoSesion != 4 && p.TipoSesion != 5) || !p.Camara || p.TextoTiempoParcial.empty()) return;
    const int W = s.Width();
    s.FillRect(plat::Rect{W - 80, 40, 80, 20}, kNegro);
    plat::TextOut(s, W - 70, 40, p.TextoTiempoParcial, Fuente(p.VueltaParcialInvalida ? kRojo : kBlanco));
    // The time box covers rows 40 to 59, so starting at 61 leaves one row between the two boxes.
    if (!p.TextoDiferenciaParcial.empty()) Hueco(s, plat::Rect{W - 80, 61, 80, 20}, p.TextoDiferenciaParcial, false, W - 70);
}
