/*
 * Checks a painted page or dialog and returns its faults as text, empty where nothing is wrong.
 * ControlesVisibles flattens a control tree into screen rectangles, and the checks take that list,
 * so it has to be gathered while the same controls stand in the same places. The pixel checks
 * compare it with pictures from Componer, which repaints the application and copies the shared
 * screen surface; the overlap and page checks use the rectangles alone. CaptionsIlegibles changes
 * the controls' font colours for a while and puts them back, the others leave the controls as they
 * are.
 */
#include "tests/app/pantallas/revision_pantalla.h"

#include <SDL/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

#include "platform/draw/display.h"
#include "platform/draw/surface.h"
#include "platform/forms/canvas.h"
#include "platform/forms/edits.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"

namespace revision {

using namespace plat;

namespace {

// A colour (red in the low byte, or a system colour) as 0xRRGGBB.
uint32_t Rgb(TColor c) {
    // Swaps the red and blue bytes so that the result can be compared with an Imagen's pixels:
    // 0x123456 becomes 0x563412.
    const TColor v = ColorToRGB(c);
    return ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >> 16) & 0xFF);
}

// The common part of two rectangles. When they lie apart the edges come out crossed: 0 to 10
// against 20 to 30 gives left 20, right 10. Callers therefore test Empty() before they use the
// size.
TRect Cortar(const TRect& a, const TRect& b) {
    return MakeRect(std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
                    std::min(a.Bottom, b.Bottom));
}

// The screen rectangle of a control's client area.
TRect RectPantalla(const TControl& c) {
    const TPoint o = c.ClientOrigin();
    return MakeRect(o.X, o.Y, o.X + c.ClientWidth(), o.Y + c.ClientHeight());
}

// What a transparent label paints: its lines where its alignment puts them.
TRect TintaEtiqueta(const TLabel& l, const TRect& r) {
    // Measured from the font rather than from the label's bounds, since a label is often larger
    // than its words and the rest of it hides nothing. No text gives a rectangle without area,
    // which the overlap and page checks skip.
    const std::vector<std::string> lineas = l.Lines();
    int ancho = 0;
    for (const std::string& t : lineas) ancho = std::max(ancho, TextExtent(l.Font(), t).X);
    const int altoLinea = TextExtent(l.Font(), "Ag").Y, alto = altoLinea * static_cast<int>(lineas.size());
    if (ancho == 0 || alto == 0) return MakeRect(r.Left, r.Top, r.Left, r.Top);
    // A centred text 40 wide in a label 100 wide starts at 30. A text wider than its label gives a
    // negative start, and the cut against `r` below trims it.
    const int x = l.Alignment() == taLeftJustify ? 0 : l.Alignment() == taRightJustify ? l.Width() - ancho
                                                                                      : (l.Width() - ancho) / 2;
    const int y = l.Layout() == taAlignTop ? 0 : l.Layout() == taAlignBottom ? l.Height() - alto : (l.Height() - alto) / 2;
    const TPoint o = l.ClientOrigin();
    return Cortar(MakeRect(o.X + x, o.Y + y, o.X + x + ancho, o.Y + y + alto), r);
}

// Walks the tree depth first, each parent before its children. `recorte` shrinks at each level to
// what the parent shows, so a child never counts beyond its parent's edge, and a hidden or fully
// clipped control takes its whole subtree out of the list.
void Reunir(TWinControl& padre, const TRect& recorte, std::vector<Visible>& salida) {
    for (int i = 0; i < padre.ControlCount(); ++i) {
        TControl* c = padre.Controls(i);
        if (!c->Visible()) continue;
        const TRect r = Cortar(RectPantalla(*c), recorte);
        if (r.Empty()) continue;
        TRect tinta = r;
        if (auto* l = dynamic_cast<TLabel*>(c); l && l->Transparent()) tinta = TintaEtiqueta(*l, r);
        salida.push_back({c, r, tinta});
        if (auto* w = dynamic_cast<TWinControl*>(c)) Reunir(*w, r, salida);
    }
}

