/*
 * Builds the tool window's tabs and footer on a form it is given, then keeps them in step with the
 * circuit editor of the joined view. Control events run handlers that pass the choice to that
 * editor, show the resulting state and repaint the view's background. Enlazar must run before the
 * handlers have an editor to act on; until then Editor() and Circuito() return null and the
 * handlers do little or nothing. The value of an information field is stored when its edit loses
 * the focus, so loading and leaving first take what is still being typed.
 */
#include "editor/controles_editor.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "editor/controles_crear.h"
#include "lang/textos_idioma.h"
#include "platform/forms/application.h"
#include "platform/core/datetime.h"

using namespace plat;
using namespace editor_controles;

// Indexed by page number, like the captions, hints and help titles elsewhere. Moving one entry
// means moving the same entry in each of those arrays and in the page constants.
const char* const NombresPaginas[NumeroPaginas] = {"ts_disco",         "ts_datos",     "ts_pista",   "ts_coches",
                                                   "ts_comisarios",    "ts_semaforos", "ts_objetos", "ts_ia"};

namespace {
// The window is AltoPaginas + 70 = 320 high, the last 70 being the footer. ConstruirPaginasMuebles
// places its footer switches with the literal 250, so a change of height here has to be made there
// too.
constexpr int Ancho = 380, AltoPaginas = 250;

}  // namespace

