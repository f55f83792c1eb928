// The players page's sounds and input devices of the profile on display,
// and which controls each roster shows.
#include <string>

#include "engine/coche/coche.h"
#include "engine/coche/recursos_coche.h"
#include "engine/comun/nombres_teclas.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/catalogos_comun.h"
#include "menus/estilo_bots.h"
#include "menus/reglas_paginas.h"
#include "menus/teclas_jugador.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/canvas.h"
#include "platform/forms/edits.h"
#include "shell/bit_check_box.h"
#include "shell/principal.h"
#include "shell/skin.h"

using namespace plat;

namespace {

// The position is the sound group number, shared with ListasSonidos in CambiarSonido and with the
// car's SonidosFichero, so reordering these names would show one group's sound under another's
// label.
constexpr const char* EtiquetasSonido[5] = {"l_SonidoMotor", "l_SonidoDerrape", "l_SonidoGolpe", "l_SonidoHierba",
                                            "l_SonidoArena"};
// The position is the device number ElegirDispositivo takes: 0 sets Teclado, 1 Raton and 2
// Joystick. MostrarSonidosYControles builds its marks in the same order.
constexpr const char* Dispositivos[3] = {"bcb_Teclado", "bcb_raton", "bcb_JoyStick"};

// Shown only with the human roster, besides the driving keys' edits and
// button choosers.
constexpr const char* SoloHumanos[] = {
    "sb_SubirTiempos", "sb_BorrarTiempo", "bcb_Teclado", "bcb_raton", "bcb_JoyStick", "tb_JoyStick",
    "l_IndiceJoyStick", "bcb_FFB", "bcb_inv_direc", "bcb_MarchaAtras",
    "i_PerfGuardado1", "i_PerfGuardado2", "i_PerfGuardado3", "i_PerfGuardado4", "i_PerfGuardado5",
    "i_PerfGuardado6", "ts_NombrePerfil1", "ts_NombrePerfil2", "ts_NombrePerfil3", "ts_NombrePerfil4",
    "ts_NombrePerfil5", "ts_NombrePerfil6", "l_acelerar", "l_frenar", "l_izquierda", "l_derecha",
    "l_reiniciar", "l_info", "l_box", "l_kers", "l_drs", "l_acelerar_joy", "l_frenar_joy",
    "l_reiniciar_joy", "l_info_joy", "l_box_joy", "l_kers_joy", "l_drs_joy"};
// The counterpart of SoloHumanos, shown when that list is hidden; the bot sliders come from
// DeslizadoresBot instead.
constexpr const char* SoloBots[] = {"l_CategoriaBots", "ib_CBotGrafIzq", "ib_CBotGrafDer", "ib_IAIzq", "ib_IADer",
                                    "l_NombreIA", "l_AutorIA", "l_TiempoIA", "l_FechaIA", "l_titulo_ia"};

// Cuts the length of an extension such as ".wav" without looking for a dot: "motor1.wav" gives
// "motor1". A name of four characters or fewer gives an empty text.
std::string SinCuatroUltimos(const std::string& s) { return s.size() > 4 ? s.substr(0, s.size() - 4) : std::string(); }

}  // namespace

// Moves one sound group of the player's car by `paso` within its catalogue list, then marks the
// profile's sounds as changed and refreshes the label. Without a named car or the catalogues it
// does nothing.
void TF_Principal::CambiarSonido(int grupo, int paso) {
    if (grupo < 0 || grupo > 4 || !CocheJugador || CocheJugador->Nombre.empty() || !CatalogosMenus) return;
    const ListaTextos& lista = CatalogosMenus->ListasSonidos[static_cast<size_t>(grupo)];
    // A reference into the car, so the assignment below changes the car's own sound file name.
    std::string& actual = CocheJugador->SonidosFichero[static_cast<size_t>(grupo)];
    // The current name is lower-cased for the lookup. A negative result leaves the sound and the
    // change mark alone, and also guards the unsigned index below.
    const int i = PasoSinVuelta(Indice(lista, Minusculas(actual)), static_cast<int>(lista.size()), paso);
    if (i < 0) return;
    actual = lista[static_cast<size_t>(i)];
    CocheJugador->Perfil.CambiosSonidos = true;
    if (auto* l = Find<TLabel>(EtiquetasSonido[grupo])) l->SetCaption(SinCuatroUltimos(actual));
}

