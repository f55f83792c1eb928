#include "editor/f_crear_circuito.h"

#include "platform/forms/application.h"
#include "platform/forms/canvas.h"

using namespace plat;

TVistaFondo::TVistaFondo(TComponent* owner, TEditorCircuito& editor) : TGraphicControl(owner), editor_(editor) {
    SetName("Fondo");
}

void TVistaFondo::Paint(TCanvas& canvas) {
    canvas.Brush.Color = clGreen;
    canvas.FillRect(Bounds(0, 0, Width(), Height()));
    const plat::Surface& fondo = editor_.Fondo();
    if (!fondo.Empty())
        canvas.CopyRect(Bounds(editor_.Left(), editor_.Top(), fondo.Width(), fondo.Height()), fondo.Sdl(),
                        Bounds(0, 0, fondo.Width(), fondo.Height()));
    if (editor_.PunteroVisible()) {
        const int lado = editor_.Pagina == PaginaPista ? editor_.PaginaSuelo.Estado().AnchoPincel : 36;
        canvas.Brush.Color = clWhite;
        canvas.FrameRect(Bounds(editor_.Puntero().x, editor_.Puntero().y, lado, lado));
    }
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
    if (F_CrearCircuito == this) F_CrearCircuito = nullptr;
}

void TF_CrearCircuito::FormMouseMove(TShiftState shift) {
    shift_ = shift;
    Editor.FormMouseMove();
    Fondo->Invalidate();
    if (AlMover) AlMover();
}
