/*
 * Lays out and draws HTML pages with litehtml on the program's own surfaces. The nested container
 * answers litehtml's callbacks: it opens fonts, measures and paints text, fills backgrounds and
 * borders, and notes pictures, title and clicked link. Load parses and lays out the page, which
 * leaves a list of wanted picture addresses; the caller supplies them through SetPicture and then
 * calls Relayout so that their sizes count. Draw, Click and OverLink take a scroll offset, and
 * nothing is downloaded here. Exceptions from parsing, layout, drawing and clicking stop in the
 * page's methods.
 */
#include "platform/web/web_page.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <litehtml/litehtml.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "platform/draw/picture.h"
#include "platform/draw/text.h"
#include "platform/web/web_master_css.h"

namespace plat {

namespace {

// Alpha is dropped here, so a caller that cares about it tests it first, as draw_background does.
Color ToColor(const litehtml::web_color& c) { return MakeColor(c.red, c.green, c.blue); }

Rect ToRect(const litehtml::position& p) { return Rect{p.x, p.y, p.width, p.height}; }

// The first family of a CSS font list that our face table knows, else the fallback.
std::string FirstFace(const std::string& list) {
    size_t start = 0;
    while (start < list.size()) {
        size_t comma = list.find(',', start);
        std::string face = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // For a part made of blanks and quotes alone the search gives npos, and the erase then
        // empties it, so the part is passed over. The list " , 'Arial', serif" gives Arial.
        face.erase(0, face.find_first_not_of(" \t'\""));
        while (!face.empty() && std::string(" \t'\"").find(face.back()) != std::string::npos) face.pop_back();
        if (!face.empty()) return face;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return "Verdana";
}

}  // namespace

// The container litehtml draws through. `hdc` is the Surface being drawn on.
struct WebPage::Impl : litehtml::document_container {
    // A font handle given to litehtml. Inside the page, not in an unnamed
    // namespace: the page's own type may not hold a type of internal linkage
    // when the file is compiled inside a larger unit.
    struct PageFont {
        TTF_Font* font = nullptr;
        // The font_decoration bits litehtml asked for. They are kept because draw_text paints
        // these lines itself.
        unsigned decoration = 0;
    };
    // Declared before the document, so it is also destroyed after it.
    litehtml::context context;
    litehtml::document::ptr document;
    // What relative addresses are resolved against: the page's address at first, then whatever
    // set_base_url makes of it.
    std::string base;
    std::string title;
    int width = 0, height = 0;
    // Owns the fonts. litehtml holds the address of a PageFont as its handle, and separate
    // allocations keep those addresses fixed while the vector grows.
    std::vector<std::unique_ptr<PageFont>> fonts;
    // Pictures by absolute address: asked for (no entry), or their surface (empty = failed).
    std::set<std::string> wanted;
    std::map<std::string, Surface> pictures;
    // The clips litehtml has in force, innermost last. What may be painted is the viewport cut by
    // all of them.
    std::vector<Rect> clips;
    // The part of the drawing area that lies on the target surface, set by Draw before litehtml
    // paints.
    Rect viewport{};
    std::string clicked, clickedTarget;

    Impl() { context.load_master_stylesheet(WebMasterCss()); }
    ~Impl() {
        // The document goes first because its destruction calls delete_font on this container,
        // which needs the font list intact. The loop then closes whatever is left.
        document.reset();
        for (auto& f : fonts)
            if (f->font) TTF_CloseFont(f->font);
    }

    std::string Absolute(const char* src, const char* baseurl) const {
        // A base given with the element may itself be relative, so it is resolved against the
        // page's base first and the source against the result.
        return ResolveUrl(baseurl && *baseurl ? ResolveUrl(base, baseurl) : base, src ? src : "");
    }

