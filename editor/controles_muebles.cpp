// The tool window's pages that place the circuit's things (cars, marshals,
// start lights, objects), the AI page and the footer's marker switches:
// their controls, and the state of TMueblesEditor shown in them.
#include <cstdio>

#include "editor/controles_crear.h"
#include "editor/controles_editor.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"

using namespace plat;
using namespace editor_controles;

namespace {
// The label takes 20 pixels and the edit starts at x + 22, so one box is 78 wide: from 8 it ends
// at 86, clear of the next at 96. The label sits 3 lower to line up with the text in the edit.
TEdit* Caja(TWinControl* padre, const char* nombre, const char* etiqueta, int x, int y) {
    Etiqueta(padre, (std::string("l_") + nombre).c_str(), x, y + 3, etiqueta)->SetWidth(20);
    return Crear<TEdit>(padre, nombre, x + 22, y, 56, 22);
}
// The list style allows no free text, so ItemIndex alone tells what was chosen.
TComboBox* Lista(TWinControl* padre, const char* nombre, int x, int y, int w) {
    auto* cb = Crear<TComboBox>(padre, nombre, x, y, w, 22);
    cb->SetStyle(csDropDownList);
    return cb;
}
// A preview picture, centred, its key colour see-through.
TImage* Previa(TWinControl* padre, const char* nombre, int x, int y, int lado) {
    auto* i = Crear<TImage>(padre, nombre, x, y, lado, lado);
    i->SetCenter(true);
    i->SetTransparent(true);
    return i;
}
}  // namespace

void TControlesEditor::MostrarVistas() {
    // Without furniture state, or with an empty preview, the picture is given nullptr. This lets
    // Enlazar call the method even when no view is joined.
    for (auto [imagen, vista] : {std::pair{i_Coche, Muebles ? &Muebles->VistaCoche : nullptr},
                                 std::pair{i_comisario, Muebles ? &Muebles->VistaComisario : nullptr}}) {
        imagen->Picture().Transparent = true;
        imagen->Picture().Assign(vista && !vista->Empty() ? vista->Sdl() : nullptr);
    }
}

// The entries go in first because the index refers to the new list; -1 leaves nothing selected.
void TControlesEditor::PonerLista(TComboBox* cb, const std::vector<std::string>& entradas, int elegido) {
    cb->Items().Assign(entradas);
    cb->SetItemIndex(elegido);
}

