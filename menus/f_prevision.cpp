#include "shell/f_prevision.h"

#include "menus/dialogos_menus.h"
#include "menus/grafico_meteo.h"
#include "shell/dialogo_menu.h"

using namespace plat;

void ConectarDialogoPrevision(TF_Prevision& f) {
    f.OnShow = [&f](TObject*) {
        // Translucent on a dedicated server too: the console opens it.
        dialogo::AlMostrar(&f, true);
        TCanvas canvas(f.i_meteo->Picture());
        DibujarPrevision(canvas, f.PrevisionMeteo, f.MinutoMeteo, f.ColoresMeteo);
        f.i_meteo->Invalidate();
    };
}
