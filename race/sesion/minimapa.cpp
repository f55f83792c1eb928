/*
 * Reduces a circuit's ground grid to a small picture and does the sums for what is drawn on it and
 * for the racing-line trail. Each map pixel takes its colour from counts over a square block of
 * cells. The trail functions keep no state: the caller passes in the last point found.
 */
#include "race/sesion/minimapa.h"

#include <algorithm>
#include <cstring>

#include "platform/core/rtl.h"

namespace {

// The test for zero is needed because strchr also finds the string's terminator.
bool CeldaPista(char k) { return k && std::strchr("4ABCXYZabcxyz", k); }

}  // namespace

// A cell spans 4 picture pixels: 4096 wide at map size 256 gives 1024 / 256 = 4. The minimum of 1
// keeps CrearMinimapa from dividing by zero.
int CeldasPorPixelMinimapa(int ancho, int tamanyoMiniMapa) {
    const int s = tamanyoMiniMapa == 0 ? 256 : tamanyoMiniMapa;
    return std::max(1, (ancho / 4) / s);
}

plat::Surface CrearMinimapa(const TCircuito& circuito) {
    namespace col = colores_minimapa;
    const int b = CeldasPorPixelMinimapa(circuito.Ancho, circuito.TamanyoMiniMapa);
    const int ancho = std::max(1, circuito.Ancho / 4 / b), alto = std::max(1, circuito.Alto / 4 / b);
    plat::Surface mapa(ancho, alto);
    // Track and pit lane need more than half the block: 9 of 16 cells when b is 4.
    const int mitad = b * b / 2;
    for (int d = 0; d < ancho; ++d) {
        for (int e = 0; e < alto; ++e) {
            int t = 0, p = 0, q = 0, r = 0, k = 0, m = 0;
            for (int f = 0; f < b; ++f) {
                for (int g = 0; g < b; ++g) {
                    const char c = static_cast<char>(circuito.SueloEn(d * b + f, e * b + g));
                    if (CeldaPista(c)) ++t;
                    else if (c == 'e' || c == 'E') ++p;
                    else if (c == 'q' || c == 't') ++q;
                    else if (c == '6' || c == '7') ++r;
                    else if (c == '5') ++k;
                    else if (c == 'm') ++m;
                }
            }
            plat::Color color = t > mitad ? col::Pista : col::Transparente;
            // The first row and column keep only the track rule.
            if (d > 0 && e > 0) {
                // The order is the priority, as a later match overwrites an earlier one. From here
                // down a single cell is enough.
                if (p > mitad) color = col::Boxes;
                if (m > 0) color = col::Meta;
                if (q > 0) color = col::Parcial;
                if (k > 0) color = col::DeteccionDRS;
                if (r > 0) color = col::ZonaDRS;
            }
            mapa.SetColor(d, e, color);
        }
    }
    mapa.SetColor(0, alto - 1, col::Transparente);
    return mapa;
}

double EscalaMinimapa(const TCircuito& circuito, const plat::Surface& mapa) {
    return circuito.Ancho > 0 ? static_cast<double>(mapa.Width()) / circuito.Ancho : 0;
}

// Half the dot is taken off to centre it: x 1600 at scale 0.0625, map at 10, dot 4 wide gives 108.
void PosicionPuntoMinimapa(double x, double y, double escala, int mapaX, int mapaY, int ancho, int alto, int& px,
                           int& py) {
    px = static_cast<int>(rtl::Round(x * escala)) + mapaX - ancho / 2;
    py = static_cast<int>(rtl::Round(y * escala)) + mapaY - alto / 2;
}

// Walks towards the falling distance and stops at the first point that is no closer, so it finds a
// local minimum near the start index. Indexes wrap at both ends.
int BuscarPuntoTrazada(int punto, int n, const std::function<double(int)>& distancia) {
    if (n <= 0) return 0;
    constexpr int kPasos = 300;
    if (punto > n - 1 || punto < 0) punto = 0;
    int k = punto;
    double d0 = distancia(k);
    const double d1 = distancia((k + 1) % n);
    if (d1 >= d0) {
        int j = k - 1 < 0 ? n - 1 : k - 1;
        double dj = distancia(j);
        for (int pasos = 0; dj < d0 && pasos < kPasos; ++pasos) {
            k = j;
            d0 = dj;
            j = j - 1 < 0 ? n - 1 : j - 1;
            dj = distancia(j);
        }
    } else {
        int j = (k + 1) % n;
        for (int pasos = 0; distancia(j) < d0 && pasos < kPasos; ++pasos) {
            k = j;
            d0 = distancia(j);
            j = (k + 1) % n;
        }
    }
    return k;
}

// Rises from 12 at mark 0 to 120 at mark 9, holds to mark 21, then falls to 12 at mark 30.
int AlphaMarcaTrazada(int i) { return i <= 14 ? std::min(12 * (i + 1), 120) : std::min(372 - 12 * i, 120); }

// Equal speeds give 128, and 240 units faster gives 138; the clamp keeps the index within 0 to
// 255.
int IndiceColorTrazada(double velocidadCoche, double velocidadObjetivo) {
    const int diferencia = std::clamp(static_cast<int>(rtl::Round((velocidadCoche - velocidadObjetivo) / 24)), -128, 127);
    return 128 + diferencia;
}
