#pragma once
// Drawing for forms and controls: fonts (VCL description, drawn by SDL_ttf
// from a face table), pictures (SDL_image), and a canvas over an SDL
// surface with a pen, a brush and a font, in the coordinates of the control
// being painted.
#include <functional>
#include <string>

#include "platform/forms/types.h"

struct SDL_Surface;

namespace plat {

class TFont {
public:
    std::string Name = "MS Sans Serif";
    // Pixels: negative for the character height, positive for the cell height.
    int Height = -11;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
    uint8_t Charset = DEFAULT_CHARSET;

    // Points at 96 dots per inch.
    int Size() const;
    void SetSize(int points);
    bool operator==(const TFont&) const = default;
};

// Text size in pixels for a font (an empty text is one line high and 0 wide).
// Faces come from the drawing layer's face table (platform/draw/text.h).
TPoint TextExtent(const TFont& font, const std::string& text);

// A picture: an owned SDL surface (32 bits once loaded), optionally drawn
// with its bottom-left pixel as the transparent colour.
class TPicture {
public:
    TPicture() = default;
    TPicture(const TPicture& other);
    TPicture& operator=(const TPicture& other);
    ~TPicture();

    // BMP, JPEG, PNG or GIF; false (picture unchanged) when the file cannot be read.
    bool LoadFromFile(const std::string& path);
    // Copies the surface (nullptr empties the picture).
    void Assign(SDL_Surface* surface);
    void Clear();
    // A blank picture of that size (black), for drawing on.
    void SetSize(int width, int height);

    bool Empty() const { return surface_ == nullptr; }
    int Width() const;
    int Height() const;
    // The pixels to read; copies of a picture share them until one is
    // drawn on (a canvas on it, SetPixel, WritableSurface).
    SDL_Surface* Surface() const { return surface_; }
    // The pixels to draw on: this copy's own from now on.
    SDL_Surface* WritableSurface();
    bool Shared() const;
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    bool Transparent = false;
    // Colour of the bottom-left pixel.
    TColor TransparentColor() const;
    // Called after each change of the pixels' source (load, assign, size).
    std::function<void()> OnChange;

private:
    void Changed();
    SDL_Surface* surface_ = nullptr;
};

class TCanvas {
public:
    struct TPen {
        TColor Color = clBlack;
        int Width = 1;
    };
    struct TBrush {
        TColor Color = clWhite;
        TBrushStyle Style = bsSolid;
    };

    // Draws on `surface` with (0, 0) at (originX, originY) of the surface,
    // clipped to `clip` (surface coordinates).
    TCanvas(SDL_Surface* surface, int originX, int originY, TRect clip);
    // Draws on a whole picture.
    explicit TCanvas(TPicture& picture);

    TPen Pen;
    TBrush Brush;
    TFont Font;

    void FillRect(const TRect& r);
    // A one-pixel frame in the brush colour.
    void FrameRect(const TRect& r);
    // Pen outline, brush fill (unless clear).
    void Rectangle(int l, int t, int r, int b);
    void Ellipse(int l, int t, int r, int b);
    void MoveTo(int x, int y) { penX_ = x, penY_ = y; }
    // A line to (x, y), the end point excluded.
    void LineTo(int x, int y);
    // Text with its top-left corner at (x, y); the background is filled with
    // the brush colour unless the brush is clear.
    void TextOut(int x, int y, const std::string& text);
    // Text clipped to r.
    void TextRect(const TRect& r, int x, int y, const std::string& text);
    int TextWidth(const std::string& text) const;
    int TextHeight(const std::string& text) const;
    void DrawFocusRect(const TRect& r);
    void Draw(int x, int y, const TPicture& picture);
    void StretchDraw(const TRect& r, const TPicture& picture);
    // Copies src (its coordinates) to dest (canvas coordinates), stretching when sizes differ.
    void CopyRect(const TRect& dest, SDL_Surface* src, const TRect& srcRect);
    TColor Pixel(int x, int y) const;
    void SetPixel(int x, int y, TColor c);

    SDL_Surface* Surface() const { return surface_; }
    // The clip rectangle in surface coordinates.
    TRect ClipRect() const { return clip_; }
    int OriginX() const { return ox_; }
    int OriginY() const { return oy_; }

private:
    void Fill(int l, int t, int r, int b, TColor c);
    SDL_Surface* surface_;
    int ox_, oy_;
    TRect clip_;
    int penX_ = 0, penY_ = 0;
};

}  // namespace plat
