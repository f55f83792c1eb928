/*
 * Turns a few control points into an evenly sampled line with curvature, then answers how far any
 * pixel is from that line, on which side and at what arc length. Spline draws a dense curve,
 * resamples it by length and smooths its turning. Campo files the segments into squares, trims
 * each list and only then fills its lattice through Exacta, which reads those squares. En blends
 * four lattice nodes and goes back to Exacta where they disagree or some are out of reach.
 */
#include "tools/trazado.h"

#include <algorithm>
#include <cmath>

namespace generador {

namespace {

Punto Mezcla(const Punto& a, const Punto& b, double ta, double tb, double t) {
    if (tb - ta < 1e-9) return a;
    // Not clamped: Trozo also asks for times outside ta..tb, which extends the straight line
    // beyond its points.
    const double u = (t - ta) / (tb - ta);
    return {a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u};
}

double Distancia(const Punto& a, const Punto& b) { return std::hypot(b.x - a.x, b.y - a.y); }

// One piece of a centripetal Catmull-Rom spline, from p1 to p2.
void Trozo(const Punto& p0, const Punto& p1, const Punto& p2, const Punto& p3, int pasos, std::vector<Punto>& salida) {
    const double t0 = 0;
    // Knots are spaced by the square root of the distance: points 100 and 25 pixels apart give
    // spans of 10 and 5. The floor keeps repeated points 0.001 apart, so no span is zero.
    const double t1 = t0 + std::sqrt(std::max(Distancia(p0, p1), 1e-6));
    const double t2 = t1 + std::sqrt(std::max(Distancia(p1, p2), 1e-6));
    const double t3 = t2 + std::sqrt(std::max(Distancia(p2, p3), 1e-6));
    // Stops short of p2, because the next piece begins there; Spline adds the very last point
    // itself.
    for (int k = 0; k < pasos; ++k) {
        const double t = t1 + (t2 - t1) * k / pasos;
        const Punto a1 = Mezcla(p0, p1, t0, t1, t), a2 = Mezcla(p1, p2, t1, t2, t), a3 = Mezcla(p2, p3, t2, t3, t);
        const Punto b1 = Mezcla(a1, a2, t0, t2, t), b2 = Mezcla(a2, a3, t1, t3, t);
        salida.push_back(Mezcla(b1, b2, t1, t2, t));
    }
}

}  // namespace

// An open line needs at least two points, since its ends are extended from a neighbour, and `paso`
// must be above zero.
Linea Spline(const std::vector<Punto>& puntos, bool cerrada, double paso) {
    const int n = static_cast<int>(puntos.size());
    auto punto = [&](int i) {
        if (cerrada) return puntos[((i % n) + n) % n];
        // Beyond an open end the neighbour is mirrored, so the end pieces also have four points:
        // 10 followed by 30 puts the extra one at -10.
        if (i < 0) return Punto{2 * puntos[0].x - puntos[1].x, 2 * puntos[0].y - puntos[1].y};
        if (i >= n) return Punto{2 * puntos[n - 1].x - puntos[n - 2].x, 2 * puntos[n - 1].y - puntos[n - 2].y};
        return puntos[i];
    };
    std::vector<Punto> denso;
    const int trozos = cerrada ? n : n - 1;
    for (int i = 0; i < trozos; ++i) Trozo(punto(i - 1), punto(i), punto(i + 1), punto(i + 2), 200, denso);
    // Repeating the first point makes the closing stretch count in the length.
    denso.push_back(cerrada ? puntos[0] : puntos[n - 1]);

    // Even steps along the arc.
    Linea linea;
    linea.Cerrada = cerrada;
    double total = 0;
    for (size_t i = 1; i < denso.size(); ++i) total += Distancia(denso[i - 1], denso[i]);
    // The step is adjusted to fit a whole number of times: 1003 pixels at a `paso` of 4 give 251
    // steps of about 3.996.
    const int muestras = std::max(2, static_cast<int>(std::lround(total / paso)));
    const double h = total / muestras;
    size_t j = 1;
    double recorrido = 0;
    // A closed line leaves out the sample at full length, which would repeat the first one; an
    // open line keeps it as its end.
    for (int k = 0; k < muestras + (cerrada ? 0 : 1); ++k) {
        const double objetivo = k * h;
        // The targets only grow, so j and recorrido never go back and one pass over the dense
        // points is enough.
        while (j + 1 < denso.size() && recorrido + Distancia(denso[j - 1], denso[j]) < objetivo) {
            recorrido += Distancia(denso[j - 1], denso[j]);
            ++j;
        }
        const double d = Distancia(denso[j - 1], denso[j]);
        const double u = d > 0 ? std::clamp((objetivo - recorrido) / d, 0.0, 1.0) : 0.0;
        linea.P.push_back({denso[j - 1].x + (denso[j].x - denso[j - 1].x) * u,
                           denso[j - 1].y + (denso[j].y - denso[j - 1].y) * u});
        linea.S.push_back(objetivo);
    }
    linea.Longitud = total;

    // Signed turning per pixel, then moving averages over about 120 and 400 pixels.
    const int m = static_cast<int>(linea.P.size());
    std::vector<double> giro(m, 0.0);
    for (int i = 0; i < m; ++i) {
        if (!cerrada && (i == 0 || i == m - 1)) continue;
        const Punto& a = linea.P[(i - 1 + m) % m];
        const Punto& b = linea.P[i];
        const Punto& c = linea.P[(i + 1) % m];
        const double ux = b.x - a.x, uy = b.y - a.y, vx = c.x - b.x, vy = c.y - b.y;
        // Cross and dot product give the signed angle between two steps. Turning 0.04 radians over
        // a step of 4 gives 0.01, a radius of 100 pixels.
        giro[i] = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy) / h;
    }
    auto media = [&](double pixeles) {
        // Samples on each side: 120 pixels at a step of 4 give 15, so 31 values are averaged. Near
        // an open end fewer exist, hence the division by cuenta.
        const int ventana = std::max(1, static_cast<int>(pixeles / 2 / h));
        std::vector<double> salida(m, 0.0);
        for (int i = 0; i < m; ++i) {
            double suma = 0;
            int cuenta = 0;
            for (int k = -ventana; k <= ventana; ++k) {
                int q = i + k;
                if (cerrada) q = (q % m + m) % m;
                else if (q < 0 || q >= m) continue;
                suma += giro[q];
                ++cuenta;
            }
            salida[i] = suma / cuenta;
        }
        return salida;
    };
    linea.Curvatura = media(120);
    linea.CurvaturaAncha = media(400);
    return linea;
}

