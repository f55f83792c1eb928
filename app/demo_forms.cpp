/*
 * Shows a window filled with standard controls, plus a translucent tool window, on a 1024x768 SDL
 * screen. The main form builds its controls in its constructor and joins them with small handlers.
 * The entry function sets up video, shows both windows, then either runs the message loop or
 * handles messages once and saves a picture. Both ways end by freeing the forms before SDL is shut
 * down.
 */
#include "app/demo_forms.h"

#include <SDL/SDL.h>

#include <cstdio>

#include "platform/draw/picture.h"
#include "platform/forms/forms.h"

using namespace plat;

namespace {

// Controls are created with the form, or a page of it, as owner and are not deleted here. The
// handlers keep plain pointers to them, so they are valid only while those controls live.
class TF_Demo : public TForm {
public:
    TF_Demo() : TForm(Application) {
        SetName("F_Demo");
        SetCaption("Brakkon - controles");
        SetBorderStyle(bsSingle);
        SetClientWidth(640);
        SetClientHeight(460);
        SetPosition(poScreenCenter);
        SetKeyPreview(true);

        auto* l_Titulo = new TLabel(this);
        l_Titulo->SetName("l_Titulo");
        l_Titulo->SetCaption("&Nombre del piloto:");
        // Zero width and height leave the size to the caption; l_Multi below has a fixed box and
        // turns automatic sizing off.
        l_Titulo->SetBounds(12, 14, 0, 0);
        auto* e_Nombre = new TEdit(this);
        e_Nombre->SetName("e_Nombre");
        e_Nombre->SetBounds(140, 10, 160, 21);
        e_Nombre->SetText("Piloto");
        e_Nombre->SetHint("Escriba su nombre");
        e_Nombre->SetShowHint(true);
        // A label cannot take the focus itself, so the shortcut marked by & in its caption leads
        // to this edit box.
        l_Titulo->SetFocusControl(e_Nombre);
        auto* e_Clave = new TEdit(this);
        e_Clave->SetBounds(310, 10, 100, 21);
        e_Clave->SetPasswordChar('*');
        e_Clave->SetText("secreta");

        auto* b_Aceptar = new TButton(this);
        b_Aceptar->SetName("b_Aceptar");
        b_Aceptar->SetCaption("&Mensaje");
        b_Aceptar->SetBounds(430, 8, 90, 25);
        b_Aceptar->SetDefault(true);
        b_Aceptar->OnClick = [](TObject*) {
            // Accented letters are written as single-byte codes, here and in the other captions,
            // not as UTF-8.
            MessageDlg("Un mensaje modal.\r\nEl bucle sigue vivo detr\xE1s.", mtInformation, {mbOK, mbCancel});
        };
        auto* sb_Salir = new TSpeedButton(this);
        sb_Salir->SetName("sb_Salir");
        sb_Salir->SetCaption("Salir");
        sb_Salir->SetFlat(true);
        sb_Salir->SetCursor(crHandPoint);
        sb_Salir->SetBounds(530, 8, 90, 25);
        sb_Salir->OnClick = [this](TObject*) { Close(); };

        auto* m_Notas = new TMemo(this);
        m_Notas->SetBounds(12, 44, 200, 90);
        m_Notas->Lines().Add("Un memo de varias l\xEDneas,");
        m_Notas->Lines().Add("con ajuste de l\xEDnea y barra.");
        m_Notas->SetScrollBars(ssVertical);

        auto* lb_Circuitos = new TListBox(this);
        lb_Circuitos->SetBounds(224, 44, 140, 90);
        for (const char* c : {"Montmel\xF3", "Jerez", "Monza", "Spa", "Suzuka", "Interlagos", "M\xF3naco"})
            lb_Circuitos->Items().Add(c);
        lb_Circuitos->SetItemIndex(1);

        auto* lb_Colores = new TListBox(this);
        lb_Colores->SetBounds(376, 44, 110, 90);
        lb_Colores->SetStyle(lbOwnerDrawFixed);
        lb_Colores->SetItemHeight(18);
        // The order must match the colour table in the handler below, which is indexed by row.
        for (const char* c : {"rojo", "verde", "azul", "amarillo"}) lb_Colores->Items().Add(c);
        // Draws one row: background, colour swatch, then text. In a row 18 pixels high the swatch
        // is 20 wide and 12 high, and the text starts 6 pixels to its right.
        lb_Colores->OnDrawItem = [lb_Colores](TWinControl*, int i, TRect r, TOwnerDrawState st) {
            static const TColor colors[] = {clRed, clGreen, clBlue, clYellow};
            TCanvas* c = lb_Colores->Canvas();
            c->FillRect(r);
            // The remainder keeps the index inside the four colours if more rows are added; a
            // fifth row would be red again.
            c->Brush.Color = colors[i % 4];
            c->FillRect(MakeRect(r.Left + 2, r.Top + 3, r.Left + 22, r.Bottom - 3));
            // With a clear brush the text is drawn without a box of the swatch's colour behind it.
            c->Brush.Style = bsClear;
            c->Font.Color = (st & odSelected) ? clHighlightText : clWindowText;
            c->TextOut(r.Left + 28, r.Top + 1, lb_Colores->Items()[i]);
        };

        auto* cb_Modo = new TComboBox(this);
        cb_Modo->SetBounds(500, 44, 120, 21);
        cb_Modo->SetStyle(csDropDownList);
        // The literal is split after \xE1 because the next letter, c, is also a hexadecimal digit
        // and would be read as part of the escape.
        cb_Modo->Items().Assign({"Contrarreloj", "Pr\xE1" "cticas", "Carrera"});
        cb_Modo->SetItemIndex(2);
        auto* cb_Editable = new TComboBox(this);
        cb_Editable->SetBounds(500, 74, 120, 21);
        cb_Editable->Items().Assign({"1024x768", "1280x800"});
        cb_Editable->SetText("1024x768");

        auto* chk_Sonido = new TCheckBox(this);
        chk_Sonido->SetCaption("&Sonido");
        chk_Sonido->SetBounds(12, 146, 100, 17);
        chk_Sonido->SetChecked(true);
        auto* chk_Gris = new TCheckBox(this);
        chk_Gris->SetCaption("Tres estados");
        chk_Gris->SetAllowGrayed(true);
        // The third state needs SetAllowGrayed first, as in the line above.
        chk_Gris->SetState(cbGrayed);
        chk_Gris->SetBounds(12, 168, 110, 17);
        auto* rb_A = new TRadioButton(this);
        rb_A->SetCaption("Teclado");
        rb_A->SetBounds(130, 146, 90, 17);
        rb_A->SetChecked(true);
        auto* rb_B = new TRadioButton(this);
        rb_B->SetCaption("Joystick");
        rb_B->SetBounds(130, 168, 90, 17);

        auto* rg_Clima = new TRadioGroup(this);
        rg_Clima->SetCaption("Clima");
        rg_Clima->SetBounds(230, 140, 180, 70);
        rg_Clima->SetColumns(2);
        rg_Clima->Items().Assign({"Seco", "Lluvia", "Nubes", "Variable"});
        rg_Clima->SetItemIndex(0);

        auto* l_Valor = new TLabel(this);
        // Written by hand to match the track bar's starting position of 5; the handler replaces it
        // only when the bar changes.
        l_Valor->SetCaption("Nivel IA: 5");
        l_Valor->SetBounds(424, 140, 0, 0);
        auto* tb_NivelIA = new TTrackBar(this);
        tb_NivelIA->SetBounds(420, 156, 200, 40);
        tb_NivelIA->SetParams(5, 0, 10);
        // Attached after SetParams, so setting the initial range and position does not call it.
        tb_NivelIA->OnChange = [l_Valor, tb_NivelIA](TObject*) {
            l_Valor->SetCaption("Nivel IA: " + std::to_string(tb_NivelIA->Position()));
        };

        auto* pc_Paginas = new TPageControl(this);
        pc_Paginas->SetBounds(12, 220, 400, 140);
        auto* ts_Uno = new TTabSheet(pc_Paginas);
        ts_Uno->SetCaption("Imagen y forma");
        auto* ts_Dos = new TTabSheet(pc_Paginas);
        ts_Dos->SetCaption("Panel");
        // Owned by the page, not the form, so its position counts from the page's corner and it
        // shows only with that page.
        auto* i_Foto = new TImage(ts_Uno);
        i_Foto->SetBounds(8, 8, 96, 96);
        // A drawn picture: a chequered flag.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x) {
                // Six squares of 16 pixels fill the 96-pixel image exactly. An even sum is white,
                // so the top left corner (0,0) is white and (1,0) is black.
                i_Foto->Canvas().Brush.Color = (x + y) % 2 ? clBlack : clWhite;
                i_Foto->Canvas().FillRect(Bounds(x * 16, y * 16, 16, 16));
            }
        auto* s_Circulo = new TShape(ts_Uno);
        s_Circulo->SetShape(stCircle);
        s_Circulo->SetBounds(120, 8, 60, 60);
        s_Circulo->Brush().Color = clRed;
        auto* s_Marco = new TShape(ts_Uno);
        s_Marco->SetBounds(200, 8, 120, 60);
        // A clear brush leaves only the outline, unlike the filled circle beside it.
        s_Marco->Brush().Style = bsClear;
        s_Marco->Pen().Color = clNavy;
        s_Marco->Pen().Width = 2;
        auto* p_Panel = new TPanel(ts_Dos);
        p_Panel->SetBounds(8, 8, 200, 60);
        p_Panel->SetCaption("Un panel");

