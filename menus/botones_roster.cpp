// The players page's first two buttons: with the human roster they open the
// site's rank and forum profile of the driver on display; with the bot
// roster they tick every bot of the set, or none.
#include <string>

#include "menus/catalogos.h"
#include "menus/paginas_principal.h"
#include "platform/forms/stdctrls.h"
#include "shell/principal.h"
#include "web/enlaces_web.h"

using namespace plat;

namespace {

void Soltar(TF_Principal& f, const char* nombre) {
    if (auto* b = f.Find<TSpeedButton>(nombre)) b->SetDown(false);
}

}  // namespace

void TF_Principal::sb_RankClick() {
    Soltar(*this, "sb_Rank");
    if (VerJugadores == 1) return AbrirEnlace(*this, "sb_Rank");
    if (!CatalogosMenus) return;
    Catalogos& cat = *CatalogosMenus;
    cat.BotsElegidos = cat.ListaPerfilesBots;
    // The first bot goes on display (a session car is never renamed).
    if (!cat.BotsElegidos.empty()) MostrarPerfilDe(*this, cat.BotsElegidos.front(), true);
    MostrarPerfil();
}

void TF_Principal::sb_PerfilClick() {
    Soltar(*this, "sb_Perfil");
    if (VerJugadores == 1) return AbrirEnlace(*this, "sb_Perfil");
    if (!CatalogosMenus) return;
    CatalogosMenus->BotsElegidos.clear();
    // Nobody on display: the profile car with no name, not a session car.
    if (CochePerfil) CochePerfil->Nombre.clear();
    CocheJugador = CochePerfil;
    MostrarPerfil();
}
