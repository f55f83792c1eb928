/*
 * Holds the checks behind the upload dialog's password, switches and OK button. Refusals are told
 * through the service's message callback, and the dialog closes only when Confirmar returns true.
 */
#include "web/reglas_subir_tiempos.h"

#include <algorithm>

#include "web/textos_web.h"

bool TReglasSubirTiempos::TeclaClave(char tecla, const TServiciosWeb& s) {
    ClaveTecleada = true;
    if (tecla == ' ') {
        if (s.Mensaje) s.Mensaje(TextosWeb().m69, "", TextosWeb().b1, "");
        return false;
    }
    return true;
}

void TReglasSubirTiempos::SalirClave() { Clave.erase(std::remove(Clave.begin(), Clave.end(), ' '), Clave.end()); }

void TReglasSubirTiempos::SwitchPublicacion() {
    // Works one way: clearing the set-up switch leaves the traction switch as it is.
    if (SubirSetUps) SubirTraccion = true;
}

bool TReglasSubirTiempos::Confirmar(const TServiciosWeb& s) const {
    const TTextosWeb& tx = TextosWeb();
    auto aceptar = [&](const std::string& t) {
        if (s.Mensaje) s.Mensaje(t, "", tx.b1, "");
    };
    if (Clave.empty()) {
        aceptar(tx.m68);
        return false;
    }
    if (Puntuacion <= 0) {
        aceptar(tx.m129);
        return false;
    }
    if (Puntuacion >= 4) return true;
    // A low rating is never taken, however sure the player says he is.
    for (const std::string* pregunta : {&tx.m164, &tx.m165, &tx.m166}) {
        // Only answer 1 leads to the next question; any other answer, or no message callback, ends
        // here without m167.
        if (!s.Mensaje || s.Mensaje(*pregunta, tx.b3, "", tx.b4) != 1) return false;
    }
    aceptar(tx.m167);
    return false;
}
