/*
 * Implements an edit box that filters keys by its EditType, derives numbers from the text as it
 * changes, and completes the text when the focus leaves. Cleaning has three stages: KeyPress
 * refuses characters, Change removes what got past it, and DoExit pads the text or rebuilds a date
 * or time. One THintController serves the edits and shows text too wide for its box: MouseMove
 * starts its timer, Tick calls the edit's ShowTextHint, and that calls ShowHint. The controller
 * keeps raw pointers, so an edit registers on construction and unregisters on destruction.
 */
#include "shell/edit_n.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/clock.h"
#include "platform/core/rtl.h"
#include "platform/core/rtl_strings.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/input/vk.h"

using namespace plat;

namespace {

constexpr char SeparadorDecimal = '.';
constexpr char SeparadorFecha = '/';
constexpr char SeparadorHora = ':';
// Stands in for a refused key. Being nonzero, it still reaches TEdit::KeyPress, whereas a key set
// to 0 stops in TEditN::KeyPress.
constexpr char TeclaNula = 15;
// Interval of the hint timer. Tick lets one interval pass and acts on the second, so the wait is
// twice this.
constexpr int IntervaloPista = 300;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Keeps digits plus the characters in allowed, in their order: "1a,5" with ",-." gives "1,5".
std::string Keep(const std::string& s, const std::string& allowed) {
    std::string r;
    for (char c : s)
        if (IsDigit(c) || allowed.find(c) != std::string::npos) r += c;
    return r;
}

// A minus that is not the first character goes to the front; a second one is dropped.
std::string MinusToFront(const std::string& s) {
    // The search starts at 1, so a single leading minus returns the text unchanged. "5-3" becomes
    // "-53", and "-5-3" also becomes "-53".
    const auto p = s.find('-', 1);
    if (p == std::string::npos) return s;
    std::string r;
    for (char c : s)
        if (c != '-') r += c;
    return "-" + r;
}

// At least two digits: 7 gives "07".
std::string Two(int n) {
    char b[8];
    std::snprintf(b, sizeof b, "%02d", n);
    return b;
}

std::string Digits(const std::string& s) { return Keep(s, ""); }

// "dd/mm/yyyy" with valid numbers.
bool ReadDate(const std::string& s, rtl::TDateTime& out) {
    // Length, separators and digits are checked before std::stoi, which throws on text that is not
    // a number. TryEncodeDate then rejects impossible dates such as 31/02.
    if (s.size() != 10 || s[2] != SeparadorFecha || s[5] != SeparadorFecha) return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (!IsDigit(s[i])) return false;
    return rtl::TryEncodeDate(std::stoi(s.substr(6, 4)), std::stoi(s.substr(3, 2)), std::stoi(s.substr(0, 2)), out);
}

// "hh:mm" or "hh:mm:ss" with valid numbers.
bool ReadTime(const std::string& s, rtl::TDateTime& out) {
    if (s.size() != 5 && s.size() != 8) return false;
    if (s[2] != SeparadorHora || (s.size() == 8 && s[5] != SeparadorHora)) return false;
    // Positions 2 and 5 hold the separators, already checked above; the short form never reaches
    // 5.
    for (size_t i = 0; i < s.size(); ++i)
        if (i != 2 && i != 5 && !IsDigit(s[i])) return false;
    const int sec = s.size() == 8 ? std::stoi(s.substr(6, 2)) : 0;
    return rtl::TryEncodeTime(std::stoi(s.substr(0, 2)), std::stoi(s.substr(3, 2)), sec, 0, out);
}

rtl::TDateTime TimeOfNow() {
    // A TDateTime counts days, with the time of day as the fraction, so dropping the whole part
    // leaves the time: noon is 0.5.
    const rtl::TDateTime n = plat::Now();
    return n - std::floor(n);
}

std::string NowText() {
    int h, m, s, ms;
    rtl::DecodeTime(TimeOfNow(), h, m, s, ms);
    return Two(h) + SeparadorHora + Two(m) + SeparadorHora + Two(s);
}

}  // namespace

