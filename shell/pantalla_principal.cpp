/*
 * Chooses the display mode and keeps the window, the drawing surface and the race box in step with
 * it. ListarResoluciones fills the mode list and sets ResolucionActual, which the other methods
 * read, taking 1024 x 768 while it is null. CambiarModoPantalla takes the display down, sets its
 * options from the configuration, rebuilds it through Inicializar and lays out the form again.
 * AplicarResolucion fits the race surface to a circuit and stores its size, which later mode
 * changes reuse. Controls and callbacks are optional and tested before use.
 */
#include "shell/pantalla_principal.h"

#include <algorithm>
#include <stdexcept>

#include "engine/comun/avisos.h"
#include "platform/sprites/dx_timer.h"
#include "lang/textos_idioma.h"
#include "platform/core/rtl.h"
#include "platform/forms/application.h"
#include "platform/forms/comctrls.h"
#include "platform/forms/display_box.h"
#include "platform/forms/form.h"
#include "platform/sprites/sprite.h"

namespace {

// Where a control's parent puts its children, on the form's client area:
// the pages sit a few pixels off the form (their borders hidden), and the
// race box must still cover the form where the race geometry says.
plat::TPoint OrigenEnForma(const plat::TControl& c, const plat::TControl* forma) {
    // The result is what a caller must subtract from form coordinates: with the parent 4 pixels
    // left of the form it is -4, and a control wanted at 0 on the form gets Left 4.
    if (!forma || !c.Parent()) return {0, 0};
    const plat::TPoint p = c.Parent()->ClientOrigin(), f = forma->ClientOrigin();
    return {p.X - f.X, p.Y - f.Y};
}

}  // namespace

TPantallaPrincipal::TPantallaPrincipal(plat::IniFile& config) : config_(config) {}

TPantallaPrincipal::~TPantallaPrincipal() {
    // The control outlives the display when both belong to the main form.
    if (Control) Control->Detach();
}

void TPantallaPrincipal::MostrarError() {
    if (!Avisos) return;
    Avisos->MostrarMensaje(Mensaje("m8"), "", Boton(1), "");
}

bool TPantallaPrincipal::ListarResoluciones(bool servidorDedicado) {
    // ResolucionActual points into this list, so a pointer taken from it holds only until the next
    // call.
    ListaResoluciones.clear();
    // A dedicated server gets one fixed mode, without asking the display or reading the
    // configuration.
    if (servidorDedicado) {
        ListaResoluciones.push_back(std::make_unique<TResoluciones>(1024, 768));
        ResolucionActual = ListaResoluciones.front().get();
        IndiceResolucion = 0;
        return true;
    }
    const plat::DisplayMode escritorio = plat::ModeSource().Desktop();
    const ClasePantallaEscritorio clase = ClaseDeEscritorio(escritorio.width, escritorio.height);
    ClasePantalla = clase.Clase;
    AnchoPorDefecto = clase.AnchoPorDefecto;
    AnchoPorDefecto2 = clase.AnchoPorDefecto2;
    AltoPorDefecto = clase.AltoPorDefecto;
    AnchoMenus = clase.AnchoMenus;
    AltoMenus = clase.AltoMenus;

    for (const TResoluciones& r : FiltrarModos(plat::ModeSource().Modes()))
        ListaResoluciones.push_back(std::make_unique<TResoluciones>(r));
    if (ListaResoluciones.empty()) {
        MostrarError();
        return false;
    }
    const int ultimo = static_cast<int>(ListaResoluciones.size()) - 1;
    // The slider's value is an index into the list, hence the range from 0 to the last entry.
    if (tb_res1jug) {
        tb_res1jug->SetMin(0);
        tb_res1jug->SetMax(ultimo);
        tb_res1jug->SetPosition(0);
    }
    int elegido = -1;
    for (int i = 0; i <= ultimo && elegido < 0; ++i) {
        const TResoluciones& r = *ListaResoluciones[i];
        // The two defaults differ for class 2, 1366 and 1360, so with no width saved a mode of
        // either width can match. The first mode that also has the right height is taken.
        if (config_.ReadInteger("Pantalla", "AnchoP", AnchoPorDefecto) != r.width &&
            config_.ReadInteger("Pantalla", "AnchoP", AnchoPorDefecto2) != r.width)
            continue;
        if (config_.ReadInteger("Pantalla", "AltoP", AltoPorDefecto) == r.height) elegido = i;
    }
    IndiceResolucion = std::max(elegido, 0);
    if (tb_res1jug) tb_res1jug->SetPosition(IndiceResolucion);
    // What the slider's change handler does with its value.
    ResolucionActual = ListaResoluciones[tb_res1jug ? std::clamp(tb_res1jug->Position(), 0, ultimo) : IndiceResolucion].get();
    // Nothing matched, so the chosen entry is itself overwritten with 1024 x 768 and the same size
    // saved, which keeps list, current mode and configuration in agreement.
    if (elegido < 0) {
        *ResolucionActual = TResoluciones(1024, 768);
        config_.WriteInteger("Pantalla", "AnchoP", 1024);
        config_.WriteInteger("Pantalla", "AltoP", 768);
        config_.UpdateFile();
    }
    // Scales are relative to a 1024 x 768 layout: 1920 x 1080 gives 1.875 and 1.40625.
    // AplicarResolucion later replaces them with those of the race surface.
    EscalaX = ResolucionActual->width / 1024.0;
    EscalaY = ResolucionActual->height / 768.0;
    return true;
}

