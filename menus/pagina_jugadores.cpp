// The players page: the human and bot rosters with six rows, paging and
// ticking, the profile on display and its identity fields, and the back
// button.
#include <algorithm>
#include <string>

#include "engine/comun/colores.h"
#include "engine/comun/imagenes_defecto.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "menus/perfil.h"
#include "menus/records_circuito.h"
#include "menus/records_programa.h"
#include "menus/reglas_paginas.h"
#include "menus/usos_teclas.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/edits.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "shell/skin.h"

using namespace plat;

namespace {

constexpr char CocheDefecto[] = "f1-zvk-zvk-ranvel.bmp";
constexpr char MecanicosDefecto[] = "f1-Default-pemo.bmp";


// The picture of a data folder; the default when it is missing or cannot
// be read (an unreadable picture never ends the program).
bool CargarImagen(TPicture& p, const std::string& carpeta, const std::string& nombre, const std::string& defecto) {
    // The candidates are tried in order, so true may also mean that the default was loaded. When
    // neither loads, the picture is cleared, so a control filled again for another profile does
    // not keep the last image.
    for (const std::string& n : {nombre, defecto}) {
        if (n.empty()) continue;
        const auto ruta = Base().PathForBareName(carpeta, n);
        if (ruta && p.LoadFromFile(ruta->string())) return true;
    }
    p.Clear();
    return false;
}

// The top-left square of a car sheet (the whole picture when it is square).
void PonerCoche(TImage* img, const std::string& nombre) {
    if (!img) return;
    TPicture hoja;
    if (!CargarImagen(hoja, "Coches", nombre, CocheDefecto)) {
        img->Picture().Clear();
        return;
    }
    // The shorter side is the size of the square: a sheet of 256 x 64 gives the 64 x 64 pixels at
    // its left.
    const int lado = std::min(hoja.Width(), hoja.Height());
    if (hoja.Width() == hoja.Height()) {
        img->Picture() = hoja;
        img->Picture().Transparent = true;
        return;
    }
    TPicture cuadro;
    cuadro.SetSize(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) cuadro.SetPixel(x, y, hoja.Pixel(x, y));
    img->Picture() = cuadro;
    // Car and crew sheets are drawn without their key colour.
    img->Picture().Transparent = true;
}

void poner(TF_Principal& f, const char* nombre, const std::string& texto) {
    if (auto* c = f.Find<TControl>(nombre)) c->SetCaption(texto);
}

bool Contiene(const std::vector<std::string>& lista, const std::string& nombre) {
    return std::find(lista.begin(), lista.end(), nombre) != lista.end();
}

}  // namespace

// The default is text like the skin's own value and goes through the same conversion, so a caller
// gets a colour whether there is no skin, the skin has no ini or the key is absent.
int32_t ColorSkin(const TF_Principal& f, const char* seccion, const char* clave, const char* defecto) {
    const std::string texto =
        f.Skin && f.Skin->IniSkin ? f.Skin->IniSkin->ReadString(seccion, clave, defecto) : std::string(defecto);
    return TextoAColor(texto);
}

// Makes the named profile the one on display by pointing CocheJugador at it. A local car of the
// session with that name is used as it is, so edits on the page act on the car in the session.
// Otherwise the spare car CochePerfil is refilled from the stored profile and loses what it held.
// Nothing is drawn here: the callers run MostrarPerfil afterwards.
void MostrarPerfilDe(TF_Principal& f, const std::string& nombre, bool bot) {
    for (TCoche* x : f.SesionActual().ListaCoches)
        if (x->Nombre == nombre && x->Local) {
            f.CocheJugador = x;
            return;
        }
    if (!f.CochePerfil) return;
    const ContextoMenus ctx = ContextoPaginas(f);
    // Name and kind go in first, because CargarPerfil gets just the car and the context to tell
    // which profile to read.
    f.CochePerfil->Nombre = nombre;
    f.CochePerfil->Bot = bot;
    CargarPerfil(*f.CochePerfil, ctx);
    if (!bot) {
        CargarRecordsCircuito(*f.CochePerfil, ContextoRecords(f), EntornoRecordsPrincipal(f));
    }
    f.CocheJugador = f.CochePerfil;
}