class THintWindow : public TForm {
public:
    explicit THintWindow(THintController& owner) : TForm(nullptr), owner_(owner) {
        SetName("THintController");
        SetBorderStyle(bsNone);
        SetFormStyle(fsStayOnTop);
        SetColor(clAqua);
        SetNoActivate(true);
        OnPaint = [this](TObject*) { PaintHint(); };
        // The hint lies over the edit, so the mouse moves arrive here instead. Any move over the
        // hint takes it away.
        OnMouseMove = [this](TObject*, TShiftState, int, int) { owner_.Cancel(); };
        DoCreate();
    }
    ~THintWindow() override {
        // Lets ShowHint create a new window if this one is destroyed.
        if (owner_.window_ == this) owner_.window_ = nullptr;
    }

private:
    void PaintHint() {
        TCanvas& c = *Canvas();
        c.Brush.Color = clAqua;
        c.FillRect(ClientRect());
        c.Brush.Color = clBlack;
        c.FrameRect(ClientRect());
        c.Font = Font();
        c.Font.Color = clBlack;
        c.Brush.Style = bsClear;
        // Broken into words inside the frame, "&" shown as it is.
        const TRect r = MakeRect(1, 1, ClientWidth() - 1, ClientHeight() - 1);
        int y = r.Top;
        std::string line;
        const std::string& text = owner_.HintText();
        size_t i = 0;
        // Greedy wrapping: words are added while the line fits, and a line is drawn once the next
        // word would overflow. A single word wider than the frame is not split. The bound is
        // inclusive so that i can reach the end of the text; the step past the last word ends the
        // loop.
        while (i <= text.size()) {
            size_t j = text.find(' ', i);
            if (j == std::string::npos) j = text.size();
            std::string word = text.substr(i, j - i);
            std::string tryLine = line.empty() ? word : line + " " + word;
            if (!line.empty() && c.TextWidth(tryLine) > r.Width()) {
                c.TextRect(r, r.Left, y, line);
                y += c.TextHeight(line);
                line = word;
            } else {
                line = tryLine;
            }
            i = j + 1;
        }
        if (!line.empty()) c.TextRect(r, r.Left, y, line);
    }
    THintController& owner_;
};

// ---- TEditN ----

TEditN::TEditN(TComponent* owner) : TEdit(owner) {
    SetColor(clWhite);
    Font().Color = clBlack;
    ValueDate = plat::Date();
    ValueTime = plat::Now();
    // The callback captures this edit, so the registration must not outlive it; the destructor
    // removes it.
    THintController::Instance().RegisterEdit(this, [this](TPoint p) { return ShowTextHint(p); });
}

TEditN::~TEditN() { THintController::Instance().UnregisterEdit(this); }

// Only right and centre change how the text is drawn. The other values draw to the left and matter
// in FillOnExit, which pads the text.
void TEditN::SetEditAlign(TEditAlign a) {
    if (a == editAlign_) return;
    editAlign_ = a;
    SetAlignment(a == etAlignRight ? taRightJustify : a == etAlignCenter ? taCenter : taLeftJustify);
}

// Has no effect for other edit types. It sets the text, not ValueInteger directly.
void TEditN::SetIntegerValue(int32_t n) {
    if (EditType == etInteger) SetText(rtl::IntToStr(n));
}

bool TEditN::WantsKey(uint16_t vk) const {
    // Claims Enter when it is the key that moves to the next control, since KeyPress has to
    // receive it for that.
    if (vk == VK_RETURN && EditKeyByTab == '\r') return true;
    return TEdit::WantsKey(vk);
}

void TEditN::KeyDown(uint16_t& key, TShiftState shift) {
    if (THintController::Instance().Current() == this) THintController::Instance().Cancel();
    // Insert toggles overwriting only when pressed without modifiers, so combinations such as
    // Shift+Insert do not change the mode.
    if (key == VK_INSERT && shift == TShiftState()) overwrite_ = !overwrite_;
    if (key != 0) TEdit::KeyDown(key, shift);
}

