/*
 * Keeps a grid of water levels and two independent cursors over the same list of cells: one
 * changes levels toward the weather, the other repaints what changed. Both work in slices, so a
 * call's cost stays bounded. Tomar must come first, and each pass needs its own IniciarPasada,
 * since Evolucionar does nothing once a pass has ended.
 */
#include "race/meteo/agua_pista.h"

#include <algorithm>

#include "engine/circuito/circuito_superficies.h"
#include "race/meteo/pixel_mojado.h"
#include "race/meteo/prevision_meteo.h"

namespace meteo {

void AguaPista::Tomar(const TCircuito& circuito) {
    agua_ = circuito.Agua;
    celdas_ = circuito.ListaAgua;
    PasadaActiva = false;
    CeldaPasada = CeldaPintada = 0;
    NivelAgua = 0;
}

int AguaPista::Nivel(int columna, int fila) const {
    if (columna < 0 || fila < 0 || columna >= ColumnasRejilla || fila >= FilasRejilla) return 0;
    const size_t i = Celda(columna, fila);
    return i < agua_.size() ? agua_[i] : 0;
}

void AguaPista::Poner(int columna, int fila, int nivel) {
    if (columna < 0 || fila < 0 || columna >= ColumnasRejilla || fila >= FilasRejilla) return;
    const size_t i = Celda(columna, fila);
    if (i < agua_.size()) agua_[i] = static_cast<uint8_t>(std::clamp(nivel, 0, 255));
}

void AguaPista::Fijar(int valorMeteo) {
    const int nivel = NivelObjetivoAgua(valorMeteo);
    for (const TMapaAgua& c : celdas_) Poner(c.X, c.Y, nivel);
    NivelAgua = nivel;
    PasadaActiva = false;
    CeldaPasada = 0;
}

void AguaPista::IniciarPasada() {
    PasadaActiva = true;
    CeldaPasada = 0;
}

void AguaPista::Evolucionar(int valorMeteo, int intervalo) {
    if (!PasadaActiva) return;
    const int objetivo = NivelObjetivoAgua(valorMeteo);
    const int total = static_cast<int>(celdas_.size());
    // An interval of 16 allows 512 cells; the minimum of 1 keeps a pass advancing at interval 0.
    int presupuesto = std::max(1, intervalo * 32);
    while (presupuesto > 0) {
        if (CeldaPasada >= total) {
            PasadaActiva = false;
            CeldaPasada = 0;
            NivelAgua = total > 0 ? Nivel(celdas_[0].X, celdas_[0].Y) : objetivo;
            return;
        }
        const TMapaAgua& c = celdas_[static_cast<size_t>(CeldaPasada)];
        const int n = Nivel(c.X, c.Y);
        // Neither step overshoots the target: with target 64, a cell at 58 rises to 64, not 68.
        if (n < objetivo)
            Poner(c.X, c.Y, std::min(n + 10, objetivo));
        else if (n > objetivo)
            Poner(c.X, c.Y, std::max(n - 1, objetivo));
        ++CeldaPasada;
        // The last cell costs nothing, so the loop turns once more and closes the pass in this
        // same call.
        if (CeldaPasada < total) --presupuesto;
    }
}

int AguaPista::Pintar(plat::Surface& circuito, const plat::Surface& seco, int celdas, bool pintar) {
    const int total = static_cast<int>(celdas_.size());
    if (total == 0 || circuito.Empty() || seco.Empty()) return 0;
    plat::SurfaceLock bloqueo(circuito);
    int pintadas = 0;
    for (int k = 0; k < celdas; ++k) {
        // Stopping at the end of the list keeps a call from visiting a cell twice.
        if (CeldaPintada >= total) {
            CeldaPintada = 0;
            break;
        }
        TMapaAgua& c = celdas_[static_cast<size_t>(CeldaPintada++)];
        const int nivel = Nivel(c.X, c.Y);
        // With pintar false the cursor still advances, but the cell's old painted level stays, so
        // the difference is found on a later round.
        if (nivel == c.Nivel || !pintar) continue;
        c.Nivel = static_cast<int16_t>(nivel);
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) PixelMojado(circuito, seco, c.X * 4 + i, c.Y * 4 + j, std::nullopt, nivel / 2);
        ++pintadas;
    }
    return pintadas;
}

void AguaPista::OlvidarPintado() {
    for (TMapaAgua& c : celdas_) c.Nivel = 0;
}

}  // namespace meteo