// Redraws the page from VerJugadores, the catalogues and CocheJugador, so handlers change that
// state first and call this afterwards. A null CocheJugador, or one without a name, means no
// profile, and its fields are shown blank.
void TF_Principal::MostrarPerfil() {
    if (!EsServidorDedicado && !MinimizadoEnBandeja)
        if (auto* e = Find<TWinControl>("e_SetFocus"); e && e->CanFocus()) e->SetFocus();
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    const bool humanos = VerJugadores == 1;
    const auto& lista = humanos ? cat.ListaPerfilesJugadores : cat.ListaPerfilesBots;
    const auto& elegidos = humanos ? cat.JugadoresElegidos : cat.BotsElegidos;
    const int primero = std::max(0, humanos ? cat.PrimerJugador : cat.PrimerBot);
    const std::string carpeta = humanos ? std::string("Jugadores") : "Bots/" + cat.CategoriaBots();
    for (int n = 1; n <= 6; ++n) {
        // With primero 6 and nine profiles, rows 1 to 3 show entries 6 to 8, and rows 4 to 6 are
        // hidden because 9 is past the last index.
        const int k = primero + n - 1;
        const bool hay = k < static_cast<int>(lista.size());
        for (TControl* c : {static_cast<TControl*>(ImagenPerfil(n)), static_cast<TControl*>(BotonCochePer(n)),
                            static_cast<TControl*>(BotonNombrePer(n)), static_cast<TControl*>(ImagenSelPer(n))})
            if (c) c->SetVisible(hay);
        if (!hay) continue;
        const std::string& nombre = lista[static_cast<size_t>(k)];
        std::string imagen;
        // Without the profile's ini or the key, the name stays empty and PonerCoche falls back to
        // the default car.
        if (const auto ruta = Base().PathForBareName(carpeta, nombre + ".ini"))
            imagen = IniFile(ruta->string()).ReadString("Perfil", "ImagenCoche", "");
        PonerCoche(ImagenPerfil(n), imagen);
        if (auto* b = BotonNombrePer(n)) b->SetCaption(nombre);
        // The loop above showed this mark with the rest of the row, so hiding it for profiles that
        // are not chosen has to come after it.
        if (auto* s = ImagenSelPer(n)) s->SetVisible(Contiene(elegidos, nombre));
    }
    auto poner = [this](const char* n, const std::string& t) {
        if (auto* c = Find<TControl>(n)) c->SetCaption(t);
    };
    auto editar = [this](const char* n, const std::string& t) {
        if (auto* e = Find<TCustomEdit>(n)) e->SetText(t);
    };
    TCoche* c = CocheJugador;
    // The fields below read c only when this is true, which covers the null case too.
    const bool conNombre = c && !c->Nombre.empty();
    poner("l_NombrePerfil", conNombre ? c->Nombre : "");
    if (auto* i = Find<TImage>("i_PerfilSel")) conNombre ? PonerCoche(i, c->ImagenCoche) : i->Picture().Clear();
    if (auto* i = Find<TImage>("i_MecPerfilSel")) {
        if (conNombre) {
            CargarImagen(i->Picture(), "Mecanicos", c->ImagenMecanicos, MecanicosDefecto);
            i->Picture().Transparent = true;
        } else {
            i->Picture().Clear();
        }
    }
    if (auto* i = Find<TImage>("i_BandSel")) {
        if (conNombre)
            CargarImagen(i->Picture(), "Paises", c->Pais + ".gif", "xx.gif");
        else
            i->Picture().Clear();
    }
    editar("te_PaisJugador", conNombre ? c->Pais : "");
    editar("te_Escuderia", conNombre ? c->Escuderia : "");
    editar("te_Siglas", conNombre ? c->Siglas : "");
    editar("te_Numero", conNombre ? c->Numero : "");
    poner("l_neumaticos", conNombre ? c->Neumaticos : "");
    if (auto* l = Find<TControl>("l_neumaticos")) l->SetVisible(conNombre);
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        // Slots count from 1 in the control names and from 0 in Guardadas. Without a profile g is
        // null, which blanks both the slot's name and its picture.
        const ConfiguracionGuardada* g = conNombre ? &c->Perfil.Guardadas[static_cast<size_t>(n - 1)] : nullptr;
        editar(("ts_NombrePerfil" + s).c_str(), g ? g->NombrePerfil : "");
        if (auto* i = Find<TImage>("i_PerfGuardado" + s)) {
            // An empty picture name clears the slot; passed to PonerCoche it would draw the
            // default car instead.
            if (g && !g->ImagenCoche.empty())
                PonerCoche(i, g->ImagenCoche);
            else
                i->Picture().Clear();
        }
    }
    // The four parts of the car picture's name, and the crew without its extension.
    std::string partes[4];
    if (conNombre) {
        // Cuts the last four characters as the extension and splits the rest at the first three
        // hyphens. The fourth part takes what is left: "f1-a-b-c-d.bmp" gives f1, a, b and c-d.
        // With fewer hyphens the remaining parts are empty.
        std::string resto = c->ImagenCoche.size() > 4 ? c->ImagenCoche.substr(0, c->ImagenCoche.size() - 4) : "";
        for (int k = 0; k < 4; ++k) {
            const size_t guion = k < 3 ? resto.find('-') : std::string::npos;
            partes[k] = resto.substr(0, guion);
            resto = guion == std::string::npos ? std::string() : resto.substr(guion + 1);
        }
    }
    poner("l_tipo_coche", partes[0]);
    poner("l_marca_coche", partes[1]);
    poner("l_modelo_coche", partes[2]);
    poner("l_autor_coche", partes[3]);
    poner("l_mecanico", conNombre && c->ImagenMecanicos.size() > 4
                            ? rtl::Trim(c->ImagenMecanicos.substr(0, c->ImagenMecanicos.size() - 4))
                            : "");
    poner("l_CategoriaBots", cat.CategoriaBots());
    MostrarSonidosYControles();
    // Handles the waiting messages, so other handlers can run before this returns.
    // seleccionarPerfil keeps its button disabled meanwhile, so a second click on it is not taken
    // halfway.
    Application->ProcessMessages();
}