void TEditN::KeyPress(char& key) {
    // Overwrite mode: the typed character replaces the one at the caret.
    if (overwrite_ && SelLength() == 0 && SelStart() < static_cast<int>(Text().size()) &&
        static_cast<unsigned char>(key) >= 32)
        SetSelLength(1);
    // The advance key moves the focus and is consumed before any filter sees it.
    if (key == EditKeyByTab) {
        if (TForm* f = ParentForm()) f->SelectNext(this, true, true);
        key = 0;
        return;
    }
    // Esc restores the text saved by DoEnter.
    if (key == 27) {
        SetText(textOnEntry_);
        key = TeclaNula;
    }
    Font().Color = overwrite_ ? FontColorOnOverWrite : FontColorOnFocus;
    // True for any selection starting at 0, not only a full one. The number filters are then
    // skipped, and Change cleans the result.
    const bool wholeFromStart = SelLength() > 0 && SelStart() == 0;
    const bool control = key == 8 || key == '\r';
    switch (EditType) {
        case etString:
            // Upper case is forced when the text is empty, fully selected, or ends in a character
            // of FirstCharUpList. The end of the text is tested, not the place of the caret.
            if (FirstCharUpper &&
                (Text().empty() || SelLength() == static_cast<int>(Text().size()) ||
                 FirstCharUpList.find(Text().back()) != std::string::npos))
                key = rtl::AnsiUpperCase(std::string(1, key))[0];
            break;
        case etInteger:
            if (wholeFromStart) break;
            // Eleven characters hold a sign and ten digits, as in -2147483647. A limit that was
            // already set is kept.
            if ((Text().find('-') != std::string::npos || key == '-') && MaxLength() == 0) SetMaxLength(11);
            if (!(control || IsDigit(key) || (key == '-' && Text().find('-') == std::string::npos))) key = TeclaNula;
            break;
        case etFloat:
            if (wholeFromStart) break;
            // Comma and point both become the decimal separator, and only the first is accepted:
            // after "1.5" another one is refused.
            if (key == ',' || key == '.') {
                key = Text().find_first_of(",.") == std::string::npos ? SeparadorDecimal : TeclaNula;
            } else if (!(control || IsDigit(key) || (key == '-' && Text().find('-') == std::string::npos))) {
                key = TeclaNula;
            }
            break;
        case etDate:
        // Separators cannot be typed; NormalizeDate and NormalizeTime insert them when the focus
        // leaves.
        case etTime:
            if (!(control || IsDigit(key))) key = TeclaNula;
            break;
    }
    if (key != 0) TEdit::KeyPress(key);
}

void TEditN::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    SetReadOnly(false);
    if (THintController::Instance().Current() == this) THintController::Instance().Cancel();
    TEdit::MouseDown(button, shift, x, y);
}

void TEditN::MouseMove(TShiftState shift, int x, int y) {
    // The hint is for an edit that is only pointed at: not focused, with no button or modifier
    // held.
    if (TextHint && shift == TShiftState() && !Focused()) THintController::Instance().Track(this);
    TEdit::MouseMove(shift, x, y);
}

void TEditN::MouseLeave() {
    if (THintController::Instance().Current() == this) THintController::Instance().Cancel();
    TEdit::MouseLeave();
}

void TEditN::DoEnter() {
    SetReadOnly(false);
    if (EditType == etFloat && MaxLength() == 0) SetMaxLength(16);
    SetColor(ColorOnFocus);
    Font().Color = FontColorOnFocus;
    // Saved on entry so that Esc can bring it back.
    textOnEntry_ = Text();
    if (WidthOnFocus > 0) {
        // The width is remembered so that DoExit can undo the widening.
        normalWidth_ = Width();
        SetWidth(WidthOnFocus);
    }
    // Room for dd/mm/yyyy, and below for hh:mm:ss or hh:mm.
    if (EditType == etDate) SetMaxLength(10);
    if (EditType == etTime) SetMaxLength(TimeSeconds ? 8 : 5);
    TEdit::DoEnter();
}

