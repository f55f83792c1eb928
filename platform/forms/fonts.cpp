// Fonts for forms: a VCL font description handed to the drawing layer's
// text, whose face table (with the program's own Fonts folder) picks the file.
#include "platform/draw/text.h"
#include "platform/forms/canvas.h"

namespace plat {

Font DrawFont(const TFont& f) {
    Font d;
    d.Name = f.Name;
    // The VCL's negative height is the character height in pixels, as the
    // drawing layer's negative size; a positive one is the whole cell.
    d.Size = f.Height < 0 ? f.Height : f.Height > 0 ? -std::max(1, f.Height * 4 / 5) : -11;
    d.Bold = (f.Style & fsBold) != 0;
    d.FontColor = ColorToRGB(f.Color);
    d.Charset = f.Charset;
    return d;
}

TPoint TextExtent(const TFont& font, const std::string& text) {
    Point p = TextExtent(DrawFont(font), text.empty() ? std::string("Ag") : text);
    return {text.empty() ? 0 : p.x, p.y};
}

int TFont::Size() const {
    int px = Height < 0 ? -Height : Height;
    return (px * 72 + 48) / 96;
}

void TFont::SetSize(int points) { Height = -((points * 96 + 36) / 72); }

}  // namespace plat
