/*
 * Fills, times and draws the single board kept in PanelTVCarrera, and the radio banner that
 * EstadoPaneles keeps apart from it. A filler stores a kind, a duration and text lines;
 * DibujarPanelTV places the board by its kind and DibujarTablero reads the lines by fixed index,
 * so the order of the lines is a contract between the two. AvanzarPanelTV counts the time down and
 * empties the board. Drawing changes state too: it advances the banner's clock, may end the ghost
 * board and uses up the lines of the pit board.
 */
#include "race/informacion/panel_tv.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/textos.h"
#include "engine/comun/tipos.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "race/informacion/textos_diferencia.h"

namespace {

// Both the banner's length and its resting value: a clock held at 3000 means no banner.
constexpr int kDuracionRadio = 3000;

// w and h fix the board's origin, derecha is measured from its left edge, and abajo is the gap
// left below the rectangle at the bottom of the surface.
struct Medidas {
    int w, h, derecha, abajo;
};

// (w, h) of the board and its rectangle's right and bottom from X0 and H.
bool MedidasPanel(int tipo, Medidas& m) {
    // Kinds without a case here, such as PanelPosiciones, return false and so are never drawn.
    switch (tipo) {
        case PanelPole:
        case PanelVueltaRapida: m = {550, 75, 229, 47}; return true;
        case PanelPiloto: m = {550, 75, 175, 37}; return true;
        case PanelVueltaEnCurso:
        case PanelParcial:
        case PanelVuelta: m = {550, 75, 162, 18}; return true;
        case PanelGanador: m = {550, 94, 325, 37}; return true;
        case PanelBoxes: m = {550, 94, 250, 37}; return true;
        case PanelComparacion: m = {400, 56, 364, 37}; return true;
        case PanelTelemetria: m = {550, 105, 475, 41}; return true;
        case PanelControlCarrera: m = {700, 100, 50, 43}; return true;
        case PanelTelemetriaFantasma: m = {550, 105, 200, 41}; return true;
        default: return false;
    }
}

// Lets the drawing code index past the end. The empty string is static, so the returned reference
// outlives the call.
const std::string& Linea(const std::vector<std::string>& l, size_t i) {
    static const std::string vacia;
    return i < l.size() ? l[i] : vacia;
}

// A whole number, or false for anything else.
bool Numero(const std::string& t, int& n) {
    const std::string s = rtl::Trim(t);
    if (s.empty()) return false;
    // The number must fill the whole trimmed text. "12a" returns false although n already holds
    // 12, while text without digits or a number too big for int leaves n as it was.
    const auto r = std::from_chars(s.data(), s.data() + s.size(), n);
    return r.ec == std::errc{} && r.ptr == s.data() + s.size();
}

std::string Recortado(const std::string& t) { return rtl::Trim(t); }

// Shifts board coordinates by the board's origin on the surface. It holds references only, so it
// must not outlive the surface or the resources; it is built anew for each drawing.
struct Pintor {
    plat::Surface& s;
    const RecursosInformacion& r;
    int x0, y0;
    const plat::PowerFont* osd() const { return r.Fuentes ? &r.Fuentes->DXPF_OSD : nullptr; }
    const plat::PowerFont* posicion() const { return r.Fuentes ? &r.Fuentes->DXPF_OSD_Posicion : nullptr; }
    void img(const char* n, int x, int y, int f, int alpha = 255) const { DibujarImagen(s, r, n, x0 + x, y0 + y, f, alpha); }
    void txt(int x, int y, const std::string& t, int fila) const { DibujarTexto(s, osd(), x0 + x, y0 + y, t, fila); }
    // Gives 0 for a missing picture, so callers test it before using it as a modulus.
    int frames(const char* n) const {
        const plat::ImageItem* e = r.Imagen(n);
        return e ? e->PatternCount() : 0;
    }
    void bandera(const std::vector<std::string>& imagenes, int x, int y) const {
        int i = 0;
        if (!r.Banderas || !Numero(Linea(imagenes, 0), i)) return;
        plat::ImageItem* b = r.Banderas->Items(i);
        if (b && !b->Drawing().Empty()) b->Draw(s, x0 + x, y0 + y, 0);
    }
    // The position box and its number; "1" the leader's look.
    void cajaPosicion(const std::string& pos, int x, int y, int tx1, int txN, int ty) const {
        const bool primero = pos == "1";
        img("OSD017", x, y, primero ? 0 : 1);
        // Two-character positions start at txN, further left, to stay centred in the box; "1" and
        // other single characters start at tx1.
        DibujarTexto(s, posicion(), x0 + (primero || pos.size() < 2 ? tx1 : txN), y0 + ty, pos, primero ? 0 : 1);
    }
};

// Draws a bar as successive frames, each one pixel further right. The scale is 128: with a width
// of 200, valor 64 gives w = 100 and frames 0 to 100, or fewer if the picture has fewer. Values
// above 128 are drawn as 128.
void Barra(const Pintor& p, const char* nombre, int valor, int x, int y) {
    const plat::ImageItem* e = p.r.Imagen(nombre);
    if (!e || valor <= 0) return;
    const int w = e->Width() * std::min(valor, 128) / 128;
    const int n = e->PatternCount();
    for (int i = 0; i <= w && i < n; ++i) p.img(nombre, x + i, y, i);
}

// One telemetry panel (kinds 12 and 14) from nine lines at offset d.
void Telemetria(const Pintor& p, const std::vector<std::string>& l, size_t base, int d) {
    p.txt(16 + d, 33, Linea(l, base), 0);
    p.txt(6 + d, 52, Linea(l, base + 1), 1);
    int v = 0;
    if (Numero(Linea(l, base + 2), v)) Barra(p, "OSD002", v, 34 + d, 2);
    if (Numero(Linea(l, base + 3), v)) Barra(p, "OSD003", v, 34 + d, 16);
    // The divisor must be positive before it is used, and fabs drops the sign. With a divisor of
    // 10, a raw 3000 shows "300" in colour row 15, because the row goes up by one every 20.
    if (Numero(Linea(l, base + 4), v) && p.r.Marchas.DivVelocidad > 0) {
        const double kmh = std::fabs(static_cast<double>(v) / p.r.Marchas.DivVelocidad);
        char t[16];
        std::snprintf(t, sizeof t, "%03d", static_cast<int>(kmh));
        DibujarTexto(p.s, p.r.Fuentes ? &p.r.Fuentes->DXPF_OSD_Velocidad : nullptr, p.x0 + 99 + d, p.y0 + 4, t,
                     static_cast<int>(rtl::Round(kmh / 20)));
    }
    if (Numero(Linea(l, base + 5), v)) p.img("vel_verde3", 142 + d, 4, v);
    // Anything but "1" here leaves frame 0 and skips both the charge bar and the last frame below.
    if (Linea(l, base + 6) != "1") {
        p.img("OSD004", 178 + d, 4, 0);
        return;
    }
    p.img("OSD004", 178 + d, 4, 1);
    const plat::ImageItem* barra = p.r.Imagen("OSD005");
    // The capacity comes from the configuration: none draws no bar.
    if (barra && p.r.MaxTiempoKers > 0 && Numero(Linea(l, base + 7), v)) {
        // The bar fills from the bottom up. With a capacity of 4096, a height of 40 and v = 2048,
        // n is 20: frame 39 goes at y 43 first and frame 20 at y 24 last. The clamp keeps the
        // frame index inside the picture when v is out of range.
        const int h = barra->Height();
        const int n = std::clamp(v * h / p.r.MaxTiempoKers, 0, h);
        for (int i = 0; i < n; ++i) p.img("OSD005", 178 + d, h - i + 3, h - i - 1);
    }
    if (Linea(l, base + 8) == "1") p.img("OSD004", 178 + d, 4, 2);
}

// Has to be drawn before Telemetria, whose texts and bars go on top of it.
void FondoTelemetria(const Pintor& p, int d) {
    p.img("OSD007", d, 0, 0, p.r.AlphaOSD ? p.r.Diseno.AlphaOSD : 255);
    p.img("OSD006", d, 0, 0);
    p.img("OSD010", d, 30, 0);
}

void DibujarTablero(const Pintor& p, PanelTVCarrera& tv, int tipo) {
    const auto& l = tv.Lineas;
    auto L = [&](size_t i) -> const std::string& { return Linea(l, i); };
    switch (tipo) {
        case PanelPole:
        case PanelVueltaRapida: {
            // The frame follows the time left, which counts down, so the animation steps backwards
            // through the frames: 3000 / 80 is 37, which with 10 frames is frame 7.
            const int n = p.frames("OSD013");
            p.img("OSD013", 0, 0, n > 0 ? (tv.Tiempo / 80) % n : 0);
            p.txt(16, 3, L(0), 0);
            p.txt(6, 22, L(1), 1);
            p.txt(165, 22, L(2), 6);
            p.bandera(tv.Lineas2, 142, 0);
            break;
        }
        case PanelPiloto:
            p.img("OSD010", 0, 0, 0);
            p.txt(16, 3, L(0), 0);
            p.txt(6, 22, L(1), 1);
            if (!L(2).empty()) p.cajaPosicion(L(2), 158, 0, 167, 160, 8);
            if (!L(5).empty()) {
                int f = 0;
                if (Numero(L(5), f)) p.img("OSD024", 200, 0, f);
                p.txt(220, 3, L(3), 0);
                p.txt(202, 22, L(4), 0);
            }
            p.bandera(tv.Lineas2, 144, 0);
            break;
        case PanelVueltaEnCurso:
            if (!L(3).empty()) {
                p.img("OSD022", 0, 0, 1);
                p.txt(0, 41, "1", 3);
                p.txt(40, 41, L(3), 3);
            } else {
                p.img("OSD022", 0, 0, 0);
            }
            p.txt(26, 3, L(0), 0);
            DibujarTexto(p.s, p.osd(), p.x0 + 16, p.y0 + 22, L(1), 0, 255);
            break;
        case PanelParcial:
        case PanelVuelta: {
            // The sign inside the gap text picks the picture and the colour row: plus gives frame
            // 3 and row 4, minus gives frame 2 and row 2. A text with neither leaves the plain
            // picture and is not drawn.
            const std::string& g = L(4);
            const bool mas = g.find('+') != std::string::npos, menos = g.find('-') != std::string::npos;
            if (mas) {
                p.img("OSD022", 0, 0, 3);
                p.txt(0, 41, "1", 3);
                p.txt(40, 41, g, 4);
            } else if (menos) {
                p.img("OSD022", 0, 0, 2);
                p.txt(0, 41, "1", 3);
                p.txt(40, 41, g, 2);
            } else {
                p.img("OSD022", 0, 0, 0);
            }
            p.txt(26, 3, L(0), 0);
            p.txt(16, 22, L(1), 0);
            if (tipo == PanelVuelta && !L(5).empty()) p.cajaPosicion(L(5), 143, 0, 152, 145, 8);
            break;
        }
        case PanelGanador: {
            const int n = p.frames("OSD021");
            p.img("OSD021", 0, 0, n > 0 ? (tv.Tiempo / 128) % n : 0);
            p.txt(16, 22, L(0), 0);
            p.txt(6, 41, L(1), 1);
            p.txt(195, 3, L(2), 0);
            p.txt(185, 22, L(3), 0);
            p.txt(175, 41, L(4), 0);
            p.bandera(tv.Lineas2, 144, 19);
            break;
        }
        case PanelBoxes: {
            if (l.size() <= 4) break;
            // Draws one car from the five lines starting at b. Phases "1" to "3" choose the frame
            // and the colour row of line b + 3; phase "0" uses a shorter layout with lines b and b
            // + 2. The position box is drawn in either case.
            auto coche = [&](size_t b, int dx, int pitX, int fase0X, int posX, int posTx1, int posTxN) {
                const std::string& fase = L(b + 4);
                if (fase != "0" && !fase.empty() && fase[0] >= '1' && fase[0] <= '3') {
                    const int f = fase[0] - '0';
                    p.img("OSD020", dx, 0, f);
                    p.txt(pitX, 41, L(b + 3), f == 1 ? 0 : f == 2 ? 2 : 4);
                    p.txt(dx + 26, 3, L(b), 0);
                    p.txt(pitX + 10, 22, L(b + 2), 0);
                } else if (fase == "0") {
                    p.img("OSD020", dx, 0, 0);
                    p.txt(fase0X, 22, L(b), 0);
                    p.txt(pitX, 41, L(b + 2), 0);
                }
                p.cajaPosicion(L(b + 1), posX, 19, posTx1, posTxN, 27);
            };
            coche(0, 0, 100, 16, 158, 167, 160);
            if (l.size() > 8) coche(5, 340, 440, 356, 297, 306, 299);
            // The lines serve one drawing only; until they are filled again, the size test above
            // skips the board.
            tv.Lineas.clear();
            break;
        }
        case PanelComparacion: {
            // Positions: negative for a local human driver.
            auto aspecto = [](const std::string& pos, int& frame, int& filaNum, int& filaNom) {
                if (!pos.empty() && pos[0] == '-') frame = 21, filaNum = 7, filaNom = 7;
                else if (pos == "1") frame = 0, filaNum = 3, filaNom = 3;
                else frame = 8, filaNum = 1, filaNom = 0;
            };
            auto coche = [&](const std::string& pos, const std::string& nombre, int dx) {
                int frame, fn, fm;
                aspecto(pos, frame, fn, fm);
                p.img("OSD014", dx, 0, frame);
                int n = 0;
                // The minus sign only selects the look and is not shown: "-12" is drawn as 12 with
                // frame 21. Numbers above 8 start three pixels further left.
                const bool num = Numero(pos, n);
                const std::string abs = num ? std::to_string(std::abs(n)) : pos;
                p.txt(dx + (std::abs(n) > 8 ? -1 : 2), 2, abs, fn);
                p.txt(dx + 25, 2, Recortado(nombre), fm);
            };
            coche(L(0), L(1), 0);
            p.img("OSD014", 138, 0, 34);
            p.txt(146, 2, "+" + L(2), 0);
            coche(L(3), L(4), 213);
            break;
        }
        case PanelTelemetria:
            FondoTelemetria(p, 0);
            // Both backgrounds go down before either car's data.
            FondoTelemetria(p, 300);
            Telemetria(p, l, 0, 0);
            Telemetria(p, l, 10, 300);
            break;
        case PanelControlCarrera:
            p.img("OSD012", 0, 0, 0);
            p.txt(6, 22, L(1), 1);
            p.txt(6, 41, L(2), 1);
            break;
        case PanelTelemetriaFantasma:
            FondoTelemetria(p, 0);
            Telemetria(p, l, 0, 0);
            break;
        default: break;
    }
}

}  // namespace

