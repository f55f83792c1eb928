// The creation's layout of the menu controls: every plain control moved by
// the layout offsets, the corner labels anchored to the client area, and
// the compact menu on short screens.
#include <string_view>

#include "platform/forms/canvas.h"
#include "shell/principal.h"

namespace {

// Exactly these classes move; their descendants keep their places.
bool SeMueve(std::string_view clase) {
    // Compares the whole class name. A dynamic_cast would also accept derived classes, which must
    // stay where they are.
    for (std::string_view c : {"TEdit", "TLabel", "TSpeedButton", "TTransEdit", "TTransMemo", "TListBox", "TComboBox",
                               "TBitCheckBox", "TImgBtn", "TImage", "TTrackBar", "TShape"})
        if (clase == c) return true;
    return false;
}

}  // namespace

// Moves the controls first and then places some of them absolutely, so the fixed positions win
// over the offsets. The offsets are added to the current positions, so a second call would shift
// everything again.
void TF_Principal::DisponerControles() {
    auto* repeticion = Find<plat::TControl>("p_Repeticion");
    auto mover = [this](plat::TControl* c) {
        c->SetBounds(c->Left() + DesplazamientoX, c->Top() + DesplazamientoY, c->Width(), c->Height());
    };
    // Goes through everything the form owns, however deeply nested. Direct children of
    // p_Repeticion are left out and keep their positions.
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* c = dynamic_cast<plat::TControl*>(Components(i));
        if (!c || !SeMueve(c->ClassName()) || (repeticion && c->Parent() == repeticion)) continue;
        mover(c);
    }
    // A page's controls that another owns (the lobby's table) move with the page too.
    if (auto* paginas = Find<plat::TWinControl>("PageControl"))
        for (int p = 0; p < paginas->ControlCount(); ++p)
            if (auto* hoja = dynamic_cast<plat::TWinControl*>(paginas->Controls(p)))
                for (int i = 0; i < hoja->ControlCount(); ++i) {
                    plat::TControl* c = hoja->Controls(i);
                    // Controls owned by the form were already moved by the loop above; the owner
                    // test keeps them from moving twice.
                    if (c->Owner() != this && SeMueve(c->ClassName())) mover(c);
                }
    const int cw = ClientWidth(), ch = ClientHeight();
    auto anclar = [this](const char* nombre, int x, int y) {
        if (auto* c = Find<plat::TControl>(nombre)) c->SetBounds(x, y, c->Width(), c->Height());
    };
    // Measures the caption itself instead of the control's width. A control that is not found
    // counts as 0, and anclar then skips it.
    auto ancho = [this](const char* nombre) {
        auto* c = Find<plat::TControl>(nombre);
        return c ? plat::TextExtent(c->Font(), c->Caption()).X : 0;
    };
    anclar("l_nebbo", 5, ch - 50);
    anclar("l_web", 5, ch - 34);
    anclar("l_miemail", 5, ch - 18);
    // Right-aligned with a margin of 5: a caption 100 wide in a 1024 client area starts at 919.
    anclar("l_skin_by", cw - ancho("l_skin_by") - 5, ch - 23);
    anclar("l_Version", cw - ancho("l_Version") - 5, ch - 42);
    // The five labels share one spot.
    for (const char* n : {"l_nebbo1", "l_nebbo2", "l_nebbo3", "l_nebbo4", "l_nebbo5"}) anclar(n, 1, ch - 12);
    anclar("rl_minimizar", cw - 14, -14);
    // The compact menu applies from an offset of -100 downwards; -99 still keeps the normal
    // layout.
    if (DesplazamientoY >= -99) return;
    struct Alto {
        const char* nombre;
        int top;
    };
    // Menu entries are spaced 45 apart from -5 to 265. Only the top is replaced; the left keeps
    // the offset added earlier.
    for (const Alto& a : {Alto{"l_CarreraRapida", -5}, Alto{"l_Jugar", 40}, Alto{"l_Opciones", 85},
                          Alto{"l_EditorCircuitos", 130}, Alto{"l_repeticiones", 175}, Alto{"l_Creditos", 220},
                          Alto{"l_Salir", 265}})
        if (auto* c = Find<plat::TControl>(a.nombre)) c->SetBounds(c->Left(), a.top, c->Width(), c->Height());
    for (const char* n : {"sb_SiguienteConexion", "sb_AtrasConexion", "sb_SiguienteCircuitos", "sb_AtrasCircuitos",
                          "sb_SiguienteJugadores", "sb_Bots", "sb_Jugadores", "sb_AtrasJugadores", "sb_jugar",
                          "sb_Jugadore", "sb_circuitos", "sb_opciones", "sb_salir", "sb_GrabarOpciones",
                          "sb_AtrasOpciones"})
        if (auto* b = Find<plat::TSpeedButton>(n)) {
            // One common row for these buttons, whatever page they are on.
            b->SetBounds(b->Left(), 575, b->Width(), b->Height());
            b->SetTransparent(false);
            b->Font().Color = plat::clBlack;
        }
}
