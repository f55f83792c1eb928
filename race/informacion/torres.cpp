/*
 * Draws the standings panels: the clock board, the race and timing towers, the ticker, the lap box
 * and the compact list. Each reads the race order in SesionPaneles, where index 0 is the leader,
 * and keeps no state of its own; the ticker's page and the timing tower's alternation come from
 * clocks in EstadoPaneles. Both towers pass the followed car's place through InicioVentanaTorre
 * and FilasTorre to choose their rows, and the ticker picks its cars with CochesPaginaTeletipo.
 * The choice of rows, texts and marks is separate from the drawing, so it can be used without a
 * surface.
 */
#include "race/informacion/torres.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/coche/coche.h"
#include "engine/comun/formato_tiempo.h"
#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "race/informacion/panel_tv.h"
#include "race/informacion/textos_diferencia.h"

namespace {

// The leader's row plus a window of 20; InicioVentanaTorre relies on that 20 when it stops the
// window at the last car.
constexpr int kFilasTorre = 21;
constexpr int kCeldasTeletipo = 7;
// Counted in the units of RelojTeletipo; a page stays up for this long.
constexpr int kPaginaTeletipo = 4000;
// Times are held as fractions of a day, so a second is 1/86400.
constexpr double kUnSegundo = 1.0 / 86400;

std::string DosCifras(int n) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d", n);
    return t;
}

std::string Corto(const TCoche& c) { return c.Nombre.substr(0, 3); }
bool Humano(const TCoche& c) { return c.Local && !c.Bot; }
bool Colocado(const TCoche& c) { return c.EstadoRedCoche != RedNoColocado; }
// In the pits: a stop under way, which every program learns from the car's
// own frames (the pit lane alone only its own program sees).
bool EnParada(const TCoche& c) { return c.ParadaEnCurso; }

const plat::PowerFont* Osd(const RecursosInformacion& r) { return r.Fuentes ? &r.Fuentes->DXPF_OSD : nullptr; }

int Coches(const SesionPaneles& p) { return p.Coches ? static_cast<int>(p.Coches->size()) : 0; }
// Does no checking: the index must be below Coches(p), which is also what covers a missing list.
const TCoche& Coche(const SesionPaneles& p, int i) { return *(*p.Coches)[static_cast<size_t>(i)]; }

// Places are 1-based, so 0 is free to mean that there is no car or that it isn't in the order. The
// search compares pointers, not names.
int PosicionDe(const SesionPaneles& p, const TCoche* c) {
    if (!c || !p.Coches) return 0;
    const auto it = std::find(p.Coches->begin(), p.Coches->end(), c);
    return it == p.Coches->end() ? 0 : static_cast<int>(it - p.Coches->begin()) + 1;
}

SesionTextos Textos(const SesionPaneles& p) {
    SesionTextos t;
    t.TipoSesion = p.TipoSesion;
    t.InicioCarrera = p.InicioCarrera;
    t.VueltasPractica = p.VueltasPractica;
    t.VueltasClasificacion = p.VueltasClasificacion;
    t.VueltasCarrera = p.VueltasCarrera;
    // Shares the list instead of copying it, so the texts follow the same order as the panel and
    // the result must not outlive the session's list.
    t.Coches = p.Coches;
    return t;
}

// y of a tower row: a 19-pixel gap below the leader when the window skips places.
int YFila(int y0, int fila, int inicio, int indice) { return y0 + fila * 19 + (inicio >= 2 && indice >= 1 ? 19 : 0) + 5; }

}  // namespace

std::string TextoReloj(const SesionPaneles& s) {
    // Type 4 switches to laps once no time is left; the other types only ever show time. Type 1
    // shows nothing, and neither does a clock that has run out.
    if (s.TipoSesion != 4 || s.TiempoRestante > 0) {
        if (s.TipoSesion == 1 || !(s.TiempoRestante > 0)) return "";
        int h, m, sec, ms;
        rtl::DecodeTime(s.TiempoRestante, h, m, sec, ms);
        return DosCifras(m) + ":" + DosCifras(sec);
    }
    // The lap count waits until the leader's Vueltas reaches 1, and the empty list is tested first
    // because Coche would read past it.
    if (Coches(s) == 0 || Coche(s, 0).Vueltas < 1) return "";
    return DosCifras(Coche(s, 0).Vueltas) + "/" + DosCifras(s.VueltasCarrera);
}

