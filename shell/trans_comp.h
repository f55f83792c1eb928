#pragma once
// Controls that let the menus be drawn over skin pictures: a one-line edit
// and a memo whose background can be the parent's picture (Transparent) with
// an alignment of their own (AlignText), and a picture that acts as a button
// with three pictures (normal, mouse over, pressed).
#include <functional>

#include "platform/forms/edits.h"
#include "platform/forms/stdctrls.h"

class TTransEdit : public plat::TEdit {
public:
    explicit TTransEdit(plat::TComponent* owner) : plat::TEdit(owner) {}
    const char* ClassName() const override { return "TTransEdit"; }
    plat::TAlignment AlignText() const { return Alignment(); }
    // The text keeps its contents and takes the new alignment.
    void SetAlignText(plat::TAlignment a) {
        if (a != Alignment()) SetAlignment(a);
    }
    // Transparent (the control's own property): the parent's background and
    // its picture controls show under the text.
};

class TTransMemo : public plat::TMemo {
public:
    explicit TTransMemo(plat::TComponent* owner) : plat::TMemo(owner) {}
    const char* ClassName() const override { return "TTransMemo"; }
    plat::TAlignment AlignText() const { return Alignment(); }
    void SetAlignText(plat::TAlignment a) {
        if (a != Alignment()) SetAlignment(a);
    }
};

// The mouse message an image button passes to its events.
struct TWMMouse {
    enum : uint32_t { MouseEnter = 0xB013, MouseLeave = 0xB014, LButtonDown = 0x0201, LButtonUp = 0x0202 };
    uint32_t Msg = 0;
    uint32_t Keys = 0;
    int16_t XPos = 0, YPos = 0;
};
using TOnMouseEvent = std::function<void(TWMMouse& message)>;

// States: outside and released shows Pic, inside and released PicUp, inside
// and pressed PicDown, outside and pressed Pic (entering again shows
// PicDown). With Supported off it is a plain picture: no switching and none
// of the four events; OnClick still works.
class TImgBtn : public plat::TImage {
public:
    explicit TImgBtn(plat::TComponent* owner);
    const char* ClassName() const override { return "TImgBtn"; }

    // Writing Pic shows it at once; PicDown and PicUp wait for the mouse.
    const plat::TPicture& Pic() const { return pic_; }
    void SetPic(const plat::TPicture& p);
    const plat::TPicture& PicDown() const { return picDown_; }
    void SetPicDown(const plat::TPicture& p) { picDown_ = p; }
    const plat::TPicture& PicUp() const { return picUp_; }
    void SetPicUp(const plat::TPicture& p) { picUp_ = p; }
    bool Supported() const { return supported_; }
    void SetSupported(bool s) { supported_ = s; }
    bool MouseIn() const { return inside_; }
    bool Pressed() const { return pressed_; }

    // These take the place of the picture control's mouse events.
    TOnMouseEvent OnMouseEnter, OnMouseLeave, OnMouseDown, OnMouseUp;

    void MouseEnter() override;
    void MouseLeave() override;
    void MouseDown(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;
    void MouseUp(plat::TMouseButton button, plat::TShiftState shift, int x, int y) override;

private:
    void ShowPicture(const plat::TPicture& p);
    plat::TPicture pic_, picDown_, picUp_;
    bool inside_ = false, pressed_ = false, supported_ = true;
};
