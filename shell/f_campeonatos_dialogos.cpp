// The controls of the four championship dialogs; their behaviour is the
// web subsystem's (installed through their Conectar* hooks).
#include "shell/arrastre_dialogo.h"
#include "shell/dialogo_menu.h"
#include "shell/f_campeonatos.h"
#include "shell/f_campeonatos_sulka.h"
#include "shell/f_crear_campeonato.h"
#include "shell/f_opciones_campeonatos.h"

using namespace plat;

namespace {

// Makes a named edit 20 high that accepts at most largo characters. With clave set, the typed text
// is shown as asterisks; this changes the display, not the text that is read back.
TTransEdit* Edit(TForm* f, const char* nombre, int x, int y, int w, int largo, bool clave) {
    auto* e = dialogo::Control<TTransEdit>(f, nombre, x, y, w, 20);
    e->SetMaxLength(largo);
    if (clave) e->SetPasswordChar('*');
    return e;
}

// A thin separator that drags the dialog like its frame.
TShape* Separador(TForm* f, const char* nombre, int y, int ancho) {
    // Leaves 12 free on each side: with ancho 300 the line starts at x 12, is 276 wide and ends at
    // 288.
    auto* s = dialogo::Control<TShape>(f, nombre, 12, y, ancho - 24, 1);
    s->Pen().Color = clSilver;
    ArrastrarPorMarco(f, s);
    return s;
}

}  // namespace

// Five buttons are stacked 32 apart, from y 50 to y 178, between the separators at 38 and 214. A
// further button needs the lower separator and "cancelar" moved down, and the height given to
// Preparar raised with them.
TF_OpcionesCampeonatos::TF_OpcionesCampeonatos(TComponent* owner) : TForm(owner) {
    SetName("F_OpcionesCampeonatos");
    Shape1 = dialogo::Preparar(this, 300, 290);
    dialogo::Etiqueta(this, "l_titulo", "campeonatos", 16, 8, -16);
    Shape2 = Separador(this, "Shape2", 38, 300);
    sb_CrearPartida = dialogo::Boton(this, "sb_CrearPartida", "crear partida", 30, 50, 240);
    sb_AdministrarCampeonato =
        dialogo::Boton(this, "sb_AdministrarCampeonato", "administrar campeonato", 30, 82, 240);
    sb_CrearCampeonato = dialogo::Boton(this, "sb_CrearCampeonato", "crear campeonato", 30, 114, 240);
    // \xF3 is the accented o as a single Latin-1 byte, so the caption does not depend on how the
    // source file is encoded.
    sb_InfoCampeonato =
        dialogo::Boton(this, "sb_InfoCampeonato", "informaci\xF3n campeonatos", 30, 146, 240);
    sb_DailyZVK = dialogo::Boton(this, "sb_DailyZVK", "campeonatos regulares", 30, 178, 240);
    Shape3 = Separador(this, "Shape3", 214, 300);
    sb_cancelar = dialogo::Boton(this, "sb_cancelar", "cancelar", 30, 228, 240);
    sb_ayuda_menu = dialogo::Boton(this, "sb_ayuda_menu", "?", 268, 8, 22, 22);
    // The hook may be null, and then the dialog has controls but no behaviour. It runs after all
    // the controls are made, because it is handed the form to work on, and before DoCreate, so
    // that what it attaches is in place by then. The other three constructors keep the same order.
    if (ConectarOpcionesCampeonatos) ConectarOpcionesCampeonatos(*this);
    DoCreate();
}

TF_CrearCampeonato::TF_CrearCampeonato(TComponent* owner) : TForm(owner) {
    SetName("F_CrearCampeonato");
    Shape1 = dialogo::Preparar(this, 380, 170);
    dialogo::Etiqueta(this, "l_titulo", "crear campeonato", 16, 8, -16);
    dialogo::Etiqueta(this, "l_nombre", "nombre", 16, 50);
    // The literal is split because a hex escape takes in every hex digit after it: unsplit, the
    // final "a" would be read as part of the escape and the value would not fit a char.
    dialogo::Etiqueta(this, "l_clave", "contrase\xF1" "a", 16, 82);
    te_nombre = Edit(this, "te_nombre", 120, 48, 240, 50, false);
    te_clave = Edit(this, "te_clave", 120, 80, 150, 15, true);
    sb_Crear = dialogo::Boton(this, "sb_Crear", "crear", 170, 130);
    sb_cancelar = dialogo::Boton(this, "sb_cancelar", "cancelar", 270, 130);
    if (ConectarCrearCampeonato) ConectarCrearCampeonato(*this);
    DoCreate();
}

