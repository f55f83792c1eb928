// The circuits page: five previews over the catalogue, the chosen
// circuit's data, the game modes with the session sliders, the weather
// controls, and its next and back buttons.
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/comun/formato_tiempo.h"
#include "engine/comun/tipos.h"
#include "lang/textos_idioma.h"
#include "menus/catalogos.h"
#include "menus/reglas_paginas.h"
#include "platform/core/clock.h"
#include "platform/core/ini_file.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "race/sesion/sesion_principal.h"
#include "shell/estado_programa.h"
#include "shell/graficos_menu.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// The session sliders and the form values they mirror.
struct Deslizador {
    // Suffix shared by a setting's controls: "tb_" gives the slider, "l_" its value label and
    // "l_titulo_" its title. A renamed control is silently skipped by the lookups.
    const char* nombre;
    // Pointer to the form member holding the setting, so one loop can copy all sliders in either
    // direction.
    int32_t TF_Principal::*valor;
    // Affects the label only, which gets " min" appended; the stored number is the plain slider
    // position.
    bool minutos;
};
constexpr Deslizador Deslizadores[] = {
    {"VueltasPractica", &TF_Principal::VueltasPractica, false},
    {"TiempoPractica", &TF_Principal::TiempoPractica, true},
    {"VueltasClasificacion", &TF_Principal::VueltasClasificacion, false},
    {"TiempoClasificacion", &TF_Principal::TiempoClasificacion, true},
    {"VueltasCarrera", &TF_Principal::VueltasCarrera, false},
    {"TiempoCarrera", &TF_Principal::TiempoCarrera, true},
    {"TiempoFinCarrera", &TF_Principal::TiempoFinCarrera, true},
};

// A picture turned grey: the mean of its three channels.
void Gris(TPicture& p) {
    // Works in place and loses the colours, so a picture can regain them only by being loaded
    // again.
    for (int y = 0; y < p.Height(); ++y)
        for (int x = 0; x < p.Width(); ++x) {
            const TColor c = p.Pixel(x, y);
            // Channels 30, 60 and 90 give 60, which is then written into all three bytes. Since
            // the mean is symmetric, the channel order does not matter.
            const uint32_t m = ((c & 0xFF) + ((c >> 8) & 0xFF) + ((c >> 16) & 0xFF)) / 3;
            p.SetPixel(x, y, m | (m << 8) | (m << 16));
        }
}

// The skin's ruler and thumb (both looks: a disabled slider draws the grey one).
void PonerDeslizadoresSkin(TF_Principal& f, std::initializer_list<std::string> nombres) {
    // Without menu graphics, or on a dedicated server, the sliders keep their own look.
    if (!f.GraficosMenu || EsServidorDedicado) return;
    for (const std::string& n : nombres)
        if (auto* t = f.Find<TTrackBar>(n)) f.GraficosMenu->PonerDeslizador(*t);
}

// The tendency image: the race screen's sun, rain or random picture of the tendency.
void MostrarTendencia(TF_Principal& f) {
    auto* i = f.Find<TImage>("i_TendenciaMeteo");
    if (!i || EsServidorDedicado) return;
    const char* nombres[3] = {"TendenciaSol", "TendenciaLluvia", "TendenciaAleatoria"};
    // The clamp keeps the array index within 0..2 whatever value the form holds.
    const ImageItem* m = f.DXImageList.Find(nombres[std::clamp(f.TendenciaMeteo, 0, 2)]);
    // A missing picture clears the image, so the previous tendency does not stay on show.
    if (!m || m->Picture().Empty()) return i->Picture().Clear();
    i->Picture().Assign(m->Picture().Sdl());
    i->SetTransparent(true);
    i->SetCenter(true);
    i->Invalidate();
}

// Names with no matching control are ignored, so callers can list controls without checking them
// first.
void MostrarControles(TF_Principal& f, std::initializer_list<const char*> nombres, bool si) {
    for (const char* n : nombres)
        if (auto* c = f.Find<TControl>(n)) c->SetVisible(si);
}

}  // namespace

