#pragma once
// The checks and small rules of the quick-race and game-creation dialogs,
// apart from their controls so the dialogs, the main menu and a dedicated
// server take the same answers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {
class IniFile;
}

// The control a refused quick race sends the focus to.
enum class CampoCarreraRapida { Ninguno, Jugador, Circuito, Bots };

struct RevisionCarreraRapida {
    CampoCarreraRapida Campo = CampoCarreraRapida::Ninguno;  // Ninguno: it may start
    std::string Mensaje;
};

// In this order: a name that is empty once trimmed (m322); one character
// (m339); a name the driver name rule refuses (its own message); no circuit
// (m323); bots without a bot set (m324).
RevisionCarreraRapida RevisarCarreraRapida(std::string_view nombre, bool hayCircuito, bool hayCategoriaBots,
                                           int numeroBots);

// The weather picture of a value 0..127: "Meteo1".."Meteo5" by bands of 22
// (88 and above "Meteo5"), "Meteo6" for random weather.
std::string ImagenMeteo(int valor, bool aleatoria);

inline constexpr int MinimoJugadores = 4;
// One step of the maximum-players arrows, held between 4 and the limit.
int PasoMaxJugadores(int actual, int paso, int limite);
// The label of the maximum number of players: two digits.
std::string TextoMaxJugadores(int maxJugadores);

// The key of the maximum number of players in [Conexiones]: "MaxJugadores"
// and the instance suffix (empty except on a dedicated server).
std::string ClaveMaxJugadores(std::string_view sufijoInstancia);
bool GuardarMaxJugadores(plat::IniFile& configuracion, int maxJugadores, std::string_view sufijoInstancia);

// A port typed by the host: decimal digits only (blanks around allowed),
// 1..65535; nullopt otherwise.
std::optional<uint16_t> LeerPuerto(std::string_view texto);
// The message of a refused port.
std::string MensajePuertoInvalido();
