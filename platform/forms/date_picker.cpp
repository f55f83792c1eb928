/*
 * Implements a date field shown as dd/mm/yyyy, edited one part at a time, and the calendar form it
 * drops down. Steps, typed digits and calendar clicks pass through Changed, which stores the day
 * with SetDate and raises OnChange only when the date differs; SetDate alone raises no event.
 * part_ selects what the keys act on, and typed_ with typedCount_ holds a number in progress. The
 * picker owns the calendar through dropForm_, and the calendar calls back with UserSelect or
 * SetDroppedDown.
 */
#include "platform/forms/date_picker.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/paint_util.h"
#include "platform/input/vk.h"

namespace plat {

namespace {

constexpr int kButton = 18, kCell = 24, kTitle = 22;

// A day past the month's end is pulled back, so the 31st of a 30-day month becomes the 30th.
// Changes of month and year rely on this.
rtl::TDateTime Day(int y, int m, int d) {
    rtl::TDateTime out = 0;
    rtl::TryEncodeDate(y, m, std::min(d, rtl::DaysInMonth(y, m)), out);
    return out;
}

std::string Shown(rtl::TDateTime d) {
    int y = 0, m = 0, dd = 0;
    rtl::DecodeDate(d, y, m, dd);
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", dd, m, y);
    return text;
}

// The month grid of the open calendar: a title row with the month and its
// arrows, then six weeks from Monday.
class TMonthGrid : public TGraphicControl {
public:
    TMonthGrid(TComponent* owner, TDateTimePicker* picker) : TGraphicControl(owner), picker_(picker) {
        int d = 0;
        rtl::DecodeDate(picker->Date(), year_, month_, d);
        SetBounds(0, 0, 7 * kCell, kTitle + 6 * kCell);
    }
    // The first cell's day (a Monday on or before the 1st).
    rtl::TDateTime FirstCell() const {
        rtl::TDateTime first = Day(year_, month_, 1);
        // DayOfWeek counts from Sunday as 1: a 1st that falls on a Wednesday gives (4 + 5) % 7 =
        // 2, so the grid starts two days earlier.
        int back = (rtl::DayOfWeek(first) + 5) % 7;  // Monday 0 .. Sunday 6
        return first - back;
    }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override {
        TGraphicControl::MouseDown(button, shift, x, y);
        if (button != mbLeft) return;
        if (y < kTitle) {
            if (x < kCell) Move(-1);
            else if (x >= Width() - kCell) Move(+1);
            return;
        }
        // A press at x 50, y 70 is column 2, row 2, hence 16 days after the first cell.
        const int col = x / kCell, row = (y - kTitle) / kCell;
        if (col < 0 || col > 6 || row < 0 || row > 5) return;
        picker_->UserSelect(FirstCell() + row * 7 + col);
    }
    void Move(int months) {
        // From January, -1 gives m = -1: the year drops by one and the month wraps to 12. A
        // negative m takes off just one year, so a step back must not exceed 12 months.
        int m = month_ - 1 + months;
        year_ = std::clamp(year_ + (m < 0 ? -1 : m / 12), 1, 9999);
        month_ = (m % 12 + 12) % 12 + 1;
        Invalidate();
    }
    void Paint(TCanvas& c) override {
        c.Brush.Style = bsSolid;
        c.Brush.Color = clWindow;
        c.FillRect(ClientRect());
        c.Font = Font();
        c.Brush.Style = bsClear;
        char title[16];
        std::snprintf(title, sizeof title, "%02d/%04d", month_, year_);
        c.TextOut((Width() - TextExtent(Font(), title).X) / 2, 3, title);
        c.TextOut(6, 3, "<");
        c.TextOut(Width() - kCell + 8, 3, ">");
        const rtl::TDateTime first = FirstCell();
        for (int i = 0; i < 42; ++i) {
            const rtl::TDateTime d = first + i;
            int y = 0, m = 0, dd = 0;
            rtl::DecodeDate(d, y, m, dd);
            const TRect r = MakeRect(i % 7 * kCell, kTitle + i / 7 * kCell, i % 7 * kCell + kCell, kTitle + i / 7 * kCell + kCell);
            c.Brush.Style = bsSolid;
            // Exact comparison works because both sides are whole days.
            c.Brush.Color = d == picker_->Date() ? clHighlight : clWindow;
            c.FillRect(r);
            c.Brush.Style = bsClear;
            c.Font.Color = d == picker_->Date() ? clHighlightText : m == month_ ? clWindowText : clGrayText;
            const std::string n = std::to_string(dd);
            c.TextOut(r.Left + (kCell - TextExtent(Font(), n).X) / 2, r.Top + 4, n);
        }
    }
    int year_ = 1899, month_ = 12;

private:
    TDateTimePicker* picker_;
};

class TCalendarForm : public TForm {
public:
    explicit TCalendarForm(TDateTimePicker* picker) : TForm(nullptr), picker_(picker) {
        SetBorderStyle(bsNone);
        SetFormStyle(fsStayOnTop);
        grid = new TMonthGrid(this, picker);
        grid->SetFont(picker->Font());
        SetBounds(0, 0, grid->Width(), grid->Height());
        OnDeactivate = [this](TObject*) { picker_->SetDroppedDown(false); };
    }
    TMonthGrid* grid;

private:
    TDateTimePicker* picker_;
};

}  // namespace

// Day and month wrap within their own range without carrying into the next part: 31 January plus
// one day is 1 January of the same year. The year stops at 1 and 9999 instead.
rtl::TDateTime StepDatePart(rtl::TDateTime d, int part, int delta) {
    int y = 0, m = 0, dd = 0;
    rtl::DecodeDate(d, y, m, dd);
    if (part == 0) {
        const int n = rtl::DaysInMonth(y, m);
        dd = ((dd - 1 + delta) % n + n) % n + 1;
    } else if (part == 1) {
        m = ((m - 1 + delta) % 12 + 12) % 12 + 1;
    } else {
        y = std::clamp(y + delta, 1, 9999);
    }
    return Day(y, m, dd);
}

TDateTimePicker::TDateTimePicker(TComponent* owner) : TWinControl(owner) {
    SetBounds(0, 0, 186, 21);
    SetColor(clWindow);
    SetDate(0);
}

TDateTimePicker::~TDateTimePicker() {
    if (dropForm_) {
        // The handler goes first, so that destroying the form cannot call back into a picker that
        // is itself being destroyed.
        dropForm_->OnDeactivate = nullptr;
        delete dropForm_;
        dropForm_ = nullptr;
    }
}

void TDateTimePicker::SetDate(rtl::TDateTime d) {
    // NaN and the infinities become day 0. The time of day is then cut off, so 3.75 is stored as
    // 3.
    if (!std::isfinite(d)) d = 0;
    date_ = std::floor(d);
    SetTextRaw(Shown(date_));
}

void TDateTimePicker::SetPart(int p) {
    part_ = std::clamp(p, 0, 2);
    typed_ = typedCount_ = 0;
    Invalidate();
}

void TDateTimePicker::Changed(rtl::TDateTime d) {
    if (d == date_) return;
    SetDate(d);
    if (OnChange) OnChange(this);
}

void TDateTimePicker::UserSelect(rtl::TDateTime d) {
    // Closed before the change, so an OnChange handler runs with the calendar already gone.
    SetDroppedDown(false);
    Changed(std::floor(d));
}

void TDateTimePicker::SetDroppedDown(bool d) {
    if (d == DroppedDown()) return;
    if (d) {
        auto* f = new TCalendarForm(this);
        dropForm_ = f;
        const TPoint p = ClientToScreen({0, Height()});
        f->SetBounds(p.X, p.Y, f->Width(), f->Height());
        f->Show();
    } else {
        TForm* f = dropForm_;
        // The picker forgets the form and removes its handler before Hide, so a deactivation
        // caused by hiding does not lead back here.
        dropForm_ = nullptr;
        f->OnDeactivate = nullptr;
        f->Hide();
        // Handed to Release instead of deleted, because this call may come from the form's own
        // OnDeactivate or from its grid's MouseDown, which still has to return.
        f->Release();
    }
}

void TDateTimePicker::Step(int delta) {
    typed_ = typedCount_ = 0;
    Changed(StepDatePart(date_, part_, delta));
}

void TDateTimePicker::Typed(int digit) {
    // Digits build the part's number; a full part moves on to the next one.
    typed_ = typed_ * 10 + digit;
    ++typedCount_;
    int y = 0, m = 0, dd = 0;
    rtl::DecodeDate(date_, y, m, dd);
    const int width = part_ == 2 ? 4 : 2;
    // Typing 3 and then 1 sets day 3 at once, then 31 or the month's last day. A leading 0 leaves
    // the date alone until the next digit, and the year waits for all four.
    if (part_ == 0 && typed_ >= 1) dd = std::min(typed_, rtl::DaysInMonth(y, m));
    if (part_ == 1 && typed_ >= 1) m = std::min(typed_, 12);
    if (part_ == 2 && typedCount_ == width && typed_ >= 1) y = typed_;
    // Kept aside because an OnChange handler run by Changed may move part_.
    const int part = part_;
    Changed(Day(y, m, dd));
    if (typedCount_ >= width) SetPart(part + 1 > 2 ? 2 : part + 1);
}

bool TDateTimePicker::WantsKey(uint16_t vk) const {
    // Enter and Esc are claimed only while the calendar is open; otherwise the form can use them.
    if ((vk == VK_RETURN || vk == VK_ESCAPE) && DroppedDown()) return true;
    return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN;
}

void TDateTimePicker::KeyDown(uint16_t& key, TShiftState shift) {
    TWinControl::KeyDown(key, shift);
    if (key == 0) return;
    // Tested before the switch, where Down with Alt would step the date instead.
    if (key == VK_F4 || (key == VK_DOWN && shift.Contains(ssAlt))) return SetDroppedDown(!DroppedDown());
    if ((key == VK_RETURN || key == VK_ESCAPE) && DroppedDown()) return SetDroppedDown(false);
    switch (key) {
    case VK_LEFT: SetPart(part_ - 1); break;
    case VK_RIGHT: SetPart(part_ + 1); break;
    case VK_UP: Step(+1); break;
    case VK_DOWN: Step(-1); break;
    default: return;
    }
    key = 0;
}

void TDateTimePicker::KeyPress(char& key) {
    TWinControl::KeyPress(key);
    if (key >= '0' && key <= '9') {
        Typed(key - '0');
        key = 0;
    } else if (key == '/' || key == '.' || key == '-') {
        SetPart(part_ + 1);
        key = 0;
    }
}

void TDateTimePicker::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    TWinControl::MouseDown(button, shift, x, y);
    if (button != mbLeft) return;
    if (x >= Width() - kButton) return SetDroppedDown(!DroppedDown());
    // A press on a part chooses it.
    const int dd = TextExtent(Font(), "00/").X, mm = TextExtent(Font(), "00/00/").X;
    // The 3 is the left text margin that Paint uses too, and widths are measured on zeros, as for
    // the highlight there.
    SetPart(x < 3 + dd ? 0 : x < 3 + mm ? 1 : 2);
}