int InicioVentanaTorre(int posicionCamara, int coches) {
    if (posicionCamara <= 0) return 1;
    // Returns the index of the first car below the leader. Place 15 of 30 gives 5, so indices 5 to
    // 24 follow the leader; place 15 of 24 gives min(5, 4) = 4, which fills the tower down to the
    // last car. A result of 1 means nothing is skipped.
    return std::max(1, std::min(posicionCamara - 10, coches - 20));
}

std::vector<int> FilasTorre(int inicio, int coches) {
    std::vector<int> filas;
    // The leader is kept whatever the window, then cars from inicio on until 21 rows are filled.
    // With 30 cars and inicio 5 the rows are 0, 5, 6 and so on up to 24.
    for (int n = 0; n < coches && static_cast<int>(filas.size()) < kFilasTorre; ++n)
        if (n == 0 || n >= inicio) filas.push_back(n);
    return filas;
}

int CicloTeletipo(int coches) {
    // No cars, no pages (and no division by a zero cycle).
    if (coches <= 0) return 0;
    // Rounds the page count up: 7 cars need one page and 4000, 8 cars need two and 8000.
    return (coches + kCeldasTeletipo - 1) / kCeldasTeletipo * kPaginaTeletipo;
}

std::vector<int> CochesPaginaTeletipo(int reloj, int coches) {
    std::vector<int> k;
    const int ciclo = CicloTeletipo(coches);
    if (ciclo == 0) return k;
    // The second remainder brings a negative clock back into the cycle: -1 with a cycle of 8000
    // becomes 7999, which is page 1, where a plain remainder would give a negative value.
    const int pagina = (((reloj % ciclo) + ciclo) % ciclo) / kPaginaTeletipo;
    // The last page may be short: with 8 cars, page 1 holds only index 7.
    for (int i = 0; i < kCeldasTeletipo; ++i)
        if (i + kCeldasTeletipo * pagina < coches) k.push_back(i + kCeldasTeletipo * pagina);
    return k;
}

void DibujarReloj(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p) {
    const std::string texto = TextoReloj(p);
    if (texto.empty()) return;
    const int x = r.Diseno.VueltasX, y = r.Diseno.VueltasY;
    int fila = 0;
    // The last seconds come before the other boards, so they also hide the yellow flag. Type 4 is
    // left out because it counts laps and its remaining time may be zero all along.
    if (11 * kUnSegundo > p.TiempoRestante && p.TipoSesion != 4) {
        DibujarImagen(s, r, "OSD011", x, y, 3);
        fila = 3;
    } else if (p.TipoSesion == 5) {
        DibujarImagen(s, r, "OSD011", x, y, 2);
        DibujarImagen(s, r, "OSD011", x - 11, y + 19, 4);
    } else if (p.BanderaAmarillaEnPista) {
        DibujarImagen(s, r, "OSD011", x, y, 1);
        fila = 4;
    } else {
        DibujarImagen(s, r, "OSD011", x, y, 0);
    }
    // The time test is the opposite of the one above, so this branch runs only when the lower
    // plate has been drawn. In the last 11 seconds of type 5 the time moves to the main board.
    if (p.TipoSesion == 5 && p.TiempoRestante >= 11 * kUnSegundo) {
        // The time left goes to the plate under the board; the board's
        // label keeps the laps the race ran beside it.
        DibujarTexto(s, Osd(r), x + 16, y + 22, texto, fila);
        // The leader's laps are held to the race distance, so 21 laps of 20 read "20/20".
        if (Coches(p) > 0 && p.VueltasCarrera > 0)
            DibujarTexto(s, Osd(r), x + 42, y + 3,
                         DosCifras(std::min<int>(Coche(p, 0).Vueltas, p.VueltasCarrera)) + "/" + DosCifras(p.VueltasCarrera),
                         fila);
    } else
        DibujarTexto(s, Osd(r), x + 42, y + 3, texto, fila);
    if (p.TipoSesion >= 4)
        DibujarTexto(s, Osd(r), x, y + 3, "Lap", 1);
    else
        DibujarTexto(s, Osd(r), x + 9, y + 3, p.TipoSesion == 3 ? "Q" : "P", 1);
}