    void ApplyClip(Surface& s) const {
        Rect c = viewport;
        for (const Rect& r : clips) c = Intersect(c, r);
        SDL_Rect sr{static_cast<Sint16>(c.x), static_cast<Sint16>(c.y), static_cast<Uint16>(c.w), static_cast<Uint16>(c.h)};
        // Sets the clip that SDL applies to blits; the fills cut their rectangles with CurrentClip
        // instead.
        SDL_SetClipRect(s.Sdl(), &sr);
    }
    Rect CurrentClip() const {
        Rect c = viewport;
        for (const Rect& r : clips) c = Intersect(c, r);
        return c;
    }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override {
        // SDL_ttf is started by the first font asked for. A handle of 0 means no font: text_width
        // then answers 0 and draw_text paints nothing.
        if (!TTF_WasInit() && TTF_Init() != 0) return 0;
        const bool bold = weight >= 600;
        const std::string file = FontFileFor(FirstFace(faceName ? faceName : ""), bold);
        auto f = std::make_unique<PageFont>();
        f->font = TTF_OpenFont(file.c_str(), std::clamp(size, 1, 200));
        // Second try, with the file the face table gives when no face is named.
        if (!f->font) f->font = TTF_OpenFont(FontFileFor("", bold).c_str(), std::clamp(size, 1, 200));
        if (!f->font) return 0;
        int style = TTF_STYLE_NORMAL;
        if (italic == litehtml::fontStyleItalic) style |= TTF_STYLE_ITALIC;
        // The same file for bold and regular means the face has no bold file of its own, so
        // SDL_ttf has to thicken the glyphs. With a separate bold file this is skipped, or the
        // text would be emboldened twice.
        if (bold && FontFileFor(FirstFace(faceName ? faceName : ""), false) == file) style |= TTF_STYLE_BOLD;
        TTF_SetFontStyle(f->font, style);
        f->decoration = decoration;
        if (fm) {
            fm->ascent = TTF_FontAscent(f->font);
            // SDL_ttf gives the descent as a negative number and litehtml expects a positive one:
            // -3 becomes 3.
            fm->descent = -TTF_FontDescent(f->font);
            fm->height = TTF_FontHeight(f->font);
            int minx, maxx, miny, maxy, adv;
            // The top of the letter x above the baseline, or half the ascent when the font cannot
            // give its metrics.
            fm->x_height = TTF_GlyphMetrics(f->font, 'x', &minx, &maxx, &miny, &maxy, &adv) == 0 ? maxy : fm->ascent / 2;
            // Asks litehtml to draw the spaces too, so that an underline runs on between words.
            fm->draw_spaces = italic == litehtml::fontStyleItalic || decoration != 0;
        }
        fonts.push_back(std::move(f));
        // Moving the unique_ptr into the vector did not move the PageFont, so this address lasts
        // until delete_font.
        return reinterpret_cast<litehtml::uint_ptr>(fonts.back().get());
    }
    void delete_font(litehtml::uint_ptr h) override {
        auto it = std::find_if(fonts.begin(), fonts.end(), [h](auto& f) { return reinterpret_cast<litehtml::uint_ptr>(f.get()) == h; });
        if (it == fonts.end()) return;
        if ((*it)->font) TTF_CloseFont((*it)->font);
        fonts.erase(it);
    }
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr h) override {
        auto* f = reinterpret_cast<PageFont*>(h);
        int w = 0, hh = 0;
        // litehtml breaks lines by these widths, so they have to come from the same font that
        // draw_text renders with.
        if (!f || !text || !*text || TTF_SizeUTF8(f->font, text, &w, &hh) != 0) return 0;
        return w;
    }
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr h, litehtml::web_color color,
                   const litehtml::position& pos) override {
        auto* s = reinterpret_cast<Surface*>(hdc);
        auto* f = reinterpret_cast<PageFont*>(h);
        if (!s || !f || !text || !*text) return;
        SDL_Color c{color.red, color.green, color.blue, 0};
        SDL_Surface* r = TTF_RenderUTF8_Blended(f->font, text, c);
        if (!r) return;
        ApplyClip(*s);
        // SDL's rectangle holds 16-bit coordinates. Without the clamp a word at y = 40000 on a
        // long page would wrap round to -25536 instead of staying far below the surface.
        SDL_Rect at{static_cast<Sint16>(std::clamp(pos.x, -32768, 32767)), static_cast<Sint16>(std::clamp(pos.y, -32768, 32767)), 0, 0};
        SDL_BlitSurface(r, nullptr, s->Sdl(), &at);
        const Rect clip = CurrentClip();
        auto line = [&](int y) { s->FillRect(Intersect(Rect{pos.x, y, r->w, 1}, clip), ToColor(color)); };
        // The baseline: text at y = 100 with an ascent of 12 has it at 112, and its underline goes
        // one row lower, at 113.
        const int base = pos.y + TTF_FontAscent(f->font);
        if (f->decoration & litehtml::font_decoration_underline) line(base + 1);
        if (f->decoration & litehtml::font_decoration_linethrough) line(pos.y + r->h / 2);
        if (f->decoration & litehtml::font_decoration_overline) line(pos.y);
        SDL_FreeSurface(r);
        // The clip belongs to the surface, so it is lifted again or it would cut whatever is drawn
        // there next.
        SDL_SetClipRect(s->Sdl(), nullptr);
    }
    // Multiplying before dividing keeps the precision: 12 points give 16 pixels, and 10 give 13,
    // rounded down.
    int pt_to_px(int pt) const override { return pt * 96 / 72; }
    int get_default_font_size() const override { return 13; }
    const litehtml::tchar_t* get_default_font_name() const override { return "Verdana"; }
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& m) override {
        auto* s = reinterpret_cast<Surface*>(hdc);
        if (!s || m.marker_type == litehtml::list_style_type_none) return;
        // Half the smaller side of the marker box, but at least 2 pixels. A 10 by 10 box gets a
        // 5-pixel mark placed 2 pixels in.
        const int side = std::max(2, std::min(m.pos.width, m.pos.height) / 2);
        const int x = m.pos.x + (m.pos.width - side) / 2, y = m.pos.y + (m.pos.height - side) / 2;
        const Rect box = Intersect(Rect{x, y, side, side}, CurrentClip());
        // A circle becomes an outlined square, and every other type that reaches this point a
        // filled one.
        if (m.marker_type == litehtml::list_style_type_circle)
            s->Rectangle(box, ToColor(m.color));
        else
            s->FillRect(box, ToColor(m.color));
    }
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) override {
        const std::string url = Absolute(src, baseurl);
        // Notes the address and leaves the fetching to the caller. A picture that failed has an
        // entry too, an empty surface, so it is not asked for again.
        if (!url.empty() && !pictures.count(url)) wanted.insert(url);
    }
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override {
        auto it = pictures.find(Absolute(src, baseurl));
        if (it == pictures.end() || it->second.Empty()) {
            // Until the picture arrives it reports no size, which is why a Relayout is needed
            // afterwards.
            sz.width = sz.height = 0;
            return;
        }
        sz.width = it->second.Width();
        sz.height = it->second.Height();
    }
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
        auto* s = reinterpret_cast<Surface*>(hdc);
        if (!s) return;
        const Rect clip = Intersect(ToRect(bg.clip_box), CurrentClip());
        // The colour goes down first and the picture is painted over it. A fully transparent
        // colour paints nothing.
        if (bg.color.alpha == 255)
            s->FillRect(clip, ToColor(bg.color));
        else if (bg.color.alpha > 0)
            s->FillRectAlpha(clip, ToColor(bg.color), bg.color.alpha);
        if (bg.image.empty()) return;
        auto it = pictures.find(Absolute(bg.image.c_str(), bg.baseurl.c_str()));
        if (it == pictures.end() || it->second.Empty()) return;
        const Surface& p = it->second;
        const int w = bg.image_size.width > 0 ? bg.image_size.width : p.Width();
        const int h = bg.image_size.height > 0 ? bg.image_size.height : p.Height();
        int x0 = bg.position_x, y0 = bg.position_y;
        const bool rx = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_x;
        const bool ry = bg.repeat == litehtml::background_repeat_repeat || bg.repeat == litehtml::background_repeat_repeat_y;
        // Steps back by whole tiles until the first one starts at or before the clip's left edge.
        // With x0 = 250, a clip at 100 and 60-pixel tiles, (150 + 59) / 60 gives 3 tiles, so x0
        // becomes 70. The last factor is 0 when x0 is not past the edge, and then nothing changes.
        if (rx) x0 -= ((x0 - clip.x + w - 1) / w) * w * (x0 > clip.x);
        if (ry) y0 -= ((y0 - clip.y + h - 1) / h) * h * (y0 > clip.y);
        Surface scaled;
        const Surface* tile = &p;
        if (w != p.Width() || h != p.Height()) {
            // The picture is scaled once to the tile size, so that a tile cut by the clip can be
            // copied pixel for pixel from the matching part.
            scaled = Surface(w, h, 32);
            scaled.CopyRect(scaled.Bounds(), p, p.Bounds());
            tile = &scaled;
        }
        for (int y = y0; y < clip.Bottom(); y += h) {
            for (int x = x0; x < clip.Right(); x += w) {
                const Rect dst = Intersect(Rect{x, y, w, h}, clip);
                // The source rectangle starts as far into the tile as the clip cuts off: a tile at
                // 70 with the clip at 100 is copied from its column 30.
                if (!dst.Empty()) s->CopyRect(dst, *tile, Rect{dst.x - x, dst.y - y, dst.w, dst.h});
                // On an axis that does not repeat, one tile is enough.
                if (!rx) break;
            }
            if (!ry) break;
        }
    }
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& b, const litehtml::position& p, bool) override {
        auto* s = reinterpret_cast<Surface*>(hdc);
        if (!s) return;
        const Rect clip = CurrentClip();
        auto side = [&](const litehtml::border& e, const Rect& r) {
            // Every visible style is painted as a solid bar.
            if (e.width <= 0 || e.style == litehtml::border_style_none || e.style == litehtml::border_style_hidden) return;
            s->FillRect(Intersect(r, clip), ToColor(e.color));
        };
        side(b.top, Rect{p.x, p.y, p.width, b.top.width});
        side(b.bottom, Rect{p.x, p.y + p.height - b.bottom.width, p.width, b.bottom.width});
        // The left and right bars run the full height and come last, so their colours take the
        // corners.
        side(b.left, Rect{p.x, p.y, b.left.width, p.height});
        side(b.right, Rect{p.x + p.width - b.right.width, p.y, b.right.width, p.height});
    }
    void set_caption(const litehtml::tchar_t* caption) override { title = caption ? caption : ""; }
    void set_base_url(const litehtml::tchar_t* url) override {
        // Resolved against the current base, so a relative base address in the page works too.
        if (url && *url) base = ResolveUrl(base, url);
    }
    void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override {
        // The link is recorded, not followed. Click empties both fields beforehand and reads them
        // after the button is released.
        clicked = url ? ResolveUrl(base, url) : "";
        const char* target = el ? el->get_attr("target") : nullptr;
        clickedTarget = target ? target : "";
    }
    void set_cursor(const litehtml::tchar_t*) override {}
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override {
        // ASCII letters only: the pages' accented letters keep their case.
        if (tt == litehtml::text_transform_uppercase)
            for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        else if (tt == litehtml::text_transform_lowercase)
            for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
        else if (tt == litehtml::text_transform_capitalize && !text.empty() && text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 32);
    }
    // Linked style sheets are not fetched: the service's pages carry their style inline.
    void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) override {
        clips.push_back(ToRect(pos));
    }
    void del_clip() override {
        // litehtml pairs this with set_clip, so the last clip pushed is the one to drop.
        if (!clips.empty()) clips.pop_back();
    }
    void get_client_rect(litehtml::position& client) const override {
        client.x = client.y = 0;
        // The size given to Load, at least 1 by 1; media queries are answered with the same
        // numbers.
        client.width = width;
        client.height = height;
    }
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                      const std::shared_ptr<litehtml::document>&) override {
        // Null tells litehtml to make its own element for the tag.
        return nullptr;
    }
    void get_media_features(litehtml::media_features& m) const override {
        m.type = litehtml::media_type_screen;
        m.width = m.device_width = width;
        m.height = m.device_height = height;
        m.color = 8;
        m.monochrome = 0;
        m.color_index = 256;
        m.resolution = 96;
    }
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
        language = "es";
        culture = "";
    }
};

