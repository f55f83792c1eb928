/*
 * Keeps the tree of controls that forms are built from, with each control's place, state and
 * events and the child lists of windowed controls. SetParent moves a control in and out of that
 * tree, while InsertControl and RemoveControl keep the parent's paint list and Tab list in step.
 * Changes of look or place end in Invalidate, which climbs the parents and marks the form when the
 * control can be seen there. A size change flows down instead, from SetBounds through
 * BoundsChanged to the children's own SetBounds.
 */
#include "platform/forms/control.h"

#include <algorithm>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/menus.h"

namespace plat {

// ---- TControl ----

TControl::TControl(TComponent* owner) : TComponent(owner) {
    if (auto* w = dynamic_cast<TWinControl*>(owner)) SetParent(w);
}

TControl::~TControl() {
    // Application is told first, while the parent link still stands; then the parent's lists drop
    // their pointer to this control.
    Application->ControlGone(this);
    if (parent_) parent_->RemoveControl(this);
    parent_ = nullptr;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == parent_ || parent == this) return;
    // The old parent lets go while parent_ still names it. parent_ must be set before
    // InsertControl, since a client-aligned control is resized there and its Invalidate climbs the
    // new chain.
    if (parent_) parent_->RemoveControl(this);
    parent_ = parent;
    if (parent_) parent_->InsertControl(this);
    Invalidate();
}

TForm* TControl::ParentForm() const {
    const TControl* c = this;
    while (c->parent_) c = c->parent_;
    return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::SetBounds(int left, int top, int width, int height) {
    width = std::max(0, width);
    height = std::max(0, height);
    if (left == left_ && top == top_ && width == width_ && height == height_) return;
    // Marked before and after the change, because Invalidate judges by the current bounds: a
    // control leaving the visible area counts only at its old place, one entering it only at its
    // new one.
    Invalidate();
    int ow = width_, oh = height_;
    left_ = left, top_ = top, width_ = width, height_ = height;
    if (ow != width || oh != height) BoundsChanged(ow, oh);
    Invalidate();
}

void TControl::BoundsChanged(int, int) {
    if (OnResize) OnResize(this);
}

void TControl::SetAlign(TAlign a) {
    align_ = a;
    if (a == alClient && parent_) SetBounds(0, 0, parent_->ClientWidth(), parent_->ClientHeight());
}

void TControl::SetVisible(bool v) {
    if (v == visible_) return;
    // Hiding a child control needs this call, made while it still counts as visible; showing it
    // needs the one at the end. The other call finds visible_ false and marks nothing.
    Invalidate();
    visible_ = v;
    VisibleChanged();
    if (!v) Application->ControlHidden(this);
    Invalidate();
}

bool TControl::Showing() const {
    const TControl* c = this;
    while (c) {
        if (!c->visible_) return false;
        if (!c->parent_) return dynamic_cast<const TForm*>(c) != nullptr;
        c = c->parent_;
    }
    return false;
}

void TControl::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    EnabledChanged();
    Invalidate();
}

bool TControl::EnabledChain() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

void TControl::SetText(const std::string& s) {
    if (s == text_) return;
    text_ = s;
    Invalidate();
    TextChanged();
}

// The mark is set when the reference is handed out, even if the caller only reads through it.
// TextChanged does not run here, unlike in SetFont.
TFont& TControl::Font() {
    Invalidate();
    return font_;
}

void TControl::SetFont(const TFont& f) {
    font_ = f;
    Invalidate();
    TextChanged();
}

void TControl::SetColor(TColor c) {
    if (c == color_) return;
    color_ = c;
    Invalidate();
}

void TControl::SetTransparent(bool t) {
    if (t == transparent_) return;
    transparent_ = t;
    Invalidate();
}

void TControl::Click() {
    if (OnClick) OnClick(this);
}

