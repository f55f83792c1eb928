/*
 * Lays out the create-game dialog in the form's constructor: six captioned rows, two switches and
 * the buttons. Some controls come from the dialogo helpers, others from the form's own Crear
 * followed by Colocar. The starting texts repeat the defaults of the form's fields, so the two
 * must be changed together. ConectarCrearPartida runs once every control pointer is filled, and
 * DoCreate closes the sequence.
 */
#include "shell/f_crear_partida.h"

#include "shell/dialogo_menu.h"

using namespace plat;

namespace {
void Colocar(TControl* c, int x, int y, int w, int h) { c->SetBounds(x, y, w, h); }
}  // namespace

TF_CrearPartida::TF_CrearPartida(TComponent* owner) : TForm(owner) {
    SetName("F_CrearPartida");
    Shape1 = dialogo::Preparar(this, 352, 330);
    dialogo::Etiqueta(this, "l_titulo", "crear partida online", 12, 8, -16);
    // Named as the language file names them, so they are translated (and
    // the dedicated server's console copies them).
    const struct {
        const char* nombre;
        const char* titulo;
    } rotulos[] = {{"l_nombre_equipo", "equipo"}, {"l_max_jug", "jugadores"}, {"l_password", "contrase\xF1" "a"},
                   {"l_puerto", "puerto"},        {"l_comentario", "comentario"}, {"l_banner", "banner"}};
    for (int i = 0; i < 6; ++i) dialogo::Etiqueta(this, rotulos[i].nombre, rotulos[i].titulo, 12, 48 + i * 32);
    // The edits share the left edge 100 and the height 20; only row, width and length limit vary.
    // The form is passed as owner in Crear, so nothing here deletes them.
    auto edit = [this](const char* nombre, int y, int ancho, int largo) {
        auto* e = Crear<TTransEdit>(nombre);
        Colocar(e, 100, y, ancho, 20);
        e->SetMaxLength(largo);
        return e;
    };
    te_Equipo = edit("te_Equipo", 46, 180, 15);
    // The maximum of players between the skin's arrows.
    ib_MaxJugIzq = dialogo::Control<TImgBtn>(this, "ib_MaxJugIzq", 100, 76, 24, 24);
    l_MaxJugadores = dialogo::Etiqueta(this, "l_MaxJugadores", "32", 128, 80);
    l_MaxJugadores->SetAutoSize(false);
    // The box ends at x 154, leaving 4 to each arrow: the left one ends at 124 and the right one
    // starts at 158. Centring needs this fixed width, which auto-sizing would undo.
    l_MaxJugadores->SetBounds(128, 80, 26, 16);
    l_MaxJugadores->SetAlignment(taCenter);
    ib_MaxJugDer = dialogo::Control<TImgBtn>(this, "ib_MaxJugDer", 158, 76, 24, 24);
    te_Contrasenya = edit("te_Contrasenya", 110, 180, 15);
    // Five characters are enough for the highest port, 65535.
    te_Puerto = edit("te_Puerto", 142, 60, 5);
    // The same value as the default of Puerto.
    te_Puerto->SetText("6500");
    te_Comentario = edit("te_Comentario", 174, 240, 100);
    te_Banner = edit("te_Banner", 206, 240, 100);
    // The two switches are captioned by labels of their own, beside them.
    bcb_Publicar = Crear<TBitCheckBox>("bcb_Publicar");
    Colocar(bcb_Publicar, 12, 242, 36, 20);
    // Passes the click on to the switch, so the caption acts like the box itself. The handler
    // captures the form, which owns the label and so outlives it.
    dialogo::Etiqueta(this, "l_publicar", "internet / lan", 52, 244)->OnClick = [this](TObject*) {
        bcb_Publicar->Click();
    };
    bcb_PorVotacion = Crear<TBitCheckBox>("bcb_PorVotacion");
    Colocar(bcb_PorVotacion, 180, 242, 36, 20);
    dialogo::Etiqueta(this, "l_por_votacion", "por votaciones", 220, 244)->OnClick = [this](TObject*) {
        bcb_PorVotacion->Click();
    };
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 320, 8, 22, 22);
    sb_crear = dialogo::Boton(this, "sb_crear", "crear", 152, 290);
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 250, 290);
    if (ConectarCrearPartida) ConectarCrearPartida(*this);
    DoCreate();
}

