#pragma once
// The rules of the lap-time upload dialog: the rating from 1 to 10 with its
// two arrows, the password that refuses blanks, the publication switches
// (publishing the set-up publishes the traction setting too) and when the
// dialog may close with "OK". The form shows them; these decide.
#include <cstdint>
#include <string>

#include "web/servicios_web.h"

struct TReglasSubirTiempos {
    int32_t Puntuacion = 0;
    std::string Clave;
    bool ClaveTecleada = false;
    bool SubirSetUps = false, SubirTraccion = false;

    void Menos() {
        if (Puntuacion > 1) --Puntuacion;
    }
    void Mas() {
        if (Puntuacion < 10) ++Puntuacion;
    }
    // A key typed in the password field: a blank is refused with m69 and
    // not inserted; false when refused.
    bool TeclaClave(char tecla, const TServiciosWeb& s);
    // Leaving the password field: pasted blanks go.
    void SalirClave();
    // A click on either publication switch, after it changed.
    void SwitchPublicacion();
    // "subir tiempo": true when the dialog closes with OK. An empty password
    // (m68), no rating (m129) or a rating below 4 (m164..m167) keep it open.
    bool Confirmar(const TServiciosWeb& s) const;
};
