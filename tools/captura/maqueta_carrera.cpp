/*
 * Paints a race-screen picture in layers without running a race: a circuit crop, a car at its
 * centre, the dashboard, then the tables. The skin's layout is read once for the surface size, and
 * both display passes take their positions from it, while the readings and names are constants
 * here. Pictures are looked up by name in the main form's image list, and one that is absent just
 * leaves its piece out. Later layers cover earlier ones, so the order of the calls is the stacking
 * order.
 */
#include "tools/captura/maqueta_carrera.h"

#include <cmath>
#include <numbers>

#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "platform/draw/text.h"
#include "shell/principal.h"

namespace captura {

namespace {

// The crop of the circuit picture with the most asphalt in it.
plat::Rect RecorteConPista(const plat::Surface& c, int w, int h) {
    plat::Rect mejor{0, 0, w, h};
    int maximo = -1;
    // Windows advance by 64 pixels and are sampled every 16, which keeps the search affordable: a
    // 1024 x 768 window costs 64 x 48 = 3072 samples instead of 786432.
    for (int y = 0; y + h <= c.Height(); y += 64)
        for (int x = 0; x + w <= c.Width(); x += 64) {
            int n = 0;
            for (int j = y; j < y + h; j += 16)
                for (int i = x; i < x + w; i += 16) {
                    const plat::Color p = c.ColorAt(i, j);
                    const int r = plat::RedOf(p), g = plat::GreenOf(p), b = plat::BlueOf(p);
                    // Asphalt is taken to be mid-grey: neighbouring channels less than 14 apart
                    // and red from 51 to 149. (100, 105, 95) counts; a grass green such as (40,
                    // 90, 40) does not, as red and green differ by 50.
                    if (std::abs(r - g) < 14 && std::abs(g - b) < 14 && r > 50 && r < 150) ++n;
                }
            // The strict comparison keeps the first of equal windows, the topmost and then the
            // leftmost. Starting from -1 lets a window without any grey sample be accepted too.
            if (n > maximo) maximo = n, mejor = plat::Rect{x, y, w, h};
        }
    return mejor;
}

void Fondo(plat::Surface& s) {
    // The green stays visible wherever the circuit picture does not reach, and is the whole
    // background when that picture is absent or cannot be loaded.
    s.Fill(plat::MakeColor(40, 90, 40));
    const auto ruta = plat::Base().Find("Circuitos/Brakkonring/Circuito.jpg");
    if (!ruta) return;
    const plat::Surface c = plat::LoadPicture(ruta->string());
    if (c.Empty()) return;
    // The crop is limited to the smaller of surface and picture on each axis, so it fits inside
    // both and is copied without scaling.
    const plat::Rect r = RecorteConPista(c, std::min(s.Width(), c.Width()), std::min(s.Height(), c.Height()));
    s.CopyRect(plat::Rect{0, 0, r.w, r.h}, c, r);
}

// Fills the part of the ring between the radii swept from `inicio` over
// `grados` (0 straight down, clockwise on the screen), or draws the needle
// alone at the sweep's end.
void Aguja(plat::Surface& s, int cx, int cy, int r, int sr, int ancho, double inicio, double grados, bool corona,
           plat::Color c) {
    // The inner radius comes with its sign reversed. With r = 50, an sr of 10 starts the needle 10
    // pixels behind the centre, and an sr of -40 starts it 40 pixels out. For a ring, -40 fills
    // the band from 40 to 50, while a positive sr fills the sector right from the centre.
    const double dentro = -sr, fuera = r;
    const double fin = inicio + grados;
    if (!corona) {
        const double a = fin * std::numbers::pi / 180;
        // Screen y grows downwards, so 0 degrees gives (0, 1), straight down, and 90 gives (-1,
        // 0), to the left, which is clockwise.
        const double ux = -std::sin(a), uy = std::cos(a);
        s.Line(int(cx + ux * dentro), int(cy + uy * dentro), int(cx + ux * fuera), int(cy + uy * fuera), c, ancho);
        return;
    }
    for (int y = cy - r - 1; y <= cy + r + 1; ++y)
        for (int x = cx - r - 1; x <= cx + r + 1; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < dentro || d > fuera) continue;
            // The arguments are arranged to give the same angle as the needle: a pixel directly
            // left of the centre gives 90. Results run from -180 to 180, so they are raised by
            // full turns to reach the start angle. With a start of 45 and a sweep of 200, a pixel
            // to the right gives -90, becomes 270, lies 225 past the start and is left out.
            double g = std::atan2(-(x - cx), y - cy) * 180 / std::numbers::pi;
            while (g < inicio) g += 360;
            if (g - inicio <= grados) s.SetColor(x, y, c);
        }
}

void Texto(plat::Surface& s, int x, int y, const std::string& t, const std::string& fuente, int tam, int32_t color,
           bool sombra = false) {
    // The font starts out black for the shadow, which must be drawn first so that the coloured
    // text lies over it.
    plat::Font f{fuente, tam, true, plat::MakeColor(0, 0, 0)};
    if (sombra) plat::TextOut(s, x + 2, y + 2, t, f);
    f.FontColor = static_cast<plat::Color>(color);
    plat::TextOut(s, x, y, t, f);
}

void Salpicadero(plat::Surface& s, TF_Principal& p, const DisenoOSD& d) {
    plat::ImageList& l = p.DXImageList;
    if (plat::ImageItem* rev = l.Find("Rev"))
        rev->DrawAlpha(s, plat::Rect{d.RevX, d.RevY, rev->Width(), rev->Height()}, 0, d.AlphaRevoluciones);
    // Ten of the eighteen rev lights lit, in lighting order.
    const char* luces[] = {"vel_verde1", "vel_verde2", "vel_verde3", "vel_verde4", "vel_verde5", "vel_verde6",
                           "vel_amarillo1", "vel_amarillo2", "vel_amarillo3", "vel_amarillo4"};
    // Names and positions are paired by index, so a light added to one array needs its partner in
    // the other and a higher loop count.
    const PuntoOSD* pos[] = {&d.LedV[0], &d.LedV[1], &d.LedV[2], &d.LedV[3], &d.LedV[4], &d.LedV[5],
                             &d.LedA[0], &d.LedA[1], &d.LedA[2], &d.LedA[3]};
    for (int i = 0; i < 10; ++i)
        if (plat::ImageItem* e = l.Find(luces[i])) e->Draw(s, pos[i]->X, pos[i]->Y, 0);
    // 14 200 revs of 20 000, the maximum at 17 500, fuel at 60 %.
    Aguja(s, d.Aguja_X, d.Aguja_Y, d.Aguja_R, d.Aguja_SR, d.Aguja_A, d.Aguja_Inicio, d.Aguja_Grados * 0.71,
          d.Aguja_Corona, static_cast<plat::Color>(d.Aguja_Color));
    // The maximum is a mark, not a sweep: its share, 17 500 / 20 000 = 0.875, goes into the start
    // angle and the sweep is 0. With a start of 45 and a range of 270 the needle stands at 45 +
    // 236.25 = 281.25 degrees.
    Aguja(s, d.Aguja_X, d.Aguja_Y, d.AgujaMax_R, d.AgujaMax_SR, d.AgujaMax_A, d.Aguja_Inicio + d.Aguja_Grados * 0.875,
          0, d.AgujaMax_Corona, static_cast<plat::Color>(d.AgujaMax_Color));
    Aguja(s, d.AgujaG_X, d.AgujaG_Y, d.AgujaG_R, d.AgujaG_SR, d.AgujaG_A, d.AgujaG_Inicio, d.AgujaG_Grados * 0.6,
          d.AgujaG_Corona, static_cast<plat::Color>(d.AgujaG_Color));
    // Throttle 80 %, brake 15 %.
    if (plat::ImageItem* a = l.Find("Acelerador"))
        s.CopyRect(plat::Rect{d.Acelerador_X, d.Acelerador_Y, d.Acelerador_W * 8 / 10, a->Height()}, a->Drawing(),
                   plat::Rect{0, 0, d.Acelerador_W * 8 / 10, a->Height()});
    // The bars are cut, not squeezed: source and target have the same width, so a Freno_W of 90
    // shows the leftmost 90 * 15 / 100 = 13 pixels. The keyed copy lets what lies below show
    // through the key colour.
    if (plat::ImageItem* f = l.Find("Freno"))
        s.CopyRectKeyed(plat::Rect{d.Freno_X, d.Freno_Y, d.Freno_W * 15 / 100, f->Height()}, f->Drawing(),
                        plat::Rect{0, 0, d.Freno_W * 15 / 100, f->Height()}, f->KeyPixel());
    Texto(s, d.Acelerador_Texto_X, d.Acelerador_Texto_Y, d.Acelerador_Texto, d.Acelerador_Font, d.Acelerador_TamFont,
          d.Acelerador_ColorFont);
    Texto(s, d.Freno_Texto_X, d.Freno_Texto_Y, d.Freno_Texto, d.Freno_Font, d.Freno_TamFont, d.Freno_ColorFont);
    // Here the W and H fields hold the right and bottom edges, not sizes, hence the subtraction: X
    // = 100 and W = 140 give a box 40 wide. The DRS box below follows the same rule.
    s.FillRect(plat::Rect{d.Traccion_X, d.Traccion_Y, d.Traccion_W - d.Traccion_X, d.Traccion_H - d.Traccion_Y},
               static_cast<plat::Color>(d.Traccion_Color));
    Texto(s, d.Traccion_Texto_X, d.Traccion_Texto_Y, d.Traccion_Texto, d.Traccion_Font, d.Traccion_TamFont,
          d.Traccion_ColorFont);
    s.FillRect(plat::Rect{d.DRS_X, d.DRS_Y, d.DRS_W - d.DRS_X, d.DRS_H - d.DRS_Y}, static_cast<plat::Color>(d.DRS_ColorAbierto));
    Texto(s, d.DRS_Texto_X, d.DRS_Texto_Y, d.DRS_Texto, d.DRS_Font, d.DRS_TamFont, d.DRS_ColorFont);
    if (plat::ImageItem* g = l.Find("Gas")) g->Draw(s, d.Gasolina_X, d.Gasolina_Y, 0);
    Texto(s, d.Litros_X, d.Litros_Y, "62.4 L", d.Litros_Font, d.Litros_TamFont, d.Litros_ColorFont);
    Texto(s, d.Marcha_X, d.Marcha_Y, d.Marcha_Texto + " 6", d.Marcha_Font, d.Marcha_TamFont, d.Marcha_ColorFont, true);
    Texto(s, d.Velocidad_X, d.Velocidad_Y, "287", d.Velocidad_Font, d.Velocidad_TamFont, d.Velocidad_ColorFont);
    if (plat::ImageItem* k = l.Find("KersOn")) k->Draw(s, d.Kers_X, d.Kers_Y, 0);
    if (plat::ImageItem* b = l.Find("KersBarra"))
        s.CopyRect(plat::Rect{d.KersBarra_X, d.KersBarra_Y, d.KersBarra_W * 7 / 10, b->Height()}, b->Drawing(),
                   plat::Rect{0, 0, d.KersBarra_W * 7 / 10, b->Height()});
}

void Tablas(plat::Surface& s, TF_Principal& p, const DisenoOSD& d) {
    plat::ImageList& l = p.DXImageList;
    const FuentesCarrera& f = p.GraficosCarrera->Fuentes;
    const int alpha = d.AlphaOSD;
    // Standings tower: header and eight rows.
    const char* pilotos[] = {"RAN", "PEM", "ZVK", "LUC", "BRA", "MOL", "TEX", "IRA"};
    const char* huecos[] = {"LEADER", "+1.204", "+3.877", "+5.012", "+9.340", "+11.95", "+14.02", "+18.66"};
    if (plat::ImageItem* t = l.Find("OSD008")) {
        t->DrawAlpha(s, plat::Rect{d.PoleX, d.PoleY, t->Width(), t->Height()}, 0, alpha);
        for (int i = 0; i < 8; ++i) {
            // Row i sits i + 1 steps of 19 pixels below the header and uses picture i + 1, since
            // picture 0 is the header. The third driver, i = 2, is at PoleY + 57 with picture 3,
            // so the strip needs nine pictures.
            const int y = d.PoleY + (i + 1) * 19;
            t->DrawAlpha(s, plat::Rect{d.PoleX, y, t->Width(), t->Height()}, i + 1, alpha);
            f.DXPF_OSD.TextOut(s, d.PoleX + 8, y + 2, std::to_string(i + 1));
            f.DXPFPeques.TextOut(s, d.PoleX + 28, y + 3, pilotos[i]);
            const std::string hueco = huecos[i];
            // Subtracting the text's own width aligns the gaps on the right, ending 6 pixels
            // inside the row whatever their length.
            f.DXPF_OSD.TextOut(s, d.PoleX + t->Width() - 6 - f.DXPF_OSD.TextWidth(hueco), y + 2, hueco, i == 0 ? 1 : 5);
        }
        const char* marcas[] = {"IgualPosicion", "MejorPosicion", "PeorPosicion"};
        // The offset i + 2 puts the three marks beside the second, third and fourth drivers, just
        // outside the tower.
        for (int i = 0; i < 3; ++i)
            if (plat::ImageItem* m = l.Find(marcas[i])) m->Draw(s, d.PoleX + t->Width() + 4, d.PoleY + (i + 2) * 19 + 3, 0);
    }
    // Lap board.
    if (plat::ImageItem* v = l.Find("OSD011")) {
        v->DrawAlpha(s, plat::Rect{d.VueltasX, d.VueltasY, v->Width(), v->Height()}, 0, alpha);
        f.DXPFGrandes.TextOut(s, d.VueltasX + 92, d.VueltasY + 3, "12/50");
        v->DrawAlpha(s, plat::Rect{d.VueltasX, d.VueltasY + 30, v->Width(), v->Height()}, 4, alpha);
    }
    if (plat::ImageItem* logo = l.Find("Logo")) logo->Draw(s, d.LogoX, d.LogoY, 0);
    // Weather widget: frame, sky, bars.
    if (plat::ImageItem* m = l.Find("MeteoMarco")) m->DrawAlpha(s, plat::Rect{d.Meteo.X, d.Meteo.Y, m->Width(), m->Height()}, 0, alpha);
    if (plat::ImageItem* m = l.Find("Meteo3")) m->Draw(s, d.Meteo.X + 1, d.Meteo.Y + 2, 0);
    if (plat::ImageItem* m = l.Find("MeteoBarras"))
        for (int i = 0; i < 5; ++i) m->Draw(s, d.Meteo.X + 33 + 4 * i, d.Meteo.Y + 2, 9 - i);
    // Start lights, three pairs lit, at the top centre.
    if (plat::ImageItem* sem = l.Find("Semaforo")) sem->Draw(s, (s.Width() - sem->Width()) / 2, d.VueltasY + 70, 3);
    // Fastest-lap banner and the pit-strategy board near the bottom centre.
    if (plat::ImageItem* b = l.Find("OSD013")) {
        // The banner hangs from the right and bottom edges, so it keeps its margins at every size.
        // Its text starts 130 pixels in and 8 down from the banner's corner.
        b->DrawAlpha(s, plat::Rect{s.Width() - b->Width() - 20, s.Height() - 150, b->Width(), b->Height()}, 13, alpha);
        f.DXPF_OSD.TextOut(s, s.Width() - b->Width() + 110, s.Height() - 142, "PILOTO  1:31.447", 6);
    }
    if (plat::ImageItem* e = l.Find("EstGasolinaRuedas")) e->Draw(s, s.Width() / 2 + 40, s.Height() / 2 + 30, 0);
    if (plat::ImageItem* e = l.Find("UsandoDRS")) e->Draw(s, s.Width() / 2 + 40, s.Height() / 2 + 56, 1);
}

}  // namespace