        auto* sb_Grupo1 = new TSpeedButton(this);
        sb_Grupo1->SetCaption("Uno");
        // Both buttons share group 1, so pressing one releases the other.
        sb_Grupo1->SetGroupIndex(1);
        sb_Grupo1->SetBounds(424, 220, 60, 25);
        sb_Grupo1->SetDown(true);
        auto* sb_Grupo2 = new TSpeedButton(this);
        sb_Grupo2->SetCaption("Dos");
        sb_Grupo2->SetGroupIndex(1);
        sb_Grupo2->SetBounds(488, 220, 60, 25);

        auto* sc_Barra = new TScrollBar(this);
        sc_Barra->SetKind(sbHorizontal);
        sc_Barra->SetBounds(424, 256, 196, 16);
        sc_Barra->SetPageSize(20);

        auto* l_Multi = new TLabel(this);
        l_Multi->SetCaption("Etiqueta de\r\nvarias l\xEDneas\r\nalineada a la derecha");
        l_Multi->SetAlignment(taRightJustify);
        // The fixed width gives the right alignment something to align against; an automatic size
        // would shrink the box to the text.
        l_Multi->SetAutoSize(false);
        l_Multi->SetBounds(424, 284, 196, 60);
        l_Multi->Font().Color = clNavy;
        l_Multi->Font().Style = fsBold;