// Keeps the three device flags exclusive by deriving each from the same number: 1 leaves Teclado
// false, Raton true and Joystick false. A number outside 0 to 2 is refused, as it would clear all
// three.
void TF_Principal::ElegirDispositivo(int dispositivo) {
    if (dispositivo < 0 || dispositivo > 2 || !CocheJugador || CocheJugador->Nombre.empty()) return;
    TCoche& c = *CocheJugador;
    c.Teclado = dispositivo == 0;
    c.Raton = dispositivo == 1;
    c.Joystick = dispositivo == 2;
    // The chosen box is set as well as the others, so the boxes agree with the flags whatever a
    // click did to them first.
    for (int k = 0; k < 3; ++k)
        if (auto* b = Find<TBitCheckBox>(Dispositivos[k])) b->SetChecked(k == dispositivo);
    c.Perfil.CambiosControles = true;
    // Called once the flags name the new device, since it is given the car itself.
    PrepararDispositivo(c);
}

void TF_Principal::bcb_MarchaAtrasClick() {
    auto* b = Find<TBitCheckBox>("bcb_MarchaAtras");
    if (!b || !CocheJugador || CocheJugador->Nombre.empty()) return;
    // Stored as a sign, -1 when checked and 1 when not; MostrarSonidosYControles checks the box
    // for -1 alone.
    CocheJugador->DireccionAtras = b->Checked() ? -1 : 1;
    CocheJugador->Perfil.CambiosControles = true;
}

