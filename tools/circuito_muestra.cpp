/*
 * Builds a closed track and an open pit lane from two lists of points, then tells what covers a
 * pixel and which ground code it has. The constructor splines the lists, builds a field round each
 * line, and uses them to place timing lines, grid slots, boxes and bollards. En reads the fields
 * for arc length, side and curvature and takes the first zone whose test fits. Codigo then needs
 * that Lugar with the same pixel. Sides are signed: positive is right of travel, which is south on
 * the eastward straight.
 */
#include "tools/circuito_muestra.h"

#include <algorithm>
#include <cmath>

namespace generador {

namespace {

const std::vector<Punto> PuntosPista = {
    // The main straight, eastwards.
    {1000, 3500}, {1500, 3500}, {2000, 3500}, {3000, 3500}, {4000, 3500}, {4600, 3500}, {5000, 3500},
    // Turn 1, a long left hairpin, then the esses up the east side.
    {5400, 3450}, {5580, 3250}, {5520, 3000}, {5200, 2700}, {5150, 2400}, {5400, 2150}, {5700, 1850},
    {5720, 1450}, {5620, 950}, {5350, 620}, {4900, 500}, {4300, 500}, {3900, 500},
    // The chicane on the back straight: left, then right onto a parallel line.
    {3640, 500}, {3520, 505}, {3430, 560}, {3350, 600}, {3230, 605},
    {2900, 605}, {2300, 605}, {1700, 605},
    // North-west corner and the infield loop.
    {1100, 650}, {780, 850}, {700, 1150}, {850, 1450}, {1500, 1650}, {2300, 1600}, {3000, 1500},
    {3700, 1700}, {4000, 2050}, {3800, 2400}, {3300, 2500}, {2600, 2350}, {2000, 2550}, {1500, 2800},
    // The last corner onto the straight.
    {1000, 2900}, {720, 3100}, {700, 3350}, {820, 3480}};

const std::vector<Punto> PuntosBoxes = {
    {1180, 3512}, {1450, 3560}, {1750, CircuitoMuestra::BoxesY}, {2000, CircuitoMuestra::BoxesY},
    {2500, CircuitoMuestra::BoxesY}, {3000, CircuitoMuestra::BoxesY}, {3500, CircuitoMuestra::BoxesY},
    {3900, CircuitoMuestra::BoxesY}, {4150, 3565}, {4450, 3512}};

// Must exceed the farthest wall En can place: 46 of half track, under 290 of run-off and 20 of
// wall make 356.
constexpr double AlcancePista = 420;
constexpr double ParedAncho = 20;

// The point at arc length s of a closed line, and the unit normal to its right.
void PuntoEn(const Linea& l, double s, Punto& p, Punto& derecha) {
    const int m = static_cast<int>(l.P.size());
    // The double fmod brings a negative s into the lap too: -10 becomes Longitud - 10. Callers may
    // thus step back past the first point.
    s = std::fmod(std::fmod(s, l.Longitud) + l.Longitud, l.Longitud);
    // Finds the segment by proportion, not by search, so it relies on the points being evenly
    // spaced along the line. The min guards against rounding up to m just before the end of the
    // lap.
    const int i = std::min(m - 1, static_cast<int>(s / l.Longitud * m));
    const Punto& a = l.P[i];
    const Punto& b = l.P[(i + 1) % m];
    const double d = std::hypot(b.x - a.x, b.y - a.y);
    const double u = d > 0 ? (s - l.S[i]) / d : 0;
    p = {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
    derecha = {-(b.y - a.y) / d, (b.x - a.x) / d};
}

// Gives the arc length of the nearest stored point, with no interpolation between points; on a tie
// the earlier one wins.
double SCercano(const Linea& l, Punto p) {
    double mejor = 1e18, s = 0;
    for (size_t i = 0; i < l.P.size(); ++i) {
        const double d = std::hypot(l.P[i].x - p.x, l.P[i].y - p.y);
        if (d < mejor) mejor = d, s = l.S[i];
    }
    return s;
}

double CurvaturaEn(const Linea& l, double s) {
    const int m = static_cast<int>(l.P.size());
    s = std::fmod(std::fmod(s, l.Longitud) + l.Longitud, l.Longitud);
    return l.Curvatura[std::min(m - 1, static_cast<int>(s / l.Longitud * m))];
}

// Half-open, so ranges that meet share no pixel: x = 3600 belongs to the finish line and not to
// the start strip that ends there.
bool Dentro(double v, double a, double b) { return v >= a && v < b; }

}  // namespace

CircuitoMuestra::CircuitoMuestra()
    : centro_(Spline(PuntosPista, true, 6)),
      boxes_(Spline(PuntosBoxes, false, 6)),
      campoPista_(centro_, Ancho, Alto, AlcancePista),
      campoBoxes_(boxes_, Ancho, Alto, 80) {
    // The points given are only rough; BuscarRecta moves each line to a straighter place nearby.
    // The two DRS lines after them stay at their exact x on the main straight.
    SParcial1 = BuscarRecta(SCercano(centro_, {4400, 500}));
    SParcial2 = BuscarRecta(SCercano(centro_, {3000, 2420}));
    SDeteccion = BuscarRecta(SCercano(centro_, {1700, 2700}));
    SActivacion = SEnRecta(1700);
    SDesactivacion = SEnRecta(4800);
    SChicanaIni = SCercano(centro_, {3700, 500});
    SChicanaFin = SCercano(centro_, {3100, 605});

    for (size_t i = 0; i < boxes_.P.size(); ++i) {
        const Cercania c = campoPista_.En(boxes_.P[i].x, boxes_.P[i].y);
        // The lane counts as speed-limited once its near edge clears the track by the grass gap:
        // its centre must be at least 46 + 12 + 30 = 88 pixels to the right of the track's. The
        // first point fails this, so 0 can serve below as "not set yet".
        if (c.Lado - MedioBoxes < MedioAncho + HuecoCarril) continue;
        if (SCarrilIni == 0) SCarrilIni = boxes_.S[i];
        SCarrilFin = boxes_.S[i];
    }

    for (int n = 1; n <= 32; ++n) {
        // Slots go back from the start line, odd ones on the left and even ones on the right. Slot
        // 1 has its centre at (3560, 3480), so its corner is (3540, 3460); slot 2 is 46 pixels
        // behind with its corner at (3494, 3500).
        const double cx = SalidaX - 24 - (n - 1) * 46.0;
        const double cy = RectaY + (n % 2 == 1 ? -20 : 20);
        Parrilla.push_back({static_cast<int>(cx) - MitadCoche, static_cast<int>(cy) - MitadCoche, 15});
        const double tx = SalidaX - 44 - (n - 1) * 44.0;
        Contrarreloj.push_back({static_cast<int>(tx) - MitadCoche, static_cast<int>(RectaY) - MitadCoche, 15});
    }
    for (int k = 1; k <= 8; ++k) {
        const double cx = GarajeX0 + GarajeAncho / 2 + (k - 1) * GarajeAncho;
        BoxesPlazas.push_back({static_cast<int>(cx) - MitadCoche, static_cast<int>(BoxesY + 8) - MitadCoche, 15});
    }
    Semaforo = {SalidaX - 40, RectaY - MedioAncho - 70};

    // Bollards: on the tips of grass between the track and the slip roads,
    // just before the pit wall begins and just after it ends.
    for (double s : {SCarrilIni - 10, SCarrilIni - 30, SCarrilIni - 50, SCarrilFin + 10, SCarrilFin + 30,
                     SCarrilFin + 50}) {
        // An open line of n points has n - 1 gaps, so the last point stands for the full length,
        // unlike on the closed track.
        const size_t i = std::min(boxes_.P.size() - 1, static_cast<size_t>(std::max(0.0, s) / boxes_.Longitud *
                                                                           (boxes_.P.size() - 1)));
        const Punto& p = boxes_.P[i];
        // The lane's edge nearest the track; the bollard goes midway between it and the track's
        // edge. With p.y at 3588 the edge is 3558 and the bollard stands at 3552.
        const double borde = p.y - MedioBoxes;
        Bolardos.push_back({p.x, (RectaY + MedioAncho + borde) / 2});
    }
    for (int vertice = 0; vertice < 2; ++vertice) {
        // The sharpest point of each half of the chicane.
        const double mitad = (SChicanaIni + SChicanaFin) / 2;
        const double a = vertice == 0 ? SChicanaIni : mitad, b = vertice == 0 ? mitad : SChicanaFin;
        double sMax = a, kMax = 0;
        for (double s = a; s < b; s += 4)
            if (std::fabs(CurvaturaEn(centro_, s)) > kMax) kMax = std::fabs(CurvaturaEn(centro_, s)), sMax = s;
        Punto p, n;
        PuntoEn(centro_, sMax, p, n);
        // Positive curvature bends right, so this sign puts the bollards on the inside. At 64
        // pixels from the centre line, with a radius of 7 in En, they begin at 57, just past the
        // kerb's outer edge at 56.
        const double lado = (CurvaturaEn(centro_, sMax) > 0 ? 1 : -1) * (MedioAncho + 18);
        for (int k = -1; k <= 1; ++k) {
            Punto q, nq;
            PuntoEn(centro_, sMax + 16 * k, q, nq);
            Bolardos.push_back({q.x + nq.x * lado, q.y + nq.y * lado});
        }
    }
}

double CircuitoMuestra::SEnRecta(double x) const { return SCercano(centro_, {x, RectaY}); }

// The least curved place within 400 pixels of s, for a line across the track.
double CircuitoMuestra::BuscarRecta(double s) const {
    double mejor = s, menor = 1e9;
    for (double c = s - 400; c <= s + 400; c += 8) {
        double peor = 0;
        // Judges a candidate by its worst curvature from 60 pixels before the line to 60 past its
        // far edge, as the line is 40 long.
        for (double d = -60; d <= 100; d += 8) peor = std::max(peor, std::fabs(CurvaturaEn(centro_, c + d)));
        if (peor < menor) menor = peor, mejor = c;
    }
    return std::fmod(mejor + centro_.Longitud, centro_.Longitud);
}

// 1 inside the chicane, 0 well away from it, rising over 200 pixels.
double CircuitoMuestra::PesoChicana(double s) const {
    // Distance inside the nearer end, negative outside: 100 pixels before the chicane gives -100 /
    // 200 + 1 = 0.5.
    const double d = std::min(s - SChicanaIni, SChicanaFin - s);
    return std::clamp(d / 200 + 1, 0.0, 1.0);
}

double CircuitoMuestra::EscapatoriaEn(const Cercania& c) const {
    const double chicana = PesoChicana(c.S);
    // The chicane's own bends are faded out here so that they don't widen the run-off. Elsewhere
    // it grows from 100 pixels at a radius of 2000 or more to 260 outside a bend of radius 450,
    // but only to 110 inside it. Within the chicane it is 130 on both sides.
    const double k = std::fabs(c.CurvaturaAncha) * (1 - chicana);
    const double t = std::clamp((k - 1.0 / 2000) / (1.0 / 450 - 1.0 / 2000), 0.0, 1.0);
    const bool fuera = c.Lado * c.CurvaturaAncha < 0;
    return 30 * chicana + (fuera ? 100 + 160 * t : 100 + 10 * t);
}

Lugar CircuitoMuestra::En(double px, double py) const {
    Lugar l;
    l.pista = campoPista_.En(px, py);
    const double a = std::fabs(l.pista.Lado);
    const double k = std::fabs(l.pista.Curvatura);
    const bool piano = k > 1.0 / 700 && a >= MedioAncho - 6 && a <= MedioAncho + 10;
    // The track comes first, so nothing below can cover it; a kerb takes its outer 6 pixels in
    // bends tighter than radius 700.
    if (a <= MedioAncho) {
        l.zona = piano ? Zona::Piano : Zona::Asfalto;
        return l;
    }
    for (const Punto& b : Bolardos)
        if (std::hypot(px - b.x, py - b.y) <= 7) {
            l.zona = Zona::Bolardo;
            return l;
        }
    if (piano) {
        l.zona = Zona::Piano;
        return l;
    }
    if (px >= ComplejoX0 && px <= ComplejoX1 && py > RectaY + MedioAncho && py <= ComplejoY1) {
        // Only filled inside the pit complex; elsewhere box keeps its defaults. The slip roads
        // return Asfalto, so Codigo gives them track codes and not the pit lane's.
        l.box = campoBoxes_.En(px, py);
        const bool carril = l.box.S >= SCarrilIni && l.box.S <= SCarrilFin;
        if (std::fabs(l.box.Lado) <= MedioBoxes && l.box.S > 0 && l.box.S < boxes_.Longitud)
            l.zona = carril ? Zona::Boxes : Zona::Asfalto;
        else if (carril && l.box.Lado < -MedioBoxes && l.box.Lado >= -(MedioBoxes + MuroCarril) &&
                 l.pista.Lado > MedioAncho + 3)
            l.zona = Zona::MuroBoxes;
        else if (py >= GarajeY0 && py < GarajeY1 && px >= GarajeX0 && px < GarajeX0 + 8 * GarajeAncho) l.zona = Zona::Edificio;
        else if (py >= 3564 && py < 3584 && px >= 1850 && px < 3950) l.zona = Zona::MuroBoxes;
        else if (py >= ComplejoY1 - ParedAncho ||
                 (py >= RectaY + MedioAncho + 110 && (px < ComplejoX0 + ParedAncho || px > ComplejoX1 - ParedAncho)))
            l.zona = Zona::Pared;
        else l.zona = Zona::Hierba;
        return l;
    }
    // The chicane has plain grass run-off with painted cut areas on the inside
    // of both bends; elsewhere the run-off widens, in gravel, outside corners.
    const bool chicana = Dentro(l.pista.S, SChicanaIni, SChicanaFin);
    // From the track outwards: run-off, 20 pixels of wall, then the stand or Fondo. Gravel starts
    // 24 pixels off the track, leaving a strip of grass before it.
    const double escape = EscapatoriaEn(l.pista);
    if (a <= MedioAncho + escape) {
        if (chicana && l.pista.Lado * l.pista.Curvatura > 0 && k > 1.0 / 900 && a <= MedioAncho + 90)
            l.zona = Zona::Penalizacion;
        else if (PesoChicana(l.pista.S) == 0 && l.pista.Lado * l.pista.CurvaturaAncha < 0 && std::fabs(l.pista.CurvaturaAncha) > 1.0 / 1100 &&
                 a > MedioAncho + 24)
            l.zona = Zona::Arena;
        else l.zona = Zona::Hierba;
    } else if (a <= MedioAncho + escape + ParedAncho) {
        l.zona = Zona::Pared;
    } else if (Dentro(px, GradaX0, GradaX1) && Dentro(py, GradaY0, GradaY1)) {
        l.zona = Zona::Grada;
    }
    return l;
}

char CircuitoMuestra::Codigo(const Lugar& l, double px, double py) const {
    const bool recta = std::fabs(py - RectaY) <= MedioAncho + 1;
    switch (l.zona) {
    case Zona::Asfalto: {
        // Start and finish go by x, the other lines by arc length. Kerbs are another zone, so no
        // line is laid over them.
        if (recta && Dentro(px, SalidaX, MetaX)) return '1';
        if (recta && Dentro(px, MetaX, MetaX + AnchoLinea)) return 'm';
        const double s = l.pista.S;
        if (Dentro(s, SParcial1, SParcial1 + AnchoLinea)) return 'q';
        if (Dentro(s, SParcial2, SParcial2 + AnchoLinea)) return 't';
        if (Dentro(s, SDeteccion, SDeteccion + AnchoLinea)) return '5';
        if (Dentro(s, SActivacion, SActivacion + AnchoLinea)) return '6';
        if (Dentro(s, SDesactivacion, SDesactivacion + AnchoLinea)) return '7';
        return 'a';
    }
    case Zona::Boxes:
        // The finish line also crosses the pit lane, so a car driving through the boxes still
        // meets it.
        return Dentro(px, MetaX, MetaX + AnchoLinea) ? 'm' : 'e';
    case Zona::Piano: return 'f';
    case Zona::Arena: return 'h';
    case Zona::Pared:
    case Zona::Edificio:
    case Zona::MuroBoxes:
    case Zona::Grada: return 'i';
    case Zona::Penalizacion: return 'l';
    case Zona::Bolardo: return '0';
    case Zona::Hierba:
    case Zona::Fondo: break;
    }
    return 'g';
}

}  // namespace generador
