/*
 * Colours the menu pages from a skin through a fixed table whose rows tie a section and key to a
 * list of control names. AplicarColoresMenu walks the table from top to bottom, reads each row's
 * colour and hands every name with every form to AplicarA, which finds the controls and lets
 * Colorear set the font or the background. The chat colours are read after the table and go back
 * to the caller.
 */
#include "shell/colores_menu.h"

#include <sstream>

#include "engine/comun/colores.h"
#include "platform/forms/control.h"

// Rows apply in this order, and a later one wins on a control that two of them match. The prefix
// l_valor_* under Circuitos also matches names starting with l_valor_box_, and the Boxes row
// further down then gives those their own colour. With FF0000 in the first key and 00FF00 in the
// second, such a label ends with 00FF00; moving Circuitos below Boxes would reverse that.
const std::vector<ColorMenu>& TablaColoresMenu() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Key names such as col_letras_titulo recur from page to page; only section and key
    // together pick out a colour.
    static const std::vector<ColorMenu> tabla = {
        {"Menu", "col_letras_menu", "ffffff", false,
         "l_Jugar l_CarreraRapida l_Opciones l_EditorCircuitos l_repeticiones l_Creditos"},
        {"Menu", "col_letras_salir", "FFFFFF", false, "l_Salir"},
        {"Menu", "col_letras_skin", "FFFFFF", false, "l_skin"},
        {"Menu", "col_letras_info_web", "ffffff", false, "l_nebbo l_web l_miemail"},
        {"Menu", "col_letras_version", "FFFFFF", false, "l_Version l_skin_by"},
        {"Opciones", "col_letras_titulo", "004080", false, "l_pant_opciones"},
        {"Opciones", "col_letras_secciones", "000000", false,
         "l_teclas l_graficos l_otros l_lenguaje l_rendimiento l_osd l_opc_sonidos"},
        {"Opciones", "col_letras_opciones", "FFFFFF", false, "l_t_* l_vol_* lv_vol_* l_res* l_graf_* l_osd_* l_mus_*"},
        {"Opciones", "col_letras_botones", "FFFFFF", false, "sb_AtrasOpciones sb_GrabarOpciones"},
        {"Opciones", "col_letras_botones_opci", "FFFFFF", false, "sb_borrar_resultados sb_borrar_capturas sb_indices"},
        {"Opciones", "col_letras_tiempo", "FFFFFF", false,
         "l_tiempoO l_HoraO l_TiempoC l_HoraC l_TiempoJ l_HoraJ l_Tiempo l_Hora"},
        {"Opciones", "col_letras_valores", "FFFFFF", false, "te_t_* l_j_* l_indice_joystick"},
        {"Opciones", "col_seleccion_valores", "000080", true, "te_t_*"},
        {"Conexion", "col_letras_titulo", "A57313", false, "l_conexion"},
        {"Conexion", "col_letras_opciones", "FFFFFF", false, "l_nombre_equipo l_ip_puerto_unirse"},
        {"Conexion", "col_letras_botones", "FFFFFF", false, "sb_AtrasConexion sb_SiguienteConexion"},
        {"Conexion", "col_letras_botones_opci", "FFFFFF", false, "sb_BuscarPartidas sb_chat"},
        {"Conexion", "col_letras_valores", "FFFFFF", false, "te_Equipo te_BuscarJugador te_IP"},
        {"Conexion", "col_letras_cabecera", "FFFFFF", false,
         "l_par_citcuito l_par_sesion l_par_jugadores l_par_servidor l_par_comentario"},
        {"Circuitos", "col_letras_titulo", "66CCCC", false, "l_circuito"},
        {"Circuitos", "col_letras_secciones", "000000", false,
         "l_tipo_juego l_opciones_circuito l_practica l_clasificacion l_carrera"},
        {"Circuitos", "col_letras_nom_circuito", "FFFFFF", false, "l_CircuitoNombre"},
        {"Circuitos", "col_letras_opciones", "FFFFFF", false,
         "l_creador_circuito l_email l_meteo l_cambios_meteo l_vueltas_* l_tiempo_*"},
        {"Circuitos", "col_letras_opciones_link", "FF0000", false, "lrx_VerTiempos2 lrx_Records l_mas_circuitos"},
        {"Circuitos", "col_letras_valores", "FFFFFF", false,
         "l_valor_cambios_meteo l_autor l_emailautor l_VueltaRapida l_valor_*"},
        {"Circuitos", "col_letras_sel_circuito", "FFFFFF", false,
         "l_SelCircuito1 l_SelCircuito2 l_SelCircuito3 l_SelCircuito4 l_SelCircuito5"},
        {"Circuitos", "col_letras_botones", "FFFFFF", false, "sb_mjContrareloj sb_mjCarrera sb_mjCampeonato"},
        {"Circuitos", "col_letras_botones_opci", "FFFFFF", false, "sb_AtrasCircuitos sb_SiguienteCircuitos"},
        {"Jugadores", "col_letras_titulo", "5B64DB", false, "l_pant_jugadores"},
        {"Jugadores", "col_letras_nombres", "F00000", false,
         "sb_NombrePer1 sb_NombrePer2 sb_NombrePer3 sb_NombrePer4 sb_NombrePer5 sb_NombrePer6"},
        {"Jugadores", "col_letras_secciones", "000000", false, "l_teclado l_joystick l_sonidos"},
        {"Jugadores", "col_letras_opciones", "FFFFFF", false, "l_jug_* l_ia_*"},
        {"Jugadores", "col_letras_valores", "FFFFFF", false,
         "te_NombreJugador te_Escuderia ts_NombrePerfil* l_tipo_coche l_marca_coche l_modelo_coche l_autor_coche "
         "l_mecanico l_CategoriaBots te_Numero te_Siglas te_PaisJugador te_Acelerar te_Frenar te_Izquierda "
         "te_Derecha te_reiniciar te_info te_box te_kers te_drs"},
        {"Jugadores", "col_seleccion_valores", "F00000", true,
         "te_NombreJugador te_Escuderia ts_NombrePerfil* l_tipo_coche l_marca_coche l_modelo_coche l_autor_coche "
         "l_mecanico l_CategoriaBots te_Numero te_Siglas te_PaisJugador te_Acelerar te_Frenar te_Izquierda "
         "te_Derecha te_reiniciar te_info te_box te_kers te_drs"},
        {"Jugadores", "col_letras_botones", "FFFFFF", false,
         "sb_Crear sb_Borrar sb_Rank sb_Perfil sb_SubirTiempos sb_BorrarTiempo"},
        {"Jugadores", "col_letras_botones_opci", "FFFFFF", false,
         "sb_AtrasJugadores sb_SiguienteJugadores sb_Jugadores sb_Bots"},
        {"Boxes", "col_letras_titulo", "D3D262", false, "l_boxes"},
        {"Boxes", "col_letras_circuito", "FFFFFF", false, "l_Nombre"},
        {"Boxes", "col_letras_jugador", "FFFFFF", false, "l_jugador"},
        {"Boxes", "col_letras_secciones", "000000", false, "l_sesion_fantasma l_setup l_chat_boxes l_pos_parrilla"},
        {"Boxes", "col_letras_opciones", "FFFFFF", false, "l_box_*"},
        {"Boxes", "col_letras_opciones_link", "FF0000", false, "lrx_VerTiempos"},
        {"Boxes", "col_letras_valores", "FFFFFF", false, "l_valor_box_*"},
        {"Boxes", "col_letras_botones_opci", "FFFFFF", false,
         "sb_salir sb_opciones sb_circuitos sb_Jugadore sb_jugar sb_chat2 sb_cargar sb_guardar sb_res_carrera "
         "sb_Practica sb_Clasificacion sb_Carrera"},
        {"Boxes", "col_letras_chat", "FFFFFF", false, "e_chat"},
    };
    return tabla;
}

