// The garage page's controls: made on the sheet, or taken from the main
// form when it already owns one of that name, and their events.
#include <string>
#include <tuple>

#include "menus/controles_pagina.h"
#include "menus/lugares_menu.h"
#include "menus/pagina_box.h"
#include "platform/forms/edits.h"
#include "shell/trans_comp.h"

using namespace plat;

namespace {

// The grid panel on the right of the page (its rows under the session
// bar), the chat panel under it; the set-up panel on the left.
constexpr int kXParrilla = 524, kYParrilla = 116, kPasoFila = 40;
// Each row pairs a check box name with its caption, and its position sets its place on the page:
// CrearOpcionesSesion puts index i in column i % 3 and row i / 3. Reordering rows moves the
// switches but doesn't change what they do, because ClickOpcion finds a switch by name. \xF3 is a
// single-byte accented o.
constexpr const char* kOpciones[8][2] = {
    {"bcb_colisiones", "colisiones"},        {"bcb_estrategia", "mantener estrategia"},
    {"bcb_gasolina", "consumo gasolina"},    {"bcb_ruedas", "desgaste ruedas"},
    {"bcb_simulacion", "simulaci\xF3n"},     {"bcb_nuevos_jugadores", "nuevos jugadores"},
    {"bcb_setups_bloqueados", "setups bloqueados"}, {"bcb_repostar", "permitir repostajes"},
};

}  // namespace

// The session, options and environment are kept by reference and must outlive the page. All
// controls have to exist before EnlazarEventos runs, because it looks them up by name and uses the
// result without a null test.
TPaginaBox::TPaginaBox(TComponent& dueno, TWinControl& pagina, SesionCarrera& sesion, OpcionesCarrera& opciones,
                       EntornoBox& entorno)
    : Sesion(sesion), Opciones(opciones), Entorno(entorno), dueno_(dueno), pagina_(pagina) {
    pagina_.SetColor(clBlack);
    CrearControles();
    EnlazarEventos();
}

// The template body is in this source file, so another source file can't use Crear with a new
// control type unless it is instantiated here. Callers use the returned pointer at once, without
// testing it.
template <class T>
T* TPaginaBox::Crear(const std::string& nombre, int x, int y, int ancho, int alto) {
    return ControlEnPagina<T>(dueno_, pagina_, nombre, x, y, ancho, alto);
}

// Unlike the other controls, these buttons take no coordinates from the caller: their box is
// looked up by name under "Boxes". A new button therefore needs an entry there as well as a call
// here.
TSpeedButton* TPaginaBox::BotonPagina(const std::string& nombre) {
    const lugares::Caja c = lugares::Boton("Boxes", nombre);
    auto* b = Crear<TSpeedButton>(nombre, c.x, c.y, c.ancho, c.alto);
    EstiloBotonPagina(*b);
    return b;
}

// CrearPanelSetUp and CrearOpcionesSesion also fill the member pointers (tb_*, bcb_*) that
// EnlazarEventos and the option code use directly.
void TPaginaBox::CrearControles() {
    CrearParrilla();
    CrearPanelSetUp();
    CrearOpcionesSesion();
}