// Returns a path relative to Base(), or an empty string when there is no catalogue. The caller
// still has to find the file, because the fallback path is returned without testing that it
// exists.
std::string TF_Principal::MostrarVistaPrevia(int indice) {
    if (!CatalogosMenus || CatalogosMenus->ListaCircuitos.empty()) return {};
    const auto& lista = CatalogosMenus->ListaCircuitos;
    // The index wraps round the list: with 7 circuits, 9 gives entry 2.
    const std::string carpeta = lista[static_cast<size_t>(indice) % lista.size()];
    IniFile info(Base(), "Circuitos/" + carpeta + "/Info.ini");
    const std::string previa = info.ReadString("Datos", "VistaPrevia", "Preview.jpg");
    // The preview named in Info.ini wins if it is found in the circuit's folder; otherwise the
    // circuit's main picture stands in for it.
    if (Base().PathForBareName("Circuitos/" + carpeta, previa)) return "Circuitos/" + carpeta + "/" + previa;
    return "Circuitos/" + carpeta + "/" + info.ReadString("Datos", "Fichero", "Circuito.jpg");
}

// Redraws the page from the catalogue state: first the five preview slots, then the labels of the
// chosen circuit. Handlers that change the first circuit, the choice or the mode call it
// afterwards, as nothing here updates by itself.
void TF_Principal::MostrarInfoCircuito() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    const int total = static_cast<int>(cat.ListaCircuitos.size());
    if (!EsServidorDedicado && total > 0) {
        // Slot i takes entry i - 1 of these indices. i_PrevCircuitoClick works out the circuit of
        // a slot by its own formula, so both must agree or a click would choose another circuit
        // than the one shown.
        const auto indices = IndicesVistaPrevia(cat.PrimerCircuito, total);
        for (int i = 1; i <= 5; ++i) {
            // With fewer than five circuits each is shown once, under its name.
            const bool hay = i <= total;
            for (const char* n : {"i_PrevCircuito", "i_SelCircuito", "l_SelCircuito", "l_NombrePrevCircuito"})
                if (auto* c = Find<TControl>(n + std::to_string(i)); c && !hay) c->SetVisible(false);
            if (!hay) continue;
            // i_SelCircuito is left out here because its visibility depends on whether the circuit
            // is chosen, which is settled further down.
            for (const char* n : {"i_PrevCircuito", "l_SelCircuito", "l_NombrePrevCircuito"})
                if (auto* c = Find<TControl>(n + std::to_string(i))) c->SetVisible(true);
            const int k = indices[static_cast<size_t>(i - 1)];
            if (auto* l = Find<TLabel>("l_NombrePrevCircuito" + std::to_string(i)))
                l->SetCaption(k < static_cast<int>(cat.NombresCircuitos.size()) ? rtl::LowerCase(cat.NombresCircuitos[static_cast<size_t>(k)]) : "");
            const std::string& carpeta = cat.ListaCircuitos[static_cast<size_t>(k)];
            if (TImage* img = ImagenPrevCircuito(i)) {
                const std::string ruta = MostrarVistaPrevia(k);
                const auto fichero = Base().Find(ruta);
                // Loading afresh on each call also undoes an earlier greying. A file that is
                // absent or cannot be read leaves the slot blank.
                if (!fichero || !img->Picture().LoadFromFile(fichero->string())) img->Picture().Clear();
            }
            const auto pos = std::find(cat.CircuitosElegidos.begin(), cat.CircuitosElegidos.end(), carpeta);
            const bool elegido = pos != cat.CircuitosElegidos.end();
            if (TImage* sel = ImagenSelCircuito(i)) sel->SetVisible(elegido);
            if (TLabel* l = EtiquetaSelCircuito(i)) {
                char cifras[16];
                // The number is the circuit's place in the chosen list, counted from one: the
                // third chosen shows "03". For a circuit not chosen the result is discarded by the
                // next line.
                std::snprintf(cifras, sizeof cifras, "%02d", static_cast<int>(pos - cat.CircuitosElegidos.begin()) + 1);
                l->SetCaption(elegido ? cifras : "");
            }
            // In mode 2 the circuits outside the chosen list are greyed. This has to follow the
            // load, which would otherwise bring the colours back.
            if (!elegido && ModoJuego == 2)
                if (TImage* img = ImagenPrevCircuito(i); img && !img->Picture().Empty()) Gris(img->Picture());
        }
    }
    auto poner = [this](const char* n, const std::string& t) {
        if (auto* l = Find<TLabel>(n)) l->SetCaption(t);
    };
    // Covers both no choice (-1) and an index beyond the list, for example with an empty
    // catalogue. The labels are emptied so they do not describe an earlier circuit.
    if (cat.CircuitoElegido < 0 || cat.CircuitoElegido >= total) {
        for (const char* n : {"l_CircuitoNombre", "l_autor", "l_emailautor", "l_VueltaRapida"}) poner(n, "");
        return;
    }
    IniFile info(Base(), "Circuitos/" + cat.ListaCircuitos[static_cast<size_t>(cat.CircuitoElegido)] + "/Info.ini");
    // Missing, empty or stored as the circuit files' own "Desconocido": unknown, in the player's words.
    auto leer = [&info](const char* seccion, const char* clave) {
        const std::string v = rtl::Trim(info.ReadString(seccion, clave, ""));
        return v.empty() || rtl::SameText(v, "Desconocido") ? Mensaje("desconocido") : v;
    };
    poner("l_CircuitoNombre", rtl::LowerCase(leer("Circuito", "Nombre")));
    poner("l_autor", leer("Circuito", "Autor"));
    poner("l_emailautor", leer("Circuito", "emailAutor"));
    double tiempo = info.ReadFloat("VueltaRapida", "Tiempo", SinTiempo);
    // A stored lap time outside this range is treated like a missing one, so the label shows the
    // SinTiempo form.
    if (tiempo < 6e-9 || tiempo >= 0.0416666493) tiempo = SinTiempo;
    poner("l_VueltaRapida", FormatoTiempoVuelta(tiempo) + "   " + leer("VueltaRapida", "Autor"));
}