// For integers and floats this cleans the text and updates ValueInteger and ValueFloat together.
// Other types and empty text go straight to the base class, leaving both values as they were.
void TEditN::Change() {
    if ((EditType != etInteger && EditType != etFloat) || Text().empty()) {
        TEdit::Change();
        return;
    }
    const bool isInt = EditType == etInteger;
    std::string t = Keep(Text(), isInt ? "+-" : "+,-.");
    if (t.empty()) {
        TEdit::Change();
        return;
    }
    ValueInteger = 0;
    ValueFloat = 0;
    t = Keep(t, ",-.");
    // A lone minus is the start of a number still being typed: both values stay 0, no message
    // appears, and TEdit::Change is not called.
    if (t == "-") {
        if (t != Text()) SetTextRaw(t);
        return;
    }
    t = MinusToFront(t);
    if (t != Text()) {
        // The cleaned text replaces the typed one without a second round.
        SetTextRaw(t);
        // The cleaned text may be shorter than the old caret position, so the caret goes to the
        // end with nothing selected.
        selStart_ = anchor_ = static_cast<int>(t.size());
        selLength_ = 0;
    }
    if (isInt) {
        int64_t n = 0;
        const std::string digits = Digits(t);
        const bool plain = !digits.empty() && t.find_first_of(",.") == std::string::npos && t.find('-', 1) == std::string::npos;
        // Eighteen digits always fit in 64 bits, so longer numbers are turned down before
        // conversion. The range is symmetric, which excludes -2147483648. On failure the message
        // is shown and the value is 0, but the text stays.
        if (plain && (digits.size() > 18 || !rtl::TryStrToInt64(t, n) || n > 2147483647 || n < -2147483647)) {
            ShowMessage("Range Max. : -2147483647 <-> 2147483647");
            ValueInteger = 0;
        } else if (plain) {
            ValueInteger = static_cast<int32_t>(n);
            ValueFloat = static_cast<double>(n);
        } else {
            ShowMessage("Range Max. :\r - Integer : -2147483647 <-> 2147483647\r - Float   : 5.0e-324 <-> 1.7e+308");
            ValueInteger = 0;
            ValueFloat = 0;
        }
    } else {
        double v = 0;
        // The integer value is the float cut towards zero: 12.9 gives 12 and -12.9 gives -12.
        if (rtl::TryStrToFloat(t, v) && std::isfinite(v)) {
            ValueFloat = v;
            // A value beyond the integer range keeps an integer part of 0.
            ValueInteger = std::fabs(v) < 2147483648.0 ? static_cast<int32_t>(std::trunc(v)) : 0;
        } else {
            ShowMessage("Range Max. :\r - Integer : -2147483647 <-> 2147483647\r - Float   : 5.0e-324 <-> 1.7e+308");
            ValueInteger = 0;
            ValueFloat = 0;
        }
    }
    TEdit::Change();
}

// Completes the text once typing is over. EditLengthAlign is the wanted length, and a length of 0
// or less turns padding off.
void TEditN::FillOnExit() {
    const int len = static_cast<int>(Text().size());
    const int target = EditLengthAlign;
    if (EditType == etString && !Text().empty()) {
        if (FirstCharUpper) SetText(rtl::AnsiUpperCase(Text().substr(0, 1)) + Text().substr(1));
        if (editAlign_ != etAlignNone && target > 0 && len < target) {
            std::string t = Text();
            switch (editAlign_) {
                case etAlignRight: t = std::string(target - len, ' ') + t; break;
                // Leading spaces are removed first, then the text is filled at the end, so its
                // length still comes to the target. Text made only of spaces is emptied and
                // refilled.
                case etAlignLeft:
                    t.erase(0, t.find_first_not_of(' ') == std::string::npos ? t.size() : t.find_first_not_of(' '));
                    t += std::string(std::max(0, target - static_cast<int>(t.size())), ' ');
                    break;
                case etAlignCenter: {
                    // For two characters and a target of 6, two spaces go in front and the rest
                    // fills the end.
                    const int front = static_cast<int>(rtl::Round((target - len) / 2.0));
                    t = std::string(front, ' ') + t;
                    t += std::string(std::max(0, target - static_cast<int>(t.size())), ' ');
                    break;
                }
                default: break;
            }
            SetText(t);
        }
    }
    // With a target of 5, "42" becomes "00042". "-42" becomes "00-42" here, and MinusToFront on
    // the next step makes it "-0042", which is why the padding comes first.
    if (EditType == etInteger && editAlign_ == etAlignValue && target > 0 && len < target)
        SetText(std::string(target - len, '0') + Text());
    if (EditType == etInteger || EditType == etFloat) SetText(MinusToFront(Text()));
    // Sets the exact number of decimals by cutting or filling, not rounding. With a precision of
    // 2, "3.149" becomes "3.14", "3.1" becomes "3.10", "3" becomes "3.00" and an empty text
    // "0.00".
    if (EditType == etFloat && EditPrecision > 0) {
        std::string t = Text().empty() ? "0" : Text();
        const auto sep = t.find_first_of(",.");
        if (sep != std::string::npos) {
            t[sep] = SeparadorDecimal;
            std::string dec = t.substr(sep + 1);
            dec.resize(EditPrecision, '0');
            t = t.substr(0, sep + 1) + dec;
        } else {
            t += SeparadorDecimal + std::string(EditPrecision, '0');
        }
        SetText(t);
    }
    // Runs after the decimals are fixed because they count towards the length: "3.10" with a
    // target of 7 becomes "0003.10".
    if (EditType == etFloat && editAlign_ == etAlignValue && target > 0 && static_cast<int>(Text().size()) < target)
        SetText(std::string(target - Text().size(), '0') + Text());
}