// Runs inside the constructor, when Muebles is still empty. The handlers therefore look Muebles up
// each time they fire, which also keeps them right after Enlazar replaces it.
void TControlesEditor::ConstruirPaginasMuebles() {
    // Wraps an action on the furniture state into an event handler. With no view or circuit the
    // event is dropped without a message. Otherwise the action runs first, then the pages show its
    // result and the view repaints.
    auto conMuebles = [this](auto accion) {
        return [this, accion](TObject*) {
            if (!Muebles || !Circuito()) return;
            accion(*Muebles);
            // All the pages are refreshed, not just the control that fired, because one action can
            // change list entries, the selection, enabled buttons and coordinates together.
            MostrarPaginasMuebles();
            vista_->Fondo->Invalidate();
        };
    };
    // The same wrapper for edits: the text is handed over when the edit loses the focus, not at
    // each key.
    auto tecleo = [this](TEdit* e, auto accion) {
        e->OnExit = [this, e, accion](TObject*) {
            if (!Muebles || !Circuito()) return;
            // A value the field cannot hold is refused and the stored one shown again.
            accion(*Muebles, e->Text());
            MostrarPaginasMuebles();
            vista_->Fondo->Invalidate();
        };
    };

    // Cars.
    TTabSheet* coches = Paginas[PaginaCoches];
    cb_jugador = Lista(coches, "cb_jugador", 8, 8, 270);
    // The position in the list is the place number, so the order in which Enlazar fills it decides
    // which place is chosen.
    cb_jugador->OnChange = conMuebles([this](TMueblesEditor& m) { m.ElegirPlaza(cb_jugador->ItemIndex()); });
    bb_MenosAngulo = Boton(coches, "bb_MenosAngulo", 8, 40, 30, "<");
    bb_MasAngulo = Boton(coches, "bb_MasAngulo", 42, 40, 30, ">");
    cb_jugador->SetHint("Coche a posicionar");
    bb_MenosAngulo->SetHint("Rotar el coche a la izquierda");
    bb_MasAngulo->SetHint("Rotar el coche a la derecha");
    bb_MenosAngulo->OnClick = conMuebles([](TMueblesEditor& m) { m.GirarCoche(-1); });
    bb_MasAngulo->OnClick = conMuebles([](TMueblesEditor& m) { m.GirarCoche(+1); });
    en_XCoche = Caja(coches, "en_XCoche", "X", 8, 72);
    en_YCoche = Caja(coches, "en_YCoche", "Y", 96, 72);
    en_ZCoche = Caja(coches, "en_ZCoche", "Z", 184, 72);
    // A car's height is not editable; MostrarPaginasMuebles always writes 11 here.
    en_ZCoche->SetEnabled(false);
    // The flag tells which coordinate was typed: true for X, false for Y. The marshals and start
    // lights follow the same convention.
    tecleo(en_XCoche, [](TMueblesEditor& m, const std::string& t) { m.TeclearCoche(true, t); });
    tecleo(en_YCoche, [](TMueblesEditor& m, const std::string& t) { m.TeclearCoche(false, t); });
    i_Coche = Previa(coches, "i_Coche", 300, 36, 60);

    // Marshals.
    TTabSheet* comisarios = Paginas[PaginaComisarios];
    cb_comisario = Lista(comisarios, "cb_comisario", 8, 8, 270);
    cb_comisario->OnChange = conMuebles([this](TMueblesEditor& m) { m.ElegirComisario(cb_comisario->ItemIndex()); });
    rg_Bandera = Crear<TRadioGroup>(comisarios, "rg_Bandera", 8, 36, 180, 40);
    // These two words hold only until TextosDelIdioma replaces them. Their order must stay, since
    // the index is what ElegirBandera receives.
    rg_Bandera->Items().Add("Bandera");
    rg_Bandera->Items().Add("Focos");
    cb_comisario->SetHint("Comisario de pista a posicionar ");
    rg_Bandera->SetColumns(2);
    rg_Bandera->OnClick = conMuebles([this](TMueblesEditor& m) {
        // An empty selection, or a click on the kind already set, does not reach ElegirBandera,
        // though the wrapper still refreshes the pages.
        if (rg_Bandera->ItemIndex() >= 0 && rg_Bandera->ItemIndex() != m.Bandera) m.ElegirBandera(rg_Bandera->ItemIndex());
    });
    bb_MenosAnguloC = Boton(comisarios, "bb_MenosAnguloC", 196, 44, 30, "<");
    bb_MasAnguloC = Boton(comisarios, "bb_MasAnguloC", 230, 44, 30, ">");
    bb_BorrarComisario = Boton(comisarios, "bb_BorrarComisario", 264, 44, 60, "Borrar");
    bb_MenosAnguloC->SetHint("Rotar el comisario a la izquierda");
    bb_MasAnguloC->SetHint("Rotar el comisario a la derecha");
    bb_BorrarComisario->SetHint("Borrar el comisario seleccionado");
    bb_MenosAnguloC->OnClick = conMuebles([](TMueblesEditor& m) { m.GirarComisario(-1); });
    bb_MasAnguloC->OnClick = conMuebles([](TMueblesEditor& m) { m.GirarComisario(+1); });
    bb_BorrarComisario->OnClick = conMuebles([](TMueblesEditor& m) { m.BorrarComisario(); });
    en_XComisario = Caja(comisarios, "en_XComisario", "X", 8, 84);
    en_YComisario = Caja(comisarios, "en_YComisario", "Y", 96, 84);
    en_ZComisario = Caja(comisarios, "en_ZComisario", "Z", 184, 84);
    // Display only: the height comes from the furniture state, whereas those of the cars and start
    // lights are fixed texts.
    en_ZComisario->SetEnabled(false);
    tecleo(en_XComisario, [](TMueblesEditor& m, const std::string& t) { m.TeclearComisario(true, t); });
    tecleo(en_YComisario, [](TMueblesEditor& m, const std::string& t) { m.TeclearComisario(false, t); });
    i_comisario = Previa(comisarios, "i_comisario", 300, 80, 60);

    // Start lights.
    TTabSheet* semaforos = Paginas[PaginaSemaforos];
    cb_semaforo = Lista(semaforos, "cb_semaforo", 8, 8, 170);
    cb_semaforo->OnChange = conMuebles([this](TMueblesEditor& m) { m.ElegirSemaforo(cb_semaforo->ItemIndex()); });
    cb_GraficoSemaforo = Lista(semaforos, "cb_GraficoSemaforo", 8, 40, 170);
    // The literal is split after the escape because a and d are hex digits and would be taken into
    // it.
    bb_AynadirSemaforo = Boton(semaforos, "bb_AynadirSemaforo", 186, 40, 60, "A\xF1" "adir");
    bb_BorrarSemaforo = Boton(semaforos, "bb_BorrarSemaforo", 250, 40, 60, "Borrar");
    cb_GraficoSemaforo->SetHint("Gr\xE1" "fico del sem\xE1" "foro a a\xF1" "adir");
    bb_AynadirSemaforo->OnClick = conMuebles([this](TMueblesEditor& m) {
        const int i = cb_GraficoSemaforo->ItemIndex();
        // With no picture selected the index is -1, and reading that entry would be out of range;
        // nothing is added then.
        if (i >= 0) m.AnyadirSemaforo(cb_GraficoSemaforo->Items()[i]);
    });
    bb_BorrarSemaforo->OnClick = conMuebles([](TMueblesEditor& m) { m.BorrarSemaforo(); });
    en_XSemaforo = Caja(semaforos, "en_XSemaforo", "X", 8, 72);
    en_YSemaforo = Caja(semaforos, "en_YSemaforo", "Y", 96, 72);
    en_ZSemaforo = Caja(semaforos, "en_ZSemaforo", "Z", 184, 72);
    // Start lights have a fixed height too, shown as 5.
    en_ZSemaforo->SetEnabled(false);
    tecleo(en_XSemaforo, [](TMueblesEditor& m, const std::string& t) { m.TeclearSemaforo(true, t); });
    tecleo(en_YSemaforo, [](TMueblesEditor& m, const std::string& t) { m.TeclearSemaforo(false, t); });

    // Objects.
    TTabSheet* objetos = Paginas[PaginaObjetos];
    cb_objeto = Lista(objetos, "cb_objeto", 8, 8, 170);
    cb_objeto->OnChange = conMuebles([this](TMueblesEditor& m) { m.ElegirObjeto(cb_objeto->ItemIndex()); });
    cb_GraficoObjeto = Lista(objetos, "cb_GraficoObjeto", 8, 36, 170);
    bb_AnyadirObjeto = Boton(objetos, "bb_AnyadirObjeto", 186, 36, 60, "A\xF1" "adir");
    bb_BorrarObjeto = Boton(objetos, "bb_BorrarObjeto", 250, 36, 60, "Borrar");
    cb_GraficoObjeto->SetHint("Gr\xE1" "fico del objeto a a\xF1" "adir");
    bb_AnyadirObjeto->OnClick = conMuebles([this](TMueblesEditor& m) {
        const int i = cb_GraficoObjeto->ItemIndex();
        if (i >= 0) m.AnyadirObjeto(cb_GraficoObjeto->Items()[i]);
    });
    bb_BorrarObjeto->OnClick = conMuebles([](TMueblesEditor& m) { m.BorrarObjeto(); });
    en_XObjeto = Caja(objetos, "en_XObjeto", "X", 8, 64);
    en_YObjeto = Caja(objetos, "en_YObjeto", "Y", 96, 64);
    // The one height edit that stays enabled: an object's Z can be typed and is stored like its X
    // and Y.
    en_ZObjeto = Caja(objetos, "en_ZObjeto", "Z", 184, 64);
    en_AnimacionesH = Caja(objetos, "en_AnimacionesH", "AH", 8, 92);
    en_AnimacionesV = Caja(objetos, "en_AnimacionesV", "AV", 96, 92);
    en_Tiempo = Caja(objetos, "en_Tiempo", "T", 184, 92);
    en_Retardo = Caja(objetos, "en_Retardo", "R", 272, 92);
    en_AnimacionesH->SetHint("Fotogramas horizontales de la animaci\xF3n");
    en_AnimacionesV->SetHint("Fotogramas verticales de la animaci\xF3n");
    en_Tiempo->SetHint("Tiempo de cada fotograma");
    en_Retardo->SetHint("Retardo de la animaci\xF3n");
    // Each edit names its value by a string key, so the spelling here has to match what
    // TeclearObjeto expects.
    tecleo(en_XObjeto, [](TMueblesEditor& m, const std::string& t) { m.TeclearObjeto("X", t); });
    tecleo(en_YObjeto, [](TMueblesEditor& m, const std::string& t) { m.TeclearObjeto("Y", t); });
    tecleo(en_ZObjeto, [](TMueblesEditor& m, const std::string& t) { m.TeclearObjeto("Z", t); });
    tecleo(en_Tiempo, [](TMueblesEditor& m, const std::string& t) { m.TeclearObjeto("Tiempo", t); });
    tecleo(en_Retardo, [](TMueblesEditor& m, const std::string& t) { m.TeclearObjeto("Retardo", t); });
    // The two frame counts are handed over as a pair whichever edit was left, so the handler reads
    // both controls and ignores the text passed to it.
    for (TEdit* e : {en_AnimacionesH, en_AnimacionesV})
        tecleo(e, [this](TMueblesEditor& m, const std::string&) {
            m.TeclearAnimaciones(en_AnimacionesH->Text(), en_AnimacionesV->Text());
        });
    cb_TipoAlpha = Lista(objetos, "cb_TipoAlpha", 8, 124, 100);
    // Its entries are the language's (TextosDelIdioma).
    cb_TipoAlpha->OnChange = conMuebles([this](TMueblesEditor& m) { m.PonerTipoAlpha(cb_TipoAlpha->ItemIndex()); });
    Etiqueta(objetos, "l_Alpha", 116, 128, "Alpha")->SetWidth(40);
    tb_Alpha = Crear<TTrackBar>(objetos, "tb_Alpha", 156, 122, 150, 24);
    // The bar starts at 1, so an opacity of 0 cannot be chosen with it.
    tb_Alpha->SetMin(1), tb_Alpha->SetMax(255);
    // The opacity is taken when the bar loses the focus, not while it moves.
    tb_Alpha->OnExit = conMuebles([this](TMueblesEditor& m) { m.PonerAlpha(tb_Alpha->Position()); });
    cb_IniAuto = Crear<TCheckBox>(objetos, "cb_IniAuto", 8, 152, 140, 20);
    cb_IniAuto->SetCaption("Ini.aleatorio");
    cb_IniAuto->SetHint("La animaci\xF3n empieza por un fotograma aleatorio para no ir todas sincronizadas");
    // Like the opacity, the tick is stored when the box loses the focus.
    cb_IniAuto->OnExit = conMuebles([this](TMueblesEditor& m) { m.PonerInicioAleatorio(cb_IniAuto->Checked()); });

    // AI lap.
    TTabSheet* ia = Paginas[PaginaIA];
    Etiqueta(ia, "l_NombreIA", 8, 11, "Nombre de la IA");
    e_NombreIA = Crear<TEdit>(ia, "e_NombreIA", 130, 8, 200, 22);
    e_NombreIA->SetHint("Nombre del fichero de la IA");
    Etiqueta(ia, "l_fantasma", 8, 43, "Vuelta fantasma");
    cb_fantasma = Lista(ia, "cb_fantasma", 130, 40, 230);
    cb_fantasma->SetHint("Vuelta fantasma que se conduce para grabar la IA");
    sb_GrabarIA = Boton(ia, "sb_GrabarIA", 8, 72, 100, "Crear IA");
    sb_GrabarIA->SetHint("Conducir una vuelta para grabar la IA");
    // Not wrapped in conMuebles: the method makes its own checks and reports a refusal, where the
    // wrapper would drop the click in silence.
    sb_GrabarIA->OnClick = [this](TObject*) { sb_GrabarIAClick(); };

    // The footer's marker switches: each toggles and starts down.
    auto interruptor = [this](const char* nombre, int x, const char* texto, int grupo, void (TMueblesEditor::*ver)(bool),
                              const char* hint) {
        // The second row of the footer, at 250 + 48 = 298, below the tool buttons at 274. The
        // buttons are 40 wide and placed 44 apart, which leaves gaps of 4.
        TSpeedButton* b = Boton(&Ventana, nombre, x, 250 + 48, 40, texto);
        b->SetHint(hint);
        // Each switch has its own group number. Two in the same group would release each other,
        // and AllowAllUp is what lets a lone button come up again.
        b->SetGroupIndex(grupo);
        b->SetAllowAllUp(true);
        b->SetDown(true);
        // The click has already toggled the button when this runs, so Down() gives the new state,
        // which goes to the method the pointer names.
        b->OnClick = [this, b, ver](TObject*) {
            if (!Muebles || !Circuito()) {
                // Nothing to show: the switch goes back down.
                b->SetDown(true);
                return Avisar("m216");
            }
            ((*Muebles).*ver)(b->Down());
            vista_->Fondo->Invalidate();
        };
        return b;
    };
    // The member pointer ties each switch to one kind of marker. Groups start at 2 because the
    // ground overlay button uses 1.
    sb_vercoches = interruptor("sb_vercoches", 8, "Coch", 2, &TMueblesEditor::VerCoches, "Ver las posiciones de los coches");
    sb_vercomisarios = interruptor("sb_vercomisarios", 52, "Com", 3, &TMueblesEditor::VerComisarios,
                                   "Ver las posiciones de los comisarios");
    sb_versemaforos = interruptor("sb_versemaforos", 96, "Sem", 4, &TMueblesEditor::VerSemaforos,
                                  "Ver las posiciones de los sem\xE1" "foros");
    sb_verobjetos = interruptor("sb_verobjetos", 140, "Obj", 5, &TMueblesEditor::VerObjetos, "Ver los objetos de la pista");
}