// Prepares the page before showing it. The sliders are filled from the form's values, and the
// state at entry is recorded so that the next and back buttons can later compare with it or
// restore it.
void TF_Principal::IrACircuitos() {
    Screen->SetCursor(crHourGlass);
    LiberarMemoria();
    MostrarInfoCircuito();
    for (const Deslizador& d : Deslizadores)
        if (auto* tb = Find<TTrackBar>(std::string("tb_") + d.nombre)) {
            tb->SetPosition(this->*d.valor);
            if (auto* l = Find<TLabel>(std::string("l_") + d.nombre))
                l->SetCaption(std::to_string(tb->Position()) + (d.minutos ? " min" : ""));
        }
    const TTabSheet* actual = PageControl ? PageControl->ActivePage() : nullptr;
    // Remembers where the player came from: 4 for the garage page, 1 for anywhere else. The next
    // and back buttons choose their destination by it.
    OrigenPagina = actual == ts_Box ? 4 : 1;
    // Must be taken before the mode routines below, which write ModoJuego;
    // sb_SiguienteCircuitosClick compares against it to detect a change of mode.
    ModoJuegoAlEntrar = ModoJuego;
    // The second start-value slider shows the value the first holds.
    tb_ValorMeteo2->SetPosition(tb_ValorMeteo->Position());
    if (ModoJuego != 2) {
        // (A championship greys it and holds its own.)
        MostrarTendencia(*this);
        for (TControl* c : {static_cast<TControl*>(tb_CambiosLluvia), static_cast<TControl*>(bcb_MeteoAleatoria)})
            c->SetEnabled(true);
        PonerDeslizadoresSkin(*this, {"tb_CambiosLluvia"});
        if (GraficosMenu && !EsServidorDedicado) GraficosMenu->PonerGlifos(*bcb_MeteoAleatoria);
        if (auto* i = Find<TControl>("i_TendenciaMeteo")) i->SetEnabled(true);
        // Called directly, without a click, to bring the two start-value sliders in line with the
        // check box.
        bcb_MeteoAleatoriaClick();
    }
    if (ModoJuego == 0)
        MostrarModoContrareloj();
    else
        MostrarModoCarrera();
    // A copy, not a reference, because clicks on the previews replace the list while the page is
    // open. Going back to the garage puts this copy back.
    CircuitosElegidosAlEntrar = CatalogosMenus ? CatalogosMenus->CircuitosElegidos : std::vector<std::string>{};
    MostrarPagina(ts_Circuitos);
}

// Sets mode 0 and hides the session buttons, pictures and sliders. The slider positions are left
// alone, so they reappear unchanged with the race mode.
void TF_Principal::MostrarModoContrareloj() {
    ModoJuego = 0;
    MostrarControles(*this, {"i_Practicas", "i_Clasificacion", "i_Carrera", "sb_Practica", "sb_Clasificacion",
                             "sb_Carrera", "i_mjCarrera", "i_mjCampeonato", "l_boton_estrategia"},
                     false);
    bcb_estrategia->SetVisible(false);
    MostrarControles(*this, {"i_mjContrareloj"}, true);
    for (const Deslizador& d : Deslizadores)
        for (const std::string& n : {std::string("tb_") + d.nombre, std::string("l_") + d.nombre,
                                     std::string("l_titulo_") + d.nombre})
            if (auto* c = Find<TControl>(n)) c->SetVisible(false);
}