bool ConTexto(const TControl& c) { return !c.Caption().empty(); }

bool EsCampo(const TControl& c) {
    return dynamic_cast<const TCustomEdit*>(&c) || dynamic_cast<const TComboBox*>(&c) ||
           dynamic_cast<const TListBox*>(&c);
}

// A name against a pattern where '#' stands for a run of digits and '*' for anything.
bool Casa(const std::string& nombre, const std::string& patron) {
    // The pattern becomes a regular expression, with other punctuation escaped so that it stands
    // for itself.
    std::string re;
    for (char ch : patron) {
        if (ch == '#') re += "[0-9]+";
        else if (ch == '*') re += ".*";
        else if (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') re += ch;
        else re += std::string("\\") + ch;
    }
    // The whole name has to match: "sb_Boton#" takes sb_Boton12, but neither sb_Boton nor
    // sb_Boton1b.
    return std::regex_match(nombre, std::regex(re));
}

// A control without a name goes by its class name, in the reports and against the patterns alike.
std::string Nombre(const TControl& c) { return c.Name().empty() ? std::string(c.ClassName()) : c.Name(); }

}  // namespace

Imagen Componer() {
    // The repaint comes first, so that changes made to the controls just before, such as a font
    // colour, are in the picture.
    Application->FullRepaint();
    Application->Paint();
    // Read back as our 32-bit pixels, 0xRRGGBB each, a row at a time: a
    // page is read several times, and a big screen has millions of them.
    Surface s = ScreenSurface().Converted(32);
    Imagen i;
    i.ancho = s.Width();
    i.alto = s.Height();
    i.px.resize(static_cast<size_t>(i.ancho) * i.alto);
    SurfaceLock bloqueo(s);
    for (int y = 0; y < i.alto; ++y) {
        const uint32_t* fila = reinterpret_cast<const uint32_t*>(s.Row(y));
        uint32_t* destino = i.px.data() + static_cast<size_t>(y) * i.ancho;
        // The top byte is dropped, so pixels compare equal by colour alone.
        for (int x = 0; x < i.ancho; ++x) destino[x] = fila[x] & 0xFFFFFF;
    }
    return i;
}