// Every row control's name ends in its row number. FilaDeControl reads that last digit back to
// find the row, so the suffix has to remain a single digit from 1 to 8.
void TPaginaBox::CrearParrilla() {
    for (int r = 1; r <= FilasParrilla; ++r) {
        const std::string n = std::to_string(r);
        // Rows are 40 pixels apart: row 1 starts at y 116 and row 8 at 116 + 7 * 40 = 396.
        const int y = kYParrilla + (r - 1) * kPasoFila;
        Crear<TImage>("i_Parrilla" + n, kXParrilla, y, 36, 36);
        Crear<TImage>("i_Tipo" + n, kXParrilla + 40, y, 16, 16)->SetTransparent(true);
        // Black stands out on both the leader's red and the others' grey.
        auto* posicion = Crear<TLabel>("l_PosicionPiloto" + n, kXParrilla + 40, y + 18, 18, 16);
        posicion->SetAlignment(taCenter);
        posicion->Font().Color = clBlack;
        Crear<TLabel>("l_NumeroPiloto" + n, kXParrilla + 60, y, 22, 16)->SetAlignment(taCenter);
        auto* nombre = Crear<TLabel>("l_NombrePiloto" + n, kXParrilla + 86, y, 110, 16);
        // The name label is opaque because MostrarParrilla signals the driver's state through its
        // background: white, the info colour or silver.
        nombre->SetTransparent(false);
        nombre->Font().Color = clBlack;
        Crear<TLabel>("l_EscuderiaPiloto" + n, kXParrilla + 86, y + 18, 110, 16);
        Crear<TImage>("i_BanderaPiloto" + n, kXParrilla + 200, y, 20, 20);
        Crear<TLabel>("l_VueltasPiloto" + n, kXParrilla + 224, y, 30, 16);
        Crear<TLabel>("l_RankPiloto" + n, kXParrilla + 256, y, 40, 16);
        // The rank bar is two labels: a grey 30 x 10 frame and, one pixel inside it, a 28 x 8 bar.
        // The bar is created second so that it lies over the frame, and the free pixel on each
        // side makes the border.
        auto* marco = Crear<TLabel>("l_FRankPiloto" + n, kXParrilla + 256, y + 20, 30, 10);
        marco->SetTransparent(false);
        marco->SetColor(clGray);
        auto* barra = Crear<TLabel>("l_CRankPiloto" + n, kXParrilla + 257, y + 21, 28, 8);
        barra->SetTransparent(false);
        Crear<TLabel>("l_TiempoPiloto" + n, kXParrilla + 300, y, 130, 16);
        Crear<TLabel>("l_DiferenciaPiloto" + n, kXParrilla + 300, y + 18, 130, 16);
    }
    // The scroll arrows at the grid's right edge, the refresh between them.
    Crear<TImgBtn>("ib_ParrillaArriba", 966, kYParrilla, 24, 24);
    // This puts the arrow at y 116 + 280 + 12 = 408, so its 24 pixels end at 432, level with the
    // bottom of the pictures in row 8.
    Crear<TImgBtn>("ib_ParrillaAbajo", 966, kYParrilla + 7 * kPasoFila + 12, 24, 24);
    auto* refrescar = Crear<TSpeedButton>("sb_Refrescar", 966, kYParrilla + 3 * kPasoFila + 8, 24, 24);
    refrescar->SetCaption("R");
    EstiloBotonPagina(*refrescar);
    // The session bar above the grid: the session in progress is marked by
    // its picture under its button.
    const char* sesiones[3][3] = {{"sb_Practica", "i_Practicas", "practica"},
                                  {"sb_Clasificacion", "i_Clasificacion", "clasificacion"},
                                  {"sb_Carrera", "i_Carrera", "carrera"}};
    // The game mode decides which show: they keep what it made of them.
    for (int k = 0; k < 3; ++k) {
        const int x = kXParrilla + k * 116;
        // The visible state has to be read before Crear, while a lookup can still tell whether the
        // control was already there. A control that did not exist yet starts hidden.
        auto* antes = C<TControl>(sesiones[k][1]);
        const bool marcada = antes && antes->Visible();
        auto* marca = Crear<TImage>(sesiones[k][1], x, 84, 110, 26);
        marca->SetStretch(true);
        marca->SetTransparent(true);
        marca->SetVisible(marcada);
        // The same is done for the button: its state is read before BotonPagina and put back after
        // it.
        antes = C<TControl>(sesiones[k][0]);
        const bool visible = antes && antes->Visible();
        auto* b = BotonPagina(sesiones[k][0]);
        // A caption the button already has is kept; the built-in word only fills an empty one.
        if (b->Caption().empty()) b->SetCaption(sesiones[k][2]);
        b->SetVisible(visible);
        // The mark picture shares the bar with the button, so the button is raised to stay above
        // it.
        b->BringToFront();
    }
    // The session clock beside the bar: the time left of the session (the
    // minutes left to reach the grid before a race), and the time of day.
    for (const auto& [n, x, ancho] : {std::tuple{"l_Tiempo", kXParrilla + 350, 64}, {"l_Hora", kXParrilla + 418, 52}}) {
        auto* reloj = Crear<TLabel>(n, x, 88, ancho, 20);
        reloj->SetAlignment(taCenter);
        // A clock that already shows a time keeps it; only a new, empty one gets the placeholder.
        if (reloj->Caption().empty()) reloj->SetCaption("--:--");
    }
    for (const auto& [n, texto] : {std::pair{"sb_opciones", "opciones"}, {"sb_chat2", "chat"}, {"sb_res_carrera", "resultados"}})
        BotonPagina(n)->SetCaption(texto);
    // The chat panel: 19 rows of sender and text, and its arrows.
    const int yChat = 470;
    // Chat rows carry two-digit numbers, l_n01 to l_n19 and l_m01 to l_m19. EnlazarEventos and
    // Fila2 build the same names, and FilasChat repeats the count of 19, so all of them must
    // change together.
    for (int r = 1; r <= 19; ++r) {
        const std::string n = (r < 10 ? "0" : "") + std::to_string(r);
        // By the VCL convention a negative height is the character height in pixels, so 9-pixel
        // letters fit the 11-pixel row.
        Crear<TLabel>("l_n" + n, kXParrilla, yChat + (r - 1) * 11, 80, 11)->Font().Height = -9;
        Crear<TLabel>("l_m" + n, kXParrilla + 82, yChat + (r - 1) * 11, 350, 11)->Font().Height = -9;
    }
    Crear<TImgBtn>("ib_ChatArriba", 966, yChat, 24, 24);
    // The lower arrow starts at 470 + 209 - 24 = 655 and ends at 679, flush with the last chat
    // row.
    Crear<TImgBtn>("ib_ChatAbajo", 966, yChat + 19 * 11 - 24, 24, 24);
    // The page's picture shows under what is typed, in the chat's colour.
    Crear<TTransEdit>("e_chat", kXParrilla, yChat + 19 * 11 + 2, 420, 20)->SetTransparent(true);
    // The private chat mark stays hidden until IniciarChatPrivado shows it.
    Crear<TImage>("i_ChatPrivado", kXParrilla + 424, yChat + 19 * 11 + 4, 16, 16)->SetVisible(false);
    // MostrarParrilla shows only the rows that have a car and hides none, so the rows must start
    // hidden or the unused ones would stand empty on the page.
    OcultarParrilla();
}