void TF_Principal::MostrarModoCarrera() {
    ModoJuego = 1;
    MostrarControles(*this, {"i_mjContrareloj", "i_mjCampeonato"}, false);
    MostrarControles(*this, {"i_mjCarrera", "sb_Practica", "sb_Clasificacion", "sb_Carrera"}, true);
    const int tipo = SesionActual().TipoSesion;
    // The three buttons are shown regardless, while each picture appears only if SesionMarcada
    // accepts its session number for the current session type.
    MostrarControles(*this, {"i_Practicas"}, SesionMarcada(2, tipo));
    MostrarControles(*this, {"i_Clasificacion"}, SesionMarcada(3, tipo));
    MostrarControles(*this, {"i_Carrera"}, SesionMarcada(4, tipo));
    for (const Deslizador& d : Deslizadores) {
        for (const std::string& n : {std::string("tb_") + d.nombre, std::string("l_") + d.nombre,
                                     std::string("l_titulo_") + d.nombre})
            if (auto* c = Find<TControl>(n)) {
                c->SetVisible(true);
                // Enabled as well as shown, since a slider may have been left disabled; the skin
                // is put on after that.
                c->SetEnabled(true);
            }
        PonerDeslizadoresSkin(*this, {std::string("tb_") + d.nombre});
    }
}

void TF_Principal::sb_mjContrarelojClick() {
    MostrarModoContrareloj();
    // The previews depend on the mode through the greying, so they are redrawn after the mode has
    // been set.
    MostrarInfoCircuito();
}

void TF_Principal::sb_mjCarreraClick() {
    MostrarModoCarrera();
    MostrarInfoCircuito();
}

void TF_Principal::ib_CiruitoIzquierdaClick() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    // Scrolling moves only the first circuit shown; the chosen circuit stays chosen even when it
    // leaves the five slots.
    cat.PrimerCircuito = DesplazarCircuitos(cat.PrimerCircuito, -1, static_cast<int>(cat.ListaCircuitos.size()));
    MostrarInfoCircuito();
}

void TF_Principal::ib_CiruitoDerechaClick() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    cat.PrimerCircuito = DesplazarCircuitos(cat.PrimerCircuito, +1, static_cast<int>(cat.ListaCircuitos.size()));
    MostrarInfoCircuito();
}

void TF_Principal::i_PrevCircuitoClick(TObject* sender) {
    auto* control = dynamic_cast<TComponent*>(sender);
    // In mode 2 clicks on the previews do nothing, so the chosen list stays as it is.
    if (ModoJuego == 2 || !CatalogosMenus || !control || control->Name().empty()) return;
    Catalogos& cat = *CatalogosMenus;
    const int total = static_cast<int>(cat.ListaCircuitos.size());
    // The slot comes from the last character of the control's name: "i_PrevCircuito3" gives 3.
    // Anything outside 1..5 is rejected below.
    const int i = control->Name().back() - '0';
    if (total == 0 || i < 1 || i > 5) return;
    // With PrimerCircuito 5, slot 3 and 6 circuits this is 7 % 6, that is entry 1.
    const int k = (cat.PrimerCircuito + i - 1) % total;
    // The list is replaced, not extended, so exactly one circuit is chosen; CircuitoElegido must
    // point to the same one.
    cat.CircuitosElegidos = {cat.ListaCircuitos[static_cast<size_t>(k)]};
    cat.CircuitoElegido = k;
    MostrarInfoCircuito();
}

// The reverse of the copy made in IrACircuitos. A setting whose slider is not found keeps its
// value.
void TF_Principal::SesionDeslizadoresAValores() {
    for (const Deslizador& d : Deslizadores)
        if (auto* tb = Find<TTrackBar>(std::string("tb_") + d.nombre)) this->*d.valor = tb->Position();
}

