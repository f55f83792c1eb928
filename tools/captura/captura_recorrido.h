#pragma once
// brakkon-captura <base> recorrido <folder> [WxH]: the program started on a
// copy of the base folder at that screen size (1024x768 by default), walked
// through its pages and dialogs, each saved as <folder>/<screen>.png;
// "recorrido-servidor" saves the dedicated server's console the same way.
#include <string>

namespace captura {

int CapturarRecorrido(const std::string& base, const std::string& carpeta, const std::string& tamano, bool servidor);

}  // namespace captura