namespace {

// The font branch asks for the repaint itself after the change; the background branch leaves
// everything to SetColor.
void Colorear(plat::TControl* c, bool fondo, plat::TColor color) {
    if (fondo) {
        c->SetColor(color);
    } else {
        c->Font().Color = color;
        c->Invalidate();
    }
}

void AplicarA(plat::TComponent* forma, const std::string& nombre, bool fondo, plat::TColor color) {
    // The empty check has to come before back(), which is undefined on an empty string.
    if (nombre.empty() || !forma) return;
    if (nombre.back() != '*') {
        // A name missing from this form is passed over silently, which is normal because every
        // name is tried on every form.
        if (auto* c = forma->Find<plat::TControl>(nombre)) Colorear(c, fondo, color);
        return;
    }
    // For l_vol_* the prefix is the six characters l_vol_, so l_vol_x matches and l_volumen does
    // not. A lone * would leave an empty prefix and match every control of the form.
    const std::string prefijo = nombre.substr(0, nombre.size() - 1);
    for (int i = 0; i < forma->ComponentCount(); ++i) {
        // The cast drops components that are not controls. In the test below, a name shorter than
        // the prefix simply compares unequal, and case matters.
        auto* c = dynamic_cast<plat::TControl*>(forma->Components(i));
        if (c && c->Name().compare(0, prefijo.size(), prefijo) == 0) Colorear(c, fondo, color);
    }
}

}  // namespace

ColoresChat AplicarColoresMenu(const plat::IniFile& skin, const std::vector<plat::TComponent*>& formas) {
    for (const ColorMenu& k : TablaColoresMenu()) {
        // The row's default stands in when the skin lacks the key, so a skin may set only some of
        // the colours.
        const auto color = static_cast<plat::TColor>(TextoAColor(skin.ReadString(k.seccion, k.clave, k.defecto)));
        std::istringstream nombres(k.controles);
        // Extraction splits on blanks and never yields an empty name. Where a table row joins two
        // literals, the blank at the join is what keeps two names from fusing into one.
        for (std::string nombre; nombres >> nombre;)
            for (plat::TComponent* f : formas) AplicarA(f, nombre, k.fondo, color);
    }
    ColoresChat c;
    // This key is also a table row, where it colours e_chat. Its default is written in both places
    // and has to stay equal, or a skin without the key would show two colours. The other five keys
    // are in no row.
    c.ColorChat = TextoAColor(skin.ReadString("Boxes", "col_letras_chat", "FFFFFF"));
    c.ColorChatYo = TextoAColor(skin.ReadString("Boxes", "col_letras_chat_yo", "008000"));
    c.ColorChatCPU = TextoAColor(skin.ReadString("Boxes", "col_letras_chat_cpu", "FF0000"));
    c.ColorChatOtro = TextoAColor(skin.ReadString("Boxes", "col_letras_chat_otro", "339966"));
    c.ColorChatAdmin = TextoAColor(skin.ReadString("Boxes", "col_letras_chat_admin", "FFFF00"));
    c.ColorChatPrivado = TextoAColor(skin.ReadString("Boxes", "col_letras_chat_privado", "00FFFF"));
    return c;
}
