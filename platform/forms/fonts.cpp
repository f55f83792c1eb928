// Fonts for forms: a VCL font description resolved to a TrueType file through
// a face table (the Windows faces the forms name map to the DejaVu family),
// opened once per face, size and style.
#include <SDL/SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <tuple>

#include "platform/forms/canvas.h"
#include "platform/input/charset.h"

namespace plat {

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

struct FontFiles {
    std::string regular, bold;
};

// Registered private fonts by lower-case family name.
std::map<std::string, FontFiles>& Registered() {
    static std::map<std::string, FontFiles> m;
    return m;
}

bool StartTtf() {
    static bool tried = false, ok = false;
    if (!tried) {
        tried = true;
        ok = TTF_WasInit() || TTF_Init() == 0;
    }
    return ok;
}

std::string FindSystemFont(const std::string& file) {
    static const char* dirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                 "/usr/share/fonts/TTF/", "/usr/local/share/fonts/"};
    for (const char* d : dirs) {
        std::error_code ec;
        if (std::filesystem::exists(std::string(d) + file, ec)) return std::string(d) + file;
    }
    return {};
}

// The file for a face: a registered family first, then the system table.
std::string FontFile(const std::string& face, bool bold, bool& synthBold) {
    synthBold = false;
    auto it = Registered().find(Lower(face));
    if (it != Registered().end()) {
        if (bold && !it->second.bold.empty()) return it->second.bold;
        synthBold = bold;
        return it->second.regular;
    }
    std::string f = Lower(face);
    const char* base = "DejaVuSans";
    if (f.find("courier") != std::string::npos || f.find("mono") != std::string::npos ||
        f.find("fixed") != std::string::npos || f.find("terminal") != std::string::npos || f == "consolas")
        base = "DejaVuSansMono";
    else if (f.find("times") != std::string::npos || f.find("serif") == 0 || f.find("georgia") != std::string::npos)
        base = "DejaVuSerif";
    std::string path = FindSystemFont(std::string(base) + (bold ? "-Bold.ttf" : ".ttf"));
    if (path.empty() && bold) {
        synthBold = true;
        path = FindSystemFont(std::string(base) + ".ttf");
    }
    if (path.empty()) path = FindSystemFont("DejaVuSans.ttf");
    return path;
}

}  // namespace

// Pixel size of the em square for a VCL height.
int FontPixelSize(const TFont& font) {
    int h = font.Height;
    if (h < 0) return std::max(1, -h);
    if (h == 0) return 11;
    return std::max(1, h * 4 / 5);
}

TTF_Font* OpenFont(const TFont& font) {
    if (!StartTtf()) return nullptr;
    bool synth = false;
    std::string file = FontFile(font.Name, (font.Style & fsBold) != 0, synth);
    if (file.empty()) return nullptr;
    int px = FontPixelSize(font);
    int style = (synth ? TTF_STYLE_BOLD : 0) | ((font.Style & fsItalic) ? TTF_STYLE_ITALIC : 0) |
                ((font.Style & fsUnderline) ? TTF_STYLE_UNDERLINE : 0);
    using Key = std::tuple<std::string, int, int>;
    static std::map<Key, TTF_Font*> cache;
    Key key{file, px, style};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), px);
    if (f) TTF_SetFontStyle(f, style);
    cache[key] = f;
    return f;
}

bool RegisterFontFile(const std::string& path) {
    if (!StartTtf()) return false;
    TTF_Font* f = TTF_OpenFont(path.c_str(), 12);
    if (!f) return false;
    const char* family = TTF_FontFaceFamilyName(f);
    const char* style = TTF_FontFaceStyleName(f);
    std::string fam = family ? Lower(family) : "";
    bool bold = style && Lower(style).find("bold") != std::string::npos;
    TTF_CloseFont(f);
    if (fam.empty()) return false;
    FontFiles& ff = Registered()[fam];
    if (bold) ff.bold = path;
    else ff.regular = path;
    if (ff.regular.empty()) ff.regular = path;
    return true;
}

TPoint TextExtent(const TFont& font, const std::string& text) {
    TTF_Font* f = OpenFont(font);
    int px = FontPixelSize(font);
    if (!f) return {static_cast<int>(text.size()) * px * 3 / 5, px + px / 4};
    int w = 0, h = 0;
    if (text.empty()) return {0, TTF_FontHeight(f)};
    TTF_SizeUTF8(f, Windows1252ToUtf8(text).c_str(), &w, &h);
    return {w, h};
}

int TFont::Size() const {
    int px = Height < 0 ? -Height : Height;
    return (px * 72 + 48) / 96;
}

void TFont::SetSize(int points) { Height = -((points * 96 + 36) / 72); }

}  // namespace plat