namespace {
// Marks a place with no line within reach; En tests for it before blending, as it would swamp the
// real distances.
constexpr float Lejos = 1e9f;
constexpr int Cubeta = 32;

double DistanciaSegmento(const Punto& a, const Punto& b, double px, double py) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double largo2 = dx * dx + dy * dy;
    const double u = largo2 > 0 ? std::clamp(((px - a.x) * dx + (py - a.y) * dy) / largo2, 0.0, 1.0) : 0.0;
    return std::hypot(a.x + dx * u - px, a.y + dy * u - py);
}
}  // namespace

// The line is copied into the field. The two extra nodes leave a whole cell past the edge: 800
// pixels give 202 columns, reaching 804.
Campo::Campo(const Linea& linea, int ancho, int alto, double alcance)
    : linea_(linea), columnas_(ancho / 4 + 2), filas_(alto / 4 + 2), alcance_(alcance), longitud_(linea.Longitud),
      cerrada_(linea.Cerrada), nodos_(size_t(columnas_) * filas_, Cercania{Lejos, 0, 0, 0}) {
    const int m = static_cast<int>(linea.P.size());
    const int segmentos = linea.Cerrada ? m : m - 1;
    const int cx = (columnas_ * 4) / Cubeta + 1;
    cubetasY_ = (filas_ * 4) / Cubeta + 1;
    cubetas_.resize(size_t(cx) * cubetasY_);
    for (int k = 0; k < segmentos; ++k) {
        const Punto& a = linea.P[k];
        const Punto& b = linea.P[(k + 1) % m];
        // The segment's box is widened by the reach, so a square's list holds whatever could be
        // found from inside it.
        const int x0 = std::max(0, static_cast<int>((std::min(a.x, b.x) - alcance) / Cubeta));
        const int x1 = std::min(cx - 1, static_cast<int>((std::max(a.x, b.x) + alcance) / Cubeta));
        const int y0 = std::max(0, static_cast<int>((std::min(a.y, b.y) - alcance) / Cubeta));
        const int y1 = std::min(cubetasY_ - 1, static_cast<int>((std::max(a.y, b.y) + alcance) / Cubeta));
        for (int i = x0; i <= x1; ++i)
            for (int j = y0; j <= y1; ++j) cubetas_[size_t(i) * cubetasY_ + j].push_back(k);
    }
    // Keep in each square only the segments that can be nearest to some point
    // of it: none farther from its centre than the nearest one plus the
    // square's diagonal.
    const double diagonal = Cubeta * std::sqrt(2.0);
    for (int i = 0; i < cx; ++i)
        for (int j = 0; j < cubetasY_; ++j) {
            auto& lista = cubetas_[size_t(i) * cubetasY_ + j];
            if (lista.empty()) continue;
            const double px = (i + 0.5) * Cubeta, py = (j + 0.5) * Cubeta;
            std::vector<double> d(lista.size());
            double menor = 1e18;
            for (size_t n = 0; n < lista.size(); ++n) {
                d[n] = DistanciaSegmento(linea.P[lista[n]], linea.P[(lista[n] + 1) % m], px, py);
                menor = std::min(menor, d[n]);
            }
            std::vector<int> cerca;
            // A point is at most half a diagonal from the centre, so the nearest segment's
            // distance and a rival's can each shift by that much, a whole diagonal together.
            for (size_t n = 0; n < lista.size(); ++n)
                if (d[n] <= menor + diagonal) cerca.push_back(lista[n]);
            lista.swap(cerca);
        }
    for (int i = 0; i < columnas_; ++i)
        for (int j = 0; j < filas_; ++j) nodos_[size_t(i) * filas_ + j] = Exacta(4.0 * i, 4.0 * j);
}

