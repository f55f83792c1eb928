/*
 * Shows a popup menu as a borderless form and runs the chosen item. Popup builds a new form from
 * the visible items, and a release of the mouse, Esc or deactivation leads back to CloseUp, which
 * lets the form go. The menu owns the items and the form just points to them, so an item outlives
 * the form it was picked from. A non-null form_ marks the menu as open.
 */
#include "platform/forms/menus.h"

#include "platform/forms/application.h"
#include "platform/input/vk.h"

namespace plat {

namespace {

constexpr int kItemHeight = 18;

// The open menu: a borderless stay-on-top form listing the visible items.
class TMenuForm : public TForm {
public:
    TMenuForm(TPopupMenu* menu) : TForm(nullptr), menu_(menu) {
        SetBorderStyle(bsNone);
        SetFormStyle(fsStayOnTop);
        SetKeyPreview(true);
        SetColor(clMenu);
        int w = 60;
        for (int i = 0; i < menu->Count(); ++i)
            if (menu->Items(i)->Visible) w = std::max(w, TextExtent(Font(), menu->Items(i)->Caption).X + 30);
        // Three visible items give 3 * 18 + 4 = 58 pixels, the 4 being a 2-pixel margin above and
        // below, which ItemAt and Paint also count on.
        SetBounds(0, 0, w, static_cast<int>(Visible_().size()) * kItemHeight + 4);
        OnDeactivate = [this](TObject*) { menu_->CloseUp(); };
    }

    std::vector<TMenuItem*> Visible_() const {
        std::vector<TMenuItem*> v;
        for (int i = 0; i < menu_->Count(); ++i)
            if (menu_->Items(i)->Visible) v.push_back(menu_->Items(i));
        return v;
    }

    // Rows are counted among visible items, so hidden ones take no space. The test for y >= 2 is
    // needed because (1 - 2) / 18 rounds to 0 and would hit the first item.
    TMenuItem* ItemAt(int y) const {
        auto v = Visible_();
        int i = (y - 2) / kItemHeight;
        return y >= 2 && i >= 0 && i < static_cast<int>(v.size()) ? v[i] : nullptr;
    }

    void MouseMove(TShiftState shift, int x, int y) override {
        TForm::MouseMove(shift, x, y);
        TMenuItem* it = ItemAt(y);
        if (it != hot_) {
            hot_ = it;
            MarkDirty();
        }
    }

    void MouseUp(TMouseButton b, TShiftState shift, int x, int y) override {
        TForm::MouseUp(b, shift, x, y);
        TMenuItem* it = ItemAt(y);
        if (!it || !it->Enabled) return;
        TPopupMenu* menu = menu_;
        // Closes before the click, so the handler runs with the menu shut and may open it again.
        // After this call the code uses just the locals, not the form's members.
        menu->CloseUp();
        it->Click();
    }

    void KeyDown(uint16_t& key, TShiftState shift) override {
        TForm::KeyDown(key, shift);
        if (key == VK_ESCAPE) menu_->CloseUp();
    }

    void Paint(TCanvas& c) override {
        TForm::Paint(c);
        c.Pen.Color = clBtnShadow;
        c.Brush.Style = bsClear;
        c.Rectangle(0, 0, Width(), Height());
        int y = 2;
        for (TMenuItem* it : Visible_()) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = it == hot_ ? clHighlight : clMenu;
            c.FillRect(MakeRect(2, y, Width() - 2, y + kItemHeight));
            c.Brush.Style = bsClear;
            c.Font.Color = !it->Enabled ? clGrayText : it == hot_ ? clHighlightText : clMenuText;
            if (it->Checked) c.TextOut(6, y + 2, "\x95");
            c.TextOut(20, y + 2, it->Caption);
            y += kItemHeight;
        }
    }

    TPopupMenu* menu_;
    TMenuItem* hot_ = nullptr;
};

}  // namespace

TPopupMenu::~TPopupMenu() {
    if (form_) {
        TForm* f = form_;
        form_ = nullptr;
        // Detached so that destroying the form cannot call CloseUp on a dying menu. It is deleted
        // at once, since the form keeps a plain pointer to this menu.
        f->OnDeactivate = nullptr;
        delete f;
    }
}

TMenuItem* TPopupMenu::Add(const std::string& caption, TNotifyEvent onClick) {
    auto* item = new TMenuItem(this);
    item->Caption = caption;
    item->OnClick = std::move(onClick);
    items_.push_back(item);
    return item;
}

void TPopupMenu::Popup(int x, int y) {
    CloseUp();
    // Runs before the form is built, so that a handler can still add, hide or rename items; the
    // form's size is measured in its constructor.
    if (OnPopup) OnPopup(this);
    auto* f = new TMenuForm(this);
    form_ = f;
    // Shifts the menu left or up when it would cross the right or bottom edge: at x = 1000 on a
    // screen 1024 wide, a 120-pixel menu opens at 904.
    f->SetBounds(std::min(x, Screen->Width() - f->Width()), std::min(y, Screen->Height() - f->Height()), f->Width(),
                 f->Height());
    f->Show();
}

void TPopupMenu::CloseUp() {
    if (!form_) return;
    TForm* f = form_;
    // The pointer and the handler are cleared before Hide, so a deactivation caused by it does not
    // close the menu twice.
    form_ = nullptr;
    f->OnDeactivate = nullptr;
    f->Hide();
    f->Release();
}

}  // namespace plat