// Opens the screen first and the drawing surface after it; a failure of either returns false, on
// which CambiarModoPantalla falls back or gives up.
bool TPantallaPrincipal::Inicializar(bool completa) {
    const int w = ResolucionActual ? ResolucionActual->width : 1024;
    const int h = ResolucionActual ? ResolucionActual->height : 768;
    // The window holds the whole form, frame included.
    const int sw = !completa && Forma ? Forma->Width() : w;
    const int sh = !completa && Forma ? Forma->Height() : h;
    const bool abierta = AbrirPantalla ? AbrirPantalla(sw, sh, ProfundidadColor, completa)
                                       : plat::OpenScreen(sw, sh, ProfundidadColor, completa);
    if (!abierta) return false;
    plat::Screen->SetSize(sw, sh);
    if (Control) Control->Attach(DXDraw);
    // A race surface size stored by AplicarResolucion survives a mode change; before there is one,
    // the surface takes the mode's size.
    return anchoSuperficie_ > 0 ? DXDraw.Initialize(anchoSuperficie_, altoSuperficie_, ProfundidadColor)
                                : DXDraw.Initialize(w, h, ProfundidadColor);
}

void TPantallaPrincipal::CambiarModoPantalla(bool completa) {
    // No frame is drawn while the display is re-created; the timer runs
    // again afterwards only if it ran before (the game loop starts it).
    const bool temporizador = DXTimer && DXTimer->Enabled();
    if (DXTimer) DXTimer->SetEnabled(false);
    DXDraw.Finalize();
    RefrescarPaleta();

    OpcionesDirectDraw& o = Opciones;
    if (config_.ReadBool("Pantalla", "AceleracionHardware", true)) {
        o.doDirectX7Mode = o.doHardware = true;
        o.doSystemMemory = false;
        if (config_.ReadBool("Pantalla", "do3D", true)) o.do3D = true;
    } else {
        o.do3D = o.doHardware = o.doDirectX7Mode = false;
        o.doSystemMemory = true;
    }
    if (completa) {
        if (Forma) {
            // The window's place is noted before full screen moves it. colocacionGuardada_ keeps a
            // start in a window from applying bounds that were never stored.
            colocacion_[0] = Forma->Left(), colocacion_[1] = Forma->Top();
            colocacion_[2] = Forma->Width(), colocacion_[3] = Forma->Height();
            colocacionGuardada_ = true;
            Forma->SetBorderStyle(plat::bsNone);
            Forma->SetBounds(0, 0, Forma->Width(), Forma->Height());
        }
        if (Control) Control->SetCursor(plat::crNone);
        o.doFullScreen = true;
        o.doFlip = false;
    } else {
        if (Forma) {
            // The window manager's frame is the window's frame: the form
            // draws no caption of its own inside it.
            Forma->SetBorderStyle(plat::bsNone);
            if (colocacionGuardada_) Forma->SetBounds(colocacion_[0], colocacion_[1], colocacion_[2], colocacion_[3]);
        }
        if (Control) Control->SetCursor(plat::crDefault);
        o.doFullScreen = false;
        o.doFlip = true;
    }
    // Comes after the bounds are restored, so the mode's size wins over the saved one.
    if (Forma && ResolucionActual) {
        Forma->SetClientWidth(ResolucionActual->width);
        Forma->SetClientHeight(ResolucionActual->height);
    }
    o.doSelectDriver = config_.ReadBool("Pantalla", "doSelectDriver", true);
    o.doAllowReboot = config_.ReadBool("Pantalla", "doAllowReboot", true);
    o.doWaitVBlank = config_.ReadBool("Pantalla", "doWaitVBlank", false);
    o.doAllowPalette256 = config_.ReadBool("Pantalla", "doAllowPalette256", true);
    o.doRetainedMode = config_.ReadBool("Pantalla", "doRetainedMode", false);
    o.doZBuffer = config_.ReadBool("Pantalla", "doZBuffer", false);

    completa_ = completa;
    if (!Inicializar(completa)) {
        // Back to a window, say so, and try once more; a second failure ends the program.
        DXDraw.Finalize();
        if (Control) Control->SetCursor(plat::crDefault);
        if (Forma) Forma->SetBorderStyle(plat::bsNone);
        o.doFullScreen = false;
        // The layout below goes by completa_ and not by the argument, so a fall back from full
        // screen is centred like any window.
        completa_ = false;
        MostrarError();
        if (!Inicializar(false)) {
            // This return skips the end of the method, so the timer stays stopped and no frame is
            // drawn on surfaces that do not exist.
            SuperficiesValidas = false;
            if (SalirConError) SalirConError(Mensaje("m8") + " (" + plat::LastVideoError() + ")");
            return;
        }
    }
    if (Forma && !completa_) Forma->CenterOn(nullptr);
    if (Forma && completa_) Forma->SetBounds(0, 0, Forma->Width(), Forma->Height());
    if (Paginas && Forma) {
        // The race box keeps its place on the form while the pages move.
        const plat::TPoint antes = Control ? OrigenEnForma(*Control, Forma) : plat::TPoint{};
        // The pages reach 4 pixels past the form at the left, top and right and 25 below: a client
        // area of 1024 x 768 gives 1032 x 797.
        Paginas->SetBounds(-4, -4, Forma->ClientWidth() + 8, Forma->ClientHeight() + 29);
        if (Control) {
            const plat::TPoint ahora = OrigenEnForma(*Control, Forma);
            // If the pages moved from 0 to -4, the difference is 4 and the box shifts 4 to the
            // right inside them, so it stays put on the form.
            Control->SetBounds(Control->Left() + antes.X - ahora.X, Control->Top() + antes.Y - ahora.Y,
                               Control->Width(), Control->Height());
        }
    }
    if (ReiniciarAgua) ReiniciarAgua();
    SuperficiesValidas = true;
    // Last, so that the first new frame finds the surfaces ready and the layout done.
    if (DXTimer) DXTimer->SetEnabled(temporizador);
}

