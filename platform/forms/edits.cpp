/*
 * Keeps a caret and a selection over a byte string and draws them as a one-line field or a
 * wrapped, scrolled memo. Typed, pasted and deleted text passes InsertTyped or DeleteRange, which
 * refuse a read-only field, and then SetSelText, which stores the result and calls Change. The
 * selection covers selLength_ bytes from selStart_; anchor_ is its fixed end and the caret is the
 * other one. The memo works out its rows from the text whenever it needs them, so positions,
 * painting and scrolling have no row cache to keep in step.
 */
#include "platform/forms/edits.h"

#include <algorithm>

#include "platform/core/rtl_strings.h"

#include "platform/forms/clipboard.h"
#include "platform/forms/paint_util.h"
#include "platform/input/vk.h"

namespace plat {

// ---- TCustomEdit ----

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
    SetTabStop(true);
    SetColor(clWindow);
    Font().Color = clWindowText;
    SetCursor(crIBeam);
}

// The case is applied before the comparison, so giving "abc" to an upper-case field that holds
// "ABC" counts as no change and moves no caret.
void TCustomEdit::SetText(const std::string& s) {
    std::string v = ApplyCase(s);
    if (v == Text()) return;
    TWinControl::SetText(v);
}

void TCustomEdit::TextChanged() {
    int len = static_cast<int>(Text().size());
    selStart_ = anchor_ = len;
    selLength_ = 0;
    Change();
}

void TCustomEdit::Change() {
    modified_ = true;
    if (OnChange) OnChange(this);
}

std::string TCustomEdit::ApplyCase(const std::string& s) const {
    if (charCase_ == ecNormal) return s;
    return charCase_ == ecUpperCase ? rtl::AnsiUpperCase(s) : rtl::AnsiLowerCase(s);
}

// Text already in the field is converted by sending it through SetText again; if the new case
// alters nothing, that call returns early.
void TCustomEdit::SetCharCase(TEditCharCase c) {
    charCase_ = c;
    SetText(Text());
}

// Drops the selection as well, so code that wants a range sets SelStart first and SelLength after
// it.
void TCustomEdit::SetSelStart(int p) {
    selStart_ = anchor_ = std::clamp(p, 0, static_cast<int>(Text().size()));
    selLength_ = 0;
    Invalidate();
}

// The length is cut to what follows selStart_: with 10 bytes of text and a start of 7, asking for
// 5 selects 3. The anchor goes to the start, which puts the caret at the right end.
void TCustomEdit::SetSelLength(int n) {
    selLength_ = std::clamp(n, 0, static_cast<int>(Text().size()) - selStart_);
    anchor_ = selStart_;
    Invalidate();
}

// Relies on selStart_ staying within the text; substr throws when the start lies past the end.
std::string TCustomEdit::SelText() const { return Text().substr(selStart_, selLength_); }

void TCustomEdit::SelectAll() {
    selStart_ = anchor_ = 0;
    selLength_ = static_cast<int>(Text().size());
    Invalidate();
}

// Does not look at readOnly_ or maxLength_, so code can edit a read-only field; the user's edits
// are checked before they get here.
void TCustomEdit::SetSelText(const std::string& s) {
    std::string t = Text();
    t.replace(selStart_, selLength_, ApplyCase(s));
    int caret = selStart_ + static_cast<int>(s.size());
    SetTextRaw(t);
    selStart_ = anchor_ = caret;
    selLength_ = 0;
    // Comes last so that an OnChange handler finds the new text and the new caret together.
    Change();
}

void TCustomEdit::InsertTyped(const std::string& s) {
    if (readOnly_) return;
    // The selected bytes are about to go, so they count as free room: a limit of 10 with 8 bytes
    // of text, 3 of them selected, leaves 5. A limit of 0 means none, written as a very large
    // room.
    int room = maxLength_ > 0 ? maxLength_ - (static_cast<int>(Text().size()) - selLength_) : 1 << 30;
    // A full field returns here, before SetSelText, and so raises no OnChange.
    if (room <= 0) return;
    SetSelText(s.substr(0, room));
}

