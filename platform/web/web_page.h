#pragma once
// One laid-out HTML page drawn on our surfaces. liblitehtml lays it out; the
// container behind it draws text with SDL_ttf, pictures through our picture
// loader, backgrounds, borders and clips. No script ever runs: the page is
// markup and style only. Forms are drawn but never sent.
//
// Pictures come from the host: the page lists the addresses it wants, the
// host fetches their bytes (off the user-interface thread if it likes) and
// hands them back; the page then lays itself out again.
#include <memory>
#include <string>
#include <vector>

#include "platform/draw/surface.h"

namespace plat {

class WebPage {
public:
    WebPage();
    ~WebPage();
    WebPage(const WebPage&) = delete;
    WebPage& operator=(const WebPage&) = delete;

    // Replaces the page by this HTML text (UTF-8) from `address` (relative
    // links resolve against it), laid out for a viewport of width x height.
    void Load(const std::string& utf8Html, const std::string& address, int width, int height);
    bool Loaded() const;
    const std::string& Address() const { return address_; }
    std::string Title() const;

    // Picture addresses (absolute) the page asked for and has no bytes of yet.
    std::vector<std::string> WantedPictures() const;
    // The bytes of a picture (empty: it could not be had; the page keeps its
    // box empty). Call Relayout() after the last one.
    void SetPicture(const std::string& address, const std::string& bytes);
    // The same with the picture already decoded (by the host, elsewhere).
    void SetPicture(const std::string& address, Surface picture);
    void Relayout();

    // The laid-out size of the whole page.
    int ContentWidth() const;
    int ContentHeight() const;

    // Draws the page into `area` of the surface, its top-left corner scrolled to (scrollX, scrollY).
    void Draw(Surface& target, const Rect& area, int scrollX, int scrollY);
    // A left click at (x, y) of the viewport: the absolute address of the
    // link under it, or "" when there is none; its target frame name in *target.
    std::string Click(int x, int y, int scrollX, int scrollY, std::string* target = nullptr);
    // The page's links in document order: their href resolved, and the box
    // of the link in page coordinates.
    struct Link {
        std::string address;
        Rect box;
    };
    std::vector<Link> Links() const;
    // True while the mouse at (x, y) is over a link.
    bool OverLink(int x, int y, int scrollX, int scrollY);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::string address_;
};

// A link's href resolved against the page address (RFC 3986 in the forms
// pages use: absolute, "//host", "/path", "?query", "#frag", relative).
std::string ResolveUrl(const std::string& base, const std::string& href);
// The scheme of an address in lower case ("" when it has none).
std::string UrlScheme(const std::string& url);
// The host of an http(s) address in lower case, without port or user.
std::string UrlHost(const std::string& url);

// The page bytes as UTF-8: the charset comes from the reply's content type,
// else from the page's own <meta> tag; UTF-8 that is not valid, and every
// other charset, are read as Windows-1252 (which the service writes).
std::string PageToUtf8(const std::string& bytes, const std::string& contentType);

}  // namespace plat
