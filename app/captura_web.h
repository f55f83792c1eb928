#pragma once
// brakkon -CAPTURAWEB=<file.bmp>,<scene>,<service base address>: starts the
// program as -CAPTURA does, shows one web screen against the given service
// (the local stand-in) and saves the screen. Scenes: "pagina:<path>" (a
// page of the site in the page window), "informe:<file under Resultados>"
// (a local report in the window), "partidas" (the lobby's table with the
// service's list), "chat" (the web chat window).
#include <string>

int EjecutarCapturaWeb(const std::string& argumento);
