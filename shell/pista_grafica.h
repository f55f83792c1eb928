#pragma once
// The program's hint window: white Verdana 10 on black, one line per CR.
#include <string>
#include <vector>

#include "platform/forms/canvas.h"

// The hint's lines: split at each CR, every line after the first trimmed of
// blanks and control characters at both ends.
std::vector<std::string> LineasPista(const std::string& texto);
// Paints the hint into `area`: line i at (2, i x line height + 2).
void PintarPista(plat::TCanvas& canvas, const std::string& texto, plat::TRect area);
