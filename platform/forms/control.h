#pragma once
// Controls: TControl (a rectangle inside a parent, with text, font, colour,
// cursor, hint and mouse events), TGraphicControl (drawn by its parent, never
// focused) and TWinControl (may hold child controls and take the focus,
// with the key events and the Tab order).
#include <string>
#include <vector>

#include "platform/forms/canvas.h"
#include "platform/forms/component.h"
#include "platform/forms/types.h"

namespace plat {

class TWinControl;
class TForm;
class TPopupMenu;

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    const char* ClassName() const override { return "TControl"; }

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    // The form the control stands on (itself for a form); nullptr when detached.
    TForm* ParentForm() const;

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return Bounds(left_, top_, width_, height_); }
    virtual int ClientWidth() const { return width_; }
    virtual int ClientHeight() const { return height_; }
    void SetClientWidth(int w) { SetWidth(width_ + w - ClientWidth()); }
    void SetClientHeight(int h) { SetHeight(height_ + h - ClientHeight()); }
    TRect ClientRect() const { return MakeRect(0, 0, ClientWidth(), ClientHeight()); }
    // Where the client area starts inside the bounds (a form's frame and caption bar).
    virtual TPoint ClientOffset() const { return {}; }

    TAnchors Anchors() const { return anchors_; }
    void SetAnchors(TAnchors a) { anchors_ = a; }
    TAlign Align() const { return align_; }
    void SetAlign(TAlign a);

    bool Visible() const { return visible_; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Visible itself and every parent up to a visible form.
    bool Showing() const;

    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool e);
    // Enabled itself and every parent.
    bool EnabledChain() const;

    // Caption and Text are one string, as in the VCL.
    const std::string& Caption() const { return text_; }
    void SetCaption(const std::string& s) { SetText(s); }
    const std::string& Text() const { return text_; }
    virtual void SetText(const std::string& s);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& h) { hint_ = h; }
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool s) { showHint_ = s; }

    // Changing the font through this reference repaints the control.
    TFont& Font();
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& f);
    TColor Color() const { return color_; }
    void SetColor(TColor c);
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool t);
    // Drawn opaque on a translucent form, so that nothing behind the form
    // shows through it: whatever bears a caption (fields say so too).
    virtual bool OpaqueOnTranslucentForm() const { return !Caption().empty(); }
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor c) { cursor_ = c; }
    TPopupMenu* PopupMenu() const { return popup_; }
    void SetPopupMenu(TPopupMenu* m) { popup_ = m; }

    // Drag and drop: an automatic control starts dragging when the left
    // button goes down on it; BeginDrag starts it from code (a mouse-down
    // handler). While dragging, the control under the mouse is asked through
    // OnDragOver; releasing over one that accepted runs its OnDragDrop; the
    // source's OnEndDrag follows with the target (nullptr when refused).
    TDragMode DragMode() const { return dragMode_; }
    void SetDragMode(TDragMode m) { dragMode_ = m; }
    void BeginDrag();
    bool Dragging() const;
    TDragOverEvent OnDragOver;
    TDragDropEvent OnDragDrop;
    TEndDragEvent OnEndDrag;

    TNotifyEvent OnClick, OnDblClick, OnMouseEnter, OnMouseLeave, OnResize;
    TMouseEvent OnMouseDown, OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // Runs the click: the control's own action, then OnClick.
    virtual void Click();
    virtual void DblClick();

    // Mouse input in client coordinates, called by the window manager.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseEnter();
    virtual void MouseLeave();
    // The wheel turned over the control (delta > 0 away from the user); true
    // when the control scrolled, else the parent is offered it.
    virtual bool MouseWheel(int delta) { (void)delta; return false; }
    // An Alt+key accelerator; true when the control took it.
    virtual bool DialogChar(char key);
    // Enter, Esc and the like offered to every control of the active form
    // (a default or cancel button takes them); true when taken.
    virtual bool DialogKey(uint16_t vk) { (void)vk; return false; }
    // Whether a left click (down and up inside) runs Click.
    virtual bool ClicksOnMouseUp() const { return true; }

    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;
    // The top-left of the client area on the screen.
    TPoint ClientOrigin() const;
    bool MouseInside() const;

    // Marks the form for repainting, when the control can show on it.
    void Invalidate();
    // Visible with its parents below the form and inside each parent's
    // client area (a hidden form's controls count as shown).
    bool CanShowOnForm() const;
    void Repaint() { Invalidate(); }
    void BringToFront();
    void SendToBack();

    // Draws the control in its client coordinates.
    virtual void Paint(TCanvas& canvas);
    virtual bool IsWinControl() const { return false; }

protected:
    // Stores the text without the TextChanged reaction (controls that keep
    // their text in another shape).
    void SetTextRaw(const std::string& s) {
        text_ = s;
        Invalidate();
    }
    virtual void TextChanged() {}
    virtual void BoundsChanged(int oldWidth, int oldHeight);
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}

private:
    TWinControl* parent_ = nullptr;
    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    TAnchors anchors_ = akLeft | akTop;
    TAlign align_ = alNone;
    bool visible_ = true, enabled_ = true, showHint_ = false, transparent_ = false;
    std::string text_, hint_;
    TFont font_;
    TColor color_ = clBtnFace;
    TCursor cursor_ = crDefault;
    TPopupMenu* popup_ = nullptr;
    TDragMode dragMode_ = dmManual;
};

// A control drawn on its parent that never takes the focus (label, image,
// shape, speed button).
class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TGraphicControl"; }
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    const char* ClassName() const override { return "TWinControl"; }
    bool IsWinControl() const override { return true; }

    // Children in paint order (the last is on top).
    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const;
    // The topmost visible child under a client point, descending into
    // windowed children; disabled ones are skipped unless allowDisabled.
    TControl* ControlAtPos(TPoint p, bool allowDisabled = false) const;

    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool t) { tabStop_ = t; }
    int TabOrder() const;
    void SetTabOrder(int order);

    // Showing, enabled (with its parents) and on a form.
    virtual bool CanFocus() const;
    // Makes this the focused control of its form, raising Exit on the old
    // control and Enter on this one.
    void SetFocus();
    bool Focused() const;

    TNotifyEvent OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

    // Keys in the order the window manager delivers them. The default raises
    // the event; controls override to add their own action, which runs only
    // when the event leaves the key (not 0).
    virtual void KeyDown(uint16_t& key, TShiftState shift);
    virtual void KeyUp(uint16_t& key, TShiftState shift);
    virtual void KeyPress(char& key);
    // Tab, arrows, Enter and Esc go to the control instead of moving the
    // focus or pressing the default button when it wants them.
    virtual bool WantsKey(uint16_t vk) const { (void)vk; return false; }
    // A control that records the key pressed (a key binding): every key,
    // those above included, goes to it before the form's own key handling.
    virtual bool TakesEveryKey() const { return false; }
    // A click gives the focus to controls that take it this way (edits, buttons, lists).
    virtual bool FocusOnClick() const { return false; }

    // Focusable controls under this one, in Tab order (depth first).
    void GetTabOrderList(std::vector<TWinControl*>& list) const;
    virtual void DoEnter();
    virtual void DoExit();

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);
    void ParentResized(int oldW, int oldH);

    std::vector<TControl*> controls_;
    std::vector<TWinControl*> tabList_;
    bool tabStop_ = false;

protected:
    void BoundsChanged(int oldWidth, int oldHeight) override;
};

}  // namespace plat
