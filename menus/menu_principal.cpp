// The main menu's commands: the labels' look, the skin arrows, creating an
// online game, the circuit editor and the offline quick race.
#include <algorithm>
#include <string>

#include "engine/comun/colores.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "menus/contexto_menus.h"
#include "menus/perfil.h"
#include "menus/records_circuito.h"
#include "menus/records_programa.h"
#include "menus/reglas_paginas.h"
#include "platform/core/clock.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "race/sesion/sesion_principal.h"
#include "shell/f_carrera_rapida.h"
#include "shell/estado_programa.h"
#include "shell/f_crear_partida.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {



}  // namespace

// The name is looked up in the roster and, when it is absent, a profile is built in the profile
// car, saved and the roster read again. Existente is also the answer when there are no catalogues
// or no profile car, so it does not prove that the name was found. The chosen players are emptied
// on the way: a caller adds the name afterwards.
PerfilUnico ElegirPerfilUnico(TF_Principal& f, const std::string& nombre) {
    if (!f.CatalogosMenus) return PerfilUnico::Existente;
    Catalogos& cat = *f.CatalogosMenus;
    const ContextoMenus ctx = ContextoPaginas(f);
    f.CocheJugador = f.CochePerfil;
    cat.JugadoresElegidos.clear();
    // Holds the catalogue by reference, so the second call below searches the list as read again,
    // not the earlier one. The match is exact, case included; -1 means absent.
    auto indice = [&cat, &nombre] {
        const auto it = std::find(cat.ListaPerfilesJugadores.begin(), cat.ListaPerfilesJugadores.end(), nombre);
        return it == cat.ListaPerfilesJugadores.end() ? -1 : static_cast<int>(it - cat.ListaPerfilesJugadores.begin());
    };
    cat.PrimerJugador = indice();
    PerfilUnico hecho = PerfilUnico::Existente;
    if (cat.PrimerJugador < 0 && f.CochePerfil) {
        f.CochePerfil->Nombre = nombre;
        f.CochePerfil->Bot = false;
        CargarPerfil(*f.CochePerfil, ctx);
        CargarRecordsCircuito(*f.CochePerfil, ContextoRecords(f), EntornoRecordsPrincipal(f));
        DatosPerfil& p = f.CochePerfil->Perfil;
        // With all four marks raised the new player counts as changed in every part, so the save
        // has something to write for each.
        p.CambiosIdentidad = p.CambiosWeb = p.CambiosSonidos = p.CambiosControles = true;
        if (!GrabarPerfil(*f.CochePerfil, ctx)) {
            // No such player exists: nothing of him is left to be saved (and
            // fail again) later.
            p.CambiosIdentidad = p.CambiosWeb = p.CambiosSonidos = p.CambiosControles = false;
            f.CochePerfil->Nombre.clear();
            // This return skips the PrimerPerfilVisible step at the end, so the -1 of the failed
            // search must be replaced here.
            cat.PrimerJugador = 0;
            return PerfilUnico::NoCreado;
        }
        if (f.Acciones.CargarJugadores) f.Acciones.CargarJugadores();
        // The roster read again names the player's car after the settings'
        // player: it is the new one again, as after the players page's own
        // creation.
        f.CochePerfil->Nombre = nombre;
        f.CochePerfil->Bot = false;
        // Loaded a second time because the roster reading may have left another player's data in
        // this same car.
        CargarPerfil(*f.CochePerfil, ctx);
        cat.JugadoresElegidos.clear();
        cat.PrimerJugador = indice();
        hecho = PerfilUnico::Creado;
    }
    // Both outcomes pass here: the index of the player becomes the first row to show, which need
    // not be the same number.
    cat.PrimerJugador = PrimerPerfilVisible(cat.PrimerJugador, static_cast<int>(cat.ListaPerfilesJugadores.size()));
    return hecho;
}