// Called by Enlazar, so each joining takes the words of the language then in use. It needs the
// controls of ConstruirPaginasMuebles to exist.
void TControlesEditor::TextosDelIdioma() {
    auto texto = [](const char* clave) { return TextoIdioma("EditorCircuitos", clave); };
    fe_datos->DialogTitle = texto("l40");
    // The leading :: selects the global function that takes a number, not the helper of the same
    // name that builds the buttons on these pages.
    fe_datos->AcceptCaption = ::Boton(1);
    fe_datos->CancelCaption = ::Boton(2);
    // Rewording a list is no choice of the user.
    auto aviso = rg_Bandera->OnClick;
    // The handler is taken off while the entries change and put back at the end. Otherwise a click
    // fired by SetItemIndex could reach ElegirBandera and refresh the pages midway.
    rg_Bandera->OnClick = nullptr;
    // Read before Assign, because replacing the entries can lose the selection; the same index is
    // then set on the new words.
    const int bandera = rg_Bandera->ItemIndex();
    rg_Bandera->Items().Assign(std::vector<std::string>{texto("l41"), texto("l42")});
    rg_Bandera->SetItemIndex(bandera);
    rg_Bandera->OnClick = aviso;
    // Saved and restored for the same reason: the kind is the position, and only its wording
    // changes.
    const int tipo = cb_TipoAlpha->ItemIndex();
    cb_TipoAlpha->Items().Assign(std::vector<std::string>{texto("l47"), texto("l48"), texto("l49")});
    cb_TipoAlpha->SetItemIndex(tipo);
}

