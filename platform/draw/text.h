#pragma once
// Text on surfaces with TrueType fonts. A font is asked for by face name
// ("Verdana", "Tw Cen MT"); the face table maps names to TTF files (the
// program adds the files of its Fonts folder at start-up); a face that is
// not there falls back to DejaVu Sans. Text arrives as Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/draw/surface.h"

namespace plat {

struct Font {
    std::string Name = "Arial";
    // Points at 96 dots per inch, as the forms give them; a negative size is
    // a height in pixels.
    int Size = 8;
    bool Bold = false;
    Color FontColor = clBlack;
    // The font character set: the code page the text's bytes are in.
    uint8_t Charset = 1;
};

// Adds a face; bold selects the file used for bold text of that face.
void AddFontFace(const std::string& face, const std::string& ttfFile, bool bold = false);
// Adds one TTF file under the family name it gives (a bold file as the bold
// variant); false when the file cannot be read as a font.
bool AddFontFile(const std::string& ttfFile);
// Adds every .ttf file of the folder under the family name the file gives
// (bold files as the bold variant). Returns the number of files added.
int AddFontFolder(const std::string& folder);
// Forgets every added face (the fallback stays).
void ClearFontFaces();
// The file that text of the face will be drawn with.
std::string FontFileFor(const std::string& face, bool bold);

// Width and height of the text in pixels (0 wide for an empty text).
Point TextExtent(const Font& font, const std::string& text);
// Draws the text with its top-left corner at (x, y); with a background the
// text's box is filled with it first. Returns the width drawn.
int TextOut(Surface& surface, int x, int y, const std::string& text, const Font& font,
            std::optional<Color> background = std::nullopt);

enum class TextAlign { Left, Center, Right };

// Draws the text inside the box, aligned across it and centred down it,
// clipped to the box (which the background fills first when given).
void TextRect(Surface& surface, const Rect& box, const std::string& text, const Font& font, TextAlign align = TextAlign::Left,
              std::optional<Color> background = std::nullopt);

}  // namespace plat
