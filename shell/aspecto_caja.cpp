/*
 * Builds and styles the parts the small dialogs share: the frame and translucency factories give
 * each new component the form as its owner, and the other helpers change a form or window that
 * already exists.
 */
#include "shell/aspecto_caja.h"

#include "shell/estado_programa.h"
#include "shell/principal.h"

using namespace plat;

TFont FuenteCaja() {
    TFont f;
    f.Name = "Verdana";
    f.Height = -16;
    f.Color = clWhite;
    return f;
}

TShape* Marco(TForm* form, const std::string& name) {
    auto* s = new TShape(form);
    s->SetName(name);
    s->Brush().Style = bsClear;
    s->Pen().Color = clSilver;
    return s;
}

TTransparentWnd* Translucencia(TForm* form) {
    auto* t = new TTransparentWnd(form);
    t->SetName("TransparentWnd");
    t->Percent = 15;
    t->AutoOpaque = true;
    return t;
}

void Borderless(TForm* form, int w, int h) {
    form->SetBorderStyle(bsNone);
    form->SetColor(clBlack);
    form->SetFormStyle(fsStayOnTop);
    form->SetClientWidth(w);
    form->SetClientHeight(h);
}

void CentrarEnPrincipal(TForm* form) {
    if (!F_Principal) {
        form->CenterOn(nullptr);
        return;
    }
    // Uses the form's present size, so set that first. A box 400 wide over a main form at left 100
    // and 1000 wide goes to 100 + (1000 - 400) / 2 = 400.
    form->SetLeft(F_Principal->Left() + (F_Principal->Width() - form->Width()) / 2);
    form->SetTop(F_Principal->Top() + (F_Principal->Height() - form->Height()) / 2);
}

void Traslucir(TTransparentWnd* t) {
    if (!VentanasTransparentes() || EsServidorDedicado) return;
    t->Apply();
    // The box stays readable over any page: the page shows through its rim only.
    if (auto* f = dynamic_cast<TForm*>(t->Owner())) f->SetOpaqueInterior(kBordeTranslucido);
}

