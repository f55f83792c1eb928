/*
 * Builds the set-up dialog in code: a grid of five columns by ten rows of labels, arrows beside
 * it, and edits, filter box and buttons below. The controls get fixed names, and Etiqueta finds a
 * row label again by rebuilding its name. No set-up is read here; ConectarSetUps attaches that
 * behaviour.
 */
#include "shell/f_set_ups.h"

#include "shell/dialogo_menu.h"

using namespace plat;

namespace {
constexpr int kAncho = 720, kAlto = 420, kPrimeraY = 56, kPaso = 20;
// Left edges of the columns. A column ends where the next begins, so moving an inner value resizes
// two of them.
constexpr int kX[5] = {16, 190, 320, 420, 520};
// Pads to two digits, 3 to "03". Row labels are named and looked up through it, so both sides must
// keep using it.
std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

TEdit* Edicion(TForm* f, const char* nombre, int x, int y, int ancho, int maximo) {
    auto* e = new TEdit(f);
    e->SetName(nombre);
    e->SetParent(f);
    e->SetBounds(x, y, ancho, 20);
    e->SetMaxLength(maximo);
    return e;
}
}  // namespace

TF_SetUps::TF_SetUps(TComponent* owner) : TForm(owner) {
    SetName("F_SetUps");
    Shape1 = dialogo::Preparar(this, kAncho, kAlto);
    const char* titulos[5] = {"circuito", "setup", "jugador", "fecha", "cambio alerones abs traccion"};
    for (int c = 0; c < 5; ++c) {
        // Name and text differ: column 1 is l_tfichero but reads "setup", while l_tsetup is column
        // 4.
        TLabel* t = dialogo::Etiqueta(this, std::string("l_t") + Columnas[c], titulos[c], kX[c], 32);
        t->OnMouseEnter = [t](TObject*) { t->Font().Color = clRed, t->Invalidate(); };
        t->OnMouseLeave = [t](TObject*) { t->Font().Color = clWhite, t->Invalidate(); };
        Titulos[c] = t;
        for (int fila = 1; fila <= FilasSetUps; ++fila) {
            TLabel* l = dialogo::Etiqueta(this, std::string("l_") + Columnas[c] + DosCifras(fila), "", kX[c],
                                          kPrimeraY + (fila - 1) * kPaso);
            // A row's labels cover its band from column to column, so a
            // click anywhere on the row, between its texts too, selects it.
            l->SetAutoSize(false);
            // Column 0 is 190 - 16 = 174 wide; the last stops at 680, short of the arrows at 686.
            l->SetBounds(kX[c], kPrimeraY + (fila - 1) * kPaso, (c + 1 < 5 ? kX[c + 1] : kAncho - 40) - kX[c], kPaso);
        }
    }
    ib_Arriba = dialogo::Control<TImgBtn>(this, "ib_Arriba", kAncho - 34, kPrimeraY, 24, 24);
    ib_Abajo = dialogo::Control<TImgBtn>(this, "ib_Abajo", kAncho - 34, kPrimeraY + 9 * kPaso - 4, 24, 24);
    const int y = kPrimeraY + FilasSetUps * kPaso + 16;
    dialogo::Etiqueta(this, "l_nombre", "nombre", 16, y + 2);
    e_nombre = Edicion(this, "e_nombre", 110, y, 200, MaxNombreSetUp);
    dialogo::Etiqueta(this, "l_pass", "password", 330, y + 2);
    e_pass = Edicion(this, "e_pass", 420, y, 150, 15);
    e_pass->SetPasswordChar('*');
    dialogo::Etiqueta(this, "l_comentario", "comentario", 16, y + 30);
    e_comentario = Edicion(this, "e_comentario", 110, y + 28, 460, 255);
    bcb_circuito = new TBitCheckBox(this);
    bcb_circuito->SetName("bcb_circuito");
    bcb_circuito->SetParent(this);
    bcb_circuito->SetCaption("todos los circuitos");
    bcb_circuito->SetBounds(16, y + 60, 200, 20);
    bcb_circuito->SetColor(clBlack);
    bcb_circuito->Font().Color = clWhite;
    sb_Cargar = dialogo::Boton(this, "sb_Cargar", "cargar", kAncho - 330, kAlto - 36);
    sb_Borrar = dialogo::Boton(this, "sb_Borrar", "borrar", kAncho - 220, kAlto - 36);
    sb_Salir = dialogo::Boton(this, "sb_Salir", "salir", kAncho - 110, kAlto - 36);
    SetKeyPreview(true);
    // Runs once the controls exist, so it can reach them, and before DoCreate.
    if (ConectarSetUps) ConectarSetUps(*this);
    DoCreate();
}

// Rows count from 1 and columns from 0: (0, 3) looks up l_circuito03.
TLabel* TF_SetUps::Etiqueta(int columna, int fila) const {
    return Find<TLabel>(std::string("l_") + Columnas[columna] + DosCifras(fila));
}