void TPantallaPrincipal::AplicarResolucion(int cw, int ch, bool extendida, bool servidorDedicado, bool minimizado) {
    // No race is drawn in these cases, so surface, scales and layout stay as they were.
    if (servidorDedicado || minimizado) return;
    const int mw = ResolucionActual ? ResolucionActual->width : 1024;
    const int mh = ResolucionActual ? ResolucionActual->height : 768;
    auto a16 = [](int32_t v) { return static_cast<int>(static_cast<int16_t>(v)); };
    const int w0 = a16(config_.ReadInteger("Pantalla", "AnchoP", AnchoPorDefecto));
    const int h0 = a16(config_.ReadInteger("Pantalla", "AltoP", AltoPorDefecto));
    // Without extendida the normal width is the limit. With it the limit is MaxAncho, 2048 unless
    // set, and a circuit no wider than that gets a surface of its own full size.
    const int a = extendida ? a16(config_.ReadInteger("Pantalla", "MaxAncho", 2048)) : w0;
    const GeometriaCarrera g = CalcularSuperficie(w0, h0, a, cw, ch, mw, mh);

    anchoSuperficie_ = g.AnchoSuperficie;
    altoSuperficie_ = g.AltoSuperficie;
    DXDraw.Initialize(g.AnchoSuperficie, g.AltoSuperficie, ProfundidadColor);
    if (Control) {
        const plat::TPoint o = OrigenEnForma(*Control, Forma);
        // The geometry is in form coordinates while SetBounds counts from the parent, so the
        // parent's offset is taken off.
        Control->SetBounds(g.Left - o.X, g.Top - o.Y, g.Width, g.Height);
    }
    // Done after Initialize, so the sprites draw into the back buffer of the new size.
    if (Sprites) Sprites->SetSurface(&DXDraw.Back());
    // From here the scales follow the surface and not the mode: a surface 2048 wide gives EscalaX
    // 2 and puts the chat line at Left 24.
    EscalaX = DXDraw.Width() / 1024.0;
    EscalaY = DXDraw.Height() / 768.0;
    if (te_Chat) {
        te_Chat->SetLeft(static_cast<int>(rtl::Round(12 * EscalaX)));
        te_Chat->SetTop(static_cast<int>(rtl::Round(728 * EscalaY)));
    }
    // Called last, when the new surface size and scales are there for it to use.
    if (CalcularDisposicion) CalcularDisposicion();
}
