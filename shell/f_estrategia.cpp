/*
 * Lays out the pit strategy dialog in the form's constructor: driver line, circuit and laps, fuel,
 * tyre compounds, the four wheels and the forecast. Many value labels start empty or as dashes and
 * have no field here; they are reached by name, as Find does for l_PosicionPiloto, so renaming one
 * breaks its lookup. ConectarEstrategia gets the form once everything is built, and DoCreate
 * follows.
 */
#include "shell/f_estrategia.h"

#include "shell/dialogo_menu.h"

using namespace plat;

TF_Estrategia::TF_Estrategia(TComponent* owner) : TForm(owner) {
    SetName("F_Estrategia");
    dialogo::Preparar(this, 520, 400, "Shape12");
    dialogo::Etiqueta(this, "l_titulo", "estrategia de boxes", 16, 8, -16);
    // The form passed to the constructor owns the image and frees it; SetParent is what makes it
    // appear on the dialog.
    auto imagen = [this](const char* nombre, int x, int y, int w, int h) {
        auto* i = new TImage(this);
        i->SetName(nombre);
        i->SetParent(this);
        i->SetBounds(x, y, w, h);
        return i;
    };
    // The driver line.
    for (const auto& [nombre, x, w] : {std::tuple{"l_PosicionPiloto", 16, 20}, {"l_NumeroPiloto", 40, 24},
                                       {"l_NombrePiloto", 92, 100}, {"l_EscuderiaPiloto", 196, 100}}) {
        auto* l = dialogo::Etiqueta(this, nombre, "", x, 40);
        // Keeps the columns in place whatever the text: l_NombrePiloto always spans 92 to 192,
        // short of l_EscuderiaPiloto at 196.
        l->SetAutoSize(false);
        l->SetWidth(w);
    }
    // Black stands out on the position's red or grey.
    Find<TLabel>("l_PosicionPiloto")->Font().Color = clBlack;
    i_BanderaPiloto = imagen("i_BanderaPiloto", 68, 38, 20, 20);
    i_coche = imagen("i_coche", 16, 70, 36, 36);
    i_circuito = imagen("i_circuito", 330, 36, 170, 110);
    int y = 150;
    dialogo::Etiqueta(this, "LabelNumVueltas", "vueltas", 330, y);
    // Runs parallel to nombres: index k picks both the control names and the caption of one
    // session.
    const char* sesiones[3][2] = {{"l_LNumVueltasPrac", "l_NumVueltasPrac"}, {"l_LNumVueltasClasi", "l_NumVueltasClasi"},
                                  {"l_LNumVueltasCarre", "l_NumVueltasCarre"}};
    const char* nombres[3] = {"practicas", "clasificacion", "carrera"};
    for (int k = 0; k < 3; ++k) {
        // The heading is at 150 and the rows follow 18 apart, at 168, 186 and 204.
        dialogo::Etiqueta(this, sesiones[k][0], nombres[k], 330, y + 18 * (k + 1));
        dialogo::Etiqueta(this, sesiones[k][1], "", 450, y + 18 * (k + 1));
    }
    dialogo::Etiqueta(this, "l_setup_gasolina", "gasolina", 60, 80);
    imagen("i_gasolina", 60, 100, 14, 14);
    tb_Gasolina = new TTrackBar(this);
    tb_Gasolina->SetName("tb_Gasolina");
    tb_Gasolina->SetParent(this);
    tb_Gasolina->SetBounds(80, 98, 180, 20);
    // Starts at the minimum, 1, so zero fuel cannot be chosen.
    tb_Gasolina->SetParams(1, 1, 180);
    // A mark under the slider's left end, hidden until something shows it.
    dialogo::Etiqueta(this, "l_maxgasolina", "|", 80, 118)->SetVisible(false);
    dialogo::Etiqueta(this, "l_Gasolina", "", 80, 126);
    dialogo::Etiqueta(this, "l_setup_ruedas", "ruedas", 60, 152);
    imagen("i_Ruedas", 60, 172, 14, 14);
    const char* compuestos[3][2] = {{"bcb_blandas", "l_RuedasBlandas"}, {"bcb_duras", "l_RuedasDuras"}, {"bcb_agua", "l_RuedasAgua"}};
    const char* titulos[3] = {"blandas", "duras", "mojado"};
    // Addresses of the member pointers, so the loop can fill the fields too. The order must match
    // compuestos and titulos, or a box would end up in another compound's field.
    TBitCheckBox** casillas[3] = {&bcb_blandas, &bcb_duras, &bcb_agua};
    for (int k = 0; k < 3; ++k) {
        auto* b = new TBitCheckBox(this);
        b->SetName(compuestos[k][0]);
        b->SetParent(this);
        b->SetColor(clBlack);
        // Columns are 84 apart: for k = 2 the box spans 248 to 284 and its caption starts at 286.
        b->SetBounds(80 + 84 * k, 170, 36, 18);
        *casillas[k] = b;
        dialogo::Etiqueta(this, compuestos[k][1], titulos[k], 118 + 84 * k, 172);
    }
    const struct {
        const char* forma;
        const char* etiqueta;
        int x, y;
    } ruedas[] = {{"s_DI", "l_DI", 80, 196}, {"s_DD", "l_DD", 200, 196}, {"s_TI", "l_TI", 80, 230}, {"s_TD", "l_TD", 200, 230}};
    for (const auto& r : ruedas) {
        auto* s = new TShape(this);
        s->SetName(r.forma);
        s->SetParent(this);
        // The wheel stands 44 to the right of its label's left edge: for s_DD that is x 244, with
        // "--/--" starting at 200 and 6 lower.
        s->SetBounds(r.x + 44, r.y, 16, 28);
        s->Brush().Color = clGray;
        dialogo::Etiqueta(this, r.etiqueta, "--/--", r.x, r.y + 6);
    }
    dialogo::Etiqueta(this, "l_prevision", "prevision meteorologica", 16, 266);
    i_meteo = imagen("i_meteo", 16, 284, 287, 104);
    // Gives the picture the control's own size, so what is drawn on it maps one to one.
    i_meteo->Picture().SetSize(287, 104);
    sb_aceptar = dialogo::Boton(this, "sb_aceptar", "aceptar", 320, 360);
    sb_cancelar = dialogo::Boton(this, "sb_cancelar", "cancelar", 416, 360);
    if (ConectarEstrategia) ConectarEstrategia(*this);
    DoCreate();
}
