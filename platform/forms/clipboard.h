#pragma once
// The clipboard. The program keeps its own copy, which is all a headless
// run has; with an X display the text is also handed to xclip (an argument
// list, the text on its standard input), when it is installed.
#include <string>

namespace plat {

// Puts plain text on the clipboard; false when nothing could take it.
bool SetClipboardText(const std::string& text);
// The text the program last put there.
std::string ClipboardText();

}  // namespace plat