// Builds controls and hooks only; no view is joined yet. The handlers capture this, so the object
// has to stay at its address for as long as the window can fire events. The pages are made first
// because the later controls are put on them.
TControlesEditor::TControlesEditor(TForm& ventana) : Ventana(ventana) {
    ventana.SetBorderStyle(bsNone);
    ventana.SetFormStyle(fsStayOnTop);
    // Left edge at 1024 - 380 - 8 = 636, so on a screen 1024 wide the window ends 8 pixels short
    // of the right side.
    ventana.SetBounds(1024 - Ancho - 8, 8, Ancho, AltoPaginas + 70);
    pc_controles = Crear<TPageControl>(&ventana, "pc_controles", 0, 0, Ancho, AltoPaginas);
    for (int i = 0; i < NumeroPaginas; ++i) {
        auto* p = new TTabSheet(pc_controles);
        p->SetName(NombresPaginas[i]);
        p->SetPageControl(pc_controles);
        static const char* const titulos[NumeroPaginas] = {"Disco", "Datos", "Pista", "Coches",
                                                           "Comis.", "Sem.", "Objetos", "IA"};
        p->SetCaption(titulos[i]);
        // Accented letters are written as hex escapes. Where the next letter is itself a hex digit
        // the literal is split, as in "sem\xE1" "foros"; joined, the f would be read as part of
        // the escape.
        static const char* const hints[NumeroPaginas] = {
            "Cargar, Grabar o Crear un circuito", "Informaci\xF3n del circuito", "Tipos de suelo",
            "Posiciones de los coches ", "Comisarios de pista", "Posiciones de los sem\xE1" "foros del circuito",
            "Objetos de la pista", "Inteligencia artificial de los bots"};
        p->SetHint(hints[i]);
        Paginas[i] = p;
    }
    pc_controles->SetActivePageIndex(0);
    // Hooked after the first page is chosen: the handler reaches the brush buttons through
    // MostrarPincel, and those are not built until the footer.
    pc_controles->OnChange = [this](TObject*) { pc_controlesChange(); };

    // Ground kinds.
    TTabSheet* pista = Paginas[PaginaPista];
    cb_pista = Crear<TComboBox>(pista, "cb_pista", 8, 8, 270, 22);
    cb_pista->SetStyle(csDropDownList);
    cb_pista->OnChange = [this](TObject*) { cb_pistaClick(); };
    cb_pista->OnClick = [this](TObject*) { cb_pistaClick(); };
    // The ground page may turn a released key into another ground kind. The list has to take the
    // new selection before cb_pistaClick runs, because that handler reads the kind from the list.
    cb_pista->OnKeyUp = [this](TObject*, uint16_t& key, TShiftState shift) {
        if (!Editor()) return;
        const bool consumida = Editor()->PaginaSuelo.TeclaSoltada(
            static_cast<char>(key), shift.Contains(ssCtrl), shift.Contains(ssShift), Circuito(),
            Editor()->TamanyoPincel());
        if (!consumida) return;
        // The key arrives by reference; zero marks it as used, so it gets no further handling.
        key = 0;
        cb_pista->SetItemIndex(Editor()->PaginaSuelo.Seleccion());
        cb_pistaClick();
    };
    // A text the language lacks comes back empty, and the Spanish word below stands in for it.
    const std::string l5 = TextoIdioma("EditorCircuitos", "l5"), l6 = TextoIdioma("EditorCircuitos", "l6"),
                      l7 = TextoIdioma("EditorCircuitos", "l7");
    l_derrape = Etiqueta(pista, "l_derrape", 8, 40, l5.empty() ? "Derrape" : l5);
    tb_derrape = Crear<TTrackBar>(pista, "tb_derrape", 110, 36, 170, 24);
    l_velocidad = Etiqueta(pista, "l_velocidad", 8, 70, l6.empty() ? "Velocidad" : l6);
    tb_velocidad = Crear<TTrackBar>(pista, "tb_velocidad", 110, 66, 170, 24);
    l_frenado = Etiqueta(pista, "l_frenado", 8, 100, l7.empty() ? "Frenado" : l7);
    tb_frenado = Crear<TTrackBar>(pista, "tb_frenado", 110, 96, 170, 24);
    tb_derrape->SetMin(2), tb_derrape->SetMax(12);
    tb_velocidad->SetMin(1), tb_velocidad->SetMax(64);
    tb_frenado->SetMin(1), tb_frenado->SetMax(64);
    // The bar and its control are captured by value: the handler lives on after this call's
    // parameters are gone.
    auto barra = [this](BarraFisica b, TTrackBar* tb) {
        tb->OnChange = [this, b, tb](TObject*) {
            // Only a move by the user stores a value, never the page's own setting.
            if (!poniendoBarras_ && Editor()) Editor()->MoverBarra(b, tb->Position());
        };
    };
    barra(BarraFisica::Derrape, tb_derrape);
    barra(BarraFisica::Velocidad, tb_velocidad);
    barra(BarraFisica::Frenado, tb_frenado);
    ccb_color = Crear<TColorComboBox>(pista, "ccb_color", 8, 130, 120, 22);
    ccb_color->OnClick = [this](TObject*) { ccb_colorClick(); };
    ccb_color->OnChange = [this](TObject*) { ccb_colorClick(); };

    // Information.
    TTabSheet* datos = Paginas[PaginaDatos];
    // The four editors below share the place at 8, 40. cb_datosClick shows the one that suits the
    // chosen field and hides the others.
    cb_datos = Crear<TComboBox>(datos, "cb_datos", 8, 8, 270, 22);
    cb_datos->SetStyle(csDropDownList);
    cb_datos->OnChange = [this](TObject*) { cb_datosClick(); };
    cb_datos->OnClick = [this](TObject*) { cb_datosClick(); };
    e_datos = Crear<TEdit>(datos, "e_datos", 8, 40, 270, 22);
    e_datos->SetMaxLength(25);
    fe_datos = Crear<TFilenameEdit>(datos, "fe_datos", 8, 40, 270, 22);
    fe_datos->Filter = "*.jpg|*.jpg";
    cb_tipo = Crear<TComboBox>(datos, "cb_tipo", 8, 40, 270, 22);
    cb_tipo->SetStyle(csDropDownList);
    for (auto t : TiposCircuito) cb_tipo->Items().Add(std::string(t));
    dtp_fecha = Crear<TDateTimePicker>(datos, "dtp_fecha", 8, 40, 186, 22);
    // The casts give the list one element type; four different pointer types would not compile
    // here. Leaving whichever editor is shown stores its value through e_datosExit.
    for (TWinControl* c : {static_cast<TWinControl*>(e_datos), static_cast<TWinControl*>(fe_datos),
                           static_cast<TWinControl*>(cb_tipo), static_cast<TWinControl*>(dtp_fecha)})
        c->OnExit = [this](TObject*) { e_datosExit(); };

    cb_Circuito = Crear<TComboBox>(Paginas[PaginaDisco], "cb_Circuito", 8, 8, 270, 22);
    cb_Circuito->SetStyle(csDropDownList);
    cb_Circuito->SetHint("Seleccione el circuito a cargar");
    sb_Cargar = Boton(Paginas[PaginaDisco], "sb_cargar", 8, 40, 100, "Cargar");
    sb_Cargar->SetHint("Cargar el circuito seleccionado");
    sb_Cargar->OnClick = [this](TObject*) { sb_CargarClick(); };

    ConstruirDisco();
    // Makes cb_jugador, the previews and the other controls that Enlazar fills, so it has to run
    // before a view is joined.
    ConstruirPaginasMuebles();

    // Footer.
    l_pie = Crear<TLabel>(&ventana, "l_pie", 0, AltoPaginas, Ancho, 70);
    l_pie->SetCaption("");
    l_X = Etiqueta(&ventana, "l_X", 8, AltoPaginas + 4, "X : 0");
    l_Y = Etiqueta(&ventana, "l_Y", 100, AltoPaginas + 4, "Y : 0");
    // The brush's size between its two buttons (they act on the ground page).
    bb_menos = Boton(&ventana, "bb_menos", 8, AltoPaginas + 24, 24, "-");
    bb_menos->SetHint("Reducir el tama\xF1o del pincel");
    l_pincel = Etiqueta(&ventana, "l_pincel", 36, AltoPaginas + 28, "");
    bb_mas = Boton(&ventana, "bb_mas", 82, AltoPaginas + 24, 24, "+");
    bb_mas->SetHint("Aumentar el tama\xF1o del pincel");
    sb_Deshacer = Boton(&ventana, "bb_Undo", 112, AltoPaginas + 24, 60, "Deshacer");
    sb_Deshacer->SetHint("Undo. Deshacer los \xFAltimos cambios");
    sb_VerSuelo = Boton(&ventana, "sb_vercircuito", 176, AltoPaginas + 24, 50, "Suelo");
    sb_VerSuelo->SetHint("Ver el tipo de suelo sobre el circuito");
    // A group of its own together with AllowAllUp makes a single button a switch that stays up or
    // down. Groups 2 to 5 belong to the marker switches.
    sb_VerSuelo->SetGroupIndex(1);
    sb_VerSuelo->SetAllowAllUp(true);
    sb_VerSuelo->SetDown(true);
    sb_Ayuda = Boton(&ventana, "bb_ayuda", 230, AltoPaginas + 24, 30, "?");
    sb_Ayuda->SetHint("Ayuda");
    bb_salir = Boton(&ventana, "bb_salir", 264, AltoPaginas + 24, 76, "Salir");
    bb_salir->SetHint("Salir");
    bb_menos->OnClick = [this](TObject*) { CambiarPincel(-1); };
    bb_mas->OnClick = [this](TObject*) { CambiarPincel(+1); };
    // Undo needs a circuit as well as a view, and says so when either is absent. The repaint is
    // needed because the view would otherwise go on showing the undone state.
    sb_Deshacer->OnClick = [this](TObject*) {
        if (!Editor() || !Circuito()) return Avisar("m216");
        Editor()->Deshacer();
        vista_->Fondo->Invalidate();
    };
    sb_VerSuelo->OnClick = [this](TObject*) {
        if (!Editor()) return;
        Editor()->MostrarSuelo(sb_VerSuelo->Down());
        vista_->Fondo->Invalidate();
    };
    sb_Ayuda->OnClick = [this](TObject*) { Ayuda(); };
    // The footer label and the pages' free areas drag the borderless window.
    std::vector<TControl*> asas{l_pie};
    for (TTabSheet* p : Paginas) asas.push_back(p);
    for (TControl* a : asas) {
        a->SetCursor(crSizeAll);
        a->OnMouseDown = [this](TObject*, TMouseButton b, TShiftState, int, int) { pc_controlesMouseDown(b); };
        a->OnMouseMove = [this](TObject*, TShiftState, int, int) { pc_controlesMouseMove(); };
        a->OnMouseUp = [this](TObject*, TMouseButton b, TShiftState, int, int) { pc_controlesMouseUp(b); };
    }
    // If the window loses activation during a drag, the release may never arrive here; without
    // this the window would go on following the cursor.
    ventana.OnDeactivate = [this](TObject*) { arrastrando_ = false; };
    bb_salir->OnClick = [this](TObject*) { bb_salirClick(); };
}

