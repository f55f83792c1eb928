// The reach rule's search: A* over the circuit's blocks, by level, within
// a budget of px of track, so its work never passes what the car could
// drive in the time it had.
#include "net/juego/juez_pasos.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <queue>

#include "engine/circuito/circuito.h"
#include "engine/circuito/circuito_superficies.h"
#include "engine/coche/constantes_fisica.h"

namespace {

// Upper-case codes lie under a bridge; digits are lines and areas of either level.
bool BajoPuente(char c) {
    // Digits 0 to 7 are shut out by hand because toupper leaves them as they are, and so is the
    // code 0; other characters without a case still count as upper case here.
    return c != 0 && std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c) && !(c >= '0' && c <= '7');
}
// Unlike BajoPuente this holds for digits and for the code 0 too.
bool SinMinuscula(char c) { return std::toupper(static_cast<unsigned char>(c)) == static_cast<unsigned char>(c); }

}  // namespace

// Folds the ground cells into one Bloque per block, then sizes the search state to match, so
// Buscar finds nothing until this has run.
void MapaAlcance::Preparar(const TCircuito& c, const ConstantesFisica& f, double tope, const char* const (&lineas)[4]) {
    // The top speed is part of the test because the weights are worked out from it.
    if (circuito_ == &c && celdas_ == c.Suelo.size() && tope_ == tope) return;
    circuito_ = &c;
    celdas_ = c.Suelo.size();
    tope_ = tope;
    // Rounded up so that a partial block at the edge counts: a width of 20 px gives (20 + 7) / 8 =
    // 3 columns.
    columnas_ = std::max(0, (c.Ancho + kLado - 1) / kLado);
    filas_ = std::max(0, (c.Alto + kLado - 1) / kLado);
    bloques_.assign(static_cast<size_t>(columnas_) * filas_, Bloque{});
    // Top speed over the ground's own: 200 against 50 weighs 4. The floor of 1 matters to Buscar,
    // whose estimate of the way left assumes that no block is cheaper than track.
    auto peso = [&](double maxima) { return static_cast<float>(std::max(1.0, tope / std::max(1.0, maxima))); };
    const float hierba = peso(f.VelocidadMaximaHierba), arena = peso(f.VelocidadMaximaArena),
                bolardo = peso(f.VelocidadMaximaBolardo);
    const int porLado = kLado / 4;
    for (int bx = 0; bx < columnas_; ++bx)
        for (int by = 0; by < filas_; ++by) {
            Bloque& b = bloques_[static_cast<size_t>(by) * columnas_ + bx];
            float menor = 1e9f;
            for (int i = 0; i < porLado; ++i)
                for (int j = 0; j < porLado; ++j) {
                    const int cx = bx * porLado + i, cy = by * porLado + j;
                    // An edge block may reach past the circuit, where there is no cell to read.
                    if (cx * 4 >= c.Ancho || cy * 4 >= c.Alto) continue;
                    const char k = static_cast<char>(c.SueloEn(cx, cy));
                    // One wall cell makes the whole block a wall on that level.
                    for (int n = 0; n < 2; ++n)
                        if (EsMuro(k, n)) b.Muro |= static_cast<uint8_t>(1u << n);
                    b.K = b.K || k == 'k';
                    b.Bajo = b.Bajo || BajoPuente(k);
                    b.Mayus = b.Mayus || SinMinuscula(k);
                    const char m = static_cast<char>(std::tolower(static_cast<unsigned char>(k)));
                    // The kindest ground of the block: a car may cross it on its track part.
                    menor = std::min(menor, m == 'g' ? hierba : m == 'h' ? arena : m == '0' ? bolardo : 1.0f);
                    // The test of m comes first because strchr would find a 0 at the string's end.
                    for (unsigned l = 0; l < 4; ++l)
                        if (m && std::strchr(lineas[l], m)) b.Lineas |= static_cast<uint8_t>(1u << l);
                }
            b.Peso = menor < 1e9f ? menor : 1.0f;
        }
    // Two states a block, one per level, at block * 2 + level.
    coste_.assign(bloques_.size() * 2, 0);
    padre_.assign(bloques_.size() * 2, -1);
    sello_.assign(bloques_.size() * 2, 0);
    busqueda_ = 0;
}

int MapaAlcance::Indice(double x, double y) const {
    // floor, not a plain cast: x = -3 must give -1 and be refused, where a cast would give block
    // 0.
    const int bx = static_cast<int>(std::floor(x / kLado)), by = static_cast<int>(std::floor(y / kLado));
    if (bx < 0 || by < 0 || bx >= columnas_ || by >= filas_) return -1;
    return by * columnas_ + bx;
}

