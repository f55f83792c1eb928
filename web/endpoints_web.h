#pragma once
// The web service's endpoints, one table for every caller: the path under
// the base address, the method, the time-out, how the caller waits, the
// keys in the order they are sent, and the marks the caller reads.
#include <cstdint>
#include <string_view>
#include <vector>

enum class TEstiloWeb : uint8_t {
    Espera,             // the caller waits for its reply
    LibreYEspera,       // the same, after any reply the caller is reading has been taken
    Diferida,           // the reply is read by the frame tick later
    SinRespuesta,       // started and left alone; nobody reads the reply
    FormularioDirecto,  // a multipart form posted while the caller waits
};

enum class TEnvioWeb : uint8_t {
    Consulta,     // GET with the keys as a query
    CuerpoPost,   // POST with the keys url-encoded in the body (they carry a credential)
    Multiparte,   // POST of a multipart form
};

enum class TPeticionWeb : uint8_t {
    ComprobarJugador, ConectarJugador, LeerCampeonatos, BorrarJugador, LeerPartidas, PublicarPartida,
    RefrescarPartida, BorrarPartida, PartidaExistente, NoHemosConectado, LinkCircuito, SubirTiempoSulka,
    SubirTiempo, GenerarFirma, BorrarTiempo, Chat, CrearCampeonato, LeerCampeonatosSulka,
    RegistrarUsuarioSulka, LinkCircuitoSulka, SubirPosiciones, Ranks, SubirFantasma, ResultadosCampeonato,
    RuedaPrensa, Cuantas
};

struct TEndpointWeb {
    TPeticionWeb Peticion;
    std::string_view Ruta;  // relative to the base address
    TEnvioWeb Envio;
    int32_t TiempoEspera;   // ms, connect and read alike
    TEstiloWeb Estilo;
    std::vector<std::string_view> Claves;  // in the order sent
    std::vector<std::string_view> Marcas;  // what the caller looks for in the reply
};

const TEndpointWeb& EndpointWeb(TPeticionWeb peticion);
const std::vector<TEndpointWeb>& TablaEndpointsWeb();
