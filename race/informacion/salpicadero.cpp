/*
 * Copies a car's state into a plain set of values and paints the dashboard from those values, so
 * the drawing code never reads the car itself. ValoresCoche must run first; DibujarSalpicadero
 * then moves the peak needle in EstadoPaneles by the elapsed lag and hands over to the picture
 * style or the classic one, as Rpm2 says. The peak needle is the state kept between frames, and
 * DibujarAgujasClasicas reads it without moving it. Positions, sweeps and colours come from the
 * skin's Diseno, and the skin's divisors are tested before use, so an empty setting leaves its
 * element out.
 */
#include "race/informacion/salpicadero.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "platform/core/rtl.h"
#include "platform/draw/text.h"

namespace {

constexpr int kEsperaPico = 1500;
// Cells 0 to 41 make up the rev scale picture; the 41.0 cap in Estilo2 is this count less one, so
// the two change together.
constexpr int kCeldasEscala = 42;

// Lamp entries in lighting order and the km/h each needs to pass.
struct Lampara {
    const char* nombre;
    int umbral;
};
// Thresholds must rise from entry to entry, because LucesVelocidad returns a count and Clasico
// lights that many lamps from the front. The grouping of 6, 6, 4 and 2 is repeated in
// PosicionLampara, so a lamp added here needs a place there too.
constexpr Lampara kLamparas[18] = {
    {"vel_verde1", 0},      {"vel_verde2", 40},     {"vel_verde3", 80},     {"vel_verde4", 120},
    {"vel_verde5", 160},    {"vel_verde6", 200},    {"vel_amarillo1", 215}, {"vel_amarillo2", 230},
    {"vel_amarillo3", 245}, {"vel_amarillo4", 260}, {"vel_amarillo5", 275}, {"vel_amarillo6", 290},
    {"vel_naranja1", 305},  {"vel_naranja2", 320},  {"vel_naranja3", 325},  {"vel_naranja4", 330},
    {"vel_rojo1", 335},     {"vel_rojo2", 340},
};

// Pads with zeros but never cuts: with a width of 3, 7 gives "007" and 1234 stays "1234".
std::string Cifras(int n, int ancho) {
    char t[16];
    std::snprintf(t, sizeof t, "%0*d", ancho, n);
    return t;
}

// Turns a lamp's index in kLamparas into its place in one of four position arrays; index 13 is
// LedN[1]. The index must lie in 0 to 17, as nothing checks it here.
const PuntoOSD& PosicionLampara(const DisenoOSD& d, int i) {
    if (i < 6) return d.LedV[i];
    if (i < 12) return d.LedA[i - 6];
    if (i < 16) return d.LedN[i - 12];
    return d.LedR[i - 16];
}

// Cells of a bar picture side by side up to `ancho` × valor / total pixels.
void Celdas(plat::Surface& s, const RecursosInformacion& r, const char* nombre, int x, int y, int ancho, double valor,
            double total) {
    const plat::ImageItem* e = r.Imagen(nombre);
    if (!e || total <= 0 || e->Width() <= 0) return;
    // Only whole cells count. With ancho 100, half of total and cells 5 wide, 100 × 0.5 / 5 gives
    // 10 cells. A negative value gives a count the loop never enters.
    const int n = static_cast<int>(ancho * valor / total / e->Width());
    for (int i = 0; i < n; ++i) DibujarImagen(s, r, nombre, x + i * e->Width(), y, 0);
}

void Estilo2(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v, const EstadoPaneles& e) {
    const DisenoOSD& d = r.Diseno;
    // The backing goes down first, then the rev scale, then "Rev" over both, so the order of these
    // three calls decides what covers what.
    DibujarImagen(s, r, "Rev2", d.RevX, d.RevY, 0, r.AlphaOSD ? d.AlphaRevoluciones : 255);
    if (v.AnguloValido && d.Aguja_Grados != 0) {
        // The peak's share of the sweep picks the cell: start 45, sweep 270 and peak 180 give 135
        // × 42 / 270 = 21. A peak at the end of the sweep would give 42, hence the cap at 41, and
        // one before the start is raised to 0 when drawn.
        const int celda = static_cast<int>(std::min((e.AgujaPico - d.Aguja_Inicio) * kCeldasEscala / static_cast<double>(d.Aguja_Grados), 41.0));
        DibujarImagen(s, r, "vel_verde2", d.Revoluciones_X, d.Revoluciones_Y, std::max(celda, 0));
    }
    DibujarImagen(s, r, "Rev", d.RevX, d.RevY, 0);
    if (plat::ImageItem* aguja = r.Imagen("vel_verde1"); aguja && v.AnguloValido) {
        const int w = aguja->Width(), h = aguja->Height();
        // DrawRotate receives the angle in 256ths of a turn, so 90 degrees becomes 64. The
        // rectangle is centred on Aguja_X, Aguja_Y.
        aguja->DrawRotate(s, plat::Rect{d.Aguja_X - w / 2, d.Aguja_Y - h / 2, w, h}, 0,
                          static_cast<int>(v.Angulo * 256 / 360));
    }
    // Pedal bars grow by one pixel per cell, cell i landing at x + i. A pedal at 128 is full: a
    // picture 100 wide at 64 gives w = 50 and draws cells 0 to 50. At zero the early return
    // matters, since the inclusive loop would still draw cell 0.
    auto barra = [&](const char* nombre, int valor, int x, int y) {
        const plat::ImageItem* b = r.Imagen(nombre);
        if (!b || valor <= 0) return;
        const int w = b->Width() * valor / 128;
        for (int i = 0; i <= w; ++i) DibujarImagen(s, r, nombre, x + i, y, i);
    };
    barra("Acelerador", v.Acelerador, d.Acelerador_X, d.Acelerador_Y);
    barra("Freno", v.Freno, d.Freno_X, d.Freno_Y);
    if (r.Fuentes) {
        // Neutral and reverse both arrive as 0, which shows 0 in the middle, nothing on the left
        // and 1 on the right. In the top gear the right side stays empty.
        const int g = v.NumeroMarcha;
        if (g > 0) DibujarTexto(s, &r.Fuentes->DXPF_RPM_Marchas2, d.Marcha_Xizq, d.Marcha_Yizq, std::to_string(g - 1), 0);
        DibujarTexto(s, &r.Fuentes->DXPF_RPM_Marchas1, d.Marcha_X, d.Marcha_Y, std::to_string(g), 0);
        if (g < r.Marchas.NumeroMarchas)
            DibujarTexto(s, &r.Fuentes->DXPF_RPM_Marchas2, d.Marcha_Xder, d.Marcha_Yder, std::to_string(g + 1), 0);
        if (r.Marchas.DivVelocidad > 0) {
            // The absolute value keeps reverse from showing a minus sign. Digits are truncated
            // while the text's last argument is rounded, moving one step per 20 km/h: 160 gives 8.
            const double kmh = std::fabs(v.Velocidad / r.Marchas.DivVelocidad);
            DibujarTexto(s, &r.Fuentes->DXPF_RPM_Velocidad, d.Velocidad_X, d.Velocidad_Y,
                         Cifras(static_cast<int>(kmh), 3), static_cast<int>(rtl::Round(kmh / 20)));
        }
    }
    DibujarImagen(s, r, "vel_verde3", d.DRS_X, d.DRS_Y, v.FotogramaDRS);
    DibujarImagen(s, r, "vel_verde4", d.Temperatura_X, d.Temperatura_Y, v.Temperatura);
    if (v.Kers) {
        DibujarImagen(s, r, "vel_verde5", d.Kers_X, d.Kers_Y, 1);
        const plat::ImageItem* b = r.Imagen("vel_verde6");
        // The capacity is a setting: none draws no bar.
        if (b && r.MaxTiempoKers > 0) {
            const int h = b->Height();
            // Fills from the bottom, each cell at its own height in the picture. With h = 40 and
            // half the capacity, n is 20 and cells 39 down to 20 are drawn. The clamp keeps the
            // cell index from going below 0 when the energy exceeds the capacity.
            const int n = std::clamp(static_cast<int>(h * v.EnergiaKers / r.MaxTiempoKers), 0, h);
            for (int i = 1; i <= n; ++i) DibujarImagen(s, r, "vel_verde6", d.Kers_X, d.Kers_Y + h - i, h - i);
        }
        // Drawn last so that the in-use frame covers the bar as well as the base.
        if (v.KersEnUso) DibujarImagen(s, r, "vel_verde5", d.Kers_X, d.Kers_Y, 2);
    } else {
        DibujarImagen(s, r, "vel_verde5", d.Kers_X, d.Kers_Y, 0);
    }
    if (v.Gauge) {
        DibujarImagen(s, r, "Gas", d.Gasolina_X, d.Gasolina_Y, 1);
        const plat::ImageItem* b = r.Imagen("vel_amarillo1");
        // The tank size is a slider's maximum: none draws no bar.
        if (b && v.Gasolina > 0 && r.MaxGasolina > 0) {
            const int h = b->Height();
            // Capping at h - 1 stops the loop, which includes n, at cell 1 when the tank is full
            // or holds more than MaxGasolina.
            const int n = std::clamp(static_cast<int>(v.Gasolina * h / r.MaxGasolina), 0, h - 1);
            for (int c = 0; c <= n; ++c) DibujarImagen(s, r, "vel_amarillo1", d.Gasolina_X, d.Gasolina_Y + h - c, h - c);
        }
        if (r.Fuentes) DibujarTexto(s, &r.Fuentes->DXPF_RPM_Litros, d.Litros_X, d.Litros_Y, v.TextoGasolina, 0);
    } else {
        DibujarImagen(s, r, "Gas", d.Gasolina_X, d.Gasolina_Y, 0);
    }
}

// Takes the positions from the caller because Clasico uses the skin's own and DibujarKersCompacto
// moves the same group to a corner. The bar lies between the background and the "KersOn" picture,
// so it has to be drawn between them.
void KersClasico(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v, int x, int y, int bx,
                 int by) {
    const DisenoOSD& d = r.Diseno;
    if (v.Kers) {
        DibujarImagen(s, r, v.KersEnUso ? "KersAmarillo" : "KersGris", x, y, 0);
        if (r.MaxTiempoKers > 0) Celdas(s, r, "KersBarra", bx, by, d.KersBarra_W, v.EnergiaKers, r.MaxTiempoKers);
        DibujarImagen(s, r, "KersOn", x, y, 0);
    } else {
        DibujarImagen(s, r, "KersGris", x, y, 0);
        DibujarImagen(s, r, "KersOff", x, y, 0);
    }
}

void Clasico(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v) {
    const DisenoOSD& d = r.Diseno;
    if (r.AlphaOSD)
        DibujarImagen(s, r, "Rev", d.RevX, d.RevY, 0, d.AlphaRevoluciones);
    else
        DibujarImagen(s, r, "RevNoDo3D", d.RevX, d.RevY, 0);
    DibujarImagen(s, r, "Rev2", d.RevX, d.RevY, 0);
    KersClasico(s, r, v, d.Kers_X, d.Kers_Y, d.KersBarra_X, d.KersBarra_Y);
    if (r.Marchas.DivVelocidad > 0) {
        // Lamps follow the speed's size, so reversing lights them too. The result is at most 18,
        // which keeps both the table and PosicionLampara within range.
        const int lit = LucesVelocidad(std::fabs(v.Velocidad / r.Marchas.DivVelocidad));
        for (int i = 0; i < lit; ++i) {
            const PuntoOSD& p = PosicionLampara(d, i);
            DibujarImagen(s, r, kLamparas[i].nombre, p.X, p.Y, 0);
        }
    }
    if (v.Gauge) DibujarImagen(s, r, "Gas", d.Gasolina_X, d.Gasolina_Y, 0);
    // Both pedals use 128 as full travel, the same scale as the bars of Estilo2.
    Celdas(s, r, "Acelerador", d.Acelerador_X, d.Acelerador_Y, d.Acelerador_W, v.Acelerador, 128);
    Celdas(s, r, "Freno", d.Freno_X, d.Freno_Y, d.Freno_W, v.Freno, 128);
}

}  // namespace

