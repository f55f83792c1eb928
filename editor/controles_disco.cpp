// The disk page's create and save buttons, what a load refreshes on the
// other pages, and the AI page's recording button.
#include <algorithm>
#include <filesystem>

#include "editor/controles_crear.h"
#include "editor/controles_editor.h"
#include "editor/disco_circuito.h"
#include "editor/pintura_suelo.h"
#include "lang/textos_idioma.h"

using namespace plat;
using namespace editor_controles;

void TControlesEditor::ConstruirDisco() {
    TTabSheet* disco = Paginas[PaginaDisco];
    sb_Grabar = Boton(disco, "sb_Grabar", 112, 40, 100, "Grabar");
    sb_crear = Boton(disco, "sb_crear", 216, 40, 100, "Crear");
    sb_Grabar->SetHint("Grabar el circuito abierto");
    sb_crear->SetHint("Crear un nuevo circuito");
    sb_Grabar->OnClick = [this](TObject*) { sb_GrabarClick(); };
    sb_crear->OnClick = [this](TObject*) { sb_crearClick(); };
}

bool TControlesEditor::sb_crearClick() {
    if (!vista_) return false;
    TomarTecleado();
    TEditorCircuito& e = vista_->Editor;
    if (e.CircuitoCargado() && !e.CircuitoGrabado && !Preguntar("m222")) return false;
    // The typed identifier and pictures are taken as they stand.
    e_datosExit();
    const TResultadoCrear r = CrearCarpetaCircuito(Entorno.Base, Nuevos);
    for (const std::string& m : r.Mensajes) {
        if (m == MensajeCircuitosNoEscribibles && AvisarDato)
            AvisarDato(m.c_str(), "\r\r" + r.Obstaculo);
        else
            Avisar(m.c_str());
    }
    if (!r.Creado) {
        if (r.Pagina >= 0) {
            pc_controles->SetActivePageIndex(r.Pagina);
            pc_controlesChange();
            cb_datos->SetItemIndex(r.Campo);
            cb_datosClick();
        }
        return false;
    }
    const std::string id = Nuevos.Identificador;
    cb_Circuito->SetItemIndex(cb_Circuito->Items().Add(id));
    if (!sb_CargarClick()) return false;
    e.CircuitoGrabado = false;
    CircuitoCargado(EstadoEditor::Creado);
    return true;
}

bool TControlesEditor::sb_GrabarClick() {
    if (!vista_ || !Circuito()) {
        Avisar("m216");
        return false;
    }
    TomarTecleado();
    e_datosExit();
    if (!GrabarCircuitoEditor(*Circuito(), Nuevos)) {
        Avisar("m219");
        return false;
    }
    vista_->Editor.CircuitoGrabado = true;
    Avisar("m218");
    return true;
}

void TControlesEditor::CircuitoCargado(EstadoEditor estado) {
    estado_ = estado;
    const auto nombres = NombresDatosEditor();
    cb_datos->Items().Clear();
    for (int i = 0; i < CamposOfrecidos(estado_) && i < int(nombres.size()); ++i) cb_datos->Items().Add(nombres[size_t(i)]);
    cb_datos->SetItemIndex(0);
    cb_datosClick();
    cb_pistaClick();
    // A circuit with no ground painted yet shows its picture, not a plain
    // overlay over all of it; "Suelo" shows the overlay for painting.
    if (vista_ && Circuito() && SueloSinPintar(*Circuito()) && vista_->Editor.SueloVisible()) {
        sb_VerSuelo->SetDown(false);
        vista_->Editor.MostrarSuelo(false);
    }
    if (!Circuito() || !Muebles) return;
    // The ghost laps of the circuit, for the AI page.
    std::vector<std::string> fantasmas;
    std::error_code ec;
    if (auto carpeta = Entorno.Base.Find("VueltasFantasma/" + Circuito()->Directorio))
        for (const auto& f : std::filesystem::directory_iterator(*carpeta, ec))
            if (f.is_regular_file(ec)) fantasmas.push_back(f.path().filename().string());
    std::sort(fantasmas.begin(), fantasmas.end());
    PonerLista(cb_fantasma, fantasmas, fantasmas.empty() ? -1 : 0);
    Muebles->CircuitoCargado();
    PonerLista(cb_GraficoSemaforo, Muebles->Graficos, Muebles->Graficos.empty() ? -1 : 0);
    PonerLista(cb_GraficoObjeto, Muebles->Graficos, Muebles->Graficos.empty() ? -1 : 0);
    MostrarPaginasMuebles();
}

bool TControlesEditor::sb_GrabarIAClick() {
    if (!vista_ || !Circuito()) return false;
    // A value still being typed is an edit the drive would leave unsaved.
    TomarTecleado();
    TSolicitudIA s;
    s.CircuitoGrabado = vista_->Editor.CircuitoGrabado;
    s.Nombre = e_NombreIA->Text();
    s.Fantasma = cb_fantasma->ItemIndex() >= 0 ? cb_fantasma->Items()[cb_fantasma->ItemIndex()] : "";
    s.Carpeta = Circuito()->Directorio;
    s.Base = Entorno.Base;
    TDatosFantasma fantasma;
    if (const auto r = ComprobarGrabacionIA(s, fantasma)) {
        if (!r->Extra.empty() && AvisarDato)
            AvisarDato(r->Clave.c_str(), r->Extra);
        else
            Avisar(r->Clave.c_str());
        if (r->Clave == "m290") e_NombreIA->SetFocus();
        if (r->Clave == "m291") cb_fantasma->SetFocus();
        return false;
    }
    if (!SesionIA) return false;
    TCoche& coche = GrabacionIA.Empezar(*SesionIA, fantasma, s.Carpeta, s.Nombre, NombreJugador, Entorno.Base);
    if (PrepararPilotoIA) PrepararPilotoIA(coche);
    Avisar("m295");
    if (AlConducirIA) AlConducirIA(true);
    return true;
}

void TControlesEditor::GrabarIA() {
    if (!GrabacionIA.EnCurso()) return;
    const std::string clave = GrabacionIA.Terminar();
    // A circuit that names no AI lap yet races on the one just recorded: the
    // game reads the name from its information file.
    if (clave == "m287" && Circuito() && Circuito()->NombreIA.empty()) {
        Circuito()->NombreIA = GrabacionIA.Nombre() + ".iab";
        Circuito()->GrabarVueltaRapida();
    }
    if (AlConducirIA) AlConducirIA(false);
    pc_controles->SetActivePageIndex(PaginaIA);
    pc_controlesChange();
    Avisar(clave.c_str());
}
