/*
 * Makes one control move another by installing three mouse handlers on the grip, which replace
 * those already there and share one drag state that lives as long as they do.
 */
#include "shell/arrastre_dialogo.h"

#include <memory>

using namespace plat;

void ArrastrarPorMarco(TForm* form, TShape* marco) { ArrastrarControl(marco, form); }

void ArrastrarControl(TControl* agarre, TControl* movido) {
    struct Estado {
        bool arrastrando = false;
        TPoint ultimo;
    };
    auto estado = std::make_shared<Estado>();
    agarre->OnMouseDown = [=](TObject*, TMouseButton b, TShiftState, int x, int y) {
        if (b != mbLeft) return;
        estado->arrastrando = true;
        // Positions are kept in screen coordinates because the grip may move along with `movido`,
        // which shifts its client coordinates under a still mouse.
        estado->ultimo = agarre->ClientToScreen({x, y});
    };
    agarre->OnMouseMove = [=](TObject*, TShiftState, int x, int y) {
        if (!estado->arrastrando) return;
        const TPoint p = agarre->ClientToScreen({x, y});
        movido->SetBounds(movido->Left() + p.X - estado->ultimo.X, movido->Top() + p.Y - estado->ultimo.Y,
                          movido->Width(), movido->Height());
        estado->ultimo = p;
    };
    agarre->OnMouseUp = [=](TObject*, TMouseButton b, TShiftState, int, int) {
        if (b == mbLeft) estado->arrastrando = false;
    };
}
