#pragma once
// Bitmap fonts drawn from an image-list item: the glyph of a character is
// the cell at its position in the font's alphabet, and an item may hold
// several variants (colours) of the alphabet one after the other.
#include <string>

#include "platform/sprites/image_list.h"

namespace plat {

class PowerFont {
public:
    // The item whose cells are the glyphs; the font does not own it.
    void SetImage(ImageItem* image) { image_ = image; }
    ImageItem* Image() const { return image_; }

    // Characters of the glyphs in cell order. A text longer than the item's
    // cell count is not taken (false; the font keeps the alphabet it had).
    bool SetAlphabet(const std::string& alphabet);
    const std::string& Alphabet() const { return alphabet_; }
    // One digit a character: how many pixels less than a cell the pen moves
    // after it. Refused like an alphabet when longer than the cell count.
    bool SetWidthText(const std::string& widths);
    const std::string& WidthText() const { return widths_; }

    // The pen's advance after the text.
    int TextWidth(const std::string& text) const;
    // Draws the text with its top-left corner at (x, y) in the variant
    // (0 = the first copy of the alphabet); returns the pen's x after it.
    // A character missing from the alphabet draws nothing but still moves
    // the pen, so columns of figures keep their places.
    int TextOut(Surface& dst, int x, int y, const std::string& text, int variant = 0, int alpha = 255) const;

private:
    int Advance(char c) const;

    ImageItem* image_ = nullptr;
    std::string alphabet_, widths_;
};

}  // namespace plat