void TCustomEdit::PasteFromClipboard() {
    std::string t = ClipboardText();
    if (!TakesLineBreaks()) {
        // Without a line break find_first_of gives npos, the largest size_t, so min keeps the
        // whole text; "ab\r\ncd" is cut to 2 bytes.
        t.resize(std::min(t.size(), t.find_first_of("\r\n")));
        std::erase_if(t, [](char c) { return static_cast<unsigned char>(c) < 32; });
    }
    InsertTyped(t);
}

// Deletes by selecting the range and replacing it with nothing, which leaves the caret at from.
// The caller passes a range that lies inside the text.
void TCustomEdit::DeleteRange(int from, int count) {
    if (readOnly_ || count <= 0) return;
    selStart_ = from;
    selLength_ = count;
    SetSelText("");
}

// Relies on the four arrow codes being consecutive: left, up, right, down.
bool TCustomEdit::WantsKey(uint16_t vk) const { return vk >= VK_LEFT && vk <= VK_DOWN; }

void TCustomEdit::DoEnter() {
    // Done before the base call, so code run by that call can still set a selection of its own.
    if (autoSelect_) SelectAll();
    TWinControl::DoEnter();
}

void TCustomEdit::KeyDown(uint16_t& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    // A handler run by the base call consumes a key by setting it to 0; the field must then leave
    // it alone.
    if (key == 0) return;
    int len = static_cast<int>(Text().size());
    if ((key == 'V' && shift.Contains(ssCtrl)) || (key == VK_INSERT && shift.Contains(ssShift))) {
        PasteFromClipboard();
        return;
    }
    // The caret is the end that is not the anchor. With the anchor at 5, Shift+Left twice gives
    // start 3 and length 2, so the caret is 3; Shift+Right once gives start 5 and length 1, so it
    // is 6.
    int caret = selLength_ > 0 && anchor_ == selStart_ ? selStart_ + selLength_ : selStart_;
    int target = -1;
    switch (key) {
        case VK_LEFT: target = std::max(0, caret - 1); break;
        case VK_RIGHT: target = std::min(len, caret + 1); break;
        case VK_HOME: target = 0; break;
        case VK_END: target = len; break;
        case VK_DELETE:
            if (selLength_ > 0) DeleteRange(selStart_, selLength_);
            else if (selStart_ < len) DeleteRange(selStart_, 1);
            return;
        default: return;
    }
    const int start = selStart_, length = selLength_, anchor = anchor_;
    if (shift.Contains(ssShift)) {
        // The anchor stays put while Shift is down, and min with abs keeps the start on the left
        // even when the caret crosses over it.
        selStart_ = std::min(anchor_, target);
        selLength_ = std::abs(target - anchor_);
    } else {
        selStart_ = anchor_ = target;
        selLength_ = 0;
    }
    // A key that moves nothing (the race's steering into the hidden focus
    // edit) leaves the form unpainted.
    if (selStart_ != start || selLength_ != length || anchor_ != anchor) Invalidate();
}

void TCustomEdit::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key == 0) return;
    // Bytes above 127 may be negative as plain char; unsigned, they pass the test for printable
    // characters below.
    auto u = static_cast<unsigned char>(key);
    // Control characters arrive here as codes: 8 is Backspace and 1 is Ctrl+A. Delete is handled
    // in KeyDown, so 127 is not inserted.
    if (u == 8) {
        if (selLength_ > 0) DeleteRange(selStart_, selLength_);
        else if (selStart_ > 0) DeleteRange(selStart_ - 1, 1);
    } else if (u == 1) {
        SelectAll();
    } else if (u >= 32 && u != 127) {
        InsertTyped(std::string(1, key));
    }
}

// Knows nothing of the layout and answers with the end of the text; derived fields measure their
// own.
int TCustomEdit::PositionAt(int, int) const { return static_cast<int>(Text().size()); }

void TCustomEdit::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        int p = PositionAt(x, y);
        if (shift.Contains(ssDouble)) {
            SelectAll();
        } else {
            selStart_ = anchor_ = p;
            selLength_ = 0;
        }
        Invalidate();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TCustomEdit::MouseMove(TShiftState shift, int x, int y) {
    // Extends the selection from the anchor that MouseDown set. Pressing at 5 and dragging back to
    // 2 gives start 2 and length 3.
    if (shift.Contains(ssLeft) && Focused()) {
        int p = PositionAt(x, y);
        selStart_ = std::min(anchor_, p);
        selLength_ = std::abs(p - anchor_);
        Invalidate();
    }
    TWinControl::MouseMove(shift, x, y);
}