// The order of the tests is a priority: an open wing gives 3 even when DRS is no longer available
// or allowed, and availability outranks permission.
int FotogramaDRS(bool hayDRS, bool abierto, bool disponible, bool permitido) {
    if (!hayDRS) return 0;
    return abierto ? 3 : disponible ? 4 : permitido ? 2 : 1;
}

int FotogramaTemperatura(double temperatura, bool simulacion) {
    if (!simulacion) return 0;
    // A temperature of 10200 gives frame 12. Anything that rounds to 0 or less still shows frame
    // 1, so frame 0 is left to mean no simulation.
    return static_cast<int>(std::clamp<int64_t>(rtl::Round(temperatura / 850), 1, 21));
}

// The comparison is strict: standing still lights nothing, exactly 40 lights one lamp and 41
// lights two.
int LucesVelocidad(double kmh) {
    int n = 0;
    for (const Lampara& l : kLamparas)
        if (kmh > l.umbral) ++n;
    return n;
}

// Call once per frame, since each call adds its lag to the wait. With a lag of 20 the wait reaches
// 1500 after 75 calls and the fall begins on the 76th, 5 degrees at a time. The wait is not reset
// while falling, so the fall goes on until the needle meets or passes the peak; the peak then
// snaps to the needle and the wait starts again.
void AvanzarAgujaPico(EstadoPaneles& e, double angulo, int lag) {
    if (e.AgujaPico > angulo) {
        e.EsperaAgujaPico += lag;
        if (e.EsperaAgujaPico > kEsperaPico) e.AgujaPico -= static_cast<int32_t>(rtl::Round(lag / 4.0));
    } else {
        e.AgujaPico = static_cast<int32_t>(rtl::Round(angulo));
        e.EsperaAgujaPico = 0;
    }
}

