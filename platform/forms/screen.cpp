#include <algorithm>
#include <vector>

#include "platform/forms/application.h"

namespace plat {

void TScreen::SetSize(int w, int h) {
    width_ = w;
    height_ = h;
    Application->FullRepaint();
}

TForm* TScreen::Forms(int index) const {
    return index >= 0 && index < FormCount() ? forms_[index] : nullptr;
}

TForm* TScreen::FindForm(const std::string& name) const {
    for (TForm* f : forms_)
        if (SameName(f->Name(), name)) return f;
    return nullptr;
}

bool TScreen::MessageBoxVisible() const {
    return std::any_of(forms_.begin(), forms_.end(), [](TForm* f) { return f->IsMessageBox() && f->Visible(); });
}

std::vector<TForm*> TScreen::ZOrder() const { return z_; }

TForm* TScreen::FormAt(int x, int y) const {
    for (auto it = z_.rbegin(); it != z_.rend(); ++it) {
        TForm* f = *it;
        // A minimised form is not drawn, nor does it take the mouse.
        if (f->Visible() && f->WindowState() != wsMinimized && f->EffectiveAlpha() > 0 && f->BoundsRect().Contains(x, y) &&
            f->InWindowRegion(x - f->Left(), y - f->Top()))
            return f;
    }
    return nullptr;
}



TCursor TScreen::EffectiveCursor() const {
    if (cursor_ != crDefault) return cursor_;
    if (Application->DragSource()) return Application->DragAccepted() ? crDrag : crNoDrop;
    for (TControl* c = Application->HoverControl(); c; c = c->Parent())
        if (c->Cursor() != crDefault) return c->Cursor();
    return crDefault;
}

void TScreen::AddForm(TForm* f) {
    forms_.push_back(f);
    z_.push_back(f);
    BringToFront(f);
}

void TScreen::RemoveForm(TForm* f) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), f), forms_.end());
    z_.erase(std::remove(z_.begin(), z_.end(), f), z_.end());
    if (active_ == f) active_ = nullptr;
    Application->FullRepaint();
}

// Stay-on-top forms form the upper layer; a form goes to the top or the
// bottom of its own layer.
void TScreen::Restack(TForm* f, bool top) {
    auto it = std::find(z_.begin(), z_.end(), f);
    if (it == z_.end()) return;
    const std::vector<TForm*> before = z_;
    z_.erase(it);
    auto upper = std::find_if(z_.begin(), z_.end(), [](TForm* g) { return g->FormStyle() == fsStayOnTop; });
    bool onTop = f->FormStyle() == fsStayOnTop;
    z_.insert(onTop ? (top ? z_.end() : upper) : (top ? upper : z_.begin()), f);
    // Keeping a dialog in front every tick costs nothing while it is there.
    if (z_ != before) Application->FullRepaint();
}

void TScreen::BringToFront(TForm* f) { Restack(f, true); }
void TScreen::SendToBack(TForm* f) { Restack(f, false); }

void TScreen::Activate(TForm* f) {
    if (f == active_) {
        if (f) BringToFront(f);
        return;
    }
    // A handler that activates another form while activation runs (a box that
    // shows itself again on Deactivate) is honoured once, not recursively.
    if (activating_ > 4) return;
    ++activating_;
    TForm* old = active_;
    active_ = f;
    if (f) BringToFront(f);
    if (old) old->DoDeactivate();
    if (f && active_ == f) f->DoActivate();
    --activating_;
}

void TScreen::FormHidden(TForm* f) {
    if (active_ != f) return;
    // The next form to activate: the topmost visible one that takes input.
    TForm* next = nullptr;
    for (auto it = z_.rbegin(); it != z_.rend(); ++it)
        if (*it != f && (*it)->Visible() && !(*it)->InputBlocked()) {
            next = *it;
            break;
        }
    if (next) {
        Activate(next);
    } else {
        active_ = nullptr;
        f->DoDeactivate();
    }
}

}  // namespace plat
