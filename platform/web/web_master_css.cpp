/*
 * Supplies the lowest layer of styling for a page, as one constant text that the page container
 * hands to litehtml when it is built, before any document is parsed. Without these rules elements
 * would have no block, table or list layout of their own. The text is a string literal, so the
 * pointer stays valid for the whole run and must not be freed.
 */
#include "platform/web/web_master_css.h"

namespace plat {

// The browser's own defaults for the elements the service's pages and the
// results report use (block boxes, tables, lists, headings, links). Pages
// style everything else themselves.
const char* WebMasterCss() {
    // Order matters between rules of equal weight, where the later one wins. The shared margin
    // rule sets the side margins of ol and ul to 0, and the later margin-left of 40px brings back
    // their indent; swapped, lists would lose it. Nested lists drop their vertical margins because
    // a two-element selector such as "ol ul" outweighs a single one. Everything up to the closing
    // delimiter is style text, so a C++ comment put inside would become part of the sheet.
    return R"CSS(
html, address, blockquote, body, dd, div, dl, dt, fieldset, form, frame, frameset,
h1, h2, h3, h4, h5, h6, noframes, ol, p, ul, center, dir, hr, menu, pre, header,
footer, nav, section, article, aside, main { display: block; }
head, script, style, title, meta, link, noscript, template, iframe, object, embed,
bgsound, audio, video { display: none; }
html { color: black; }
body { display: block; margin: 8px; }
li { display: list-item; list-style-type: inherit; }
table { display: table; border-spacing: 2px; border-collapse: separate; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
col { display: table-column; }
colgroup { display: table-column-group; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
table[border] { border-style: outset; border-width: 1px; border-color: gray; }
table[border] td, table[border] th { border-style: inset; border-width: 1px; border-color: gray; }
h1 { font-size: 2em; margin: .67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: .75em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: .83em 0; font-weight: bold; }
h4, p, blockquote, ul, fieldset, form, ol, dl, dir, menu { margin: 1.12em 0; }
h5 { font-size: .83em; margin: 1.5em 0; font-weight: bold; }
h6 { font-size: .75em; margin: 1.67em 0; font-weight: bold; }
h4 { font-weight: bold; }
b, strong { font-weight: bold; }
i, cite, em, var, address { font-style: italic; }
pre, tt, code, kbd, samp { font-family: monospace; white-space: pre; }
big { font-size: 1.17em; }
small, sub, sup { font-size: .83em; }
sub { vertical-align: sub; }
sup { vertical-align: super; }
s, strike, del { text-decoration: line-through; }
u, ins { text-decoration: underline; }
hr { border: 1px inset gray; margin: .5em auto; }
ol, ul, dir, menu, dd { margin-left: 40px; }
ol { list-style-type: decimal; }
ul { list-style-type: disc; }
ol ul, ul ol, ul ul, ol ol { margin-top: 0; margin-bottom: 0; }
center { text-align: center; }
a:link, a:visited { color: #0000EE; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
input, select, textarea, button { display: inline-block; border: 1px solid gray; padding: 1px; }
br { display: block; }
)CSS";
}

}  // namespace plat