WebPage::WebPage() : impl_(std::make_unique<Impl>()) {}
WebPage::~WebPage() = default;

void WebPage::Load(const std::string& utf8Html, const std::string& address, int width, int height) {
    address_ = address;
    // The old document is released before the state it was built with is cleared. All the clearing
    // comes before parsing, because the parser's callbacks fill the title, the base and the wanted
    // pictures anew.
    impl_->document.reset();
    impl_->base = address;
    impl_->title.clear();
    impl_->wanted.clear();
    impl_->pictures.clear();
    impl_->clips.clear();
    // A width or height of zero or less becomes 1, so layout has a positive size to work with.
    impl_->width = std::max(1, width);
    impl_->height = std::max(1, height);
    try {
        impl_->document = litehtml::document::createFromUTF8(utf8Html.c_str(), impl_.get(), &impl_->context);
        if (impl_->document) impl_->document->render(impl_->width);
    } catch (...) {
        // A page that fails halfway is dropped whole, and Loaded then answers false.
        impl_->document.reset();
    }
}

bool WebPage::Loaded() const { return impl_->document != nullptr; }
std::string WebPage::Title() const { return impl_->title; }

std::vector<std::string> WebPage::WantedPictures() const {
    // The addresses come from a set, so they are sorted and free of duplicates.
    return std::vector<std::string>(impl_->wanted.begin(), impl_->wanted.end());
}

