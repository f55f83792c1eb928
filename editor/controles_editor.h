#pragma once
// The controls of the editor's tool window: eight pages (disk, information,
// ground kinds, cars, marshals, start lights, objects, AI lap) and a footer
// of tools (brush size, undo, overlay, leave). The window itself is made
// once at program start; these controls are built onto it.
#include <functional>
#include <string>

#include "editor/campos_info.h"
#include "editor/f_crear_circuito.h"
#include "platform/forms/color_combo.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/lists.h"
#include "platform/forms/stdctrls.h"

class TControlesEditor {
public:
    explicit TControlesEditor(plat::TForm& ventana);

    // The one-button message box and the yes/no question, by message key.
    std::function<void(const char* clave)> Avisar = [](const char*) {};
    std::function<bool(const char* clave)> Preguntar = [](const char*) { return true; };
    // The help page of a tool page (its address), shown in the page window.
    std::function<void(const std::string& titulo, const std::string& direccion)> MostrarAyuda;
    std::string SitioAyuda = "http://brakkon.example/ayuda/";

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
    plat::TEdit *e_datos, *fe_datos, *dtp_fecha;
    // Disk: the circuits of the catalogue and loading one.
    plat::TComboBox* cb_Circuito;
    plat::TSpeedButton* sb_Cargar;
    // The environment circuits are loaded with, set by the opening.
    TEntornoCircuito Entorno;
    // Fills cb_Circuito with the folders under Circuitos of the base folder.
    void ListarCircuitos();
    // The load button: asks m221 over unsaved changes, then loads the chosen circuit.
    bool sb_CargarClick();
    // Positions list of the cars page.
    plat::TComboBox* cb_jugador;
    // Footer.
    plat::TLabel *l_X, *l_Y, *l_pie;
    plat::TSpeedButton *sb_MasPincel, *sb_MenosPincel, *sb_Deshacer, *sb_VerSuelo, *sb_Ayuda, *bb_salir;

    // Handlers, callable from code as the controls call them.
    void pc_controlesChange();
    void cb_pistaClick();
    void cb_datosClick();
    void e_datosExit();
    void ccb_colorClick();
    void Ayuda();
    // The leave button: closes the view after m221 when there are unsaved changes.
    void bb_salirClick();
    // Moves the window by a drag on its footer or a free page area.
    void Arrastrar(int dx, int dy);

private:
    void PonerBarras();
    void ActualizarLectura();
    TEditorCircuito* Editor() const { return vista_ ? &vista_->Editor : nullptr; }
    TCircuito* Circuito() const { return vista_ ? vista_->Editor.Circuito() : nullptr; }

    TF_CrearCircuito* vista_ = nullptr;
    EstadoEditor estado_ = EstadoEditor::SinCircuito;
    bool poniendoBarras_ = false;
    int campoMostrado_ = 0;

public:
    TValoresNuevos Nuevos;
};

// The page names, in tab order, and their help hint keys.
extern const char* const NombresPaginas[NumeroPaginas];