void TDateTimePicker::DoExit() {
    typed_ = typedCount_ = 0;
    SetDroppedDown(false);
    TWinControl::DoExit();
}

void TDateTimePicker::Paint(TCanvas& c) {
    c.Brush.Style = bsSolid;
    c.Brush.Color = FieldBackground(*this);
    c.FillRect(ClientRect());
    FieldFrame(c, ClientRect());
    const TRect btn = MakeRect(Width() - kButton, 2, Width() - 2, Height() - 2);
    c.Brush.Color = clBtnFace;
    c.FillRect(btn);
    Frame3D(c, btn, !DroppedDown());
    c.Brush.Color = Enabled() ? clBtnText : clGrayText;
    const int ax = btn.Left + btn.Width() / 2, ay = btn.Top + btn.Height() / 2 - 1;
    // Four rows 7, 5, 3 and 1 pixels wide make a triangle pointing down.
    for (int i = 0; i < 4; ++i) c.FillRect(MakeRect(ax - 3 + i, ay + i - 1, ax + 4 - i, ay + i));
    c.Font = Font();
    if (!Enabled()) c.Font.Color = clGrayText;
    const int h = TextExtent(Font(), "Ag").Y, y = (Height() - h) / 2;
    if (Focused()) {
        // The part the keys change is highlighted.
        static const char* const before[3] = {"", "00/", "00/00/"};
        static const char* const upto[3] = {"00", "00/00", "00/00/0000"};
        const int a = TextExtent(Font(), before[part_]).X, b = TextExtent(Font(), upto[part_]).X;
        c.Brush.Color = clHighlight;
        c.FillRect(MakeRect(3 + a, y, 3 + b, y + h));
    }
    c.Brush.Style = bsClear;
    const std::string t = Text();
    // Drawn one character at a time, each placed after the measured width of the text before it,
    // so that the chosen part can have its own colour. Index 4 falls in the month; slashes keep
    // the normal colour.
    for (int i = 0; i < static_cast<int>(t.size()); ++i) {
        const int part = i < 3 ? 0 : i < 6 ? 1 : 2;
        c.Font.Color = Focused() && part == part_ && t[size_t(i)] != '/' ? clHighlightText : (Enabled() ? Font().Color : clGrayText);
        c.TextOut(3 + TextExtent(Font(), t.substr(0, size_t(i))).X, y, std::string(1, t[size_t(i)]));
    }
}

}  // namespace plat
