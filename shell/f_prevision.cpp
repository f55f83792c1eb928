/*
 * Builds the weather-forecast window from a title, a 324 by 92 picture and one button, and runs
 * the installed ConectarPrevision hook before creation finishes. The button, Enter and Esc all
 * close it with result 1, so the caller cannot tell them apart.
 */
#include "shell/f_prevision.h"

#include "shell/dialogo_menu.h"

using namespace plat;

TF_Prevision::TF_Prevision(TComponent* owner) : TForm(owner) {
    SetName("F_Prevision");
    Shape12 = dialogo::Preparar(this, 324, 170, "Shape12");
    dialogo::Etiqueta(this, "l_titulo", "prevision meteorologica", 16, 8, -16);
    i_meteo = new TImage(this);
    i_meteo->SetName("i_meteo");
    i_meteo->SetParent(this);
    i_meteo->SetBounds(0, 40, 324, 92);
    i_meteo->Picture().SetSize(324, 92);
    sb_aceptar = dialogo::Boton(this, "sb_aceptar", "aceptar", 117, 140);
    sb_aceptar->OnClick = [this](TObject*) { SetModalResult(1); };
    if (ConectarPrevision) ConectarPrevision(*this);
    // Its one button answers Enter and Esc alike.
    dialogo::AceptarConEnter(*this, [this] { SetModalResult(1); });
    dialogo::CancelarConEscape(*this, [this] { SetModalResult(1); });
    DoCreate();
}
