#pragma once
// A circuit made in memory for the editor's tests: a picture of the given
// size, default colours and physics, and an all-zero grid.
#include <memory>

#include "engine/circuito/circuito.h"
#include "platform/draw/surface.h"

inline std::unique_ptr<TCircuito> CircuitoDePrueba(int ancho, int alto) {
    auto c = std::make_unique<TCircuito>();
    c->PrepararRejilla();  // as a loaded circuit holds it
    c->Ancho = static_cast<int16_t>(ancho);
    c->Alto = static_cast<int16_t>(alto);
    c->Directorio = "Prueba";
    for (int i = 0; i < NumeroSuperficies; ++i) c->Colores[size_t(i)] = Superficies[size_t(i)].ColorPorDefecto;
    for (int g = 0; g < NumeroGrupos; ++g) {
        c->Derrape[size_t(g)] = ValoresFisicaPorDefecto[size_t(g)].Derrape;
        c->Velocidad[size_t(g)] = ValoresFisicaPorDefecto[size_t(g)].Velocidad;
        c->Frenado[size_t(g)] = ValoresFisicaPorDefecto[size_t(g)].Frenado;
    }
    return c;
}
