// The players page's name edit for a new profile.
#include "engine/coche/coche.h"
#include "menus/nombre_jugador.h"
#include "menus/textos_menus.h"
#include "platform/forms/edits.h"

void EnlazarNombreJugador(plat::TComponent& pagina, std::function<TCoche*()> cochePerfil,
                          std::function<const AltaPerfil&()> alta, std::function<void()> refrescar) {
    auto* edit = pagina.Find<plat::TCustomEdit>("te_NombreJugador");
    if (!edit) return;
    plat::TComponent* p = &pagina;
    // The handlers outlive this call, so they capture the pointers and callbacks by value.
    edit->OnKeyPress = [p, alta](plat::TObject*, char& tecla) {
        if (tecla == ' ') {
            tecla = 0;
            alta().Contexto.Avisar(TextosMenus().SinEspacios, "", TextosMenus().Aceptar);
        } else if (tecla == '\r') {
            // Clearing the key consumes it; moving the focus then fires OnExit, which makes the
            // profile.
            tecla = 0;
            if (auto* oculto = p->Find<plat::TWinControl>("e_SetFocus")) oculto->SetFocus();
        }
    };
    edit->OnExit = [edit, cochePerfil, alta, refrescar](plat::TObject*) {
        // Read before the edit is emptied: the name is made once.
        const std::string texto = edit->Text();
        edit->SetText("");
        edit->SetVisible(false);
        // The car is asked for at exit time, not when wiring; without one no profile is made, yet
        // the page is still refreshed.
        if (TCoche* c = cochePerfil()) CrearPerfilConNombre(*c, texto, alta());
        if (refrescar) refrescar();
    };
}
