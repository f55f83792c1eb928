// The options page: its controls, opening, saving and the switches that
// need a restart.
#include "menus/pagina_opciones.h"

#include <filesystem>

#include "engine/coche/coche.h"
#include "engine/comun/aviso_escritura.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/estado_idioma.h"
#include "lang/textos_idioma.h"
#include "menus/controles_pagina.h"
#include "menus/lugares_menu.h"
#include "menus/teclas_jugador.h"
#include "menus/usos_teclas.h"
#include "shell/inicio.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/input/vk.h"
#include "shell/estado_programa.h"
#include "shell/mensaje.h"
#include "shell/musica_juego.h"
#include "shell/trans_comp.h"

using namespace plat;

// One row for each key on the page: the function's name, the edit for its key and the label for
// its joystick button. The order is that of the rows on screen and of the focus chain in
// CapturarTecla, and CrearControles pairs it by index with its own table of titles, so the two
// change together. Each label must keep its four-character prefix, which is cut to name the
// arrows: "l_j_ayuda" gives "ib_j_ayuda_izq" and "ib_j_ayuda_der".
const std::array<TeclaPagina, 12> TeclasPagina = {{
    {"Ayuda", "te_t_ayuda", "l_j_ayuda"},
    {"Nombres", "te_t_nombre", "l_j_nombre"},
    {"VerChat", "te_t_activar_chat", "l_j_actchat"},
    {"Fantasma", "te_t_fantasma", "l_j_fantasma"},
    {"Chat", "te_t_chat", "l_j_chat"},
    {"Pause", "te_t_pause", "l_j_pausa"},
    {"Captura", "te_t_captura", "l_j_captura"},
    {"VerOSD", "te_t_osd", "l_j_osd"},
    {"VerInfo", "te_t_info", "l_j_info"},
    {"JugadorAnterior", "te_t_coche_ant", "l_j_anterior"},
    {"JugadorSiguiente", "te_t_coche_sig", "l_j_siguiente"},
    {"Salir", "te_t_salir", "l_j_salir"},
}};

namespace {

// The switches that are read from and written to one key each.
struct ClaveCasilla {
    const char* casilla;
    const char* seccion;
    const char* clave;
    // The value shown when the configuration does not have the key.
    bool defecto;
};
// MostrarOpciones reads these and sb_GrabarOpcionesClick writes them. A box named here must also
// be created in CrearControles, because both look it up by name and use the result without a
// check.
constexpr ClaveCasilla kPantalla[] = {
    {"bcb_ventanas_transparentes", "Pantalla", "VentanasTransparentes", true},
    {"bcb_hardware", "Pantalla", "AceleracionHardware", true},
    {"bcb_do3D", "Pantalla", "do3D", true},
    {"bcb_alpha", "Pantalla", "Alpha", true},
    {"bcb_alphaosd", "Pantalla", "AlphaOSD", true},
    {"bcb_sombras", "Pantalla", "VerSombra", true},
    {"bcb_sombras_otros", "Pantalla", "VerSombraOtros", true},
    {"bcb_derrapes", "Pantalla", "VerDerrapes", true},
    {"bcb_animaciones", "Pantalla", "Animaciones", true},
    {"bcb_humo", "Pantalla", "Humo", true},
    {"bcb_humo_otros", "Pantalla", "HumoOtros", true},
    {"bcb_humo_transparente", "Pantalla", "AlphaHumo", true},
    {"bcb_humo_transparente_otros", "Pantalla", "AlphaHumoOtros", true},
    {"bcb_32bits", "Pantalla", "32bits", true},
};
// The row number k also indexes FrecuenciasTV(), so both must keep the same order. The second text
// is the middle of the control names: "mop" gives "ib_j_mop_izq", "l_j_mop" and "ib_j_mop_der".
constexpr const char* kTV[4][2] = {{"OSDPosicionesCada", "mop"}, {"OSDParadasCada", "moa"},
                                   {"OSDDiferenciasCada", "mod"}, {"OSDComparacionCada", "moc"}};
// The order is that of the four flag pointers in MostrarOpciones and sb_GrabarOpcionesClick, which
// are matched to these rows by position.
constexpr const char* kOSD[4][2] = {
    {"bcb_verosd", "VerOSD"}, {"bcb_verosd_km", "VerOSDKm"}, {"bcb_verosd_mapa", "VerOSDMapa"}, {"bcb_ocultarosd", "OcultarOSD"}};
struct Volumen {
    // The first three characters are cut to name the labels beside the slider: "tb_vol_motor"
    // gives "l_vol_motor" and "lv_vol_motor".
    const char* deslizador;
    const char* clave;
    int defecto;
};
// The defaults count when the key is absent. AplicarVolumenes and VolumenesCoches carry several of
// them again in their own reads, so a default changed here has to be changed there too.
constexpr Volumen kVolumenes[] = {
    {"tb_vol_general", "General", 95}, {"tb_vol_motor", "Motor", 80},     {"tb_vol_motor_otros", "MotorRemotos", 80},
    {"tb_vol_derrapes", "Derrape", 88}, {"tb_vol_golpe", "Golpe", 80},    {"tb_vol_hierba", "Hierba", 90},
    {"tb_vol_arena", "Arena", 90},     {"tb_vol_lluvia", "Lluvia", 95},   {"tb_vol_voces", "Voces", 90},
    {"tb_vol_meta", "PasoPorMeta", 80}, {"tb_vol_musica", "Musica", 50},  {"tb_vol_himnos", "Himnos", 11},
};
// The restart switches: message and the one key they write.
struct Reinicio {
    const char* casilla;
    const char* mensaje;
    const char* seccion;
    const char* clave;
};
// A click on one of these goes to ClickReinicio, which writes the one key at once instead of
// waiting for the save button.
constexpr Reinicio kReinicios[] = {
    {"bcb_asincrono", "m349", "Conexiones", "ASincrono"},
    {"bcb_multithread", "m349", "Conexiones", "MultiThread"},
    {"bcb_cpumeteorologia", "m264", "Configuracion", "UsarMeteorologia"},
    {"bcb_do3D", "m320", "Pantalla", "do3D"},
    {"bcb_ServidorDedicado", "m267", "Conexiones", "ServidorDedicado"},
};
// The [Teclas] and [Joystick] orders of the writer.
constexpr const char* kOrdenTeclas[] = {"Pause",  "Salir",   "Chat",     "VerFrames", "VerInfo", "VerOSD", "JugadorSiguiente",
                                        "JugadorAnterior", "Ayuda", "Nombres", "VerChat", "Fantasma", "Captura"};
// Both orders hold VerFrames, which has no row on the page. Its key and button come in with the
// copy of F.Teclas and are written back as they were.
constexpr const char* kOrdenBotones[] = {"Salir",  "Ayuda",  "Pause",           "Chat",            "VerFrames",
                                         "VerInfo", "VerOSD", "JugadorSiguiente", "JugadorAnterior", "Nombres",
                                         "VerChat", "Fantasma", "Captura"};

// A picture of the base folder; false when it is missing or unreadable.
bool CargarDeBase(TPicture& p, const std::string& rel) {
    const auto ruta = plat::Base().Find(rel);
    return ruta && p.LoadFromFile(ruta->string());
}

// A function name that IndiceAtajo does not know gives entry 0, so the result is never a negative
// index into the key and button arrays.
int IndiceFuncion(const char* funcion) { return std::max(0, IndiceAtajo(funcion)); }

}  // namespace

