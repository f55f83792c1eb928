/*
 * Holds the web service's requests as constant data and finds them by position. Construir runs
 * once, on the first call of TablaEndpointsWeb, and later calls share the same vector by const
 * reference. EndpointWeb uses the request's enum value as the index, so the rows and TPeticionWeb
 * must keep the same order. Nothing here sends anything: a row tells its caller what to send, how
 * long to wait and what to look for in the reply.
 */
#include "web/endpoints_web.h"

namespace {

using P = TPeticionWeb;
using E = TEstiloWeb;
using M = TEnvioWeb;

// Marks, as the bytes the service sends.
constexpr std::string_view Cabecera = "@@", Fin = "FFIINN", Lista = "$$", Aviso = "\xBF\xBF", Rank = "<<<";

// A new request goes at the same position here and in TPeticionWeb, before Cuantas. A row out of
// place would shift the lookup and hand callers another request's path and keys. Paths, keys and
// marks are string_views on literals, which last as long as the program; text from a temporary
// string would dangle.
std::vector<TEndpointWeb> Construir() {
    // A path is not a unique key: PublicarPartida and RefrescarPartida both post to
    // publicarpartida.php, but the first waits for its reply and the second leaves it to the frame
    // tick. Look rows up by request. An empty key list means that the table names no keys for that
    // request, as in the rows for publishing a game.
    std::vector<TEndpointWeb> t = {
        {P::ComprobarJugador, "comprobarjugador.php", M::Consulta, 15000, E::Espera, {"Jug"}, {"OOKK"}},
        {P::ConectarJugador, "conectarjugador.php", M::CuerpoPost, 20000, E::Espera,
         {"Jug", "Con", "Ver", "Lng", "Cam", "NCa", "Firma", "NIL", "JIni"},
         {Cabecera, "OOOKKK", "]]", "{{", "--NMP---", Aviso, Rank, Fin}},
        {P::LeerCampeonatos, "leercampeonatos.php", M::Consulta, 15000, E::Espera, {"VerZVK", "Lng", "SVer"},
         {Lista, "#{#{", "{@{", "%%", Fin}},
        // The player's password goes in the body, never in the address.
        {P::BorrarJugador, "borrarjugador.php", M::CuerpoPost, 30000, E::Espera, {"Jugador", "Contrasenya", "Lng"},
         {Aviso}},
        {P::LeerPartidas, "leerpartidas.php", M::Consulta, 15000, E::LibreYEspera, {"VerZVK", "Lng", "SVer", "idp"},
         {Cabecera, Lista, "$@#", Aviso, Fin}},
        {P::PublicarPartida, "publicarpartida.php", M::Multiparte, 15000, E::Espera, {}, {Cabecera, "&&", Aviso, Fin}},
        {P::RefrescarPartida, "publicarpartida.php", M::Multiparte, 15000, E::Diferida, {}, {"&&", Fin}},
        {P::BorrarPartida, "borrarpartida.php", M::Consulta, 15000, E::Espera, {"IP"}, {"OK"}},
        {P::PartidaExistente, "partidaexistente.php", M::Consulta, 10000, E::Espera, {"port"}, {"ERROR"}},
        {P::NoHemosConectado, "nohemosconectado.php", M::Consulta, 5000, E::SinRespuesta, {"IP"}, {}},
        {P::LinkCircuito, "linkcircuito.php", M::Consulta, 5000, E::Espera, {"Circuito"}, {"[", "]"}},
        {P::SubirTiempoSulka, "subirtiemposulka.php", M::Consulta, 30000, E::LibreYEspera, {"Jug"},
         {Fin, Aviso, "[", "]", "\xB7^\xB7"}},
        {P::SubirTiempo, "subirtiempo.php", M::CuerpoPost, 30000, E::LibreYEspera,
         {"Jug", "Con", "IdC", "NCi", "CRC", "Rec", "VJ", "VG", "VD", "VP", "Ver", "PC", "SUp", "SU2", "Lng",
          "SVer", "Tie", "Se", "TC", "AC", "VC", "Pa", "Es", "VF", "VFS"},
         {Cabecera, Fin, "##", Lista, "^^^", "\xB7\xB7\xB7", "{", Aviso, "[", "\xB7^\xB7"}},
        {P::GenerarFirma, "generar_firma.php", M::Consulta, 30000, E::SinRespuesta, {"Jugador"}, {}},
        {P::BorrarTiempo, "borrartiempo.php", M::CuerpoPost, 20000, E::SinRespuesta,
         {"NoBloquear", "Jugador", "Con", "Circuito", "Lng"}, {}},
        // The sender's digest travels with the message, so the chat goes as a POST body.
        {P::Chat, "chat.php", M::CuerpoPost, 600000, E::Diferida, {"j", "m", "l", "d", "k"}, {"#CHAT#", "#FCHAT#"}},
        {P::CrearCampeonato, "crearcampeonato.php", M::CuerpoPost, 30000, E::LibreYEspera, {"nombre", "pass"},
         {"&&"}},
        {P::LeerCampeonatosSulka, "leercampeonatossulka.php", M::Consulta, 15000, E::Espera, {"VerZVK"},
         {Cabecera, Lista, "%%", Fin}},
        {P::RegistrarUsuarioSulka, "registrarusuariosulka.php", M::Consulta, 15000, E::Espera, {"NIL"},
         {"##ERROR##", "##REGISTRADO##", "##CREDITO##"}},
        {P::LinkCircuitoSulka, "linkcircuito.php", M::Consulta, 5000, E::Espera, {"Circuito"}, {"[", "]"}},
        {P::SubirPosiciones, "subirposiciones.php", M::Consulta, 10000, E::SinRespuesta, {"JI", "JF", "IC", "Lng"},
         {}},
        {P::Ranks, "ranks.php", M::Consulta, 20000, E::Diferida, {"JIni"}, {Rank}},
        {P::SubirFantasma, "subirfantasma.php", M::Multiparte, 60000, E::FormularioDirecto, {"vuelta", "ruta"}, {}},
        {P::ResultadosCampeonato, "resultadoscampeonato.php", M::Multiparte, 60000, E::FormularioDirecto,
         {"CA", "CO", "JU", "TT", "TP", "TC", "TA", "PB", "VU", "TR", "AB"}, {Fin}},
        {P::RuedaPrensa, "ruedaprensa.php", M::Multiparte, 60000, E::FormularioDirecto, {}, {}},
    };
    return t;
}

}  // namespace

const std::vector<TEndpointWeb>& TablaEndpointsWeb() {
    // A function-local static is built on first use, so the table is ready even for code that runs
    // during start-up, and its initialisation is thread-safe.
    static const std::vector<TEndpointWeb> tabla = Construir();
    return tabla;
}

// SubirFantasma, for example, has the value 22 and yields the row at index 22, the 23rd. Cuantas
// equals the number of rows, 25, and is therefore not a valid argument: operator[] doesn't check
// the range.
const TEndpointWeb& EndpointWeb(TPeticionWeb peticion) {
    return TablaEndpointsWeb()[static_cast<size_t>(peticion)];
}
