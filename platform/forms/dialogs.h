#pragma once
// The system's plain message dialog (an error or information text with
// buttons), shown modally. Tests answer it as any modal form (see
// TApplication::OnModalWait); the dialog's form counts as a message box.
#include <initializer_list>
#include <string>

#include "platform/forms/types.h"

namespace plat {

enum TMsgDlgType : uint8_t { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn : uint8_t { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore };

// Shows the text with the buttons (OK when none) and returns the modal
// result of the button pressed (mrCancel when closed otherwise).
TModalResult MessageDlg(const std::string& text, TMsgDlgType type, std::initializer_list<TMsgDlgBtn> buttons);
void ShowMessage(const std::string& text);

}  // namespace plat