// The controls are made here because the other methods look them up by name; MostrarOpciones then
// fills them at each opening.
TPaginaOpciones::TPaginaOpciones(TF_Principal& principal, TWinControl& pagina) : F(principal), pagina_(pagina) {
    pagina_.SetColor(clBlack);
    CrearControles();
}

// The handlers set here capture this, and those made in loops capture the row number by value,
// since the loop variable is gone when the click comes. The page object must therefore live as
// long as its controls can raise events.
void TPaginaOpciones::CrearControles() {
    // Four columns in the page's panels: the display switches; the other
    // switches with the weather's CPU use and the TV boards; the volumes
    // with the resolution; the keys. The language under the first column,
    // the housekeeping, save and back buttons in the footer.
    auto casilla = [this](const char* nombre, const char* texto, int x, int y, int ancho) {
        auto* b = ControlEnPagina<TBitCheckBox>(F, pagina_, nombre, x, y, ancho, 20);
        b->SetCaption(texto);
        return b;
    };
    auto etiqueta = [this](const std::string& nombre, const std::string& texto, int x, int y, int ancho = 120) {
        auto* l = ControlEnPagina<TLabel>(F, pagina_, nombre, x, y, ancho, 18);
        l->SetCaption(texto);
        return l;
    };
    auto seccion = [&](const std::string& nombre, const std::string& texto, int x) {
        etiqueta(nombre, texto, x, 84, 200)->Font().Style = fsBold;
    };
    auto flecha = [this](const std::string& nombre, int x, int y) {
        return ControlEnPagina<TImgBtn>(F, pagina_, nombre, x, y, 20, 20);
    };
    auto boton = [this](const std::string& nombre, const std::string& texto) {
        // Position and size come from the table in lugares under the page's name, unlike the other
        // controls, whose coordinates are written here.
        const lugares::Caja c = lugares::Boton("Opciones", nombre);
        auto* b = ControlEnPagina<TSpeedButton>(F, pagina_, nombre, c.x, c.y, c.ancho, c.alto);
        b->SetCaption(texto);
        EstiloBotonPagina(*b);
        return b;
    };
    const char* pantalla[][2] = {{"bcb_ventanas_transparentes", "ventanas transparentes"},
                                 {"bcb_hardware", "aceleracion hardware"}, {"bcb_do3D", "3D"},
                                 {"bcb_alpha", "transparencias"}, {"bcb_alphaosd", "transparencias osd"},
                                 {"bcb_sombras", "sombras"}, {"bcb_sombras_otros", "sombras otros"},
                                 {"bcb_derrapes", "derrapes"}, {"bcb_animaciones", "animaciones"},
                                 {"bcb_humo", "humo"}, {"bcb_humo_otros", "humo otros"},
                                 {"bcb_humo_transparente", "humo transparente"},
                                 {"bcb_humo_transparente_otros", "humo transp. otros"},
                                 {"bcb_32bits", "32 bits"}, {"bcb_33fps", "66 fps"}, {"bcb_resolucion", "resolucion extendida"},
                                 {"bcb_verosd", "ver osd"}, {"bcb_verosd_km", "velocimetro"},
                                 {"bcb_verosd_mapa", "minimapa"}, {"bcb_ocultarosd", "ocultar osd"}};
    seccion("l_graficos", "graficos", 34);
    int y = 108;
    // Twenty rows of 24 pixels from 108 put the last box at 564. The language label stands at 616
    // in the same column, so one more row fits, while a second, at 612, would run into it.
    for (const auto& p : pantalla) casilla(p[0], p[1], 34, y, 182), y += 24;
    const char* otros[][2] = {{"bcb_musica", "musica"}, {"bcb_musica_pista", "musica en pista"},
                              {"bcb_sonidos", "sonidos"}, {"bcb_sonidos_otros", "sonidos otros"},
                              {"bcb_himnos", "himnos"}, {"bcb_Prioridad", "prioridad alta"},
                              {"bcb_surfacelock", "surface lock"}, {"bcb_cpumeteorologia", "meteorologia"},
                              {"bcb_ping", "ver ping"}, {"bcb_asincrono", "asincrono"},
                              {"bcb_multithread", "multithread"}, {"bcb_udp", "udp"},
                              {"bcb_ServidorDedicado", "servidor dedicado"}};
    seccion("l_otros", "otros", 238);
    y = 108;
    // y is carried on below: after thirteen rows it is 420, and the weather slider and the TV
    // boards are placed from there, so a row added here moves them down.
    for (const auto& p : otros) casilla(p[0], p[1], 238, y, 222), y += 24;
    // How much of the CPU the weather may take.
    etiqueta("l_cpumeteorologia", "cpu meteo", 238, y + 6, 84);
    ControlEnPagina<TTrackBar>(F, pagina_, "tb_cpumeteorologia", 322, y + 4, 100, 20);
    ControlEnPagina<TLabel>(F, pagina_, "l_vaor_cpumeteorologia", 424, y + 6, 42, 18);
    // The TV boards: how often each shows.
    seccion("l_osd", "paneles de tv", 238);
    // seccion places each heading at the top of its column; this one belongs below the switches
    // and is moved down.
    L("l_osd")->SetTop(y + 40);
    y += 64;
    const char* tv[4][2] = {{"l_mosd_posiciones", "posiciones"}, {"l_mosd_paradas", "paradas"},
                            {"l_mosd_diferencias", "diferencias"}, {"l_mosd_comparacion", "comparacion"}};
    for (int k = 0; k < 4; ++k) {
        const std::string n = kTV[k][1];
        etiqueta(tv[k][0], tv[k][1], 238, y + 2, 84);
        flecha("ib_j_" + n + "_izq", 324, y)->OnClick = [this, k](TObject*) { FlechaTV(k, -1); };
        etiqueta("l_j_" + n, "", 348, y + 2, 96)->SetAlignment(taCenter);
        flecha("ib_j_" + n + "_der", 446, y)->OnClick = [this, k](TObject*) { FlechaTV(k, 1); };
        y += 26;
    }
    seccion("l_opc_sonidos", "sonidos", 486);
    y = 108;
    for (const Volumen& v : kVolumenes) {
        // "tb_vol_motor_otros" gives the base "vol_motor_otros", and the caption is the base
        // without "vol_". The one caption with an underscore is replaced by hand.
        const std::string base = std::string(v.deslizador).substr(3);
        etiqueta("l_" + base, base.substr(4) == "motor_otros" ? "motor otros" : base.substr(4), 486, y + 2, 80);
        auto* t = ControlEnPagina<TTrackBar>(F, pagina_, v.deslizador, 568, y, 100, 20);
        // The range is set before OnChange is assigned, so setting it cannot run the handler while
        // later sliders are not there yet. The handler needs the music slider, which is created
        // further down the table.
        t->SetParams(t->Position(), 0, 100);
        auto* l = etiqueta("lv_" + base, "", 672, y + 2, 42);
        t->OnChange = [this, t, l, v](TObject*) {
            l->SetCaption(rtl::FormatFloat("0 %", t->Position()));
            const std::string_view clave = v.clave;
            // The general and music sliders are heard while they move, as the music player is
            // adjusted at once. The effects and the cars' sounds follow when AplicarVolumenes runs
            // on saving.
            if (clave == "General") F.VolumenGeneral = static_cast<int16_t>(t->Position());
            if (clave == "General" || clave == "Musica") VolumenMusica(C<TTrackBar>("tb_vol_musica")->Position());
        };
        y += 24;
    }
    // The resolution and the widest race surface, each value under its slider.
    seccion("l_rendimiento", "pantalla", 486);
    L("l_rendimiento")->SetTop(y + 16);
    y += 40;
    etiqueta("l_res1jug", "resolucion", 486, y + 2, 80);
    ControlEnPagina<TTrackBar>(F, pagina_, "tb_res1jug", 568, y, 100, 20)->OnChange = [this](TObject*) {
        MostrarResolucion();
    };
    etiqueta("l_res1jug_res", "", 568, y + 24, 140);
    etiqueta("l_res2jug", "ancho", 486, y + 50, 80);
    auto* res2 = ControlEnPagina<TTrackBar>(F, pagina_, "tb_res2jug", 568, y + 48, 100, 20);
    // Position, minimum and maximum, set before OnChange is assigned: MostrarResolucion writes a
    // label that is created just below.
    res2->SetParams(2048, 640, 4096);
    res2->OnChange = [this](TObject*) { MostrarResolucion(); };
    etiqueta("l_res2jug_res", "", 568, y + 72, 140);
    // Keys and joystick buttons.
    const char* titulos[12][2] = {{"l_t_ayuda", "ayuda"},          {"l_t_nombre", "nombres"},
                                  {"l_t_activar_chat", "ver chat"}, {"l_t_fantasma", "fantasma"},
                                  {"l_t_chat", "chat"},             {"l_t_pausa", "pausa"},
                                  {"l_t_captura", "captura"},       {"l_t_osd", "osd"},
                                  {"l_t_info", "informacion"},      {"l_t_coche_ant", "coche anterior"},
                                  {"l_t_coche_sig", "coche siguiente"}, {"l_t_salir", "salir"}};
    seccion("l_teclas", "teclas", 734);
    y = 108;
    for (size_t i = 0; i < TeclasPagina.size(); ++i) {
        const TeclaPagina& t = TeclasPagina[i];
        etiqueta(titulos[i][0], titulos[i][1], 734, y + 2, 92);
        // The button's name between its arrows is as wide as "button 16" in
        // the languages the program carries.
        auto* e = ControlEnPagina<TTransEdit>(F, pagina_, t.Edicion, 828, y + 1, 68, 18);
        // The key pressed is the binding: arrows and Esc are keys like the
        // others here, and Tab is refused with a word.
        e->SetTakesEveryKey(true);
        // The edit under capture is drawn opaque, which shows the player the row that will take
        // the next key.
        e->OnEnter = [e](TObject*) { e->SetTransparent(false); };
        e->OnExit = [e](TObject*) { e->SetTransparent(true); };
        e->OnKeyDown = [this, i](TObject*, uint16_t& k, TShiftState) { CapturarTecla(static_cast<int>(i), k); };
        // A key edit shows the name of a captured key and nothing typed: the
        // character of a captured key arrives after the focus has moved on,
        // and would type into the next edit.
        e->OnKeyPress = [](TObject*, char& c) { c = 0; };
        std::string base = std::string(t.Etiqueta).substr(4);
        flecha("ib_j_" + base + "_izq", 898, y)->OnClick = [this, i](TObject*) { FlechaBoton(static_cast<int>(i), -1); };
        etiqueta(t.Etiqueta, "", 919, y + 2, 54)->SetAlignment(taCenter);
        flecha("ib_j_" + base + "_der", 974, y)->OnClick = [this, i](TObject*) { FlechaBoton(static_cast<int>(i), 1); };
        y += 24;
    }
    etiqueta("l_usar_joystick", "joystick", 734, y + 10, 100);
    flecha("l_indice_joystick_izq", 898, y + 8)->OnClick = [this](TObject*) { FlechaJoystick(-1); };
    etiqueta("l_indice_joystick", "", 919, y + 10, 54)->SetAlignment(taCenter);
    flecha("l_indice_joystick_der", 974, y + 8)->OnClick = [this](TObject*) { FlechaJoystick(1); };
    // Placed outside the visible page: it takes the focus after the last key of the chain, so that
    // no key edit goes on capturing.
    ControlEnPagina<TTransEdit>(F, pagina_, "e_SetFocus", -100, -100, 1, 1);
    // The language under the display switches.
    etiqueta("l_lenguaje", "lenguaje", 34, 616, 100)->Font().Style = fsBold;
    flecha("ib_LenguajeIzq", 34, 644)->OnClick = [this](TObject*) { CambiarLenguaje(-1); };
    ControlEnPagina<TImage>(F, pagina_, "i_Lenguaje", 60, 638, 32, 32)->SetCenter(true);
    flecha("ib_LenguajeDer", 98, 644)->OnClick = [this](TObject*) { CambiarLenguaje(1); };
    boton("sb_borrar_resultados", "borrar resultados")->OnClick = [this](TObject*) {
        BorrarCarpeta("Resultados", "m150");
    };
    boton("sb_borrar_capturas", "borrar capturas")->OnClick = [this](TObject*) { BorrarCarpeta("Capturas", "m151"); };
    boton("sb_indices", "regenerar indices")->OnClick = [this](TObject*) { sb_indicesClick(); };
    boton("sb_GrabarOpciones", "grabar")->OnClick = [this](TObject*) { sb_GrabarOpcionesClick(); };
    boton("sb_AtrasOpciones", "atras")->OnClick = [this](TObject*) { sb_AtrasOpcionesClick(); };
    for (const Reinicio& r : kReinicios) {
        TBitCheckBox* b = B(r.casilla);
        b->OnClick = [this, b](TObject*) { ClickReinicio(b); };
    }
    B("bcb_hardware")->OnClick = [this](TObject*) { bcb_hardwareClick(); };
    // The transport is switched at the click itself. The save button does not write this box, and
    // MostrarOpciones reads it back from the connection.
    B("bcb_udp")->OnClick = [this](TObject*) {
        if (F.ConexionRed) F.ConexionRed->ActivarUDP(B("bcb_udp")->Checked());
    };
    B("bcb_alpha")->OnClick = [this](TObject*) { bcb_alphaClick(); };
    B("bcb_verosd")->OnClick = [this](TObject*) { bcb_verosdClick(); };
    B("bcb_sonidos")->OnClick = [this](TObject*) { bcb_sonidosClick(); };
    B("bcb_33fps")->OnClick = [this](TObject*) { F.DXTimer.SetInterval(15), B("bcb_33fps")->SetChecked(true); };
    B("bcb_resolucion")->OnClick = [this](TObject*) { C<TTrackBar>("tb_res2jug")->SetEnabled(B("bcb_resolucion")->Checked()); };
    B("bcb_himnos")->OnClick = [this](TObject*) { C<TTrackBar>("tb_vol_himnos")->SetEnabled(B("bcb_himnos")->Checked()); };
    B("bcb_musica")->OnClick = [this](TObject*) { bcb_musicaClick(); };
}

