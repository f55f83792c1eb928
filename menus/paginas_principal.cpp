// The main form's pages and their controls, at their places on a
// 1024 x 768 form (the creation moves them by the layout offsets), with
// every handler bound.
#include "menus/paginas_principal.h"

#include <string>
#include <tuple>

#include "engine/coche/coche.h"
#include "menus/catalogos.h"
#include "menus/controles_pagina.h"
#include "menus/estilo_bots.h"
#include "menus/garaje_programa.h"
#include "menus/lugares_menu.h"
#include "menus/nombre_jugador.h"
#include "lang/textos_idioma.h"
#include "menus/teclas_jugador.h"
#include "menus/usos_teclas.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/canvas.h"
#include "platform/forms/edits.h"
#include "shell/mensaje.h"
#include "shell/principal.h"
#include "web/banner_web.h"

using namespace plat;

namespace {

// Builds every plain control of the pages. The form goes to the constructor as owner while padre
// is only the visual parent, so a control on any page can later be had with f.Find by its name.
// That makes the name a contract: it has to be unique on the form, and changing it here means
// changing each lookup that uses it.
template <class T>
T* Crear(TF_Principal& f, TWinControl* padre, const std::string& nombre, int x, int y, int w, int h) {
    T* c = new T(&f);
    c->SetName(nombre);
    c->SetParent(padre);
    c->SetBounds(x, y, w, h);
    return c;
}

// Needs f.PageControl to exist already. The tab is hidden, so the user can't change page by
// clicking tabs; pages change only through code such as SetActivePage. The name matters beyond
// lookup, because SeccionDe compares it to choose the skin section for the page's buttons.
TTabSheet* Pagina(TF_Principal& f, const char* nombre, const char* titulo) {
    auto* ts = new TTabSheet(f.PageControl);
    ts->SetName(nombre);
    ts->SetCaption(titulo);
    ts->SetPageControl(f.PageControl);
    ts->SetTabVisible(false);
    ts->SetColor(clBlack);
    return ts;
}

// The 10 x 10 box is only a starting size for a label that fits itself to its text. Callers that
// need a fixed width, such as the clocks and the circuit names, turn AutoSize off and then set the
// bounds again. The label is returned so that a caller can chain a style or a click.
TLabel* Etiqueta(TF_Principal& f, TWinControl* padre, const std::string& nombre, int x, int y,
                 const std::string& texto = "", int puntos = 10, TColor color = clWhite) {
    auto* l = Crear<TLabel>(f, padre, nombre, x, y, 10, 10);
    l->SetTransparent(true);
    l->Font().Name = "Arial";
    l->Font().SetSize(puntos);
    l->Font().Color = color;
    l->SetCaption(texto);
    return l;
}

// The skin section of a page's picture, whose places the page keeps.
std::string SeccionDe(const TWinControl* pagina) {
    // A null parent gives an empty name and so the empty section. The names don't map one to one
    // by spelling: ts_Box reads the section "Boxes". A new page whose buttons are placed by the
    // skin needs a line here, otherwise its buttons are looked up under the empty section.
    const std::string n = pagina ? pagina->Name() : std::string();
    if (n == "ts_Menu") return "Menu";
    if (n == "ts_conexion") return "Conexion";
    if (n == "ts_Circuitos") return "Circuitos";
    if (n == "ts_Jugadores") return "Jugadores";
    if (n == "ts_Box") return "Boxes";
    if (n == "ts_Opciones") return "Opciones";
    return {};
}

// A page button: flat over the plate the page's picture draws at its place
// (the places table), in the menus' white bold.
TSpeedButton* Boton(TF_Principal& f, TWinControl* padre, const std::string& nombre, int x, int y, int w,
                    const std::string& texto, std::function<void()> accion) {
    // The table wins over the arguments: x, y and w count only when it gives no positive width,
    // and the height is then 24. Callers that pass 0, 0, 0 therefore depend on the table for a
    // visible button, while the roster's name buttons bring a fallback, for example 84, 130 and
    // 300 wide for the first row.
    const lugares::Caja lugar = lugares::Boton(SeccionDe(padre), nombre);
    auto* b = lugar.ancho > 0 ? Crear<TSpeedButton>(f, padre, nombre, lugar.x, lugar.y, lugar.ancho, lugar.alto)
                              : Crear<TSpeedButton>(f, padre, nombre, x, y, w, 24);
    b->SetCaption(texto);
    EstiloBotonPagina(*b);
    // An empty accion leaves OnClick unset, so another module can bind it later; wrapping it
    // regardless would throw std::bad_function_call on the first click. The function is captured
    // by value because the parameter is gone by the time of the click.
    if (accion) b->OnClick = [accion](TObject*) { accion(); };
    return b;
}

// A page's title at the left of the header.
TLabel* Titulo(TF_Principal& f, TWinControl* padre, const std::string& nombre, const std::string& texto) {
    TLabel* l = Etiqueta(f, padre, nombre, lugares::Titulo.x, lugares::Titulo.y, texto, 20);
    l->Font().Name = "Verdana";
    l->Font().Style = fsBold;
    return l;
}

// A small arrow for the image buttons (the skin's strips replace it).
TPicture Flecha(bool izquierda) {
    TPicture p;
    p.SetSize(16, 16);
    TCanvas c(p);
    c.Brush.Color = clBlack;
    c.FillRect(MakeRect(0, 0, 16, 16));
    c.Brush.Color = clSilver;
    // Draws the triangle as twelve one-pixel columns, from the base to the tip. Column x runs from
    // row 2 + x / 2 to just before 14 - x / 2, so it is 12 pixels high at x = 0 and 2 at x = 11.
    // For a left arrow the base is at column 13 and the tip at 2; the right arrow mirrors that,
    // from 2 to 13.
    for (int x = 0; x < 12; ++x) {
        const int col = izquierda ? 13 - x : 2 + x;
        c.FillRect(MakeRect(col, 2 + x / 2, col + 1, 14 - x / 2));
    }
    return p;
}

// An arrow of the skin's strips (`lado` their frame size).
TImgBtn* BotonImagen(TF_Principal& f, TWinControl* padre, const std::string& nombre, int x, int y, bool izquierda,
                     std::function<void()> accion, int lado = 24) {
    auto* b = Crear<TImgBtn>(f, padre, nombre, x, y, lado, lado);
    b->SetPic(Flecha(izquierda));
    // As with Boton, an empty accion leaves the click free; the joystick button choosers are made
    // that way.
    if (accion) b->OnClick = [accion](TObject*) { accion(); };
    return b;
}

// A control the form made hidden at its creation, put on a page.
template <class T>
T* Colocar(T* c, TWinControl* padre, int x, int y, int w, int h) {
    // The control must already exist, since c is used without a test. Moving it to the page comes
    // first, so that the bounds are set relative to the page, and it is shown only once it is in
    // place. Returning c lets the caller chain a font or a caption.
    c->SetParent(padre);
    c->SetBounds(x, y, w, h);
    c->SetVisible(true);
    return c;
}

// Each page calls this before making its other controls, which are then laid over the picture. A
// control created earlier than the background would risk being covered by it. Stretching makes a
// skin picture of another size still fill the 1024 x 768 page.
void Fondo(TF_Principal& f, TTabSheet* ts, const char* nombre) {
    auto* i = Crear<TImage>(f, ts, nombre, 0, 0, 1024, 768);
    i->SetStretch(true);
}

// The session clock of a page, in its top bar beside the game's name: the
// time left of the session and the time of day (the tick keeps them).
void Reloj(TF_Principal& f, TTabSheet* ts, const char* tiempo, const char* hora) {
    // The first element spells out std::tuple so that the braces of the second convert to the same
    // type. The time left takes 684 to 748 and the time of day 752 to 804, which leaves four
    // pixels between them.
    for (const auto& [n, x, ancho] : {std::tuple{tiempo, 684, 64}, {hora, 752, 52}}) {
        auto* l = Etiqueta(f, ts, n, x, 18, "--:--", 12);
        // AutoSize goes off before the bounds are set, otherwise the label could shrink back to
        // its text. The fixed width is also what gives the centring an effect, so the digits stay
        // in place as the tick changes them.
        l->SetAutoSize(false);
        l->SetBounds(x, 18, ancho, 22);
        l->SetAlignment(taCenter);
    }
}

void PaginaIntro(TF_Principal& f) {
    // A black background onto which the frame tick reveals the intro picture.
    auto* i = Crear<TImage>(f, f.ts_intro, "i_FondoIntro", 0, 0, 1024, 768);
    i->Canvas().Brush.Color = clBlack;
    i->Canvas().FillRect({0, 0, 1024, 768});
    // A click anywhere on the background skips the rest of the intro and goes to the menu.
    i->OnClick = [&f](TObject*) { f.IrAMenu(); };
    // The logo as the intro reveals it: its colour key already made black.
    TPicture logo;
    // A missing logo file is tolerated: the picture stays empty, i_intro is still created under
    // its name with no size, and the drawing below is skipped.
    if (auto ruta = Base().Find("Graficos/Logo.bmp")) logo.LoadFromFile(ruta->string());
    logo.Transparent = true;
    // Made hidden and kept as a finished picture. Because the logo is drawn as transparent over a
    // black fill, its keyed pixels leave the black showing.
    auto* intro = Crear<TImage>(f, f.ts_intro, "i_intro", 0, 0, logo.Width(), logo.Height());
    intro->SetVisible(false);
    if (!logo.Empty()) {
        TCanvas& c = intro->Canvas();
        c.Brush.Color = clBlack;
        c.FillRect({0, 0, logo.Width(), logo.Height()});
        c.Draw(0, 0, logo);
    }
}

// The entries are labels rather than buttons. A loop gives them all the same look and the same
// four mouse handlers, which tell them apart by sender, and then each gets its own click by name.
void PaginaMenu(TF_Principal& f) {
    TTabSheet* ts = f.ts_Menu;
    Fondo(f, ts, "i_FondoMenu");
    struct Orden {
        const char* nombre;
        const char* texto;
    };
    // The order of the compact menu, at its normal spacing.
    const Orden etiquetas[] = {{"l_CarreraRapida", " JUGAR OFFLINE "}, {"l_Jugar", " UNIRSE ONLINE "},
                               {"l_Opciones", " OPCIONES "},         {"l_EditorCircuitos", " EDITOR CIRCUITOS "},
                               {"l_repeticiones", " VER REPETICION "}, {"l_Creditos", " CREAR ONLINE "},
                               {"l_Salir", " SALIR "}};
    // Seven entries 55 pixels apart stand at 200, 255 and so on down to 530.
    int y = 200;
    for (const Orden& o : etiquetas) {
        TLabel* l = Etiqueta(f, ts, o.nombre, 380, y, o.texto, 20);
        l->Font().Style = fsBold;
        l->SetCursor(crHandPoint);
        l->OnMouseDown = [&f](TObject* s, TMouseButton, TShiftState, int, int) { f.l_RXMouseDown(s); };
        l->OnMouseUp = [&f](TObject* s, TMouseButton, TShiftState, int, int) { f.l_RXMouseUp(s); };
        l->OnMouseEnter = [&f](TObject* s) { f.l_RXMouseEnter(s); };
        l->OnMouseLeave = [&f](TObject* s) { f.l_RXMouseLeave(s); };
        y += 55;
    }
    // Binds by name and silently passes over a name that has no label, so a misspelt entry shows
    // up only as a menu line that doesn't react.
    auto enlazar = [&f](const char* nombre, std::function<void()> accion) {
        if (auto* l = f.Find<TLabel>(nombre)) l->OnClick = [accion](TObject*) { accion(); };
    };
    enlazar("l_Jugar", [&f] { f.IrAConexion(); });
    enlazar("l_Creditos", [&f] { f.l_CreditosClick(); });
    enlazar("l_CarreraRapida", [&f] { f.l_CarreraRapidaClick(); });
    enlazar("l_EditorCircuitos", [&f] { f.l_EditorCircuitosClick(); });
    enlazar("l_Opciones", [&f] { MostrarPaginaOpciones(f); });
    enlazar("l_repeticiones", [&f] {
        // The callback is tested at the moment of the click, not here, so it may be assigned after
        // the pages are built. While it is unset, the entry does nothing.
        if (f.Acciones.AbrirRepeticiones) f.Acciones.AbrirRepeticiones();
    });
    enlazar("l_Salir", [&f] { f.l_SalirClick(); });
    Boton(f, ts, "sb_sulka", 0, 0, 0, "campeonatos patrocinados", [&f] { f.sb_sulkaClick(); });
    // The skin's name between its arrows, in the footer.
    BotonImagen(f, ts, "ib_SkinIzq", 40, 724, true, [&f] { f.ib_SkinIzqClick(); });
    // The label spans 68 to 238, between the left arrow's end at 64 and the right arrow's start at
    // 242, and long names stay centred between the two. It belongs to the form and is only placed
    // here, so its text is not set.
    Colocar(f.l_skin, ts, 68, 728, 170, 16)->Font().Color = clWhite;
    f.l_skin->SetTransparent(true);
    f.l_skin->SetAlignment(taCenter);
    BotonImagen(f, ts, "ib_SkinDer", 242, 724, false, [&f] { f.ib_SkinDerClick(); });
    Colocar(f.l_skin_by, ts, 800, 745, 200, 16)->Font().Color = clSilver;
    f.l_skin_by->SetTransparent(true);
}

// Mixes fields the form already has, te_Equipo and te_IP, with controls made here. Going back from
// this page leads to the intro, not to the menu.
void PaginaConexion(TF_Principal& f) {
    TTabSheet* ts = f.ts_conexion;
    Fondo(f, ts, "i_FondoConexion");
    Titulo(f, ts, "l_conexion", "conexion");
    Etiqueta(f, ts, "l_buscar_jugador", 240, 24, "", 10);
    Boton(f, ts, "sb_AtrasConexion", 0, 0, 0, "atras", [&f] { f.IrAIntro(); });
    // The team name and the address to join; the search and the join are
    // the lobby's (bound with the web pages).
    Etiqueta(f, ts, "l_nombre_equipo", 40, 660, "equipo", 10, clSilver);
    Colocar(f.te_Equipo, ts, 110, 658, 160, 20);
    Etiqueta(f, ts, "l_ip_puerto_unirse", 290, 660, "ip:puerto", 10, clSilver);
    Colocar(f.te_IP, ts, 370, 658, 200, 20);
    // The skin's text colour is light: the fields are dark under it.
    for (TTransEdit* e : {f.te_Equipo, f.te_IP}) e->SetColor(clBlack);
    // The player search: the lobby binds it.
    Colocar(Crear<TTransEdit>(f, ts, "te_BuscarJugador", 620, 658, 170, 20), ts, 620, 658, 170, 20)->SetColor(clBlack);
    f.Find<TTransEdit>("te_BuscarJugador")->Font().Color = clWhite;
    // Passing {} leaves the click unset, whereas the three buttons below get a real handler that
    // does nothing. Code that tests whether OnClick is set will see the difference.
    Boton(f, ts, "sb_BuscarJugador", 0, 0, 0, "buscar jugador", {});
    Boton(f, ts, "sb_chat", 0, 0, 0, "chat", [] {});
    Boton(f, ts, "sb_BuscarPartidas", 0, 0, 0, "buscar", [] {});
    Boton(f, ts, "sb_SiguienteConexion", 0, 0, 0, "siguiente", [] {});
}

// One nombre yields three controls: l_titulo_ plus the name, tb_ plus the name, and l_ plus the
// name for the value. The cambio callback looks two of them up by those names, so the prefixes
// must stay as they are.
void Deslizador(TF_Principal& f, TWinControl* padre, const std::string& nombre, const std::string& titulo, int y,
                int minimo, int maximo, std::function<void()> cambio) {
    Etiqueta(f, padre, "l_titulo_" + nombre, 528, y, titulo, 9, clSilver);
    auto* tb = Crear<TTrackBar>(f, padre, "tb_" + nombre, 680, y - 2, 220, 20);
    // The order is position, minimum, maximum, so the slider starts at its minimum. OnChange is
    // bound afterwards, which means this first setting doesn't run cambio and the value label
    // stays blank until the position changes.
    tb->SetParams(minimo, minimo, maximo);
    Etiqueta(f, padre, "l_" + nombre, 910, y, "", 9);
    tb->OnChange = [cambio](TObject*) { cambio(); };
}

// A caption and a slider of the form's own, in a row of the weather block.
void FilaMeteo(TF_Principal& f, TWinControl* ts, const char* titulo, const char* texto, TTrackBar* tb, int y) {
    // Unlike Deslizador, this takes a slider that already exists and sets neither its range nor
    // its handler; the caller binds OnChange. The slider ends at 390, and the caller puts any
    // value label at 400.
    Etiqueta(f, ts, titulo, 40, y, texto, 9, clSilver);
    Colocar(tb, ts, 150, y - 2, 240, 20);
}

// Builds the circuit choice at the top, the circuit's data and game modes on the left, the session
// sliders on the right and the weather below. Much of it is created blank, and handlers find the
// controls by name, often with a number from 1 to 5 at the end.
void PaginaCircuitos(TF_Principal& f) {
    TTabSheet* ts = f.ts_Circuitos;
    Fondo(f, ts, "i_FondoCircuitos");
    Titulo(f, ts, "l_circuito", "circuitos");
    Reloj(f, ts, "l_TiempoC", "l_HoraC");
    // Five previews, each with its circuit's name under it; the selection
    // frame lies on the preview, its number in the corner.
    for (int i = 1; i <= 5; ++i) {
        // Previews start at 64, 246, 428, 610 and 792; a step of 182 for a width of 176 leaves six
        // pixels between them. The last one ends at 968, just before the right arrow at 970.
        const int x = 64 + (i - 1) * 182;
        const std::string n = std::to_string(i);
        auto* prev = Crear<TImage>(f, ts, "i_PrevCircuito" + n, x, 88, 176, 132);
        prev->SetStretch(true);
        prev->OnClick = [&f](TObject* s) { f.i_PrevCircuitoClick(s); };
        auto* sel = Crear<TImage>(f, ts, "i_SelCircuito" + n, x, 88, 176, 132);
        sel->SetStretch(true);
        sel->SetTransparent(true);
        // The frame covers the whole preview and so receives its clicks. It passes the preview as
        // sender, so the handler sees the same object whether or not a frame lies on top.
        sel->OnClick = [&f, prev](TObject*) { f.i_PrevCircuitoClick(prev); };
        // The number on a dark corner of the picture, whatever the picture.
        TLabel* l = Etiqueta(f, ts, "l_SelCircuito" + n, x + 146, 88, "", 12, clYellow);
        l->Font().Style = fsBold;
        l->SetTransparent(false);
        l->SetColor(clBlack);
        // Here the label itself is the sender, so i_PrevCircuitoClick has to cope with
        // l_SelCircuito controls as well as i_PrevCircuito ones.
        l->OnClick = [&f](TObject* s) { f.i_PrevCircuitoClick(s); };
        TLabel* nombre = Etiqueta(f, ts, "l_NombrePrevCircuito" + n, x, 224, "", 9);
        nombre->SetAutoSize(false);
        nombre->SetBounds(x, 224, 176, 16);
        nombre->SetAlignment(taCenter);
    }
    BotonImagen(f, ts, "ib_CiruitoIzquierda", 34, 142, true, [&f] { f.ib_CiruitoIzquierdaClick(); });
    BotonImagen(f, ts, "ib_CiruitoDerecha", 970, 142, false, [&f] { f.ib_CiruitoDerechaClick(); });
    Etiqueta(f, ts, "l_buscar_circuito", 64, 248, "", 12, clYellow);

    Etiqueta(f, ts, "l_CircuitoNombre", 40, 296, "", 18)->Font().Style = fsBold;
    Etiqueta(f, ts, "l_creador_circuito", 40, 334, "autor", 9, clSilver);
    Etiqueta(f, ts, "l_autor", 120, 334, "", 10, clSilver);
    Etiqueta(f, ts, "l_email", 40, 354, "e-mail", 9, clSilver);
    Etiqueta(f, ts, "l_emailautor", 120, 354, "", 10, clSilver);
    Etiqueta(f, ts, "l_record_circuito", 40, 378, "record", 9, clSilver);
    Etiqueta(f, ts, "l_VueltaRapida", 120, 376, "", 12, clYellow);

    // The game modes; the chosen one's picture lies on its button.
    Etiqueta(f, ts, "l_tipo_juego", 40, 410, "modo de juego", 10, clSilver);
    Boton(f, ts, "sb_mjContrareloj", 0, 0, 0, "contrareloj", [&f] { f.sb_mjContrarelojClick(); });
    Boton(f, ts, "sb_mjCarrera", 0, 0, 0, "carrera", [&f] { f.sb_mjCarreraClick(); });
    Boton(f, ts, "sb_mjCampeonato", 0, 0, 0, "campeonato", [&f] { f.sb_mjCampeonatoClick(); });
    // n + 5 skips the five characters of "sb_mj", so "sb_mjCarrera" gives the image name
    // "i_mjCarrera". The place is read from the table again, under the same section that Boton
    // used, which keeps each picture on its button, four pixels in from the left edge.
    for (const char* n : {"sb_mjContrareloj", "sb_mjCarrera", "sb_mjCampeonato"}) {
        const lugares::Caja b = lugares::Boton("Circuitos", n);
        auto* i = Crear<TImage>(f, ts, std::string("i_mj") + (n + 5), b.x + 4, b.y, 28, 28);
        i->SetTransparent(true);
        i->SetCenter(true);
    }

    // Makes the callback that writes a slider's position into its label, such as "15 min" with
    // minutos or "15" without. It looks both controls up at each change because neither exists yet
    // when the callback is made: the argument is evaluated before Deslizador creates them. The
    // names are kept as bare pointers, so pass string literals only.
    auto etiqueta = [&f](const char* tb, const char* l, bool minutos) {
        return [&f, tb, l, minutos] {
            auto* t = f.Find<TTrackBar>(tb);
            auto* e = f.Find<TLabel>(l);
            if (t && e) e->SetCaption(std::to_string(t->Position()) + (minutos ? " min" : ""));
        };
    };
    Etiqueta(f, ts, "l_opciones_circuito", 528, 296, "sesiones", 10, clSilver);
    // The name appears twice in each call, bare for the creation and prefixed for the callback. If
    // the two drift apart, the callback either finds nothing and leaves the label blank or writes
    // into another slider's label.
    Deslizador(f, ts, "VueltasPractica", "vueltas practica", 330, 1, 250,
               etiqueta("tb_VueltasPractica", "l_VueltasPractica", false));
    Deslizador(f, ts, "TiempoPractica", "tiempo practica", 360, 1, 120,
               etiqueta("tb_TiempoPractica", "l_TiempoPractica", true));
    Deslizador(f, ts, "VueltasClasificacion", "vueltas clasificacion", 390, 1, 250,
               etiqueta("tb_VueltasClasificacion", "l_VueltasClasificacion", false));
    Deslizador(f, ts, "TiempoClasificacion", "tiempo clasificacion", 420, 1, 120,
               etiqueta("tb_TiempoClasificacion", "l_TiempoClasificacion", true));
    Deslizador(f, ts, "VueltasCarrera", "vueltas carrera", 450, 1, 250,
               etiqueta("tb_VueltasCarrera", "l_VueltasCarrera", false));
    Deslizador(f, ts, "TiempoCarrera", "tiempo parrilla", 480, 1, 10,
               etiqueta("tb_TiempoCarrera", "l_TiempoCarrera", true));
    Deslizador(f, ts, "TiempoFinCarrera", "tiempo fin carrera", 510, 1, 30,
               etiqueta("tb_TiempoFinCarrera", "l_TiempoFinCarrera", true));

    // The weather: the tendency, a random start, the start value (its own
    // slider and the one that drives it) and the amount of change.
    Etiqueta(f, ts, "l_meteo", 40, 484, "meteorologia", 10, clSilver);
    auto* tendencia = Crear<TImage>(f, ts, "i_TendenciaMeteo", 40, 508, 32, 32);
    tendencia->OnClick = [&f](TObject*) { f.i_TendenciaMeteoClick(); };
    Colocar(f.bcb_MeteoAleatoria, ts, 84, 514, 200, 20)->SetCaption("meteo aleatoria");
    f.bcb_MeteoAleatoria->SetTransparent(true);
    f.bcb_MeteoAleatoria->SetCtl3D(false);
    f.bcb_MeteoAleatoria->Font().Name = "Verdana";
    // By the Windows font convention a negative height measures the characters in pixels, without
    // the extra leading; 11 pixels is about 8 points at 96 dpi.
    f.bcb_MeteoAleatoria->Font().Height = -11;
    f.bcb_MeteoAleatoria->Font().Color = clWhite;
    f.bcb_MeteoAleatoria->OnClick = [&f](TObject*) { f.bcb_MeteoAleatoriaClick(); };
    FilaMeteo(f, ts, "l_valor_meteo", "lluvia inicial", f.tb_ValorMeteo, 556);
    Colocar(f.l_ValorMeteo, ts, 400, 556, 60, 16)->Font().Color = clWhite;
    f.l_ValorMeteo->SetTransparent(true);
    f.tb_ValorMeteo->OnChange = [&f](TObject*) {
        // The slider's scale takes 127 as the whole, so dividing by 1.27 turns it into a
        // percentage: 127 shows "100 %" and 64 gives 50.39, shown as "50 %". The format drops the
        // decimals.
        f.l_ValorMeteo->SetCaption(rtl::FormatFloat("0 %", f.tb_ValorMeteo->Position() / 1.27));
    };
    FilaMeteo(f, ts, "l_valor_meteo2", "lluvia", f.tb_ValorMeteo2, 586);
    f.tb_ValorMeteo2->OnChange = [&f](TObject*) { f.tb_ValorMeteo2Change(); };
    FilaMeteo(f, ts, "l_cambios_meteo", "cambios", f.tb_CambiosLluvia, 616);
    Colocar(f.l_valor_cambios_meteo, ts, 400, 616, 60, 16)->Font().Color = clWhite;
    f.l_valor_cambios_meteo->SetTransparent(true);
    // This slider is already a percentage, so its position is shown unscaled: 30 reads "30 %".
    f.tb_CambiosLluvia->OnChange = [&f](TObject*) {
        f.l_valor_cambios_meteo->SetCaption(std::to_string(f.tb_CambiosLluvia->Position()) + " %");
    };

    Boton(f, ts, "sb_AtrasCircuitos", 0, 0, 0, "atras", [&f] { f.sb_AtrasCircuitosClick(); });
    Boton(f, ts, "sb_SiguienteCircuitos", 0, 0, 0, "siguiente", [&f] { f.sb_SiguienteCircuitosClick(); });
}

// The profile's sounds, input devices (humans) and bot style and AI lap
// (bots); the refresh fills them, each roster shows its own.
void PaginaJugadoresPerfil(TF_Principal& f, TTabSheet* ts) {
    Etiqueta(f, ts, "l_sonidos", 36, 566, "sonidos", 10, clYellow);
    struct Sonido {
        const char* titulo;
        const char* etiqueta;
        const char* flecha;
    };
    // The order is significant, because the index k is what CambiarSonido receives. The last
    // column is separate from the label names since they don't always match: derrape has the label
    // l_SonidoDerrape but arrows named ib_JugDerrapIzq and ib_JugDerrapDer.
    const Sonido sonidos[5] = {{"motor", "l_SonidoMotor", "Motor"},   {"derrape", "l_SonidoDerrape", "Derrap"},
                               {"golpe", "l_SonidoGolpe", "Golpe"},   {"hierba", "l_SonidoHierba", "Hierba"},
                               {"arena", "l_SonidoArena", "Arena"}};
    // Rows run from 588 to 676, 22 apart for arrows 20 high. The arrows' handlers take k by value,
    // as the loop's counter no longer exists when they are clicked.
    for (int k = 0; k < 5; ++k) {
        const int y = 588 + k * 22;
        Etiqueta(f, ts, std::string("l_sonido_") + sonidos[k].titulo, 36, y + 2, sonidos[k].titulo, 9, clSilver);
        BotonImagen(f, ts, std::string("ib_Jug") + sonidos[k].flecha + "Izq", 112, y, true,
                    [&f, k] { f.CambiarSonido(k, -1); }, 20);
        Etiqueta(f, ts, sonidos[k].etiqueta, 138, y + 2, "", 10);
        BotonImagen(f, ts, std::string("ib_Jug") + sonidos[k].flecha + "Der", 372, y, false,
                    [&f, k] { f.CambiarSonido(k, +1); }, 20);
    }

    Etiqueta(f, ts, "l_teclado", 424, 432, " teclas ", 10, clYellow);
    Etiqueta(f, ts, "l_joystick", 724, 432, " controles ", 10, clYellow);
    // Local helper for the check boxes. The action gets no sender, so a handler that needs the
    // box's state has to read it from the form.
    auto casilla = [&f, ts](const char* nombre, int x, int y, int w, const char* texto, std::function<void()> accion) {
        auto* b = ControlEnPagina<TBitCheckBox>(f, *ts, nombre, x, y, w, 20);
        b->SetCaption(texto);
        b->OnClick = [accion](TObject*) { accion(); };
        return b;
    };
    // The device is passed as an index: 0 for the keyboard, 1 for the mouse and 2 for the
    // joystick. The numbers must agree with what ElegirDispositivo expects.
    casilla("bcb_Teclado", 424, 454, 96, "teclado", [&f] { f.ElegirDispositivo(0); });
    casilla("bcb_raton", 524, 454, 90, "raton", [&f] { f.ElegirDispositivo(1); });
    casilla("bcb_JoyStick", 618, 454, 100, "joystick", [&f] { f.ElegirDispositivo(2); });
    casilla("bcb_inv_direc", 424, 478, 150, "invertir direccion", [&f] { f.bcb_inv_direcClick(); });
    casilla("bcb_MarchaAtras", 578, 478, 130, "marcha atras", [&f] { f.bcb_MarchaAtrasClick(); });
    casilla("bcb_FFB", 724, 478, 150, "force feedback", [&f] { f.bcb_FFBClick(); });
    auto* joy = ControlEnPagina<TTrackBar>(f, *ts, "tb_JoyStick", 724, 454, 120, 20);
    // Starts at 0 in a range of 0 to 15, which agrees with the "0" first shown in
    // l_IndiceJoyStick. The handler is bound after this, so the setting itself doesn't count as a
    // choice.
    joy->SetParams(0, 0, 15);
    joy->OnChange = [&f](TObject*) { f.tb_JoyStickChange(); };
    Etiqueta(f, ts, "l_IndiceJoyStick", 852, 456, "0", 10);

    // The bot's set, its driving style (left) and car (right), and its AI lap.
    BotonImagen(f, ts, "ib_CBotGrafIzq", 424, 454, true, [&f] { f.CambiarCategoriaBots(-1); }, 20);
    Etiqueta(f, ts, "l_CategoriaBots", 450, 456, "", 10, clLime);
    BotonImagen(f, ts, "ib_CBotGrafDer", 640, 454, false, [&f] { f.CambiarCategoriaBots(+1); }, 20);
    // The table drives this whole block: names, captions, limits and defaults come from
    // DeslizadoresBot, and so does the column. Reordering its entries moves sliders between
    // columns and changes the index sent to CambiarDeslizadorBot.
    for (size_t k = 0; k < DeslizadoresBot.size(); ++k) {
        const ReglaDeslizadorBot& r = DeslizadoresBot[k];
        const bool estilo = k < 5;  // driver style left, car right
        // The first five entries go down the left column and the rest restart at the top of the
        // right one: k = 4 lands at 424, 584, while k = 5 lands at 716, 488 and k = 6 at 716, 512.
        const int x = estilo ? 424 : 716, y = 488 + static_cast<int>(estilo ? k : k - 5) * 24;
        Etiqueta(f, ts, std::string("l_titulo_") + r.Deslizador, x, y, r.Titulo, 9, clSilver);
        auto* t = ControlEnPagina<TTrackBar>(f, *ts, r.Deslizador, x + 80, y - 2, 130, 20);
        t->SetParams(r.Defecto, r.Minimo, r.Maximo);
        ControlEnPagina<TLabel>(f, *ts, r.Valor, x + 216, y, 60, 16);
        // The speed, acceleration and grip sliders keep the shell's own handlers.
        if (r.Tipo == DeslizadorBot::Nivel)
            t->OnChange = [&f](TObject*) { f.tb_NivelIAChange(); };
        else if (r.Tipo != DeslizadorBot::Velocidad && r.Tipo != DeslizadorBot::Aceleracion &&
                 r.Tipo != DeslizadorBot::Giro)
            t->OnChange = [&f, k](TObject*) { f.CambiarDeslizadorBot(static_cast<int>(k)); };
    }
    Etiqueta(f, ts, "l_titulo_ia", 424, 630, "vuelta ia", 9, clSilver);
    BotonImagen(f, ts, "ib_IAIzq", 424, 648, true, [&f] { f.CambiarFicheroIA(-1); }, 20);
    Etiqueta(f, ts, "l_NombreIA", 450, 650, "", 10);
    Etiqueta(f, ts, "l_AutorIA", 600, 650, "", 10);
    Etiqueta(f, ts, "l_TiempoIA", 720, 650, "", 10);
    Etiqueta(f, ts, "l_FechaIA", 820, 650, "", 10);
    BotonImagen(f, ts, "ib_IADer", 960, 648, false, [&f] { f.CambiarFicheroIA(+1); }, 20);
}

// The driving keys and joystick buttons of the profile on display (humans):
// nine key edits under the devices, seven button choosers under the joystick.
void PaginaJugadoresTeclas(TF_Principal& f, TTabSheet* ts) {
    // Parallel to EditsTeclas: the caption at k describes the edit at k, so the two must keep the
    // same order, and the table may not outgrow these nine texts.
    const char* textosTeclas[] = {"acelerar", "frenar", "izquierda", "derecha", "reiniciar",
                                  "info",     "box",    "kers",      "drs"};
    for (size_t k = 0; k < EditsTeclas.size(); ++k) {
        // Five keys go in the left column and the other four in the right: k = 4 is at 424, 598
        // and k = 5 at 572, 510. With the edit ending at x + 138, the right column stops at 710,
        // just short of the joystick column at 716.
        const int x = k < 5 ? 424 : 572, y = 510 + static_cast<int>(k < 5 ? k : k - 5) * 22;
        Etiqueta(f, ts, EditsTeclas[k].Titulo, x, y + 2, textosTeclas[k], 8, clSilver);
        auto* e = Crear<TTransEdit>(f, ts, EditsTeclas[k].Edit, x + 68, y, 70, 18);
        e->Font().Color = clWhite;
        e->Font().SetSize(8);
        e->SetColor(clBlack);
        e->SetTransparent(true);
    }
    // This list and the captions below it run parallel to SelectoresBoton, so a new chooser needs
    // an entry in all three at the same position.
    const char* titulosBotones[] = {"l_acelerar_joy", "l_frenar_joy", "l_reiniciar_joy", "l_info_joy",
                                    "l_box_joy",      "l_kers_joy",   "l_drs_joy"};
    const char* textosBotones[] = {"acelerar", "frenar", "reiniciar", "info", "box", "kers", "drs"};
    // One column, so that the longest button names of every language
    // ("stick down", "button 16") fit between their arrows.
    for (size_t k = 0; k < SelectoresBoton.size(); ++k) {
        const SelectorBoton& s = SelectoresBoton[k];
        const int x = 716, y = 510 + static_cast<int>(k) * 22;
        Etiqueta(f, ts, titulosBotones[k], x, y + 2, textosBotones[k], 8, clSilver);
        // Both arrows are made without a click. The width is tight: this arrow ends at x + 86, the
        // name takes x + 88 to x + 180 and the other arrow starts at x + 182.
        BotonImagen(f, ts, s.Izquierda, x + 66, y, true, {}, 20);
        // The starting text is a different button for each row, NombreBoton(1) to NombreBoton(7),
        // until a profile's own choice replaces it.
        TLabel* valor = Etiqueta(f, ts, s.Etiqueta, x + 88, y + 2, NombreBoton(static_cast<int>(k) + 1), 8);
        valor->SetAutoSize(false);
        valor->SetBounds(x + 88, y + 2, 92, 16);
        valor->SetAlignment(taCenter);
        BotonImagen(f, ts, s.Derecha, x + 182, y, false, {}, 20);
    }
    // Runs after both loops, when all the key edits and choosers exist. It is given functions
    // instead of values, so the profile, the keys and the drivers are read from the form when
    // needed. In the message callback, ::Boton means the global one; without the colons the name
    // would find the page-button function of this unnamed namespace.
    EnlazarTeclasJugador(
        f,
        [&f] {
            // Read again on each call, so it follows the form when another driver is put on
            // display.
            TCoche* c = f.CocheJugador;
            // A car without a name counts as no profile, just like a null pointer, and the caller
            // then receives null.
            return c && !c->Nombre.empty() ? c : nullptr;
        },
        [](const std::string& texto) { MostrarMensaje(texto, "", ::Boton(1), ""); },
        [&f] { return f.Teclas; }, [&f] { return PilotosTeclado(f); });
}

void PaginaJugadores(TF_Principal& f) {
    TTabSheet* ts = f.ts_Jugadores;
    Fondo(f, ts, "i_FondoJugadores");
    Titulo(f, ts, "l_pant_jugadores", "jugadores")->Font().Color = 0x63FFFF;
    Reloj(f, ts, "l_TiempoJ", "l_HoraJ");
    // Six roster rows: the car over its button, the name over the mark of
    // a chosen profile.
    for (int n = 1; n <= 6; ++n) {
        // Rows stand at 122, 166 and so on down to 342, four pixels more than the height of a car
        // button. The row number ends each control's name, from 1 to 6.
        const int y = 122 + (n - 1) * 44;
        const std::string s = std::to_string(n);
        auto* coche = Crear<TSpeedButton>(f, ts, "sb_CochePer" + s, 36, y, 40, 40);
        coche->SetFlat(true);
        coche->OnClick = [&f](TObject* o) { f.seleccionarPerfil(o); };
        auto* imagen = Crear<TImage>(f, ts, "i_Perfil" + s, 38, y + 2, 36, 36);
        imagen->SetStretch(true);
        // The picture covers the button, so it forwards its click with the button as sender. The
        // mark over the name does the same further down, so seleccionarPerfil only ever receives
        // from here an sb_CochePer or an sb_NombrePer control.
        imagen->OnClick = [&f, coche](TObject*) { f.seleccionarPerfil(coche); };
        auto* sel = Crear<TImage>(f, ts, "i_SelPer" + s, 84, y + 8, 300, 24);
        sel->SetStretch(true);
        sel->SetTransparent(true);
        // Created with no action because Boton's callback carries no sender, and seleccionarPerfil
        // needs one to know the row. The click is bound directly on the next line instead.
        auto* nombre = Boton(f, ts, "sb_NombrePer" + s, 84, y + 8, 300, "", {});
        nombre->OnClick = [&f](TObject* o) { f.seleccionarPerfil(o); };
        sel->OnClick = [&f, nombre](TObject*) { f.seleccionarPerfil(nombre); };
    }
    BotonImagen(f, ts, "ib_JugPerfIzq", 36, 396, true, [&f] { f.ib_JugPerfIzqClick(); }, 20);
    BotonImagen(f, ts, "ib_JugPerfDer", 364, 396, false, [&f] { f.ib_JugPerfDerClick(); }, 20);

    Etiqueta(f, ts, "l_NombrePerfil", 424, 84, "", 18, clYellow)->Font().Style = fsBold;
    Crear<TImage>(f, ts, "i_PerfilSel", 424, 118, 72, 72)->SetStretch(true);
    Crear<TImage>(f, ts, "i_MecPerfilSel", 504, 118, 72, 72)->SetStretch(true);
    Crear<TImage>(f, ts, "i_BandSel", 588, 118, 44, 36)->SetStretch(true);
    // The two lists name the same four things in the two spellings the controls use: l_tipo_coche
    // for the label, ib_JugTipoIzq and ib_JugTipoDer for its arrows. The index k goes to
    // CambiarImagenCoche, so the order is part of the meaning.
    const char* coche[] = {"tipo", "marca", "modelo", "autor"};
    const char* cocheNombre[] = {"Tipo", "Marca", "Modelo", "Autor"};
    for (int k = 0; k < 4; ++k) {
        const int y = 202 + k * 24;
        BotonImagen(f, ts, std::string("ib_Jug") + cocheNombre[k] + "Izq", 424, y, true,
                    [&f, k] { f.CambiarImagenCoche(k, -1); }, 20);
        Etiqueta(f, ts, std::string("l_") + coche[k] + "_coche", 450, y + 2, "", 10);
        BotonImagen(f, ts, std::string("ib_Jug") + cocheNombre[k] + "Der", 660, y, false,
                    [&f, k] { f.CambiarImagenCoche(k, +1); }, 20);
    }
    BotonImagen(f, ts, "ib_MecGrafIzq", 424, 298, true, [&f] { f.CambiarMecanicos(-1); }, 20);
    Etiqueta(f, ts, "l_mecanico", 450, 300, "", 10);
    BotonImagen(f, ts, "ib_MecGrafDer", 660, 298, false, [&f] { f.CambiarMecanicos(+1); }, 20);
    BotonImagen(f, ts, "ib_JugBandIzq", 588, 162, true, [&f] { f.CambiarBandera(-1); }, 20);
    BotonImagen(f, ts, "ib_JugBandDer", 612, 162, false, [&f] { f.CambiarBandera(+1); }, 20);
    for (const char* n : {"l_tipo_coche", "l_marca_coche", "l_modelo_coche", "l_autor_coche", "l_mecanico"}) {
        // Used without a null test, which holds because all five labels are created just above.
        // Renaming one there without changing this list would dereference null.
        auto* l = f.Find<TLabel>(n);
        l->SetColor(0x0000F0);
        l->OnClick = [&f](TObject* o) { f.l_BusquedaClick(o); };
    }
    Etiqueta(f, ts, "l_buscar_coche", 700, 300, "", 10, clYellow);
    auto* seleccionado = f.Find<TImage>("i_PerfilSel");
    // Tag 1 marks this picture as the one that may be dragged onto the saved profiles; their
    // drag-over handlers test for it. Don't give another draggable control the same tag unless it
    // should be accepted too.
    seleccionado->SetTag(1);
    seleccionado->SetDragMode(dmAutomatic);
    // Makes a text field with dark colours and the common height of 20, and leaves the handlers to
    // the caller.
    auto edit = [&f, ts](const char* nombre, int x, int y, int w) {
        auto* e = Crear<TTransEdit>(f, ts, nombre, x, y, w, 20);
        e->Font().Color = clWhite;
        e->SetColor(clBlack);
        return e;
    };
    auto* pais = edit("te_PaisJugador", 642, 124, 44);
    Etiqueta(f, ts, "l_jug_escuderia", 700, 184, "escuderia", 9, clSilver);
    auto* escuderia = edit("te_Escuderia", 700, 202, 200);
    Etiqueta(f, ts, "l_jug_siglas", 700, 230, "siglas", 9, clSilver);
    auto* siglas = edit("te_Siglas", 700, 248, 60);
    Etiqueta(f, ts, "l_jug_numero", 780, 230, "numero", 9, clSilver);
    auto* numero = edit("te_Numero", 780, 248, 60);
    // The four fields are handled when the focus leaves them, not at each key, so a half-typed
    // value isn't passed on.
    escuderia->OnExit = [&f](TObject*) { f.te_EscuderiaExit(); };
    siglas->OnExit = [&f](TObject*) { f.te_SiglasExit(); };
    numero->OnExit = [&f](TObject*) { f.te_NumeroExit(); };
    pais->OnExit = [&f](TObject*) { f.te_PaisJugadorExit(); };
    auto* neumaticos = Etiqueta(f, ts, "l_neumaticos", 860, 248, "", 12, clYellow);
    neumaticos->OnClick = [&f](TObject*) { f.l_neumaticosClick(); };
    for (int n = 1; n <= 6; ++n) {
        const std::string s = std::to_string(n);
        // Six slots 94 pixels apart, from 424 to 894. The 36-pixel picture is set 22 in, which
        // roughly centres it over the 82-pixel name field below.
        const int x = 424 + (n - 1) * 94;
        auto* guardado = Crear<TImage>(f, ts, "i_PerfGuardado" + s, x + 22, 330, 36, 36);
        guardado->SetStretch(true);
        guardado->OnClick = [&f, n](TObject*) { f.i_PerfGuardadoClick(n); };
        guardado->OnDragOver = [](TObject*, TObject* fuente, int, int, TDragState, bool& acepta) {
            auto* c = dynamic_cast<TComponent*>(fuente);
            // A source that isn't a component makes the cast null, and the drop is refused; so is
            // any component whose tag isn't 1.
            acepta = c && c->Tag() == 1;
        };
        // The drop ignores its source, since the drag-over test has already limited it to the
        // selected picture. What is stored is therefore up to GuardarEnPerfilGuardado, which is
        // told only the slot number.
        guardado->OnDragDrop = [&f, n](TObject*, TObject*, int, int) { f.GuardarEnPerfilGuardado(n); };
        auto* e = edit(("ts_NombrePerfil" + s).c_str(), x, 372, 82);
        e->SetMaxLength(10);
        e->SetAlignment(taCenter);
        e->OnExit = [&f, n](TObject*) { f.ts_NombrePerfilExit(n); };
    }
    // Lies between the two roster arrows, from 64 to 356, and stays hidden until other code shows
    // it.
    auto* nombreNuevo = edit("te_NombreJugador", 64, 396, 292);
    nombreNuevo->SetVisible(false);

    PaginaJugadoresPerfil(f, ts);
    PaginaJugadoresTeclas(f, ts);

    Boton(f, ts, "sb_Jugadores", 0, 0, 0, "jugadores", [&f] { f.sb_JugadoresClick(); });
    Boton(f, ts, "sb_Bots", 0, 0, 0, "bots", [&f] { f.sb_BotsClick(); });
    Boton(f, ts, "sb_Crear", 0, 0, 0, "crear", [&f] { f.sb_CrearClick(); });
    // The deletion finds a bot's folder by the form's own list of bot sets:
    // it follows the catalogues first.
    Boton(f, ts, "sb_Borrar", 0, 0, 0, "borrar", [&f] {
        // List and index are copied together, so that the index still points into the list it came
        // from. Without catalogues the form keeps its own pair and the deletion goes ahead with
        // that.
        if (f.CatalogosMenus) {
            f.ListaCategoriasBots = f.CatalogosMenus->ListaCategoriasBots;
            f.IndiceCategoriaBots = f.CatalogosMenus->CategoriaBotsActual;
        }
        f.sb_BorrarClick();
    });
    // Their clicks are the web client's, bound once the page has them.
    Boton(f, ts, "sb_SubirTiempos", 0, 0, 0, "subir tiempos", {});
    Boton(f, ts, "sb_BorrarTiempo", 0, 0, 0, "borrar tiempo", {});
    // The site's pages of the driver on display, or all bots and none.
    Boton(f, ts, "sb_Rank", 0, 0, 0, "rank", [&f] { f.sb_RankClick(); });
    Boton(f, ts, "sb_Perfil", 0, 0, 0, "perfil", [&f] { f.sb_PerfilClick(); });
    Boton(f, ts, "sb_AtrasJugadores", 0, 0, 0, "atras", [&f] { f.sb_AtrasJugadoresClick(); });
    Boton(f, ts, "sb_SiguienteJugadores", 0, 0, 0, "siguiente", [&f] { f.sb_SiguienteJugadoresPulsado(); });
}

// The garage page's navigation and start buttons; its grid table, set-up
// panel and options button are the garage's own (menus/garaje_programa).
void PaginaBox(TF_Principal& f) {
    TTabSheet* ts = f.ts_Box;
    Fondo(f, ts, "i_FondoBox");
    Titulo(f, ts, "l_boxes", "boxes");
    Boton(f, ts, "sb_jugar", 0, 0, 0, "jugar", [&f] { f.sb_jugarClick(); });
    // Not a duplicate of sb_Jugadores on the players page: this name lacks the final s, which
    // keeps the two distinct for lookups by name.
    Boton(f, ts, "sb_Jugadore", 0, 0, 0, "jugadores", [&f] { f.sb_JugadoreClick(); });
    Boton(f, ts, "sb_circuitos", 0, 0, 0, "circuitos", [&f] { f.sb_circuitosClick(); });
    Boton(f, ts, "sb_salir", 0, 0, 0, "salir", [&f] { f.sb_salirClick(); });
    Etiqueta(f, ts, "rl_minimizar", 1010, 0, "-", 12)->OnClick = [&f](TObject*) { f.rl_minimizarClick(); };
    // The game's banner in the header (the program's own picture until a
    // game or championship names one).
    auto* banner = new TBannerWeb(&f, 344, 1);
    banner->SetParent(ts);
    banner->VaciarNavegador();
}

// The options page's controls are the options page's own (menus/garaje_programa).
void PaginaOpciones(TF_Principal& f) {
    Fondo(f, f.ts_Opciones, "i_FondoOpciones");
    Titulo(f, f.ts_Opciones, "l_pant_opciones", "opciones");
    Reloj(f, f.ts_Opciones, "l_tiempoO", "l_HoraO");
}

}  // namespace

