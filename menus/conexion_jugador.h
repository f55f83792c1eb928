#pragma once
// The web login of a new human driver of an online game: the reply of
// "conectarjugador.php" read into its parts, and the identity block a
// championship or event imposes on the driver's car.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>
#include "platform/core/hook_list.h"

class TCoche;
namespace plat {
class BaseFolder;
}

// Ten fields between the first two "{{", separated by "**"; empty leaves
// the choice free.
struct BloqueIdentidad {
    std::string Equipo, Tipo, Autor, Modelo, Marca, Mecanicos, Neumaticos, Numero, Lastre, Opciones;
};

struct RespuestaConexion {
    bool Vacia = false;           // no reply came
    bool Aceptado = false;        // "OOOKKK"
    bool ConservarClave = false;  // "]]": a refusal that is not about the password
    bool MensajePrivado = false;  // "--NMP---"
    std::string Cabecera;         // between the first two "@@"
    std::string Aviso;            // between the first two "\xBF\xBF", "/" made a line break
    bool HayBloque = false;
    BloqueIdentidad Bloque;
};

// The reply up to "FFIINN".
RespuestaConexion LeerRespuestaConexion(std::string_view respuesta);

// Which choices the block fixed (their controls are disabled).
struct BloqueosIdentidad {
    bool Equipo = false, Coche = false, Mecanicos = false, Neumaticos = false, Numero = false;
};
// The block applied to the car. Picture names from the reply are bare
// names of installed files, else the choice stays free.
BloqueosIdentidad AplicarBloqueIdentidad(TCoche& coche, const BloqueIdentidad& b, const plat::BaseFolder& base);
// The six session switches of the block ("S" on): collisions, simulation,
// tyres, fuel, strategy, refuelling.
bool OpcionBloque(const BloqueIdentidad& b, int indice);

// What the roster's online steps ask of the rest of the program; each is
// empty until its owner binds it (the web login then uses the web client).
struct ServiciosConexion {
    // The login request's reply (empty when none came).
    std::function<std::string(const std::vector<std::pair<std::string, std::string>>& pares)> PedirConexion;
    // The password dialog: false when cancelled; the typed password's digest
    // (the password itself never leaves the dialog) and the remember box.
    std::function<bool(const std::string& nombre, std::string& digesto, bool& recordar)> PedirContrasenya;
    // A client asks the host for a race number (control message 111) and
    // runs the transport for `ms` while it waits.
    std::function<void(const std::string& nombre)> PedirNumero;
    std::function<void(int ms)> AtenderRed;
    // What the next button tells the peers besides the cars that join or
    // leave: a kept car's driver data (sub-frame 8, to the reliable batch),
    // and after a changed roster the records' statistics, the web list entry
    // (host) and the game master.
    std::function<void(TCoche& coche)> EnviarDatosJugador;
    std::function<void()> EnviarEstadisticas;
    std::function<void()> PublicarPartida;
    std::function<void()> ElegirMaster;
    // A car just made for a roster driver joins the online game (the
    // others get its description); a local car taken off the roster leaves it.
    std::function<void(TCoche& coche)> UnirJugador;
    std::function<void(const TCoche& coche)> DejarPartida;
};

#define GANCHOS_SERVICIOS_CONEXION(X) \
    X(PedirConexion) \
    X(PedirContrasenya) \
    X(PedirNumero) \
    X(AtenderRed) \
    X(EnviarDatosJugador) \
    X(EnviarEstadisticas) \
    X(PublicarPartida) \
    X(ElegirMaster) \
    X(UnirJugador) \
    X(DejarPartida)
HOOK_LIST(ServiciosConexion, GANCHOS_SERVICIOS_CONEXION);
ServiciosConexion& ServiciosConexionActuales();