// Turns the page to the human roster. A named human on display is kept; otherwise the first chosen
// player takes its place, or a blank profile when none is chosen.
void TF_Principal::sb_JugadoresClick() {
    if (VerJugadores == 1) return;
    VerJugadores = 1;
    MostrandoBots = false;
    if (auto* b = Find<TControl>("sb_Jugadores")) b->SetEnabled(false);
    if (auto* b = Find<TControl>("sb_Bots")) b->SetEnabled(true);
    MostrarControlesRoster();
    if (auto* l = Find<TLabel>("l_pant_jugadores")) {
        l->SetCaption(" " + Mensaje("m274"));
        l->Font().Color = ColorSkin(*this, "Jugadores", "col_letras_titulo", "FFFF63");
    }
    poner(*this, "l_teclado", Mensaje("m277"));
    poner(*this, "l_joystick", Mensaje("m278"));
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    if (!CocheJugador || CocheJugador->Bot || CocheJugador->Nombre.empty()) {
        if (cat.JugadoresElegidos.empty()) {
            // An empty name is the mark for no profile, so clearing it is enough to blank the
            // page, whatever the car's other fields still hold.
            if (CochePerfil) CochePerfil->Nombre.clear();
            CocheJugador = CochePerfil;
        } else {
            MostrarPerfilDe(*this, cat.JugadoresElegidos.front(), false);
        }
    }
    MostrarPerfil();
}

