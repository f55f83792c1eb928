/*
 * Builds a small modal form for each message: a label with the text above a centred row of
 * buttons, sized to fit the wider of the two. Two lookups turn the enums into button captions,
 * modal results and a title. MessageDlg creates the form, waits in ShowModal and frees the form
 * before handing back the result.
 */
#include "platform/forms/dialogs.h"

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/stdctrls.h"

namespace plat {

namespace {

struct ButtonInfo {
    const char* caption;
    TModalResult result;
};

ButtonInfo Info(TMsgDlgBtn b) {
    switch (b) {
        case mbYes: return {"&Yes", mrYes};
        case mbNo: return {"&No", mrNo};
        case mbCancel: return {"Cancel", mrCancel};
        case mbAbort: return {"&Abort", mrAbort};
        case mbRetry: return {"&Retry", mrRetry};
        case mbIgnore: return {"&Ignore", mrIgnore};
        default: return {"OK", mrOk};
    }
}

const char* Title(TMsgDlgType t) {
    switch (t) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        default: return Application->Title().c_str();
    }
}

}  // namespace

TModalResult MessageDlg(const std::string& text, TMsgDlgType type, std::initializer_list<TMsgDlgBtn> buttons) {
    // An empty list becomes a single OK; with no button at all, the row's total width below would
    // come out as -8.
    const std::vector<TMsgDlgBtn> list = buttons.size() ? std::vector<TMsgDlgBtn>(buttons) : std::vector<TMsgDlgBtn>{mbOK};
    TForm* f = new TForm(nullptr);
    f->SetName("MessageDlg");
    f->SetIsMessageBox(true);
    f->SetBorderStyle(bsDialog);
    f->SetFormStyle(fsStayOnTop);
    f->SetCaption(Title(type));
    auto* label = new TLabel(f);
    label->SetName("Message");
    // An ampersand in the text is shown as it is, not taken as an accelerator mark.
    label->SetShowAccelChar(false);
    label->SetCaption(text);
    label->SetBounds(16, 16, label->Width(), label->Height());
    const int bw = 75, bh = 25, gap = 8;
    int total = static_cast<int>(list.size()) * bw + (static_cast<int>(list.size()) - 1) * gap;
    // Two buttons take 2 * 75 + 8 = 158; with a label 100 wide the client width is max(132, 190) =
    // 190, and the row starts at x = 16.
    int cw = std::max(label->Width() + 32, total + 32), ch = label->Height() + 32 + bh + 16;
    f->SetClientWidth(cw);
    f->SetClientHeight(ch);
    int x = (cw - total) / 2;
    TButton* cancel = nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        ButtonInfo bi = Info(list[i]);
        auto* b = new TButton(f);
        b->SetName(std::string("Button") + std::to_string(i + 1));
        b->SetCaption(bi.caption);
        b->SetModalResult(bi.result);
        b->SetBounds(x, ch - bh - 12, bw, bh);
        b->SetDefault(i == 0);
        // The last No or Cancel in the list wins, so Yes, No, Cancel makes Cancel the cancel
        // button.
        if (bi.result == mrCancel || bi.result == mrNo) cancel = b;
        x += bw + gap;
    }
    // A lone button of another kind doubles as the cancel button. Index 1 relies on the label
    // having been created before it.
    if (cancel) cancel->SetCancel(true);
    else if (list.size() == 1) static_cast<TButton*>(f->Controls(1))->SetCancel(true);
    f->SetPosition(poScreenCenter);
    TModalResult r = f->ShowModal();
    f->Free();
    return r;
}

// mtCustom has no title of its own, so the application's title is used.
void ShowMessage(const std::string& text) { MessageDlg(text, mtCustom, {mbOK}); }

}  // namespace plat
