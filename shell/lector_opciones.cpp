/*
 * Turns INI text into typed values, noting each entry that is present but malformed. The readers
 * are const yet add to the error list, so reading a bad key twice notes it twice.
 */
#include "shell/lector_opciones.h"

#include "platform/core/rtl_strings.h"

bool LectorOpciones::TieneValor(std::string_view seccion, std::string_view clave) const {
    return !rtl::Trim(ini_.ReadString(seccion, clave, "")).empty();
}

void LectorOpciones::Anotar(std::string_view seccion, std::string_view clave) const {
    errores_.push_back("[" + std::string(seccion) + "] " + std::string(clave));
}

int32_t LectorOpciones::Entero(std::string_view seccion, std::string_view clave, int32_t defecto) const {
    // The INI reader gives the default for a malformed value: two different
    // defaults both coming back means the text is not a number.
    const int32_t a = ini_.ReadInteger(seccion, clave, 0);
    // "abc" reads as 0 and then 1, so it is noted and gives the default; a missing key does the
    // same without a note. A real "0" reads as 0 both times and is returned.
    if (a == 0 && ini_.ReadInteger(seccion, clave, 1) == 1) {
        if (TieneValor(seccion, clave)) Anotar(seccion, clave);
        return defecto;
    }
    return a;
}

bool LectorOpciones::Booleano(std::string_view seccion, std::string_view clave, bool defecto) const {
    return Entero(seccion, clave, defecto ? 1 : 0) != 0;
}

double LectorOpciones::Real(std::string_view seccion, std::string_view clave, double defecto) const {
    // A missing or blank value leaves here, so only text that fails to convert is noted.
    if (!TieneValor(seccion, clave)) return defecto;
    double valor = 0;
    if (!rtl::TryStrToFloat(rtl::Trim(ini_.ReadString(seccion, clave, "")), valor)) {
        Anotar(seccion, clave);
        return defecto;
    }
    return valor;
}

std::string LectorOpciones::Texto(std::string_view seccion, std::string_view clave, std::string_view defecto) const {
    return ini_.ReadString(seccion, clave, defecto);
}