// Turns the page to the bots. The refusals (sponsored championship, client of an open network
// game, no AI files) come before VerJugadores changes, so the page then stays on the roster it was
// showing.
void TF_Principal::sb_BotsClick() {
    if (VerJugadores == 0) return;
    if (ModoJuego == 2 && CampeonatoPatrocinado) {
        MostrarMensaje(Mensaje("m309"), "", Boton(1), "");
        return;
    }
    if (ConexionRed && ConexionRed->Activa() && !ConexionRed->EsServidor()) {
        MostrarMensaje(Mensaje("m284"), "", Boton(1), "");
        return;
    }
    CargarListaIA();
    if (!CatalogosMenus || CatalogosMenus->ListaFicherosIA.empty()) {
        MostrarMensaje(Mensaje("m298"), "", Boton(1), "");
        return;
    }
    VerJugadores = 0;
    MostrandoBots = true;
    if (auto* b = Find<TControl>("sb_Jugadores")) b->SetEnabled(true);
    if (auto* b = Find<TControl>("sb_Bots")) b->SetEnabled(false);
    MostrarControlesRoster();
    if (auto* l = Find<TLabel>("l_pant_jugadores")) {
        l->SetCaption(" " + Mensaje("m279"));
        l->Font().Color = ColorSkin(*this, "Bots", "col_letras_titulo", "82F782");
    }
    poner(*this, "l_teclado", Mensaje("m282"));
    poner(*this, "l_joystick", Mensaje("m283"));
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    if (!CocheJugador || !CocheJugador->Bot || CocheJugador->Nombre.empty()) {
        if (cat.BotsElegidos.empty()) {
            if (CochePerfil) CochePerfil->Nombre.clear();
            CocheJugador = CochePerfil;
        } else if (CochePerfil) {
            CochePerfil->Nombre = cat.BotsElegidos.front();
            CochePerfil->Bot = true;
            CargarPerfil(*CochePerfil, ContextoPaginas(*this));
            CocheJugador = CochePerfil;
        }
    }
    MostrarPerfil();
}

void TF_Principal::ib_JugPerfIzqClick() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    // A reference to the catalogue's own counter: the assignment below moves the page itself, and
    // each roster keeps its place while the other is shown.
    int& primero = VerJugadores == 1 ? cat.PrimerJugador : cat.PrimerBot;
    const int total = static_cast<int>((VerJugadores == 1 ? cat.ListaPerfilesJugadores : cat.ListaPerfilesBots).size());
    primero = PaginarPerfiles(primero, total, false);
    MostrarPerfil();
}

void TF_Principal::ib_JugPerfDerClick() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    int& primero = VerJugadores == 1 ? cat.PrimerJugador : cat.PrimerBot;
    const int total = static_cast<int>((VerJugadores == 1 ? cat.ListaPerfilesJugadores : cat.ListaPerfilesBots).size());
    primero = PaginarPerfiles(primero, total, true);
    MostrarPerfil();
}

// One click on a row does one of three things. A profile not yet chosen is added and shown; a
// chosen one that is not on display is just shown; the one on display is taken out of the
// selection, and the first one still chosen is shown, or a blank profile if none is left. Removing
// a chosen profile that is not on display therefore takes two clicks.
void TF_Principal::seleccionarPerfil(TObject* sender) {
    auto* boton = dynamic_cast<TControl*>(sender);
    if (!boton || !CatalogosMenus || !CochePerfil) return;
    if (ModoJuego == 2 && CampeonatoPatrocinado) {
        MostrarMensaje(Mensaje("m309"), "", Boton(1), "");
        return;
    }
    Catalogos& cat = *CatalogosMenus;
    const bool humanos = VerJugadores == 1;
    const auto& lista = humanos ? cat.ListaPerfilesJugadores : cat.ListaPerfilesBots;
    auto& elegidos = humanos ? cat.JugadoresElegidos : cat.BotsElegidos;
    // The row is the last digit of the control's name: with a name ending in 3 and the list
    // starting at entry 6, k is 6 + 3 - 1 = 8. Rows outside 1 to 6 and entries past the list are
    // dropped before lista is read.
    const int n = boton->Name().back() - '0';
    const int k = std::max(0, humanos ? cat.PrimerJugador : cat.PrimerBot) + n - 1;
    if (n < 1 || n > 6 || k >= static_cast<int>(lista.size())) return;
    boton->SetEnabled(false);
    const std::string nombre = lista[static_cast<size_t>(k)];
    auto mostrar = [&](const std::string& quien) { MostrarPerfilDe(*this, quien, !humanos); };
    if (!Contiene(elegidos, nombre)) {
        elegidos.push_back(nombre);
        mostrar(nombre);
    } else if (CocheJugador && CocheJugador->Nombre == nombre) {
        std::erase(elegidos, nombre);
        if (!elegidos.empty()) {
            mostrar(elegidos.front());
        } else {
            CochePerfil->Nombre.clear();
            CocheJugador = CochePerfil;
        }
    } else {
        mostrar(nombre);
    }
    MostrarPerfil();
    boton->SetEnabled(true);
}

