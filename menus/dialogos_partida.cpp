/*
 * Holds the decisions behind the quick-race and game-creation dialogs as plain functions that
 * touch no controls. Callers pass in typed text and flags and get back a verdict, a picture name,
 * a new count or a port. Only GuardarMaxJugadores writes anything, and it uses the same key
 * builder that is open to callers.
 */
#include "menus/dialogos_partida.h"

#include <algorithm>

#include "lang/textos_idioma.h"
#include "menus/nombre_jugador.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"

RevisionCarreraRapida RevisarCarreraRapida(std::string_view nombre, bool hayCircuito, bool hayCategoriaBots,
                                           int numeroBots) {
    const std::string limpio = rtl::Trim(nombre);
    // The first failed check decides both the message and the field to focus; passing them all
    // returns the default, Ninguno.
    if (limpio.empty()) return {CampoCarreraRapida::Jugador, Mensaje("m322")};
    if (limpio.size() == 1) return {CampoCarreraRapida::Jugador, Mensaje("m339")};
    const NombreRevisado regla = RevisarNombre(limpio);
    if (!regla.Rechazo.empty()) return {CampoCarreraRapida::Jugador, regla.Rechazo};
    if (!hayCircuito) return {CampoCarreraRapida::Circuito, Mensaje("m323")};
    if (numeroBots > 0 && !hayCategoriaBots) return {CampoCarreraRapida::Bots, Mensaje("m324")};
    return {};
}

std::string ImagenMeteo(int valor, bool aleatoria) {
    if (aleatoria) return "Meteo6";
    // A value of 50 gives band 2, so "Meteo3"; 127 / 22 is 5, which the clamp brings down to 4, so
    // "Meteo5".
    const int banda = std::clamp(valor / 22, 0, 4);
    return "Meteo" + std::to_string(banda + 1);
}

int PasoMaxJugadores(int actual, int paso, int limite) {
    // Only the sign of the step counts, so a step of 5 still moves by one.
    if (paso > 0 && actual < limite) return actual + 1;
    if (paso < 0 && actual > MinimoJugadores) return actual - 1;
    return actual;
}

std::string TextoMaxJugadores(int maxJugadores) { return rtl::FormatFloat("00", maxJugadores); }

std::string ClaveMaxJugadores(std::string_view sufijoInstancia) {
    return "MaxJugadores" + std::string(sufijoInstancia);
}

bool GuardarMaxJugadores(plat::IniFile& configuracion, int maxJugadores, std::string_view sufijoInstancia) {
    return configuracion.WriteInteger("Conexiones", ClaveMaxJugadores(sufijoInstancia), maxJugadores);
}

std::optional<uint16_t> LeerPuerto(std::string_view texto) {
    const std::string t = rtl::Trim(texto);
    // The five-digit cap keeps stoi far from overflow; "70000" passes here and is refused by the
    // range check below.
    if (t.empty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int v = std::stoi(t);
    if (v < 1 || v > 65535) return std::nullopt;
    return static_cast<uint16_t>(v);
}

std::string MensajePuertoInvalido() { return "El puerto ha de ser un n\xFAmero entre 1 y 65535."; }