Cercania Campo::Exacta(double px, double py) const {
    const int bx = static_cast<int>(px) / Cubeta, by = static_cast<int>(py) / Cubeta;
    // Negative values are tested apart because the cast would round -5 into square 0, and by
    // because too large a row would land in the next column.
    if (px < 0 || py < 0 || size_t(bx) * cubetasY_ + by >= cubetas_.size() || by >= cubetasY_)
        return Cercania{Lejos, 0, 0, 0};
    const auto& lista = cubetas_[size_t(bx) * cubetasY_ + by];
    const Linea& linea = linea_;
    const int m = static_cast<int>(linea.P.size());
    // Squared distances save a root per segment; starting at the reach squared leaves mejorK at -1
    // when nothing is closer.
    double mejor = alcance_ * alcance_;
    int mejorK = -1;
    double mejorU = 0;
    for (int k : lista) {
        const Punto& a = linea.P[k];
        const Punto& b = linea.P[(k + 1) % m];
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double largo2 = dx * dx + dy * dy;
        double u = largo2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / largo2 : 0;
        u = std::clamp(u, 0.0, 1.0);
        const double qx = a.x + dx * u - px, qy = a.y + dy * u - py;
        const double d2 = qx * qx + qy * qy;
        if (d2 < mejor) {
            mejor = d2;
            mejorK = k;
            mejorU = u;
        }
    }
    if (mejorK < 0) return Cercania{Lejos, 0, 0, 0};
    const Punto& a = linea.P[mejorK];
    const Punto& b = linea.P[(mejorK + 1) % m];
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double largo = std::hypot(dx, dy);
    const double qx = a.x + dx * mejorU, qy = a.y + dy * mejorU;
    double lado = std::sqrt(mejor);
    // With y growing downwards, a point below a line running right gives a positive product, the
    // right-hand side.
    if (largo > 0 && (dx * (py - qy) - dy * (px - qx)) < 0) lado = -lado;
    const int siguiente = (mejorK + 1) % m;
    const double k0 = linea.Curvatura[mejorK], k1 = linea.Curvatura[siguiente];
    const double a0 = linea.CurvaturaAncha[mejorK], a1 = linea.CurvaturaAncha[siguiente];
    // Adding to the segment's start, not blending with the next S, keeps the closing segment from
    // falling back towards 0.
    return {static_cast<float>(lado), static_cast<float>(linea.S[mejorK] + largo * mejorU),
            static_cast<float>(k0 + (k1 - k0) * mejorU), static_cast<float>(a0 + (a1 - a0) * mejorU)};
}

Cercania Campo::En(double px, double py) const {
    // The upper limit keeps i + 1 inside the lattice: with 202 columns i stops at 200. Places
    // outside take the values of the border.
    const double gx = std::clamp(px / 4.0, 0.0, columnas_ - 1.001), gy = std::clamp(py / 4.0, 0.0, filas_ - 1.001);
    const int i = static_cast<int>(gx), j = static_cast<int>(gy);
    const double fx = gx - i, fy = gy - j;
    const Cercania* n[4] = {&Nodo(i, j), &Nodo(i + 1, j), &Nodo(i, j + 1), &Nodo(i + 1, j + 1)};
    const double w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    // Far away the nearest node will do; across the middle between two parts
    // of the line the nodes do not describe one place: work it out here.
    int lejos = 0;
    bool mezclar = true;
    for (const Cercania* c : n) {
        if (c->Lado >= Lejos) ++lejos;
        double ds = std::fabs(c->S - n[0]->S);
        // Measured the shorter way round: on a lap of 5000, 4990 and 10 are 20 apart.
        if (cerrada_) ds = std::min(ds, longitud_ - ds);
        if (ds > 48) mezclar = false;
    }
    if (lejos == 4) return *n[0];
    if (lejos > 0 || !mezclar) return Exacta(px, py);
    double lado = 0, curvatura = 0, ancha = 0, s = 0;
    for (int k = 0; k < 4; ++k) {
        double sk = n[k]->S;
        // Brings the nodes onto the first one's lap before averaging: beside 4990, 10 counts as
        // 5010, so halfway is 5000 and not 2500. The result is then wrapped back, here to 0.
        if (cerrada_ && sk - n[0]->S > longitud_ / 2) sk -= longitud_;
        if (cerrada_ && n[0]->S - sk > longitud_ / 2) sk += longitud_;
        lado += w[k] * n[k]->Lado;
        curvatura += w[k] * n[k]->Curvatura;
        ancha += w[k] * n[k]->CurvaturaAncha;
        s += w[k] * sk;
    }
    if (cerrada_ && s < 0) s += longitud_;
    if (cerrada_ && s >= longitud_) s -= longitud_;
    return {static_cast<float>(lado), static_cast<float>(s), static_cast<float>(curvatura), static_cast<float>(ancha)};
}

}  // namespace generador
