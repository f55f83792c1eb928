/*
 * Shows the circuit being edited and feeds mouse moves to the editor. A move over the form or its
 * view stores the button and key state, lets the editor handle it, repaints the view and then runs
 * AlMover. The editor asks for the cursor through LeerCursor, so the state has to be stored before
 * the editor runs. Painting composes picture, markers and pointer off screen, copies them out at
 * once and writes the labels last.
 */
#include "editor/f_crear_circuito.h"

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"

using namespace plat;

TVistaFondo::TVistaFondo(TComponent* owner, TEditorCircuito& editor) : TGraphicControl(owner), editor_(editor) {
    SetName("Fondo");
}

void TVistaFondo::Paint(TCanvas& canvas) {
    // The picture and the markers are composed off screen, the markers with
    // their bottom-left pixel as the transparent colour.
    plat::Surface vista(Width(), Height(), 32);
    // Green stays visible wherever the scrolled picture does not cover the view.
    vista.Fill(clGreen);
    const plat::Surface& fondo = editor_.Fondo();
    const int left = editor_.Left(), top = editor_.Top();
    if (!fondo.Empty()) vista.CopyRect({left, top, fondo.Width(), fondo.Height()}, fondo, fondo.Bounds());
    // Without an image a one-pixel frame of ancho by alto is drawn; with one, the image's own size
    // counts and ancho and alto are ignored.
    auto dibujar = [&](const plat::Surface& imagen, int x, int y, int ancho, int alto, plat::Color marco) {
        if (imagen.Empty()) {
            vista.FillRect({x, y, ancho, 1}, marco), vista.FillRect({x, y + alto - 1, ancho, 1}, marco);
            vista.FillRect({x, y, 1, alto}, marco), vista.FillRect({x + ancho - 1, y, 1, alto}, marco);
            return;
        }
        vista.CopyRectKeyed({x, y, imagen.Width(), imagen.Height()}, imagen, imagen.Bounds(),
                            imagen.Pixel(0, imagen.Height() - 1));
    };
    // Markers hold picture coordinates, so the scroll offset is added: X 300 with Left -100 lands
    // at 200.
    if (editor_.CircuitoCargado())
        for (const auto& [nombre, m] : editor_.Marcadores)
            if (m.Visible) dibujar(m.Imagen, m.X + left, m.Y + top, m.Ancho, m.Alto, clYellow);
    if (editor_.PunteroVisible()) {
        const bool suelo = editor_.Pagina == PaginaPista;
        // On the ground page the pointer is a square as wide as the brush, and the empty surface
        // passed below selects the frame drawing.
        const int ancho = suelo ? editor_.PaginaSuelo.Estado().AnchoPincel : editor_.AnchoCuadro();
        const int alto = suelo ? ancho : editor_.AltoCuadro();
        dibujar(suelo ? plat::Surface() : editor_.ImagenPuntero.Clone(), editor_.Puntero().x, editor_.Puntero().y,
                ancho, alto, clWhite);
    }
    canvas.CopyRect(Bounds(0, 0, Width(), Height()), vista.Sdl(), Bounds(0, 0, Width(), Height()));
    // The labels go straight onto the canvas, after the copy that would otherwise cover them.
    if (!editor_.CircuitoCargado()) return;
    canvas.Brush.Style = bsClear;
    canvas.Font.Style = fsBold;
    canvas.Font.SetSize(8);
    for (const auto& [nombre, m] : editor_.Marcadores) {
        if (!m.Visible || m.Etiqueta.empty()) continue;
        canvas.Font.Color = m.ColorEtiqueta;
        canvas.TextOut(m.X + left + m.EtiquetaX, m.Y + top + m.EtiquetaY, m.Etiqueta);
    }
    canvas.Brush.Style = bsSolid;
}

TF_CrearCircuito::TF_CrearCircuito(TComponent* owner, int ancho, int alto) : TForm(owner), Editor(ancho, alto) {
    SetName("F_CrearCircuito");
    SetBorderStyle(bsNone);
    SetBounds(0, 0, ancho, alto);
    SetWindowState(wsMaximized);
    SetColor(clGreen);
    Fondo = new TVistaFondo(this, Editor);
    Fondo->SetParent(this);
    Fondo->SetBounds(0, 0, ancho, alto);
    Editor.LeerCursor = [this] {
        const TPoint p = Application->CursorPos();
        return TCursorEditor{p.X, p.Y, shift_.Contains(ssLeft), shift_.Contains(ssCtrl)};
    };
    auto mover = [this](TObject*, TShiftState shift, int, int) { FormMouseMove(shift); };
    OnMouseMove = mover;
    Fondo->OnMouseMove = mover;
    F_CrearCircuito = this;
    DoCreate();
}

TF_CrearCircuito::~TF_CrearCircuito() {
    // A newer form may have taken the global pointer over, and then it must stay.
    if (F_CrearCircuito == this) F_CrearCircuito = nullptr;
}

void TF_CrearCircuito::FormMouseMove(TShiftState shift) {
    shift_ = shift;
    Editor.FormMouseMove();
    Fondo->Invalidate();
    if (AlMover) AlMover();
}
