/*
 * Keeps the state of the ground-kind page and turns list choices, keys, bar moves and colours into
 * that state and into changes of the circuit. Seleccionar decides which kind the other calls work
 * on, and TeclaSoltada ends in it too. MoverBarra and ElegirColor write to the selected kind's
 * values and refuse when none is selected. A kind's group in TiposSuelo indexes the circuit's
 * three physics arrays; a negative group means the kind has no bars. The circuit is passed in at
 * each call and never kept.
 */
#include "editor/pagina_suelo.h"

#include <algorithm>
#include <cctype>

#include "editor/pintura_suelo.h"

// Showing and storing both clamp to these limits, so they must agree with the bars' own.
TRangoBarra RangoBarra(BarraFisica barra) {
    switch (barra) {
    case BarraFisica::Derrape: return {2, 12};
    case BarraFisica::Velocidad: return {1, 64};
    case BarraFisica::Frenado: return {1, 64};
    }
    return {0, 0};
}

uint8_t TPaginaSuelo::CodigoPincel() const {
    if (estado_.Seleccion < 0 || estado_.Seleccion >= NumeroSuperficies) return '1';
    return static_cast<uint8_t>(TiposSuelo[size_t(estado_.Seleccion)].Codigo);
}

void TPaginaSuelo::Seleccionar(int p, const TCircuito* circuito, int tamanyoPincel) {
    if (p < -1 || p >= NumeroSuperficies) p = -1;
    estado_.Seleccion = p;
    // With no kind selected, the colour, brush and bars keep what the last kind left there.
    if (p < 0) return;
    const TTipoSuelo& tipo = TiposSuelo[size_t(p)];
    if (circuito) estado_.ColorMostrado = ColorCelda(*circuito, static_cast<uint8_t>(tipo.Codigo));
    estado_.AnchoPincel = tipo.Pincel24 ? PincelLineas : tamanyoPincel;
    estado_.BarrasVisibles = tipo.Grupo >= 0;
    // Must come before the group is used as an index below.
    if (tipo.Grupo < 0) return;
    estado_.BarrasHabilitadas = tipo.Barras == BarrasSuelo::Editar;
    // Without a circuit the brush and the bars' visibility are still set, but their positions
    // stay.
    if (!circuito) return;
    auto mostrar = [](BarraFisica b, int valor) {
        const TRangoBarra r = RangoBarra(b);
        return std::clamp(valor, r.Minimo, r.Maximo);
    };
    const size_t g = size_t(tipo.Grupo);
    estado_.Derrape = mostrar(BarraFisica::Derrape, circuito->Derrape[g]);
    estado_.Velocidad = mostrar(BarraFisica::Velocidad, circuito->Velocidad[g]);
    estado_.Frenado = mostrar(BarraFisica::Frenado, circuito->Frenado[g]);
}

bool TPaginaSuelo::MoverBarra(BarraFisica barra, int posicion, TCircuito& circuito) {
    if (estado_.Seleccion < 0) return false;
    const TTipoSuelo& tipo = TiposSuelo[size_t(estado_.Seleccion)];
    // A disabled bar cannot be moved by the user.
    if (tipo.Grupo < 0 || tipo.Barras != BarrasSuelo::Editar) return false;
    const TRangoBarra r = RangoBarra(barra);
    const int16_t valor = static_cast<int16_t>(std::clamp(posicion, r.Minimo, r.Maximo));
    const size_t g = size_t(tipo.Grupo);
    int16_t* destino = nullptr;
    int* mostrado = nullptr;
    switch (barra) {
    case BarraFisica::Derrape: destino = &circuito.Derrape[g]; mostrado = &estado_.Derrape; break;
    case BarraFisica::Velocidad: destino = &circuito.Velocidad[g]; mostrado = &estado_.Velocidad; break;
    case BarraFisica::Frenado: destino = &circuito.Frenado[g]; mostrado = &estado_.Frenado; break;
    }
    *mostrado = valor;
    // The comparison is with the circuit, not with the bar: a stored speed of 80 shows as 64, so a
    // move reported at 64 stores 64 and returns true.
    if (*destino == valor) return false;
    *destino = valor;
    return true;
}

bool TPaginaSuelo::ElegirColor(plat::Color color, TCircuito& circuito) {
    if (estado_.Seleccion < 0) return false;
    const int i = IndiceColorSuelo(static_cast<uint8_t>(TiposSuelo[size_t(estado_.Seleccion)].Codigo));
    // A code with no colour slot is refused before the shown colour changes.
    if (i < 0) return false;
    estado_.ColorMostrado = color;
    circuito.Colores[size_t(i)] = static_cast<int32_t>(color & 0xFFFFFF);
    return true;
}

bool TPaginaSuelo::TeclaSoltada(char tecla, bool ctrl, bool shift, const TCircuito* circuito, int tamanyoPincel) {
    if (!ctrl) return false;
    // The character functions are undefined for negative values, which a plain char can hold.
    const unsigned char t = static_cast<unsigned char>(tecla);
    char codigo = 0;
    if (std::isalpha(t))
        codigo = static_cast<char>(shift ? std::toupper(t) : std::tolower(t));
    else if (std::isdigit(t))
        codigo = static_cast<char>(t);
    // A code that matches no kind leaves the current one, which is still applied again below.
    int p = Seleccion();
    if (codigo) {
        const int encontrada = PosicionTipoSuelo(static_cast<uint8_t>(codigo));
        if (encontrada >= 0) p = encontrada;
    }
    Seleccionar(p, circuito, tamanyoPincel);
    return true;
}