// For PanelPiloto on 1024 x 768, x0 is (1024 - 550) / 2 = 237, which gives the rectangle 237, 693,
// 412, 731.
std::array<int32_t, 4> RectanguloPanelTV(int tipo, int ancho, int alto, size_t lineas) {
    Medidas m{};
    if (!MedidasPanel(tipo, m)) return {};
    const int x0 = static_cast<int>(rtl::Round((ancho - m.w) / 2.0));
    const int derecha = tipo == PanelBoxes && lineas > 8 ? 550 : m.derecha;
    return {x0, alto - m.h, x0 + derecha, alto - m.abajo};
}

std::array<int32_t, 4> RectanguloRadio(int ancho, int alto) {
    // On 1024 x 768 this gives 662, 493, 814, 531.
    const int x0 = static_cast<int>(rtl::Round(ancho / 2.0 + 150));
    return {x0, alto - 275, x0 + 152, alto - 237};
}

void DibujarPanelTV(plat::Surface& s, const RecursosInformacion& r, PanelTVCarrera& tv, EstadoPaneles& e,
                    std::array<int32_t, 4>& rect, int lag, int tipoSesion) {
    const int W = s.Width(), H = s.Height();
    // The team-radio banner runs on its own clock, whatever the board.
    e.TiempoRadio += lag;
    // The clock moves before this test, so with a lag of 16 the first frame is drawn at 16. Once
    // the time is over, the clock is put back to 3000 on every call and does not keep growing.
    if (e.TiempoRadio < kDuracionRadio && !e.AvisoRadio.empty()) {
        rect = RectanguloRadio(W, H);
        const Pintor p{s, r, rect[0], rect[1]};
        p.img("OSD016", 0, 0, 0);
        const int n = p.frames("OSD018");
        p.img("OSD018", 84, 20, n > 0 ? (e.TiempoRadio / 64) % n : 0);
        p.txt(16, 3, e.AvisoRadio, 0);
    } else {
        e.TiempoRadio = kDuracionRadio;
        e.AvisoRadio.clear();
    }
    int tipo = tv.Tipo;
    // Only the kind is reset here; the lines stay until something replaces them.
    if (tipo == PanelTelemetriaFantasma && (!e.SiguiendoFantasma || tipoSesion == 5)) tv.Tipo = tipo = PanelNinguno;
    Medidas m{};
    // Without a board, rect keeps the banner's rectangle if one was drawn, or else whatever the
    // caller had in it.
    if (!MedidasPanel(tipo, m)) return;
    // Must come before DibujarTablero, which empties the pit board's lines: their count decides
    // whether the rectangle reaches the second car.
    rect = RectanguloPanelTV(tipo, W, H, tv.Lineas.size());
    DibujarTablero(Pintor{s, r, rect[0], rect[1]}, tv, tipo);
}