// Entorno must be set before this call, since the pictures and the chooser's folder use its base.
// Passing nullptr drops the furniture state and leaves the controls inert; that has to happen when
// the view goes, because only a plain pointer to it is kept.
void TControlesEditor::Enlazar(TF_CrearCircuito* vista, int limiteJugadores) {
    vista_ = vista;
    estado_ = EstadoEditor::SinCircuito;
    Muebles.reset();
    if (vista_) {
        Muebles = std::make_unique<TMueblesEditor>(vista_->Editor, limiteJugadores);
        // Forwards to the window's own hook at the time of the call, so an Avisar assigned later
        // is still the one used.
        Muebles->Avisar = [this](const char* clave) { Avisar(clave); };
        Muebles->Imagenes.Cargar(Entorno.Base);
        // Heading 1 stepped left: heading 0 with its picture in the preview.
        Muebles->AnguloCoche = 1;
        Muebles->GirarCoche(-1);
        // A press that places a thing shows its new values on its page.
        vista_->Editor.AlColocar = [this](int x, int y) {
            // This hook stays on the view's editor after the window is detached, when Muebles is
            // already empty.
            if (!Muebles) return;
            Muebles->Colocar(x, y);
            MostrarPaginasMuebles();
        };
        vista_->Editor.Preguntar = [this](const char* clave) { return Preguntar(clave); };
        vista_->AlMover = [this] { ActualizarLectura(); };
    }
    // The picture chooser starts in the user's home folder (a typed path's
    // folder wins), the base folder without one.
    TextosDelIdioma();
    const char* casa = std::getenv("HOME");
    fe_datos->InitialDir = casa && *casa ? std::filesystem::path(casa) : Entorno.Base.Root();
    // The lists are emptied before filling, so joining again neither doubles the entries nor keeps
    // words of an earlier language.
    cb_pista->Items().Clear();
    for (const auto& n : NombresSuelosEditor()) cb_pista->Items().Add(n);
    cb_datos->Items().Clear();
    const auto nombresDatos = NombresDatosEditor();
    // The state decides how many fields are offered; the second test keeps the index inside the
    // list of names.
    for (int i = 0; i < CamposOfrecidos(estado_) && i < int(nombresDatos.size()); ++i)
        cb_datos->Items().Add(nombresDatos[size_t(i)]);
    cb_datos->SetItemIndex(0);
    // The places by the language's words: grid slots, the pit boxes, time-trial starts.
    cb_jugador->Items().Clear();
    const std::string parrilla = TextoIdioma("EditorCircuitos", "l1"), boxes = TextoIdioma("EditorCircuitos", "l2"),
                      contrareloj = TextoIdioma("EditorCircuitos", "l3");
    // The list index is the place number given to ElegirPlaza, so the order of the three loops
    // matters. With a limit of 10 there are 10 + 8 + 10 = 28 entries: grid 0 to 9, boxes 10 to 17,
    // time trial 18 to 27.
    for (int i = 1; i <= limiteJugadores; ++i) cb_jugador->Items().Add(parrilla + " " + std::to_string(i));
    for (int i = 1; i <= 8; ++i) cb_jugador->Items().Add(boxes + " " + std::to_string(i));
    for (int i = 1; i <= limiteJugadores; ++i) cb_jugador->Items().Add(contrareloj + " " + std::to_string(i));
    cb_jugador->SetItemIndex(0);
    cb_pista->SetItemIndex(0);
    pc_controles->SetActivePageIndex(0);
    // The brush is shrunk through the editor itself, because the window's CambiarPincel refuses on
    // any page but the ground one and the disk page has just been chosen. The loop ends only if
    // each step really makes the brush smaller.
    if (Editor()) {
        while (Editor()->TamanyoPincel() > PincelMinimo) Editor()->CambiarPincel(-1);
        Editor()->Pagina = PaginaDisco;
    }
    // Run last, once the lists have their entries and selections, because these calls read them.
    // They also work without a view: the pictures are emptied and the brush caption goes blank.
    cb_pistaClick();
    cb_datosClick();
    MostrarVistas();
    MostrarPincel();
}