void WebPage::SetPicture(const std::string& address, const std::string& bytes) {
    Surface s;
    // Empty bytes leave the surface empty, which records the picture as failed.
    if (!bytes.empty()) s = LoadPictureBytes(bytes);
    SetPicture(address, std::move(s));
}

void WebPage::SetPicture(const std::string& address, Surface picture) {
    // The address must be spelled exactly as WantedPictures gave it, since the drawing callbacks
    // look pictures up by that text.
    impl_->wanted.erase(address);
    impl_->pictures[address] = std::move(picture);
}

void WebPage::Relayout() {
    // SetPicture does not lay the page out itself, so several pictures can be set and followed by
    // a single call here.
    if (!impl_->document) return;
    try {
        impl_->document->render(impl_->width);
    } catch (...) {
    }
}

int WebPage::ContentWidth() const { return impl_->document ? impl_->document->width() : 0; }
int WebPage::ContentHeight() const { return impl_->document ? impl_->document->height() : 0; }

void WebPage::Draw(Surface& target, const Rect& area, int scrollX, int scrollY) {
    // The canvas takes the root's background, else the body's, else white,
    // as browsers do, so a short page does not end in a white band.
    Color canvas = clWhite;
    if (impl_->document && impl_->document->root()) {
        try {
            auto root = impl_->document->root();
            const litehtml::background* bg = root->get_background(true);
            // A root with no background, or a fully transparent one, hands the choice to the first
            // body element among its children.
            if ((!bg || bg->m_color.alpha == 0) && root->get_children_count() > 0) {
                for (size_t i = 0; i < root->get_children_count(); ++i) {
                    auto hijo = root->get_child(static_cast<int>(i));
                    if (hijo && hijo->get_tagName() && std::string(hijo->get_tagName()) == "body") {
                        bg = hijo->get_background(true);
                        break;
                    }
                }
            }
            // A translucent background does not replace the white canvas.
            if (bg && bg->m_color.alpha == 255) canvas = ToColor(bg->m_color);
        } catch (...) {
        }
    }
    // Done before the check for a document, so an area without a page is still filled.
    target.FillRect(area, canvas);
    if (!impl_->document || !target.Sdl()) return;
    impl_->viewport = Intersect(area, target.Bounds());
    // A draw that ended in an exception may have left clips behind, and they would cut this one.
    impl_->clips.clear();
    litehtml::position clip;
    clip.x = area.x;
    clip.y = area.y;
    clip.width = area.w;
    clip.height = area.h;
    try {
        // The page's origin in target coordinates: an area at y = 50 scrolled by 200 puts the top
        // of the page at -150. The clip stays in target coordinates and does not scroll.
        impl_->document->draw(reinterpret_cast<litehtml::uint_ptr>(&target), area.x - scrollX, area.y - scrollY, &clip);
    } catch (...) {
    }
    // Repeated here in case an exception left draw_text before it lifted its clip.
    SDL_SetClipRect(target.Sdl(), nullptr);
}