void AvanzarPanelTV(PanelTVCarrera& tv, const EstadoPaneles& e, int lag) {
    // The ghost board ignores Tiempo and depends on the camera alone.
    if (tv.Tipo == PanelTelemetriaFantasma) {
        if (!e.SiguiendoFantasma) tv.Tipo = PanelNinguno;
        return;
    }
    if (tv.Tiempo > 0) tv.Tiempo -= lag;
    // Expiry takes effect in the same call: 10 ms left with a lag of 16 gives -6 and clears the
    // board. A kind set without a positive time is therefore gone at the next call.
    if (tv.Tiempo <= 0 && tv.Tipo != PanelNinguno) {
        tv.Tipo = PanelNinguno;
        tv.Lineas.clear();
        tv.Lineas2.clear();
    }
}

void MostrarRadio(EstadoPaneles& e, const TCoche& coche) {
    // Restarting the clock lets a new message replace a banner still on screen.
    e.TiempoRadio = 0;
    e.AvisoRadio = Capitalizar(coche.Nombre);
}

void MostrarPanelPiloto(PanelTVCarrera& tv, const TCoche& coche, const DatosPiloto& d) {
    tv.Tipo = PanelPiloto;
    tv.Tiempo = 3000;
    tv.Lineas = {Capitalizar(coche.Nombre), coche.Escuderia};
    // Adds position, time, gap and tyre entry, or four empty lines when the time is not below the
    // limit; either way the line added after them keeps its index.
    auto tiempos = [&](double mejor) {
        if (mejor < LimiteTiempoValido) {
            tv.Lineas.push_back(std::to_string(coche.PosicionCarrera()));
            tv.Lineas.push_back(FormatoTiempoMs(mejor));
            // The driver who holds the session best gets an empty gap. Otherwise 83500 against
            // 83000 gives a plus sign and the formatted 500.
            tv.Lineas.push_back(mejor == d.VueltaRapidaSesion ? "" : "+" + FormatoTiempoMs(mejor - d.VueltaRapidaSesion));
            tv.Lineas.push_back(d.OpcionRuedas ? std::to_string(coche.SetUpRuedas + 1) : "0");
        } else {
            tv.Lineas.insert(tv.Lineas.end(), 4, "");
        }
    };
    switch (d.TipoSesion) {
        case 1:
        case 2: tiempos(coche.MejorVueltaPractica); break;
        case 3: tiempos(coche.MejorVueltaClasificacion); break;
        case 4:
        case 5:
            // These sessions show the position alone; the empty line at index 5 hides the time
            // block.
            tv.Lineas.push_back(std::to_string(coche.PosicionCarrera()));
            tv.Lineas.insert(tv.Lineas.end(), 3, "");
            break;
        default: break;
    }
    tv.Lineas.push_back(coche.Neumaticos);
    tv.Lineas2 = {std::to_string(d.IndiceBandera)};
}

