/*
 * Draws and measures text by finding each character's place in the alphabet and using that place
 * both as the cell number and as the index of its width digit. SetImage has to come before the
 * alphabet and the widths, which are refused while there is no image.
 */
#include "platform/sprites/power_font.h"

namespace plat {

namespace {

bool Fits(const ImageItem* image, const std::string& text) {
    return image && static_cast<int>(text.size()) <= image->PatternCount();
}

}  // namespace

bool PowerFont::SetAlphabet(const std::string& alphabet) {
    if (!Fits(image_, alphabet)) return false;
    alphabet_ = alphabet;
    return true;
}

bool PowerFont::SetWidthText(const std::string& widths) {
    if (!Fits(image_, widths)) return false;
    widths_ = widths;
    return true;
}

int PowerFont::Advance(char c) const {
    const int cell = image_ ? image_->Width() : 0;
    const size_t p = alphabet_.find(c);
    if (p == std::string::npos || p >= widths_.size()) return cell;
    const char d = widths_[p];
    // A digit narrows the step: with 16-pixel cells '3' moves the pen 13. Any other character
    // leaves the full cell.
    return d >= '0' && d <= '9' ? cell - (d - '0') : cell;
}

int PowerFont::TextWidth(const std::string& text) const {
    int w = 0;
    for (char c : text) w += Advance(c);
    return w;
}

int PowerFont::TextOut(Surface& dst, int x, int y, const std::string& text, int variant, int alpha) const {
    if (!image_) return x;
    const int n = static_cast<int>(alphabet_.size());
    for (char c : text) {
        const size_t p = alphabet_.find(c);
        if (p != std::string::npos) {
            // With a 40-character alphabet, position 5 in variant 1 is cell 45.
            const int cell = static_cast<int>(p) + variant * n;
            image_->DrawAlpha(dst, Rect{x, y, image_->Width(), image_->Height()}, cell, alpha);
        }
        x += Advance(c);
    }
    return x;
}

}  // namespace plat