// Starts or fades out the menu music to follow its switch, then enables the boxes that depend on
// it. Switching on counts as done when the sound device is open and the player reports the menu
// track as current; otherwise the box, the form's flag and the player's flag are all turned back.
// MostrarOpciones also calls this to bring the page into line with the box.
void TPaginaOpciones::bcb_musicaClick() {
    auto* casilla = B("bcb_musica");
    TQNBSonido* m = Musica ? Musica() : nullptr;
    if (casilla->Checked() && Musica) {
        B("bcb_musica_pista")->SetEnabled(true);
        F.MusicaActiva = true;
        bool suena = m && m->DispositivoAbierto();
        if (suena) {
            m->MusicaActiva = true;
            // A menu track already playing is left alone, so opening the page does not start it
            // over.
            if (m->MusicaActual != kMusicaMenu) m->ReproducirMusica(kMusicaMenu, -1, kFundidoMusica);
            // Whether the track plays is judged by what the player holds as current after the
            // call.
            suena = m->MusicaActual == kMusicaMenu;
        }
        if (!suena) {
            // Nothing to play it with: music stays off. Without a sound
            // device that is what the player is told (once, whichever switch
            // found it); only a track that would not play is the music's own fault.
            F.MusicaActiva = false;
            if (m) m->MusicaActiva = false;
            casilla->SetChecked(false);
            if (m && m->DispositivoAbierto())
                F.Avisos().MostrarMensaje(Mensaje("m13a") + "\r" + Mensaje("m13b"), Boton(1), "", "");
            else if (!sinSonidoAvisado_)
                F.Avisos().MostrarMensaje(Mensaje("m142"), Boton(1), "", "");
            // Set for either message. While it is true, the notice about the missing device is not
            // repeated here; bcb_sonidosClick sets it as well.
            sinSonidoAvisado_ = true;
        }
    } else if (!casilla->Checked() && m) {
        m->PararMusica(kFundidoMusica);
    }
    // The box is read again because the failure above may have cleared it.
    const bool on = casilla->Checked();
    B("bcb_musica_pista")->SetEnabled(on);
    C<TTrackBar>("tb_vol_musica")->SetEnabled(on);
}

