#pragma once
// A date field with a drop-down month calendar. The date is shown as
// dd/mm/yyyy; Left and Right choose the part (day, month, year), Up and Down
// step it, digits type it, and the button (or F4, Alt+Down) opens the month
// calendar. Setting the date from code raises nothing; a user's change raises
// OnChange, as the Windows control does.
#include "platform/core/datetime.h"
#include "platform/forms/control.h"

namespace plat {

class TForm;

class TDateTimePicker : public TWinControl {
public:
    explicit TDateTimePicker(TComponent* owner);
    ~TDateTimePicker() override;
    const char* ClassName() const override { return "TDateTimePicker"; }

    // The shown day, as a whole day (no time of day).
    rtl::TDateTime Date() const { return date_; }
    void SetDate(rtl::TDateTime d);
    // The part the keys change: 0 day, 1 month, 2 year.
    int Part() const { return part_; }
    void SetPart(int p);
    // The month the calendar shows (its first day), while dropped down.
    bool DroppedDown() const { return dropForm_ != nullptr; }
    void SetDroppedDown(bool d);
    // A user's choice of day: shows it, raises OnChange, closes the calendar.
    void UserSelect(rtl::TDateTime d);

    TNotifyEvent OnChange;

    bool FocusOnClick() const override { return true; }
    bool ClicksOnMouseUp() const override { return false; }
    bool WantsKey(uint16_t vk) const override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void DoExit() override;
    void Paint(TCanvas& canvas) override;

private:
    void Step(int delta);
    void Typed(int digit);
    void Changed(rtl::TDateTime d);
    rtl::TDateTime date_ = 0;
    int part_ = 0;
    // Digits typed into the current part so far.
    int typed_ = 0, typedCount_ = 0;
    TForm* dropForm_ = nullptr;
};

// The day a date's part moves to by one step of `delta`: days and months
// wrap round within their month and year (the day held to the new month's
// length), years go on, held to 1..9999.
rtl::TDateTime StepDatePart(rtl::TDateTime d, int part, int delta);

}  // namespace plat
