/*
 * Finds a place for a dialog where it covers nothing that matters on the main form's shown page.
 * The page's visible controls are gathered as screen rectangles, a search tries positions set by
 * the page and those rectangles, and the dialog moves to the one nearest the page's centre.
 * Everything is in screen coordinates, so page, controls and dialog compare directly.
 */
#include "shell/hueco_dialogo.h"

#include <algorithm>
#include <cstdint>

#include "platform/forms/comctrls.h"
#include "shell/principal.h"

using namespace plat;

namespace dialogo {

namespace {

// The comparisons are strict: rectangles that merely share an edge do not overlap.
bool Solapan(const TRect& a, const TRect& b) {
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

TRect EnPantalla(const TControl& c) {
    const TPoint o = c.ClientToScreen({0, 0});
    return Bounds(o.X, o.Y, c.Width(), c.Height());
}

// A control larger than a quarter of the page counts as background: on an 800 x 600 page, above
// 120000 pixels. Its children are examined instead, still against the whole page's area; one that
// cannot hold children is dropped.
void Reunir(const TWinControl& padre, int64_t areaPagina, std::vector<TRect>& r) {
    for (int i = 0; i < padre.ControlCount(); ++i) {
        const TControl* c = padre.Controls(i);
        if (!c->Visible() || c->Width() <= 0 || c->Height() <= 0) continue;
        // A background covers much of the page: what lies on it is what counts.
        if (int64_t{c->Width()} * c->Height() * 4 > areaPagina) {
            if (const auto* w = dynamic_cast<const TWinControl*>(c)) Reunir(*w, areaPagina, r);
            continue;
        }
        r.push_back(EnPantalla(*c));
    }
}

const TTabSheet* PaginaMostrada() {
    if (!F_Principal || !F_Principal->Visible() || !F_Principal->PageControl) return nullptr;
    return F_Principal->PageControl->ActivePage();
}

}  // namespace

std::optional<TPoint> HuecoLibre(const TRect& area, const std::vector<TRect>& ocupados, int ancho, int alto,
                                 int margen) {
    // The best place lies centred, against the area's edge or against the
    // edge of something it keeps away from, on each axis.
    std::vector<int> xs{area.Left + (area.Width() - ancho) / 2, area.Left + margen, area.Right - margen - ancho};
    std::vector<int> ys{area.Top + (area.Height() - alto) / 2, area.Top + margen, area.Bottom - margen - alto};
    for (const TRect& o : ocupados) {
        xs.push_back(o.Right + margen);
        xs.push_back(o.Left - margen - ancho);
        ys.push_back(o.Bottom + margen);
        ys.push_back(o.Top - margen - alto);
    }
    // Centres are kept doubled to avoid halves: an area from 0 to 101 has its centre at 50.5, held
    // as 101.
    const int64_t cx = 2 * int64_t{area.Left} + area.Width(), cy = 2 * int64_t{area.Top} + area.Height();
    std::optional<TPoint> mejor;
    int64_t distancia = 0;
    for (int x : xs) {
        if (x < area.Left || x + ancho > area.Right) continue;
        for (int y : ys) {
            if (y < area.Top || y + alto > area.Bottom) continue;
            // The box grows by the margin on every side, so a candidate placed exactly `margen`
            // from a rectangle only touches it and passes.
            const TRect caja = Bounds(x - margen, y - margen, ancho + 2 * margen, alto + 2 * margen);
            if (std::any_of(ocupados.begin(), ocupados.end(), [&](const TRect& o) { return Solapan(caja, o); }))
                continue;
            const int64_t dx = 2 * int64_t{x} + ancho - cx, dy = 2 * int64_t{y} + alto - cy;
            // On equal distances the earlier candidate stays.
            if (!mejor || dx * dx + dy * dy < distancia) mejor = TPoint{x, y}, distancia = dx * dx + dy * dy;
        }
    }
    return mejor;
}

std::vector<TRect> RotulosPagina() {
    std::vector<TRect> r;
    if (const TTabSheet* p = PaginaMostrada()) Reunir(*p, int64_t{p->Width()} * p->Height(), r);
    return r;
}

bool ColocarSobreHueco(TForm& form) {
    const TTabSheet* p = PaginaMostrada();
    if (!p) return false;
    const auto sitio = HuecoLibre(EnPantalla(*p), RotulosPagina(), form.Width(), form.Height());
    if (!sitio) return false;
    form.SetLeft(sitio->X);
    form.SetTop(sitio->Y);
    return true;
}

}  // namespace dialogo