void TPaginaOpciones::VolumenMusica(int musica) {
    TQNBSonido* m = Musica ? Musica() : nullptr;
    // In spite of its name, the player's VolumenMusica field takes the general volume; the music's
    // own volume goes in through CambiarVolumenMusica.
    if (!m) return;
    // The player scales by its percent: the general volume, then the music's own.
    m->VolumenMusica = static_cast<int16_t>(C<TTrackBar>("tb_vol_general")->Position());
    m->CambiarVolumenMusica(musica);
}

// 0 and 1 have wordings of their own; from 2 on the number stands between two words.
void TPaginaOpciones::MostrarTV(int k) {
    const int v = *FrecuenciasTV()[k];
    std::string texto;
    if (v == 0) texto = Boton(8);
    else if (v == 1) texto = Boton(9);
    else texto = Boton(10) + " " + std::to_string(v) + " " + Boton(11);
    L(std::string("l_j_") + kTV[k][1])->SetCaption(texto);
}

// The values run in a ring from 0 to 20: one step down from 0 gives 20, one step up from 20 gives
// 0. The change goes through the pointer straight into the value in use, not into a copy, so
// leaving without saving relies on CargarOpciones to undo it.
void TPaginaOpciones::FlechaTV(int k, int paso) {
    int& v = *FrecuenciasTV()[k];
    v += paso;
    if (v < 0) v = 20;
    if (v > 20) v = 0;
    MostrarTV(k);
}

// Shows the working copies teclas_ and indiceJoystick_, not the form's own keys. Button 0 and
// joystick -1 mean none and are shown as dashes.
void TPaginaOpciones::MostrarTeclas() {
    for (size_t i = 0; i < TeclasPagina.size(); ++i) {
        const int f = IndiceFuncion(TeclasPagina[i].Funcion);
        C<TTransEdit>(TeclasPagina[i].Edicion)->SetText(NombreTecla(teclas_.Tecla[f]));
        L(TeclasPagina[i].Etiqueta)->SetCaption(teclas_.Boton[f] > 0 ? NombreBoton(teclas_.Boton[f]) : "-----");
    }
    L("l_indice_joystick")->SetCaption(indiceJoystick_ < 0 ? "-----" : std::to_string(indiceJoystick_));
}

void TPaginaOpciones::FlechaBoton(int tecla, int paso) {
    uint16_t& b = teclas_.Boton[IndiceFuncion(TeclasPagina[tecla].Funcion)];
    // Worked out in an int, because the stored button is unsigned: 0 - 1 must come out as -1 to
    // wrap to 32. One step up from 32 gives 0, no button.
    int v = b + paso;
    if (v > 32) v = 0;
    if (v < 0) v = 32;
    b = static_cast<uint16_t>(v);
    MostrarTeclas();
}

// The ring here is -1 to 15, with -1 for no joystick.
void TPaginaOpciones::FlechaJoystick(int paso) {
    indiceJoystick_ += paso;
    if (indiceJoystick_ > 15) indiceJoystick_ = -1;
    if (indiceJoystick_ < -1) indiceJoystick_ = 15;
    MostrarTeclas();
}

