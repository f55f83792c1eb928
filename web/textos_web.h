/*
 * Holds the texts that the web client shows, as plain strings with Spanish defaults, and gives
 * access to the one shared set. The defaults serve wherever the loaded language has no text for a
 * key. Callers read the fields through TextosWeb() and join the split ones themselves, except for
 * the no-answer text, which has its own function.
 */
#pragma once
// Language texts of the web client: the built-in ones below until the
// first use, then the loaded language's, taken again after every load.
#include <string>

struct TTextosWeb {
    // In a yes or no question b3 goes first and b4 last, and the table of games takes answer 1 as
    // b3.
    std::string b1 = "aceptar", b2 = "cancelar", b3 = "s\xED", b4 = "no", b5 = "reintentar";
    std::string m22a = "El servidor de tiempos no da respuesta.";
    std::string m22b = "Intentelo mas tarde.";
    std::string m37 = "Ha de seleccionar un jugador.";
    std::string m38 = "Ha de seleccionar un circuito.";
    // Ends in a space, as the circuit's name follows it; a translation has to keep that space.
    std::string m39 = "No tiene tiempo en el circuito ";
    std::string m40 = "No se ha podido actualizar el tiempo.";
    // Four pieces of one question, the first three being labels with a value after each. The space
    // after \xBF also matters to the compiler: without it the "d" of "desea" would be read as
    // another digit of the escape.
    std::string m41a = "jugador : ", m41b = "circuito : ", m41c = "tiempo : ", m41d = "\xBF desea borrar el tiempo ?";
    std::string m42 = "El tiempo se ha borrado";
    std::string m65 = "Subiendo el tiempo a internet";
    std::string m68 = "Es preciso poner una clave para subir tiempos.";
    std::string m69 = "La clave no puede contener espacios.";
    std::string m129 = "Debe dar una valoraci\xF3n entre 1 y 10 |para que el circuito pertenezca al rank";
    std::string m143 = "Borrando el tiempo del jugador";
    // Shown when the player accepts the link that came with a notice from the games service, just
    // before it is opened.
    std::string m144 = "Preparando la descarga...";
    std::string m147 = "El jugador a\xFAn no est\xE1 en la partida | Pinche en siguiente para cargar los datos del jugador";
    std::string m148 = "No puede subir el tiempo por que no existe la vuelta fantasma o el tiempo no coincide";
    std::string m162 = "Exportando resultados al campeonato";
    // m164 to m166 ask with growing insistence about a low rating, and m167 refuses it.
    std::string m164 = "Le has dado una puntuaci\xF3n muy baja al circuito| \xBF Est\xE1s seguro que lo quieres puntuar tan mal ?";
    std::string m165 = "\xBF De verdad le vas a dar una puntuaci\xF3n tan baja al circuito ?";
    std::string m166 = "Perdona que insista, pero me parece muy mala puntuaci\xF3n|\xBF Est\xE1s completamente seguro ?";
    std::string m167 = "Lo siento pero no puedo poner esa puntuaci\xF3n porque nos cargamos la media del circuito.";
    // The player's name goes between the two halves, which carry the spaces around it.
    std::string m170a = "El jugador ", m170b = " debe conectarse o registrarse.";
    std::string m171 = "Registrarse", m172 = "Conectarse";
    std::string m271 = "No se ha podido exportar los resultados de la carrera";
    // The lobby, publishing, the voice link and the chat.
    std::string m31a = "El servidor de las partidas no responde. Intentelo mas tarde.";
    std::string m31b = "La partida se ha creado pero no esta visible en internet.";
    std::string m31c = "Indique su direccion IP a los jugadores.";
    std::string m32 = "No se puede publicar la partida en internet.";
    // m43, m44 and m45 report a fetch of the games: no answer, an empty list, and a list with a
    // bad record, whose other games are still shown.
    std::string m43 = "No se puede acceder al servidor de las partidas.";
    std::string m44 = "No hay partidas creadas.";
    std::string m45 = "Una de las partidas encontradas es erronea.";
    std::string m46 = "Indique un nombre de equipo.";
    std::string m47a = "No tiene el circuito ", m47b = "\xBF Descargar ahora ?";
    std::string m48 = "La partida esta creada con la version ";
    std::string m49 = "La partida ya esta llena";
    std::string m50 = "El servidor ha bloqueado la entrada en carrera";
    std::string m63 = "Borrando la partida de internet";
    std::string m64 = "Publicando la partida en internet";
    std::string m66 = "Buscando partidas en internet";
    std::string m124 = "La partida no tiene un IP v\xE1lida";
    std::string m130a = "El servidor ha creado la partida con la versi\xF3n ";
    std::string m130b = "Nosotros tenemos la versi\xF3n compatible ";
    std::string m156 = "Comprobando el nombre del jugador en internet";
    std::string m178 = "Indique el servidor TeamSpeak al que desea conectarse.";
    std::string m179 = "Indique la sala TeamSpeak a la que desea conectarse.";
    std::string m316 = "El jugador buscado no est\xE1 en ninguna partida.";
    std::string m330 = "Seleccione una partida o indique la IP:Puerto de la partida en LAN.";
    std::string m331 = "La IP indicada no es correcta, el formato es IP:Puerto";
    std::string m332 = "comprobando si la partida es accesible desde internet.";
    std::string m313 = "En modo campeonato los tiempos se suben de forma autom\xE1tica al salir del circuito.";
};
// The reference is to the shared set, whose strings may change on a later call once another
// language is loaded; copy a text that has to outlive that.
TTextosWeb& TextosWeb();

// m22a, two carriage returns, m22b: the service gave no answer.
std::string TextoSinRespuesta();
