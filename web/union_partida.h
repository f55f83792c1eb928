#pragma once
// Joining a game from the lobby: the checks in their order, the copy of the
// listed game's settings, the account check a game may demand, then the
// hand-over to the session's join. Everything the checks need of the rest
// of the program comes through hooks, so the order is tested headless.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "web/partidas_web.h"
#include "platform/core/hook_list.h"

struct TServiciosWeb;
class TClienteWeb;

// The session globals a joined game's settings go to.
struct TAjustesUnion {
    int32_t MaxJugadores = 32;
    bool NuevosJugadores = true;
    bool PorVotacion = false;
    std::string ComentarioPartida, BannerPartida;
    bool PartidaEnInternet = false;
    std::string IdPartidaWeb;
};

struct TGanchosUnion {
    // The circuit is in the catalogue (case-blind).
    std::function<bool(const std::string& circuito)> TieneCircuito;
    // The game's password dialog: the typed text, nothing when cancelled.
    std::function<std::optional<std::string>()> PedirClave;
    // The account check of a game that demands one.
    std::function<bool(const TPartidaOnline& partida)> ValidarUsuario;
    std::function<void()> EliminarJugadores;
    // The session's join as a client: the address and the digest of the
    // typed game password ("" for none), which the host checks. True when
    // connected.
    std::function<bool(const std::string& direccion, const std::string& digestoClave)> IniciarConexion;
    std::function<void()> IrAJugadores;
    std::function<void()> AvisarNoConectado;
    // The page's four buttons (join, back, search, chat).
    std::function<void(bool habilitados)> HabilitarBotones;
    std::function<void(const char* edit)> Enfocar;
};

#define GANCHOS_UNION(X) \
    X(TieneCircuito) \
    X(PedirClave) \
    X(ValidarUsuario) \
    X(EliminarJugadores) \
    X(IniciarConexion) \
    X(IrAJugadores) \
    X(AvisarNoConectado) \
    X(HabilitarBotones) \
    X(Enfocar)
HOOK_LIST(TGanchosUnion, GANCHOS_UNION);

enum class TResultadoUnion { Conectado, NoConectado, Rechazado, Descarga };

// The join as the connection page's "siguiente" runs it. `elegida` is the
// selected game (nullptr: join by the typed address).
TResultadoUnion UnirsePartida(const std::string& equipo, const TPartidaOnline* elegida, const std::string& ip,
                              TAjustesUnion& ajustes, const TGanchosUnion& g, const TServiciosWeb& s);

// The account check of a game or event: the dialog's user and password go,
// in a multipart body only, to the game's check address, which must be
// https (or a loopback address, which never leaves the machine). True when
// the reply holds "<valido>1</valido>"; the nick then comes back (the
// reply's "<nil>", else the typed user); otherwise the reply's CDATA text
// is shown.
struct TCuentaExterna {
    std::string Usuario, Clave;
};
bool ValidarUsuarioWeb(const TCuentaExterna& cuenta, const std::string& urlValidacion, bool claveMD5,
                       TClienteWeb& cliente, const TServiciosWeb& s, std::string& nick);
// The address may receive an account password.
bool DireccionValidacionSegura(const std::string& url);