// Rebuilds the date from its digits alone, read as day, month, year, and takes what is missing
// from today. The count of digits picks the case, so separators in pasted text do not matter.
void TEditN::NormalizeDate() {
    const std::string d = Digits(Text());
    int y, m, day;
    rtl::DecodeDate(plat::Date(), y, m, day);
    const std::string dd = Two(day), mm = Two(m), yyyy = std::to_string(y);
    const std::string sep(1, SeparadorFecha);
    std::string t;
    switch (d.size()) {
        case 0: t = dd + sep + mm + sep + yyyy; break;
        case 1: t = "0" + d + sep + mm + sep + yyyy; break;
        case 2: t = d + sep + mm + sep + yyyy; break;
        case 3: t = d.substr(0, 2) + sep + "0" + d.substr(2, 1) + sep + yyyy; break;
        case 4: t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + yyyy; break;
        // The typed digits replace the end of the current year. In 2024, "01023" gives 01/02/2023
        // and "010299" gives 01/02/2099.
        case 5: t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + yyyy.substr(0, 3) + d.substr(4); break;
        case 6: t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + yyyy.substr(0, 2) + d.substr(4); break;
        case 7: t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + yyyy.substr(0, 1) + d.substr(4); break;
        // Digits beyond the eighth are ignored.
        case 8:
        case 9:
        case 10: t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + d.substr(4, 4); break;
        default: t = d; break;
    }
    rtl::TDateTime v = 0;
    // Only a real date is written back, with the same day number in all three values. Otherwise a
    // message appears and the values fall back to today.
    if (ReadDate(t, v)) {
        SetText(t);
        ValueDate = v;
        ValueFloat = v;
        ValueInteger = static_cast<int32_t>(std::trunc(v));
    } else {
        ShowMessage("Date incorrect");
        ValueDate = plat::Date();
        ValueFloat = ValueDate;
        ValueInteger = static_cast<int32_t>(std::trunc(ValueDate));
    }
}

// Works like NormalizeDate, but missing parts become zero, not the current time: with seconds, "7"
// gives 07:00:00 and "123" gives 12:03:00. Only an empty text takes the current time.
void TEditN::NormalizeTime() {
    const std::string d = Digits(Text());
    const std::string sep(1, SeparadorHora);
    const std::string now = NowText();
    std::string t;
    const size_t n = d.size();
    if (TimeSeconds) {
        if (n == 0) t = now;
        else if (n == 1) t = "0" + d + sep + "00" + sep + "00";
        else if (n == 2) t = d + sep + "00" + sep + "00";
        else if (n == 3) t = d.substr(0, 2) + sep + "0" + d.substr(2, 1) + sep + "00";
        else if (n == 4) t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + "00";
        else if (n == 5) t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + "0" + d.substr(4, 1);
        else if (n <= 8) t = d.substr(0, 2) + sep + d.substr(2, 2) + sep + d.substr(4, 2);
        else t = d;
    } else {
        if (n == 0) t = now;
        else if (n == 1) t = "0" + d + sep + "00";
        else if (n == 2) t = d + sep + "00";
        else if (n == 3) t = d.substr(0, 2) + sep + "0" + d.substr(2, 1);
        else if (n <= 5) t = d.substr(0, 2) + sep + d.substr(2, 2);
        else t = d;
    }
    rtl::TDateTime v = 0;
    if (ReadTime(t, v)) {
        SetText(t);
        ValueTime = v;
        ValueFloat = v;
    } else {
        ShowMessage("Time incorrect");
        // A wrong time is replaced by the current one, cut to hh:mm when seconds are off.
        SetText(TimeSeconds ? now : now.substr(0, 5));
        ValueTime = TimeOfNow();
        ValueFloat = ValueTime;
    }
}