// The panel is laid out from the top with a running y: six slider rows from 122 in steps of 26,
// the tyre row at 278 and the wheel diagram at 308. An extra slider row pushes the tyre row and
// the diagram down, but not the record block, whose top is fixed at 524.
void TPaginaBox::CrearPanelSetUp() {
    Crear<TLabel>("l_jugador", 36, 84, 300, 18);
    Crear<TImage>("i_coche", 452, 82, 36, 36);
    // One slider row: the names of its four controls, its caption text and the slider's range. The
    // padlock names are listed again in EnlazarEventos, which wires their clicks.
    struct Fila {
        const char* candado;
        const char* nombre;  // the caption's label, as the language files name it
        const char* titulo;
        const char* deslizador;
        const char* etiqueta;
        int minimo, maximo;
    } filas[] = {
        {"i_Kers", "l_setup_kers", "k.e.r.s.", "tb_kers", "l_valor_kers", 0, 100},
        {"i_Relacion", "l_setup_cambio", "cambio", "tb_Relacion", "l_relacion", 0, 100},
        {"i_Direccion", "l_setup_alerones", "alerones", "tb_Direccion", "l_direccion", 1, 64},
        {"i_Traccion", "l_setup_traccion", "traccion", "tb_Traccion", "l_Traccion", 1, 64},
        {"i_ABS", "l_setup_abs", "abs", "tb_ABS", "l_ABS", 1, 64},
        {"i_gasolina", "l_setup_gasolina", "gasolina", "tb_Gasolina", "l_Gasolina", 1, 180},
    };
    // Each row: the padlock, the caption, the slider and its value (the
    // KERS switch before its slider).
    int y = 122;
    // These run parallel to filas: row n's slider is stored through entry n. A row added or moved
    // in one list must be added or moved in the other, or a member would point at the wrong
    // slider.
    TTrackBar** destinos[] = {&tb_kers, &tb_Relacion, &tb_Direccion, &tb_Traccion, &tb_ABS, &tb_Gasolina};
    int i = 0;
    for (const Fila& f : filas) {
        Crear<TImage>(f.candado, 36, y + 2, 16, 16);
        Crear<TLabel>(f.nombre, 58, y + 2, 78, 16)->SetCaption(f.titulo);
        TTrackBar* t = Crear<TTrackBar>(f.deslizador, 180, y, 180, 20);
        // The slider's current position is passed back in, so only its limits change. The ranges
        // differ: two sliders start at 0, the others at 1, and fuel goes up to 180.
        t->SetParams(t->Position(), f.minimo, f.maximo);
        Crear<TLabel>(f.etiqueta, 366, y + 2, 126, 16);
        *destinos[i++] = t;
        y += 26;
    }
    // The coordinates are those of the first row (y 122), in the gap between the caption, which
    // ends at 136, and the slider, which starts at 180. Moving the k.e.r.s. row means moving this
    // too.
    bcb_kers = Crear<TBitCheckBox>("bcb_kers", 140, 123, 36, 18);
    // y has already moved past the fuel row, so y - 26 + 18 goes back to it: 278 - 26 + 18 = 270,
    // at the lower edge of the fuel slider. The x is the slider's left end.
    Crear<TLabel>("l_maxgasolina", 180, y - 26 + 18, 6, 12)->SetCaption("|");
    L("l_maxgasolina")->SetVisible(false);
    // Compounds and wheels.
    Crear<TImage>("i_Ruedas", 36, y + 2, 16, 16);
    Crear<TLabel>("l_setup_ruedas", 58, y + 2, 78, 16)->SetCaption("ruedas");
    // The three compound boxes are kept in members because EnlazarEventos ties each one to its
    // number: 0, 1 and 2.
    bcb_blandas = Crear<TBitCheckBox>("bcb_blandas", 140, y + 1, 36, 18);
    Crear<TLabel>("l_RuedasBlandas", 178, y + 2, 62, 16)->SetCaption("blandas");
    bcb_duras = Crear<TBitCheckBox>("bcb_duras", 244, y + 1, 36, 18);
    Crear<TLabel>("l_RuedasDuras", 282, y + 2, 50, 16)->SetCaption("duras");
    bcb_agua = Crear<TBitCheckBox>("bcb_agua", 336, y + 1, 36, 18);
    Crear<TLabel>("l_RuedasAgua", 374, y + 2, 60, 16)->SetCaption("mojado");
    Crear<TImage>("i_RuedasElegidas", 452, y - 2, 24, 24)->SetTransparent(true);
    // The wheel diagram around the car, the set-up file buttons beside it.
    y += 30;
    // The picture is centred between the wheels: they span x 170 to 320, and 227 + 18 gives the
    // same middle, 245.
    Crear<TImage>("i_coche_ruedas", 227, y + 20, 36, 36);
    // x is a page position, while y is an offset from the top of the diagram: 0 for the upper pair
    // and 52 for the lower.
    const struct {
        const char* forma;
        const char* etiqueta;
        int x, y;
    } ruedas[] = {{"s_DI", "l_DI", 170, 0}, {"s_DD", "l_DD", 300, 0}, {"s_TI", "l_TI", 170, 52}, {"s_TD", "l_TD", 300, 52}};
    for (const auto& r : ruedas) {
        auto* s = Crear<TShape>(r.forma, r.x, y + r.y, 20, 30);
        // Wheels start grey and their labels at "--/--", so nothing looks like a reading before
        // there is one.
        s->Brush().Color = clGray;
        // Left wheels' labels on their left, right wheels' on their right.
        Crear<TLabel>(r.etiqueta, r.x < 200 ? r.x - 46 : r.x + 26, y + r.y + 8, 42, 16)->SetCaption("--/--");
    }
    BotonPagina("sb_guardar")->SetCaption("guardar");
    BotonPagina("sb_cargar")->SetCaption("cargar");
    // The circuit record and ghost block.
    const int yr = 524;
    // Everything down to the forecast is placed from yr, so the whole lower block moves with that
    // one number.
    Crear<TImage>("i_circuito", 36, yr, 120, 80);
    Crear<TLabel>("l_Nombre", 166, yr, 210, 16);
    Crear<TLabel>("l_Record", 166, yr + 18, 80, 16);
    Crear<TLabel>("l_AutorRecord", 250, yr + 18, 126, 16);
    Crear<TImage>("i_fantasma", 166, yr + 40, 36, 36);
    Crear<TLabel>("l_Fantasma", 206, yr + 40, 80, 16);
    Crear<TLabel>("l_AutorFantasma", 290, yr + 40, 90, 16);
    Crear<TLabel>("l_FechaFantasma", 206, yr + 58, 80, 16);
    Crear<TLabel>("l_NombreFantasma", 290, yr + 58, 90, 16);
    Crear<TImgBtn>("ib_FantasmaIzq", 400, yr + 44, 24, 24);
    Crear<TImgBtn>("ib_FantasmaDer", 428, yr + 44, 24, 24);
    Crear<TBitCheckBox>("bcb_Fantasma", 388, yr, 112, 18)->SetCaption("fantasma");
    Crear<TBitCheckBox>("bcb_Trazada", 388, yr + 20, 112, 18)->SetCaption("trazada");
    // The laps of each session beside the forecast, each under its caption.
    Crear<TLabel>("LabelNumVueltas", 336, yr + 88, 150, 16)->SetCaption("vueltas");
    // Each row holds the caption label, the value label and the caption text. The value label gets
    // no text here.
    const char* sesiones[3][3] = {{"l_LNumVueltasPrac", "l_NumVueltasPrac", "practica"},
                                  {"l_LNumVueltasClasi", "l_NumVueltasClasi", "clasificacion"},
                                  {"l_LNumVueltasCarre", "l_NumVueltasCarre", "carrera"}};
    for (int k = 0; k < 3; ++k) {
        // The rows fall at y 632, 652 and 672, with the number to the right of its caption.
        Crear<TLabel>(sesiones[k][0], 336, yr + 108 + k * 20, 110, 16)->SetCaption(sesiones[k][2]);
        Crear<TLabel>(sesiones[k][1], 450, yr + 108 + k * 20, 40, 16);
    }
    // The weather forecast: its picture in a frame, both open the forecast dialog.
    auto* marco = Crear<TShape>("s_meteo0", 34, yr + 84, 291, 92);
    // The frame is 291 x 92 and the picture 287 x 88, set two pixels in, so a black edge shows all
    // round. The picture is created after the frame so that it lies on top.
    marco->Brush().Color = clBlack;
    marco->Pen().Color = clGray;
    Crear<TImage>("i_meteo_box", 36, yr + 86, 287, 88);
}