// ---- TEdit ----

TEdit::TEdit(TComponent* owner) : TCustomEdit(owner) { SetBounds(0, 0, 121, 21); }

// Yields one mask character per byte, so selection offsets and caret positions fit the shown text
// without conversion.
std::string TEdit::DisplayText() const {
    return passwordChar_ ? std::string(Text().size(), passwordChar_) : Text();
}

int TEdit::TextLeft() const {
    int inset = border_ ? 3 : 1;
    int w = TextExtent(Font(), DisplayText()).X;
    if (alignment_ == taRightJustify) return Width() - inset - w;
    if (alignment_ == taCenter) return (Width() - w) / 2;
    return inset;
}

int TEdit::PositionAt(int x, int) const {
    std::string t = DisplayText();
    int left = TextLeft();
    for (size_t i = 0; i < t.size(); ++i) {
        int a = TextExtent(Font(), t.substr(0, i)).X, b = TextExtent(Font(), t.substr(0, i + 1)).X;
        // The border between two caret positions is the middle of a character: with left at 3 and
        // a character from 10 to 16, x = 15 lands before it and x = 16 after it.
        if (x < left + (a + b) / 2) return static_cast<int>(i);
    }
    return static_cast<int>(t.size());
}

void TEdit::Paint(TCanvas& c) {
    if (!Transparent()) {
        c.Brush.Color = FieldBackground(*this);
        c.FillRect(ClientRect());
    }
    if (border_) FieldFrame(c, ClientRect());
    c.Font = Font();
    if (!Enabled()) c.Font.Color = clGrayText;
    std::string t = DisplayText();
    int x = TextLeft(), h = TextExtent(Font(), "Ag").Y, y = (Height() - h) / 2;
    bool focused = Focused();
    if (focused && selLength_ > 0) {
        int a = x + TextExtent(Font(), t.substr(0, selStart_)).X;
        int b = x + TextExtent(Font(), t.substr(0, selStart_ + selLength_)).X;
        c.Brush.Color = clHighlight;
        c.FillRect(MakeRect(a, y, b, y + h));
    }
    // A clear brush keeps TextOut from filling behind the letters, which would wipe out the
    // highlight just drawn.
    c.Brush.Style = bsClear;
    c.TextOut(x, y, t);
    if (focused && selLength_ > 0) {
        c.Font.Color = clHighlightText;
        int a = x + TextExtent(Font(), t.substr(0, selStart_)).X;
        // The selected part is drawn a second time, in the highlight colour, over the full text.
        c.TextOut(a, y, t.substr(selStart_, selLength_));
    }
    if (focused) {
        int caret = anchor_ == selStart_ ? selStart_ + selLength_ : selStart_;
        int cx = x + TextExtent(Font(), t.substr(0, caret)).X;
        c.Brush.Style = bsSolid;
        c.Brush.Color = Font().Color;
        c.FillRect(MakeRect(cx, y, cx + 1, y + h));
    }
}

// ---- TMemo ----

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
    SetBounds(0, 0, 185, 89);
    SetAutoSelect(false);
    lines_.OnChange = [this] {
        // Text and lines feed each other: this handler writes the text, and Change writes the
        // lines. The flag stops a report from lines_ during that write from starting another
        // round.
        if (syncing_) return;
        syncing_ = true;
        TCustomEdit::SetText(lines_.JoinedText());
        syncing_ = false;
    };
}

void TMemo::Change() {
    // Typing and code both come through here: the lines follow the text.
    TStrings tmp;
    tmp.SetText(Text());
    lines_.SetSilently(tmp.Items());
    // The base raises OnChange, so it runs after the lines have been rebuilt and a handler can
    // read either.
    TCustomEdit::Change();
}

bool TMemo::WantsKey(uint16_t vk) const {
    if (vk == VK_RETURN) return wantReturns_;
    if (vk == VK_TAB) return wantTabs_;
    return TCustomEdit::WantsKey(vk);
}