// Binds the pressed key to the function of that row. The key goes into the working copy, its name
// into the edit, and the focus to the next row, so the whole list can be filled by pressing one
// key after another. A key used elsewhere is still bound and brings a notice;
// sb_GrabarOpcionesClick asks again before it is saved.
void TPaginaOpciones::CapturarTecla(int tecla, uint16_t& codigo) {
    if (codigo == 0) return;
    if (codigo == VK_TAB) {
        // Tab moves the focus on every page, the race screen's included: a
        // function bound to it would never run.
        codigo = 0;
        F.Avisos().MostrarMensaje(Mensaje("tecla_tabulador"), Boton(1), "", "");
        return;
    }
    const int funcion = IndiceFuncion(TeclasPagina[tecla].Funcion);
    teclas_.Tecla[static_cast<size_t>(funcion)] = codigo;
    // Worked out while codigo still holds the key, which is set to 0 further down, and shown at
    // the end, when the text and the focus are already settled.
    const std::string aviso = AvisoTeclaRepetida(codigo, {funcion, nullptr, nullptr}, teclas_, PilotosTeclado(F));
    auto* e = C<TTransEdit>(TeclasPagina[tecla].Edicion);
    // The limit left by the previous key's name is lifted first, so that a longer name is not held
    // to it; afterwards the limit is exactly the length of the new name.
    e->SetMaxLength(0);
    e->SetText(NombreTecla(codigo));
    e->SetMaxLength(static_cast<int>(e->Text().size()));
    codigo = 0;  // swallowed: it does not type into the edit
    // The focus moves along the fixed chain; from the last to the hidden edit.
    TWinControl* siguiente = tecla + 1 < static_cast<int>(TeclasPagina.size())
                                 ? static_cast<TWinControl*>(C<TTransEdit>(TeclasPagina[tecla + 1].Edicion))
                                 : C<TTransEdit>("e_SetFocus");
    if (siguiente && siguiente->CanFocus()) siguiente->SetFocus();
    if (!aviso.empty()) F.Avisos().MostrarMensaje(aviso, Boton(1), "", "");
}

void TPaginaOpciones::MostrarResolucion() {
    auto* t1 = C<TTrackBar>("tb_res1jug");
    auto* t2 = C<TTrackBar>("tb_res2jug");
    // An empty mode list leaves the labels as they are.
    if (!F.Pantalla || F.Pantalla->ListaResoluciones.empty()) return;
    const auto& lista = F.Pantalla->ListaResoluciones;
    // The slider may stand past the end of the list, so the index is held to the last mode before
    // it is used.
    ResolucionElegida = std::min(t1->Position(), static_cast<int>(lista.size()) - 1);
    const TResoluciones& r = *lista[ResolucionElegida];
    L("l_res1jug_res")->SetCaption("(" + std::to_string(r.width) + " x " + std::to_string(r.height) + ")");
    // The height keeps the proportions of the chosen mode: with 1920 x 1080 and the slider at
    // 2048, 1080 / 1920 * 2048 gives 1152. The conversion to double matters, because 1080 / 1920
    // in integers would be 0.
    L("l_res2jug_res")->SetCaption("(" + std::to_string(t2->Position()) + " x " +
                                   std::to_string(static_cast<int>(rtl::Round(double(r.height) / r.width * t2->Position()))) + ")");
}

void TPaginaOpciones::ReleerVolumenes(bool) {
    IniFile& ini = *F.IniConfiguracion;
    for (const Volumen& v : kVolumenes) {
        auto* t = C<TTrackBar>(v.deslizador);
        t->SetPosition(ini.ReadInteger("Volumen", v.clave, v.defecto));
        // The value's label is written here as well, so it is right without relying on the
        // slider's OnChange.
        L("lv_" + std::string(v.deslizador).substr(3))->SetCaption(rtl::FormatFloat("0 %", t->Position()));
    }
}

// Fills the page from three sources: the configuration file, the form's live flags and the network
// connection. After that it runs the click handlers itself, because they hold the rules on which
// control is enabled by which box. Keys and joystick are copied, so changes to them can be
// dropped.
void TPaginaOpciones::MostrarOpciones(bool desdeBox) {
    if (!F.IniConfiguracion) F.AbrirConfiguracion();
    IniFile& ini = *F.IniConfiguracion;
    // The language's flag: a missing one shows the "xx" flag, and the language keeps its code.
    MostrarBandera();
    // Both ways out of the page compare this with 4 to tell Volver whether to return to the box.
    OrigenPagina = desdeBox ? 4 : 0;
    sinSonidoAvisado_ = false;
    for (const ClaveCasilla& k : kPantalla) B(k.casilla)->SetChecked(ini.ReadBool(k.seccion, k.clave, k.defecto));
    // The order matters, as each box depends on the one before: without hardware 3D is cleared,
    // and without 3D both transparencies are cleared, even when the file has them on. A save then
    // writes them as shown.
    B("bcb_do3D")->SetChecked(B("bcb_do3D")->Checked() && B("bcb_hardware")->Checked());
    for (const char* a : {"bcb_alpha", "bcb_alphaosd"}) B(a)->SetChecked(B(a)->Checked() && B("bcb_do3D")->Checked());
    // Taken from the live flag and not from the file, because music that could not be played is
    // switched off in the flag.
    B("bcb_musica")->SetChecked(F.MusicaActiva);
    B("bcb_musica_pista")->SetChecked(ini.ReadBool("Sonidos", "MusicaPista", true));
    B("bcb_sonidos")->SetChecked(F.SonidosActivos);
    B("bcb_sonidos_otros")->SetChecked(ini.ReadBool("Sonidos", "SonidosRemotos", true));
    B("bcb_himnos")->SetChecked(ini.ReadBool("Sonidos", "Himnos", true));
    B("bcb_Prioridad")->SetChecked(ini.ReadBool("Configuracion", "Prioridad", false));
    B("bcb_surfacelock")->SetChecked(ini.ReadBool("Configuracion", "SurfaceLock", false));
    B("bcb_cpumeteorologia")->SetChecked(F.UsarMeteorologia);
    B("bcb_ping")->SetChecked(ini.ReadBool("Configuracion", "Ping", true));
    B("bcb_ServidorDedicado")->SetChecked(EsServidorDedicado);
    B("bcb_asincrono")->SetChecked(ini.ReadBool("Conexiones", "ASincrono", true));
    // MultiThread needs the asynchronous mode: without it the box is cleared and locked, whatever
    // the file says.
    if (B("bcb_asincrono")->Checked()) {
        B("bcb_multithread")->SetEnabled(true);
        B("bcb_multithread")->SetChecked(ini.ReadBool("Conexiones", "MultiThread", true));
    } else {
        B("bcb_multithread")->SetChecked(false);
        B("bcb_multithread")->SetEnabled(false);
    }
    // The transport's UDP switch: changed only by the host of an open game.
    auto* udp = B("bcb_udp");
    const bool red = F.ConexionRed && F.ConexionRed->Activa();
    udp->SetChecked(F.ConexionRed && F.ConexionRed->UDPActivo());
    udp->SetEnabled(red && F.ConexionRed->EsServidor());
    for (const auto& o : kOSD) {
        const bool* v[4] = {&F.VerOSD, &F.VerOSDKm, &F.VerOSDMapa, &F.OcultarOSD};
        // The distance from the start of the table is the row's index: the entry for the minimap
        // gives 2, which is VerOSDMapa.
        B(o[0])->SetChecked(*v[&o - kOSD]);
    }
    // Resolution: the mode of the configuration on the slider.
    if (F.Pantalla) {
        auto& p = *F.Pantalla;
        auto* t1 = C<TTrackBar>("tb_res1jug");
        // An empty list would give a maximum of -1, so it is held at 0.
        t1->SetParams(0, 0, std::max(0, static_cast<int>(p.ListaResoluciones.size()) - 1));
        const int ancho = ini.ReadInteger("Pantalla", "AnchoP", ini.ReadInteger("Pantalla", "AnchoP", p.AnchoPorDefecto) == 0
                                                                       ? p.AnchoPorDefecto2 : p.AnchoPorDefecto);
        const int alto = ini.ReadInteger("Pantalla", "AltoP", p.AltoPorDefecto);
        // Looks for the mode with exactly the configured width and height. When there is none, the
        // slider stays at 0 and the screen's own index is not changed.
        for (size_t i = 0; i < p.ListaResoluciones.size(); ++i)
            if (p.ListaResoluciones[i]->width == ancho && p.ListaResoluciones[i]->height == alto) {
                t1->SetPosition(static_cast<int>(i));
                p.IndiceResolucion = static_cast<int32_t>(i);
                break;
            }
    }
    C<TTrackBar>("tb_res2jug")->SetPosition(ini.ReadInteger("Pantalla", "MaxAncho", 2048));
    MostrarResolucion();
    ReleerVolumenes(true);
    // Working copies: the arrows and key edits change these, and the form gets them back when the
    // player saves.
    teclas_ = F.Teclas;
    indiceJoystick_ = F.IndiceJoystick;
    MostrarTeclas();
    // Must come before the music and anthem handlers below. With sound on it enables both of their
    // sliders, and those handlers then set each slider by its own box.
    bcb_sonidosClick();
    for (int k = 0; k < 4; ++k) MostrarTV(k);
    bcb_verosdClick();
    B("bcb_33fps")->SetChecked(F.DXTimer.Interval() == 15);
    F.tb_cpumeteorologia->SetEnabled(F.UsarMeteorologia);
    F.tb_cpumeteorologiaChange();
    // Calls the handler directly so that the width slider is enabled or locked to match its box.
    B("bcb_resolucion")->OnClick(B("bcb_resolucion"));
    bcb_hardwareClick();
    bcb_musicaClick();
    B("bcb_himnos")->OnClick(B("bcb_himnos"));
    // A later click of either switch says it again.
    sinSonidoAvisado_ = false;
}

