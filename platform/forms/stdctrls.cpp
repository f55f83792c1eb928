/*
 * Gives the plain controls their sizes, drawing and input handling. Input handlers and property
 * changes update a control's fields and ask for a repaint, and Paint later draws from those fields
 * with the shared frame and caption helpers. AccelChar and StripAccel read "&" by the same rule,
 * so the key a control answers to agrees with the text it measures. Labels and images can also
 * size themselves from their content, which makes their SetBounds and change callbacks depend on
 * each other.
 */
#include "platform/forms/stdctrls.h"

#include <cctype>

#include "platform/forms/form.h"
#include "platform/forms/paint_util.h"
#include "platform/input/vk.h"

namespace plat {

// The loop stops one short of the end, so a trailing "&" marks nothing. Writing the test as i + 1
// < size() also keeps an empty caption from wrapping the unsigned size. "A&&B&C" gives 'c': the
// pair is skipped and the later single mark counts.
char AccelChar(const std::string& caption) {
    for (size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            // Steps over the second "&" as well, or it would be taken as a mark for the character
            // after the pair.
            ++i;
            continue;
        }
        // The cast is needed because tolower is undefined for negative char values. Callers
        // compare with ==, so their key must be lower case too.
        return static_cast<char>(std::tolower(static_cast<unsigned char>(caption[i + 1])));
    }
    return 0;
}

// A pair becomes one "&" and a lone one is dropped, even at the end: "Save && E&xit" becomes "Save
// & Exit".
std::string StripAccel(const std::string& caption) {
    std::string out;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            out += caption[i];
        } else if (i + 1 < caption.size() && caption[i + 1] == '&') {
            out += '&';
            ++i;
        }
    }
    return out;
}

// ---- TLabel ----

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 65, 13);
    AdjustSize();
}

void TLabel::SetAutoSize(bool a) {
    autoSize_ = a;
    if (a) AdjustSize();
}

void TLabel::SetWordWrap(bool w) {
    wordWrap_ = w;
    TextChanged();
}

void TLabel::SetShowAccelChar(bool s) {
    showAccel_ = s;
    TextChanged();
}

void TLabel::TextChanged() {
    if (autoSize_) AdjustSize();
    Invalidate();
}