void DibujarTorreCarrera(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                         const PanelTVCarrera& tv, const EstadoPaneles&) {
    const int X = r.Diseno.PoleX, Y = r.Diseno.PoleY, n = Coches(p);
    // A followed car that is missing from the order gives place 0, and the tower then starts from
    // the top.
    const int w = InicioVentanaTorre(PosicionDe(p, p.Camara), n);
    const bool posiciones = tv.Tipo == PanelPosiciones;
    int fila = 0;
    for (int N : FilasTorre(w, n)) {
        const TCoche& c = Coche(p, N);
        // Row 1 with Y = 100 lands at 100 + 19 + 5 = 124, or at 143 when the window starts at 2 or
        // later. The row counter and the index N differ as soon as places are skipped.
        const int y = YFila(Y, fila++, w, N);
        // Places gained since the grid: from 8th on the grid to index 4, now 5th, gives 3.
        // Negative means places lost.
        const int d = c.NumeroParrilla - (N + 1);
        int frame, filaNum, filaNom;
        // A local human driver keeps the same look even when leading, which is why this test comes
        // before the one for the leader.
        if (Humano(c)) {
            frame = 11, filaNum = filaNom = 7;
            if (posiciones) frame = d == 0 ? 14 : d > 0 ? 15 : 16;
        } else if (N == 0) {
            frame = 0, filaNum = filaNom = 3;
            // Two frames are enough for the leader, who can't have lost places from a grid number
            // of 1 or more.
            if (posiciones) frame = d < 1 ? 3 : 4;
        } else {
            frame = 5, filaNum = 1, filaNom = 0;
            if (posiciones) frame = d == 0 ? 8 : d > 0 ? 9 : 10;
        }
        DibujarImagen(s, r, "OSD008", X, y, frame);
        if (posiciones) DibujarTexto(s, Osd(r), X + 96, y + 2, std::to_string(std::abs(d)), d == 0 ? 0 : d > 0 ? 2 : 4);
        const MarcaTorre m = MarcaTorreCarrera(c, N);
        // Two-digit places begin two pixels further left; index 9 is the 10th place, hence N > 8.
        if (m.Puesto > 0) DibujarTexto(s, Osd(r), N > 8 ? X : X + 2, y + 2, std::to_string(m.Puesto), filaNum);
        DibujarTexto(s, Osd(r), X + 27, y + 2, Corto(c), filaNom);
        // The sign moves right in the positions panel to clear the column of places gained or
        // lost.
        if (m.Cartel >= 0) DibujarImagen(s, r, "OSD009", posiciones ? X + 134 : X + 70, y, m.Cartel);
    }
}

// A car out of the session returns before a place is set, so callers show its name without a
// number or sign. A stop under way outranks the other states: a car that is both stopping and
// stationary in its box gets sign 1, not 0.
MarcaTorre MarcaTorreCarrera(const TCoche& c, int indice) {
    MarcaTorre m;
    if (c.FueraDeSesion()) return m;
    m.Puesto = indice + 1;
    if (EnParada(c))
        m.Cartel = 1;
    else if (!Colocado(c) || c.ParadoEnBox)
        m.Cartel = 0;
    return m;
}

// Uses the same marks as the drawn tower so that the two agree, for example "1 AAA|2 BBB PIT|CCC",
// where the last car is out of the session. The list must hold no null pointers.
std::string TextoTorreCarrera(const std::vector<TCoche*>& coches) {
    std::string t;
    for (size_t i = 0; i < coches.size(); ++i) {
        const MarcaTorre m = MarcaTorreCarrera(*coches[i], static_cast<int>(i));
        if (i > 0) t += '|';
        if (m.Puesto > 0) t += std::to_string(m.Puesto) + " ";
        t += coches[i]->Nombre;
        if (m.Cartel >= 0) t += m.Cartel == 1 ? " OUT" : " PIT";
    }
    return t;
}