void TPaginaOpciones::bcb_hardwareClick() {
    auto* d3 = B("bcb_do3D");
    d3->SetEnabled(B("bcb_hardware")->Checked());
    // A transparency box can be used only while the 3D box is both enabled and checked, so with
    // hardware off both lock even if 3D is still ticked. The ticks themselves are not changed
    // here.
    for (const char* a : {"bcb_alpha", "bcb_alphaosd"}) B(a)->SetEnabled(d3->Enabled() && d3->Checked());
}

// Transparent smoke needs transparency, so switching it off clears both smoke boxes. Switching it
// on again does not bring them back.
void TPaginaOpciones::bcb_alphaClick() {
    if (B("bcb_alpha")->Checked()) return;
    B("bcb_humo_transparente")->SetChecked(false);
    B("bcb_humo_transparente_otros")->SetChecked(false);
}

void TPaginaOpciones::bcb_verosdClick() {
    const bool on = B("bcb_verosd")->Checked();
    B("bcb_verosd_km")->SetEnabled(on);
    B("bcb_ocultarosd")->SetEnabled(on);
}

void TPaginaOpciones::bcb_sonidosClick() {
    auto* s = B("bcb_sonidos");
    // When the box is on, the sound is restarted through the callback, and a failure clears the
    // box again. If no callback is set, the box stays as the player left it.
    if (s->Checked() && ReiniciarSonido && !ReiniciarSonido()) {
        s->SetChecked(false);
        F.Avisos().MostrarMensaje(Mensaje("m142"), Boton(1), "", "");
        sinSonidoAvisado_ = true;
    }
    const bool on = s->Checked();
    B("bcb_sonidos_otros")->SetEnabled(on);
    for (const char* t : {"tb_vol_general", "tb_vol_motor", "tb_vol_motor_otros", "tb_vol_derrapes", "tb_vol_golpe",
                          "tb_vol_hierba", "tb_vol_arena", "tb_vol_lluvia", "tb_vol_voces", "tb_vol_meta"})
        C<TTrackBar>(t)->SetEnabled(on);
    if (on) C<TTrackBar>("tb_vol_musica")->SetEnabled(true), C<TTrackBar>("tb_vol_himnos")->SetEnabled(true);
}

// The box has already changed when the click arrives. If the player agrees, its new value is
// written and the program is closed; if not, the box is flipped back. The other changes on the
// page are not collected here.
void TPaginaOpciones::ClickReinicio(TBitCheckBox* casilla) {
    for (const Reinicio& r : kReinicios) {
        if (casilla->Name() != r.casilla) continue;
        if (F.Avisos().MostrarMensaje(Mensaje(r.mensaje), Boton(3), "", Boton(4)) == 1) {
            F.IniConfiguracion->WriteBool(r.seccion, r.clave, casilla->Checked());
            F.IniConfiguracion->UpdateFile();
            if (CerrarPrograma) CerrarPrograma();
        } else {
            casilla->SetChecked(!casilla->Checked());
        }
        return;
    }
}

// Pairs each named effect with its setting from 0 to 100. The voices, the finish line and the rain
// come in as arguments, so the caller can pass the sliders' values; the others are read from the
// file. Some effects share a setting: a player entering or leaving follows the chat, the ambience
// follows the finish line, and the end of time follows the siren.
std::vector<std::pair<std::string, int>> VolumenesEfectos(const IniFile& ini, int voces, int meta, int lluvia) {
    std::vector<std::pair<std::string, int>> r;
    for (const char* n : {"UltimaVuelta", "Victoria", "Record", "CasiSinCombustible", "Descalificacion",
                          "DireccionEquivocada", "Pole", "SinCombustible", "UltimaVueltaClasificacion",
                          "SegundaPosicion", "TerceraPosicion", "Practicas", "Clasificacion", "Carrera",
                          "Contrareloj", "RecordPersonal", "EntraEnBox", "BanderaNegra", "Empuja"})
        r.emplace_back(n, voces);
    const int sirena = ini.ReadInteger("Volumen", "Sirena", 80), chat = ini.ReadInteger("Volumen", "Chat", 88);
    r.emplace_back("Sirena", sirena);
    r.emplace_back("Chat", chat);
    r.emplace_back("Error", ini.ReadInteger("Volumen", "Error", 80));
    r.emplace_back("JugadorEntra", chat);
    r.emplace_back("JugadorSale", chat);
    r.emplace_back("PasoPorMeta", meta);
    r.emplace_back("EnBox", ini.ReadInteger("Volumen", "EnBox", 80));
    r.emplace_back("LluviaAmbiente", lluvia);
    r.emplace_back("Ambiente", meta);
    r.emplace_back("FinTiempo", sirena);
    return r;
}