// The redraw puts the cleaned text back into the edit. No file is written here: the profile on
// display is saved when the page is left, in sb_AtrasJugadoresClick.
void TF_Principal::te_EscuderiaExit() {
    auto* e = Find<TCustomEdit>("te_Escuderia");
    if (!e || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Escuderia = LimpiarTextoPerfil(e->Text());
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

void TF_Principal::te_SiglasExit() {
    auto* e = Find<TCustomEdit>("te_Siglas");
    if (!e || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Siglas = LimpiarTextoPerfil(e->Text());
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

void TF_Principal::te_NumeroExit() {
    auto* e = Find<TCustomEdit>("te_Numero");
    if (!e || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Numero = NumeroPerfil(e->Text());
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

void TF_Principal::l_neumaticosClick() {
    if (!CocheJugador || CocheJugador->Nombre.empty()) return;
    // M becomes B; B or whatever else is stored, an empty text included, becomes M.
    CocheJugador->Neumaticos = CocheJugador->Neumaticos != "M" ? "M" : "B";
    CocheJugador->Perfil.CambiosIdentidad = true;
    MostrarPerfil();
}

// Unlike the identity fields, a slot's name is written at once through GrabarPerfilGuardado. n
// counts from 1, as in the control's name, and is checked before it indexes Guardadas.
void TF_Principal::ts_NombrePerfilExit(int n) {
    auto* e = Find<TCustomEdit>("ts_NombrePerfil" + std::to_string(n));
    if (!e || n < 1 || n > 6 || !CocheJugador || CocheJugador->Nombre.empty()) return;
    CocheJugador->Perfil.Guardadas[static_cast<size_t>(n - 1)].NombrePerfil = e->Text();
    GrabarPerfilGuardado(*CocheJugador, n, ContextoPaginas(*this));
}

void TF_Principal::sb_AtrasJugadoresClick() {
    if (!TeclasPilotoAceptadas(*this)) return;
    const char* botones[] = {"sb_SiguienteJugadores", "sb_AtrasJugadores", "sb_Crear", "sb_Borrar", "sb_SubirTiempos"};
    // Disabled until the end, so a second press cannot start another save or page change halfway
    // through.
    for (const char* n : botones)
        if (auto* b = Find<TControl>(n)) b->SetEnabled(false);
    // What was changed on the profile shown is kept whichever way the page is left.
    if (CocheJugador && !CocheJugador->Nombre.empty()) GrabarPerfil(*CocheJugador, ContextoPaginas(*this));
    const bool cliente = ConexionRed && ConexionRed->Activa() && !ConexionRed->EsServidor();
    // Origin 4 leads back to the box, and so does being a network client, whatever the origin. The
    // chosen lists are rebuilt from the session's local cars, so choices made here that have no
    // car in the session are dropped.
    if ((OrigenPagina == 4 || cliente) && CatalogosMenus) {
        Catalogos& cat = *CatalogosMenus;
        cat.JugadoresElegidos.clear();
        cat.BotsElegidos.clear();
        for (const TCoche* c : SesionActual().ListaCoches)
            if (c->Local) (c->Bot ? cat.BotsElegidos : cat.JugadoresElegidos).push_back(c->Nombre);
        if (Acciones.MostrarSetUp) Acciones.MostrarSetUp();
        IrABox();
    } else {
        IrACircuitos();
    }
    for (const char* n : botones)
        if (auto* b = Find<TControl>(n)) b->SetEnabled(true);
}
