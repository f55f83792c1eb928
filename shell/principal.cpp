/*
 * Builds the main form as a borderless window of the screen's size, ties its frame timer and key
 * and close events to it, and undoes the timer's hook when the form goes.
 */
#include "shell/principal.h"

#include "platform/forms/application.h"

TF_Principal::TF_Principal(plat::TComponent* owner) : plat::TForm(owner) {
    SetName("F_Principal");
    SetCaption("Brakkon");
    // The program's window is the screen: the main form fills it.
    SetBorderStyle(plat::bsNone);
    SetBounds(0, 0, plat::Screen->Width(), plat::Screen->Height());
    SetColor(plat::clBlack);
    DXTimer.SetActiveOnly(false);
    DXTimer.SetEnabled(false);
    // The lambda holds this form's pointer, so the hook must not outlive the form; the destructor
    // removes it by this number.
    ganchoTemporizador_ = plat::Application->HookMainWindow([this](bool activada) {
        DXTimer.GanchoVentanaPrincipal(activada ? MensajeVentana::ActivarAplicacion
                                                : MensajeVentana::DesactivarAplicacion);
    });
    SetKeyPreview(true);
    OnKeyDown = [this](plat::TObject* s, uint16_t& k, plat::TShiftState e) { FormKeyDown(s, k, e); };
    OnClose = [this](plat::TObject* s, plat::TCloseAction& a) { FormClose(s, a); };
    EnlazarDeslizadores();
    DoCreate();
}

TF_Principal::~TF_Principal() {
    plat::Application->UnhookMainWindow(ganchoTemporizador_);
    DXTimer.SetEnabled(false);
    // Another form's pointer is left alone.
    if (F_Principal == this) F_Principal = nullptr;
}
