#pragma once
// The weather of a session: a forecast of 61 values (0 dry .. 127 heavy
// rain, above 64 it rains), one per session minute, made by a random walk;
// the minute of the session that the timeline is at; and the values the
// race screen and the cars derive from the current one.
#include <string>

#include "platform/core/rtl.h"

namespace meteo {

constexpr int ValoresPrevision = 61;
constexpr int UmbralLluvia = 64;

// Tendencies of the walk.
enum : int { TendenciaSecando = 0, TendenciaMojando = 1, TendenciaAleatoria = 2 };

// A random start value: max(0, Random(200) - 73).
int ValorInicialAleatorio(rtl::Generator& azar);
// The forecast from `inicio`: 60 steps of the walk with amplitude `amplitud`
// (0..100), each value held to 0..127, coded one byte a value.
std::string GenerarPrevision(int inicio, int amplitud, int tendencia, rtl::Generator& azar);
// Value i of the forecast, the index wrapping past the last value; 0 for an
// empty forecast.
int ValorPrevision(const std::string& prevision, int i);

// Where the timeline is: the minute field (0..59) of the time since the
// period began (the race: since its start, 0 before it).
struct RelojMeteo {
    int TipoSesion = 0;
    double Ahora = 0, FinSesion = 0, InicioCarrera = 0;
    int MinutosPractica = 0, MinutosClasificacion = 0;
};
int MinutoMeteo(const RelojMeteo& r);

// Rain strength of a weather value: max(0, value - 64).
inline int NivelLluvia(int valor) { return valor > UmbralLluvia ? valor - UmbralLluvia : 0; }
// The level the water tends to: the value while it rains, else 0.
inline int NivelObjetivoAgua(int valor) { return valor > UmbralLluvia ? valor : 0; }
// Volume of the rain loop in hundredths of a decibel.
int VolumenLluvia(int volumenGeneral, int volumenLluvia, int nivelLluvia);

// What changes when the weather value moves from `antes` to `ahora`.
struct CambioMeteo {
    bool AvisoLluvia = false;   // "ApuntoDeLlover": dry now, rain next minute
    bool Secandose = false;     // tyre option on: below 40 from 40 or more
    bool RuedasLluvia = false;  // tyre option on: above 65 from 65 or less
    bool EmpiezaLluvia = false; // from 64 or less to above 64: a water pass starts
};
CambioMeteo CompararMeteo(int antes, int ahora, int siguiente);

}  // namespace meteo
