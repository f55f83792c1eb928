/*
 * Redraws the circuit picture from the dry copy as a series of sparse pixel lattices, so the
 * change spreads evenly instead of sweeping across. Reiniciar arms the redraw, and each Pintar
 * resumes at the saved pixel until its budget or the list of lattices runs out.
 */
#include "race/meteo/dibujo_mojado.h"

#include "race/meteo/pixel_mojado.h"

namespace meteo {

void DibujoMojado::Reiniciar(int valor) {
    PixelX = PixelY = FilaBloque = 0;
    MeteoDibujada = valor;
    Bloques.clear();
    for (int i = 0; i < BloquesMojadoTotal; ++i) Bloques.push_back(i);
    Dibujando = true;
}

void DibujoMojado::Pintar(plat::Surface& circuito, const plat::Surface& seco, int presupuesto, int nivel,
                          const std::function<bool(int, int)>& celdaConAgua, rtl::Generator& azar) {
    if (!Dibujando) return;
    const int w = std::min(circuito.Width(), seco.Width()), h = std::min(circuito.Height(), seco.Height());
    if (w <= 0 || h <= 0) {
        Dibujando = false;
        return;
    }
    plat::SurfaceLock bloqueo(circuito);
    while (presupuesto > 0) {
        // Pixels of water cells are skipped but still use up budget, which bounds the loop.
        if (!celdaConAgua(PixelX, PixelY)) PixelMojado(circuito, seco, PixelX, PixelY, std::nullopt, nivel);
        PixelY += PasoBloqueMojado;
        --presupuesto;
        if (PixelY < h) continue;
        PixelY = FilaBloque;
        PixelX += PasoBloqueMojado;
        if (PixelX < w) continue;
        if (Bloques.empty()) {
            // The picture is done (no further picture pairs here).
            Dibujando = false;
            PixelX = PixelY = 0;
            return;
        }
        // The last entry is taken only when it is the only one.
        const int k = azar.Random(static_cast<int>(Bloques.size()) - 1);
        const int bloque = Bloques[static_cast<size_t>(k)];
        Bloques.erase(Bloques.begin() + k);
        // The number encodes the lattice's starting offset: were the step 8, block 19 would start
        // at column 2, row 3.
        PixelX = bloque / PasoBloqueMojado;
        PixelY = FilaBloque = bloque % PasoBloqueMojado;
    }
}

}  // namespace meteo
