#pragma once
// The track bar and the page control with its tab sheets.
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/forms/control.h"

namespace plat {

enum TTrackBarOrientation : uint8_t { trHorizontal, trVertical };

class TTrackBar : public TWinControl {
public:
    explicit TTrackBar(TComponent* owner);
    const char* ClassName() const override { return "TTrackBar"; }
    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Clamped to Min..Max; raises OnChange when the position changes (also from code).
    void SetPosition(int p) { SetParams(p, min_, max_); }
    void SetMin(int m) { SetParams(position_, m, std::max(m, max_)); }
    void SetMax(int m) { SetParams(position_, std::min(min_, m), m); }
    void SetParams(int position, int min, int max);
    TTrackBarOrientation Orientation() const { return orientation_; }
    void SetOrientation(TTrackBarOrientation o) { orientation_ = o; Invalidate(); }
    int Frequency = 1, LineSize = 1, PageSize = 2;
    TNotifyEvent OnChange;

    // The thumb's rectangle in client coordinates.
    TRect ThumbRect() const;
    // The position a client point stands for.
    int PositionAt(int x, int y) const;

    bool FocusOnClick() const override { return true; }
    bool WantsKey(uint16_t vk) const override { return vk >= 37 && vk <= 40; }
    void KeyDown(uint16_t& key, TShiftState shift) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;

private:
    int Travel() const;
    int min_ = 0, max_ = 10, position_ = 0;
    TTrackBarOrientation orientation_ = trHorizontal;
    bool dragging_ = false;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    // A sheet owned by a page control joins it.
    explicit TTabSheet(TComponent* owner);
    ~TTabSheet() override;
    const char* ClassName() const override { return "TTabSheet"; }
    TPageControl* PageControl() const { return pageControl_; }
    void SetPageControl(TPageControl* pc);
    // Hidden tabs: the sheet can still be the active page, its tab is not drawn.
    bool TabVisible() const { return tabVisible_; }
    void SetTabVisible(bool v);
    int PageIndex() const;

private:
    friend class TPageControl;
    TPageControl* pageControl_ = nullptr;
    bool tabVisible_ = true;
};

class TPageControl : public TWinControl {
public:
    explicit TPageControl(TComponent* owner);
    ~TPageControl() override;
    const char* ClassName() const override { return "TPageControl"; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    TTabSheet* Pages(int i) const { return i >= 0 && i < PageCount() ? pages_[i] : nullptr; }
    TTabSheet* ActivePage() const { return active_; }
    // Shows the sheet and hides the others; raises nothing (OnChanging and
    // OnChange belong to a click on a tab).
    void SetActivePage(TTabSheet* sheet);
    int ActivePageIndex() const;
    void SetActivePageIndex(int i) { SetActivePage(Pages(i)); }
    TNotifyEvent OnChange;
    // Set AllowChange false to keep the current page.
    std::function<void(TObject* Sender, bool& AllowChange)> OnChanging;

    // Whether any tab is visible (then the tab strip takes room at the top).
    bool TabsShown() const;
    TPoint ClientOffset() const override;
    int ClientWidth() const override;
    int ClientHeight() const override;
    // The tab's rectangle in the control's bounds; empty for a hidden tab.
    TRect TabRect(int index) const;
    int TabAt(int x, int y) const;

    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void Paint(TCanvas& canvas) override;

protected:
    void BoundsChanged(int oldWidth, int oldHeight) override;

private:
    friend class TTabSheet;
    void Layout();
    std::vector<TTabSheet*> pages_;
    TTabSheet* active_ = nullptr;
};

}  // namespace plat
