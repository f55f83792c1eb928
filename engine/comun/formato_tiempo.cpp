/*
 * Formats day-fraction times and small numbers for display. Each time function answers with a
 * fixed text when Mostrable refuses the value; otherwise it splits the time with Descomponer and
 * pads the parts with Cifras.
 */
#include "engine/comun/formato_tiempo.h"

#include <cmath>
#include <cstdio>

#include "engine/comun/tipos.h"
#include "platform/core/datetime.h"
#include "platform/core/rtl.h"

namespace {

std::string Cifras(int valor, int ancho) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "%0*d", ancho, valor);
    return texto;
}

struct Reloj {
    int m, s, ms;
};

// The hours are dropped here, so the callers see only the minutes within the hour.
Reloj Descomponer(double tiempo) {
    int h, m, s, ms;
    rtl::DecodeTime(tiempo, h, m, s, ms);
    return {m, s, ms};
}

// A time that could not be decoded (a number from a damaged file) shows as
// no time.
bool Mostrable(double tiempo) { return tiempo < LimiteTiempoMostrado && rtl::IsValidDateTime(tiempo); }

}  // namespace

std::string FormatoDosCifras(double numero) {
    if (numero >= 100) return "**";
    // Number formats round halves away from zero, unlike Round.
    double entero = numero < 0 ? -std::floor(-numero + 0.5) : std::floor(numero + 0.5);
    // What rounds to zero shows no sign.
    if (entero == 0) entero = 0;
    // The sign is written apart because %02 would count it in the width: -3.5 rounds to -4 and
    // shows "-04", not "-4".
    char texto[32];
    if (entero < 0)
        std::snprintf(texto, sizeof texto, "-%02.0f", -entero);
    else
        std::snprintf(texto, sizeof texto, "%02.0f", entero);
    return texto;
}

std::string FormatoTiempoVuelta(double tiempo) {
    if (!Mostrable(tiempo)) return "-:--.---";
    Reloj r = Descomponer(tiempo);
    std::string texto = Cifras(r.m, 2) + ":" + Cifras(r.s, 2) + "." + Cifras(r.ms, 3);
    // Only one leading zero goes: "01:05.250" becomes "1:05.250", while "12:05.250" stays whole.
    return texto[0] == '0' ? texto.substr(1) : texto;
}

std::string FormatoTiempoCorto(double tiempo) {
    if (!Mostrable(tiempo)) return "0.0";
    Reloj r = Descomponer(tiempo);
    // Tenths are cut, not rounded: 59.96 s shows "59.9", so the seconds never need a carry.
    std::string decimas = "." + std::to_string(r.ms / 100);
    if (r.m != 0) return std::to_string(r.m) + ":" + Cifras(r.s, 2) + decimas;
    return std::to_string(r.s) + decimas;
}

std::string FormatoTiempoMs(double tiempo) {
    if (!Mostrable(tiempo)) return "0.000";
    Reloj r = Descomponer(tiempo);
    std::string milesimas = "." + Cifras(r.ms, 3);
    // Seconds are padded only after minutes: 5.04 s shows "5.040", a minute more shows "1:05.040".
    if (r.m != 0) return std::to_string(r.m) + ":" + Cifras(r.s, 2) + milesimas;
    return std::to_string(r.s) + milesimas;
}
