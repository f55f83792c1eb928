// The main form's configuration file, physics and lag constants, display
// and skin: the holders and the methods that hand over to them.
#include "engine/comun/avisos.h"
#include "platform/core/paths.h"
#include "platform/draw/display.h"
#include "platform/forms/application.h"
#include "shell/constantes_carga.h"
#include "shell/mensaje.h"
#include "shell/principal.h"

// Opens Brakkon.ini once and builds around it the display holder and the skin holder, both of
// which get a reference to that file. Most methods then forward to those holders or to free
// functions that fill Fisica and Lag. ArrancarConfiguracion is the start-up path. Methods that
// need the configuration call AbrirConfiguracion themselves when IniConfiguracion is still null,
// so they also work outside that path.
plat::TTrackBar* TF_Principal::CrearDeslizador(const char* nombre, int maximo, int posicion) {
    plat::TTrackBar* t = CrearOpcion<plat::TTrackBar>(nombre);
    t->SetMax(maximo);
    t->SetPosition(posicion);
    return t;
}

void TF_Principal::AbrirConfiguracion() {
    // Must come first: Pantalla and Skin are both constructed from *IniConfiguracion.
    IniConfiguracion = std::make_unique<plat::IniFile>(plat::Base(), "Brakkon.ini");
    Pantalla = std::make_unique<TPantallaPrincipal>(*IniConfiguracion);
    Pantalla->Forma = this;
    Pantalla->Control = DXDrawControl;
    Pantalla->Paginas = Find<plat::TControl>("PageControl");
    Pantalla->te_Chat = te_Chat;
    Pantalla->tb_res1jug = tb_res1jug;
    Pantalla->DXTimer = &DXTimer;
    Pantalla->SalirConError = [](const std::string& texto) { ::SalirConError(texto); };
    Pantalla->AbrirPantalla = plat::OpenScreen;
    // The race pictures are the session's own surfaces, which a display
    // change keeps: the wet track needs no repaint.
    Pantalla->ReiniciarAgua = [] {};
    Skin = std::make_unique<TSkin>(plat::Base(), *IniConfiguracion);
    Skin->l_skin = l_skin;
    Skin->l_skin_by = l_skin_by;
    Skin->SalirConError = [](const std::string& texto) { ::SalirConError(texto); };
    // Needs both holders in place: it sets a hook on Skin, and sets the layout hook on Pantalla if
    // that exists.
    PrepararGraficosSkin();
}

std::string TF_Principal::PaginaActiva() const {
    auto* paginas = Find<plat::TPageControl>("PageControl");
    // Empty when the form has no page control or no page is active.
    return paginas && paginas->ActivePage() ? paginas->ActivePage()->Name() : std::string();
}

namespace {

// The program's message box (which shows nothing on a dedicated server).
class AvisosPrograma : public TAvisos {
public:
    int MostrarMensaje(const std::string& texto, const std::string& b1, const std::string& b2,
                       const std::string& b3) override {
        return ::MostrarMensaje(texto, b1, b2, b3);
    }
};

}  // namespace

TAvisos& TF_Principal::Avisos() {
    // Being static, it outlives each call, so the pointers stored in Pantalla and Skin stay valid.
    static AvisosPrograma programa;
    return AvisosConfiguracion ? *AvisosConfiguracion : programa;
}

TF_Principal::CierreConfiguracion::~CierreConfiguracion() {
    // Reads the form's pointer, so this object has to be destroyed while IniConfiguracion is still
    // a live member.
    if (forma->IniConfiguracion) forma->IniConfiguracion->UpdateFile();
}

void TF_Principal::ArrancarConfiguracion() {
    AbrirConfiguracion();
    // Options first: they say whether this is a dedicated server and the colour depth.
    CargarOpciones();
    // Without a resolution nothing below may run, and Terminate does not leave this method, hence
    // the return.
    if (!ListarResoluciones()) {
        plat::Application->Terminate();
        return;
    }
    AplicarSkin(true);
    CargarConstantesLag();
    CargarFisica();
    // A dedicated server passes false whatever the file says; otherwise a missing key means full
    // screen.
    CambiarModoPantalla(!EsServidorDedicado && IniConfiguracion->ReadBool("Pantalla", "PantallaCompleta", true));
}

bool TF_Principal::CargarFisica() {
    if (!IniConfiguracion) AbrirConfiguracion();
    // The :: picks the free function; without it the name would resolve to this method, which
    // takes no arguments.
    return ::CargarFisica(*IniConfiguracion, Fisica, &Avisos());
}

bool TF_Principal::CargarConstantesLag() {
    if (!IniConfiguracion) AbrirConfiguracion();
    return ::CargarConstantesLag(*IniConfiguracion, Lag, &Avisos());
}

bool TF_Principal::ListarResoluciones() {
    if (!IniConfiguracion) AbrirConfiguracion();
    // Set again before each use, because AvisosConfiguracion may have changed since the last call.
    Pantalla->Avisos = &Avisos();
    const bool hay = Pantalla->ListarResoluciones(EsServidorDedicado);
    Pantalla->ProfundidadColor = bcb_32bits->Checked() ? 32 : 16;
    return hay;
}

void TF_Principal::CambiarModoPantalla(bool completa) {
    if (!IniConfiguracion) AbrirConfiguracion();
    Pantalla->Avisos = &Avisos();
    Pantalla->CambiarModoPantalla(completa);
}

void TF_Principal::RefrescarPaleta() {
    // Does not open the configuration: with no display there is no palette to refresh.
    if (Pantalla) Pantalla->RefrescarPaleta();
}

void TF_Principal::AplicarResolucion(int anchoCircuito, int altoCircuito) {
    if (!IniConfiguracion) AbrirConfiguracion();
    Pantalla->AplicarResolucion(anchoCircuito, altoCircuito, bcb_resolucion->Checked(), EsServidorDedicado,
                                MinimizadoEnBandeja);
}

bool TF_Principal::AplicarSkin(bool primera) {
    if (!IniConfiguracion) AbrirConfiguracion();
    Skin->Avisos = &Avisos();
    // Loaded just once here, since CargarLista also resets IndiceSkin to the configured skin and
    // would undo a later choice.
    if (Skin->ListaSkins.empty()) Skin->CargarLista();
    return Skin->AplicarSkin(primera);
}