void TPaginaBox::CrearOpcionesSesion() {
    for (int i = 0; i < 8; ++i) {
        // The switches fill three columns, row by row: index 4, bcb_simulacion, gets x 32 + 1 *
        // 156 = 188 and y 436 + 1 * 22 = 458.
        auto* b = Crear<TBitCheckBox>(kOpciones[i][0], 32 + (i % 3) * 156, 436 + (i / 3) * 22, 156, 20);
        b->SetCaption(kOpciones[i][1]);
    }
    // The boxes are looked up again by name to fill the members that ClickOpcion and
    // OpcionesRecibidas read directly.
    bcb_colisiones = C<TBitCheckBox>("bcb_colisiones");
    bcb_estrategia = C<TBitCheckBox>("bcb_estrategia");
    bcb_gasolina = C<TBitCheckBox>("bcb_gasolina");
    bcb_ruedas = C<TBitCheckBox>("bcb_ruedas");
    bcb_simulacion = C<TBitCheckBox>("bcb_simulacion");
    bcb_nuevos_jugadores = C<TBitCheckBox>("bcb_nuevos_jugadores");
    bcb_setups_bloqueados = C<TBitCheckBox>("bcb_setups_bloqueados");
    bcb_repostar = C<TBitCheckBox>("bcb_repostar");
    bcb_ping = C<TBitCheckBox>("bcb_ping");
    // The ping switch has no place in the page's layout. If the form has none, a hidden one owned
    // by dueno_ is made, because MostrarParrilla reads bcb_ping->Checked() without a null test.
    if (!bcb_ping) {
        bcb_ping = new TBitCheckBox(&dueno_);
        bcb_ping->SetName("bcb_ping");
        bcb_ping->SetVisible(false);
    }
}

