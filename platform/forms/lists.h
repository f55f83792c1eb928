#pragma once
// Lists: the list box (plain or owner-drawn, with a scroll bar when its
// items do not fit), the combo box (drop-down list or editable) and the
// scroll bar. Setting ItemIndex from code raises nothing, as in the VCL; a
// user's choice raises OnClick (and the combo box's OnChange).
#include "platform/forms/edits.h"
#include "platform/forms/strings.h"

namespace plat {

enum TScrollBarKind : uint8_t { sbHorizontal, sbVertical };

class TScrollBar : public TWinControl {
public:
    explicit TScrollBar(TComponent* owner);
    const char* ClassName() const override { return "TScrollBar"; }
    TScrollBarKind Kind() const { return kind_; }
    void SetKind(TScrollBarKind k);
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Clamped to Min..Max - PageSize + 1 (or Max without a page); raises OnChange when it moves.
    void SetPosition(int p);
    void SetParams(int position, int min, int max);
    int PageSize() const { return pageSize_; }
    void SetPageSize(int p);
    int SmallChange = 1, LargeChange = 1;
    TNotifyEvent OnChange;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;
    // The thumb's rectangle in client coordinates.
    TRect ThumbRect() const;

private:
    int Span() const;
    int Top() const { return max_ - (pageSize_ > 0 ? pageSize_ - 1 : 0); }
    TScrollBarKind kind_ = sbVertical;
    int min_ = 0, max_ = 100, position_ = 0, pageSize_ = 0;
    bool dragging_ = false;
    int dragOffset_ = 0;
};

enum TListBoxStyle : uint8_t { lbStandard, lbOwnerDrawFixed };

class TListBox : public TWinControl {
public:
    bool OpaqueOnTranslucentForm() const override { return true; }
    explicit TListBox(TComponent* owner);
    const char* ClassName() const override { return "TListBox"; }

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    void SetItemIndex(int i);
    TListBoxStyle Style() const { return style_; }
    void SetStyle(TListBoxStyle s) { style_ = s; Invalidate(); }
    int ItemHeight() const;
    void SetItemHeight(int h) { itemHeight_ = h; Invalidate(); }
    int TopIndex() const { return topIndex_; }
    void SetTopIndex(int i);
    // Rows that fit.
    int VisibleCount() const;
    // The item under a client point; -1 when none.
    int ItemAtPos(TPoint p) const;
    TRect ItemRect(int index) const;
    bool ScrollBarShown() const { return scroll_->Visible(); }

    TDrawItemEvent OnDrawItem;
    // The canvas to draw an item on, valid while OnDrawItem runs.
    TCanvas* Canvas() const { return canvas_; }

    bool FocusOnClick() const override { return true; }
    // OnClick means a new choice, not any click.
    bool ClicksOnMouseUp() const override { return false; }
    bool WantsKey(uint16_t vk) const override { return vk >= kVkLeft && vk <= kVkDown; }
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool MouseWheel(int delta) override;
    void Paint(TCanvas& canvas) override;

protected:
    void BoundsChanged(int oldWidth, int oldHeight) override;

private:
    static constexpr uint16_t kVkLeft = 37, kVkDown = 40;
    void ItemsChanged();
    void UserSelect(int index);
    void MakeVisible(int index);
    TStrings items_;
    TScrollBar* scroll_;
    int itemIndex_ = -1, topIndex_ = 0, itemHeight_ = 0;
    TListBoxStyle style_ = lbStandard;
    TCanvas* canvas_ = nullptr;
};

enum TComboBoxStyle : uint8_t { csDropDown, csDropDownList };

class TForm;

class TComboBox : public TCustomEdit {
public:
    explicit TComboBox(TComponent* owner);
    ~TComboBox() override;
    const char* ClassName() const override { return "TComboBox"; }

    TStrings& Items() { return items_; }
    const TStrings& Items() const { return items_; }
    int ItemIndex() const { return itemIndex_; }
    // Selects an item and shows its text; raises nothing.
    void SetItemIndex(int i);
    TComboBoxStyle Style() const { return style_; }
    void SetStyle(TComboBoxStyle s) { style_ = s; Invalidate(); }
    int DropDownCount = 8;
    bool DroppedDown() const { return dropForm_ != nullptr; }
    void SetDroppedDown(bool d);
    // Setting the text from code raises nothing; typing raises OnChange.
    void SetText(const std::string& s) override;

    TNotifyEvent OnSelect, OnDropDown, OnCloseUp;

    bool ClicksOnMouseUp() const override { return false; }
    bool WantsKey(uint16_t vk) const override;
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void KeyPress(char& key) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;
    // A choice made by the user: the text follows, then OnClick and OnSelect
    // (or OnChange without OnSelect), as the VCL does.
    void UserSelect(int index);

protected:
    void TextChanged() override;
    int PositionAt(int x, int y) const override;

private:
    TStrings items_;
    int itemIndex_ = -1;
    TComboBoxStyle style_ = csDropDown;
    TForm* dropForm_ = nullptr;
    bool settingText_ = false;
};

}  // namespace plat