// Takes some volumes from the sliders and others from the file. sb_GrabarOpcionesClick writes the
// sliders to the file's values before calling this, which keeps the two in agreement.
void TPaginaOpciones::AplicarVolumenes() {
    IniFile& ini = *F.IniConfiguracion;
    F.VolumenGeneral = static_cast<int16_t>(C<TTrackBar>("tb_vol_general")->Position());
    // Every named effect at general x setting - 10000 hundredths of a decibel.
    if (TRanurasSonido* m = F.ListaSonidos.Mezclador())
        for (const auto& [nombre, valor] : VolumenesEfectos(ini, C<TTrackBar>("tb_vol_voces")->Position(),
                                                            C<TTrackBar>("tb_vol_meta")->Position(),
                                                            C<TTrackBar>("tb_vol_lluvia")->Position()))
            if (const int i = F.ListaSonidos.Indice(nombre); i >= 0) m->Volumen(i, F.VolumenGeneral * valor - 10000);
    // The session's options keep volumes of their own and are brought up to date along with the
    // effects.
    F.OpcionesSesion.VolumenGeneral = F.VolumenGeneral;
    F.OpcionesSesion.VolumenMotorRemotos = ini.ReadInteger("Volumen", "MotorRemotos", 80);
    F.OpcionesSesion.VolumenDerrape = ini.ReadInteger("Volumen", "Derrape", 88);
    F.OpcionesSesion.VolumenLluvia = ini.ReadInteger("Volumen", "Lluvia", 95);
    F.OpcionesSesion.VolumenReducir = ini.ReadInteger("Volumen", "Reducir", 87);
    VolumenMusica(ini.ReadInteger("Volumen", "Musica", 50));
    if (F.SesionEnJuego || F.Sesion) VolumenesCoches(F.SesionActual().ListaCoches, ini, F.VolumenGeneral);
}

// Sets the sounds of the cars given. A local car gets the whole table; for a remote car just the
// engine is set, from its own key. Null cars and cars without sounds are passed over.
void VolumenesCoches(const std::vector<TCoche*>& coches, const IniFile& ini, int general) {
    // Both factors run from 0 to 100, so the result lies between -10000 and 0. A general volume of
    // 95 and a setting of 80 give 7600 - 10000 = -2400, which is 24 decibels down.
    auto nivel = [&](const char* clave, int defecto) { return general * ini.ReadInteger("Volumen", clave, defecto) - 10000; };
    const int motor = nivel("Motor", 80), derrape = nivel("Derrape", 88), golpe = nivel("Golpe", 80);
    const int hierba = nivel("Hierba", 90), arena = nivel("Arena", 90), piano = nivel("Piano", 80);
    const int reducir = nivel("Reducir", 87), marchas = nivel("Marchas", 83), lluvia = nivel("Lluvia", 95);
    // Several slots share one setting: both skids, both gear changes, the knock and the bollard,
    // and the rain with snow, water and mud.
    const std::pair<int, int> propios[] = {
        {SonMotor, motor},     {SonDerrape, derrape}, {SonDerrapeLluvia, derrape}, {SonGolpe, golpe},
        {SonHierba, hierba},   {SonArena, arena},     {SonPiano, piano},           {SonReducir, reducir},
        {SonSubirMarcha, marchas}, {SonBajarMarcha, marchas}, {SonNieve, lluvia}, {SonAgua, lluvia},
        {SonBarro, lluvia},    {SonLluvia, lluvia},   {SonBolardo, golpe}};
    for (TCoche* c : coches) {
        if (!c || !c->Sonidos) continue;
        if (!c->Local) {
            c->Sonidos->Volumen(SonMotor, nivel("MotorRemotos", 80));
            continue;
        }
        for (const auto& [slot, volumen] : propios) c->Sonidos->Volumen(slot, volumen);
    }
}

// Checks the keys, writes the values into the configuration, makes them live, updates the file,
// and then deals with the resolution, which may close the program. Refusing the repeated keys
// leaves before anything is written.
void TPaginaOpciones::sb_GrabarOpcionesClick() {
    // Keys that do more than one thing are saved only when the player says so.
    std::vector<uint16_t> teclas(teclas_.Tecla.begin(), teclas_.Tecla.end());
    if (const std::string lineas = LineasTeclasRepetidas(teclas, teclas_, PilotosTeclado(F), nullptr);
        !lineas.empty() && F.Avisos().MostrarMensaje(PreguntaTeclasRepetidas(lineas), Boton(3), "", Boton(4)) != 1)
        return;
    IniFile& ini = *F.IniConfiguracion;
    // The timer stands still while the options change and is started again on the way out of the
    // page.
    F.DXTimer.SetEnabled(false);
    // Pointers to the form's own flags: the loop below makes the new values live, and the later
    // loop writes the same values to the file.
    bool* osd[4] = {&F.VerOSD, &F.VerOSDKm, &F.VerOSDMapa, &F.OcultarOSD};
    for (int k = 0; k < 4; ++k) *osd[k] = B(kOSD[k][0])->Checked();
    for (int k = 0; k < 4; ++k) ini.WriteInteger("Pantalla", kTV[k][0], *FrecuenciasTV()[k]);
    ini.WriteInteger("Pantalla", "MaxAncho", C<TTrackBar>("tb_res2jug")->Position());
    ini.WriteBool("Pantalla", "VentanasTransparentes", B("bcb_ventanas_transparentes")->Checked());
    ini.WriteBool("Pantalla", "PantallaCompleta", F.Pantalla && F.Pantalla->PantallaCompleta());
    if (!EsServidorDedicado) ini.WriteInteger("Pantalla", "Intervalo", F.DXTimer.Interval());
    // VentanasTransparentes is left out because it has been written just above.
    for (const ClaveCasilla& k : kPantalla)
        if (std::string_view(k.clave) != "VentanasTransparentes") ini.WriteBool(k.seccion, k.clave, B(k.casilla)->Checked());
    ini.WriteBool("Sonidos", "Musica", B("bcb_musica")->Checked());
    ini.WriteBool("Sonidos", "MusicaPista", B("bcb_musica_pista")->Checked());
    ini.WriteBool("Sonidos", "Sonidos", B("bcb_sonidos")->Checked());
    ini.WriteBool("Sonidos", "SonidosRemotos", B("bcb_sonidos_otros")->Checked());
    ini.WriteBool("Sonidos", "Himnos", B("bcb_himnos")->Checked());
    ini.WriteBool("Configuracion", "Prioridad", B("bcb_Prioridad")->Checked());
    ini.WriteBool("Configuracion", "SurfaceLock", B("bcb_surfacelock")->Checked());
    ini.WriteBool("Configuracion", "UsarMeteorologia", B("bcb_cpumeteorologia")->Checked());
    ini.WriteBool("Configuracion", "Ping", B("bcb_ping")->Checked());
    ini.WriteBool("Conexiones", "ASincrono", B("bcb_asincrono")->Checked());
    ini.WriteBool("Conexiones", "MultiThread", B("bcb_multithread")->Checked());
    ini.WriteInteger("Configuracion", "CPUMeteorologia", F.tb_cpumeteorologia->Position());
    for (const Volumen& v : kVolumenes) ini.WriteInteger("Volumen", v.clave, C<TTrackBar>(v.deslizador)->Position());
    // The keys as the configuration's reader takes them (Tecla<name>, Boton<name>).
    for (const char* f : kOrdenTeclas) ini.WriteInteger("Teclas", std::string("Tecla") + f, teclas_.Tecla[IndiceFuncion(f)]);
    ini.WriteInteger("Joystick", "Indice", indiceJoystick_);
    for (const char* f : kOrdenBotones) ini.WriteInteger("Joystick", std::string("Boton") + f, teclas_.Boton[IndiceFuncion(f)]);
    for (int k = 0; k < 4; ++k) ini.WriteBool("Pantalla", kOSD[k][1], *osd[k]);
    // From here on the edited keys are the ones in use.
    F.Teclas = teclas_;
    F.IndiceJoystick = indiceJoystick_;
    if (F.AplicarJoystick) F.AplicarJoystick(indiceJoystick_);
    F.SonidosActivos = B("bcb_sonidos")->Checked();
    F.MusicaActiva = B("bcb_musica")->Checked();
    if (TQNBSonido* m = Musica ? Musica() : nullptr; m && m->DispositivoAbierto()) m->MusicaActiva = F.MusicaActiva;
    // Has to follow the writes above, because it reads part of the volumes back from the
    // configuration.
    AplicarVolumenes();
    if (PrioridadAlta) PrioridadAlta(B("bcb_Prioridad")->Checked());
    if (F.Pantalla) F.Pantalla->ProfundidadColor = B("bcb_32bits")->Checked() ? 32 : 16;
    // The new values are already in use, whether or not the file can be written. After a failure
    // the player sees a message unless AvisoFalloEscritura returns an empty text.
    if (ini.UpdateFile()) {
        EscrituraCorrecta(ini.FileName());
    } else if (const std::string aviso = AvisoFalloEscritura(ini.FileName(), Mensaje("m7"), ini.SaveError());
               !aviso.empty()) {
        F.Avisos().MostrarMensaje(aviso, Boton(1), "", "");
    }
    if (F.Pantalla && !F.Pantalla->ListaResoluciones.empty()) {
        auto& p = *F.Pantalla;
        const TResoluciones& r = *p.ListaResoluciones[std::min<size_t>(ResolucionElegida, p.ListaResoluciones.size() - 1)];
        // The chosen mode is compared with the window's present size. The question appears only
        // when they differ, so saving other options does not ask for a restart.
        if (r.width != F.ClientWidth() || r.height != F.ClientHeight()) {
            if (F.Avisos().MostrarMensaje(Mensaje("m263"), Boton(3), "", Boton(4)) == 1) {
                // Width and height are written only after the player agrees, which is why the file
                // is updated a second time here.
                ini.WriteInteger("Pantalla", "AnchoP", r.width);
                ini.WriteInteger("Pantalla", "AltoP", r.height);
                ini.UpdateFile();
                if (CerrarPrograma) CerrarPrograma();
                return;
            }
            // The player refused: the choice goes back to the screen's present mode before
            // AplicarResolucion runs.
            ResolucionElegida = p.IndiceResolucion;
        }
    }
    if (AplicarResolucion) AplicarResolucion();
    if (Volver) Volver(OrigenPagina == 4);
    F.DXTimer.SetEnabled(true);
}

