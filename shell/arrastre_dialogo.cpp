#include "shell/arrastre_dialogo.h"

#include <memory>

using namespace plat;

void ArrastrarPorMarco(TForm* form, TShape* marco) {
    struct Estado {
        bool arrastrando = false;
        TPoint ultimo;
    };
    auto estado = std::make_shared<Estado>();
    marco->OnMouseDown = [=](TObject*, TMouseButton b, TShiftState, int x, int y) {
        if (b != mbLeft) return;
        estado->arrastrando = true;
        estado->ultimo = marco->ClientToScreen({x, y});
    };
    marco->OnMouseMove = [=](TObject*, TShiftState, int x, int y) {
        if (!estado->arrastrando) return;
        const TPoint p = marco->ClientToScreen({x, y});
        form->SetBounds(form->Left() + p.X - estado->ultimo.X, form->Top() + p.Y - estado->ultimo.Y, form->Width(),
                        form->Height());
        estado->ultimo = p;
    };
    marco->OnMouseUp = [=](TObject*, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft) estado->arrastrando = false;
    };
}
