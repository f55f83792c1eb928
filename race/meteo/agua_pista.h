#pragma once
// The water on the track: the level of every cell that can hold it, the
// passes that raise it toward the rain (10 a visit) or let it dry (1 a
// visit), and the repaint of the cells whose level changed on the circuit
// picture. The session owns it; the cars read and lower it.
#include <cstdint>
#include <vector>

#include "engine/circuito/circuito.h"
#include "platform/draw/surface.h"

namespace meteo {

class AguaPista {
public:
    // The water grid and the list of water cells of a circuit.
    void Tomar(const TCircuito& circuito);

    int Nivel(int columna, int fila) const;
    void Poner(int columna, int fila, int nivel);

    // Every water cell at the level of the weather value at once.
    void Fijar(int valorMeteo);
    // Starts a pass from the first cell (the rain has begun).
    void IniciarPasada();
    // One slice of a pass toward the weather value: `intervalo` x 32 cells.
    void Evolucionar(int valorMeteo, int intervalo);
    // One slice of the repaint: `celdas` cells from where the last one
    // stopped; a cell whose level differs from the one last painted is
    // painted again (its 4 x 4 pixels from the dry copy, at half its level)
    // when `pintar`. Returns the cells painted.
    int Pintar(plat::Surface& circuito, const plat::Surface& seco, int celdas, bool pintar);
    // The painted levels forgotten (a display change): every cell is painted again.
    void OlvidarPintado();

    bool PasadaActiva = false;
    int CeldaPasada = 0;
    int CeldaPintada = 0;
    // The level of the last completed pass (its first cell), which the cars
    // read off the water cells.
    int NivelAgua = 0;
    const std::vector<TMapaAgua>& Celdas() const { return celdas_; }

private:
    std::vector<uint8_t> agua_;
    std::vector<TMapaAgua> celdas_;
};

}  // namespace meteo