void MostrarComparacion(PanelTVCarrera& tv, const SesionTextos& s, int indice) {
    // Index 0 is refused because the leader has no car ahead to compare with.
    if (!s.Coches || indice <= 0 || indice >= static_cast<int>(s.Coches->size())) return;
    const TCoche& delante = *(*s.Coches)[static_cast<size_t>(indice - 1)];
    const TCoche& coche = *(*s.Coches)[static_cast<size_t>(indice)];
    // The sign marks a local human driver for the board: index 3 compares positions 3 and 4, and
    // the second is stored as "-4" if that car is local and not a bot.
    auto posicion = [](const TCoche& c, int p) { return std::to_string(c.Local && !c.Bot ? -p : p); };
    tv.Tipo = PanelComparacion;
    tv.Tiempo = 4000;
    tv.Lineas = {posicion(delante, indice), Capitalizar(delante.Nombre),
                 TextoDiferenciaCoche(s, coche, indice + 1, indice - 1), posicion(coche, indice + 1),
                 Capitalizar(coche.Nombre)};
}

bool MostrarControlCarrera(PanelTVCarrera& tv, int codigo, const TCoche* coche,
                           const std::function<std::string(const std::string&)>& texto) {
    if (!coche) return false;
    auto mayus = [](std::string t) {
        for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t;
    };
    const std::string n = " " + coche->Nombre + " (" + coche->Escuderia + ")";
    std::string uno, dos;
    // Codes 1 to 6 pair the heading m190 with m191 to m196, and codes 7 to 9 pair m197 with m198
    // to m200.
    if (codigo >= 1 && codigo <= 6) {
        uno = texto("m190") + n;
        dos = texto("m" + std::to_string(190 + codigo));
    } else if (codigo >= 7 && codigo <= 9) {
        uno = texto("m197") + n;
        dos = texto("m" + std::to_string(191 + codigo));
    } else if (codigo == 10 || codigo == 11) {
        // One text holds both lines, split at the slash, and the driver goes after the second
        // part. Without a slash the whole text is the first line and the driver stands alone on
        // the second.
        const std::string m = texto("m189");
        const size_t barra = m.find('/');
        uno = m.substr(0, barra);
        dos = (barra == std::string::npos ? "" : m.substr(barra + 1, 250)) + n;
    } else if (codigo == 12) {
        uno = texto("m273") + n;
        dos = texto("m273b");
    } else if (codigo == 13) {
        // This message names no driver, and its second line stays empty.
        uno = texto("m348");
    }
    tv.Tiempo = 12000;
    tv.Tipo = PanelControlCarrera;
    tv.Lineas2.clear();
    tv.Lineas = {"Race Control"};
    // Any other code still starts the 12-second board, but adds no message lines.
    if (codigo >= 1 && codigo <= 13) {
        tv.Lineas.push_back(mayus(uno));
        tv.Lineas.push_back(mayus(dos));
    }
    return true;
}
