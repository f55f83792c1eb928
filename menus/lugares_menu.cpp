#include "menus/lugares_menu.h"

namespace lugares {

namespace {

// The footer's places: five from the left, two from the right.
constexpr int kPieY = 722, kPieAncho = 120, kPieAlto = 28;
constexpr Caja Pie(int n) { return {40 + n * 132, kPieY, kPieAncho, kPieAlto}; }
constexpr Caja PieDerecha(int n) { return {864 - n * 132, kPieY, kPieAncho, kPieAlto}; }

}  // namespace

const std::vector<Lugar>& Todos() {
    static const std::vector<Lugar> lugares = {
        // The main menu: its commands stand on the picture itself.
        {"Menu", "sb_sulka", {520, kPieY, 220, kPieAlto}},

        {"Opciones", "", {24, 76, 196, 624}},
        {"Opciones", "", {228, 76, 240, 624}},
        {"Opciones", "", {476, 76, 240, 624}},
        {"Opciones", "", {724, 76, 276, 624}},
        {"Opciones", "sb_borrar_resultados", {40, kPieY, 164, kPieAlto}},
        {"Opciones", "sb_borrar_capturas", {212, kPieY, 164, kPieAlto}},
        {"Opciones", "sb_indices", {384, kPieY, 164, kPieAlto}},
        {"Opciones", "sb_GrabarOpciones", PieDerecha(1)},
        {"Opciones", "sb_AtrasOpciones", PieDerecha(0)},

        // The lobby's table above, the chosen game's detail and the fields below.
        {"Conexion", "", {24, 76, 976, 402}},
        {"Conexion", "", {24, 486, 976, 214}},
        {"Conexion", "sb_BuscarJugador", {800, 654, 130, 26}},
        {"Conexion", "sb_AtrasConexion", Pie(0)},
        {"Conexion", "sb_chat", Pie(4)},
        {"Conexion", "sb_BuscarPartidas", PieDerecha(1)},
        {"Conexion", "sb_SiguienteConexion", PieDerecha(0)},

        // The previews above; the chosen circuit, its mode and weather on
        // the left; the sessions' lengths on the right.
        {"Circuitos", "", {24, 76, 976, 198}},
        {"Circuitos", "", {24, 284, 480, 416}},
        {"Circuitos", "", {512, 284, 488, 416}},
        {"Circuitos", "sb_mjContrareloj", {40, 432, 140, 28}},
        {"Circuitos", "sb_mjCarrera", {188, 432, 140, 28}},
        {"Circuitos", "sb_mjCampeonato", {336, 432, 140, 28}},
        {"Circuitos", "sb_AtrasCircuitos", Pie(0)},
        {"Circuitos", "sb_SiguienteCircuitos", PieDerecha(0)},

        // The roster and the sounds on the left; the profile above and the
        // controls (or the bot's style) below on the right.
        {"Jugadores", "", {24, 76, 380, 474}},
        {"Jugadores", "", {24, 558, 380, 142}},
        {"Jugadores", "", {412, 76, 588, 340}},
        {"Jugadores", "", {412, 424, 588, 276}},
        {"Jugadores", "sb_Jugadores", {36, 86, 110, 26}},
        {"Jugadores", "sb_Bots", {152, 86, 110, 26}},
        {"Jugadores", "sb_Crear", {36, 506, 110, 26}},
        {"Jugadores", "sb_Borrar", {152, 506, 110, 26}},
        {"Jugadores", "sb_AtrasJugadores", Pie(0)},
        {"Jugadores", "sb_SubirTiempos", Pie(1), true},
        {"Jugadores", "sb_BorrarTiempo", Pie(2), true},
        {"Jugadores", "sb_Rank", Pie(3)},
        {"Jugadores", "sb_Perfil", Pie(4)},
        {"Jugadores", "sb_SiguienteJugadores", PieDerecha(0)},

        // The set-up, the session's options and the record with the
        // forecast on the left; the sessions, the grid and the chat on the right.
        {"Boxes", "", {24, 76, 480, 344}},
        {"Boxes", "", {24, 428, 480, 78}},
        {"Boxes", "", {24, 514, 480, 186}},
        {"Boxes", "", {512, 76, 488, 380}},
        {"Boxes", "", {512, 464, 488, 236}},
        {"Boxes", "sb_rec", {180, 18, 70, 28}},
        {"Boxes", "sb_guardar", {392, 300, 100, 26}},
        {"Boxes", "sb_cargar", {392, 332, 100, 26}},
        {"Boxes", "sb_ts", {392, 364, 100, 26}},
        {"Boxes", "sb_Practica", {524, 84, 110, 26}},
        {"Boxes", "sb_Clasificacion", {640, 84, 110, 26}},
        {"Boxes", "sb_Carrera", {756, 84, 110, 26}},
        {"Boxes", "sb_jugar", Pie(0)},
        {"Boxes", "sb_Jugadore", Pie(1)},
        {"Boxes", "sb_circuitos", Pie(2)},
        {"Boxes", "sb_res_carrera", Pie(3)},
        {"Boxes", "sb_chat2", Pie(4)},
        {"Boxes", "sb_opciones", PieDerecha(1)},
        {"Boxes", "sb_salir", PieDerecha(0)},
    };
    return lugares;
}

Caja Boton(const std::string& pagina, const std::string& nombre) {
    for (const Lugar& l : Todos())
        if (pagina == l.pagina && nombre == l.nombre) return l.caja;
    return {};
}

std::vector<Caja> Paneles(const std::string& pagina) {
    std::vector<Caja> r;
    for (const Lugar& l : Todos())
        if (pagina == l.pagina && !*l.nombre) r.push_back(l.caja);
    return r;
}

std::vector<Lugar> Botones(const std::string& pagina) {
    std::vector<Lugar> r;
    for (const Lugar& l : Todos())
        if (pagina == l.pagina && *l.nombre) r.push_back(l);
    return r;
}

}  // namespace lugares