void DibujarTeletipo(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                     const PanelTVCarrera& tv, const EstadoPaneles& e) {
    // Seven cells of 142 pixels make the 994 centred here, so a width of 1280 starts at 143. A
    // change to the cell count or spacing has to reach this number too.
    const int L = static_cast<int>(rtl::Round((s.Width() - 994) / 2.0)), B = s.Height() - 30;
    DibujarImagen(s, r, "OSD015", L - 18, B - 5, 0, r.AlphaOSD ? r.Diseno.AlphaOSD : 255);
    const SesionTextos t = Textos(p);
    int i = 0;
    for (int k : CochesPaginaTeletipo(e.RelojTeletipo, Coches(p))) {
        const TCoche& c = Coche(p, k);
        const int x = L + 142 * i++;
        int f = 0;
        std::string texto;
        // Steps through 0 to 4, changing every 128 units of the ticker's clock, to animate the
        // arrows for gained and lost places.
        const int parpadeo = (e.RelojTeletipo / 128) % 5;
        // The first match wins. Only the last two branches and the first set a text; stops and
        // place changes speak through the frame alone.
        if (c.FueraDeSesion()) {
            texto = "  OUT";
        } else if (EnParada(c)) {
            // This test needs k > 0 for a reason of frame layout: see the offsets below, where the
            // leader has only 8 frames.
            f = c.ParadoEnBox && c.Vueltas >= 1 ? 2 : 1;
        } else if (c.PosicionVueltaAnterior < c.PosicionUltimaVuelta && k > 0 && c.Vueltas >= 1) {
            f = parpadeo + 8;
        } else if (c.PosicionUltimaVuelta < c.PosicionVueltaAnterior && c.Vueltas >= 1) {
            f = parpadeo + 3;
        } else if (tv.Tipo == PanelParadas) {
            texto = c.ParadasBoxes == 1 ? "1 Stop" : std::to_string(c.ParadasBoxes) + " Stops";
        } else {
            texto = rtl::Trim(TextoDiferenciaAnterior(t, c, k + 1));
        }
        // Each look has its own run of frames: the leader 0 to 7, other cars 8 to 20 and local
        // human drivers 21 to 33. A leader given a place-lost frame, 8 to 12, would land in the
        // other cars' run.
        int filaNum = 3, filaNom = 3;
        if (Humano(c)) {
            f += 21, filaNum = filaNom = 7;
        } else if (k > 0) {
            f += 8, filaNum = 1, filaNom = 0;
        }
        DibujarImagen(s, r, "OSD014", x, B, f);
        if (!c.FueraDeSesion()) DibujarTexto(s, Osd(r), k > 8 ? x - 1 : x + 2, B + 2, std::to_string(k + 1), filaNum);
        DibujarTexto(s, Osd(r), x + 25, B + 2, Corto(c), filaNom);
        DibujarTexto(s, Osd(r), x + 65, B + 2, texto, filaNom);
    }
}

void DibujarCajaVuelta(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p) {
    if (!p.Camara || p.TextoTiempoParcial.empty()) return;
    const int X = s.Width() - 145;
    if (!p.TextoDiferenciaParcial.empty()) {
        // The look depends only on a minus sign in the finished text, so the format of that text
        // must keep its sign.
        const bool menos = p.TextoDiferenciaParcial.find('-') != std::string::npos;
        DibujarImagen(s, r, "OSD023", X, 40, menos ? 1 : 2);
        DibujarTexto(s, Osd(r), X + 70, 42, p.TextoDiferenciaParcial, menos ? 2 : 4);
    } else {
        DibujarImagen(s, r, "OSD023", X, 40, 0);
        DibujarTexto(s, Osd(r), X + 75, 42, p.TextoTiempoParcial, 0);
    }
    DibujarTexto(s, Osd(r), X + 27, 42, Corto(*p.Camara), 0);
    // Shows the place taken at the last lap, which can differ from the car's current index in the
    // order.
    const int pos = p.Camara->PosicionUltimaVuelta;
    DibujarTexto(s, Osd(r), pos < 10 ? X + 2 : X, 42, std::to_string(pos), 1);
}