// Directory order is unspecified, hence the sort; it compares bytes, so "B" comes before "a". A
// folder that cannot be opened gives an empty list and index -1, which sb_CargarClick refuses.
void TControlesEditor::ListarCircuitos() {
    std::vector<std::string> nombres;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(Entorno.Base.Root() / "Circuitos", ec))
        if (e.is_directory(ec)) nombres.push_back(e.path().filename().string());
    std::sort(nombres.begin(), nombres.end());
    cb_Circuito->Items().Assign(nombres);
    cb_Circuito->SetItemIndex(nombres.empty() ? -1 : 0);
}

// Returns true only when a new circuit is in the view; no view, no selection, a refused question
// and a failed load all give false.
bool TControlesEditor::sb_CargarClick() {
    if (!vista_ || cb_Circuito->ItemIndex() < 0) return false;
    // Comes before the test for unsaved changes, since a value still being typed can itself change
    // the circuit.
    TomarTecleado();
    TEditorCircuito& e = vista_->Editor;
    if (e.CircuitoCargado() && !e.CircuitoGrabado && !Preguntar("m217")) return false;
    std::string clave;
    if (!vista_->Editor.Cargar(cb_Circuito->Items()[cb_Circuito->ItemIndex()], Entorno, &clave)) {
        // A failed load holds no circuit: nothing half-loaded can be edited or saved.
        vista_->Editor.PonerCircuito(nullptr, plat::Surface());
        vista_->Fondo->Invalidate();
        Avisar(clave.c_str());
        return false;
    }
    // Filled from the new circuit before CircuitoCargado refreshes the pages.
    Nuevos.Identificador = Circuito()->Directorio;
    if (auto imagen = Circuito()->Buscar(Circuito()->Fichero)) Nuevos.Imagen = imagen->string();
    if (auto vista = Circuito()->Buscar(Circuito()->VistaPrevia)) Nuevos.VistaPrevia = vista->string();
    CircuitoCargado(EstadoEditor::Cargado);
    vista_->Fondo->Invalidate();
    return true;
}