void TF_Principal::sb_SiguienteCircuitosClick() {
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    // Tested before the buttons are disabled, so this return cannot leave them disabled. The
    // front() calls further down also need a list that is not empty.
    if (cat.CircuitosElegidos.empty()) {
        MostrarMensaje(Mensaje("m15"), "", Boton(1), "");
        return;
    }
    // Both buttons stay disabled while the circuit loads and the page changes, then are enabled
    // again at the end.
    for (const char* n : {"sb_SiguienteCircuitos", "sb_AtrasCircuitos"})
        if (auto* b = Find<TControl>(n)) b->SetEnabled(false);
    if (ModoJuego != 2) {
        // The index is looked up again from the folder name, ignoring case; -1 means the catalogue
        // does not have it.
        const auto it = std::find_if(cat.ListaCircuitos.begin(), cat.ListaCircuitos.end(), [&](const std::string& c) {
            return rtl::SameText(c, cat.CircuitosElegidos.front());
        });
        cat.CircuitoElegido = it == cat.ListaCircuitos.end() ? -1 : static_cast<int>(it - cat.ListaCircuitos.begin());
    }
    if (auto* b = Find<TControl>("sb_jugar")) b->SetEnabled(true);
    // Done before the load and before GuardarConfiguracion, so both find the form's values
    // matching the sliders.
    SesionDeslizadoresAValores();
    PrevisionMeteoElegida();
    const TCircuito* actual = CircuitoDeSesion();
    // True only if the session still holds its circuit, the first chosen one is that circuit and
    // the mode has not changed since entry.
    const bool mismo = !CircuitoLiberado && actual && rtl::SameText(actual->Directorio, cat.CircuitosElegidos.front()) &&
                       ModoJuego == ModoJuegoAlEntrar;
    if (mismo && ModoJuego != 0) {
        // Reloading the same circuit needs a yes. Any other answer keeps the loaded one, and the
        // player still moves on to the next page. Mode 0 reloads without asking.
        if (MostrarMensaje(Mensaje("m29"), Boton(3), "", Boton(4)) == 1) CargarCircuitoSeleccionado();
    } else {
        // Runs ahead of the load, and only when the circuit or the mode changes while the replay
        // box is ticked.
        if (!mismo && bcb_repeticion->Checked() && Acciones.GrabarRepeticion) Acciones.GrabarRepeticion();
        CargarCircuitoSeleccionado();
    }
    // Offline this instance is the master: the loader started the first session.
    if (OrigenPagina == 4)
        IrABox();
    else
        IrAJugadores();
    GuardarConfiguracion();
    for (const char* n : {"sb_SiguienteCircuitos", "sb_AtrasCircuitos"})
        if (auto* b = Find<TControl>(n)) b->SetEnabled(true);
}

void TF_Principal::sb_AtrasCircuitosClick() {
    for (const char* n : {"sb_SiguienteCircuitos", "sb_AtrasCircuitos"})
        if (auto* b = Find<TControl>(n)) b->SetEnabled(false);
    if (OrigenPagina == 4 && CatalogosMenus) {
        Catalogos& cat = *CatalogosMenus;
        // Choices made on this page are dropped. The index is then found from the circuit the
        // session holds, not from the restored list, and is -1 when there is none.
        cat.CircuitosElegidos = CircuitosElegidosAlEntrar;
        const TCircuito* actual = CircuitoDeSesion();
        const auto it = std::find_if(cat.ListaCircuitos.begin(), cat.ListaCircuitos.end(), [&](const std::string& c) {
            return actual && rtl::SameText(c, actual->Directorio);
        });
        cat.CircuitoElegido = it == cat.ListaCircuitos.end() ? -1 : static_cast<int>(it - cat.ListaCircuitos.begin());
        IrABox();
    } else if (Acciones.AbandonarPartida && ConexionRed && ConexionRed->Activa()) {
        Acciones.AbandonarPartida(0);
    } else {
        // Offline there is no game to leave: back to the menu.
        IrAMenu();
    }
    for (const char* n : {"sb_SiguienteCircuitos", "sb_AtrasCircuitos"})
        if (auto* b = Find<TControl>(n)) b->SetEnabled(true);
}

// The other half of the pairing set up in IrACircuitos: a move of the second slider is passed on
// to the first.
void TF_Principal::tb_ValorMeteo2Change() { tb_ValorMeteo->SetPosition(tb_ValorMeteo2->Position()); }

void TF_Principal::i_TendenciaMeteoClick() {
    // Steps 0, 1, 2 and back to 0. The forecast is updated only if a session exists, but the
    // picture changes either way.
    TendenciaMeteo = (TendenciaMeteo + 1) % 3;
    if (SesionJuego) PrevisionMeteoElegida();
    MostrarTendencia(*this);
}

void TF_Principal::bcb_MeteoAleatoriaClick() {
    if (EsServidorDedicado) return;
    PonerDeslizadoresSkin(*this, {"tb_ValorMeteo", "tb_ValorMeteo2"});
    // A random start value leaves nothing to set by hand, so both sliders are enabled only while
    // the box is unticked.
    tb_ValorMeteo->SetEnabled(!bcb_MeteoAleatoria->Checked());
    tb_ValorMeteo2->SetEnabled(!bcb_MeteoAleatoria->Checked());
}