// Relative luminance: each channel is made linear before it is weighted. The weights add up to 1,
// so black gives 0, white 1, and the middle grey 0x808080 about 0.22.
double Luminancia(uint32_t rgb) {
    auto lineal = [](uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lineal((rgb >> 16) & 0xFF) + 0.7152 * lineal((rgb >> 8) & 0xFF) + 0.0722 * lineal(rgb & 0xFF);
}

// The order of the two colours does not matter. Equal colours give 1, black on white 1.05 / 0.05 =
// 21.
double Contraste(uint32_t a, uint32_t b) {
    const double la = Luminancia(a), lb = Luminancia(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::vector<Visible> ControlesVisibles(TWinControl& raiz) {
    // A page may stand partly off the screen (its frame's border): only what
    // lies on the screen is seen, and only that is read back from it.
    const Surface& s = ScreenSurface();
    std::vector<Visible> v;
    // The root itself is not in the list, only what lies in it.
    Reunir(raiz, Cortar(RectPantalla(raiz), MakeRect(0, 0, s.Width(), s.Height())), v);
    return v;
}

std::string ColorClave(const Imagen& i) {
    // Counts every key-colour pixel but keeps the place of the first alone, the leftmost of the
    // topmost row that has one.
    int n = 0, x0 = -1, y0 = -1;
    for (int y = 0; y < i.alto; ++y)
        for (int x = 0; x < i.ancho; ++x)
            if (i.En(x, y) == 0xFF00FF && n++ == 0) x0 = x, y0 = y;
    if (n == 0) return {};
    char t[80];
    std::snprintf(t, sizeof t, "%d key-colour pixels, the first at %d,%d", n, x0, y0);
    return t;
}

std::vector<std::string> CaptionsIlegibles(const std::vector<Visible>& vistos) {
    // The letters of every caption at once: drawn black, then white; where
    // the two differ a caption is drawn, elsewhere lies its background.
    std::vector<std::pair<TControl*, TColor>> textos;
    for (const Visible& v : vistos)
        if (ConTexto(*v.control)) textos.push_back({v.control, v.control->Font().Color});
    // `textos` holds the original colours by value, so they survive both repaints and can be
    // restored below.
    for (auto& [c, color] : textos) c->Font().Color = clBlack;
    const Imagen negro = Componer();
    for (auto& [c, color] : textos) c->Font().Color = clWhite;
    const Imagen blanco = Componer();
    for (auto& [c, color] : textos) c->Font().Color = color;
    // Painted once more for its effect on the screen, which would otherwise keep the white
    // captions.
    Componer();

    // How much of a pixel a letter covers, from 0 to 1: the largest rise of a channel between the
    // black and the white painting. Background that is the same in both gives 0, whatever its
    // colour.
    auto cobertura = [&](int x, int y) {
        const uint32_t a = negro.En(x, y), b = blanco.En(x, y);
        int d = 0;
        for (int k = 0; k < 24; k += 8) d = std::max(d, static_cast<int>((b >> k) & 0xFF) - static_cast<int>((a >> k) & 0xFF));
        return d / 255.0;
    };
    std::vector<std::string> fallos;
    for (const Visible& v : vistos) {
        if (!ConTexto(*v.control)) continue;
        const TRect& r = v.rect;
        const int w = r.Width(), h = r.Height();
        std::vector<uint8_t> letra(static_cast<size_t>(w) * h);
        bool alguna = false;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (cobertura(r.Left + x, r.Top + y) > 0.5) letra[static_cast<size_t>(y) * w + x] = 1, alguna = true;
        if (!alguna) continue;  // disabled (drawn grey) or hidden: the overlap check speaks for it
        const uint32_t texto = Rgb(v.control->Font().Color);
        std::vector<double> razones;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Neither a letter nor its softened edge is background. A rise of 7 in 255 (0.027)
                // still passes as background, 8 (0.031) does not.
                if (letra[static_cast<size_t>(y) * w + x] || cobertura(r.Left + x, r.Top + y) > 0.03) continue;
                // Only background within two pixels of a letter counts, as that is what the eye
                // sets the letter against; the rest of a large control has no say.
                bool cerca = false;
                for (int dy = -2; dy <= 2 && !cerca; ++dy)
                    for (int dx = -2; dx <= 2 && !cerca; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        cerca = xx >= 0 && yy >= 0 && xx < w && yy < h && letra[static_cast<size_t>(yy) * w + xx];
                    }
                if (cerca) razones.push_back(Contraste(texto, negro.En(r.Left + x, r.Top + y)));
            }
        if (razones.empty()) continue;
        std::sort(razones.begin(), razones.end());
        // A few stray pixels of a picture's edge may come close; the background does not.
        const double peor = razones[razones.size() / 50];
        if (peor < 4.5) {
            char t[64];
            std::snprintf(t, sizeof t, " %.2f:1", peor);
            fallos.push_back(Nombre(*v.control) + " \"" + v.control->Caption() + "\"" + t);
        }
    }
    return fallos;
}

std::vector<std::string> Solapes(const std::vector<Visible>& vistos,
                                 const std::vector<std::pair<std::string, std::string>>& permitidos) {
    auto ancestro = [](const TControl* a, const TControl* b) {
        for (const TControl* p = b->Parent(); p; p = p->Parent())
            if (p == a) return true;
        return false;
    };
    // A permitted pair holds in either order, so the list need not know which control comes first.
    auto permitido = [&](const std::string& a, const std::string& b) {
        for (const auto& [p, q] : permitidos)
            if ((Casa(a, p) && Casa(b, q)) || (Casa(a, q) && Casa(b, p))) return true;
        return false;
    };
    std::vector<std::string> fallos;
    for (size_t i = 0; i < vistos.size(); ++i)
        for (size_t j = i + 1; j < vistos.size(); ++j) {
            const Visible &a = vistos[i], &b = vistos[j];
            // Tested on the ink, not the bounds: two transparent labels may cross as long as their
            // words do not.
            if (a.tinta.Empty() || b.tinta.Empty() || Cortar(a.tinta, b.tinta).Empty()) continue;
            // A control always lies on the parents that hold it, at any depth, so such pairs are
            // no overlap.
            if (ancestro(a.control, b.control) || ancestro(b.control, a.control)) continue;
            const std::string na = Nombre(*a.control), nb = Nombre(*b.control);
            if (!permitido(na, nb)) {
                char t[96];
                std::snprintf(t, sizeof t, " (%d,%d %dx%d / %d,%d %dx%d)", a.tinta.Left, a.tinta.Top, a.tinta.Width(),
                              a.tinta.Height(), b.tinta.Left, b.tinta.Top, b.tinta.Width(), b.tinta.Height());
                fallos.push_back(na + " / " + nb + t);
            }
        }
    return fallos;
}

std::vector<std::string> FueraDelFondo(const std::vector<Visible>& vistos, const std::vector<std::string>& anclados) {
    // If several names match, the last in the list serves as the page's picture and the others are
    // checked against it.
    const Visible* fondo = nullptr;
    for (const Visible& v : vistos)
        if (Casa(Nombre(*v.control), "i_Fondo*")) fondo = &v;
    if (!fondo) return {"no page picture"};
    std::vector<std::string> fallos;
    for (const Visible& v : vistos) {
        if (&v == fondo || v.tinta.Empty()) continue;
        const std::string n = Nombre(*v.control);
        if (std::any_of(anclados.begin(), anclados.end(), [&](const std::string& p) { return Casa(n, p); })) continue;
        // Cutting must change nothing. On a picture from 0 to 1024, ink from 1000 to 1040 is cut
        // to 1024 and so reported.
        if (Cortar(v.tinta, fondo->rect) != v.tinta) fallos.push_back(n);
    }
    return fallos;
}

std::vector<std::string> CamposTranslucidos(TForm& dialogo, const std::vector<Visible>& vistos) {
    std::vector<std::string> fallos;
    // An opaque dialog lets nothing through, so there is nothing to compare.
    if (dialogo.EffectiveAlpha() == 255) return fallos;
    const Imagen pantalla = Componer();
    SDL_Surface* propia = dialogo.RenderSurface();
    if (!propia) return {"no picture of " + dialogo.Name()};
    Surface forma = Surface::Adopt(propia, false);
    SurfaceLock bloqueo(forma);
    for (const Visible& v : vistos) {
        if (!EsCampo(*v.control) && !ConTexto(*v.control)) continue;
        int distintos = 0;
        for (int y = v.rect.Top; y < v.rect.Bottom; ++y)
            for (int x = v.rect.Left; x < v.rect.Right; ++x) {
                // The screen's pixels are compared with the dialog's own picture, which starts at
                // its corner: with the dialog at 200, screen column 250 is its column 50. A pixel
                // that differs has been mixed with what lies behind, and one is enough to report
                // the control.
                const int fx = x - dialogo.Left(), fy = y - dialogo.Top();
                if (fx < 0 || fy < 0 || fx >= forma.Width() || fy >= forma.Height()) continue;
                if (pantalla.En(x, y) != Rgb(forma.ColorAt(fx, fy))) ++distintos;
            }
        if (distintos > 0) fallos.push_back(Nombre(*v.control) + " (" + std::to_string(distintos) + " pixels)");
    }
    return fallos;
}

}  // namespace revision
