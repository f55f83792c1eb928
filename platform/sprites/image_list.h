#pragma once
// Image lists: named pictures cut into patterns (cells) and drawn plain,
// colour-keyed, stretched, turned, translucent or additive. Each item keeps
// the picture as given and a drawing copy at the list's depth, rebuilt by
// Restore (after a picture change or a change of display depth). A picture
// already at the list's depth is its own drawing copy: one surface, not two
// (what is drawn into it then stays in the picture).
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/draw/blit.h"
#include "platform/draw/surface.h"

namespace plat {

class ImageItem {
public:
    explicit ImageItem(int bpp = 32) : bpp_(bpp) {}

    // Given by the list's Add; the list finds the item by it.
    std::string Name;
    // The cell size; 0 means the whole picture.
    int PatternWidth = 0, PatternHeight = 0;
    // Gaps between cells.
    int SkipWidth = 0, SkipHeight = 0;
    // Whether the transparent colour is left out when drawing.
    bool Transparent = true;
    // The transparent colour; unset means the drawing copy's pixel at
    // (0, pattern height - 1), the bottom-left pixel of the first cell.
    std::optional<Color> TransparentColor;

    // Replaces the picture and rebuilds the drawing copy.
    void SetPicture(Surface picture);
    bool LoadFromFile(const std::string& path, std::string* error = nullptr);
    const Surface& Picture() const { return shared_ ? drawing_ : picture_; }
    // Drops the picture and the drawing copy (the item stays in its list).
    void ReleasePicture();
    // Rebuilds the drawing copy from the picture at the depth.
    void Restore();
    void SetBpp(int bpp);
    // The drawing copy: what is drawn and what hit tests read.
    Surface& Drawing() { return drawing_; }
    const Surface& Drawing() const { return drawing_; }

    int Width() const { return PatternWidth > 0 ? PatternWidth : drawing_.Width(); }
    int Height() const { return PatternHeight > 0 ? PatternHeight : drawing_.Height(); }
    int PatternsPerRow() const;
    int PatternCount() const;
    // The cell of the pattern in the drawing copy; empty for a bad index.
    Rect PatternRect(int pattern) const;
    // The transparent colour as a raw pixel of the drawing copy.
    uint32_t KeyPixel() const;

    void Draw(Surface& dst, int x, int y, int pattern) { StretchDraw(dst, Rect{x, y, Width(), Height()}, pattern); }
    void StretchDraw(Surface& dst, const Rect& r, int pattern) { DrawEx(dst, r, pattern, 0, 255, BlendMode::Normal); }
    void DrawAlpha(Surface& dst, const Rect& r, int pattern, int alpha) { DrawEx(dst, r, pattern, 0, alpha, BlendMode::Normal); }
    void DrawAdd(Surface& dst, const Rect& r, int pattern, int alpha) { DrawEx(dst, r, pattern, 0, alpha, BlendMode::Add); }
    // Turned about the rectangle's centre; angle 0..255 for a full turn, clockwise.
    void DrawRotate(Surface& dst, const Rect& r, int pattern, int angle, int alpha = 255, BlendMode mode = BlendMode::Normal) {
        DrawEx(dst, r, pattern, angle, alpha, mode);
    }
    void DrawEx(Surface& dst, const Rect& r, int pattern, int angle, int alpha, BlendMode mode);

private:
    int bpp_;
    Surface picture_;
    Surface drawing_;
    // The picture is the drawing copy (picture_ stays empty).
    bool shared_ = false;
};

class ImageList {
public:
    explicit ImageList(int bpp = 32) : bpp_(bpp == 16 ? 16 : 32) {}
    int Bpp() const { return bpp_; }
    // Moves every item's drawing copy to the depth.
    void SetBpp(int bpp);

    ImageItem& Add(const std::string& name = "");
    int Count() const { return static_cast<int>(items_.size()); }
    // The item at the position; nullptr outside the list.
    ImageItem* Items(int index);
    // The first item of the name, letter case ignored; nullptr when none.
    // Found through an index of the names (the race screen looks its
    // pictures up by name many times a frame).
    ImageItem* Find(const std::string& name);
    int IndexOf(const std::string& name) const;
    void Delete(int index);
    void Clear();
    void Restore();

private:
    int bpp_;
    std::vector<std::unique_ptr<ImageItem>> items_;
    // Lower-case name -> first position; rebuilt after the list changes.
    mutable std::unordered_map<std::string, int> index_;
    mutable bool indexed_ = false;
};

}  // namespace plat
