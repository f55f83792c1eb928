#pragma once
// The reply header: the message of the day (shown once per identifier, with
// an optional download link) and the periodic visit of the service's home
// page. [Configuracion] UltMsg and UltAcceso2 keep their state.
#include <string_view>

#include "web/servicios_web.h"

// `cabecera` is the text between the two "@@". Links are opened only when
// they are http(s) addresses, in the user's browser, and the program then
// closes normally.
void ProcesarCabeceraWeb(std::string_view cabecera, bool visitaPermitida, const TServiciosWeb& servicios);