// Works in two passes: split at line breaks, then, with word wrap on, refill each piece greedily
// up to the current Width(). An empty caption still yields one empty line.
std::vector<std::string> TLabel::Lines() const {
    std::string text = showAccel_ ? StripAccel(Caption()) : Caption();
    std::vector<std::string> raw;
    size_t start = 0;
    for (;;) {
        size_t end = text.find_first_of("\r\n", start);
        raw.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        // CR LF counts as one break, so "a\r\nb" gives two lines and not three.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    if (!wordWrap_) return raw;
    std::vector<std::string> out;
    for (const std::string& line : raw) {
        std::string cur;
        size_t i = 0;
        // The <= lets an empty line, or the empty word after a trailing space, go through the body
        // once; the break below ends the loop.
        while (i <= line.size()) {
            size_t sp = line.find(' ', i);
            std::string word = line.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string trial = cur.empty() ? word : cur + " " + word;
            // The test for an empty cur puts a word wider than the label on a line of its own,
            // uncut. It also means that spaces leading a line are dropped when wrapping.
            if (!cur.empty() && TextExtent(Font(), trial).X > Width()) {
                out.push_back(cur);
                cur = word;
            } else {
                cur = trial;
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        out.push_back(cur);
    }
    return out;
}

// Takes the widest line as width and the sum of the line heights as height; the position stays.
void TLabel::AdjustSize() {
    bool keep = autoSize_;
    // SetBounds calls AdjustSize while autoSize_ is on, so the flag is cleared for the duration to
    // stop endless recursion.
    autoSize_ = false;
    std::vector<std::string> lines = Lines();
    int w = 0, h = 0;
    for (const std::string& l : lines) {
        TPoint e = TextExtent(Font(), l);
        w = std::max(w, e.X);
        h += e.Y;
    }
    // Word-wrapped labels keep their width and grow downwards.
    SetBounds(Left(), Top(), wordWrap_ ? Width() : w, h);
    autoSize_ = keep;
}

// The requested bounds go in first because a word-wrapped label needs the new width to work out
// its lines. With autoSize_ on, the requested height is then replaced.
void TLabel::SetBounds(int left, int top, int width, int height) {
    TGraphicControl::SetBounds(left, top, width, height);
    if (autoSize_) AdjustSize();
}

// Returning false leaves the key unhandled. The label itself never takes the focus; it passes it
// to focusControl_.
bool TLabel::DialogChar(char key) {
    if (!showAccel_ || !focusControl_ || AccelChar(Caption()) != key || !focusControl_->CanFocus()) return false;
    focusControl_->SetFocus();
    return true;
}

void TLabel::Paint(TCanvas& c) {
    TGraphicControl::Paint(c);
    c.Font = Font();
    std::vector<std::string> lines = Lines();
    int lineH = TextExtent(Font(), "Ag").Y, total = lineH * static_cast<int>(lines.size());
    // Three lines of 13 in a height of 60 make a total of 39: y starts at 0 for top, 10 for centre
    // and 21 for bottom. Text taller than the label gets a negative start unless aligned to the
    // top.
    int y = layout_ == taAlignTop ? 0 : layout_ == taAlignBottom ? Height() - total : (Height() - total) / 2;
    // The accelerator underline belongs to the line that holds it; draw
    // the marked caption when it is one line.
    bool marked = showAccel_ && lines.size() == 1;
    for (const std::string& l : lines) {
        TRect r = MakeRect(0, y, Width(), y + lineH);
        const std::string& text = marked ? Caption() : l;
        if (Enabled()) DrawCaption(c, r, text, alignment_, taAlignTop, marked);
        else DrawDisabledCaption(c, r, text, alignment_, taAlignTop);
        y += lineH;
    }
}

// ---- TImage ----

TImage::TImage(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    // Edits made through Picture() arrive here by callback, so the caller need not tell the
    // control.
    picture_.OnChange = [this] { PictureChanged(); };
}

// The canvas was built on the picture as it was, so it is dropped and Canvas() builds another on
// demand. An empty picture leaves the control's size alone.
void TImage::PictureChanged() {
    canvas_.reset();
    if (autoSize_ && !picture_.Empty()) SetBounds(Left(), Top(), picture_.Width(), picture_.Height());
    Invalidate();
}

void TImage::SetAutoSize(bool a) {
    autoSize_ = a;
    if (a) PictureChanged();
}

// The reference is valid only until canvas_ is reset, by a picture change or a later call here, so
// fetch it again instead of keeping it.
TCanvas& TImage::Canvas() {
    if (picture_.Empty()) picture_.SetSize(Width(), Height());
    // A copy taken of the picture since shares its pixels: the canvas draws
    // on a copy of this image's own.
    if (canvas_ && picture_.Shared()) canvas_.reset();
    if (!canvas_) canvas_ = std::make_unique<TCanvas>(picture_);
    Invalidate();
    return *canvas_;
}

// Proportional alone only shrinks a picture that is too large; together with stretch it also
// enlarges.
TRect TImage::DestRect() const {
    int pw = picture_.Width(), ph = picture_.Height();
    int w = pw, h = ph;
    if (stretch_ || (proportional_ && (pw > Width() || ph > Height()))) {
        if (proportional_ && pw > 0 && ph > 0) {
            // Compares the aspect ratios by cross-multiplying, which avoids fractions. A 200x100
            // picture in a 105x105 control has 10500 against 21000, so the width limits: w = 105,
            // h = 100 * 105 / 200 = 52, and centring gives y = 26.
            if (Width() * ph > Height() * pw) {
                h = Height();
                w = pw * Height() / ph;
            } else {
                w = Width();
                h = ph * Width() / pw;
            }
        } else {
            w = Width();
            h = Height();
        }
    }
    int x = center_ ? (Width() - w) / 2 : 0, y = center_ ? (Height() - h) / 2 : 0;
    return Bounds(x, y, w, h);
}

void TImage::Paint(TCanvas& c) {
    if (picture_.Empty()) return;
    bool keep = picture_.Transparent;
    // Either the picture or the control can ask for transparency. The picture's own flag is lent
    // for this draw and put back below, so painting leaves it unchanged.
    const_cast<TPicture&>(picture_).Transparent = keep || Transparent();
    c.StretchDraw(DestRect(), picture_);
    const_cast<TPicture&>(picture_).Transparent = keep;
}

// ---- TPaintBox ----

TPaintBox::TPaintBox(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 105, 105);
    SetTransparent(true);
}

void TPaintBox::Paint(TCanvas& canvas) {
    canvas.Font = Font();
    canvas.Brush.Color = Color();
    // The canvas belongs to the caller, so the pointer is set just for the handler and cleared
    // again afterwards.
    canvas_ = &canvas;
    if (OnPaint) OnPaint(this);
    canvas_ = nullptr;
}

// ---- TPanel, TGroupBox ----

TPanel::TPanel(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::Paint(TCanvas& c) {
    TWinControl::Paint(c);
    if (bevelOuter_ != bvNone) Frame3D(c, ClientRect(), bevelOuter_ == bvRaised);
    c.Font = Font();
    DrawCaption(c, MakeRect(3, 0, Width() - 3, Height()), Caption(), alignment_, taVerticalCenter);
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) { SetBounds(0, 0, 185, 105); }

void TGroupBox::Paint(TCanvas& c) {
    // Drawn in the bounds' coordinates: the client area starts lower.
    TPoint off = ClientOffset();
    // The canvas passed in has its origin at the client area, so ClientOffset is subtracted to
    // reach the control's corner. With the offset of 2, 16 an origin of 102, 216 becomes 100, 200.
    TCanvas whole(c.Surface(), c.OriginX() - off.X, c.OriginY() - off.Y,
                  MakeRect(c.OriginX() - off.X, c.OriginY() - off.Y, c.OriginX() - off.X + Width(), c.OriginY() - off.Y + Height()));
    if (!Transparent()) {
        whole.Brush.Color = Color();
        whole.FillRect(MakeRect(0, 0, Width(), Height()));
    }
    int th = TextExtent(Font(), "Ag").Y;
    // The top edge runs through the middle of the caption's height. This sunken frame and the
    // raised one a pixel inside it together look like an etched groove.
    Frame3D(whole, MakeRect(0, th / 2, Width(), Height()), false);
    Frame3D(whole, MakeRect(1, th / 2 + 1, Width() - 1, Height() - 1), true);
    whole.Font = Font();
    if (!Caption().empty()) {
        int tw = TextExtent(Font(), StripAccel(Caption())).X;
        whole.Brush.Color = Color();
        // Breaks the frame line behind the caption, with two pixels to spare on each side of the
        // text.
        whole.FillRect(MakeRect(6, 0, 10 + tw, th));
        DrawCaption(whole, MakeRect(8, 0, 8 + tw, th), Caption(), taLeftJustify, taAlignTop);
    }
}

// ---- TShape ----

TShape::TShape(TComponent* owner) : TGraphicControl(owner) { SetBounds(0, 0, 65, 65); }

void TShape::Paint(TCanvas& c) {
    c.Pen = pen_;
    c.Brush = brush_;
    int w = Width(), h = Height();
    int x = 0, y = 0;
    // These shapes use the largest centred square: 80x50 gives a side of 50 at x = 15, y = 0.
    if (shape_ == stSquare || shape_ == stRoundSquare || shape_ == stCircle) {
        int s = std::min(w, h);
        x = (w - s) / 2;
        y = (h - s) / 2;
        w = h = s;
    }
    if (shape_ == stEllipse || shape_ == stCircle) {
        // Without a pen width the outline takes the fill colour, so it does not show as a border.
        if (pen_.Width <= 0) c.Pen.Color = brush_.Style == bsClear ? clNone : brush_.Color;
        c.Ellipse(x, y, x + w, y + h);
        return;
    }
    if (pen_.Width <= 0) {
        c.FillRect(Bounds(x, y, w, h));
        return;
    }
    c.Rectangle(x, y, x + w, y + h);
}

// ---- TSpeedButton ----

// As the VCL: transparent by default, which a flat button shows as its
// parent's background under the caption.
TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
    SetBounds(0, 0, 23, 22);
    SetTransparent(true);
}

void TSpeedButton::SetGroupIndex(int g) {
    groupIndex_ = g;
    if (g == 0) down_ = false;
}

void TSpeedButton::SetDown(bool d) {
    if (groupIndex_ == 0) d = false;
    if (d == down_) return;
    // Past the equality test, a down button can only be asked to go up, which its group must
    // allow.
    if (down_ && !allowAllUp_) return;
    down_ = d;
    Invalidate();
    if (d && Parent())
        for (int i = 0; i < Parent()->ControlCount(); ++i) {
            auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
            if (other && other != this && other->groupIndex_ == groupIndex_ && other->down_) {
                // Set directly because SetDown(false) would refuse when the other button does not
                // allow all up. Groups reach only as far as the same parent.
                other->down_ = false;
                other->Invalidate();
            }
        }
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseDown(button, shift, x, y);
    if (button == mbLeft && Enabled()) {
        pressed_ = true;
        // dragging_ records that a left press began here; pressed_ says whether the button looks
        // pressed now, and follows the pointer in and out.
        dragging_ = true;
        Invalidate();
    }
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
    TGraphicControl::MouseMove(shift, x, y);
    if (dragging_) {
        bool in = ClientRect().Contains(x, y);
        if (in != pressed_) {
            pressed_ = in;
            Invalidate();
        }
    }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    TGraphicControl::MouseUp(button, shift, x, y);
    if (button != mbLeft || !dragging_) return;
    dragging_ = false;
    pressed_ = false;
    Invalidate();
    // Releasing outside cancels the press: neither the down state nor Click follows.
    if (!ClientRect().Contains(x, y)) return;
    // The group state changes before Click, so a click handler reads the new Down().
    if (groupIndex_ != 0) {
        if (!down_) SetDown(true);
        else if (allowAllUp_) SetDown(false);
    }
    Click();
}

void TSpeedButton::MouseEnter() {
    TGraphicControl::MouseEnter();
    // Hovering changes the look of a flat button only, whose frame Paint shows while the mouse is
    // inside.
    if (flat_) Invalidate();
}

void TSpeedButton::MouseLeave() {
    TGraphicControl::MouseLeave();
    if (flat_) Invalidate();
}

bool TSpeedButton::DialogChar(char key) {
    if (AccelChar(Caption()) != key || !EnabledChain()) return false;
    Click();
    return true;
}

void TSpeedButton::Paint(TCanvas& c) {
    bool sunk = pressed_ || down_;
    // A flat, transparent button at rest skips the fill, so the parent shows through.
    if (!flat_ || !Transparent() || sunk) {
        c.Brush.Color = down_ && !pressed_ ? clBtnHighlight : Color();
        c.FillRect(ClientRect());
    }
    if (!flat_ || MouseInside() || sunk) Frame3D(c, ClientRect(), !sunk);
    int shift = sunk ? 1 : 0;
    TRect r = MakeRect(2 + shift, 2 + shift, Width() - 2 + shift, Height() - 2 + shift);
    if (!glyph_.Empty()) {
        // Glyph cells side by side: up, disabled, clicked, down.
        int cells = numGlyphs_, cw = glyph_.Width() / cells;
        // A state whose cell is not supplied falls back to the first, and disabled wins over
        // pressed and down. A 32-pixel glyph with two cells has cw = 16, so disabled copies from x
        // = 16. SetNumGlyphs keeps the count at 1 to 4, so the division is sound.
        int cell = !Enabled() && cells > 1 ? 1 : (pressed_ && cells > 2) ? 2 : (down_ && cells > 3) ? 3 : 0;
        TPicture part;
        part.SetSize(cw, glyph_.Height());
        TCanvas pc(part);
        pc.CopyRect(MakeRect(0, 0, cw, glyph_.Height()), glyph_.Surface(), Bounds(cell * cw, 0, cw, glyph_.Height()));
        // Set on the copied cell, so glyph_ keeps its own setting.
        part.Transparent = true;
        int gx = Caption().empty() ? (Width() - cw) / 2 : 4;
        c.Draw(gx + shift, (Height() - glyph_.Height()) / 2 + shift, part);
        if (!Caption().empty()) r.Left = gx + cw + 4 + shift;
    }
    c.Font = Font();
    if (Enabled()) DrawCaption(c, r, Caption(), glyph_.Empty() ? taCenter : taLeftJustify, taVerticalCenter);
    else DrawDisabledCaption(c, r, Caption(), glyph_.Empty() ? taCenter : taLeftJustify, taVerticalCenter);
}

// ---- TButton ----

TButton::TButton(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 75, 25);
    SetTabStop(true);
}

void TButton::Click() {
    // The form's result is set before the base Click, so code run by that call can still change
    // it.
    if (modalResult_ != mrNone)
        if (TForm* f = ParentForm()) f->SetModalResult(modalResult_);
    TWinControl::Click();
}

// Unlike DialogChar, this clicks without moving the focus.
bool TButton::DialogKey(uint16_t vk) {
    if (!((vk == VK_RETURN && default_) || (vk == VK_ESCAPE && cancel_)) || !CanFocus()) return false;
    Click();
    return true;
}

bool TButton::DialogChar(char key) {
    if (AccelChar(Caption()) != key || !CanFocus()) return false;
    SetFocus();
    Click();
    return true;
}

void TButton::KeyUp(uint16_t& key, TShiftState shift) {
    // The base call comes first and takes key by reference: if it changes the key, space no longer
    // clicks.
    TWinControl::KeyUp(key, shift);
    if (key == VK_SPACE) Click();
}

void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        pressed_ = false;
        Invalidate();
    }
    TWinControl::MouseUp(button, shift, x, y);
}

void TButton::Paint(TCanvas& c) {
    c.Brush.Color = clBtnFace;
    c.FillRect(ClientRect());
    TRect r = ClientRect();
    if (default_ || Focused()) {
        c.Brush.Color = clBlack;
        c.FrameRect(r);
        // The black border takes one pixel, so the 3-D frame moves inwards.
        r = MakeRect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
    }
    Frame3D(c, r, !pressed_);
    int s = pressed_ ? 1 : 0;
    c.Font = Font();
    TRect tr = MakeRect(4 + s, 2 + s, Width() - 4 + s, Height() - 2 + s);
    if (Enabled()) DrawCaption(c, tr, Caption(), taCenter, taVerticalCenter);
    else DrawDisabledCaption(c, tr, Caption(), taCenter, taVerticalCenter);
    if (Focused()) c.DrawFocusRect(MakeRect(4, 4, Width() - 4, Height() - 4));
}

}  // namespace plat
