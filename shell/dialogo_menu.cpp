/*
 * Builds the menu dialogs and gives them their common look. A dialog is framed with Preparar,
 * filled through Etiqueta, Boton and Control, and passed to AlMostrar when it is shown, which
 * dresses, centres and blends it. These stages find each other's components by name, so the names
 * are part of the contract. The key helpers wrap the form's OnKeyDown, and the picture helpers cut
 * strips into button and switch images. The skin comes from F_Principal and is left out on a
 * dedicated server.
 */
#include "shell/dialogo_menu.h"

#include "platform/forms/comctrls.h"
#include "platform/forms/edits.h"
#include "platform/forms/lists.h"
#include "platform/input/vk.h"
#include "platform/core/paths.h"
#include "platform/draw/picture.h"
#include "shell/arrastre_dialogo.h"
#include "shell/bit_check_box.h"
#include "shell/estado_programa.h"
#include "shell/graficos_menu.h"
#include "shell/principal.h"
#include "shell/skin.h"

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
    // The form owns the frame and the translucency component, so the caller must not delete the
    // shape it gets back.
    auto* s = new TShape(form);
    s->SetName(marco);
    s->SetParent(form);
    s->SetBounds(0, 0, ancho, alto);
    s->Brush().Color = clBlack;
    s->Pen().Color = clSilver;
    ArrastrarPorMarco(form, s);
    auto* t = new TTransparentWnd(form);
    // AlMostrar looks this name up; without the component the dialog stays opaque.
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
    // Being flat and having a caption is what makes Vestir put a plate behind the button.
    b->SetFlat(true);
    b->SetFont(Fuente(-11));
    b->SetCaption(texto);
    b->SetBounds(x, y, ancho, alto);
    return b;
}

namespace {

// The dialog's controls in the menus' look: fields light on black, switches
// and sliders in the skin's pictures, each button on a grey-framed plate.
void Vestir(TWinControl& padre) {
    // Without a main form, or on a dedicated server, there are no skin pictures, but the colours
    // and plates below are still applied.
    const TGraficosMenu* skin = F_Principal && !EsServidorDedicado ? F_Principal->GraficosMenu.get() : nullptr;
    // Buttons are collected first and given plates after the loop, because a new plate joins the
    // same list of children that the loop walks by index.
    std::vector<TSpeedButton*> botones;
    for (int i = 0; i < padre.ControlCount(); ++i) {
        TControl* c = padre.Controls(i);
        if (auto* e = dynamic_cast<TCustomEdit*>(c)) {
            // Only default colours are replaced, so a colour the dialog chose for itself stays.
            if (e->Color() == clWindow) e->SetColor(clBlack);
            if (ColorToRGB(e->Font().Color) == ColorToRGB(clWindowText)) e->Font().Color = clWhite;
        } else if (auto* b = dynamic_cast<TBitCheckBox*>(c)) {
            b->SetTransparent(true);
            b->SetCtl3D(false);
            if (ColorToRGB(b->Font().Color) == ColorToRGB(clWindowText)) b->Font().Color = clWhite;
            if (skin) skin->PonerGlifos(*b);
        } else if (auto* t = dynamic_cast<TTrackBar*>(c)) {
            if (skin) skin->PonerDeslizador(*t);
        } else if (auto* s = dynamic_cast<TSpeedButton*>(c); s && s->Flat() && !s->Caption().empty()) {
            botones.push_back(s);
        }
        if (auto* w = dynamic_cast<TWinControl*>(c)) Vestir(*w);
    }
    for (TSpeedButton* b : botones) {
        // The name ties plate to button, as in "s_sb_ayuda_menu" for "sb_ayuda_menu", so a later
        // showing finds the plate instead of making a second one.
        const std::string nombre = "s_" + b->Name();
        auto* placa = dynamic_cast<TShape*>(padre.FindComponent(nombre));
        // A plate belongs to the button's owner, usually the form, so for a button inside a panel
        // the search in `padre` does not find it.
        if (!placa && b->Owner()) placa = dynamic_cast<TShape*>(b->Owner()->FindComponent(nombre));
        if (!placa) {
            placa = new TShape(b->Owner());
            placa->SetName(nombre);
            placa->SetParent(&padre);
            placa->Brush().Color = clBlack;
            placa->Pen().Color = clGray;
        }
        // Copied at every showing, so the plate follows a button that was moved, resized or hidden
        // since.
        placa->SetBounds(b->Left(), b->Top(), b->Width(), b->Height());
        placa->SetVisible(b->Visible());
        // The plate may be newer than the button and would otherwise cover it.
        b->BringToFront();
    }
}

}  // namespace

namespace {

// The key answers the dialog unless an open list takes it.
void ResponderConTecla(TForm& form, uint16_t vk, std::function<void()> responder) {
    // With key preview the form gets the key before the focused control, so the answer works from
    // any field.
    form.SetKeyPreview(true);
    TForm* f = &form;
    // The earlier handler is kept and runs first, which lets Esc and Enter both be installed on
    // one form. If it changes the key, this one does not answer.
    auto previo = form.OnKeyDown;
    form.OnKeyDown = [f, previo, vk, responder](TObject* s, uint16_t& tecla, TShiftState estado) {
        if (previo) previo(s, tecla, estado);
        if (tecla != vk) return;
        // The key is left as it is, so the open list receives it and the dialog stays.
        if (auto* lista = dynamic_cast<TComboBox*>(f->ActiveControl()); lista && lista->DroppedDown()) return;
        // Cleared before the answer runs, so the focused control does not handle the key as well.
        tecla = 0;
        if (responder) responder();
    };
}

}  // namespace

