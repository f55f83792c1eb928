/*
 * Rebuilds a reader's keyboard bindings from a driver's key set through a small table of state and
 * key pairs, then switches its keyboard part on or off.
 */
#include "engine/coche/teclas_conduccion.h"

void AsignarTeclasConduccion(plat::TInputReader& lector, const TeclasConduccion& teclas, bool teclado) {
    const struct {
        int estado;
        uint16_t tecla;
    } enlaces[] = {
        {plat::isLeft, teclas.TeclaIzquierda},   {plat::isRight, teclas.TeclaDerecha},
        {plat::isButton(1), teclas.TeclaAcelerar}, {plat::isButton(2), teclas.TeclaFrenar},
        {plat::isButton(3), teclas.TeclaReiniciar}, {plat::isButton(4), teclas.TeclaInfo},
        {plat::isButton(5), teclas.TeclaBox},    {plat::isButton(6), teclas.TeclaKers},
        {plat::isButton(7), teclas.TeclaDRS},
    };
    // Cleared first: a key of 0 is skipped below, so its state would otherwise keep the old
    // binding.
    lector.ClearKeys();
    for (const auto& e : enlaces)
        if (e.tecla != 0) lector.Assign(e.estado, e.tecla);
    lector.KeyboardEnabled = teclado;
}
