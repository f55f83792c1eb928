#pragma once
// The popup menu: a list of items shown at a screen point in a small
// stay-on-top form; choosing an item runs its OnClick, clicking elsewhere
// or Esc closes the menu.
#include <string>
#include <vector>

#include "platform/forms/component.h"
#include "platform/forms/types.h"

namespace plat {

class TControl;
class TForm;

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
    const char* ClassName() const override { return "TMenuItem"; }
    std::string Caption;
    bool Enabled = true, Visible = true, Checked = false;
    TNotifyEvent OnClick;
    void Click() {
        if (Enabled && OnClick) OnClick(this);
    }
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
    ~TPopupMenu() override;
    const char* ClassName() const override { return "TPopupMenu"; }

    // Adds an item owned by the menu.
    TMenuItem* Add(const std::string& caption, TNotifyEvent onClick = {});
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem* Items(int index) const { return index >= 0 && index < Count() ? items_[index] : nullptr; }

    // Shows the menu with its top-left corner at a screen point.
    void Popup(int x, int y);
    // Closes the menu, if open.
    void CloseUp();
    // The open menu's form (nullptr when closed), for drivers and tests.
    TForm* MenuForm() const { return form_; }
    // The control the menu was opened on.
    TControl* PopupComponent() const { return popupComponent_; }
    void SetPopupComponent(TControl* c) { popupComponent_ = c; }

    TNotifyEvent OnPopup;

private:
    std::vector<TMenuItem*> items_;
    TForm* form_ = nullptr;
    TControl* popupComponent_ = nullptr;
};

}  // namespace plat
