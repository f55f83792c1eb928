#pragma once
// A form with one of each standard control, for looking at the forms layer
// (brakkon -DEMOFORMS). With a file name, it paints once, saves the screen
// as a BMP there and returns.
#include <string>

int RunFormsDemo(const std::string& screenshot);