void TF_Principal::bcb_FFBClick() {
    auto* b = Find<TBitCheckBox>("bcb_FFB");
    if (!b || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Perfil.RespuestaFuerza = b->Checked();
    CocheJugador->Perfil.CambiosControles = true;
}

void TF_Principal::bcb_inv_direcClick() {
    auto* b = Find<TBitCheckBox>("bcb_inv_direc");
    if (!b || !CocheJugador || CocheJugador->Nombre.empty()) return;
    // Kept on the car rather than in Perfil, yet it raises the same change mark as the controls
    // stored there.
    CocheJugador->InvertirDireccion = b->Checked();
    CocheJugador->Perfil.CambiosControles = true;
}

// Runs for the user's moves and also while MostrarSonidosYControles fills the page. The index
// label follows the slider in both cases, but the profile is written just in the first.
void TF_Principal::tb_JoyStickChange() {
    auto* t = Find<TTrackBar>("tb_JoyStick");
    if (!t) return;
    if (auto* l = Find<TLabel>("l_IndiceJoyStick")) l->SetCaption(std::to_string(t->Position()));
    if (RellenandoPerfil || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Perfil.IDJoystick = static_cast<int16_t>(t->Position());
    CocheJugador->Perfil.CambiosControles = true;
}

// Copies the car's values to the page. With no car, or one without a name, the same pass blanks
// the texts, clears the boxes and resets the sliders, so nothing of the previous profile stays on
// view.
void TF_Principal::MostrarSonidosYControles() {
    TCoche* c = CocheJugador;
    // Each later read of the car's values is behind this test, which also covers a null car.
    const bool conNombre = c && !c->Nombre.empty();
    for (int k = 0; k < 5; ++k)
        if (auto* l = Find<TLabel>(EtiquetasSonido[k]))
            l->SetCaption(conNombre ? SinCuatroUltimos(c->SonidosFichero[static_cast<size_t>(k)]) : "");
    const bool marcas[] = {conNombre && c->Teclado, conNombre && c->Raton, conNombre && c->Joystick};
    for (int k = 0; k < 3; ++k)
        if (auto* b = Find<TBitCheckBox>(Dispositivos[k])) b->SetChecked(marcas[k]);
    if (auto* b = Find<TBitCheckBox>("bcb_MarchaAtras")) b->SetChecked(conNombre && c->DireccionAtras == -1);
    if (auto* b = Find<TBitCheckBox>("bcb_FFB")) b->SetChecked(conNombre && c->Perfil.RespuestaFuerza);
    if (auto* b = Find<TBitCheckBox>("bcb_inv_direc")) b->SetChecked(conNombre && c->InvertirDireccion);
    // The driving keys by name and the joystick buttons' captions.
    for (const EditTecla& e : EditsTeclas)
        if (auto* t = Find<TCustomEdit>(e.Edit)) {
            t->SetMaxLength(0);
            // `e.Tecla` is a pointer to member, so each table row picks its own key out of the
            // profile.
            t->SetText(conNombre ? NombreTecla(c->Perfil.Teclas.*e.Tecla) : std::string());
        }
    // A car without a name is passed as null, the same as no car.
    RotularBotones(*this, conNombre ? c : nullptr);
    // Raised before the first slider moves: otherwise tb_JoyStickChange would store the shown
    // position and mark the controls as changed.
    RellenandoPerfil = true;
    if (auto* t = Find<TTrackBar>("tb_JoyStick")) t->SetPosition(conNombre ? c->Perfil.IDJoystick : 0);
    // The bot style; a blank page puts the style sliders at their minimum
    // and the car sliders at 100. The shell's own speed, acceleration and
    // grip handlers run too: what they mark is put back.
    const bool modificada = c && c->IAModificada;
    for (const ReglaDeslizadorBot& r : DeslizadoresBot) {
        // The level slider is not part of this filling and keeps its position.
        if (r.Tipo == DeslizadorBot::Nivel) continue;
        auto* t = Find<TTrackBar>(r.Deslizador);
        if (!t) continue;
        int valor = 0;
        if (conNombre && LeerValorBot(*c, r.Tipo, valor))
            t->SetPosition(PosicionDeslizadorBot(r.Tipo, valor));
        else
            t->SetPosition(r.Defecto == 100 ? 100 : r.Minimo);
        // Read back from the slider, so the label matches the position it really took.
        if (auto* l = Find<TLabel>(r.Valor)) l->SetCaption(TextoDeslizadorBot(r.Tipo, t->Position()));
    }
    // Put back after the last slider has moved; it tests `c` and not the name because a nameless
    // car was saved above too.
    if (c) c->IAModificada = modificada;
    // Left raised, this would stop tb_JoyStickChange from storing the user's choices.
    RellenandoPerfil = false;
}

// Shows one set of controls and hides the other. VerJugadores equal to 1 means the human roster;
// any other value shows the bots.
void TF_Principal::MostrarControlesRoster() {
    const bool humanos = VerJugadores == 1;
    for (const char* n : SoloHumanos)
        if (auto* c = Find<TControl>(n)) c->SetVisible(humanos);
    for (const EditTecla& e : EditsTeclas)
        if (auto* c = Find<TControl>(e.Edit)) c->SetVisible(humanos);
    for (const SelectorBoton& s : SelectoresBoton)
        for (const char* n : {s.Etiqueta, s.Izquierda, s.Derecha})
            if (auto* c = Find<TControl>(n)) c->SetVisible(humanos);
    // The first two buttons: the driver's rank and forum profile (with their
    // hints), or all bots and none.
    const char* textos[2] = {humanos ? "m275" : "m280", humanos ? "m276" : "m281"};
    const char* botones[2] = {"sb_Rank", "sb_Perfil"};
    for (int k = 0; k < 2; ++k)
        if (auto* b = Find<TControl>(botones[k])) {
            b->SetCaption(Mensaje(textos[k]));
            b->SetShowHint(humanos);
        }
    for (const char* n : SoloBots)
        if (auto* c = Find<TControl>(n)) c->SetVisible(!humanos);
    // Each rule names three controls: the slider, its value label and a title whose name is
    // "l_titulo_" plus the slider's name.
    for (const ReglaDeslizadorBot& r : DeslizadoresBot)
        for (const std::string& n : {std::string(r.Deslizador), std::string(r.Valor), "l_titulo_" + std::string(r.Deslizador)})
            if (auto* c = Find<TControl>(n)) c->SetVisible(!humanos);
    // The roster's own background picture, from the skin.
    auto* fondo = Find<TImage>("i_FondoJugadores");
    if (!fondo) return;
    const char* seccion = humanos ? "Jugadores" : "Bots";
    // Serves both as the picture when there is no skin and as the fallback when the skin has no
    // such entry.
    const std::string defecto = humanos ? "FondoJugador.jpg" : "FondoBots.jpg";
    const std::string nombre =
        Skin && Skin->IniSkin ? Skin->IniSkin->ReadString(seccion, "Fondo", defecto) : defecto;
    // A picture that is missing or unreadable leaves the one shown.
    TPicture imagen;
    if (const auto ruta = Base().PathForBareName("Graficos", nombre); ruta && imagen.LoadFromFile(ruta->string()))
        fondo->Picture() = imagen;
}
