#pragma once
// What the profile, record and catalogue routines read of the main form:
// the base folder, the screen and mode switches that silence them, the
// current bot set and the message box.
#include <string>

#include "engine/comun/avisos.h"
#include "platform/core/paths.h"

struct ContextoMenus {
    const plat::BaseFolder* Base = nullptr;  // none: the program's base folder
    std::string CategoriaBots;     // the current bot set (a folder of "Bots")
    bool PaginaCarrera = false;    // the race screen page is showing
    bool GrabandoIA = false;       // the editor's AI-lap recording drive runs
    bool ServidorDedicado = false;
    bool Minimizado = false;       // hidden in the notification area
    TAvisos* Avisos = nullptr;     // none: no message is shown

    const plat::BaseFolder& Carpeta() const { return Base ? *Base : plat::Base(); }
    // Messages are not shown on a dedicated server or while hidden.
    bool PuedeAvisar() const { return Avisos && !ServidorDedicado && !Minimizado; }
    int Avisar(const std::string& texto, const std::string& b1, const std::string& b2 = "",
               const std::string& b3 = "") const {
        return PuedeAvisar() ? Avisos->MostrarMensaje(texto, b1, b2, b3) : 0;
    }
};
