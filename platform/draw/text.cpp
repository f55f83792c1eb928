/*
 * Finds a TTF file for a face name, opens it through SDL_ttf and measures or draws text with it.
 * TextRect measures with TextExtent, works out the position and draws through TextOut. Measuring
 * and drawing both get their font from OpenFont, which asks FontFileFor for the file, so the two
 * agree on size. The face table, the open fonts and the rendered pictures are shared by all calls
 * and outlive them.
 */
#include "platform/draw/text.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "platform/core/rtl.h"
#include "platform/core/text_codec.h"

namespace plat {

namespace {

const char* const kFallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kFallbackBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Either path may be empty; FontFileFor decides what stands in for the missing one.
struct Face {
    std::string regular, bold;
};

// Keys are lower-case, so every lookup must pass its name through Lower first. Being a local
// static, the table is built on first use.
std::map<std::string, Face>& Faces() {
    static std::map<std::string, Face> faces;
    return faces;
}

std::string Lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative values, which bytes above 127 are
    // where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    return TTF_Init() == 0;
}

// Open fonts by file, pixel size and synthetic-bold flag; kept for the
// program's life (a few dozen at most).
TTF_Font* OpenFont(const Font& font) {
    if (!EnsureTtf()) return nullptr;
    std::string file = FontFileFor(font.Name, font.Bold);
    // Points become pixels at 96 dots per inch: Size 8 gives 8 * 96 / 72 = 10.67, so 11 pixels,
    // the same as Size -11.
    int px = font.Size < 0 ? -font.Size : static_cast<int>(rtl::Round(font.Size * 96.0 / 72.0));
    px = std::max(px, 1);
    Face face = Faces().count(Lower(font.Name)) ? Faces()[Lower(font.Name)] : Face{};
    // Bold text of a face without a bold file is emboldened by SDL_ttf.
    bool realBold = file == kFallbackBold || (!face.bold.empty() && file == face.bold);
    // Part of the cache key because the style is set on the font object itself: sharing one object
    // would turn the regular text of that file bold too.
    bool synthetic = font.Bold && !realBold;
    static std::map<std::tuple<std::string, int, bool>, TTF_Font*> cache;
    auto key = std::make_tuple(file, px, synthetic);
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (!f && file != kFallback) f = TTF_OpenFont(kFallback, px);
    if (f && synthetic) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    // A null result is stored as well, so a font that could not be opened is not tried again at
    // every draw.
    cache[key] = f;
    return f;
}

// Text drawn as it was drawn before: a form repaints its labels whenever
// anything on it changed, mostly with the captions they had, and each
// rendering is a fresh picture made and freed. The pictures of the last
// texts are kept (fonts are never closed, so a font's pointer names it).
struct Rendered {
    TTF_Font* font;
    std::string utf8;
    Color color;
    std::optional<Color> background;
    // An empty background orders before any colour, so text without a background and text on black
    // are separate entries.
    bool operator<(const Rendered& o) const {
        return std::tie(font, utf8, color, background) < std::tie(o.font, o.utf8, o.color, o.background);
    }
};

SDL_Color SdlColor(Color c) {
    SDL_Color s{};
    s.r = RedOf(c);
    s.g = GreenOf(c);
    s.b = BlueOf(c);
    return s;
}

SDL_Surface* RenderText(TTF_Font* f, const std::string& utf8, Color color, std::optional<Color> background) {
    // Enough for every label of the busiest screens; all dropped at once past it.
    constexpr size_t kKept = 512;
    // Never destroyed: the pictures stay reachable to the program's end.
    static auto& kept = *new std::map<Rendered, SDL_Surface*>;
    Rendered key{f, utf8, color, background};
    if (auto it = kept.find(key); it != kept.end()) return it->second;
    // With a background the picture is an opaque box; without one it carries per-pixel alpha and
    // blends into whatever it is drawn over.
    SDL_Surface* r = background ? TTF_RenderUTF8_Shaded(f, utf8.c_str(), SdlColor(color), SdlColor(*background))
                                : TTF_RenderUTF8_Blended(f, utf8.c_str(), SdlColor(color));
    if (!r) return nullptr;
    // Runs after the lookup and the rendering, so the new picture is not among those freed. The
    // returned surface belongs to the cache: callers must not free it, nor hold it past the next
    // call, which may drop it.
    if (kept.size() >= kKept) {
        for (auto& [k, surface] : kept) SDL_FreeSurface(surface);
        kept.clear();
    }
    kept.emplace(std::move(key), r);
    return r;
}

}  // namespace

// Replaces a file already set for that slot, whereas AddFontFile keeps the first one.
void AddFontFace(const std::string& face, const std::string& ttfFile, bool bold) {
    Face& f = Faces()[Lower(face)];
    (bold ? f.bold : f.regular) = ttfFile;
}

