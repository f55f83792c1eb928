/*
 * Writes the sample skin: its pictures, if asked for, and the .ini that names them and sets
 * colours, fonts and positions. The glyph sheets are rendered first because their measured widths
 * go into the .ini as well as their pictures into the folder. Picture and colour keys come from
 * the shell's own tables, with the colours chosen by ColorDeClave, and EscribirDiseno adds the
 * screen layout last. The .ini is started only after the pictures have been written, and
 * UpdateFile decides whether the run succeeded.
 */
#include "tools/generar_skin.h"

#include <cstdio>

#include "platform/core/ini_file.h"
#include "shell/alfabetos.h"
#include "shell/colores_menu.h"
#include "shell/graficos_carrera.h"
#include "shell/graficos_menu.h"
#include "tools/estilo_skin.h"
#include "tools/fuentes_muestra.h"
#include "tools/skin_muestra.h"

namespace generador {

namespace {

using namespace estilo;

// Formats a colour as six digits with red first: Rojo (225, 12, 36) becomes E10C24. The buffer
// holds those six and the terminator, with one byte to spare.
std::string Hex(plat::Color c) {
    char t[8];
    std::snprintf(t, sizeof t, "%02X%02X%02X", plat::RedOf(c), plat::GreenOf(c), plat::BlueOf(c));
    return t;
}

// The menu text colours of the palette: light text on the dark pages,
// section titles in turquoise, links in amber.
std::string ColorDeClave(const std::string& clave) {
    // The key alone decides, compared in full and without its section, and a name not listed here
    // falls through to Blanco at the end. A new colour key in the shell's table thus gets F2F4F8
    // until it has a line of its own.
    if (clave == "col_letras_menu_sel") return Hex(Rojo);
    if (clave == "col_letras_secciones" || clave == "col_letras_cabecera") return Hex(Turquesa);
    // A grey of its own, lighter than Gris and darker than Blanco, written as digits because the
    // palette has no name for it. The same value is used again for col_letras_detalle_subv.
    if (clave == "col_letras_opciones") return "C8CED8";
    if (clave == "col_letras_opciones_link" || clave == "col_letras_nombres") return Hex(Ambar);
    if (clave == "col_seleccion_valores") return Hex(PizarraClara);
    if (clave == "col_letras_tiempo" || clave == "col_letras_version" || clave == "col_letras_skin") return Hex(Gris);
    if (clave == "col_letras_info_web") return Hex(Turquesa);
    if (clave == "col_letras_chat_yo") return Hex(Verde);
    if (clave == "col_letras_chat_cpu") return Hex(Rojo);
    if (clave == "col_letras_chat_otro") return Hex(Turquesa);
    if (clave == "col_letras_chat_admin") return Hex(Ambar);
    if (clave == "col_letras_chat_privado") return "B07CFF";
    return Hex(Blanco);
}

// Writes a list of keys to one section in the order given. The values are strings, so literals,
// numbers already in text and the results of Hex can share a list; the list lives until the call
// returns, which is all the loop needs.
void Escribir(plat::IniFile& ini, const char* seccion, std::initializer_list<std::pair<const char*, std::string>> claves) {
    for (const auto& [k, v] : claves) ini.WriteString(seccion, k, v);
}

// Writes positions as fixed numbers that fit the sizes of the sample's pictures. Nothing is
// measured here, so a change to a board or plate means checking the numbers that place things on
// it.
void EscribirDiseno(plat::IniFile& ini) {
    // Boards on a 1024 x 768 screen, none over another at any size: the
    // tower at the top left (21 rows end above y 465), the dashboard under
    // it ending above the TV boards' row (y 663 and down, x 162 to 862 for
    // the widest), the logo under the dashboard left of those boards and
    // above the ticker (y 733), the clock box centred at the top.
    Escribir(ini, "OSD", {{"RevX", "6"}, {"RevY", "480"}, {"PosX", "10"}, {"PosY", "40"}, {"PoleX", "10"},
                          {"PoleY", "40"}, {"LogoX", "6"}, {"LogoY", "688"}, {"VueltasX", "427"},
                          {"VueltasY", "12"}, {"AlphaOSD", "210"}});
    // The first dashboard (offsets from its corner), fitted to its plate.
    for (const LedMuestra& l : LedsMuestra()) {
        // Each light gives two keys made from its own name: a clave K writes K_X and K_Y. The
        // positions come from LedsMuestra, so they are changed there and not in this list.
        ini.WriteInteger("rpm", std::string(l.clave) + "_X", l.x);
        ini.WriteInteger("rpm", std::string(l.clave) + "_Y", l.y);
    }
    // The same face as the drawn text, named once for the entries below. The right column of this
    // dashboard starts at x 200 and ends at x 286: the throttle and brake bars are 200 + 86, the
    // KERS bar 236 + 50, and the TC box ends at 240, leaving 6 pixels before the DRS box, 246 +
    // 40. Moving one of them means moving the others to keep the edge straight.
    const std::string fuente = "DejaVu Sans";
    Escribir(ini, "rpm",
             {{"AlphaRevoluciones", "230"}, {"Kers_X", "200"}, {"Kers_Y", "188"}, {"KersBarra_X", "236"},
              {"KersBarra_Y", "192"}, {"KersBarra_W", "50"}, {"Gasolina_X", "200"}, {"Gasolina_Y", "52"},
              {"Litros_X", "230"}, {"Litros_Y", "57"}, {"Litros_Font", fuente}, {"Litros_TamFont", "11"},
              {"Litros_ColorFont", Hex(Ambar)}, {"Aguja_X", "100"}, {"Aguja_Y", "118"}, {"Aguja_A", "3"},
              {"Aguja_R", "79"}, {"Aguja_SR", "-63"}, {"Aguja_Color", Hex(Turquesa)}, {"Aguja_Grados", "270"},
              {"Aguja_Inicio", "45"}, {"Aguja_Corona", "1"}, {"AgujaMax_A", "3"}, {"AgujaMax_R", "84"},
              {"AgujaMax_SR", "-80"}, {"AgujaMax_Color", Hex(Rojo)}, {"AgujaMax_Corona", "0"},
              {"AgujaG_X", "100"}, {"AgujaG_Y", "118"}, {"AgujaG_A", "2"}, {"AgujaG_R", "42"},
              {"AgujaG_SR", "-38"}, {"AgujaG_Color", Hex(Ambar)}, {"AgujaG_Grados", "90"}, {"AgujaG_Inicio", "45"},
              {"AgujaG_Corona", "1"}, {"Acelerador_X", "200"}, {"Acelerador_Y", "96"}, {"Acelerador_W", "86"},
              {"Acelerador_Texto_X", "204"}, {"Acelerador_Texto_Y", "97"}, {"Acelerador_Font", fuente},
              {"Acelerador_TamFont", "7"}, {"Acelerador_ColorFont", Hex(Blanco)}, {"Freno_X", "200"},
              {"Freno_Y", "118"}, {"Freno_W", "86"}, {"Freno_Texto_X", "204"}, {"Freno_Texto_Y", "119"},
              {"Traccion_X", "200"}, {"Traccion_Y", "158"}, {"Traccion_W", "40"}, {"Traccion_H", "18"},
              {"Traccion_Color", Hex(Ambar)}, {"Traccion_Texto", "TC"}, {"Traccion_Texto_X", "212"},
              {"Traccion_Texto_Y", "160"}, {"Traccion_Font", fuente}, {"Traccion_TamFont", "8"},
              {"Traccion_ColorFont", Hex(Noche)}, {"DRS_X", "246"}, {"DRS_Y", "158"}, {"DRS_W", "40"},
              {"DRS_H", "18"}, {"DRS_Color", Hex(Verde)}, {"DRS_Texto", "DRS"}, {"DRS_Texto_X", "253"},
              {"DRS_Texto_Y", "160"}, {"DRS_Font", fuente}, {"DRS_TamFont", "8"}, {"DRS_ColorFont", Hex(Noche)},
              {"Marcha_X", "78"}, {"Marcha_Y", "90"}, {"Marcha_Texto", ""}, {"Marcha_Font", fuente},
              {"Marcha_TamFont", "26"}, {"Marcha_ColorFont", Hex(Blanco)}, {"Velocidad_X", "84"},
              {"Velocidad_Y", "146"}, {"Velocidad_Font", fuente}, {"Velocidad_TamFont", "12"},
              {"Velocidad_ColorFont", Hex(Blanco)}, {"Acelerador_Color", Hex(Verde)},
              {"Acelerador_Texto", "THROTTLE"}, {"Freno_Color", Hex(Rojo)}, {"Freno_Texto", "BRAKE"}});
    // The second dashboard is the one in use: its needle, gear and speed
    // are pictures and bitmap figures drawn every frame, where the first
    // dashboard's needles and texts show only in the debug layer. On its
    // 240 x 175 plate: the rev scale, speed and gears down the dial's
    // middle over the two bars; fuel at the top left with the litres under
    // it, KERS at the top right, DRS at the bottom right, all off the dial.
    Escribir(ini, "rpm2", {{"Activo", "1"}, {"AlphaRevoluciones", "200"}, {"Revoluciones_X", "97"},
                           {"Revoluciones_Y", "30"}, {"Velocidad_X", "94"}, {"Velocidad_Y", "48"}, {"Marcha_X", "104"},
                           {"Marcha_Y", "78"}, {"Marcha_Xizq", "80"}, {"Marcha_Yizq", "88"}, {"Marcha_Xder", "132"},
                           {"Marcha_Yder", "88"}, {"Acelerador_X", "75"}, {"Acelerador_Y", "124"}, {"Freno_X", "75"},
                           {"Freno_Y", "138"}, {"Aguja_X", "115"}, {"Aguja_Y", "91"}, {"Aguja_Grados", "270"},
                           {"Aguja_Inicio", "45"}, {"DRS_X", "196"}, {"DRS_Y", "148"}, {"Temperatura_X", "6"},
                           {"Temperatura_Y", "148"}, {"Kers_X", "194"}, {"Kers_Y", "10"}, {"Gasolina_X", "6"},
                           {"Gasolina_Y", "10"}, {"Litros_X", "4"}, {"Litros_Y", "40"}});
}

}  // namespace

// Returns false with a reason in error at the first step that fails; pictures written before that
// stay in the folder.
bool GenerarSkin(const plat::BaseFolder& base, const OpcionesSkin& opciones, std::string& error) {
    // Kept for the error text as well, so a failure names the same path that was opened.
    const std::string ruta = "Skins/" + opciones.Fichero + ".ini";
    if (!base.CreateFolder("Skins")) {
        error = "cannot create Skins";
        return false;
    }
    // Rendered even when opciones.Graficos is false, because the width texts below are needed for
    // the .ini in both cases.
    const FuentesSkin fuentes = FuentesMuestra();
    // The calls run in order and stop at the first failure, whose reason is already in error.
    // Without Graficos the .ini still names all the pictures, so they have to be in the folder
    // from an earlier run.
    if (opciones.Graficos &&
        (!EscribirGraficos(base, "Graficos", GraficosCarreraMuestra(), error) ||
         !EscribirGraficos(base, "Graficos", SalpicaderosMuestra(), error) ||
         !EscribirGraficos(base, "Graficos", GraficosOSDMuestra(), error) ||
         !EscribirGraficos(base, "Graficos", GraficosMenuMuestra(), error) ||
         !EscribirGraficos(base, "Graficos", fuentes.Graficos, error)))
        return false;

    plat::IniFile ini(base, ruta);
    ini.WriteInteger("Datos", "Version", 2);
    ini.WriteString("Datos", "Nombre", opciones.Nombre);
    ini.WriteString("Datos", "Autor", opciones.Autor);
    ini.WriteString("Sombra", "Color", "000000");
    ini.WriteInteger("Sombra", "Desplazamiento", 2);
    ini.WriteInteger("Sombra", "Alpha", 64);
    ini.WriteInteger("Marchas", "DivVelocidad", 25);
    ini.WriteInteger("Marchas", "NumeroMarchas", 7);
    ini.WriteInteger("Marchas", "TopeRevoluciones", 20000);
    ini.WriteInteger("Marchas", "MinRevoluciones", 6500);
    ini.WriteInteger("Marchas", "RevolucionesMarchas", 18500);
    ini.WriteInteger("Marchas", "TiempoPuntoMuerto", 150);
    ini.WriteInteger("Marchas", "RevPuntoMuerto", 700);

    // Every picture key, naming the pictures drawn above.
    for (const ClaveSkin& c : ClavesGraficosCarrera()) ini.WriteString(c.seccion, c.clave, c.defecto);
    // Each row holds section, key and picture name in that order. The names are taken from the
    // table, so a picture renamed there must also be drawn under the new name.
    for (const auto& c : ClavesGraficosMenu()) ini.WriteString(c[0], c[1], c[2]);
    Escribir(ini, "Graficos", {{"LAG", "LAG.bmp"}, {"Ayuda", "Ayuda.bmp"}});
    // This section mixes picture names with text colours; the colours are set by hand here and do
    // not pass through ColorDeClave.
    Escribir(ini, "Conexion", {{"PorServidor", "PorServidor.bmp"}, {"PuntoAPunto", "PuntoAPunto.bmp"},
                               {"Abierta", "BolaVerde.bmp"}, {"Cerrada", "BolaRoja.bmp"}, {"Meteo1", "MiniMeteo1.bmp"},
                               {"Meteo2", "MiniMeteo2.bmp"}, {"Meteo3", "MiniMeteo3.bmp"}, {"Meteo4", "MiniMeteo4.bmp"},
                               {"Meteo5", "MiniMeteo5.bmp"}, {"col_letras_detalle", Hex(Blanco)},
                               {"col_letras_detalle_sel", Hex(Rojo)}, {"col_letras_detalle_subv", "C8CED8"},
                               {"col_letras_detalle_ver", Hex(Gris)}, {"col_letras_cabecera_sel", Hex(Rojo)}});
    Escribir(ini, "Boxes", {{"RuedasBlandas", "BoxesRuedasBlandas.bmp"}, {"RuedasDuras", "BoxesRuedasDuras.bmp"},
                            {"RuedasMojado", "BoxesRuedasMojado.bmp"}});
    Escribir(ini, "Menu", {{"col_letras_menu_sel", Hex(Rojo)}});
    Escribir(ini, "Jugadores", {{"Fondo", "FondoJugador.jpg"}});
    Escribir(ini, "Bots", {{"Fondo", "FondoBots.jpg"}, {"col_letras_titulo", Hex(Blanco)}});
    Escribir(ini, "Repeticiones",
             {{"BotonPlay", "MP3Play.bmp"}, {"BotonPause", "MP3Pause.bmp"}, {"BotonStop", "Stop.bmp"},
              {"BotonRev", "MP3Anterior.bmp"}, {"BotonAdelantar", "MP3Siguiente.bmp"}, {"BotonPlayReves", "PlayReves.bmp"},
              {"BotonMas", "Mas.bmp"}, {"BotonMenos", "Menos.bmp"}, {"BotonSalir", "Salir.bmp"},
              {"BotonArriba", "Arriba.bmp"}, {"BotonAbajo", "Abajo.bmp"}, {"col_fondo", Hex(Noche)},
              {"col_letras", Hex(Blanco)}});
    // Only the key is passed on, so a key that appears in two sections gets the same colour in
    // both.
    for (const ColorMenu& c : TablaColoresMenu()) ini.WriteString(c.seccion, c.clave, ColorDeClave(c.clave));
    // The chat colours are written for the Boxes section too, through the same function, so a
    // speaker keeps one colour: col_letras_chat_yo is 2ECC71 here as well.
    for (const char* k : {"col_letras_chat_yo", "col_letras_chat_cpu", "col_letras_chat_otro", "col_letras_chat_admin",
                          "col_letras_chat_privado"})
        ini.WriteString("Boxes", k, ColorDeClave(k));

    // Bitmap fonts: alphabets and the widths measured on the sheets.
    ini.WriteString("OSD", "FontsAlfabeto", std::string(alfabetos::kOSD));
    // One digit per character, in the order of the alphabet written just above: the cell width
    // less the glyph's advance, held to 0 to 9. In a 12-pixel cell a glyph advancing 9 gives 3.
    // Both texts come from kOSD, and must keep doing so, or the digits would belong to the wrong
    // characters.
    ini.WriteString("OSD", "FontsAlfabetoAncho", fuentes.AnchosOSD);
    // The small and large fonts share one alphabet but not their widths, as the sheets are drawn
    // at 11 and 18 pixels and each has its own cell size. The figures get an alphabet and no width
    // text.
    Escribir(ini, "Fonts", {{"AlfabetoVelocidad", std::string(alfabetos::kCifras)},
                            {"AlfabetoPeques", std::string(alfabetos::kPeques)},
                            {"AlfabetoPequesAncho", fuentes.AnchosPeques},
                            {"AlfabetoGrandes", std::string(alfabetos::kPeques)},
                            {"AlfabetoGrandesAncho", fuentes.AnchosGrandes}});
    Escribir(ini, "EstrategiaBox", {{"DistanciaCoche", "60"}, {"DistanciaCocheTemp", "75"},
                                    {"DistanciaTemperatura", "37"}, {"TiempoRuedas", "2000"}, {"XVelocidad", "-6"},
                                    {"YVelocidad", "26"}, {"Kmh_X", "-3"}, {"Kmh_Y", "28"}});
    EscribirDiseno(ini);
    // The writes above return nothing that is checked, so a failure to save shows up only here.
    if (!ini.UpdateFile()) {
        error = "cannot write " + ruta;
        return false;
    }
    return true;
}

}  // namespace generador
