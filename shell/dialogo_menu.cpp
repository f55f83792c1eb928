#include "shell/dialogo_menu.h"

#include "shell/arrastre_dialogo.h"
#include "shell/estado_programa.h"
#include "shell/principal.h"

using namespace plat;

namespace dialogo {

namespace {
TFont Fuente(int tamano) {
    TFont f;
    f.Name = "Verdana";
    f.Height = tamano;
    f.Color = clWhite;
    return f;
}
}  // namespace

TShape* Preparar(TForm* form, int ancho, int alto, const std::string& marco) {
    form->SetBorderStyle(bsNone);
    form->SetColor(clBlack);
    form->SetFormStyle(fsStayOnTop);
    form->SetClientWidth(ancho);
    form->SetClientHeight(alto);
    auto* s = new TShape(form);
    s->SetName(marco);
    s->SetParent(form);
    s->SetBounds(0, 0, ancho, alto);
    s->Brush().Color = clBlack;
    s->Pen().Color = clSilver;
    ArrastrarPorMarco(form, s);
    auto* t = new TTransparentWnd(form);
    t->SetName("TransparentWnd");
    t->Percent = 15;
    t->AutoOpaque = true;
    return s;
}

TLabel* Etiqueta(TForm* form, const std::string& nombre, const std::string& texto, int x, int y, int tamano) {
    auto* l = new TLabel(form);
    l->SetName(nombre);
    l->SetParent(form);
    l->SetFont(Fuente(tamano));
    l->SetTransparent(true);
    l->SetCaption(texto);
    l->SetLeft(x);
    l->SetTop(y);
    return l;
}

TSpeedButton* Boton(TForm* form, const std::string& nombre, const std::string& texto, int x, int y, int ancho,
                    int alto) {
    auto* b = new TSpeedButton(form);
    b->SetName(nombre);
    b->SetParent(form);
    b->SetFlat(true);
    b->SetFont(Fuente(-11));
    b->SetCaption(texto);
    b->SetBounds(x, y, ancho, alto);
    return b;
}

void AlMostrar(TForm* form, bool inclusoServidor) {
    if (F_Principal && F_Principal != form) {
        form->SetLeft(F_Principal->Left() + (F_Principal->Width() - form->Width()) / 2);
        form->SetTop(F_Principal->Top() + (F_Principal->Height() - form->Height()) / 2);
    } else {
        form->CenterOn(nullptr);
    }
    auto* t = dynamic_cast<TTransparentWnd*>(form->FindComponent("TransparentWnd"));
    if (t && VentanasTransparentes() && (inclusoServidor || !EsServidorDedicado)) t->Apply();
}

}  // namespace dialogo
