#pragma once
// The program's championship state (the event, its code and race, the
// sponsor's nick and record, the notice and results addresses, the
// forecasts); cleared by disconnecting and by the intro page.
#include "web/reglas_sulka.h"

TEstadoSulka& EstadoCampeonato();
