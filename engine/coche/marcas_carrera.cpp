/*
 * Carries marks from the code that queues them to a painter, one list after another, so marks of a
 * later list are handed over after those of an earlier one.
 */
#include "engine/coche/marcas_carrera.h"

#include <algorithm>

#include "platform/core/rtl.h"

// The clamp works on 64 bits before the cast, so 40000 becomes 32767 instead of wrapping to
// -25536.
int16_t RedondeoMarca(double v) { return static_cast<int16_t>(std::clamp<int64_t>(rtl::Round(v), -32768, 32767)); }
int16_t TruncadoMarca(double v) { return static_cast<int16_t>(std::clamp<int64_t>(rtl::Trunc(v), -32768, 32767)); }

void MarcasCarrera::Pintar(PintorMarcas& pintor) {
    // The painter must not queue into the list being walked: growing a vector can invalidate the
    // loop's iterators.
    for (const TBandera& b : ListaBanderas) pintor.Bandera(b);
    for (const TLAG& l : ListaLAG) pintor.LAG(l);
    for (const TRebufo& r : ListaRebufos) pintor.Rebufo(r);
    for (const TDRSyKERS& d : ListaDRSyKERS) pintor.DRSyKERS(d);
    for (const TEstadoRuedas& e : ListaEstadoRuedas) pintor.EstadoRuedas(e);
    for (const TEstadoEstrategia& e : ListaEstadoEstrategia) pintor.EstadoEstrategia(e);
    for (const TMarcador& m : ListaMarcadores) pintor.Marcador(m);
    Vaciar();
}

void MarcasCarrera::Vaciar() {
    // clear() keeps each vector's capacity, so refilling the lists seldom needs new memory.
    ListaBanderas.clear();
    ListaLAG.clear();
    ListaRebufos.clear();
    ListaDRSyKERS.clear();
    ListaEstadoRuedas.clear();
    ListaEstadoEstrategia.clear();
    ListaMarcadores.clear();
}

size_t MarcasCarrera::Total() const {
    return ListaBanderas.size() + ListaLAG.size() + ListaRebufos.size() + ListaDRSyKERS.size() +
           ListaEstadoRuedas.size() + ListaEstadoEstrategia.size() + ListaMarcadores.size();
}

void PantallaCarrera::MostrarPaneles() {
    MostrarPanelTV = MostrarPanelVueltas = MostrarPanelRev = MostrarPanelMapa = true;
    MostrarPanelMeteo = MostrarPanelLogo = MostrarPanelPos = MostrarPanelPole = true;
}