bool AddFontFile(const std::string& file) {
    if (!EnsureTtf()) return false;
    // The size has no effect on the result: the font is opened only to read its names and style,
    // then closed.
    TTF_Font* f = TTF_OpenFont(file.c_str(), 12);
    if (!f) return false;
    const char* family = TTF_FontFaceFamilyName(f);
    bool bold = (TTF_GetFontStyle(f) & TTF_STYLE_BOLD) != 0;
    const char* style = TTF_FontFaceStyleName(f);
    // A second test by style name, which also counts names such as "SemiBold" as bold.
    if (style && Lower(style).find("bold") != std::string::npos) bold = true;
    if (family) {
        Face& face = Faces()[Lower(family)];
        std::string& slot = bold ? face.bold : face.regular;
        if (slot.empty()) slot = file;
    }
    // Must come after the last use of the family and style names, which belong to the font. Below,
    // the pointer is only compared with null.
    TTF_CloseFont(f);
    return family != nullptr;
}

int AddFontFolder(const std::string& folder) {
    std::error_code ec;
    if (!EnsureTtf()) return 0;
    int added = 0;
    // With ec given, a folder that cannot be opened yields an empty loop and a result of 0.
    // Subfolders are not entered.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        std::string ext = Lower(entry.path().extension().string());
        if (ext != ".ttf") continue;
        if (AddFontFile(entry.path().string())) ++added;
    }
    return added;
}

// Open fonts and pictures stay cached; they are keyed by file and font, not by face name, so they
// remain valid.
void ClearFontFaces() { Faces().clear(); }

std::string FontFileFor(const std::string& face, bool bold) {
    auto it = Faces().find(Lower(face));
    if (it != Faces().end()) {
        if (bold && !it->second.bold.empty()) return it->second.bold;
        // Bold text of a face with only a regular file gets that file, which OpenFont then
        // emboldens.
        if (!it->second.regular.empty()) return it->second.regular;
        if (!it->second.bold.empty()) return it->second.bold;
    }
    return bold ? kFallbackBold : kFallback;
}


Point TextExtent(const Font& font, const std::string& text) {
    TTF_Font* f = OpenFont(font);
    if (!f) return Point{0, 0};
    // An empty text still has the height of a line, so callers can lay out blank captions.
    if (text.empty()) return Point{0, TTF_FontHeight(f)};
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, CharsetToUtf8(text, font.Charset).c_str(), &w, &h) != 0) return Point{0, TTF_FontHeight(f)};
    return Point{w, h};
}

int TextOut(Surface& surface, int x, int y, const std::string& text, const Font& font, std::optional<Color> background) {
    if (text.empty() || !surface.Sdl()) return 0;
    TTF_Font* f = OpenFont(font);
    if (!f) return 0;
    SDL_Surface* rendered = RenderText(f, CharsetToUtf8(text, font.Charset), font.FontColor, background);
    if (!rendered) return 0;
    SDL_Rect at{static_cast<Sint16>(std::clamp(x, -32768, 32767)), static_cast<Sint16>(std::clamp(y, -32768, 32767)), 0, 0};
    SDL_BlitSurface(rendered, nullptr, surface.Sdl(), &at);
    // The full width of the picture, even where clipping cut some of it off.
    return rendered->w;
}

void TextRect(Surface& surface, const Rect& box, const std::string& text, const Font& font, TextAlign align,
              std::optional<Color> background) {
    if (!surface.Sdl() || box.Empty()) return;
    if (background) surface.FillRect(box, *background);
    Point size = TextExtent(font, text);
    int x = box.x;
    // Text wider than the box gets a negative offset: 60 pixels in a box of 50 start 5 to the
    // left, and the clip trims both ends equally.
    if (align == TextAlign::Center) x = box.x + (box.w - size.x) / 2;
    if (align == TextAlign::Right) x = box.Right() - size.x;
    int y = box.y + (box.h - size.y) / 2;
    SDL_Rect old;
    SDL_GetClipRect(surface.Sdl(), &old);
    Rect clip = Intersect(box, surface.Bounds());
    // The sizes are kept at 0 or more because the fields are unsigned: -1 would become 65535 and
    // open the clip wide.
    SDL_Rect c{static_cast<Sint16>(clip.x), static_cast<Sint16>(clip.y), static_cast<Uint16>(std::max(clip.w, 0)),
               static_cast<Uint16>(std::max(clip.h, 0))};
    SDL_SetClipRect(surface.Sdl(), &c);
    // No background is passed, since the whole box was already filled above; the glyphs blend onto
    // it.
    TextOut(surface, x, y, text, font);
    // The clip belongs to the surface and would otherwise confine whatever is drawn next.
    SDL_SetClipRect(surface.Sdl(), &old);
}

}  // namespace plat
