#include "editor/abrir_editor.h"

#include <map>

#include "editor/marcadores.h"
#include "platform/forms/application.h"
#include "platform/input/vk.h"

using namespace plat;

TControlesEditor& ControlesEditor(TForm& ventana) {
    // One set of controls per tool window, for the program's lifetime.
    static std::map<TForm*, std::unique_ptr<TControlesEditor>> controles;
    // A window made later at a freed one's address has none of its controls:
    // it gets its own.
    auto& c = controles[&ventana];
    if (!c || ventana.FindComponent("pc_controles") != c->pc_controles) c = std::make_unique<TControlesEditor>(ventana);
    return *c;
}

bool CargarCircuitoEditor(TControlesEditor& controles, const std::string& carpeta, const TEntornoCircuito& entorno) {
    controles.Entorno = entorno;
    controles.cb_Circuito->SetItemIndex(controles.cb_Circuito->Items().IndexOf(carpeta));
    if (controles.cb_Circuito->ItemIndex() < 0) controles.cb_Circuito->SetItemIndex(controles.cb_Circuito->Items().Add(carpeta));
    return controles.sb_CargarClick();
}

void AbrirEditorCircuitos(TForm& herramientas, const TAperturaEditor& apertura) {
    TControlesEditor& controles = ControlesEditor(herramientas);
    if (apertura.Pantalla16Bits && !apertura.Pantalla16Bits()) {
        controles.Avisar("m262");
        if (apertura.RestaurarPantalla) apertura.RestaurarPantalla();
        return;
    }
    auto* vista = new TF_CrearCircuito(nullptr, apertura.AnchoPantalla, apertura.AltoPantalla);
    vista->Editor.Scroll = apertura.Scroll;
    controles.Entorno = apertura.Entorno;
    controles.SesionIA = apertura.SesionIA;
    controles.NombreJugador = apertura.NombreJugador;
    controles.PrepararPilotoIA = apertura.PrepararPilotoIA;
    controles.AlConducirIA = apertura.AlConducirIA;
    if (apertura.MostrarAyuda) controles.MostrarAyuda = apertura.MostrarAyuda;
    if (!apertura.SitioAyuda.empty()) controles.SitioAyuda = apertura.SitioAyuda;
    controles.Enlazar(vista, LimiteEditor(apertura.LimiteJugadores));
    controles.ListarCircuitos();
    herramientas.UsableUnderModal = true;
    herramientas.SetAlphaBlend(apertura.VentanasTransparentes);
    herramientas.SetAlphaBlendValue(178);
    // The tool window never closes itself: leaving is the leave button's.
    herramientas.OnCloseQuery = [](TObject*, bool& puede) { puede = false; };
    vista->OnShow = [&](TObject*) {
        herramientas.Show();
        herramientas.BringToFront();
    };
    bool primera = true;
    vista->OnActivate = [&](TObject*) {
        if (!primera) return;
        primera = false;
        if (apertura.AlAbrir) apertura.AlAbrir(*vista, controles);
    };
    // Esc, on the view or the tool window, is the leave button (full screen
    // there is no other way out); closing the view otherwise (Alt+F4) asks
    // about unsaved changes as leaving does.
    auto esc = [&controles](TObject*, uint16_t& tecla, TShiftState) {
        if (tecla != VK_ESCAPE) return;
        tecla = 0;
        controles.bb_salirClick();
    };
    vista->SetKeyPreview(true);
    vista->OnKeyDown = esc;
    const bool previa = herramientas.KeyPreview();
    herramientas.SetKeyPreview(true);
    herramientas.OnKeyDown = esc;
    vista->OnCloseQuery = [vista, &controles](TObject*, bool& puede) {
        if (vista->ModalResult() == mrOk) return;
        controles.TomarTecleado();
        puede = vista->Editor.PuedeCerrar();
    };
    vista->ShowModal();
    herramientas.OnKeyDown = nullptr;
    herramientas.SetKeyPreview(previa);
    controles.Enlazar(nullptr, LimiteEditor(apertura.LimiteJugadores));
    herramientas.Hide();
    vista->Free();
    if (apertura.ReconstruirCatalogo) apertura.ReconstruirCatalogo();
    if (apertura.RestaurarPantalla) apertura.RestaurarPantalla();
}