void TEditN::DoExit() {
    SetColor(ColorOnNotFocus);
    Font().Color = FontColorOnNotFocus;
    if (WidthOnFocus > 0 && normalWidth_ > 0) SetWidth(normalWidth_);
    // Padding and normalising come before TEdit::DoExit, so whatever the base call triggers finds
    // the finished text and values.
    FillOnExit();
    if (EditType == etDate) NormalizeDate();
    if (EditType == etTime) NormalizeTime();
    if (THintController::Instance().Current() == this) THintController::Instance().Cancel();
    TEdit::DoExit();
}

// Returns false when the text fits, which makes Tick cancel. With a border, 6 pixels are taken
// off, so a box 100 wide shows the hint from a text width of 95. The mouse position is not used.
bool TEditN::ShowTextHint(TPoint) {
    const int border = BorderVisible() ? 6 : 0;
    const int textWidth = TextExtent(Font(), Text()).X;
    if (textWidth <= Width() - border) return false;
    const TPoint o = ClientOrigin();
    // Screen coordinates over the edit, as wide as the text plus 5, so the hint covers the box and
    // extends to the right.
    TRect r = MakeRect(o.X, o.Y, o.X + textWidth + 5, o.Y + Height() - 4);
    if (BorderVisible()) {
        r.Left -= 1;
        r.Top -= 1;
        r.Bottom -= 4;
    } else {
        r.Left -= 2;
        r.Top -= 2;
        r.Right -= 2;
    }
    THintController::Instance().ShowHint(r, Text(), Font());
    return true;
}

// ---- THintController ----

THintController& THintController::Instance() {
    // Lives for the whole program (the edits of every form use it).
    static THintController* instance = new THintController();
    return *instance;
}

THintController::THintController() : timer_(new TTimer(nullptr)) {
    timer_->SetEnabled(false);
    timer_->SetInterval(IntervaloPista);
    timer_->OnTimer = [this](TObject*) { Tick(); };
}

// edits_ and procs_ run in parallel: a callback is found by the index of its edit, so both must
// grow and shrink together.
void THintController::RegisterEdit(TEditN* edit, HintProc proc) {
    edits_.push_back(edit);
    procs_.push_back(std::move(proc));
}

void THintController::UnregisterEdit(TEditN* edit) {
    // Cancelling first keeps current_ from pointing to a destroyed edit.
    if (current_ == edit) Cancel();
    auto it = std::find(edits_.begin(), edits_.end(), edit);
    if (it == edits_.end()) return;
    // The index is computed from the iterator, so procs_ goes first; erasing from edits_
    // invalidates it.
    procs_.erase(procs_.begin() + (it - edits_.begin()));
    edits_.erase(it);
}

// Called on every mouse move. Moves over the same edit do not restart the wait; another edit
// cancels the first and starts its own. State 0 is idle, 1 waiting and 2 showing.
void THintController::Track(TEditN* edit) {
    if (current_ && current_ != edit) Cancel();
    if (current_) return;
    current_ = edit;
    state_ = 1;
    timer_->SetEnabled(true);
}

// Returns to idle from any state and may be called repeatedly. The window is hidden, not
// destroyed, and serves the next hint.
void THintController::Cancel() {
    timer_->SetEnabled(false);
    timer_->SetInterval(IntervaloPista);
    ticks_ = 0;
    if (state_ == 2 && window_) window_->Hide();
    current_ = nullptr;
    state_ = 0;
}

void THintController::Tick() {
    if (state_ != 1 || !current_) return;
    // The first tick only marks that an interval has passed; the second one shows the hint.
    if (ticks_ == 0) {
        ticks_ = 1;
        return;
    }
    ticks_ = 0;
    auto it = std::find(edits_.begin(), edits_.end(), current_);
    // The edit is looked up again before its callback runs. The callback calls ShowHint itself and
    // reports whether it did.
    const bool shown = it != edits_.end() && procs_[it - edits_.begin()](Application->CursorPos());
    if (shown) {
        state_ = 2;
        // The timer stops while the hint is up. It stays until Cancel is called by a key, a click
        // or a mouse move over it, among others.
        timer_->SetEnabled(false);
    } else {
        Cancel();
    }
}

void THintController::ShowHint(const TRect& rect, const std::string& text, const TFont& font) {
    text_ = text;
    // The window is created at the first hint and reused afterwards. It paints from text_, so the
    // text is stored before the window is shown.
    if (!window_) window_ = new THintWindow(*this);
    window_->SetFont(font);
    window_->SetBounds(rect.Left, rect.Top, rect.Width(), rect.Height());
    window_->Show();
    window_->Invalidate();
}
