/*
 * Builds the replay playback panel once and connects its buttons to the replay functions. The
 * slider, the speed label and the session's view are wrapped in one adapter, which the playback
 * functions use instead of touching the controls. The panel and every button handler share that
 * adapter, and MandosPanelRepeticion lends it out to whoever advances the playback. Handlers look
 * up the current replay at each click, so the panel can exist before any replay does.
 */
#include "menus/panel_repeticion.h"

#include <memory>
#include <optional>

#include "engine/comun/colores.h"
#include "engine/vueltas/repeticion.h"
#include "menus/reproduccion.h"
#include "platform/core/paths.h"
#include "race/sesion/sesion_principal.h"
#include "shell/arrastre_dialogo.h"
#include "shell/principal.h"

using namespace plat;

namespace {

// The panel's slider, label and the session's view as playback moves them.
class MandosPanel : public TMandosRepeticion {
public:
    MandosPanel(TF_Principal& f, TTrackBar& barra, TLabel& velocidad) : f_(f), barra_(barra), velocidad_(velocidad) {}
    int Posicion() const override { return barra_.Position(); }
    void FijarPosicion(int p) override { barra_.SetPosition(p); }
    int PosicionMinima() const override { return barra_.Min(); }
    int PosicionMaxima() const override { return barra_.Max(); }
    void TextoVelocidad(const std::string& t) override { velocidad_.SetCaption(t); }
    // Moves the session's view origin. The session is looked up on each call because the form may
    // have none, in which case the move is dropped.
    void DesplazarVista(int x, int y) override {
        if (!f_.SesionJuego) return;
        f_.SesionJuego->Motor.X = x;
        f_.SesionJuego->Motor.Y = y;
    }

private:
    // Plain references: the form, the slider and the label must outlive the adapter.
    TF_Principal& f_;
    TTrackBar& barra_;
    TLabel& velocidad_;
};

// The panel keeps the controls it drives for the session's playback step.
class PanelRepeticion : public TPanel {
public:
    using TPanel::TPanel;
    // Shared with the button handlers, so the adapter lasts until the panel and the last handler
    // let go of it.
    std::shared_ptr<MandosPanel> Mandos;
};

struct Boton {
    const char* nombre;
    const char* clave;   // [Repeticiones] key of the skin
    const char* defecto;
    const char* texto;   // the caption when the picture is missing
};
// Table order is left-to-right order on the panel. Buttons are 40 wide and start every 45 pixels
// from 6, so the ninth spans 366 to 406 of the panel's 420; a tenth would not fit. The click
// handler compares these names as text, so a rename must be made there too.
constexpr Boton Botones[] = {
    {"sb_reprev", "BotonRev", "MP3Anterior.bmp", "<<"},   {"sb_repplayatras", "BotonPlayReves", "PlayReves.bmp", "<"},
    {"sb_reppause", "BotonPause", "MP3Pause.bmp", "||"},  {"sb_repstop", "BotonStop", "Stop.bmp", "[]"},
    {"sb_repplay", "BotonPlay", "MP3Play.bmp", ">"},      {"sb_repadelantar", "BotonAdelantar", "MP3Siguiente.bmp", ">>"},
    {"sb_repmenos", "BotonMenos", "Menos.bmp", "-"},      {"sb_repmas", "BotonMas", "Mas.bmp", "+"},
    {"sb_repsalir", "BotonSalir", "Salir.bmp", "x"},
};

// The default serves twice: when the skin lacks the key, and when no skin is loaded.
TColor ColorSkin(const TF_Principal& f, const char* clave, const char* defecto) {
    const std::string hex = f.Skin && f.Skin->IniSkin ? f.Skin->IniSkin->ReadString("Repeticiones", clave, defecto)
                                                      : std::string(defecto);
    return static_cast<TColor>(TextoAColor(hex));
}

}  // namespace

