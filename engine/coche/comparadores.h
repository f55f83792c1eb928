#pragma once
// The orders of the time tables, the live race order and the lobby's columns.
// Each comparer returns -1 when the first item goes first, 1 when the second
// does, 0 when they are equal.
#include <cstdint>
#include <string>

class TCoche;

using CompararCoches = int (*)(const TCoche&, const TCoche&);

// A set time first, the shorter first; then the order key; then the name (bytes).
int CompararMejorVueltaEntrenamiento(const TCoche& a, const TCoche& b);
int CompararMejorVueltaClasificacion(const TCoche& a, const TCoche& b);
int CompararMejorVueltaCarrera(const TCoche& a, const TCoche& b);
int CompararMejorSector1(const TCoche& a, const TCoche& b);
int CompararMejorSector2(const TCoche& a, const TCoche& b);
int CompararMejorSector3(const TCoche& a, const TCoche& b);
// Two times with their tie-breaks; the routine behind the six above.
int CompararTiempos(double t1, double t2, const TCoche& a, const TCoche& b);
// The race's grid: the cars with a qualifying time first, by it; then those
// without, by their best practice lap; then the rest, those that drove a
// lap of practice or qualifying before those that never did, each by the
// order key and the name.
int CompararParrilla(const TCoche& a, const TCoche& b);

// The live race order: grid order while inicioCarrera is 0, else progress
// (laps and sector), then the time at the last timing line.
int CompararPosicionCarrera(const TCoche& a, const TCoche& b, double inicioCarrera);

// One game of the lobby's list.
struct TPartidaOnline {
    std::string Circuito, Sesion, Servidor, Comentario;
    int16_t Jugadores1 = 0, Jugadores2 = 0, MaxJugadores = 0;
    int16_t Version = 0;  // version number x 100
    std::string LetraVersion;
};

int CompararPartidasJugadoresDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasJugadoresAsc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasCircuitoDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasCircuitoAsc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasSesionDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasSesionAsc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasServidorDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasServidorAsc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasVersionDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasVersionAsc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasComentarioDesc(const TPartidaOnline& a, const TPartidaOnline& b);
int CompararPartidasComentarioAsc(const TPartidaOnline& a, const TPartidaOnline& b);
// The version text of a game: number / 100 as "0.00" and the letter.
std::string TextoVersionPartida(const TPartidaOnline& p);

#include <utility>
#include <vector>

#include "platform/core/rtl.h"

// Puts a list in random order with the given generator. A random comparer
// handed to a sort breaks the sort's contract, so mixing never sorts.
template <class T>
void MezclarAzar(std::vector<T>& lista, rtl::Generator& azar) {
    for (size_t i = lista.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(azar.Random(static_cast<int32_t>(i)));
        std::swap(lista[i - 1], lista[j]);
    }
}
