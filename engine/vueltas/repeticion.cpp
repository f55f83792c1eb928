/*
 * Gathers a session into text lines and steps through such lines on playback. While recording,
 * LineasDebidas says how many lines are due and CerrarLinea joins the waiting Mensajes to the
 * header and car states. On playback AvanzarReproduccion moves the position, which lives in the
 * mandos object and not here, and returns the line found there. Both count their time in the same
 * Reloj.
 */
#include "engine/vueltas/repeticion.h"

#include <algorithm>

#include "engine/coche/coche.h"

std::unique_ptr<TRepeticiones> RepeticionActual;

TJugadorRepeticion* TRepeticiones::BuscarJugador(int16_t idCoche) const {
    for (const auto& j : Jugadores)
        if (j->IDCoche == idCoche) return j.get();
    return nullptr;
}

TJugadorRepeticion& TRepeticiones::AnotarJugador(const TCoche& coche) {
    TJugadorRepeticion* j = BuscarJugador(coche.IDCoche);
    if (!j) {
        // Each entry has its own heap block, so the returned reference stays valid when the list
        // grows.
        Jugadores.push_back(std::make_unique<TJugadorRepeticion>());
        j = Jugadores.back().get();
    }
    j->IDCoche = coche.IDCoche;
    j->Nombre = coche.Nombre;
    j->Escuderia = coche.Escuderia;
    j->Numero = coche.Numero;
    j->Pais = coche.Pais;
    j->Siglas = coche.Siglas;
    j->ImagenCoche = coche.ImagenCoche;
    j->ImagenMecanicos = coche.ImagenMecanicos;
    j->VelocidadTope = coche.VelocidadTope;
    j->Local = coche.Local ? "S" : "N";
    j->Neumaticos = coche.Neumaticos;
    j->OrdenEntrada = coche.NumeroParrilla;
    j->MejorPractica = coche.MejorVueltaPractica;
    j->MejorClasificacion = coche.MejorVueltaClasificacion;
    j->MejorCarrera = coche.MejorVueltaCarrera;
    return *j;
}

void TRepeticiones::Rebobinar(const std::vector<TCoche*>& listaCoches, TMandosRepeticion& mandos) {
    mandos.FijarPosicion(mandos.PosicionMinima());
    VelocidadReproduccion = 0;
    mandos.TextoVelocidad("stop");
    for (TCoche* c : listaCoches)
        if (c) c->ReiniciarEnBox();
    mandos.DesplazarVista(InicioCamaraX, InicioCamaraY);
}

int TRepeticiones::LineasDebidas(int lag, int intervalo) {
    Reloj += lag;
    if (intervalo < 1) {
        Reloj = 0;
        return 1;
    }
    int n = 0;
    // With 10 ms in Reloj, a lag of 95 and an interval of 40, the 105 ms give 2 lines and leave
    // 25.
    while (Reloj >= intervalo) {
        Reloj -= intervalo;
        ++n;
    }
    return n;
}

void TRepeticiones::CerrarLinea(std::string_view cabecera, std::string_view coches) {
    std::string linea;
    linea.reserve(cabecera.size() + Mensajes.size() + coches.size() + 1);
    linea += cabecera;
    linea += Mensajes;
    linea += coches;
    linea += '*';
    Lineas.push_back(linea);
    Mensajes.clear();
}

std::string_view TRepeticiones::AvanzarReproduccion(int lagEscalado, const std::vector<TCoche*>& listaCoches,
                                                      TMandosRepeticion& mandos) {
    if (Detenida) return {};
    Reloj += lagEscalado;
    if (Reloj < IntervaloLineas) return {};
    // At most one line per tick: a slow machine plays slower, never skips.
    Reloj = 0;
    if (HaciaAtras) {
        mandos.FijarPosicion(mandos.Posicion() - 1);
        if (mandos.Posicion() < 1) Rebobinar(listaCoches, mandos);
    } else {
        mandos.FijarPosicion(mandos.Posicion() + 1);
        // Reaching the maximum already rewinds: in a range of 0 to 10, the step from 9 leads back
        // to 0.
        if (mandos.Posicion() >= mandos.PosicionMaxima()) Rebobinar(listaCoches, mandos);
    }
    // Read again because a rewind may have moved it; the line at the minimum is then the one
    // returned.
    const int p = mandos.Posicion();
    if (p < 0 || p >= static_cast<int>(Lineas.size())) return {};
    const std::string_view linea = Lineas[static_cast<size_t>(p)];
    return linea.size() < 5 ? std::string_view() : linea;
}
