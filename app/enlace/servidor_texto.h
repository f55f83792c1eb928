#pragma once
// A dedicated server (-SERVER) runs without a display: SDL's dummy drivers
// when none can be reached, the console's state and chat on standard output,
// its words on standard input, and SIGINT/SIGTERM closing the main form by
// its own path.
#include <string>

bool EsArgumentoServidor(const std::string& argumento);
// Before the video starts: the drivers, the signals, the text console.
void PrepararServidorTexto();
