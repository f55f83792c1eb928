#pragma once
// The controls of the editor's tool window: eight pages (disk, information,
// ground kinds, cars, marshals, start lights, objects, AI lap) and a footer
// of tools (brush size, undo, overlay, leave). The window itself is made
// once at program start; these controls are built onto it.
#include <functional>
#include <string>

#include <memory>

#include "editor/campos_info.h"
#include "editor/f_crear_circuito.h"
#include "editor/grabacion_ia.h"
#include "editor/muebles_editor.h"
#include "platform/core/hook_list.h"
#include "platform/forms/checks.h"
#include "platform/forms/color_combo.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/date_picker.h"
#include "platform/forms/edits.h"
#include "platform/forms/filename_edit.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"

class TControlesEditor {
public:
    explicit TControlesEditor(plat::TForm& ventana);

    // The one-button message box and the yes/no question, by message key.
    std::function<void(const char* clave)> Avisar = [](const char*) {};
    // A message followed by a value (the ghost's precision of m293); unset, the message alone.
    std::function<void(const char* clave, const std::string& dato)> AvisarDato;
    std::function<bool(const char* clave)> Preguntar = [](const char*) { return true; };
    // The help page of a tool page (its address), shown in the page window.
    std::function<void(const std::string& titulo, const std::string& direccion)> MostrarAyuda;
    // The help site (scheme and host), a setting.
    std::string SitioAyuda = "http://brakkon.example";

    // Joins the view (nullptr when it is gone) and resets the window as
    // showing it does: lists filled, first page, first kind, brush at 4.
    void Enlazar(TF_CrearCircuito* vista, int limiteJugadores);
    TF_CrearCircuito* Vista() const { return vista_; }
    // Refreshes the pages after a circuit is loaded into the view.
    void CircuitoCargado(EstadoEditor estado);

    plat::TForm& Ventana;
    plat::TPageControl* pc_controles;
    plat::TTabSheet* Paginas[NumeroPaginas];
    // Ground kinds.
    plat::TComboBox* cb_pista;
    plat::TTrackBar *tb_derrape, *tb_velocidad, *tb_frenado;
    plat::TLabel *l_derrape, *l_velocidad, *l_frenado;
    plat::TColorComboBox* ccb_color;
    // Information.
    plat::TComboBox *cb_datos, *cb_tipo;
    plat::TEdit* e_datos;
    plat::TFilenameEdit* fe_datos;
    plat::TDateTimePicker* dtp_fecha;
    // Disk: the circuits of the catalogue and loading one.
    plat::TComboBox* cb_Circuito;
    plat::TSpeedButton* sb_Cargar;
    // The environment circuits are loaded with, set by the opening.
    TEntornoCircuito Entorno;
    // Fills cb_Circuito with the folders under Circuitos of the base folder.
    void ListarCircuitos();
    // The load button: asks m221 over unsaved changes, then loads the chosen circuit.
    bool sb_CargarClick();
    // Creating and saving (the disk page).
    plat::TSpeedButton *sb_crear, *sb_Grabar;
    bool sb_crearClick();
    bool sb_GrabarClick();
    // The cars page.
    plat::TComboBox* cb_jugador;
    plat::TSpeedButton *bb_MenosAngulo, *bb_MasAngulo;
    plat::TEdit *en_XCoche, *en_YCoche, *en_ZCoche;
    plat::TImage* i_Coche;
    // The marshals page.
    plat::TComboBox* cb_comisario;
    plat::TRadioGroup* rg_Bandera;
    plat::TSpeedButton *bb_MenosAnguloC, *bb_MasAnguloC, *bb_BorrarComisario;
    plat::TEdit *en_XComisario, *en_YComisario, *en_ZComisario;
    plat::TImage* i_comisario;
    // The start-lights page.
    plat::TComboBox *cb_semaforo, *cb_GraficoSemaforo;
    plat::TSpeedButton *bb_AynadirSemaforo, *bb_BorrarSemaforo;
    plat::TEdit *en_XSemaforo, *en_YSemaforo, *en_ZSemaforo;
    // The objects page.
    plat::TComboBox *cb_objeto, *cb_GraficoObjeto, *cb_TipoAlpha;
    plat::TSpeedButton *bb_AnyadirObjeto, *bb_BorrarObjeto;
    plat::TEdit *en_XObjeto, *en_YObjeto, *en_ZObjeto, *en_AnimacionesH, *en_AnimacionesV, *en_Tiempo, *en_Retardo;
    plat::TTrackBar* tb_Alpha;
    plat::TCheckBox* cb_IniAuto;
    // The AI page.
    plat::TEdit* e_NombreIA;
    plat::TComboBox* cb_fantasma;
    plat::TSpeedButton* sb_GrabarIA;
    // The footer's marker switches.
    plat::TSpeedButton *sb_vercoches, *sb_vercomisarios, *sb_versemaforos, *sb_verobjetos;
    // The furniture pages' state (while a view is joined).
    std::unique_ptr<TMueblesEditor> Muebles;
    // Shows the pages' state in their controls.
    void MostrarPaginasMuebles();
    // The car and marshal previews of their pages.
    void MostrarVistas();