// Each car leaves the list before it is retired, so the list never holds a retired one and the
// loop ends whatever RetirarCoche does. Only the session's own player pointer is cleared; the
// form's CocheJugador is the caller's to mend.
void QuitarCochesSesion(SesionPrincipal& s) {
    while (!s.ListaCoches.empty()) {
        TCoche* c = s.ListaCoches.back();
        s.ListaCoches.pop_back();
        if (s.CocheJugador == c) s.CocheJugador = nullptr;
        c->RetirarCoche();
    }
}

// The pressed look is a shift of one pixel right and down: a label at 40, 14 goes to 41, 15. The
// move is relative, so it counts on l_RXMouseUp to take it back once for each press.
void TF_Principal::l_RXMouseDown(TObject* sender) {
    if (Cerrando) return;
    if (auto* l = dynamic_cast<TControl*>(sender)) l->SetBounds(l->Left() + 1, l->Top() + 1, l->Width(), l->Height());
}

void TF_Principal::l_RXMouseUp(TObject* sender) {
    if (Cerrando) return;
    if (auto* l = dynamic_cast<TControl*>(sender)) l->SetBounds(l->Left() - 1, l->Top() - 1, l->Width(), l->Height());
}

void TF_Principal::l_RXMouseEnter(TObject* sender) {
    if (Cerrando) return;
    if (auto* l = dynamic_cast<TControl*>(sender)) {
        // The colour is read from the skin at each entry, so a change of skin needs no rebinding;
        // 880000 serves when the skin names none.
        l->Font().Color = ColorSkin(*this, "Menu", "col_letras_menu_sel", "880000");
        l->Invalidate();
    }
}

void TF_Principal::l_RXMouseLeave(TObject* sender) {
    if (Cerrando) return;
    if (auto* l = dynamic_cast<TControl*>(sender)) {
        // The exit label has a colour key of its own, so the two kinds can differ in a skin
        // although both fall back to white.
        l->Font().Color = l->Name() == "l_Salir" ? ColorSkin(*this, "Menu", "col_letras_salir", "FFFFFF")
                                                 : ColorSkin(*this, "Menu", "col_letras_menu", "ffffff");
        l->Invalidate();
    }
}

// Steps back and wraps: with three skins, 2 goes to 1 and 0 goes to 2. The empty list is refused
// first, as n - 1 would give -1.
void TF_Principal::ib_SkinIzqClick() {
    if (!Skin || Skin->ListaSkins.empty()) return;
    const int n = static_cast<int>(Skin->ListaSkins.size());
    Skin->IndiceSkin = static_cast<int16_t>(Skin->IndiceSkin <= 0 ? n - 1 : Skin->IndiceSkin - 1);
    AplicarSkin(false);
    // Going to the menu again also runs its resets, the end of any championship among them.
    IrAMenu();
}

void TF_Principal::ib_SkinDerClick() {
    if (!Skin || Skin->ListaSkins.empty()) return;
    const int n = static_cast<int>(Skin->ListaSkins.size());
    // The same wheel forwards: with three skins, 2 goes to 0. An index past the end also lands on
    // 0.
    Skin->IndiceSkin = static_cast<int16_t>(Skin->IndiceSkin >= n - 1 ? 0 : Skin->IndiceSkin + 1);
    AplicarSkin(false);
    IrAMenu();
}

void TF_Principal::l_SalirClick() { Close(); }

// Despite its name this command creates an online game: it waits for open boxes, resets what an
// earlier game left, asks through the form and starts the connection. The resets stay even if the
// user cancels the form.
void TF_Principal::l_CreditosClick() {
    while ((F_Mensaje && F_Mensaje->Visible()) || Screen->FindForm("F_Web")) {
        if (Application->Terminated()) return;
        Application->ProcessMessages();
    }
    MaxJugadores = 32;
    GrabandoIA = false;
    // 112 is this program's own version, the value VersionDistinta compares with; a number left by
    // another host would throw the user out on the next page.
    VersionServidor = 112;
    PrefijoChatPrivado.clear();
    if (auto* b = Find<TBitCheckBox>("bcb_nuevos_jugadores")) b->SetChecked(true);
    VerJugadores = 0;
    sb_JugadoresClick();
    LiberarMemoria();
    if (!F_CrearPartida || F_CrearPartida->ShowModal() != 1) return;
    if (!CrearPartidaOnline()) return;
    // Must follow CrearPartidaOnline, which sets BannerPartida: the banner takes its address from
    // there.
    VaciarNavegador();
    IrACircuitos();
}

