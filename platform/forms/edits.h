#pragma once
// Text fields: the one-line edit and the memo. Both keep a caret and a
// selection; typing, Backspace, Delete and the arrows edit the text as the
// Windows controls do, and every change of the text raises OnChange (also a
// change made from code).
#include "platform/forms/control.h"
#include "platform/forms/strings.h"

namespace plat {

enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

class TCustomEdit : public TWinControl {
public:
    // A field is opaque on a translucent form, empty or not.
    bool OpaqueOnTranslucentForm() const override { return true; }
    explicit TCustomEdit(TComponent* owner);
    const char* ClassName() const override { return "TCustomEdit"; }

    // Only a change raises OnChange; the caret goes to the end.
    void SetText(const std::string& s) override;
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int n) { maxLength_ = n < 0 ? 0 : n; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool r) { readOnly_ = r; }
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase c);
    bool AutoSelect() const { return autoSelect_; }
    void SetAutoSelect(bool a) { autoSelect_ = a; }
    bool Modified() const { return modified_; }
    void SetModified(bool m) { modified_ = m; }

    int SelStart() const { return selStart_; }
    void SetSelStart(int p);
    int SelLength() const { return selLength_; }
    void SetSelLength(int n);
    std::string SelText() const;
    // Replaces the selection (as a paste would); raises OnChange.
    void SetSelText(const std::string& s);
    void SelectAll();
    void ClearSelection() { SetSelText(""); }
    // The clipboard's text in place of the selection (Ctrl+V, Shift+Insert),
    // honouring MaxLength; a field of one line takes it up to its first
    // line break, without other control characters, as typing would.
    void PasteFromClipboard();
    virtual bool TakesLineBreaks() const { return false; }

    TNotifyEvent OnChange;

    bool FocusOnClick() const override { return true; }
    bool WantsKey(uint16_t vk) const override;
    bool TakesEveryKey() const override { return takesEveryKey_; }
    void SetTakesEveryKey(bool si) { takesEveryKey_ = si; }
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void DoEnter() override;

protected:
    virtual void Change();
    void TextChanged() override;
    // Caret position for a client point.
    virtual int PositionAt(int x, int y) const;
    // Inserts typed text at the caret (selection replaced), honouring MaxLength.
    void InsertTyped(const std::string& s);
    std::string ApplyCase(const std::string& s) const;
    void DeleteRange(int from, int count);

    int selStart_ = 0, selLength_ = 0, anchor_ = 0;
    int maxLength_ = 0;
    bool readOnly_ = false, autoSelect_ = true, modified_ = false, takesEveryKey_ = false;
    TEditCharCase charCase_ = ecNormal;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* owner);
    const char* ClassName() const override { return "TEdit"; }
    // Shown in place of every character when not 0.
    char PasswordChar() const { return passwordChar_; }
    void SetPasswordChar(char c) { passwordChar_ = c; Invalidate(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
    bool BorderVisible() const { return border_; }
    void SetBorderVisible(bool b) { border_ = b; Invalidate(); }
    // The text as shown (password characters).
    std::string DisplayText() const;
    void Paint(TCanvas& canvas) override;

protected:
    int PositionAt(int x, int y) const override;

private:
    int TextLeft() const;
    char passwordChar_ = 0;
    TAlignment alignment_ = taLeftJustify;
    bool border_ = true;
};

enum TScrollStyle : uint8_t { ssNone, ssHorizontal, ssVertical, ssBoth };

class TMemo : public TCustomEdit {
public:
    explicit TMemo(TComponent* owner);
    const char* ClassName() const override { return "TMemo"; }
    // The lines; changing them changes the text (and raises OnChange).
    TStrings& Lines() { return lines_; }
    const TStrings& Lines() const { return lines_; }
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool w) { wordWrap_ = w; Invalidate(); }
    bool WantReturns() const { return wantReturns_; }
    void SetWantReturns(bool w) { wantReturns_ = w; }
    bool WantTabs() const { return wantTabs_; }
    void SetWantTabs(bool w) { wantTabs_ = w; }
    TScrollStyle ScrollBars() const { return scrollBars_; }
    void SetScrollBars(TScrollStyle s) { scrollBars_ = s; Invalidate(); }
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment a) { alignment_ = a; Invalidate(); }
    // The first line shown.
    int TopLine() const { return topLine_; }
    void SetTopLine(int l);

    bool TakesLineBreaks() const override { return true; }
    bool WantsKey(uint16_t vk) const override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    bool MouseWheel(int delta) override;
    void Paint(TCanvas& canvas) override;

protected:
    void Change() override;
    int PositionAt(int x, int y) const override;

private:
    // Lines as shown, each with the text position it starts at.
    struct Row {
        std::string text;
        int start;
    };
    std::vector<Row> Rows() const;
    int LineHeight() const;
    int VisibleRows() const;
    void ScrollToCaret();

    TStrings lines_;
    bool wordWrap_ = true, wantReturns_ = true, wantTabs_ = false, syncing_ = false;
    TScrollStyle scrollBars_ = ssNone;
    TAlignment alignment_ = taLeftJustify;
    int topLine_ = 0;
};

}  // namespace plat