int TMemo::LineHeight() const { return std::max(1, TextExtent(Font(), "Ag").Y); }
// Counts whole rows inside the 2-pixel margins, and at least one; Paint may still draw a partial
// row below them.
int TMemo::VisibleRows() const { return std::max(1, (Height() - 4) / LineHeight()); }

void TMemo::SetTopLine(int l) {
    topLine_ = std::clamp(l, 0, std::max(0, static_cast<int>(Rows().size()) - 1));
    Invalidate();
}

// Row texts cover the text except for its line breaks, since a wrapped row keeps the blank it
// breaks at. If "ab cd" is too wide, "ab cd\r\nef" gives "ab " at 0, "cd" at 3 and "ef" at 7.
// There is always at least one row, and a final line break adds an empty one for the caret.
std::vector<TMemo::Row> TMemo::Rows() const {
    std::vector<Row> rows;
    const std::string& t = Text();
    // Takes off 4 pixels on each side, and 16 for the scroll bar that Paint draws.
    int width = Width() - 8 - (scrollBars_ == ssVertical || scrollBars_ == ssBoth ? 16 : 0);
    size_t start = 0;
    for (;;) {
        size_t end = t.find_first_of("\r\n", start);
        std::string line = t.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Wrapping breaks a long line at its last blank that fits.
        size_t from = 0;
        while (wordWrap_ && from < line.size() && TextExtent(Font(), line.substr(from)).X > width) {
            size_t cut = from;
            for (size_t i = from + 1; i <= line.size(); ++i) {
                if (TextExtent(Font(), line.substr(from, i - from)).X > width) break;
                if (i == line.size() || line[i] == ' ') cut = i;
            }
            // No blank fits, so the word itself is split. Taking at least one byte makes the loop
            // advance even when a single character is wider than the field.
            if (cut == from) {
                cut = from + 1;
                while (cut < line.size() && TextExtent(Font(), line.substr(from, cut - from + 1)).X <= width) ++cut;
            }
            if (cut < line.size() && line[cut] == ' ') ++cut;
            rows.push_back({line.substr(from, cut - from), static_cast<int>(start + from)});
            from = cut;
        }
        rows.push_back({line.substr(from), static_cast<int>(start + from)});
        if (end == std::string::npos) break;
        // A "\r\n" pair is one break of two bytes; a lone '\r' or '\n' is one of a single byte.
        start = end + (t.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return rows;
}

int TMemo::PositionAt(int x, int y) const {
    std::vector<Row> rows = Rows();
    // A drag above or below the field gives rows outside the view, and the clamp holds them to
    // rows that exist.
    int r = std::clamp(topLine_ + (y - 2) / LineHeight(), 0, static_cast<int>(rows.size()) - 1);
    const Row& row = rows[r];
    for (size_t i = 0; i < row.text.size(); ++i) {
        int a = TextExtent(Font(), row.text.substr(0, i)).X, b = TextExtent(Font(), row.text.substr(0, i + 1)).X;
        if (x < 4 + (a + b) / 2) return row.start + static_cast<int>(i);
    }
    return row.start + static_cast<int>(row.text.size());
}

void TMemo::ScrollToCaret() {
    std::vector<Row> rows = Rows();
    int caret = selStart_, r = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].start <= caret) r = static_cast<int>(i);
    if (r < topLine_) topLine_ = r;
    // Scrolls just far enough: caret row 9 with 5 visible rows makes row 5 the top.
    if (r >= topLine_ + VisibleRows()) topLine_ = r - VisibleRows() + 1;
}

void TMemo::KeyDown(uint16_t& key, TShiftState shift) {
    if (key == VK_UP || key == VK_DOWN) {
        TWinControl::KeyDown(key, shift);
        if (key == 0) return;
        std::vector<Row> rows = Rows();
        int r = 0;
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].start <= selStart_) r = static_cast<int>(i);
        int col = selStart_ - rows[r].start;
        int nr = std::clamp(r + (key == VK_UP ? -1 : 1), 0, static_cast<int>(rows.size()) - 1);
        // The column is counted in bytes and cut to the new row's length: from column 7 to a row
        // of 3, the caret lands at 3.
        SetSelStart(rows[nr].start + std::min(col, static_cast<int>(rows[nr].text.size())));
        ScrollToCaret();
        return;
    }
    TCustomEdit::KeyDown(key, shift);
    ScrollToCaret();
}

