#pragma once
// The web password prompt of the players page and the outside account
// dialog of games and events that demand one, and the voice-chat dialog
// with the link it hands to the voice client.
#include <functional>
#include <optional>
#include <string>

#include "web/union_partida.h"
#include "platform/core/hook_list.h"

class TF_Conectarse;
class TF_ValidarUsuario;
class TF_TeamSpeak;

// The web password typed for a driver: its digest, and whether to remember it.
struct TClaveWeb {
    std::string Digesto;
    bool Recordar = false;
};
// Asks for the driver's web password (modal); nothing when cancelled.
std::optional<TClaveWeb> PedirClaveWeb(const std::string& piloto);
// The profile's stored password: the digest only when "remember" is on.
std::string ClaveARecordar(const TClaveWeb& clave);

// Asks for an outside account (modal); nothing when cancelled.
std::optional<TCuentaExterna> PedirCuentaExterna(const std::string& texto, const std::string& urlRegistro);

// The voice room link, each value percent-encoded after its fixed key:
// "teamspeak://" server "?nickname=" name "?channel=" channel "?channelpassword=" password.
std::string EnlaceTeamSpeak(const std::string& servidor, const std::string& nombre, const std::string& canal,
                            const std::string& clave);
// The voice-chat button of the box page: no driver gives m37; the dialog
// shows once no box and no page window is up; OK opens the link; a host
// re-sends the game settings either way.
struct TGanchosTeamSpeak {
    std::function<std::string()> NombrePiloto;
    std::function<bool(const std::string& enlace)> AbrirEnlace;
    std::function<bool()> EsAnfitrionActivo;
    std::function<void()> EnviarOpcionesPartida;
    std::function<void(const std::string& texto)> Mensaje;
};

#define GANCHOS_TEAM_SPEAK(X) \
    X(NombrePiloto) \
    X(AbrirEnlace) \
    X(EsAnfitrionActivo) \
    X(EnviarOpcionesPartida) \
    X(Mensaje)
HOOK_LIST(TGanchosTeamSpeak, GANCHOS_TEAM_SPEAK);
TGanchosTeamSpeak& GanchosTeamSpeak();
void sb_tsClick();
// The three edits' texts (also filled from the host's game settings).
struct TValoresTeamSpeak {
    std::string Servidor, Canal, Clave;
};
TValoresTeamSpeak ValoresTeamSpeak();
void PonerValoresTeamSpeak(const TValoresTeamSpeak& v);

void PrepararConectarse(TF_Conectarse& f);
void PrepararValidarUsuario(TF_ValidarUsuario& f);
void PrepararTeamSpeak(TF_TeamSpeak& f);