// Creates everything in dependency order: the page control, then the empty pages, then their
// controls, then the form's handlers and callbacks. The form's own controls that the pages place,
// such as te_Equipo, l_skin and the weather sliders, must exist before this is called.
void CrearPaginasMenu(TF_Principal& f) {
    // The page control doubles as the sign that the work is done, so a second call returns without
    // making controls with repeated names.
    if (f.PageControl) return;
    // Keys go to the form's handlers while no edit of a page is typed into.
    // It stands off the form: the race's keys typed into it repaint nothing.
    auto* oculto = Crear<TEdit>(f, &f, "e_SetFocus", -100, -100, 1, 1);
    // Out of the Tab order, so the user can't reach this invisible edit by accident; it gets the
    // focus from code.
    oculto->SetTabStop(false);
    // Takes the client area's present size and is then aligned, so that it goes on filling the
    // form when the form is resized.
    f.PageControl = Crear<TPageControl>(f, &f, "PageControl", 0, 0, f.ClientWidth(), f.ClientHeight());
    f.PageControl->SetAlign(alClient);
    f.ts_intro = Pagina(f, "ts_intro", "Intro");
    f.ts_Menu = Pagina(f, "ts_Menu", "Menu");
    // \xF3 is the single Latin-1 byte of the accented o. The escape ends there only because n
    // isn't a hexadecimal digit; a letter from a to f right after it would be read as part of the
    // number.
    f.ts_conexion = Pagina(f, "ts_conexion", "Conexi\xF3n");
    f.ts_Circuitos = Pagina(f, "ts_Circuitos", "Circuitos");
    f.ts_Jugadores = Pagina(f, "ts_Jugadores", "Jugadores");
    f.ts_Box = Pagina(f, "ts_Box", "Box");
    f.ts_pista = Pagina(f, "ts_pista", "Pista");
    f.ts_Opciones = Pagina(f, "ts_Opciones", "Opciones");
    // Filling starts once all the pages exist, as each function takes its page from the form.
    // ts_pista has no such function and stays empty here.
    PaginaIntro(f);
    PaginaMenu(f);
    PaginaConexion(f);
    PaginaCircuitos(f);
    PaginaJugadores(f);
    PaginaBox(f);
    PaginaOpciones(f);
    f.PageControl->OnChange = [&f](TObject*) {
        // Changing page may leave the focus on a control of the page just left, so it is handed to
        // the hidden edit. CanFocus is asked first because the change can happen while the form is
        // unable to take the focus.
        if (auto* e = f.Find<TWinControl>("e_SetFocus"); e && e->CanFocus()) e->SetFocus();
    };
    f.OnKeyPress = [&f](TObject* s, char& c) { f.FormKeyPress(s, c); };
    // The chat line is optional, and without it the pages work the same. Its parent is the form
    // rather than ts_pista, so changing page doesn't hide it; its visibility has to be managed
    // separately.
    if (f.te_Chat) {
        // The race screen's chat line stands over the page, at its foot (the
        // display mode places it), dark under white letters to read on any track.
        f.te_Chat->SetParent(&f);
        f.te_Chat->SetBounds(12, 728, 600, 20);
        f.te_Chat->SetColor(clBlack);
        f.te_Chat->Font().Color = clWhite;
        f.te_Chat->OnKeyPress = [&f](TObject* s, char& c) { f.e_chatKeyPress(s, c); };
    }
    // These let other modules act on the form through plain functions. Each holds a reference to
    // the form, so none may be copied somewhere that outlives it.
    f.Acciones.IrAMenu = [&f] { f.IrAMenu(); };
    f.Acciones.MostrarPerfil = [&f] { f.MostrarPerfil(); };
    f.Acciones.CargarVueltasFantasma = [&f] { RecargarVueltasFantasma(f); };
    f.Acciones.FantasmasCircuito = [&f] {
        // Returns a copy, so the caller may keep or change the list freely. While there are no
        // catalogues it gets an empty one instead of an error.
        return f.CatalogosMenus ? f.CatalogosMenus->ListaFantasmas : std::vector<std::string>{};
    };
    // Left to the end so that the first page is shown with its controls complete and the focus
    // handler already bound.
    f.PageControl->SetActivePage(f.ts_intro);
}