void TMemo::KeyPress(char& key) {
    // Return is handled here because the base KeyPress ignores it as a control character.
    if (key == '\r') {
        TWinControl::KeyPress(key);
        if (key != 0 && wantReturns_) InsertTyped("\r\n");
        ScrollToCaret();
        return;
    }
    if (key == '\t' && !wantTabs_) return;
    TCustomEdit::KeyPress(key);
    ScrollToCaret();
}

bool TMemo::MouseWheel(int delta) {
    int rows = static_cast<int>(Rows().size());
    if (rows <= VisibleRows()) return false;
    // Moves three rows per unit, upwards for a positive delta. The early return above keeps the
    // upper bound positive, as clamp needs; 20 rows with 5 visible stop at 15.
    topLine_ = std::clamp(topLine_ - 3 * delta, 0, rows - VisibleRows());
    Invalidate();
    return true;
}

void TMemo::Paint(TCanvas& c) {
    if (!Transparent()) {
        c.Brush.Color = FieldBackground(*this);
        c.FillRect(ClientRect());
    }
    FieldFrame(c, ClientRect());
    c.Font = Font();
    std::vector<Row> rows = Rows();
    int lh = LineHeight(), y = 2;
    bool focused = Focused();
    int caretRow = 0;
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].start <= selStart_) caretRow = static_cast<int>(i);
    for (int r = topLine_; r < static_cast<int>(rows.size()) && y < Height() - 2; ++r, y += lh) {
        const Row& row = rows[r];
        int w = TextExtent(Font(), row.text).X;
        int x = alignment_ == taLeftJustify ? 4 : alignment_ == taRightJustify ? Width() - 4 - w : (Width() - w) / 2;
        // Cuts the selection to this row. Bytes 1 to 4 over "ab " at 0 and "cd" at 3 give 1 to 3
        // in the first row and 0 to 1 in the second.
        int a = std::clamp(selStart_ - row.start, 0, static_cast<int>(row.text.size()));
        int b = std::clamp(selStart_ + selLength_ - row.start, 0, static_cast<int>(row.text.size()));
        if (focused && b > a) {
            c.Brush.Style = bsSolid;
            c.Brush.Color = clHighlight;
            c.FillRect(MakeRect(x + TextExtent(Font(), row.text.substr(0, a)).X, y,
                            x + TextExtent(Font(), row.text.substr(0, b)).X, y + lh));
        }
        c.Brush.Style = bsClear;
        c.TextOut(x, y, row.text);
        if (focused && r == caretRow && selLength_ == 0) {
            // A caret between '\r' and '\n' lies past the row's text; min draws it at the row's
            // end.
            int cx = x + TextExtent(Font(), row.text.substr(0, std::min<int>(selStart_ - row.start, row.text.size()))).X;
            c.Brush.Style = bsSolid;
            c.Brush.Color = Font().Color;
            c.FillRect(MakeRect(cx, y, cx + 1, y + lh));
        }
    }
    if (scrollBars_ == ssVertical || scrollBars_ == ssBoth) {
        TRect bar = MakeRect(Width() - 18, 2, Width() - 2, Height() - 2);
        c.Brush.Style = bsSolid;
        c.Brush.Color = clScrollBar;
        c.FillRect(bar);
        int total = std::max(1, static_cast<int>(rows.size())), vis = VisibleRows();
        if (total > vis) {
            // The thumb's height is the visible share of the rows, at least 8 pixels. A bar of 85
            // with 5 of 20 rows visible gets a thumb of 21, and top row 15 puts it at the very
            // bottom.
            int th = std::max(8, bar.Height() * vis / total), ty = bar.Top + (bar.Height() - th) * topLine_ / (total - vis);
            c.Brush.Color = clBtnFace;
            c.FillRect(MakeRect(bar.Left, ty, bar.Right, ty + th));
            Frame3D(c, MakeRect(bar.Left, ty, bar.Right, ty + th), true);
        }
    }
}

}  // namespace plat