void CrearPanelRepeticion(TF_Principal& f) {
    // A second call finds the panel by name and does nothing.
    if (f.FindComponent("p_Repeticion")) return;
    auto* panel = new PanelRepeticion(&f);
    panel->SetName("p_Repeticion");
    panel->SetParent(&f);
    panel->SetBounds(10, 10, 420, 70);
    panel->SetColor(ColorSkin(f, "col_fondo", "000000"));
    panel->SetVisible(false);
    TFont letra;
    letra.Name = "Verdana";
    letra.Height = -11;
    letra.Color = ColorSkin(f, "col_letras", "FFFFFF");
    auto etiqueta = [&](const char* nombre, const char* texto, int x) {
        auto* l = new TLabel(&f);
        l->SetName(nombre);
        l->SetParent(panel);
        l->SetFont(letra);
        l->SetTransparent(true);
        l->SetCaption(texto);
        l->SetLeft(x);
        l->SetTop(4);
        // Dragging a label moves the whole panel, not the label.
        ArrastrarControl(l, panel);
        return l;
    };
    etiqueta("l_repsesion", "repeticion", 6);
    TLabel* velocidad = etiqueta("l_velrep", "stop", 360);
    auto* barra = new TTrackBar(&f);
    barra->SetName("rxs_repposicion");
    barra->SetParent(panel);
    barra->SetBounds(6, 20, 408, 20);
    ArrastrarControl(panel, panel);

    // Made only now because it keeps references to the slider and the label.
    auto mandos = std::make_shared<MandosPanel>(f, *barra, *velocidad);
    panel->Mandos = mandos;
    TF_Principal* forma = &f;
    int x = 6;
    for (const Boton& b : Botones) {
        auto* s = new TSpeedButton(&f);
        s->SetName(b.nombre);
        s->SetParent(panel);
        s->SetBounds(x, 44, 40, 22);
        x += 45;
        std::string fichero = b.defecto;
        if (f.Skin && f.Skin->IniSkin) fichero = f.Skin->IniSkin->ReadString("Repeticiones", b.clave, b.defecto);
        // A skin value that is not a bare file name is not looked up; the button then shows its
        // text, as it does when the picture cannot be loaded.
        const auto ruta = IsBareName(fichero) ? Base().Find("graficos/" + fichero) : std::nullopt;
        if (!ruta || !s->Glyph().LoadFromFile(ruta->string())) s->SetCaption(b.texto);
        const std::string nombre = b.nombre;
        // The handler outlives this call, so it copies the form's address, the shared adapter and
        // the button's name.
        s->OnClick = [forma, mandos, s, nombre](TObject*) {
            s->SetDown(false);
            TRepeticiones* r = RepeticionActual.get();
            if (!r) return;
            if (nombre == "sb_repplay") ReproducirRepeticion(*r, false, *mandos);
            else if (nombre == "sb_repplayatras") ReproducirRepeticion(*r, true, *mandos);
            else if (nombre == "sb_reppause") PausarRepeticion(*r, *mandos);
            else if (nombre == "sb_repmas") CambiarVelocidad(*r, true, *mandos);
            else if (nombre == "sb_repmenos") CambiarVelocidad(*r, false, *mandos);
            else if (nombre == "sb_repadelantar") SaltarRepeticion(*mandos, true);
            else if (nombre == "sb_reprev") SaltarRepeticion(*mandos, false);
            else if (nombre == "sb_repstop") {
                // With no session there are no cars to put back, so an empty list is passed.
                r->Rebobinar(forma->SesionJuego ? forma->SesionJuego->ListaCoches : std::vector<TCoche*>{}, *mandos);
            } else if (nombre == "sb_repsalir") {
                // Marked before the leave action runs, so that action already finds the replay
                // stopped.
                r->Detenida = true;
                if (forma->Acciones.AbandonarPartida) forma->Acciones.AbandonarPartida(0);
            }
        };
    }
}

TMandosRepeticion* MandosPanelRepeticion(TF_Principal& f) {
    // The cast gives null both for a missing panel and for a component of another type. The
    // returned pointer is lent: the panel keeps ownership.
    auto* panel = dynamic_cast<PanelRepeticion*>(f.FindComponent("p_Repeticion"));
    return panel ? panel->Mandos.get() : nullptr;
}