void TControl::DblClick() {
    if (OnDblClick) OnDblClick(this);
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

void TControl::MouseEnter() {
    if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
    if (OnMouseLeave) OnMouseLeave(this);
}

bool TControl::DialogChar(char) { return false; }

void TControl::BeginDrag() { Application->BeginDrag(this); }
bool TControl::Dragging() const { return Application->DragSource() == this; }

TPoint TControl::ClientOrigin() const {
    TPoint off = ClientOffset();
    int x = left_ + off.X, y = top_ + off.Y;
    if (parent_) {
        TPoint p = parent_->ClientOrigin();
        x += p.X;
        y += p.Y;
    }
    return {x, y};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X + o.X, p.Y + o.Y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    TPoint o = ClientOrigin();
    return {p.X - o.X, p.Y - o.Y};
}

bool TControl::MouseInside() const { return Application->HoverControl() == this; }

bool TControl::CanShowOnForm() const {
    // r is carried up into each parent's bounds coordinates and cut to its client area. A control
    // 20 wide at left 90 in a client area 100 wide keeps 90 to 100; at left 100 nothing remains
    // and the answer is false. The topmost control's own visible_ is not asked.
    TRect r = MakeRect(0, 0, width_, height_);
    for (const TControl* c = this; c->parent_; c = c->parent_) {
        if (!c->visible_) return false;
        const TPoint off = c->parent_->ClientOffset();
        r = MakeRect(r.Left + c->left_ + off.X, r.Top + c->top_ + off.Y, r.Right + c->left_ + off.X,
                     r.Bottom + c->top_ + off.Y);
        r = MakeRect(std::max(r.Left, off.X), std::max(r.Top, off.Y),
                     std::min(r.Right, off.X + c->parent_->ClientWidth()),
                     std::min(r.Bottom, off.Y + c->parent_->ClientHeight()));
        if (r.Empty()) return false;
    }
    return true;
}

void TControl::Invalidate() {
    TForm* f = ParentForm();
    // A change nobody can see (on a hidden page, outside the parents) leaves
    // the form's picture as it is: whatever brings the control into view
    // marks the form then.
    if (f && CanShowOnForm()) f->MarkDirty();
}

void TControl::BringToFront() {
    if (!parent_) return;
    auto& v = parent_->controls_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.push_back(this);
    Invalidate();
}

void TControl::SendToBack() {
    if (!parent_) return;
    auto& v = parent_->controls_;
    v.erase(std::find(v.begin(), v.end(), this));
    v.insert(v.begin(), this);
    Invalidate();
}

void TControl::Paint(TCanvas& canvas) {
    if (!transparent_) {
        canvas.Brush.Color = color_;
        canvas.FillRect(ClientRect());
    }
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    // The base constructor placed us under the owner before we were a
    // windowed control; join its Tab order now.
    if (Parent()) Parent()->tabList_.push_back(this);
}

// Children still listed after DestroyComponents are detached, not deleted. Each SetParent(nullptr)
// comes back through RemoveControl and shortens controls_, which is what ends the loop, so an
// override of SetParent must keep doing that.
TWinControl::~TWinControl() {
    DestroyComponents();
    while (!controls_.empty()) controls_.back()->SetParent(nullptr);
}

TControl* TWinControl::Controls(int index) const {
    return index >= 0 && index < ControlCount() ? controls_[index] : nullptr;
}

void TWinControl::InsertControl(TControl* c) {
    controls_.push_back(c);
    if (auto* w = dynamic_cast<TWinControl*>(c)) tabList_.push_back(w);
    if (c->Align() == alClient) c->SetBounds(0, 0, ClientWidth(), ClientHeight());
}

// Leaves c's parent_ alone; SetParent and the TControl destructor reset it after this call. A
// control missing from a list is passed over, as graphic controls are in tabList_.
void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(controls_.begin(), controls_.end(), c);
    if (it != controls_.end()) controls_.erase(it);
    auto jt = std::find(tabList_.begin(), tabList_.end(), c);
    if (jt != tabList_.end()) tabList_.erase(jt);
    Invalidate();
}

