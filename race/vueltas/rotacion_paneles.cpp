// The informative TV boards of a race take turns as the cars pass the
// timing points: the positions, the gap to the car ahead, the pit stops and
// the comparison with the car behind, each at its own frequency.
#include <algorithm>

#include "race/informacion/panel_tv.h"
#include "race/sesion/sesion_principal.h"

bool SesionPrincipal::PanelDebido(TCoche& coche, int cual) {
    const size_t id = static_cast<size_t>(std::clamp<int>(coche.IDCoche, 0, 99));
    int16_t& contador = ContadoresPanelesTV[id][static_cast<size_t>(cual)];
    const int frecuencia = FrecuenciaPanelesTV[static_cast<size_t>(cual)];
    ++contador;
    const bool debido = (frecuencia == 1 && Azar.Random(8) == 1) || (frecuencia >= 2 && contador >= frecuencia);
    if (debido) contador = 0;
    return debido;
}

void SesionPrincipal::RotarPanelesInformacion(TCoche& coche) {
    PanelTVCarrera& tv = Pantalla.PanelTV;
    if (tv.Tipo != PanelNinguno) return;
    const int coches = static_cast<int>(ListaCoches.size());
    const int ms = (coches / 8 + 1) * 4000;
    auto tablero = [&](uint8_t tipo) {
        tv.Tipo = tipo;
        tv.Tiempo = ms;
        tv.Lineas.clear();
        tv.Lineas2.clear();
    };
    if (PanelDebido(coche, PanelTVPosiciones)) {
        tablero(PanelPosiciones);
        return;
    }
    const int posicion = coche.PosicionCarrera();
    if (PanelDebido(coche, PanelTVDiferencias)) MostrarComparacion(std::max(posicion - 1, 1));
    if ((Opciones.Gasolina || Opciones.Ruedas) && PanelDebido(coche, PanelTVParadas)) {
        tablero(PanelParadas);
        return;
    }
    if (PanelDebido(coche, PanelTVComparacion)) MostrarComparacion(std::min(posicion, coches - 1));
}
