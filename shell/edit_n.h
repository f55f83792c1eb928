#pragma once
// A one-line edit for typed input (text, integer, decimal, date, time): it
// colours itself while focused, moves on to the next field on a chosen key,
// restores its text on Esc, emulates overwrite mode, and cleans and
// normalises what was typed when the focus leaves it. An unfocused field
// whose text does not fit shows the whole text in a shared hint window.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/datetime.h"
#include "platform/forms/edits.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"

enum TEditTypes : uint8_t { etString, etInteger, etFloat, etDate, etTime };
enum TEditAlign : uint8_t { etAlignRight, etAlignLeft, etAlignCenter, etAlignNone, etAlignValue };

class TEditN : public plat::TEdit {
public:
    explicit TEditN(plat::TComponent* owner);
    ~TEditN() override;
    const char* ClassName() const override { return "TEditN"; }

    plat::TColor ColorOnFocus = plat::clWhite;
    plat::TColor ColorOnNotFocus = plat::clWhite;
    plat::TColor FontColorOnFocus = plat::clBlack;
    plat::TColor FontColorOnNotFocus = plat::clBlack;
    plat::TColor FontColorOnOverWrite = plat::clBlack;
    TEditTypes EditType = etString;
    char EditKeyByTab = '\t';
    int EditLengthAlign = 0;
    int32_t ValueInteger = 0;
    double ValueFloat = 0;
    int EditPrecision = 0;
    bool FirstCharUpper = false;
    std::string FirstCharUpList = " (";
    int WidthOnFocus = 0;
    bool TimeSeconds = false;
    rtl::TDateTime ValueDate = 0;
    rtl::TDateTime ValueTime = 0;
    bool TextHint = true;

    TEditAlign EditAlign() const { return editAlign_; }
    // Right and centre align the text in the window; the others leave it left.
    void SetEditAlign(TEditAlign a);
    // An integer field's text becomes n; other kinds ignore it.
    void SetIntegerValue(int32_t n);

    // Shows the whole text in the hint window when it does not fit; true when shown.
    virtual bool ShowTextHint(plat::TPoint mouse);

    // The Insert key's toggle, shared by every field as the keyboard's is.
    static bool OverwriteMode() { return overwrite_; }
    static void SetOverwriteMode(bool o) { overwrite_ = o; }

    bool WantsKey(uint16_t vk) const override;
    void KeyDown(uint16_t& key, plat::TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
    void MouseMove(plat::TShiftState shift, int x, int y) override;
    void MouseLeave() override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void Change() override;

private:
    void NormalizeDate();
    void NormalizeTime();
    void FillOnExit();

    TEditAlign editAlign_ = etAlignNone;
    std::string textOnEntry_;
    int normalWidth_ = 0;
    static inline bool overwrite_ = false;
};

// The one hint window of the typed edits: armed when the mouse moves over an
// unfocused field, it asks the field to show its text on the second tick of
// its 300 ms timer, and goes away on a key, a click, leaving the field or
// moving over the hint.
class THintController {
public:
    using HintProc = std::function<bool(plat::TPoint mouse)>;
    static THintController& Instance();

    void RegisterEdit(TEditN* edit, HintProc proc);
    void UnregisterEdit(TEditN* edit);
    void Track(TEditN* edit);
    void Cancel();
    // One timer tick (the timer calls it; tests too).
    void Tick();
    // Shows the hint window at a screen rectangle with the text.
    void ShowHint(const plat::TRect& rect, const std::string& text, const plat::TFont& font);

    TEditN* Current() const { return current_; }
    // 0 idle, 1 armed, 2 showing.
    int State() const { return state_; }
    plat::TForm* Window() const { return window_; }
    const std::string& HintText() const { return text_; }

private:
    THintController();
    friend class THintWindow;
    std::vector<TEditN*> edits_;
    std::vector<HintProc> procs_;
    plat::TTimer* timer_;
    int ticks_ = 0, state_ = 0;
    TEditN* current_ = nullptr;
    plat::TForm* window_ = nullptr;
    std::string text_;
};
