// The chat edit line of the garage page (`e_chat`) and of the race screen
// (`te_Chat`): Enter sends what was typed as the local driver's line.
#include <algorithm>
#include <string>

#include "menus/garaje_programa.h"
#include "menus/pagina_box.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/edits.h"
#include "shell/principal.h"

using namespace plat;

namespace {
constexpr int kFilasChat = 19;
}

void TF_Principal::e_chatKeyPress(TObject* sender, char& key) {
    if (key != '\r') return;
    auto* edit = dynamic_cast<TCustomEdit*>(sender);
    key = 0;
    if (!edit) return;
    const std::string texto = edit->Text();
    const std::string limpio = rtl::Trim(texto);
    if (limpio.empty() || limpio == "\r") {
        edit->SetText("");
        return;
    }
    // The panel jumps to its last page, where the line is about to show.
    if (TPaginaBox* box = GarajeHecho())
        box->PrimeraLineaChat = std::max(0, static_cast<int>(ListaChat.size()) - kFilasChat);
    if (Acciones.EnviarLineaChat) Acciones.EnviarLineaChat(texto);
    edit->SetText(PrefijoChatPrivado);
    if (edit->Visible() && edit->Enabled() && edit->CanFocus()) edit->SetFocus();
    // The race screen's line closes once said: the keys are the driver's again.
    if (te_Chat && te_Chat->Visible()) te_Chat->SetVisible(false);
    edit->SetSelStart(static_cast<int>(edit->Text().size()));
}