void DibujarTorreTiempos(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p,
                         const EstadoPaneles& e, double ahora) {
    if (!(p.VueltaRapidaSesion < LimiteTiempoValido)) return;
    const int X = r.Diseno.PoleX, Y = r.Diseno.PoleY, n = Coches(p);
    auto tiempo = [&](const TCoche& c) { return p.TipoSesion == 3 ? c.MejorVueltaClasificacion : c.MejorVueltaPractica; };
    // A followed car without a lap time would pull the window down to rows that can't be drawn, so
    // the tower then starts from the top.
    const bool camaraConTiempo = p.Camara && tiempo(*p.Camara) < LimiteTiempoValido;
    const int w = camaraConTiempo ? InicioVentanaTorre(PosicionDe(p, p.Camara), n) : 1;
    const int alpha = r.AlphaOSD ? r.Diseno.AlphaOSD : 255;
    int fila = 0;
    for (int N : FilasTorre(w, n)) {
        const TCoche& c = Coche(p, N);
        const double t = tiempo(c);
        // The first car without a time ends the tower, so it relies on the order placing cars with
        // a time ahead of those without.
        if (!(t < LimiteTiempoValido)) break;
        const int y = YFila(Y, fila++, w, N);
        int frame, filaNum, filaNom, filaTiempo;
        if (Humano(c))
            frame = 12, filaNum = filaNom = filaTiempo = 7;
        else if (N == 0)
            frame = 1, filaNum = filaNom = filaTiempo = 3;
        else
            frame = 6, filaNum = 1, filaNom = 0, filaTiempo = 0;
        std::string texto = FormatoTiempoMs(t);
        // A car counts as recent for under 3 seconds after crossing a line, outside its out lap
        // and the start of a lap, and only while the running lap is still shorter than its best.
        const bool reciente = ahora - c.MomentoUltimaLinea < 3 * kUnSegundo && !c.VueltaSalida && !c.InicioDeVuelta &&
                              !(ahora - c.InicioVuelta >= t);
        if (reciente) {
            // The highlighted look sits right after the normal one: 12 becomes 13, 1 becomes 2 and
            // 6 becomes 7.
            ++frame;
            filaTiempo = 2;
        } else if (N > 0 && e.CicloPanel > 4000) {
            texto = "+" + FormatoTiempoMs(t - p.VueltaRapidaSesion);
        }
        DibujarImagen(s, r, "OSD008", X, y, frame, N > 0 ? alpha : 255);
        if (!c.FueraDeSesion()) DibujarTexto(s, Osd(r), N > 8 ? X : X + 2, y + 2, std::to_string(N + 1), filaNum);
        DibujarTexto(s, Osd(r), X + 27, y + 2, Corto(c), filaNom);
        if (EnParada(c))
            DibujarImagen(s, r, "OSD009", X + 134, y, 1);
        else if (!Colocado(c) || c.FueraDeSesion() || c.ParadoEnBox)
            DibujarImagen(s, r, "OSD009", X + 134, y, 0, N > 0 ? alpha : 255);
        DibujarTexto(s, Osd(r), X + 72, y + 2, texto, filaTiempo);
    }
}

// The network state is tested first, so a local human driver who isn't placed shows yellow rather
// than green.
const char* FuentePequenaCompacta(const TCoche& c) {
    if (c.EstadoRedCoche == RedFuera) return "FontsPequesRojo";
    if (c.EstadoRedCoche == RedNoColocado) return "FontsPequesAmarillo";
    return Humano(c) ? "FontsPequesVerde" : "FontsPequesBlanco";
}

void DibujarCompacto(plat::Surface& s, const RecursosInformacion& r, const SesionPaneles& p) {
    if (!r.Fuentes) return;
    const int W = s.Width();
    // The fonts take another colour picture; the skin's own fonts stay as they are.
    auto con = [&](const plat::PowerFont& f, const char* imagen) {
        // Works on a copy because SetImage would otherwise recolour the font for every panel. If
        // the picture is missing, the copy keeps the one it had.
        plat::PowerFont copia = f;
        if (plat::ImageItem* e = r.Imagen(imagen)) copia.SetImage(e);
        return copia;
    };
    const bool ultimos = 11 * kUnSegundo > p.TiempoRestante && p.TipoSesion != 4;
    const plat::PowerFont grande =
        con(r.Fuentes->DXPFGrandes, ultimos ? "FontsGrandesRojo" : "FontsGrandesBlanco");
    DibujarTexto(s, &grande, r.Diseno.VueltasX, r.Diseno.VueltasY, TextoReloj(p), 0);
    const SesionTextos t = Textos(p);
    for (int i = 0; i < Coches(p); ++i) {
        const TCoche& c = Coche(p, i);
        const int y = 40 + 12 * i;
        // Drawn before the texts and two pixels above them, so that it frames the row from behind.
        if (c.KersPulsado) DibujarImagen(s, r, "MarcoKers", W - 265, 38 + 12 * i, 0);
        const plat::PowerFont f = con(r.Fuentes->DXPFPeques, FuentePequenaCompacta(c));
        DibujarTexto(s, &f, W - 265, y, DosCifras(i + 1), 0);
        DibujarTexto(s, &f, W - 240, y, c.Nombre.substr(0, 10), 0);
        DibujarTexto(s, &f, W - 140, y, TextoDiferenciaLider(t, c, i + 1), 0);
        // The stop count appears only in types 4 and up, and only when fuel or Ruedas is switched
        // on for the session.
        if ((p.Gasolina || p.Ruedas) && p.TipoSesion >= 4)
            DibujarTexto(s, &f, W - 30, y, std::to_string(c.ParadasBoxes), 0);
    }
}