// False means that no game was started. A failed port check still gives true: the game exists but
// is not published.
bool TF_Principal::CrearPartidaOnline() {
    if (!F_CrearPartida) return false;
    // Lowered before anything can fail, so an earlier game's publication does not carry over.
    PartidaEnInternet = false;
    // The console has put its own host name on the form already.
    if (!EsServidorDedicado) te_Equipo->SetText(F_CrearPartida->te_Equipo->Text());
    if (!Acciones.IniciarConexion || !Acciones.IniciarConexion(true)) return false;
    // Set only once the connection is up; a failed start leaves the session as it was.
    SesionActual().TipoSesion = 2;
    SesionActual().FaseCarrera = 0;
    // The game's comment and banner, as the web list and the garage show
    // them; the list's marks cannot come in through the comment.
    ComentarioPartida = F_CrearPartida->te_Comentario ? F_CrearPartida->te_Comentario->Text() : std::string();
    // Each mark becomes one blank, so the length stays: "Copa #1" turns into "Copa", two blanks
    // and "1".
    for (char& c : ComentarioPartida)
        if (c == '\xBF' || c == '#') c = ' ';
    if (F_CrearPartida->te_Banner) {
        const std::string banner = rtl::Trim(F_CrearPartida->te_Banner->Text());
        // A blank field keeps the banner already in BannerPartida instead of erasing it.
        if (!banner.empty()) BannerPartida = banner;
    }
    if (F_CrearPartida->bcb_Publicar->Checked()) {
        const auto& ini = *IniConfiguracion;
        // The settings and the port typed now decide whether the check is needed; the values given
        // here stand in for keys the file lacks.
        const bool comprobar = ComprobarPuertoNecesario(
            ini.ReadBool("Conexiones", "Comprobar", true), ini.ReadBool("Conexiones", "NuncaHaConectado", true),
            ini.ReadString("Conexiones", "UltimoPuerto", "6500"), F_CrearPartida->te_Puerto->Text(),
            ini.ReadFloat("Conexiones", "UltimaConexion", 0), Now());
        // With no check action installed the port is taken as good and the game is published.
        if (comprobar && Acciones.ComprobarPuerto && !Acciones.ComprobarPuerto()) {
            MostrarMensaje(rtl::StringReplace(Mensaje("m333"), "%d", F_CrearPartida->te_Puerto->Text(),
                                              rtl::rfReplaceAll),
                           "", Boton(1), "");
        } else {
            PartidaEnInternet = true;
            if (Acciones.PublicarPartida) Acciones.PublicarPartida(true);
        }
    }
    return true;
}

// The editor runs in full screen at 16 bits, so the mode is changed for it and put back afterwards
// on both branches.
void TF_Principal::l_EditorCircuitosClick() {
    if (!Pantalla) return;
    const bool completa = Pantalla->PantallaCompleta();
    // Keeps the user's own choice on record while the full screen is forced; it is emptied once
    // the old mode is back.
    PantallaCompletaElegida = completa;
    Pantalla->ProfundidadColor = 16;
    CambiarModoPantalla(true);
    // The depth is read back after the mode change: if it is no longer 16 the mode was not
    // obtained, and a message takes the editor's place.
    if (Pantalla->ProfundidadColor == 16 && Acciones.AbrirEditorCircuitos) {
        while ((F_Mensaje && F_Mensaje->Visible()) || Screen->FindForm("F_Web")) {
            // Leaves the wait, not the method, so that the screen mode is still restored below.
            if (Application->Terminated()) break;
            Application->ProcessMessages();
        }
        Acciones.AbrirEditorCircuitos();
        Application->ProcessMessages();
        // The catalogues are read again because the editor may have changed the circuits.
        if (Acciones.CargarCatalogos) Acciones.CargarCatalogos();
    } else {
        MostrarMensaje(Mensaje("m262"), "", Boton(1), "");
    }
    Pantalla->ProfundidadColor = bcb_32bits->Checked() ? 32 : 16;
    CambiarModoPantalla(completa);
    PantallaCompletaElegida.reset();
}