ValoresSalpicadero ValoresCoche(const TCoche* c, const RecursosInformacion& r, const SesionSalpicadero& s) {
    ValoresSalpicadero v;
    if (!c) return v;
    v.Temperatura = FotogramaTemperatura(c->TemperaturaMotor, s.Simulacion);
    const int rango = r.Marchas.TopeRevoluciones - r.Marchas.MinRevoluciones;
    // A skin whose rev range is empty measures nothing.
    v.AnguloValido = rango != 0;
    // The cast keeps the division from truncating to whole numbers. With revs from 0 to 18000, a
    // sweep of 270 and a start of 45, 9000 revs give 0.5 × 270 + 45 = 180 degrees. Without a range
    // the angle stays 0.
    if (v.AnguloValido)
        v.Angulo = static_cast<double>(c->Revoluciones - r.Marchas.MinRevoluciones) / rango * r.Diseno.Aguja_Grados +
                   r.Diseno.Aguja_Inicio;
    v.Velocidad = c->Velocidad + c->VelocidadRebufo + c->VelocidadKers;
    v.Acelerador = static_cast<int>(rtl::Round(c->Acelerador));
    v.Freno = static_cast<int>(rtl::Round(c->Freno));
    v.Marcha = c->Marcha == 0 ? "N" : c->Marcha < 0 ? "R" : std::to_string(c->Marcha);
    // Reverse is folded into 0 here; only the text in Marcha tells it from neutral.
    v.NumeroMarcha = c->Marcha > 0 ? c->Marcha : 0;
    v.Gasolina = c->Gasolina;
    // Litres are rounded but the laps they last are truncated, so a lap that can't be completed is
    // not counted: 50.6 litres at 2.5 a lap read "51/20". With no consumption set, "?" takes the
    // place of a division by zero.
    const int litros = static_cast<int>(rtl::Round(c->Gasolina));
    v.TextoGasolina = c->SetUpConsumo != 0
                          ? std::to_string(litros) + "/" + std::to_string(static_cast<int>(c->Gasolina / c->SetUpConsumo))
                          : std::to_string(litros) + "/?";
    v.Gauge = c->Local && !c->Bot && s.Gasolina;
    // In session types 4 and 5 the car's DRSActivado is required; in the others the weather value
    // alone decides, 64 being the highest that allows it.
    const bool permitido = s.ValorMeteo < 65 && (c->DRSActivado || (s.TipoSesion != 4 && s.TipoSesion != 5));
    v.FotogramaDRS = FotogramaDRS(s.HayDRS, c->DRSAbierto, c->DRSDisponible, permitido);
    v.Kers = c->TieneKers;
    v.KersEnUso = c->KersPulsado;
    v.EnergiaKers = c->EnergiaKers;
    return v;
}

