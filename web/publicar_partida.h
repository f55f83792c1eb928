#pragma once
// The hosted game on the web list: publishing and refreshing it, removing
// it, reporting a listed game that could not be reached, and asking whether
// the hosting port is reachable.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/http/http_request.h"
#include "web/cliente_web.h"

struct TServiciosWeb;

// What the publication form carries, filled by the host's session.
struct TDatosPublicacion {
    std::string Servidor;
    int32_t Puerto = 0;
    bool ConClave = false;  // the game has a password (the password itself never leaves)
    int32_t MaxJugadores = 0;
    std::string Idioma;
    bool PorVotacion = false;
    std::string Comentario;
    bool EnSegundoPlano = false;  // dedicated server, or minimised to the tray
    bool ServidorDedicado = false;
    // The dedicated console's fields.
    std::string NombreSesion, Puerto2;
    bool Validacion = false, ValidacionMD5 = false;
    std::string URLValidacion, TextoValidacion, URLRegistro, URLResultados;
    std::string Circuito;
    int32_t Coches = 0;
    std::string Pilotos;  // the human drivers joined with " , "
    int32_t TipoSesion = 0;
    bool NuevosJugadores = true, Gasolina = false, Colisiones = false, SetUpsBloqueados = false, Ruedas = false;
    int32_t ModoJuego = 1;
    std::string CodigoCampeonato;
    int32_t ValorMeteo = 0;  // the weather slider, 0..127
    int32_t VueltasPractica = 0, TiempoPractica = 0, VueltasClasificacion = 0, TiempoClasificacion = 0,
            VueltasCarrera = 0;
    std::string Banner;
};

// The form's fields in their order ("Nueva" only for a new publication).
std::vector<plat::HttpFormPart> FormularioPublicacion(const TDatosPublicacion& d, bool nueva);
// "Contrareloj" .. "Finalizando" for session kinds 1..5, "" otherwise.
std::string TextoSesion(int32_t tipo);

enum class TPuertoAccesible { Si, No, SinComprobar };

class TPublicacionWeb {
public:
    bool PartidaEnInternet = false;
    std::string IdPartidaWeb;
    bool PublicacionPendiente = false;
    std::string UltimoIPAvisado;
    // A refused publication on a dedicated server is tried again at most this often in a row.
    int32_t MaxReintentos = 3;

    // Publishes (nueva) or refreshes the hosted game; true when nothing was
    // to be done, when a refresh went out, or when the game is listed.
    bool PublicarPartida(bool nueva, bool activo, bool esServidor, const TDatosPublicacion& d, TClienteWeb& c,
                         const TServiciosWeb& s);
    // The frame tick: hands a refresh's reply over once it has arrived.
    void Atender();
    bool BorrarPartidaWeb(TClienteWeb& c, const TServiciosWeb& s);
    // Reports IdPartidaWeb as unreachable, once per game in a row.
    void AvisarNoConectado(TClienteWeb& c);
    // Asks the service whether the port answers from the internet; says
    // when it could not ask.
    TPuertoAccesible ComprobarPuerto(const std::string& puerto, TClienteWeb& c, const TServiciosWeb& s);

private:
    TDiferidaWeb refresco_;
    int32_t reintentos_ = 0;
};
