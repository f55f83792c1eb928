#pragma once
// Language texts of the configuration, display and skin notices, as the
// language loader gives them (these are the built-in ones).
#include <string>

struct TTextosShell {
    std::string ErrorLeerConfiguracion = "error leyendo la configuraci\xF3n";          // m6
    std::string ErrorGrabarConfiguracion = "error grabando la configuraci\xF3n";       // m7
    std::string ErrorModoPantalla = "no se puede iniciar el modo de pantalla";         // m8
    std::string NoSeEncuentraGrafico = "no se encuentra el fichero";                   // m97
    std::string ErrorSkin = "no se puede cargar la skin";                              // m342
    std::string Aceptar = "aceptar";                                                   // b1
};
TTextosShell& TextosShell();