void CancelarConEscape(TForm& form, std::function<void()> cancelar) {
    ResponderConTecla(form, VK_ESCAPE, std::move(cancelar));
}

void AceptarConEnter(TForm& form, std::function<void()> aceptar) {
    ResponderConTecla(form, VK_RETURN, std::move(aceptar));
}

void AlMostrar(TForm* form, bool inclusoServidor) {
    Vestir(*form);
    // Runs after the local Vestir, which has already set the colours and made the plates.
    if (F_Principal && F_Principal->GraficosMenu && !EsServidorDedicado) F_Principal->GraficosMenu->Vestir(*form);
    // The help button shows the skin's help picture.
    auto* ayuda = dynamic_cast<TSpeedButton*>(form->FindComponent("sb_ayuda_menu"));
    const IniFile* skin = F_Principal && F_Principal->Skin ? F_Principal->Skin->IniSkin.get() : nullptr;
    // The picture is loaded only while the button has none, so later showings skip the file.
    if (ayuda && skin && ayuda->Glyph().Empty()) {
        const std::string fichero = skin->ReadString("Graficos", "Ayuda", "Ayuda.bmp");
        const auto ruta = IsBareName(fichero) ? Base().Find("Graficos/" + fichero) : std::nullopt;
        if (ruta && ayuda->Glyph().LoadFromFile(ruta->string())) {
            // The text goes only once the picture has loaded, so a missing file leaves a readable
            // button. With no caption, Vestir passes the button over from then on and its plate
            // stays hidden.
            ayuda->SetCaption("");
            if (auto* placa = dynamic_cast<TShape*>(form->FindComponent("s_sb_ayuda_menu"))) placa->SetVisible(false);
        }
    }
    if (F_Principal && F_Principal != form) {
        // Half the difference in size is added to the main form's corner: left 100, width 1032 and
        // a dialog 400 wide give 416.
        form->SetLeft(F_Principal->Left() + (F_Principal->Width() - form->Width()) / 2);
        form->SetTop(F_Principal->Top() + (F_Principal->Height() - form->Height()) / 2);
    } else {
        form->CenterOn(nullptr);
    }
    auto* t = dynamic_cast<TTransparentWnd*>(form->FindComponent("TransparentWnd"));
    if (t && VentanasTransparentes() && (inclusoServidor || !EsServidorDedicado)) {
        t->Apply();
        // The dialog stays readable over any page: the page shows through its
        // rim only, never under its fields and captions.
        form->SetOpaqueInterior(kBordeTranslucido);
    }
}

void PonerTira(TImgBtn& boton, const std::string& fichero) {
    const auto ruta = IsBareName(fichero) ? Base().Find("Graficos/" + fichero) : std::nullopt;
    const Surface tira = ruta ? LoadPicture(ruta->string()) : Surface();
    if (tira.Empty()) return;
    TPicture cuadros[3];
    // Frames are numbered from 1, and all three are cut before the button changes. An unreadable
    // strip has already returned, leaving its old pictures.
    for (int k = 0; k < 3; ++k) cuadros[k].Assign(FotogramaDeTira(tira, k + 1, 3).Sdl());
    boton.SetPic(cuadros[0]);
    boton.SetPicUp(cuadros[1]);
    boton.SetPicDown(cuadros[2]);
}

void PonerGlifos(TBitCheckBox& casilla, const std::string& fichero) {
    const auto ruta = IsBareName(fichero) ? Base().Find("Graficos/" + fichero) : std::nullopt;
    const Surface tira = ruta ? LoadPicture(ruta->string()) : Surface();
    if (tira.Empty()) return;
    // The first frame is the checked state and the second the unchecked one. Each becomes a pair
    // with its grey copy, hence the glyph count of 2 below.
    const TPicture activo = GlifoConGris(FotogramaDeTira(tira, 1, 2)), inactivo = GlifoConGris(FotogramaDeTira(tira, 2, 2));
    casilla.SetCheckedGlyph(&activo);
    casilla.SetCheckedNumGlyphs(2);
    casilla.SetUncheckedGlyph(&inactivo);
    casilla.SetUncheckedNumGlyphs(2);
}

void PonerFlechasLista(TImgBtn& arriba, TImgBtn& abajo) {
    const IniFile* skin = F_Principal && F_Principal->Skin ? F_Principal->Skin->IniSkin.get() : nullptr;
    // Without a skin, or on a dedicated server, both arrows keep the pictures they have.
    if (!skin || EsServidorDedicado) return;
    PonerTira(arriba, skin->ReadString("Repeticiones", "BotonArriba", "Arriba.bmp"));
    PonerTira(abajo, skin->ReadString("Repeticiones", "BotonAbajo", "Abajo.bmp"));
}

}  // namespace dialogo