std::string WebPage::Click(int x, int y, int scrollX, int scrollY, std::string* target) {
    if (!impl_->document) return {};
    impl_->clicked.clear();
    impl_->clickedTarget.clear();
    litehtml::position::vector redraw;
    try {
        // The pointer move has to come first, because litehtml sends the button events to the
        // element it last found under the pointer. Each call takes the page position and then the
        // view position: y = 30 scrolled by 200 is 230 on the page.
        impl_->document->on_mouse_over(x + scrollX, y + scrollY, x, y, redraw);
        impl_->document->on_lbutton_down(x + scrollX, y + scrollY, x, y, redraw);
        impl_->document->on_lbutton_up(x + scrollX, y + scrollY, x, y, redraw);
    } catch (...) {
        // After an exception the caller's target text is left as it was.
        return {};
    }
    if (target) *target = impl_->clickedTarget;
    // Empty when the click reached no link.
    return impl_->clicked;
}

std::vector<WebPage::Link> WebPage::Links() const {
    std::vector<Link> r;
    if (!impl_->document) return r;
    std::function<void(const litehtml::element::ptr&)> walk = [&](const litehtml::element::ptr& el) {
        if (!el) return;
        const char* tag = el->get_tagName();
        const char* href = el->get_attr("href");
        if (tag && std::string(tag) == "a" && href) {
            // An inline link has no box of its own: its words' boxes make it up.
            Rect box{};
            std::function<void(const litehtml::element::ptr&)> unir = [&](const litehtml::element::ptr& e) {
                const litehtml::position p = e->get_placement();
                // Boxes without area are left out, or the link's own empty box would stretch the
                // union to wherever it lies.
                if (p.width > 0 && p.height > 0) {
                    if (box.Empty()) {
                        box = Rect{p.x, p.y, p.width, p.height};
                    } else {
                        const int x0 = std::min(box.x, p.x), y0 = std::min(box.y, p.y);
                        const int x1 = std::max(box.Right(), p.x + p.width), y1 = std::max(box.Bottom(), p.y + p.height);
                        // The smallest rectangle round both: words at x 10 to 50 and 50 to 80 on
                        // one line give x = 10 and a width of 70. A link broken over two lines
                        // gets one box that spans both.
                        box = Rect{x0, y0, x1 - x0, y1 - y0};
                    }
                }
                for (size_t i = 0; i < e->get_children_count(); ++i) unir(e->get_child(static_cast<int>(i)));
            };
            unir(el);
            // A link with no visible content is still listed, with an empty box. The search does
            // not go on for links inside a link.
            r.push_back(Link{ResolveUrl(impl_->base, href), box});
        }
        else
            for (size_t i = 0; i < el->get_children_count(); ++i) walk(el->get_child(static_cast<int>(i)));
    };
    walk(impl_->document->root());
    return r;
}

bool WebPage::OverLink(int x, int y, int scrollX, int scrollY) {
    if (!impl_->document) return false;
    auto root = impl_->document->root();
    if (!root) return false;
    // The element under the point is often a word or a picture inside the link, so the search
    // climbs through its parents to find one.
    for (auto el = root->get_element_by_point(x + scrollX, y + scrollY, x, y); el; el = el->parent())
        if (el->get_tagName() && std::string(el->get_tagName()) == "a" && el->get_attr("href")) return true;
    return false;
}

}  // namespace plat