void TControlesEditor::CambiarPincel(int paso) {
    // Only on the ground page, and not for the timing lines, which keep their own width.
    const int tipo = cb_pista->ItemIndex();
    // Kinds 21 to 29 and 37 to 39 are refused, both ends included; 20 and 30 still accept a new
    // size.
    if (!Editor() || pc_controles->ActivePageIndex() != PaginaPista || (tipo >= 21 && tipo <= 29) ||
        (tipo >= 37 && tipo <= 39))
        return;
    Editor()->CambiarPincel(paso);
    // Selects the same kind again so that the selection, the bars and the view follow the new
    // size.
    cb_pistaClick();
    MostrarPincel();
}

// The buttons depend on the page alone; for a timing line they stay enabled and CambiarPincel does
// the refusing.
void TControlesEditor::MostrarPincel() {
    const bool suelo = pc_controles->ActivePageIndex() == PaginaPista;
    bb_menos->SetEnabled(suelo);
    bb_mas->SetEnabled(suelo);
    l_pincel->SetCaption(Editor() ? std::to_string(Editor()->TamanyoPincel()) + " px" : std::string());
}

// The disk and information pages work without a circuit, as a new one starts there. From the
// ground page on, a missing circuit sends the user back to the first tab.
void TControlesEditor::pc_controlesChange() {
    int p = pc_controles->ActivePageIndex();
    if (p >= PaginaPista && !Circuito()) {
        Avisar("m216");
        pc_controles->SetActivePageIndex(0);
        // Keeps p equal to the tab now shown, so the editor is not told of the refused page.
        p = 0;
    }
    MostrarPincel();
    // The cast holds only while the tabs stand in the order of the page constants.
    if (Editor()) Editor()->Pagina = static_cast<PaginaEditor>(p);
    if (p == PaginaPista) cb_pistaClick();
    if (p >= PaginaCoches && p <= PaginaObjetos && Muebles && Circuito()) {
        // The page's current choice sets the footprint and the pointer again.
        Muebles->Reaplicar(static_cast<PaginaEditor>(p));
        MostrarPaginasMuebles();
    }
}