// The handlers capture this, while the controls belong to dueno_ and can outlast the page, so none
// of them may fire once the page is gone.
void TPaginaBox::EnlazarEventos() {
    for (int r = 1; r <= FilasParrilla; ++r) {
        const std::string n = std::to_string(r);
        for (const char* base : {"i_Parrilla", "i_Tipo", "l_PosicionPiloto", "l_NumeroPiloto", "l_NombrePiloto",
                                 "l_EscuderiaPiloto", "i_BanderaPiloto", "l_VueltasPiloto", "l_RankPiloto",
                                 "l_CRankPiloto", "l_FRankPiloto", "l_TiempoPiloto", "l_DiferenciaPiloto"}) {
            // All thirteen controls of a row share the same handlers. These pass on the sender,
            // and the row is worked out later from its name, so a click anywhere in the row
            // counts.
            auto* c = C<TControl>(base + n);
            c->OnClick = [this](TObject* s) { ParrillaClick(s); };
            // The right button comes through OnMouseDown, and the other buttons are ignored there
            // so that a left click isn't handled twice.
            c->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState, int, int) {
                if (b == mbRight) ParrillaBotonDerecho(s);
            };
        }
        // Only these two pictures can be dragged or dropped on, the same two whose drag mode
        // MostrarParrilla sets.
        for (const char* base : {"i_Parrilla", "i_Tipo"}) {
            auto* c = C<TControl>(base + n);
            c->OnEndDrag = [this](TObject* s, TObject* t, int, int) { EndDrag(s, t); };
            c->OnDragOver = [](TObject*, TObject* origen, int, int, TDragState, bool& acepta) {
                // A drag from any picture is accepted here. EndDrag makes the real check and
                // ignores a source or target that gives no car.
                acepta = dynamic_cast<TImage*>(origen) != nullptr;
            };
        }
    }
    C<TControl>("ib_ParrillaArriba")->OnClick = [this](TObject*) { ib_ParrillaArribaClick(); };
    C<TControl>("ib_ParrillaAbajo")->OnClick = [this](TObject*) { ib_ParrillaAbajoClick(); };
    C<TSpeedButton>("sb_Refrescar")->OnClick = [this](TObject*) { MostrarParrilla(); };
    C<TControl>("ib_FantasmaIzq")->OnClick = [this](TObject*) { ib_FantasmaIzqClick(); };
    C<TControl>("ib_FantasmaDer")->OnClick = [this](TObject*) { ib_FantasmaDerClick(); };
    C<TBitCheckBox>("bcb_Trazada")->OnClick = [this](TObject*) { bcb_TrazadaClick(); };
    C<TSpeedButton>("sb_opciones")->OnClick = [this](TObject*) { sb_opcionesClick(); };
    C<TSpeedButton>("sb_chat2")->OnClick = [this](TObject*) { sb_chatClick(); };
    C<TSpeedButton>("sb_res_carrera")->OnClick = [this](TObject*) { sb_res_carreraClick(); };
    C<TImage>("i_meteo_box")->OnClick = [this](TObject*) { i_meteo_boxClick(); };
    // The frame reacts to a press of any button, so the border around the forecast picture works
    // like the picture itself.
    C<TShape>("s_meteo0")->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { i_meteo_boxClick(); };
    C<TImage>("i_ChatPrivado")->OnClick = [this](TObject*) { i_ChatPrivadoClick(); };
    C<TControl>("ib_ChatArriba")->OnClick = [this](TObject*) { ib_ChatArribaClick(); };
    C<TControl>("ib_ChatAbajo")->OnClick = [this](TObject*) { ib_ChatAbajoClick(); };
    // r is captured by value, so each row's handler keeps its own number. A click opens a link in
    // the text, and a right press opens the menu for it.
    for (int r = 1; r <= 19; ++r) {
        auto* l = L(std::string("l_m") + (r < 10 ? "0" : "") + std::to_string(r));
        l->OnClick = [this, r](TObject*) { ChatClickFila(r); };
        l->OnMouseDown = [this, r](TObject*, TMouseButton b, TShiftState, int, int) {
            if (b == mbRight) ChatDerechoClickFila(r);
        };
    }
    C<TSpeedButton>("sb_guardar")->OnClick = [this](TObject*) { sb_guardarClick(); };
    C<TSpeedButton>("sb_cargar")->OnClick = [this](TObject*) { sb_cargarClick(); };
    // The lambda stores only the pointer; that holds because the names are string literals, which
    // live as long as the program.
    for (const char* candado : {"i_Kers", "i_Relacion", "i_Direccion", "i_Traccion", "i_ABS", "i_Ruedas", "i_gasolina"})
        C<TImage>(candado)->OnClick = [this, candado](TObject*) { ClickCandado(candado); };
    // The number tells the handler which compound was chosen. A box also passes itself, while the
    // labels below pass nullptr for the same compound.
    const std::pair<TBitCheckBox*, int> compuestos[] = {{bcb_blandas, 0}, {bcb_duras, 1}, {bcb_agua, 2}};
    for (auto [casilla, n] : compuestos) casilla->OnClick = [this, casilla, n](TObject*) { bcb_TipoRuedasClick(n, casilla); };
    const std::pair<const char*, int> etiquetas[] = {{"l_RuedasBlandas", 0}, {"l_RuedasDuras", 1}, {"l_RuedasAgua", 2}};
    for (auto [nombre, n] : etiquetas) L(nombre)->OnClick = [this, n](TObject*) { bcb_TipoRuedasClick(n, nullptr); };
    // The four wheels and their labels all make the same call with no wheel given, so pressing one
    // is the same as pressing another.
    for (const char* rueda : {"s_DI", "s_DD", "s_TI", "s_TD", "l_DI", "l_DD", "l_TI", "l_TD"})
        C<TControl>(rueda)->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { AplicarCambioRuedas(); };
    bcb_kers->OnClick = [this](TObject*) {
        // The assignment runs from right to left, so both fields of the car get the box's state.
        // MostrarParrilla reads TieneKers to colour the car's number. With no player car only the
        // panel is updated.
        if (Sesion.CocheJugador) Sesion.CocheJugador->SetUpKers = Sesion.CocheJugador->TieneKers = bcb_kers->Checked();
        ActualizarKers();
    };
    EnlazarDeslizadores();
    // These eight share ClickOpcion, which tells them apart by name. bcb_ping is left out: it is
    // only read when the grid is drawn.
    for (TBitCheckBox* b : {bcb_colisiones, bcb_estrategia, bcb_gasolina, bcb_ruedas, bcb_simulacion,
                            bcb_nuevos_jugadores, bcb_setups_bloqueados, bcb_repostar})
        b->OnClick = [this, b](TObject*) { ClickOpcion(b); };
}