void DibujarSalpicadero(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v,
                        EstadoPaneles& e, int lag) {
    // Must come before the drawing so that Estilo2 shows this frame's peak. It also runs for the
    // classic style, whose needles are drawn separately by DibujarAgujasClasicas from the same
    // state.
    AvanzarAgujaPico(e, v.Angulo, lag);
    if (r.Rpm2)
        Estilo2(s, r, v, e);
    else
        Clasico(s, r, v);
}

void DibujarKersCompacto(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v) {
    const DisenoOSD& d = r.Diseno;
    const int x = s.Width() - 140, y = 2;
    // Keeps the skin's offset between picture and bar, so the group moves as one.
    KersClasico(s, r, v, x, y, x + d.KersBarra_X - d.Kers_X, y + d.KersBarra_Y - d.Kers_Y);
}

namespace {

// Segments from radius −sr to r about (x, y) at angles a (degrees, 0 down).
void Segmento(plat::Surface& s, int x, int y, int sr, int r, double a, plat::Color c, int ancho) {
    // Angle 0 points down and 90 points left, so growing angles turn clockwise on screen. The
    // first end, at sr, is the tail on the opposite side of the centre.
    const double rad = std::fabs(a) * M_PI / 180;
    s.Line(x + static_cast<int>(rtl::Round(std::sin(rad) * sr)), y - static_cast<int>(rtl::Round(std::cos(rad) * sr)),
           x - static_cast<int>(rtl::Round(std::sin(rad) * r)), y + static_cast<int>(rtl::Round(std::cos(rad) * r)), c,
           std::max(ancho, 1));
}

// A needle drawn up to `hasta` degrees: from `inicio` (the ring) or just
// before the needle, in steps of `paso`; a negative sweep runs backwards.
void Abanico(plat::Surface& s, int x, int y, int sr, int r, double inicio, bool corona, double hasta, double paso,
             double margen, bool atras, plat::Color c, int ancho) {
    const int kMaximo = 4000;  // a skin's odd sweep never loops for long
    int n = 0;
    // Without the ring the start lies just short of the target: with hasta 100, margin 0.5 and
    // step 0.5 a single segment is drawn at 99.5. With the ring from 0 the same call draws 200
    // segments. The step must be above zero to make progress; the callers hold it to a minimum.
    if (atras) {
        for (double a = corona ? inicio : hasta + margen; a > hasta && n < kMaximo; a -= paso, ++n)
            Segmento(s, x, y, sr, r, a, c, ancho);
    } else {
        for (double a = corona ? inicio : hasta - margen; a < hasta && n < kMaximo; a += paso, ++n)
            Segmento(s, x, y, sr, r, a, c, ancho);
    }
}

void TextoSombra(plat::Surface& s, int x, int y, int desplazamiento, const std::string& t, const std::string& fuente,
                 int tam, int32_t color, bool negrita) {
    if (t.empty()) return;
    // The black copy goes first so the coloured text covers it; an offset of 0 means no shadow.
    plat::Font f{fuente, tam, negrita, plat::MakeColor(0, 0, 0)};
    if (desplazamiento) plat::TextOut(s, x + desplazamiento, y + desplazamiento, t, f);
    f.FontColor = static_cast<plat::Color>(color);
    plat::TextOut(s, x, y, t, f);
}

}  // namespace