TF_Campeonatos::TF_Campeonatos(TComponent* owner) : TForm(owner) {
    SetName("F_Campeonatos");
    Shape1 = dialogo::Preparar(this, 420, 200);
    dialogo::Etiqueta(this, "l_titulo", "partida de campeonato", 16, 8, -16);
    dialogo::Etiqueta(this, "l_campeonato", "campeonato", 16, 50);
    dialogo::Etiqueta(this, "l_carrera", "carrera", 16, 82);
    dialogo::Etiqueta(this, "l_clave", "clave", 16, 114);
    cb_campeonatos = dialogo::Control<TComboBox>(this, "cb_campeonatos", 120, 48, 280, 20);
    // This style lets the player pick an item but not type one, so the choice can be read as an
    // index, -1 when nothing is chosen.
    cb_campeonatos->SetStyle(csDropDownList);
    cb_carreras = dialogo::Control<TComboBox>(this, "cb_carreras", 120, 80, 280, 20);
    cb_carreras->SetStyle(csDropDownList);
    te_clave = Edit(this, "te_clave", 120, 112, 150, 15, true);
    sb_Crear = dialogo::Boton(this, "sb_Crear", "crear", 210, 160);
    sb_cancelar = dialogo::Boton(this, "sb_cancelar", "cancelar", 310, 160);
    // Both lists are still empty here. Their data comes through ListaCampeonatos, which is set
    // after construction, so the hook cannot count on it yet.
    if (ConectarCampeonatos) ConectarCampeonatos(*this);
    DoCreate();
}

TF_CampeonatosSulka::TF_CampeonatosSulka(TComponent* owner) : TForm(owner) {
    SetName("F_CampeonatosSulka");
    Shape1 = dialogo::Preparar(this, 440, 300);
    dialogo::Etiqueta(this, "l_titulo", "campeonatos patrocinados", 16, 8, -16);
    cb_campeonatos = dialogo::Control<TComboBox>(this, "cb_campeonatos", 16, 46, 408, 20);
    cb_campeonatos->SetStyle(csDropDownList);
    l_texto = dialogo::Etiqueta(this, "l_texto", "", 16, 76);
    l_texto->SetWordWrap(true);
    // Auto-sizing goes off before the bounds are set, or the label would fit itself to its text,
    // empty at this point. The fixed box runs from y 76 to 172, just above the account row at 184,
    // and longer descriptions wrap inside it.
    l_texto->SetAutoSize(false);
    l_texto->SetBounds(16, 76, 408, 96);
    dialogo::Etiqueta(this, "l_usuario", "usuario", 16, 184);
    dialogo::Etiqueta(this, "l_clave", "contrase\xF1" "a", 16, 214);
    e_usuario = Edit(this, "e_usuario", 120, 182, 180, 30, false);
    e_clave = Edit(this, "e_clave", 120, 212, 180, 30, true);
    l_registrarse = dialogo::Etiqueta(this, "l_registrarse", "registrarse", 316, 184);
    // Adds the underline to the styles the font already has instead of replacing them.
    l_registrarse->Font().Style |= fsUnderline;
    sb_Validar = dialogo::Boton(this, "sb_Validar", "validar", 230, 260);
    // Field and control name take a capital C here, unlike sb_cancelar in the three dialogs above.
    sb_Cancelar = dialogo::Boton(this, "sb_Cancelar", "cancelar", 330, 260);
    if (ConectarCampeonatosSulka) ConectarCampeonatosSulka(*this);
    DoCreate();
}
