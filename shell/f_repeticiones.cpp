/*
 * Lays out the replay browser: clickable-looking headers that turn red under the mouse, a grid of
 * blank labels, two scroll arrows and three buttons. Rows are filled and buttons answered
 * elsewhere, through the ConectarRepeticiones hook, which runs once the controls exist and before
 * creation finishes. Each cell is named after its column and two-digit row, as in l_circuito01, so
 * it can be found by name.
 */
#include "shell/f_repeticiones.h"

#include "shell/dialogo_menu.h"

using namespace plat;

namespace {
constexpr int kAncho = 800, kAlto = 540, kPrimeraY = 56, kPaso = 19;
// Each column keeps to its own width: a long file name never runs into the duration.
const int kX[6] = {16, 176, 268, 344, 476, 712};
// Each width ends short of the next column: 16 + 152 = 168, before 176. The last ends at 762,
// before the arrows at 766.
const int kAnchoColumna[6] = {152, 84, 66, 124, 228, 50};
std::string DosCifras(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
}  // namespace

const char* const TF_Repeticiones::Columnas[6] = {"circuito", "jugador", "numjug", "fecha", "fichero", "longitud"};

TF_Repeticiones::TF_Repeticiones(TComponent* owner) : TForm(owner) {
    SetName("F_Repeticiones");
    Shape1 = dialogo::Preparar(this, kAncho, kAlto);
    dialogo::Etiqueta(this, "l_titulo", "repeticiones", 16, 8, -16);
    const char* const titulos[6] = {"circuito", "jugador", "jugadores", "fecha", "fichero", "duracion"};
    for (int c = 0; c < 6; ++c) {
        TLabel* t = dialogo::Etiqueta(this, std::string("l_t") + Columnas[c], titulos[c], kX[c], 36);
        t->OnMouseEnter = [t](TObject*) { t->Font().Color = clRed, t->Invalidate(); };
        t->OnMouseLeave = [t](TObject*) { t->Font().Color = clWhite, t->Invalidate(); };
        Titulos[c] = t;
    }
    for (int fila = 1; fila <= FilasRepeticiones; ++fila)
        for (int c = 0; c < 6; ++c) {
            TLabel* l = dialogo::Etiqueta(this, std::string("l_") + Columnas[c] + DosCifras(fila), "", kX[c],
                                          kPrimeraY + (fila - 1) * kPaso);
            // Auto-size goes off first, so a later caption cannot stretch the label past its
            // column.
            l->SetAutoSize(false);
            l->SetBounds(kX[c], kPrimeraY + (fila - 1) * kPaso, kAnchoColumna[c], kPaso - 2);
        }
    ib_Arriba = dialogo::Control<TImgBtn>(this, "ib_Arriba", kAncho - 34, kPrimeraY, 24, 24);
    ib_Abajo = dialogo::Control<TImgBtn>(this, "ib_Abajo", kAncho - 34, kPrimeraY + 22 * kPaso - 8, 24, 24);
    sb_Cargar = dialogo::Boton(this, "sb_Cargar", "cargar", kAncho - 330, kAlto - 36);
    sb_Borrar = dialogo::Boton(this, "sb_Borrar", "borrar", kAncho - 220, kAlto - 36);
    sb_Salir = dialogo::Boton(this, "sb_Salir", "salir", kAncho - 110, kAlto - 36);
    SetKeyPreview(true);
    if (ConectarRepeticiones) ConectarRepeticiones(*this);
    DoCreate();
}

