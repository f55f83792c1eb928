/*
 * Pure string work for the page code: resolving links, picking out an address's scheme and host,
 * and turning page bytes into UTF-8. ResolveUrl leans on UrlScheme to tell a full address from a
 * relative one, splits the base with Origin, and passes joined paths through RemoveDots. Nothing
 * is shared between calls, and a part that cannot be found is reported as an empty string.
 */
#include <algorithm>
#include <string>

#include "platform/core/text_codec.h"
#include "platform/web/web_page.h"

namespace plat {

namespace {

std::string Lower(std::string s) {
    // ASCII letters alone change, so the bytes of UTF-8 sequences stay whole and the length stays
    // the same.
    for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
    return s;
}

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r\n");
    if (a == std::string::npos) return {};
    return s.substr(a, s.find_last_not_of(" \t\r\n") - a + 1);
}

// "scheme://authority" of an address with an authority, else "".
std::string Origin(const std::string& url) {
    const size_t sep = url.find("://");
    if (sep == std::string::npos) return {};
    const size_t end = url.find_first_of("/?#", sep + 3);
    return url.substr(0, end);
}

// Removes "." and ".." segments of a path that starts with "/".
std::string RemoveDots(const std::string& path) {
    std::vector<std::string> out;
    size_t i = 1;
    // The bound is <= so that a path ending in "/" still yields its empty last segment, which
    // keeps the closing slash: "/a/" stays "/a/".
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        std::string seg = path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        const bool last = slash == std::string::npos;
        if (seg == "..") {
            // A ".." at the root has nothing to remove and is dropped. "/a/b/../c" pushes a and b,
            // pops b, pushes c and becomes "/a/c".
            if (!out.empty()) out.pop_back();
            // A closing ".." or "." names a folder, so an empty segment is added to keep its
            // slash: "/a/b/.." becomes "/a/".
            if (last) out.emplace_back();
        } else if (seg == ".") {
            if (last) out.emplace_back();
        } else {
            out.push_back(seg);
        }
        if (last) break;
        i = slash + 1;
    }
    std::string r;
    for (const auto& s : out) r += "/" + s;
    return r.empty() ? "/" : r;
}

}  // namespace

std::string UrlScheme(const std::string& url) {
    const size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return {};
    for (size_t i = 0; i < colon; ++i) {
        const char c = url[i];
        // Digits, "+", "-" and "." count from the second character on. A slash or "?" before the
        // colon fails the test, so "/a:b" has no scheme.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (i > 0 && ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
    }
    return Lower(url.substr(0, colon));
}

std::string UrlHost(const std::string& url) {
    const std::string scheme = UrlScheme(url);
    if (scheme != "http" && scheme != "https") return {};
    std::string auth = Origin(url).substr(scheme.size() + 3);
    // The user part goes first, because it may hold a colon of its own that the port cut below
    // would take: "u:p@Host:8080" becomes "Host:8080", then "host".
    if (const size_t at = auth.rfind('@'); at != std::string::npos) auth = auth.substr(at + 1);
    // A bracketed IPv6 host is full of colons, so it is cut after its "]" and keeps the brackets:
    // "[::1]:80" gives "[::1]".
    if (!auth.empty() && auth[0] == '[') return Lower(auth.substr(0, auth.find(']') + 1));
    return Lower(auth.substr(0, auth.find(':')));
}

std::string ResolveUrl(const std::string& base, const std::string& hrefIn) {
    const std::string href = Trim(hrefIn);
    if (href.empty()) return base;
    if (!UrlScheme(href).empty()) return href;
    const std::string scheme = UrlScheme(base);
    if (href.rfind("//", 0) == 0) return scheme.empty() ? href : scheme + ":" + href;
    // Split the base into origin, path, query.
    std::string origin = Origin(base);
    std::string rest = base.substr(origin.size());
    if (origin.empty() && !scheme.empty()) {  // "file:/x/y" and the like
        origin = base.substr(0, scheme.size() + 1);
        rest = base.substr(scheme.size() + 1);
    }
    // The fragment is cut before the query is looked for, since a "?" after "#" belongs to the
    // fragment.
    const size_t frag = rest.find('#');
    if (frag != std::string::npos) rest = rest.substr(0, frag);
    const size_t q = rest.find('?');
    std::string path = rest.substr(0, q);
    const std::string query = q == std::string::npos ? std::string() : rest.substr(q);
    if (path.empty() || path[0] != '/') path = "/" + path;
    if (href[0] == '#') return origin + path + query + href;
    if (href[0] == '?') return origin + path + href;
    std::string target = href, tail;
    const size_t cut = target.find_first_of("?#");
    // The query and fragment are set aside so that dots and slashes inside them are not treated as
    // path segments.
    if (cut != std::string::npos) {
        tail = target.substr(cut);
        target = target.substr(0, cut);
    }
    if (target[0] == '/') return origin + RemoveDots(target) + tail;
    // The base's last segment is replaced. With "/a/b.html" and "../c.png?v=1", "/a/../c.png"
    // shrinks to "/c.png" and "?v=1" is put back.
    return origin + RemoveDots(path.substr(0, path.rfind('/') + 1) + target) + tail;
}

std::string PageToUtf8(const std::string& bytes, const std::string& contentType) {
    auto charsetIn = [](const std::string& text) -> std::string {
        const std::string low = Lower(text);
        const size_t at = low.find("charset=");
        if (at == std::string::npos) return {};
        size_t i = at + 8;
        while (i < low.size() && (low[i] == '"' || low[i] == '\'' || low[i] == ' ')) ++i;
        size_t e = i;
        while (e < low.size() && (isalnum(static_cast<unsigned char>(low[e])) || low[e] == '-' || low[e] == '_')) ++e;
        return low.substr(i, e - i);
    };
    std::string charset = charsetIn(contentType);
    if (charset.empty()) {
        const std::string head = bytes.substr(0, std::min<size_t>(bytes.size(), 2048));
        const std::string low = Lower(head);
        const size_t meta = low.find("<meta");
        // The stretch runs over later tags too, so the charset may sit in a second <meta>. Without
        // "</head" the count wraps to a huge number and substr takes the rest of the head.
        if (meta != std::string::npos) charset = charsetIn(low.substr(meta, low.find("</head") - meta));
    }
    if ((charset == "utf-8" || charset == "utf8") && IsValidUtf8(bytes)) return bytes;
    return Cp1252ToUtf8(bytes);
}

}  // namespace plat
