#pragma once
// The ground-kind page of the tool window: which kind paints, the brush
// square it paints with, the three physics bars and the colour of the kind.
#include <cstdint>

#include "engine/circuito/circuito.h"
#include "platform/draw/color.h"

constexpr int PincelMinimo = 4;
constexpr int PincelMaximo = 92;
constexpr int PasoPincel = 4;

enum class BarraFisica { Derrape, Velocidad, Frenado };
struct TRangoBarra {
    int Minimo, Maximo;
};
TRangoBarra RangoBarra(BarraFisica barra);

// What the page shows for the selected kind.
struct TEstadoPaginaSuelo {
    int Seleccion = 0;  // list position, -1 for none
    bool BarrasVisibles = true;
    bool BarrasHabilitadas = true;
    int Derrape = 2, Velocidad = 64, Frenado = 64;  // bar positions
    plat::Color ColorMostrado = 0;
    int AnchoPincel = PincelMinimo;  // the brush square's side
};

class TPaginaSuelo {
public:
    const TEstadoPaginaSuelo& Estado() const { return estado_; }
    int Seleccion() const { return estado_.Seleccion; }
    // The code painted: the selected kind's, "1" with none selected.
    uint8_t CodigoPincel() const;

    // Selects list position p (-1 for none) and shows its colour, brush and
    // bars. Setting the bars here never stores a value: a circuit's value
    // outside a bar's range stays as it was read until the user moves the bar
    // (selecting a kind must not change the circuit's check value).
    void Seleccionar(int p, const TCircuito* circuito, int tamanyoPincel);

    // A bar moved by the user: stores the position, held to the bar's range,
    // into the selected kind's group. True when the circuit changed.
    bool MoverBarra(BarraFisica barra, int posicion, TCircuito& circuito);

    // The colour choice: stores the colour of the selected kind. True when stored.
    bool ElegirColor(plat::Color color, TCircuito& circuito);

    // A key released in the list: with Ctrl, the letter (upper-case with
    // Shift) or main-keyboard digit selects the kind of that code, and the
    // selection is applied again; true when the key is consumed.
    bool TeclaSoltada(char tecla, bool ctrl, bool shift, const TCircuito* circuito, int tamanyoPincel);

private:
    TEstadoPaginaSuelo estado_;
};
