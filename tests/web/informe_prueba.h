/*
 * Builds the fixed race weekend on which the report tests rest. Fin() gives a finished race with
 * three cars, and EnSesion() turns it into another session by changing the type and, before the
 * race, removing race results. Times are fractions of a day, so they add directly to dates. The
 * golden reports and many literal expectations come from these numbers: changing one here means
 * changing those too.
 */
#pragma once
// Fixed weekends for the results report's tests.
#include "engine/comun/campos_texto.h"
#include "engine/comun/codigo_numeros.h"
#include "platform/core/datetime.h"
#include "web/datos_informe.h"

namespace informe_prueba {

// Seconds to days: S(90.5) is 90.5 / 86400, about 0.00104745.
inline double S(double segundos) { return segundos / 86400.0; }

// The lap time and its sectors are stored as given, with no check that they agree; callers keep
// the sum right, as in 30.1 + 30.2 + 30.2 = 90.5.
inline TVueltaInforme Vuelta(int16_t n, double t, int16_t pos, double s1, double s2, double s3) {
    TVueltaInforme v;
    v.Numero = n;
    v.Tiempo = S(t);
    v.Posicion = pos;
    v.Sectores = {S(s1), S(s2), S(s3)};
    return v;
}

// A weekend of three cars: a local driver who leads and stops in the pit
// on her best lap, a bot whose name and team are hostile text, and a
// retired driver who crossed the line once.
inline TDatosInforme Fin() {
    TDatosInforme d;
    d.TipoSesion = 5;
    // The ampersand and angle brackets make the tests show escaping in the page and replacement in
    // the file name.
    d.Circuito = "Monza & <Co>";
    d.FechaHoy = rtl::EncodeDate(2026, 3, 13);
    // Two minutes after the finish, so a report dated by the wrong moment shows 18.07 instead of
    // 18.05.
    d.Ahora = rtl::EncodeDate(2026, 3, 13) + S(18 * 3600 + 7 * 60);
    d.InicioCarrera = d.FechaHoy + S(17 * 3600 + 50 * 60);
    d.FinCarrera = d.FechaHoy + S(18 * 3600 + 5 * 60);
    d.VueltasCarrera = 3;
    d.Sitio = "https://brakkon.invalid/zvkonline/";
    d.PrevisionCampeonato = CodificarParesDigitos("0050");
    d.PrevisionCampeonatoClasificacion = CodificarParesDigitos("99");
    d.PrevisionCampeonatoCarrera = std::string{CodificarByte(127), CodificarByte(6), CodificarByte(7)};

    TCocheInforme ana;
    ana.Nombre = "ANA GARCIA";
    ana.Pais = "es";
    ana.Equipo = "ROJO RACING";
    ana.Dorsal = "7";
    ana.Local = true;
    // Crossings of the finish line, the one at the start included: 4 crossings make 3 laps.
    ana.Vueltas = 4;
    ana.TramoActual = 1;
    ana.UltimoTiempoLinea = S(300);
    ana.NumeroParrilla = 2;
    ana.ClaveOrden = 1;
    // The sum of her race laps: 100 + 95 + 105.
    ana.TiempoTotal = S(300);
    ana.TiempoReaccion = S(0.321);
    ana.TiempoPrimeraLinea = S(4.5);
    ana.Practica = {S(90.5), {S(30.1), S(30.2), S(30.2)}};
    ana.Clasificacion = {S(89.0), {S(29.5), S(29.7), S(29.8)}};
    ana.Carrera = {S(95.0), {S(31.0), S(32.0), S(32.0)}};
    ana.VueltasLider = 3;
    ana.VueltasRapidas = 2;
    ana.SetUpT100 = true;
    ana.VueltasPractica = {Vuelta(0, 120, 0, 40, 40, 40), Vuelta(1, 90.5, 0, 30.1, 30.2, 30.2),
                           Vuelta(2, 91, 0, 30.3, 30.3, 30.4)};
    ana.VueltasClasificacion = {Vuelta(0, 100, 0, 33, 33, 34), Vuelta(1, 89, 0, 29.5, 29.7, 29.8)};
    ana.VueltasCarrera = {Vuelta(1, 100, 1, 33, 33, 34), Vuelta(2, 95, 1, 31, 32, 32), Vuelta(3, 105, 1, 35, 35, 35)};
    ana.VueltasCarrera[1].Parada = S(23.4);  // the pit lap is her best lap

    TCocheInforme bot;
    // The same text stands again in VueltaRapidaSesion below; change both together.
    bot.Nombre = "<SCRIPT>ALERT('X')</SCRIPT>";
    bot.Pais = "fr";
    bot.Equipo = "A&B \"Q\"\x01";
    bot.Dorsal = "12";
    bot.Bot = true;
    bot.Vueltas = 4;
    bot.TramoActual = 1;
    bot.UltimoTiempoLinea = S(300.523);
    bot.NumeroParrilla = 1;
    bot.ClaveOrden = 2;
    // 101 + 94 + 105.523, which leaves the bot 0.523 s behind the winner. In qualifying the gap is
    // again 0.523, from 89.523 against 89.0.
    bot.TiempoTotal = S(300.523);
    bot.TiempoReaccion = S(0.5);
    bot.TiempoPrimeraLinea = S(4.2);
    bot.Practica = {S(91.0), {S(30.0), S(30.5), S(30.5)}};
    bot.Clasificacion = {S(89.523), {S(29.6), S(29.9), S(30.023)}};
    bot.Carrera = {S(94.0), {S(30.5), S(31.5), S(32.0)}};
    bot.VueltasRapidas = 1;
    bot.BanderasNegras = 1;
    bot.VueltasPractica = {Vuelta(0, 130, 0, 40, 45, 45), Vuelta(1, 91, 0, 30, 30.5, 30.5)};
    bot.VueltasClasificacion = {Vuelta(0, 100, 0, 33, 33, 34), Vuelta(1, 89.523, 0, 29.6, 29.9, 30.023)};
    bot.VueltasCarrera = {Vuelta(1, 101, 2, 33, 34, 34), Vuelta(2, 94, 2, 30.5, 31.5, 32),
                          Vuelta(3, 105.523, 2, 35, 35, 35.523)};
    bot.VueltasCarrera[2].Invalida = true;

    TCocheInforme pedro;
    pedro.Nombre = "PEDRO DE LOS PALOTES Y DE LA ESQUINA DEL FONDO DEL MAR";  // over 50
    pedro.Pais = "it";
    pedro.Equipo = "AZUL";
    pedro.Dorsal = "3";
    pedro.Vueltas = 1;
    pedro.TramoActual = 2;
    // The same 4.9 s as his first crossing: he reached no timing line after it. TiempoTotal keeps
    // its default, so he has no race time.
    pedro.UltimoTiempoLinea = S(4.9);
    pedro.NumeroParrilla = 3;
    pedro.ClaveOrden = 3;
    pedro.Retirado = true;
    pedro.MotivoRetirada = 3;
    pedro.TiempoReaccion = S(0.9);
    pedro.TiempoPrimeraLinea = S(4.9);

    // The tests reach the cars by index: 0 the winner, 1 the bot, 2 the retired driver. These are
    // copies, so the cars must be complete by now.
    d.Coches = {ana, bot, pedro};
    d.VueltaRapidaSesion = {S(94.0), "<SCRIPT>ALERT('X')</SCRIPT>", {S(30.5), S(31.5), S(32.0)}};
    // The sectors are the best of the session, not those of the best lap: 30.0 is the bot's and
    // the rest are Ana's, so they add up to 90.4 and not 90.5.
    d.VueltaRapidaPracticas = {S(90.5), "ANA GARCIA", {S(30.0), S(30.2), S(30.2)}};
    d.VueltaRapidaClasificacion = {S(89.0), "ANA GARCIA", {S(29.5), S(29.7), S(29.8)}};
    return d;
}

// Types below 4 come before the race, so its laps, times and retirement are wiped while practice
// and qualifying stay. Type 4 keeps all the race data and differs from Fin() only in the type.
inline TDatosInforme EnSesion(int tipo) {
    TDatosInforme d = Fin();
    d.TipoSesion = tipo;
    if (tipo < 4) {
        d.InicioCarrera = 0;
        for (auto& c : d.Coches) {
            c.VueltasCarrera.clear();
            c.Carrera = {};
            c.TiempoTotal = 0;
            c.Retirado = false;
            c.Vueltas = 0;
        }
    }
    return d;
}

}  // namespace informe_prueba