// Copies the furniture state into the controls and never the other way. Runs after each wrapped
// action, after a placement in the view and on a change to one of these pages. The previews are
// set before the guard because they also have to be emptied when there is no state.
void TControlesEditor::MostrarPaginasMuebles() {
    MostrarVistas();
    if (!Muebles || !Circuito()) return;
    TMueblesEditor& m = *Muebles;
    // A place beyond the end of the list shows no selection: with 28 entries, 27 is the last index
    // kept and 28 becomes -1.
    cb_jugador->SetItemIndex(m.PlazaElegida < cb_jugador->Items().Count() ? m.PlazaElegida : -1);
    // Coordinates are read only for a place that PlazaDeEntrada accepts, so Plaza is not asked
    // about others.
    if (m.PlazaDeEntrada(m.PlazaElegida)) {
        const plat::Point p = m.Plaza(m.PlazaElegida);
        en_XCoche->SetText(std::to_string(p.x));
        en_YCoche->SetText(std::to_string(p.y));
    }
    en_ZCoche->SetText("11");

    // The list is rebuilt each time, because deleting or placing can change its entries as well as
    // the one selected.
    PonerLista(cb_comisario, m.EntradasComisario, m.ComisarioElegido);
    if (rg_Bandera->ItemIndex() != m.Bandera) {
        // Showing the state is not a choice of the user.
        auto aviso = rg_Bandera->OnClick;
        // The handler ends by calling this same method, so leaving it attached could start a
        // second refresh inside the first.
        rg_Bandera->OnClick = nullptr;
        rg_Bandera->SetItemIndex(m.Bandera);
        rg_Bandera->OnClick = aviso;
    }
    // The state decides what is allowed; the controls only show it, so a new rule for enabling
    // them belongs in TMueblesEditor.
    rg_Bandera->SetEnabled(m.BanderaHabilitada);
    bb_BorrarComisario->SetEnabled(m.BorrarComisarioHabilitado);
    en_XComisario->SetText(m.XComisario);
    en_YComisario->SetText(m.YComisario);
    en_ZComisario->SetText(m.ZComisario);

    PonerLista(cb_semaforo, m.EntradasSemaforo, m.SemaforoElegido);
    bb_BorrarSemaforo->SetEnabled(m.BorrarSemaforoHabilitado);
    en_XSemaforo->SetText(m.XSemaforo);
    en_YSemaforo->SetText(m.YSemaforo);
    en_ZSemaforo->SetText("5");

    PonerLista(cb_objeto, m.EntradasObjeto, m.ObjetoElegido);
    bb_BorrarObjeto->SetEnabled(m.BorrarObjetoHabilitado);
    // Objeto() gives null when there is no object to show, and the values below are read only
    // through a valid pointer.
    if (const TObjetoCircuito* o = m.Objeto()) {
        // X and Y are rounded to whole numbers for the edits; the values after them are shown as
        // they are stored.
        en_XObjeto->SetText(std::to_string(rtl::Round(o->X)));
        en_YObjeto->SetText(std::to_string(rtl::Round(o->Y)));
        en_ZObjeto->SetText(std::to_string(o->Z));
        en_AnimacionesH->SetText(std::to_string(o->FotogramasH));
        en_AnimacionesV->SetText(std::to_string(o->FotogramasV));
        en_Tiempo->SetText(std::to_string(o->Velocidad));
        en_Retardo->SetText(std::to_string(o->Retardo));
        // These three show the object's own settings, so choosing another object brings its
        // opacity and random start into the controls before the user can leave them.
        cb_TipoAlpha->SetItemIndex(o->TipoAlpha);
        tb_Alpha->SetPosition(o->Alpha);
        cb_IniAuto->SetChecked(o->InicioAleatorio);
    }
}