// Needs a joined view: Editor() is used directly, so callers test it first, as cb_pistaClick does.
void TControlesEditor::PonerBarras() {
    const TEstadoPaginaSuelo& e = Editor()->PaginaSuelo.Estado();
    // While this is set, the handlers of the bars and the colour box ignore changes. It must be
    // cleared on every way out, or the user's own moves would be ignored too.
    poniendoBarras_ = true;
    for (TControl* c : {static_cast<TControl*>(tb_derrape), static_cast<TControl*>(tb_velocidad),
                        static_cast<TControl*>(tb_frenado), static_cast<TControl*>(l_derrape),
                        static_cast<TControl*>(l_velocidad), static_cast<TControl*>(l_frenado)})
        c->SetVisible(e.BarrasVisibles);
    for (TTrackBar* tb : {tb_derrape, tb_velocidad, tb_frenado}) tb->SetEnabled(e.BarrasHabilitadas);
    tb_derrape->SetPosition(e.Derrape);
    tb_velocidad->SetPosition(e.Velocidad);
    tb_frenado->SetPosition(e.Frenado);
    if (Circuito()) ccb_color->SetSelected(e.ColorMostrado);
    poniendoBarras_ = false;
}

// The common end of a mouse choice, a key and a brush change: the editor takes the kind first,
// then the bars show the state it produced.
void TControlesEditor::cb_pistaClick() {
    if (!Editor()) return;
    Editor()->SeleccionarSuelo(cb_pista->ItemIndex());
    PonerBarras();
    vista_->Fondo->Invalidate();
}

void TControlesEditor::ccb_colorClick() {
    // The flag is tested before the circuit, so a colour set by PonerBarras brings up no message.
    if (!Editor() || poniendoBarras_) return;
    if (!Circuito()) return Avisar("m216");
    Editor()->ElegirColor(ccb_color->Selected());
    vista_->Fondo->Invalidate();
}

void TControlesEditor::cb_datosClick() {
    // Remembered so that e_datosExit stores into the field whose value is on show, whatever the
    // list selects by then. With -1 nothing is stored.
    campoMostrado_ = cb_datos->ItemIndex();
    if (campoMostrado_ < 0) return;
    // With no circuit the value comes from Nuevos, and the program's base folder replaces the
    // circuit's own.
    const TVistaCampo v = MostrarCampo(campoMostrado_, Circuito(), Nuevos,
                                       Circuito() ? Circuito()->Entorno().Base : plat::Base());
    e_datos->SetVisible(v.Editor == EditorCampo::Texto);
    fe_datos->SetVisible(v.Editor == EditorCampo::Fichero);
    cb_tipo->SetVisible(v.Editor == EditorCampo::Tipo);
    dtp_fecha->SetVisible(v.Editor == EditorCampo::Fecha);
    switch (v.Editor) {
    case EditorCampo::Texto:
        e_datos->SetText(v.Texto);
        e_datos->SetEnabled(!v.SoloLectura);
        e_datos->SetColor(v.SoloLectura ? clInfoBk : clWindow);
        break;
    case EditorCampo::Fichero:
        fe_datos->SetText(v.Texto);
        fe_datos->SetEnabled(!v.SoloLectura);
        fe_datos->SetColor(v.SoloLectura ? clInfoBk : clWindow);
        break;
    case EditorCampo::Tipo: cb_tipo->SetItemIndex(v.Tipo); break;
    case EditorCampo::Fecha: dtp_fecha->SetDate(v.Fecha); break;
    }
}

