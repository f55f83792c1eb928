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
    // A dedicated server whose game did not reach the list (no reply, or
    // refused) publishes it again after these waits (ms), doubling from
    // the first up to the last, until it is listed: nobody sits at a
    // dedicated server to notice an outage.
    static constexpr uint32_t kPrimeraEspera = 5000, kEsperaMaxima = 30000;
    // A listed game refreshes its entry at least this often (ms), whatever
    // happens in it: a service that lost its list has it again.
    static constexpr uint32_t kRefrescoMaximo = 60000;

    // Publishes (nueva) or refreshes the hosted game; true when nothing was
    // to be done, when a refresh went out, or when the game is listed.
    bool PublicarPartida(bool nueva, bool activo, bool esServidor, const TDatosPublicacion& d, TClienteWeb& c,
                         const TServiciosWeb& s);
    // The frame tick: hands a refresh's reply over once it has arrived.
    void Atender();
    // A dedicated server's game waits to be published again (the frame
    // tick then calls PublicarPartida(false) once the wait is over).
    bool PorPublicar() const { return porPublicar_; }
    // A publication sent and not yet answered: its reply names the row it made.
    bool PublicacionEnCamino() const { return reintento_.Pendiente(); }
    bool ReintentoDebido(uint32_t ahora) const;
    // A listed game whose entry was not refreshed for kRefrescoMaximo (the
    // frame tick then calls PublicarPartida(false)).
    bool RefrescoDebido(uint32_t ahora) const;
    // The game is left or joined: no retry is due any more.
    void OlvidarReintento() { porPublicar_ = false; }
    // This instance took over the game from its host that went: a listed
    // game (joined from the list, or `listada`: its host said it stood
    // there) loses the old host's row, kept under the address this program
    // joined, and is listed anew under this host, without stopping the race
    // for the reply (tried again as above).
    void Heredar(const TDatosPublicacion& d, TClienteWeb& c, bool listada);
    bool BorrarPartidaWeb(TClienteWeb& c, const TServiciosWeb& s);
    // Reports IdPartidaWeb as unreachable, once per game in a row.
    void AvisarNoConectado(TClienteWeb& c);
    // Asks the service whether the port answers from the internet; says
    // when it could not ask.
    TPuertoAccesible ComprobarPuerto(const std::string& puerto, TClienteWeb& c, const TServiciosWeb& s);

private:
    // The next try after a failed one, on the program's clock.
    void Programar(uint32_t ahora);
    void Reintentar(const TDatosPublicacion& d, TClienteWeb& c);
    TDiferidaWeb refresco_, reintento_;
    int32_t reintentos_ = 0;
    bool porPublicar_ = false;
    uint32_t espera_ = 0, proximo_ = 0;
    uint32_t refrescado_ = 0;  // when the entry was last published or refreshed
};
