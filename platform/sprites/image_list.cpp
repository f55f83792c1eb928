/*
 * Keeps named images and draws cells out of them. An ImageItem holds its picture either once, when
 * it can be drawn from as it is, or twice, as given plus a copy converted to the wanted colour
 * depth. The pattern methods cut the drawing surface into a grid of equal cells, from which DrawEx
 * picks by number. ImageList owns the items and finds them by name, ignoring letter case, through
 * a map built on first need.
 */
#include "platform/sprites/image_list.h"

#include <algorithm>

#include "platform/draw/picture.h"

namespace plat {

namespace {

// Letter case folded as the C locale folds it (the names are plain ASCII).
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string Key(const std::string& name) {
    std::string k = name;
    for (char& c : k) c = Lower(c);
    return k;
}

}  // namespace

void ImageItem::SetPicture(Surface picture) {
    shared_ = !picture.Empty() && picture.Bpp() == bpp_ && picture.Standard();
    if (shared_) {
        drawing_ = std::move(picture);
        picture_ = Surface();
        return;
    }
    picture_ = std::move(picture);
    Restore();
}

bool ImageItem::LoadFromFile(const std::string& path, std::string* error) {
    Surface s = LoadPicture(path, error);
    if (s.Empty()) return false;
    SetPicture(std::move(s));
    return true;
}

void ImageItem::ReleasePicture() {
    picture_ = Surface();
    drawing_ = Surface();
    shared_ = false;
}

void ImageItem::Restore() {
    // A shared picture has no separate original; converting from the empty `picture_` would wipe
    // the drawing.
    if (shared_) return;
    drawing_ = picture_.Empty() ? Surface() : picture_.Converted(bpp_);
}

void ImageItem::SetBpp(int bpp) {
    bpp = bpp == 16 ? 16 : 32;
    if (bpp == bpp_ && (drawing_.Empty() || drawing_.Bpp() == bpp)) return;
    bpp_ = bpp;
    // The picture as given, shared or not, decides again.
    SetPicture(shared_ ? std::move(drawing_) : std::move(picture_));
}

// Never below 1, so callers may divide by it. A drawing 98 wide with cells of 32 and gaps of 1 has
// (98 + 1) / 33 = 3 cells.
int ImageItem::PatternsPerRow() const {
    int w = Width();
    if (w <= 0) return 1;
    // The last cell of a row needs no gap after it.
    return std::max(1, (drawing_.Width() + SkipWidth) / (w + SkipWidth));
}

int ImageItem::PatternCount() const {
    if (drawing_.Empty() || Width() <= 0 || Height() <= 0) return 0;
    int rows = (drawing_.Height() + SkipHeight) / (Height() + SkipHeight);
    // PatternsPerRow says 1 even here, so a drawing narrower than a cell has to be caught
    // separately.
    if (drawing_.Width() < Width()) return 0;
    return PatternsPerRow() * std::max(rows, 0);
}

Rect ImageItem::PatternRect(int pattern) const {
    if (pattern < 0 || pattern >= PatternCount()) return Rect{};
    int perRow = PatternsPerRow();
    // With 3 per row, pattern 4 is column 1, row 1; cells of 32 with gaps of 1 put it at (33, 33).
    int col = pattern % perRow, row = pattern / perRow;
    return Rect{col * (Width() + SkipWidth), row * (Height() + SkipHeight), Width(), Height()};
}

uint32_t ImageItem::KeyPixel() const {
    if (TransparentColor) return drawing_.Map(*TransparentColor);
    // With no colour set, the first pixel in the bottom row of the first cell is the key.
    return drawing_.Pixel(0, Height() - 1);
}

void ImageItem::DrawEx(Surface& dst, const Rect& r, int pattern, int angle, int alpha, BlendMode mode) {
    Rect cell = PatternRect(pattern);
    if (cell.Empty()) return;
    BlitOptions o;
    if (Transparent) o.key = KeyPixel();
    o.alpha = alpha;
    o.mode = mode;
    o.angle = angle;
    Blit(dst, r, drawing_, cell, o);
}

void ImageList::SetBpp(int bpp) {
    bpp_ = bpp == 16 ? 16 : 32;
    for (auto& item : items_) item->SetBpp(bpp_);
}

ImageItem& ImageList::Add(const std::string& name) {
    // Each item is allocated on its own, so the reference returned stays good while the vector
    // grows.
    items_.push_back(std::make_unique<ImageItem>(bpp_));
    items_.back()->Name = name;
    // An earlier item of the same name stays the one found.
    if (indexed_) index_.emplace(Key(name), Count() - 1);
    return *items_.back();
}

ImageItem* ImageList::Items(int index) {
    if (index < 0 || index >= Count()) return nullptr;
    return items_[static_cast<size_t>(index)].get();
}

ImageItem* ImageList::Find(const std::string& name) {
    int i = IndexOf(name);
    return i < 0 ? nullptr : items_[static_cast<size_t>(i)].get();
}

int ImageList::IndexOf(const std::string& name) const {
    if (!indexed_) {
        index_.clear();
        // emplace leaves an existing key alone, so the first of several equal names wins.
        for (size_t i = 0; i < items_.size(); ++i) index_.emplace(Key(items_[i]->Name), static_cast<int>(i));
        indexed_ = true;
    }
    const auto it = index_.find(Key(name));
    return it == index_.end() ? -1 : it->second;
}

void ImageList::Delete(int index) {
    if (index < 0 || index >= Count()) return;
    items_.erase(items_.begin() + index);
    // Later items have moved down by one, so the stored positions no longer fit.
    indexed_ = false;
}

void ImageList::Clear() {
    items_.clear();
    indexed_ = false;
}

void ImageList::Restore() {
    for (auto& item : items_) item->Restore();
}

}  // namespace plat