int TWinControl::TabOrder() const {
    if (!Parent()) return -1;
    const auto& l = Parent()->tabList_;
    auto it = std::find(l.begin(), l.end(), this);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

void TWinControl::SetTabOrder(int order) {
    if (!Parent()) return;
    auto& l = Parent()->tabList_;
    auto it = std::find(l.begin(), l.end(), this);
    if (it == l.end()) return;
    l.erase(it);
    // Clamped against the list without this control: among three siblings, order 5 becomes 2,
    // which is again the last place.
    order = std::clamp(order, 0, static_cast<int>(l.size()));
    l.insert(l.begin() + order, this);
}

// Appends each windowed child followed by its own descendants, without testing TabStop or
// CanFocus. The list is not cleared first.
void TWinControl::GetTabOrderList(std::vector<TWinControl*>& list) const {
    for (TWinControl* w : tabList_) {
        list.push_back(w);
        w->GetTabOrderList(list);
    }
}

TControl* TWinControl::ControlAtPos(TPoint p, bool allowDisabled) const {
    // Walks back from the last painted child, so the topmost match wins. Skipping a disabled child
    // lets the search go on to siblings beneath it.
    for (auto it = controls_.rbegin(); it != controls_.rend(); ++it) {
        TControl* c = *it;
        if (!c->Visible() || !c->BoundsRect().Contains(p.X, p.Y)) continue;
        if (!allowDisabled && !c->Enabled()) continue;
        if (auto* w = dynamic_cast<TWinControl*>(c)) {
            TPoint off = w->ClientOffset();
            // Converts to w's client coordinates: p.X 50 with w at left 30 and an offset of 4
            // becomes 16. When no child is hit there, w itself is the answer.
            TPoint inner{p.X - c->Left() - off.X, p.Y - c->Top() - off.Y};
            if (TControl* deeper = w->ControlAtPos(inner, allowDisabled)) return deeper;
        }
        return c;
    }
    return nullptr;
}

bool TWinControl::CanFocus() const {
    TForm* f = ParentForm();
    return f && f != this && Showing() && EnabledChain();
}

bool TWinControl::Focused() const {
    TForm* f = ParentForm();
    return f && f->ActiveControl() == this && f->Active();
}

void TWinControl::SetFocus() {
    TForm* f = ParentForm();
    if (!f || f == this) return;
    // The form is given the control even while it is hidden or blocked; only a visible, unblocked
    // form that is not yet active is also activated.
    f->SetActiveControl(this);
    if (f->Visible() && Screen->ActiveForm() != f && !f->InputBlocked()) Screen->Activate(f);
}

void TWinControl::DoEnter() {
    Invalidate();
    if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
    Invalidate();
    if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(uint16_t& key, TShiftState shift) {
    if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TWinControl::KeyUp(uint16_t& key, TShiftState shift) {
    if (OnKeyUp) OnKeyUp(this, key, shift);
}

void TWinControl::KeyPress(char& key) {
    if (OnKeyPress) OnKeyPress(this, key);
}

void TWinControl::BoundsChanged(int oldWidth, int oldHeight) {
    // Children are laid out first, so an OnResize handler sees their new bounds and may adjust
    // them.
    ParentResized(oldWidth, oldHeight);
    TControl::BoundsChanged(oldWidth, oldHeight);
}

// Children anchored right or bottom keep their distance to that edge;
// anchored both ways they stretch; client-aligned ones fill the client area.
void TWinControl::ParentResized(int oldW, int oldH) {
    int dw = Width() - oldW, dh = Height() - oldH;
    // A copy is walked, because SetBounds can run OnResize handlers that change controls_.
    for (TControl* c : std::vector<TControl*>(controls_)) {
        if (c->Align() == alClient) {
            c->SetBounds(0, 0, ClientWidth(), ClientHeight());
            continue;
        }
        TAnchors a = c->Anchors();
        int l = c->Left(), t = c->Top(), w = c->Width(), h = c->Height();
        // If the parent grows from 200 to 240, dw is 40: a child anchored only right moves by 40,
        // one anchored on both sides widens by 40, and one with neither moves by 20.
        if (a & akRight) {
            if (a & akLeft) w += dw;
            else l += dw;
        } else if (!(a & akLeft)) {
            l += dw / 2;
        }
        if (a & akBottom) {
            if (a & akTop) h += dh;
            else t += dh;
        } else if (!(a & akTop)) {
            t += dh / 2;
        }
        c->SetBounds(l, t, w, h);
    }
}


}  // namespace plat
