#pragma once
// The default style sheet under every page.
namespace plat {
const char* WebMasterCss();
}