// Fills the dialog from the catalogues and the form, and on acceptance plays the circuits and
// players pages in one go: mode, weather, circuit, sessions, player, bots and then the step
// forward.
void TF_Principal::l_CarreraRapidaClick() {
    if (!F_CarreraRapida || !CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    TF_CarreraRapida& d = *F_CarreraRapida;
    MaxJugadores = 32;
    d.cb_jugador->Items().Clear();
    for (const std::string& n : cat.ListaPerfilesJugadores) d.cb_jugador->Items().Add(n);
    const auto pos = std::find(cat.ListaPerfilesJugadores.begin(), cat.ListaPerfilesJugadores.end(),
                               CocheJugador ? CocheJugador->Nombre : std::string());
    d.cb_jugador->SetItemIndex(pos == cat.ListaPerfilesJugadores.end()
                                   ? -1
                                   : static_cast<int>(pos - cat.ListaPerfilesJugadores.begin()));
    d.cb_circuito->Items().Clear();
    for (const std::string& n : cat.NombresCircuitos) d.cb_circuito->Items().Add(n);
    // Before any circuit was chosen (a first start) the first installed one
    // is offered: a blank list only ended in "a circuit is needed".
    const bool sinElegir = cat.CircuitoElegido < 0 || cat.CircuitoElegido >= static_cast<int>(cat.NombresCircuitos.size());
    // With circuits installed and CircuitoElegido at -1 the dialog opens on 0; with none installed
    // the index passes as it is.
    d.cb_circuito->SetItemIndex(sinElegir && !cat.NombresCircuitos.empty() ? 0 : cat.CircuitoElegido);
    d.tb_VueltasCarrera->SetPosition(VueltasCarrera);
    d.bcb_MeteoAleatoria->SetChecked(bcb_MeteoAleatoria->Checked());
    d.tb_ValorMeteo->SetPosition(tb_ValorMeteo->Position());
    d.cb_Bots->Items().Clear();
    for (const std::string& n : cat.ListaCategoriasBots) d.cb_Bots->Items().Add(n);
    // Captures only the form, since the dialog keeps this function after the method has returned.
    // It gives back how many bots the category has.
    d.CargarCategoriaBots = [this](int indice) {
        Catalogos& c = *CatalogosMenus;
        c.CategoriaBotsActual = indice;
        CargarBots(c, ContextoPaginas(*this));
        return static_cast<int>(c.ListaPerfilesBots.size());
    };
    // The weather picture of the value: the race screen's own, from the main image list.
    d.PonerImagenMeteo = [this](TImage* i, const std::string& nombre) {
        const ImageItem* m = DXImageList.Find(nombre);
        // A missing picture empties the image, so the one of the previous value does not linger.
        if (!m || m->Picture().Empty()) return i->Picture().Clear();
        i->Picture().Assign(m->Picture().Sdl());
        i->Picture().Transparent = true;
        i->SetTransparent(true);
        i->SetCenter(true);
        i->Invalidate();
    };
    d.cb_Bots->SetItemIndex(cat.CategoriaBotsActual);
    d.tb_NumBots->SetPosition(NumeroBots);
    d.cb_tipo->SetItemIndex(ModoJuego == 0 ? 0 : 1);
    if (d.ShowModal() != 1) return;

    if (d.cb_tipo->ItemIndex() == 0)
        MostrarModoContrareloj();
    else
        MostrarModoCarrera();
    TendenciaMeteo = 2;
    tb_CambiosLluvia->SetPosition(0);
    tb_ValorMeteo->SetPosition(d.tb_ValorMeteo->Position());
    bcb_MeteoAleatoria->SetChecked(d.bcb_MeteoAleatoria->Checked());
    PrevisionMeteoElegida();

    const int total = static_cast<int>(cat.ListaCircuitos.size());
    cat.CircuitoElegido = d.cb_circuito->ItemIndex();
    cat.PrimerCircuito = PrimerCircuitoCentrado(cat.CircuitoElegido, total);
    // The index comes from the list of names but is used on ListaCircuitos, so both must keep the
    // same order. An index of -1 would make at() throw: an accepted dialog has to carry a circuit.
    cat.CircuitosElegidos = {cat.ListaCircuitos.at(static_cast<size_t>(cat.CircuitoElegido))};

    if (auto* tb = Find<TTrackBar>("tb_VueltasCarrera")) tb->SetPosition(d.tb_VueltasCarrera->Position());
    // Practice and qualifying get fixed limits; only the race laps come from the dialog.
    VueltasPractica = 99;
    TiempoPractica = 45;
    VueltasClasificacion = 99;
    TiempoClasificacion = 10;
    VueltasCarrera = d.tb_VueltasCarrera->Position();
    TiempoCarrera = 1;
    TiempoFinCarrera = 5;

    // Loaded before the cars are removed, so a circuit that fails leaves the session's cars in
    // place.
    if (!CargarCircuitoSeleccionado()) return;
    MostrarInfoCircuito();
    QuitarCochesSesion(*SesionJuego);
    // The player's car may be one of those just retired; the pointer is kept only when it is the
    // profile car.
    if (CocheJugador != CochePerfil) CocheJugador = nullptr;

    // Roster names are compared exactly, so the typed one is normalised first: " ana " becomes
    // "ANA".
    const std::string nombre = rtl::UpperCase(rtl::Trim(d.cb_jugador->Text()));
    const PerfilUnico perfil = ElegirPerfilUnico(*this, nombre);
    // A player who could not be made does not race: its message said why.
    if (perfil == PerfilUnico::NoCreado) return;
    if (perfil == PerfilUnico::Creado) MostrarMensaje(Mensaje("m321"), "", Boton(1), "");

    NumeroBots = d.tb_NumBots->Position();
    cat.CategoriaBotsActual = d.cb_Bots->ItemIndex();
    cat.BotsElegidos.clear();
    // The category must be set before this, as the context built here copies it from the
    // catalogue.
    CargarBots(cat, ContextoPaginas(*this));
    // The circuit's AI laps as they are on disk: one named in its Info.ini
    // may be gone.
    CargarListaIA();
    const bool conIA = !cat.ListaFicherosIA.empty();
    if (conIA && NumeroBots > 0)
        for (int i = 0; i < NumeroBots && i < static_cast<int>(cat.ListaPerfilesBots.size()); ++i)
            cat.BotsElegidos.push_back(cat.ListaPerfilesBots[static_cast<size_t>(i)]);

    // Added after ElegirPerfilUnico, which empties this list, and before the step forward that
    // takes the chosen players into the race.
    cat.JugadoresElegidos.push_back(nombre);
    sb_SiguienteJugadoresClick();
    // Bots were asked for and none can race here: the garage shows why.
    if (!conIA && NumeroBots > 0) MostrarMensaje(Mensaje("m298"), "", Boton(1), "");

    SesionCarrera& s = SesionActual();
    // If the step forward left no named player, the first car of the session stands in, on the
    // form and in the session alike.
    if ((!CocheJugador || CocheJugador->Nombre.empty()) && !s.ListaCoches.empty()) {
        CocheJugador = s.CocheJugador = s.ListaCoches.front();
    }
    if (SesionJuego) SesionJuego->GenerarPrevisionMeteo();
    // The quick race stands for the circuits page left forward: the settings
    // are kept, the player and the circuit among them, for the next start.
    GuardarConfiguracion();
}