plat::Surface MaquetaCarrera(TF_Principal& p, int ancho, int alto) {
    plat::Surface s(ancho, alto, 32);
    Fondo(s);
    // The player's car in the middle of the screen.
    if (const auto ruta = plat::Base().Find("Coches/f1-zvk-zvk-ranvel.bmp")) {
        const plat::Surface coche = plat::LoadPicture(ruta->string());
        if (!coche.Empty()) {
            // The width serves as height too: only the top square of the picture is drawn, so it
            // must be at least as tall as wide. The square's bottom-left pixel supplies the
            // transparent colour and therefore has to be background.
            const int w = coche.Width();
            s.CopyRectKeyed(plat::Rect{(ancho - w) / 2, (alto - w) / 2, w, w}, coche, plat::Rect{0, 0, w, w},
                            coche.Pixel(0, w - 1));
        }
    }
    SuperficieOSD sup;
    // Scales are relative to a 1024 x 768 layout: 1920 x 1080 gives 1.875 across and 1.40625 down.
    // All of these fields must be set before the layout is read.
    sup.Ancho = ancho, sup.Alto = alto, sup.EscalaX = ancho / 1024.0, sup.EscalaY = alto / 768.0;
    sup.Rpm2Activo = p.GraficosCarrera->Rpm2Activo;
    DisenoOSD d;
    LeerDisenoOSD(*p.Skin->IniSkin, sup, d);
    Salpicadero(s, p, d);
    Tablas(s, p, d);
    return s;
}

}  // namespace captura