// Reads only the editor that belongs to the remembered field; the other members of the entry keep
// their defaults.
void TControlesEditor::e_datosExit() {
    if (campoMostrado_ < 0) return;
    TEntradaCampo entrada;
    switch (EditorDeCampo(campoMostrado_)) {
    case EditorCampo::Texto: entrada.Texto = e_datos->Text(); break;
    case EditorCampo::Fichero: entrada.Texto = fe_datos->Text(); break;
    case EditorCampo::Tipo: entrada.Tipo = cb_tipo->ItemIndex(); break;
    case EditorCampo::Fecha: entrada.Fecha = dtp_fecha->Date(); break;
    }
    const TResultadoCampo r = GuardarCampo(campoMostrado_, entrada, Circuito(), Nuevos);
    // For fields 0 and 11 the edit shows the text GuardarCampo returns in place of what was typed.
    if (campoMostrado_ == 0 || campoMostrado_ == 11) e_datos->SetText(r.Texto);
    if (r.CircuitoCambiado && Editor()) Editor()->CircuitoModificado();
}

void TControlesEditor::Ayuda() {
    // The help site's tutorial page of each tool page.
    static const char* const titulos[NumeroPaginas] = {
        "Tutorial_Editor_Circuitos:Cargar,_Grabar_o_Crear_un_Circuito",
        "Tutorial_Editor_Circuitos:Informacion_Circuito",
        "Tutorial_Editor_Circuitos:Tipos_de_Suelo",
        "Tutorial_Editor_Circuitos:Posicion_de_los_Coches",
        "Tutorial_Editor_Circuitos:Posicion_Comisarios_de_Pista",
        "Tutorial_Editor_Circuitos:Posicion_de_los_Semaforos_de_Pista",
        "Tutorial_Editor_Circuitos:Objetos_de_la_Pista",
        "Tutorial_Editor_Circuitos:Crear_Inteligencia_Artificial_de_los_Bots-IA"};
    const int p = pc_controles->ActivePageIndex();
    // MostrarAyuda has no default, and calling an empty std::function throws; Avisar and Preguntar
    // start with harmless ones and need no such test.
    if (p < 0 || p >= NumeroPaginas || !MostrarAyuda) return;
    // Works on a copy with its trailing slashes removed, because the path added below begins with
    // one.
    std::string sitio = SitioAyuda;
    while (!sitio.empty() && sitio.back() == '/') sitio.pop_back();
    MostrarAyuda(Paginas[p]->Caption(), sitio + "/wiki/index.php?title=" + titulos[p]);
}

void TControlesEditor::TomarTecleado() {
    // A button takes no focus: the edit being typed in still holds it, and
    // its value is taken as leaving it would.
    if (Ventana.ActiveControl()) Ventana.SetActiveControl(nullptr);
}

void TControlesEditor::bb_salirClick() {
    if (!vista_) return;
    TomarTecleado();
    // Asked after the typed value is taken, so the decision covers that value. A refusal leaves
    // the view open.
    if (!vista_->Editor.PuedeCerrar()) return;
    vista_->SetModalResult(mrOk);
}

void TControlesEditor::pc_controlesMouseDown(TMouseButton boton) {
    if (boton != mbLeft) return;
    arrastrando_ = true;
    ultimoCursor_ = Application->CursorPos();
}

// Uses screen positions, because coordinates inside the window shift as the window itself moves.
// From 500, 300 to 512, 295 the step is +12, -5, which takes a window at 636, 8 to 648, 3.
void TControlesEditor::pc_controlesMouseMove() {
    if (!arrastrando_) return;
    const TPoint p = Application->CursorPos();
    Arrastrar(p.X - ultimoCursor_.X, p.Y - ultimoCursor_.Y);
    // The next step is measured from here; otherwise each move would add the whole distance again.
    ultimoCursor_ = p;
}

void TControlesEditor::pc_controlesMouseUp(TMouseButton boton) {
    // Releasing another button leaves the drag running.
    if (boton == mbLeft) arrastrando_ = false;
}

void TControlesEditor::Arrastrar(int dx, int dy) { Ventana.SetBounds(Ventana.Left() + dx, Ventana.Top() + dy, Ventana.Width(), Ventana.Height()); }

void TControlesEditor::ActualizarLectura() {
    if (!Editor()) return;
    l_X->SetCaption("X : " + std::to_string(Editor()->LecturaX()));
    l_Y->SetCaption("Y : " + std::to_string(Editor()->LecturaY()));
}