// The chosen mode goes back to the screen's own. The edited keys need no undoing, since they are
// working copies that the next MostrarOpciones replaces.
void TPaginaOpciones::sb_AtrasOpcionesClick() {
    if (F.Pantalla) ResolucionElegida = F.Pantalla->IndiceResolucion;
    F.CargarOpciones();  // every unsaved change is dropped
    if (Volver) Volver(OrigenPagina == 4);
}

// Removes the folder with its contents and creates it again empty. Errors while deleting are
// collected in e and not reported: the result tells just whether CreateFolder succeeded. A name
// that IsBareName rejects deletes nothing.
bool VaciarCarpeta(const BaseFolder& base, const std::string& carpeta) {
    // The folder's name is the program's own; a link in its place is not resolved.
    const std::filesystem::path ruta = base.Root() / carpeta;
    std::error_code e;
    // symlink_status looks at the entry itself, so a link whose target is gone still counts as
    // existing and is removed.
    if (plat::IsBareName(carpeta) && std::filesystem::exists(std::filesystem::symlink_status(ruta, e))) {
        // A link is removed as a link: what it points to is never touched.
        if (std::filesystem::is_symlink(ruta, e)) {
            std::filesystem::remove(ruta, e);
        } else {
            for (const auto& d : std::filesystem::directory_iterator(ruta, e)) {
                // Write permission is added first, because a read-only entry may refuse to be
                // deleted. With nofollow the change does not reach the target of a link.
                std::filesystem::permissions(d.path(), std::filesystem::perms::owner_write,
                                             std::filesystem::perm_options::add |
                                                 std::filesystem::perm_options::nofollow, e);
                std::filesystem::remove_all(d.path(), e);  // does not follow links
            }
            // Succeeds only on an empty folder; if something inside could not be deleted, the
            // folder stays.
            std::filesystem::remove(ruta, e);
        }
    }
    return base.CreateFolder(carpeta);
}

void TPaginaOpciones::BorrarCarpeta(const std::string& carpeta, const std::string& pregunta) {
    // 1 is the answer for the first button; with another answer the folder is not touched.
    if (F.Avisos().MostrarMensaje(Mensaje(pregunta), Boton(3), "", Boton(4)) != 1) return;
    VaciarCarpeta(plat::Base(), carpeta);
}

// The indices are deleted before the question is asked, so the answer decides only whether the
// program restarts now. ReiniciarAlSalir is set before closing.
void TPaginaOpciones::sb_indicesClick() {
    for (const char* indice : {"IndiceCircuitos", "IndiceBanderas", "IndiceMecanicos", "IndiceCoches"})
        plat::Base().DeleteFile(indice);
    if (F.Avisos().MostrarMensaje(Mensaje("m299"), Boton(3), "", Boton(4)) == 1 && CerrarPrograma) {
        ReiniciarAlSalir = true;
        CerrarPrograma();
    }
}

void TPaginaOpciones::MostrarBandera() {
    // A missing flag shows the "xx" flag, or nothing; the language keeps its code.
    auto* bandera = C<TImage>("i_Lenguaje");
    // The second picture is tried only when the first fails, and the size is set to nothing only
    // when both do, so the previous language's flag does not stay on display.
    if (!CargarDeBase(bandera->Picture(), "Paises/" + CodigoIdioma + ".gif") &&
        !CargarDeBase(bandera->Picture(), "Paises/xx.gif"))
        bandera->Picture().SetSize(0, 0);
    bandera->Invalidate();
}

void TPaginaOpciones::CambiarLenguaje(int paso) {
    // The language changes first, because the flag is found by CodigoIdioma and the key list takes
    // its words from the language in use.
    F.CambiarIdioma(paso);
    MostrarBandera();
    // The joystick buttons of the key list in the new words.
    MostrarTeclas();
}