MapaAlcance::Camino MapaAlcance::Buscar(double x0, double y0, int nivel, double x1, double y1, double presupuesto) {
    Camino r;
    const int origen = Indice(x0, y0), destino = Indice(x1, y1);
    if (origen < 0 || destino < 0 || presupuesto < 0) return r;
    // When the counter wraps to 0, old stamps could pass for this search's, so they are wiped and
    // counting starts again at 1.
    if (++busqueda_ == 0) {
        std::fill(sello_.begin(), sello_.end(), 0);
        busqueda_ = 1;
    }
    const int dx = destino % columnas_, dy = destino / columnas_;
    // Octile distance to the target over track: no way is shorter.
    auto resta = [&](int i) {
        // For 3 columns and 1 row: (3 + 0.414) * 8, about 27.3 px.
        const double ax = std::abs(i % columnas_ - dx), ay = std::abs(i / columnas_ - dy);
        return (std::max(ax, ay) + (std::sqrt(2.0) - 1) * std::min(ax, ay)) * kLado;
    };
    using Nodo = std::pair<double, int32_t>;  // cost plus what is left at least, state
    std::priority_queue<Nodo, std::vector<Nodo>, std::greater<>> abiertos;
    const int32_t inicio = origen * 2 + (nivel ? 1 : 0);
    sello_[static_cast<size_t>(inicio)] = busqueda_;
    coste_[static_cast<size_t>(inicio)] = 0;
    padre_[static_cast<size_t>(inicio)] = -1;
    abiertos.push({resta(origen), inicio});
    static constexpr int kVecinos[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
    // The car's own blocks at either end may touch a wall: it stands there.
    auto libre = [&](int i, int n) { return i == origen || i == destino || !(bloques_[static_cast<size_t>(i)].Muro & (1u << n)); };
    int32_t final = -1;
    while (!abiertos.empty()) {
        const auto [f, s] = abiertos.top();
        abiertos.pop();
        const double g = coste_[static_cast<size_t>(s)];
        // A state is pushed again when a cheaper way to it turns up, and its dearer entry stays
        // queued. Taking the estimate off f gives back the cost at the push; the margin absorbs
        // rounding.
        if (f - resta(s / 2) > g + 1e-3) continue;  // a stale entry
        ++r.Sondas;
        const int i = s / 2, n = s % 2;
        // Either level will do at the target, and the first one taken out is the cheapest.
        if (i == destino) {
            final = s;
            break;
        }
        const int x = i % columnas_, y = i / columnas_;
        const Bloque& a = bloques_[static_cast<size_t>(i)];
        for (const auto& v : kVecinos) {
            const int nx = x + v[0], ny = y + v[1];
            if (nx < 0 || ny < 0 || nx >= columnas_ || ny >= filas_) continue;
            const int j = ny * columnas_ + nx;
            const Bloque& b = bloques_[static_cast<size_t>(j)];
            // The level as a car's probes keep it going from a to b.
            int m = n;
            // The level flips on entering an edge, not between two edge blocks. The two tests
            // below can overrule the flip.
            if (b.K && !a.K) m = 1 - m;
            if (b.Bajo) m = 1;
            else if (a.Mayus) m = 0;
            if (!libre(j, m)) continue;
            // No corner cut between two walls.
            if (v[0] && v[1] && (!libre(y * columnas_ + nx, m) || !libre(ny * columnas_ + x, m))) continue;
            // The whole step is charged at the weight of the block entered: straight onto weight 4
            // costs 32 px.
            const double paso = (v[0] && v[1] ? std::sqrt(2.0) : 1.0) * kLado * b.Peso;
            const double gj = g + paso;
            // Dropped once even the shortest way left would overrun the budget, so Largo never
            // exceeds it.
            if (gj + resta(j) > presupuesto) continue;
            const auto t = static_cast<size_t>(j * 2 + m);
            // The stamp is read first, since an unstamped cost belongs to an earlier search.
            if (sello_[t] == busqueda_ && coste_[t] <= gj) continue;
            sello_[t] = busqueda_;
            coste_[t] = gj;
            padre_[t] = s;
            abiertos.push({gj + resta(j), static_cast<int32_t>(t)});
        }
    }
    if (final < 0) return r;
    r.Alcanzado = true;
    r.Largo = coste_[static_cast<size_t>(final)];
    std::vector<int32_t> camino;
    // Runs from the target back to the start, whose parent is -1, hence the reversed reading
    // below.
    for (int32_t s = final; s >= 0; s = padre_[static_cast<size_t>(s)]) camino.push_back(s);
    uint8_t antes = 0;
    for (auto s = camino.rbegin(); s != camino.rend(); ++s) {
        const uint8_t l = bloques_[static_cast<size_t>(*s / 2)].Lineas;
        // A line counts on entering it, not for each block along it, and not twice running: 1,
        // off, 1 gives a single 1, while 1, 2, 1 keeps all three.
        for (unsigned k = 0; k < 4; ++k)
            if ((l & (1u << k)) && !(antes & (1u << k)) && (r.Lineas.empty() || r.Lineas.back() != k) && r.Lineas.size() < 16)
                r.Lineas.push_back(k);
        antes = l;
    }
    return r;
}