void DibujarAgujasClasicas(plat::Surface& s, const RecursosInformacion& r, const ValoresSalpicadero& v,
                           const EstadoPaneles& e) {
    const DisenoOSD& d = r.Diseno;
    if (v.Gauge && r.MaxGasolina > 0) {
        const double aguja = v.Gasolina / r.MaxGasolina * d.AgujaG_Grados + d.AgujaG_Inicio;
        // The step grows with the line width, as wide segments overlap: a width of 4 gives 0.75
        // degrees. A negative sweep is passed on as backwards, since the needle then falls below
        // its start as the tank fills.
        Abanico(s, d.AgujaG_X, d.AgujaG_Y, d.AgujaG_SR, d.AgujaG_R, d.AgujaG_Inicio, d.AgujaG_Corona, aguja,
                std::max(d.AgujaG_A / 4.0 - 0.25, 0.25), 0.25, d.AgujaG_Grados < 0,
                static_cast<plat::Color>(d.AgujaG_Color), d.AgujaG_A);
        TextoSombra(s, d.Litros_X, d.Litros_Y, 1, v.TextoGasolina, d.Litros_Font, d.Litros_TamFont, d.Litros_ColorFont,
                    true);
    }
    if (v.AnguloValido) {
        // The peak goes first so that the live needle lies over it when the two meet.
        Abanico(s, d.Aguja_X, d.Aguja_Y, d.AgujaMax_SR, d.AgujaMax_R, 0, d.AgujaMax_Corona, e.AgujaPico,
                std::max(d.AgujaMax_A / 2.0 - 0.5, 0.5), 0.5, false, static_cast<plat::Color>(d.AgujaMax_Color),
                d.AgujaMax_A);
        Abanico(s, d.Aguja_X, d.Aguja_Y, d.Aguja_SR, d.Aguja_R, 0, d.Aguja_Corona, v.Angulo,
                std::max(d.Aguja_A / 2.0 - 0.5, 0.5), 0.5, false, static_cast<plat::Color>(d.Aguja_Color), d.Aguja_A);
    }
    TextoSombra(s, d.Acelerador_Texto_X, d.Acelerador_Texto_Y, 0, d.Acelerador_Texto, d.Acelerador_Font,
                d.Acelerador_TamFont, d.Acelerador_ColorFont, true);
    if (v.FotogramaDRS == 3 || v.FotogramaDRS == 4) {
        // DRS_W and DRS_H act as the right and bottom edges, not as sizes: X 100 and W 160 make a
        // box 60 wide.
        s.FillRect(plat::Rect{d.DRS_X, d.DRS_Y, d.DRS_W - d.DRS_X, d.DRS_H - d.DRS_Y},
                   static_cast<plat::Color>(v.FotogramaDRS == 3 ? d.DRS_ColorAbierto : d.DRS_ColorDisponible));
        TextoSombra(s, d.DRS_Texto_X, d.DRS_Texto_Y, 0, d.DRS_Texto, d.DRS_Font, d.DRS_TamFont, d.DRS_ColorFont, false);
    }
    TextoSombra(s, d.Freno_Texto_X, d.Freno_Texto_Y, 0, d.Freno_Texto, d.Acelerador_Font, d.Acelerador_TamFont,
                d.Acelerador_ColorFont, true);
    TextoSombra(s, d.Marcha_X, d.Marcha_Y, 2, d.Marcha_Texto + " " + v.Marcha, d.Marcha_Font, d.Marcha_TamFont,
                d.Marcha_ColorFont, false);
    if (r.Marchas.DivVelocidad > 0)
        TextoSombra(s, d.Velocidad_X, d.Velocidad_Y, 1,
                    Cifras(static_cast<int>(std::fabs(v.Velocidad / r.Marchas.DivVelocidad)), 3), d.Velocidad_Font,
                    d.Velocidad_TamFont, d.Velocidad_ColorFont, true);
}