    // The AI-lap recording: the session the drive runs in (the program's
    // race session), the player's name, what makes the drive's car his
    // (his profile's keys, joystick and switches), and what shows and hides
    // the editor around the drive. Without a session the button refuses.
    SesionPrincipal* SesionIA = nullptr;
    std::string NombreJugador = "Jugador";
    std::function<void(TCoche& coche)> PrepararPilotoIA;
    std::function<void(bool conduciendo)> AlConducirIA;
    TGrabacionIA GrabacionIA;
    // The button: checks, then starts the drive; false when refused.
    bool sb_GrabarIAClick();
    // Ends the drive (the tick's end, or the exit key) with its message.
    void GrabarIA();
    // Footer.
    plat::TLabel *l_X, *l_Y, *l_pie;
    plat::TSpeedButton *bb_mas, *bb_menos, *sb_Deshacer, *sb_VerSuelo, *sb_Ayuda, *bb_salir;
    // The brush's size in pixels, between its buttons.
    plat::TLabel* l_pincel;

    // Handlers, callable from code as the controls call them.
    // The brush larger or smaller: on the ground page only, the timing lines excepted.
    void CambiarPincel(int paso);
    void MostrarPincel();
    void pc_controlesChange();
    void cb_pistaClick();
    void cb_datosClick();
    void e_datosExit();
    void ccb_colorClick();
    void Ayuda();
    // The leave button: closes the view after m221 when there are unsaved changes.
    void bb_salirClick();
    // The value typed in the focused edit taken now, as leaving the edit takes it.
    void TomarTecleado();
    // Moves the window by a drag on its footer or a free page area.
    void Arrastrar(int dx, int dy);
    // The drag by the mouse: a left press on the footer label or a page's
    // free area starts it, moves follow the cursor on the screen, a left
    // release or the window's deactivation ends it.
    void pc_controlesMouseDown(plat::TMouseButton boton);
    void pc_controlesMouseMove();
    void pc_controlesMouseUp(plat::TMouseButton boton);
    bool Arrastrando() const { return arrastrando_; }

private:
    void ConstruirPaginasMuebles();
    // The texts the language gives to no control's caption or hint: the
    // picture chooser's, the marshal kinds and the transparency kinds.
    void TextosDelIdioma();
    void ConstruirDisco();
    void PonerLista(plat::TComboBox* cb, const std::vector<std::string>& entradas, int elegido);
    void PonerBarras();
    void ActualizarLectura();
    TEditorCircuito* Editor() const { return vista_ ? &vista_->Editor : nullptr; }
    TCircuito* Circuito() const { return vista_ ? vista_->Editor.Circuito() : nullptr; }

    TF_CrearCircuito* vista_ = nullptr;
    EstadoEditor estado_ = EstadoEditor::SinCircuito;
    bool poniendoBarras_ = false;
    bool arrastrando_ = false;
    plat::TPoint ultimoCursor_;
    int campoMostrado_ = 0;

public:
    TValoresNuevos Nuevos;
};

// What the program gives the tool window when it opens the editor.
#define GANCHOS_CONTROLES_EDITOR(X) \
    X(Avisar) \
    X(AvisarDato) \
    X(Preguntar) \
    X(MostrarAyuda) \
    X(PrepararPilotoIA) \
    X(AlConducirIA)
HOOK_LIST_OF(TControlesEditor, GANCHOS_CONTROLES_EDITOR);

// The page names, in tab order, and their help hint keys.
extern const char* const NombresPaginas[NumeroPaginas];
