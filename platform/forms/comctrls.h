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

    // The skin's look in place of the drawn one: the ruler picture stretched
    // along the bar, the thumb picture at its own size (the first of
    // `thumbStates` frames side by side; the second while dragged). The
    // disabled pair is drawn while the bar is disabled; around them the
    // parent shows (the bar's colour is not painted). A thumb picture of
    // width 0 hides the thumb (it can then be moved only by keys and
    // clicks beside it). The pictures are copied.
    void SetPictures(const TPicture& ruler, const TPicture& thumb, const TPicture& disabledRuler,
                     const TPicture& disabledThumb, int thumbStates = 1);
    void ClearPictures();
    bool HasPictures() const { return pictured_; }
    // The pair drawn in the current state.
    const TPicture& RulerPicture() const { return Enabled() ? ruler_ : disabledRuler_; }
    const TPicture& ThumbPicture() const { return Enabled() ? thumb_ : disabledThumb_; }
    int ThumbStates() const { return thumbStates_; }
    // A stop on a horizontal ruler: from this column of the ruler picture on, the
    // enabled bar draws the disabled ruler instead (-1: none).
    void SetRulerGreyFrom(int x) { greyFrom_ = x, Invalidate(); }
    int RulerGreyFrom() const { return greyFrom_; }

    // The thumb's rectangle in client coordinates (empty for a hidden thumb).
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

protected:
    void EnabledChanged() override;

private:
    int Travel() const;
    int Edge() const;
    void PaintPictures(TCanvas& canvas);
    int min_ = 0, max_ = 10, position_ = 0;
    bool pictured_ = false;
    TPicture ruler_, thumb_, disabledRuler_, disabledThumb_;
    int thumbStates_ = 1, greyFrom_ = -1;
    TTrackBarOrientation orientation_ = trHorizontal;
    bool dragging_ = false;
};

class TPageControl;

class TTabSheet : public TWinControl {
public:
    // A container: its controls say for themselves.
    bool OpaqueOnTranslucentForm() const override { return false; }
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
    // A container: its controls say for themselves.
    bool OpaqueOnTranslucentForm() const override { return false; }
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