        auto* menu = new TPopupMenu(this);
        menu->Add("Copiar");
        menu->Add("Pegar");
        l_Multi->SetPopupMenu(menu);

        auto* l_Pie = new TLabel(this);
        l_Pie->SetCaption("Tab recorre los controles; clic derecho sobre la etiqueta azul abre un men\xFA.");
        l_Pie->SetBounds(12, 380, 0, 0);
        auto* t_Reloj = new TTimer(this);
        t_Reloj->SetInterval(1000);
        // The count lives on the heap because the handler outlasts this constructor. The timer's
        // handler and OnDestroy each hold a copy of the pointer, and OnDestroy frees it.
        int* seconds = new int(0);
        t_Reloj->OnTimer = [l_Pie, seconds](TObject*) {
            // Incremented before it is shown, so the first tick writes 1 over the help text.
            l_Pie->SetCaption("Segundos: " + std::to_string(++*seconds));
        };
        OnDestroy = [seconds](TObject*) { delete seconds; };
        // Comes last, when the controls and handlers, OnDestroy included, are in place.
        DoCreate();
    }
};

// A translucent tool window above the demo.
TForm* MakeToolWindow() {
    // Owned by the application, not by the demo form; the closing loop in RunFormsDemo frees it.
    auto* f = new TForm(Application);
    f->SetName("F_Herramientas");
    f->SetCaption("Herramientas");
    f->SetBorderStyle(bsToolWindow);
    f->SetFormStyle(fsStayOnTop);
    f->SetAlphaBlend(true);
    // 178 of 255 is about 70 percent opaque.
    f->SetAlphaBlendValue(178);
    f->SetBounds(40, 40, 180, 120);
    auto* l = new TLabel(f);
    // Split for the same reason as the combo box text: the c after \xFA would be taken into the
    // escape.
    l->SetCaption("Ventana transl\xFA" "cida\r\nsiempre encima");
    l->SetBounds(8, 8, 0, 0);
    return f;
}

}  // namespace

// An empty name runs the demo interactively; otherwise the name is the picture's file. Returns 0
// on success and 1 when video cannot start or the picture is not saved.
int RunFormsDemo(const std::string& screenshot) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        return 1;
    }
    if (!SDL_SetVideoMode(1024, 768, 32, SDL_SWSURFACE)) {
        std::fprintf(stderr, "SDL: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    Application->SetTitle("Brakkon");
    // Must agree with the video mode set above, since poScreenCenter places the form by this size.
    Screen->SetSize(1024, 768);
    Application->DesktopColor = clTeal;
    auto* demo = new TF_Demo;
    Application->SetMainForm(demo);
    demo->Show();
    MakeToolWindow()->Show();
    int rc = 0;
    if (screenshot.empty()) {
        Application->Run();
    } else {
        // One pass lets both windows paint before the screen is copied to the file.
        Application->ProcessMessages();
        // Through the one atomic picture writer.
        rc = SaveBmp(Surface::Adopt(SDL_GetVideoSurface(), false), screenshot) ? 0 : 1;
    }
    while (Screen->FormCount() > 0) Screen->Forms(Screen->FormCount() - 1)->Free();
    // SDL owns the screen surface and releases it here, so the forms that draw on it are freed
    // first.
    SDL_Quit();
    return rc;
}
