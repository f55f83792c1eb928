#pragma once
// The progressive wet redraw of the circuit picture: when the weather moves
// far enough, every pixel that is not a water cell's is darkened (or, dry
// again, restored) from the dry copy, a budget of pixels a frame, over a
// 30 x 30 lattice of blocks taken in random order so that the change spreads
// evenly over the whole picture.
#include <functional>
#include <vector>

#include "platform/core/rtl.h"
#include "platform/draw/surface.h"

namespace meteo {

constexpr int PasoBloqueMojado = 30;
constexpr int BloquesMojadoTotal = PasoBloqueMojado * PasoBloqueMojado;

class DibujoMojado {
public:
    // Starts over at the weather value `valor`.
    void Reiniciar(int valor);
    // One slice of `presupuesto` pixels at level `nivel`; `celdaConAgua(x, y)`
    // says whether the pixel's cell is a water cell (the water repaint owns
    // those). Ends the redraw after the last block.
    void Pintar(plat::Surface& circuito, const plat::Surface& seco, int presupuesto, int nivel,
                const std::function<bool(int, int)>& celdaConAgua, rtl::Generator& azar);
    // A redraw is due when none runs and the value moved more than 15.
    bool Pendiente(int valor) const { return !Dibujando && (valor - MeteoDibujada > 15 || MeteoDibujada - valor > 15); }

    bool Dibujando = false;
    int MeteoDibujada = 0;
    int PixelX = 0, PixelY = 0, FilaBloque = 0;
    std::vector<int> Bloques;
};

}  // namespace meteo
