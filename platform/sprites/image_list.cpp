#include "platform/sprites/image_list.h"

#include <algorithm>
#include <cctype>

#include "platform/draw/picture.h"

namespace plat {

namespace {

bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

void ImageItem::SetPicture(Surface picture) {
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
}

void ImageItem::Restore() { drawing_ = picture_.Empty() ? Surface() : picture_.Converted(bpp_); }

void ImageItem::SetBpp(int bpp) {
    bpp = bpp == 16 ? 16 : 32;
    if (bpp == bpp_ && (drawing_.Empty() || drawing_.Bpp() == bpp)) return;
    bpp_ = bpp;
    Restore();
}

int ImageItem::PatternsPerRow() const {
    int w = Width();
    if (w <= 0) return 1;
    // The last cell of a row needs no gap after it.
    return std::max(1, (drawing_.Width() + SkipWidth) / (w + SkipWidth));
}

int ImageItem::PatternCount() const {
    if (drawing_.Empty() || Width() <= 0 || Height() <= 0) return 0;
    int rows = (drawing_.Height() + SkipHeight) / (Height() + SkipHeight);
    if (drawing_.Width() < Width()) return 0;
    return PatternsPerRow() * std::max(rows, 0);
}

Rect ImageItem::PatternRect(int pattern) const {
    if (pattern < 0 || pattern >= PatternCount()) return Rect{};
    int perRow = PatternsPerRow();
    int col = pattern % perRow, row = pattern / perRow;
    return Rect{col * (Width() + SkipWidth), row * (Height() + SkipHeight), Width(), Height()};
}

uint32_t ImageItem::KeyPixel() const {
    if (TransparentColor) return drawing_.Map(*TransparentColor);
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
    items_.push_back(std::make_unique<ImageItem>(bpp_));
    items_.back()->Name = name;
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
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameName(items_[i]->Name, name)) return static_cast<int>(i);
    return -1;
}

void ImageList::Delete(int index) {
    if (index >= 0 && index < Count()) items_.erase(items_.begin() + index);
}

void ImageList::Clear() { items_.clear(); }

void ImageList::Restore() {
    for (auto& item : items_) item->Restore();
}

}  // namespace plat
